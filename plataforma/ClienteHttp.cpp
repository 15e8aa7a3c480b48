#include "plataforma/ClienteHttp.h"

#include "plataforma/Texto.h"

std::string TRespostaHttp::Cabecalho(const std::string& ANome) const {
  for (const auto& c : Cabecalhos)
    if (TTexto::IguaisSemCaixa(c.Nome, ANome)) return c.Valor;
  return {};
}

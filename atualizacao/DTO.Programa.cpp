/*
 * Binds JSON field names to the members of a published program and of its deltas. TListaDeDeltas
 * is filled one entry at a time: Novo resets the pending delta and returns its bindings, and
 * Concluir keeps or rejects it. Each Novo must be followed by its Concluir before the next Novo.
 */
#include "atualizacao/DTO.Programa.h"

#include "plataforma/Sha256.h"
#include "plataforma/Texto.h"

TPropriedadesJson TPrograma::Propriedades() {
  return {{"Codprogramas", &Fcodprogramas},
          {"Nomeprograma", &FNomeprograma},
          {"Obs", &FObs},
          {"Versao", &Fversao},
          {"Projeto", &FProjeto},
          {"Url", &FUrl},
          {"Nomeexe", &FNomeexe},
          {"Assinatura", &FAssinatura},
          {"Deltas", &FDeltas}};
}

std::string TDelta::Defeito() const {
  // A text counts as a digest when Iguais accepts it compared with itself.
  const auto hex = [](const std::string& AT) { return TSha256::Iguais(AT, AT); };
  if (De < 0) return "sem De";
  if (TTexto::Aparar(Url).empty()) return "sem Url";
  if (!hex(Sha256Base)) return "Sha256Base não é um SHA-256";
  if (!hex(Sha256)) return "Sha256 não é um SHA-256";
  return {};
}

void TListaDeDeltas::Esvaziar() {
  FItens.clear();
  FIgnorados.clear();
  FLidos = 0;
}

TPropriedadesJson TListaDeDeltas::Novo() {
  FPendente = TDelta();
  return Propriedades(FPendente);
}

void TListaDeDeltas::Concluir(const std::string& AErro) {
  ++FLidos;
  // An error passed in by the caller takes precedence over the delta's own checks. FLidos counts
  // kept and ignored entries alike, so a message such as "entrada 3 de Deltas ignorada: sem Url"
  // gives the entry's 1-based position.
  const std::string defeito = AErro.empty() ? FPendente.Defeito() : AErro;
  if (defeito.empty())
    FItens.push_back(FPendente);
  else
    FIgnorados.push_back("entrada " + std::to_string(FLidos) + " de Deltas ignorada: " + defeito);
}

TPropriedadesJson TListaDeDeltas::Propriedades(TDelta& ADelta) {
  return {{"De", &ADelta.De},
          {"Url", &ADelta.Url},
          {"Sha256Base", &ADelta.Sha256Base},
          {"Sha256", &ADelta.Sha256},
          {"Assinatura", &ADelta.Assinatura}};
}

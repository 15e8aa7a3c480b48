#include "plataforma/Recursos.h"

#include <map>
#include <string>

namespace {

// Filled by static initialisers of other translation units: a function-local static so the
// table exists whichever of them runs first.
std::map<std::string, TDadosRecurso, std::less<>>& Tabela() {
  static std::map<std::string, TDadosRecurso, std::less<>> t;
  return t;
}

}  // namespace

TRegistroRecurso::TRegistroRecurso(const char* nome, const std::uint8_t* inicio, const std::uint8_t* fim) {
  Tabela()[nome] = TDadosRecurso(inicio, static_cast<size_t>(fim - inicio));
}

std::optional<TDadosRecurso> ProcurarRecurso(std::string_view nome) {
  const auto it = Tabela().find(nome);
  if (it == Tabela().end()) return std::nullopt;
  return it->second;
}

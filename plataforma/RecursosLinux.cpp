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

TRegistroRecurso::TRegistroRecurso(const char* ANome, const std::uint8_t* AInicio, const std::uint8_t* AFim) {
  Tabela()[ANome] = TDadosRecurso(AInicio, static_cast<size_t>(AFim - AInicio));
}

std::optional<TDadosRecurso> ProcurarRecurso(std::string_view ANome) {
  const auto it = Tabela().find(ANome);
  if (it == Tabela().end()) return std::nullopt;
  return it->second;
}

#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "plataforma/Resultado.h"

// One named property of a record, pointing at the field that holds it. A record lists its
// properties in declaration order; the mapper needs nothing else to read or write it.
struct TPropriedadeJson {
  std::string Nome;
  std::variant<std::int32_t*, std::string*> Campo;
};
using TPropriedadesJson = std::vector<TPropriedadeJson>;

class TMapeadorJson {
public:
  TMapeadorJson() = delete;

  // Fills the properties from the members of a JSON object, matching names without regard
  // to ASCII letter case; unknown members are ignored and properties without a member keep
  // their values. Integer properties take JSON integers (within 32 bits), text properties
  // take JSON strings; a value of another kind leaves the property as it was. The text is
  // read as a stream, so on malformed JSON the members before the fault are already stored
  // when the failure comes back; a text that is not a JSON object is a failure.
  static TStatus Preencher(const std::string& AJson, const TPropriedadesJson& APropriedades);

  // One member per property, named exactly as the property, in the properties' order.
  static std::string Escrever(const TPropriedadesJson& APropriedades);
};

#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "plataforma/Resultado.h"

class IListaJson;

// One named property of a record, pointing at the field that holds it. A record lists its
// properties in declaration order; the mapper needs nothing else to read or write it.
struct TPropriedadeJson {
  std::string Nome;
  std::variant<std::int32_t*, std::string*, IListaJson*> Campo;
};
using TPropriedadesJson = std::vector<TPropriedadeJson>;

// A property that holds a JSON array of objects. The mapper reads each element through
// the properties the list hands out for it, and then tells the list whether the element
// read well; the list decides what to keep. Nested deeper than the element's own members,
// values are skipped.
class IListaJson {
public:
  virtual ~IListaJson() = default;
  // The array begins: what an earlier reading left goes.
  virtual void Esvaziar() = 0;
  // A new element's properties, valid until Concluir.
  virtual TPropriedadesJson Novo() = 0;
  // The element just read: AErro empty when it was an object whose members all had values
  // of their properties' kinds, else why not.
  virtual void Concluir(const std::string& AErro) = 0;
  // For writing: how many elements, and one element's properties.
  virtual std::size_t Quantidade() const = 0;
  virtual TPropriedadesJson Elemento(std::size_t AIndice) = 0;
};

class TMapeadorJson {
public:
  TMapeadorJson() = delete;

  // Fills the properties from the members of a JSON object, matching names without regard
  // to ASCII letter case; unknown members are ignored and properties without a member keep
  // their values. Integer properties take JSON integers (within 32 bits), text properties
  // take JSON strings, list properties take arrays of objects (see IListaJson); a value of
  // another kind leaves the property as it was. The text is
  // read as a stream, so on malformed JSON the members before the fault are already stored
  // when the failure comes back; a text that is not a JSON object is a failure.
  static TStatus Preencher(const std::string& AJson, const TPropriedadesJson& APropriedades);

  // One member per property, named exactly as the property, in the properties' order; a
  // list property is an array of its elements' objects, left out when it has none.
  static std::string Escrever(const TPropriedadesJson& APropriedades);
};

#pragma once
#include <string>
#include <utility>
#include <variant>

// The platform layer reports failures as results: either the value or a short text that
// says what went wrong (the operating system's message where there is one).
template <class T>
class TResultado {
public:
  static TResultado Sucesso(T AValor) { return TResultado(std::in_place_index<0>, std::move(AValor)); }
  static TResultado Falha(std::string AErro) { return TResultado(std::in_place_index<1>, std::move(AErro)); }

  bool Ok() const { return FConteudo.index() == 0; }
  explicit operator bool() const { return Ok(); }

  T& Valor() & { return std::get<0>(FConteudo); }
  const T& Valor() const& { return std::get<0>(FConteudo); }
  T&& Valor() && { return std::get<0>(std::move(FConteudo)); }
  // The value, or APadrao for a failure: for a caller whose answer to any failure is a
  // neutral value.
  T ValorOu(T APadrao) const& { return Ok() ? Valor() : std::move(APadrao); }
  T ValorOu(T APadrao) && { return Ok() ? std::move(*this).Valor() : std::move(APadrao); }

  T& operator*() & { return Valor(); }
  const T& operator*() const& { return Valor(); }
  T* operator->() { return &Valor(); }
  const T* operator->() const { return &Valor(); }

  // Empty on success, so that a message may name it whatever the outcome.
  const std::string& Erro() const {
    static const std::string vazio;
    return Ok() ? vazio : std::get<1>(FConteudo);
  }

private:
  template <std::size_t I, class A>
  TResultado(std::in_place_index_t<I> AI, A&& AA) : FConteudo(AI, std::forward<A>(AA)) {}
  std::variant<T, std::string> FConteudo;
};

// For operations that give nothing back on success.
struct TNada {};
using TStatus = TResultado<TNada>;
inline TStatus StatusOk() { return TStatus::Sucesso({}); }

#pragma once
#include <utility>

// Runs an action on every way out of a scope, exceptions included: the one way this code
// puts back a flag, a counter or a setting it changed for the length of a scope.
//   FAjustando = true;
//   const TAoSair fim([this] { FAjustando = false; });
template <class F>
class TAoSair {
public:
  explicit TAoSair(F AAcao) : FAcao(std::move(AAcao)) {}
  ~TAoSair() { FAcao(); }
  TAoSair(const TAoSair&) = delete;
  TAoSair& operator=(const TAoSair&) = delete;

private:
  F FAcao;
};

// Vardeon.Controles.Base: the persistent shadow description of the controls.
#pragma once
#include <algorithm>
#include <functional>

#include "controles/desenho/Desenho.h"
#include "plataforma/janelas/Cores.h"

// Keeps five values in FValores, in the order X offset, Y offset, blur, spread and opacity in
// percent, plus a colour; a clDefault colour is replaced by the caller's default in Css.
class TSombraC {
public:
  int DeslocX() const { return FValores[0]; }
  int DeslocY() const { return FValores[1]; }
  int Desfoque() const { return FValores[2]; }
  int Espalhe() const { return FValores[3]; }
  int Opacidade() const { return FValores[4]; }
  TCor Cor() const { return FCor; }
  void SetDeslocX(int AV) { Definir(0, AV); }
  void SetDeslocY(int AV) { Definir(1, AV); }
  // A negative blur is stored as 0.
  void SetDesfoque(int AV) { Definir(2, std::max(AV, 0)); }
  void SetEspalhe(int AV) { Definir(3, AV); }
  // Opacity is clamped to 0..100, so 150 is stored as 100; a stored 0 turns the shadow off through
  // Ativa.
  void SetOpacidade(int AV) { Definir(4, std::clamp(AV, 0, 100)); }
  void SetCor(TCor AC);

  TSombraCssC Css(TCor ACorPadrao) const;
  bool Ativa() const { return Opacidade() > 0; }
  void Escalar(int AM, int AD);
  void Assign(const TSombraC& AO);
  std::function<void(TSombraC*)> OnChange;

private:
  void Definir(int AI, int AV);
  void Mudou() {
    if (OnChange) OnChange(this);
  }
  int FValores[5] = {0, 0, 0, 0, 0};
  TCor FCor = clDefault;
};

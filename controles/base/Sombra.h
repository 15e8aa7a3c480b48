// Vardeon.Controles.Base: the persistent shadow description of the controls.
#pragma once
#include <algorithm>
#include <functional>

#include "controles/desenho/Desenho.h"
#include "plataforma/janelas/Cores.h"

class TSombraC {
public:
  int DeslocX() const { return FValores[0]; }
  int DeslocY() const { return FValores[1]; }
  int Desfoque() const { return FValores[2]; }
  int Espalhe() const { return FValores[3]; }
  int Opacidade() const { return FValores[4]; }
  TCor Cor() const { return FCor; }
  void SetDeslocX(int v) { Definir(0, v); }
  void SetDeslocY(int v) { Definir(1, v); }
  void SetDesfoque(int v) { Definir(2, std::max(v, 0)); }
  void SetEspalhe(int v) { Definir(3, v); }
  void SetOpacidade(int v) { Definir(4, std::clamp(v, 0, 100)); }
  void SetCor(TCor c);

  TSombraCssC Css(TCor corPadrao) const;
  bool Ativa() const { return Opacidade() > 0; }
  void Escalar(int M, int D);
  void Assign(const TSombraC& o);
  std::function<void(TSombraC*)> OnChange;

private:
  void Definir(int i, int v);
  void Mudou() {
    if (OnChange) OnChange(this);
  }
  int FValores[5] = {0, 0, 0, 0, 0};
  TCor FCor = clDefault;
};

#include "plataforma/janelas/Fonte.h"

#include <cmath>

#include "plataforma/Aritmetica.h"

void TFonte::SetName(const std::string& nome) {
  if (nome == FNome) return;
  FNome = nome;
  Changed();
}

void TFonte::SetHeight(int altura) {
  if (altura == FAltura) return;
  FAltura = altura;
  Changed();
}

int TFonte::Size() const { return -MulDiv(FAltura, 72, 96); }

void TFonte::SetSize(int pontos) { SetHeight(-MulDiv(pontos, 96, 72)); }

void TFonte::SetColor(TCor cor) {
  if (cor == FCor) return;
  FCor = cor;
  Changed();
}

void TFonte::SetStyle(TEstiloFonte estilo) {
  if (estilo == FEstilo) return;
  FEstilo = estilo;
  Changed();
}

void TFonte::Assign(const TFonte& o) {
  if (Igual(o)) return;
  FNome = o.FNome;
  FAltura = o.FAltura;
  FCor = o.FCor;
  FEstilo = o.FEstilo;
  Changed();
}

void TFonte::Changed() {
  if (OnChange) OnChange(this);
}

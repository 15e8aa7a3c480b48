/*
 * Setters for a font description, each storing a new value and firing OnChange through Changed
 * only when that value differs. Size and SetSize convert between points and a negative pixel
 * height at 96 pixels per inch.
 */
#include "plataforma/janelas/Fonte.h"

#include <cmath>

#include "plataforma/Aritmetica.h"

void TFonte::SetName(const std::string& ANome) {
  if (ANome == FNome) return;
  FNome = ANome;
  Changed();
}

void TFonte::SetHeight(int AAltura) {
  if (AAltura == FAltura) return;
  FAltura = AAltura;
  Changed();
}

// For example, a height of -12 gives -MulDiv(-12, 72, 96), which is 9 points. SetSize(9) gives
// back -12.
int TFonte::Size() const { return -MulDiv(FAltura, 72, 96); }

void TFonte::SetSize(int APontos) { SetHeight(-MulDiv(APontos, 96, 72)); }

void TFonte::SetColor(TCor ACor) {
  if (ACor == FCor) return;
  FCor = ACor;
  Changed();
}

void TFonte::SetStyle(TEstiloFonte AEstilo) {
  if (AEstilo == FEstilo) return;
  FEstilo = AEstilo;
  Changed();
}

void TFonte::Assign(const TFonte& AO) {
  // An equal font returns early. Any other font copies all four fields and notifies once.
  if (Igual(AO)) return;
  FNome = AO.FNome;
  FAltura = AO.FAltura;
  FCor = AO.FCor;
  FEstilo = AO.FEstilo;
  Changed();
}

void TFonte::Changed() {
  if (OnChange) OnChange(this);
}

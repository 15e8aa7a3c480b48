// Vardeon.Controles.Propriedade: the common first half of the controls' property setters.
#pragma once

// The setters of the library's controls compare first and repaint only on a change; this
// is their common first half. Returns true when the field took the new value.
template <class TCampo, class TValor>
bool AlterarPropriedade(TCampo& ACampo, const TValor& AValor) {
  if (ACampo == AValor) return false;
  ACampo = AValor;
  return true;
}

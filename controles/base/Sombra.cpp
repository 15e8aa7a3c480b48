// Vardeon.Controles.Base: the shadow description.
#include "controles/base/Sombra.h"

#include <iterator>

#include "controles/base/Propriedade.h"
#include "controles/desenho/Tema.h"

// Only a real change is stored and reported, so setting the same value again fires no OnChange; AI
// runs 0 to 4, as the header's setters pass it.
void TSombraC::Definir(int AI, int AV) {
  if (FValores[AI] == AV) return;
  FValores[AI] = AV;
  Mudou();
}

void TSombraC::SetCor(TCor AC) {
  if (AlterarPropriedade(FCor, AC)) Mudou();
}

TSombraCssC TSombraC::Css(TCor ACorPadrao) const {
  TSombraCssC s;
  s.DeslocX = DeslocX();
  s.DeslocY = DeslocY();
  s.Desfoque = Desfoque();
  s.Espalhe = Espalhe();
  s.Opacidade = float(Opacidade()) / 100.f;
  s.Cor = FCor == clDefault ? ACorPadrao : FCor;
  return s;
}

// Scales the offsets, the blur and the spread; slot 4, the opacity percentage, stays as it is.
void TSombraC::Escalar(int AM, int AD) {
  for (int i = 0; i < 4; ++i) EscalarValor(FValores[i], AM, AD);
}

void TSombraC::Assign(const TSombraC& AO) {
  std::copy(std::begin(AO.FValores), std::end(AO.FValores), std::begin(FValores));
  FCor = AO.FCor;
  Mudou();
}

// Vardeon.Controles.Base: the shadow description.
#include "controles/base/Sombra.h"

#include <iterator>

#include "controles/base/Propriedade.h"
#include "controles/desenho/Tema.h"

void TSombraC::Definir(int i, int v) {
  if (FValores[i] == v) return;
  FValores[i] = v;
  Mudou();
}

void TSombraC::SetCor(TCor c) {
  if (AlterarPropriedade(FCor, c)) Mudou();
}

TSombraCssC TSombraC::Css(TCor corPadrao) const {
  TSombraCssC s;
  s.DeslocX = DeslocX();
  s.DeslocY = DeslocY();
  s.Desfoque = Desfoque();
  s.Espalhe = Espalhe();
  s.Opacidade = float(Opacidade()) / 100.f;
  s.Cor = FCor == clDefault ? corPadrao : FCor;
  return s;
}

void TSombraC::Escalar(int M, int D) {
  for (int i = 0; i < 4; ++i) EscalarValor(FValores[i], M, D);
}

void TSombraC::Assign(const TSombraC& o) {
  std::copy(std::begin(o.FValores), std::end(o.FValores), std::begin(FValores));
  FCor = o.FCor;
  Mudou();
}

// Vardeon.Controles.ImagemSvg: the SVG picture control.
#include "controles/simples/ImagemSvg.h"

#include <cmath>

#include "controles/base/Propriedade.h"
#include "controles/desenho/Desenho.h"

TImagemSvgC::TImagemSvgC(TComponente* ADono) : TControleGraficoC(ADono) {
  // The control is not opaque, because the document may not cover its whole rectangle.
  SetOpaco(false);
  SetBounds(0, 0, 100, 100);
}

void TImagemSvgC::SetSvg(const std::string& AV) {
  if (!AlterarPropriedade(FFonte, AV)) return;
  // The old document is dropped before parsing, so an empty or unreadable source leaves nothing
  // loaded and Carregada returns false.
  FSvg.reset();
  if (!FFonte.empty()) FSvg = motor::TSvg::Criar(FFonte);
  Invalidate();
}

void TImagemSvgC::SetProporcional(bool AV) {
  if (AlterarPropriedade(FProporcional, AV)) Invalidate();
}

TRetangulo TImagemSvgC::AreaDoDesenho() const {
  const TRetangulo r = ClientRect();
  float w = 0, h = 0;
  // The drawing uses the whole client rectangle when stretching, when no document is loaded, or
  // when the document reports no positive size.
  if (!FProporcional || !FSvg || !FSvg->Tamanho(w, h) || w <= 0 || h <= 0) return r;
  // The document is scaled by the smaller ratio and centred. For a 200 by 100 client and a 50 by
  // 50 document, k is 2, giving a 100 by 100 area starting 50 pixels in.
  const double k = std::min(r.Width() / double(w), r.Height() / double(h));
  const int dw = int(std::lround(w * k)), dh = int(std::lround(h * k));
  return TRetangulo::DeTamanho(r.Left + (r.Width() - dw) / 2, r.Top + (r.Height() - dh) / 2, dw, dh);
}

void TImagemSvgC::Paint() {
  if (!FSvg) return;
  const TRetangulo a = AreaDoDesenho();
  TPonteDesenho d(Canvas(), ClientRect(), 0);
  // When the drawing bridge cannot be created, nothing is drawn.
  if (d) d.Tela().DesenharSvg(*FSvg, a.Left, a.Top, a.Width(), a.Height());
}

/*
 * Runs a label whose font follows its variant's defaults from EstiloDe until someone changes the
 * font. The font's OnChange marks it touched, except while AplicarFontePadrao assigns under
 * FAplicandoPadrao. Text, variant and font changes go through MudouExtensao, which refits the
 * width when AutoLargura is on before repainting. Painting and measuring both take their font and
 * colour from FonteDeDesenho.
 */
#include "src/controles/Vardeon.Controles.Rotulo.h"

#include <algorithm>

#include "src/controles/Vardeon.Controles.Pintura.h"

using namespace VardeonLocal;

namespace {
struct TEstiloVariante {
  int Tamanho;
  TEstiloFonte Estilo;
  TCor Cor;
};

// Titles are 10 pt bold and fields 9 pt bold; trAjuda, trSubtexto and any other value get 8 pt
// regular in the muted colour.
TEstiloVariante EstiloDe(TVarianteRotuloC v) {
  switch (v) {
    case trTitulo: return {Paleta.TamanhoTitulo, fsNegrito, Paleta.Texto};
    case trCampo: return {Paleta.TamanhoSubtitulo, fsNegrito, Paleta.Texto};
    case trAjuda:
    case trSubtexto: break;
  }
  return {Paleta.TamanhoTexto, 0, Paleta.TextoMuted};
}

// True for an empty string as well as for spaces, tabs and line breaks only.
bool EmBranco(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }
}  // namespace

TRotuloC::TRotuloC(TComponente* dono) : TControleDeCardC(dono) {
  SetBounds(0, 0, 120, 18);
  // Fires on every font change, including the Assign in AplicarFontePadrao; the guard flag tells
  // those two apart.
  FFonteRotulo.OnChange = [this](TFonte*) {
    if (!FAplicandoPadrao) FFonteTocada = true;
    MudouExtensao();
  };
  AplicarFontePadrao();
}

void TRotuloC::AplicarFontePadrao() {
  // Once the font has been touched, a later variant change keeps it.
  if (FFonteTocada) return;
  TEstiloVariante e = EstiloDe(FVariante);
  TFonte f;
  f.SetName(Paleta.Fonte);
  f.SetHeight(AlturaDePontos(e.Tamanho));
  f.SetStyle(e.Estilo);
  f.SetColor(clDefault);
  // Without this guard, the OnChange raised by Assign would mark the default font as touched.
  FAplicandoPadrao = true;
  FFonteRotulo.Assign(f);
  FAplicandoPadrao = false;
  FFonteTocada = false;
}

void TRotuloC::MudouExtensao() {
  if (FAutoLargura) AjustarLargura();
  Mudou();
}

void TRotuloC::SetTexto(const std::string& v) {
  if (v == FTexto) return;
  FTexto = v;
  MudouExtensao();
}

void TRotuloC::SetVariante(TVarianteRotuloC v) {
  if (v == FVariante) return;
  FVariante = v;
  AplicarFontePadrao();
  MudouExtensao();
}

void TRotuloC::SetCorTexto(TCor v) {
  if (v == FCorTexto) return;
  FCorTexto = v;
  Mudou();
}

void TRotuloC::SetAlinhamento(TAlinhamentoTextoC v) {
  if (v == FAlinhamento) return;
  FAlinhamento = v;
  Mudou();
}

void TRotuloC::SetAlinhamentoVertical(TLayoutTextoC v) {
  if (v == FAlinhamentoVertical) return;
  FAlinhamentoVertical = v;
  Mudou();
}

void TRotuloC::SetAutoLargura(bool v) {
  if (v == FAutoLargura) return;
  FAutoLargura = v;
  // Turning it off leaves the current width as it is.
  if (v) AjustarLargura();
}

void TRotuloC::FonteDeDesenho(TFonte& f) const {
  if (FFonteTocada) {
    f.Assign(FFonteRotulo);
  } else {
    TEstiloVariante e = EstiloDe(FVariante);
    f.SetName(Paleta.Fonte);
    f.SetHeight(FFonteRotulo.Height() != 0 ? FFonteRotulo.Height() : AlturaDePontos(e.Tamanho));
    f.SetStyle(e.Estilo);
  }
  // The colour always comes from CorEfetiva, never straight from the font.
  f.SetColor(CorEfetiva());
}

TCor TRotuloC::CorEfetiva() const {
  // Precedence: disabled colour, then the explicit colour, then a touched font's colour, then the
  // variant's colour.
  if (!Enabled()) return Paleta.TextoDesabilitado;
  if (FCorTexto != clDefault) return FCorTexto;
  if (FFonteTocada && FFonteRotulo.Color() != clDefault) return FFonteRotulo.Color();
  return EstiloDe(FVariante).Cor;
}

int TRotuloC::LarguraDoTexto() {
  const std::string t = TextoEfetivo();
  if (t.empty()) return 0;
  TCanvas& c = Canvas();
  TGuardaCanvas guarda(c);
  // The canvas font is replaced for measuring and then restored, so the canvas keeps its previous
  // font.
  TFonte antes(c.Font());
  FonteDeDesenho(c.Font());
  int w = LarguraTexto(c, t);
  c.Font().Assign(antes);
  return w;
}

void TRotuloC::AjustarLargura() {
  int w = LarguraDoTexto();
  // An empty text measures 0, which leaves the width unchanged.
  if (w > 0 && w != Width()) SetWidth(w);
}

// Text made only of whitespace is not painted at all; PintarConteudo on its own skips only empty
// text.
bool TRotuloC::PodePintar() const { return !EmBranco(TextoEfetivo()); }

void TRotuloC::PintarConteudo(TCanvas& c) {
  const std::string t = TextoEfetivo();
  if (t.empty()) return;
  FonteDeDesenho(c.Font());
  // For example, taCenter with tlBottom gives dtCentro | dtBase; tlTop adds no vertical flag.
  std::uint32_t flags = FAlinhamento == taRightJustify ? dtDireita : FAlinhamento == taCenter ? dtCentro : dtEsquerda;
  flags |= FAlinhamentoVertical == tlCenter ? std::uint32_t(dtCentroVertical) : FAlinhamentoVertical == tlBottom ? std::uint32_t(dtBase) : 0u;
  EscreverTexto(c, t, ClientRect(), flags);
}

/*
 * Implements the push button as a windowless control whose setters store a changed value and
 * repaint. Paint takes the visual state from the base and the colours from the style, then draws a
 * rounded frame with either a lone icon or a centred caption. When pressed, the content shifts one
 * pixel right and down.
 */
#include "src/controles/Vardeon.Controles.Botao.h"

#include "src/controles/Vardeon.Controles.Pintura.h"

using namespace VardeonLocal;

// The button is made non-opaque so the parent shows through the rounded corners; its default size
// is 96×30.
TBotaoC::TBotaoC(TComponente* dono) : TControleGraficoC(dono) {
  SetOpaco(false);
  SetBounds(0, 0, 96, 30);
}

void TBotaoC::Mudou() { Invalidate(); }

void TBotaoC::SetTexto(const std::string& v) {
  if (v == FTexto) return;
  FTexto = v;
  Mudou();
}

void TBotaoC::SetEstilo(TEstiloBotaoC v) {
  if (v == FEstilo) return;
  FEstilo = v;
  Mudou();
}

void TBotaoC::SetCorAcento(TCor v) {
  if (v == FCorAcento) return;
  FCorAcento = v;
  Mudou();
}

void TBotaoC::SetIcone(TIconeC v) {
  if (v == FIcone) return;
  FIcone = v;
  Mudou();
}

void TBotaoC::SetEscalaIcone(double v) {
  if (v == FEscalaIcone) return;
  FEscalaIcone = v;
  Mudou();
}

void TBotaoC::SetRaioCanto(int v) {
  // -1 selects the theme radius at paint time, and values below -1 are ignored.
  if (v < -1 || v == FRaioCanto) return;
  FRaioCanto = v;
  Mudou();
}

// Each style starts from its normal colours, and the state overrides parts of them. The accent is
// FCorAcento, or the theme accent when that is default. The primary style mixes the accent with
// black by 0.1 on hover and 0.18 when pressed. When disabled, the on-accent styles keep accent
// tones and the subtle styles stay without a fill.
TBotaoC::TCoresBotao TBotaoC::CoresDoEstilo(int estado) const {
  const TCor a = OuPadrao(FCorAcento, Paleta.Acento);
  auto escurecer = [](TCor c, double k) { return MisturarCores(c, clBlack, k); };
  const TCoresBotao desabilitado{Paleta.DesabilitadoFundo, Paleta.DesabilitadoBorda, Paleta.TextoDesabilitado};
  const TCoresBotao sobreAcentoDesab{Paleta.Acento, Paleta.AcentoPill, Paleta.AcentoBorda};
  TCoresBotao n{};
  switch (FEstilo) {
    case ebPrimario:
      n = {a, a, Paleta.SobreAcento};
      if (estado == 1) n.Fundo = n.Borda = escurecer(a, 0.1);
      if (estado == 2) n.Fundo = n.Borda = escurecer(a, 0.18);
      if (estado == 3) n = desabilitado;
      break;
    case ebSecundario:
      n = {Paleta.Superficie, Paleta.BordaForte, a};
      if (estado == 1) n.Fundo = Paleta.SuperficieArea;
      if (estado == 2) n.Fundo = MisturarCores(Paleta.SuperficieArea, Paleta.Borda, 0.4);
      if (estado == 3) n = desabilitado;
      break;
    case ebSutil:
      n = {clNone, clNone, a};
      if (estado == 1) n.Fundo = Paleta.SuperficieArea, n.Borda = Paleta.Separador;
      if (estado == 2) n.Fundo = MisturarCores(Paleta.SuperficieArea, Paleta.Borda, 0.4), n.Borda = clNone;
      if (estado == 3) n = {clNone, clNone, Paleta.TextoDesabilitado};
      break;
    case ebSobreAcento:
    case ebPerigoSobreAcento:
      n = {Paleta.Acento, Paleta.AcentoBorda, FEstilo == ebSobreAcento ? Paleta.SobreAcento : Paleta.AlertaClaro};
      if (estado == 1) n.Fundo = Paleta.AcentoPill;
      if (estado == 2) n.Fundo = escurecer(Paleta.AcentoPill, 0.15);
      if (estado == 3) n = sobreAcentoDesab;
      break;
    case ebPerigo:
      n = {Paleta.Superficie, Paleta.ErroBorda, Paleta.Erro};
      if (estado == 1) n.Fundo = Paleta.ErroFundo;
      if (estado == 2) n.Fundo = MisturarCores(Paleta.ErroFundo, Paleta.ErroBorda, 0.4);
      if (estado == 3) n = desabilitado;
      break;
    case ebSutilSobreAcento:
      n = {clNone, clNone, Paleta.SobreAcento};
      if (estado == 1) n.Fundo = Paleta.AcentoPill;
      if (estado == 2) n.Fundo = escurecer(Paleta.AcentoPill, 0.15);
      if (estado == 3) n = {clNone, clNone, Paleta.AcentoBorda};
      break;
  }
  return n;
}

void TBotaoC::Paint() {
  TCanvas& c = Canvas();
  const TRetangulo area = ClientRect();
  if (area.Vazio()) return;
  const int estado = EstadoVisual();
  const TCoresBotao cores = CoresDoEstilo(estado);
  // The frame is skipped when both its fill and border are clNone, as with the subtle styles at
  // rest.
  const int raio = FRaioCanto < 0 ? Paleta.RaioBotao() : FRaioCanto;
  if (cores.Fundo != clNone || cores.Borda != clNone) RetanguloArredondado(c, area, raio, 1, cores.Borda, cores.Fundo);
  const TRetangulo conteudo = estado == 2 ? area.Deslocado(1, 1) : area;
  // An icon is drawn only when there is no text, and a non-positive icon scale draws at 1.
  if (FIcone != icNenhum && FTexto.empty()) {
    DesenharIconeNoQuadro(c, FIcone, conteudo, 0, FEscalaIcone > 0 ? FEscalaIcone : 1, cores.Texto);
    return;
  }
  // FIXME: glyph and caption side by side; a captioned button shows its text only.
  c.Font().SetColor(cores.Texto);
  EscreverTexto(c, FTexto, conteudo, dtCentro | dtCentroVertical);
}

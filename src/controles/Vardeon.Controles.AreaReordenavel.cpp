/*
 * Runs a reorder drag started from an item's handle on top of the scroll area. A left press on a
 * handle arms the drag: it records the source item and the pressed content y, and keeps the scroll
 * area from starting a content drag. Once the pointer has moved past the palette's threshold, the
 * item's picture is taken, the wheel dispatcher is suspended and the target follows the pointer.
 * On release, the owner either gets Reordenou with both positions or an ordinary click.
 * DesenharReordenacao paints from the same fields.
 */
#include "src/controles/Vardeon.Controles.AreaReordenavel.h"

#include <cstdlib>

#include "src/controles/Vardeon.Controles.DespachanteRoda.h"
#include "src/controles/Vardeon.Controles.Pintura.h"
#include "src/controles/Vardeon.Desenho.h"
#include "src/controles/Vardeon.Tema.h"

TAreaReordenavelC::TAreaReordenavelC(TComponente* dono) : TAreaRolavelC(dono) {}

TAreaReordenavelC::~TAreaReordenavelC() {
  // A drag cut short by destruction still gives back the gesture suspension it took.
  if (FReordenando) TDespachanteRoda::Retomar();
}

int TAreaReordenavelC::RaioItem() const { return Paleta.RaioPainel(); }

// The first item whose vertical centre lies below the point, else the last one.
int TAreaReordenavelC::IndiceDeDestino(int, int yConteudo) const {
  // Returns -1 only when there are no items. Otherwise the result is always a valid item. With
  // centres at 10, 30 and 50: y 5 gives 0, y 35 gives 2, and y 60 gives 2 (the last item).
  const int n = QuantidadeItens();
  if (n <= 0) return -1;
  for (int i = 0; i < n; ++i) {
    const TRetangulo r = RetanguloItem(i);
    if ((r.Top + r.Bottom) / 2 > yConteudo) return i;
  }
  return n - 1;
}

// Unlike IndiceDeDestino, this returns a gap in [0, n]. A point below every centre gives n, and an
// empty area gives 0.
int TAreaReordenavelC::IndiceDeInsercao(int, int yConteudo) const {
  const int n = QuantidadeItens();
  for (int i = 0; i < n; ++i) {
    const TRetangulo r = RetanguloItem(i);
    if ((r.Top + r.Bottom) / 2 > yConteudo) return i;
  }
  return n;
}

int TAreaReordenavelC::ItemEmPontoReordenar(int x, int yConteudo) const {
  // Linear scan in content coordinates; -1 when no item rectangle contains the point.
  for (int i = 0; i < QuantidadeItens(); ++i)
    if (RetanguloItem(i).Contem({x, yConteudo})) return i;
  return -1;
}

// ============================================================================================
// The drag
// ============================================================================================
void TAreaReordenavelC::MouseDown(TBotaoMouse b, TShiftState s, int x, int y) {
  if (b == mbLeft && !SobreBarra(x)) {
    // Cleared first so that a press missing every handle leaves no drag armed from an earlier one.
    FItemOrigem = -1;
    FReordenando = false;
    int i = -1;
    // Handles are tested in content coordinates, so the scroll position is added to the client y.
    if (PegadorEmPonto(x, y + PosicaoRolagem(), i) && i >= 0) {
      FItemOrigem = FItemDestino = i;
      FYPressionado = FYArrasteAtual = y + PosicaoRolagem();
      if (TabStop() && CanFocus() && !Focused()) SetFocus();
      // The press belongs to the handle: no content drag starts.
      TControleJanelaC::MouseDown(b, s, x, y);
      return;
    }
  }
  TAreaRolavelC::MouseDown(b, s, x, y);
}

void TAreaReordenavelC::MouseMove(TShiftState s, int x, int y) {
  if (FItemOrigem < 0 || !(s & ssLeft)) {
    TAreaRolavelC::MouseMove(s, x, y);
    return;
  }
  // Skips the scroll area's own move handling, so the content does not pan while an armed item is
  // held.
  TControleJanelaC::MouseMove(s, x, y);
  const int yConteudo = y + PosicaoRolagem();
  if (!FReordenando) {
    // The distance is measured on y only. With a threshold of 4 and a press at 100, a move to 103
    // does nothing and 104 starts the drag.
    if (std::abs(yConteudo - FYPressionado) < Paleta.LimiarArraste) return;
    FRetratoArraste = RetratoDoItem(FItemOrigem);
    FReordenando = true;
    // Paired with Retomar in PararReordenacao and in the destructor, so the suspension is given
    // back on every exit.
    TDespachanteRoda::Suspender();
  }
  FYArrasteAtual = yConteudo;
  FItemDestino = IndiceDeDestino(x, yConteudo);
  Invalidate();
}

void TAreaReordenavelC::MouseUp(TBotaoMouse b, TShiftState s, int x, int y) {
  if (FItemOrigem < 0 || b != mbLeft) {
    TAreaRolavelC::MouseUp(b, s, x, y);
    return;
  }
  // Stays set while the base releases and the capture is dropped, so the capture-changed message
  // caused by our own release does not cancel the drag.
  FSoltandoBotao = true;
  TControleJanelaC::MouseUp(b, s, x, y);
  const int origem = FItemOrigem, destino = FItemDestino;
  // Disarmed before any callback runs, so Reordenou and ClicarSemArrastar see no drag in progress.
  FItemOrigem = -1;
  const bool arrastou = FReordenando;
  if (arrastou) PararReordenacao();
  FSoltandoBotao = false;
  if (MouseCapture()) SetMouseCapture(false);
  if (arrastou) {
    // Dropping the item on its own position reports nothing.
    if (origem != destino) Reordenou(origem, destino);
  } else {
    ClicarSemArrastar(b, s, y + PosicaoRolagem(), x);
  }
}

void TAreaReordenavelC::PararReordenacao() {
  FReordenando = false;
  TDespachanteRoda::Retomar();
  FRetratoArraste.reset();
  Invalidate();
}

// Also disarms a press that has not yet passed the threshold.
void TAreaReordenavelC::CancelarReordenacao() {
  FItemOrigem = -1;
  if (FReordenando) PararReordenacao();
}

void TAreaReordenavelC::ProcessarMensagem(TMensagem& m) {
  TAreaRolavelC::ProcessarMensagem(m);
  // The capture taken away by someone else (not our own release) ends the drag unfinished.
  if (m.Id == mgCapturaMudou && !FSoltandoBotao && !MouseCapture()) CancelarReordenacao();
}

// ============================================================================================
// Painting
// ============================================================================================
namespace {
void Contorno(TCanvas& c, const TRetangulo& r, int raio, double espessura, TCor cor) {
  // The stroke is centred on the path, so the rectangle is inset by half the width to keep it
  // inside r. For example, width 2 on a 100-wide r draws from 1, 98 wide. Alpha is forced to 255.
  TPonteDesenho d(c, r, 2);
  if (!d) return;
  const float m = float(espessura / 2);
  d.Tela().DesenharRRet(float(r.Left) + m, float(r.Top) + m, float(r.Width()) - 2 * m, float(r.Height()) - 2 * m,
                        float(raio), float(raio), motor::TPincel::Contorno(CorComAlfa(cor, 255), float(espessura)));
}
}  // namespace

void TAreaReordenavelC::DesenharReordenacao(TCanvas& c) {
  // Draws nothing until the threshold has been passed.
  if (!FReordenando || FItemOrigem < 0 || FItemDestino < 0) return;
  const int raio = RaioItem(), G = VaoEntreItens();
  // The hole the item left.
  const TRetangulo buraco = TelaDe(RetanguloItem(FItemOrigem));
  RetanguloArredondado(c, buraco, raio, 0, clNone, VardeonLocal::OuPadrao(CorFundo(), Paleta.SuperficieArea));
  Contorno(c, buraco, raio, 1.2, Paleta.BordaForte);
  // The insertion line, in the gap on the side the item moves towards.
  const TRetangulo destino = TelaDe(RetanguloItem(FItemDestino));
  // When moving down, the line sits half a gap below the target's bottom; when moving up, half a
  // gap above its top. With G 8 and bottom 120, b is 124 and the band runs from 123 to 126.
  const int b = FItemOrigem < FItemDestino ? destino.Bottom + G / 2 : destino.Top - G / 2;
  c.Preencher({destino.Left, b - 1, destino.Right, b + 2}, Paleta.Acento);
  // The item itself, lifted, where the pointer took it.
  const TRetangulo movido = buraco.Deslocado(0, FYArrasteAtual - FYPressionado);
  DesenharElevacao(c, movido, raio, Paleta.Texto, 4);
  if (FRetratoArraste && !FRetratoArraste->Vazio()) {
    c.Misturar(*FRetratoArraste, FRetratoArraste->Limites(), {movido.Left, movido.Top});
    Contorno(c, movido, raio, 2, Paleta.Acento);
  } else {
    // Without a picture, a halo-filled rectangle with an accent border stands in for the item.
    RetanguloArredondado(c, movido, raio, 2, Paleta.Acento, Paleta.Halo);
  }
}

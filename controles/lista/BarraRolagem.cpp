// Vardeon.Controles.ScrollBox: the overlay bar.
#include "controles/lista/BarraRolagem.h"

#include <algorithm>

#include "controles/desenho/Pintura.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/ScrollBox.h"

using namespace VardeonLocal;

namespace {
// How long the thumb stays after the last activity before it hides; the timer only runs when the
// box hides an idle bar.
constexpr unsigned kSumirMs = 1200;

// A drag wins over hover. At rest the thumb is a muted blend of the border and text colours, so it
// stands out less than when hovered.
TCor CorDoPolegar(bool AArrastando, bool AHover) {
  if (AArrastando) return Paleta.Acento;
  if (AHover) return MisturarCores(Paleta.TextoMuted, Paleta.Acento, 0.4);
  return MisturarCores(Paleta.Borda, Paleta.TextoMuted, 0.35);
}
}  // namespace

TBarraRolagemC::TBarraRolagemC(TComponente* ADono, TScrollBoxC* ACaixa) : TControleJanelaC(ADono), FCaixa(ACaixa) {
  SetAnchors(akTop | akRight | akBottom);
  FRepintarNoHover = false;
  FTimerSumir.SetEnabled(false);
  FTimerSumir.SetInterval(kSumirMs);
  FTimerSumir.SetOnTimer([this](TTemporizador*) { Sumir(); });
}

void TBarraRolagemC::Reposicionar() {
  // The bar exists only for the ebVardeon style with something to scroll. When the box hides an
  // idle bar, the thumb keeps its current shown or hidden state here.
  const bool visivel = FCaixa->EstiloBarra() == ebVardeon && FCaixa->AlcanceTotal() > 0;
  if (visivel && !FCaixa->OcultarBarraParada()) FVisivelAgora = true;
  const int w = FCaixa->LarguraBarraEfetiva();
  SetBounds(FCaixa->ClientWidth() - w, 0, w, FCaixa->ClientHeight());
  SetVisible(visivel);
  // Brought to the front so the bar covers any child of the box that reaches the right edge.
  if (visivel) FCaixa->BringToFront(this);
  Invalidate();
}

TRetangulo TBarraRolagemC::Trilha() const {
  int recuo = Paleta.RecuoBarra();
  // The inset shrinks so the track keeps at least 4 px when the bar is narrow: width 6 and inset 2
  // leave 2, so the inset becomes (6-4)/2 = 1 and the track spans 1..5.
  if (Width() - 2 * recuo < 4) recuo = std::max(0, (Width() - 4) / 2);
  return {recuo, 0, Width() - recuo, Height()};
}

TRetangulo TBarraRolagemC::RetanguloPolegar() const {
  const TRetangulo trilha = Trilha();
  const int H = trilha.Height(), alcance = FCaixa->AlcanceTotal();
  if (H <= 0 || alcance <= 0) return {};
  // The thumb length is the visible share H/(H+alcance), held between the theme minimum and H. For
  // example, H 200 and alcance 600 give 200*200/800 = 50.
  const int t = std::min(H, std::max(Paleta.AlturaMinPolegar, MulDiv(H, H, H + alcance)));
  // The position maps 0..alcance onto the free span H-t. With t 50 and position 300, the top is
  // 300*150/600 = 75. The clamp keeps the thumb inside the track for an out-of-range position.
  const int topo = trilha.Top + MulDiv(std::clamp(FCaixa->Posicao(), 0, alcance), H - t, alcance);
  return {trilha.Left, topo, trilha.Right, topo + t};
}

void TBarraRolagemC::Paint() {
  TCanvas& c = Canvas();
  c.Preencher(ClientRect(), FCaixa->Color());
  const TRetangulo polegar = RetanguloPolegar();
  // The background is always filled, so a hidden thumb leaves plain box colour.
  if (!FVisivelAgora || polegar.Vazio()) return;
  RetanguloArredondado(c, polegar, polegar.Width() / 2, 0, clNone, CorDoPolegar(FArrastando, FHover));
}

void TBarraRolagemC::MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  TControleJanelaC::MouseDown(AB, AS, AX, AY);
  if (AB != mbLeft) return;
  const TRetangulo polegar = RetanguloPolegar();
  // Only Y is tested: the whole width of the bar counts as the thumb.
  if (AY >= polegar.Top && AY < polegar.Bottom) {
    FArrastando = true;
    FOrigemArraste = AY;
    FPosicaoOrigem = FCaixa->Posicao();
    Repaint();
  } else if (FCaixa->AlcanceTotal() > 0) {
    // A click on the track pages one box height toward the click.
    FCaixa->IrPara(FCaixa->Posicao() + (AY < polegar.Top ? -FCaixa->ClientHeight() : FCaixa->ClientHeight()));
  }
}

void TBarraRolagemC::MouseMove(TShiftState AS, int AX, int AY) {
  TControleJanelaC::MouseMove(AS, AX, AY);
  Acordar();
  if (!FArrastando) return;
  // A release that MouseUp never saw ends the drag on the next move.
  if (!(AS & ssLeft)) {
    FArrastando = false;
    Invalidate();
    return;
  }
  // Pointer travel over the free track becomes content travel. With 150 px free and alcance 600,
  // moving 30 px scrolls 120. With no free track, the position stays where it was.
  const int livre = Trilha().Height() - RetanguloPolegar().Height();
  FCaixa->IrPara(livre <= 0 ? FPosicaoOrigem
                            : FPosicaoOrigem + MulDiv(AY - FOrigemArraste, FCaixa->AlcanceTotal(), livre));
}

void TBarraRolagemC::MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  TControleJanelaC::MouseUp(AB, AS, AX, AY);
  FArrastando = false;
  Repaint();
  // Called after FArrastando is cleared so that the hide timer can be armed again.
  Acordar();
}

void TBarraRolagemC::MouseEnter() {
  TControleJanelaC::MouseEnter();
  FHover = true;
  // Hovering cancels a pending hide.
  FTimerSumir.SetEnabled(false);
  FVisivelAgora = true;
  Invalidate();
}

void TBarraRolagemC::MouseLeave() {
  TControleJanelaC::MouseLeave();
  FHover = false;
  Invalidate();
  Acordar();
}

void TBarraRolagemC::Acordar() {
  FTimerSumir.SetEnabled(false);
  if (!FVisivelAgora) {
    FVisivelAgora = true;
    Invalidate();
  }
  // Armed only while nothing holds the bar; drag and hover keep it visible until they end.
  if (FCaixa->OcultarBarraParada() && !FArrastando && !FHover) FTimerSumir.SetEnabled(true);
}

void TBarraRolagemC::Sumir() {
  FTimerSumir.SetEnabled(false);
  // The state is checked again because a drag, hover or style change may have come since the timer
  // was armed.
  if (FArrastando || FHover || !FCaixa->OcultarBarraParada()) return;
  if (FVisivelAgora) {
    FVisivelAgora = false;
    Invalidate();
  }
}

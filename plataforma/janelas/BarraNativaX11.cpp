// The classic scroll bar this platform draws where the window system has none.
#include "plataforma/janelas/BarraNativa.h"

#include <algorithm>
#include <cmath>

#include "plataforma/Aritmetica.h"

namespace {
// The classic metrics at a factor of 1: the bar's width and the thumb's least length.
constexpr int kLargura = 17;
// Polegar uses the larger of this and half the bar width as the thumb's least length, capped at
// the track height.
constexpr int kPolegarMinimo = 8;

constexpr TCor kFace = Rgb(0xF0, 0xF0, 0xF0);
constexpr TCor kLuz = Rgb(0xFF, 0xFF, 0xFF);
constexpr TCor kSombra = Rgb(0xA0, 0xA0, 0xA0);
constexpr TCor kSombraEscura = Rgb(0x69, 0x69, 0x69);
constexpr TCor kTrilha = Rgb(0xE3, 0xE3, 0xE3);
constexpr TCor kSeta = Rgb(0x00, 0x00, 0x00);
constexpr TCor kSetaInativa = Rgb(0xA0, 0xA0, 0xA0);

// A raised button face: light on the top and left edges, shadows on the bottom and right.
void Relevo(TCanvas& AC, const TRetangulo& AR) {
  // An empty rectangle (such as the empty thumb) draws nothing.
  if (AR.Vazio()) return;
  AC.Preencher(AR, kFace);
  AC.Preencher({AR.Left, AR.Top, AR.Right, AR.Top + 1}, kLuz);
  AC.Preencher({AR.Left, AR.Top, AR.Left + 1, AR.Bottom}, kLuz);
  AC.Preencher({AR.Left, AR.Bottom - 1, AR.Right, AR.Bottom}, kSombraEscura);
  AC.Preencher({AR.Right - 1, AR.Top, AR.Right, AR.Bottom}, kSombraEscura);
  // The inner shadow line is drawn only when the face is wide and tall enough for a second bevel
  // row.
  if (AR.Width() > 2 && AR.Height() > 2) {
    AC.Preencher({AR.Left + 1, AR.Bottom - 2, AR.Right - 1, AR.Bottom - 1}, kSombra);
    AC.Preencher({AR.Right - 2, AR.Top + 1, AR.Right - 1, AR.Bottom - 1}, kSombra);
  }
}

// A filled triangle pointing up or down, centred in r, built from rows.
void Seta(TCanvas& AC, const TRetangulo& AR, bool AParaCima, TCor ACor) {
  // The triangle has meia rows, a quarter of the box's shorter side and at least 1; for a 17×17
  // arrow box meia is 4 and the rows are 1, 3, 5 and 7 pixels wide (top to bottom when pointing
  // up).
  const int meia = std::max(1, std::min(AR.Width(), AR.Height()) / 4);
  // topo lifts the rows by half their count so the triangle sits centred vertically.
  const int cx = (AR.Left + AR.Right) / 2, topo = (AR.Top + AR.Bottom) / 2 - meia / 2;
  for (int i = 0; i < meia; ++i) {
    const int largura = AParaCima ? i : meia - 1 - i;
    AC.Preencher({cx - largura, topo + i, cx + largura + 1, topo + i + 1}, ACor);
  }
}
}  // namespace

TBarraNativa::TBarraNativa(TComponente* ADono) : TControleComJanela(ADono) {
  // The height is a default until the container sizes the bar.
  SetBounds(0, 0, kLargura, 100);
  SetColor(kTrilha);
}

int TBarraNativa::LarguraPara(double AFator) {
  // A non-positive factor counts as 1.0; at 1.5 the width is lround(25.5) = 26, never below 1.
  return std::max(1, int(std::lround(kLargura * (AFator > 0 ? AFator : 1.0))));
}

void TBarraNativa::Definir(int AAlcance, int APagina, int APosicao, int APasso) {
  AAlcance = std::max(0, AAlcance);
  APagina = std::max(0, APagina);
  // The position is clamped only after the range has been made non-negative, so [0, AAlcance] is
  // never reversed.
  APosicao = std::clamp(APosicao, 0, AAlcance);
  APasso = std::max(1, APasso);
  // Identical values skip Invalidate, so repeated answers from the container cause no repaint.
  if (AAlcance == FAlcance && APagina == FPagina && APosicao == FPosicao && APasso == FPasso) return;
  FAlcance = AAlcance, FPagina = APagina, FPosicao = APosicao, FPasso = APasso;
  Invalidate();
}

TRetangulo TBarraNativa::SetaAcima() const {
  // Arrow boxes are square at the bar width, but shrink to half the height on a short bar so both
  // fit.
  const int lado = std::min(Width(), Height() / 2);
  return {0, 0, Width(), lado};
}

TRetangulo TBarraNativa::SetaAbaixo() const {
  const int lado = std::min(Width(), Height() / 2);
  return {0, Height() - lado, Width(), Height()};
}

TRetangulo TBarraNativa::Trilha() const { return {0, SetaAcima().Bottom, Width(), SetaAbaixo().Top}; }

TRetangulo TBarraNativa::Polegar() const {
  const TRetangulo trilha = Trilha();
  const int H = trilha.Height();
  const int minimo = std::min(H, std::max(kPolegarMinimo, Width() / 2));
  // No thumb when there is no range, no track, or the least thumb length would fill the whole
  // track.
  if (FAlcance <= 0 || H <= 0 || minimo >= H) return {};
  // Length is proportional to page / (page + range): track 200, page 100, range 300 gives 50.
  const int t = std::clamp(MulDiv(H, FPagina, FPagina + FAlcance), minimo, H);
  // The thumb moves over H − t pixels; with the example above, position 150 puts its top 75 pixels
  // into the track.
  const int topo = trilha.Top + MulDiv(FPosicao, H - t, FAlcance);
  return {0, topo, Width(), topo + t};
}

void TBarraNativa::Paint() {
  TCanvas& c = Canvas();
  c.Preencher(ClientRect(), kTrilha);
  // With nothing to scroll or the control disabled, the arrows are greyed and no thumb is drawn.
  const bool ativa = FAlcance > 0 && Enabled();
  const TRetangulo acima = SetaAcima(), abaixo = SetaAbaixo();
  Relevo(c, acima);
  Relevo(c, abaixo);
  Seta(c, acima, true, ativa ? kSeta : kSetaInativa);
  Seta(c, abaixo, false, ativa ? kSeta : kSetaInativa);
  if (ativa) Relevo(c, Polegar());
}

void TBarraNativa::Pedir(int APosicao) {
  if (OnRolar) OnRolar(this, APosicao);
}

void TBarraNativa::MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  // The base handler runs first so the usual mouse events fire even for clicks the bar ignores.
  TControleComJanela::MouseDown(AB, AS, AX, AY);
  if (AB != mbLeft || FAlcance <= 0) return;
  const TRetangulo polegar = Polegar();
  // Arrows are tested before the track; a track click pages up or down by which side of the thumb
  // it falls on, and a click on the thumb starts a drag.
  if (SetaAcima().Contem({AX, AY}))
    Pedir(FPosicao - FPasso);
  else if (SetaAbaixo().Contem({AX, AY}))
    Pedir(FPosicao + FPasso);
  else if (AY < polegar.Top)
    Pedir(FPosicao - FPagina);
  else if (AY >= polegar.Bottom)
    Pedir(FPosicao + FPagina);
  else {
    FArrastando = true;
    FOrigemArraste = AY;
    FPosicaoOrigem = FPosicao;
  }
}

void TBarraNativa::MouseMove(TShiftState AS, int AX, int AY) {
  TControleComJanela::MouseMove(AS, AX, AY);
  if (!FArrastando) return;
  // A move without the left button held ends a drag whose release was missed.
  if (!(AS & ssLeft)) {
    FArrastando = false;
    return;
  }
  // Drag positions are computed from the start point, not stepwise, so rounding never accumulates:
  // free 150 px, range 300, 10 px down asks for origin + 20.
  const int livre = Trilha().Height() - Polegar().Height();
  if (livre > 0) Pedir(FPosicaoOrigem + MulDiv(AY - FOrigemArraste, FAlcance, livre));
}

void TBarraNativa::MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  TControleComJanela::MouseUp(AB, AS, AX, AY);
  // Any button release ends a drag.
  FArrastando = false;
}

// Vardeon.Controles.ScrollBox: the scroll box.
#include "controles/lista/ScrollBox.h"

#include <algorithm>
#include <cstdio>

#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/DespachanteRoda.h"

using namespace VardeonLocal;

// The native bar starts hidden and anchored to the right edge, and its scroll events move the box
// through IrPara. Drag scrolling comes from registering with the wheel dispatcher, which the
// destructor undoes before teardown.
TScrollBoxC::TScrollBoxC(TComponente* ADono) : TControleJanelaC(ADono) {
  SetBounds(0, 0, 185, 41);
  FBarra = TComponente::Criar<TBarraRolagemC>(this, this);
  FBarra->SetParent(this);
  FBarraNativa = TComponente::Criar<TBarraNativa>(this);
  FBarraNativa->SetAnchors(akTop | akRight | akBottom);
  FBarraNativa->SetVisible(false);
  FBarraNativa->OnRolar = [this](TBarraNativa*, int APosicao) { IrPara(APosicao); };
  FBarraNativa->SetParent(this);
  TDespachanteRoda::RegistrarArraste(this);
  AtualizarBarra();
}

TScrollBoxC::~TScrollBoxC() {
  TDespachanteRoda::RemoverArraste(this);
  Destruindo_();
}

void TScrollBoxC::InserirControle(TControle* AC) {
  TControleJanelaC::InserirControle(AC);
  // The bars stay on top of everything the box holds.
  if (FBarra && FBarraNativa && !EhBarra(AC) && !Destruindo()) {
    BringToFront(FBarra);
    BringToFront(FBarraNativa);
    AtualizarBarra();
  }
}

void TScrollBoxC::SetEstiloBarra(TEstiloBarraC AV) {
  if (AlterarPropriedade(FEstiloBarra, AV)) AtualizarBarra();
}

void TScrollBoxC::SetLarguraBarra(int AV) {
  // Values from 0 to 3 and anything below -1 are ignored without a change.
  if ((AV == -1 || AV >= 4) && AlterarPropriedade(FLarguraBarra, AV)) AtualizarBarra();
}

void TScrollBoxC::EscalarMedidas(int AM, int AD) {
  TControleJanelaC::EscalarMedidas(AM, AD);
  // -1 stands for the theme's width, so only an explicit width scales, and scaling down never goes
  // under the minimum of 4 that the setter keeps.
  if (FLarguraBarra > 0) {
    EscalarValor(FLarguraBarra, AM, AD);
    FLarguraBarra = std::max(4, FLarguraBarra);
  }
}

void TScrollBoxC::ChangeScale(int AM, int AD, bool AMudancaDeDpi) {
  TControleJanelaC::ChangeScale(AM, AD, AMudancaDeDpi);
  AtualizarBarra();
}

int TScrollBoxC::LarguraBarraEfetiva() const { return FLarguraBarra < 0 ? Paleta.LarguraBarra() : FLarguraBarra; }

void TScrollBoxC::SetOcultarBarraParada(bool AV) {
  if (!AlterarPropriedade(FOcultarBarraParada, AV)) return;
  AtualizarBarra();
  if (FBarra) FBarra->Acordar();
}

int TScrollBoxC::AlcanceVertical() const {
  int base = 0;
  for (TControle* c : Controls())
    if (!EhBarra(c) && c->Visible()) base = std::max(base, c->Top() + c->Height() + FPosicao);
  return base;
}

void TScrollBoxC::IrPara(int APosicao) {
  // The target is clamped to 0..AlcanceTotal. Each non-bar child then moves by the difference
  // while alignment is disabled, iterating over a copy of Controls().
  APosicao = std::clamp(APosicao, 0, AlcanceTotal());
  const int delta = APosicao - FPosicao;
  if (delta != 0) {
    FPosicao = APosicao;
    DisableAlign();
    for (TControle* c : std::vector(Controls()))
      if (!EhBarra(c)) c->SetBounds(c->Left(), c->Top() - delta, c->Width(), c->Height());
    EnableAlign();
  }
  AtualizarBarra();
  if (FBarra) FBarra->Acordar();
  Repaint();
}

bool TScrollBoxC::RolarLinhas(int APassos) {
  // Positive steps move down, for example 3 steps of 8 pixels from position 10 reach 34 before
  // clamping. Returns false when the clamped result equals the current position.
  const int nova = std::clamp(FPosicao + APassos * Incremento(), 0, AlcanceTotal());
  if (nova == FPosicao) return false;
  IrPara(nova);
  return true;
}

bool TScrollBoxC::DoMouseWheel(TShiftState, int ADelta, TPonto) {
  if (!FRolarComRoda) return false;
  // A wheel delta of zero or below scrolls forward by FLinhasPorGiro lines, a positive one
  // backward.
  return RolarLinhas(ADelta <= 0 ? FLinhasPorGiro : -FLinhasPorGiro);
}

void TScrollBoxC::Resize() {
  TControleJanelaC::Resize();
  // A taller box may show past the end: bring the children back.
  if (FPosicao > AlcanceTotal()) IrPara(AlcanceTotal());
  AtualizarBarra();
}

void TScrollBoxC::AtualizarBarra() {
  if (Destruindo()) return;
  // The native bar first: it decides the client width the overlay is placed in.
  PosicionarBarraNativa();
  if (FBarra) FBarra->Reposicionar();
}

TRetangulo TScrollBoxC::ClientRect() const {
  TRetangulo r = TControleJanelaC::ClientRect();
  // Right never drops below Left when the box is narrower than the native bar.
  if (FBarraNativa && FBarraNativa->Visible()) r.Right = std::max(r.Left, r.Right - FBarraNativa->Width());
  return r;
}

void TScrollBoxC::PosicionarBarraNativa() {
  if (!FBarraNativa) return;
  const bool visivel = FEstiloBarra == ebNativa && AlcanceTotal() > 0;
  const int w = TBarraNativa::LarguraPara(FatorJanela());
  // The change is judged before SetBounds and SetVisible, so the Realign below runs only when the
  // bar appears, disappears or changes width while shown.
  const bool mudou = visivel != FBarraNativa->Visible() || (visivel && w != FBarraNativa->Width());
  FBarraNativa->SetBounds(Width() - w, 0, w, Height());
  FBarraNativa->SetVisible(visivel);
  if (mudou) {
    // The client area narrowed or widened: the children align and anchor to it again, and
    // the bar, anchored to the client area it had before, goes back to the edge.
    Realign();
    FBarraNativa->SetBounds(Width() - w, 0, w, Height());
    Invalidate();
  }
  // Range, page, position and line step are pushed on every call, whether or not the layout
  // changed.
  FBarraNativa->Definir(AlcanceTotal(), ClientHeight(), FPosicao, Incremento());
  if (visivel) BringToFront(FBarraNativa);
}

std::string TScrollBoxC::DiagnosticoBarra() const {
  // One line of extents and overlay-bar state; each part is cut at the 256-byte buffer by
  // snprintf.
  char texto[256];
  std::snprintf(texto, sizeof texto, "range=%d client=%d alcance=%d estilo=%d", AlcanceVertical(), ClientHeight(),
                AlcanceTotal(), int(FEstiloBarra));
  std::string r = texto;
  if (!FBarra) return r + " BARRA=nil";
  auto sim = [](bool AB) { return AB ? "True" : "False"; };
  std::snprintf(texto, sizeof texto, " | barra: visivel=%s parent=%s pos=%d,%d %dx%d", sim(FBarra->Visible()),
                sim(FBarra->Parent() != nullptr), FBarra->Left(), FBarra->Top(), FBarra->Width(), FBarra->Height());
  return r + texto;
}

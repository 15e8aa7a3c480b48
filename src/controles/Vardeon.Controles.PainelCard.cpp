#include "src/controles/Vardeon.Controles.PainelCard.h"

#include <algorithm>
#include <cmath>

#include "src/controles/Vardeon.Controles.Censo.h"
#include "src/controles/Vardeon.Controles.ListaCards.h"

TPainelCardC::TPainelCardC(TComponente* dono) : TControleJanelaC(dono) { FRepintarNoHover = false; }

TListaCardsC* TPainelCardC::Lista() const { return dynamic_cast<TListaCardsC*>(Parent()); }

void TPainelCardC::PintarReplica(TCanvas& c) {
  FEmReplica = true;
  try {
    PintarJanela(c);
  } catch (...) {
    FEmReplica = false;
    throw;
  }
  FEmReplica = false;
}

void TPainelCardC::Paint() {
  if (TCensoMensagensC::Ativo())
    TCensoMensagensC::Marcar(FEmReplica ? "TPainelCardC.Paint (replica)" : "TPainelCardC.Paint (painel real)");
  // In a replica the list has painted the card's base already: only the children are drawn.
  if (FEmReplica) return;
  if (TListaCardsC* l = Lista()) l->PintarPainelReal(Canvas(), BoundsRect());
  else Canvas().Preencher(ClientRect(), Color());
}

// The panel's mouse is the list's: a press drags the list, a release without drag clicks the
// card under it (coordinates translated to the list's client area).
void TPainelCardC::MouseDown(TBotaoMouse b, TShiftState s, int x, int y) {
  TControleJanelaC::MouseDown(b, s, x, y);
  if (b != mbLeft) return;
  FFoiRolagem = false;
  FPressionouPainel = true;
  if (TListaCardsC* l = Lista()) l->IniciarArraste(x + Left(), y + Top());
}

void TPainelCardC::MouseMove(TShiftState s, int x, int y) {
  TControleJanelaC::MouseMove(s, x, y);
  TListaCardsC* l = Lista();
  if (!l) return;
  if (s & ssLeft) {
    if (l->ContinuarArraste(s, x + Left(), y + Top())) FFoiRolagem = true;
  } else {
    l->HoverDoPainel(s, x + Left(), y + Top());
  }
}

void TPainelCardC::MouseUp(TBotaoMouse b, TShiftState s, int x, int y) {
  TControleJanelaC::MouseUp(b, s, x, y);
  if (b != mbLeft) return;
  TListaCardsC* l = Lista();
  const bool pressionou = FPressionouPainel;
  FPressionouPainel = false;
  if (!l) return;
  const int xLista = x + Left(), yLista = y + Top();
  const bool arrastou = l->TerminarArraste() || FFoiRolagem;
  if (!arrastou && pressionou && ClientRect().Contem({x, y})) l->CliqueDoPainel(xLista, yLista);
}

void TPainelCardC::DblClick() {
  TControleJanelaC::DblClick();
  if (TListaCardsC* l = Lista()) l->DuploCliqueDoPainel();
}

// ============================================================================================
// Child layout by anchors
// ============================================================================================
void TPainelCardC::FixarDesenho() {
  const TRetangulo r = Lista() ? Lista()->RetanguloDoCard(0) : ClientRect();
  FLarguraDesenho = r.Width(), FAlturaDesenho = r.Height();
  FDesignFilhos.clear();
  FUltimoFilhos.clear();
  for (TControle* c : Controls()) FDesignFilhos[c] = FUltimoFilhos[c] = c->BoundsRect();
  FFatorUltimo = 1;
}

void TPainelCardC::InserirControle(TControle* c) {
  TControleJanelaC::InserirControle(c);
  if (FLarguraDesenho <= 0 || FAlturaDesenho <= 0) FLarguraDesenho = Width(), FAlturaDesenho = Height();
  // Seen for the first time at the current scale: its design rectangle is that, unscaled.
  FDesignFilhos[c] = Desescalado(c->BoundsRect(), c->Anchors(), FFatorUltimo);
  FUltimoFilhos[c] = c->BoundsRect();
}

void TPainelCardC::RemoverControle(TControle* c) {
  FDesignFilhos.erase(c);
  FUltimoFilhos.erase(c);
  TControleJanelaC::RemoverControle(c);
}

void TPainelCardC::Realign() {
  std::map<TControle*, TRetangulo> antes;
  for (TControle* c : Controls()) antes[c] = c->BoundsRect();
  TControleJanelaC::Realign();
  AjustarFilhos(antes);
}

namespace {
int Arredondar(double v) { return int(std::lround(v)); }
}  // namespace

// One axis of a child's design extent [a, b) in a design length, scaled into a length:
// both anchors keep both margins (scaled), the far one keeps the far margin, the near one the
// near margin, and no anchor keeps the centre proportional.
static void EixoEscalado(int a, int b, int desenho, int atual, bool perto, bool longe, double f, int& ini, int& fim) {
  const int tamanho = Arredondar((b - a) * f);
  if (perto && longe) {
    ini = Arredondar(a * f), fim = atual - Arredondar((desenho - b) * f);
  } else if (longe) {
    fim = atual - Arredondar((desenho - b) * f), ini = fim - tamanho;
  } else if (perto) {
    ini = Arredondar(a * f), fim = ini + tamanho;
  } else {
    const double centro = desenho > 0 ? (a + b) / 2.0 / desenho * atual : 0;
    ini = Arredondar(centro - tamanho / 2.0), fim = ini + tamanho;
  }
}

TRetangulo TPainelCardC::Escalado(const TRetangulo& d, TAncoras an, double f) const {
  TRetangulo r;
  EixoEscalado(d.Left, d.Right, FLarguraDesenho, Width(), an & akLeft, an & akRight, f, r.Left, r.Right);
  EixoEscalado(d.Top, d.Bottom, FAlturaDesenho, Height(), an & akTop, an & akBottom, f, r.Top, r.Bottom);
  return r;
}

// The inverse of Escalado for the panel's current size.
TRetangulo TPainelCardC::Desescalado(const TRetangulo& r, TAncoras an, double f) const {
  if (f <= 0) f = 1;
  auto eixo = [f](int a, int b, int desenho, int atual, bool perto, bool longe, int& ini, int& fim) {
    const int tamanho = Arredondar((b - a) / f);
    if (perto && longe) ini = Arredondar(a / f), fim = desenho - Arredondar((atual - b) / f);
    else if (longe) fim = desenho - Arredondar((atual - b) / f), ini = fim - tamanho;
    else if (perto) ini = Arredondar(a / f), fim = ini + tamanho;
    else {
      const double centro = atual > 0 ? (a + b) / 2.0 / atual * desenho : 0;
      ini = Arredondar(centro - tamanho / 2.0), fim = ini + tamanho;
    }
  };
  TRetangulo d;
  eixo(r.Left, r.Right, FLarguraDesenho, Width(), an & akLeft, an & akRight, d.Left, d.Right);
  eixo(r.Top, r.Bottom, FAlturaDesenho, Height(), an & akTop, an & akBottom, d.Top, d.Bottom);
  return d;
}

void TPainelCardC::AjustarFilhos(const std::map<TControle*, TRetangulo>& antes) {
  if (FAjustando || FLarguraDesenho <= 0 || FAlturaDesenho <= 0 || Width() <= 0 || Height() <= 0) return;
  FAjustando = true;
  const double f = std::min(double(Height()) / FAlturaDesenho, double(Width()) / FLarguraDesenho);
  for (TControle* c : Controls()) {
    auto p = antes.find(c);
    const TRetangulo previo = p != antes.end() ? p->second : c->BoundsRect();
    auto ultimo = FUltimoFilhos.find(c);
    if (ultimo != FUltimoFilhos.end() && ultimo->second != previo) {
      // Somebody else moved the child: where it is now becomes its design.
      FDesignFilhos[c] = Desescalado(previo, c->Anchors(), FFatorUltimo);
    } else if (!FDesignFilhos.count(c)) {
      FDesignFilhos[c] = previo;
    }
    const TRetangulo r = Escalado(FDesignFilhos[c], c->Anchors(), f);
    if (r != c->BoundsRect()) c->SetBoundsRect(r);
  }
  for (TControle* c : Controls()) FUltimoFilhos[c] = c->BoundsRect();
  FFatorUltimo = f;
  FAjustando = false;
  // FIXME: the sibling-following rules run here once the card-bound base has them.
}

/*
 * Provides the base for windowless controls placed in a card list's template, and the process-wide
 * replica context that tells them which card they are painting for. A list publishes each card
 * through a TGuardaReplicaC, which sets the context, restores the previous one, and bumps a stamp
 * so per-control card caches see that they are stale. Paint resolves the card, checks the
 * highlight rules, fills the host colour unless a replica is being painted, and then hands over to
 * PintarConteudo. Setters go through Mudou. The mouse handlers can run a drag-to-scroll gesture on
 * the nearest scroll area; a click is dropped when that gesture scrolled.
 */
#include "src/controles/Vardeon.Controles.Card.h"

#include <cstdlib>

#include "src/controles/Vardeon.Controles.Pintura.h"

using namespace VardeonLocal;

namespace {
// The innermost replica context, or null outside replica painting; guards chain through it like a
// stack.
const TReplicaCardC* GReplica = nullptr;
// Only ever incremented, never reset, so it grows by one with each replica.
unsigned GCarimbo = 0;
}  // namespace

const TReplicaCardC* ReplicaAtual() { return GReplica; }
unsigned CarimboDeReplica() { return GCarimbo; }

// The published pointer targets the guard's own copy of r, so it stays valid exactly as long as
// the guard.
TGuardaReplicaC::TGuardaReplicaC(const TReplicaCardC& r) : FAnterior(GReplica), FAtual(r) {
  GReplica = &FAtual;
  ++GCarimbo;
}

// Only the pointer is restored; the stamp keeps its new value, so a later resolution under the
// outer context still counts as changed.
TGuardaReplicaC::~TGuardaReplicaC() { GReplica = FAnterior; }

TCor TListaDeCardsAncestralC::CorInteriorDoCardCorrente() const { return Paleta.Superficie; }

// ============================================================================================
// Card-bound control
// ============================================================================================
TControleDeCardC::TControleDeCardC(TComponente* dono) : TControleGraficoC(dono) { SetOpaco(false); }

void TControleDeCardC::Mudou() {
  Invalidate();
  // A control of a hidden template is not on screen: the cards it is replicated on are.
  // While the list prepares a card (the replica context names it) the change is part of its
  // painting and must not ask for another one.
  TListaDeCardsAncestralC* l = Lista();
  const TReplicaCardC* r = ReplicaAtual();
  // The list is repainted only when the control is not shown itself and the list is not painting
  // one of its own replicas; a replica of another, nested list does not suppress it.
  if (l && !Mostrando() && !(r && r->Lista == l)) l->Invalidate();
}

void TControleDeCardC::SetTransparente(bool v) {
  if (v == FTransparente) return;
  FTransparente = v;
  Mudou();
}

void TControleDeCardC::SetSoNoRealce(bool v) {
  if (v == FSoNoRealce) return;
  FSoNoRealce = v;
  Mudou();
}

void TControleDeCardC::SetSoForaDoRealce(bool v) {
  if (v == FSoForaDoRealce) return;
  FSoForaDoRealce = v;
  Mudou();
}

// The nearest list ancestor wins; null when the control sits in no list.
TListaDeCardsAncestralC* TControleDeCardC::Lista() const {
  for (TControleComJanela* p = Parent(); p; p = p->Parent())
    if (auto* l = dynamic_cast<TListaDeCardsAncestralC*>(p)) return l;
  return nullptr;
}

// Precedence: a replica of this control's own list, then the list's current card, then its focused
// card. Example: no replica, current -1, focus 3 gives Indice 3 and Chave ChaveDoCard(3).
TContextoCardC TControleDeCardC::Contexto() const {
  TContextoCardC c;
  c.Lista = Lista();
  if (!c.Lista) return c;
  if (const TReplicaCardC* r = ReplicaAtual(); r && r->Lista == c.Lista) {
    c.Indice = r->Indice;
    c.Chave = r->Chave;
    return c;
  }
  c.Indice = c.Lista->IndiceCorrenteDoCard();
  if (c.Indice < 0) c.Indice = c.Lista->IndiceFocoDoCard();
  if (c.Indice >= 0) c.Chave = c.Lista->ChaveDoCard(c.Indice);
  return c;
}

bool TControleDeCardC::ResolverCard() {
  TContextoCardC c = Contexto();
  // Example: empty key with index 4 gives "#4"; no key and index -1 gives an empty identity.
  std::string identidade = !c.Chave.empty() ? c.Chave : c.Indice >= 0 ? "#" + std::to_string(c.Indice) : "";
  // Both identity and stamp must match to report no change; because every replica bumps the stamp,
  // the first resolution under each replica reports a change.
  if (FResolvidoValido && identidade == FChaveCard && FCarimboResolvido == CarimboDeReplica()) return false;
  FResolvidoValido = true;
  FChaveCard = identidade;
  FIndiceCard = c.Indice;
  FCarimboResolvido = CarimboDeReplica();
  return true;
}

bool TControleDeCardC::Aparece() const {
  if (!VisivelPelosDados()) return false;
  if (!FSoNoRealce && !FSoForaDoRealce) return true;
  TListaDeCardsAncestralC* l = Lista();
  // Outside a list the highlight flags are ignored.
  if (!l) return true;
  bool realcado;
  if (const TReplicaCardC* r = ReplicaAtual(); r && r->Lista == l) realcado = r->Realcado;
  else realcado = l->CardRealcado(Contexto().Indice);
  // SoNoRealce shows only on highlighted cards, SoForaDoRealce alone only on the others; with both
  // set, FSoNoRealce decides and the control shows only when highlighted.
  return realcado == FSoNoRealce;
}

TCor TControleDeCardC::CorDoHospedeiro() const {
  if (TListaDeCardsAncestralC* l = Lista()) {
    if (const TReplicaCardC* r = ReplicaAtual(); r && r->Lista == l) return r->Interior;
    return l->CorInteriorDoCardCorrente();
  }
  // With no list the parent's colour is used, and without a parent the theme surface.
  if (Parent()) return Parent()->Color();
  return Paleta.Superficie;
}

void TControleDeCardC::Paint() {
  // Resolved first so that PintarConteudo sees the current card identity; whether it changed does
  // not matter here.
  ResolverCard();
  if (!Aparece() || !PodePintar()) return;
  TCanvas& c = Canvas();
  // While a replica is painted the list has already painted the card's base.
  if (!FTransparente && !ReplicaAtual()) {
    TRetangulo r = ClientRect();
    // A subclass may shrink r to the part it wants filled.
    AreaDoFundo(r);
    TCor fundo = CorDoHospedeiro();
    // FIXME: clip to the card's rounded corner when the control reaches into it.
    if (fundo != clNone && fundo != clDefault) c.Preencher(r, fundo);
  }
  PintarConteudo(c);
}

// ============================================================================================
// Drag-to-scroll from a card-bound control
// ============================================================================================
TPonto TControleDeCardC::NaArea(int x, int y) const {
  // The conversion goes through screen coordinates because FArea may be any ancestor, not only the
  // direct parent.
  return FGesto.FArea->ScreenToClient(ClientToScreen({x, y}));
}

void TControleDeCardC::MouseDown(TBotaoMouse b, TShiftState s, int x, int y) {
  TControleGraficoC::MouseDown(b, s, x, y);
  // Runs only when a subclass opted in and the left button was pressed.
  if (!FGestoPelaBase || b != mbLeft) return;
  // Clearing FGestoRolou here keeps an earlier scroll from suppressing this press's click.
  FGestoRolou = false;
  FGesto = {};
  FGesto.FAtivo = true;
  FGesto.FRef = this;
  FGesto.FXIni = x, FGesto.FYIni = y;
  // The loop stops at the first scroll-area ancestor; without one the gesture stays active but
  // MouseMove ignores it.
  for (TControleComJanela* p = Parent(); p && !FGesto.FArea; p = p->Parent())
    FGesto.FArea = dynamic_cast<TAreaRolavelC*>(p);
  FGesto.FAncora = AncoraDoGesto();
  if (FGesto.FArea && FGesto.FAncora == gaNoDown) {
    const TPonto a = NaArea(x, y);
    FGesto.FArea->IniciarArraste(a.X, a.Y);
    FGesto.FIniciado = true;
  }
}

void TControleDeCardC::MouseMove(TShiftState s, int x, int y) {
  TControleGraficoC::MouseMove(s, x, y);
  if (!FGestoPelaBase || !FGesto.FAtivo || !FGesto.FArea || !(s & ssLeft)) return;
  TAreaRolavelC* area = FGesto.FArea;
  const int dx = x - FGesto.FXIni, dy = y - FGesto.FYIni, limiar = Paleta.LimiarArrasteFilho;
  if (!FGesto.FIniciado) {
    if (FGesto.FAncora == gaNoDown) return;
    // The gesture is offered to the area once, when either axis first reaches the threshold,
    // starting from the press point; if the area accepts it, this move ends here.
    if (FGesto.FAncora == gaNoLimiarClique && !FGesto.FOfereceu && (std::abs(dx) >= limiar || std::abs(dy) >= limiar)) {
      FGesto.FOfereceu = true;
      const TPonto a = NaArea(FGesto.FXIni, FGesto.FYIni);
      if (area->OferecerGesto(a.X, a.Y, dx, dy)) {
        FGesto.FRolou = true;
        return;
      }
    }
    // A drag starts only on a mostly vertical move. Example with threshold 8: dx 3, dy 10 starts
    // one; dx 10, dy 10 does not.
    if (std::abs(dy) < limiar || std::abs(dy) <= std::abs(dx) || !area->RolarPorArraste()) return;
    // The drag is anchored at the press point, so the whole distance moved so far counts.
    const TPonto a = NaArea(FGesto.FXIni, FGesto.FYIni);
    area->IniciarArraste(a.X, a.Y);
    FGesto.FIniciado = true;
  }
  const TPonto a = NaArea(x, y);
  // FGestoRolou is set only when the area reports that it actually moved.
  if (area->ContinuarArraste(s, a.X, a.Y)) FGesto.FRolou = FGestoRolou = true;
}

void TControleDeCardC::MouseUp(TBotaoMouse b, TShiftState s, int x, int y) {
  // The gesture ends before the base fires the click, so the click sees whether it scrolled.
  if (FGestoPelaBase && b == mbLeft && FGesto.FAtivo) {
    FGesto.FAtivo = false;
    bool rolou = false;
    // A started drag counts as scrolled when ending it reports a scroll or an earlier move already
    // scrolled.
    if (FGesto.FArea && FGesto.FIniciado) rolou = FGesto.FArea->TerminarArraste() || FGesto.FRolou;
    else if (FGesto.FArea && FGesto.FRolou) {
      FGesto.FArea->TerminarArraste();
      rolou = true;
    }
    if (rolou) FGestoRolou = true;
  }
  TControleGraficoC::MouseUp(b, s, x, y);
}

void TControleDeCardC::Click() {
  // FGestoRolou lasts until the next left press resets it.
  if (FGestoRolou || !Aparece()) return;
  TControleGraficoC::Click();
}

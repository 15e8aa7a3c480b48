// Vardeon.Controles.Card: the card-bound control.
#include "controles/lista/ControleDeCard.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/AreaRolavel.h"
#include "controles/lista/ListaDeCardsAncestral.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "controles/base/CensoMensagens.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/janelas/PosicaoDeCodigo.h"

#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"
#include "plataforma/AoSair.h"

using namespace VardeonLocal;

namespace {
// A chain of followers is re-laid out recursively; a cycle (A after B, B after A) must stop.
int GAninhamentoSeguidores = 0;
// Bounds how deep AlinharSeguidores may nest: calls at depths 0 to 8 run, and the tenth nested
// call returns at once. A cycle of followers therefore stops after nine re-layouts instead of
// recursing without end.
constexpr int kMaxAninhamentoSeguidores = 9;
}  // namespace

// ============================================================================================
// Card-bound control
// ============================================================================================
TControleDeCardC::TControleDeCardC(TComponente* ADono) : TControleGraficoC(ADono) { SetOpaco(false); }

void TControleDeCardC::Mudou() {
  Invalidate();
  // A control of a hidden template is not on screen: the cards it is replicated on are.
  // While the list has the template bound to a card the change is part of that card's
  // painting and must not ask for another one.
  TListaDeCardsAncestralC* l = Lista();
  // The control's own Invalidate above always runs; the list's repaint is only added, and only for
  // a hidden template outside a card binding.
  if (l && !Mostrando() && !l->ModeloLigado()) l->Invalidate();
}

void TControleDeCardC::SetTransparente(bool AV) {
  // Mudou runs only when AlterarPropriedade reports that the value really changed, so setting the
  // same value repaints nothing.
  if (AlterarPropriedade(FTransparente, AV)) Mudou();
}

void TControleDeCardC::SetSoNoRealce(bool AV) {
  if (AlterarPropriedade(FSoNoRealce, AV)) Mudou();
}

void TControleDeCardC::SetSoForaDoRealce(bool AV) {
  if (AlterarPropriedade(FSoForaDoRealce, AV)) Mudou();
}

TListaDeCardsAncestralC* TControleDeCardC::Lista() const { return ListaDeCardsDe(*this); }

// Without a list this is always false.
bool TControleDeCardC::EmReplica() const {
  const TListaDeCardsAncestralC* l = Lista();
  return l && l->ModeloLigado();
}

// Only the list, index and key are filled; Interior stays clDefault and Realcado false. The index
// is the list's current card, else its focus card, and the key is asked for only when one of them
// is 0 or more. Without a list the defaults come back, with index -1.
TContextoCardC TControleDeCardC::Contexto() const {
  TContextoCardC c;
  c.Lista = Lista();
  if (!c.Lista) return c;
  c.Indice = c.Lista->IndiceCorrenteDoCard();
  if (c.Indice < 0) c.Indice = c.Lista->IndiceFocoDoCard();
  if (c.Indice >= 0) c.Chave = c.Lista->ChaveDoCard(c.Indice);
  return c;
}

bool TControleDeCardC::ResolverCard(const TContextoCardC* ACard) {
  const TContextoCardC c = ACard ? *ACard : Contexto();
  // The identity is the key, else "#" plus the index (a card without a key at index 3 gives "#3"),
  // else empty. The first call always reports a change, because FResolvidoValido starts false.
  std::string identidade = !c.Chave.empty() ? c.Chave : c.Indice >= 0 ? "#" + std::to_string(c.Indice) : "";
  if (FResolvidoValido && identidade == FChaveCard && c.Indice == FIndiceCard) return false;
  FResolvidoValido = true;
  FChaveCard = identidade;
  FIndiceCard = c.Indice;
  return true;
}

// The data decide first. With neither highlight flag set, or with no list, the control always
// shows. Otherwise a replica uses the card's Realcado and live painting asks the list about
// Contexto's index. The control shows when that answer equals SoNoRealce, so SoForaDoRealce alone
// means "only on cards that are not highlighted".
bool TControleDeCardC::Aparece(const TContextoCardC* ACard) const {
  if (!VisivelPelosDados()) return false;
  if (!FSoNoRealce && !FSoForaDoRealce) return true;
  TListaDeCardsAncestralC* l = Lista();
  if (!l) return true;
  const bool realcado = ACard ? ACard->Realcado : l->CardRealcado(Contexto().Indice);
  return realcado == FSoNoRealce;
}

// Falls back from the card's interior (the replica's own, or the list's current card), to the
// parent's colour, to the theme surface.
TCor TControleDeCardC::CorDoHospedeiro(const TContextoCardC* ACard) const {
  if (TListaDeCardsAncestralC* l = Lista()) return ACard ? ACard->Interior : l->CorInteriorDoCardCorrente();
  if (Parent()) return Parent()->Color();
  return Paleta.Superficie;
}

namespace {
// Formats as " [left,top widthxheight]", for example " [4,8 100x20]"; snprintf truncates anything
// past the 64-byte buffer.
std::string TextoDoRetangulo(const TRetangulo& AR) {
  char texto[64];
  std::snprintf(texto, sizeof texto, " [%d,%d %dx%d]", AR.Left, AR.Top, AR.Width(), AR.Height());
  return texto;
}

// The part of the parent's client area that waits for a repaint, in the parent's coordinates.
TRetangulo AreaSujaDoPai(const TControle& AC) {
  // Empty without a parent or a form. The parent's client rectangle is moved into form coordinates
  // by the parent's origin, the form is asked for its invalid part there, and the result is moved
  // back. For an origin at (10,20), a client area of 100x50 is queried as (10,20)-(110,70).
  const TControleComJanela* pai = AC.Parent();
  const TFormulario* f = AC.Formulario();
  if (!pai || !f) return {};
  const TPonto o = pai->ParaFormulario({0, 0});
  return f->AreaInvalidaEm(pai->ClientRect().Deslocado(o.X, o.Y)).Deslocado(-o.X, -o.Y);
}
}  // namespace

// Not inlined: the return address must be the code that asked for the repaint.
__attribute__((noinline)) void TControleDeCardC::Invalidate() {
  if (TCensoMensagensC::Ativo()) {
    char posicao[16];
    // The return address is turned into an offset inside the module and printed as eight hex
    // digits; the 16-byte buffer holds them plus the terminator.
    std::snprintf(posicao, sizeof posicao, "%08X", unsigned(PosicaoNoModulo(__builtin_return_address(0))));
    TCensoMensagensC::Marcar("Invalidate " + NomeDaClasse() + " <- $" + posicao);
  }
  TControleGraficoC::Invalidate();
}

void TControleDeCardC::Paint() { PintarVigiado(Canvas(), nullptr); }

void TControleDeCardC::PintarNoCard(TCanvas& AC, const TContextoCardC& ACard) {
  // ACard is captured by reference; this is sound only because PintarComo runs the lambda within
  // this call.
  PintarComo(AC, [this, &ACard](TCanvas& AK) { PintarVigiado(AK, &ACard); });
}

void TControleDeCardC::PintarVigiado(TCanvas& AC, const TContextoCardC* ACard) {
  // A paint that dirties the parent again (a setter called while painting) feeds a repaint
  // loop; the census names the control.
  const bool vigiar = TCensoMensagensC::Ativo() && AreaSujaDoPai(*this).Vazio();
  PintarCard(AC, ACard);
  if (!vigiar) return;
  if (const TRetangulo r = AreaSujaDoPai(*this); !r.Vazio())
    TCensoMensagensC::Marcar("sujou o pai: " + NomeDaClasse() + ".Paint" + TextoDoRetangulo(r));
}

void TControleDeCardC::PintarCard(TCanvas& AC, const TContextoCardC* ACard) {
  // Runs before the visibility test, so the resolved identity follows every card, including cards
  // the control is hidden on.
  ResolverCard(ACard);
  if (!Aparece(ACard) || !PodePintar()) return;
  // On a replica the list has already painted the card's base.
  if (!FTransparente && !ACard) PreencherFundo(AC);
  PintarConteudo(AC, ACard);
}

void TControleDeCardC::PreencherFundo(TCanvas& AC) {
  TRetangulo r = ClientRect();
  // Subclasses may shrink the area. A colour of clNone or clDefault, or an empty area, paints no
  // background at all.
  AreaDoFundo(r);
  TCor fundo = CorDoHospedeiro();
  if (fundo == clNone || fundo == clDefault || r.Vazio()) return;
  TListaDeCardsAncestralC* l = Lista();
  const int raio = l ? l->ContextoRaioDoCard() : 0;
  TControleComJanela* pai = Parent();
  if (raio <= 0 || !pai) {
    AC.Preencher(r, fundo);
    return;
  }
  const TRetangulo cliente = pai->ClientRect();
  const TRetangulo b = BoundsRect();
  // A plain rectangle is enough when the control lies at least one radius inside every edge of the
  // parent's client area. Example: with radius 8 and Left 4, the control is too close and takes
  // the rounded path below.
  const bool longeDosCantos = b.Left >= cliente.Left + raio && b.Top >= cliente.Top + raio &&
                              b.Right <= cliente.Right - raio && b.Bottom <= cliente.Bottom - raio;
  if (longeDosCantos) {
    AC.Preencher(r, fundo);
    return;
  }
  // A control in a corner must not paint over the card's rounded corner: the fill is the
  // parent's rounded client area, seen through the control's own rectangle.
  TPonteDesenho d(AC, r, 0);
  // If the drawing bridge cannot be made, no background is painted.
  if (!d) return;
  // The parent's client rectangle, moved into the control's coordinates, is drawn as an opaque
  // rounded rectangle. Only the part inside r matters to this control.
  const TRetangulo p = cliente.Deslocado(-b.Left, -b.Top);
  const double rr = RaioEfetivo(raio, p.Width(), p.Height());
  d.Tela().DesenharRRet(float(p.Left), float(p.Top), float(p.Width()), float(p.Height()), float(rr), float(rr),
                        motor::TPincel::Preenchimento(CorComAlfa(fundo, 255)));
}

// The point is ignored. The click is claimed only with an OnClick handler, while enabled and
// visible, and when the control shows on the live card.
bool TControleDeCardC::ConsomeClique(TPonto) const { return OnClick && Enabled() && Visible() && Aparece(); }

// ============================================================================================
// Following siblings
// ============================================================================================
void TControleDeCardC::TrocarIrmao(TControle*& ACampo, TControle* AV) {
  // Assigning itself or the sibling already in this field does nothing. The same sibling may still
  // be set in the other field.
  if (AV == this || AV == ACampo) return;
  TControle* antigo = ACampo;
  ACampo = AV;
  // The other reference may still name the old sibling: then it must still tell us it goes.
  if (antigo && antigo != FApos && antigo != FAte) antigo->RemoverNotificacao(this);
  // The new sibling will tell this control when it is removed. The bounds are then recomputed and
  // the control repainted.
  if (AV) AV->PedirNotificacao(this);
  SeguirAncoras();
  Mudou();
}

void TControleDeCardC::SetApos(TControle* AV) { TrocarIrmao(FApos, AV); }
void TControleDeCardC::SetAte(TControle* AV) { TrocarIrmao(FAte, AV); }

void TControleDeCardC::SetVaoApos(int AV) {
  // Only the layout is redone here, with no explicit Mudou.
  if (!AlterarPropriedade(FVaoApos, AV)) return;
  SeguirAncoras();
}

void TControleDeCardC::SetVaoAte(int AV) {
  if (!AlterarPropriedade(FVaoAte, AV)) return;
  SeguirAncoras();
}

void TControleDeCardC::Notification(TComponente* AComponente, TOperacao AOperacao) {
  TControleGraficoC::Notification(AComponente, AOperacao);
  // Forgetting a removed sibling keeps the control from following a pointer to a component that is
  // gone.
  if (AOperacao != opRemover) return;
  if (AComponente == FApos) FApos = nullptr;
  if (AComponente == FAte) FAte = nullptr;
}

bool TControleDeCardC::AncoraGovernaLeft() const { return FApos && FApos->Parent() == Parent(); }
bool TControleDeCardC::AncoraGovernaLargura() const { return FAte && FAte->Parent() == Parent(); }

int TControleDeCardC::InicioDoConteudoDe(const TControle* AC, const TContextoCardC* ACard) {
  if (!AC) return 0;
  // Card-bound siblings report their content extent, which can differ per card; other controls
  // report their plain bounds. A null control counts as 0.
  if (auto* irmao = dynamic_cast<const TControleDeCardC*>(AC)) return irmao->InicioDoConteudo(ACard);
  return AC->Left();
}

int TControleDeCardC::FimDoConteudoDe(const TControle* AC, const TContextoCardC* ACard) {
  if (!AC) return 0;
  if (auto* irmao = dynamic_cast<const TControleDeCardC*>(AC)) return irmao->FimDoConteudo(ACard);
  return AC->Left() + AC->Width();
}

bool TControleDeCardC::SeguirAncoras(const TContextoCardC* ACard) {
  if (!FApos && !FAte) return false;
  // Skipped while loading, while being destroyed or without a parent; Loaded applies the rules
  // again afterwards.
  if (Carregando() || Destruindo() || !Parent()) return false;
  const int left = AncoraGovernaLeft() ? FimDoConteudoDe(FApos, ACard) + FVaoApos : Left();
  // Example: FApos's content ends at 120 with VaoApos 6, so left is 126. FAte's content starts at
  // 300 with VaoAte 4, so the width is 300 - 4 - 126 = 170, clamped to 0 when the result would be
  // negative. A field that does not govern keeps the current value.
  const int largura = AncoraGovernaLargura() ? std::max(0, InicioDoConteudoDe(FAte, ACard) - FVaoAte - left) : Width();
  if (left == Left() && largura == Width()) return false;
  // This goes through this class's SetBounds, so a horizontal change cascades to this control's
  // own followers.
  SetBounds(left, Top(), largura, Height());
  return true;
}

void TControleDeCardC::AlinharSeguidores() {
  TControleComJanela* pai = Parent();
  // While the template is bound to a card nothing is re-laid out from here; AlinharFilhosQueSeguem
  // takes a card context for that case.
  if (!pai || Carregando() || Destruindo() || EmReplica()) return;
  if (GAninhamentoSeguidores >= kMaxAninhamentoSeguidores) return;
  ++GAninhamentoSeguidores;
  // The depth is restored on every way out of this function.
  const TAoSair nivel([] { --GAninhamentoSeguidores; });
  // The loop runs over a copy of the parent's child list, so moving followers cannot disturb it.
  // Only siblings whose Apos or Ate is this control are re-laid out.
  for (TControle* irmao : std::vector(pai->Controls())) {
    auto* card = dynamic_cast<TControleDeCardC*>(irmao);
    if (card && card != this && (card->FApos == this || card->FAte == this)) card->SeguirAncoras();
  }
}

void TControleDeCardC::AlinharFilhosQueSeguem(TControleComJanela* APai, const TContextoCardC* ACard) {
  if (!APai) return;
  // Every follower is handled here, whatever sibling it follows, and the card is passed on so that
  // extents are measured for that card.
  for (TControle* filho : std::vector(APai->Controls()))
    if (auto* c = dynamic_cast<TControleDeCardC*>(filho); c && (c->FApos || c->FAte)) c->SeguirAncoras(ACard);
}

void TControleDeCardC::ConteudoMudou() { AlinharSeguidores(); }

void TControleDeCardC::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Computed before the base call changes Left and Width. The requested width is compared after
  // clamping at 0, and a change of only top or height leaves the followers alone.
  const bool horizontal = ALeft != Left() || std::max(AWidth, 0) != Width();
  TControleGraficoC::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (horizontal) AlinharSeguidores();
}

void TControleDeCardC::Loaded() {
  TControleGraficoC::Loaded();
  // Applies the rules that were skipped while the form was loading.
  SeguirAncoras();
}

void TControleDeCardC::EscalarMedidas(int AM, int AD) {
  TControleGraficoC::EscalarMedidas(AM, AD);
  // The gaps scale by AM/AD together with the bounds, so following distances keep their
  // proportion.
  EscalarValor(FVaoApos, AM, AD);
  EscalarValor(FVaoAte, AM, AD);
}

// ============================================================================================
// Drag-to-scroll from a card-bound control
// ============================================================================================
TPonto TControleDeCardC::NaArea(int AX, int AY) const { return FGesto.FArea->ScreenToClient(ClientToScreen({AX, AY})); }

void TControleDeCardC::MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  TControleGraficoC::MouseDown(AB, AS, AX, AY);
  // The base handles the press first. The gesture runs only if a subclass set FGestoPelaBase and
  // the left button was pressed. FGestoRolou is cleared here for the new press, and Click reads
  // it.
  if (!FGestoPelaBase || AB != mbLeft) return;
  FGestoRolou = false;
  FGesto = {};
  FGesto.FAtivo = true;
  FGesto.FRef = this;
  FGesto.FXIni = AX, FGesto.FYIni = AY;
  // The nearest scroll area among the ancestors, searched outwards; without one the gesture never
  // scrolls.
  for (TControleComJanela* p = Parent(); p && !FGesto.FArea; p = p->Parent())
    FGesto.FArea = dynamic_cast<TAreaRolavelC*>(p);
  FGesto.FAncora = AncoraDoGesto();
  if (FGesto.FArea && FGesto.FAncora == gaNoDown) {
    const TPonto a = NaArea(AX, AY);
    FGesto.FArea->IniciarArraste(a.X, a.Y);
    FGesto.FIniciado = true;
  }
}

void TControleDeCardC::MouseMove(TShiftState AS, int AX, int AY) {
  TControleGraficoC::MouseMove(AS, AX, AY);
  // Moves count only while the left button is held during an active gesture that has a scroll
  // area.
  if (!FGestoPelaBase || !FGesto.FAtivo || !FGesto.FArea || !(AS & ssLeft)) return;
  TAreaRolavelC* area = FGesto.FArea;
  const int dx = AX - FGesto.FXIni, dy = AY - FGesto.FYIni, limiar = Paleta.LimiarArrasteFilho;
  if (!FGesto.FIniciado) {
    if (FGesto.FAncora == gaNoDown) return;
    // With gaNoLimiarClique the gesture is offered to the area once, as soon as either axis
    // reaches the threshold, measured from the press point. If the area accepts it, the move
    // counts as a scroll.
    if (FGesto.FAncora == gaNoLimiarClique && !FGesto.FOfereceu && (std::abs(dx) >= limiar || std::abs(dy) >= limiar)) {
      FGesto.FOfereceu = true;
      const TPonto a = NaArea(FGesto.FXIni, FGesto.FYIni);
      if (area->OferecerGesto(a.X, a.Y, dx, dy)) {
        FGesto.FRolou = true;
        return;
      }
    }
    // A drag starts only once the vertical movement reaches the threshold and exceeds the
    // horizontal one, and only if the area allows drag scrolling. With a threshold of 8, dx 3 and
    // dy 10 start it; dx 12 and dy 10 do not. It starts at the press point, so the next step
    // covers the whole movement so far.
    if (std::abs(dy) < limiar || std::abs(dy) <= std::abs(dx) || !area->RolarPorArraste()) return;
    const TPonto a = NaArea(FGesto.FXIni, FGesto.FYIni);
    area->IniciarArraste(a.X, a.Y);
    FGesto.FIniciado = true;
  }
  const TPonto a = NaArea(AX, AY);
  // Scrolling is recorded only when the area reports that it moved.
  if (area->ContinuarArraste(AS, a.X, a.Y)) FGesto.FRolou = FGestoRolou = true;
}

void TControleDeCardC::MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  // The gesture ends before the base fires the click, so the click sees whether it scrolled.
  if (FGestoPelaBase && AB == mbLeft && FGesto.FAtivo) {
    FGesto.FAtivo = false;
    bool rolou = false;
    // A drag that started counts as scrolling if ending it reports so, or if a step already
    // scrolled. A gesture that the area accepted without a drag is still ended on the area and
    // counts too. FGestoRolou is only ever set here; the next press clears it.
    if (FGesto.FArea && FGesto.FIniciado)
      rolou = FGesto.FArea->TerminarArraste() || FGesto.FRolou;
    else if (FGesto.FArea && FGesto.FRolou) {
      FGesto.FArea->TerminarArraste();
      rolou = true;
    }
    if (rolou) FGestoRolou = true;
  }
  TControleGraficoC::MouseUp(AB, AS, AX, AY);
}

void TControleDeCardC::Click() {
  // Also suppressed on a live card the control does not show on.
  if (FGestoRolou || !Aparece()) return;
  TControleGraficoC::Click();
}

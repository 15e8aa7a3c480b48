// Vardeon.Controles.PainelCard: the template card.
#include "controles/lista/PainelCard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "controles/base/CensoMensagens.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/ControleDeCard.h"
#include "controles/lista/ListaCards.h"
#include "plataforma/AoSair.h"

TPainelCardC::TPainelCardC(TComponente* ADono) : TControleJanelaC(ADono) { FRepintarNoHover = false; }

TListaCardsC* TPainelCardC::Lista() const { return dynamic_cast<TListaCardsC*>(Parent()); }

void TPainelCardC::PintarReplica(TCanvas& AC, const TContextoCardC& ACard) {
  FEmReplica = true;
  const TAoSair fim([this] { FEmReplica = false; });
  // The list has painted the card's base already: only the children are drawn.
  if (TCensoMensagensC::Ativo()) TCensoMensagensC::Marcar("TPainelCardC.Paint (replica)");
  PintarFilhos(AC, &ACard);
}

void TPainelCardC::Paint() {
  if (TCensoMensagensC::Ativo()) TCensoMensagensC::Marcar("TPainelCardC.Paint (painel real)");
  if (TListaCardsC* l = Lista())
    l->PintarPainelReal(Canvas(), BoundsRect());
  else
    Canvas().Preencher(ClientRect(), Color());
}

// The panel's mouse is the list's: a press on the card's handle is the list's own press (a
// reorder drag), any other press drags the list, a release without drag clicks the card under
// it (coordinates translated to the list's client area).
void TPainelCardC::MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  TControleJanelaC::MouseDown(AB, AS, AX, AY);
  if (AB != mbLeft) return;
  FFoiRolagem = false;
  TListaCardsC* l = Lista();
  if (l && l->PressaoNoPegador(AS, AX + Left(), AY + Top())) return;
  FPressionouPainel = true;
  if (l) l->IniciarArraste(AX + Left(), AY + Top());
}

void TPainelCardC::MouseMove(TShiftState AS, int AX, int AY) {
  TControleJanelaC::MouseMove(AS, AX, AY);
  TListaCardsC* l = Lista();
  if (!l) return;
  if (AS & ssLeft) {
    if (l->ContinuarArraste(AS, AX + Left(), AY + Top())) FFoiRolagem = true;
  } else {
    l->HoverDoPainel(AS, AX + Left(), AY + Top());
  }
}

void TPainelCardC::MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  TControleJanelaC::MouseUp(AB, AS, AX, AY);
  if (AB != mbLeft) return;
  TListaCardsC* l = Lista();
  const bool pressionou = FPressionouPainel;
  FPressionouPainel = false;
  if (!l) return;
  const int xLista = AX + Left(), yLista = AY + Top();
  const bool arrastou = l->TerminarArraste() || FFoiRolagem;
  if (!arrastou && pressionou && ClientRect().Contem({AX, AY})) l->CliqueDoPainel(xLista, yLista);
}

void TPainelCardC::MouseDoFilho(TControle* AFilho, std::uint32_t AId, TPonto ANoFilho, std::uint32_t) {
  TListaCardsC* l = Lista();
  if (AId == mgBotaoEsqBaixo || AId == mgBotaoEsqDuplo) {
    FPressionouPainel = true;
    FFoiRolagem = false;
    if (AId == mgBotaoEsqDuplo && l && AFilho && !AFilho->OnDblClick) l->DuploCliqueDoPainel();
    return;
  }
  if (AId != mgBotaoEsqCima) return;
  const bool pressionou = FPressionouPainel;
  FPressionouPainel = false;
  if (!l || !AFilho || !pressionou || FEmReplica) return;
  // A press that scrolled the list is no click.
  if (auto* card = dynamic_cast<TControleDeCardC*>(AFilho); card && card->GestoRolou()) return;
  TPonto p = ANoFilho;
  for (const TControle* c = AFilho; c && c != this; c = c->Parent()) p = {p.X + c->Left(), p.Y + c->Top()};
  if (ClientRect().Contem(p)) l->CliqueEmFilhoDoPainel(AFilho, p.X + Left(), p.Y + Top());
}

void TPainelCardC::BotaoNoDescendente(TControleComJanela*, std::uint32_t AId) {
  if (AId != mgBotaoEsqBaixo || FEmReplica) return;
  if (TListaCardsC* l = Lista()) l->AvisarHospedeiroDoPainel();
}

void TPainelCardC::DblClick() {
  TControleJanelaC::DblClick();
  if (TListaCardsC* l = Lista()) l->DuploCliqueDoPainel();
}

// ============================================================================================
// Tab ring per card
// ============================================================================================
namespace {
bool TemTabStop(const TControleComJanela* AW) {
  for (TControle* c : AW->Controls())
    if (auto* filho = dynamic_cast<TControleComJanela*>(c); filho && (filho->TabStop() || TemTabStop(filho)))
      return true;
  return false;
}

bool Contem(const TControle* APai, const TControle* AC) {
  for (; AC; AC = AC->Parent())
    if (AC == APai) return true;
  return false;
}
}  // namespace

std::vector<TControleComJanela*> TPainelCardC::AnelDeTab() const {
  std::vector<TControleComJanela*> anel;
  for (TControle* c : Controls())
    if (auto* w = dynamic_cast<TControleComJanela*>(c); w && w->Visible() && w->Enabled() && w->CanFocus())
      if (w->TabStop() || TemTabStop(w)) anel.push_back(w);
  return anel;
}

bool TPainelCardC::FocarNoAnel(bool AUltimo) {
  const auto anel = AnelDeTab();
  if (anel.empty()) return false;
  TControleComJanela* alvo = AUltimo ? anel.back() : anel.front();
  // A container in the ring passes the focus on to its first tab stop.
  while (!alvo->TabStop()) {
    TControleComJanela* proximo = nullptr;
    for (TControle* c : alvo->Controls())
      if (auto* w = dynamic_cast<TControleComJanela*>(c); !proximo && w && (w->TabStop() || TemTabStop(w))) proximo = w;
    if (!proximo) break;
    alvo = proximo;
  }
  alvo->SetFocus();
  return true;
}

// ============================================================================================
// Repaint-loop guard
// ============================================================================================
namespace {
std::string TextoDoRetangulo(const TRetangulo& AR) {
  char texto[64];
  std::snprintf(texto, sizeof texto, " [%d,%d %dx%d]", AR.Left, AR.Top, AR.Width(), AR.Height());
  return texto;
}
}  // namespace

TRetangulo TPainelCardC::AreaSuja() const {
  const TFormulario* f = Formulario();
  if (!f) return {};
  const TPonto o = ParaFormulario({0, 0});
  return f->AreaInvalidaEm(ClientRect().Deslocado(o.X, o.Y)).Deslocado(-o.X, -o.Y);
}

void TPainelCardC::MarcarSeSujou(const char* APasso) const {
  if (!TCensoMensagensC::Ativo()) return;
  const TRetangulo r = AreaSuja();
  if (!r.Vazio()) TCensoMensagensC::Marcar(std::string("painel SUJOU de novo: ") + APasso + TextoDoRetangulo(r));
}

// A handler that changes a child on every paint would keep the panel painting for ever: the
// second paint in a row that leaves it dirty again takes the panel out of the invalid region.
void TPainelCardC::CortarLacoDePintura() {
  const TRetangulo r = AreaSuja();
  if (r.Vazio()) {
    FRepinturasEncadeadas = 0;
    return;
  }
  MarcarSeSujou("apos os filhos");
  if (++FRepinturasEncadeadas < 2) return;
  FRepinturasEncadeadas = 0;
  const TPonto o = ParaFormulario({0, 0});
  if (TFormulario* f = Formulario()) f->ValidarArea(ClientRect().Deslocado(o.X, o.Y));
  if (TCensoMensagensC::Ativo()) TCensoMensagensC::Marcar("painel: laco de pintura CORTADO");
}

void TPainelCardC::ProcessarMensagem(TMensagem& AM) {
  if (AM.Id == mgPintar && AM.WParam == 0) {
    TControleJanelaC::ProcessarMensagem(AM);
    CortarLacoDePintura();
    return;
  }
  if (AM.Id == mgTeclaDialogo && AM.WParam == vkTab) {
    // Tab past the ring's end moves on to the next card (Shift+Tab: the previous one);
    // inside the ring the form's ordinary Tab applies.
    const bool paraTras = AM.LParam & ssShift;
    const auto anel = AnelDeTab();
    TFormulario* f = Formulario();
    TListaCardsC* l = Lista();
    if (l && f && !anel.empty() && Contem(paraTras ? anel.front() : anel.back(), f->ActiveControl()) &&
        l->TabParaCardVizinho(paraTras))
      AM.Resultado = 1;
    return;
  }
  TControleJanelaC::ProcessarMensagem(AM);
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

void TPainelCardC::InserirControle(TControle* AC) {
  TControleJanelaC::InserirControle(AC);
  if (FLarguraDesenho <= 0 || FAlturaDesenho <= 0) FLarguraDesenho = Width(), FAlturaDesenho = Height();
  // Seen for the first time at the current scale: its design rectangle is that, unscaled.
  FDesignFilhos[AC] = Desescalado(AC->BoundsRect(), AC->Anchors(), FFatorUltimo);
  FUltimoFilhos[AC] = AC->BoundsRect();
  if (TListaCardsC* l = Lista()) l->ModeloGanhouFilho();
}

void TPainelCardC::RemoverControle(TControle* AC) {
  FDesignFilhos.erase(AC);
  FUltimoFilhos.erase(AC);
  TControleJanelaC::RemoverControle(AC);
}

void TPainelCardC::ChangeScale(int AM, int AD, bool AMudancaDeDpi) {
  if (AM == AD || AD == 0 || FEscalandoFilhos) {
    TControleJanelaC::ChangeScale(AM, AD, AMudancaDeDpi);
    return;
  }
  {
    // The platform scales the children's bounds; the layout pass must not take that for
    // somebody else's move (it would scale them a second time from there).
    FEscalandoFilhos = true;
    const TAoSair escalando([this] { FEscalandoFilhos = false; });
    TControleJanelaC::ChangeScale(AM, AD, AMudancaDeDpi);
    FLarguraDesenho = MulDiv(FLarguraDesenho, AM, AD), FAlturaDesenho = MulDiv(FAlturaDesenho, AM, AD);
    for (auto& [filho, r] : FDesignFilhos)
      r = {MulDiv(r.Left, AM, AD), MulDiv(r.Top, AM, AD), MulDiv(r.Right, AM, AD), MulDiv(r.Bottom, AM, AD)};
    for (TControle* c : Controls()) FUltimoFilhos[c] = c->BoundsRect();
  }
  AjustarFilhos({});
}

void TPainelCardC::Realign() {
  std::map<TControle*, TRetangulo> antes;
  for (TControle* c : Controls()) antes[c] = c->BoundsRect();
  TControleJanelaC::Realign();
  AjustarFilhos(antes);
}

namespace {
int Arredondar(double AV) { return int(std::lround(AV)); }
}  // namespace

// One axis of a child's design extent [a, b) in a design length, scaled into a length:
// both anchors keep both margins (scaled), the far one keeps the far margin, the near one the
// near margin, and no anchor keeps the centre proportional.
static void EixoEscalado(int AA, int AB, int ADesenho, int AAtual, bool APerto, bool ALonge, double AF, int& AIni,
                         int& AFim) {
  const int tamanho = Arredondar((AB - AA) * AF);
  if (APerto && ALonge) {
    AIni = Arredondar(AA * AF), AFim = AAtual - Arredondar((ADesenho - AB) * AF);
  } else if (ALonge) {
    AFim = AAtual - Arredondar((ADesenho - AB) * AF), AIni = AFim - tamanho;
  } else if (APerto) {
    AIni = Arredondar(AA * AF), AFim = AIni + tamanho;
  } else {
    const double centro = ADesenho > 0 ? (AA + AB) / 2.0 / ADesenho * AAtual : 0;
    AIni = Arredondar(centro - tamanho / 2.0), AFim = AIni + tamanho;
  }
}

TRetangulo TPainelCardC::Escalado(const TRetangulo& AD, TAncoras AAn, double AF) const {
  TRetangulo r;
  EixoEscalado(AD.Left, AD.Right, FLarguraDesenho, Width(), AAn & akLeft, AAn & akRight, AF, r.Left, r.Right);
  EixoEscalado(AD.Top, AD.Bottom, FAlturaDesenho, Height(), AAn & akTop, AAn & akBottom, AF, r.Top, r.Bottom);
  return r;
}

// The inverse of Escalado for the panel's current size.
TRetangulo TPainelCardC::Desescalado(const TRetangulo& AR, TAncoras AAn, double AF) const {
  if (AF <= 0) AF = 1;
  auto eixo = [AF](int AA, int AB, int ADesenho, int AAtual, bool APerto, bool ALonge, int& AIni, int& AFim) {
    const int tamanho = Arredondar((AB - AA) / AF);
    if (APerto && ALonge)
      AIni = Arredondar(AA / AF), AFim = ADesenho - Arredondar((AAtual - AB) / AF);
    else if (ALonge)
      AFim = ADesenho - Arredondar((AAtual - AB) / AF), AIni = AFim - tamanho;
    else if (APerto)
      AIni = Arredondar(AA / AF), AFim = AIni + tamanho;
    else {
      const double centro = AAtual > 0 ? (AA + AB) / 2.0 / AAtual * ADesenho : 0;
      AIni = Arredondar(centro - tamanho / 2.0), AFim = AIni + tamanho;
    }
  };
  TRetangulo d;
  eixo(AR.Left, AR.Right, FLarguraDesenho, Width(), AAn & akLeft, AAn & akRight, d.Left, d.Right);
  eixo(AR.Top, AR.Bottom, FAlturaDesenho, Height(), AAn & akTop, AAn & akBottom, d.Top, d.Bottom);
  return d;
}

namespace {
// The sides of a card-bound child that follow a sibling rather than the card.
struct TSegue {
  bool Left = false, Largura = false;
};
TSegue SegueIrmaos(const TControle* AC) {
  const auto* card = dynamic_cast<const TControleDeCardC*>(AC);
  return card ? TSegue{card->AncoraGovernaLeft(), card->AncoraGovernaLargura()} : TSegue{};
}
// Whether the child still sits where the last pass put it, on the sides the pass decides.
bool ComoDeixado(const TRetangulo& AAgora, const TRetangulo& ADeixado, TSegue ASegue) {
  return AAgora.Top == ADeixado.Top && AAgora.Height() == ADeixado.Height() &&
         (ASegue.Left || AAgora.Left == ADeixado.Left) && (ASegue.Largura || AAgora.Width() == ADeixado.Width());
}
}  // namespace

void TPainelCardC::AjustarFilhos(const std::map<TControle*, TRetangulo>& AAntes) {
  if (FAjustando || FEscalandoFilhos || FLarguraDesenho <= 0 || FAlturaDesenho <= 0 || Width() <= 0 || Height() <= 0)
    return;
  FAjustando = true;
  const TAoSair ajustando([this] { FAjustando = false; });
  const double f = std::min(double(Height()) / FAlturaDesenho, double(Width()) / FLarguraDesenho);
  bool algumSegue = false;
  for (TControle* c : Controls()) {
    const TSegue segue = SegueIrmaos(c);
    algumSegue |= segue.Left || segue.Largura;
    auto p = AAntes.find(c);
    const TRetangulo previo = p != AAntes.end() ? p->second : c->BoundsRect();
    auto ultimo = FUltimoFilhos.find(c);
    if (ultimo != FUltimoFilhos.end() && !ComoDeixado(previo, ultimo->second, segue)) {
      // Somebody else moved the child: where it is now becomes its design.
      FDesignFilhos[c] = Desescalado(previo, c->Anchors(), FFatorUltimo);
      if (previo != c->BoundsRect()) c->SetBoundsRect(previo);
      continue;
    }
    if (!FDesignFilhos.count(c)) FDesignFilhos[c] = previo;
    TRetangulo r = Escalado(FDesignFilhos[c], c->Anchors(), f);
    // A side that follows a sibling stays where the sibling put it.
    if (segue.Left) r = TRetangulo::DeTamanho(c->Left(), r.Top, r.Width(), r.Height());
    if (segue.Largura) r.Right = r.Left + c->Width();
    if (r != c->BoundsRect()) c->SetBoundsRect(r);
  }
  for (TControle* c : Controls()) FUltimoFilhos[c] = c->BoundsRect();
  FFatorUltimo = f;
  if (!algumSegue) return;
  TControleDeCardC::AlinharFilhosQueSeguem(this);
  for (TControle* c : Controls()) FUltimoFilhos[c] = c->BoundsRect();
}

// ============================================================================================
// Content inside a thick border
// ============================================================================================
int TPainelCardC::DeslocamentoDaBorda(const TContextoCardC* ACard) const {
  const TListaCardsC* l = Lista();
  if (!l || !l->ConteudoDentroDaBorda()) return 0;
  const bool realcado = ACard ? ACard->Realcado : l->CardRealcado(l->IndiceFoco());
  if (!realcado) return 0;
  return l->BordaCard() ? 1 : 2;
}

// A child anchored to a side moves away from it, so the thicker border stays uncovered.
TRetangulo TPainelCardC::RetanguloDeslocado(const TControle* AC, int AD) {
  const TAncoras a = AC->Anchors();
  const int dx = a & akLeft ? AD : a & akRight ? -AD : 0;
  const int dy = a & akTop ? AD : a & akBottom ? -AD : 0;
  return AC->BoundsRect().Deslocado(dx, dy);
}

TRetangulo TPainelCardC::AreaAPintarDoFilho(const TControle* AFilho, const TRetangulo& AR) const {
  const int d = AFilho->ComJanela() ? 0 : DeslocamentoDaBorda(nullptr);
  if (d == 0) return AR;
  const TRetangulo b = AFilho->BoundsRect();
  const TRetangulo deslocado = RetanguloDeslocado(AFilho, d);
  return AR.Uniao(AR.Deslocado(deslocado.Left - b.Left, deslocado.Top - b.Top));
}

void TPainelCardC::PaintControls(TCanvas& AC) { PintarFilhos(AC, nullptr); }

void TPainelCardC::PintarFilhos(TCanvas& AC, const TContextoCardC* ACard) {
  const int d = DeslocamentoDaBorda(ACard);
  const TRetangulo recorte = AC.LimiteDoRecorte().Inflado(d, d);
  for (TControle* filho : std::vector(Controls())) {
    if (filho->ComJanela() || !filho->Visible()) continue;
    const TRetangulo r = d == 0 ? filho->BoundsRect() : RetanguloDeslocado(filho, d);
    if (r.Intersecao(recorte).Vazio()) continue;
    TGuardaCanvas guarda(AC);
    AC.Recortar(r);
    AC.Deslocar(r.Left, r.Top);
    if (auto* pintor = ACard ? dynamic_cast<IPintorDeCardC*>(filho) : nullptr)
      pintor->PintarNoCard(AC, *ACard);
    else
      filho->Perform(TMgPintar::Montar(&AC));
  }
}

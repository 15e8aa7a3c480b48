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

TPainelCardC::TPainelCardC(TComponente* dono) : TControleJanelaC(dono) { FRepintarNoHover = false; }

TListaCardsC* TPainelCardC::Lista() const { return dynamic_cast<TListaCardsC*>(Parent()); }

void TPainelCardC::PintarReplica(TCanvas& c) {
  FEmReplica = true;
  const TAoSair fim([this] { FEmReplica = false; });
  PintarJanela(c);
}

void TPainelCardC::Paint() {
  if (TCensoMensagensC::Ativo())
    TCensoMensagensC::Marcar(FEmReplica ? "TPainelCardC.Paint (replica)" : "TPainelCardC.Paint (painel real)");
  // In a replica the list has painted the card's base already: only the children are drawn.
  if (FEmReplica) return;
  if (TListaCardsC* l = Lista())
    l->PintarPainelReal(Canvas(), BoundsRect());
  else
    Canvas().Preencher(ClientRect(), Color());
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

void TPainelCardC::MouseDoFilho(TControle* filho, std::uint32_t id, TPonto noFilho, std::uint32_t) {
  TListaCardsC* l = Lista();
  if (id == mgBotaoEsqBaixo || id == mgBotaoEsqDuplo) {
    FPressionouPainel = true;
    FFoiRolagem = false;
    if (id == mgBotaoEsqDuplo && l && filho && !filho->OnDblClick) l->DuploCliqueDoPainel();
    return;
  }
  if (id != mgBotaoEsqCima) return;
  const bool pressionou = FPressionouPainel;
  FPressionouPainel = false;
  if (!l || !filho || !pressionou || FEmReplica) return;
  // A press that scrolled the list is no click.
  if (auto* card = dynamic_cast<TControleDeCardC*>(filho); card && card->GestoRolou()) return;
  TPonto p = noFilho;
  for (const TControle* c = filho; c && c != this; c = c->Parent()) p = {p.X + c->Left(), p.Y + c->Top()};
  if (ClientRect().Contem(p)) l->CliqueEmFilhoDoPainel(filho, p.X + Left(), p.Y + Top());
}

void TPainelCardC::BotaoNoDescendente(TControleComJanela*, std::uint32_t id) {
  if (id != mgBotaoEsqBaixo || FEmReplica) return;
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
bool TemTabStop(const TControleComJanela* w) {
  for (TControle* c : w->Controls())
    if (auto* filho = dynamic_cast<TControleComJanela*>(c); filho && (filho->TabStop() || TemTabStop(filho)))
      return true;
  return false;
}

bool Contem(const TControle* pai, const TControle* c) {
  for (; c; c = c->Parent())
    if (c == pai) return true;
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

bool TPainelCardC::FocarNoAnel(bool ultimo) {
  const auto anel = AnelDeTab();
  if (anel.empty()) return false;
  TControleComJanela* alvo = ultimo ? anel.back() : anel.front();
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
std::string TextoDoRetangulo(const TRetangulo& r) {
  char texto[64];
  std::snprintf(texto, sizeof texto, " [%d,%d %dx%d]", r.Left, r.Top, r.Width(), r.Height());
  return texto;
}
}  // namespace

TRetangulo TPainelCardC::AreaSuja() const {
  const TFormulario* f = Formulario();
  if (!f) return {};
  const TPonto o = ParaFormulario({0, 0});
  return f->AreaInvalidaEm(ClientRect().Deslocado(o.X, o.Y)).Deslocado(-o.X, -o.Y);
}

void TPainelCardC::MarcarSeSujou(const char* passo) const {
  if (!TCensoMensagensC::Ativo()) return;
  const TRetangulo r = AreaSuja();
  if (!r.Vazio()) TCensoMensagensC::Marcar(std::string("painel SUJOU de novo: ") + passo + TextoDoRetangulo(r));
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

void TPainelCardC::ProcessarMensagem(TMensagem& m) {
  if (m.Id == mgPintar && m.WParam == 0) {
    TControleJanelaC::ProcessarMensagem(m);
    CortarLacoDePintura();
    return;
  }
  if (m.Id == mgTeclaDialogo && m.WParam == vkTab) {
    // Tab past the ring's end moves on to the next card (Shift+Tab: the previous one);
    // inside the ring the form's ordinary Tab applies.
    const bool paraTras = m.LParam & ssShift;
    const auto anel = AnelDeTab();
    TFormulario* f = Formulario();
    TListaCardsC* l = Lista();
    if (l && f && !anel.empty() && Contem(paraTras ? anel.front() : anel.back(), f->ActiveControl()) &&
        l->TabParaCardVizinho(paraTras))
      m.Resultado = 1;
    return;
  }
  TControleJanelaC::ProcessarMensagem(m);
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

void TPainelCardC::ChangeScale(int M, int D, bool mudancaDeDpi) {
  if (M == D || D == 0 || FEscalandoFilhos) {
    TControleJanelaC::ChangeScale(M, D, mudancaDeDpi);
    return;
  }
  {
    // The platform scales the children's bounds; the layout pass must not take that for
    // somebody else's move (it would scale them a second time from there).
    FEscalandoFilhos = true;
    const TAoSair escalando([this] { FEscalandoFilhos = false; });
    TControleJanelaC::ChangeScale(M, D, mudancaDeDpi);
    FLarguraDesenho = MulDiv(FLarguraDesenho, M, D), FAlturaDesenho = MulDiv(FAlturaDesenho, M, D);
    for (auto& [filho, r] : FDesignFilhos)
      r = {MulDiv(r.Left, M, D), MulDiv(r.Top, M, D), MulDiv(r.Right, M, D), MulDiv(r.Bottom, M, D)};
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
    if (perto && longe)
      ini = Arredondar(a / f), fim = desenho - Arredondar((atual - b) / f);
    else if (longe)
      fim = desenho - Arredondar((atual - b) / f), ini = fim - tamanho;
    else if (perto)
      ini = Arredondar(a / f), fim = ini + tamanho;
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

namespace {
// The sides of a card-bound child that follow a sibling rather than the card.
struct TSegue {
  bool Left = false, Largura = false;
};
TSegue SegueIrmaos(const TControle* c) {
  const auto* card = dynamic_cast<const TControleDeCardC*>(c);
  return card ? TSegue{card->AncoraGovernaLeft(), card->AncoraGovernaLargura()} : TSegue{};
}
// Whether the child still sits where the last pass put it, on the sides the pass decides.
bool ComoDeixado(const TRetangulo& agora, const TRetangulo& deixado, TSegue segue) {
  return agora.Top == deixado.Top && agora.Height() == deixado.Height() && (segue.Left || agora.Left == deixado.Left) &&
         (segue.Largura || agora.Width() == deixado.Width());
}
}  // namespace

void TPainelCardC::AjustarFilhos(const std::map<TControle*, TRetangulo>& antes) {
  if (FAjustando || FEscalandoFilhos || FLarguraDesenho <= 0 || FAlturaDesenho <= 0 || Width() <= 0 || Height() <= 0)
    return;
  FAjustando = true;
  const TAoSair ajustando([this] { FAjustando = false; });
  const double f = std::min(double(Height()) / FAlturaDesenho, double(Width()) / FLarguraDesenho);
  bool algumSegue = false;
  for (TControle* c : Controls()) {
    const TSegue segue = SegueIrmaos(c);
    algumSegue |= segue.Left || segue.Largura;
    auto p = antes.find(c);
    const TRetangulo previo = p != antes.end() ? p->second : c->BoundsRect();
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
int TPainelCardC::DeslocamentoDaBorda() const {
  const TListaCardsC* l = Lista();
  if (!l || !l->ConteudoDentroDaBorda()) return 0;
  const TContextoCardC* r = l->CardEmReplica();
  const bool realcado = FEmReplica && r ? r->Realcado : l->CardRealcado(l->IndiceFoco());
  if (!realcado) return 0;
  return l->BordaCard() ? 1 : 2;
}

// A child anchored to a side moves away from it, so the thicker border stays uncovered.
TRetangulo TPainelCardC::RetanguloDeslocado(const TControle* c, int d) {
  const TAncoras a = c->Anchors();
  const int dx = a & akLeft ? d : a & akRight ? -d : 0;
  const int dy = a & akTop ? d : a & akBottom ? -d : 0;
  return c->BoundsRect().Deslocado(dx, dy);
}

TRetangulo TPainelCardC::AreaAPintarDoFilho(const TControle* filho, const TRetangulo& r) const {
  const int d = filho->ComJanela() ? 0 : DeslocamentoDaBorda();
  if (d == 0) return r;
  const TRetangulo b = filho->BoundsRect();
  const TRetangulo deslocado = RetanguloDeslocado(filho, d);
  return r.Uniao(r.Deslocado(deslocado.Left - b.Left, deslocado.Top - b.Top));
}

void TPainelCardC::PaintControls(TCanvas& c) {
  const int d = DeslocamentoDaBorda();
  if (d == 0) {
    TControleJanelaC::PaintControls(c);
    return;
  }
  const TRetangulo recorte = c.LimiteDoRecorte().Inflado(d, d);
  for (TControle* filho : std::vector(Controls())) {
    if (filho->ComJanela() || !filho->Visible()) continue;
    const TRetangulo r = RetanguloDeslocado(filho, d);
    if (r.Intersecao(recorte).Vazio()) continue;
    TGuardaCanvas guarda(c);
    c.Recortar(r);
    c.Deslocar(r.Left, r.Top);
    filho->Perform(TMgPintar::Montar(&c));
  }
}

#include "plataforma/janelas/Controle.h"

#include <cmath>

#include "plataforma/Aritmetica.h"
#include "plataforma/janelas/ControleComJanela.h"
#include "plataforma/janelas/Formulario.h"

TControle::TControle(TComponente* dono) : TComponente(dono) {
  FFonte.OnChange = [this](TFonte*) {
    FParentFont = false;
    Perform(mgFonteMudou);
  };
}

TControle::~TControle() {
  Destruindo_();
  if (TFormulario* f = Formulario(); f && f != this) f->EsquecerControle(this);
  if (FPai) FPai->RemoverControle(this);
  FPai = nullptr;
}

// ============================================================================================
// Tree
// ============================================================================================
namespace {
// A windowless part of the tree has no window of its own for the system to hide with its
// parent, so whoever keeps something on screen for a control (the animation painter) must hear
// of every change above it.
void AvisarMostrando(TControle& c) {
  c.Perform(mgMostrandoMudou);
  if (!c.ComJanela()) return;
  // A handler may add or remove children: walk a copy.
  const std::vector<TControle*> filhos = static_cast<TControleComJanela&>(c).Controls();
  for (TControle* f : filhos) AvisarMostrando(*f);
}
}  // namespace

void TControle::SetParent(TControleComJanela* pai) {
  if (pai == FPai) return;
  if (FPai) {
    if (TFormulario* f = Formulario(); f && f != this) f->EsquecerControle(this);
    FPai->Invalidate();
    FPai->RemoverControle(this);
  }
  FPai = pai;
  if (FPai) {
    FPai->InserirControle(this);
    // The parent's font and colour reach the new child first; then the parent hears of it.
    if (FParentFont) Perform(mgFontePaiMudou);
    if (FParentColor) Perform(mgCorPaiMudou);
    FPai->Perform(TMgControleInserido::Montar(this));
    GuardarAncoras();
    Invalidate();
  }
  AvisarMostrando(*this);
}

TFormulario* TControle::Formulario() const {
  const TControle* c = this;
  while (c->FPai) c = c->FPai;
  return dynamic_cast<TFormulario*>(const_cast<TControle*>(c));
}

// ============================================================================================
// Bounds, alignment and anchors
// ============================================================================================
void TControle::SetBounds(int left, int top, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  bool tamanho = width != FWidth || height != FHeight;
  if (Mostrando()) Invalidate();
  FLeft = left, FTop = top, FWidth = width, FHeight = height;
  if (!FAplicandoAncoras) GuardarAncoras();
  if (Mostrando()) Invalidate();
  if (tamanho) Perform(mgTamanho, 0, EmpacotarPonto({width, height}));
  if (FPai && FAlign != alNone && !FPai->FAlinhando) FPai->Realign();
}

void TControle::SetAlign(TAlinhamento a) {
  if (a == FAlign) return;
  FAlign = a;
  if (FPai) FPai->Realign();
}

void TControle::SetAnchors(TAncoras a) {
  if (a == FAnchors) return;
  FAnchors = a;
  GuardarAncoras();
}

void TControle::SetMargins(const TMargens& m) {
  if (m == FMargens) return;
  FMargens = m;
  if (FPai && FAlinharComMargens) FPai->Realign();
}

void TControle::SetAlignWithMargins(bool v) {
  if (v == FAlinharComMargens) return;
  FAlinharComMargens = v;
  if (FPai) FPai->Realign();
}

void TControle::GuardarAncoras() {
  if (!FPai) return;
  TRetangulo c = FPai->ClientRect();
  FPaiLargura = c.Width();
  FPaiAltura = c.Height();
  FAncorado = BoundsRect();
  FAncorasValidas = true;
}

namespace {
// One axis of the anchors: [a0, a1) in a parent of extent p0, now p1.
void EixoAncorado(bool comeco, bool fim, int a0, int a1, int p0, int p1, int& b0, int& tamanho) {
  tamanho = a1 - a0;
  if (comeco && fim)
    b0 = a0, tamanho = p1 - (p0 - a1) - a0;
  else if (fim)
    b0 = p1 - (p0 - a1) - tamanho;
  else if (comeco || p0 <= 0)
    b0 = a0;
  else
    b0 = int(std::lround((a0 + a1) / 2.0 * p1 / p0 - tamanho / 2.0));
}
}  // namespace

void TControle::AplicarAncoras(int larguraPai, int alturaPai) {
  if (!FAncorasValidas || FAlign != alNone) return;
  int l, t, w, h;
  EixoAncorado(FAnchors & akLeft, FAnchors & akRight, FAncorado.Left, FAncorado.Right, FPaiLargura, larguraPai, l, w);
  EixoAncorado(FAnchors & akTop, FAnchors & akBottom, FAncorado.Top, FAncorado.Bottom, FPaiAltura, alturaPai, t, h);
  FAplicandoAncoras = true;
  SetBounds(l, t, w, h);
  FAplicandoAncoras = false;
}

// ============================================================================================
// State
// ============================================================================================
bool TControle::Mostrando() const { return FVisible && FPai && FPai->Mostrando(); }

void TControle::SetVisible(bool v) {
  if (v == FVisible) return;
  if (!v) Invalidate();
  FVisible = v;
  if (v) Invalidate();
  if (!v)
    if (TFormulario* f = Formulario(); f && f != this) f->EsquecerControle(this);
  Perform(mgVisivelMudou, v);
  AvisarMostrando(*this);
  if (FPai && FAlign != alNone) FPai->Realign();
}

void TControle::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  Perform(mgHabilitadoMudou);
}

void TControle::SetColor(TCor cor) {
  if (cor == FCor && !FParentColor) return;
  FCor = cor;
  FParentColor = false;
  Perform(mgCorMudou);
}

void TControle::SetParentColor(bool v) {
  if (v == FParentColor) return;
  FParentColor = v;
  if (v && FPai) Perform(mgCorPaiMudou);
}

void TControle::SetParentFont(bool v) {
  if (v == FParentFont) return;
  FParentFont = v;
  if (v && FPai) Perform(mgFontePaiMudou);
}

// ============================================================================================
// Painting
// ============================================================================================
void TControle::Invalidate() { InvalidarRetangulo(ClientRect()); }

void TControle::InvalidarRetangulo(const TRetangulo& r) {
  if (!Mostrando()) return;
  // Clip to this control and every ancestor's client area, in form coordinates.
  TRetangulo a = r.Intersecao(ClientRect());
  const TControle* c = this;
  while (c->FPai && !a.Vazio()) {
    a = c->FPai->AreaAPintarDoFilho(c, a.Deslocado(c->FLeft, c->FTop)).Intersecao(c->FPai->ClientRect());
    c = c->FPai;
  }
  if (a.Vazio()) return;
  if (auto* f = dynamic_cast<TFormulario*>(const_cast<TControle*>(c))) f->InvalidarArea(a);
}

void TControle::Repaint() {
  Invalidate();
  if (TFormulario* f = Formulario()) f->Update();
}

TCanvas& TControle::Canvas() {
  if (FCanvasAtual) return *FCanvasAtual;
  thread_local auto bitmap = TBitmap32::Criar(1, 1);
  thread_local TCanvas medida(*bitmap);
  medida.Font().Assign(FFonte);
  return medida;
}

void TControle::PintarEm(TCanvas& c) {
  TCanvas* anterior = FCanvasAtual;
  FCanvasAtual = &c;
  c.Font().Assign(FFonte);
  c.Brush().Color = FCor;
  c.Brush().Style = bsSolid;
  Paint();
  FCanvasAtual = anterior;
}

// ============================================================================================
// Coordinates
// ============================================================================================
TPonto TControle::ParaFormulario(TPonto p) const {
  for (const TControle* c = this; c->FPai; c = c->FPai) p.X += c->FLeft, p.Y += c->FTop;
  return p;
}

TPonto TControle::DoFormulario(TPonto p) const {
  TPonto o = ParaFormulario({0, 0});
  return {p.X - o.X, p.Y - o.Y};
}

TPonto TControle::ClientToScreen(TPonto p) const {
  TPonto q = ParaFormulario(p);
  if (TFormulario* f = Formulario()) q.X += f->Left(), q.Y += f->Top();
  return q;
}

TPonto TControle::ScreenToClient(TPonto p) const {
  TPonto o = ClientToScreen({0, 0});
  return {p.X - o.X, p.Y - o.Y};
}

// ============================================================================================
// Mouse
// ============================================================================================
bool TControle::MouseCapture() const {
  TFormulario* f = Formulario();
  return f && f->Captura() == this;
}

void TControle::SetMouseCapture(bool v) {
  TFormulario* f = Formulario();
  if (!f) return;
  if (v)
    f->SetCaptura(this);
  else if (f->Captura() == this)
    f->SetCaptura(nullptr);
}

bool TControle::MouseSobre() const {
  TFormulario* f = Formulario();
  return f && f->SobMouse() == this;
}

void TControle::SetCursor(TCursor c) {
  if (c == FCursor) return;
  FCursor = c;
  if (TFormulario* f = Formulario()) f->AtualizarCursor();
}

void TControle::MouseDown(TBotaoMouse b, TShiftState s, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, b, s, x, y);
}
void TControle::MouseUp(TBotaoMouse b, TShiftState s, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, b, s, x, y);
}
void TControle::MouseMove(TShiftState s, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, s, x, y);
}
void TControle::Click() {
  if (OnClick) OnClick(this);
}
void TControle::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
void TControle::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}
void TControle::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}
void TControle::Resize() {
  if (OnResize) OnResize(this);
}

void TControle::ChangeScale(int M, int D, bool) {
  // A zero divisor scales nothing rather than collapsing every bound to −1.
  if (M == D || D == 0) return;
  SetBounds(MulDiv(FLeft, M, D), MulDiv(FTop, M, D), MulDiv(FLeft + FWidth, M, D) - MulDiv(FLeft, M, D),
            MulDiv(FTop + FHeight, M, D) - MulDiv(FTop, M, D));
  if (!FParentFont) {
    FFonte.SetHeight(MulDiv(FFonte.Height(), M, D));
    FParentFont = false;
  }
}

// ============================================================================================
// Messages
// ============================================================================================
namespace {
TShiftState ShiftDe(std::intptr_t mk) {
  TShiftState s = 0;
  if (mk & mkShift) s |= ssShift;
  if (mk & mkControle) s |= ssCtrl;
  if (mk & mkEsquerdo) s |= ssLeft;
  if (mk & mkDireito) s |= ssRight;
  if (mk & mkMeio) s |= ssMiddle;
  return s;
}
}  // namespace

void TControle::ProcessarMensagem(TMensagem& m) { Padrao(m); }

TControle::TProcJanela TControle::WindowProc() {
  if (FProcJanela) return FProcJanela;
  return [this](TMensagem& m) { ProcessarMensagem(m); };
}

void TControle::BotaoBaixo(TMensagem& m, TBotaoMouse b, bool duplo) {
  TPonto p = PontoDe(m.LParam);
  if (b == mbLeft) FClicado = true;
  MouseDown(b, ShiftDe(m.WParam) | (duplo ? TShiftState(ssDouble) : TShiftState(0)), p.X, p.Y);
  if (duplo && b == mbLeft) DblClick();
}

void TControle::BotaoCima(TMensagem& m, TBotaoMouse b) {
  TPonto p = PontoDe(m.LParam);
  bool clicou = b == mbLeft && FClicado && ClientRect().Contem(p);
  if (b == mbLeft) FClicado = false;
  MouseUp(b, ShiftDe(m.WParam), p.X, p.Y);
  if (clicou) Click();
}

void TControle::Padrao(TMensagem& m) {
  switch (m.Id) {
    case mgPintar:
      if (TCanvas* c = TMgPintar::Canvas(m)) PintarEm(*c);
      break;
    case mgMouseMove: {
      TPonto p = PontoDe(m.LParam);
      MouseMove(ShiftDe(m.WParam), p.X, p.Y);
      break;
    }
    case mgBotaoEsqBaixo:
      BotaoBaixo(m, mbLeft, false);
      break;
    case mgBotaoEsqDuplo:
      BotaoBaixo(m, mbLeft, true);
      break;
    case mgBotaoDirBaixo:
      BotaoBaixo(m, mbRight, false);
      break;
    case mgBotaoDirDuplo:
      BotaoBaixo(m, mbRight, true);
      break;
    case mgBotaoMeioBaixo:
      BotaoBaixo(m, mbMiddle, false);
      break;
    case mgBotaoMeioDuplo:
      BotaoBaixo(m, mbMiddle, true);
      break;
    case mgBotaoEsqCima:
      BotaoCima(m, mbLeft);
      break;
    case mgBotaoDirCima:
      BotaoCima(m, mbRight);
      break;
    case mgBotaoMeioCima:
      BotaoCima(m, mbMiddle);
      break;
    case mgRoda:
      m.Resultado = DoMouseWheel(ShiftDe(m.WParam & 0xFFFF), DeltaDaRoda(m.WParam), PontoDe(m.LParam)) ? 1 : 0;
      break;
    case mgMouseEntrouControle:
      MouseEnter();
      break;
    case mgMouseSaiuControle:
      MouseLeave();
      break;
    case mgCapturaMudou:
      FClicado = false;
      break;
    case mgTamanho:
      Resize();
      break;
    case mgHabilitadoMudou:
      Invalidate();
      break;
    case mgCorMudou:
      Invalidate();
      break;
    case mgFonteMudou:
      Invalidate();
      break;
    case mgCorPaiMudou:
      if (FParentColor && FPai) {
        FCor = FPai->Color();
        Invalidate();
      }
      break;
    case mgFontePaiMudou:
      if (FParentFont && FPai) {
        auto tratador = std::move(FFonte.OnChange);
        FFonte.Assign(FPai->Font());
        FFonte.OnChange = std::move(tratador);
        Invalidate();
      }
      break;
    case mgTesteAcerto:
      m.Resultado = htCliente;
      break;
    default:
      break;
  }
}

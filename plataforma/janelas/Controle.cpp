/*
 * Base of every control: its place in the parent tree, bounds with alignment and anchors,
 * visibility, and colour and font inherited from the parent. It converts points between control,
 * form and screen coordinates. Invalidation is sent up to the form, clipped by each ancestor along
 * the way. State changes are announced as messages through Perform, and Padrao turns incoming
 * messages into the virtual hooks. The form is found by walking the parents, and capture, hover
 * and cursor state live there.
 */
#include "plataforma/janelas/Controle.h"

#include <cmath>

#include "plataforma/Aritmetica.h"
#include "plataforma/janelas/ControleComJanela.h"
#include "plataforma/janelas/Formulario.h"

TControle::TControle(TComponente* ADono) : TComponente(ADono) {
  // Any direct change to the control's own font ends inheritance of the parent's font.
  FFonte.OnChange = [this](TFonte*) {
    FParentFont = false;
    Perform(mgFonteMudou);
  };
}

TControle::~TControle() {
  // Runs first, while the derived object is still whole. Only then is the form told to forget this
  // control and the parent told to drop it.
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
void AvisarMostrando(TControle& AC) {
  AC.Perform(mgMostrandoMudou);
  // Only controls with a window have children to walk.
  if (!AC.ComJanela()) return;
  // A handler may add or remove children: walk a copy.
  const std::vector<TControle*> filhos = static_cast<TControleComJanela&>(AC).Controls();
  for (TControle* f : filhos) AvisarMostrando(*f);
}
}  // namespace

void TControle::SetParent(TControleComJanela* APai) {
  if (APai == FPai) return;
  if (FPai) {
    // The form forgets the control and the parent is invalidated while the control is still in the
    // old tree, so its old area is repainted.
    if (TFormulario* f = Formulario(); f && f != this) f->EsquecerControle(this);
    FPai->Invalidate();
    FPai->RemoverControle(this);
  }
  FPai = APai;
  if (FPai) {
    FPai->InserirControle(this);
    // The parent's font and colour reach the new child first; then the parent hears of it.
    if (FParentFont) Perform(mgFontePaiMudou);
    if (FParentColor) Perform(mgCorPaiMudou);
    FPai->Perform(TMgControleInserido::Montar(this));
    // The anchor distances are recorded against the new parent's client area.
    GuardarAncoras();
    Invalidate();
  }
  AvisarMostrando(*this);
}

TFormulario* TControle::Formulario() const {
  const TControle* c = this;
  while (c->FPai) c = c->FPai;
  // Null when the root of the tree is not a form.
  return dynamic_cast<TFormulario*>(const_cast<TControle*>(c));
}

// ============================================================================================
// Bounds, alignment and anchors
// ============================================================================================
void TControle::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Negative sizes are clamped to zero.
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool tamanho = AWidth != FWidth || AHeight != FHeight;
  // The old area is invalidated before the move and the new area after it, so both get repainted.
  if (Mostrando()) Invalidate();
  FLeft = ALeft, FTop = ATop, FWidth = AWidth, FHeight = AHeight;
  // While anchors are being applied, the recorded distances are kept. Recording them again would
  // make repeated resizes drift.
  if (!FAplicandoAncoras) GuardarAncoras();
  if (Mostrando()) Invalidate();
  if (tamanho) Perform(mgTamanho, 0, EmpacotarPonto({AWidth, AHeight}));
  // FAlinhando stops a realign from starting inside the parent's own alignment pass.
  if (FPai && FAlign != alNone && !FPai->FAlinhando) FPai->Realign();
}

void TControle::SetAlign(TAlinhamento AA) {
  if (AA == FAlign) return;
  FAlign = AA;
  if (FPai) FPai->Realign();
}

void TControle::SetAnchors(TAncoras AA) {
  if (AA == FAnchors) return;
  FAnchors = AA;
  GuardarAncoras();
}

void TControle::SetMargins(const TMargens& AM) {
  if (AM == FMargens) return;
  FMargens = AM;
  if (FPai && FAlinharComMargens) FPai->Realign();
}

void TControle::SetAlignWithMargins(bool AV) {
  if (AV == FAlinharComMargens) return;
  FAlinharComMargens = AV;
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
void EixoAncorado(bool AComeco, bool AFim, int AA0, int AA1, int AP0, int AP1, int& AB0, int& ATamanho) {
  // Example with a0=10, a1=50, p0=200, p1=300 (right gap 150). Both ends anchored: b0=10, size
  // 300-150-10 = 140. End only: b0 = 300-150-40 = 110. Neither: the centre 30 scales to 45, so
  // b0=25. A zero parent extent keeps the start.
  ATamanho = AA1 - AA0;
  if (AComeco && AFim)
    AB0 = AA0, ATamanho = AP1 - (AP0 - AA1) - AA0;
  else if (AFim)
    AB0 = AP1 - (AP0 - AA1) - ATamanho;
  else if (AComeco || AP0 <= 0)
    AB0 = AA0;
  else
    AB0 = int(std::lround((AA0 + AA1) / 2.0 * AP1 / AP0 - ATamanho / 2.0));
}
}  // namespace

void TControle::AplicarAncoras(int ALarguraPai, int AAlturaPai) {
  // Aligned controls are placed by the parent's Realign, not by anchors.
  if (!FAncorasValidas || FAlign != alNone) return;
  int l, t, w, h;
  EixoAncorado(FAnchors & akLeft, FAnchors & akRight, FAncorado.Left, FAncorado.Right, FPaiLargura, ALarguraPai, l, w);
  EixoAncorado(FAnchors & akTop, FAnchors & akBottom, FAncorado.Top, FAncorado.Bottom, FPaiAltura, AAlturaPai, t, h);
  FAplicandoAncoras = true;
  SetBounds(l, t, w, h);
  FAplicandoAncoras = false;
}

// ============================================================================================
// State
// ============================================================================================
bool TControle::Mostrando() const { return FVisible && FPai && FPai->Mostrando(); }

void TControle::SetVisible(bool AV) {
  if (AV == FVisible) return;
  // Invalidating happens while the control still shows: before hiding and after showing.
  if (!AV) Invalidate();
  FVisible = AV;
  if (AV) Invalidate();
  if (!AV)
    if (TFormulario* f = Formulario(); f && f != this) f->EsquecerControle(this);
  Perform(mgVisivelMudou, AV);
  AvisarMostrando(*this);
  if (FPai && FAlign != alNone) FPai->Realign();
}

void TControle::SetEnabled(bool AV) {
  if (AV == FEnabled) return;
  FEnabled = AV;
  Perform(mgHabilitadoMudou);
}

void TControle::SetColor(TCor ACor) {
  // Setting the colour the control already has still ends ParentColor inheritance.
  if (ACor == FCor && !FParentColor) return;
  FCor = ACor;
  FParentColor = false;
  Perform(mgCorMudou);
}

void TControle::SetParentColor(bool AV) {
  if (AV == FParentColor) return;
  FParentColor = AV;
  if (AV && FPai) Perform(mgCorPaiMudou);
}

void TControle::SetParentFont(bool AV) {
  if (AV == FParentFont) return;
  FParentFont = AV;
  if (AV && FPai) Perform(mgFontePaiMudou);
}

// ============================================================================================
// Painting
// ============================================================================================
void TControle::Invalidate() { InvalidarRetangulo(ClientRect()); }

void TControle::InvalidarRetangulo(const TRetangulo& AR) {
  if (!Mostrando()) return;
  // Clip to this control and every ancestor's client area, in form coordinates.
  TRetangulo a = AR.Intersecao(ClientRect());
  const TControle* c = this;
  while (c->FPai && !a.Vazio()) {
    // At each level the area moves into the parent's coordinates, the parent may change it with
    // AreaAPintarDoFilho, and it is then clipped to the parent's area for children. An empty
    // result stops the walk early.
    a = c->FPai->AreaAPintarDoFilho(c, a.Deslocado(c->FLeft, c->FTop)).Intersecao(c->FPai->AreaDosFilhos());
    c = c->FPai;
  }
  if (a.Vazio()) return;
  // Only a tree whose root is a form gets the invalidation.
  if (auto* f = dynamic_cast<TFormulario*>(const_cast<TControle*>(c))) f->InvalidarArea(a);
}

void TControle::Repaint() {
  Invalidate();
  if (TFormulario* f = Formulario()) f->Update();
}

TCanvas& TControle::Canvas() {
  if (FCanvasAtual) return *FCanvasAtual;
  // A 1×1 bitmap per thread serves as a canvas for measuring outside painting. The control's font
  // is copied onto it on every call.
  thread_local auto bitmap = TBitmap32::Criar(1, 1);
  thread_local TCanvas medida(*bitmap);
  medida.Font().Assign(FFonte);
  return medida;
}

void TControle::PintarEm(TCanvas& AC) {
  TCanvas* anterior = FCanvasAtual;
  // The previous canvas is restored after Paint, so nested paints still work.
  FCanvasAtual = &AC;
  AC.Font().Assign(FFonte);
  AC.Brush().Color = FCor;
  AC.Brush().Style = bsSolid;
  Paint();
  FCanvasAtual = anterior;
}

// ============================================================================================
// Coordinates
// ============================================================================================
TPonto TControle::ParaFormulario(TPonto AP) const {
  // Adds the offsets of this control and each ancestor below the root. The root's own position is
  // left out, so the result is in the form's client coordinates.
  for (const TControle* c = this; c->FPai; c = c->FPai) AP.X += c->FLeft, AP.Y += c->FTop;
  return AP;
}

TPonto TControle::DoFormulario(TPonto AP) const {
  TPonto o = ParaFormulario({0, 0});
  return {AP.X - o.X, AP.Y - o.Y};
}

TPonto TControle::ClientToScreen(TPonto AP) const {
  TPonto q = ParaFormulario(AP);
  if (TFormulario* f = Formulario()) q.X += f->Left(), q.Y += f->Top();
  return q;
}

TPonto TControle::ScreenToClient(TPonto AP) const {
  TPonto o = ClientToScreen({0, 0});
  return {AP.X - o.X, AP.Y - o.Y};
}

// ============================================================================================
// Mouse
// ============================================================================================
bool TControle::MouseCapture() const {
  TFormulario* f = Formulario();
  return f && f->Captura() == this;
}

void TControle::SetMouseCapture(bool AV) {
  TFormulario* f = Formulario();
  if (!f) return;
  if (AV)
    f->SetCaptura(this);
  else if (f->Captura() == this)
    f->SetCaptura(nullptr);
}

bool TControle::MouseSobre() const {
  TFormulario* f = Formulario();
  return f && f->SobMouse() == this;
}

void TControle::SetCursor(TCursor AC) {
  if (AC == FCursor) return;
  FCursor = AC;
  if (TFormulario* f = Formulario()) f->AtualizarCursor();
}

void TControle::MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  if (OnMouseDown) OnMouseDown(this, AB, AS, AX, AY);
}
void TControle::MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  if (OnMouseUp) OnMouseUp(this, AB, AS, AX, AY);
}
void TControle::MouseMove(TShiftState AS, int AX, int AY) {
  if (OnMouseMove) OnMouseMove(this, AS, AX, AY);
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

void TControle::ChangeScale(int AM, int AD, bool) {
  // A zero divisor scales nothing rather than collapsing every bound to −1.
  if (AM == AD || AD == 0) return;
  // Width and height are taken from the scaled edges, so two controls that share an edge still
  // share it after scaling.
  SetBounds(MulDiv(FLeft, AM, AD), MulDiv(FTop, AM, AD), MulDiv(FLeft + FWidth, AM, AD) - MulDiv(FLeft, AM, AD),
            MulDiv(FTop + FHeight, AM, AD) - MulDiv(FTop, AM, AD));
  if (!FParentFont) {
    FFonte.SetHeight(MulDiv(FFonte.Height(), AM, AD));
    FParentFont = false;
  }
}

// ============================================================================================
// Messages
// ============================================================================================
namespace {
// Maps the platform's key and button flags in a message to TShiftState bits.
TShiftState ShiftDe(std::intptr_t AMk) {
  TShiftState s = 0;
  if (AMk & mkShift) s |= ssShift;
  if (AMk & mkControle) s |= ssCtrl;
  if (AMk & mkEsquerdo) s |= ssLeft;
  if (AMk & mkDireito) s |= ssRight;
  if (AMk & mkMeio) s |= ssMiddle;
  return s;
}
}  // namespace

void TControle::ProcessarMensagem(TMensagem& AM) { Padrao(AM); }

TControle::TProcJanela TControle::WindowProc() {
  if (FProcJanela) return FProcJanela;
  return [this](TMensagem& AM) { ProcessarMensagem(AM); };
}

void TControle::BotaoBaixo(TMensagem& AM, TBotaoMouse AB, bool ADuplo) {
  TPonto p = PontoDe(AM.LParam);
  // FClicado records a left press on this control; Click needs both the press and the release.
  if (AB == mbLeft) FClicado = true;
  MouseDown(AB, ShiftDe(AM.WParam) | (ADuplo ? TShiftState(ssDouble) : TShiftState(0)), p.X, p.Y);
  if (ADuplo && AB == mbLeft) DblClick();
}

void TControle::BotaoCima(TMensagem& AM, TBotaoMouse AB) {
  TPonto p = PontoDe(AM.LParam);
  // A click needs a left press on this control and a release inside its client rectangle.
  bool clicou = AB == mbLeft && FClicado && ClientRect().Contem(p);
  if (AB == mbLeft) FClicado = false;
  MouseUp(AB, ShiftDe(AM.WParam), p.X, p.Y);
  if (clicou) Click();
}

void TControle::Padrao(TMensagem& AM) {
  switch (AM.Id) {
    case mgPintar:
      if (TCanvas* c = TMgPintar::Canvas(AM)) PintarEm(*c);
      break;
    case mgMouseMove: {
      TPonto p = PontoDe(AM.LParam);
      MouseMove(ShiftDe(AM.WParam), p.X, p.Y);
      break;
    }
    case mgBotaoEsqBaixo:
      BotaoBaixo(AM, mbLeft, false);
      break;
    case mgBotaoEsqDuplo:
      BotaoBaixo(AM, mbLeft, true);
      break;
    case mgBotaoDirBaixo:
      BotaoBaixo(AM, mbRight, false);
      break;
    case mgBotaoDirDuplo:
      BotaoBaixo(AM, mbRight, true);
      break;
    case mgBotaoMeioBaixo:
      BotaoBaixo(AM, mbMiddle, false);
      break;
    case mgBotaoMeioDuplo:
      BotaoBaixo(AM, mbMiddle, true);
      break;
    case mgBotaoEsqCima:
      BotaoCima(AM, mbLeft);
      break;
    case mgBotaoDirCima:
      BotaoCima(AM, mbRight);
      break;
    case mgBotaoMeioCima:
      BotaoCima(AM, mbMiddle);
      break;
    case mgRoda:
      // The low 16 bits of WParam carry the key and button flags. DeltaDaRoda takes the wheel
      // delta from the same WParam. Resultado 1 means the control used the wheel.
      AM.Resultado = DoMouseWheel(ShiftDe(AM.WParam & 0xFFFF), DeltaDaRoda(AM.WParam), PontoDe(AM.LParam)) ? 1 : 0;
      break;
    case mgMouseEntrouControle:
      MouseEnter();
      break;
    case mgMouseSaiuControle:
      MouseLeave();
      break;
    case mgCapturaMudou:
      // Losing capture cancels a pending click.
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
        // The OnChange handler is set aside during Assign. Otherwise Assign would fire it, which
        // clears FParentFont and sends mgFonteMudou.
        auto tratador = std::move(FFonte.OnChange);
        FFonte.Assign(FPai->Font());
        FFonte.OnChange = std::move(tratador);
        Invalidate();
      }
      break;
    case mgTesteAcerto:
      // By default the whole control counts as client area for hit testing.
      AM.Resultado = htCliente;
      break;
    default:
      break;
  }
}

/*
 * Implements a container control that keeps its children in a z-ordered list (the last one on
 * top), lays out the aligned children and applies anchors to the rest, answers focus questions
 * through the owning form, and paints itself before its windowless children. Children join and
 * leave through InserirControle and RemoverControle. Those calls, padding changes and size changes
 * all lead to Realign, which DisableAlign and EnableAlign can hold back through a nesting counter.
 * Messages reach Padrao, which handles paint, background, key, font and colour messages and passes
 * everything else to TControle.
 */
#include "plataforma/janelas/ControleComJanela.h"

#include <algorithm>

#include "plataforma/Aritmetica.h"
#include "plataforma/janelas/Formulario.h"

TControleComJanela::TControleComJanela(TComponente* ADono) : TControle(ADono) { SetOpaco(true); }

TControleComJanela::~TControleComJanela() {
  // This runs before the children are detached. RemoverControle checks Destruindo() and, while it
  // is set, only drops the entry: no removal message is sent and no realign is done.
  Destruindo_();
  // Children still here are owned elsewhere (or by nobody): they leave the tree with us.
  while (!FFilhos.empty()) FFilhos.back()->SetParent(nullptr);
}

// ============================================================================================
// Children
// ============================================================================================
void TControleComJanela::InserirControle(TControle* AC) {
  // The child is appended, so a new child is on top of the z-order. Only an aligned child changes
  // the layout, so only it triggers Realign.
  FFilhos.push_back(AC);
  if (AC->Align() != alNone) Realign();
}

void TControleComJanela::RemoverControle(TControle* AC) {
  // A control that is not a child is ignored.
  auto it = std::find(FFilhos.begin(), FFilhos.end(), AC);
  if (it == FFilhos.end()) return;
  FFilhos.erase(it);
  if (!Destruindo()) {
    Perform(TMgControleRemovido::Montar(AC));
    if (AC->Align() != alNone) Realign();
  }
}

TControle* TControleComJanela::ControlAtPos(TPonto AP, bool APermitirDesabilitados) const {
  // The walk starts at the end of the list, which is the top of the z-order, so overlapping
  // children yield the one painted last. Hidden children never match; disabled ones match only
  // when APermitirDesabilitados is set.
  for (auto it = FFilhos.rbegin(); it != FFilhos.rend(); ++it) {
    TControle* c = *it;
    if (c->Visible() && (APermitirDesabilitados || c->Enabled()) && c->BoundsRect().Contem(AP)) return c;
  }
  return nullptr;
}

void TControleComJanela::BringToFront(TControle* AFilho) {
  auto it = std::find(FFilhos.begin(), FFilhos.end(), AFilho);
  if (it == FFilhos.end()) return;
  // Erase then push_back moves the child to the top. The other children keep their relative order.
  FFilhos.erase(it);
  FFilhos.push_back(AFilho);
  AFilho->Invalidate();
}

void TControleComJanela::SendToBack(TControle* AFilho) {
  auto it = std::find(FFilhos.begin(), FFilhos.end(), AFilho);
  if (it == FFilhos.end()) return;
  FFilhos.erase(it);
  // Inserting at the front moves the child to the bottom of the z-order. A control that is not a
  // child is ignored.
  FFilhos.insert(FFilhos.begin(), AFilho);
  AFilho->Invalidate();
}

// ============================================================================================
// Layout
// ============================================================================================
void TControleComJanela::SetPadding(const TPreenchimento& AP) {
  // An equal padding returns early, so no needless layout pass is made.
  if (AP == FPadding) return;
  FPadding = AP;
  Realign();
}

void TControleComJanela::EnableAlign() {
  // Only the call that brings the counter to zero realigns, and the counter never goes below zero.
  // For example, two DisableAlign calls followed by two EnableAlign calls realign once, on the
  // second EnableAlign.
  if (FAlinhamentoSuspenso > 0 && --FAlinhamentoSuspenso == 0) Realign();
}

TRetangulo TControleComJanela::AreaDeAlinhamento() const {
  TRetangulo r = ClientRect();
  // For example, a client rect of 0,0,200,100 with a padding of 5 on every side gives 5,5,195,95.
  return {r.Left + FPadding.Left, r.Top + FPadding.Top, r.Right - FPadding.Right, r.Bottom - FPadding.Bottom};
}

void TControleComJanela::Realign() {
  // Returns while alignment is suspended, and also when this control is already aligning, so a
  // Realign reached from inside AlinharControles does not start a second pass.
  if (FAlinhamentoSuspenso > 0 || FAlinhando) return;
  FAlinhando = true;
  AlinharControles();
  FAlinhando = false;
}

// Top, bottom, left, right, then client, each group in the order of its edge (stable on the
// z-order); the area left over shrinks as each control takes its strip.
void TControleComJanela::AlinharControles() {
  TRetangulo r = AreaDeAlinhamento();
  for (TAlinhamento a : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControle*> grupo;
    for (TControle* c : FFilhos)
      if (c->Visible() && c->Align() == a) grupo.push_back(c);
    // Top strips sort by top edge ascending. Bottom strips sort by bottom edge descending, so the
    // lowest one lies against the bottom. Left and right work the same way with the left edge and
    // the right edge. stable_sort keeps the z-order for ties.
    std::stable_sort(grupo.begin(), grupo.end(), [a](TControle* AX, TControle* AY) {
      switch (a) {
        case alTop:
          return AX->Top() < AY->Top();
        case alBottom:
          return AX->Top() + AX->Height() > AY->Top() + AY->Height();
        case alLeft:
          return AX->Left() < AY->Left();
        case alRight:
          return AX->Left() + AX->Width() > AY->Left() + AY->Width();
        default:
          return false;
      }
    });
    for (TControle* c : grupo) {
      TMargens m = c->AlignWithMargins() ? c->Margins() : TMargens{0, 0, 0, 0};
      // The remaining width and height, minus the margins, clamp at zero. For example, an area 100
      // wide with left and right margins of 10 gives 80.
      int largura = std::max(0, r.Width() - m.Left - m.Right), altura = std::max(0, r.Height() - m.Top - m.Bottom);
      switch (a) {
        case alTop:
          c->SetBounds(r.Left + m.Left, r.Top + m.Top, largura, c->Height());
          // For example, with r.Top 0, a height of 30 and margins of 2 above and 3 below, the
          // control sits at y 2 and r.Top becomes 35.
          r.Top += c->Height() + m.Top + m.Bottom;
          break;
        case alBottom:
          c->SetBounds(r.Left + m.Left, r.Bottom - m.Bottom - c->Height(), largura, c->Height());
          r.Bottom -= c->Height() + m.Top + m.Bottom;
          break;
        case alLeft:
          c->SetBounds(r.Left + m.Left, r.Top + m.Top, c->Width(), altura);
          r.Left += c->Width() + m.Left + m.Right;
          break;
        case alRight:
          c->SetBounds(r.Right - m.Right - c->Width(), r.Top + m.Top, c->Width(), altura);
          r.Right -= c->Width() + m.Left + m.Right;
          break;
        default:
          // A client-aligned control takes whatever is left, and r is not shrunk here. Several
          // alClient children therefore all get the same rectangle.
          c->SetBounds(r.Left + m.Left, r.Top + m.Top, largura, altura);
          break;
      }
    }
  }
  // Anchors use the full client size, not the padded area. They are applied to every non-aligned
  // child, hidden ones included.
  TRetangulo cliente = ClientRect();
  for (TControle* c : FFilhos)
    if (c->Align() == alNone) c->AplicarAncoras(cliente.Width(), cliente.Height());
}

void TControleComJanela::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // The sizes are compared before the base call, because afterwards Width() and Height() already
  // hold the new values. A plain move therefore does not realign.
  bool tamanho = std::max(AWidth, 0) != Width() || std::max(AHeight, 0) != Height();
  TControle::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (tamanho) Realign();
}

void TControleComJanela::ChangeScale(int AM, int AD, bool AMudancaDeDpi) {
  // Returns when the ratio is 1, and also when the divisor is zero, which MulDiv could not divide
  // by.
  if (AM == AD || AD == 0) return;
  // Alignment stays suspended while the control, its padding and its children scale. The
  // EnableAlign at the end then lays everything out once.
  DisableAlign();
  TControle::ChangeScale(AM, AD, AMudancaDeDpi);
  // For example, a padding of 8 scaled by 144/96 becomes 12.
  FPadding = {MulDiv(FPadding.Left, AM, AD), MulDiv(FPadding.Top, AM, AD), MulDiv(FPadding.Right, AM, AD),
              MulDiv(FPadding.Bottom, AM, AD)};
  // The loop runs over a copy of the list, so a call that adds or removes children does not
  // disturb it.
  for (TControle* c : std::vector(FFilhos)) c->ChangeScale(AM, AD, AMudancaDeDpi);
  EnableAlign();
}

// ============================================================================================
// Focus and keys
// ============================================================================================
bool TControleComJanela::CanFocus() const {
  // The control can take focus only if it and every ancestor up the parent chain are both visible
  // and enabled.
  for (const TControle* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

bool TControleComJanela::Focused() const {
  // Focus is the form's ActiveControl. A control with no form is never focused.
  TFormulario* f = Formulario();
  return f && f->ActiveControl() == this;
}

void TControleComJanela::SetFocus() {
  if (TFormulario* f = Formulario(); f && CanFocus()) f->SetActiveControl(this);
}

void TControleComJanela::KeyDown(std::uint32_t& ATecla, TShiftState AShift) {
  // The handler gets the key by reference. Setting it to zero marks the key as handled, and Padrao
  // turns that into the message result.
  if (OnKeyDown) OnKeyDown(this, ATecla, AShift);
}

void TControleComJanela::KeyUp(std::uint32_t& ATecla, TShiftState AShift) {
  if (OnKeyUp) OnKeyUp(this, ATecla, AShift);
}

std::intptr_t TControleComJanela::Propriedade(const std::string& ANome) const {
  auto it = FPropriedades.find(ANome);
  // A missing name reads as 0, the same as a stored 0.
  return it == FPropriedades.end() ? 0 : it->second;
}

// ============================================================================================
// Painting and messages
// ============================================================================================
void TControleComJanela::PaintControls(TCanvas& AC) {
  TRetangulo recorte = AC.LimiteDoRecorte();
  for (TControle* filho : std::vector(FFilhos)) {
    // Windowed children are skipped here because the form paints them in its own tree pass.
    if (filho->ComJanela() || !filho->Visible()) continue;
    TRetangulo r = filho->BoundsRect();
    // Children entirely outside the canvas clip are not painted.
    if (r.Intersecao(recorte).Vazio()) continue;
    // The guard restores the clip and offset after each child. The translation lets the child
    // paint from its own 0,0.
    TGuardaCanvas guarda(AC);
    AC.Recortar(r);
    AC.Deslocar(r.Left, r.Top);
    filho->Perform(TMgPintar::Montar(&AC));
  }
}

void TControleComJanela::PintarJanela(TCanvas& AC) {
  // FCanvasAtual points at AC only while Paint runs, and the previous value comes back afterwards,
  // so a nested paint leaves the outer one intact. The children are painted after it is restored.
  TCanvas* anterior = FCanvasAtual;
  FCanvasAtual = &AC;
  AC.Font().Assign(Font());
  AC.Brush().Color = Color();
  AC.Brush().Style = bsSolid;
  Paint();
  FCanvasAtual = anterior;
  PaintControls(AC);
}

void TControleComJanela::ProcessarMensagem(TMensagem& AM) { Padrao(AM); }

void TControleComJanela::Padrao(TMensagem& AM) {
  switch (AM.Id) {
    case mgPintar: {
      // A canvas in the message means painting into that canvas. Otherwise the canvas comes from
      // the form's current paint cycle, and outside a cycle it is null and nothing is painted.
      if (TCanvas* c = TMgPintar::Canvas(AM)) {
        PintarJanela(*c);
      } else {
        TCicloPintura ciclo = BeginPaint();
        if (ciclo.Canvas) PintarJanela(*ciclo.Canvas);
        EndPaint();
      }
      return;
    }
    case mgApagarFundo:
      if (TCanvas* c = TMgApagarFundo::Canvas(AM)) c->Preencher(ClientRect(), Color());
      // Result 1 even when no canvas came with the message. A nonzero answer tells the form's
      // PintarArvore not to fill the background itself.
      AM.Resultado = 1;
      return;
    case mgTeclaBaixo: {
      auto tecla = std::uint32_t(AM.WParam);
      KeyDown(tecla, TShiftState(AM.LParam));
      // Result 1 when the key handler zeroed the key.
      AM.Resultado = tecla == 0;
      return;
    }
    case mgTeclaCima: {
      auto tecla = std::uint32_t(AM.WParam);
      KeyUp(tecla, TShiftState(AM.LParam));
      AM.Resultado = tecla == 0;
      return;
    }
    case mgFonteMudou:
    case mgFontePaiMudou:
      TControle::Padrao(AM);
      // A change of this control's font or of its parent's font reaches each child as
      // mgFontePaiMudou. Iterating a copy keeps the loop valid if a handler changes the children.
      for (TControle* c : std::vector(FFilhos)) c->Perform(mgFontePaiMudou);
      return;
    case mgCorMudou:
    case mgCorPaiMudou:
      TControle::Padrao(AM);
      for (TControle* c : std::vector(FFilhos)) c->Perform(mgCorPaiMudou);
      return;
    case mgTamanho:
      TControle::Padrao(AM);
      return;
    default:
      TControle::Padrao(AM);
      return;
  }
}

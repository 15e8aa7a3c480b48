#include "plataforma/janelas/ControleComJanela.h"

#include <algorithm>

#include "plataforma/Aritmetica.h"
#include "plataforma/janelas/Formulario.h"

TControleComJanela::TControleComJanela(TComponente* dono) : TControle(dono) { SetOpaco(true); }

TControleComJanela::~TControleComJanela() {
  Destruindo_();
  // Children still here are owned elsewhere (or by nobody): they leave the tree with us.
  while (!FFilhos.empty()) FFilhos.back()->SetParent(nullptr);
}

// ============================================================================================
// Children
// ============================================================================================
void TControleComJanela::InserirControle(TControle* c) {
  FFilhos.push_back(c);
  if (c->Align() != alNone) Realign();
}

void TControleComJanela::RemoverControle(TControle* c) {
  auto it = std::find(FFilhos.begin(), FFilhos.end(), c);
  if (it == FFilhos.end()) return;
  FFilhos.erase(it);
  if (!Destruindo()) {
    Perform(TMgControleRemovido::Montar(c));
    if (c->Align() != alNone) Realign();
  }
}

TControle* TControleComJanela::ControlAtPos(TPonto p, bool permitirDesabilitados) const {
  for (auto it = FFilhos.rbegin(); it != FFilhos.rend(); ++it) {
    TControle* c = *it;
    if (c->Visible() && (permitirDesabilitados || c->Enabled()) && c->BoundsRect().Contem(p)) return c;
  }
  return nullptr;
}

void TControleComJanela::BringToFront(TControle* filho) {
  auto it = std::find(FFilhos.begin(), FFilhos.end(), filho);
  if (it == FFilhos.end()) return;
  FFilhos.erase(it);
  FFilhos.push_back(filho);
  filho->Invalidate();
}

void TControleComJanela::SendToBack(TControle* filho) {
  auto it = std::find(FFilhos.begin(), FFilhos.end(), filho);
  if (it == FFilhos.end()) return;
  FFilhos.erase(it);
  FFilhos.insert(FFilhos.begin(), filho);
  filho->Invalidate();
}

// ============================================================================================
// Layout
// ============================================================================================
void TControleComJanela::SetPadding(const TPreenchimento& p) {
  if (p == FPadding) return;
  FPadding = p;
  Realign();
}

void TControleComJanela::EnableAlign() {
  if (FAlinhamentoSuspenso > 0 && --FAlinhamentoSuspenso == 0) Realign();
}

TRetangulo TControleComJanela::AreaDeAlinhamento() const {
  TRetangulo r = ClientRect();
  return {r.Left + FPadding.Left, r.Top + FPadding.Top, r.Right - FPadding.Right, r.Bottom - FPadding.Bottom};
}

void TControleComJanela::Realign() {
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
    std::stable_sort(grupo.begin(), grupo.end(), [a](TControle* x, TControle* y) {
      switch (a) {
        case alTop:
          return x->Top() < y->Top();
        case alBottom:
          return x->Top() + x->Height() > y->Top() + y->Height();
        case alLeft:
          return x->Left() < y->Left();
        case alRight:
          return x->Left() + x->Width() > y->Left() + y->Width();
        default:
          return false;
      }
    });
    for (TControle* c : grupo) {
      TMargens m = c->AlignWithMargins() ? c->Margins() : TMargens{0, 0, 0, 0};
      int largura = std::max(0, r.Width() - m.Left - m.Right), altura = std::max(0, r.Height() - m.Top - m.Bottom);
      switch (a) {
        case alTop:
          c->SetBounds(r.Left + m.Left, r.Top + m.Top, largura, c->Height());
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
          c->SetBounds(r.Left + m.Left, r.Top + m.Top, largura, altura);
          break;
      }
    }
  }
  TRetangulo cliente = ClientRect();
  for (TControle* c : FFilhos)
    if (c->Align() == alNone) c->AplicarAncoras(cliente.Width(), cliente.Height());
}

void TControleComJanela::SetBounds(int left, int top, int width, int height) {
  bool tamanho = std::max(width, 0) != Width() || std::max(height, 0) != Height();
  TControle::SetBounds(left, top, width, height);
  if (tamanho) Realign();
}

void TControleComJanela::ChangeScale(int M, int D, bool mudancaDeDpi) {
  if (M == D || D == 0) return;
  DisableAlign();
  TControle::ChangeScale(M, D, mudancaDeDpi);
  FPadding = {MulDiv(FPadding.Left, M, D), MulDiv(FPadding.Top, M, D), MulDiv(FPadding.Right, M, D),
              MulDiv(FPadding.Bottom, M, D)};
  for (TControle* c : std::vector(FFilhos)) c->ChangeScale(M, D, mudancaDeDpi);
  EnableAlign();
}

// ============================================================================================
// Focus and keys
// ============================================================================================
bool TControleComJanela::CanFocus() const {
  for (const TControle* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

bool TControleComJanela::Focused() const {
  TFormulario* f = Formulario();
  return f && f->ActiveControl() == this;
}

void TControleComJanela::SetFocus() {
  if (TFormulario* f = Formulario(); f && CanFocus()) f->SetActiveControl(this);
}

void TControleComJanela::KeyDown(std::uint32_t& tecla, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, tecla, shift);
}

void TControleComJanela::KeyUp(std::uint32_t& tecla, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, tecla, shift);
}

std::intptr_t TControleComJanela::Propriedade(const std::string& nome) const {
  auto it = FPropriedades.find(nome);
  return it == FPropriedades.end() ? 0 : it->second;
}

// ============================================================================================
// Painting and messages
// ============================================================================================
void TControleComJanela::PaintControls(TCanvas& c) {
  TRetangulo recorte = c.LimiteDoRecorte();
  for (TControle* filho : std::vector(FFilhos)) {
    if (filho->ComJanela() || !filho->Visible()) continue;
    TRetangulo r = filho->BoundsRect();
    if (r.Intersecao(recorte).Vazio()) continue;
    TGuardaCanvas guarda(c);
    c.Recortar(r);
    c.Deslocar(r.Left, r.Top);
    filho->Perform(TMgPintar::Montar(&c));
  }
}

void TControleComJanela::PintarJanela(TCanvas& c) {
  TCanvas* anterior = FCanvasAtual;
  FCanvasAtual = &c;
  c.Font().Assign(Font());
  c.Brush().Color = Color();
  c.Brush().Style = bsSolid;
  Paint();
  FCanvasAtual = anterior;
  PaintControls(c);
}

void TControleComJanela::ProcessarMensagem(TMensagem& m) { Padrao(m); }

void TControleComJanela::Padrao(TMensagem& m) {
  switch (m.Id) {
    case mgPintar: {
      if (TCanvas* c = TMgPintar::Canvas(m)) {
        PintarJanela(*c);
      } else {
        TCicloPintura ciclo = BeginPaint();
        if (ciclo.Canvas) PintarJanela(*ciclo.Canvas);
        EndPaint();
      }
      return;
    }
    case mgApagarFundo:
      if (TCanvas* c = TMgApagarFundo::Canvas(m)) c->Preencher(ClientRect(), Color());
      m.Resultado = 1;
      return;
    case mgTeclaBaixo: {
      auto tecla = std::uint32_t(m.WParam);
      KeyDown(tecla, TShiftState(m.LParam));
      m.Resultado = tecla == 0;
      return;
    }
    case mgTeclaCima: {
      auto tecla = std::uint32_t(m.WParam);
      KeyUp(tecla, TShiftState(m.LParam));
      m.Resultado = tecla == 0;
      return;
    }
    case mgFonteMudou:
    case mgFontePaiMudou:
      TControle::Padrao(m);
      for (TControle* c : std::vector(FFilhos)) c->Perform(mgFontePaiMudou);
      return;
    case mgCorMudou:
    case mgCorPaiMudou:
      TControle::Padrao(m);
      for (TControle* c : std::vector(FFilhos)) c->Perform(mgCorPaiMudou);
      return;
    case mgTamanho:
      TControle::Padrao(m);
      return;
    default:
      TControle::Padrao(m);
      return;
  }
}

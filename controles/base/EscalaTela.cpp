// Vardeon.Controles.EscalaTela: the form's proportional zoom and the axis mappings.
#include "controles/base/EscalaTela.h"

#include <cmath>

#include "controles/base/ControleBase.h"
#include "plataforma/AoSair.h"

// ============================================================================================
// Axis mappings
// ============================================================================================
namespace {
// To nearest, ties to even (the default rounding mode).
int Arredondar(double v) { return int(std::nearbyint(v)); }
// Half away from zero, for font heights.
int ArredondarLonge(double v) { return int(v < 0 ? v - 0.5 : v + 0.5); }
}  // namespace

void EixoEscalado(int A0, int A1, int& B1, int& B0, double Fator, bool Fim, bool Comeco, int P1, int P0) {
  int tamanho = Arredondar(A1 * Fator) - Arredondar(A0 * Fator);
  if (Comeco && Fim) {
    B0 = Arredondar(A0 * Fator);
    B1 = P1 - Arredondar((P0 - A1) * Fator);
  } else if (Fim) {
    B1 = P1 - Arredondar((P0 - A1) * Fator);
    B0 = B1 - tamanho;
  } else if (Comeco || P0 == 0) {
    B0 = Arredondar(A0 * Fator);
    B1 = B0 + tamanho;
  } else {
    B0 = Arredondar((A0 + A1) / 2.0 * P1 / P0) - tamanho / 2;
    B1 = B0 + tamanho;
  }
}

void EixoDesescalado(int B0, int B1, int& A1, int& A0, double Fator, bool Fim, bool Comeco, int P1, int P0) {
  if (Fator <= 0) Fator = 1;
  int tamanho = Arredondar((B1 - B0) / Fator);
  if (Comeco && Fim) {
    A0 = Arredondar(B0 / Fator);
    A1 = P0 - Arredondar((P1 - B1) / Fator);
  } else if (Fim) {
    A1 = P0 - Arredondar((P1 - B1) / Fator);
    A0 = A1 - tamanho;
  } else if (Comeco || P1 == 0) {
    A0 = Arredondar(B0 / Fator);
    A1 = A0 + tamanho;
  } else {
    A0 = Arredondar((B0 + B1) / 2.0 * P0 / P1) - tamanho / 2;
    A1 = A0 + tamanho;
  }
}

// ============================================================================================
// The component
// ============================================================================================
TEscalaTelaC::TEscalaTelaC(TComponente* dono) : TComponente(dono) {
  for (TComponente* c = dono; c && !FForm; c = c->Owner()) FForm = dynamic_cast<TFormulario*>(c);
  if (FForm) FForm->PedirNotificacao(this);
}

TEscalaTelaC::~TEscalaTelaC() {
  Destruindo_();
  if (FForm && FIniciado) FForm->SetWindowProc(FProcAnterior);
  for (auto& [c, r] : FDesign)
    if (c != FForm) c->RemoverNotificacao(this);
  if (FForm) FForm->RemoverNotificacao(this);
}

void TEscalaTelaC::Loaded() { Iniciar(); }

void TEscalaTelaC::Iniciar() {
  if (FIniciado || !FForm) return;
  FIniciado = true;
  Capturar();
  FProcAnterior = FForm->WindowProc();
  FForm->SetWindowProc([this](TMensagem& m) { Gancho(m); });
  Aplicar();
}

void TEscalaTelaC::Notification(TComponente* c, TOperacao op) {
  if (op != opRemover) return;
  if (c == FForm) {
    FForm = nullptr;
    FDesign.clear();
    FFonteDesign.clear();
    return;
  }
  FDesign.erase(static_cast<TControle*>(c));
  FFonteDesign.erase(static_cast<TControle*>(c));
  FColocado.erase(static_cast<TControle*>(c));
}

// ---- Snapshot -------------------------------------------------------------------------------
void TEscalaTelaC::Capturar() {
  if (FLarguraDesign <= 0) FLarguraDesign = FForm->ClientWidth();
  if (FAlturaDesign <= 0) FAlturaDesign = FForm->ClientHeight();
  if (FLarguraDesign < 1 || FAlturaDesign < 1) return;
  FClienteDesign = {FForm->ClientWidth(), FForm->ClientHeight()};
  FFonteFormDesign = FForm->Font().Height();
  FDesign.clear();
  FFonteDesign.clear();
  CapturarFilhos(FForm);
  FCapturado = true;
}

void TEscalaTelaC::CapturarFilhos(TControleComJanela* w) {
  for (TControle* c : w->Controls()) {
    // A container that places its own children keeps them (and itself) out of the snapshot.
    if (TMgPosicionaFilhos::Posiciona(c->Perform(TMgPosicionaFilhos::Montar()))) continue;
    FDesign[c] = c->BoundsRect();
    if (!c->ParentFont()) FFonteDesign[c] = c->Font().Height();
    c->PedirNotificacao(this);
    if (auto* filho = dynamic_cast<TControleComJanela*>(c)) CapturarFilhos(filho);
  }
}

TRetangulo TEscalaTelaC::DesignDe(TControle* c) const {
  auto it = FDesign.find(c);
  return it == FDesign.end() ? TRetangulo{} : it->second;
}

bool TEscalaTelaC::TamanhosDoPai(TControleComJanela* pai, TTamanho& design, TTamanho& atual) const {
  if (!pai) return false;
  atual = {pai->ClientWidth(), pai->ClientHeight()};
  if (pai == FForm) {
    design = FClienteDesign;
    return true;
  }
  auto it = FDesign.find(pai);
  if (it == FDesign.end()) return false;
  design = {it->second.Width(), it->second.Height()};
  return true;
}

void TEscalaTelaC::AtualizarSnapshot(TControle* c) {
  if (!c || c == FForm) return;
  TRetangulo b = c->BoundsRect(), d;
  double f = FFatorAplicado > 0 ? FFatorAplicado : 1.0;
  TTamanho design, atual;
  if (c->Align() == alNone && TamanhosDoPai(c->Parent(), design, atual)) {
    TAncoras a = c->Anchors();
    EixoDesescalado(b.Left, b.Right, d.Right, d.Left, f, a & akRight, a & akLeft, atual.Largura, design.Largura);
    EixoDesescalado(b.Top, b.Bottom, d.Bottom, d.Top, f, a & akBottom, a & akTop, atual.Altura, design.Altura);
  } else {
    d = {Arredondar(b.Left / f), Arredondar(b.Top / f), Arredondar(b.Right / f), Arredondar(b.Bottom / f)};
  }
  if (!FDesign.count(c)) c->PedirNotificacao(this);
  FDesign[c] = d;
}

void TEscalaTelaC::RemoverDoSnapshot(TControle* c) {
  if (!c || c == FForm) return;
  FDesign.erase(c);
  FFonteDesign.erase(c);
  FColocado.erase(c);
  c->RemoverNotificacao(this);
}

void TEscalaTelaC::Rebasear(double F) {
  if (F <= 0) return;
  auto r = [F](int v) { return Arredondar(v * F); };
  FLarguraDesign = r(FLarguraDesign);
  FAlturaDesign = r(FAlturaDesign);
  FClienteDesign = {r(FClienteDesign.Largura), r(FClienteDesign.Altura)};
  FFonteFormDesign *= F;
  for (auto& [c, h] : FFonteDesign) h *= F;
  for (auto& [c, d] : FDesign) d = {r(d.Left), r(d.Top), r(d.Right), r(d.Bottom)};
  FRegistro.Rebasear(F);
}

// ---- The form's messages --------------------------------------------------------------------
void TEscalaTelaC::Gancho(TMensagem& m) {
  switch (m.Id) {
    case CM_OBTERFATOR:
      if (FAtivo || std::abs(FFatorAplicado - 1.0) > 0.0005) {
        TMgObterFator::Responder(m, FFatorAplicado);
        return;
      }
      break;
    case CM_LIMITESMUDARAM: {
      TControle* c = TMgLimitesMudaram::Controle(m);
      if (c && FDesign.count(c)) {
        AtualizarSnapshot(c);
        m.Resultado = 1;
        return;
      }
      break;
    }
    default:
      break;
  }
  if (FProcAnterior) FProcAnterior(m);
  if (FEscalando) return;
  // Without an interactive sizing loop on this platform every size change applies at once.
  if (m.Id == mgTamanho) Aplicar();
  if (m.Id != mgControleInserido || !FAtivo) return;
  if (TControle* filho = TMgControleInserido::Controle(m)) filho->Perform(TMgDefinirFator::DoFator(FFatorAplicado));
}

// ---- Applying --------------------------------------------------------------------------------
void TEscalaTelaC::Reavaliar() { Aplicar(); }

void TEscalaTelaC::Aplicar() {
  if (FEscalando || !FAtivo || !FForm || !FCapturado || FForm->WindowState() == wsMinimized) return;
  if (FAlturaDesign < 1 || FLarguraDesign < 1) return;
  FEscalando = true;
  const TAoSair fim([this] { FEscalando = false; });
  ConferirMovidos();
  // The design was laid out for one height; the window's height decides the factor, its width
  // too when the proportions must hold, within the limits set on the component.
  double fator = double(FForm->ClientHeight()) / FAlturaDesign;
  if (FManterProporcao) fator = std::min(fator, double(FForm->ClientWidth()) / FLarguraDesign);
  fator = std::clamp(fator, FFatorMinimo / 100.0, FFatorMaximo / 100.0);
  // Every rescale rounds each control's sizes once more; below 2% that drift would outweigh
  // the change, so the sizes stay and only the positions follow.
  if (std::abs(fator - FFatorAplicado) >= 0.02) {
    // The platform scales from the factor in force to the new one; the library's own sizes
    // (fonts, paddings) are not on the platform's list and are scaled through the registry
    // while the platform's scaling runs. The window keeps the size the user gave it.
    int largura = FForm->ClientWidth(), altura = FForm->ClientHeight();
    DefinirFatorNosFilhos(FForm, std::lround(fator * 1000));
    FRegistro.Armar(fator, FFatorAplicado);
    {
      const TAoSair desarmar([this] { FRegistro.Desarmar(); });
      FForm->ScaleBy(int(std::lround(fator / FFatorAplicado * 1000)), 1000);
    }
    if (FForm->ClientWidth() != largura || FForm->ClientHeight() != altura) FForm->SetClientSize(largura, altura);
    // Only now is the factor in force: a throw above leaves the old one, which still
    // describes the controls.
    FFatorAplicado = fator;
    ++FAplicacoes;
  }
  // Positions and fonts always come from the design rectangles, never from the current ones,
  // so repeated resizes cannot accumulate rounding.
  Posicionar(FFatorAplicado);
}

TRetangulo TEscalaTelaC::Mapear(TControle* c, const TRetangulo& d, double fator) const {
  TTamanho design, atual;
  if (c->Align() == alNone && TamanhosDoPai(c->Parent(), design, atual)) {
    TRetangulo r;
    TAncoras a = c->Anchors();
    EixoEscalado(d.Left, d.Right, r.Right, r.Left, fator, a & akRight, a & akLeft, atual.Largura, design.Largura);
    EixoEscalado(d.Top, d.Bottom, r.Bottom, r.Top, fator, a & akBottom, a & akTop, atual.Altura, design.Altura);
    return r;
  }
  return {Arredondar(d.Left * fator), Arredondar(d.Top * fator), Arredondar(d.Right * fator),
          Arredondar(d.Bottom * fator)};
}

void TEscalaTelaC::Posicionar(double fator) {
  FForm->DisableAlign();
  const TAoSair retomar([form = FForm] { form->EnableAlign(); });
  FForm->Font().SetHeight(ArredondarLonge(FFonteFormDesign * fator));
  for (auto& [c, h] : FFonteDesign) {
    c->Font().SetHeight(ArredondarLonge(h * fator));
  }
  PosicionarFilhos(FForm, fator);
}

void TEscalaTelaC::PosicionarFilhos(TControleComJanela* w, double fator) {
  for (TControle* c : std::vector(w->Controls())) {
    auto it = FDesign.find(c);
    if (it != FDesign.end()) {
      TRetangulo r = Mapear(c, it->second, fator);
      c->SetBoundsRect(r);
      FColocado[c] = c->BoundsRect();
    }
    if (auto* filho = dynamic_cast<TControleComJanela*>(c)) PosicionarFilhos(filho, fator);
  }
}

void TEscalaTelaC::ConferirMovidos() {
  for (auto& [c, colocado] : std::map(FColocado)) {
    if (!FDesign.count(c) || c->Align() != alNone) continue;
    TRetangulo b = c->BoundsRect();
    if (std::abs(b.Left - colocado.Left) > 2 || std::abs(b.Top - colocado.Top) > 2 ||
        std::abs(b.Right - colocado.Right) > 2 || std::abs(b.Bottom - colocado.Bottom) > 2)
      AtualizarSnapshot(c);
  }
}

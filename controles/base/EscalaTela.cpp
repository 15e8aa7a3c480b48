// Vardeon.Controles.EscalaTela: the form's proportional zoom and the axis mappings.
#include "controles/base/EscalaTela.h"

#include <algorithm>
#include <cmath>

#include "controles/base/ControleBase.h"
#include "plataforma/AoSair.h"

// ============================================================================================
// Axis mappings
// ============================================================================================
namespace {
// To nearest, ties to even (the default rounding mode).
int Arredondar(double AV) { return int(std::nearbyint(AV)); }
// Half away from zero, for font heights.
int ArredondarLonge(double AV) { return int(AV < 0 ? AV - 0.5 : AV + 0.5); }

// The parent's scroll position: a child of a scrolled container sits that far up and left of its place.
TPonto RolagemDoPai(const TControle* AC) {
  const auto* caixa = dynamic_cast<const IContainerRolavelC*>(AC->Parent());
  return caixa && caixa->RolaComOConteudo(AC) ? caixa->PosicaoDeRolagem() : TPonto{};
}

// The bounds a control would have with its container scrolled to the origin.
TRetangulo LimitesSemRolagem(const TControle* AC) {
  const TPonto p = RolagemDoPai(AC);
  return AC->BoundsRect().Deslocado(p.X, p.Y);
}

bool JaGuardada(const std::vector<TRolagemGuardada>& AG, const IContainerRolavelC* AC) {
  return std::any_of(AG.begin(), AG.end(), [AC](const TRolagemGuardada& AR) { return AR.Caixa == AC; });
}

// Every scrolling container below AW that is scrolled away from the origin.
void GuardarRolagens(TControleComJanela* AW, std::vector<TRolagemGuardada>& AG) {
  for (TControle* c : AW->Controls()) {
    auto* caixa = dynamic_cast<IContainerRolavelC*>(c);
    if (caixa && !JaGuardada(AG, caixa)) {
      const TPonto p = caixa->PosicaoDeRolagem();
      if (p.X != 0 || p.Y != 0) AG.push_back({caixa, p.X, p.Y});
    }
    if (auto* filho = dynamic_cast<TControleComJanela*>(c)) GuardarRolagens(filho, AG);
  }
}
}  // namespace

void EixoEscalado(int A0, int A1, int& AB1, int& AB0, double AFator, bool AFim, bool AComeco, int AP1, int AP0) {
  int tamanho = Arredondar(A1 * AFator) - Arredondar(A0 * AFator);
  if (AComeco && AFim) {
    AB0 = Arredondar(A0 * AFator);
    AB1 = AP1 - Arredondar((AP0 - A1) * AFator);
  } else if (AFim) {
    AB1 = AP1 - Arredondar((AP0 - A1) * AFator);
    AB0 = AB1 - tamanho;
  } else if (AComeco || AP0 == 0) {
    AB0 = Arredondar(A0 * AFator);
    AB1 = AB0 + tamanho;
  } else {
    AB0 = Arredondar((A0 + A1) / 2.0 * AP1 / AP0) - tamanho / 2;
    AB1 = AB0 + tamanho;
  }
}

void EixoDesescalado(int AB0, int AB1, int& A1, int& A0, double AFator, bool AFim, bool AComeco, int AP1, int AP0) {
  if (AFator <= 0) AFator = 1;
  int tamanho = Arredondar((AB1 - AB0) / AFator);
  if (AComeco && AFim) {
    A0 = Arredondar(AB0 / AFator);
    A1 = AP0 - Arredondar((AP1 - AB1) / AFator);
  } else if (AFim) {
    A1 = AP0 - Arredondar((AP1 - AB1) / AFator);
    A0 = A1 - tamanho;
  } else if (AComeco || AP1 == 0) {
    A0 = Arredondar(AB0 / AFator);
    A1 = A0 + tamanho;
  } else {
    A0 = Arredondar((AB0 + AB1) / 2.0 * AP0 / AP1) - tamanho / 2;
    A1 = A0 + tamanho;
  }
}

// ============================================================================================
// The component
// ============================================================================================
TEscalaTelaC::TEscalaTelaC(TComponente* ADono) : TComponente(ADono) {
  for (TComponente* c = ADono; c && !FForm; c = c->Owner()) FForm = dynamic_cast<TFormulario*>(c);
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
  FForm->SetWindowProc([this](TMensagem& AM) { Gancho(AM); });
  Aplicar();
}

void TEscalaTelaC::Notification(TComponente* AC, TOperacao AOp) {
  if (AOp != opRemover) return;
  if (AC == FForm) {
    // The form tells this before it deletes what it owns, this component among them, and its
    // children may still send it messages as they go: its hook must not outlive this object.
    if (FIniciado) FForm->SetWindowProc(FProcAnterior);
    FIniciado = false;
    FForm = nullptr;
    FDesign.clear();
    FClienteDesignDe.clear();
    FFonteDesign.clear();
    return;
  }
  FDesign.erase(static_cast<TControle*>(AC));
  FClienteDesignDe.erase(static_cast<TControle*>(AC));
  FFonteDesign.erase(static_cast<TControle*>(AC));
  FColocado.erase(static_cast<TControle*>(AC));
}

// ---- Snapshot -------------------------------------------------------------------------------
void TEscalaTelaC::Capturar() {
  if (FLarguraDesign <= 0) FLarguraDesign = FForm->ClientWidth();
  if (FAlturaDesign <= 0) FAlturaDesign = FForm->ClientHeight();
  if (FLarguraDesign < 1 || FAlturaDesign < 1) return;
  FClienteDesign = {FForm->ClientWidth(), FForm->ClientHeight()};
  FFonteFormDesign = FForm->Font().Height();
  FDesign.clear();
  FClienteDesignDe.clear();
  FFonteDesign.clear();
  CapturarFilhos(FForm);
  FCapturado = true;
}

void TEscalaTelaC::CapturarFilhos(TControleComJanela* AW) {
  for (TControle* c : AW->Controls()) {
    // A container that places its own children keeps them (and itself) out of the snapshot.
    if (TMgPosicionaFilhos::Posiciona(c->Perform(TMgPosicionaFilhos::Montar()))) continue;
    FDesign[c] = LimitesSemRolagem(c);
    if (c->ClientWidth() != c->Width() || c->ClientHeight() != c->Height())
      FClienteDesignDe[c] = {c->ClientWidth(), c->ClientHeight()};
    if (!c->ParentFont()) FFonteDesign[c] = c->Font().Height();
    c->PedirNotificacao(this);
    if (auto* filho = dynamic_cast<TControleComJanela*>(c)) CapturarFilhos(filho);
  }
}

TRetangulo TEscalaTelaC::DesignDe(TControle* AC) const {
  auto it = FDesign.find(AC);
  return it == FDesign.end() ? TRetangulo{} : it->second;
}

bool TEscalaTelaC::TamanhosDoPai(TControleComJanela* APai, TTamanho& ADesign, TTamanho& AAtual) const {
  if (!APai) return false;
  AAtual = {APai->ClientWidth(), APai->ClientHeight()};
  if (APai == FForm) {
    ADesign = FClienteDesign;
    return true;
  }
  auto it = FDesign.find(APai);
  if (it == FDesign.end()) return false;
  auto cliente = FClienteDesignDe.find(APai);
  ADesign = cliente != FClienteDesignDe.end() ? cliente->second : TTamanho{it->second.Width(), it->second.Height()};
  return true;
}

void TEscalaTelaC::AtualizarSnapshot(TControle* AC) {
  if (!AC || AC == FForm) return;
  TRetangulo b = LimitesSemRolagem(AC), d;
  double f = FFatorAplicado > 0 ? FFatorAplicado : 1.0;
  TTamanho design, atual;
  if (AC->Align() == alNone && TamanhosDoPai(AC->Parent(), design, atual)) {
    TAncoras a = AC->Anchors();
    EixoDesescalado(b.Left, b.Right, d.Right, d.Left, f, a & akRight, a & akLeft, atual.Largura, design.Largura);
    EixoDesescalado(b.Top, b.Bottom, d.Bottom, d.Top, f, a & akBottom, a & akTop, atual.Altura, design.Altura);
  } else {
    d = {Arredondar(b.Left / f), Arredondar(b.Top / f), Arredondar(b.Right / f), Arredondar(b.Bottom / f)};
  }
  if (!FDesign.count(AC)) AC->PedirNotificacao(this);
  FDesign[AC] = d;
  if (AC->ClientWidth() != AC->Width() || AC->ClientHeight() != AC->Height())
    FClienteDesignDe[AC] = {d.Width() - Arredondar((AC->Width() - AC->ClientWidth()) / f),
                            d.Height() - Arredondar((AC->Height() - AC->ClientHeight()) / f)};
  else
    FClienteDesignDe.erase(AC);
}

void TEscalaTelaC::RemoverDoSnapshot(TControle* AC) {
  if (!AC || AC == FForm) return;
  FDesign.erase(AC);
  FClienteDesignDe.erase(AC);
  FFonteDesign.erase(AC);
  FColocado.erase(AC);
  AC->RemoverNotificacao(this);
}

void TEscalaTelaC::Rebasear(double AF) {
  if (AF <= 0) return;
  auto r = [AF](int AV) { return Arredondar(AV * AF); };
  FLarguraDesign = r(FLarguraDesign);
  FAlturaDesign = r(FAlturaDesign);
  FClienteDesign = {r(FClienteDesign.Largura), r(FClienteDesign.Altura)};
  FFonteFormDesign *= AF;
  for (auto& [c, h] : FFonteDesign) h *= AF;
  for (auto& [c, d] : FDesign) d = {r(d.Left), r(d.Top), r(d.Right), r(d.Bottom)};
  for (auto& [c, t] : FClienteDesignDe) t = {r(t.Largura), r(t.Altura)};
  FRegistro.Rebasear(AF);
}

// ---- The form's messages --------------------------------------------------------------------
void TEscalaTelaC::Gancho(TMensagem& AM) {
  switch (AM.Id) {
    case CM_OBTERFATOR:
      if (FAtivo || std::abs(FFatorAplicado - 1.0) > 0.0005) {
        TMgObterFator::Responder(AM, FFatorAplicado);
        return;
      }
      break;
    case CM_LIMITESMUDARAM: {
      TControle* c = TMgLimitesMudaram::Controle(AM);
      if (c && FDesign.count(c)) {
        // Inside a pass the factor in force is not yet the one the control was sized for (a font
        // rescaled by the platform's scaling re-fits a label): the pass's own placement and
        // re-fitting decide its bounds and design.
        if (!FEscalando) AtualizarSnapshot(c);
        AM.Resultado = 1;
        return;
      }
      break;
    }
    default:
      break;
  }
  if (FProcAnterior) FProcAnterior(AM);
  if (FEscalando) return;
  // Without an interactive sizing loop on this platform every size change applies at once; a
  // new screen (size, dots per inch) applies as well.
  if (AM.Id == mgTamanho || AM.Id == mgExibicaoMudou) Aplicar();
  if (AM.Id != mgControleInserido || !FAtivo) return;
  if (TControle* filho = TMgControleInserido::Controle(AM)) filho->Perform(TMgDefinirFator::DoFator(FFatorAplicado));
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
  std::vector<TRolagemGuardada> rolagens;
  double razao = 1.0;
  // Every rescale rounds each control's sizes once more; below 2% that drift would outweigh
  // the change, so the sizes stay and only the positions follow.
  if (std::abs(fator - FFatorAplicado) >= 0.02) {
    // Scroll positions are in pixels of the old factor: kept now, before the platform's scaling
    // moves the children, and given back in pixels of the new one once everything is placed.
    GuardarRolagens(FForm, rolagens);
    razao = fator / FFatorAplicado;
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
  Posicionar(FFatorAplicado, rolagens);
  for (const TRolagemGuardada& g : rolagens)
    g.Caixa->RolarPara({Arredondar(g.PosH * razao), Arredondar(g.PosV * razao)});
}

TRetangulo TEscalaTelaC::Mapear(TControle* AC, const TRetangulo& AD, double AFator) const {
  TTamanho design, atual;
  if (AC->Align() == alNone && TamanhosDoPai(AC->Parent(), design, atual)) {
    TRetangulo r;
    TAncoras a = AC->Anchors();
    EixoEscalado(AD.Left, AD.Right, r.Right, r.Left, AFator, a & akRight, a & akLeft, atual.Largura, design.Largura);
    EixoEscalado(AD.Top, AD.Bottom, r.Bottom, r.Top, AFator, a & akBottom, a & akTop, atual.Altura, design.Altura);
    return r;
  }
  return {Arredondar(AD.Left * AFator), Arredondar(AD.Top * AFator), Arredondar(AD.Right * AFator),
          Arredondar(AD.Bottom * AFator)};
}

void TEscalaTelaC::Posicionar(double AFator, std::vector<TRolagemGuardada>& ARolagens) {
  FForm->DisableAlign();
  const TAoSair retomar([form = FForm] { form->EnableAlign(); });
  FForm->Font().SetHeight(ArredondarLonge(FFonteFormDesign * AFator));
  for (auto& [c, h] : FFonteDesign) {
    c->Font().SetHeight(ArredondarLonge(h * AFator));
  }
  PosicionarFilhos(FForm, AFator, ARolagens);
  // Sizes that follow the content are measured in the fonts just set, after every control is in place.
  RefazerAutoAjustes(FForm);
}

void TEscalaTelaC::PosicionarFilhos(TControleComJanela* AW, double AFator, std::vector<TRolagemGuardada>& ARolagens) {
  for (TControle* c : std::vector(AW->Controls())) {
    auto it = FDesign.find(c);
    if (it != FDesign.end()) {
      TRetangulo r = Mapear(c, it->second, AFator);
      c->SetBoundsRect(r);
      FColocado[c] = c->BoundsRect();
    }
    auto* filho = dynamic_cast<TControleComJanela*>(c);
    if (!filho) continue;
    // The design bounds of a scrolling container's children are those at the origin.
    if (auto* caixa = dynamic_cast<IContainerRolavelC*>(c)) {
      const TPonto p = caixa->PosicaoDeRolagem();
      if ((p.X != 0 || p.Y != 0) && !JaGuardada(ARolagens, caixa)) ARolagens.push_back({caixa, p.X, p.Y});
      caixa->RolarPara({0, 0});
    }
    PosicionarFilhos(filho, AFator, ARolagens);
  }
}

void TEscalaTelaC::RefazerAutoAjustes(TControleComJanela* AW) {
  for (TControle* c : std::vector(AW->Controls())) {
    if (auto* ajustavel = dynamic_cast<IAutoAjustavelC*>(c)) {
      const TRetangulo antes = c->BoundsRect();
      ajustavel->RefazerAutoAjuste();
      if (c->BoundsRect() != antes && FDesign.count(c)) {
        AtualizarSnapshot(c);
        FColocado[c] = c->BoundsRect();
      }
    }
    if (auto* filho = dynamic_cast<TControleComJanela*>(c)) RefazerAutoAjustes(filho);
  }
}

void TEscalaTelaC::ConferirMovidos() {
  for (auto& [c, colocado] : std::map(FColocado)) {
    if (!FDesign.count(c) || c->Align() != alNone) continue;
    TRetangulo b = LimitesSemRolagem(c);
    if (std::abs(b.Left - colocado.Left) > 2 || std::abs(b.Top - colocado.Top) > 2 ||
        std::abs(b.Right - colocado.Right) > 2 || std::abs(b.Bottom - colocado.Bottom) > 2)
      AtualizarSnapshot(c);
  }
}

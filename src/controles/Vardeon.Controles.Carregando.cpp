/*
 * Draws three busy-indicator looks and drives them with a phase in [0, 1). While the control
 * spins, the phase is computed from the clock relative to FOrigem, so timer ticks only invalidate;
 * when it stops, the phase is frozen into FFase. AtualizarExecucao is the one place that switches
 * between the two, and it runs at construction, on SetAtivo, and on visibility or enabled changes.
 * Paint fills the background, fits a square above the optional caption, and dispatches to the
 * routine for the style.
 */
#include "src/controles/Vardeon.Controles.Carregando.h"

#include <algorithm>
#include <cmath>

#include "src/controles/Vardeon.Controles.Pintura.h"
#include "src/controles/Vardeon.Controles.Relogio.h"

using namespace VardeonLocal;

namespace {
constexpr double kPi = 3.14159265358979323846;

// C++ modulo keeps the sign of agora - origem, so a negative remainder is brought back into [0,
// period). Example: -240 becomes 720, a phase of 0.75.
double FaseEm(std::int64_t agora, std::int64_t origem) {
  std::int64_t d = (agora - origem) % kPeriodoCarregandoMs;
  if (d < 0) d += kPeriodoCarregandoMs;
  return double(d) / kPeriodoCarregandoMs;
}
}  // namespace

// ============================================================================================
// Drawing routines
// ============================================================================================
void DesenharSpinnerGiro(TCanvas& c, const TRetangulo& r, TCor cor, int qtd, TCor fundo, double fase) {
  // Fewer than three dots are never drawn.
  const int n = std::max(qtd, 3);
  const int W = r.Width();
  // Example W 48: d = 6 and raio = max(2, 24 - 3 - 1) = 20, which keeps the dots inside the
  // square.
  const int d = W > 23 ? W / 8 : 3;
  const int raio = std::max(2, W / 2 - d / 2 - 1);
  const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  for (int i = 0; i < n; ++i) {
    const double theta = 2 * kPi * i / n;
    // Angle from this dot back to the leading position, wrapped to [0, 2π): the dot at the head
    // gets the full colour, and dots further behind mix increasingly toward fundo.
    double delta = 2 * kPi * fase - theta;
    while (delta < 0) delta += 2 * kPi;
    const TCor ci = MisturarCores(cor, fundo, delta / (2 * kPi));
    // Circulo takes a top-left corner and a diameter, hence the half-diameter shift from the
    // centre point.
    Circulo(c, cx + std::lround(raio * std::cos(theta)) - d / 2, cy + std::lround(raio * std::sin(theta)) - d / 2, ci, d);
  }
}

void DesenharSpinnerAnel(TCanvas& c, const TRetangulo& r, TCor cor, TCor trilha, double fase) {
  const int s = std::min(r.Width(), r.Height());
  // Squares under 6 px draw nothing.
  if (s < 6) return;
  // Example s 48: stroke w = 4 and raio = 22, so the stroke stays inside the square.
  const int w = s / 10 > 1 ? s / 10 : 2;
  const double raio = (s - w) / 2.0;
  const double cx = (r.Left + r.Right) / 2.0, cy = (r.Top + r.Bottom) / 2.0;
  ArcoNoCanvas(c, trilha, w, 0, 360, cx, cy, raio);
  // A full-circle track, then a half-circle arc whose start turns once per period.
  ArcoNoCanvas(c, cor, w, 360 * fase - 135, 180, cx, cy, raio);
}

void DesenharSpinnerPontos(TCanvas& c, const TRetangulo& r, TCor cor, TCor fundo, double fase) {
  const int d = std::max(4, r.Width() / 6);
  const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  for (int i = 0; i < 3; ++i) {
    // Each dot lags the previous one by a third of the period.
    double t = fase - i / 3.0;
    while (t < 0) t += 1;
    // k runs from 0.35 to 1, so a dot never fades below 35 % of the way to cor.
    const double k = 0.35 + 0.65 * (std::sin(2 * kPi * t) + 1) / 2;
    // Dots are spaced d + d/2 apart and the row is centred. Example d 8: row width 32, offsets
    // -16, -4 and 8 from cx.
    const int x = cx + i * (d + d / 2) - (2 * (d / 2) + 3 * d) / 2;
    Circulo(c, x, cy - d / 2, MisturarCores(fundo, cor, k), d);
  }
}

// ============================================================================================
// Control
// ============================================================================================
TCarregandoC::TCarregandoC(TComponente* dono) : TControleJanelaC(dono) {
  SetRepintarNoHover(false);
  // The timer stays off until AtualizarExecucao decides to spin; each tick only invalidates,
  // because Paint reads the phase from the clock.
  FTemporizador.SetEnabled(false);
  FTemporizador.SetInterval(kPassoAnimacaoMs);
  FTemporizador.SetOnTimer([this](TTemporizador*) { Invalidate(); });
  SetBounds(0, 0, Escala(48), Escala(48));
  AtualizarExecucao();
}

TCarregandoC::~TCarregandoC() {
  Destruindo_();
  FTemporizador.SetEnabled(false);
}

void TCarregandoC::SetEstilo(TEstiloCarregandoC v) {
  if (v == FEstilo) return;
  FEstilo = v;
  Invalidate();
}

void TCarregandoC::SetCor(TCor v) {
  if (v == FCor) return;
  FCor = v;
  Invalidate();
}

void TCarregandoC::SetCorTrilha(TCor v) {
  if (v == FCorTrilha) return;
  FCorTrilha = v;
  Invalidate();
}

void TCarregandoC::SetTexto(const std::string& v) {
  if (v == FTexto) return;
  FTexto = v;
  Invalidate();
}

void TCarregandoC::SetAtivo(bool v) {
  // There is no equality check: running state and repaint are re-evaluated on every call.
  FAtivo = v;
  AtualizarExecucao();
  Invalidate();
}

double TCarregandoC::Fase() const { return FGirando ? FaseEm(AgoraMs(), FOrigem) : FFase; }

void TCarregandoC::SetFase(double v) {
  // Wraps into [0, 1): 1.25 becomes 0.25 and -0.25 becomes 0.75.
  double f = v - std::floor(v);
  // While spinning the value is always applied, since FFase is not the phase on screen then.
  if (!FGirando && f == FFase) return;
  FFase = f;
  // Moves the origin so that the clock-derived phase equals f now.
  if (FGirando) FOrigem = AgoraMs() - std::llround(f * kPeriodoCarregandoMs);
  Invalidate();
}

void TCarregandoC::AtualizarExecucao() {
  const bool girar = FAtivo && Visible() && Enabled() && !Carregando() && !Destruindo();
  if (girar == FGirando) return;
  if (girar) {
    // Resumes from the frozen phase. Example FFase 0.5: the origin is set 480 ms back.
    FOrigem = AgoraMs() - std::llround(FFase * kPeriodoCarregandoMs);
    FGirando = true;
  } else {
    // Freezes the phase the animation had reached, so a later restart continues from it.
    FFase = FaseEm(AgoraMs(), FOrigem);
    FGirando = false;
  }
  FTemporizador.SetEnabled(FGirando);
  Invalidate();
}

void TCarregandoC::Padrao(TMensagem& m) {
  TControleJanelaC::Padrao(m);
  if (m.Id == mgVisivelMudou || m.Id == mgHabilitadoMudou) AtualizarExecucao();
}

TCor TCarregandoC::CorDeFundo() const {
  TCor b = Parent() ? Parent()->Color() : Color();
  // clNone and clDefault both fall back to the theme surface.
  return b == clNone || b == clDefault ? Paleta.Superficie : b;
}

TRetangulo TCarregandoC::QuadradoDaAnimacao() {
  const TRetangulo r = ClientRect();
  int h = 0;
  if (!FTexto.empty()) {
    TCanvas& c = Canvas();
    TFonte antes(c.Font());
    c.Font().Assign(Font());
    // Caption band height; Paint uses the same formula, so the square and the caption do not
    // overlap.
    h = c.TextHeight("Ay") + Escala(6);
    c.Font().Assign(antes);
  }
  int s = std::min(r.Width(), r.Height() - h);
  // When the caption leaves less than 4 px, it is ignored for sizing and the whole client is used,
  // with a minimum side of 4.
  if (s < 4) s = std::max(4, std::min(r.Width(), r.Height()));
  // Centred horizontally, and vertically in the space above the caption band.
  return TRetangulo::DeTamanho(r.Left + (r.Width() - s) / 2, r.Top + (r.Height() - h - s) / 2, s, s);
}

void TCarregandoC::Paint() {
  TCanvas& c = Canvas();
  const TCor b = CorDeFundo();
  c.Preencher(ClientRect(), b);
  const TCor cor = OuPadrao(FCor, Paleta.Acento);
  const TRetangulo q = QuadradoDaAnimacao();
  const double p = Fase();
  switch (FEstilo) {
    case ccGiro: DesenharSpinnerGiro(c, q, cor, 10, b, p); break;
    // A default track is the accent mixed 85 % toward the background.
    case ccAnel: DesenharSpinnerAnel(c, q, cor, FCorTrilha == clDefault ? MisturarCores(cor, b, 0.85) : FCorTrilha, p); break;
    case ccPontos: DesenharSpinnerPontos(c, q, cor, b, p); break;
  }
  if (FTexto.empty()) return;
  c.Font().Assign(Font());
  c.Font().SetColor(Paleta.TextoMuted);
  const int h = c.TextHeight("Ay") + Escala(6);
  EscreverTexto(c, FTexto, {0, ClientHeight() - h, ClientWidth(), ClientHeight()}, dtCentro | dtCentroVertical);
}

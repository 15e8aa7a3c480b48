// Vardeon.Controles.Carregando: the busy indicator and its frame painter.
#include "controles/animacao/Carregando.h"

#include <algorithm>
#include <cmath>

#include "controles/animacao/Metronomo.h"
#include "controles/animacao/PintorDePlantao.h"
#include "controles/animacao/Relogio.h"
#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"

using namespace VardeonLocal;

namespace {
constexpr double kPi = 3.14159265358979323846;

// A filled circle of diameter AD with its top-left corner at (AX,AY), always drawn with alpha 255.
void Ponto(motor::TSuperficie& AC, int AX, int AY, TCor ACor, int AD) {
  AC.DesenharOval(float(AX), float(AY), float(AD), float(AD), motor::TPincel::Preenchimento(CorComAlfa(ACor, 255)));
}
}  // namespace

// The C++ % keeps the dividend's sign, so a negative difference is wrapped. A clock a quarter
// period before the origin gives 0.75. The result is in [0,1).
double FaseCarregando(std::int64_t AAgora, std::int64_t AOrigem) {
  std::int64_t d = (AAgora - AOrigem) % kPeriodoCarregandoMs;
  if (d < 0) d += kPeriodoCarregandoMs;
  return double(d) / kPeriodoCarregandoMs;
}

// ============================================================================================
// Drawing routines
// ============================================================================================
void DesenharSpinnerGiro(motor::TSuperficie& AC, const TRetangulo& AR, TCor ACor, int AQtd, TCor AFundo, double AFase) {
  // Uses at least 3 dots. The dot diameter is W/8 above 23 pixels and 3 otherwise, and the radius
  // keeps the dots inside the width. For W = 48: d = 6 and raio = max(2, 24−3−1) = 20.
  const int n = std::max(AQtd, 3);
  const int W = AR.Width();
  const int d = W > 23 ? W / 8 : 3;
  const int raio = std::max(2, W / 2 - d / 2 - 1);
  const int cx = (AR.Left + AR.Right) / 2, cy = (AR.Top + AR.Bottom) / 2;
  for (int i = 0; i < n; ++i) {
    const double theta = 2 * kPi * i / n;
    // delta is how far the dot lies behind the head at 2π·fase. Because fase ≥ 0 and theta < 2π,
    // one wrap is enough. delta/2π runs from 0 at the head to just under 1 and is the weight given
    // to MisturarCores.
    double delta = 2 * kPi * AFase - theta;
    while (delta < 0) delta += 2 * kPi;
    const TCor ci = MisturarCores(ACor, AFundo, delta / (2 * kPi));
    Ponto(AC, cx + int(std::lround(raio * std::cos(theta))) - d / 2,
          cy + int(std::lround(raio * std::sin(theta))) - d / 2, ci, d);
  }
}

namespace {

// The ring's geometry in a rectangle; none below 6 pixels.
struct TAnel {
  int W = 0;
  double Raio = 0, Cx = 0, Cy = 0;
  explicit TAnel(const TRetangulo& AR) {
    // Uses the shorter side. Below 6, W stays 0 and the ring tests false, so nothing is drawn.
    const int s = std::min(AR.Width(), AR.Height());
    if (s < 6) return;
    // Stroke width is s/10 from s = 20 up and 2 below that. The radius (s−W)/2 keeps the stroke
    // inside the square. For s = 48: W = 4 and Raio = 22.
    W = s / 10 > 1 ? s / 10 : 2;
    Raio = (s - W) / 2.0;
    Cx = (AR.Left + AR.Right) / 2.0, Cy = (AR.Top + AR.Bottom) / 2.0;
  }
  explicit operator bool() const { return W > 0; }
};

void TrilhaDoAnel(motor::TSuperficie& AC, const TAnel& AA, TCor ATrilha) {
  Arco(AC, ATrilha, AA.W, 0, 360, AA.Cx, AA.Cy, AA.Raio);
}

void CabecaDoAnel(motor::TSuperficie& AC, const TAnel& AA, TCor ACor, double AFase) {
  // The head is passed 180 where the track is passed 360. Its start angle advances 360 degrees per
  // period from −135 at phase 0, so phase 0.5 gives 45.
  Arco(AC, ACor, AA.W, 360 * AFase - 135, 180, AA.Cx, AA.Cy, AA.Raio);
}

}  // namespace

void DesenharSpinnerAnel(motor::TSuperficie& AC, const TRetangulo& AR, TCor ACor, TCor ATrilha, double AFase) {
  const TAnel a(AR);
  if (!a) return;
  // The track is drawn first, so the head lands on top of it.
  TrilhaDoAnel(AC, a, ATrilha);
  CabecaDoAnel(AC, a, ACor, AFase);
}

void DesenharSpinnerPontos(motor::TSuperficie& AC, const TRetangulo& AR, TCor ACor, TCor AFundo, double AFase) {
  // Dot diameter is at least 4, otherwise a sixth of the width.
  const int d = std::max(4, AR.Width() / 6);
  const int cx = (AR.Left + AR.Right) / 2, cy = (AR.Top + AR.Bottom) / 2;
  for (int i = 0; i < 3; ++i) {
    // Each dot lags the previous by a third of a period. Its weight k swings between 0.35 and 1
    // with a sine of its phase.
    double t = AFase - i / 3.0;
    while (t < 0) t += 1;
    const double k = 0.35 + 0.65 * (std::sin(2 * kPi * t) + 1) / 2;
    // The group spans 3d plus two gaps of d/2 and is centred on cx. For W = 48: d = 8, the span is
    // 32, and the dots start at cx−16, cx−4 and cx+8.
    const int x = cx + i * (d + d / 2) - (2 * (d / 2) + 3 * d) / 2;
    Ponto(AC, x, cy - d / 2, MisturarCores(AFundo, ACor, k), d);
  }
}

void DesenharSpinnerGiro(TCanvas& AC, const TRetangulo& AR, TCor ACor, int AQtd, TCor AFundo, double AFase) {
  // The canvas overloads draw through a TPonteDesenho and skip drawing when it cannot be made.
  TPonteDesenho d(AC, AR, 2);
  if (d) DesenharSpinnerGiro(d.Tela(), AR, ACor, AQtd, AFundo, AFase);
}

void DesenharSpinnerAnel(TCanvas& AC, const TRetangulo& AR, TCor ACor, TCor ATrilha, double AFase) {
  TPonteDesenho d(AC, AR, 2);
  if (d) DesenharSpinnerAnel(d.Tela(), AR, ACor, ATrilha, AFase);
}

void DesenharSpinnerPontos(TCanvas& AC, const TRetangulo& AR, TCor ACor, TCor AFundo, double AFase) {
  TPonteDesenho d(AC, AR, 2);
  if (d) DesenharSpinnerPontos(d.Tela(), AR, ACor, AFundo, AFase);
}

// Colours are resolved to RGB once here, so each frame on the painter thread uses fixed values.
TQuadroCarregandoC::TQuadroCarregandoC(TEstiloCarregandoC AEstilo, TCor ACor, TCor ATrilha, TCor AFundo,
                                       std::int64_t AOrigem)
    : FEstilo(AEstilo),
      FCor(CorParaRgb(ACor)),
      FTrilha(CorParaRgb(ATrilha)),
      FFundo(CorParaRgb(AFundo)),
      FOrigem(AOrigem) {}

void TQuadroCarregandoC::Desenhar(motor::TSuperficie& ACt, const TRetangulo& AR, std::int64_t AAgora) {
  // The phase comes from the frame's own origin, the same one Fase() uses, so painter frames match
  // the control's own paints.
  const double p = FaseCarregando(AAgora, FOrigem);
  switch (FEstilo) {
    case ccGiro:
      // Always 10 dots, as in Paint.
      DesenharSpinnerGiro(ACt, AR, FCor, 10, FFundo, p);
      break;
    case ccAnel: {
      // Nearly all of a frame's cost is the rasterising of the two arcs, and the track with the
      // background under it never moves: it is drawn once per size and copied under the head.
      // The copy is opaque, so the frame comes out exactly as when drawn whole.
      const TAnel a(AR);
      if (!a) break;
      const int w = AR.Width(), h = AR.Height();
      // The layer is rebuilt only when the size changes. Its ring comes from a rectangle at (0,0)
      // with the same size, so it lines up with ring a. If the image cannot be made, the track is
      // drawn directly instead.
      if (!FCamada || FCamada->Largura() != w || FCamada->Altura() != h) {
        FCamada = motor::TImagem::Criar(w, h, CorComAlfa(FFundo, 255));
        if (FCamada) TrilhaDoAnel(FCamada->Superficie(), TAnel(TRetangulo{0, 0, w, h}), FTrilha);
      }
      if (FCamada)
        ACt.DesenharPixels(FCamada->Pixels(), w, h, FCamada->Passo(), float(AR.Left), float(AR.Top));
      else
        TrilhaDoAnel(ACt, a, FTrilha);
      CabecaDoAnel(ACt, a, FCor, p);
      break;
    }
    case ccPontos:
      DesenharSpinnerPontos(ACt, AR, FCor, FFundo, p);
      break;
  }
}

// ============================================================================================
// Control
// ============================================================================================
TCarregandoC::TCarregandoC(TComponente* ADono) : TControleJanelaC(ADono) {
  SetRepintarNoHover(false);
  SetBounds(0, 0, Escala(48), Escala(48));
  // Decides at once whether to spin. Conditions such as Carregando() may defer this until Loaded
  // or a later message.
  AtualizarExecucao();
}

// The clock step is released before the ticket is dropped, as in TAnimacaoC.
TCarregandoC::~TCarregandoC() {
  SoltarPasso(TPassoDeAnimacaoC::De<&TCarregandoC::Passo>(this));
  LiberarFicha();
  Destruindo_();
}

// Keeps ticking until AtualizarExecucao releases the step, and only asks for a repaint.
bool TCarregandoC::Passo(std::int64_t) {
  Invalidate();
  return true;
}

// Replaces any existing ticket unconditionally, so callers check FPlantao or JanelaDoPlantao
// first. The empty key makes the next Paint build a new frame.
void TCarregandoC::CriarFicha() {
  FChaveQuadro.clear();
  FPlantao = std::make_unique<TFichaDePlantaoC>();
  FPlantao->DefinirMostrando(Mostrando());
}

void TCarregandoC::LiberarFicha() {
  FPlantao.reset();
  FQuadro.reset();
  FChaveQuadro.clear();
}

void TCarregandoC::Loaded() {
  TControleJanelaC::Loaded();
  // Re-evaluates now that Carregando() no longer holds the spinner back.
  AtualizarExecucao();
}

void TCarregandoC::SetEstilo(TEstiloCarregandoC AV) {
  if (AlterarPropriedade(FEstilo, AV)) Invalidate();
}

void TCarregandoC::SetCor(TCor AV) {
  if (AlterarPropriedade(FCor, AV)) Invalidate();
}

void TCarregandoC::SetCorTrilha(TCor AV) {
  if (AlterarPropriedade(FCorTrilha, AV)) Invalidate();
}

void TCarregandoC::SetTexto(const std::string& AV) {
  if (AlterarPropriedade(FTexto, AV)) Invalidate();
}

void TCarregandoC::SetAtivo(bool AV) {
  // There is no change check, so every call re-evaluates and repaints.
  FAtivo = AV;
  AtualizarExecucao();
  Invalidate();
}

double TCarregandoC::Fase() const { return FGirando ? FaseCarregando(AgoraMs(), FOrigem) : FFase; }

void TCarregandoC::SetFase(double AV) {
  // Keeps the fractional part, so 1.25 gives 0.25 and −0.25 gives 0.75.
  double f = AV - std::floor(AV);
  if (!FGirando && f == FFase) return;
  FFase = f;
  // While spinning, the origin is moved back so the live phase becomes f and continues from there.
  // The new origin also changes the frame key in Paint.
  if (FGirando) FOrigem = AgoraMs() - std::llround(f * kPeriodoCarregandoMs);
  Invalidate();
}

void TCarregandoC::AtualizarExecucao() {
  // Spins only while active, visible, enabled, not loading and not being destroyed. Returns early
  // when that state has not changed.
  const bool girar = FAtivo && Visible() && Enabled() && !Carregando() && !Destruindo();
  if (girar == FGirando) return;
  if (girar) {
    // The origin is back-dated by the stored phase, so spinning resumes where it stopped.
    FOrigem = AgoraMs() - std::llround(FFase * kPeriodoCarregandoMs);
    FGirando = true;
    InscreverPasso(TPassoDeAnimacaoC::De<&TCarregandoC::Passo>(this));
    if (JanelaDoPlantao(*this) != 0) CriarFicha();
  } else {
    // The phase at the moment of stopping is kept for Fase() and later restarts.
    FFase = FaseCarregando(AgoraMs(), FOrigem);
    FGirando = false;
    SoltarPasso(TPassoDeAnimacaoC::De<&TCarregandoC::Passo>(this));
    LiberarFicha();
  }
  Invalidate();
}

void TCarregandoC::Padrao(TMensagem& AM) {
  TControleJanelaC::Padrao(AM);
  if (AM.Id == mgVisivelMudou || AM.Id == mgHabilitadoMudou) AtualizarExecucao();
  if (AM.Id == mgMostrandoMudou) {
    // The form's window may have just been made (the form is being shown).
    if (FGirando && !FPlantao && JanelaDoPlantao(*this) != 0) CriarFicha();
    if (FPlantao) FPlantao->DefinirMostrando(Mostrando());
  }
}

TCor TCarregandoC::CorDeFundo() const {
  TCor b = Parent() ? Parent()->Color() : Color();
  return b == clNone || b == clDefault ? Paleta.Superficie : b;
}

TRetangulo TCarregandoC::QuadradoDaAnimacao() {
  const TRetangulo r = ClientRect();
  int h = 0;
  if (!FTexto.empty()) {
    TCanvas& c = Canvas();
    TFonte antes(c.Font());
    c.Font().Assign(Font());
    // The text band is one line high plus 6 scaled pixels. The canvas font is restored afterwards,
    // so measuring leaves Paint's font state unchanged.
    h = c.TextHeight("Ay") + Escala(6);
    c.Font().Assign(antes);
  }
  // The square takes what remains above the text band. Below 4, the text band is ignored and the
  // shorter side is used, with a minimum of 4. With a 48×48 client and a 20-pixel band: s = 28, at
  // (10,0).
  int s = std::min(r.Width(), r.Height() - h);
  if (s < 4) s = std::max(4, std::min(r.Width(), r.Height()));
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
    case ccGiro:
      DesenharSpinnerGiro(c, q, cor, 10, b, p);
      break;
    case ccAnel:
      DesenharSpinnerAnel(c, q, cor, FCorTrilha == clDefault ? MisturarCores(cor, b, 0.85) : FCorTrilha, p);
      break;
    case ccPontos:
      DesenharSpinnerPontos(c, q, cor, b, p);
      break;
  }
  // The form's window may have appeared since the spinner started.
  if (FGirando && !FPlantao && JanelaDoPlantao(*this) != 0) CriarFicha();
  if (FPlantao) {
    const TCor trilha = FCorTrilha == clDefault ? MisturarCores(cor, b, 0.85) : FCorTrilha;
    // The key covers style, resolved colours, background and origin, and a change rebuilds the
    // frame. Size is not in it, because the frame takes the rectangle each time and caches its
    // layer by size.
    const std::string chave = std::to_string(int(FEstilo)) + "|" + std::to_string(CorParaRgb(cor)) + "|" +
                              std::to_string(CorParaRgb(trilha)) + "|" + std::to_string(CorParaRgb(b)) + "|" +
                              std::to_string(FOrigem);
    if (chave != FChaveQuadro || !FQuadro) {
      FQuadro = std::make_shared<TQuadroCarregandoC>(FEstilo, cor, trilha, b, FOrigem);
      FChaveQuadro = chave;
    }
    // The ticket takes the square in form coordinates.
    const TPonto p0 = ParaFormulario({q.Left, q.Top});
    FPlantao->Atualizar(JanelaDoPlantao(*this), TRetangulo::DeTamanho(p0.X, p0.Y, q.Width(), q.Height()), b, FQuadro);
  }
  if (FTexto.empty()) return;
  c.Font().Assign(Font());
  c.Font().SetColor(Paleta.TextoMuted);
  // The text goes in the bottom band, the same height QuadradoDaAnimacao kept free.
  const int h = c.TextHeight("Ay") + Escala(6);
  EscreverTexto(c, FTexto, {0, ClientHeight() - h, ClientWidth(), ClientHeight()}, dtCentro | dtCentroVertical);
}

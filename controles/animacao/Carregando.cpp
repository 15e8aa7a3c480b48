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

void Ponto(motor::TSuperficie& c, int x, int y, TCor cor, int d) {
  c.DesenharOval(float(x), float(y), float(d), float(d), motor::TPincel::Preenchimento(CorComAlfa(cor, 255)));
}
}  // namespace

double FaseCarregando(std::int64_t agora, std::int64_t origem) {
  std::int64_t d = (agora - origem) % kPeriodoCarregandoMs;
  if (d < 0) d += kPeriodoCarregandoMs;
  return double(d) / kPeriodoCarregandoMs;
}

// ============================================================================================
// Drawing routines
// ============================================================================================
void DesenharSpinnerGiro(motor::TSuperficie& c, const TRetangulo& r, TCor cor, int qtd, TCor fundo, double fase) {
  const int n = std::max(qtd, 3);
  const int W = r.Width();
  const int d = W > 23 ? W / 8 : 3;
  const int raio = std::max(2, W / 2 - d / 2 - 1);
  const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  for (int i = 0; i < n; ++i) {
    const double theta = 2 * kPi * i / n;
    double delta = 2 * kPi * fase - theta;
    while (delta < 0) delta += 2 * kPi;
    const TCor ci = MisturarCores(cor, fundo, delta / (2 * kPi));
    Ponto(c, cx + int(std::lround(raio * std::cos(theta))) - d / 2,
          cy + int(std::lround(raio * std::sin(theta))) - d / 2, ci, d);
  }
}

namespace {

// The ring's geometry in a rectangle; none below 6 pixels.
struct TAnel {
  int W = 0;
  double Raio = 0, Cx = 0, Cy = 0;
  explicit TAnel(const TRetangulo& r) {
    const int s = std::min(r.Width(), r.Height());
    if (s < 6) return;
    W = s / 10 > 1 ? s / 10 : 2;
    Raio = (s - W) / 2.0;
    Cx = (r.Left + r.Right) / 2.0, Cy = (r.Top + r.Bottom) / 2.0;
  }
  explicit operator bool() const { return W > 0; }
};

void TrilhaDoAnel(motor::TSuperficie& c, const TAnel& a, TCor trilha) {
  Arco(c, trilha, a.W, 0, 360, a.Cx, a.Cy, a.Raio);
}

void CabecaDoAnel(motor::TSuperficie& c, const TAnel& a, TCor cor, double fase) {
  Arco(c, cor, a.W, 360 * fase - 135, 180, a.Cx, a.Cy, a.Raio);
}

}  // namespace

void DesenharSpinnerAnel(motor::TSuperficie& c, const TRetangulo& r, TCor cor, TCor trilha, double fase) {
  const TAnel a(r);
  if (!a) return;
  TrilhaDoAnel(c, a, trilha);
  CabecaDoAnel(c, a, cor, fase);
}

void DesenharSpinnerPontos(motor::TSuperficie& c, const TRetangulo& r, TCor cor, TCor fundo, double fase) {
  const int d = std::max(4, r.Width() / 6);
  const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  for (int i = 0; i < 3; ++i) {
    double t = fase - i / 3.0;
    while (t < 0) t += 1;
    const double k = 0.35 + 0.65 * (std::sin(2 * kPi * t) + 1) / 2;
    const int x = cx + i * (d + d / 2) - (2 * (d / 2) + 3 * d) / 2;
    Ponto(c, x, cy - d / 2, MisturarCores(fundo, cor, k), d);
  }
}

void DesenharSpinnerGiro(TCanvas& c, const TRetangulo& r, TCor cor, int qtd, TCor fundo, double fase) {
  TPonteDesenho d(c, r, 2);
  if (d) DesenharSpinnerGiro(d.Tela(), r, cor, qtd, fundo, fase);
}

void DesenharSpinnerAnel(TCanvas& c, const TRetangulo& r, TCor cor, TCor trilha, double fase) {
  TPonteDesenho d(c, r, 2);
  if (d) DesenharSpinnerAnel(d.Tela(), r, cor, trilha, fase);
}

void DesenharSpinnerPontos(TCanvas& c, const TRetangulo& r, TCor cor, TCor fundo, double fase) {
  TPonteDesenho d(c, r, 2);
  if (d) DesenharSpinnerPontos(d.Tela(), r, cor, fundo, fase);
}

TQuadroCarregandoC::TQuadroCarregandoC(TEstiloCarregandoC estilo, TCor cor, TCor trilha, TCor fundo,
                                       std::int64_t origem)
    : FEstilo(estilo), FCor(CorParaRgb(cor)), FTrilha(CorParaRgb(trilha)), FFundo(CorParaRgb(fundo)), FOrigem(origem) {}

void TQuadroCarregandoC::Desenhar(motor::TSuperficie& ct, const TRetangulo& r, std::int64_t agora) {
  const double p = FaseCarregando(agora, FOrigem);
  switch (FEstilo) {
    case ccGiro:
      DesenharSpinnerGiro(ct, r, FCor, 10, FFundo, p);
      break;
    case ccAnel: {
      // Nearly all of a frame's cost is the rasterising of the two arcs, and the track with the
      // background under it never moves: it is drawn once per size and copied under the head.
      // The copy is opaque, so the frame comes out exactly as when drawn whole.
      const TAnel a(r);
      if (!a) break;
      const int w = r.Width(), h = r.Height();
      if (!FCamada || FCamada->Largura() != w || FCamada->Altura() != h) {
        FCamada = motor::TImagem::Criar(w, h, CorComAlfa(FFundo, 255));
        if (FCamada) TrilhaDoAnel(FCamada->Superficie(), TAnel(TRetangulo{0, 0, w, h}), FTrilha);
      }
      if (FCamada)
        ct.DesenharPixels(FCamada->Pixels(), w, h, FCamada->Passo(), float(r.Left), float(r.Top));
      else
        TrilhaDoAnel(ct, a, FTrilha);
      CabecaDoAnel(ct, a, FCor, p);
      break;
    }
    case ccPontos:
      DesenharSpinnerPontos(ct, r, FCor, FFundo, p);
      break;
  }
}

// ============================================================================================
// Control
// ============================================================================================
TCarregandoC::TCarregandoC(TComponente* dono) : TControleJanelaC(dono) {
  SetRepintarNoHover(false);
  SetBounds(0, 0, Escala(48), Escala(48));
  AtualizarExecucao();
}

TCarregandoC::~TCarregandoC() {
  SoltarPasso(TPassoDeAnimacaoC::De<&TCarregandoC::Passo>(this));
  LiberarFicha();
  Destruindo_();
}

bool TCarregandoC::Passo(std::int64_t) {
  Invalidate();
  return true;
}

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
  AtualizarExecucao();
}

void TCarregandoC::SetEstilo(TEstiloCarregandoC v) {
  if (AlterarPropriedade(FEstilo, v)) Invalidate();
}

void TCarregandoC::SetCor(TCor v) {
  if (AlterarPropriedade(FCor, v)) Invalidate();
}

void TCarregandoC::SetCorTrilha(TCor v) {
  if (AlterarPropriedade(FCorTrilha, v)) Invalidate();
}

void TCarregandoC::SetTexto(const std::string& v) {
  if (AlterarPropriedade(FTexto, v)) Invalidate();
}

void TCarregandoC::SetAtivo(bool v) {
  FAtivo = v;
  AtualizarExecucao();
  Invalidate();
}

double TCarregandoC::Fase() const { return FGirando ? FaseCarregando(AgoraMs(), FOrigem) : FFase; }

void TCarregandoC::SetFase(double v) {
  double f = v - std::floor(v);
  if (!FGirando && f == FFase) return;
  FFase = f;
  if (FGirando) FOrigem = AgoraMs() - std::llround(f * kPeriodoCarregandoMs);
  Invalidate();
}

void TCarregandoC::AtualizarExecucao() {
  const bool girar = FAtivo && Visible() && Enabled() && !Carregando() && !Destruindo();
  if (girar == FGirando) return;
  if (girar) {
    FOrigem = AgoraMs() - std::llround(FFase * kPeriodoCarregandoMs);
    FGirando = true;
    InscreverPasso(TPassoDeAnimacaoC::De<&TCarregandoC::Passo>(this));
    if (JanelaDoPlantao(*this) != 0) CriarFicha();
  } else {
    FFase = FaseCarregando(AgoraMs(), FOrigem);
    FGirando = false;
    SoltarPasso(TPassoDeAnimacaoC::De<&TCarregandoC::Passo>(this));
    LiberarFicha();
  }
  Invalidate();
}

void TCarregandoC::Padrao(TMensagem& m) {
  TControleJanelaC::Padrao(m);
  if (m.Id == mgVisivelMudou || m.Id == mgHabilitadoMudou) AtualizarExecucao();
  if (m.Id == mgMostrandoMudou) {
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
    h = c.TextHeight("Ay") + Escala(6);
    c.Font().Assign(antes);
  }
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
    const std::string chave = std::to_string(int(FEstilo)) + "|" + std::to_string(CorParaRgb(cor)) + "|" +
                              std::to_string(CorParaRgb(trilha)) + "|" + std::to_string(CorParaRgb(b)) + "|" +
                              std::to_string(FOrigem);
    if (chave != FChaveQuadro || !FQuadro) {
      FQuadro = std::make_shared<TQuadroCarregandoC>(FEstilo, cor, trilha, b, FOrigem);
      FChaveQuadro = chave;
    }
    const TPonto p0 = ParaFormulario({q.Left, q.Top});
    FPlantao->Atualizar(JanelaDoPlantao(*this), TRetangulo::DeTamanho(p0.X, p0.Y, q.Width(), q.Height()), b, FQuadro);
  }
  if (FTexto.empty()) return;
  c.Font().Assign(Font());
  c.Font().SetColor(Paleta.TextoMuted);
  const int h = c.TextHeight("Ay") + Escala(6);
  EscreverTexto(c, FTexto, {0, ClientHeight() - h, ClientWidth(), ClientHeight()}, dtCentro | dtCentroVertical);
}

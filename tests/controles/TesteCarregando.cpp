/*
 * Tests the loading spinner under a fake clock. It checks the ring style's head and track at
 * phases 0 and 0.5, freezing and resuming the phase when the spinner is stopped or hidden, and the
 * dot style at a small size. It also checks that the ring frame drawn by `TQuadroCarregandoC`
 * matches both the whole-ring drawing and a reference stroked with engine paths. One revolution
 * takes 960 ms here, since 480 ms gives phase 0.5 and 240 ms gives 0.25.
 */
#include "TesteControle.h"
#include "controles/animacao/Carregando.h"
#include "controles/animacao/Relogio.h"
#include "controles/desenho/Pintura.h"

using namespace VardeonLocal;

namespace {
constexpr TCor kTrilha = Rgb(0xE6, 0xEC, 0xF4);
}

class Carregando : public TesteControle {
protected:
  void SetUp() override {
    TesteControle::SetUp();
    DefinirRelogio(&Relogio);
  }
  void TearDown() override { DefinirRelogio(nullptr); }
  TRelogioFalso Relogio{std::chrono::milliseconds(100000)};
};

TEST_F(Carregando, AnelMostraACabecaNaMetadeDaFaseEATrilhaNoResto) {
  auto* s = Novo<TCarregandoC>(nullptr, {0, 0, 36, 36});
  s->SetEstilo(ccAnel);
  s->SetCorTrilha(kTrilha);
  ASSERT_TRUE(s->Girando()) << "spins from the start";
  EXPECT_DOUBLE_EQ(s->Fase(), 0);
  // Phase 0: the head runs clockwise from -135° (upper left) over the top to 45°.
  const TRetangulo topo{16, 0, 20, 3}, base{16, 33, 20, 36}, direita{33, 16, 36, 20}, esquerda{0, 16, 3, 20};
  // The phase-0 picture is copied because the later `Pintar` paints into the same form buffer.
  auto b0 = Copia(Pintar());
  EXPECT_GT(Contar(*b0, topo, Paleta.Acento, 60), 3);
  EXPECT_GT(Contar(*b0, direita, Paleta.Acento, 60), 3);
  EXPECT_GT(Contar(*b0, base, kTrilha, 10), 3);
  EXPECT_EQ(Contar(*b0, base, Paleta.Acento, 60), 0);
  EXPECT_TRUE(Perto(b0->Pixel(18, 18), kFundoForm, 0)) << "the centre shows the background";

  Relogio.Avancar(std::chrono::milliseconds(480));  // half a revolution
  EXPECT_DOUBLE_EQ(s->Fase(), 0.5);
  const TBitmap32& b1 = Pintar();
  EXPECT_GT(Contar(b1, base, Paleta.Acento, 60), 3);
  EXPECT_GT(Contar(b1, esquerda, Paleta.Acento, 60), 3);
  EXPECT_EQ(Contar(b1, topo, Paleta.Acento, 60), 0);
  GravarSeFalhou(b1, "carregando_anel");
}

TEST_F(Carregando, ParadoCongelaEReiniciaSemSalto) {
  auto* s = Novo<TCarregandoC>(nullptr, {0, 0, 36, 36});
  Relogio.Avancar(std::chrono::milliseconds(240));
  EXPECT_DOUBLE_EQ(s->Fase(), 0.25);
  s->SetAtivo(false);
  EXPECT_FALSE(s->Girando());
  Relogio.Avancar(std::chrono::milliseconds(5000));
  EXPECT_DOUBLE_EQ(s->Fase(), 0.25) << "stopped: the phase is frozen";
  s->SetAtivo(true);
  EXPECT_DOUBLE_EQ(s->Fase(), 0.25) << "restarting continues from the frozen phase";
  // 96 ms is 0.1 of a 960 ms revolution, so 0.25 becomes 0.35: restarting keeps the frozen phase
  // and adds only the time since the restart.
  Relogio.Avancar(std::chrono::milliseconds(96));
  EXPECT_DOUBLE_EQ(s->Fase(), 0.35);
  s->SetVisible(false);
  EXPECT_FALSE(s->Girando()) << "a hidden spinner stops";
}

TEST_F(Carregando, GiroPequenoUsaPontosDeTresPixels) {
  auto* s = Novo<TCarregandoC>(nullptr, {0, 0, 20, 20});
  s->SetAtivo(false);
  const TBitmap32& b = Pintar();
  // Dot 0 (full colour at phase 0) sits at angle 0 on radius 8: square from (17, 9), 3 pixels.
  EXPECT_GT(Contar(b, {17, 9, 20, 12}, Paleta.Acento, 70), 2);
  EXPECT_TRUE(Perto(b.Pixel(10, 10), kFundoForm, 0));
  GravarSeFalhou(b, "carregando_giro");
}

// The painter thread's ring frame copies its still part from a layer drawn once per size: the
// frames must come out exactly as the ring drawn whole, whatever the phase and size.
TEST_F(Carregando, QuadroDoAnelIgualAoDesenhoInteiro) {
  const TCor cor = Rgb(0x1F, 0x6F, 0xEB), trilha = kTrilha, fundo = Rgb(0xF8, 0xF9, 0xFB);
  TQuadroCarregandoC quadro(ccAnel, cor, trilha, fundo, 1000);
  // Sizes change and come back to 36, so the still layer must follow each size change. Times are
  // counted from the start at 1000, so 1000 is phase 0 and 1240 is phase 0.25.
  for (const int lado : {36, 36, 48, 20, 36}) {
    for (const std::int64_t agora : {1000, 1240, 1717}) {
      auto feito = motor::TImagem::Criar(lado, lado, CorComAlfa(fundo, 255));
      auto inteiro = motor::TImagem::Criar(lado, lado, CorComAlfa(fundo, 255));
      ASSERT_TRUE(feito && inteiro);
      quadro.Desenhar(feito->Superficie(), {0, 0, lado, lado}, agora);
      DesenharSpinnerAnel(inteiro->Superficie(), {0, 0, lado, lado}, cor, trilha, FaseCarregando(agora, 1000));
      int diferentes = 0;
      for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) diferentes += feito->Pixel(x, y) != inteiro->Pixel(x, y);
      EXPECT_EQ(diferentes, 0) << lado << " px at " << agora;
      // One row below the top centre lies on the ring, so that pixel must differ from the
      // background.
      EXPECT_NE(inteiro->Pixel(lado / 2, 1), CorComAlfa(fundo, 255)) << "something was drawn";
    }
  }
}

// The ring's arcs are rasterised by the engine pixel by pixel: the frame must look as the ring
// stroked as paths (track, then the head over it) up to anti-aliasing, at every size and phase.
TEST_F(Carregando, AnelIgualAoDesenhadoComCaminhos) {
  const TCor cor = Rgb(0x1F, 0x6F, 0xEB), trilha = kTrilha, fundo = Rgb(0xF8, 0xF9, 0xFB);
  TQuadroCarregandoC quadro(ccAnel, cor, trilha, fundo, 0);
  const auto arco = [](motor::TSuperficie& AS, TCor AC, double AW, double AInicio, double AVarredura, double ACx,
                       double ACy, double ARaio) {
    auto p = motor::TCaminho::Criar();
    p->Arco(float(ACx), float(ACy), float(ARaio), float(AInicio), float(AVarredura));
    AS.DesenharCaminho(*p,
                       motor::TPincel::Contorno(CorComAlfa(AC, 255), float(AW), SKM_PONTA_REDONDA, SKM_JUNCAO_REDONDA));
  };
  for (const int lado : {16, 20, 36, 48, 64}) {
    for (const std::int64_t agora : {0, 130, 480, 777}) {
      auto feito = motor::TImagem::Criar(lado, lado, CorComAlfa(fundo, 255));
      auto referencia = motor::TImagem::Criar(lado, lado, CorComAlfa(fundo, 255));
      ASSERT_TRUE(feito && referencia);
      quadro.Desenhar(feito->Superficie(), {0, 0, lado, lado}, agora);
      // The stroke is a tenth of the side, at least 2: 16 and 20 give 2, 36 gives 3, 48 gives 4,
      // 64 gives 6. The radius takes half the stroke off so the ring stays inside the square.
      const int w = lado / 10 > 1 ? lado / 10 : 2;
      const double raio = (lado - w) / 2.0, c = lado / 2.0;
      arco(referencia->Superficie(), trilha, w, 0, 360, c, c, raio);
      // The head starts 135° before angle 0, turns with the phase and sweeps half a circle over
      // the track.
      arco(referencia->Superficie(), cor, w, 360 * FaseCarregando(agora, 0) - 135, 180, c, c, raio);
      int maior = 0;
      double soma = 0;
      for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x)
          for (int d = 0; d < 24; d += 8) {
            const int dif = std::abs(Canal(feito->Pixel(x, y), d) - Canal(referencia->Pixel(x, y), d));
            maior = std::max(maior, dif);
            soma += dif;
          }
      EXPECT_LE(maior, 24) << lado << " px at " << agora << ": an edge pixel differs by more than anti-aliasing";
      EXPECT_LE(soma / (3.0 * lado * lado), 1.5) << lado << " px at " << agora;
      EXPECT_NE(feito->Pixel(lado / 2, w / 2), CorComAlfa(fundo, 255)) << "the ring was drawn";
    }
  }
}

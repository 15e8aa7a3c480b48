#include <gtest/gtest.h>

#include "controles/base/ControleBase.h"
#include "controles/base/EscalaTela.h"

TEST(EscalaTela, EixosMapeiamConformeAsAncorasEVoltam) {
  struct Caso {
    int a0, a1;
    double fator;
    bool fim, comeco;
    int p1, p0;
    int b0, b1;
  } casos[] = {
      {10, 30, 2, false, false, 200, 100, 20, 60},     // neither: the centre moves, 20 × 200 / 100 = 40
      {10, 30, 2, false, true, 200, 100, 20, 60},      // start: scaled position and size
      {10, 30, 1.5, true, false, 300, 100, 165, 195},  // end: scaled right margin (105), scaled size
      {10, 30, 1.5, true, true, 300, 100, 15, 195},    // both: both margins scale, the span stretches
      {5, 15, 1.25, false, true, 125, 100, 6, 19},     // 6.25 -> 6, 18.75 -> 19: size 13
      {1, 3, 0.5, false, true, 50, 100, 0, 2},         // 0.5 -> 0 and 1.5 -> 2: ties to even
  };
  for (auto& c : casos) {
    int b0 = 0, b1 = 0;
    EixoEscalado(c.a0, c.a1, b1, b0, c.fator, c.fim, c.comeco, c.p1, c.p0);
    EXPECT_EQ(b0, c.b0) << c.a0 << "-" << c.a1 << " x" << c.fator;
    EXPECT_EQ(b1, c.b1) << c.a0 << "-" << c.a1 << " x" << c.fator;
    int a0 = 0, a1 = 0;
    EixoDesescalado(b0, b1, a1, a0, c.fator, c.fim, c.comeco, c.p1, c.p0);
    if (c.fator >= 1) {
      EXPECT_EQ(a0, c.a0) << "back from " << b0 << "-" << b1;
      EXPECT_EQ(a1, c.a1) << "back from " << b0 << "-" << b1;
    }
  }
}

namespace {
class TBloco : public TControleGraficoC {
public:
  using TControleGraficoC::TControleGraficoC;
  int Raio = 7;

protected:
  void EscalarMedidas(int AM, int AD) override { EscalarValor(Raio, AM, AD); }
};

struct TFormEscalado {
  TFormulario form{nullptr};
  TBloco* esquerda;
  TBloco* esticado;
  TBloco* direita;
  TBloco* topo;
  TEscalaTelaC* escala;
  TFormEscalado() {
    form.SetBounds(0, 0, 600, 484);
    form.Font().SetHeight(-11);
    auto novo = [&](TRetangulo AR, TAncoras AA) {
      auto* b = TComponente::Criar<TBloco>(&form);
      b->SetBoundsRect(AR);
      b->SetAnchors(AA);
      b->SetParent(&form);
      return b;
    };
    topo = novo({0, 0, 600, 34}, akLeft | akTop);
    topo->SetAlign(alTop);
    esquerda = novo({10, 50, 110, 80}, akLeft | akTop);
    esticado = novo({20, 100, 580, 130}, akLeft | akTop | akRight);
    direita = novo({480, 150, 580, 180}, akRight | akTop);
    direita->Font().SetHeight(-12);
    escala = TComponente::Criar<TEscalaTelaC>(&form);
    escala->Iniciar();
  }
};
}  // namespace

TEST(EscalaTela, RedimensionarDaZoomProporcionalEVoltarNaoDeriva) {
  TFormEscalado f;
  EXPECT_DOUBLE_EQ(f.escala->FatorAplicado(), 1.0);
  f.form.SetClientSize(900, 726);
  EXPECT_DOUBLE_EQ(f.escala->FatorAplicado(), 1.5);
  EXPECT_EQ(f.esquerda->BoundsRect(), (TRetangulo{15, 75, 165, 120}));
  EXPECT_EQ(f.esticado->BoundsRect(), (TRetangulo{30, 150, 870, 195})) << "both margins scale, the span stretches";
  EXPECT_EQ(f.direita->BoundsRect(), (TRetangulo{720, 225, 870, 270})) << "scaled right margin and width";
  EXPECT_EQ(f.topo->Height(), 51);
  EXPECT_EQ(f.esquerda->Raio, 11) << "library sizes go through the scale registry: 10.5 away from zero";
  EXPECT_EQ(f.form.Font().Height(), -17) << "-16.5 rounds away from zero";
  EXPECT_EQ(f.direita->Font().Height(), -18);
  EXPECT_EQ(f.form.Perform(CM_OBTERFATOR), 1500);
  // The form's font changed last, so the controls ask the form again for their factor.
  EXPECT_DOUBLE_EQ(f.esquerda->FatorJanela(), 1.5);

  f.form.SetClientSize(600, 484);
  EXPECT_DOUBLE_EQ(f.escala->FatorAplicado(), 1.0);
  EXPECT_EQ(f.esquerda->BoundsRect(), (TRetangulo{10, 50, 110, 80}));
  EXPECT_EQ(f.esticado->BoundsRect(), (TRetangulo{20, 100, 580, 130}));
  EXPECT_EQ(f.direita->BoundsRect(), (TRetangulo{480, 150, 580, 180}));
  EXPECT_EQ(f.topo->Height(), 34);
  EXPECT_EQ(f.esquerda->Raio, 7) << "and come back exactly";
  EXPECT_EQ(f.form.Font().Height(), -11);
  EXPECT_EQ(f.direita->Font().Height(), -12);
}

TEST(EscalaTela, ManterProporcaoUsaAMenorRazaoEFatoresSaoLimitados) {
  TFormEscalado f;
  f.form.SetClientSize(900, 484);
  EXPECT_DOUBLE_EQ(f.escala->FatorAplicado(), 1.0) << "the smaller ratio";
  EXPECT_EQ(f.esticado->BoundsRect(), (TRetangulo{20, 100, 880, 130})) << "anchors still follow the width";
  EXPECT_EQ(f.direita->BoundsRect(), (TRetangulo{780, 150, 880, 180}));
  f.form.SetClientSize(300, 242);
  EXPECT_DOUBLE_EQ(f.escala->FatorAplicado(), 1.0) << "never below FatorMinimo";
  f.escala->SetManterProporcao(false);
  f.form.SetClientSize(900, 605);
  EXPECT_DOUBLE_EQ(f.escala->FatorAplicado(), 1.25) << "height alone";
  // Below the 0.02 threshold only the placement runs.
  int passes = f.escala->Aplicacoes();
  f.form.SetClientSize(900, 610);
  EXPECT_EQ(f.escala->Aplicacoes(), passes);
  EXPECT_DOUBLE_EQ(f.escala->FatorAplicado(), 1.25);
}

TEST(EscalaTela, ControleMovidoOuRedimensionadoPorSiGuardaONovoDesign) {
  TFormEscalado f;
  f.form.SetClientSize(900, 726);
  // User code moves a control while zoomed: its new place becomes its design.
  f.esquerda->SetBounds(30, 90, 150, 45);
  f.form.SetClientSize(600, 484);
  EXPECT_EQ(f.esquerda->BoundsRect(), (TRetangulo{20, 60, 120, 90}));
  // A control that resized itself reports it through the form.
  f.esquerda->SetBounds(20, 60, 140, 30);
  AvisarLimitesMudaram(f.esquerda);
  EXPECT_EQ(f.escala->DesignDe(f.esquerda), (TRetangulo{20, 60, 160, 90}));
  f.escala->RemoverDoSnapshot(f.esquerda);
  EXPECT_TRUE(f.escala->DesignDe(f.esquerda).Vazio());
  // A control freed is forgotten.
  f.direita->Liberar();
  f.form.SetClientSize(900, 726);
  EXPECT_EQ(f.esticado->BoundsRect(), (TRetangulo{30, 150, 870, 195}));
}

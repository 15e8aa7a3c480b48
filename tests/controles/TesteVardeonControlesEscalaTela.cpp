#include <X11/Xatom.h>
#include <gtest/gtest.h>

#include <string>

#include "TesteControle.h"
#include "controles/base/ControleBase.h"
#include "controles/base/EscalaTela.h"
#include "controles/lista/ScrollBox.h"
#include "controles/simples/Rotulo.h"
#include "plataforma/AoSair.h"

// Xlib after the project's headers: its macros (None, Bool) would break them.
#include <X11/Xlib.h>

#include "plataforma/janelas/ConexaoX11.h"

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

TEST(EscalaTela, RolagemVoltaEscaladaEOsFilhosRolados) {
  TFormEscalado f;
  f.escala->Liberar();  // a second one, started with the box scrolled
  auto* caixa = TComponente::Criar<TScrollBoxC>(&f.form);
  caixa->SetBounds(200, 200, 200, 100);
  caixa->SetParent(&f.form);
  std::vector<TBloco*> linhas;
  for (int i = 0; i < 10; ++i) {
    auto* b = TComponente::Criar<TBloco>(&f.form);
    b->SetBounds(0, i * 30, 150, 30);
    b->SetParent(caixa);
    linhas.push_back(b);
  }
  caixa->IrPara(60);
  ASSERT_EQ(caixa->Posicao(), 60);
  ASSERT_EQ(linhas[3]->Top(), 30);
  auto* escala = TComponente::Criar<TEscalaTelaC>(&f.form);
  escala->Iniciar();
  EXPECT_EQ(escala->DesignDe(linhas[3]), (TRetangulo{0, 90, 150, 120})) << "the design is at the origin";
  EXPECT_EQ(escala->DesignDe(caixa->Barra()), caixa->Barra()->BoundsRect()) << "the box's bar does not scroll";

  f.form.SetClientSize(900, 726);
  ASSERT_DOUBLE_EQ(escala->FatorAplicado(), 1.5);
  EXPECT_EQ(caixa->Posicao(), 90) << "60 at 1.0 is 90 at 1.5";
  for (int i : {0, 3, 9})
    EXPECT_EQ(linhas[size_t(i)]->BoundsRect(), (TRetangulo{0, i * 45 - 90, 225, i * 45 - 45})) << "line " << i;

  f.form.SetClientSize(600, 484);
  EXPECT_EQ(caixa->Posicao(), 60);
  for (int i : {0, 3, 9})
    EXPECT_EQ(linhas[size_t(i)]->BoundsRect(), (TRetangulo{0, i * 30 - 60, 150, i * 30 - 30})) << "line " << i;

  // Scrolled by the user between two zooms: the lines are where the scroll put them, not moved by
  // someone else, and their design stays.
  caixa->IrPara(30);
  f.form.SetClientSize(900, 726);
  EXPECT_EQ(escala->DesignDe(linhas[3]), (TRetangulo{0, 90, 150, 120}));
  EXPECT_EQ(caixa->Posicao(), 45);
  EXPECT_EQ(linhas[3]->Top(), 3 * 45 - 45);
}

TEST(EscalaTela, RotuloComAutoLarguraSeAjustaDepoisDeColocado) {
  TFormEscalado f;
  f.escala->Liberar();
  auto* rotulo = TComponente::Criar<TRotuloC>(&f.form);
  rotulo->SetParent(&f.form);
  rotulo->SetTexto("Atualização concluída com sucesso");
  rotulo->SetAutoLargura(true);
  const int larguraTexto = rotulo->LarguraDoTexto();
  ASSERT_GT(larguraTexto, 100);
  // Narrower than its text in the design: the zoom's placement alone would keep that.
  rotulo->SetBounds(10, 200, 60, 20);
  auto* escala = TComponente::Criar<TEscalaTelaC>(&f.form);
  escala->Iniciar();

  f.form.SetClientSize(900, 726);
  ASSERT_DOUBLE_EQ(escala->FatorAplicado(), 1.5);
  EXPECT_EQ(rotulo->Left(), 15);
  EXPECT_EQ(rotulo->Width(), rotulo->LarguraDoTexto()) << "fitted to the text at the zoomed font";
  EXPECT_GT(rotulo->Width(), larguraTexto);
  EXPECT_EQ(escala->DesignDe(rotulo).Left, 10) << "the design keeps its place";

  f.form.SetClientSize(600, 484);
  EXPECT_EQ(rotulo->BoundsRect().Left, 10);
  EXPECT_EQ(rotulo->Width(), larguraTexto) << "back at the design font";
}

// A display change applies the zoom at once: the desktop's resources get a new Xft.dpi on the
// private X server, and then the screen reports a new size. The form keeps its size, so the
// pass only places the controls again: a control nudged 2 pixels (too little to count as moved
// by someone else) goes back to where its design puts it.
class EscalaTelaExibicao : public TesteControle {
protected:
  EscalaTelaExibicao() { EntradaX = true; }
};

TEST_F(EscalaTelaExibicao, MudancaDaTelaAplicaOZoom) {
  auto* bloco = TComponente::Criar<TControleComJanela>(&Form);
  bloco->SetBounds(40, 30, 100, 50);
  bloco->SetParent(&Form);
  auto* escala = TComponente::Criar<TEscalaTelaC>(&Form);
  escala->Iniciar();
  Display* d = Usuario->D;
  const Window raiz = DefaultRootWindow(d);
  for (const char* mudanca : {"dpi", "tela"}) {
    SCOPED_TRACE(mudanca);
    bloco->SetBounds(42, 30, 100, 50);
    if (std::string(mudanca) == "dpi") {
      const std::string recursos = "Xft.dpi:\t144\n";
      XChangeProperty(d, raiz, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(recursos.data()), int(recursos.size()));
    } else {
      // What a monitor or resolution change reports: the root window's new size.
      XEvent e{};
      e.xconfigure.type = ConfigureNotify;
      e.xconfigure.event = raiz;
      e.xconfigure.window = raiz;
      e.xconfigure.width = 1600;
      e.xconfigure.height = 900;
      XSendEvent(d, raiz, False, StructureNotifyMask, &e);
    }
    XFlush(d);
    EXPECT_TRUE(EsperarAte([&] { return bloco->Left() == 40; })) << "the control stayed at " << bloco->Left();
  }
  EXPECT_DOUBLE_EQ(escala->FatorAplicado(), 1.0);
}

// A shown form resized the way a person or a window manager does it: the server changes the
// window and tells the form. The zoom resizes the form by its scale and gives it back the size
// it was given, and the server reports each of those sizes in its turn; the form must not take
// the notice of a size it asked for and has already replaced as a new size from the user, or
// each notice would start another zoom.
class EscalaTelaRedimensionada : public TesteControle {
protected:
  EscalaTelaRedimensionada() { EntradaX = true; }

  // Lets the form take every notice its own requests bring back from the server, and whatever
  // those lead to, until a turn of the loop asks the server nothing more.
  bool Assentar() {
    Display* d = TConexaoX11::DaInterface()->D();
    for (int volta = 0; volta < 50; ++volta) {
      XSync(d, False);
      const unsigned long antes = NextRequest(d);
      TLacoEventos::Atual().ProcessarMensagens();
      if (NextRequest(d) == antes) return true;
    }
    return false;
  }

  TTamanho TamanhoNoServidor() {
    Window raiz;
    int x = 0, y = 0;
    unsigned largura = 0, altura = 0, borda = 0, profundidade = 0;
    XGetGeometry(Usuario->D, Window(Form.Nativa()->Identificador()), &raiz, &x, &y, &largura, &altura, &borda,
                 &profundidade);
    return {int(largura), int(altura)};
  }
};

TEST_F(EscalaTelaRedimensionada, CadaMudancaDoUsuarioDaUmZoomEOTamanhoFica) {
  Form.SetClientSize(600, 484);
  auto novo = [&](TRetangulo AR, TAncoras AA) {
    auto* c = Novo<TControleComJanela>(nullptr, AR);
    c->SetAnchors(AA);
    return c;
  };
  TControle* esquerda = novo({10, 50, 110, 80}, akLeft | akTop);
  TControle* esticado = novo({20, 100, 580, 130}, akLeft | akTop | akRight);
  TControle* direita = novo({480, 150, 580, 180}, akRight | akTop);
  ASSERT_TRUE(Assentar());
  auto* escala = TComponente::Criar<TEscalaTelaC>(&Form);
  escala->Iniciar();
  ASSERT_DOUBLE_EQ(escala->FatorAplicado(), 1.0);
  // A zoom started again by the notices of its own pass starts another with each of them, and
  // the loop never runs dry: the first pass beyond those expected switches the zoom off, so that
  // the fault ends the test instead of flooding the server.
  int limite = 0;
  Form.OnResize = [&](TControle*) {
    if (escala->Aplicacoes() > limite) escala->SetAtivo(false);
  };
  const TAoSair soltar([this] { Form.OnResize = nullptr; });  // the form outlives this test's locals

  struct Caso {
    int largura, altura;
    double fator;
    int zooms;
    TRetangulo esquerda, esticado, direita;
  } casos[] = {
      {900, 726, 1.5, 1, {15, 75, 165, 120}, {30, 150, 870, 195}, {720, 225, 870, 270}},
      {1200, 968, 2.0, 1, {20, 100, 220, 160}, {40, 200, 1160, 260}, {960, 300, 1160, 360}},
      {600, 484, 1.0, 1, {10, 50, 110, 80}, {20, 100, 580, 130}, {480, 150, 580, 180}},
      // Wider only: the proportions hold the factor, the anchors follow the width.
      {900, 484, 1.0, 0, {10, 50, 110, 80}, {20, 100, 880, 130}, {780, 150, 880, 180}},
  };
  const Window janela = Window(Form.Nativa()->Identificador());
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.largura) + "x" + std::to_string(c.altura));
    const int antes = escala->Aplicacoes();
    limite = antes + c.zooms;
    XResizeWindow(Usuario->D, janela, unsigned(c.largura), unsigned(c.altura));
    Usuario->Sincronizar();
    ASSERT_TRUE(EsperarAte([&] {
      return escala->Aplicacoes() != antes || (Form.ClientWidth() == c.largura && Form.ClientHeight() == c.altura);
    })) << "the form never heard of the new size";
    EXPECT_TRUE(Assentar()) << "the form kept asking the server for sizes";
    EXPECT_EQ(escala->Aplicacoes() - antes, c.zooms);
    ASSERT_TRUE(escala->Ativo()) << "the zoom started itself again";
    EXPECT_DOUBLE_EQ(escala->FatorAplicado(), c.fator);
    EXPECT_EQ(Form.ClientWidth(), c.largura);
    EXPECT_EQ(Form.ClientHeight(), c.altura);
    EXPECT_EQ(TamanhoNoServidor(), (TTamanho{c.largura, c.altura})) << "the window on the screen";
    EXPECT_EQ(esquerda->BoundsRect(), c.esquerda);
    EXPECT_EQ(esticado->BoundsRect(), c.esticado);
    EXPECT_EQ(direita->BoundsRect(), c.direita);
  }
}

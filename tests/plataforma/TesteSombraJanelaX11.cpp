// The form's drop shadow: its pixels, and on a real X server the window it takes with and without a
// compositing manager (a stand-in that only owns the manager's selection: what a program can see).
#include <gtest/gtest.h>

#include "plataforma/janelas/Formulario.h"
#include "plataforma/janelas/JanelaSobreposta.h"
#include "plataforma/janelas/SombraJanela.h"
#include "plataforma/motor/FuncoesMotor.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <string>
#include <vector>

#include "comum/EntradaX.h"
#include "comum/EsperaNoLaco.h"
#include "comum/ServidorX.h"

namespace {

::testing::Environment* const kAmbienteX = ::testing::AddGlobalTestEnvironment(new TAmbienteX);

int Alfa(const TBitmap32& AB, int AX, int AY) { return int(AB.Pixel(AX, AY) >> 24); }

TEST(SombraJanela, ImagemEscureceOMargemEDeixaOClienteTransparente) {
  const TMargensSombraJanela m = MargensDaSombraDaJanela();
  ASSERT_FALSE(m.Vazia());
  EXPECT_GT(m.Base, m.Topo) << "the shadow falls below";
  EXPECT_EQ(m.Esquerda, m.Direita);
  const auto b = ImagemDaSombraDaJanela({200, 100}, m);
  ASSERT_TRUE(b && !b->Vazio());
  ASSERT_EQ(b->Largura(), 200 + m.Esquerda + m.Direita);
  ASSERT_EQ(b->Altura(), 100 + m.Topo + m.Base);
  const TRetangulo cliente = TRetangulo::DeTamanho(m.Esquerda, m.Topo, 200, 100);
  int transparentes = 0, pretos = 0;
  for (int y = 0; y < b->Altura(); ++y)
    for (int x = 0; x < b->Largura(); ++x) {
      if (cliente.Contem({x, y})) transparentes += b->Pixel(x, y) == 0;
      pretos += (b->Pixel(x, y) & 0xFFFFFF) == 0;
    }
  EXPECT_EQ(transparentes, 200 * 100) << "the form's own pixels go there";
  EXPECT_EQ(pretos, b->Largura() * b->Altura()) << "premultiplied black: only the opacity varies";
  // Fading outwards on every side, and darker below than above.
  const int meioX = cliente.Left + 100, meioY = cliente.Top + 50;
  struct TLado {
    const char* Nome;
    TPonto Perto, Longe;
  };
  const TLado lados[] = {{"left", {cliente.Left - 1, meioY}, {cliente.Left - m.Esquerda + 2, meioY}},
                         {"right", {cliente.Right, meioY}, {cliente.Right + m.Direita - 3, meioY}},
                         {"top", {meioX, cliente.Top - 1}, {meioX, 1}},
                         {"bottom", {meioX, cliente.Bottom}, {meioX, cliente.Bottom + m.Base - 3}}};
  for (const TLado& l : lados) {
    SCOPED_TRACE(l.Nome);
    EXPECT_GT(Alfa(*b, l.Perto.X, l.Perto.Y), Alfa(*b, l.Longe.X, l.Longe.Y));
    EXPECT_GT(Alfa(*b, l.Perto.X, l.Perto.Y), 20);
  }
  EXPECT_GT(Alfa(*b, meioX, cliente.Bottom + 2), Alfa(*b, meioX, cliente.Top - 3));
  EXPECT_EQ(Alfa(*b, 0, 0), 0) << "nothing at the far corner";
  EXPECT_EQ(Alfa(*b, b->Largura() - 1, b->Altura() - 1), 0);
}

// A compositing manager as a program sees one: the owner of _NET_WM_CM_S0, on a connection of its
// own. Released at the end, so the other tests of the server find none.
class TCompositorFalso {
public:
  TCompositorFalso() : FD(XOpenDisplay(nullptr)) {
    if (!FD) return;
    FSelecao = XInternAtom(FD, "_NET_WM_CM_S0", False);
    FJanela = XCreateSimpleWindow(FD, DefaultRootWindow(FD), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(FD, FSelecao, FJanela, CurrentTime);
    XSync(FD, False);
  }
  ~TCompositorFalso() {
    if (!FD) return;
    XSetSelectionOwner(FD, FSelecao, None, CurrentTime);
    XDestroyWindow(FD, FJanela);
    XCloseDisplay(FD);
  }
  TCompositorFalso(const TCompositorFalso&) = delete;
  TCompositorFalso& operator=(const TCompositorFalso&) = delete;
  bool Ok() const { return FD && FJanela; }

private:
  Display* FD;
  Atom FSelecao = 0;
  Window FJanela = 0;
};

// A control that remembers where the mouse last reached it.
class TAlvo : public TControle {
public:
  using TControle::TControle;
  TPonto Ultimo{-1, -1};
  void Paint() override { Canvas().Preencher(ClientRect(), Color()); }
  void MouseMove(TShiftState, int AX, int AY) override { Ultimo = {AX, AY}; }
};

class SombraJanelaX11 : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Servidor.Ok()) << Servidor.Descricao();
    ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO));
    Form.SetBorderStyle(bsNone);
    Form.SetBounds(200, 150, 320, 200);
    Form.SetColor(clWhite);
    Alvo = TComponente::Criar<TAlvo>(&Form);
    Alvo->SetBoundsRect({40, 30, 140, 90});
    Alvo->SetColor(clRed);
    Alvo->SetParent(&Form);
  }
  Window Janela() const { return Window(Form.Nativa()->Identificador()); }
  XWindowAttributes Atributos() {
    XWindowAttributes a{};
    XGetWindowAttributes(Usuario.D, Janela(), &a);
    return a;
  }
  std::vector<long> Extensoes() {
    std::vector<long> v;
    Atom tipo;
    int formato = 0;
    unsigned long n = 0, resto;
    unsigned char* dados = nullptr;
    if (XGetWindowProperty(Usuario.D, Janela(), XInternAtom(Usuario.D, "_GTK_FRAME_EXTENTS", False), 0, 16, False,
                           XA_CARDINAL, &tipo, &formato, &n, &resto, &dados) == Success &&
        dados && formato == 32)
      for (unsigned long i = 0; i < n; ++i) v.push_back(reinterpret_cast<long*>(dados)[i]);
    if (dados) XFree(dados);
    return v;
  }
  std::vector<TRetangulo> FormaDeEntrada() {
    int n = 0, ordem = 0;
    XRectangle* r = XShapeGetRectangles(Usuario.D, Janela(), ShapeInput, &n, &ordem);
    std::vector<TRetangulo> v;
    for (int i = 0; i < n; ++i) v.push_back(TRetangulo::DeTamanho(r[i].x, r[i].y, r[i].width, r[i].height));
    if (r) XFree(r);
    return v;
  }
  TPonto NaTela() {
    Window filho;
    int x = 0, y = 0;
    XTranslateCoordinates(Usuario.D, Janela(), DefaultRootWindow(Usuario.D), 0, 0, &x, &y, &filho);
    return {x, y};
  }
  // The pointer over a point of the client area reaches the control there at the right place.
  void ConferirPonteiro() {
    Usuario.Mover(200 + 50, 150 + 40);
    EXPECT_TRUE(EsperarAte([&] {
      return Alvo->Ultimo == TPonto{10, 10};
    })) << "reached at "
        << Alvo->Ultimo.X << "," << Alvo->Ultimo.Y;
  }

  TServidorX Servidor{false};
  TUsuarioX Usuario;
  TFormulario Form{nullptr};
  TAlvo* Alvo = nullptr;
};

TEST_F(SombraJanelaX11, SemCompositorAJanelaFicaComoSempre) {
  Form.SetSombraJanela(true);
  Form.Show();
  ASSERT_TRUE(EsperarAte([&] { return Usuario.PixelDaTela(200 + 50, 150 + 40) == 0xFF0000; }));
  EXPECT_FALSE(Form.Nativa()->ComSombra());
  const XWindowAttributes a = Atributos();
  EXPECT_EQ(a.depth, DefaultDepth(Usuario.D, DefaultScreen(Usuario.D)));
  EXPECT_EQ(a.visual, DefaultVisual(Usuario.D, DefaultScreen(Usuario.D)));
  EXPECT_EQ(TRetangulo::DeTamanho(NaTela().X, NaTela().Y, a.width, a.height), (TRetangulo{200, 150, 520, 350}));
  EXPECT_TRUE(Extensoes().empty());
  EXPECT_EQ(FormaDeEntrada(), (std::vector<TRetangulo>{{0, 0, 320, 200}})) << "the whole window takes input";
  // Turning the shadow off again changes nothing either: the same window stays.
  const Window antes = Janela();
  Form.SetSombraJanela(false);
  EXPECT_EQ(Janela(), antes);
  ConferirPonteiro();
}

TEST_F(SombraJanelaX11, ComCompositorJanelaArgbComMargemExtensoesEEntradaSoNoCliente) {
  TCompositorFalso compositor;
  ASSERT_TRUE(compositor.Ok());
  const TMargensSombraJanela m = MargensDaSombraDaJanela();
  Form.Show();
  EXPECT_FALSE(Form.Nativa()->ComSombra()) << "not asked for";
  Form.SetSombraJanela(true);
  ASSERT_TRUE(Form.Nativa()->ComSombra()) << "made again with the shadow";
  ASSERT_TRUE(EsperarAte([&] { return Atributos().depth == 32; }));
  ASSERT_TRUE(EsperarAte([&] { return Usuario.PixelDaTela(200 + 50, 150 + 40) == 0xFF0000; }))
      << "the client area shows where it was";
  const XWindowAttributes a = Atributos();
  EXPECT_EQ(a.depth, 32);
  EXPECT_NE(a.colormap, DefaultColormap(Usuario.D, DefaultScreen(Usuario.D))) << "a colormap of its own";
  EXPECT_EQ(TRetangulo::DeTamanho(NaTela().X, NaTela().Y, a.width, a.height),
            (TRetangulo{200 - m.Esquerda, 150 - m.Topo, 520 + m.Direita, 350 + m.Base}));
  EXPECT_EQ(Extensoes(), (std::vector<long>{m.Esquerda, m.Direita, m.Topo, m.Base})) << "left, right, top, bottom";
  EXPECT_EQ(FormaDeEntrada(), (std::vector<TRetangulo>{TRetangulo::DeTamanho(m.Esquerda, m.Topo, 320, 200)}));
  // The form itself is unchanged: its place, its client area, the coordinates of its events.
  EXPECT_EQ(Form.BoundsRect(), (TRetangulo{200, 150, 520, 350}));
  EXPECT_EQ(Form.ClientRect(), (TRetangulo{0, 0, 320, 200}));
  ConferirPonteiro();
  // What paints over the form from another thread places itself by the client area too.
  const auto sobreposta = TJanelaSobreposta::Criar(false);
  ASSERT_TRUE(sobreposta);
  TPonto tela;
  ASSERT_TRUE(sobreposta->ParaTela(Janela(), {50, 40}, tela));
  EXPECT_EQ(tela, (TPonto{250, 190}));

  // A new size moves the input shape with the client area.
  Form.SetBounds(200, 150, 400, 260);
  EXPECT_TRUE(EsperarAte([&] {
    return FormaDeEntrada() == std::vector<TRetangulo>{TRetangulo::DeTamanho(m.Esquerda, m.Topo, 400, 260)};
  }));
  EXPECT_TRUE(EsperarAte([&] { return Atributos().width == 400 + m.Esquerda + m.Direita; }));
  EXPECT_EQ(Form.BoundsRect(), (TRetangulo{200, 150, 600, 410}));

  Form.SetSombraJanela(false);
  EXPECT_FALSE(Form.Nativa()->ComSombra());
  // The new window is made on the form's own connection: seen from here once the server took it.
  EXPECT_TRUE(EsperarAte([&] { return Atributos().depth == DefaultDepth(Usuario.D, DefaultScreen(Usuario.D)); }));
  EXPECT_TRUE(Extensoes().empty());
}

}  // namespace

// GoogleTest before Xlib: Xlib's macros (None, Bool) would break GoogleTest's headers.
#include <gtest/gtest.h>

#include "plataforma/janelas/Formulario.h"
#include "plataforma/janelas/JanelaSobreposta.h"
#include "plataforma/motor/FuncoesMotor.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "comum/EntradaX.h"
#include "comum/EsperaNoLaco.h"
#include "comum/ServidorX.h"

namespace {

using namespace std::chrono_literals;

::testing::Environment* const kAmbienteX = ::testing::AddGlobalTestEnvironment(new TAmbienteX);

// The test's user, who also reads the windows' properties and places back from the server.
class TUsuario : public TUsuarioX {
public:
  // Reads up to 64 items of a 32-bit property. Xlib returns format-32 data as an array of long,
  // which is why the items can be read as Atom. A missing property, another format or a failed
  // read gives an empty vector, and the returned buffer is freed in every case.
  std::vector<Atom> Atomos(Window AW, const char* APropriedade) {
    std::vector<Atom> v;
    Atom tipo;
    int formato;
    unsigned long n = 0, resto;
    unsigned char* dados = nullptr;
    if (XGetWindowProperty(D, AW, XInternAtom(D, APropriedade, False), 0, 64, False, AnyPropertyType, &tipo, &formato,
                           &n, &resto, &dados) == Success &&
        dados && formato == 32)
      for (unsigned long i = 0; i < n; ++i) v.push_back(reinterpret_cast<Atom*>(dados)[i]);
    if (dados) XFree(dados);
    return v;
  }
  // Returns the raw bytes of a property of up to 1024 32-bit units. n counts items, so the text is
  // exact for 8-bit properties such as the UTF-8 names read here, and an empty string means the
  // property is missing.
  std::string Texto(Window AW, const char* APropriedade) {
    Atom tipo;
    int formato;
    unsigned long n = 0, resto;
    unsigned char* dados = nullptr;
    std::string s;
    if (XGetWindowProperty(D, AW, XInternAtom(D, APropriedade, False), 0, 1024, False, AnyPropertyType, &tipo, &formato,
                           &n, &resto, &dados) == Success &&
        dados)
      s.assign(reinterpret_cast<char*>(dados), n);
    if (dados) XFree(dados);
    return s;
  }
  // A text property as a program that knows only the ICCCM names reads it (STRING or
  // COMPOUND_TEXT, converted here to UTF-8); "(none)" when missing or unconvertible.
  std::string TextoIcccm(Window AW, bool AIcone) {
    XTextProperty p{};
    // Returns early when the property is absent, so p.value is freed only on the path that got it.
    if (!(AIcone ? XGetWMIconName(D, AW, &p) : XGetWMName(D, AW, &p))) return "(none)";
    char** lista = nullptr;
    int n = 0;
    std::string s = "(none)";
    // Anything other than exactly one converted string leaves "(none)", so a caption that failed
    // to convert shows up plainly in the comparison.
    if (Xutf8TextPropertyToTextList(D, &p, &lista, &n) == Success && n == 1) s = lista[0];
    if (lista) XFreeStringList(lista);
    XFree(p.value);
    return s;
  }
  TPonto PosicaoNaTela(Window AW) {
    Window filho;
    int x = 0, y = 0;
    // Translating the window's own (0,0) to the root gives its screen position even when a window
    // manager has reparented it into a frame.
    XTranslateCoordinates(D, AW, DefaultRootWindow(D), 0, 0, &x, &y, &filho);
    return {x, y};
  }
  // Where the window is on the screen, and its size.
  TRetangulo RetanguloNaTela(Window AW) {
    Window raiz;
    int x, y;
    unsigned largura = 0, altura = 0, borda, profundidade;
    // XGetGeometry's x and y are relative to the parent, so only the size is kept and the position
    // comes from PosicaoNaTela.
    XGetGeometry(D, AW, &raiz, &x, &y, &largura, &altura, &borda, &profundidade);
    const TPonto p = PosicaoNaTela(AW);
    return TRetangulo::DeTamanho(p.X, p.Y, int(largura), int(altura));
  }
  bool TemEstado(Window AW, const char* AEstado) {
    // Looks the atom up in the window's current _NET_WM_STATE list, as the window manager
    // publishes it.
    const auto e = Atomos(AW, "_NET_WM_STATE");
    return std::find(e.begin(), e.end(), XInternAtom(D, AEstado, False)) != e.end();
  }
};

class TBloco : public TControle {
public:
  using TControle::TControle;
  std::vector<std::string>* Diario = nullptr;
  // Sum of the wheel deltas received; one step of button 4 must bring it to 120.
  int Rodas = 0;
  void Paint() override { Canvas().Preencher(ClientRect(), Color()); }
  void MouseEnter() override { Anotar("entrou"); }
  void MouseLeave() override { Anotar("saiu"); }
  void MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) override {
    Anotar(AS & ssDouble ? "duplo" : "baixo");
    // Unlike the other overrides, this one also calls the base; the movement test further down
    // relies on an OnMouseDown handler set on a TBloco.
    TControle::MouseDown(AB, AS, AX, AY);
  }
  void MouseUp(TBotaoMouse, TShiftState, int, int) override { Anotar("cima"); }
  void Click() override { Anotar("clique"); }
  bool DoMouseWheel(TShiftState, int ADelta, TPonto) override {
    Rodas += ADelta;
    return true;
  }
  void Anotar(const std::string& AS) {
    if (Diario) Diario->push_back(Name() + " " + AS);
  }
};

// Owned by the form and parented to it, with the parent set last so the block arrives in its final
// rectangle and colour.
TBloco* NovoBloco(TFormulario& AF, TRetangulo AR, TCor ACor, const char* ANome) {
  auto* b = TComponente::Criar<TBloco>(&AF);
  b->SetName(ANome);
  b->SetBoundsRect(AR);
  b->SetColor(ACor);
  b->SetParent(&AF);
  return b;
}

std::uint32_t Rgb24(TCor AC) { return PixelDe(AC) & 0xFFFFFF; }

// Formats a rectangle as "left,top WxH" for failure messages.
std::string Texto(const TRetangulo& AR) {
  return std::to_string(AR.Left) + "," + std::to_string(AR.Top) + " " + std::to_string(AR.Width()) + "x" +
         std::to_string(AR.Height());
}

// A panel along the top of the screen that reserves its height, so the work area is not the
// whole screen.
Window NovoPainel(Display* AD, int AAltura) {
  // The panel spans the full screen width at the top; its _NET_WM_STRUT reservation makes a window
  // manager take AAltura off the work area.
  const int largura = DisplayWidth(AD, DefaultScreen(AD));
  Window p = XCreateSimpleWindow(AD, DefaultRootWindow(AD), 0, 0, unsigned(largura), unsigned(AAltura), 0, 0, 0);
  Atom doca = XInternAtom(AD, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(AD, p, XInternAtom(AD, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&doca), 1);
  long reserva[4] = {0, 0, AAltura, 0};  // left, right, top, bottom
  XChangeProperty(AD, p, XInternAtom(AD, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(reserva), 4);
  XMapWindow(AD, p);
  // Flushed so the window manager sees the panel before the test starts polling the work area.
  XFlush(AD);
  return p;
}

}  // namespace

TEST(JanelasX11, FormularioSemBordaCentradoMostraOQueOsControlesPintaram) {
  TServidorX servidor(false);
  ASSERT_TRUE(servidor.Ok()) << servidor.Descricao();
  ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO));
  TUsuario usuario;
  TFormulario form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetPosition(poScreenCenter);
  form.SetCaption("Orbanta Atualização");
  // Centring 600 x 484 on the 1280 x 1024 screen gives (1280-600)/2 = 340 and (1024-484)/2 = 270,
  // the offsets used for every screen pixel below.
  form.SetClientSize(600, 484);
  form.SetColor(Rgb(0x1F, 0x35, 0x52));
  // corpo leaves a one-pixel ring of the form's colour, and vermelho covers form pixels 100..299
  // by 100..179.
  NovoBloco(form, TRetangulo::DeTamanho(1, 1, 598, 482), Rgb(0xF8, 0xF9, 0xFB), "corpo");
  NovoBloco(form, TRetangulo::DeTamanho(100, 100, 200, 80), clRed, "vermelho");
  form.Show();
  Window w = form.Nativa()->Identificador();
  // Form pixel (150,120) is inside the red block, so once it shows on screen the form has been
  // mapped and painted.
  ASSERT_TRUE(EsperarAte([&] { return usuario.PixelDaTela(340 + 150, 270 + 120) == Rgb24(clRed); }));
  XWindowAttributes a;
  XGetWindowAttributes(usuario.D, w, &a);
  EXPECT_EQ(a.width, 600);
  EXPECT_EQ(a.height, 484);
  EXPECT_EQ(usuario.PosicaoNaTela(w), (TPonto{340, 270})) << "centred on the 1280 x 1024 screen";
  EXPECT_EQ(usuario.Texto(w, "_NET_WM_NAME"), "Orbanta Atualização");
  // What the screen shows is the form's buffer.
  for (auto [x, y] : {std::pair{0, 0}, {599, 483}, {1, 1}, {100, 100}, {299, 179}, {300, 180}, {450, 300}})
    EXPECT_EQ(usuario.PixelDaTela(340 + x, 270 + y), form.Buffer().Pixel(x, y) & 0xFFFFFF) << x << "," << y;
  // The sampled points straddle each edge: (299,179) is the block's last pixel, (300,180) is
  // already body, and (0,0) is on the ring.
  EXPECT_EQ(usuario.PixelDaTela(340, 270), Rgb24(Rgb(0x1F, 0x35, 0x52)));
}

TEST(JanelasX11, TituloLegivelPorQuemLeSoONomeIcccm) {
  TServidorX servidor(false);
  ASSERT_TRUE(servidor.Ok()) << servidor.Descricao();
  TUsuario usuario;
  TFormulario form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetBounds(10, 10, 200, 100);
  form.Show();
  const Window w = form.Nativa()->Identificador();
  // Latin-1 letters (a STRING property), a sign beyond Latin-1 (COMPOUND_TEXT), plain ASCII.
  for (const std::string titulo : {"Orbanta Atualização - 1", "Preço: € 10 — ok", "Orbanta - 2"}) {
    form.SetCaption(titulo);
    // Poll until the new caption is on the server, then read the ICCCM names once, each converted
    // to UTF-8 on this side.
    EXPECT_TRUE(EsperarAte([&] { return usuario.Texto(w, "_NET_WM_NAME") == titulo; })) << titulo;
    EXPECT_EQ(usuario.TextoIcccm(w, false), titulo) << "WM_NAME";
    EXPECT_EQ(usuario.TextoIcccm(w, true), titulo) << "WM_ICON_NAME";
  }
}

TEST(JanelasX11, PassagemPressaoCapturaEDuploCliquePorEventosReais) {
  TServidorX servidor(false);
  ASSERT_TRUE(servidor.Ok()) << servidor.Descricao();
  TUsuario usuario;
  std::vector<std::string> diario;
  TFormulario form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetBounds(100, 100, 300, 200);
  auto* a = NovoBloco(form, TRetangulo::DeTamanho(10, 10, 50, 50), clRed, "a");
  auto* b = NovoBloco(form, TRetangulo::DeTamanho(100, 10, 50, 50), clBlue, "b");
  a->Diario = b->Diario = &diario;
  form.Show();
  // Form pixel (30,30) is inside a, which sits at screen 110..159 because the form is at
  // (100,100).
  ASSERT_TRUE(EsperarAte([&] { return usuario.PixelDaTela(130, 130) == Rgb24(clRed); }));

  // Screen (130,130) is over a. The later (220,130) is over b, which starts at screen x 200.
  usuario.Mover(130, 130);
  ASSERT_TRUE(EsperarAte([&] { return a->MouseSobre(); }));
  usuario.Botao(1, true);
  ASSERT_TRUE(EsperarAte([&] { return a->MouseCapture(); }));
  usuario.Mover(220, 130);  // over b, button still down
  ASSERT_TRUE(EsperarAte([&] { return b->MouseSobre(); }));
  usuario.Botao(1, false);
  ASSERT_TRUE(EsperarAte([&] { return !a->MouseCapture(); }));
  EXPECT_EQ(diario, (std::vector<std::string>{"a entrou", "a baixo", "a saiu", "b entrou", "a cima"}))
      << "released outside: no click";
  diario.clear();

  // Two press-release pairs are sent back to back. The second press is quick enough, at the same
  // spot, to count as a double press, and each release on b gives a click.
  for (int i = 0; i < 2; ++i) {
    usuario.Botao(1, true);
    usuario.Botao(1, false);
  }
  ASSERT_TRUE(EsperarAte([&] { return diario.size() >= 6; }));
  EXPECT_EQ(diario, (std::vector<std::string>{"b baixo", "b cima", "b clique", "b duplo", "b cima", "b clique"}));

  // Button 4 is the wheel's upward step in X; one step brings b's total to 120.
  usuario.Botao(4, true);
  usuario.Botao(4, false);
  ASSERT_TRUE(EsperarAte([&] { return b->Rodas == 120; }));
  // (900,900) is outside the form's 100..399 by 100..299, so the pointer leaves both b and the
  // window.
  usuario.Mover(900, 900);  // out of the window
  ASSERT_TRUE(EsperarAte([&] { return !b->MouseSobre(); }));
  EXPECT_EQ(diario.back(), "b saiu");
}

TEST(JanelasX11, MovimentoDoSistemaSemGerenciadorSegueOPonteiro) {
  TServidorX servidor(false);
  ASSERT_TRUE(servidor.Ok()) << servidor.Descricao();
  TUsuario usuario;
  TFormulario form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetBounds(100, 100, 300, 200);
  // A 30-pixel bar along the form's top; pressing it starts the system move from its handler.
  auto* barra = NovoBloco(form, TRetangulo::DeTamanho(0, 0, 300, 30), clBlue, "barra");
  bool baixou = false;
  barra->OnMouseDown = [&](TControle*, TBotaoMouse, TShiftState, int, int) {
    form.IniciarMovimentoSistema();
    baixou = true;
  };
  form.Show();
  ASSERT_TRUE(EsperarAte([&] { return usuario.PixelDaTela(110, 110) == Rgb24(clBlue); }));
  // Screen (150,110) is form point (50,10), inside the bar.
  usuario.Mover(150, 110);
  ASSERT_TRUE(EsperarAte([&] { return barra->MouseSobre(); }));
  usuario.Botao(1, true);
  ASSERT_TRUE(EsperarAte([&] { return baixou; })) << "the press never reached the bar";
  // The pointer moves by (50,30) from the press, so the form must follow to (100+50, 100+30) =
  // (150,130) even with no window manager.
  usuario.Mover(200, 140);
  ASSERT_TRUE(EsperarAte([&] { return form.Left() == 150 && form.Top() == 130; })) << form.Left() << "," << form.Top();
  usuario.Botao(1, false);
  // Released: the pointer leaves the bar for the form's body instead of dragging the form.
  usuario.Mover(260, 200);
  EXPECT_TRUE(EsperarAte([&] { return form.MouseSobre(); }))
      << "the form still follows the pointer: at " << form.Left() << "," << form.Top();
  EXPECT_EQ(form.Left(), 150);
  // The native window's position must agree with the form's Left and Top.
  EXPECT_EQ(usuario.PosicaoNaTela(form.Nativa()->Identificador()), (TPonto{150, 130}));
}

TEST(JanelasX11, ComGerenciadorSemMolduraTituloNoTopoFecharMoverEMinimizar) {
  TServidorX servidor(true);
  ASSERT_TRUE(servidor.Ok()) << servidor.Descricao();
  TUsuario usuario;
  TFormulario form(nullptr);
  form.SetBorderStyle(bsNone);
  // Centring 300 x 200 on the 1280 x 1024 screen puts the window at (490,412), with (640,512) in
  // its middle.
  form.SetPosition(poScreenCenter);
  form.SetFormStyle(fsStayOnTop);
  form.SetCaption("Orbanta Atualização");
  form.SetClientSize(300, 200);
  form.SetColor(clBlue);
  int consultas = 0;
  form.OnCloseQuery = [&](TFormulario*, bool& APode) {
    ++consultas;
    APode = false;
  };
  int pressoes = 0;
  form.OnMouseDown = [&](TControle*, TBotaoMouse, TShiftState, int, int) {
    form.IniciarMovimentoSistema();
    ++pressoes;
  };
  form.Show();
  Window w = form.Nativa()->Identificador();
  ASSERT_TRUE(EsperarAte([&] { return usuario.PixelDaTela(640, 512) == Rgb24(clBlue); }))
      << std::hex << usuario.PixelDaTela(640, 512) << std::dec << " estado " << form.WindowState() << " window at "
      << usuario.PosicaoNaTela(w).X << "," << usuario.PosicaoNaTela(w).Y << " form " << form.Left() << ","
      << form.Top();
  // The window manager publishes four frame extents; all of them being zero means it added no
  // frame.
  ASSERT_TRUE(EsperarAte([&] { return usuario.Atomos(w, "_NET_FRAME_EXTENTS").size() == 4; }));
  for (Atom v : usuario.Atomos(w, "_NET_FRAME_EXTENTS")) EXPECT_EQ(v, 0u) << "no frame or title bar";
  EXPECT_EQ(usuario.PosicaoNaTela(w), (TPonto{490, 412}));
  EXPECT_EQ(usuario.Texto(w, "_NET_WM_NAME"), "Orbanta Atualização");
  Atom acima = XInternAtom(usuario.D, "_NET_WM_STATE_ABOVE", False);
  // fsStayOnTop shows up as _NET_WM_STATE_ABOVE once the window manager has processed it.
  ASSERT_TRUE(EsperarAte([&] {
    auto e = usuario.Atomos(w, "_NET_WM_STATE");
    return std::find(e.begin(), e.end(), acima) != e.end();
  }));

  // A close request from the window manager goes through the close query, which refuses it.
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(usuario.D, "_NET_CLOSE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[1] = 1;
  // Sent to the root window, where the window manager listens for substructure requests; the
  // expected query count shows it reaches the form as a close.
  XSendEvent(usuario.D, DefaultRootWindow(usuario.D), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(usuario.D);
  ASSERT_TRUE(EsperarAte([&] { return consultas == 1; }));
  // The query refused, so the form is still visible.
  EXPECT_TRUE(form.Visible());

  // The system move runs through the window manager's move protocol.
  usuario.Mover(520, 420);
  ASSERT_TRUE(EsperarAte([&] { return form.MouseSobre(); }));
  usuario.Botao(1, true);
  ASSERT_TRUE(EsperarAte([&] { return pressoes == 1; })) << "the press never reached the form";
  // The window manager takes the pointer some time after the request; until then motion goes
  // to the form. Nudge the pointer until the window starts to follow it.
  int passo = 0;
  ASSERT_TRUE(EsperarAte([&] {
    // Alternates between x 521 and 522 so that every iteration produces real motion.
    usuario.Mover(521 + passo++ % 2, 421);
    return usuario.PosicaoNaTela(w) != TPonto{490, 412};
  })) << "the window manager never started the move";
  // From the press at (520,420) this is a move of (80,50), so the window must end at (490+80,
  // 412+50) = (570,462).
  usuario.Mover(600, 470);
  ASSERT_TRUE(EsperarAte([&] {
    return usuario.PosicaoNaTela(w) == TPonto{570, 462};
  })) << "at "
      << usuario.PosicaoNaTela(w).X << "," << usuario.PosicaoNaTela(w).Y;
  usuario.Botao(1, false);
  // After the release, the window must stay where the move left it.
  ASSERT_TRUE(EsperarAte([&] {
    return usuario.PosicaoNaTela(w) == TPonto{570, 462};
  })) << "at "
      << usuario.PosicaoNaTela(w).X << "," << usuario.PosicaoNaTela(w).Y;
  EXPECT_TRUE(EsperarAte([&] { return form.Left() == 570 && form.Top() == 462; }));

  // Minimizing is confirmed through WM_STATE, whose first item becomes IconicState once the window
  // manager has iconified the window.
  form.SetWindowState(wsMinimized);
  Atom wmState = XInternAtom(usuario.D, "WM_STATE", False);
  ASSERT_TRUE(EsperarAte([&] {
    Atom tipo;
    int formato;
    unsigned long n = 0, resto;
    unsigned char* dados = nullptr;
    long estado = -1;
    if (XGetWindowProperty(usuario.D, w, wmState, 0, 2, False, wmState, &tipo, &formato, &n, &resto, &dados) ==
            Success &&
        dados && n)
      estado = reinterpret_cast<long*>(dados)[0];
    if (dados) XFree(dados);
    return estado == IconicState;
  }));
}

// Maximizing covers the work area, and restoring gives the form its rectangle back; the
// form's bounds follow the window. With a window manager the work area is the screen less a
// panel's reservation, and the window carries the maximized states.
void ConferirMaximizarERestaurar(bool AComGerenciador) {
  TServidorX servidor(AComGerenciador);
  ASSERT_TRUE(servidor.Ok()) << servidor.Descricao();
  TUsuario usuario;
  // Without a window manager the work area is whatever TTela reports. With one, a 40-pixel panel
  // at the top makes it (0,40) with a size of 1280 x (1024-40) = 984.
  TRetangulo area = TTela::AreaDeTrabalho();
  Window painel = 0;
  if (AComGerenciador) {
    painel = NovoPainel(usuario.D, 40);
    area = TRetangulo::DeTamanho(0, 40, 1280, 984);
    // Waits for the panel's reservation to take effect before anything is maximized.
    ASSERT_TRUE(EsperarAte([&] { return TTela::AreaDeTrabalho() == area; })) << Texto(TTela::AreaDeTrabalho());
  }
  TFormulario form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetBounds(200, 150, 300, 200);
  form.Show();
  const Window w = form.Nativa()->Identificador();
  const TRetangulo normal = TRetangulo::DeTamanho(200, 150, 300, 200);
  // The window must first be at its normal rectangle, so that the comparison after restoring means
  // something.
  ASSERT_TRUE(EsperarAte([&] { return usuario.RetanguloNaTela(w) == normal; })) << Texto(usuario.RetanguloNaTela(w));

  form.SetWindowState(wsMaximized);
  // Both the native window and the form's BoundsRect must reach the work area.
  EXPECT_TRUE(EsperarAte([&] { return usuario.RetanguloNaTela(w) == area && form.BoundsRect() == area; }))
      << "window " << Texto(usuario.RetanguloNaTela(w)) << ", form " << Texto(form.BoundsRect()) << ", area "
      << Texto(area);
  if (AComGerenciador) {
    EXPECT_TRUE(EsperarAte([&] {
      return usuario.TemEstado(w, "_NET_WM_STATE_MAXIMIZED_VERT") &&
             usuario.TemEstado(w, "_NET_WM_STATE_MAXIMIZED_HORZ");
    }));
  }

  form.SetWindowState(wsNormal);
  EXPECT_TRUE(EsperarAte([&] { return usuario.RetanguloNaTela(w) == normal && form.BoundsRect() == normal; }))
      << "window " << Texto(usuario.RetanguloNaTela(w)) << ", form " << Texto(form.BoundsRect());
  if (AComGerenciador) {
    // Restoring must also drop the maximized state from the window.
    EXPECT_FALSE(usuario.TemEstado(w, "_NET_WM_STATE_MAXIMIZED_VERT"));
  }
  if (painel) XDestroyWindow(usuario.D, painel);
}

TEST(JanelasX11, ComGerenciadorMaximizarCobreAAreaDeTrabalhoERestaurarDevolveORetangulo) {
  ConferirMaximizarERestaurar(true);
}

TEST(JanelasX11, SemGerenciadorMaximizarCobreAAreaDeTrabalhoERestaurarDevolveORetangulo) {
  ConferirMaximizarERestaurar(false);
}

TEST(JanelasX11, SobrepostaPintadaPorOutraThreadEnquantoAInterfaceEstaBloqueada) {
  TServidorX servidor(false);
  ASSERT_TRUE(servidor.Ok()) << servidor.Descricao();
  TUsuario usuario;
  TFormulario form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetBounds(100, 100, 300, 200);
  form.SetColor(clWhite);
  int cliques = 0;
  // Counts presses that reach the form; at the end, one click must pass through the overlay.
  form.OnMouseDown = [&](TControle*, TBotaoMouse, TShiftState, int, int) { ++cliques; };
  form.Show();
  ASSERT_TRUE(EsperarAte([&] { return usuario.PixelDaTela(175, 175) == 0xFFFFFF; }));
  unsigned long janelaForm = form.Nativa()->Identificador();

  // etapa orders the two threads: 0 until the painter is ready, -1 if it has no overlay, 10 once
  // ready, 1 when this thread blocks, 2 when the three frames are done, and 3 when the test ends.
  std::atomic<int> etapa{0};
  std::vector<std::uint32_t> vistos;
  // Whatever the test's outcome, the painter is released and joined.
  struct TJuntar {
    std::thread& t;
    std::atomic<int>& etapa;
    ~TJuntar() {
      etapa = 3;
      if (t.joinable()) t.join();
    }
  };
  std::thread pintor;
  TJuntar juntar{pintor, etapa};
  pintor = std::thread([&] {
    auto sobreposta = TJanelaSobreposta::Criar(false);
    if (!sobreposta) {
      etapa = -1;
      return;
    }
    TUsuario olho;  // reads the screen from this thread
    etapa = 10;
    while (etapa == 10) std::this_thread::sleep_for(1ms);
    // Any value but 1 here means the test is already ending, so the painter leaves without
    // painting.
    if (etapa != 1) return;
    // The user-interface thread is blocked now: paint frames of alternating colours.
    for (std::uint32_t cor : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) {
      auto quadro = TBitmap32::Criar(50, 50, cor);
      TPonto tela;
      // Form point (50,50) maps to screen (150,150). The 50 x 50 frame then covers screen
      // 150..199, which includes the sampled (175,175).
      sobreposta->ParaTela(janelaForm, {50, 50}, tela);
      sobreposta->Atualizar(*quadro, tela);
      // The overlay is mapped and raised above the form only for the first frame; later frames
      // just replace its pixels.
      if (!sobreposta->NaTela()) {
        sobreposta->Mostrar();
        sobreposta->ColocarAcimaDe(janelaForm);
      }
      XSync(olho.D, False);
      std::uint32_t visto = 0;
      // Polls up to 500 times, 2 ms apart (about one second), until the screen pixel matches the
      // frame's colour without its alpha. The last value seen is recorded either way, so a frame
      // that never appeared shows up in the comparison.
      for (int i = 0; i < 500 && visto != (cor & 0xFFFFFF); ++i) {
        visto = olho.PixelDaTela(175, 175);
        std::this_thread::sleep_for(2ms);
      }
      vistos.push_back(visto);
    }
    int esperado = 1;
    // Moves etapa from 1 to 2 only if the test is still waiting. The overlay then stays shown
    // until etapa reaches 3, so the click below runs with the overlay on top of the form.
    if (!etapa.compare_exchange_strong(esperado, 2)) return;
    while (etapa < 3) std::this_thread::sleep_for(1ms);
    sobreposta->Ocultar();
  });
  while (etapa == 0) std::this_thread::sleep_for(1ms);  // the overlay exists (or failed)
  ASSERT_NE(etapa, -1) << "no overlay window";
  // From here this thread neither processes messages nor paints. vistos is read only after this
  // thread sees 2, which the painter sets after its last push_back.
  etapa = 1;
  // Blocked: no message is processed here while the painter works.
  AguardarAte([&] { return etapa != 1; }, 5s, 1ms);
  ASSERT_EQ(etapa, 2) << "the painter could not work while this thread was blocked";
  EXPECT_EQ(vistos, (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF}));

  // The overlay lets clicks through to the form beneath it.
  usuario.Mover(175, 175);
  // The click lands at screen (175,175), inside the overlay that is still shown, and must reach
  // the form underneath.
  usuario.Botao(1, true);
  usuario.Botao(1, false);
  EXPECT_TRUE(EsperarAte([&] { return cliques == 1; }));
}

TEST(JanelasX11, PerguntaSobreJanelaJaDestruidaNaoDerrubaOProcesso) {
  TServidorX servidor(false);
  ASSERT_TRUE(servidor.Ok()) << servidor.Descricao();
  auto sobreposta = TJanelaSobreposta::Criar(false);
  ASSERT_NE(sobreposta, nullptr);
  unsigned long janela = 0;
  {
    TFormulario form(nullptr);
    form.SetBounds(10, 10, 50, 50);
    form.Show();
    janela = form.Nativa()->Identificador();
    // A predicate that is never true just lets the loop run for the given wait, so the window has
    // been shown before the form is destroyed.
    EsperarAte([] { return false; }, 50);
  }
  TPonto tela;
  // Each query about the destroyed window must answer false, and the calls that follow must return
  // normally, without an X error ending the process.
  EXPECT_FALSE(sobreposta->Minimizada(janela));
  EXPECT_FALSE(sobreposta->Mapeada(janela));
  EXPECT_FALSE(sobreposta->ParaTela(janela, {0, 0}, tela));
  sobreposta->ColocarAcimaDe(janela);
  sobreposta->ProcessarEventos();
}

TEST(JanelasX11, EstadoDaTeclaEPosicaoDoCursorVemDoDisplay) {
  TServidorX servidor(false);
  ASSERT_TRUE(servidor.Ok()) << servidor.Descricao();
  TUsuario usuario;
  usuario.Mover(321, 234);
  XSync(usuario.D, False);
  // Mover only sends the request; XSync and the polling let the server and TTela agree on the
  // position.
  EXPECT_TRUE(EsperarAte([] { return TTela::PosicaoDoCursor() == TPonto{321, 234}; }));
  EXPECT_FALSE(TTela::TeclaPressionada(vkEscape));
  usuario.Tecla(XK_Escape, true);
  // Each key change is followed by Sincronizar and a poll, since the key state is read back from
  // the display.
  usuario.Sincronizar();
  EXPECT_TRUE(EsperarAte([] { return TTela::TeclaPressionada(vkEscape); }));
  usuario.Tecla(XK_Escape, false);
  usuario.Sincronizar();
  EXPECT_TRUE(EsperarAte([] { return !TTela::TeclaPressionada(vkEscape); }));
}

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "plataforma/janelas/ConexaoX11.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/janelas/JanelaNativa.h"
#include "plataforma/janelas/SolturaX11.h"
#include "plataforma/janelas/SombraJanela.h"

namespace {

class TJanelaNativaX11;

// The forms' windows of this thread, and the loop source that feeds them their events.
struct TDespachoX11 {
  std::shared_ptr<TConexaoX11> Conexao;
  std::unordered_map<Window, TJanelaNativaX11*> Janelas;
  std::unordered_map<unsigned, Cursor> Cursores;  // font cursors, made once per shape
  std::uint32_t Fonte = 0;
  // The display as last seen: the root window's size (a monitor or resolution change resizes
  // it) and the desktop's dots per inch (the Xft.dpi of its resources).
  int LarguraTela = 0, AlturaTela = 0;
  int Dpi = 0;
};

TDespachoX11& Despacho() {
  thread_local TDespachoX11 d;
  return d;
}

void ProcessarEventos();

std::uint32_t MkDe(unsigned int AEstado) {
  std::uint32_t mk = 0;
  if (AEstado & Button1Mask) mk |= mkEsquerdo;
  if (AEstado & Button2Mask) mk |= mkMeio;
  if (AEstado & Button3Mask) mk |= mkDireito;
  if (AEstado & ShiftMask) mk |= mkShift;
  if (AEstado & ControlMask) mk |= mkControle;
  return mk;
}

TShiftState ShiftDe(unsigned int AEstado) {
  TShiftState s = 0;
  if (AEstado & ShiftMask) s |= ssShift;
  if (AEstado & ControlMask) s |= ssCtrl;
  if (AEstado & Mod1Mask) s |= ssAlt;
  return s;
}

std::uint32_t TeclaDe(KeySym AK) {
  switch (AK) {
    case XK_Escape:
      return vkEscape;
    case XK_Return:
    case XK_KP_Enter:
      return vkEnter;
    case XK_Tab:
    case XK_ISO_Left_Tab:
      return vkTab;
    case XK_BackSpace:
      return vkRetrocesso;
    case XK_space:
      return vkEspaco;
    case XK_Left:
      return vkEsquerda;
    case XK_Right:
      return vkDireita;
    case XK_Up:
      return vkAcima;
    case XK_Down:
      return vkAbaixo;
    case XK_Home:
      return vkInicio;
    case XK_End:
      return vkFim;
    case XK_Page_Up:
      return vkPaginaAcima;
    case XK_Page_Down:
      return vkPaginaAbaixo;
    case XK_Delete:
      return vkDelete;
    case XK_Shift_L:
    case XK_Shift_R:
      return vkShift;
    case XK_Control_L:
    case XK_Control_R:
      return vkControle;
    case XK_Alt_L:
    case XK_Alt_R:
      return vkAlt;
    case XK_F4:
      return vkF4;
    default:
      break;
  }
  if (AK >= XK_a && AK <= XK_z) return std::uint32_t('A' + (AK - XK_a));
  if (AK >= XK_A && AK <= XK_Z) return std::uint32_t(AK);
  if (AK >= XK_0 && AK <= XK_9) return std::uint32_t(AK);
  if (AK >= XK_F1 && AK <= XK_F12) return 0x70 + std::uint32_t(AK - XK_F1);
  return 0;
}

// The window sizes this program asked the server for, oldest first, while their notices come
// back. The server reports each size it was asked for, in order: after asking for one size and
// then another, the first notice tells of a size already replaced, and taken as the window's
// size it would undo the later request (a form that zooms on every new size would zoom again on
// each such notice, and again on the notices of that zoom). A size nobody here asked for is the
// user's or the window manager's, and is news.
class TPedidosDeTamanho {
public:
  void Pedir(TTamanho ATamanho) {
    // A window manager may answer a request with another size, or not at all.
    if (FPedidos.size() == kMaximo) FPedidos.erase(FPedidos.begin());
    FPedidos.push_back(ATamanho);
  }

  // Whether a reported size is one this program asked for and has since replaced by a request
  // still on its way.
  bool Superado(TTamanho ATamanho) {
    auto it = std::find(FPedidos.begin(), FPedidos.end(), ATamanho);
    if (it == FPedidos.end()) {
      FPedidos.clear();
      return false;
    }
    // The requests before it have had their answer. It stays: a window manager that frames the
    // window reports the same size twice (the server's notice and its own).
    FPedidos.erase(FPedidos.begin(), it);
    return FPedidos.size() > 1;
  }

private:
  static constexpr std::size_t kMaximo = 16;
  std::vector<TTamanho> FPedidos;
};

class TJanelaNativaX11 final : public TJanelaNativa {
public:
  TJanelaNativaX11(TFormulario& AForm, std::shared_ptr<TConexaoX11> AC) : FForm(AForm), FC(std::move(AC)) {
    Display* d = FC->D();
    XSetWindowAttributes a{};
    a.background_pixmap = None;  // the buffer covers everything: no flash of a background
    a.bit_gravity = NorthWestGravity;
    a.event_mask = ExposureMask | StructureNotifyMask | PropertyChangeMask | ButtonPressMask | ButtonReleaseMask |
                   PointerMotionMask | EnterWindowMask | LeaveWindowMask | KeyPressMask | KeyReleaseMask |
                   FocusChangeMask;
    unsigned long campos = CWBackPixmap | CWBitGravity | CWEventMask;
    int profundidade = CopyFromParent;
    Visual* visual = nullptr;  // CopyFromParent
    XVisualInfo argb{};
    // The shadow needs the desktop to show through its margin: a visual with alpha, which only
    // a compositing manager honours. Without one the window stays exactly as it always was.
    if (AForm.SombraJanela() && TTela::ComposicaoAtiva() &&
        XMatchVisualInfo(d, DefaultScreen(d), 32, TrueColor, &argb)) {
      FMargens = MargensDaSombraDaJanela();
      FMapaDeCores = XCreateColormap(d, FC->Raiz(), argb.visual, AllocNone);
      a.colormap = FMapaDeCores;
      a.border_pixel = 0;  // a window of another depth than its parent's needs its own of both
      campos |= CWColormap | CWBorderPixel;
      profundidade = argb.depth;
      visual = argb.visual;
      FVisual = argb.visual;
      FProfundidade = argb.depth;
    } else {
      FVisual = DefaultVisual(d, DefaultScreen(d));
      FProfundidade = DefaultDepth(d, DefaultScreen(d));
    }
    TRetangulo r = FMargens.Janela(AForm.BoundsRect());
    FJanela = XCreateWindow(d, FC->Raiz(), r.Left, r.Top, std::max(r.Width(), 1), std::max(r.Height(), 1), 0,
                            profundidade, InputOutput, visual, campos, &a);
    if (!FMargens.Vazia()) {
      // Window managers and compositors read the margin as not part of the window: they place,
      // snap and tile by the client area. The margin also lets every click through.
      long extensoes[4] = {FMargens.Esquerda, FMargens.Direita, FMargens.Topo, FMargens.Base};
      XChangeProperty(d, FJanela, FC->Atomo("_GTK_FRAME_EXTENTS"), XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(extensoes), 4);
      DefinirFormaDeEntrada(AForm.BoundsRect());
    }
    Atom excluir = FC->Atomo("WM_DELETE_WINDOW");
    XSetWMProtocols(d, FJanela, &excluir, 1);
    XClassHint classe{const_cast<char*>("orbanta"), const_cast<char*>("Orbanta")};
    XSetClassHint(d, FJanela, &classe);
    XWMHints wm{};
    wm.flags = InputHint | StateHint;
    wm.input = True;
    wm.initial_state = NormalState;
    XSetWMHints(d, FJanela, &wm);
    DefinirDicasDoAmbiente();
    FGc = XCreateGC(d, FJanela, 0, nullptr);
    Despacho().Janelas[FJanela] = this;
    DefinirDicasDeTamanho(r);
    FSoltura = std::make_unique<TSolturaX11>(
        *FC, FJanela,
        TSolturaX11::TDestino{[this](TPonto AP) { return FForm.AceitaArquivosEm(NoCliente(AP)); },
                              [this](TPonto AP, const std::vector<std::string>& AArquivos) {
                                return FForm.EntradaArquivos(NoCliente(AP), AArquivos);
                              }});
  }

  ~TJanelaNativaX11() override {
    Despacho().Janelas.erase(FJanela);
    XFreeGC(FC->D(), FGc);
    XDestroyWindow(FC->D(), FJanela);
    if (FMapaDeCores) XFreeColormap(FC->D(), FMapaDeCores);
    XFlush(FC->D());
  }

  bool ComSombra() const override { return !FMargens.Vazia(); }

  void Mostrar() override {
    XMapRaised(FC->D(), FJanela);
    // Without a window manager the position given at creation holds; with one, ask again
    // after mapping so a placement policy does not move a centred form.
    TRetangulo r = FMargens.Janela(FForm.BoundsRect());
    XMoveWindow(FC->D(), FJanela, r.Left, r.Top);
    FMapeada = true;
    AplicarNoTopo();
    XFlush(FC->D());
  }

  void Ocultar() override {
    FMapeada = false;
    XWithdrawWindow(FC->D(), FJanela, DefaultScreen(FC->D()));
    XFlush(FC->D());
  }

  void Minimizar() override {
    XIconifyWindow(FC->D(), FJanela, DefaultScreen(FC->D()));
    XFlush(FC->D());
  }

  void Maximizar(bool AMaximizar) override {
    if (FC->Suporta("_NET_WM_STATE_MAXIMIZED_VERT")) {
      EstadoNet(AMaximizar, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
    } else if (AMaximizar) {
      FRestaurar = FForm.BoundsRect();
      FForm.SetBoundsRect(TTela::AreaDeTrabalho());
    } else if (!FRestaurar.Vazio()) {
      FForm.SetBoundsRect(FRestaurar);
    }
    XFlush(FC->D());
  }

  void DefinirTitulo(const std::string& ATitulo) override {
    Display* d = FC->D();
    XChangeProperty(d, FJanela, FC->Atomo("_NET_WM_NAME"), FC->Atomo("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(ATitulo.data()), int(ATitulo.size()));
    XChangeProperty(d, FJanela, FC->Atomo("_NET_WM_ICON_NAME"), FC->Atomo("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(ATitulo.data()), int(ATitulo.size()));
    DefinirNomesIcccm(ATitulo);
    XFlush(d);
  }

  void DefinirNoTopo(bool ANoTopo) override {
    FNoTopo = ANoTopo;
    AplicarNoTopo();
  }

  void DefinirSemBorda(bool ASemBorda) override {
    // The Motif hints are what window managers read to drop the frame and title bar.
    long dicas[5] = {2 /* decorations */, 0, ASemBorda ? 0 : 1, 0, 0};
    XChangeProperty(FC->D(), FJanela, FC->Atomo("_MOTIF_WM_HINTS"), FC->Atomo("_MOTIF_WM_HINTS"), 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(dicas), 5);
    XFlush(FC->D());
  }

  void DefinirLimites(const TRetangulo& AR) override {
    if (AR == FLimites) return;
    FLimites = AR;
    const TRetangulo j = FMargens.Janela(AR);
    DefinirDicasDeTamanho(j);
    FPedidos.Pedir({std::max(j.Width(), 1), std::max(j.Height(), 1)});
    XMoveResizeWindow(FC->D(), FJanela, j.Left, j.Top, std::max(j.Width(), 1), std::max(j.Height(), 1));
    if (!FMargens.Vazia()) DefinirFormaDeEntrada(AR);
    XFlush(FC->D());
  }

  void Apresentar(const TBitmap32& AB, const std::vector<TRetangulo>& AAreas) override {
    if (AB.Vazio()) return;
    Display* d = FC->D();
    XImage* img = XCreateImage(d, FVisual, unsigned(FProfundidade), ZPixmap, 0,
                               reinterpret_cast<char*>(const_cast<std::uint32_t*>(AB.Pixels())), AB.Largura(),
                               AB.Altura(), 32, AB.Passo());
    if (!img) return;
    for (auto& r : AAreas) {
      TRetangulo a = r.Intersecao(AB.Limites());
      if (!a.Vazio())
        XPutImage(d, FJanela, FGc, img, a.Left, a.Top, a.Left + FMargens.Esquerda, a.Top + FMargens.Topo, a.Width(),
                  a.Height());
    }
    img->data = nullptr;  // the pixels are the form's
    XDestroyImage(img);
    XFlush(d);
  }

  void IniciarMovimento(int AAcerto) override {
    Display* d = FC->D();
    Window raiz, filho;
    int rx, ry, wx, wy;
    unsigned int estado;
    XQueryPointer(d, FJanela, &raiz, &filho, &rx, &ry, &wx, &wy, &estado);
    if (FC->Suporta("_NET_WM_MOVERESIZE")) {
      int dir = 8;  // the protocol's directions: 0..7 edges clockwise from top-left, 8 move
      if (AAcerto == htEsquerda) dir = 7;
      if (AAcerto == htDireita) dir = 3;
      if (AAcerto == htTopo) dir = 1;
      if (AAcerto == htTopoEsquerda) dir = 0;
      if (AAcerto == htTopoDireita) dir = 2;
      if (AAcerto == htBase) dir = 5;
      if (AAcerto == htBaseEsquerda) dir = 6;
      if (AAcerto == htBaseDireita) dir = 4;
      XUngrabPointer(d, CurrentTime);
      XEvent e{};
      e.xclient.type = ClientMessage;
      e.xclient.window = FJanela;
      e.xclient.message_type = FC->Atomo("_NET_WM_MOVERESIZE");
      e.xclient.format = 32;
      e.xclient.data.l[0] = rx;
      e.xclient.data.l[1] = ry;
      e.xclient.data.l[2] = dir;
      e.xclient.data.l[3] = Button1;
      e.xclient.data.l[4] = 1;
      XSendEvent(d, FC->Raiz(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
      XFlush(d);
      return;
    }
    // No window manager: follow the pointer ourselves until the button is released.
    FMovendo = AAcerto;
    FInicioPonteiro = {rx, ry};
    FInicioJanela = FForm.BoundsRect();
    CapturarPonteiro(true);
  }

  void CapturarPonteiro(bool ACapturar) override {
    Display* d = FC->D();
    if (ACapturar)
      XGrabPointer(d, FJanela, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                   GrabModeAsync, None, None, CurrentTime);
    else if (!FMovendo)
      XUngrabPointer(d, CurrentTime);
    XFlush(d);
  }

  unsigned long Identificador() const override { return FJanela; }

  void DefinirIcones(const std::vector<std::unique_ptr<TBitmap32>>& AIcones) override {
    // _NET_WM_ICON holds, for each size, width, height and the pixels as straight (not
    // premultiplied) ARGB, one per 32-bit item; Xlib carries 32-bit items in longs.
    std::vector<long> dados;
    for (const auto& icone : AIcones) {
      if (!icone || icone->Vazio()) continue;
      dados.push_back(icone->Largura());
      dados.push_back(icone->Altura());
      for (int y = 0; y < icone->Altura(); ++y)
        for (int x = 0; x < icone->Largura(); ++x) dados.push_back(long(PixelDireto(icone->Pixel(x, y))));
    }
    Display* d = FC->D();
    if (dados.empty())
      XDeleteProperty(d, FJanela, FC->Atomo("_NET_WM_ICON"));
    else
      XChangeProperty(d, FJanela, FC->Atomo("_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(dados.data()), int(dados.size()));
    XFlush(d);
  }

  void AtualizarCursorDoForm() { FForm.AtualizarCursor(); }
  void ExibicaoMudou() { FForm.EntradaExibicao(); }

  void DefinirCursor(int ACursor) override {
    if (ACursor == FCursor) return;
    FCursor = ACursor;
    static constexpr unsigned formas[] = {
        XC_left_ptr,          XC_left_ptr,          XC_hand2, XC_fleur, XC_X_cursor, XC_fleur,
        XC_sb_h_double_arrow, XC_sb_v_double_arrow, XC_watch};
    unsigned forma = formas[std::clamp(ACursor, 0, int(std::size(formas)) - 1)];
    auto& cache = Despacho().Cursores;
    auto it = cache.find(forma);
    if (it == cache.end()) it = cache.emplace(forma, XCreateFontCursor(FC->D(), forma)).first;
    XDefineCursor(FC->D(), FJanela, it->second);
    XFlush(FC->D());
  }

  void Tratar(XEvent& AE) {
    if (FSoltura && FSoltura->Tratar(AE)) return;
    switch (AE.type) {
      case Expose: {
        const TRetangulo exposta =
            TRetangulo::DeTamanho(AE.xexpose.x, AE.xexpose.y, AE.xexpose.width, AE.xexpose.height);
        if (FMargens.Vazia()) {
          FForm.EntradaExposicao(exposta);
          break;
        }
        const TRetangulo cliente = FMargens.Cliente({0, 0, FLimites.Width() + FMargens.Esquerda + FMargens.Direita,
                                                     FLimites.Height() + FMargens.Topo + FMargens.Base});
        const TRetangulo dentro = exposta.Intersecao(cliente);
        if (!dentro.Vazio()) FForm.EntradaExposicao(dentro.Deslocado(-FMargens.Esquerda, -FMargens.Topo));
        if (dentro != exposta) PintarSombra();
        break;
      }
      case ConfigureNotify: {
        // The later request's own notice follows and tells where the window is.
        if (FPedidos.Superado({AE.xconfigure.width, AE.xconfigure.height})) break;
        Window filho;
        int x = 0, y = 0;
        XTranslateCoordinates(FC->D(), FJanela, FC->Raiz(), 0, 0, &x, &y, &filho);
        const TRetangulo antes = FLimites;
        FLimites = FMargens.Cliente(TRetangulo::DeTamanho(x, y, AE.xconfigure.width, AE.xconfigure.height));
        if (!FMargens.Vazia() && (FLimites.Width() != antes.Width() || FLimites.Height() != antes.Height())) {
          DefinirFormaDeEntrada(FLimites);
          PintarSombra();
        }
        FForm.EntradaLimites(FLimites);
        break;
      }
      case MotionNotify: {
        // Only the latest position matters.
        while (XCheckTypedWindowEvent(FC->D(), FJanela, MotionNotify, &AE)) {
        }
        if (FMovendo) {
          Arrastar(AE.xmotion.x_root, AE.xmotion.y_root);
          break;
        }
        FForm.EntradaMouse(TFormulario::tmMover, mbLeft, NoCliente({AE.xmotion.x, AE.xmotion.y}),
                           MkDe(AE.xmotion.state), AE.xmotion.time);
        break;
      }
      case ButtonPress:
      case ButtonRelease: {
        auto& b = AE.xbutton;
        if (FMovendo) {
          if (AE.type == ButtonRelease) {
            FMovendo = 0;
            CapturarPonteiro(false);
          }
          break;
        }
        if (b.button == Button4 || b.button == Button5) {
          if (AE.type == ButtonPress)
            FForm.EntradaRoda(b.button == Button4 ? 120 : -120, NoCliente({b.x, b.y}), MkDe(b.state));
          break;
        }
        TBotaoMouse botao = b.button == Button1 ? mbLeft : b.button == Button3 ? mbRight : mbMiddle;
        if (b.button > Button3) break;
        std::uint32_t este = botao == mbLeft ? mkEsquerdo : botao == mbRight ? mkDireito : mkMeio;
        std::uint32_t mk = MkDe(b.state);
        mk = AE.type == ButtonPress ? (mk | este) : (mk & ~este);
        FForm.EntradaMouse(AE.type == ButtonPress ? TFormulario::tmBaixo : TFormulario::tmCima, botao,
                           NoCliente({b.x, b.y}), mk, b.time);
        break;
      }
      case EnterNotify:
        FForm.EntradaMouse(TFormulario::tmMover, mbLeft, NoCliente({AE.xcrossing.x, AE.xcrossing.y}),
                           MkDe(AE.xcrossing.state), AE.xcrossing.time);
        break;
      case LeaveNotify:
        if (AE.xcrossing.mode == NotifyNormal) FForm.EntradaSaiu();
        break;
      case KeyPress:
      case KeyRelease: {
        KeySym k = XLookupKeysym(&AE.xkey, 0);
        std::uint32_t vk = TeclaDe(k);
        if (vk) FForm.EntradaTecla(AE.type == KeyPress, vk, ShiftDe(AE.xkey.state));
        break;
      }
      case ClientMessage:
        if (Atom(AE.xclient.data.l[0]) == FC->Atomo("WM_DELETE_WINDOW")) FForm.EntradaFechar();
        break;
      case UnmapNotify:
        if (FMapeada) FForm.EntradaEstado(wsMinimized);
        break;
      case MapNotify:
        FForm.EntradaEstado(wsNormal);
        AplicarNoTopo();
        break;
      default:
        break;
    }
  }

private:
  // A point of the window in the form's client coordinates.
  TPonto NoCliente(TPonto AP) const { return {AP.X - FMargens.Esquerda, AP.Y - FMargens.Topo}; }

  // Clicks on the shadow go to whatever lies beneath: the input shape is the client area only.
  void DefinirFormaDeEntrada(const TRetangulo& ACliente) {
    XRectangle r{short(FMargens.Esquerda), short(FMargens.Topo),
                 static_cast<unsigned short>(std::max(ACliente.Width(), 1)),
                 static_cast<unsigned short>(std::max(ACliente.Height(), 1))};
    XShapeCombineRectangles(FC->D(), FJanela, ShapeInput, 0, 0, &r, 1, ShapeSet, Unsorted);
  }

  // The margin's pixels: drawn whole (four strips) whenever the size changes or it is exposed.
  void PintarSombra() {
    const TTamanho cliente{std::max(FLimites.Width(), 1), std::max(FLimites.Height(), 1)};
    if (!FSombra || FSombra->Largura() != cliente.Largura + FMargens.Esquerda + FMargens.Direita ||
        FSombra->Altura() != cliente.Altura + FMargens.Topo + FMargens.Base)
      FSombra = ImagemDaSombraDaJanela(cliente, FMargens);
    if (!FSombra || FSombra->Vazio()) return;
    Display* d = FC->D();
    XImage* img =
        XCreateImage(d, FVisual, unsigned(FProfundidade), ZPixmap, 0, reinterpret_cast<char*>(FSombra->Pixels()),
                     FSombra->Largura(), FSombra->Altura(), 32, FSombra->Passo());
    if (!img) return;
    const int w = FSombra->Largura(), h = FSombra->Altura();
    const TRetangulo faixas[] = {{0, 0, w, FMargens.Topo},
                                 {0, h - FMargens.Base, w, h},
                                 {0, FMargens.Topo, FMargens.Esquerda, h - FMargens.Base},
                                 {w - FMargens.Direita, FMargens.Topo, w, h - FMargens.Base}};
    for (const TRetangulo& f : faixas)
      if (!f.Vazio()) XPutImage(d, FJanela, FGc, img, f.Left, f.Top, f.Left, f.Top, f.Width(), f.Height());
    img->data = nullptr;  // the pixels are FSombra's
    XDestroyImage(img);
    XFlush(d);
  }

  // What task bars, pagers and "end this unresponsive window" tools read to tie the window to
  // its process on its machine, and the type that makes the window manager treat the form as
  // an ordinary main window.
  // Taskbars and pagers that know only WM_NAME and WM_ICON_NAME read them as STRING (Latin-1)
  // or COMPOUND_TEXT, never as UTF-8: the title goes in whichever of the two holds it.
  void DefinirNomesIcccm(const std::string& ATitulo) {
    char* lista[] = {const_cast<char*>(ATitulo.c_str())};
    XTextProperty p{};
    const int perdidos = Xutf8TextListToTextProperty(FC->D(), lista, 1, XStdICCTextStyle, &p);
    const std::unique_ptr<unsigned char, int (*)(void*)> valor(perdidos >= 0 ? p.value : nullptr, XFree);
    if (perdidos == 0) {
      XSetWMName(FC->D(), FJanela, &p);
      XSetWMIconName(FC->D(), FJanela, &p);
      return;
    }
    // Outside a UTF-8 locale Xlib drops what its national character sets lack (a dash, most
    // symbols). Compound text can carry UTF-8 itself in an extended segment, which is what
    // Xlib writes in a UTF-8 locale: the whole title goes in one.
    std::string ct = "\x1b%G" + ATitulo + "\x1b%@";
    XTextProperty utf8{reinterpret_cast<unsigned char*>(ct.data()), FC->Atomo("COMPOUND_TEXT"), 8, ct.size()};
    XSetWMName(FC->D(), FJanela, &utf8);
    XSetWMIconName(FC->D(), FJanela, &utf8);
  }

  void DefinirDicasDoAmbiente() {
    Display* d = FC->D();
    char maquina[256] = {};
    if (gethostname(maquina, sizeof maquina - 1) == 0)
      XChangeProperty(d, FJanela, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<unsigned char*>(maquina), int(std::strlen(maquina)));
    long pid = long(getpid());
    XChangeProperty(d, FJanela, FC->Atomo("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);
    long tipo = long(FC->Atomo("_NET_WM_WINDOW_TYPE_NORMAL"));
    XChangeProperty(d, FJanela, FC->Atomo("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&tipo), 1);
  }

  static std::uint32_t PixelDireto(std::uint32_t AP) {
    const std::uint32_t a = AP >> 24;
    if (a == 0) return 0;
    if (a == 255) return AP;
    auto canal = [a](std::uint32_t AC) { return std::min<std::uint32_t>(255, (AC * 255 + a / 2) / a); };
    return (a << 24) | (canal((AP >> 16) & 0xFF) << 16) | (canal((AP >> 8) & 0xFF) << 8) | canal(AP & 0xFF);
  }

  void DefinirDicasDeTamanho(const TRetangulo& AR) {
    // Our own position: a window manager must not place the window itself.
    XSizeHints h{};
    h.flags = USPosition | PPosition | USSize | PSize;
    h.x = AR.Left, h.y = AR.Top, h.width = AR.Width(), h.height = AR.Height();
    XSetWMNormalHints(FC->D(), FJanela, &h);
  }

  void EstadoNet(bool AAdicionar, const char* AA, const char* AB = nullptr) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = FJanela;
    e.xclient.message_type = FC->Atomo("_NET_WM_STATE");
    e.xclient.format = 32;
    e.xclient.data.l[0] = AAdicionar ? 1 : 0;
    e.xclient.data.l[1] = long(FC->Atomo(AA));
    e.xclient.data.l[2] = AB ? long(FC->Atomo(AB)) : 0;
    e.xclient.data.l[3] = 1;
    XSendEvent(FC->D(), FC->Raiz(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  }

  void AplicarNoTopo() {
    Display* d = FC->D();
    if (FMapeada) {
      EstadoNet(FNoTopo, "_NET_WM_STATE_ABOVE");
    } else {
      Atom acima = FC->Atomo("_NET_WM_STATE_ABOVE");
      XChangeProperty(d, FJanela, FC->Atomo("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&acima), FNoTopo ? 1 : 0);
    }
    XFlush(d);
  }

  void Arrastar(int ARx, int ARy) {
    int dx = ARx - FInicioPonteiro.X, dy = ARy - FInicioPonteiro.Y;
    TRetangulo r = FInicioJanela;
    switch (FMovendo) {
      case htTitulo:
        r = r.Deslocado(dx, dy);
        break;
      case htEsquerda:
        r.Left += dx;
        break;
      case htDireita:
        r.Right += dx;
        break;
      case htTopo:
        r.Top += dy;
        break;
      case htBase:
        r.Bottom += dy;
        break;
      case htTopoEsquerda:
        r.Left += dx, r.Top += dy;
        break;
      case htTopoDireita:
        r.Right += dx, r.Top += dy;
        break;
      case htBaseEsquerda:
        r.Left += dx, r.Bottom += dy;
        break;
      case htBaseDireita:
        r.Right += dx, r.Bottom += dy;
        break;
    }
    FForm.SetBoundsRect(r);
  }

  TFormulario& FForm;
  std::shared_ptr<TConexaoX11> FC;
  TMargensSombraJanela FMargens;  // all zero without a shadow
  Colormap FMapaDeCores = 0;
  Visual* FVisual = nullptr;
  int FProfundidade = 0;
  std::unique_ptr<TBitmap32> FSombra;
  Window FJanela = 0;
  GC FGc = nullptr;
  bool FMapeada = false;
  bool FNoTopo = false;
  TRetangulo FLimites;
  TPedidosDeTamanho FPedidos;
  TRetangulo FRestaurar;
  int FMovendo = 0;
  int FCursor = -1;
  TPonto FInicioPonteiro;
  TRetangulo FInicioJanela;
  std::unique_ptr<TSolturaX11> FSoltura;
};

// Whether an event of the root window changed the display the forms live on.
bool MudouAExibicao(const XEvent& AE) {
  auto& desp = Despacho();
  if (AE.type == ConfigureNotify) {
    if (AE.xconfigure.width == desp.LarguraTela && AE.xconfigure.height == desp.AlturaTela) return false;
    desp.LarguraTela = AE.xconfigure.width, desp.AlturaTela = AE.xconfigure.height;
    return true;
  }
  if (AE.type != PropertyNotify || AE.xproperty.atom != XA_RESOURCE_MANAGER) return false;
  const int dpi = TTela::Dpi();
  if (dpi == desp.Dpi) return false;
  desp.Dpi = dpi;
  return true;
}

void ProcessarEventos() {
  auto& desp = Despacho();
  if (!desp.Conexao) return;
  Display* d = desp.Conexao->D();
  while (XPending(d)) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.xany.window == desp.Conexao->Raiz()) {
      if (!MudouAExibicao(e)) continue;
      // By window id: a form may close another (or itself) when told.
      std::vector<Window> janelas;
      for (const auto& [w, janela] : desp.Janelas) janelas.push_back(w);
      for (Window w : janelas)
        if (auto it = desp.Janelas.find(w); it != desp.Janelas.end()) it->second->ExibicaoMudou();
      continue;
    }
    auto it = desp.Janelas.find(e.xany.window);
    if (it != desp.Janelas.end()) it->second->Tratar(e);
  }
}

}  // namespace

std::unique_ptr<TJanelaNativa> TJanelaNativa::Criar(TFormulario& AForm) {
  auto& desp = Despacho();
  if (!desp.Conexao) {
    desp.Conexao = TConexaoX11::DaInterface();
    if (!desp.Conexao) return nullptr;
    Display* d = desp.Conexao->D();
    desp.Fonte = TLacoEventos::Atual().RegistrarFonte(
        {ConnectionNumber(d), [d] { return XPending(d) > 0; }, [] { ProcessarEventos(); }});
    // The root window tells of a new screen size and of a change of the desktop's resources.
    desp.LarguraTela = DisplayWidth(d, DefaultScreen(d));
    desp.AlturaTela = DisplayHeight(d, DefaultScreen(d));
    desp.Dpi = TTela::Dpi();
    XSelectInput(d, desp.Conexao->Raiz(), StructureNotifyMask | PropertyChangeMask);
    XFlush(d);
  }
  return std::make_unique<TJanelaNativaX11>(AForm, desp.Conexao);
}

// ============================================================================================
// Screen
// ============================================================================================
bool TTela::DisponivelDisplay() { return TConexaoX11::DaInterface() != nullptr; }

TTamanho TTela::Tamanho() {
  auto c = TConexaoX11::DaInterface();
  if (!c) return {};
  return {DisplayWidth(c->D(), DefaultScreen(c->D())), DisplayHeight(c->D(), DefaultScreen(c->D()))};
}

TRetangulo TTela::AreaDeTrabalho() {
  auto c = TConexaoX11::DaInterface();
  if (!c) return {};
  TTamanho t = Tamanho();
  TRetangulo area{0, 0, t.Largura, t.Altura};
  const auto v = c->Propriedade32(c->Raiz(), c->Atomo("_NET_WORKAREA"), XA_CARDINAL, 4);
  if (v.size() >= 4) area = TRetangulo::DeTamanho(int(long(v[0])), int(long(v[1])), int(long(v[2])), int(long(v[3])));
  return area;
}

int TTela::Dpi() {
  constexpr int kPadrao = 96;
  auto c = TConexaoX11::DaInterface();
  if (!c) return kPadrao;
  // Read from the root window each time rather than from the copy Xlib took when the
  // connection opened, so a desktop that changed it since is seen.
  Atom tipo;
  int formato = 0;
  unsigned long n = 0, resto;
  unsigned char* bruto = nullptr;
  const int r = XGetWindowProperty(c->D(), c->Raiz(), XA_RESOURCE_MANAGER, 0, 1 << 20, False, XA_STRING, &tipo,
                                   &formato, &n, &resto, &bruto);
  const std::unique_ptr<unsigned char, int (*)(void*)> dados(bruto, XFree);
  if (r != Success || !dados || formato != 8) return kPadrao;
  return DpiDosRecursos(std::string(reinterpret_cast<const char*>(dados.get()), n), kPadrao);
}

int DpiDosRecursos(const std::string& ARecursos, int APadrao) {
  // One "name:<blanks>value" per line; the last Xft.dpi wins, as in the resource database.
  int dpi = APadrao;
  std::size_t inicio = 0;
  while (inicio < ARecursos.size()) {
    std::size_t fim = ARecursos.find('\n', inicio);
    if (fim == std::string::npos) fim = ARecursos.size();
    const std::string linha = ARecursos.substr(inicio, fim - inicio);
    inicio = fim + 1;
    constexpr const char kNome[] = "Xft.dpi:";
    if (linha.compare(0, sizeof kNome - 1, kNome) != 0) continue;
    std::size_t i = sizeof kNome - 1;
    while (i < linha.size() && (linha[i] == ' ' || linha[i] == '\t')) ++i;
    // Not strtod: the decimal point must not depend on the process's locale.
    double valor = 0;
    const auto [fimNumero, erro] = std::from_chars(linha.data() + i, linha.data() + linha.size(), valor);
    if (erro == std::errc() && fimNumero != linha.data() + i && valor >= 24 && valor <= 960)
      dpi = int(std::lround(valor));
  }
  return dpi;
}

namespace {
int gCursorDaTela = crDefault;
}

int TTela::CursorDaTela() { return gCursorDaTela; }

void TTela::SetCursorDaTela(int ACursor) {
  if (ACursor == gCursorDaTela) return;
  gCursorDaTela = ACursor;
  for (auto& [w, janela] : Despacho().Janelas) janela->AtualizarCursorDoForm();
}

TPonto TTela::PosicaoDoCursor() {
  auto c = TConexaoX11::DaInterface();
  if (!c) return {};
  Window raiz, filho;
  int rx = 0, ry = 0, wx, wy;
  unsigned int estado;
  XQueryPointer(c->D(), c->Raiz(), &raiz, &filho, &rx, &ry, &wx, &wy, &estado);
  return {rx, ry};
}

bool TTela::ComposicaoAtiva() {
  auto c = TConexaoX11::DaInterface();
  if (!c) return false;
  // A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
  const std::string nome = "_NET_WM_CM_S" + std::to_string(DefaultScreen(c->D()));
  return XGetSelectionOwner(c->D(), XInternAtom(c->D(), nome.c_str(), False)) != None;
}

bool TTela::TeclaPressionada(std::uint32_t ATecla) {
  auto c = TConexaoX11::DaInterface();
  if (!c) return false;
  std::vector<KeySym> simbolos;
  for (KeySym k : {XK_Escape,  XK_Return,  XK_Tab,       XK_BackSpace, XK_space,   XK_Left,      XK_Right,
                   XK_Up,      XK_Down,    XK_Home,      XK_End,       XK_Page_Up, XK_Page_Down, XK_Delete,
                   XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Control_R, XK_Alt_L,   XK_Alt_R,     XK_F4})
    if (TeclaDe(k) == ATecla) simbolos.push_back(k);
  if (simbolos.empty() && ((ATecla >= 'A' && ATecla <= 'Z') || (ATecla >= '0' && ATecla <= '9')))
    simbolos.push_back(KeySym(ATecla >= 'A' && ATecla <= 'Z' ? XK_a + (ATecla - 'A') : ATecla));
  char mapa[32];
  XQueryKeymap(c->D(), mapa);
  for (KeySym k : simbolos) {
    KeyCode kc = XKeysymToKeycode(c->D(), k);
    if (kc && (mapa[kc / 8] & (1 << (kc % 8)))) return true;
  }
  return false;
}

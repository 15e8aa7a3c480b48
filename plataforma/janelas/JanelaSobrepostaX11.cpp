#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <vector>

#include "plataforma/janelas/ConexaoX11.h"
#include "plataforma/janelas/JanelaSobreposta.h"

namespace {

class TJanelaSobrepostaX11 final : public TJanelaSobreposta {
public:
  TJanelaSobrepostaX11(std::unique_ptr<TConexaoX11> AC, const XVisualInfo& AVi, bool ANoTopo)
      : FC(std::move(AC)), FNoTopo(ANoTopo) {
    Display* d = FC->D();
    FMapa = XCreateColormap(d, FC->Raiz(), AVi.visual, AllocNone);
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.colormap = FMapa;
    a.border_pixel = 0;
    a.background_pixel = 0;
    FJanela = XCreateWindow(d, FC->Raiz(), 0, 0, 1, 1, 0, 32, InputOutput, AVi.visual,
                            CWOverrideRedirect | CWColormap | CWBorderPixel | CWBackPixel, &a);
    // An empty input shape: clicks go to whatever lies beneath.
    XShapeCombineRectangles(d, FJanela, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    // A GC for a 32-bit window must be made on that window, not on the root.
    FGc = XCreateGC(d, FJanela, 0, nullptr);
    FVisual = AVi.visual;
    XFlush(d);
  }

  ~TJanelaSobrepostaX11() override {
    Display* d = FC->D();
    XFreeGC(d, FGc);
    XDestroyWindow(d, FJanela);
    if (FFundo) XFreePixmap(d, FFundo);
    XFreeColormap(d, FMapa);
    XSync(d, False);
  }

  bool Atualizar(const TBitmap32& AB, TPonto ATela) override {
    if (AB.Vazio()) return false;
    Display* d = FC->D();
    if (AB.Largura() != FTamanho.Largura || AB.Altura() != FTamanho.Altura || ATela != FPosicao) {
      XMoveResizeWindow(d, FJanela, ATela.X, ATela.Y, AB.Largura(), AB.Altura());
      FTamanho = {AB.Largura(), AB.Altura()};
      FPosicao = ATela;
    }
    // The frame goes into the window's background pixmap: the server then shows it by itself
    // when the window is mapped or exposed, with no round trip to this thread.
    if (!FFundo || FTamanhoFundo != FTamanho) {
      if (FFundo) XFreePixmap(d, FFundo);
      FFundo = XCreatePixmap(d, FJanela, AB.Largura(), AB.Altura(), 32);
      FTamanhoFundo = FTamanho;
    }
    XImage* img =
        XCreateImage(d, FVisual, 32, ZPixmap, 0, reinterpret_cast<char*>(const_cast<std::uint32_t*>(AB.Pixels())),
                     AB.Largura(), AB.Altura(), 32, AB.Passo());
    if (!img) return false;
    XPutImage(d, FFundo, FGc, img, 0, 0, 0, 0, AB.Largura(), AB.Altura());
    img->data = nullptr;
    XDestroyImage(img);
    XSetWindowBackgroundPixmap(d, FJanela, FFundo);
    XClearWindow(d, FJanela);
    XFlush(d);
    return true;
  }

  void MoverPara(TPonto ATela) override {
    if (ATela == FPosicao) return;
    XMoveWindow(FC->D(), FJanela, ATela.X, ATela.Y);
    FPosicao = ATela;
    XFlush(FC->D());
  }

  void RecortarPelaForma(const TBitmap32& AB) override {
    Display* d = FC->D();
    if (AB.Vazio()) {
      XShapeCombineMask(d, FJanela, ShapeBounding, 0, 0, None, ShapeSet);
      XFlush(d);
      return;
    }
    // One rectangle per run of kept pixels on each row, top to bottom and left to right, which
    // is the banded order the server can take without sorting.
    std::vector<XRectangle> faixas;
    for (int y = 0; y < AB.Altura(); ++y) {
      int x = 0;
      while (x < AB.Largura()) {
        while (x < AB.Largura() && (AB.Pixel(x, y) >> 24) < 128) ++x;
        const int inicio = x;
        while (x < AB.Largura() && (AB.Pixel(x, y) >> 24) >= 128) ++x;
        if (x > inicio) faixas.push_back({short(inicio), short(y), static_cast<unsigned short>(x - inicio), 1});
      }
    }
    XShapeCombineRectangles(d, FJanela, ShapeBounding, 0, 0, faixas.data(), int(faixas.size()), ShapeSet, YXBanded);
    XFlush(d);
  }

  void Mostrar() override {
    XMapRaised(FC->D(), FJanela);
    XFlush(FC->D());
    FNaTela = true;
  }

  void Ocultar() override {
    XUnmapWindow(FC->D(), FJanela);
    XFlush(FC->D());
    FNaTela = false;
  }

  bool NaTela() const override { return FNaTela; }
  bool NoTopo() const override { return FNoTopo; }

  void ColocarAcimaDe(unsigned long AJanela) override {
    // Stacking is among the root's children: with a window manager the window given sits in a
    // frame, so find its top-level ancestor first.
    Window alvo = RaizDe(AJanela);
    XWindowChanges ch{};
    ch.sibling = alvo;
    ch.stack_mode = Above;
    if (alvo) XConfigureWindow(FC->D(), FJanela, CWSibling | CWStackMode, &ch);
    if (FNoTopo) XRaiseWindow(FC->D(), FJanela);
    XFlush(FC->D());
  }

  void ProcessarEventos() override {
    Display* d = FC->D();
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
    }
  }

  unsigned long Identificador() const override { return FJanela; }

  bool Minimizada(unsigned long AJanela) override {
    const Atom wmState = FC->Atomo("WM_STATE");
    const auto estado = FC->Propriedade32(AJanela, wmState, wmState, 2);
    return !estado.empty() && long(estado[0]) == IconicState;
  }

  bool Mapeada(unsigned long AJanela) override {
    XWindowAttributes a;
    return XGetWindowAttributes(FC->D(), AJanela, &a) && a.map_state == IsViewable;
  }

  bool JanelaNoTopo(unsigned long AJanela) override {
    const Atom procurado = FC->Atomo("_NET_WM_STATE_ABOVE");
    for (unsigned long a : FC->Propriedade32(AJanela, FC->Atomo("_NET_WM_STATE"), XA_ATOM, 64))
      if (a == procurado) return true;
    return false;
  }

  bool ParaTela(unsigned long AJanela, TPonto ACliente, TPonto& ATela) override {
    // A form with a drop shadow has its client area inside the margin its window announces.
    const auto margem = FC->Propriedade32(AJanela, FC->Atomo("_GTK_FRAME_EXTENTS"), XA_CARDINAL, 4);
    if (margem.size() == 4) ACliente = {ACliente.X + int(long(margem[0])), ACliente.Y + int(long(margem[2]))};
    Window filho;
    int x, y;
    if (!XTranslateCoordinates(FC->D(), AJanela, FC->Raiz(), ACliente.X, ACliente.Y, &x, &y, &filho)) return false;
    ATela = {x, y};
    return true;
  }

private:
  Window RaizDe(Window AW) {
    Display* d = FC->D();
    for (;;) {
      Window raiz, pai, *filhos = nullptr;
      unsigned int n;
      if (!XQueryTree(d, AW, &raiz, &pai, &filhos, &n)) return 0;
      if (filhos) XFree(filhos);
      if (pai == raiz || !pai) return AW;
      AW = pai;
    }
  }

  std::unique_ptr<TConexaoX11> FC;
  Colormap FMapa = 0;
  Window FJanela = 0;
  GC FGc = nullptr;
  Visual* FVisual = nullptr;
  bool FNoTopo = false;
  bool FNaTela = false;
  TTamanho FTamanho;
  TPonto FPosicao{-1, -1};
  Pixmap FFundo = 0;
  TTamanho FTamanhoFundo;
};

}  // namespace

std::unique_ptr<TJanelaSobreposta> TJanelaSobreposta::Criar(bool ANoTopo) {
  auto c = TConexaoX11::Abrir();
  if (!c) return nullptr;
  XVisualInfo vi{};
  if (!XMatchVisualInfo(c->D(), DefaultScreen(c->D()), 32, TrueColor, &vi)) return nullptr;
  return std::make_unique<TJanelaSobrepostaX11>(std::move(c), vi, ANoTopo);
}

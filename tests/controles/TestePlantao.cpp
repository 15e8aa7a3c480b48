// The painter thread on a real X server: the user-interface thread is blocked on purpose (as a
// synchronous network probe would block it) and the spinner's area is captured from outside
// the process with xwd.
#include <X11/Xatom.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TesteControle.h"
#include "comum/ServidorX.h"
#include "controles/animacao/Carregando.h"
#include "controles/animacao/PintorDePlantao.h"
#include "controles/animacao/Relogio.h"
#include "controles/simples/Painel.h"
#include "plataforma/AoSair.h"
#include "plataforma/janelas/JanelaNativa.h"
#include "plataforma/janelas/LacoEventos.h"
#include "plataforma/janelas/NomeThread.h"
#include "plataforma/motor/Motor.h"

// Xlib after the project's headers: its macros (None, Bool) would break them.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;
using Relogio = std::chrono::steady_clock;

std::uint32_t Grande(const unsigned char* AP) {
  return std::uint32_t(AP[0]) << 24 | std::uint32_t(AP[1]) << 16 | std::uint32_t(AP[2]) << 8 | AP[3];
}

// A region of the screen as xwd (another process) sees it, as raw pixel bytes; empty when xwd
// failed.
std::string CapturarComXwd(const TRetangulo& AR) {
  FILE* f = popen("xwd -root -silent 2>/dev/null", "r");
  if (!f) return {};
  std::string dados;
  char buf[65536];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) dados.append(buf, n);
  pclose(f);
  if (dados.size() < 100) return {};
  const auto* p = reinterpret_cast<const unsigned char*>(dados.data());
  const std::uint32_t cabecalho = Grande(p), largura = Grande(p + 16), altura = Grande(p + 20);
  const std::uint32_t bpp = Grande(p + 44), linha = Grande(p + 48), cores = Grande(p + 76);
  const std::size_t inicio = cabecalho + std::size_t(cores) * 12;
  // xwd writes 24 or 32 bits per pixel depending on what the screen shows; keep the colour
  // bytes only, so that captures compare by content.
  if ((bpp != 24 && bpp != 32) || inicio + std::size_t(linha) * altura > dados.size()) return {};
  const std::size_t bytes = bpp / 8;
  std::string regiao;
  for (int y = std::max(AR.Top, 0); y < std::min<int>(AR.Bottom, int(altura)); ++y)
    for (int x = std::max(AR.Left, 0); x < std::min<int>(AR.Right, int(largura)); ++x)
      regiao.append(dados, inicio + std::size_t(y) * linha + std::size_t(x) * bytes, 3);
  return regiao;
}

// Where a window's client point is on the screen, asked on a connection of the test's own.
TPonto NaTelaDe(unsigned long AJanela, TPonto AP) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return {-1, -1};
  Window filho;
  int x = -1, y = -1;
  XTranslateCoordinates(d, AJanela, DefaultRootWindow(d), AP.X, AP.Y, &x, &y, &filho);
  XCloseDisplay(d);
  return {x, y};
}

// Whether the window manager has taken the window in: it shows, and the manager has published
// its frame. Until then the manager may still reparent and move it, so a place on the screen
// read earlier may not be where the window ends up.
bool TomadaPeloGerenciador(unsigned long AJanela) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  XWindowAttributes a;
  bool pronta = XGetWindowAttributes(d, AJanela, &a) && a.map_state == IsViewable;
  if (pronta) {
    Atom tipo;
    int formato;
    unsigned long n = 0, resto;
    unsigned char* dados = nullptr;
    pronta = XGetWindowProperty(d, AJanela, XInternAtom(d, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL,
                                &tipo, &formato, &n, &resto, &dados) == Success &&
             n == 4;
    if (dados) XFree(dados);
  }
  XCloseDisplay(d);
  return pronta;
}

// Runs the loop until the condition holds or the deadline passes.
template <class F>
bool RodarAte(F ACondicao, std::chrono::milliseconds APrazo = std::chrono::milliseconds(5000)) {
  const auto limite = Relogio::now() + APrazo;
  while (!ACondicao()) {
    if (Relogio::now() > limite) return false;
    TLacoEventos::Atual().ProcessarMensagens();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Captures a region from another thread while the user-interface thread is blocked.
class TCaptura {
public:
  explicit TCaptura(TRetangulo AR) : FR(AR), FThread([this] { Executar(); }) {}
  ~TCaptura() { Parar(); }
  void Parar() {
    FParar = true;
    if (FThread.joinable()) FThread.join();
  }
  std::vector<std::string> Imagens;  // read after Parar
  int MaximoNaTela = 0;              // read after Parar
  std::atomic<int> Quantas{0};
  std::atomic<int> Distintas{0};  // different pictures among the captures so far

private:
  void Executar() {
    std::set<std::string> distintas;
    while (!FParar) {
      std::string img = CapturarComXwd(FR);
      if (!img.empty()) {
        distintas.insert(img);
        Imagens.push_back(std::move(img));
      }
      Quantas = int(Imagens.size());
      Distintas = int(distintas.size());
      MaximoNaTela = std::max(MaximoNaTela, EstadoPlantao().NaTela);
    }
  }
  TRetangulo FR;
  std::atomic<bool> FParar{false};
  std::thread FThread;
};

// The user-interface thread blocked for a while (nothing of the loop runs): the most overlays
// seen on screen meanwhile, and the overlay frames painted.
struct TBloqueio {
  int MaximoNaTela = 0;
  std::uint64_t Quadros = 0;
};
TBloqueio Bloquear(std::chrono::milliseconds ADuracao) {
  const std::uint64_t antes = EstadoPlantao().Quadros;
  TBloqueio b;
  const auto fim = Relogio::now() + ADuracao;
  while (Relogio::now() < fim) {
    b.MaximoNaTela = std::max(b.MaximoNaTela, EstadoPlantao().NaTela);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  b.Quadros = EstadoPlantao().Quadros - antes;
  return b;
}

// Waits without running the loop (the user-interface thread stays blocked).
template <class F>
bool EsperarBloqueado(F ACondicao, std::chrono::milliseconds APrazo = std::chrono::milliseconds(5000)) {
  const auto limite = Relogio::now() + APrazo;
  while (!ACondicao()) {
    if (Relogio::now() > limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Runs the loop for a while (the controls paint, the clock ticks).
void RodarPor(std::chrono::milliseconds AD) {
  const auto fim = Relogio::now() + AD;
  RodarAte([&] { return Relogio::now() >= fim; }, AD + std::chrono::milliseconds(1000));
}

bool PrecisaDoServidor(TServidorX& AX) {
  if (AX.Ok()) return true;
  if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") {
    ADD_FAILURE() << "Xvfb/openbox indisponível: " << AX.Descricao();
  }
  return false;
}

}  // namespace

class Plantao : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO)); }
  void TearDown() override { EncerrarPlantao(); }
};

TEST_F(Plantao, ContinuaGirandoComAThreadDaInterfaceBloqueadaEDevolveAoVoltar) {
  TServidorX x(true);
  if (!PrecisaDoServidor(x)) GTEST_SKIP() << x.Descricao();
  TFormulario form(nullptr);
  form.SetBounds(100, 100, 300, 200);
  form.SetColor(Rgb(0xF8, 0xF9, 0xFB));
  auto* s = TComponente::Criar<TCarregandoC>(&form);
  s->SetParent(&form);
  s->SetBounds(40, 40, 36, 36);
  s->SetEstilo(ccAnel);
  form.Show();
  const unsigned long janela = JanelaDoPlantao(*s);
  ASSERT_NE(janela, 0u);
  ASSERT_TRUE(RodarAte([&] { return EstadoPlantao().Fichas == 1; })) << "a shown, spinning spinner has a ticket";
  // The area is captured at a fixed place of the screen: only once the window stays put.
  ASSERT_TRUE(RodarAte([&] { return TomadaPeloGerenciador(janela); }, 30s));
  const TPonto p = NaTelaDe(janela, {40, 40});
  const TRetangulo area = TRetangulo::DeTamanho(p.X, p.Y, 36, 36);
  // The spinner turns on the shared clock while the thread is free. A capture of the whole
  // screen by another process takes from tens of milliseconds to a second on a loaded machine:
  // wait for the pictures, not for a time.
  {
    TCaptura captura(area);
    EXPECT_TRUE(RodarAte([&] { return captura.Distintas >= 2; }, 30s))
        << "the spinner turns while the thread is free (" << captura.Quantas << " captures)";
  }
  ASSERT_TRUE(RodarAte([&] { return EstadoPlantao().NaTela == 0; })) << "no overlay while the thread is alive";

  const std::uint64_t antes = EstadoPlantao().Quadros;
  {
    TCaptura captura(area);
    // The user-interface thread is busy (a synchronous request): nothing of the loop runs
    // until the area has changed under four captures and the overlay painted 20 frames (it
    // paints about 30 a second; the rate is the benchmark's to measure).
    const bool mudou =
        EsperarBloqueado([&] { return captura.Distintas >= 4 && EstadoPlantao().Quadros - antes >= 20; }, 30s);
    captura.Parar();
    EXPECT_TRUE(mudou) << "the spinner's area keeps changing while the thread is blocked (" << captura.Imagens.size()
                       << " captures, " << captura.Distintas << " different, " << EstadoPlantao().Quadros - antes
                       << " overlay frames)";
    EXPECT_EQ(captura.MaximoNaTela, 1);
  }
  EXPECT_EQ(EstadoPlantao().NaTela, 1) << "still shown until the thread comes back";
  EXPECT_EQ(NaTelaDe(janela, {40, 40}), p) << "the window stayed where its area was captured";

  // Back to the loop: the control paints itself and the overlay is withdrawn.
  EXPECT_TRUE(RodarAte([&] { return EstadoPlantao().NaTela == 0; }, 10s));

  // Stopping the spinner releases the ticket; the painter thread frees it.
  s->SetAtivo(false);
  EXPECT_TRUE(RodarAte([&] { return EstadoPlantao().Fichas == 0; }));
}

TEST_F(Plantao, JanelaMinimizadaNaoGanhaSobreposicao) {
  TServidorX x(true);
  if (!PrecisaDoServidor(x)) GTEST_SKIP() << x.Descricao();
  TFormulario form(nullptr);
  form.SetBounds(100, 100, 300, 200);
  auto* s = TComponente::Criar<TCarregandoC>(&form);
  s->SetParent(&form);
  s->SetBounds(40, 40, 36, 36);
  form.Show();
  ASSERT_TRUE(RodarAte([&] { return EstadoPlantao().Fichas == 1; }));
  // Let the spinner paint once so the ticket knows its area.
  ASSERT_TRUE(RodarAte([&] { return NaTelaDe(JanelaDoPlantao(*s), {0, 0}).X >= 0; }));
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  const unsigned long janela = JanelaDoPlantao(*s);
  // Asked again until the window manager, which may still be taking the window in, obeys.
  ASSERT_TRUE(RodarAte([&] {
    form.Nativa()->Minimizar();
    XWindowAttributes a;
    return XGetWindowAttributes(d, janela, &a) && a.map_state != IsViewable;
  })) << "the window manager minimised the window";
  XCloseDisplay(d);

  const std::uint64_t antes = EstadoPlantao().Quadros;
  TCaptura captura(TRetangulo::DeTamanho(0, 0, 4, 4));
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  captura.Parar();
  EXPECT_EQ(captura.MaximoNaTela, 0) << "no overlay over a minimised window";
  EXPECT_EQ(EstadoPlantao().Quadros, antes);
}

TEST_F(Plantao, ControleDentroDeUmPainelOcultoNaoGanhaSobreposicao) {
  TServidorX x(true);
  if (!PrecisaDoServidor(x)) GTEST_SKIP() << x.Descricao();
  TFormulario form(nullptr);
  form.SetBounds(100, 100, 300, 200);
  auto* painel = TComponente::Criar<TPainelC>(&form);
  painel->SetParent(&form);
  painel->SetBounds(20, 20, 120, 120);
  auto* s = TComponente::Criar<TCarregandoC>(&form);
  s->SetParent(painel);
  s->SetBounds(20, 20, 36, 36);
  form.Show();
  ASSERT_TRUE(RodarAte([&] { return EstadoPlantao().Fichas == 1; }));
  ASSERT_TRUE(RodarAte([&] { return NaTelaDe(JanelaDoPlantao(*s), {0, 0}).X >= 0; }));
  RodarPor(std::chrono::milliseconds(300));

  // With the panel shown a stall brings the overlay: the setting can show one at all.
  EXPECT_TRUE(EsperarBloqueado([] { return EstadoPlantao().NaTela == 1; })) << "a stall brings no overlay";
  ASSERT_TRUE(RodarAte([&] { return EstadoPlantao().NaTela == 0; }));

  // The spinner itself stays visible and spinning; only its parent goes. The thread blocks
  // right after, before anything repaints.
  painel->Hide();
  ASSERT_TRUE(s->Visible());
  ASSERT_TRUE(s->Girando());
  const TBloqueio oculto = Bloquear(std::chrono::milliseconds(700));
  EXPECT_EQ(oculto.MaximoNaTela, 0) << "no overlay over a hidden panel";
  EXPECT_EQ(oculto.Quadros, 0u);

  // The same for a grandparent: the panel moves into another panel, which is hidden.
  auto* externo = TComponente::Criar<TPainelC>(&form);
  externo->SetParent(&form);
  externo->SetBounds(150, 20, 130, 130);
  painel->SetParent(externo);
  painel->SetBounds(0, 0, 120, 120);
  painel->Show();
  RodarPor(std::chrono::milliseconds(300));
  EXPECT_TRUE(EsperarBloqueado([] { return EstadoPlantao().NaTela == 1; })) << "shown again, it is covered again";
  ASSERT_TRUE(RodarAte([&] { return EstadoPlantao().NaTela == 0; }));
  externo->Hide();
  EXPECT_EQ(Bloquear(std::chrono::milliseconds(700)).MaximoNaTela, 0) << "no overlay under a hidden grandparent";

  // Hiding while the overlay is on screen (the hand-back) withdraws it at once.
  externo->Show();
  RodarPor(std::chrono::milliseconds(300));
  ASSERT_TRUE(EsperarBloqueado([] { return EstadoPlantao().NaTela == 1; }));
  painel->Hide();
  EXPECT_TRUE(EsperarBloqueado([] { return EstadoPlantao().NaTela == 0; }, std::chrono::milliseconds(1000)));
}

// The hand-back on the controls' fake clock: the painter thread runs at its own pace, but every
// time it sees is the test's.
TEST_F(Plantao, DevolveNaPinturaDoControleOuAteDuzentosECinquentaMs) {
  TServidorX x(true);
  if (!PrecisaDoServidor(x)) GTEST_SKIP() << x.Descricao();
  EncerrarPlantao();
  TRelogioFalso relogio(100000ms);
  DefinirRelogio(&relogio);
  const TAoSair restaurar([] {
    // The painter thread reads the clock: it ends before the clock goes.
    EncerrarPlantao();
    DefinirRelogio(nullptr);
  });
  // Time moves in steps shorter than a stall, each followed by a sign of life: a thread that
  // is alive.
  auto avancarVivo = [&relogio](std::int64_t AMs) {
    while (AMs > 0) {
      const std::int64_t passo = std::min<std::int64_t>(AMs, 50);
      relogio.Avancar(std::chrono::milliseconds(passo));
      MarcarAtividade();
      AMs -= passo;
    }
  };
  auto quadrosAMais = [](int AN) {
    const std::uint64_t alvo = EstadoPlantao().Quadros + std::uint64_t(AN);
    return EsperarBloqueado([alvo] { return EstadoPlantao().Quadros >= alvo; });
  };

  TFormulario form(nullptr);
  form.SetBounds(100, 100, 300, 200);
  auto* s = TComponente::Criar<TCarregandoC>(&form);
  s->SetParent(&form);
  s->SetBounds(40, 40, 36, 36);
  form.Show();
  ASSERT_TRUE(RodarAte([&] { return EstadoPlantao().Fichas == 1; }));
  ASSERT_TRUE(RodarAte([&] { return NaTelaDe(JanelaDoPlantao(*s), {0, 0}).X >= 0; }));
  RodarPor(std::chrono::milliseconds(300));
  EXPECT_EQ(Bloquear(std::chrono::milliseconds(300)).MaximoNaTela, 0) << "the clock stands: no stall yet";

  // 1. The thread comes back but the control does not paint: the overlay stays for 250 ms.
  relogio.Avancar(std::chrono::milliseconds(200));
  ASSERT_TRUE(EsperarBloqueado([] { return EstadoPlantao().NaTela == 1; })) << "a stall of 200 ms shows the overlay";
  avancarVivo(10);
  const std::int64_t retomada = AgoraMs();
  ASSERT_TRUE(quadrosAMais(3));
  EXPECT_EQ(EstadoPlantao().NaTela, 1) << "kept, and painted, while the control has not painted";
  avancarVivo(240);
  ASSERT_TRUE(quadrosAMais(3));
  EXPECT_EQ(EstadoPlantao().NaTela, 1) << "still kept " << AgoraMs() - retomada << " ms after the thread came back";
  avancarVivo(20);
  EXPECT_TRUE(EsperarBloqueado([] { return EstadoPlantao().NaTela == 0; }, std::chrono::milliseconds(2000)))
      << "withdrawn " << AgoraMs() - retomada << " ms after the thread came back";

  // 2. The thread comes back and the control paints: the overlay goes at once.
  relogio.Avancar(std::chrono::milliseconds(200));
  ASSERT_TRUE(EsperarBloqueado([] { return EstadoPlantao().NaTela == 1; }));
  avancarVivo(10);
  const std::int64_t retomada2 = AgoraMs();
  ASSERT_TRUE(quadrosAMais(3));
  EXPECT_EQ(EstadoPlantao().NaTela, 1);
  avancarVivo(10);
  s->Repaint();
  EXPECT_TRUE(EsperarBloqueado([] { return EstadoPlantao().NaTela == 0; }, std::chrono::milliseconds(2000)))
      << "withdrawn at the control's paint";
  EXPECT_EQ(AgoraMs() - retomada2, 10) << "well before the 250 ms";
}

namespace {

// The top-level windows as the server stacks them, bottom first, asked on the test's own
// connection.
std::vector<Window> Empilhamento(Display* AD) {
  Window raiz, pai, *filhos = nullptr;
  unsigned int n = 0;
  std::vector<Window> v;
  if (XQueryTree(AD, DefaultRootWindow(AD), &raiz, &pai, &filhos, &n) && filhos) v.assign(filhos, filhos + n);
  if (filhos) XFree(filhos);
  return v;
}

// The root's child that holds a window (the window manager's frame, or the window itself).
Window Moldura(Display* AD, Window AW) {
  for (;;) {
    Window raiz, pai, *filhos = nullptr;
    unsigned int n;
    if (!XQueryTree(AD, AW, &raiz, &pai, &filhos, &n)) return 0;
    if (filhos) XFree(filhos);
    if (pai == raiz || !pai) return AW;
    AW = pai;
  }
}

// The painter's overlay: the mapped override-redirect window of 32 bits and the spinner's size.
Window Sobreposicao(Display* AD, int ALado) {
  for (Window w : Empilhamento(AD)) {
    XWindowAttributes a;
    if (XGetWindowAttributes(AD, w, &a) && a.override_redirect && a.map_state == IsViewable && a.depth == 32 &&
        a.width == ALado && a.height == ALado)
      return w;
  }
  return 0;
}

bool AcimaDeTudo(Display* AD, Window AW) {
  const auto v = Empilhamento(AD);
  for (auto it = v.rbegin(); it != v.rend(); ++it) {
    XWindowAttributes a;
    if (XGetWindowAttributes(AD, *it, &a) && a.map_state == IsViewable) return *it == AW;
  }
  return false;
}

// Position in the stacking order (higher is above); -1 when absent.
int Altura(Display* AD, Window AW) {
  const auto v = Empilhamento(AD);
  const auto it = std::find(v.begin(), v.end(), AW);
  return it == v.end() ? -1 : int(it - v.begin());
}

bool NoTopoSegundoOGerenciador(Display* AD, Window AW) {
  Atom tipo;
  int formato;
  unsigned long n = 0, resto;
  unsigned char* dados = nullptr;
  bool achou = false;
  const Atom acima = XInternAtom(AD, "_NET_WM_STATE_ABOVE", False);
  if (XGetWindowProperty(AD, AW, XInternAtom(AD, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &tipo, &formato, &n,
                         &resto, &dados) == Success &&
      dados) {
    for (unsigned long i = 0; i < n; ++i) achou = achou || reinterpret_cast<Atom*>(dados)[i] == acima;
    XFree(dados);
  }
  return achou;
}

}  // namespace

TEST_F(Plantao, SobreposicaoSegueOFormularioMantidoAcimaERefeitaQuandoIssoMuda) {
  TServidorX x(true);
  if (!PrecisaDoServidor(x)) GTEST_SKIP() << x.Descricao();
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  struct TFechar {
    Display* D;
    ~TFechar() { XCloseDisplay(D); }
  } fechar{d};

  TFormulario form(nullptr);
  form.SetBounds(100, 100, 300, 200);
  auto* s = TComponente::Criar<TCarregandoC>(&form);
  s->SetParent(&form);
  s->SetBounds(40, 40, 36, 36);
  form.Show();
  // Another window, kept above, shown later beside it: above ours in the stacking order.
  TFormulario outro(nullptr);
  outro.SetBounds(500, 100, 200, 200);
  outro.SetFormStyle(fsStayOnTop);
  outro.Show();
  const Window janela = JanelaDoPlantao(*s), janelaOutro = outro.Nativa()->Identificador();
  ASSERT_TRUE(RodarAte([&] { return EstadoPlantao().Fichas == 1; }));
  ASSERT_TRUE(RodarAte([&] {
    return Moldura(d, janela) && Moldura(d, janelaOutro) &&
           Altura(d, Moldura(d, janelaOutro)) > Altura(d, Moldura(d, janela));
  })) << "the window kept above is above ours";
  RodarPor(std::chrono::milliseconds(300));

  // A form like any other: the overlay goes directly above it, under the window kept above.
  // (Window ids do not tell a new overlay from the old: each has a connection of its own,
  // and a new connection may get the old one's ids. The painter counts what it made.)
  const std::uint64_t feitas = EstadoPlantao().Janelas;
  // (The overlay's own connection may reach the server a moment after the count says it is
  // shown: every look at the server waits a little for it.)
  ASSERT_TRUE(EsperarBloqueado([] { return EstadoPlantao().NaTela == 1; }));
  ASSERT_TRUE(EsperarBloqueado([&] { return Sobreposicao(d, 36) != 0; }));
  const Window primeira = Sobreposicao(d, 36);
  EXPECT_TRUE(EsperarBloqueado([&] { return Altura(d, primeira) == Altura(d, Moldura(d, janela)) + 1; }, 1000ms))
      << "directly above the form";
  EXPECT_LT(Altura(d, primeira), Altura(d, Moldura(d, janelaOutro))) << "not above a window kept above";
  EXPECT_EQ(EstadoPlantao().Janelas, feitas + 1);
  ASSERT_TRUE(RodarAte([&] { return EstadoPlantao().NaTela == 0; }));
  // Another stall with the setting unchanged reuses the overlay.
  RodarPor(std::chrono::milliseconds(200));
  ASSERT_TRUE(EsperarBloqueado([] { return EstadoPlantao().NaTela == 1; }));
  EXPECT_EQ(EstadoPlantao().Janelas, feitas + 1) << "the same overlay while the setting holds";
  ASSERT_TRUE(RodarAte([&] { return EstadoPlantao().NaTela == 0; }));

  // Kept above now: the next pass makes a new overlay, kept above too.
  form.SetFormStyle(fsStayOnTop);
  ASSERT_TRUE(RodarAte([&] { return NoTopoSegundoOGerenciador(d, janela); })) << "the window manager took the setting";
  // The other window is raised again, so that being directly above ours is not the top.
  // Whether the window manager raises a window shown again is its own policy, and under load
  // it may take long: the check below holds either way, it only tells less when it did not.
  outro.Hide();
  RodarAte([&] { return !outro.Visible(); });
  outro.Show();
  const bool outroAcima = RodarAte([&] { return Altura(d, Moldura(d, janelaOutro)) > Altura(d, Moldura(d, janela)); },
                                   std::chrono::milliseconds(10000));
  if (!outroAcima) std::cerr << "o gerenciador não elevou a outra janela: a sobreposição só é conferida no topo\n";
  RodarPor(std::chrono::milliseconds(300));
  ASSERT_TRUE(EsperarBloqueado([] { return EstadoPlantao().NaTela == 1; }));
  ASSERT_TRUE(EsperarBloqueado([&] { return Sobreposicao(d, 36) != 0; }));
  const Window segunda = Sobreposicao(d, 36);
  EXPECT_EQ(EstadoPlantao().Janelas, feitas + 2) << "made again for the new setting";
  EXPECT_TRUE(EsperarBloqueado([&] { return AcimaDeTudo(d, segunda); }, 1000ms)) << "kept above like its form";
  ASSERT_TRUE(RodarAte([&] { return EstadoPlantao().NaTela == 0; }));

  // And back: a plain overlay again, directly above the form.
  form.SetFormStyle(fsNormal);
  ASSERT_TRUE(RodarAte([&] { return !NoTopoSegundoOGerenciador(d, janela); }));
  RodarPor(std::chrono::milliseconds(300));
  ASSERT_TRUE(EsperarBloqueado([] { return EstadoPlantao().NaTela == 1; }));
  ASSERT_TRUE(EsperarBloqueado([&] { return Sobreposicao(d, 36) != 0; }));
  const Window terceira = Sobreposicao(d, 36);
  EXPECT_EQ(EstadoPlantao().Janelas, feitas + 3);
  EXPECT_TRUE(EsperarBloqueado([&] { return Altura(d, terceira) == Altura(d, Moldura(d, janela)) + 1; }, 1000ms));
  ASSERT_TRUE(RodarAte([&] { return EstadoPlantao().NaTela == 0; }));
}

namespace {

// A frame with a caption: it notes the layout context it found on the painter thread.
class TQuadroComTexto : public IQuadroDePlantaoC {
public:
  void Desenhar(motor::TSuperficie& ACt, const TRetangulo&, std::int64_t) override {
    motor::TEstiloTexto estilo;
    estilo.Cor = 0xFF202020;
    auto p = motor::TParagrafo::Criar("Aguarde\u2026", estilo);
    if (!p) return;
    ACt.DesenharParagrafo(*p, 2, 2);
    const SkmContextoTexto* daThread = motor::ContextoTextoAtual();
    if (Quadros == 0)
      Primeiro = daThread;
    else if (daThread != Primeiro.load())
      Mudou = true;
    DaThread = daThread;
    DoParagrafo = motor::ContextoDoParagrafo(*p);
    ++Quadros;
  }
  std::atomic<const SkmContextoTexto*> Primeiro{nullptr}, DaThread{nullptr}, DoParagrafo{nullptr};
  std::atomic<bool> Mudou{false};
  std::atomic<int> Quadros{0};
};

}  // namespace

TEST_F(Plantao, OPintorDispoeTextoNoSeuProprioContexto) {
  TServidorX x(true);
  if (!PrecisaDoServidor(x)) GTEST_SKIP() << x.Descricao();
  TFormulario form(nullptr);
  form.SetBounds(100, 100, 300, 200);
  form.Show();
  ASSERT_TRUE(RodarAte([&] { return NaTelaDe(JanelaDoPlantao(form), {0, 0}).X >= 0; }));
  auto quadro = std::make_shared<TQuadroComTexto>();
  TFichaDePlantaoC ficha;
  ficha.Atualizar(JanelaDoPlantao(form), TRetangulo::DeTamanho(10, 10, 120, 24), clWhite, quadro);
  RodarPor(std::chrono::milliseconds(100));

  ASSERT_TRUE(EsperarBloqueado([&] { return quadro->Quadros >= 5; }))
      << "the painter draws while the thread is blocked";
  auto daInterface = motor::TParagrafo::Criar("Aguarde", motor::TEstiloTexto{});
  ASSERT_TRUE(daInterface);
  const SkmContextoTexto* contextoDaInterface = motor::ContextoTextoAtual();
  EXPECT_EQ(motor::ContextoDoParagrafo(*daInterface), contextoDaInterface);
  ASSERT_NE(quadro->DaThread.load(), nullptr);
  EXPECT_NE(quadro->DaThread.load(), contextoDaInterface) << "the painter thread has a context of its own";
  EXPECT_EQ(quadro->DoParagrafo.load(), quadro->DaThread.load()) << "and its text is laid out in it";
  EXPECT_FALSE(quadro->Mudou) << "one context for the thread's life";
  RodarAte([] { return EstadoPlantao().NaTela == 0; });
}

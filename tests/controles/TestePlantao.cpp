// The painter thread on a real X server: the user-interface thread is blocked on purpose (as a
// synchronous network probe would block it) and the spinner's area is captured from outside
// the process with xwd.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Pixels.h"
#include "plataforma/ServidorX.h"
#include "plataforma/janelas/LacoEventos.h"
#include "plataforma/janelas/NomeThread.h"
#include "src/controles/Vardeon.Animacao.h"
#include "src/controles/Vardeon.Controles.Carregando.h"

namespace {

using Relogio = std::chrono::steady_clock;

std::uint32_t Grande(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// A region of the screen as xwd (another process) sees it, as raw pixel bytes; empty when xwd
// failed.
std::string CapturarComXwd(const TRetangulo& r) {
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
  for (int y = std::max(r.Top, 0); y < std::min<int>(r.Bottom, int(altura)); ++y)
    for (int x = std::max(r.Left, 0); x < std::min<int>(r.Right, int(largura)); ++x)
      regiao.append(dados, inicio + std::size_t(y) * linha + std::size_t(x) * bytes, 3);
  return regiao;
}

// Where a window's client point is on the screen, asked on a connection of the test's own.
TPonto NaTelaDe(unsigned long janela, TPonto p) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return {-1, -1};
  Window filho;
  int x = -1, y = -1;
  XTranslateCoordinates(d, janela, DefaultRootWindow(d), p.X, p.Y, &x, &y, &filho);
  XCloseDisplay(d);
  return {x, y};
}

// Runs the loop until the condition holds or the deadline passes.
template <class F>
bool RodarAte(F condicao, std::chrono::milliseconds prazo = std::chrono::milliseconds(5000)) {
  const auto limite = Relogio::now() + prazo;
  while (!condicao()) {
    if (Relogio::now() > limite) return false;
    TLacoEventos::Atual().ProcessarMensagens();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Captures a region from another thread while the user-interface thread is blocked.
class TCaptura {
 public:
  explicit TCaptura(TRetangulo r) : FR(r), FThread([this] { Executar(); }) {}
  ~TCaptura() { Parar(); }
  void Parar() {
    FParar = true;
    if (FThread.joinable()) FThread.join();
  }
  std::vector<std::string> Imagens;  // read after Parar
  int MaximoNaTela = 0;               // read after Parar
  std::atomic<int> Quantas{0};

 private:
  void Executar() {
    while (!FParar) {
      std::string img = CapturarComXwd(FR);
      if (!img.empty()) Imagens.push_back(std::move(img));
      Quantas = int(Imagens.size());
      MaximoNaTela = std::max(MaximoNaTela, EstadoPlantao().NaTela);
    }
  }
  TRetangulo FR;
  std::atomic<bool> FParar{false};
  std::thread FThread;
};

bool PrecisaDoServidor(TServidorX& x) {
  if (x.Ok()) return true;
  if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") {
    ADD_FAILURE() << "Xvfb/openbox indisponível: " << x.Descricao();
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
  ASSERT_TRUE(RodarAte([&] { return NaTelaDe(janela, {0, 0}).X >= 0; }));
  const TPonto p = NaTelaDe(janela, {40, 40});
  const TRetangulo area = TRetangulo::DeTamanho(p.X, p.Y, 36, 36);
  // The spinner turns on the shared clock while the thread is free.
  {
    TCaptura captura(area);
    ASSERT_TRUE(RodarAte([&] { return captura.Quantas >= 4; }));
    captura.Parar();
    std::set<std::string> distintas(captura.Imagens.begin(), captura.Imagens.end());
    EXPECT_GE(distintas.size(), 2u) << "the spinner turns while the thread is free";
  }
  ASSERT_TRUE(RodarAte([&] { return EstadoPlantao().NaTela == 0; })) << "no overlay while the thread is alive";

  const std::uint64_t antes = EstadoPlantao().Quadros;
  {
    TCaptura captura(area);
    // The user-interface thread is busy (a synchronous request): nothing of the loop runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    captura.Parar();
    std::set<std::string> distintas(captura.Imagens.begin(), captura.Imagens.end());
    EXPECT_GE(distintas.size(), 4u) << "the spinner's area keeps changing while the thread is blocked ("
                                    << captura.Imagens.size() << " captures)";
    EXPECT_EQ(captura.MaximoNaTela, 1);
  }
  const std::uint64_t quadros = EstadoPlantao().Quadros - antes;
  EXPECT_GE(quadros, 20u) << "the overlay repaints at its own pace (about 30 per second)";
  EXPECT_EQ(EstadoPlantao().NaTela, 1) << "still shown until the thread comes back";

  // Back to the loop: the control paints itself and the overlay is withdrawn.
  EXPECT_TRUE(RodarAte([&] { return EstadoPlantao().NaTela == 0; }, std::chrono::milliseconds(3000)));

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

/*
 * Tests the message census. It hooks the event loop to count messages as they are taken from the
 * queue, tallies paints per window and named marks, and writes a report timed on the loop's clock.
 * Start, stop and clear are process-wide static calls, so each fixture test stops the census in
 * `TearDown`. Message names, and the report before any start, are checked on their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "comum/RelogioDoLaco.h"
#include "controles/base/CensoMensagens.h"
#include "plataforma/janelas/Componente.h"
#include "plataforma/janelas/LacoEventos.h"

namespace {

class TAlvoSimples : public TAlvoMensagens {};

// A message target that is also a named component, as every control is.
class TJanelaNomeada : public TComponente, public TAlvoMensagens {
public:
  // Gives the census a name and class to print for this window in the per-window paint lines.
  TJanelaNomeada() : TComponente(nullptr) { SetName("lista1"); }
  std::string NomeDaClasse() const override { return "TListaCardsC"; }
};

// Every test leaves the census stopped. The census times itself on the loop's clock.
struct Censo : ::testing::Test {
  void TearDown() override { TCensoMensagensC::Parar(); }
  TRelogioDoLaco Relogio;
};

}  // namespace

TEST_F(Censo, ContaMensagensRetiradasPinturasPorJanelaEMarcas) {
  TJanelaNomeada lista;
  TAlvoSimples outro;
  auto& laco = TLacoEventos::Atual();
  TCensoMensagensC::Iniciar();
  TCensoMensagensC::Iniciar();  // a second start only clears: one hook, so no double counts
  ASSERT_TRUE(TCensoMensagensC::Ativo());
  for (int i = 0; i < 3; ++i) TLacoEventos::Postar(lista.Alca(), mgPintar, 1);
  TLacoEventos::Postar(outro.Alca(), mgPintar, 1);
  TLacoEventos::Postar(outro.Alca(), mgUsuario + 7);
  laco.Enfileirar([] {});
  EXPECT_EQ(TCensoMensagensC::Total(), 0) << "posting is not taking from the queue";
  laco.ProcessarMensagens();
  TCensoMensagensC::Marcar("TPainelCardC.Paint (replica)");
  TCensoMensagensC::Marcar("TPainelCardC.Paint (replica)");

  // 3 + 1 paints, one user message and one queued task make 6. Marks are counted apart from
  // messages.
  EXPECT_EQ(TCensoMensagensC::Total(), 6);
  EXPECT_EQ(TCensoMensagensC::Contagem(mgPintar), 4);
  EXPECT_EQ(TCensoMensagensC::Contagem(mgExecutarTarefa), 1);
  EXPECT_EQ(TCensoMensagensC::Contagem(mgRoda), 0);
  EXPECT_EQ(TCensoMensagensC::PinturasDe(lista.Alca()), 3);
  EXPECT_EQ(TCensoMensagensC::PinturasDe(outro.Alca()), 1);
  EXPECT_EQ(TCensoMensagensC::Marcas("TPainelCardC.Paint (replica)"), 2);

  // The report's time is what the loop's clock advanced since `Iniciar`, here 250 ms.
  Relogio.Avancar(std::chrono::milliseconds(250));
  std::string r = TCensoMensagensC::Relatorio(10);
  EXPECT_EQ(r.rfind("censo: 6 mensagens retiradas da fila em 250 ms\n", 0), 0u) << r;
  EXPECT_NE(r.find("\n       4 x WM_PAINT ($000F)\n"), std::string::npos) << r;
  EXPECT_NE(r.find("\n       1 x WM_USER+7 ($0407)"), std::string::npos) << r;
  // A target with no component name is printed starting with an opening parenthesis after its
  // count.
  EXPECT_NE(r.find("\n  WM_PAINT por janela:\n       3 x lista1: TListaCardsC\n       1 x ("), std::string::npos) << r;
  EXPECT_NE(r.find("\n  marcas (quem invalidou / quem pintou):\n       2 x TPainelCardC.Paint (replica)"),
            std::string::npos)
      << r;

  // Top limits the message lines; the most frequent comes first.
  std::string curto = TCensoMensagensC::Relatorio(1);
  EXPECT_NE(curto.find("censo: 6 mensagens"), std::string::npos);
  EXPECT_NE(curto.find("WM_PAINT ($000F)"), std::string::npos);
  EXPECT_EQ(curto.find("WM_USER+7"), std::string::npos) << curto;
}

TEST_F(Censo, DepoisDeParadoNadaMaisContaMasOQueFoiContadoFica) {
  TAlvoSimples alvo;
  TCensoMensagensC::Iniciar();
  TLacoEventos::Postar(alvo.Alca(), mgUsuario);
  TCensoMensagensC::Marcar("x");
  TLacoEventos::Atual().ProcessarMensagens();
  TCensoMensagensC::Parar();
  EXPECT_FALSE(TCensoMensagensC::Ativo());
  TLacoEventos::Postar(alvo.Alca(), mgUsuario);
  TLacoEventos::Atual().ProcessarMensagens();
  TCensoMensagensC::Marcar("x");
  EXPECT_EQ(TCensoMensagensC::Total(), 1);
  EXPECT_EQ(TCensoMensagensC::Marcas("x"), 1);
  EXPECT_NE(TCensoMensagensC::Relatorio(5).find("1 x WM_USER+0 ($0400)"), std::string::npos);

  // `Zerar` also restarts the timing, so the 40 ms already passed do not show in the report.
  Relogio.Avancar(std::chrono::milliseconds(40));
  TCensoMensagensC::Zerar();
  EXPECT_EQ(TCensoMensagensC::Total(), 0);
  EXPECT_EQ(TCensoMensagensC::Marcas("x"), 0);
  EXPECT_EQ(TCensoMensagensC::Relatorio(5).find("\n"), std::string::npos) << "an empty census is one line";
  EXPECT_EQ(TCensoMensagensC::Relatorio(5), "censo: 0 mensagens retiradas da fila em 0 ms")
      << "clearing restarts the time";
}

TEST_F(Censo, UmGanchoQueTomaAMensagemNaoImpedeATarefa) {
  // Tasks are shown to hooks, but a waiting worker must not lose its task to one.
  auto& laco = TLacoEventos::Atual();
  auto gancho = laco.InstalarGancho([](TAlca, TMensagem& AM) { return AM.Id == mgExecutarTarefa; });
  bool rodou = false;
  laco.Enfileirar([&] { rodou = true; });
  laco.ProcessarMensagens();
  // The hook is removed before the check so later loops in this process run without it.
  laco.RemoverGancho(gancho);
  EXPECT_TRUE(rodou);
}

TEST(CensoNomes, NomesDasMensagens) {
  const struct {
    std::uint32_t Id;
    const char* Nome;
  } casos[] = {
      {0x0000, "WM_NULL"},
      {0x000F, "WM_PAINT"},
      {0x0118, "WM_SYSTIMER (caret/scroll do sistema)"},
      {0x02A3, "WM_MOUSELEAVE"},
      {0x0084, "WM_0084"},
      {0x03FF, "WM_03FF"},
      {0x0400, "WM_USER+0"},
      {0x8000, "WM_USER+31744"},
      {0xB384, "CM_IMAGENSPENDENTES (TListaCardsC)"},
      {0xB385, "CM_MOSTRARPAINEL (TListaCardsC)"},
      {0xB386, "CM_+902"},
      {0xB000, "CM_+0"},
      {0xBBFF, "CM_+3071"},
      {0xBC00, "CN_+0"},
      {0xCBFF, "CN_+4095"},
      {0xCC00, "WM_USER+51200"},
  };
  // Unnamed ids below 0x0400 print as WM_ and four hex digits, and from 0x0400 as WM_USER+offset.
  // 0xB000 to 0xBBFF print as CM_+offset and 0xBC00 to 0xCBFF as CN_+offset; after that, WM_USER+
  // resumes. Some ids have names of their own.
  for (auto& c : casos) EXPECT_EQ(TCensoMensagensC::NomeDaMensagem(c.Id), c.Nome) << std::hex << c.Id;
  EXPECT_EQ(TCensoMensagensC::NomeDaMensagem(0x8FFF).rfind("CM_EXECPROC (", 0), 0u);
  EXPECT_EQ(TCensoMensagensC::NomeDaMensagem(0x8FFE).rfind("CM_DESTROYWINDOW (", 0), 0u);
}

TEST(CensoNomes, RelatorioSemNuncaTerIniciado) {
  // The census is process-wide and other tests start it: look at it in a fresh process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(TCensoMensagensC::Relatorio(5) == "censo: nunca iniciado" ? 0 : 1),
              ::testing::ExitedWithCode(0), "");
}

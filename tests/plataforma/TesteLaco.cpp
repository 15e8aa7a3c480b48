/*
 * Exercises the event loop of the current thread: posted messages and queued tasks, hooks, single
 * postings, timers driven by a hand-moved clock, hand-overs from other threads, stopping the loop
 * from outside, and errors thrown inside handlers. Each test reaches the thread's loop through
 * TLacoEventos::Atual, posts or queues work, then drains it with ProcessarMensagens or runs it
 * with RodarLaco until Terminar. TGravador appends every message it handles to a shared vector, so
 * order is checked by comparing that vector. Timer tests move a TRelogioDoLaco by fixed steps, so
 * firing counts follow from step sizes rather than wall time.
 */
#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "comum/RelogioDoLaco.h"
#include "comum/Vigia.h"
#include "plataforma/janelas/LacoEventos.h"
#include "plataforma/janelas/Temporizador.h"

namespace {

// Records the messages it gets.
class TGravador : public TAlvoMensagens {
public:
  // Shared log that every handled message is appended to; it must be set before any message
  // arrives, since ProcessarMensagem dereferences it.
  std::vector<std::string>* Diario = nullptr;
  std::string Nome;
  void ProcessarMensagem(TMensagem& AM) override {
    // Entries read name:id/wparam, so with mgUsuario at 1024 a post of (mgUsuario, 1) to "a" logs
    // "a:1024/1".
    Diario->push_back(Nome + ":" + std::to_string(AM.Id) + "/" + std::to_string(AM.WParam));
    // Answers twice the parameter, which a synchronous Enviar hands back to its caller: 21 comes
    // back as 42.
    AM.Resultado = AM.WParam * 2;
  }
};

}  // namespace

TEST(Laco, MensagensETarefasSaemNaOrdemEmQueEntraram) {
  std::vector<std::string> diario;
  TGravador a, b;
  a.Diario = b.Diario = &diario;
  a.Nome = "a", b.Nome = "b";
  auto& laco = TLacoEventos::Atual();
  // Messages and a task interleave on one queue; the expected log shows the task keeps its place
  // between them.
  TLacoEventos::Postar(a.Alca(), mgUsuario, 1);
  laco.Enfileirar([&] { diario.push_back("tarefa"); });
  TLacoEventos::Postar(b.Alca(), mgUsuario, 2);
  TLacoEventos::Postar(a.Alca(), mgUsuario + 1, 3);
  // Postar and Enfileirar only queue, so nothing is logged until the drain below.
  EXPECT_TRUE(diario.empty()) << "posting never runs the handler at once";
  laco.ProcessarMensagens();
  EXPECT_EQ(diario, (std::vector<std::string>{"a:1024/1", "tarefa", "b:1024/2", "a:1025/3"}));
}

TEST(Laco, AlvoDestruidoPerdeSuasMensagensETarefas) {
  std::vector<std::string> diario;
  auto a = std::make_unique<TGravador>();
  a->Diario = &diario;
  a->Nome = "a";
  TAlca alca = a->Alca();
  EXPECT_TRUE(TLacoEventos::Postar(alca, mgUsuario));
  EXPECT_TRUE(TLacoEventos::Atual().Enfileirar([&] { diario.push_back("tarefa"); }, alca));
  // The target dies with one message and one task tied to its handle still queued; both are
  // dropped rather than run.
  a.reset();
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_TRUE(diario.empty());
  EXPECT_FALSE(TLacoEventos::Postar(alca, mgUsuario)) << "a stale handle finds no target";
  // Sending to a stale handle answers 0 instead of reaching a handler.
  EXPECT_EQ(TLacoEventos::Enviar(alca, mgUsuario, 1), 0);
}

TEST(Laco, PostagemUnicaSoPostaDeNovoDepoisDeTratada) {
  std::vector<std::string> diario;
  TGravador a;
  a.Diario = &diario;
  a.Nome = "a";
  TPostagemUnica aviso(CM_AVISOCORRENTE);
  EXPECT_TRUE(aviso.Postar(a.Alca()));
  // While the first posting is pending, further calls are refused, so three calls yield a single
  // handled message.
  EXPECT_FALSE(aviso.Postar(a.Alca()));
  EXPECT_FALSE(aviso.Postar(a.Alca()));
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_EQ(diario.size(), 1u);
  // Handling the message alone does not re-arm the posting; Tratada must be called before Postar
  // succeeds again.
  aviso.Tratada();
  EXPECT_TRUE(aviso.Postar(a.Alca()));
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_EQ(diario.size(), 2u);
}

TEST(Laco, GanchoVeMensagensDaFilaEPodeConsumiLas) {
  std::vector<std::string> diario;
  TGravador a;
  a.Diario = &diario;
  a.Nome = "a";
  auto& laco = TLacoEventos::Atual();
  std::vector<std::uint32_t> vistos;
  // The hook gets every queued message, for any target, before the target does, so it filters on
  // a's handle; returning true consumes the message.
  auto id = laco.InstalarGancho([&](TAlca AAlvo, TMensagem& AM) {
    if (AAlvo == a.Alca()) vistos.push_back(AM.Id);
    return AM.Id == mgUsuario + 7;  // consumed: never reaches the target
  });
  TLacoEventos::Postar(a.Alca(), mgUsuario);
  TLacoEventos::Postar(a.Alca(), mgUsuario + 7);
  laco.ProcessarMensagens();
  // After removal the hook no longer sees mgUsuario + 2, so vistos keeps only the first two ids
  // while a logs the third.
  laco.RemoverGancho(id);
  TLacoEventos::Postar(a.Alca(), mgUsuario + 2);
  laco.ProcessarMensagens();
  EXPECT_EQ(vistos, (std::vector<std::uint32_t>{mgUsuario, mgUsuario + 7}));
  EXPECT_EQ(diario, (std::vector<std::string>{"a:1024/0", "a:1026/0"}));
}

// The newest hook sees a message first: a watcher installed later still sees what an older
// hook takes, and what it takes itself never reaches the older one.
TEST(Laco, GanchoMaisNovoVeAntes) {
  TGravador a;
  std::vector<std::string> diario;
  a.Diario = &diario;
  a.Nome = "a";
  auto& laco = TLacoEventos::Atual();
  std::vector<std::string> vistos;
  auto velho = laco.InstalarGancho([&](TAlca AAlvo, TMensagem& AM) {
    if (AAlvo == a.Alca()) vistos.push_back("velho " + std::to_string(AM.Id - mgUsuario));
    return AM.Id == mgUsuario + 1;
  });
  auto novo = laco.InstalarGancho([&](TAlca AAlvo, TMensagem& AM) {
    if (AAlvo == a.Alca()) vistos.push_back("novo " + std::to_string(AM.Id - mgUsuario));
    return AM.Id == mgUsuario + 2;
  });
  TLacoEventos::Postar(a.Alca(), mgUsuario + 1);
  TLacoEventos::Postar(a.Alca(), mgUsuario + 2);
  laco.ProcessarMensagens();
  laco.RemoverGancho(novo);
  laco.RemoverGancho(velho);
  // Message 1 passes the new hook and is taken by the old one; message 2 is taken by the new one,
  // so a receives neither.
  EXPECT_EQ(vistos, (std::vector<std::string>{"novo 1", "velho 1", "novo 2"}));
  EXPECT_TRUE(diario.empty());
}

// Moves the loop's clock in steps of `passo`, handling what falls due after each, until `ate`
// has passed or the loop was told to end; answers the time moved.
static std::chrono::milliseconds AvancarLaco(TRelogioDoLaco& ATempo, std::chrono::milliseconds APasso,
                                             std::chrono::milliseconds AAte) {
  auto& laco = TLacoEventos::Atual();
  std::chrono::milliseconds andou{0};
  // Stops at whichever comes first, so the answer falls short of AAte when a handler called
  // Terminar.
  while (andou < AAte && !laco.Terminado()) {
    ATempo.Avancar(APasso);
    andou += APasso;
    // Draining after every step lets each timer due within that step fire before the clock moves
    // again.
    laco.ProcessarMensagens();
  }
  return andou;
}

TEST(Laco, TemporizadorDesligadoNoTratadorDisparaUmaVez) {
  TRelogioDoLaco tempo;
  TTemporizador umaVez, relogio, fim;
  int disparos = 0, tiques = 0;
  umaVez.SetInterval(20);
  umaVez.SetOnTimer([&](TTemporizador* AT) {
    // Disabling itself inside its own handler keeps the timer from running again, so it fires
    // once, when the clock reaches 20 ms.
    AT->SetEnabled(false);
    ++disparos;
  });
  relogio.SetInterval(16);
  relogio.SetOnTimer([&](TTemporizador*) { ++tiques; });
  fim.SetInterval(200);
  fim.SetOnTimer([](TTemporizador*) { TLacoEventos::Atual().Terminar(); });
  // 4 ms steps divide both 16 and 200, so every tick lands on a step: 200 / 16 = 12.5 gives 12
  // ticks before the end timer stops the loop at 200 ms.
  const auto andou = AvancarLaco(tempo, std::chrono::milliseconds(4), std::chrono::seconds(1));
  ASSERT_TRUE(TLacoEventos::Atual().Terminado());
  // Clears the ended state Terminar left, because the loop returned by Atual is the same one the
  // other tests on this thread use.
  TLacoEventos::Atual().Reiniciar();
  EXPECT_EQ(andou.count(), 200) << "the end timer fires when its interval has passed, not before";
  EXPECT_EQ(disparos, 1);
  EXPECT_EQ(tiques, 12) << "a 16 ms clock ticks 12 times in 200 ms";
}

TEST(Laco, TemporizadorSoCorreHabilitadoComTratadorEIntervalo) {
  TRelogioDoLaco tempo;
  TTemporizador t;
  int disparos = 0;
  t.SetInterval(10);
  t.SetEnabled(false);
  t.SetOnTimer([&](TTemporizador*) { ++disparos; });
  AvancarLaco(tempo, std::chrono::milliseconds(5), std::chrono::milliseconds(80));
  EXPECT_EQ(disparos, 0);
  t.SetEnabled(true);
  // An interval of 0 keeps even an enabled timer with a handler idle.
  t.SetInterval(0);
  AvancarLaco(tempo, std::chrono::milliseconds(5), std::chrono::milliseconds(80));
  EXPECT_EQ(disparos, 0);
  t.SetInterval(10);
  AvancarLaco(tempo, std::chrono::milliseconds(5), std::chrono::milliseconds(80));
  // 80 ms in 5 ms steps with a 10 ms interval gives 80 / 10 = 8 firings.
  EXPECT_EQ(disparos, 8) << "enabled, with a handler and an interval, it runs";
}

TEST(Laco, TrocarDeRelogioMantemOQueFaltavaDoIntervalo) {
  TRelogioDoLaco primeiro;
  TTemporizador t;
  int disparos = 0;
  t.SetInterval(100);
  t.SetOnTimer([&](TTemporizador*) { ++disparos; });
  AvancarLaco(primeiro, std::chrono::milliseconds(40), std::chrono::milliseconds(40));
  // Another clock, far from the first: the timer still has 60 ms to go, counted on it.
  TRelogioFalso segundo(std::chrono::hours(5));
  auto& laco = TLacoEventos::Atual();
  // The timer had 40 of its 100 ms behind it; the remaining 60 ms are counted from the new clock's
  // current time, so 59 ms is not enough and the 60th fires it.
  laco.UsarRelogio(segundo);
  segundo.Avancar(std::chrono::milliseconds(59));
  laco.ProcessarMensagens();
  EXPECT_EQ(disparos, 0);
  segundo.Avancar(std::chrono::milliseconds(1));
  laco.ProcessarMensagens();
  EXPECT_EQ(disparos, 1);
  laco.UsarRelogio(primeiro);  // the second clock goes first
}

TEST(Laco, TemporizadorParadoNaoEntregaMensagemJaNaFila) {
  TRelogioDoLaco tempo;
  TTemporizador t;
  int disparos = 0;
  t.SetInterval(1);
  t.SetOnTimer([&](TTemporizador*) { ++disparos; });
  // With 5 ms passed on a 1 ms interval the timer is due, so the first drain queues its message
  // behind the task.
  tempo.Avancar(std::chrono::milliseconds(5));
  auto& laco = TLacoEventos::Atual();
  // Let the timer queue its message, then stop it before the message is handled.
  laco.Enfileirar([&] { t.SetEnabled(false); });
  laco.ProcessarMensagens();
  // This drain would deliver the queued timer message; since the task disabled the timer, the
  // handler must not run.
  laco.ProcessarMensagens();
  EXPECT_EQ(disparos, 0);
}

TEST(Laco, FilaEntreThreadsMantemAOrdemEEntregaSincronaEspera) {
  auto& laco = TLacoEventos::Atual();
  std::vector<int> recebidos;
  std::atomic<int> terminados{0};
  std::vector<std::thread> trabalhadores;
  for (int t = 0; t < 2; ++t) {
    trabalhadores.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        int valor = t * 1000 + i;
        // Values with i = 49, 99, 149 and 199 go synchronously, four per thread; the rest are
        // queued.
        if (i % 50 == 49) {
          // The hand-over returns only after the handler ran on the loop's thread.
          bool rodou = false;
          EXPECT_TRUE(laco.Sincronizar([&] {
            recebidos.push_back(valor);
            rodou = true;
          }));
          EXPECT_TRUE(rodou);
        } else {
          // valor is captured by copy because the task runs after this iteration is gone.
          laco.Enfileirar([&recebidos, valor] { recebidos.push_back(valor); });
        }
      }
      // Only the thread that finishes second queues the stop, behind all tasks of both threads, so
      // the loop ends after all 400 values arrived.
      if (++terminados == 2) laco.Enfileirar([&] { laco.Terminar(); });
    });
  }
  // Runs this thread's loop until Terminar; the workers' Sincronizar calls block until it serves
  // them.
  RodarLaco();
  for (auto& t : trabalhadores) t.join();
  ASSERT_EQ(recebidos.size(), 400u);
  int ultimo[2] = {-1, -1};
  for (int v : recebidos) {
    // Each value encodes thread t and index i as t * 1000 + i, so within one thread the indices
    // must climb by exactly one.
    int t = v / 1000, i = v % 1000;
    EXPECT_EQ(i, ultimo[t] + 1) << "thread " << t << " out of order";
    ultimo[t] = i;
  }
}

TEST(Laco, EntregaSincronaParaAlvoDestruidoNaoBloqueia) {
  auto& laco = TLacoEventos::Atual();
  auto alvo = std::make_unique<TGravador>();
  TAlca alca = alvo->Alca();
  std::atomic<bool> esperando{false};
  std::atomic<int> resultado{-1};
  bool rodou = false;
  std::thread trabalhador([&] {
    esperando = true;
    // A hand-over tied to alca blocks the worker until the task runs or the target dies; here the
    // target dies first and the answer is false.
    resultado = laco.Sincronizar([&] { rodou = true; }, alca) ? 1 : 0;
  });
  while (!esperando || laco.Pendentes() == 0) std::this_thread::yield();
  // The owner destroys the target (and would now join the worker): the worker is released.
  alvo.reset();
  // join returns only because destroying the target released the waiting worker.
  trabalhador.join();
  EXPECT_EQ(resultado, 0);
  laco.ProcessarMensagens();
  EXPECT_FALSE(rodou);
  // With the target gone, later hand-overs to its handle answer false at once.
  EXPECT_FALSE(laco.Sincronizar([] {}, alca));
}

TEST(Laco, EnviarDeOutraThreadDevolveAResposta) {
  std::vector<std::string> diario;
  TGravador a;
  a.Diario = &diario;
  a.Nome = "a";
  std::intptr_t resposta = 0;
  std::thread trabalhador([&] {
    // Enviar from another thread waits for a's loop to handle the message and returns its
    // Resultado, 21 * 2.
    resposta = TLacoEventos::Enviar(a.Alca(), mgUsuario, 21);
    TLacoEventos::Atual();  // the worker's own loop is independent
    // Still goes to the main loop that owns a, so it shows up in the log despite being posted
    // after the worker made a loop of its own.
    TLacoEventos::Postar(a.Alca(), mgUsuario + 1);
  });
  TTemporizador fim;
  fim.SetInterval(5);
  fim.SetOnTimer([&](TTemporizador*) {
    // Checks every 5 ms until both messages are logged, since when the worker's post arrives is
    // not known.
    if (diario.size() == 2) TLacoEventos::Atual().Terminar();
  });
  RodarLaco();
  trabalhador.join();
  EXPECT_EQ(resposta, 42);
  EXPECT_EQ(diario, (std::vector<std::string>{"a:1024/21", "a:1025/0"}));
}

namespace {

// The scheduler's state of a thread of this process ('S' while it sleeps in poll()).
char EstadoDaThread(pid_t ATid) {
  // Reads the thread's stat line from procfs; the state letter is the first field after the
  // closing parenthesis of the command name.
  std::ifstream stat("/proc/self/task/" + std::to_string(ATid) + "/stat");
  std::string linha;
  std::getline(stat, linha);
  const auto fim = linha.rfind(')');  // the command name may hold spaces and parentheses
  // Answers '?' when the file could not be read or the line ends right after the name.
  return fim == std::string::npos || fim + 2 >= linha.size() ? '?' : linha[fim + 2];
}

}  // namespace

TEST(Laco, TerminarDeOutraThreadAcordaOLaco) {
  auto& laco = TLacoEventos::Atual();
  // The kernel thread id of the loop's thread, which EstadoDaThread needs to find its stat file.
  const pid_t tidDoLaco = pid_t(syscall(SYS_gettid));
  std::atomic<bool> rodando{false};
  laco.Enfileirar([&] { rodando = true; });
  std::atomic<bool> dormiu{false};
  std::thread t([&] {
    // Terminar must reach a loop already asleep in poll(): nothing else would wake it before
    // the watchdog.
    const auto prazo = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Waits until the loop has run its queue and is asleep ('S'), or gives up after 2 s; Terminar
    // is called either way so the loop still ends.
    while (!(dormiu = rodando && EstadoDaThread(tidDoLaco) == 'S') && std::chrono::steady_clock::now() < prazo)
      std::this_thread::yield();
    laco.Terminar();
  });
  RodarLaco(3000);  // the watchdog fails the test when the loop slept through Terminar
  t.join();
  EXPECT_TRUE(dormiu) << "the loop never went to sleep within 2 s after running its queue";
}

TEST(Laco, TerminarAntesDeRodarEncerraLogoEAVoltaSeguinteRodaDeNovo) {
  auto& laco = TLacoEventos::Atual();
  // Terminar from another thread before the loop runs: the request is kept and ends the next run
  // at once.
  std::thread([&] { laco.Terminar(); }).join();
  RodarLaco();  // the watchdog fails the test when the early stop was lost
  // The ended run consumed the request, so Terminado reads false afterwards.
  EXPECT_FALSE(laco.Terminado()) << "the run that ended took the request";

  bool rodou = false;
  laco.Enfileirar([&] {
    rodou = true;
    laco.Terminar();
  });
  RodarLaco();
  EXPECT_TRUE(rodou) << "the next run processes its queue instead of ending on the old request";
}

TEST(Laco, ErroEmTratadorVaiParaOTratamentoDaAplicacaoEOLacoSegue) {
  auto& laco = TLacoEventos::Atual();
  std::vector<std::string> erros;
  // Receives each exception thrown by a task or hand-over, so it does not leave
  // ProcessarMensagens.
  laco.AoErro = [&](std::exception_ptr AE) {
    try {
      std::rethrow_exception(AE);
    } catch (const std::exception& x) {
      erros.push_back(x.what());
    }
  };
  std::vector<std::string> diario;
  TGravador depois;
  depois.Diario = &diario;
  depois.Nome = "depois";
  laco.Enfileirar([] { throw std::runtime_error("tarefa"); });
  std::atomic<int> resultado{-1};
  // Answers true although the task throws: the task did run on the loop, and its error goes to
  // AoErro.
  std::thread trabalhador([&] { resultado = laco.Sincronizar([] { throw std::runtime_error("entrega"); }) ? 1 : 0; });
  while (laco.Pendentes() < 2) std::this_thread::yield();
  // Posted after both failing items, so the log proves the loop kept going past them.
  TLacoEventos::Postar(depois.Alca(), mgUsuario);
  laco.ProcessarMensagens();
  trabalhador.join();
  // Cleared because the handler captures this test's locals, which die when the test ends.
  laco.AoErro = nullptr;
  EXPECT_EQ(erros, (std::vector<std::string>{"tarefa", "entrega"}));
  EXPECT_EQ(resultado, 1) << "the worker is released: its task ran (and failed) on the loop";
  EXPECT_EQ(diario.size(), 1u) << "what was queued after the errors still runs";
}

#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <unordered_map>
#include <vector>

#include "plataforma/Relogio.h"
#include "plataforma/janelas/Mensagens.h"

class TLacoEventos;

// Anything that receives messages: it gets a handle when created and loses it when destroyed.
// Messages posted to a handle whose target is gone are dropped.
class TAlvoMensagens {
public:
  TAlvoMensagens();
  virtual ~TAlvoMensagens();
  TAlvoMensagens(const TAlvoMensagens&) = delete;
  TAlvoMensagens& operator=(const TAlvoMensagens&) = delete;

  TAlca Alca() const { return FAlca; }
  // The loop of the thread that created the target: posting and timers go through it.
  TLacoEventos& Laco() const { return *FLaco; }

  // Sends a message to this target now, on the calling (owning) thread.
  std::intptr_t Perform(std::uint32_t AId, std::intptr_t AWParam = 0, std::intptr_t ALParam = 0);
  // The same for a message built by its typed accessor (TMgPintar::Montar and the like).
  std::intptr_t Perform(const TMensagem& AM) { return Perform(AM.Id, AM.WParam, AM.LParam); }
  // Entry of every message (sent, posted or input): ProcessarMensagem, unless a class puts a
  // replaceable procedure in front of it (TControle::SetWindowProc).
  virtual void Despachar(TMensagem& AM) { ProcessarMensagem(AM); }
  // The message procedure. The base answers 0 and does nothing.
  virtual void ProcessarMensagem(TMensagem& AM);

protected:
  // Releases the handle early (pending posts are dropped from then on); the destructor does
  // it otherwise.
  void LiberarAlca();

private:
  TAlca FAlca = 0;
  TLacoEventos* FLaco = nullptr;
};

// A hook sees every message taken from the queue (posted messages, timers, input) before it
// is dispatched, the newest hook first; answering true marks it handled and it is neither
// shown to older hooks nor dispatched. Queued tasks are
// shown to it as mgExecutarTarefa, which it cannot take.
using TGancho = std::function<bool(TAlca AAlvo, TMensagem& AM)>;

// The event loop of one thread. One wait point: poll() on the registered descriptors and a
// wake-up descriptor, with the earliest timer as time-out. Expired timers and posts become
// queued messages that are dispatched in order.
class TLacoEventos {
public:
  using TInstante = IRelogio::TInstante;

  // The loop of the calling thread, created on first use.
  static TLacoEventos& Atual();
  ~TLacoEventos();
  TLacoEventos(const TLacoEventos&) = delete;
  TLacoEventos& operator=(const TLacoEventos&) = delete;

  // ---- Posting (any thread) --------------------------------------------------------------
  // Queues a message for the target; false when the handle has no target.
  static bool Postar(TAlca AAlvo, std::uint32_t AId, std::intptr_t AWParam = 0, std::intptr_t ALParam = 0);
  // Sends: on the target's own thread the message is processed at once; from another thread
  // the caller waits until the target's thread has processed it. 0 when the target is gone.
  static std::intptr_t Enviar(TAlca AAlvo, std::uint32_t AId, std::intptr_t AWParam = 0, std::intptr_t ALParam = 0);
  // Fire-and-forget: runs the task on the loop's thread after what is already queued, unless
  // the target (when given) has been destroyed by then.
  bool Enfileirar(std::function<void()> ATarefa, TAlca AAlvo = 0);
  // Synchronous hand-over: the calling (worker) thread waits until the task has run on the
  // loop's thread. Order with Enfileirar and Postar is kept. Returns false, without running
  // the task, when the target is destroyed first or the loop ends; on the loop's own thread
  // the task runs at once.
  bool Sincronizar(std::function<void()> ATarefa, TAlca AAlvo = 0);

  // The target of a handle, or none when it is gone (owning thread only: the target may be
  // destroyed at any time by its thread).
  static TAlvoMensagens* AlvoDaAlca(TAlca AAlvo);

  // ---- Running (owning thread) -----------------------------------------------------------
  // Processes what is pending now (input, expired timers, queued messages) and returns.
  void ProcessarMensagens();
  // Runs until Terminar, and returns at once when Terminar was called before it started and
  // no run has taken that request yet. Returning takes the request, so the loop can run again.
  void Executar();
  // Ends the running loop, or the next run when none is running (any thread).
  void Terminar();
  // A stop asked and not yet taken by a run.
  bool Terminado() const { return FTerminado; }
  // Drops a stop not yet taken by a run (one asked while nothing ran the loop, that is stale).
  void Reiniciar() { FTerminado = false; }

  // ---- Timers (owning thread) ------------------------------------------------------------
  // Starts (or restarts) a periodic timer that posts mgTemporizador(id) to the target. While
  // a timer message is waiting in the queue, the timer does not queue another one.
  std::uint32_t IniciarTemporizador(TAlca AAlvo, std::uint32_t AIntervaloMs);
  void PararTemporizador(std::uint32_t AId);
  // The clock the timers run on, and the one this thread's controls read (inertia, the
  // census, the download's speed): the machine's unless a test gave another, which must stay
  // alive until the machine's is given back. Running timers keep what was left of their
  // interval, counted on the new clock. A test clock does not wake a waiting loop: a test
  // moves it and then calls ProcessarMensagens.
  const IRelogio& Relogio() const { return *FRelogio; }
  void UsarRelogio(const IRelogio& ARelogio);

  // ---- Hooks -----------------------------------------------------------------------------
  std::uint32_t InstalarGancho(TGancho AGancho);
  void RemoverGancho(std::uint32_t AId);
  // Dispatches an input message produced by the window system: hooks first, then the target.
  void DespacharEntrada(TAlca AAlvo, TMensagem& AM, const std::function<void(TMensagem&)>& AEntrega);

  // An error escaping a handler of a queued or input message goes here, and the loop goes on
  // (the application's error handling); without a handler it propagates to the caller of
  // the loop.
  std::function<void(std::exception_ptr)> AoErro;

  // ---- Sources of the window system (owning thread) --------------------------------------
  struct TFonte {
    int Descritor = -1;
    std::function<bool()> TemPendente;  // events already read and waiting (Xlib's queue)
    std::function<void()> Processar;    // handle what is ready, without blocking
  };
  std::uint32_t RegistrarFonte(TFonte AFonte);
  void RemoverFonte(std::uint32_t AId);
  // Work done once per turn before the loop waits (flushing invalidated areas).
  std::uint32_t RegistrarAoOcioso(std::function<void()> ATarefa);
  void RemoverAoOcioso(std::uint32_t AId);

  std::thread::id Thread() const { return FThread; }
  bool NaThread() const { return std::this_thread::get_id() == FThread; }
  // Number of queued items, for tests and benchmarks.
  std::size_t Pendentes();

private:
  TLacoEventos();
  struct TEntrega;
  struct TItem {
    TAlca Alvo = 0;
    TMensagem Msg;
    std::function<void()> Tarefa;
    std::shared_ptr<TEntrega> Entrega;
    std::uint32_t Temporizador = 0;
  };
  struct TTemporizadorInterno {
    TAlca Alvo = 0;
    std::chrono::milliseconds Intervalo{0};
    TInstante Prazo;
    std::uint64_t Geracao = 0;
    bool NaFila = false;
  };
  friend class TAlvoMensagens;

  bool Colocar(TItem AItem);
  void Acordar();
  void Volta(bool AEsperar);
  void DispararTemporizadores();
  void Despachar(TItem& AItem);
  void Entregar(TAlca AAlvo, TMensagem& AM, const std::function<void(TMensagem&)>& AEntrega);
  void MostrarTarefaAosGanchos(TAlca AAlvo);
  void Esvaziar(std::size_t AMaximo);
  void LiberarEntregasDe(TAlca AAlvo);

  std::thread::id FThread;
  int FDespertador = -1;  // eventfd
  std::atomic<bool> FTerminado{false};

  std::mutex FTranca;  // guards FFila and FEncerrado (the only state other threads touch)
  std::deque<TItem> FFila;
  bool FEncerrado = false;

  std::unordered_map<std::uint32_t, TTemporizadorInterno> FTemporizadores;
  using TPrazo = std::tuple<TInstante, std::uint32_t, std::uint64_t>;
  std::priority_queue<TPrazo, std::vector<TPrazo>, std::greater<TPrazo>> FPrazos;
  std::uint32_t FProximoTemporizador = 1;
  std::uint64_t FGeracao = 0;
  const IRelogio* FRelogio = &RelogioReal();

  std::map<std::uint32_t, TGancho> FGanchos;
  std::map<std::uint32_t, TFonte> FFontes;
  std::map<std::uint32_t, std::function<void()>> FOciosos;
  std::uint32_t FProximoId = 1;
};

// "Post at most once until handled": the owner calls Postar whenever the deferred work is
// wanted and Tratada when the message arrives.
class TPostagemUnica {
public:
  TPostagemUnica(std::uint32_t AId) : FId(AId) {}
  bool Pendente() const { return FPendente; }
  bool Postar(TAlca AAlvo, std::intptr_t AWParam = 0, std::intptr_t ALParam = 0) {
    if (FPendente) return false;
    FPendente = TLacoEventos::Postar(AAlvo, FId, AWParam, ALParam);
    return FPendente;
  }
  void Tratada() { FPendente = false; }
  std::uint32_t Id() const { return FId; }

private:
  std::uint32_t FId;
  bool FPendente = false;
};

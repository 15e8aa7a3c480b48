#include "plataforma/janelas/LacoEventos.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <stdexcept>

// ============================================================================================
// Handle registry: handle -> (target, loop). Posting from any thread looks the target's loop
// up here; dispatch looks the target up again on its own thread, so a target destroyed after
// the post is simply not found.
// ============================================================================================
namespace {

struct TRegistro {
  std::mutex Tranca;
  std::unordered_map<TAlca, std::pair<TAlvoMensagens*, TLacoEventos*>> Alvos;
  std::atomic<TAlca> Proxima{1};
};

TRegistro& Registro() {
  static TRegistro r;
  return r;
}

TLacoEventos* LacoDe(TAlca AAlvo) {
  auto& r = Registro();
  std::lock_guard g(r.Tranca);
  auto it = r.Alvos.find(AAlvo);
  return it == r.Alvos.end() ? nullptr : it->second.second;
}

TAlvoMensagens* AlvoDe(TAlca AAlvo) {
  auto& r = Registro();
  std::lock_guard g(r.Tranca);
  auto it = r.Alvos.find(AAlvo);
  return it == r.Alvos.end() ? nullptr : it->second.first;
}

}  // namespace

// A worker waiting in Sincronizar sleeps on this until the loop ran (or dropped) its task.
struct TLacoEventos::TEntrega {
  std::mutex Tranca;
  std::condition_variable Sinal;
  bool Concluida = false;
  bool Executada = false;

  void Concluir(bool AExecutada) {
    std::lock_guard g(Tranca);
    Concluida = true;
    Executada = AExecutada;
    Sinal.notify_all();
  }
};

// ============================================================================================
// TAlvoMensagens
// ============================================================================================
TAlvoMensagens::TAlvoMensagens() : FLaco(&TLacoEventos::Atual()) {
  auto& r = Registro();
  FAlca = r.Proxima++;
  std::lock_guard g(r.Tranca);
  r.Alvos[FAlca] = {this, FLaco};
}

TAlvoMensagens::~TAlvoMensagens() { LiberarAlca(); }

void TAlvoMensagens::LiberarAlca() {
  if (!FAlca) return;
  {
    auto& r = Registro();
    std::lock_guard g(r.Tranca);
    r.Alvos.erase(FAlca);
  }
  FLaco->LiberarEntregasDe(FAlca);
  FAlca = 0;
}

std::intptr_t TAlvoMensagens::Perform(std::uint32_t AId, std::intptr_t AWParam, std::intptr_t ALParam) {
  TMensagem m{AId, AWParam, ALParam, 0};
  Despachar(m);
  return m.Resultado;
}

void TAlvoMensagens::ProcessarMensagem(TMensagem&) {}

// ============================================================================================
// TLacoEventos: construction and posting
// ============================================================================================
TLacoEventos& TLacoEventos::Atual() {
  thread_local std::unique_ptr<TLacoEventos> laco(new TLacoEventos());
  return *laco;
}

TLacoEventos::TLacoEventos() : FThread(std::this_thread::get_id()) {
  FDespertador = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (FDespertador < 0) throw std::runtime_error("eventfd");
}

TLacoEventos::~TLacoEventos() {
  std::deque<TItem> restantes;
  {
    std::lock_guard g(FTranca);
    FEncerrado = true;
    restantes.swap(FFila);
  }
  for (auto& i : restantes)
    if (i.Entrega) i.Entrega->Concluir(false);
  close(FDespertador);
}

void TLacoEventos::Acordar() {
  if (NaThread()) return;  // the loop is not blocked while its own thread runs
  std::uint64_t um = 1;
  [[maybe_unused]] auto n = write(FDespertador, &um, sizeof um);
}

bool TLacoEventos::Colocar(TItem AItem) {
  {
    std::lock_guard g(FTranca);
    if (FEncerrado) return false;
    FFila.push_back(std::move(AItem));
  }
  Acordar();
  return true;
}

bool TLacoEventos::Postar(TAlca AAlvo, std::uint32_t AId, std::intptr_t AWParam, std::intptr_t ALParam) {
  TLacoEventos* laco = LacoDe(AAlvo);
  if (!laco) return false;
  TItem item;
  item.Alvo = AAlvo;
  item.Msg = {AId, AWParam, ALParam, 0};
  return laco->Colocar(std::move(item));
}

std::intptr_t TLacoEventos::Enviar(TAlca AAlvo, std::uint32_t AId, std::intptr_t AWParam, std::intptr_t ALParam) {
  TLacoEventos* laco = LacoDe(AAlvo);
  if (!laco) return 0;
  if (laco->NaThread()) {
    TAlvoMensagens* a = AlvoDe(AAlvo);
    return a ? a->Perform(AId, AWParam, ALParam) : 0;
  }
  std::intptr_t resultado = 0;
  laco->Sincronizar(
      [&] {
        if (TAlvoMensagens* a = AlvoDe(AAlvo)) resultado = a->Perform(AId, AWParam, ALParam);
      },
      AAlvo);
  return resultado;
}

bool TLacoEventos::Enfileirar(std::function<void()> ATarefa, TAlca AAlvo) {
  if (AAlvo && !LacoDe(AAlvo)) return false;
  TItem item;
  item.Alvo = AAlvo;
  item.Tarefa = std::move(ATarefa);
  return Colocar(std::move(item));
}

bool TLacoEventos::Sincronizar(std::function<void()> ATarefa, TAlca AAlvo) {
  if (AAlvo && !LacoDe(AAlvo)) return false;
  if (NaThread()) {
    ATarefa();
    return true;
  }
  auto entrega = std::make_shared<TEntrega>();
  TItem item;
  item.Alvo = AAlvo;
  item.Tarefa = std::move(ATarefa);
  item.Entrega = entrega;
  if (!Colocar(std::move(item))) return false;
  std::unique_lock g(entrega->Tranca);
  entrega->Sinal.wait(g, [&] { return entrega->Concluida; });
  return entrega->Executada;
}

// A target that goes away releases the workers waiting to hand something over to it, so that
// its owner can join them without a deadlock.
void TLacoEventos::LiberarEntregasDe(TAlca AAlvo) {
  std::vector<std::shared_ptr<TEntrega>> liberar;
  {
    std::lock_guard g(FTranca);
    for (auto it = FFila.begin(); it != FFila.end();) {
      if (it->Alvo == AAlvo && it->Entrega) {
        liberar.push_back(std::move(it->Entrega));
        it = FFila.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& e : liberar) e->Concluir(false);
}

std::size_t TLacoEventos::Pendentes() {
  std::lock_guard g(FTranca);
  return FFila.size();
}

TAlvoMensagens* TLacoEventos::AlvoDaAlca(TAlca AAlvo) { return AlvoDe(AAlvo); }

// ============================================================================================
// Timers
// ============================================================================================
std::uint32_t TLacoEventos::IniciarTemporizador(TAlca AAlvo, std::uint32_t AIntervaloMs) {
  std::uint32_t id = FProximoTemporizador++;
  auto& t = FTemporizadores[id];
  t.Alvo = AAlvo;
  t.Intervalo = std::chrono::milliseconds(std::max<std::uint32_t>(AIntervaloMs, 1));
  t.Prazo = FRelogio->Agora() + t.Intervalo;
  t.Geracao = ++FGeracao;
  FPrazos.emplace(t.Prazo, id, t.Geracao);
  return id;
}

void TLacoEventos::PararTemporizador(std::uint32_t AId) { FTemporizadores.erase(AId); }

void TLacoEventos::UsarRelogio(const IRelogio& ARelogio) {
  const TInstante antes = FRelogio->Agora();
  const TInstante depois = ARelogio.Agora();
  FRelogio = &ARelogio;
  decltype(FPrazos) prazos;
  for (auto& [id, t] : FTemporizadores) {
    t.Prazo = depois + (t.Prazo - antes);
    prazos.emplace(t.Prazo, id, t.Geracao);
  }
  FPrazos.swap(prazos);
}

void TLacoEventos::DispararTemporizadores() {
  auto agora = FRelogio->Agora();
  while (!FPrazos.empty() && std::get<0>(FPrazos.top()) <= agora) {
    auto [prazo, id, geracao] = FPrazos.top();
    FPrazos.pop();
    auto it = FTemporizadores.find(id);
    if (it == FTemporizadores.end() || it->second.Geracao != geracao) continue;  // stopped
    auto& t = it->second;
    if (!t.NaFila) {
      t.NaFila = true;
      TItem item;
      item.Alvo = t.Alvo;
      item.Msg = {mgTemporizador, std::intptr_t(id), 0, 0};
      item.Temporizador = id;
      Colocar(std::move(item));
    }
    // A late loop does not fire a burst to catch up: the next tick is one interval from now.
    t.Prazo += t.Intervalo;
    if (t.Prazo <= agora) t.Prazo = agora + t.Intervalo;
    FPrazos.emplace(t.Prazo, id, geracao);
  }
}

// ============================================================================================
// Hooks, sources and idle work
// ============================================================================================
std::uint32_t TLacoEventos::InstalarGancho(TGancho AGancho) {
  std::uint32_t id = FProximoId++;
  FGanchos[id] = std::move(AGancho);
  return id;
}

void TLacoEventos::RemoverGancho(std::uint32_t AId) { FGanchos.erase(AId); }

void TLacoEventos::DespacharEntrada(TAlca AAlvo, TMensagem& AM, const std::function<void(TMensagem&)>& AEntrega) {
  try {
    Entregar(AAlvo, AM, AEntrega);
  } catch (...) {
    if (!AoErro) throw;
    AoErro(std::current_exception());
  }
}

void TLacoEventos::Entregar(TAlca AAlvo, TMensagem& AM, const std::function<void(TMensagem&)>& AEntrega) {
  if (!FGanchos.empty()) {
    // Hooks may remove themselves (or others) while running: walk a snapshot of the ids. The
    // newest hook sees a message first, as in a chain of hooks: one installed to watch (the
    // message census) still sees what an older one takes (the wheel dispatcher).
    std::vector<std::uint32_t> ids;
    for (auto it = FGanchos.rbegin(); it != FGanchos.rend(); ++it) ids.push_back(it->first);
    for (auto id : ids) {
      auto it = FGanchos.find(id);
      if (it == FGanchos.end()) continue;
      TGancho g = it->second;
      if (g(AAlvo, AM)) return;
    }
  }
  AEntrega(AM);
}

void TLacoEventos::MostrarTarefaAosGanchos(TAlca AAlvo) {
  // A task is shown to the hooks as a message so that they can count it, but they cannot
  // take it: a worker may be waiting for it to run.
  for (auto& [id, g] : std::map(FGanchos)) {
    TMensagem m{mgExecutarTarefa};
    g(AAlvo, m);
  }
}

std::uint32_t TLacoEventos::RegistrarFonte(TFonte AFonte) {
  std::uint32_t id = FProximoId++;
  FFontes[id] = std::move(AFonte);
  return id;
}

void TLacoEventos::RemoverFonte(std::uint32_t AId) { FFontes.erase(AId); }

std::uint32_t TLacoEventos::RegistrarAoOcioso(std::function<void()> ATarefa) {
  std::uint32_t id = FProximoId++;
  FOciosos[id] = std::move(ATarefa);
  return id;
}

void TLacoEventos::RemoverAoOcioso(std::uint32_t AId) { FOciosos.erase(AId); }

// ============================================================================================
// Running
// ============================================================================================
void TLacoEventos::Despachar(TItem& AItem) {
  if (AItem.Tarefa) {
    bool vivo = !AItem.Alvo || AlvoDe(AItem.Alvo);
    if (vivo) MostrarTarefaAosGanchos(AItem.Alvo);
    try {
      if (vivo) AItem.Tarefa();
    } catch (...) {
      // The waiting worker is released whatever happened to its task.
      if (AItem.Entrega) AItem.Entrega->Concluir(true);
      if (!AoErro) throw;
      AoErro(std::current_exception());
      return;
    }
    if (AItem.Entrega) AItem.Entrega->Concluir(vivo);
    return;
  }
  if (AItem.Temporizador) {
    auto it = FTemporizadores.find(AItem.Temporizador);
    if (it == FTemporizadores.end()) return;  // stopped while its message waited
    it->second.NaFila = false;
  }
  TAlvoMensagens* alvo = AlvoDe(AItem.Alvo);
  if (!alvo) return;
  TAlca alca = AItem.Alvo;
  DespacharEntrada(alca, AItem.Msg, [alca](TMensagem& AM) {
    // The hooks may have destroyed the target.
    if (TAlvoMensagens* a = AlvoDe(alca)) a->Despachar(AM);
  });
}

void TLacoEventos::Esvaziar(std::size_t AMaximo) {
  for (std::size_t n = 0; n < AMaximo; ++n) {
    TItem item;
    {
      std::lock_guard g(FTranca);
      if (FFila.empty()) return;
      item = std::move(FFila.front());
      FFila.pop_front();
    }
    Despachar(item);
  }
}

void TLacoEventos::Volta(bool AEsperar) {
  int espera = 0;
  if (AEsperar) {
    for (auto& [id, t] : std::map(FOciosos)) t();
    bool pendente = Pendentes() > 0;
    for (auto& [id, f] : FFontes)
      if (f.TemPendente && f.TemPendente()) pendente = true;
    if (!pendente) {
      espera = -1;
      while (!FPrazos.empty()) {
        auto [prazo, id, geracao] = FPrazos.top();
        auto it = FTemporizadores.find(id);
        if (it == FTemporizadores.end() || it->second.Geracao != geracao) {
          FPrazos.pop();
          continue;
        }
        auto falta = std::chrono::ceil<std::chrono::milliseconds>(prazo - FRelogio->Agora()).count();
        espera = int(std::max<long long>(falta, 0));
        break;
      }
    }
  }

  std::vector<pollfd> fds{{FDespertador, POLLIN, 0}};
  for (auto& [id, f] : FFontes)
    if (f.Descritor >= 0) fds.push_back({f.Descritor, POLLIN, 0});
  while (poll(fds.data(), fds.size(), espera) < 0 && errno == EINTR) {
  }
  if (fds[0].revents & POLLIN) {
    std::uint64_t v;
    [[maybe_unused]] auto n = read(FDespertador, &v, sizeof v);
  }

  std::vector<std::uint32_t> fontes;
  for (auto& [id, f] : FFontes) fontes.push_back(id);
  for (auto id : fontes) {
    auto it = FFontes.find(id);
    if (it != FFontes.end() && it->second.Processar) {
      auto processar = it->second.Processar;
      processar();
    }
  }
  DispararTemporizadores();
  Esvaziar(Pendentes());
}

void TLacoEventos::ProcessarMensagens() {
  Volta(false);
  for (auto& [id, t] : std::map(FOciosos)) t();
}

void TLacoEventos::Executar() {
  // A stop asked before the loop runs ends it at once: a worker may finish and ask for the
  // end before its owner gets here, and clearing the request first would lose it. The run
  // that ends takes the request with it, so the loop can run again.
  while (!FTerminado.exchange(false)) Volta(true);
}

void TLacoEventos::Terminar() {
  FTerminado = true;
  Acordar();
}

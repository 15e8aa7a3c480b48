#include <windows.h>

#include <atomic>
#include <mutex>

#include "plataforma/motor/FuncoesMotor.h"

namespace {

struct TEstadoMotor {
  std::mutex Trava;
  TFuncoesMotor Tabela;
  std::atomic<const TFuncoesMotor*> Ligada{nullptr};  // set once, after the table is complete
  bool Tentado = false;
};

TEstadoMotor& Estado() {
  static TEstadoMotor e;
  return e;
}

// Fills the table from a loaded library; refuses a library older than this binding. The module
// is never freed: the engine lives as long as the process.
bool Ligar(TEstadoMotor& AE, HMODULE ALib) {
  if (!ALib) return false;
  TFuncoesMotor t;
  bool completa = true;
#define ORBANTA_LIGAR_MOTOR(n)                                                                     \
  t.n = reinterpret_cast<decltype(t.n)>(reinterpret_cast<void*>(GetProcAddress(ALib, "skm_" #n))); \
  completa = completa && t.n != nullptr;
  ORBANTA_FUNCOES_MOTOR(ORBANTA_LIGAR_MOTOR)
#undef ORBANTA_LIGAR_MOTOR
  if (!completa || t.versao() < SKM_VERSAO_ABI) return false;
  AE.Tabela = t;
  AE.Ligada.store(&AE.Tabela, std::memory_order_release);
  return true;
}

}  // namespace

// Called for every engine call: once bound, the table is read without taking the lock.
const TFuncoesMotor* FuncoesMotor() {
  TEstadoMotor& e = Estado();
  if (const TFuncoesMotor* t = e.Ligada.load(std::memory_order_acquire)) return t;
  std::lock_guard trava(e.Trava);
  if (!e.Ligada.load() && !e.Tentado) {
    e.Tentado = true;
    // A bare name: the copy the start-up loaded by full path, which the system hands back.
    Ligar(e, GetModuleHandleA(kNomeBibliotecaMotor));
  }
  return e.Ligada.load();
}

bool CarregarMotor(const std::filesystem::path& ACaminho) {
  TEstadoMotor& e = Estado();
  std::lock_guard trava(e.Trava);
  if (e.Ligada.load()) return true;
  // By full path only: a bare name would let the system search the folders of its choice; the
  // library's own folder is searched first for what it needs.
  std::error_code erro;
  const std::filesystem::path caminho = std::filesystem::absolute(ACaminho, erro).make_preferred();
  if (erro) return false;
  return Ligar(e, LoadLibraryExW(caminho.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

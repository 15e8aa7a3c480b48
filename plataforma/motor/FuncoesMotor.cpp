#include "plataforma/motor/FuncoesMotor.h"

#include <atomic>
#include <mutex>

#include "plataforma/motor/FuncoesMotorSistema.h"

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

// Fills the table from an open library; refuses a library older than this binding.
bool Ligar(TEstadoMotor& AE, void* ABiblioteca) {
  if (!ABiblioteca) return false;
  TFuncoesMotor t;
  bool completa = true;
#define ORBANTA_LIGAR_MOTOR(n)                                                   \
  t.n = reinterpret_cast<decltype(t.n)>(SimboloDoMotor(ABiblioteca, "skm_" #n)); \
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
    Ligar(e, AbrirBibliotecaDoMotor(kNomeBibliotecaMotor));
  }
  return e.Ligada.load();
}

bool CarregarMotor(const std::filesystem::path& ACaminho) {
  TEstadoMotor& e = Estado();
  std::lock_guard trava(e.Trava);
  if (e.Ligada.load()) return true;
  return Ligar(e, AbrirBibliotecaDoMotor(ACaminho));
}

/*
 * Platform-independent checks of TProcessoAberto: identifiers must be positive before the system
 * halves run, and moves hand the descriptor over so that exactly one object closes it.
 */
#include "plataforma/Processos.h"

#include <utility>

TResultado<TProcessoAberto> TProcessoAberto::Abrir(TIdProcesso AId) {
  if (AId <= 0) return TResultado<TProcessoAberto>::Falha("identificador de processo inválido: " + std::to_string(AId));
  return AbrirNoSistema(AId);
}

// The source keeps identifier 0 and descriptor -1, so its destructor closes nothing and its
// Terminar fails.
TProcessoAberto::TProcessoAberto(TProcessoAberto&& AOutro) noexcept
    : FId(std::exchange(AOutro.FId, 0)), FDescritor(std::exchange(AOutro.FDescritor, -1)) {}

TProcessoAberto& TProcessoAberto::operator=(TProcessoAberto&& AOutro) noexcept {
  if (this != &AOutro) {
    if (FDescritor != -1) FecharDescritor(FDescritor);
    FId = std::exchange(AOutro.FId, 0);
    FDescritor = std::exchange(AOutro.FDescritor, -1);
  }
  return *this;
}

TProcessoAberto::~TProcessoAberto() {
  if (FDescritor != -1) FecharDescritor(FDescritor);
}

TStatus TProcessoAberto::Terminar() {
  if (FId <= 0) return TStatus::Falha("nenhum processo aberto");
  return TerminarNoSistema();
}

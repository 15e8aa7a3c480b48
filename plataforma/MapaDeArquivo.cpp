/*
 * Moves leave the source null and empty, so only one object ever unmaps a given view.
 */
#include "plataforma/MapaDeArquivo.h"

#include <utility>

TMapaDeArquivo::TMapaDeArquivo(TMapaDeArquivo&& AOutro) noexcept
    : FDados(std::exchange(AOutro.FDados, nullptr)), FTamanho(std::exchange(AOutro.FTamanho, 0)) {}

TMapaDeArquivo& TMapaDeArquivo::operator=(TMapaDeArquivo&& AOutro) noexcept {
  if (this != &AOutro) {
    // Releases this object's own view first, since overwriting FDados would leave it mapped.
    if (FDados) Desmapear();
    FDados = std::exchange(AOutro.FDados, nullptr);
    FTamanho = std::exchange(AOutro.FTamanho, 0);
  }
  return *this;
}

TMapaDeArquivo::~TMapaDeArquivo() {
  if (FDados) Desmapear();
}

#include "plataforma/LimiteDeVelocidade.h"

#include <algorithm>

using namespace std::chrono;

namespace {

constexpr std::int64_t kTaxaMaxima = 8'000'000'000;
constexpr std::int64_t kPedacosPorSegundo = 100;
constexpr std::int64_t kNanoPorSegundo = 1'000'000'000;

}  // namespace

TLimiteDeVelocidade::TLimiteDeVelocidade(std::int64_t ABytesPorSegundo, const IRelogio& ARelogio, IEspera& AEspera)
    : FTaxa(std::clamp<std::int64_t>(ABytesPorSegundo, 1, kTaxaMaxima)),
      FPedaco(std::size_t(std::max<std::int64_t>(1, FTaxa / kPedacosPorSegundo))),
      FFolga(4 * Duracao(std::int64_t(FPedaco))),
      FRelogio(ARelogio),
      FEspera(AEspera) {}

nanoseconds TLimiteDeVelocidade::Duracao(std::int64_t ABytes) const {
  // Whole seconds apart, so that the product stays inside 64 bits for any rate accepted.
  return seconds(ABytes / FTaxa) + nanoseconds((ABytes % FTaxa) * kNanoPorSegundo / FTaxa);
}

std::int64_t TLimiteDeVelocidade::ExcessoMaximo() const {
  return std::int64_t(FPedaco) + (FTaxa * FFolga.count() + kNanoPorSegundo - 1) / kNanoPorSegundo;
}

bool TLimiteDeVelocidade::Entregar(const std::uint8_t* ADados, std::size_t ATamanho, const TEntrega& AEntrega) {
  while (ATamanho > 0) {
    const std::size_t n = std::min(ATamanho, FPedaco);
    const IRelogio::TInstante agora = FRelogio.Agora();
    const IRelogio::TInstante vez = FOrigem + Duracao(FPagos);
    if (!FIniciado) {
      FIniciado = true;
      FOrigem = agora;
      FPagos = 0;
    } else if (agora - vez > FFolga) {
      // Later than the allowance: the schedule moves on so that only the allowance is left
      // to catch up, whatever the pause was.
      FOrigem = agora - FFolga;
      FPagos = 0;
    } else if (vez > agora) {
      FEspera.Esperar(vez - agora);
    }
    if (!AEntrega(ADados, n)) return false;
    FPagos += std::int64_t(n);
    // The origin moves on by whole seconds, keeping the count small.
    if (FPagos >= FTaxa) {
      FOrigem += seconds(FPagos / FTaxa);
      FPagos %= FTaxa;
    }
    ADados += n;
    ATamanho -= n;
  }
  return true;
}

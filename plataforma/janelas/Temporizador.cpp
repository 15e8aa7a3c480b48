/*
 * Keeps one event-loop timer in step with Enabled, Interval and OnTimer: each change goes through
 * Atualizar, which stops the old timer and starts a new one only when all three allow it.
 */
#include "plataforma/janelas/Temporizador.h"

TTemporizador::TTemporizador(TComponente* ADono) : TComponente(ADono) {}

TTemporizador::~TTemporizador() {
  Destruindo_();
  if (FId) Laco().PararTemporizador(FId);
}

void TTemporizador::SetEnabled(bool AValor) {
  if (AValor == FHabilitado) return;
  FHabilitado = AValor;
  Atualizar();
}

void TTemporizador::SetInterval(std::uint32_t AMs) {
  if (AMs == FIntervalo) return;
  FIntervalo = AMs;
  Atualizar();
}

void TTemporizador::SetOnTimer(std::function<void(TTemporizador*)> ATratador) {
  FOnTimer = std::move(ATratador);
  Atualizar();
}

void TTemporizador::Atualizar() {
  if (FId) Laco().PararTemporizador(FId);
  FId = 0;
  if (FHabilitado && FIntervalo > 0 && FOnTimer) FId = Laco().IniciarTemporizador(Alca(), FIntervalo);
}

void TTemporizador::ProcessarMensagem(TMensagem& AM) {
  // A message whose id is not the current one, such as one from a timer already stopped, runs
  // nothing.
  if (AM.Id != mgTemporizador || std::uint32_t(AM.WParam) != FId || !FId) return;
  if (FOnTimer) FOnTimer(this);
}

#include "plataforma/janelas/Temporizador.h"

TTemporizador::TTemporizador(TComponente* dono) : TComponente(dono) {}

TTemporizador::~TTemporizador() {
  Destruindo_();
  if (FId) Laco().PararTemporizador(FId);
}

void TTemporizador::SetEnabled(bool valor) {
  if (valor == FHabilitado) return;
  FHabilitado = valor;
  Atualizar();
}

void TTemporizador::SetInterval(std::uint32_t ms) {
  if (ms == FIntervalo) return;
  FIntervalo = ms;
  Atualizar();
}

void TTemporizador::SetOnTimer(std::function<void(TTemporizador*)> tratador) {
  FOnTimer = std::move(tratador);
  Atualizar();
}

void TTemporizador::Atualizar() {
  if (FId) Laco().PararTemporizador(FId);
  FId = 0;
  if (FHabilitado && FIntervalo > 0 && FOnTimer) FId = Laco().IniciarTemporizador(Alca(), FIntervalo);
}

void TTemporizador::ProcessarMensagem(TMensagem& m) {
  if (m.Id != mgTemporizador || std::uint32_t(m.WParam) != FId || !FId) return;
  if (FOnTimer) FOnTimer(this);
}

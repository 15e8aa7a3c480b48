// Vardeon.Animacao: the metronome.
#include "controles/animacao/Metronomo.h"

#include <algorithm>
#include <memory>

#include "controles/animacao/Relogio.h"
#include "plataforma/janelas/LacoEventos.h"

TMetronomoC::TMetronomoC(TComponente* ADono) : TComponente(ADono) {
  FTimer.SetEnabled(false);
  FTimer.SetInterval(kPassoAnimacaoMs);
  FTimer.SetOnTimer([this](TTemporizador*) { Pulsar(); });
}

TMetronomoC::~TMetronomoC() {
  Destruindo_();
  FTimer.SetEnabled(false);
}

int TMetronomoC::Indice(const TPassoDeAnimacaoC& APasso) const {
  auto it = std::find(FPassos.begin(), FPassos.end(), APasso);
  return it == FPassos.end() ? -1 : int(it - FPassos.begin());
}

void TMetronomoC::Inscrever(const TPassoDeAnimacaoC& APasso) {
  if (Indice(APasso) >= 0) return;
  FPassos.push_back(APasso);
  if (TComponente* c = APasso.Componente()) c->PedirNotificacao(this);
  MarcarAtividade();
  FTimer.SetEnabled(true);
}

void TMetronomoC::Soltar(const TPassoDeAnimacaoC& APasso) {
  const int i = Indice(APasso);
  if (i < 0) return;
  FPassos.erase(FPassos.begin() + i);
  if (TComponente* c = APasso.Componente()) {
    const bool outro =
        std::any_of(FPassos.begin(), FPassos.end(), [c](const TPassoDeAnimacaoC& AP) { return AP.Componente() == c; });
    if (!outro) c->RemoverNotificacao(this);
  }
  if (FPassos.empty()) FTimer.SetEnabled(false);
}

void TMetronomoC::Notification(TComponente* AComponente, TOperacao AOperacao) {
  TComponente::Notification(AComponente, AOperacao);
  if (AOperacao != opRemover) return;
  for (int i = int(FPassos.size()) - 1; i >= 0; --i)
    if (FPassos[std::size_t(i)].Componente() == AComponente) FPassos.erase(FPassos.begin() + i);
  if (FPassos.empty()) FTimer.SetEnabled(false);
}

void TMetronomoC::Pulsar() {
  MarcarAtividade();
  const std::int64_t agora = AgoraMs();
  // Steps may register or release others (or themselves) while being called: work on a copy,
  // and call only those still registered.
  const std::vector<TPassoDeAnimacaoC> copia = FPassos;
  for (const TPassoDeAnimacaoC& passo : copia) {
    if (Indice(passo) < 0) continue;
    bool continuar = false;
    try {
      continuar = passo(agora);
    } catch (...) {
      Soltar(passo);
      throw;
    }
    if (!continuar) Soltar(passo);
  }
}

namespace {

// The metronome lives on the user-interface thread and its timer on that thread's loop, so it
// must go before the loop does at thread exit: the loop is touched first, which makes this
// holder end earlier.
std::unique_ptr<TMetronomoC>& MetronomoDaThread() {
  TLacoEventos::Atual();
  thread_local std::unique_ptr<TMetronomoC> m;
  return m;
}

}  // namespace

void InscreverPasso(const TPassoDeAnimacaoC& APasso) {
  if (AnimacoesEncerradas()) return;
  auto& m = MetronomoDaThread();
  if (!m) m = std::make_unique<TMetronomoC>(nullptr);
  m->Inscrever(APasso);
}

void SoltarPasso(const TPassoDeAnimacaoC& APasso) {
  if (auto& m = MetronomoDaThread()) m->Soltar(APasso);
}

TMetronomoC* Metronomo() { return MetronomoDaThread().get(); }

/*
 * Implements TComponente ownership and destruction notices. A component joins its owner's list
 * when constructed and leaves it when destroyed. Destruindo_, run once, tells the interested
 * components, unlinks both directions of every observation and deletes the owned components, last
 * first. Loading state is pushed down to owned components, and renaming calls the NomeMudou hook.
 */
#include "plataforma/janelas/Componente.h"

#include <algorithm>
#include <utility>

namespace {
void Remover(std::vector<TComponente*>& AV, TComponente* AC) {
  AV.erase(std::remove(AV.begin(), AV.end(), AC), AV.end());
}
}  // namespace

TComponente::TComponente(TComponente* ADono) : FDono(ADono) {
  if (FDono) {
    FDono->FComponentes.push_back(this);
    // The owner is notified after the push, so its list already holds the new component.
    FDono->Notification(this, opInserir);
  }
}

TComponente::~TComponente() {
  Destruindo_();
  if (FDono) {
    Remover(FDono->FComponentes, this);
    // An owner that is itself being destroyed gets no notice, since it is mid-teardown.
    if (!FDono->FDestruindo) FDono->Notification(this, opRemover);
  }
}

void TComponente::Destruindo_() {
  // Both derived and base destructors call this; FDestruido makes every call after the first do
  // nothing.
  if (FDestruido) return;
  FDestruido = true;
  FDestruindo = true;
  while (!FInteressados.empty()) {
    TComponente* c = FInteressados.back();
    // Each entry is popped before its handler runs, so the handler sees this link already gone.
    FInteressados.pop_back();
    Remover(c->FObservados, this);
    c->Notification(this, opRemover);
  }
  while (!FObservados.empty()) {
    TComponente* c = FObservados.back();
    FObservados.pop_back();
    Remover(c->FInteressados, this);
  }
  while (!FComponentes.empty()) delete FComponentes.back();
}

void TComponente::SetName(std::string ANome) {
  if (ANome == FNome) return;
  std::string antigo = std::exchange(FNome, std::move(ANome));
  NomeMudou(antigo);
}

void TComponente::IniciarCarga() {
  FCarregando = true;
  for (auto* c : FComponentes) c->IniciarCarga();
}

void TComponente::Carregar() {
  // The loop walks a copy because a child's Carregar or Loaded may change the owned list.
  for (auto* c : std::vector(FComponentes)) c->Carregar();
  FCarregando = false;
  Loaded();
}

void TComponente::PedirNotificacao(TComponente* AInteressado) {
  if (!AInteressado || AInteressado == this) return;
  // An interested component that is already registered is not added twice.
  if (std::find(FInteressados.begin(), FInteressados.end(), AInteressado) != FInteressados.end()) return;
  FInteressados.push_back(AInteressado);
  AInteressado->FObservados.push_back(this);
}

void TComponente::RemoverNotificacao(TComponente* AInteressado) {
  Remover(FInteressados, AInteressado);
  if (AInteressado) Remover(AInteressado->FObservados, this);
}

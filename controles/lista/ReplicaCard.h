// Vardeon.Controles.Card: which card the controls of a template card are being painted for as a
// replica right now.
#pragma once
#include <string>

#include "plataforma/janelas/Cores.h"

class TListaDeCardsAncestralC;

// The card being painted as a replica right now (process-wide, user-interface thread only).
struct TReplicaCardC {
  TListaDeCardsAncestralC* Lista = nullptr;
  int Indice = -1;
  std::string Chave;
  TCor Interior = clDefault;
  bool Realcado = false;
};

// The replica being painted, or none.
const TReplicaCardC* ReplicaAtual();
// Incremented once per replica, so cached per-card resolutions know when they are stale.
unsigned CarimboDeReplica();

// Sets the replica context for one card and restores the previous one at the end of the
// scope, also when painting fails, so nested lists are safe.
class TGuardaReplicaC {
public:
  explicit TGuardaReplicaC(const TReplicaCardC& r);
  ~TGuardaReplicaC();
  TGuardaReplicaC(const TGuardaReplicaC&) = delete;
  TGuardaReplicaC& operator=(const TGuardaReplicaC&) = delete;

private:
  const TReplicaCardC* FAnterior;
  TReplicaCardC FAtual;
};

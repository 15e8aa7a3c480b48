// Vardeon.Controles.Card: the replica being painted.
#include "controles/lista/ReplicaCard.h"

namespace {
const TReplicaCardC* GReplica = nullptr;
unsigned GCarimbo = 0;
}  // namespace

const TReplicaCardC* ReplicaAtual() { return GReplica; }
unsigned CarimboDeReplica() { return GCarimbo; }

// Keeps the enclosing replica in FAnterior and points GReplica at its own copy, so the destructor
// restores any outer guard; each guard increments the stamp.
TGuardaReplicaC::TGuardaReplicaC(const TReplicaCardC& r) : FAnterior(GReplica), FAtual(r) {
  GReplica = &FAtual;
  ++GCarimbo;
}

TGuardaReplicaC::~TGuardaReplicaC() { GReplica = FAnterior; }

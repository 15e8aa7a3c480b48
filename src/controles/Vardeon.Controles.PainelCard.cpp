#include "src/controles/Vardeon.Controles.PainelCard.h"

TPainelCardC::TPainelCardC(TComponente* dono) : TControleJanelaC(dono) {}

void TPainelCardC::PintarReplica(TCanvas& c) {
  FEmReplica = true;
  try {
    PintarJanela(c);
  } catch (...) {
    FEmReplica = false;
    throw;
  }
  FEmReplica = false;
}

void TPainelCardC::Paint() {
  // In a replica the list has painted the card's base already: only the children are drawn.
  if (FEmReplica) return;
  Canvas().Preencher(ClientRect(), Color());
}

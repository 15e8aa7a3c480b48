// Vardeon.Controles.Card: the card list as its card-bound controls see it.
#include "controles/lista/ListaDeCardsAncestral.h"

#include "controles/desenho/Tema.h"

TCor TListaDeCardsAncestralC::CorInteriorDoCardCorrente() const { return Paleta.Superficie; }

std::optional<TCor> TListaDeCardsAncestralC::InteriorDoCardParaFilhos() const {
  if (FCardEmReplica) return FCardEmReplica->Interior;
  return CorInteriorDoCardCorrente();
}

TListaDeCardsAncestralC::TGuardaReplicaC::TGuardaReplicaC(TListaDeCardsAncestralC& lista,
                                                          const TContextoCardC& contexto)
    : FLista(lista), FAnterior(lista.FCardEmReplica), FAtual(contexto) {
  FAtual.Lista = &lista;
  FLista.FCardEmReplica = &FAtual;
}

TListaDeCardsAncestralC::TGuardaReplicaC::~TGuardaReplicaC() { FLista.FCardEmReplica = FAnterior; }

TListaDeCardsAncestralC* ListaDeCardsDe(const TControle& c) {
  for (TControleComJanela* p = c.Parent(); p; p = p->Parent())
    if (auto* l = dynamic_cast<TListaDeCardsAncestralC*>(p)) return l;
  return nullptr;
}

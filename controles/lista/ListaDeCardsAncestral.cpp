// Vardeon.Controles.Card: the card list as its card-bound controls see it.
#include "controles/lista/ListaDeCardsAncestral.h"

#include "controles/desenho/Tema.h"

TCor TListaDeCardsAncestralC::CorInteriorDoCardCorrente() const { return Paleta.Superficie; }

// Windowed children are not painted into replicas: an area inside the template shows the card
// the template covers live.
std::optional<TCor> TListaDeCardsAncestralC::InteriorDoCardParaFilhos() const { return CorInteriorDoCardCorrente(); }

TListaDeCardsAncestralC* ListaDeCardsDe(const TControle& AC) {
  for (TControleComJanela* p = AC.Parent(); p; p = p->Parent())
    if (auto* l = dynamic_cast<TListaDeCardsAncestralC*>(p)) return l;
  return nullptr;
}

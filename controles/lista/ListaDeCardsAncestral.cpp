// Vardeon.Controles.Card: the card list as its card-bound controls see it.
#include "controles/lista/ListaDeCardsAncestral.h"

#include "controles/desenho/Tema.h"

TCor TListaDeCardsAncestralC::CorInteriorDoCardCorrente() const { return Paleta.Superficie; }

// Vardeon.Controles.Card: which card of a list the controls of its template card are prepared or
// painted for.
#pragma once
#include <string>

#include "plataforma/janelas/Cores.h"

class TListaDeCardsAncestralC;

// One card as its template's controls see it: the list, the card's place and key, and the
// colours it is painted in.
struct TContextoCardC {
  TListaDeCardsAncestralC* Lista = nullptr;
  int Indice = -1;
  std::string Chave;
  TCor Interior = clDefault;
  bool Realcado = false;
};

// Vardeon.Controles.Card: which card of a list the controls of its template card are prepared or
// painted for.
#pragma once
#include <string>

#include "plataforma/janelas/Cores.h"

class TCanvas;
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

// A windowless control of a template card that paints differently for each card: the list
// hands it the card with every paint of a replica, so it never asks who is being painted.
class IPintorDeCardC {
public:
  // Paints onto c (already translated to the control's top-left and clipped to it) for `card`.
  virtual void PintarNoCard(TCanvas& AC, const TContextoCardC& ACard) = 0;

protected:
  ~IPintorDeCardC() = default;
};

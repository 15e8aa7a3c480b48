// Vardeon.Controles.HospedeiroCards: what a card list tells the window that holds it, and what a control on its
// template card may take from it. Nothing in this program implements them: they are for the forms that embed the list.
#pragma once
#include <string>

class TListaCardsC;

// Looked up on the list's ancestors (the first one that implements it is told).
class IHospedeiroCardsC {
public:
  virtual ~IHospedeiroCardsC() = default;
  virtual void CardClicado(TListaCardsC* ALista, int AIndice) = 0;
  virtual void CardDuploClique(TListaCardsC* ALista, int AIndice) = 0;
  virtual void ListaRecarregada(TListaCardsC* ALista) = 0;
  // The wheel with Shift held, offered before the list scrolls; true = consumed.
  virtual bool RodaComShift(int ADelta) = 0;
};

// Implemented by a control on the template card that wants the wheel over its place on a card.
class IRodaDeFilhoC {
public:
  virtual ~IRodaDeFilhoC() = default;
  // true = consumed (the list does not scroll).
  virtual bool RodaNoCard(int AIndice, const std::string& AChave, int ADelta) = 0;
};

// Vardeon.Controles.Card: what a card-bound control asks of the card list it sits in.
#pragma once
#include <string>

#include "controles/lista/AreaDeItens.h"
#include "plataforma/janelas/Cores.h"

// What a card-bound control asks of the list it sits in.
class TListaDeCardsAncestralC : public TAreaDeItensC {
public:
  using TAreaDeItensC::TAreaDeItensC;
  std::string NomeDaClasse() const override { return "TListaDeCardsAncestralC"; }
  virtual int ContextoRaioDoCard() const { return 0; }
  virtual int LadoDoPrefetch() const { return 0; }
  virtual bool CardRealcado(int indice) const { return false; }
  virtual int IndiceCorrenteDoCard() const { return -1; }
  virtual int IndiceFocoDoCard() const { return -1; }
  virtual std::string ChaveDoCard(int indice) const { return {}; }
  virtual TCor CorInteriorDoCardCorrente() const;
};

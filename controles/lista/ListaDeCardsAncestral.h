// Vardeon.Controles.Card: what a card-bound control asks of the card list it sits in.
#pragma once
#include <optional>
#include <string>

#include "controles/lista/AreaDeItens.h"
#include "controles/lista/ContextoCard.h"
#include "plataforma/janelas/Cores.h"

// What a card-bound control asks of the list it sits in.
class TListaDeCardsAncestralC : public TAreaDeItensC {
public:
  using TAreaDeItensC::TAreaDeItensC;
  std::string NomeDaClasse() const override { return "TListaDeCardsAncestralC"; }
  virtual int ContextoRaioDoCard() const { return 0; }
  virtual int LadoDoPrefetch() const { return 0; }
  virtual bool CardRealcado(int AIndice) const { return false; }
  virtual int IndiceCorrenteDoCard() const { return -1; }
  virtual int IndiceFocoDoCard() const { return -1; }
  virtual std::string ChaveDoCard(int AIndice) const { return {}; }
  virtual TCor CorInteriorDoCardCorrente() const;

  // Whether the list's template is bound to one card right now (prepared by OnPrepararCard,
  // painted as a replica, or taking a click for a card without the live panel) rather than
  // live. Only a yes or no: which card it is reaches the controls as an argument. It stays
  // because OnPrepararCard calls the template's setters with no card to pass, and their
  // changes belong to that card's painting (no repaint of the list, no re-layout of followers).
  bool ModeloLigado() const { return FLigacoes > 0; }

  // Binds the list's template to a card for a scope, also when preparing or painting fails.
  class TGuardaLigacaoC {
  public:
    explicit TGuardaLigacaoC(TListaDeCardsAncestralC& ALista) : FLista(ALista) { ++FLista.FLigacoes; }
    ~TGuardaLigacaoC() { --FLista.FLigacoes; }
    TGuardaLigacaoC(const TGuardaLigacaoC&) = delete;
    TGuardaLigacaoC& operator=(const TGuardaLigacaoC&) = delete;

  private:
    TListaDeCardsAncestralC& FLista;
  };

protected:
  // A transparent scroll area inside one of this list's cards shows the card's interior.
  std::optional<TCor> InteriorDoCardParaFilhos() const override;

private:
  int FLigacoes = 0;
};

// The nearest card list among the ancestors of c, or none.
TListaDeCardsAncestralC* ListaDeCardsDe(const TControle& AC);

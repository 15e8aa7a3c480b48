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
  virtual bool CardRealcado(int indice) const { return false; }
  virtual int IndiceCorrenteDoCard() const { return -1; }
  virtual int IndiceFocoDoCard() const { return -1; }
  virtual std::string ChaveDoCard(int indice) const { return {}; }
  virtual TCor CorInteriorDoCardCorrente() const;

  // The card this list's template is being prepared or painted for as a replica right now, or
  // none while the template's controls are live. Each list holds its own, so a list nested in
  // another one's card does not see the outer card.
  const TContextoCardC* CardEmReplica() const { return FCardEmReplica; }

  // Binds the list's template to one card for a scope, and restores the previous binding at its
  // end, also when preparing or painting fails.
  class TGuardaReplicaC {
  public:
    TGuardaReplicaC(TListaDeCardsAncestralC& lista, const TContextoCardC& contexto);
    ~TGuardaReplicaC();
    TGuardaReplicaC(const TGuardaReplicaC&) = delete;
    TGuardaReplicaC& operator=(const TGuardaReplicaC&) = delete;

  private:
    TListaDeCardsAncestralC& FLista;
    const TContextoCardC* FAnterior;
    TContextoCardC FAtual;
  };

protected:
  // A transparent scroll area inside one of this list's cards shows the card's interior.
  std::optional<TCor> InteriorDoCardParaFilhos() const override;

private:
  const TContextoCardC* FCardEmReplica = nullptr;
};

// The nearest card list among the ancestors of c, or none.
TListaDeCardsAncestralC* ListaDeCardsDe(const TControle& c);

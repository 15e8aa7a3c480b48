// The template card of a card list: a panel whose child controls are bound to each card (by
// the list's OnPrepararCard) and then painted into that card's rectangle.
#pragma once
#include <string>

#include "src/controles/Vardeon.Controles.Base.h"

class TListaCardsC;

// FIXME: the template is never shown as a live panel over the current card (so its controls
// cannot be clicked, focused or typed into), and its children keep their design bounds
// instead of following the card's size.
class TPainelCardC : public TControleJanelaC {
 public:
  explicit TPainelCardC(TComponente* dono);
  std::string NomeDaClasse() const override { return "TPainelCardC"; }

  bool EmReplica() const { return FEmReplica; }
  // Paints the panel's windowless children into c, whose origin is the card's top-left.
  void PintarReplica(TCanvas& c);

 protected:
  void Paint() override;

 private:
  bool FEmReplica = false;
};

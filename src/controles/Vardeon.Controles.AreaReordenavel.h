// The level of the scroll-area family that lets items be dragged to a new position.
#pragma once
#include <string>

#include "src/controles/Vardeon.Controles.AreaRolavel.h"

// FIXME: drag-to-reorder (the press on a handle, the drag ghost, the drop indicator and
// OnReordenar) is not built: this level only passes everything through to the scroll area.
class TAreaReordenavelC : public TAreaRolavelC {
 public:
  explicit TAreaReordenavelC(TComponente* dono);
  std::string NomeDaClasse() const override { return "TAreaReordenavelC"; }
};

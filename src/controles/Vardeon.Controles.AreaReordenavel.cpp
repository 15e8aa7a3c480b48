#include "src/controles/Vardeon.Controles.AreaReordenavel.h"

TAreaReordenavelC::TAreaReordenavelC(TComponente* dono) : TAreaRolavelC(dono) {}

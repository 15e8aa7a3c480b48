// Vardeon.Controles.DpiDaTela: the form grown to the desktop's dpi.
#include "controles/base/DpiDaTela.h"

#include <cmath>

#include "plataforma/janelas/Formulario.h"
#include "plataforma/janelas/JanelaNativa.h"
#include "plataforma/janelas/Mensagens.h"

// The factor is sent again after the scaling: the scaling changes the form's font, and a
// control told that its parent's font changed drops its factor to ask its form again, which
// has none to give. The last realignment lays the children out with the restored factor.
void EscalarParaDpiDaTela(TFormulario& AForm) {
  const int dpi = TTela::Dpi();
  if (dpi == 96) return;
  const auto fator = std::lround(dpi * 1000.0 / 96);
  auto definirFator = [&] {
    for (TComponente* c : AForm.Componentes())
      if (auto* controle = dynamic_cast<TControle*>(c)) controle->Perform(TMgDefinirFator::Montar(fator));
  };
  definirFator();
  AForm.EscalarParaDpi(dpi);
  definirFator();
  AForm.Realign();
}

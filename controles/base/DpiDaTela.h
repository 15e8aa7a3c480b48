// Vardeon.Controles.DpiDaTela: a form laid out for 96 dpi grown to the desktop's dpi.
#pragma once

class TFormulario;

// On a desktop set for a high-density screen (Xft.dpi above 96) the form grows by dpi/96 as it
// is created: every control it owns gets the window factor dpi/96, then the platform scales
// positions, sizes, fonts and each control's own measures. Nothing changes at 96 dpi.
void EscalarParaDpiDaTela(TFormulario& AForm);

// OrbantaAtualizacao: one start is one unattended update run over the family's programs in
// the updater's own folder.
#include "app/uPrincipal.h"
#include "partida/uPartidaSkia.h"
#include "plataforma/janelas/Aplicacao.h"

int main() {
  // The graphics engine is extracted and loaded before any window exists; when it cannot
  // be, the window still runs and simply draws nothing, and the run's log says why. The
  // start-up's log is freed when main returns.
  const TMotorDoProcesso motor;
  // The application object, and the main window (which owns the taskbar button).
  TAplicacao& aplicacao = TAplicacao::Instancia();
  TFPrincipal* principal = aplicacao.CriarFormulario<TFPrincipal>();
  if (!motor.Pronto()) principal->AnotarFalhaDoMotor(motor.Falha());
  // Until the closing countdown ends the run, or the window is closed.
  aplicacao.Executar();
  return 0;
}

// Starts the graphics engine the way the updater does: from this program's own resources, in
// the folders its environment names. The exit code tells the test what came of it: 0 the
// library was prepared and the bare-name binding gets it back, 1 it was not prepared, 2 it was
// prepared but the binding finds no such library.
#include "partida/uPartidaSkia.h"
#include "plataforma/motor/FuncoesMotor.h"
#include "plataforma/motor/FuncoesMotorSistema.h"

int main() {
  const TMotorDoProcesso motor;
  if (!motor.Pronto()) return 1;
#ifdef ORBANTA_MOTOR_REAL
  const TFuncoesMotor* f = FuncoesMotor();
  return f && f->versao() == SKM_VERSAO_ABI ? 0 : 2;
#else
  // The stand-in library has one function, which answers 4242.
  void* biblioteca = AbrirBibliotecaDoMotor(kNomeBibliotecaMotor);
  const auto funcao =
      reinterpret_cast<int (*)()>(biblioteca ? SimboloDoMotor(biblioteca, "orbanta_partida_teste") : nullptr);
  return funcao && funcao() == 4242 ? 0 : 2;
#endif
}

#include "ComandosGraficos.h"

#include <cstdio>

#include "partida/uPartidaSkia.h"
#include "plataforma/janelas/Bitmap32.h"

const TFuncoesMotor* PrepararMotorDoComando() {
  TPartidaSkia::Preparar();
  const TFuncoesMotor* motor = FuncoesMotor();
  if (!motor) std::fputs("orbanta-diagnostico: o motor gráfico não pôde ser carregado (veja partida.log)\n", stderr);
  return motor;
}

int GravarPngDoComando(const TFuncoesMotor& motor, const TBitmap32& b, const std::string& arquivo) {
  if (!motor.png_gravar(b.Pixels(), b.Largura(), b.Altura(), b.Passo(), arquivo.c_str())) {
    std::fprintf(stderr, "orbanta-diagnostico: não consegui gravar %s\n", arquivo.c_str());
    return 1;
  }
  std::printf("%s\n", arquivo.c_str());
  return 0;
}

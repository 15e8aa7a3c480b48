/*
 * Helpers shared by the drawing commands: one starts the engine and reports a null result on
 * stderr, the other writes a bitmap as PNG, prints the file name and exits with 1 when writing
 * fails.
 */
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

int GravarPngDoComando(const TFuncoesMotor& AMotor, const TBitmap32& AB, const std::string& AArquivo) {
  if (!AMotor.png_gravar(AB.Pixels(), AB.Largura(), AB.Altura(), AB.Passo(), AArquivo.c_str())) {
    std::fprintf(stderr, "orbanta-diagnostico: não consegui gravar %s\n", AArquivo.c_str());
    return 1;
  }
  std::printf("%s\n", AArquivo.c_str());
  return 0;
}

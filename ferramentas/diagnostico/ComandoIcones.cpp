// orbanta-diagnostico icones SAIDA.png: the icon set on one sheet, in the order of TIconeC
// without icNenhum, 12 to a row, each in its own 48 × 48 cell, black on white, nothing else,
// so that the drawings can be judged side by side.
#include <cstdio>
#include <string>

#include "Comandos.h"
#include "ComandosGraficos.h"
#include "controles/desenho/Desenho.h"
#include "controles/desenho/Icones.h"
#include "plataforma/janelas/Canvas.h"
#include "plataforma/motor/FuncoesMotor.h"

namespace {

constexpr int kCelula = 48, kPorLinha = 12;
// The 24-unit box fills 40 of the cell's 48 pixels, leaving the strokes room at the edges.
constexpr double kLadoDoQuadro = 40;

}  // namespace

int ComandoIcones(const std::vector<std::string>& AArgs) {
  if (AArgs.size() != 1) {
    std::fputs("uso: orbanta-diagnostico icones SAIDA.png\n", stderr);
    return 2;
  }
  const TFuncoesMotor* motor = PrepararMotorDoComando();
  if (!motor) return 1;
  constexpr int icones = kQuantidadeIcones - 1;
  constexpr int linhas = (icones + kPorLinha - 1) / kPorLinha;
  auto bitmap = TBitmap32::Criar(kPorLinha * kCelula, linhas * kCelula, PixelDe(clWhite));
  if (!bitmap || bitmap->Vazio()) return 1;
  RegistrarBufferDireto(bitmap.get());
  {
    TCanvas c(*bitmap);
    c.Brush().Color = clWhite;  // the camera's lens is cut out in the background colour
    for (int i = 0; i < icones; ++i) {
      const auto celula = TRetangulo::DeTamanho(i % kPorLinha * kCelula, i / kPorLinha * kCelula, kCelula, kCelula);
      DesenharIcone(c, TIconeC(i + 1), celula, EscalaDoQuadro(kLadoDoQuadro), clBlack);
    }
  }
  RemoverBufferDireto(bitmap.get());
  return GravarPngDoComando(*motor, *bitmap, AArgs[0]);
}

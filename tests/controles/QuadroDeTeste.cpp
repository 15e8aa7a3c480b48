/*
 * Builds the offscreen buffer and canvas behind TQuadro, keeps the buffer registered for direct
 * drawing only while the object lives, and writes it out as a PNG only when the running test has
 * already failed.
 */
#include "QuadroDeTeste.h"

#include "controles/desenho/Desenho.h"

TQuadro::TQuadro(int AW, int AH, TCor AFundo, bool ADireto)
    : FBitmap(TBitmap32::Criar(AW, AH, PixelDe(AFundo))), FFundo(AFundo), FDireto(ADireto) {
  FCanvas = std::make_unique<TCanvas>(*FBitmap);
  if (ADireto) RegistrarBufferDireto(FBitmap.get());
}

TQuadro::~TQuadro() {
  // Removal is keyed on the same flag as the registration, so a quadro built with ADireto false
  // never calls RemoverBufferDireto.
  if (FDireto) RemoverBufferDireto(FBitmap.get());
}

void TQuadro::GravarSeFalhou(const std::string& ANome) const {
  if (!::testing::Test::HasFailure() || !FuncoesMotor()) return;
  const auto dir = std::filesystem::path(ORBANTA_BUILD) / "falhas";
  std::filesystem::create_directories(dir);
  const auto arquivo = dir / (ANome + ".png");
  FuncoesMotor()->png_gravar(FBitmap->Pixels(), FBitmap->Largura(), FBitmap->Altura(), FBitmap->Passo(),
                             arquivo.c_str());
  std::printf("imagem gravada em %s\n", arquivo.c_str());
}

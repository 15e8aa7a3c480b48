#include "QuadroDeTeste.h"

#include "controles/desenho/Desenho.h"

TQuadro::TQuadro(int w, int h, TCor fundo, bool direto)
    : FBitmap(TBitmap32::Criar(w, h, PixelDe(fundo))), FFundo(fundo), FDireto(direto) {
  FCanvas = std::make_unique<TCanvas>(*FBitmap);
  if (direto) RegistrarBufferDireto(FBitmap.get());
}

TQuadro::~TQuadro() {
  if (FDireto) RemoverBufferDireto(FBitmap.get());
}

void TQuadro::GravarSeFalhou(const std::string& nome) const {
  if (!::testing::Test::HasFailure() || !FuncoesMotor()) return;
  const auto dir = std::filesystem::path(ORBANTA_BUILD) / "falhas";
  std::filesystem::create_directories(dir);
  const auto arquivo = dir / (nome + ".png");
  FuncoesMotor()->png_gravar(FBitmap->Pixels(), FBitmap->Largura(), FBitmap->Altura(), FBitmap->Passo(),
                             arquivo.c_str());
  std::printf("imagem gravada em %s\n", arquivo.c_str());
}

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

TAmostra TQuadro::Regiao(int x0, int y0, int x1, int y1) const {
  TAmostra a;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const TCor c = Cor(x, y);
      const int v[3] = {CorR(c), CorG(c), CorB(c)};
      for (int i = 0; i < 3; ++i) {
        a.Min[i] = std::min(a.Min[i], v[i]);
        a.Max[i] = std::max(a.Max[i], v[i]);
        a.Media[i] += v[i];
      }
      ++n;
    }
  for (double& m : a.Media) m = n ? m / n : 0;
  return a;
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

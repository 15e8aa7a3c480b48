// The reference sheets: each named picture of orbanta-diagnostico (the gallery, the controls,
// the icons) is drawn again and compared with its reference in tests/referencias/, so that any
// visual change shows up here with a difference image beside the test output. The references
// change only through scripts/referencias.sh.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ComparacaoFolhas.h"

namespace fs = std::filesystem;

namespace {

// The sheets are drawn offscreen with fixed fonts (Open Sans through the fontconfig alias the
// tool carries), no clock and no host data, so the same build draws the same bytes every time.
// What may still move between machines and builds is rounding by a level or two: pixman picks
// its SIMD paths by processor and the sanitizer build compiles the engine at another
// optimisation level. Hence a drift of up to 4 levels on any pixel and a little more on a few
// anti-aliased edges, but no pixel changing colour and no shift of the whole sheet: a worst
// channel over 32, more than 0.02 % of the pixels (76 of the gallery) beyond 4 levels, or
// a mean over half a level is a different picture.
constexpr TToleranciaFolha kTolerancia{/*MediaMaxima=*/0.5, /*PiorMaximo=*/32, /*Limiar=*/4,
                                       /*ParcelaMaxima=*/0.0002};

// ============================================================================================
// The comparison itself, on small pictures
// ============================================================================================
TImagemFolha Listrada(int ALargura, int AAltura) {
  TImagemFolha img{ALargura, AAltura, {}};
  for (int y = 0; y < AAltura; ++y)
    for (int x = 0; x < ALargura; ++x)
      img.Pixels.push_back(0xFF000000u | std::uint32_t(x * 200 / ALargura) << 16 | 0x80F0);
  return img;
}

// Adds `soma` (levels per channel, 0x00RRGGBB) to the first `n` pixels; no channel overflows.
TImagemFolha Alterada(TImagemFolha AImg, int AN, std::uint32_t ASoma) {
  for (int i = 0; i < AN; ++i) AImg.Pixels[std::size_t(i)] += ASoma;
  return AImg;
}

constexpr std::uint32_t Verde(int ANiveis) { return std::uint32_t(ANiveis) << 8; }

TEST(ComparacaoFolhas, ToleranciaSeparaDeslizeDeOutraImagem) {
  const TImagemFolha base = Listrada(200, 100);  // 20 000 pixels: 0.02 % is 4 of them
  struct TCaso {
    const char* Nome;
    TImagemFolha Atual;
    bool Dentro;
  } casos[] = {
      {"a mesma imagem", base, true},
      {"um canal de um pixel, um nível", Alterada(base, 1, Verde(1)), true},
      {"todos os pixels, 2 níveis num canal", Alterada(base, 20000, Verde(2)), true},
      {"4 pixels, 20 níveis", Alterada(base, 4, Verde(20)), true},
      {"5 pixels, 20 níveis", Alterada(base, 5, Verde(20)), false},
      {"um pixel mudando de cor", Alterada(base, 1, Verde(100)), false},
      {"todos os pixels, 5 níveis num canal", Alterada(base, 20000, Verde(5)), false},
      {"todos os pixels, 3 níveis em cada cor", Alterada(base, 20000, 0x030303), false},
      {"uma coluna a menos", Listrada(199, 100), false},
  };
  for (const TCaso& caso : casos) {
    const TDiferencaFolha d = CompararFolhas(base, caso.Atual, kTolerancia.Limiar);
    EXPECT_EQ(DentroDaTolerancia(d, kTolerancia), caso.Dentro) << caso.Nome << ": " << DescreverDiferenca(d);
  }
}

TEST(ComparacaoFolhas, MedeMediaPiorEParcela) {
  const TImagemFolha base = Listrada(100, 10);
  const TDiferencaFolha d = CompararFolhas(base, Alterada(base, 10, Verde(8)), kTolerancia.Limiar);
  EXPECT_TRUE(d.MesmoTamanho);
  EXPECT_EQ(d.Pior, 8);
  EXPECT_DOUBLE_EQ(d.Parcela, 10.0 / 1000);
  EXPECT_DOUBLE_EQ(d.Media, 10.0 * 8 / (1000 * 4));
}

TEST(ComparacaoFolhas, ImagemDaDiferencaMarcaOQueMudou) {
  const TImagemFolha base = Listrada(20, 10);
  TImagemFolha atual = Alterada(base, 2, Verde(30));
  atual.Pixels[5] += 1u << 8;  // within the threshold
  const TImagemFolha dif = ImagemDaDiferenca(base, atual, kTolerancia.Limiar);
  ASSERT_EQ(dif.Largura, 20);
  ASSERT_EQ(dif.Altura, 10);
  EXPECT_EQ(dif.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(dif.Pixel(1, 0), 0xFFFF0000u);
  EXPECT_EQ(dif.Pixel(5, 0), 0xFFFFAA00u);
  const std::uint32_t igual = dif.Pixel(10, 5);
  EXPECT_EQ(igual >> 16 & 0xFF, igual & 0xFF) << "the unchanged pixels are grey";
  EXPECT_GE(igual & 0xFF, 191u);

  const TImagemFolha maior = ImagemDaDiferenca(base, Listrada(24, 10), kTolerancia.Limiar);
  EXPECT_EQ(maior.Largura, 24);
  EXPECT_EQ(maior.Pixel(22, 3), 0xFFFF0000u) << "what only one picture has is marked";
}

TEST(ComparacaoFolhas, PngIdaEVolta) {
  TImagemFolha img = Listrada(37, 5);  // an odd width: the rows of cairo's buffer are padded
  img.Pixels[3] = 0x80400000u;         // half transparent, premultiplied
  const fs::path arquivo = fs::path(ORBANTA_BUILD) / "folhas" / "ida-e-volta.png";
  fs::create_directories(arquivo.parent_path());
  ASSERT_TRUE(GravarPngFolha(img, arquivo));
  const auto lida = LerPngFolha(arquivo);
  ASSERT_TRUE(lida);
  EXPECT_EQ(lida->Largura, 37);
  EXPECT_EQ(lida->Pixels, img.Pixels);
  EXPECT_FALSE(LerPngFolha(fs::path(ORBANTA_BUILD) / "folhas" / "nao-existe.png"));
}

// ============================================================================================
// The sheets against their references
// ============================================================================================
const fs::path kSaidas = fs::path(ORBANTA_BUILD) / "folhas";

// Draws one sheet with no display, as scripts/referencias.sh does, so that a desktop's settings
// cannot enter the picture; the engine starts from the tool's own resources, unpacked into a
// folder of the sheet's own, since ctest runs the sheets side by side.
int Desenhar(const std::string& AFolha, const fs::path& ASaida) {
  const fs::path partida = kSaidas / ("partida-" + AFolha);
  const std::string comando = "env -u DISPLAY ProgramData='" + partida.string() + "' '" + ORBANTA_BUILD +
                              "/orbanta-diagnostico' " + AFolha + " '" + ASaida.string() + "' >/dev/null";
  const int w = std::system(comando.c_str());
  return WIFEXITED(w) ? WEXITSTATUS(w) : -1;
}

std::string Conteudo(const fs::path& AArquivo) {
  std::ifstream f(AArquivo, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class FolhaDeReferencia : public testing::TestWithParam<const char*> {};

TEST_P(FolhaDeReferencia, ConfereComAReferencia) {
  const std::string nome = GetParam();
  fs::create_directories(kSaidas);
  const fs::path atual = kSaidas / (nome + ".png"), denovo = kSaidas / (nome + "-de-novo.png");
  const fs::path diferenca = kSaidas / (nome + "-diferenca.png");
  const fs::path referencia = fs::path(ORBANTA_RAIZ) / "tests" / "referencias" / (nome + ".png");
  fs::remove(diferenca);

  ASSERT_EQ(Desenhar(nome, atual), 0);
  ASSERT_EQ(Desenhar(nome, denovo), 0);
  const std::string bytes = Conteudo(atual);
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(bytes == Conteudo(denovo)) << "two drawings of the sheet differ: " << atual << " and " << denovo;

  const auto ref = LerPngFolha(referencia);
  ASSERT_TRUE(ref) << "no reference " << referencia << " (scripts/referencias.sh draws it)";
  const auto img = LerPngFolha(atual);
  ASSERT_TRUE(img);
  const TDiferencaFolha d = CompararFolhas(*ref, *img, kTolerancia.Limiar);
  if (DentroDaTolerancia(d, kTolerancia)) return;
  ASSERT_TRUE(GravarPngFolha(ImagemDaDiferenca(*ref, *img, kTolerancia.Limiar), diferenca));
  ADD_FAILURE() << nome << " differs from " << referencia << ": " << DescreverDiferenca(d) << " (" << img->Largura
                << "x" << img->Altura << " against " << ref->Largura << "x" << ref->Altura
                << ")\n  drawn now: " << atual.string() << "\n  difference: " << diferenca.string()
                << "\n  if the change is meant, rewrite the references with scripts/referencias.sh";
}

INSTANTIATE_TEST_SUITE_P(Folhas, FolhaDeReferencia, testing::Values("galeria", "controles", "icones"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

/*
 * Tests the icon list: items hold a picture from which copies of smaller sides are generated on
 * demand and cached, hand-made variations win over generation, and a list of default sides can be
 * generated ahead. Changes notify subscribers, then OnAlterou, and whole folders can be loaded by
 * mask. Other tests check the arithmetic of the disabled look and that each built-in icon draws
 * inside its cell. The fixture loads the drawing engine once for the suite and makes a temporary
 * folder only when a test asks for it, removing it afterwards.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "QuadroDeTeste.h"
#include "TesteControle.h"
#include "controles/desenho/Icones.h"
#include "controles/desenho/ListaIcones.h"

namespace {

// A picture of AW×AH pixels, all of value AP; the count is multiplied as size_t.
motor::TPixels Cheia(int AW, int AH, std::uint32_t AP) {
  motor::TPixels r;
  r.Largura = AW, r.Altura = AH;
  r.Dados.assign(size_t(AW) * AH, AP);
  return r;
}

class ListaIcones : public ::testing::Test {
protected:
  // Loaded once for the whole suite; the test files read pictures through it.
  static void SetUpTestSuite() { ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO)); }
  void TearDown() override {
    if (!FPasta.empty()) std::filesystem::remove_all(FPasta);
  }
  // Created on first call; the process id in the name keeps concurrent test processes apart, and
  // TearDown removes it only if it was made.
  std::filesystem::path Pasta() {
    if (FPasta.empty()) {
      FPasta = std::filesystem::temp_directory_path() / ("orbanta-icones-" + std::to_string(::getpid()));
      std::filesystem::create_directories(FPasta);
    }
    return FPasta;
  }
  // Writes the bytes unchanged, so broken PNGs and other files can be placed in the folder.
  void Gravar(const std::string& ANome, const std::vector<std::uint8_t>& ABytes) {
    std::ofstream(Pasta() / ANome, std::ios::binary)
        .write(reinterpret_cast<const char*>(ABytes.data()), std::streamsize(ABytes.size()));
  }
  TListaIconesC Lista{nullptr};
  std::filesystem::path FPasta;
};

// Pushes its Id into the shared vector on every change, so the order of notices can be checked.
struct TContador : TAssinanteIconesC {
  std::vector<int>* Ordem;
  int Id;
  TContador(std::vector<int>* AO, int AId) : Ordem(AO), Id(AId) {}
  void ListaIconesMudou(TListaIconesC*) override { Ordem->push_back(Id); }
};

// For a 48×48 picture, sides 64, 48 and 0 all return the original; side 24 is generated once and
// then served from the cache. A variation at 16 wins, and a new picture empties the generated
// sides.
TEST_F(ListaIcones, ImagemParaNuncaAmpliaEGeraCadaLadoUmaVez) {
  TItemIconeC* item = Lista.Itens().Add();
  item->SetNome("Cafe");
  item->SetImagem(TImagemPngC::DePixels(Cheia(48, 48, 0xFF804020)));
  const TImagemPngC* original = item->Imagem().get();
  EXPECT_EQ(item->ImagemPara(64), original) << "never enlarged";
  EXPECT_EQ(item->ImagemPara(48), original);
  EXPECT_EQ(item->ImagemPara(0), original);
  const TImagemPngC* g24 = item->ImagemPara(24);
  ASSERT_NE(g24, nullptr);
  EXPECT_NE(g24, original);
  EXPECT_EQ(g24->Largura(), 24);
  EXPECT_EQ(g24->Pixels().Pixel(12, 12), 0xFF804020u) << "a flat colour stays that colour";
  EXPECT_EQ(item->ImagemPara(24), g24) << "served from the cache";
  EXPECT_EQ(item->LadosGerados(), std::vector<int>{24});

  // A hand-made variation wins over generation; a new picture drops the generated sizes.
  TVariacaoIconeC v;
  v.SetLado(16);
  v.SetImagem(TImagemPngC::DePixels(Cheia(16, 16, 0xFF00FF00)));
  item->Variacoes().push_back(v);
  EXPECT_EQ(item->ImagemPara(16), v.Imagem().get());
  item->SetImagem(TImagemPngC::DePixels(Cheia(32, 32, 0xFF000000)));
  EXPECT_TRUE(item->LadosGerados().empty());
  EXPECT_EQ(Lista.ImagemPara("CAFE", 24)->Pixels().Pixel(0, 0), 0xFF000000u) << "names compare without case";
}

TEST_F(ListaIcones, CopiaGeradaEncaixaCentralizaEZeraOAlfaEmVolta) {
  // 40 × 20 at side 16: fitted to 16 × 8, rows 4..11; opaque inside, transparent around.
  motor::TPixels largo = Cheia(40, 20, 0xFF2040C0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 20; ++x) largo.Dados[size_t(y) * 40 + x] = 0;  // a transparent top-left corner
  // Scale 16/40 = 0.4 turns 40×20 into 16×8, centred at (16 − 8) / 2 = 4. Pixel (2, 4) maps back
  // to about source (6, 1), inside the 20×3 transparent corner; (14, 4) maps to about (36, 1),
  // outside it.
  const motor::TPixels g = GerarTamanho(largo, 16);
  ASSERT_EQ(g.Largura, 16);
  ASSERT_EQ(g.Altura, 16);
  for (int y : {0, 3, 12, 15}) EXPECT_EQ(g.Pixel(8, y), 0u) << "outside the fitted rectangle, y " << y;
  for (int y = 5; y < 12; ++y) EXPECT_EQ(g.Pixel(8, y) >> 24, 255u) << "y " << y;
  EXPECT_EQ(g.Pixel(2, 4) >> 24, 0u) << "alpha sampled from the source: the transparent corner stays clear";
  EXPECT_EQ(g.Pixel(14, 4) >> 24, 255u);
  // An empty source or a side of 0 gives an empty picture.
  EXPECT_TRUE(GerarTamanho(motor::TPixels{}, 16).Vazio());
  EXPECT_TRUE(GerarTamanho(largo, 0).Vazio());
}

TEST_F(ListaIcones, TamanhosPadraoIgnoraLixoEPreGerarTudoSoGeraEsses) {
  // Parts that are not positive numbers are dropped: "x" and "0" go, leaving 16 and 32.
  Lista.SetTamanhosPadrao("16; x ;0;32");
  EXPECT_EQ(Lista.LadosPadrao(), (std::vector<int>{16, 32}));
  for (int i = 0; i < 3; ++i) Lista.Itens().Add()->SetImagem(TImagemPngC::DePixels(Cheia(64, 64, 0xFFFFFFFF)));
  Lista.Itens().Add();  // an item without picture is skipped
  Lista.PreGerarTudo();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Lista.Item(i)->LadosGerados(), (std::vector<int>{16, 32}));
  // Item 3 has no picture, so it got no generated sides and has no image at 16.
  EXPECT_EQ(Lista.ImagemPara(3, 16), nullptr);
}

// Subscribers hear from the last subscribed to the first, then OnAlterou; subscribing twice or
// subscribing null adds nothing, and unsubscribing b leaves 1 then 0.
TEST_F(ListaIcones, AssinantesOuvemDoUltimoAoPrimeiroDepoisOnAlterou) {
  std::vector<int> ordem;
  TContador a(&ordem, 1), b(&ordem, 2);
  Lista.Assinar(&a);
  Lista.Assinar(&b);
  Lista.Assinar(&a);  // at most once
  Lista.Assinar(nullptr);
  Lista.OnAlterou = [&](TListaIconesC*) { ordem.push_back(0); };
  TItemIconeC* item = Lista.Itens().Add();
  EXPECT_EQ(ordem, (std::vector<int>{2, 1, 0}));
  ordem.clear();
  Lista.Desassinar(&b);
  item->SetImagem(TImagemPngC::DePixels(Cheia(8, 8, 0xFF000000)));
  EXPECT_EQ(ordem, (std::vector<int>{1, 0}));
}

// Mask parts are trimmed, empty parts skipped and extensions matched without case; the broken PNG,
// the text file and the directory named sub.png are skipped, leaving one item and one notice for
// the whole load.
TEST_F(ListaIcones, CarregarDaPastaPulaOQueNaoCarregaENotificaUmaVez) {
  Gravar("verde.png", motor::CodificarPng(Cheia(20, 10, 0xFF00A000)));
  Gravar("quebrada.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
  Gravar("leia.txt", {'o', 'i'});
  std::filesystem::create_directories(Pasta() / "sub.png");
  int avisos = 0;
  Lista.OnAlterou = [&](TListaIconesC*) { ++avisos; };
  EXPECT_EQ(Lista.CarregarDaPasta(Pasta(), " *.PNG ; ;*.bmp"), 1);
  EXPECT_EQ(avisos, 1) << "the collection changes as one";
  ASSERT_EQ(Lista.Quantidade(), 1);
  EXPECT_EQ(Lista.Item(0)->Nome(), "verde") << "named after the file";
  EXPECT_EQ(Lista.Item(0)->TextoExibicao(), "verde  (20x10)");
  EXPECT_EQ(Lista.Imagem("verde")->Pixels().Pixel(3, 3), 0xFF00A000u);
  // A missing folder and an empty mask both load nothing.
  EXPECT_EQ(Lista.CarregarDaPasta(Pasta() / "nao-existe", "*.png"), 0);
  EXPECT_EQ(Lista.CarregarDaPasta(Pasta(), ""), 0);
}

// From sides {16, 0, 16, 24, -3} only 16 and 24 become variations: the repeat and the sides not
// above zero are dropped, and nothing is made for an item without a picture.
TEST_F(ListaIcones, VariacoesExplicitasUmaPorLadoENomesDeExibicao) {
  TItemIconeC* vazio = Lista.Itens().Add();
  vazio->GerarVariacoesExplicitas({16});
  EXPECT_TRUE(vazio->Variacoes().empty()) << "nothing without a picture";
  EXPECT_EQ(vazio->TextoExibicao(), "Ícone 0  (vazio)");
  TItemIconeC* item = Lista.Itens().Add();
  item->SetNome("logo");
  item->SetImagem(TImagemPngC::DePixels(Cheia(48, 48, 0xFF102030)));
  item->GerarVariacoesExplicitas({16, 0, 16, 24, -3});
  ASSERT_EQ(item->Variacoes().size(), 2u);
  EXPECT_EQ(item->Variacoes()[0].Lado(), 16);
  EXPECT_EQ(item->Variacoes()[1].TextoExibicao(), "24px  (24x24)");
  EXPECT_EQ(item->ImagemPara(24), item->Variacoes()[1].Imagem().get()) << "the explicit variation serves the side";
  // The item's text shows its name, its size and the count of variations.
  EXPECT_EQ(item->TextoExibicao(), "logo  (48x48)  +2");

  Gravar("v.png", motor::CodificarPng(Cheia(20, 20, 0xFF000000)));
  TVariacaoIconeC v;
  EXPECT_TRUE(v.CarregarDeArquivo(Pasta() / "v.png"));
  EXPECT_EQ(v.Lado(), 20) << "the side follows the picture";
  // A failed load leaves the side of the last picture loaded.
  EXPECT_FALSE(v.CarregarDeArquivo(Pasta() / "nenhum.png"));
  EXPECT_EQ(v.Lado(), 20);
}

// Unknown names, indices out of range (5 and -1) and unreadable bytes or files all give null or -1
// rather than failing.
TEST_F(ListaIcones, NomeOuIndiceDesconhecidoNaoDaImagem) {
  Lista.Itens().Add()->SetImagem(TImagemPngC::DePixels(Cheia(8, 8, 0xFF000000)));
  EXPECT_EQ(Lista.IndiceDe("nenhum"), -1);
  EXPECT_EQ(Lista.Imagem("nenhum"), nullptr);
  EXPECT_EQ(Lista.ImagemPara(5, 16), nullptr);
  EXPECT_EQ(Lista.ImagemPara(-1, 16), nullptr);
  EXPECT_EQ(Lista.Item(1), nullptr);
  EXPECT_EQ(TImagemPngC::DeBytes("nada", 4), nullptr);
  EXPECT_EQ(TImagemPngC::DeArquivo(Pasta() / "nada.png"), nullptr);
}

TEST(AparenciaDesabilitada, CinzaEEsmaecidoComAsContasDoPng) {
  motor::TPixels p = Cheia(1, 1, 0xFFFF0000);
  EXPECT_EQ(AplicarOpcoes(p, {oiTonsDeCinza}).Dados[0], 0xFF4C4C4Cu) << "77 × 255 / 256 = 76";
  EXPECT_EQ(AplicarOpcoes(p, {oiEsmaecer}).Dados[0], 0x7E7E0000u) << "255 × 127 / 256 = 126";
  // Both options on red: grey 76, then scaled by 127/256 gives 37 = 0x25, with alpha 0x7E as with
  // fading alone.
  EXPECT_EQ(AplicarOpcoes(p, {oiEsmaecer, oiTonsDeCinza}).Dados[0], 0x7E252525u);
  auto img = TImagemPngC::DePixels(p);
  // The look is made once per option set and then returned by reference; the empty set returns the
  // picture's own pixels.
  EXPECT_EQ(&img->Aparencia({oiEsmaecer}), &img->Aparencia({oiEsmaecer})) << "made once per option set";
  EXPECT_EQ(&img->Aparencia({}), &img->Pixels());
}

// Each icon from 1 up must draw a stroke darker than 60 inside the 48 px cell from 4 to 52 and
// leave the 4 px border untouched; each icon but the camera has a non-empty path.
TEST(ArteDosIcones, TodoIconeDesenhaAlgoDentroDaSuaCelula) {
  ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO));
  for (int i = 1; i < kQuantidadeIcones; ++i) {
    const TIconeC icone = TIconeC(i);
    if (icone != icCamera) {
      EXPECT_NE(*CaminhoDoIcone(icone), '\0') << NomeDoIcone(icone);
    }
    TQuadro q(56, 56, clWhite);
    q.C().Brush().Color = clWhite;
    DesenharIcone(q.C(), icone, {4, 4, 52, 52}, EscalaDoQuadro(40), clBlack);
    const TAmostra dentro = q.Regiao(4, 4, 52, 52);
    EXPECT_LT(dentro.Min[0], 60) << NomeDoIcone(icone) << " draws dark strokes";
    EXPECT_TRUE(q.Intocado(0, 0, 56, 4) && q.Intocado(0, 52, 56, 56) && q.Intocado(0, 0, 4, 56) &&
                q.Intocado(52, 0, 56, 56))
        << NomeDoIcone(icone) << " stays inside its cell";
    q.GravarSeFalhou("icone_" + NomeDoIcone(icone));
  }
}

TEST(ArteDosIcones, CameraTemCorpoCheioELenteVazada) {
  ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO));
  TQuadro q(48, 48, clWhite);
  q.C().Brush().Color = clWhite;
  DesenharIcone(q.C(), icCamera, {0, 0, 48, 48}, 2, clBlack);
  // e = 10 around the centre (24, 24): body from y 17 to 34, lens of radius 4 at (24, 25).
  EXPECT_TRUE(q.Regiao(15, 20, 18, 23).Igual(clBlack, 30)) << "solid body";
  // The lens is left in the brush colour, white, inside the black body.
  EXPECT_TRUE(q.Regiao(23, 24, 26, 27).Igual(clWhite, 30)) << "lens cut out in the brush colour";
  EXPECT_TRUE(q.Intocado(0, 0, 48, 13));
  q.GravarSeFalhou("icone_camera");
}

}  // namespace

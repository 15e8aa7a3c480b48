// The engine's two SVG back-ends side by side: the same documents drawn by the engine over
// librsvg and by its copy over nanosvg (the Windows back-end), compared pixel by pixel. Only
// where both are built (Linux, with the tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "motor/skmotor.h"

#ifdef SKMOTOR_NANOSVG_CAMINHO
#include <dlfcn.h>

namespace {

// One engine library, loaded privately (the other one's functions have the same names), with
// the few calls the comparison needs.
class TMotorSvg {
public:
  explicit TMotorSvg(const char* ACaminho) : FLib(dlopen(ACaminho, RTLD_NOW | RTLD_LOCAL)) {
    if (!FLib) return;
    Ligar(FSuperficieCriar, "skm_superficie_criar");
    Ligar(FSuperficieLiberar, "skm_superficie_liberar");
    Ligar(FCriar, "skm_svg_criar");
    Ligar(FLiberar, "skm_svg_liberar");
    Ligar(FTamanho, "skm_svg_tamanho");
    Ligar(FDesenhar, "skm_svg_desenhar");
    Ligar(FPngGravar, "skm_png_gravar");
  }
  TMotorSvg(const TMotorSvg&) = delete;
  TMotorSvg& operator=(const TMotorSvg&) = delete;
  ~TMotorSvg() {
    if (FLib) dlclose(FLib);
  }

  bool Pronto() const { return FLib && FSuperficieCriar && FCriar && FTamanho && FDesenhar && FPngGravar; }

  struct TDesenho {
    bool Aceito = false;
    bool TemTamanho = false;
    float Largura = 0, Altura = 0;
    std::vector<std::uint32_t> Pixels;  // premultiplied ARGB, rows of ALargura pixels
  };

  // Parses the document and draws it into the whole of an ALargura × AAltura image.
  TDesenho Desenhar(const std::string& ADoc, int ALargura, int AAltura) const {
    TDesenho r;
    SkmSvg* v = FCriar(ADoc.data(), ADoc.size());
    if (!v) return r;
    r.Aceito = true;
    r.TemTamanho = FTamanho(v, &r.Largura, &r.Altura) != 0;
    r.Pixels.assign(std::size_t(ALargura) * AAltura, 0);
    if (SkmSuperficie* s = FSuperficieCriar(r.Pixels.data(), ALargura, AAltura, ALargura * 4)) {
      FDesenhar(s, v, 0, 0, float(ALargura), float(AAltura));
      FSuperficieLiberar(s);
    }
    FLiberar(v);
    return r;
  }

  void GravarPng(const std::vector<std::uint32_t>& APixels, int ALargura, int AAltura, const std::string& ANome) const {
    const auto dir = std::filesystem::path(ORBANTA_BUILD) / "falhas";
    std::filesystem::create_directories(dir);
    const auto arquivo = dir / (ANome + ".png");
    FPngGravar(APixels.data(), ALargura, AAltura, ALargura * 4, arquivo.c_str());
    std::printf("imagem gravada em %s\n", arquivo.c_str());
  }

private:
  void* FLib;
  decltype(&skm_superficie_criar) FSuperficieCriar = nullptr;
  decltype(&skm_superficie_liberar) FSuperficieLiberar = nullptr;
  decltype(&skm_svg_criar) FCriar = nullptr;
  decltype(&skm_svg_liberar) FLiberar = nullptr;
  decltype(&skm_svg_tamanho) FTamanho = nullptr;
  decltype(&skm_svg_desenhar) FDesenhar = nullptr;
  decltype(&skm_png_gravar) FPngGravar = nullptr;

  template <typename F>
  void Ligar(F& AFuncao, const char* ANome) {
    AFuncao = reinterpret_cast<F>(dlsym(FLib, ANome));
  }
};

// What two pictures of the same document may differ by, in a band of columns.
struct TTolerancia {
  int Pior;       // the largest difference of any channel of any pixel
  double Media;   // the mean of each pixel's largest channel difference
  double Fracao;  // the share of pixels that differ visibly (above kVisivel)
  double Tinta;   // the relative difference of the total coverage (the sum of alpha)
};

// A difference a person notices on a flat colour; below it are rounding and the edge of a
// pixel covered by slightly different fractions.
constexpr int kVisivel = 24;

// Shapes: the two back-ends rasterise with the same Cairo, so beyond the edges' coverage (curves
// flattened a little differently: arcs go through nanosvg's own cubic Béziers) they must match
// closely. Measured over the fixtures: a worst pixel of 15, a mean under 0.3, no pixel visibly
// different, the ink within 0.2 %. A worst pixel of 48 allows an edge pixel to be covered by a
// fifth more or less; the other figures leave no room for a shape, a stroke or a paint that is
// missing or wrong.
constexpr TTolerancia kFormas{48, 0.5, 0.005, 0.01};

// Text: nanosvg leaves it out and the engine's own text layout draws it in its place, with the
// same font's glyphs at the same places, but hinted and placed on whole pixels as the engine lays
// out all its text, where librsvg does neither, so the edges of the letters move by up to a
// pixel. Measured on the logo's word mark: a mean under 7, under 9 % of the pixels visibly
// different, the ink within 4 %. Without the word, the ink would differ by most of it.
constexpr TTolerancia kTexto{255, 12.0, 0.15, 0.07};

// A band of columns [X0, X1) of the document, in its own units, and its tolerance.
struct TFaixa {
  float X0, X1;
  TTolerancia Tolerancia;
};

struct TDiferenca {
  int Pior = 0;
  double Media = 0;
  double Fracao = 0;
  double Tinta = 0;
};

TDiferenca Comparar(const std::vector<std::uint32_t>& AA, const std::vector<std::uint32_t>& AB, int ALargura, int AX0,
                    int AX1) {
  TDiferenca d;
  long soma = 0, visiveis = 0, n = 0;
  double tintaA = 0, tintaB = 0;
  for (std::size_t i = 0; i < AA.size(); ++i) {
    const int x = int(i % ALargura);
    if (x < AX0 || x >= AX1) continue;
    int pior = 0;
    for (int c = 0; c < 32; c += 8)
      pior = std::max(pior, std::abs(int((AA[i] >> c) & 0xFF) - int((AB[i] >> c) & 0xFF)));
    d.Pior = std::max(d.Pior, pior);
    soma += pior;
    visiveis += pior > kVisivel;
    tintaA += AA[i] >> 24, tintaB += AB[i] >> 24;
    ++n;
  }
  if (n) d.Media = double(soma) / n, d.Fracao = double(visiveis) / n;
  d.Tinta = std::abs(tintaA - tintaB) / std::max(1.0, tintaA);
  return d;
}

std::vector<std::uint32_t> MapaDaDiferenca(const std::vector<std::uint32_t>& AA, const std::vector<std::uint32_t>& AB) {
  std::vector<std::uint32_t> m(AA.size());
  for (std::size_t i = 0; i < AA.size(); ++i) {
    std::uint32_t pior = 0;
    for (int c = 0; c < 32; c += 8)
      pior = std::max<std::uint32_t>(pior, std::abs(int((AA[i] >> c) & 0xFF) - int((AB[i] >> c) & 0xFF)));
    m[i] = 0xFF000000u | (pior << 16) | (pior << 8) | pior;
  }
  return m;
}

class SvgNano : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    FRsvg = std::make_unique<TMotorSvg>(SKMOTOR_CAMINHO);
    FNano = std::make_unique<TMotorSvg>(SKMOTOR_NANOSVG_CAMINHO);
  }
  static void TearDownTestSuite() { FRsvg.reset(), FNano.reset(); }
  void SetUp() override {
    ASSERT_TRUE(FRsvg->Pronto()) << dlerror();
    ASSERT_TRUE(FNano->Pronto()) << dlerror();
  }

  // Draws the document at its own size times AEscala with both back-ends and checks that each
  // band of the pictures agrees within its tolerance. Writes both pictures and their difference
  // when they do not.
  static void ConferirIguais(const std::string& ANome, const std::string& ADoc, int AEscala,
                             const std::vector<TFaixa>& AFaixas) {
    SCOPED_TRACE(ANome + " " + std::to_string(AEscala) + "x");
    const int falhasAntes = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    const auto tamanho = FRsvg->Desenhar(ADoc, 1, 1);
    ASSERT_TRUE(tamanho.Aceito);
    ASSERT_TRUE(tamanho.TemTamanho);
    const int w = int(tamanho.Largura * AEscala + 0.5f), h = int(tamanho.Altura * AEscala + 0.5f);
    const auto a = FRsvg->Desenhar(ADoc, w, h);
    const auto b = FNano->Desenhar(ADoc, w, h);
    ASSERT_TRUE(b.Aceito);
    ASSERT_TRUE(b.TemTamanho);
    EXPECT_FLOAT_EQ(b.Largura, a.Largura);
    EXPECT_FLOAT_EQ(b.Altura, a.Altura);
    // Something was drawn at all: two empty pictures agree about nothing.
    EXPECT_TRUE(std::any_of(a.Pixels.begin(), a.Pixels.end(), [](std::uint32_t APixel) { return APixel != 0; }));
    for (const TFaixa& f : AFaixas) {
      const TDiferenca d = Comparar(a.Pixels, b.Pixels, w, int(f.X0 * AEscala), int(f.X1 * AEscala));
      std::printf("%s %dx [%g, %g): pior %d, média %.3f, visíveis %.3f%%, tinta %.3f%%\n", ANome.c_str(), AEscala, f.X0,
                  f.X1, d.Pior, d.Media, d.Fracao * 100, d.Tinta * 100);
      EXPECT_LE(d.Pior, f.Tolerancia.Pior) << "[" << f.X0 << ", " << f.X1 << ")";
      EXPECT_LE(d.Media, f.Tolerancia.Media) << "[" << f.X0 << ", " << f.X1 << ")";
      EXPECT_LE(d.Fracao, f.Tolerancia.Fracao) << "[" << f.X0 << ", " << f.X1 << ")";
      EXPECT_LE(d.Tinta, f.Tolerancia.Tinta) << "[" << f.X0 << ", " << f.X1 << ")";
    }
    if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != falhasAntes) {
      const std::string base = "svg-" + ANome + "-" + std::to_string(AEscala) + "x";
      FRsvg->GravarPng(a.Pixels, w, h, base + "-librsvg");
      FNano->GravarPng(b.Pixels, w, h, base + "-nanosvg");
      FNano->GravarPng(MapaDaDiferenca(a.Pixels, b.Pixels), w, h, base + "-diferenca");
    }
  }

  static void ConferirIguais(const std::string& ANome, const std::string& ADoc, int AEscala) {
    ConferirIguais(ANome, ADoc, AEscala, {{0, 1e6f, kFormas}});
  }

  static std::unique_ptr<TMotorSvg> FRsvg, FNano;
};
std::unique_ptr<TMotorSvg> SvgNano::FRsvg, SvgNano::FNano;

std::string Ler(const std::filesystem::path& ACaminho) {
  std::ifstream f(ACaminho, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

std::string Documento(const std::string& ACorpo, const std::string& ARaiz = R"svg(width="40" height="30")svg") {
  return R"svg(<svg xmlns="http://www.w3.org/2000/svg" )svg" + ARaiz + ">" + ACorpo + "</svg>";
}

struct TCaso {
  const char* Nome;
  std::string Doc;
};

TEST_F(SvgNano, FormasComoLibrsvg) {
  const TCaso casos[] = {
      {"arcos", Documento(R"svg(<path d="M5 15 a10 10 0 0 1 20 0 A8 5 30 1 0 35 25 Z" fill="#3366cc"/>)svg"
                          R"svg(<path d="M2 28 q8 -10 16 0 t16 0" fill="none" stroke="#c03" stroke-width="1.5"/>)svg")},
      {"basicas",
       Documento(
           R"svg(<rect x="2" y="2" width="14" height="10" rx="3" fill="#2a2"/>)svg"
           R"svg(<circle cx="26" cy="8" r="6" fill="#f80"/><ellipse cx="10" cy="22" rx="8" ry="4" fill="#08f"/>)svg"
           R"svg(<line x1="20" y1="18" x2="38" y2="28" stroke="#000" stroke-width="2"/>)svg"
           R"svg(<polygon points="22,28 30,16 38,28" fill="#90c" fill-opacity="0.5"/>)svg"
           R"svg(<polyline points="2,29 8,25 14,29" fill="none" stroke="#555"/>)svg")},
      {"grupos",
       Documento(
           R"svg(<g transform="translate(20 15) rotate(30)"><rect x="-8" y="-4" width="16" height="8" fill="#c33"/>)svg"
           R"svg(<g transform="scale(0.5) skewX(20)"><circle r="10" cx="10" fill="#33c"/></g></g>)svg"
           R"svg(<g fill="#0a0"><rect width="5" height="5" transform="matrix(1 0.2 0 1 2 2)"/></g>)svg")},
      {"preenchimentos",
       Documento(R"svg(<path d="M4 4h30v22h-30z M10 10h18v10h-18z" fill="#246" fill-rule="evenodd"/>)svg"
                 R"svg(<path d="M20 2 L26 28 L6 12 L34 12 L14 28 Z" fill="rgb(200, 40, 40)" fill-rule="nonzero"/>)svg"
                 R"svg(<rect x="30" y="22" width="8" height="6" fill="rgb(60%, 20.5%, 80%)"/>)svg"
                 R"svg(<rect x="30" y="2" width="8" height="6" fill="rgb(300, 0, 20)"/>)svg")},
      {"contornos",
       Documento(
           R"svg(<path d="M4 6 L20 6 L8 14" fill="none" stroke="#000" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>)svg"
           R"svg(<path d="M24 4 L36 10 L24 16" fill="none" stroke="#03c" stroke-width="3" stroke-linecap="square" stroke-linejoin="bevel"/>)svg"
           R"svg(<path d="M4 22 L10 18 L16 22" fill="none" stroke="#c30" stroke-width="3" stroke-linejoin="miter" stroke-miterlimit="2"/>)svg"
           R"svg(<line x1="20" y1="25" x2="38" y2="25" stroke="#060" stroke-width="2" stroke-dasharray="4 2 1 2" stroke-dashoffset="1"/>)svg")},
      {"opacidade",
       Documento(
           R"svg(<rect x="4" y="4" width="20" height="16" fill="#f00" stroke="#00f" stroke-width="4" opacity="0.5"/>)svg"
           R"svg(<circle cx="26" cy="18" r="9" fill="#0c0" fill-opacity="0.4" stroke="#000" stroke-opacity="0.7"/>)svg"
           R"svg(<g opacity="0.6"><rect x="2" y="22" width="10" height="6" fill="#808"/></g>)svg")},
      {"degrades",
       Documento(
           R"svg(<defs><linearGradient id="a" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#f00"/>)svg"
           R"svg(<stop offset="0.5" stop-color="#ff0" stop-opacity="0.5"/><stop offset="1" stop-color="#00f"/></linearGradient>)svg"
           R"svg(<linearGradient id="b" gradientUnits="userSpaceOnUse" x1="0" y1="16" x2="0" y2="22" spreadMethod="reflect">)svg"
           R"svg(<stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#fff"/></linearGradient>)svg"
           R"svg(<linearGradient id="c" href="#a" gradientUnits="userSpaceOnUse" x1="23" y1="0" x2="37" y2="0" gradientTransform="rotate(45 30 21)"/></defs>)svg"
           R"svg(<rect x="2" y="2" width="36" height="10" fill="url(#a)"/><rect x="2" y="14" width="16" height="14" fill="url(#b)"/>)svg"
           R"svg(<circle cx="30" cy="21" r="7" fill="url(#c)"/>)svg")},
      {"caixa-de-visao",
       Documento(
           R"svg(<circle cx="50" cy="50" r="40" fill="#36c"/><rect x="10" y="80" width="80" height="15" fill="#c63"/>)svg",
           R"svg(width="40" height="30" viewBox="0 0 100 100")svg")},
      {"sem-caixa-nao-quadrado",
       Documento(R"svg(<rect x="5" y="5" width="20" height="10" fill="#3a3"/>)svg", R"svg(width="30" height="20")svg")},
  };
  for (const TCaso& c : casos)
    for (int escala : {1, 2}) ConferirIguais(c.Nome, c.Doc, escala);
}

// The product's own documents. The package icon is shapes only; the logo is shapes left of
// x = 42 (the planet) and text to its right (the word mark, over its underline).
TEST_F(SvgNano, TextoComoLibrsvg) {
  const std::string doc = Documento(
      R"svg(<text x="60" y="20" font-family="DejaVu Sans" font-size="14" text-anchor="middle">A &amp; B &#xE9;</text>)svg"
      R"svg(<g transform="translate(8 50) rotate(-10)" fill="#c00"><text font-family="DejaVu Sans" font-weight="bold")svg"
      R"svg( letter-spacing="1.5">  espaçado   aqui </text></g>)svg"
      R"svg(<text x="115" y="38" font-family="DejaVu Sans" text-anchor="end" fill="#00c" fill-opacity="0.6">fim</text>)svg",
      R"svg(width="120" height="60")svg");
  for (int escala : {1, 2}) ConferirIguais("texto", doc, escala, {{0, 120, kTexto}});
}

TEST_F(SvgNano, DocumentosDoProdutoComoLibrsvg) {
  const std::filesystem::path raiz(ORBANTA_RAIZ);
  for (int escala : {1, 2}) {
    ConferirIguais("icone-do-pacote", Ler(raiz / "recursos/pacote/orbanta-atualizacao.svg"), escala);
    ConferirIguais("logo", Ler(raiz / "recursos/logo-vardeon.svg"), escala, {{0, 42, kFormas}, {42, 108, kTexto}});
  }
}

TEST_F(SvgNano, DocumentoDanificadoOuVazioRecusadoPorAmbos) {
  const std::string validos[] = {
      Documento(""),  // an empty picture is a picture
      R"svg(<?xml version="1.0"?><!-- x --><svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect/></svg>)svg",
  };
  for (const std::string& d : validos) {
    EXPECT_TRUE(FRsvg->Desenhar(d, 4, 4).Aceito) << d;
    EXPECT_TRUE(FNano->Desenhar(d, 4, 4).Aceito) << d;
  }
  // Neither width and height nor a view box: a picture, but without a size of its own.
  const std::string semTamanho = R"svg(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)svg";
  EXPECT_TRUE(FRsvg->Desenhar(semTamanho, 4, 4).Aceito);
  EXPECT_FALSE(FRsvg->Desenhar(semTamanho, 4, 4).TemTamanho);
  EXPECT_TRUE(FNano->Desenhar(semTamanho, 4, 4).Aceito);
  EXPECT_FALSE(FNano->Desenhar(semTamanho, 4, 4).TemTamanho);
  EXPECT_EQ(FNano->Desenhar(semTamanho, 8, 8).Pixels, FRsvg->Desenhar(semTamanho, 8, 8).Pixels);
  const std::string danificados[] = {
      "",
      "   \n",
      "isto não é svg",
      R"svg(<html xmlns="http://www.w3.org/1999/xhtml"/>)svg",
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5" height="5"/>)svg",  // cut
                                                                                                               // short
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><g><rect width="5"/></svg></g>)svg",
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"></svg><svg></svg>)svg",
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5" height="5"/></sv)svg",
  };
  for (const std::string& d : danificados) {
    EXPECT_FALSE(FRsvg->Desenhar(d, 4, 4).Aceito) << d;
    EXPECT_FALSE(FNano->Desenhar(d, 4, 4).Aceito) << d;
  }
}

// Documents that once made nanosvg's parser read past its text or through a null pointer (its
// fixes are in scripts/nanosvg.patch; the sanitizer builds catch a return): each is a picture to
// both back-ends, and nanosvg's is drawn without harm.
TEST_F(SvgNano, ArmadilhasDoAnalisadorNaoDerrubam) {
  const std::string corpos[] = {
      R"svg(<rect width="4" height="4" fill="url(#a"/>)svg",
      R"svg(<rect width="4" height="4" style="fill:url(#a"/>)svg",
      R"svg(<style>.c{fill:red</style><rect class="c" width="4" height="4"/>)svg",
      R"svg(<rect width="4" height="4" fill="rgb(1e30%, 50%, 0%)"/>)svg",
      R"svg(<linearGradient id="a" href=""/><linearGradient id="b" xlink:href=""/><rect fill="url(#a)"/>)svg",
  };
  for (const std::string& c : corpos) {
    const std::string d = Documento(c, R"svg(xmlns:xlink="http://www.w3.org/1999/xlink" width="4" height="4")svg");
    EXPECT_TRUE(FRsvg->Desenhar(d, 4, 4).Aceito) << d;
    EXPECT_TRUE(FNano->Desenhar(d, 4, 4).Aceito) << d;
  }
}

}  // namespace

#endif  // SKMOTOR_NANOSVG_CAMINHO

// The main window on a high-density desktop: laid out at 96 dpi, it grows by Xft.dpi / 96 as
// it is created, with its text and drawings made at the new size. Each case runs on a private
// X server whose resources it sets itself, so the shared display is never touched.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/uPrincipal.h"
#include "comum/Pixels.h"
#include "comum/ServidorX.h"
#include "controles/animacao/Carregando.h"
#include "controles/lista/ListaCards.h"
#include "controles/simples/BarraStatus.h"
#include "controles/simples/Rotulo.h"
#include "controles/simples/Toolbar.h"
#include "plataforma/motor/FuncoesMotor.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace fs = std::filesystem;

namespace {

// What a desktop's settings daemon does: the resource database on the root window.
void DefinirRecursos(const std::string& ARecursos) {
  Display* d = XOpenDisplay(nullptr);
  ASSERT_TRUE(d);
  XChangeProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(ARecursos.data()), int(ARecursos.size()));
  XCloseDisplay(d);
}

// A control's rectangle in its form's client coordinates.
TRetangulo NoForm(const TControle* AControle) {
  TRetangulo r = AControle->BoundsRect();
  for (const TControle* p = AControle->Parent(); p && p->Parent(); p = p->Parent())
    r = r.Deslocado(p->Left(), p->Top());
  return r;
}

// Ink: whatever differs clearly from the colour at the region's top-left corner.
TRetangulo TintaSobreFundo(const TBitmap32& ABuffer, TRetangulo ARegiao) {
  const std::uint32_t fundo = ABuffer.Pixel(ARegiao.Left, ARegiao.Top);
  return Tinta(ABuffer, ARegiao, [fundo](std::uint32_t AP) {
    int d = 0;
    for (int s : {0, 8, 16}) d += std::abs(int((AP >> s) & 0xFF) - int((fundo >> s) & 0xFF));
    return d > 96;
  });
}

// Shown on the form: the control and every parent up to the form are visible.
bool Aparente(const TControle* AControle) {
  for (const TControle* c = AControle; c && c->Parent(); c = c->Parent())
    if (!c->Visible()) return false;
  return true;
}

struct TMedidas {
  int Largura = 0, Altura = 0;
  TRetangulo Texto, Anel, Barra, Etapa;
  std::map<std::string, TRetangulo> Controles;  // every control shown on the form, by name
  // The list's template card, hidden until a card is current, and its children in it.
  TRetangulo Modelo;
  std::map<std::string, TRetangulo> FilhosDoModelo;
};

// Creates the window on a desktop of the given resources and measures what it painted: the
// ink of the status bar's text and of the spinner.
TMedidas Medir(const std::string& ARecursos, int ADpi, const fs::path& APasta) {
  DefinirRecursos(ARecursos);
  std::unique_ptr<TFPrincipal> form(TComponente::Criar<TFPrincipal>(nullptr, APasta));
  TMedidas m;
  m.Largura = form->Width();
  m.Altura = form->Height();
  const TBitmap32& b = form->PintarTudo();
  // Text: the status bar's labels and values, drawn with the form's font.
  const TRetangulo rodape = NoForm(form->bsRodape);
  auto escuro = [](std::uint32_t AP) { return ((AP >> 8) & 0xFF) < 0x90; };  // glyphs, not separators
  m.Texto = Tinta(b, rodape, escuro);
  // Only the first word ("Pasta"): the gaps between the segments are the bar's own measures.
  const int vao = 3 * ADpi / 96;
  int fimPalavra = m.Texto.Left, vazias = 0;
  for (int x = m.Texto.Left; x < m.Texto.Right && vazias < vao; ++x) {
    bool tinta = false;
    for (int y = m.Texto.Top; y < m.Texto.Bottom && !tinta; ++y) tinta = escuro(b.Pixel(x, y));
    vazias = tinta ? 0 : vazias + 1;
    if (tinta) fimPalavra = x + 1;
  }
  m.Texto.Right = fimPalavra;
  // A vector drawing: the spinner's track ring, whole whatever the arc's position.
  const TRetangulo anel = NoForm(form->crgAndamento);
  const std::uint32_t fundo = b.Pixel(anel.Left, anel.Top) & 0xFFFFFF;
  m.Anel = Tinta(b, anel, [fundo](std::uint32_t AP) { return (AP & 0xFFFFFF) != fundo; });
  // The toolbar's title and icon (its left half) and the step's caption: drawn with their own
  // measures, which must follow the scale as the form's font does.
  TRetangulo barra = NoForm(form->tbTopo);
  barra.Right = barra.Left + barra.Width() / 2;
  m.Barra = TintaSobreFundo(b, barra);
  m.Etapa = TintaSobreFundo(b, NoForm(form->lblEtapa));
  for (TComponente* c : form->Componentes())
    if (auto* controle = dynamic_cast<TControle*>(c); controle && Aparente(controle) && !c->Name().empty())
      m.Controles[c->Name()] = NoForm(controle);
  TPainelCardC* modelo = form->lstProgramas->Modelo();
  m.Modelo = modelo->BoundsRect();
  for (TControle* filho : modelo->Controls()) m.FilhosDoModelo[filho->Name()] = filho->BoundsRect();
  if (::testing::Test::HasFailure() && FuncoesMotor())
    FuncoesMotor()->png_gravar(
        b.Pixels(), b.Largura(), b.Altura(), b.Passo(),
        (fs::path(ORBANTA_BUILD) / ("janela-dpi-" + std::to_string(m.Largura) + ".png")).c_str());
  return m;
}

class JanelaDpi : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO)); }
  void SetUp() override {
    char modelo[] = "/tmp/orbanta-dpi-XXXXXX";
    FPasta = mkdtemp(modelo);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(FPasta, ec);
  }
  fs::path FPasta;
};

}  // namespace

TEST(Dpi, LidoDosRecursosDoX) {
  struct Caso {
    const char* recursos;
    int dpi;
  };
  const Caso casos[] = {{"", 96},
                        {"Xft.dpi:\t192\n", 192},
                        {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
                        {"Xft.dpi: 120.4", 120},
                        {"Xft.dpi:\tmuito\n", 96},
                        {"Xft.dpi:\t0\n", 96},
                        {"Xft.dpiX:\t192\n*.dpi:\t192\n", 96},
                        {"Xft.dpi:\t144\nXft.dpi:\t192\n", 192}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.recursos);
    EXPECT_EQ(DpiDosRecursos(caso.recursos), caso.dpi);
  }
}

TEST_F(JanelaDpi, A192DpiAJanelaDobraComTextoEDesenhosNoTamanho) {
  TServidorX servidor(false);
  ASSERT_TRUE(servidor.Ok()) << servidor.Descricao();
  // The window system's connection first: a server whose last client leaves resets, and the
  // resources set below would go with it.
  ASSERT_TRUE(TTela::DisponivelDisplay());

  DefinirRecursos("Xft.dpi:\t192\n");
  EXPECT_EQ(TTela::Dpi(), 192) << "read from the display's resources";
  const TMedidas a192 = Medir("Xft.dpi:\t192\n", 192, FPasta);
  const TMedidas a96 = Medir("Xft.dpi:\t96\n", 96, FPasta);
  const TMedidas sem = Medir("", 96, FPasta);

  EXPECT_EQ(a96.Largura, 600);
  EXPECT_EQ(a96.Altura, 484);
  EXPECT_EQ(sem.Largura, 600) << "without the resource nothing changes";
  EXPECT_EQ(sem.Altura, 484);
  EXPECT_EQ(a192.Largura, 1200);
  EXPECT_EQ(a192.Altura, 968);

  // Text and vector drawings are made at twice the size: their ink is twice as wide and high
  // (within the pixel of rounding each edge may take).
  ASSERT_FALSE(a96.Texto.Vazio());
  ASSERT_FALSE(a96.Anel.Vazio());
  EXPECT_NEAR(a192.Texto.Height(), 2 * a96.Texto.Height(), 3);
  EXPECT_NEAR(a192.Texto.Width(), 2 * a96.Texto.Width(), 4);
  EXPECT_GT(a96.Texto.Width(), 15) << "a word, not a letter";
  EXPECT_NEAR(a192.Anel.Height(), 2 * a96.Anel.Height(), 3);
  EXPECT_NEAR(a192.Anel.Width(), 2 * a96.Anel.Width(), 3);
  ASSERT_FALSE(a96.Barra.Vazio());
  ASSERT_FALSE(a96.Etapa.Vazio());
  EXPECT_NEAR(a192.Barra.Height(), 2 * a96.Barra.Height(), 3) << "toolbar title and icon";
  EXPECT_NEAR(a192.Barra.Width(), 2 * a96.Barra.Width(), 4) << "toolbar title and icon";
  EXPECT_NEAR(a192.Etapa.Height(), 2 * a96.Etapa.Height(), 3) << "step caption";

  // Every control shown sits where it sat at 96 dpi, twice as far and twice as large.
  ASSERT_GT(a96.Controles.size(), 5u);
  for (const auto& [nome, r] : a96.Controles) {
    SCOPED_TRACE(nome);
    ASSERT_TRUE(a192.Controles.count(nome));
    const TRetangulo& g = a192.Controles.at(nome);
    EXPECT_NEAR(g.Left, 2 * r.Left, 2);
    EXPECT_NEAR(g.Top, 2 * r.Top, 2);
    EXPECT_NEAR(g.Width(), 2 * r.Width(), 2);
    EXPECT_NEAR(g.Height(), 2 * r.Height(), 2);
  }

  // The template card is hidden, yet its children are what every card shows: they too sit
  // twice as far and are twice as large, once.
  EXPECT_NEAR(a192.Modelo.Width(), 2 * a96.Modelo.Width(), 2);
  EXPECT_NEAR(a192.Modelo.Height(), 2 * a96.Modelo.Height(), 2);
  ASSERT_EQ(a96.FilhosDoModelo.size(), 4u);
  for (const auto& [nome, r] : a96.FilhosDoModelo) {
    SCOPED_TRACE(nome);
    ASSERT_TRUE(a192.FilhosDoModelo.count(nome));
    const TRetangulo& g = a192.FilhosDoModelo.at(nome);
    EXPECT_NEAR(g.Left, 2 * r.Left, 2);
    EXPECT_NEAR(g.Top, 2 * r.Top, 2);
    EXPECT_NEAR(g.Width(), 2 * r.Width(), 2);
    EXPECT_NEAR(g.Height(), 2 * r.Height(), 2);
  }
}

// The icon task bars show: the family's cube, white on the title icon's square, drawn at each
// of the three sizes rather than scaled from one.
TEST_F(JanelaDpi, IconeDaJanelaEmTresTamanhos) {
  std::unique_ptr<TFPrincipal> form(TComponente::Criar<TFPrincipal>(nullptr, FPasta));
  const auto& icones = form->Icones();
  ASSERT_EQ(icones.size(), 3u);
  const int lados[] = {16, 32, 48};
  for (std::size_t i = 0; i < icones.size(); ++i) {
    SCOPED_TRACE(lados[i]);
    const TBitmap32& b = *icones[i];
    ASSERT_EQ(b.Largura(), lados[i]);
    ASSERT_EQ(b.Altura(), lados[i]);
    int quadro = 0, glifo = 0;
    for (int y = 0; y < b.Altura(); ++y)
      for (int x = 0; x < b.Largura(); ++x) {
        const std::uint32_t p = b.Pixel(x, y);
        quadro += p == 0xFF33496Bu;
        glifo += (p >> 24) == 0xFF && (p & 0xFF) > 0xE0 && ((p >> 16) & 0xFF) > 0xE0;
      }
    const int area = lados[i] * lados[i];
    EXPECT_GT(quadro, area / 3) << "the square";
    EXPECT_GT(glifo, area / 40) << "the cube's strokes";
    EXPECT_EQ(b.Pixel(0, 0) >> 24, 0u) << "rounded corners are transparent";
  }
}

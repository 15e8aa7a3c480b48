/*
 * Checks the toolbar's layout rules and its links to the form and to data. The cases are: falling
 * back to two lines when the title and three window buttons do not fit, free layout, pill text and
 * colour taken from fields with a fallback, double-click maximise, rescaling of measures, the
 * title following a rename, the partial background erase after growth, and the window-shadow
 * request reaching the form through the event loop. Barra(width, height) builds a bar with a
 * title, a pill and minimise, maximise and close buttons. Each test then changes one input and
 * reads back geometry, painted pixels or form state.
 */
#include "TesteControle.h"
#include "controles/desenho/Pintura.h"
#include "controles/simples/Toolbar.h"
#include "plataforma/dados/ConjuntoDados.h"

using namespace VardeonLocal;

namespace {

class ToolbarLayout : public TesteControle {
protected:
  TToolbarC* Barra(int ALargura, int AAltura) {
    auto* t = Novo<TToolbarC>(nullptr, {0, 0, ALargura, AAltura});
    t->SetTitulo("Atualização do Orbanta");
    t->SetTextoPill("Windows 10 · 64 bits");
    t->SetBotoesJanela({bjMinimizar, bjMaximizar, bjFechar});
    return t;
  }
};

TEST_F(ToolbarLayout, SemEspacoParaTituloEBotoesPassaAParaDuasLinhas) {
  // At 220 pixels the title plus three buttons do not fit, so the buttons drop to a band that
  // starts below the 26-pixel title line and runs to the bottom.
  TToolbarC* t = Barra(220, 70);
  EXPECT_TRUE(t->DuasLinhas());
  EXPECT_EQ(t->FaixaDosBotoes(), (TRetangulo{0, 26, 220, 70}));
  // Buttons fill the band under the title line: 44 - 8 = 36 high, square, centred in it.
  EXPECT_EQ(t->BotaoFechar()->BoundsRect(), (TRetangulo{210 - 36, 30, 210, 66}));
  // In two-line mode the needed height stacks the 26-pixel title line, a button row and 6 more
  // pixels. On one line (checked below) it is the button height plus 8, the 4-pixel margins above
  // and below.
  EXPECT_EQ(t->AlturaNecessaria(), Paleta.AlturaBotao() + 26 + 6);
  const TBitmap32& b = Pintar();
  EXPECT_GT(Contar(b, {10, 0, 210, 26}, Paleta.SobreAcento, 60), 30) << "the title on the first line";
  GravarSeFalhou(b, "toolbar_duas_linhas");

  t->SetBounds(0, 0, 900, 70);
  EXPECT_FALSE(t->DuasLinhas()) << "room again: one line";
  // On one line at 70 high the buttons are 62-pixel squares (70 − 2 × 4), and the last one ends 10
  // pixels before the right edge (890).
  EXPECT_EQ(t->BotaoFechar()->BoundsRect(), (TRetangulo{890 - 62, 4, 890, 66}));
  // 3 × 62 + 24 + 3 × 4 + 10 = 232: the three buttons, a further 24, three 4-pixel gaps and the
  // 10-pixel right margin.
  EXPECT_EQ(t->GetLarguraOcupadaPorBotoes(), 3 * 62 + 24 + 3 * 4 + 10);
  EXPECT_EQ(t->AlturaNecessaria(), Paleta.AlturaBotao() + 8);
}

TEST_F(ToolbarLayout, LayoutLivreDeixaOsFilhosOndeEstao) {
  TToolbarC* t = Barra(600, 34);
  // With free layout the bar stops placing its children. SetBounds takes left, top, width and
  // height, so the button stays at {5, 5, 25, 25} through title and size changes.
  t->SetLayoutLivre(true);
  t->BotaoFechar()->SetBounds(5, 5, 20, 20);
  t->SetTitulo("outro");
  t->SetBounds(0, 0, 640, 34);
  EXPECT_EQ(t->BotaoFechar()->BoundsRect(), (TRetangulo{5, 5, 25, 25}));
}

TEST_F(ToolbarLayout, PillVemDosCamposEVoltaAoTextoSemDados) {
  TConjuntoDados ds;
  ds.AdicionarCampo("plataforma", ftString);
  ds.AdicionarCampo("cor", ftString);
  ds.Open();
  ds.AdicionarRegistro({std::string("Linux"), std::string("$000000FF")});  // red, 0x00BBGGRR
  TFonteDados fonte(&ds);
  TToolbarC* t = Barra(600, 34);
  t->SetCorPill(Rgb(0x15, 0x65, 0xC0));
  // While the data set is open, the pill text and colour come from the current record's fields
  // named below. The colour string "$000000FF" gives clRed.
  t->SetDataSource(&fonte);
  t->SetCampoPill("plataforma");
  t->SetCampoCorPill("cor");
  EXPECT_EQ(t->TextoPillEfetivo(), "Linux");
  EXPECT_GT(Contar(Pintar(), {40, 0, 500, 34}, clRed, 4), 200) << "the pill in the field's colour";
  // Closing the data set removes the field values. The text falls back to SetTextoPill and the
  // colour to SetCorPill.
  ds.Close();
  EXPECT_EQ(t->TextoPillEfetivo(), "Windows 10 · 64 bits");
  EXPECT_EQ(t->CorPillEfetiva(), Rgb(0x15, 0x65, 0xC0));
  EXPECT_GT(Contar(Pintar(), {40, 0, 500, 34}, Rgb(0x15, 0x65, 0xC0), 4), 200);
}

TEST_F(ToolbarLayout, DuploCliqueMaximizaERestaura) {
  TToolbarC* t = Barra(600, 34);
  t->SetDuploCliqueMaximiza(true);
  // Two press and release pairs 100 ms apart on empty bar area count as a double click. The form
  // maximises, and the maximise button switches to the restore icon.
  for (unsigned long tempo : {1000ul, 1100ul}) {
    Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {300, 17}, mkEsquerdo, tempo);
    Form.EntradaMouse(TFormulario::tmCima, mbLeft, {300, 17}, 0, tempo + 20);
  }
  EXPECT_EQ(Form.WindowState(), wsMaximized);
  EXPECT_EQ(t->BotaoMaximizar()->Icone(), icRestaurar);
  // Clicking the maximise button while maximised restores the form and puts the square icon back.
  t->ClicarBotaoJanela(bjMaximizar);
  EXPECT_EQ(Form.WindowState(), wsNormal);
  EXPECT_EQ(t->BotaoMaximizar()->Icone(), icQuadrado);
}

TEST_F(ToolbarLayout, EscalarMedidasSegueAEscala) {
  TToolbarC* t = Barra(600, 34);
  t->SetAlturaPill(18);
  t->ChangeScale(3, 2, false);
  EXPECT_EQ(t->Recuo(), 15);
  EXPECT_EQ(t->EspacoBotoes(), 6);
  EXPECT_EQ(t->AlturaLinhaTitulo(), 39);
  EXPECT_EQ(t->AlturaPill(), 27);
  EXPECT_EQ(t->RecuoPill(), -1) << "automatic values stay";
  EXPECT_EQ(t->FonteTitulo().Height(), MulDiv(AlturaDePontos(Paleta.TamanhoSubtitulo), 3, 2));
  EXPECT_FALSE(t->FonteTitulo().Tocada()) << "rescaling is not a change by the user";
}

}  // namespace

TEST_F(ToolbarLayout, TituloSegueORenomeEnquantoIgualAoNomeAntigo) {
  TToolbarC* t = Barra(600, 34);
  // The title follows a rename only while it equals the old name. A title set separately survives
  // later renames.
  t->SetName("BarraTopo");
  t->SetTitulo("BarraTopo");
  t->SetName("BarraPrincipal");
  EXPECT_EQ(t->Titulo(), "BarraPrincipal") << "the title was the name: it follows";
  t->SetTitulo("Atualização do Orbanta");
  t->SetName("BarraNova");
  EXPECT_EQ(t->Titulo(), "Atualização do Orbanta") << "a title of its own stays";
}

TEST_F(ToolbarLayout, ApagarFundoPreencheAoCrescerDoFimDoTituloEmDiante) {
  constexpr TCor kVelho = Rgb(200, 0, 200);
  TToolbarC* t = Barra(600, 34);
  Pintar();
  // The first paint records the whole 600×34 bar as painted; the erase below relies on this
  // record.
  EXPECT_EQ(t->AreaPintada(), (TRetangulo{0, 0, 600, 34}));
  // What the window held before the erase: stale pixels everywhere.
  auto apagar = [&] {
    auto b = TBitmap32::Criar(900, 60, PixelDe(kVelho));
    TCanvas c(*b);
    EXPECT_EQ(t->Perform(mgApagarFundo, reinterpret_cast<std::intptr_t>(&c)), 1) << "answered as done";
    return b;
  };
  EXPECT_TRUE(Todos(*apagar(), {0, 0, 900, 60}, kVelho, 0)) << "same size: the paint covers it all";

  // After growing to 800×40, the erase fills the new client area with the accent, except the
  // title's part of the old 34-pixel height, which is left for the paint. Nothing outside the
  // client area is touched.
  t->SetBounds(0, 0, 800, 40);
  const int titulo = t->LarguraNecessariaDoTitulo();
  // These bounds keep the title's end inside the old width, so both the title check and the fill
  // check cover non-empty regions.
  ASSERT_GT(titulo, 100);
  ASSERT_LT(titulo, 600);
  auto cresceu = apagar();
  EXPECT_TRUE(Todos(*cresceu, {0, 0, titulo, 34}, kVelho, 0)) << "the title's part waits for the paint";
  EXPECT_TRUE(Todos(*cresceu, {titulo, 0, 800, 40}, Paleta.Acento, 0)) << "from the title's end to the edge";
  EXPECT_TRUE(Todos(*cresceu, {0, 34, 800, 40}, Paleta.Acento, 0)) << "the strip below the old height";
  EXPECT_TRUE(Todos(*cresceu, {800, 0, 900, 60}, kVelho, 0)) << "nothing beyond the client area";

  Pintar();
  // After a repaint, shrinking to 700 uncovers no pixels, so the erase leaves the whole bitmap
  // stale.
  t->SetBounds(0, 0, 700, 34);
  EXPECT_TRUE(Todos(*apagar(), {0, 0, 900, 60}, kVelho, 0)) << "shrinking uncovers nothing";
}

// The form's window may be made again for a shadow: the bar hands the change to the loop, and only
// its own form hears of it.
TEST_F(ToolbarLayout, SombraJanelaChegaAoFormularioPeloLaco) {
  TToolbarC* t = Barra(600, 34);
  t->SetSombraJanela(true);
  // The setter only queues the change; the form's flag flips once the loop runs, which EsperarAte
  // polls for.
  EXPECT_FALSE(Form.SombraJanela()) << "not from inside the setter";
  ASSERT_TRUE(EsperarAte([&] { return Form.SombraJanela(); }));
  EXPECT_FALSE(Form.Nativa()->ComSombra()) << "no compositing manager on the test server: the window stays";
  t->SetSombraJanela(false);
  ASSERT_TRUE(EsperarAte([&] { return !Form.SombraJanela(); }));

  // A bar moved to a form of its own brings its shadow along.
  TFormulario outro(nullptr);
  t->SetSombraJanela(true);
  // After re-parenting, the shadow request goes to the new form, and the previous form keeps its
  // setting.
  t->SetParent(&outro);
  ASSERT_TRUE(EsperarAte([&] { return outro.SombraJanela(); }));
  EXPECT_FALSE(Form.SombraJanela()) << "the old form is left as it was";
  // outro is a local destroyed when the test ends, so the bar returns to the fixture's form first.
  t->SetParent(&Form);
}

/*
 * Unit tests for the base control layer, using plain local forms instead of the toolbar fixture.
 * TGrafico records its state changes, its scale calls, the window factor in effect during paint
 * and the DPI flag. TJanela counts its paints through a changing colour. Novo creates, places,
 * colours and parents either one. The tests cover: visual state from the mouse and the enabled
 * flag; window-factor propagation through CM_DEFINIRFATOR and CM_OBTERFATOR; the ChangeScale hook;
 * the grow-only paint buffer; copying of the invalid area; hit testing near borderless edges;
 * shadow clamping and change notices; text-to-boolean parsing; field readers on missing fields or
 * closed sets; and TVisitaDeDados restoring the record position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controles/base/CamposDados.h"
#include "controles/base/ControleBase.h"
#include "controles/base/Sombra.h"
#include "controles/desenho/Tema.h"

namespace {

// A graphic control that records what the base class does to it. It counts AoMudarEstado calls,
// keeps each EscalarMedidas ratio, and notes the process-wide factor seen in Paint and whether
// MudancaDeDpi was raised during scaling.
class TGrafico : public TControleGraficoC {
public:
  using TControleGraficoC::TControleGraficoC;
  int Mudancas = 0;
  std::vector<std::pair<int, int>> Escalas;
  double FatorNaPintura = 0;
  void Paint() override {
    // Copies the process-wide factor at paint time, so the test can compare it with the control's
    // own factor after the global has been restored.
    FatorNaPintura = FatorJanelaAtual;
    Canvas().Preencher(ClientRect(), Color());
  }

protected:
  void AoMudarEstado() override {
    ++Mudancas;
    // Calls the base as well, so the base's handling still runs alongside the count.
    TControleGraficoC::AoMudarEstado();
  }
  void EscalarMedidas(int AM, int AD) override {
    Escalas.push_back({AM, AD});
    // Captured here because MudancaDeDpi is restored once the hook returns.
    DpiNaEscala = MudancaDeDpi;
  }

public:
  bool DpiNaEscala = false;
};

// A windowed control whose paint shows how often it painted: each paint uses the next colour.
class TJanela : public TControleJanelaC {
public:
  using TControleJanelaC::TControleJanelaC;
  int Pinturas = 0;
  void Paint() override {
    ++Pinturas;
    // Paint n fills with red 40·n, so paints 1, 2 and 3 give 40, 80 and 120. The uint8_t cast
    // wraps after the sixth paint (7 × 40 = 280 becomes 24).
    Canvas().Preencher(ClientRect(), Rgb(std::uint8_t(Pinturas * 40), 0, 0));
  }
};

template <class T>
T* Novo(TComponente* ADono, TControleComJanela* APai, TRetangulo AR, TCor ACor = clWhite) {
  // ADono is passed as owner to Criar. Bounds and colour are set before the control is parented.
  T* c = TComponente::Criar<T>(ADono);
  c->SetBoundsRect(AR);
  c->SetColor(ACor);
  c->SetParent(APai);
  return c;
}

}  // namespace

TEST(ControlesBase, EstadoVisualSegueMouseEHabilitado) {
  TFormulario form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  auto* c = Novo<TGrafico>(&form, &form, {10, 10, 50, 50});
  form.Show();
  // Visual states: 0 normal, 1 hover, 2 pressed, 3 disabled.
  struct Passo {
    TFormulario::TTipoMouse tipo;
    TPonto ponto;
    std::uint32_t mk;
    int estado;
  } passos[] = {
      {TFormulario::tmMover, {20, 20}, 0, 1},            // hover
      {TFormulario::tmBaixo, {20, 20}, mkEsquerdo, 2},   // pressed
      {TFormulario::tmMover, {120, 20}, mkEsquerdo, 0},  // dragged out: leaving clears the press
      {TFormulario::tmCima, {120, 20}, 0, 0},            // released outside: still normal
      {TFormulario::tmMover, {20, 20}, 0, 1},
      {TFormulario::tmBaixo, {20, 20}, mkEsquerdo, 2},
      {TFormulario::tmCima, {20, 20}, 0, 1},
  };
  int i = 0;
  for (auto& p : passos) {
    // Event times are 1 s apart.
    form.EntradaMouse(p.tipo, mbLeft, p.ponto, p.mk, 1000 + 1000 * i);
    EXPECT_EQ(c->EstadoVisual(), p.estado) << "step " << i;
    ++i;
  }
  // Six transitions: 0→1, 1→2, 2→0, 0→1, 1→2, 2→1. The release outside leaves 0 unchanged and adds
  // none.
  EXPECT_EQ(c->Mudancas, 6);
  // Disabling forces state 3 and clears hover.
  c->SetEnabled(false);
  EXPECT_EQ(c->EstadoVisual(), 3);
  EXPECT_FALSE(c->Hover());
  form.EntradaMouse(TFormulario::tmMover, mbLeft, {120, 20}, 0, 20000);
  form.EntradaMouse(TFormulario::tmMover, mbLeft, {20, 20}, 0, 21000);
  form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {20, 20}, mkEsquerdo, 22000);
  EXPECT_EQ(c->EstadoVisual(), 3) << "a disabled control is state 3 whatever the mouse does";
  EXPECT_FALSE(c->Hover());
  EXPECT_FALSE(c->Pressionado());
}

TEST(ControlesBase, FatorDaJanelaPassaAosFilhosEEPerguntadoDeNovoAoMudarDePai) {
  TFormulario form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  auto* painel = Novo<TJanela>(&form, &form, {0, 0, 150, 200});
  auto* interno = Novo<TJanela>(&form, painel, {0, 0, 100, 100});
  auto* neto = Novo<TGrafico>(&form, interno, {0, 0, 10, 10});
  auto* outro = Novo<TJanela>(&form, &form, {150, 0, 300, 200});
  // Factors are in thousandths: 1250 is 1.25. A result of 1 means the message was handled.
  EXPECT_EQ(painel->Perform(CM_DEFINIRFATOR, 1250), 1);
  EXPECT_EQ(neto->Perform(CM_OBTERFATOR), 1250) << "the factor reaches grandchildren";
  auto* filho = Novo<TGrafico>(&form, painel, {20, 20, 40, 40});
  EXPECT_EQ(filho->Perform(CM_OBTERFATOR), 1250) << "a child inserted into a zoomed panel gets its factor";
  EXPECT_DOUBLE_EQ(filho->FatorJanela(), 1.25);
  // Under outro, which has no factor set, the child falls back to 1000.
  filho->SetParent(outro);
  EXPECT_EQ(filho->Perform(CM_OBTERFATOR), 1000);
  EXPECT_DOUBLE_EQ(filho->FatorJanela(), 1.0);
  EXPECT_EQ(painel->Perform(CM_DEFINIRFATOR, 0), 1) << "zero is ignored";
  EXPECT_EQ(painel->Perform(CM_OBTERFATOR), 1250);
  // While the control paints, the process-wide factor is its own; afterwards it is restored.
  form.PintarTudo();
  EXPECT_DOUBLE_EQ(neto->FatorNaPintura, 1.25);
  EXPECT_DOUBLE_EQ(FatorJanelaAtual, 1.0);
  // A control without its own factor takes its nearest ancestor's.
  auto* solto = Novo<TGrafico>(&form, interno, {0, 0, 5, 5});
  // solto only looks up its factor again on mgFontePaiMudou. It then takes interno's 1.5, the
  // nearest ancestor, rather than painel's 1.25.
  interno->Perform(CM_DEFINIRFATOR, 1500);
  solto->Perform(mgFontePaiMudou);
  EXPECT_DOUBLE_EQ(solto->FatorJanela(), 1.5);
}

TEST(ControlesBase, ChangeScaleChamaEscalarMedidasSoQuandoMudaAEscala) {
  TFormulario form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  auto* c = Novo<TGrafico>(&form, &form, {10, 20, 50, 60});
  // A ratio of 3/3 changes nothing, so the hook is not called. A ratio of 3/2 with the DPI flag
  // calls it once and scales the bounds {10, 20, 50, 60} to {15, 30, 75, 90}.
  c->ChangeScale(3, 3, false);
  EXPECT_TRUE(c->Escalas.empty());
  c->ChangeScale(3, 2, true);
  EXPECT_EQ(c->Escalas, (std::vector<std::pair<int, int>>{{3, 2}}));
  EXPECT_TRUE(c->DpiNaEscala) << "the DPI-change flag is raised during the hook";
  EXPECT_FALSE(MudancaDeDpi) << "and restored after it";
  EXPECT_EQ(c->BoundsRect(), (TRetangulo{15, 30, 75, 90}));
}

TEST(ControlesBase, BufferDePinturaSoCresceEGuardaOConteudo) {
  TBufferPinturaC b;
  // A zero width or a negative height returns no canvas.
  EXPECT_EQ(b.DCPara(0, 10), nullptr);
  EXPECT_EQ(b.DCPara(10, -1), nullptr);
  TCanvas* c = b.DCPara(20, 10);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(BufferDireto(b.Bitmap())) << "registered for direct drawing";
  const TBitmap32* primeiro = b.Bitmap();
  EXPECT_EQ(b.Bitmap()->Pixel(19, 9), 0xFFFFFFFFu) << "a new buffer is white";
  c->Preencher({0, 0, 20, 10}, clRed);
  EXPECT_EQ(b.DCPara(5, 5), c) << "a smaller request reuses the buffer";
  // The buffer only grows, per dimension: 20×10 followed by 10×30 gives 20×30. The old pixels are
  // copied to the top-left, the rest is white, and the registry swaps the old bitmap for the new
  // one.
  TCanvas* maior = b.DCPara(10, 30);
  ASSERT_NE(maior, nullptr);
  EXPECT_EQ(b.Largura(), 20);
  EXPECT_EQ(b.Altura(), 30);
  EXPECT_TRUE(BufferDireto(b.Bitmap()));
  EXPECT_FALSE(BufferDireto(primeiro)) << "the replaced bitmap left the registry";
  EXPECT_EQ(b.Bitmap()->Pixel(19, 9), PixelDe(clRed)) << "the old content stays at the top-left";
  EXPECT_EQ(b.Bitmap()->Pixel(19, 10), 0xFFFFFFFFu);
  // Jogar copies just the rectangle, to the same place.
  auto destino = TBitmap32::Criar(20, 30, PixelDe(clBlue));
  TCanvas dc(*destino);
  // Right and bottom are exclusive, so {2, 2, 4, 4} copies (2, 2) to (3, 3) and leaves (4, 4)
  // blue. The empty rectangle copies nothing.
  b.Jogar(dc, {2, 2, 4, 4});
  b.Jogar(dc, {});
  EXPECT_EQ(destino->Pixel(2, 2), PixelDe(clRed));
  EXPECT_EQ(destino->Pixel(3, 3), PixelDe(clRed));
  EXPECT_EQ(destino->Pixel(4, 4), PixelDe(clBlue));
  EXPECT_EQ(destino->Pixel(1, 1), PixelDe(clBlue));
}

TEST(ControlesBase, PinturaComBufferCopiaSoAAreaInvalida) {
  TFormulario form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  auto* j = Novo<TJanela>(&form, &form, {10, 10, 110, 60});
  form.Show();
  form.Update();
  ASSERT_NE(j->Buffer(), nullptr);
  // The buffer is as wide as the 100-pixel control.
  EXPECT_EQ(j->Buffer()->Largura(), 100);
  std::uint32_t primeira = PixelDe(Rgb(40, 0, 0));
  EXPECT_EQ(form.Buffer().Pixel(10, 10), primeira);
  EXPECT_EQ(form.Buffer().Pixel(109, 59), primeira);
  // The rectangle is in control coordinates. On the form it covers 10..29, so only that area
  // receives the second paint's colour (80).
  j->InvalidarRetangulo({0, 0, 20, 20});
  form.Update();
  EXPECT_EQ(j->Pinturas, 2);
  EXPECT_EQ(form.Buffer().Pixel(10, 10), PixelDe(Rgb(80, 0, 0)));
  EXPECT_EQ(form.Buffer().Pixel(29, 29), PixelDe(Rgb(80, 0, 0)));
  EXPECT_EQ(form.Buffer().Pixel(30, 30), primeira) << "outside the invalid area nothing was copied";
  // Painting into a canvas of someone else draws there directly.
  auto alheio = TBitmap32::Criar(100, 50, 0);
  TCanvas c(*alheio);
  // Painting into a foreign canvas bypasses the buffer and shows the third paint's colour (120)
  // directly.
  j->Perform(mgPintar, reinterpret_cast<std::intptr_t>(&c));
  EXPECT_EQ(alheio->Pixel(50, 25), PixelDe(Rgb(120, 0, 0)));
}

TEST(ControlesBase, BordaRedimensionavelDeixaPassarOTesteDeAcertoPertoDasBordas) {
  TFormulario form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetBounds(100, 100, 200, 100);
  auto* cobre = Novo<TJanela>(&form, &form, {0, 0, 200, 100});
  // The hit point is in screen coordinates, offset by the form's origin (100, 100).
  auto acerto = [&](int AX, int AY) { return cobre->Perform(mgTesteAcerto, 0, EmpacotarPonto({100 + AX, 100 + AY})); };
  EXPECT_EQ(acerto(2, 50), htCliente) << "without the property nothing passes";
  // With a 5-pixel margin on a 200×100 form, x < 5, x ≥ 195, y = 0 and y = 99 fall through as
  // transparent. Everything else stays client.
  form.SetPropriedade(kPropriedadeMargemBorda, 5);
  struct Caso {
    int x, y;
    std::intptr_t esperado;
  } casos[] = {{2, 50, htTransparente},   {4, 50, htTransparente}, {5, 50, htCliente},       {100, 50, htCliente},
               {195, 50, htTransparente}, {194, 50, htCliente},    {100, 0, htTransparente}, {100, 99, htTransparente}};
  for (auto& c : casos) EXPECT_EQ(acerto(c.x, c.y), c.esperado) << c.x << "," << c.y;
  EXPECT_EQ(form.ControleNoPonto({2, 50}), &form) << "the form underneath gets the point";
  // Maximised, the border margin no longer applies.
  form.SetWindowState(wsMaximized);
  EXPECT_EQ(acerto(2, 50), htCliente);
}

TEST(ControlesBase, SombraLimitaValoresENotificaSoMudancasReais) {
  TSombraC s;
  int avisos = 0;
  s.OnChange = [&](TSombraC*) { ++avisos; };
  // Opacity is clamped to 100, which raises the only notice so far. A negative blur clamps to 0,
  // which it already was, so no second notice.
  s.SetOpacidade(150);
  EXPECT_EQ(s.Opacidade(), 100);
  s.SetDesfoque(-3);
  EXPECT_EQ(s.Desfoque(), 0);
  EXPECT_EQ(avisos, 1) << "blur was already 0";
  s.SetOpacidade(100);
  EXPECT_EQ(avisos, 1);
  s.SetDeslocY(4);
  s.SetDesfoque(6);
  s.SetOpacidade(25);
  EXPECT_TRUE(s.Ativa());
  TSombraCssC css = s.Css(clBlue);
  EXPECT_EQ(css.DeslocY, 4);
  EXPECT_EQ(css.Desfoque, 6);
  EXPECT_FLOAT_EQ(css.Opacidade, 0.25f);
  EXPECT_EQ(css.Cor, clBlue) << "the default colour replaces clDefault";
  s.SetCor(clRed);
  EXPECT_EQ(s.Css(clBlue).Cor, clRed);
  // Scaling by 3/2 turns offset 4 into 6 and blur 6 into 9.
  s.Escalar(3, 2);
  EXPECT_EQ(s.DeslocY(), 6);
  EXPECT_EQ(s.Desfoque(), 9);
  EXPECT_EQ(s.Opacidade(), 25) << "opacity is not a size";
  TSombraC t;
  int avisosT = 0;
  t.OnChange = [&](TSombraC*) { ++avisosT; };
  // Assign copies every value and raises a single notice.
  t.Assign(s);
  EXPECT_EQ(avisosT, 1);
  EXPECT_EQ(t.Cor(), clRed);
  EXPECT_EQ(t.DeslocY(), 6);
  t.SetOpacidade(0);
  EXPECT_FALSE(t.Ativa());
}

namespace {
// Four fields and three records, added before Open. Record 2 has a null Valor, and record 3 holds
// an integer in the float field and a null Ativo.
struct TDados {
  TConjuntoDados ds;
  TFonteDados fonte{&ds};
  TDados() {
    ds.AdicionarCampo("Texto", ftString);
    ds.AdicionarCampo("Valor", ftFloat);
    ds.AdicionarCampo("Ativo", ftBoolean);
    ds.AdicionarCampo("Chave", ftString);
    ds.AdicionarRegistro({std::string("sim"), 12.5, true, std::string("a")});
    ds.AdicionarRegistro({std::string("0,0"), TValorCampo{}, false, std::string("b")});
    ds.AdicionarRegistro({std::string("3.25"), std::int64_t(7), TValorCampo{}, std::string("c")});
    ds.Open();
  }
};

// A data link that counts change and scroll notices.
class TOuvinte : public TLigacaoDados {
public:
  int Mudancas = 0, Rolagens = 0;

protected:
  void DataSetChanged() override { ++Mudancas; }
  void DataSetScrolled(int) override { ++Rolagens; }
};
}  // namespace

TEST(ControlesBase, VerdadeDeTextoSegueAsPalavrasEONumero) {
  struct Caso {
    const char* texto;
    bool esperado;
  } casos[] = {{"sim", true}, {"0", false},   {"0,0", false}, {"2", true},  {"", false},    {" Verdadeiro ", true},
               {"y", true},   {"nao", false}, {"0.5", true},  {"-1", true}, {"abc", false}, {"0.0", false}};
  for (auto& c : casos) EXPECT_EQ(VerdadeDeTexto(c.texto), c.esperado) << "'" << c.texto << "'";
}

TEST(ControlesBase, LeitoresDeCampoDevolvemNeutrosSemCampoOuConjuntoFechado) {
  // Field names ignore case. Every reader returns a neutral value ("", 0, false or nullptr) for an
  // empty or unknown name, a closed set, a source without a set, or a null source.
  TDados d;
  d.ds.First();
  EXPECT_EQ(TextoDeCampo(&d.fonte, "texto"), "sim") << "names ignore case";
  EXPECT_DOUBLE_EQ(NumeroDeCampo(&d.fonte, "Valor"), 12.5);
  EXPECT_TRUE(VerdadeDeCampo(&d.fonte, "Ativo"));
  EXPECT_TRUE(VerdadeDeCampo(&d.fonte, "Texto"));
  d.ds.Next();
  EXPECT_DOUBLE_EQ(NumeroDeCampo(&d.fonte, "Valor"), 0) << "null";
  EXPECT_DOUBLE_EQ(NumeroDeCampo(&d.fonte, "Texto"), 0.0);
  EXPECT_FALSE(VerdadeDeCampo(&d.fonte, "Texto")) << "0,0 is not a number with a point";
  EXPECT_FALSE(VerdadeDeCampo(&d.fonte, "Ativo"));
  d.ds.Next();
  EXPECT_DOUBLE_EQ(NumeroDeCampo(&d.fonte, "Texto"), 3.25) << "a text with a point reads as a number";
  EXPECT_DOUBLE_EQ(NumeroDeCampo(&d.fonte, "Valor"), 7);
  EXPECT_FALSE(VerdadeDeCampo(&d.fonte, "Ativo")) << "null";
  EXPECT_EQ(CampoDe(&d.fonte, ""), nullptr);
  EXPECT_EQ(CampoDe(&d.fonte, "Nenhum"), nullptr);
  EXPECT_EQ(TextoDeCampo(&d.fonte, "Nenhum"), "");
  EXPECT_TRUE(VisivelPorCampo(&d.fonte, ""));
  // On record 3 Ativo is null, so the visibility check fails. An empty field name always counts as
  // visible.
  EXPECT_FALSE(VisivelPorCampo(&d.fonte, "Ativo"));
  d.ds.Close();
  EXPECT_EQ(CampoDe(&d.fonte, "Texto"), nullptr);
  EXPECT_EQ(TextoDeCampo(&d.fonte, "Texto"), "");
  TFonteDados vazia;
  EXPECT_EQ(CampoDe(&vazia, "Texto"), nullptr);
  EXPECT_EQ(CampoDe(nullptr, "Texto"), nullptr);
}

TEST(ControlesBase, VisitaDeDadosVoltaAoRegistroSemAvisarOsControles) {
  TDados d;
  TOuvinte ouvinte;
  ouvinte.SetDataSource(&d.fonte);
  d.ds.SetRecNo(2);
  ouvinte.Rolagens = ouvinte.Mudancas = 0;
  int contador = 0;
  {
    // The visit raises the counter while it lives. With position keeping on, it returns to record
    // 2 at the end, holds back scroll notices, and sends one change notice when it ends.
    TVisitaDeDados visita(&d.ds, contador, true);
    EXPECT_EQ(contador, 1);
    std::string chaves;
    for (d.ds.First(); !d.ds.Eof(); d.ds.Next()) chaves += TextoDeCampo(&d.fonte, "Chave");
    EXPECT_EQ(chaves, "abc");
    EXPECT_EQ(ouvinte.Rolagens, 0) << "notifications are held off during the visit";
  }
  EXPECT_EQ(contador, 0);
  EXPECT_EQ(d.ds.RecNo(), 2);
  EXPECT_EQ(ouvinte.Mudancas, 1) << "one change notice when the notifications resume";
  // A bookmarked record that is gone leaves the data set where the visit left it.
  {
    TVisitaDeDados visita(&d.ds, contador, true);
    // Deleting the current record (record 2) removes the bookmark, so the data set keeps the
    // visit's position, record 1 after First.
    d.ds.Delete();
    d.ds.First();
  }
  EXPECT_EQ(d.ds.RecNo(), 1);
  EXPECT_EQ(d.ds.RecordCount(), 2);
  // Without keeping the position, and without a data set, only the counter moves.
  {
    // Without position keeping, Last stays in effect; with 2 records that is RecNo 2.
    TVisitaDeDados visita(&d.ds, contador, false);
    d.ds.Last();
  }
  EXPECT_EQ(d.ds.RecNo(), 2);
  {
    // With a null data set, only the counter goes up and comes back down.
    TVisitaDeDados visita(nullptr, contador, true);
    EXPECT_EQ(contador, 1);
  }
  EXPECT_EQ(contador, 0);
}

/*
 * Tests TAreaRolavelC through a subclass whose content is only a height painted as 50-pixel
 * stripes and whose items are 50 pixels tall. The fixture places a 300×200 area at (10, 10) with
 * 1000 pixels of content, a range of 800, and feeds the form mouse events in area coordinates with
 * ever-growing timestamps. Inertia and the loading spinner run on substituted clocks, so each step
 * is driven by advancing time by hand, and the wheel tests go through real pointer input and wait
 * for the position.
 */
#include <string>
#include <vector>

#include "TesteControle.h"
#include "comum/RelogioDoLaco.h"
#include "controles/animacao/Metronomo.h"
#include "controles/animacao/Relogio.h"
#include "controles/desenho/Pintura.h"
#include "controles/lista/AreaRolavel.h"

using namespace VardeonLocal;

namespace {
// Tests speak in area coordinates; Mouse and the pixel probes add this offset to reach form
// coordinates.
constexpr int kX = 10, kY = 10;  // the area's place on the form

// A scroll area whose content is a plain height, remembering the clicks it got.
class TAreaDeTeste : public TAreaRolavelC {
public:
  using TAreaRolavelC::TAreaRolavelC;
  // Content y of each click the area reports, in order.
  std::vector<int> Cliques;
  int Itens = 0;
  // Off by default, so only the gesture test lets the subclass take a drag.
  bool AceitarGesto = false;

protected:
  void ClicarEm(TBotaoMouse, TShiftState, int AYConteudo, int) override { Cliques.push_back(AYConteudo); }
  // Items are 50 content pixels tall: y 0..49 is item 0, 50..99 item 1, which is what makes a
  // press and release 20 pixels apart land on different items.
  int ItemEmPonto(int, int AYConteudo) const override { return AYConteudo / 50; }
  // Takes a gesture only when enabled and its horizontal move is larger than its vertical: dx 40
  // with dy -10 qualifies, dx 5 with dy 5 does not.
  bool AceitaGesto(int, int, int ADx, int ADy) override { return AceitarGesto && std::abs(ADx) > std::abs(ADy); }
  // Starts at the stripe boundary at or above the band's top, so a band from 130 begins drawing at
  // 100; even stripe indexes are red and odd ones blue.
  void DesenharConteudo(TCanvas& AC, const TRetangulo& AFaixa) override {
    // Stripes every 50 content pixels so a scroll shows in the picture.
    for (int y = AFaixa.Top / 50 * 50; y < AFaixa.Bottom; y += 50)
      AC.Preencher(TelaDe({0, y, LarguraUtil(), y + 25}), (y / 50) % 2 ? clBlue : clRed);
  }
};
}  // namespace

class AreaRolavel : public TesteControle {
protected:
  void SetUp() override {
    TesteControle::SetUp();
    // Enlarged so the 300×200 area at (10, 10) fits with a margin.
    Form.SetBounds(0, 0, 400, 260);
    Area = Novo<TAreaDeTeste>(nullptr, {kX, kY, kX + 300, kY + 200});
    // 1000 pixels of content in 200 visible gives the range of 800 every test below relies on.
    Area->AtualizarAlturaConteudo(1000);
  }
  void Mouse(TFormulario::TTipoMouse ATipo, int AX, int AY, std::uint32_t AMk) {
    // Each event is stamped 700 ms after the previous one, so time only moves forward between
    // presses.
    Form.EntradaMouse(ATipo, mbLeft, {kX + AX, kY + AY}, AMk, FTempo += 700);
  }
  // Presses at y, moves by the steps (each relative to the last point) and releases.
  void Arrastar(int AX, int AY, std::initializer_list<int> APassos) {
    Mouse(TFormulario::tmBaixo, AX, AY, mkEsquerdo);
    // AY += p makes each step relative: from 150, steps {-10, -10} go to 140 and then to 130.
    for (int p : APassos) Mouse(TFormulario::tmMover, AX, AY += p, mkEsquerdo);
    Mouse(TFormulario::tmCima, AX, AY, 0);
  }
  // One inertia step's worth of the loop's clock, then the step.
  bool PassoDeInercia() {
    // The clock moves first so the step finds one interval due.
    Relogio.Avancar(TInerciaC::kIntervalo);
    return Area->PassoDeInercia();
  }
  TRelogioDoLaco Relogio;
  TAreaDeTeste* Area = nullptr;
  unsigned long FTempo = 1000;
};

TEST_F(AreaRolavel, PolegarSegueAGeometriaEReservaALargura) {
  // Track 200 high and range 800: thumb max(28, 200·200/1000) = 40 pixels.
  const int w = Paleta.LarguraBarra(), recuo = Paleta.RecuoBarra();
  // The track hugs the right edge, inset by recuo, w wide, over the full 200 height.
  EXPECT_EQ(Area->RetanguloTrilha(), (TRetangulo{300 - recuo - w, 0, 300 - recuo, 200}));
  EXPECT_EQ(Area->RetanguloPolegar().Height(), 40);
  EXPECT_EQ(Area->RetanguloPolegar().Top, 0);
  EXPECT_EQ(Area->LarguraReservadaBarra(), w + recuo);
  EXPECT_EQ(Area->LarguraUtil(), 300 - w - recuo);
  Area->RolarPara(800);
  // At the end of the range the thumb reaches the track's bottom: 200 - 40 = 160.
  EXPECT_EQ(Area->RetanguloPolegar().Top, 160);
  Area->RolarPara(5000);
  EXPECT_EQ(Area->PosicaoRolagem(), 800) << "positions are clamped to the range";

  const TBitmap32& b = Pintar();
  const TRetangulo polegar = Area->RetanguloPolegar().Deslocado(kX, kY);
  const TCor ocioso = MisturarCores(Paleta.Borda, Paleta.TextoMuted, 0.35);
  // The thumb inset by 2 and 4 pixels must be mostly the idle colour: more than 20 full rows of
  // its width.
  EXPECT_GT(Contar(b, polegar.Inflado(-2, -4), ocioso, 6), polegar.Inflado(-2, -4).Width() * 20);
  EXPECT_EQ(Contar(b, {polegar.Left, kY, polegar.Right, polegar.Top - 2}, ocioso, 6), 0) << "no track is painted";
  GravarSeFalhou(b, "area_polegar");

  Area->SetLarguraBarra(3);
  EXPECT_EQ(Area->LarguraBarra(), -1) << "3 is refused";
  Area->SetLarguraBarra(4);
  EXPECT_EQ(Area->LarguraBarra(), 4);
  EXPECT_EQ(Area->RetanguloTrilha().Width(), 4);

  // Content 168 in 252: no range, no thumb, no reserved width, the wheel is not used.
  Area->SetBounds(kX, kY, 300, 252);
  Area->AtualizarAlturaConteudo(168);
  EXPECT_TRUE(Area->RetanguloPolegar().Vazio());
  EXPECT_EQ(Area->LarguraReservadaBarra(), 0);
  // false means the wheel was not used here.
  EXPECT_FALSE(Area->RolarRoda(-120));
}

// The wheel turned by the real pointer over the shown form.
class AreaRolavelRoda : public AreaRolavel {
protected:
  // Set in the constructor so it is in place before SetUp runs.
  AreaRolavelRoda() { EntradaX = true; }
  // Turns the wheel where the pointer is and waits for the area to reach the position.
  bool RolarAte(TAreaRolavelC* AArea, int ANotches, int APosicao) {
    Usuario->Rolar(ANotches);
    // Waits instead of checking once, since the notch arrives through real input.
    return EsperarAte([&] { return AArea->PosicaoRolagem() == APosicao; });
  }
};

TEST_F(AreaRolavelRoda, RodaMoveCemPixelsPorEntalheNaEscalaDaJanela) {
  // A notch is S(100) of the area's window: 100 pixels at factor 1, 150 at 1.5.
  for (const int milesimos : {1000, 1500}) {
    SCOPED_TRACE(milesimos);
    // MulDiv(100, 1500, 1000) = 150 pixels per notch at factor 1.5, 100 at factor 1.
    const int passo = MulDiv(100, milesimos, 1000);
    Area->Perform(CM_DEFINIRFATOR, milesimos);
    // 3000 of content keeps three notches, at most 450 pixels, well inside the range.
    Area->AtualizarAlturaConteudo(3000);
    Area->RolarPara(0);
    ApontarPara({kX + 50, kY + 50});
    // The targets accumulate: 1 notch, then 3, then back to 2.
    EXPECT_TRUE(RolarAte(Area, 1, passo)) << Area->PosicaoRolagem();
    EXPECT_TRUE(RolarAte(Area, 2, 3 * passo)) << Area->PosicaoRolagem();
    EXPECT_TRUE(RolarAte(Area, -1, 2 * passo)) << Area->PosicaoRolagem();
  }
}

TEST_F(AreaRolavel, ArrastarOPolegarEPaginarNaTrilha) {
  const TRetangulo polegar = Area->RetanguloPolegar();
  const int x = (polegar.Left + polegar.Right) / 2;
  // Thumb drag: 40 pixels of track move 40 · 800 / 160 = 200 content pixels.
  Arrastar(x, polegar.Top + 10, {15, 25});
  EXPECT_EQ(Area->PosicaoRolagem(), 200);
  EXPECT_TRUE(Area->Cliques.empty()) << "a press on the bar is no click";
  // Below the thumb: one client height down; above it: one up.
  Arrastar(x, 190, {});
  EXPECT_EQ(Area->PosicaoRolagem(), 400);
  // At 400 the thumb covers 80..120, so y 2 is above it and pages up by 200.
  Arrastar(x, 2, {});
  EXPECT_EQ(Area->PosicaoRolagem(), 200);
}

TEST_F(AreaRolavel, ArrasteDoConteudoTemLimiarESuprimeOClique) {
  struct Caso {
    int Passo;
    int Posicao;
    size_t Cliques;
  };
  // 5 pixels stay a click; 6 scroll and no click follows.
  for (const Caso& caso : {Caso{-5, 300, 1}, Caso{-6, 306, 0}}) {
    Area->RolarPara(300);
    Area->Cliques.clear();
    // Moving the pointer up scrolls down by the same amount: -6 gives 300 + 6 = 306, while -5
    // stays under the threshold and leaves 300 with a click.
    Arrastar(100, 110, {caso.Passo});
    EXPECT_EQ(Area->PosicaoRolagem(), caso.Posicao) << caso.Passo;
    EXPECT_EQ(Area->Cliques.size(), caso.Cliques) << caso.Passo;
    // Stops any glide the drag started so it cannot move the next round's position.
    Area->PararRolagem();
  }
  // A press and release over different items is no click either.
  Area->Cliques.clear();
  // With drag scrolling off, the 20-pixel move crosses a 50-pixel item boundary (content 346 to
  // 366 is item 6 to 7), which is what suppresses the click.
  Area->SetRolarPorArraste(false);
  Arrastar(100, 40, {20});
  EXPECT_TRUE(Area->Cliques.empty());
}

TEST_F(AreaRolavel, InerciaDesaceleraAteParar) {
  // A last step of 2 pixels stops dead.
  Area->RolarPara(400);
  // 400 + 10 + 2 = 412, and the last step of 2 leaves no glide.
  Arrastar(100, 100, {-10, -2});
  EXPECT_FALSE(Area->InerciaAtiva());
  EXPECT_EQ(Area->PosicaoRolagem(), 412);
  // A last step of 10 glides 26 more ticks and 85 pixels (9, 8, 7, 7, 6, ...).
  Area->RolarPara(100);
  // Two steps of 10 take 100 to 120 before the glide begins.
  Arrastar(100, 150, {-10, -10});
  EXPECT_EQ(Area->PosicaoRolagem(), 120);
  ASSERT_TRUE(Area->InerciaAtiva());
  EXPECT_TRUE(Area->RolagemAtiva());
  int ticks = 0;
  while (PassoDeInercia()) ++ticks;
  EXPECT_EQ(ticks, 26);
  // 120 plus the glide's 85 pixels gives 205.
  EXPECT_EQ(Area->PosicaoRolagem(), 205);
  EXPECT_FALSE(Area->InerciaAtiva());
  EXPECT_EQ(Area->Velocidade(), 0);
  // The same glide on the area's own timer, which runs on the loop's clock.
  Area->RolarPara(100);
  Arrastar(100, 150, {-10, -10});
  // 27 intervals cover the 26 moving steps plus one in which the glide finds nothing left and
  // stops.
  for (int i = 0; i < 27; ++i) {
    Relogio.Avancar(TInerciaC::kIntervalo);
    TLacoEventos::Atual().ProcessarMensagens();
  }
  EXPECT_EQ(Area->PosicaoRolagem(), 205);
  EXPECT_FALSE(Area->InerciaAtiva());
  // A tick that comes late takes the steps it missed: the glide keeps to its clock.
  Area->RolarPara(100);
  Arrastar(100, 150, {-10, -10});
  // Three intervals at once: the next step catches up with 9 + 8 + 7 = 24 pixels, reaching 144.
  Relogio.Avancar(TInerciaC::kIntervalo * 3);
  EXPECT_TRUE(Area->PassoDeInercia());
  EXPECT_EQ(Area->PosicaoRolagem(), 120 + 9 + 8 + 7);
  EXPECT_TRUE(Area->PassoDeInercia()) << "a tick before the next step is due moves nothing";
  EXPECT_EQ(Area->PosicaoRolagem(), 144);
  Area->PararRolagem();
  // The glide stops at the end of the range.
  Area->RolarPara(780);
  // 780 + 20 passes the range, so the drag itself clamps at 800.
  Arrastar(100, 150, {-10, -10});
  EXPECT_EQ(Area->PosicaoRolagem(), 800);
  EXPECT_FALSE(PassoDeInercia()) << "nothing left to glide into";
  EXPECT_FALSE(Area->InerciaAtiva());
  // The wheel stops a glide.
  Area->RolarPara(100);
  Arrastar(100, 150, {-10, -10});
  ASSERT_TRUE(Area->InerciaAtiva());
  // One notch while gliding cancels the glide.
  Area->RolarRoda(-120);
  EXPECT_FALSE(Area->InerciaAtiva());
}

TEST_F(AreaRolavel, GestoHorizontalAssumidoPelaSubclasseNaoRola) {
  Area->AceitarGesto = true;
  Area->RolarPara(100);
  Mouse(TFormulario::tmBaixo, 100, 100, mkEsquerdo);
  Mouse(TFormulario::tmMover, 104, 101, mkEsquerdo);
  // Measured from the press this move is 40 across and 10 up: horizontal wins, so the subclass
  // takes the gesture and the area neither scrolls nor clicks.
  Mouse(TFormulario::tmMover, 140, 90, mkEsquerdo);
  Mouse(TFormulario::tmCima, 140, 90, 0);
  EXPECT_EQ(Area->PosicaoRolagem(), 100);
  EXPECT_TRUE(Area->Cliques.empty()) << "a gesture taken by the subclass is no click";
}

TEST_F(AreaRolavel, PertoDoFimGuardarRestaurarETeclas) {
  int avisos = 0;
  Area->OnPertoDoFim = [&](TAreaRolavelC*) { ++avisos; };
  Area->RolarPara(700);
  EXPECT_EQ(avisos, 0) << "80 pixels from the end is not yet near";
  Area->RolarPara(720);
  // Both positions are near the end, but the event fires once for one approach.
  Area->RolarPara(760);
  EXPECT_EQ(avisos, 1) << "fired once per approach";
  // Leaving the near zone rearms the event, so reaching 790 fires it again.
  Area->RolarPara(100);
  Area->RolarPara(790);
  EXPECT_EQ(avisos, 2);

  EXPECT_FALSE(Area->RestaurarRolagem()) << "nothing saved";
  // Saves 790, the position RestaurarRolagem returns to below.
  Area->GuardarRolagem();
  Area->RolarParaOInicio();
  EXPECT_TRUE(Area->RestaurarRolagem());
  EXPECT_EQ(Area->PosicaoRolagem(), 790);

  std::vector<std::uint32_t> teclas;
  Area->OnTeclaArea = [&](TAreaRolavelC*, std::uint32_t& AT, TShiftState) { teclas.push_back(AT); };
  TMensagem m{mgTeclaBaixo, vkAbaixo, 0, 0};
  Area->Despachar(m);
  EXPECT_EQ(teclas, std::vector<std::uint32_t>{vkAbaixo}) << "keys the area did not use reach the event";
}

TEST_F(AreaRolavel, VazioCarregandoEMoldura) {
  // No content: the area paints its empty state.
  Area->AtualizarAlturaConteudo(0);
  EXPECT_EQ(Area->TextoVazio(), "Nada por aqui ainda");
  Area->SetSubtextoVazio("Adicione algo");
  const TBitmap32& b = Pintar();
  // The band 10..30 pixels below the area's vertical middle, where the empty text is expected.
  const TRetangulo texto{kX, kY + 100 + 10, kX + 300, kY + 100 + 30};
  EXPECT_GT(Contar(b, texto, Paleta.Texto, 60), 20) << "the empty text below the picture";
  EXPECT_GT(Contar(b, {kX, kY + 100 + 30, kX + 300, kY + 100 + 48}, Paleta.TextoMuted, 40), 10);
  EXPECT_GT(Contar(b, {kX + 130, kY + 60, kX + 170, kY + 100}, Paleta.Borda, 20), 10) << "the tray picture";
  EXPECT_TRUE(Todos(b, {kX + 5, kY + 5, kX + 60, kY + 40}, Paleta.SuperficieArea, 0)) << "the area's own background";
  GravarSeFalhou(b, "area_vazio");

  // The spinner turns on the shared animation clock: a 32nd of a turn every 30 ms.
  TRelogioFalso animacao(std::chrono::milliseconds(1000));
  DefinirRelogio(&animacao);
  Area->SetCarregando(true);
  ASSERT_NE(Metronomo(), nullptr);
  // Builds the same step handle the area registers, so Indice can look it up on the clock.
  const auto passo = TPassoDeAnimacaoC::De<&TAreaDeTeste::PassoCarregando>(static_cast<TAreaRolavelC*>(Area));
  EXPECT_GE(Metronomo()->Indice(passo), 0) << "registered on the clock";
  const double fase = Area->FaseCarregando();
  animacao.Avancar(std::chrono::milliseconds(29));
  Metronomo()->Pulsar();
  EXPECT_EQ(Area->FaseCarregando(), fase) << "a clock tick short of 30 ms moves nothing";
  animacao.Avancar(std::chrono::milliseconds(1));
  Metronomo()->Pulsar();
  EXPECT_NEAR(Area->FaseCarregando(), fase + 1.0 / 32, 1e-9);
  // 31 more steps of 30 ms make 32 in all: a full turn, back at the starting phase.
  animacao.Avancar(std::chrono::milliseconds(31 * 30));
  Metronomo()->Pulsar();
  EXPECT_NEAR(Area->FaseCarregando(), fase, 1e-9) << "a full turn every 32 steps";
  // One step more, so the phase is fase + 1/32 before painting and after release.
  animacao.Avancar(std::chrono::milliseconds(30));
  Metronomo()->Pulsar();
  const TBitmap32& c = Pintar();
  EXPECT_GT(Contar(c, {kX + 100, kY + 50, kX + 200, kY + 150}, Paleta.Acento, 60), 20) << "the spinner";
  EXPECT_EQ(Contar(c, texto, Paleta.Texto, 60), 0) << "loading replaces the empty state";
  GravarSeFalhou(c, "area_carregando");
  Area->SetCarregando(false);
  EXPECT_EQ(Metronomo()->Indice(passo), -1) << "released when loading ends";
  // 300 ms would be 10 steps if it still turned, so an unchanged phase shows it stopped.
  animacao.Avancar(std::chrono::milliseconds(300));
  Metronomo()->Pulsar();
  EXPECT_NEAR(Area->FaseCarregando(), fase + 1.0 / 32, 1e-9) << "stopped";
  Area->SetVisible(false);
  Area->SetCarregando(true);
  EXPECT_EQ(Metronomo()->Indice(passo), -1) << "a hidden area does not turn";
  Area->SetVisible(true);
  EXPECT_GE(Metronomo()->Indice(passo), 0) << "shown again, it does";
  Area->SetCarregando(false);
  // Leaves no substituted animation clock for later tests.
  DefinirRelogio(nullptr);

  Area->SetMostrarMoldura(true);
  Area->SetCorBorda(clRed);
  const TBitmap32& d = Pintar();
  // The frame's top row: more than 200 of these 260 pixels must be red.
  EXPECT_GT(Contar(d, {kX + 20, kY, kX + 280, kY + 1}, clRed, 30), 200) << "the frame";
  GravarSeFalhou(d, "area_moldura");
}

TEST_F(AreaRolavel, ArquivosSoltosFiltradosPelaExtensao) {
  std::vector<std::string> recebidos;
  int chamadas = 0;
  Area->OnArquivosSoltos = [&](TAreaRolavelC*, const std::vector<std::string>& AL) {
    recebidos = AL;
    ++chamadas;
  };
  // Ignored: the area does not accept files yet.
  Area->SoltarArquivos({"/tmp/a.png"});
  EXPECT_EQ(chamadas, 0) << "not accepting files";
  Area->SetAceitaArquivos(true);
  Area->SetExtensoesAceitas(".png;.JPG");
  // The first name has surrounding spaces and a trailing NUL that are trimmed; extensions match
  // regardless of case; the path whose last part is "leia" and the ".jp" file are dropped.
  Area->SoltarArquivos({std::string(" /tmp/foto.PNG \0", 16), "/tmp/x.jpg", "/tmp/pasta.png/leia", "/tmp/y.jp"});
  EXPECT_EQ(recebidos, (std::vector<std::string>{"/tmp/foto.PNG", "/tmp/x.jpg"}));
  Area->SoltarArquivos({"/tmp/nada.txt"});
  EXPECT_EQ(chamadas, 1) << "a drop with no acceptable file fires nothing";
  // An empty list accepts files of any extension.
  Area->SetExtensoesAceitas("");
  Area->SoltarArquivos({"/tmp/nada.txt"});
  EXPECT_EQ(recebidos, std::vector<std::string>{"/tmp/nada.txt"});
}

TEST_F(AreaRolavelRoda, RodaPassaParaAAreaDeForaQuandoADeDentroChegaAoFim) {
  auto* dentro = Novo<TAreaDeTeste>(Area, {20, 20, 220, 120});
  // 200 of content in 100 visible: a range of 100, one notch at factor 1.
  dentro->AtualizarAlturaConteudo(200);  // range 100: one notch
  // (50, 50) inside the outer area is inside the inner one, which spans 20..220 by 20..120.
  ApontarPara({kX + 50, kY + 50});
  EXPECT_TRUE(RolarAte(dentro, 1, 100)) << dentro->PosicaoRolagem();
  EXPECT_EQ(Area->PosicaoRolagem(), 0) << "the inner area took the notch";
  EXPECT_TRUE(RolarAte(Area, 1, 100)) << "at its end the inner area hands the wheel on";
  EXPECT_EQ(dentro->PosicaoRolagem(), 100);
  // x 250 is right of the inner area's 220, so only the outer area is under the pointer.
  ApontarPara({kX + 250, kY + 50});
  EXPECT_TRUE(RolarAte(Area, 1, 200)) << "outside the inner area only the outer one is asked";
}

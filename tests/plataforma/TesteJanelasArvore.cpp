/*
 * Exercises the control tree directly, mostly by calls rather than real input: alignment and
 * anchor layout, hit testing, invalid-area tracking, painting into the form's buffer, mouse and
 * keyboard routing through the form's entry points, close queries, owner-driven destruction order,
 * message hooks, and font and colour inheritance. Controls are built through Novo, which sets
 * name, bounds and colour before attaching the parent. Pixels are compared as 24-bit RGB, so alpha
 * never takes part. TBloco paints its colour and, when given a log, records each mouse event as
 * its name followed by the event; TCaixa is a windowed control that only counts paints.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "comum/Vigia.h"
#include "plataforma/janelas/Aplicacao.h"
#include "plataforma/janelas/Formulario.h"

namespace {

// A windowless control that fills itself with its colour and counts its paints.
class TBloco : public TControle {
public:
  using TControle::TControle;
  // Incremented on every Paint call, so tests can tell which controls a flush or a Repaint
  // actually reached.
  int Pinturas = 0;
  // Optional log that several blocks can share; while it is null, Anotar records nothing.
  std::vector<std::string>* Diario = nullptr;
  void Paint() override {
    ++Pinturas;
    Canvas().Preencher(ClientRect(), Color());
  }
  void MouseEnter() override { Anotar("entrou"); }
  void MouseLeave() override { Anotar("saiu"); }
  void MouseDown(TBotaoMouse, TShiftState AS, int AX, int AY) override {
    // Coordinates are client-relative: a press at form point (20,20) on a block placed at (10,10)
    // is logged as 10,10, and ssDouble marks the second press of a double click.
    Anotar((AS & ssDouble ? "duplo " : "baixo ") + std::to_string(AX) + "," + std::to_string(AY));
  }
  void MouseUp(TBotaoMouse, TShiftState, int AX, int AY) override {
    Anotar("cima " + std::to_string(AX) + "," + std::to_string(AY));
  }
  void Click() override { Anotar("clique"); }
  void Anotar(const std::string& AS) {
    if (Diario) Diario->push_back(Name() + " " + AS);
  }
};

class TCaixa : public TControleComJanela {
public:
  using TControleComJanela::TControleComJanela;
  int Pinturas = 0;
  // Paints nothing itself; the count is all the tests read.
  void Paint() override { ++Pinturas; }
};

// The parent is set last, after name, bounds and colour, so the control joins the tree already in
// its final rectangle and colour; ADono owns it, while APai only places it.
template <class T>
T* Novo(TComponente* ADono, TControleComJanela* APai, TRetangulo AR, TCor ACor = clWhite, const char* ANome = "") {
  T* c = TComponente::Criar<T>(ADono);
  c->SetName(ANome);
  c->SetBoundsRect(AR);
  c->SetColor(ACor);
  c->SetParent(APai);
  return c;
}

// Both helpers keep the low 24 bits and drop the alpha byte, so a buffer pixel and a TCor compare
// by colour alone.
std::uint32_t PixelEm(const TBitmap32& AB, int AX, int AY) { return AB.Pixel(AX, AY) & 0xFFFFFF; }
std::uint32_t Rgb24(TCor AC) { return PixelDe(AC) & 0xFFFFFF; }

}  // namespace

TEST(JanelasArvore, AlinhamentoDistribuiTopoBaseEClienteDentroDoPreenchimento) {
  TFormulario form(nullptr);
  form.SetBounds(0, 0, 600, 484);
  // Padding of 1 leaves an inner area at (1,1) of 598 x 482. The strips stack inside it: topo
  // takes 34 from y=1, marca 64 from y=35, rodape its 28 at 484-1-28 = 455, and corpo the rest,
  // 455-99 = 356 tall from y=99.
  form.SetPadding({1, 1, 1, 1});
  auto* topo = Novo<TCaixa>(&form, &form, {0, 0, 10, 34});
  // Once aligned, only the heights of these initial rectangles count; marca's top of 50 is
  // ignored.
  auto* marca = Novo<TCaixa>(&form, &form, {0, 50, 10, 114});
  auto* rodape = Novo<TCaixa>(&form, &form, {0, 0, 10, 28});
  auto* corpo = Novo<TCaixa>(&form, &form, {0, 0, 10, 10});
  topo->SetAlign(alTop);
  marca->SetAlign(alTop);
  rodape->SetAlign(alBottom);
  corpo->SetAlign(alClient);
  EXPECT_EQ(topo->BoundsRect(), TRetangulo::DeTamanho(1, 1, 598, 34));
  EXPECT_EQ(marca->BoundsRect(), TRetangulo::DeTamanho(1, 35, 598, 64));
  EXPECT_EQ(rodape->BoundsRect(), TRetangulo::DeTamanho(1, 455, 598, 28));
  EXPECT_EQ(corpo->BoundsRect(), TRetangulo::DeTamanho(1, 99, 598, 356));
  // Hiding a strip gives its room to the others; resizing the form re-lays everything out.
  marca->Hide();
  // With marca hidden, corpo starts right under topo at 35 and grows to 455-35 = 420.
  EXPECT_EQ(corpo->BoundsRect(), TRetangulo::DeTamanho(1, 35, 598, 420));
  form.SetBounds(0, 0, 800, 600);
  // At 800 x 600 the footer moves to 600-1-28 = 571, and the body becomes 571-35 = 536 tall and
  // 800-2 = 798 wide.
  EXPECT_EQ(rodape->BoundsRect(), TRetangulo::DeTamanho(1, 571, 798, 28));
  EXPECT_EQ(corpo->BoundsRect(), TRetangulo::DeTamanho(1, 35, 798, 536));
  // With the alignment suspended nothing moves until it is resumed.
  form.DisableAlign();
  form.SetBounds(0, 0, 600, 484);
  EXPECT_EQ(corpo->Width(), 798);
  form.EnableAlign();
  // EnableAlign applies the pending 600 x 484 layout at once, narrowing the body back to 598.
  EXPECT_EQ(corpo->Width(), 598);
}

TEST(JanelasArvore, AncorasMantemDistanciasEOCentroSemDeriva) {
  TFormulario form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  struct Caso {
    TAncoras ancoras;
    TRetangulo esperado;  // after resizing the form to 600 x 400
  } casos[] = {
      {akLeft | akTop, TRetangulo::DeTamanho(100, 50, 80, 40)},
      {akLeft | akTop | akRight, TRetangulo::DeTamanho(100, 50, 280, 40)},
      {akRight | akBottom, TRetangulo::DeTamanho(300, 150, 80, 40)},
      {0, TRetangulo::DeTamanho(170, 73, 80, 40)},  // centre (140,70) moves to (210,93)
  };
  std::vector<TControle*> cs;
  for (auto& c : casos) {
    auto* b = Novo<TBloco>(&form, &form, TRetangulo::DeTamanho(100, 50, 80, 40));
    b->SetAnchors(c.ancoras);
    cs.push_back(b);
  }
  // The form grows by 200 x 100. A right anchor adds 200 to the width or the left, and a bottom
  // anchor adds 100 to the top. With no anchors the centre scales: 140 * 600/400 = 210 and 70 *
  // 400/300 = 93.3, rounded to 93, which gives a top-left of (170,73).
  form.SetBounds(0, 0, 600, 400);
  for (std::size_t i = 0; i < cs.size(); ++i) EXPECT_EQ(cs[i]->BoundsRect(), casos[i].esperado) << "case " << i;
  // These sizes round the proportional centre differently on each trip, yet the controls must land
  // back on the starting rectangle, so rounding may not accumulate across resizes.
  for (int k = 0; k < 5; ++k) {
    form.SetBounds(0, 0, 437 + k * 13, 311 + k * 7);
    form.SetBounds(0, 0, 400, 300);
  }
  for (auto* c : cs) EXPECT_EQ(c->BoundsRect(), TRetangulo::DeTamanho(100, 50, 80, 40));
}

TEST(JanelasArvore, TesteDeAcertoAchaOControleDeCimaEPulaInvisiveisETransparentes) {
  TFormulario form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  auto* painel = Novo<TCaixa>(&form, &form, {10, 10, 210, 110});
  auto* baixo = Novo<TBloco>(&form, painel, {0, 0, 50, 50});
  auto* cima = Novo<TBloco>(&form, painel, {20, 20, 80, 80});
  auto* oculto = Novo<TBloco>(&form, painel, {100, 0, 150, 50});
  oculto->Hide();
  // Form points map into the panel by subtracting its (10,10) origin: (15,15) becomes (5,5) there,
  // which is inside baixo only.
  EXPECT_EQ(form.ControleNoPonto({15, 15}), baixo);
  EXPECT_EQ(form.ControleNoPonto({35, 35}), cima) << "the last child is on top";
  // (115,15) becomes (105,5) in the panel, inside the hidden block's rectangle, so the panel
  // itself is the answer.
  EXPECT_EQ(form.ControleNoPonto({115, 15}), painel) << "hidden controls are not hit";
  EXPECT_EQ(form.ControleNoPonto({250, 150}), &form);
  // A windowed control answering "transparent" lets the point reach what lies beneath it.
  class TVazado : public TCaixa {
  public:
    using TCaixa::TCaixa;
    // Only the hit-test message gets the transparent answer; every other message takes the normal
    // path.
    void ProcessarMensagem(TMensagem& AM) override {
      if (AM.Id == mgTesteAcerto)
        AM.Resultado = htTransparente;
      else
        TCaixa::ProcessarMensagem(AM);
    }
  };
  // Added last on the form, it lies above the panel over (0,0)-(40,40).
  auto* vazado = Novo<TVazado>(&form, &form, {0, 0, 40, 40});
  (void)vazado;
  // (15,15) is inside the transparent control, so the search continues beneath it and reaches
  // baixo as before. (5,5) is left of the panel's origin, so the only thing beneath it there is
  // the form.
  EXPECT_EQ(form.ControleNoPonto({15, 15}), baixo);
  EXPECT_EQ(form.ControleNoPonto({5, 5}), &form);
}

TEST(JanelasArvore, InvalidacaoRepintaSoOInvalidoRecortadoAoPai) {
  TFormulario form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  form.SetColor(clWhite);
  auto* painel = Novo<TCaixa>(&form, &form, {0, 0, 100, 100}, clBlue);
  auto* a = Novo<TBloco>(&form, painel, {10, 10, 30, 30}, clRed);
  auto* b = Novo<TBloco>(&form, &form, {150, 10, 170, 30}, clGreen);
  // Its rectangle runs to x=130 while the panel ends at 100, so pixels 100..129 must show the
  // form's white rather than red.
  auto* fora = Novo<TBloco>(&form, painel, {90, 50, 130, 70}, clRed);  // sticks out of its parent
  form.Show();
  // A single flush paints every control once.
  form.Update();
  EXPECT_EQ(a->Pinturas, 1);
  EXPECT_EQ(b->Pinturas, 1);
  EXPECT_EQ(PixelEm(form.Buffer(), 95, 60), Rgb24(clRed));
  EXPECT_EQ(PixelEm(form.Buffer(), 110, 60), Rgb24(clWhite)) << "a child is clipped to its parent";

  a->Invalidate();
  a->Invalidate();
  // Coordinates are the form's. The panel sits at the origin, so a's (10,10)-(30,30) appears at
  // (10,10) with a size of 20 x 20.
  ASSERT_EQ(form.RegiaoInvalida().size(), 1u) << "an area already invalid is not added twice";
  EXPECT_EQ(form.RegiaoInvalida()[0], TRetangulo::DeTamanho(10, 10, 20, 20));
  fora->Invalidate();
  // fora's area is cut at the panel's right edge, x=100, before it is recorded.
  EXPECT_EQ(form.RegiaoInvalida()[1], (TRetangulo{90, 50, 100, 70}));
  // Changing the colour invalidates b, as its paint count of 2 after the flush shows.
  b->SetColor(clBlack);
  TLacoEventos::Atual().ProcessarMensagens();  // one flush per loop turn
  EXPECT_TRUE(form.RegiaoInvalida().empty());
  EXPECT_EQ(a->Pinturas, 2);
  EXPECT_EQ(b->Pinturas, 2);
  EXPECT_EQ(PixelEm(form.Buffer(), 160, 20), Rgb24(clBlack));
  int antes = painel->Pinturas;
  // b lies at x 150..170, outside the panel's 0..100, so painting it at once leaves the panel's
  // count where it was.
  b->Repaint();
  EXPECT_EQ(b->Pinturas, 3) << "Repaint paints at once";
  EXPECT_EQ(painel->Pinturas, antes) << "an area outside the panel does not repaint it";
}

TEST(JanelasArvore, FormularioInteiroPintaForaDaTelaSemDisplay) {
  TFormulario form(nullptr);
  form.SetBounds(0, 0, 120, 80);
  form.SetColor(Rgb(0x1F, 0x35, 0x52));
  form.SetPadding({1, 1, 1, 1});
  // An empty rectangle is enough here: alClient sizes the body to the padded client area, at (1,1)
  // with 118 x 78.
  auto* corpo = Novo<TCaixa>(&form, &form, {}, Rgb(0xF8, 0xF9, 0xFB));
  corpo->SetAlign(alClient);
  auto* bloco = Novo<TBloco>(&form, corpo, {10, 10, 40, 30}, clRed);
  (void)bloco;
  const TBitmap32& b = form.PintarTudo();
  ASSERT_EQ(b.Largura(), 120);
  // Every one of these points lies on the one-pixel padding ring, where only the form's own colour
  // shows.
  for (auto [x, y] : {std::pair{0, 0}, {119, 79}, {60, 0}, {0, 40}})
    EXPECT_EQ(PixelEm(b, x, y), Rgb24(Rgb(0x1F, 0x35, 0x52))) << x << "," << y;
  EXPECT_EQ(PixelEm(b, 5, 5), Rgb24(Rgb(0xF8, 0xF9, 0xFB)));
  EXPECT_EQ(PixelEm(b, 11, 11), Rgb24(clRed)) << "windowless child at (10,10) inside the body at (1,1)";
  // The block covers (10,10)-(40,30) inside the body, which is form pixels 11..40 by 11..30. So
  // (40,30) is its last red pixel and (41,31) is already body.
  EXPECT_EQ(PixelEm(b, 40, 30), Rgb24(clRed));
  EXPECT_EQ(PixelEm(b, 41, 31), Rgb24(Rgb(0xF8, 0xF9, 0xFB)));
}

TEST(JanelasArvore, CapturaPassagemEPressaoPorEntradaDoFormulario) {
  std::vector<std::string> diario;
  TFormulario form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  auto* a = Novo<TBloco>(&form, &form, {10, 10, 50, 50}, clRed, "a");
  auto* b = Novo<TBloco>(&form, &form, {100, 10, 140, 50}, clRed, "b");
  a->Diario = b->Diario = &diario;
  form.Show();
  // The fourth argument is the buttons held and the last a timestamp; moving to (20,20) puts the
  // pointer over a.
  form.EntradaMouse(TFormulario::tmMover, mbLeft, {20, 20}, 0, 1000);
  form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {20, 20}, mkEsquerdo, 1010);
  EXPECT_TRUE(a->MouseCapture()) << "a press captures the mouse";
  // Dragging over b: b is under the pointer (hover follows the pointer) but a gets the moves
  // and the release, outside itself, so no click.
  form.EntradaMouse(TFormulario::tmMover, mbLeft, {110, 20}, mkEsquerdo, 1020);
  // The release goes to a, the captor, at (110,20)-(10,10) = (100,10) in its own coordinates;
  // because it is outside a, there is no click.
  form.EntradaMouse(TFormulario::tmCima, mbLeft, {110, 20}, 0, 1030);
  EXPECT_FALSE(a->MouseCapture());
  EXPECT_EQ(diario, (std::vector<std::string>{"a entrou", "a baixo 10,10", "a saiu", "b entrou", "a cima 100,10"}));
  diario.clear();
  // Two presses close in time and place make a double click; a click needs press and
  // release on the control.
  form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {110, 20}, mkEsquerdo, 2000);
  form.EntradaMouse(TFormulario::tmCima, mbLeft, {110, 20}, 0, 2010);
  // This press comes 200 after the one at 2000 and one pixel away in each direction, so it is
  // logged as a double press. The press at 3000, 790 after the previous release, is a plain one
  // again.
  form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {111, 21}, mkEsquerdo, 2200);
  form.EntradaMouse(TFormulario::tmCima, mbLeft, {111, 21}, 0, 2210);
  form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {111, 21}, mkEsquerdo, 3000);
  EXPECT_EQ(diario, (std::vector<std::string>{"b baixo 10,10", "b cima 10,10", "b clique", "b duplo 11,11",
                                              "b cima 11,11", "b clique", "b baixo 11,11"}));
  // A control that goes away while captured and hovered is forgotten.
  b->Liberar();
  EXPECT_EQ(form.Captura(), nullptr);
  EXPECT_EQ(form.SobMouse(), nullptr);
  form.EntradaMouse(TFormulario::tmMover, mbLeft, {20, 20}, 0, 4000);
  EXPECT_EQ(form.SobMouse(), a);
}

TEST(JanelasArvore, TecladoChegaAoFormularioAntesDosControlesComKeyPreview) {
  TFormulario form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  auto* caixa = Novo<TCaixa>(&form, &form, {0, 0, 50, 50});
  caixa->SetTabStop(true);
  std::vector<std::string> diario;
  form.OnKeyDown = [&](TControle*, std::uint32_t& AK, TShiftState) {
    diario.push_back("form " + std::to_string(AK));
    if (AK == vkEscape) AK = 0;  // consumed
  };
  caixa->OnKeyDown = [&](TControle*, std::uint32_t& AK, TShiftState) {
    diario.push_back("caixa " + std::to_string(AK));
  };
  form.Show();
  caixa->SetFocus();
  // Without KeyPreview the key goes straight to the focused box, so the log gets only "caixa 13".
  form.EntradaTecla(true, vkEnter, 0);
  form.SetKeyPreview(true);
  form.EntradaTecla(true, vkEnter, 0);
  // With KeyPreview the form sees each key first. Its handler zeroes Escape, so the box never
  // hears it, and the log ends at "form 27".
  form.EntradaTecla(true, vkEscape, 0);
  EXPECT_EQ(diario, (std::vector<std::string>{"caixa 13", "form 13", "caixa 13", "form 27"}));
  // Tab walks the controls that take the focus, in tree order, and wraps; Shift+Tab goes back.
  auto* segunda = Novo<TCaixa>(&form, &form, {60, 0, 100, 50});
  auto* semParada = Novo<TCaixa>(&form, &form, {110, 0, 150, 50});
  (void)semParada;
  segunda->SetTabStop(true);
  form.SetKeyPreview(false);
  // semParada has no tab stop and is skipped. Tab goes from caixa to segunda, then wraps back to
  // caixa, and Shift+Tab from caixa wraps back to segunda.
  form.EntradaTecla(true, vkTab, 0);
  EXPECT_TRUE(segunda->Focused());
  form.EntradaTecla(true, vkTab, 0);
  EXPECT_TRUE(caixa->Focused());
  form.EntradaTecla(true, vkTab, ssShift);
  EXPECT_TRUE(segunda->Focused());
}

TEST(JanelasArvore, FecharPassaPelaConsultaEAplicacaoDestroiFormulariosDoUltimoAoPrimeiro) {
  auto& app = TAplicacao::Instancia();
  std::vector<std::string> destruidos;
  auto* principal = app.CriarFormulario<TFormulario>();
  auto* outro = app.CriarFormulario<TFormulario>();
  principal->OnDestroy = [&](TFormulario*) { destruidos.push_back("principal"); };
  outro->OnDestroy = [&](TFormulario*) { destruidos.push_back("outro"); };
  bool podeFechar = false;
  int consultas = 0;
  principal->OnCloseQuery = [&](TFormulario*, bool& APode) {
    ++consultas;
    APode = podeFechar;
  };
  principal->SetBounds(0, 0, 100, 100);
  TTemporizador tentativa;
  // Each tick calls Close. The first query refuses, then the flag flips, so Close on the next tick
  // is accepted and Executar returns.
  tentativa.SetInterval(10);
  tentativa.SetOnTimer([&](TTemporizador*) {
    principal->Close();  // refused the first time, accepted the second
    podeFechar = true;
  });
  TVigia vigia;
  // Runs until the main form closes; by then both forms are gone, the later one first, and the
  // application holds no components.
  app.Executar();
  EXPECT_EQ(consultas, 2);
  EXPECT_EQ(destruidos, (std::vector<std::string>{"outro", "principal"}));
  EXPECT_EQ(app.MainForm(), nullptr);
  EXPECT_TRUE(app.Componentes().empty());
}

TEST(JanelasArvore, NotificacaoDeDestruicaoEDonoLiberaDoUltimoAoPrimeiro) {
  std::vector<std::string> ordem;
  class TObservador : public TComponente {
  public:
    using TComponente::TComponente;
    std::vector<std::string>* Ordem = nullptr;
    void Notification(TComponente* AC, TOperacao AOp) override {
      if (AOp == opRemover) Ordem->push_back("soube de " + AC->Name());
    }
  };
  TObservador obs(nullptr);
  obs.Ordem = &ordem;
  {
    // dono owns the three components. Leaving this scope destroys them from the last created to
    // the first, and each one tells obs before it goes.
    TComponente dono(nullptr);
    for (const char* n : {"um", "dois", "tres"}) {
      auto* c = TComponente::Criar<TComponente>(&dono);
      c->SetName(n);
      c->PedirNotificacao(&obs);
    }
  }
  EXPECT_EQ(ordem, (std::vector<std::string>{"soube de tres", "soube de dois", "soube de um"}));
}

TEST(JanelasArvore, GanchosVeemAsPinturasDeCadaJanela) {
  TFormulario form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  auto* painel = Novo<TCaixa>(&form, &form, {0, 0, 100, 100});
  Novo<TBloco>(&form, painel, {10, 10, 30, 30});
  form.Show();
  std::map<TAlca, int> pinturas;
  auto& laco = TLacoEventos::Atual();
  auto id = laco.InstalarGancho([&](TAlca AAlvo, TMensagem& AM) {
    // Counts paint messages per target handle; windowless blocks have no handle, so they never
    // appear as keys.
    if (AM.Id == mgPintar) ++pinturas[AAlvo];
    return false;
  });
  form.Update();
  painel->Invalidate();
  // The first Update paints the form and the panel once each. Invalidating the panel and updating
  // again sends one more paint, to the panel only.
  form.Update();
  laco.RemoverGancho(id);
  EXPECT_EQ(pinturas[form.Handle()], 1);
  EXPECT_EQ(pinturas[painel->Handle()], 2) << "one paint message per window and flush";
  EXPECT_EQ(pinturas.size(), 2u) << "windowless controls paint inside their window's message";
}

TEST(JanelasArvore, SemDisplayOFormularioMostraPintaERecebeEntrada) {
  // Alone in its process (as the test command runs it) this test never has a display; in a
  // run of the whole program the connection may already be open, and the form then also
  // gets a window: the painting is the same.
  unsetenv("DISPLAY");
  TFormulario form(nullptr);
  form.SetBounds(0, 0, 100, 60);
  form.SetColor(clBlue);
  auto* b = Novo<TBloco>(&form, &form, {10, 10, 30, 30}, clRed);
  form.Show();
  // The handle check applies only when no display is reachable; otherwise the form also gets a
  // native window.
  if (!TTela::DisponivelDisplay()) {
    EXPECT_EQ(form.Nativa(), nullptr);
  }
  // One loop turn is enough to paint the block and the form's background into the buffer.
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_EQ(b->Pinturas, 1);
  EXPECT_EQ(PixelEm(form.Buffer(), 20, 20), Rgb24(clRed));
  EXPECT_EQ(PixelEm(form.Buffer(), 50, 50), Rgb24(clBlue));
  form.EntradaMouse(TFormulario::tmMover, mbLeft, {20, 20}, 0, 0);
  EXPECT_EQ(form.SobMouse(), b);
}

TEST(JanelasArvore, FonteECorDoPaiChegamAosFilhosQueAsHerdam) {
  TFormulario form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  auto* painel = Novo<TCaixa>(&form, &form, {0, 0, 100, 100});
  auto* herda = Novo<TBloco>(&form, painel, {0, 0, 10, 10});
  auto* propria = Novo<TBloco>(&form, painel, {20, 0, 30, 10});
  // Setting any font property on the control ends its inheritance, so later changes to the form
  // stop at propria.
  propria->Font().SetHeight(-20);  // changing the font ends the inheritance
  EXPECT_FALSE(propria->ParentFont());
  // Only herda follows its parent's colour; propria keeps clWhite, the colour Novo gives by
  // default.
  herda->SetParentColor(true);
  form.Font().SetName("Open Sans");
  form.Font().SetHeight(-15);
  EXPECT_EQ(herda->Font().Name(), "Open Sans") << "through the panel, which inherits too";
  EXPECT_EQ(herda->Font().Height(), -15);
  EXPECT_TRUE(herda->ParentFont());
  EXPECT_EQ(propria->Font().Height(), -20);
  // propria keeps the name it had before the form's change, since only its height was set on it.
  EXPECT_EQ(propria->Font().Name(), "Segoe UI");
  painel->SetColor(clGreen);
  EXPECT_EQ(herda->Color(), clGreen);
  EXPECT_EQ(propria->Color(), clWhite);
  // A new parent's font arrives with the move.
  auto* outro = Novo<TCaixa>(&form, &form, {100, 0, 200, 100});
  outro->Font().SetHeight(-9);
  // Reparenting takes the inherited font from the new parent, so herda gets outro's -9.
  herda->SetParent(outro);
  EXPECT_EQ(herda->Font().Height(), -9);
}

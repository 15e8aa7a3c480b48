#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "comum/Pixels.h"
#include "plataforma/motor/Motor.h"

using namespace motor;

namespace {

class Motor : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO)); }
};

TImagem Nova(int AW, int AH, TArgb AFundo = 0) {
  auto img = TImagem::Criar(AW, AH, AFundo);
  if (!img) throw std::runtime_error("sem imagem");
  return std::move(*img);
}

// ---- binding and surfaces ----

TEST_F(Motor, LigaPorNomeAoMesmoExemplarJaCarregado) {
  const TFuncoesMotor* f = FuncoesMotor();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->versao(), SKM_VERSAO_ABI);
}

TEST_F(Motor, SuperficieRecusaMemoriaInvalida) {
  std::uint32_t px[16];
  EXPECT_FALSE(TSuperficie::Criar(nullptr, 4, 4, 16));
  EXPECT_FALSE(TSuperficie::Criar(px, 4, 4, 12));  // row stride shorter than a row
  EXPECT_FALSE(TSuperficie::Criar(px, 0, 4, 16));
  EXPECT_TRUE(TSuperficie::Criar(px, 4, 4, 16));
}

TEST_F(Motor, SuperficieDesenhaNaMemoriaDoChamadorComPasso) {
  // A 4 × 3 window into a 10-pixel-wide buffer: nothing outside it may change.
  std::vector<std::uint32_t> buf(10 * 5, 0x11111111);
  auto s = TSuperficie::Criar(&buf[1 * 10 + 2], 4, 3, 40);
  ASSERT_TRUE(s);
  s->Limpar(0xFFFF0000);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool dentro = x >= 2 && x < 6 && y >= 1 && y < 4;
      EXPECT_EQ(buf[y * 10 + x], dentro ? 0xFFFF0000u : 0x11111111u) << x << "," << y;
    }
}

// ---- shapes and paints ----

TEST_F(Motor, RetanguloArredondadoDeixaOsCantosVazios) {
  TImagem img = Nova(40, 40);
  img.Superficie().DesenharRRet(0, 0, 40, 40, 10, 10, TPincel::Preenchimento(0xFF0000FF));
  EXPECT_EQ(Medir(img, 0, 0, 2, 2).AlfaMax, 0);
  EXPECT_EQ(Medir(img, 38, 38, 40, 40).AlfaMax, 0);
  const TRegiao meio = Medir(img, 5, 15, 35, 25);
  EXPECT_EQ(meio.AlfaMin, 255);
  EXPECT_NEAR(meio.B, 255, 0.5);
  GravarSeFalhou(img, "rret");
}

TEST_F(Motor, TracoPontilhadoComPontasRedondasFazPontos) {
  // Dashes of length 0 with round caps are dots of the stroke's width, 2 × width apart.
  TImagem img = Nova(60, 10);
  auto c = TCaminho::Criar();
  c->Mover(5, 5).Linha(55, 5);
  img.Superficie().DesenharCaminho(*c, TPincel::Contorno(0xFF000000, 4, SKM_PONTA_REDONDA).Tracos({0, 8}));
  EXPECT_GT(Medir(img, 4, 4, 6, 6).AlfaMin, 150);    // dot at x = 5
  EXPECT_EQ(Medir(img, 8, 0, 11, 10).AlfaMax, 0);    // gap
  EXPECT_GT(Medir(img, 12, 4, 14, 6).AlfaMin, 150);  // dot at x = 13
  GravarSeFalhou(img, "pontos");
}

TEST_F(Motor, DesfoqueEspalhaACoberturaAlemDaForma) {
  TImagem img = Nova(60, 60);
  img.Superficie().DesenharRetangulo(20, 20, 20, 20, TPincel::Preenchimento(0xFF000000).Desfoque(3));
  EXPECT_GT(Medir(img, 16, 28, 18, 32).AlfaMin, 5);    // outside the box, inside 3 sigma
  EXPECT_EQ(Medir(img, 0, 0, 8, 8).AlfaMax, 0);        // far away
  EXPECT_GT(Medir(img, 28, 28, 32, 32).AlfaMin, 240);  // centre still almost solid
  EXPECT_LT(Medir(img, 20, 29, 21, 31).AlfaMax, 200);  // the edge is soft
  GravarSeFalhou(img, "desfoque");
}

TEST_F(Motor, DegradeLinearVaiDeUmaCorAOutraEPara) {
  TImagem img = Nova(10, 100);
  img.Superficie().DesenharRetangulo(0, 0, 10, 100,
                                     TPincel::Preenchimento(0).DegradeLinear(0, 20, 0xFFFF0000, 0, 80, 0xFF0000FF));
  EXPECT_EQ(img.Pixel(5, 5), 0xFFFF0000u);   // clamped before the start
  EXPECT_EQ(img.Pixel(5, 95), 0xFF0000FFu);  // and after the end
  const TRegiao meio = Medir(img, 0, 49, 10, 51);
  EXPECT_NEAR(meio.R, 127, 6);
  EXPECT_NEAR(meio.B, 127, 6);
}

TEST_F(Motor, RecorteEExclusaoLimitamOQueSePinta) {
  TImagem img = Nova(30, 30);
  auto& s = img.Superficie();
  {
    TSalvaEstado guarda(s);
    s.RecortarRetangulo(5, 5, 20, 20);
    s.ExcluirRetangulo(10, 10, 10, 10);
    s.Limpar(0xFF00FF00);
  }
  s.DesenharRetangulo(0, 0, 2, 2, TPincel::Preenchimento(0xFFFFFFFF));  // state restored: no clip
  EXPECT_EQ(img.Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(img.Pixel(3, 3), 0u);
  EXPECT_EQ(img.Pixel(6, 6), 0xFF00FF00u);
  EXPECT_EQ(img.Pixel(15, 15), 0u);
  EXPECT_EQ(img.Pixel(22, 22), 0xFF00FF00u);
}

TEST_F(Motor, TransladarEEscalarMovemODesenho) {
  TImagem img = Nova(40, 40);
  auto& s = img.Superficie();
  s.Transladar(10, 10);
  s.Escalar(2, 2);
  s.DesenharRetangulo(0, 0, 5, 5, TPincel::Preenchimento(0xFFFF0000, false));
  EXPECT_EQ(Medir(img, 10, 10, 20, 20).AlfaMin, 255);
  EXPECT_EQ(Medir(img, 20, 20, 40, 40).AlfaMax, 0);
  EXPECT_EQ(Medir(img, 0, 0, 10, 10).AlfaMax, 0);
}

TEST_F(Motor, ArcoSeguePeloSentidoDoRelogio) {
  // From 0° sweeping 90° goes from the right through the bottom.
  TImagem img = Nova(40, 40);
  auto c = TCaminho::Criar();
  c->Arco(20, 20, 15, 0, 90);
  img.Superficie().DesenharCaminho(*c, TPincel::Contorno(0xFF000000, 3, SKM_PONTA_REDONDA));
  EXPECT_GT(Medir(img, 29, 29, 32, 32).AlfaMax, 200);  // 45° point (30.6, 30.6)
  EXPECT_EQ(Medir(img, 8, 8, 11, 11).AlfaMax, 0);      // 225° point is not drawn
}

// The arc drawn pixel by pixel against the same arc stroked as a path: the same shape, with
// anti-aliased edges that may differ by a few levels. A scaled canvas goes through the path.
TEST_F(Motor, ArcoDiretoIgualAoArcoPeloCaminho) {
  struct Caso {
    const char* Nome;
    float Cx, Cy, Raio, Inicio, Varredura, Espessura;
    TArgb Cor;
    float Dx = 0, Dy = 0;  // translation of the canvas
    float Escala = 1;      // scale of the canvas
    bool Recorte = false;  // a clip rectangle over part of the arc
  };
  const Caso casos[] = {
      {"volta inteira", 20, 20, 16.5f, 0, 360, 3, 0xFF1F6FEB},
      {"meia volta", 20, 20, 16.5f, -135, 180, 3, 0xFF1F6FEB},
      {"quarto, pontas redondas", 20.3f, 19.6f, 12, 10, 90, 5, 0xFF202020},
      {"mais de meia volta", 20, 20, 14, 200, 250, 4, 0xFFE03030},
      {"varredura negativa", 20, 20, 14, 90, -120, 4, 0xFF30A030},
      {"dois pixels", 20, 20, 15.25f, 30, 300, 2, 0xFF000000},
      {"um pixel, pelo caminho", 20, 20, 15.25f, 30, 300, 1, 0xFF000000},
      {"grosso", 20, 20, 11, 45, 135, 9, 0xFF0050FF},
      {"translucido", 20, 20, 14, 0, 200, 4, 0x80FF0000},
      {"canvas transladado", 15, 15, 12, 0, 270, 3, 0xFF1F6FEB, 5.5f, 4},
      {"recortado", 20, 20, 16, -90, 300, 4, 0xFF1F6FEB, 0, 0, 1, true},
      {"canvas escalado", 10, 10, 7, 0, 270, 2, 0xFF1F6FEB, 0, 0, 2},
  };
  for (const Caso& k : casos) {
    TImagem direto = Nova(40, 40, 0xFFF8F9FB), caminho = Nova(40, 40, 0xFFF8F9FB);
    for (TImagem* img : {&direto, &caminho}) {
      TSuperficie& s = img->Superficie();
      TSalvaEstado estado(s);
      s.Transladar(k.Dx, k.Dy);
      s.Escalar(k.Escala, k.Escala);
      if (k.Recorte) s.RecortarRetangulo(0, 10, 40, 17);
      if (img == &direto) {
        s.DesenharArco(k.Cx, k.Cy, k.Raio, k.Inicio, k.Varredura, k.Espessura, k.Cor);
      } else {
        auto c = TCaminho::Criar();
        c->Arco(k.Cx, k.Cy, k.Raio, k.Inicio, k.Varredura);
        s.DesenharCaminho(*c, TPincel::Contorno(k.Cor, k.Espessura, SKM_PONTA_REDONDA, SKM_JUNCAO_REDONDA));
      }
    }
    // Worst and mean channel difference, and the ink of each (how far the green channel went
    // from the background, summed): the same shape puts down the same ink.
    int maior = 0, tocados = 0;
    long tintaDireto = 0, tintaCaminho = 0;
    double soma = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        const std::uint32_t a = direto.Pixel(x, y), b = caminho.Pixel(x, y);
        tocados += b != 0xFFF8F9FBu;
        for (int d = 0; d < 32; d += 8) {
          const int dif = std::abs(int((a >> d) & 0xFF) - int((b >> d) & 0xFF));
          maior = std::max(maior, dif);
          soma += dif;
        }
        tintaDireto += 0xF9 - int((a >> 8) & 0xFF);
        tintaCaminho += 0xF9 - int((b >> 8) & 0xFF);
      }
    EXPECT_GT(tocados, 20) << k.Nome << ": the arc was drawn";
    EXPECT_LE(maior, 24) << k.Nome << ": the worst channel of an edge pixel";
    EXPECT_LE(soma / tocados / 4, 5.0) << k.Nome << ": mean channel difference over the drawn pixels";
    EXPECT_NEAR(double(tintaDireto), double(tintaCaminho), 0.02 * double(tintaCaminho)) << k.Nome << ": ink";
    if (k.Recorte) {
      int foraDoRecorte = 0;
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) foraDoRecorte += (y < 10 || y >= 27) && direto.Pixel(x, y) != 0xFFF8F9FBu;
      EXPECT_EQ(foraDoRecorte, 0) << "nothing is drawn outside the clip";
    }
    if (::testing::Test::HasFailure()) {
      GravarSeFalhou(direto, std::string("arco_direto_") + k.Nome);
      GravarSeFalhou(caminho, std::string("arco_caminho_") + k.Nome);
      return;
    }
  }
}

// ---- SVG path strings ----

TEST_F(Motor, CaminhoSvgLimites) {
  struct Caso {
    const char* Dados;
    float X, Y, W, H;
  } casos[] = {
      {"M4 12l5 5L20 6", 4, 6, 16, 11},
      {"M 1,2 3,4 5,6", 1, 2, 4, 4},  // implicit linetos after moveto
      {"m1 1h10v5H1z", 1, 1, 10, 5},
      {"M-1.5e1 .5L10-2", -15, -2, 25, 2.5f},  // exponent, leading dot, sign as separator
      {"M0 0C0 10 10 10 10 0S20-10 20 0", 0, -10, 20, 20},
      // Quadratics are kept as cubics: the control points lie at 2/3 of the way.
      {"M0 0Q5 10 10 0T20 0", 0, -20.0f / 3, 20, 40.0f / 3},
  };
  for (const Caso& k : casos) {
    auto c = TCaminho::DeSvg(k.Dados);
    ASSERT_TRUE(c) << k.Dados;
    float x, y, w, h;
    ASSERT_TRUE(c->Limites(x, y, w, h)) << k.Dados;
    EXPECT_NEAR(x, k.X, 1e-3) << k.Dados;
    EXPECT_NEAR(y, k.Y, 1e-3) << k.Dados;
    EXPECT_NEAR(w, k.W, 1e-3) << k.Dados;
    EXPECT_NEAR(h, k.H, 1e-3) << k.Dados;
  }
}

TEST_F(Motor, ArcoSvgDeRaioGrandeDemaisViraLinha) {
  // An infinite radius makes the arc's centre undefined; the arc still ends where it says.
  for (const char* d : {"M0 0A1e400 5 0 0 1 10 0", "M0 0A5 1e400 30 1 0 10 0"}) {
    auto c = TCaminho::DeSvg(d);
    ASSERT_TRUE(c) << d;
    float x, y, w, h;
    ASSERT_TRUE(c->Limites(x, y, w, h)) << d;
    EXPECT_NEAR(x, 0, 1e-3) << d;
    EXPECT_NEAR(w, 10, 1e-3) << d;
    EXPECT_NEAR(h, 0, 1e-3) << d;
  }
}

TEST_F(Motor, CaminhoSvgInvalidoNaoCria) {
  for (const char* d : {"10 10", "M 10", "M1 2 X3 4", "M0 0 A 5 5 0 2 1 10 0", "M0 0Z 5 5"})
    EXPECT_FALSE(TCaminho::DeSvg(d)) << d;
}

TEST_F(Motor, ArcoSvgComBandeirasColadasDesenhaMeiaVolta) {
  // A half circle of radius 10 below the chord from (5, 15) to (25, 15): flags written "01".
  auto c = TCaminho::DeSvg("M5 15a10 10 0 01 20 0");
  ASSERT_TRUE(c);
  TImagem img = Nova(30, 30);
  img.Superficie().DesenharCaminho(*c, TPincel::Contorno(0xFF000000, 2));
  // With the sweep flag 1 (clockwise on screen) from left to right, the arc passes above.
  EXPECT_GT(Medir(img, 13, 4, 17, 6).AlfaMax, 200);
  EXPECT_EQ(Medir(img, 13, 24, 17, 26).AlfaMax, 0);
  GravarSeFalhou(img, "arco-svg");
}

// ---- text ----

TEST_F(Motor, SegoeUiUsaAFonteDoAlias) { EXPECT_EQ(FamiliaResolvida("Segoe UI"), "Open Sans"); }

TEST_F(Motor, MetricasSaoPixelsInteirosEDependemDoTamanho) {
  TEstiloTexto e;
  e.Tamanho = 12;
  auto m12 = MetricasFonte(e);
  e.Tamanho = 24;
  auto m24 = MetricasFonte(e);
  ASSERT_TRUE(m12 && m24);
  EXPECT_EQ(m12->altura, m12->ascendente + m12->descendente);
  EXPECT_EQ(m12->altura, static_cast<int>(m12->altura));
  // Open Sans has a tall line: about 1.36 em.
  EXPECT_NEAR(m12->altura, 17, 1);
  EXPECT_NEAR(m24->altura, 33, 1);
}

TEST_F(Motor, ParagrafoQuebraLinhasEInformaOndeCadaUmaComeca) {
  TEstiloTexto e;
  e.Tamanho = 12;
  const std::string texto = "um dois três quatro cinco seis sete oito";
  auto livre = TParagrafo::Criar(texto, e);
  ASSERT_TRUE(livre);
  EXPECT_EQ(livre->Linhas(), 1);
  auto p = TParagrafo::Criar(texto, e, livre->Largura() / 2.5f);
  ASSERT_TRUE(p);
  ASSERT_GE(p->Linhas(), 3);
  auto l0 = p->Linha(0), l1 = p->Linha(1);
  ASSERT_TRUE(l0 && l1);
  EXPECT_EQ(l0->inicio, 0);
  EXPECT_GT(l1->inicio, 0);
  EXPECT_EQ(texto[l1->inicio - 1], ' ');  // broken at a blank
  EXPECT_LE(p->Largura(), livre->Largura() / 2.5f + 0.5f);
  EXPECT_FALSE(p->Linha(p->Linhas()));
}

TEST_F(Motor, AlturaDeLinhaForcadaValeParaTodaLinha) {
  TEstiloTexto e;
  e.Tamanho = 12;
  e.AlturaLinha = 20;
  auto p = TParagrafo::Criar("a\nb\nc", e);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Linhas(), 3);
  EXPECT_NEAR(p->Altura(), 60, 0.01);
  EXPECT_NEAR(p->Linha(2)->topo, 40, 0.01);
}

// The same text in the same style and width is laid out once and handed out again; anything a
// layout depends on gives a layout of its own.
TEST_F(Motor, LayoutReaproveitadoSoParaMesmoTextoEstiloELargura) {
  TEstiloTexto base;
  base.Tamanho = 12;
  auto p = TParagrafo::Criar("Na fila", base, 200);
  auto q = TParagrafo::Criar("Na fila", base, 200);
  ASSERT_TRUE(p && q);
  EXPECT_EQ(p->Handle(), q->Handle());

  struct TCaso {
    const char* Nome;
    std::string Texto;
    float Largura;
    void (*Mudar)(TEstiloTexto&);
  };
  const TCaso casos[] = {
      {"texto", "Na filb", 200, [](TEstiloTexto&) {}},
      {"prefixo", "Na fil", 200, [](TEstiloTexto&) {}},
      {"largura", "Na fila", 20, [](TEstiloTexto&) {}},
      {"sem largura", "Na fila", 0, [](TEstiloTexto&) {}},
      {"tamanho", "Na fila", 200, [](TEstiloTexto& AE) { AE.Tamanho = 13; }},
      {"peso", "Na fila", 200, [](TEstiloTexto& AE) { AE.Peso = 700; }},
      {"itálico", "Na fila", 200, [](TEstiloTexto& AE) { AE.Italico = true; }},
      {"sublinhado", "Na fila", 200, [](TEstiloTexto& AE) { AE.Sublinhado = true; }},
      {"riscado", "Na fila", 200, [](TEstiloTexto& AE) { AE.Riscado = true; }},
      {"cor", "Na fila", 200, [](TEstiloTexto& AE) { AE.Cor = 0xFFFF0000; }},
      {"alinhamento", "Na fila", 200, [](TEstiloTexto& AE) { AE.Alinhamento = SKM_ALINHA_DIREITA; }},
      {"altura da linha", "Na fila", 200, [](TEstiloTexto& AE) { AE.AlturaLinha = 30; }},
      {"família", "Na fila", 200, [](TEstiloTexto& AE) { AE.Familia = "DejaVu Sans"; }},
  };
  for (const TCaso& c : casos) {
    TEstiloTexto e = base;
    c.Mudar(e);
    auto outro = TParagrafo::Criar(c.Texto, e, c.Largura);
    ASSERT_TRUE(outro) << c.Nome;
    EXPECT_NE(outro->Handle(), p->Handle()) << c.Nome;
  }
}

// A kept layout is shared: freeing one holder, or the layout leaving the context's memory, must
// not take it from another holder; and the colour of each style is the one drawn.
TEST_F(Motor, LayoutCompartilhadoSobreviveAQuemSoltaEAoDescarte) {
  TEstiloTexto vermelho;
  vermelho.Tamanho = 40;
  vermelho.Cor = 0xFFFF0000;
  TEstiloTexto azul = vermelho;
  azul.Cor = 0xFF0000FF;
  auto guardado = TParagrafo::Criar("HH", vermelho);
  ASSERT_TRUE(guardado);
  const float largura = guardado->Largura();
  {
    auto mesmo = TParagrafo::Criar("HH", vermelho);
    ASSERT_TRUE(mesmo);
    EXPECT_EQ(mesmo->Handle(), guardado->Handle());
  }
  auto deNovo = TParagrafo::Criar("HH", azul);
  ASSERT_TRUE(deNovo);
  // Far more layouts than the context keeps: both leave its memory.
  for (int i = 0; i < 2000; ++i) ASSERT_TRUE(TParagrafo::Criar("texto " + std::to_string(i), vermelho));
  EXPECT_EQ(guardado->Largura(), largura);

  TImagem img = Nova(200, 120);
  img.Superficie().DesenharParagrafo(*guardado, 5, 5);
  img.Superficie().DesenharParagrafo(*deNovo, 5, 60);
  const TRegiao cima = Medir(img, 0, 0, 200, 60), baixo = Medir(img, 0, 60, 200, 120);
  EXPECT_GT(cima.R, 0);
  EXPECT_EQ(cima.B, 0);
  EXPECT_GT(baixo.B, 0);
  EXPECT_EQ(baixo.R, 0);
  GravarSeFalhou(img, "layout-compartilhado");
}

// A thread's own context goes when its owner frees it, with the layouts it kept; a paragraph a
// caller still holds stays usable until it is freed too (the leak checker sees the rest).
TEST_F(Motor, ContextoProprioLiberadoComParagrafoAindaEmUso) {
  std::optional<TParagrafo> restante;
  TEstiloTexto e;
  e.Tamanho = 20;
  {
    auto ctx = TContextoTexto::Criar();
    ASSERT_TRUE(ctx);
    TUsoContextoTexto uso(*ctx);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(TParagrafo::Criar("x" + std::to_string(i), e));
    restante = TParagrafo::Criar("fica", e);
    ASSERT_TRUE(restante);
    EXPECT_EQ(ContextoDoParagrafo(*restante), ctx->Handle());
    ASSERT_TRUE(MetricasFonte(e));
  }
  EXPECT_NE(ContextoTextoAtual(), ContextoDoParagrafo(*restante));
  TImagem img = Nova(100, 40);
  img.Superficie().DesenharParagrafo(*restante, 2, 2);
  EXPECT_GT(Medir(img, 0, 0, 100, 40).AlfaMax, 0);
  // Laid out again in the shared context: a layout of its own, not the freed context's.
  auto compartilhado = TParagrafo::Criar("fica", e);
  ASSERT_TRUE(compartilhado);
  EXPECT_NE(compartilhado->Handle(), restante->Handle());
}

TEST_F(Motor, TextoInvalidoNaoViraParagrafo) {
  TEstiloTexto e;
  EXPECT_FALSE(TParagrafo::Criar(std::string("a\xff", 2), e));
}

TEST_F(Motor, EmojiSaiColorido) {
#ifdef _WIN32
  // Windows' colour emoji are the system's Segoe UI Emoji, layered (COLR) glyphs that Cairo 1.16
  // draws in the text's one colour; and Wine has no emoji face at all. The library carries none:
  // Noto Color Emoji would add 10 MB of pictures to it.
  GTEST_SKIP() << "no colour emoji face the engine can draw on Windows";
#endif
  TEstiloTexto e;
  e.Tamanho = 24;
  e.Cor = 0xFF000000;
  auto p = TParagrafo::Criar("\xF0\x9F\x98\x80", e);  // U+1F600
  ASSERT_TRUE(p);
  TImagem img = Nova(60, 50);
  img.Superficie().DesenharParagrafo(*p, 5, 5);
  // A black text colour would give grey or black; the emoji font brings its own colours.
  int coloridos = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 60; ++x) {
      const std::uint32_t px = img.Pixel(x, y);
      const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
      if (std::abs(r - b) > 60 || std::abs(g - b) > 60) ++coloridos;
    }
  EXPECT_GT(coloridos, 50);
  GravarSeFalhou(img, "emoji");
}

// ---- SVG documents and Lottie ----

TEST_F(Motor, SvgDesenhaNoRetanguloPedido) {
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5" height="10" fill="#ff0000"/></svg>)";
  auto v = TSvg::Criar(svg);
  ASSERT_TRUE(v);
  float w, h;
  ASSERT_TRUE(v->Tamanho(w, h));
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 10);
  TImagem img = Nova(40, 40);
  img.Superficie().DesenharSvg(*v, 10, 10, 20, 20);  // scaled twice
  EXPECT_EQ(img.Pixel(12, 15), 0xFFFF0000u);
  EXPECT_EQ(img.Pixel(25, 15), 0u);
  EXPECT_EQ(img.Pixel(5, 5), 0u);
  EXPECT_FALSE(TSvg::Criar("isto não é svg"));
}

const char* kLottieQuadrado = R"({"v":"5.5.2","fr":30,"ip":0,"op":60,"w":100,"h":100,"layers":[
 {"ty":4,"ind":1,"ip":0,"op":60,"st":0,"ks":{"o":{"a":0,"k":100},"r":{"a":0,"k":0},
  "p":{"a":0,"k":[50,50,0]},"a":{"a":0,"k":[0,0,0]},"s":{"a":0,"k":[100,100,100]}},
  "shapes":[{"ty":"rc","d":1,"p":{"a":0,"k":[0,0]},"s":{"a":0,"k":[60,60]},"r":{"a":0,"k":0}},
            {"ty":"fl","c":{"a":0,"k":[1,0,0,1]},"o":{"a":0,"k":100}}]}]})";

TEST_F(Motor, LottieDuracaoEhPontoDeSaidaMenosEntradaPorTaxa) {
  auto l = TLottie::Criar(kLottieQuadrado);
  ASSERT_TRUE(l);
  EXPECT_DOUBLE_EQ(l->Taxa(), 30);
  EXPECT_DOUBLE_EQ(l->Duracao(), 2.0);
  int w, h;
  ASSERT_TRUE(l->Tamanho(w, h));
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 100);
  EXPECT_FALSE(TLottie::Criar("{}x"));
  // An animation that starts late: still (out point - in point) / frame rate.
  std::string tardia = kLottieQuadrado;
  const std::string de = "\"ip\":0,\"op\":60";
  tardia.replace(tardia.find(de), de.size(), "\"ip\":10,\"op\":70");
  auto t = TLottie::Criar(tardia);
  ASSERT_TRUE(t);
  EXPECT_DOUBLE_EQ(t->Duracao(), 2.0);
}

TEST_F(Motor, LottieBuscaOQuadroDoTempoPedido) {
  // The square's opacity runs linearly from 0 to 100 over the 60 frames.
  std::string json = kLottieQuadrado;
  const std::string de = R"("o":{"a":0,"k":100},"r")";
  json.replace(
      json.find(de), de.size(),
      R"("o":{"a":1,"k":[{"t":0,"s":[0],"e":[100],"i":{"x":[1],"y":[1]},"o":{"x":[0],"y":[0]}},{"t":60,"s":[100]}]},"r")");
  auto l = TLottie::Criar(json);
  ASSERT_TRUE(l);
  auto alfa = [&](double ATempo) {
    TImagem img = Nova(20, 20);
    img.Superficie().DesenharLottie(*l, ATempo, 0, 0, 20, 20);
    return static_cast<int>(img.Pixel(10, 10) >> 24);
  };
  EXPECT_EQ(alfa(0), 0);
  EXPECT_NEAR(alfa(1.0), 128, 6);     // frame 30 of 60
  EXPECT_NEAR(alfa(1.99), 251, 6);    // the last frame, 59
  EXPECT_EQ(alfa(30.0), alfa(1.99));  // clamped past the end
  EXPECT_EQ(alfa(-1.0), 0);
}

TEST_F(Motor, LottieDesenhaNoRetanguloPedido) {
  auto l = TLottie::Criar(kLottieQuadrado);
  ASSERT_TRUE(l);
  TImagem img = Nova(60, 60);
  img.Superficie().DesenharLottie(*l, 0.5, 10, 10, 50, 50);  // 100 × 100 scaled to 50 × 50
  EXPECT_EQ(img.Pixel(35, 35), 0xFFFF0000u);                 // centre of the square
  EXPECT_EQ(img.Pixel(12, 12), 0u);                          // margin of the animation
  EXPECT_EQ(img.Pixel(5, 5), 0u);                            // outside the rectangle
  GravarSeFalhou(img, "lottie");
}

}  // namespace

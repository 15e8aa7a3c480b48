/*
 * Tests the theme layer: the default palette and its colour-role table, reading colours from text,
 * currency formatting, and scaling sizes by the process-wide window factor. Sizes pass through
 * EscalarValor, which scales plainly unless a TRegistroEscalaC is armed. While one is armed, it
 * keeps each field's unscaled value so a scale-and-back round trip lands on the first integer.
 * TFonteTemaC tracks whether it was changed after its last Padrao, and the display switches decide
 * animations and buffering, also inside a remote session.
 */
#include <gtest/gtest.h>

#include "comum/VariavelDeTeste.h"
#include "controles/desenho/Tema.h"
#include "plataforma/AoSair.h"

namespace {

// Restores the process-wide window factor after each test.
class Tema : public ::testing::Test {
protected:
  // Read when the fixture is built, before the test body, so FFator is the factor every test
  // started with.
  double FFator = FatorJanelaAtual;
  void TearDown() override { FatorJanelaAtual = FFator; }
};

TEST_F(Tema, PaletaPadraoETabelaDePapeis) {
  EXPECT_EQ(Paleta.Acento, 0x52351Fu);  // #1F3552 as 0x00BBGGRR
  EXPECT_EQ(Paleta.Superficie, 0xFFFFFFu);
  EXPECT_EQ(Paleta.DesabilitadoBorda, 0xE0E4EAu);
  EXPECT_EQ(Paleta.Fonte, "Segoe UI");
  EXPECT_EQ(Paleta.TamanhoTexto, 8);
  EXPECT_EQ(Paleta.AlturaMinPolegar, 28);
  EXPECT_EQ(Paleta.RaioBotao(), 5);
  EXPECT_EQ(Paleta.AlturaBotao(), 30);
  const auto& tabela = TabelaDeCores();
  ASSERT_EQ(tabela.size(), 23u);
  EXPECT_EQ(tabela.front().Nome, "Superficie");
  EXPECT_EQ(tabela[8].Nome, "Texto");
  EXPECT_EQ(tabela.back().Nome, "DesabilitadoBorda");
  // Campo is a pointer to a palette member, so entry 18 reads whatever Erro holds now.
  EXPECT_EQ(Paleta.*tabela[18].Campo, Paleta.Erro);
}

TEST_F(Tema, CorDeTexto) {
  const TCor padrao = 0x123456;
  struct Caso {
    const char* Texto;
    TCor Esperada;
  } casos[] = {
      {"acento", 0x52351F},
      {"  ACENTO ", 0x52351F},
      {"Acento", 0x52351F},
      {"", padrao},
      {"   ", padrao},
      {"azul", padrao},
      {"$0000FF", 0x0000FF},
      {"$ff", 0xFF},
      {"clRed", 0x0000FF},
      {"CLBLUE", 0xFF0000},
      {"clBtnFace", clBtnFace},
      {"clNone", clNone},
      {"255", 255},
      {"-16777201", 0xFF00000F},
      {"$", padrao},
      {"12abc", padrao},
      {"$1FFFFFFFF", padrao},
      {"$-1", padrao},
  };
  // Names match case-insensitively after trimming, "$" means hex, and plain text is decimal. A
  // negative decimal wraps to 32 bits (-16777201 gives 0xFF00000F), while empty, unknown,
  // malformed or over-32-bit text yields the default.
  for (const Caso& c : casos) EXPECT_EQ(CorDeTexto(c.Texto, padrao), c.Esperada) << '"' << c.Texto << '"';
}

TEST_F(Tema, PapelDevolveACorAtualDaPaleta) {
  const TCor antes = Paleta.Sucesso;
  Paleta.Sucesso = 0x00FF00;
  TCor cor = 0;
  EXPECT_TRUE(CorDoTema("sucesso", cor));
  EXPECT_EQ(cor, 0x00FF00u);
  Paleta.Sucesso = antes;
  // A near-miss role name is refused and leaves the output as it was.
  EXPECT_FALSE(CorDoTema("Sucess", cor));
}

TEST_F(Tema, FormatarMoeda) {
  EXPECT_EQ(FormatarMoeda(1234.5), "R$ 1.234,50");
  // Half a cent rounds up to one cent.
  EXPECT_EQ(FormatarMoeda(0.005), "R$ 0,01");
}

TEST_F(Tema, EscalaSegueOFatorDaJanela) {
  EXPECT_EQ(Escala(7), 7);
  // With no window, this sets the global factor and returns the one it replaced.
  const double anterior = TrocarFatorJanela(nullptr, 1.5);
  EXPECT_EQ(anterior, FFator);
  EXPECT_EQ(FatorJanelaAtual, 1.5);
  EXPECT_EQ(Escala(5), 8);  // 7.5
  EXPECT_EQ(Escala(3), 4);  // 4.5: ties to even
  EXPECT_EQ(Paleta.RaioBotao(), 8);
  EXPECT_EQ(Paleta.RaioPainel(), 6);
  EXPECT_EQ(Paleta.LarguraBarra(), 15);
  EXPECT_EQ(Paleta.RecuoBarra(), 3);
  EXPECT_EQ(TrocarFatorJanela(nullptr, 0), 1.5);  // ≤ 0 counts as 1
  EXPECT_EQ(FatorJanelaAtual, 1.0);
  // Restores the value returned by the first swap, which is the fixture's starting factor.
  RestaurarFatorJanela(anterior);
  EXPECT_EQ(FatorJanelaAtual, FFator);
}

// Padrao builds at the base factor whatever the current one is, and the accessors scale on read:
// RaioBotao stored 5, read at factor 2 gives 10.
TEST_F(Tema, MetricasDaPaletaFicamNoFatorBase) {
  FatorJanelaAtual = 2.0;
  const TPaletaC p = TPaletaC::Padrao();
  EXPECT_EQ(FatorJanelaAtual, 2.0);  // restored
  EXPECT_EQ(p.LimiarArraste, 6);
  EXPECT_EQ(p.RaioBotao(), 10);  // stored 5, read at factor 2
}

TEST_F(Tema, EscalarValorSemRegistro) {
  struct Caso {
    int Valor, M, D, Esperado;
  } casos[] = {{-1, 3, 2, -1}, {0, 3, 2, 0}, {10, 3, 2, 15}, {5, 3, 2, 8}, {7, 2, 3, 5}};
  // With no registry armed, values scale by M/D with rounding: 5 × 3/2 = 7.5 gives 8, 7 × 2/3 ≈
  // 4.67 gives 5, and -1 is left as it is.
  for (const Caso& c : casos) {
    int v = c.Valor;
    EscalarValor(v, c.M, c.D);
    EXPECT_EQ(v, c.Esperado) << c.Valor << " × " << c.M << "/" << c.D;
  }
}

TEST_F(Tema, RegistroVoltaAosInteirosDeOrigem) {
  TRegistroEscalaC r;
  int campo = 7;
  r.Armar(1.5, 1.0);
  EXPECT_EQ(RegistroAtivo, &r);
  EscalarValor(campo, 3, 2);
  EXPECT_EQ(campo, 11);  // 10.5 rounds away from zero
  r.Desarmar();
  EXPECT_EQ(RegistroAtivo, nullptr);
  r.Armar(1.0, 1.5);
  EscalarValor(campo, 2, 3);
  // The registry remembered 7 as the unscaled value, so the pass back returns 7 rather than
  // re-deriving it from 11.
  EXPECT_EQ(campo, 7);
  r.Desarmar();
}

// The registry compares the field with what it last wrote (15). Since 20 differs, 20 becomes the
// new scaled value before dividing back.
TEST_F(Tema, RegistroRebaseiaValorMudadoPorFora) {
  TRegistroEscalaC r;
  int campo = 10;
  r.Armar(1.5, 1.0);
  EscalarValor(campo, 3, 2);
  r.Desarmar();
  EXPECT_EQ(campo, 15);
  campo = 20;  // user code between the passes
  r.Armar(1.0, 1.5);
  EscalarValor(campo, 2, 3);
  r.Desarmar();
  EXPECT_EQ(campo, 13);  // 20 / 1.5, not the old 10
}

TEST_F(Tema, DesarmarEsqueceOQueNaoFoiUsadoNaPassada) {
  TRegistroEscalaC r;
  int a = 10, b = 20;
  r.Armar(2, 1);
  r.Aplicar(&a, a);
  r.Aplicar(&b, b);
  r.Desarmar();
  EXPECT_EQ(r.Entradas(), 2u);
  r.Armar(1, 2);
  r.Aplicar(&a, 20);
  r.Desarmar();
  // b was not applied in the second pass, so Desarmar dropped its entry.
  EXPECT_EQ(r.Entradas(), 1u);
  r.Rebasear(2);
  r.Armar(1, 1);
  EXPECT_EQ(r.Aplicar(&a, 10), 20);  // design 10 doubled; the value 10 is what it last wrote
  r.Rebasear(0);                     // ignored
  r.Desarmar();
}

TEST_F(Tema, RegistroDestruidoDeixaDeSerOAtivo) {
  {
    TRegistroEscalaC r;
    r.Armar(2, 1);
  }
  // Destroying an armed registry clears RegistroAtivo.
  EXPECT_EQ(RegistroAtivo, nullptr);
}

TEST_F(Tema, FonteDoTemaSabeSeFoiTocada) {
  TFonteTemaC f;
  f.SetColor(0x112233);
  f.Padrao("Segoe UI", 9, clDefault, 0);
  // Height is negative pixels at 96 per inch: 9 × 96 / 72 = 12.
  EXPECT_EQ(f.Height(), -12);
  EXPECT_EQ(f.Name(), "Segoe UI");
  EXPECT_EQ(f.Color(), 0x112233u);  // clDefault leaves the colour alone
  EXPECT_FALSE(f.Tocada());
  f.SetColor(0x445566);
  EXPECT_TRUE(f.Tocada());
  f.Padrao("Segoe UI", 10, 0x000000, fsNegrito);
  EXPECT_FALSE(f.Tocada());
  EXPECT_EQ(f.Height(), -13);  // 10 × 96 / 72 = 13.33
  EXPECT_EQ(f.Style(), fsNegrito);
}

TEST_F(Tema, EscalarFonteNaoMudaOEstadoDeTocada) {
  TFonteTemaC f;
  f.Padrao("Segoe UI", 9, clDefault, 0);
  EscalarFonte(f, 3, 2);
  // 9 points is -12 pixels, and scaled by 3/2 it gives -18; scaling does not count as a change.
  EXPECT_EQ(f.Height(), -18);
  EXPECT_FALSE(f.Tocada());
  f.SetColor(1);
  TRegistroEscalaC r;
  r.Armar(1.0, 1.5);
  EscalarFonte(f, 2, 3);
  r.Desarmar();
  // With a registry armed, the pass back returns -12, and the earlier SetColor keeps Tocada set.
  EXPECT_EQ(f.Height(), -12);
  EXPECT_TRUE(f.Tocada());
}

TEST_F(Tema, ChavesDeExibicao) {
  EXPECT_TRUE(BufferProprioPermitido());
  EXPECT_TRUE(AnimacoesLigadas());
  // Switch value 2 turns animations off, and 0 puts back the default seen above.
  ChavesExibicao.Animacao = 2;
  EXPECT_FALSE(AnimacoesLigadas());
  ChavesExibicao.Animacao = 0;
}

TEST_F(Tema, NumaSessaoRemotaAnimacoesDesligadasSalvoSeForcadasOBufferProprioContinua) {
  const std::uint8_t antes = ChavesExibicao.Animacao;
  // Puts the switch back when the scope ends, even if an assertion stops the test first.
  const TAoSair restaurar([&] { ChavesExibicao.Animacao = antes; });
  // A remote-desktop session says so in its environment; the display itself stays local.
  const TVariavelDeTeste xrdp("XRDP_SESSION", "1");
  struct Caso {
    std::uint8_t Chave;
    bool Animacoes;
  } casos[] = {{0, false}, {1, true}, {2, false}};
  for (const Caso& c : casos) {
    ChavesExibicao.Animacao = c.Chave;
    EXPECT_EQ(AnimacoesLigadas(), c.Animacoes) << "switch " << int(c.Chave);
    EXPECT_TRUE(BufferProprioPermitido()) << "the library's own buffer is kept in a remote session";
  }
}

}  // namespace

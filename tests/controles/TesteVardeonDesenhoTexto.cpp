#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuadroDeTeste.h"
#include "controles/desenho/Desenho.h"

namespace {

const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16

bool Utf8Valido(const std::string& AS) {
  for (size_t i = 0; i < AS.size();) {
    const unsigned char c = static_cast<unsigned char>(AS[i]);
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (!n || i + n > AS.size()) return false;
    for (int k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(AS[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

bool TerminaCom(const std::string& AS, const std::string& AFim) {
  return AS.size() >= AFim.size() && AS.compare(AS.size() - AFim.size(), AFim.size(), AFim) == 0;
}

TEST(DesenhoTexto, PrecisaDeComposicao) {
  struct Caso {
    const char* Texto;
    bool Esperado;
  } casos[] = {
      {"abc", false},
      {"ação — ok", false},
      {"\xE2\x98\x80", true},               // U+2600
      {"\xE2\x9E\xBF", true},               // U+27BF
      {"\xE2\x9F\x80", false},              // U+27C0, just past the symbols block
      {"\xE2\xAC\x9B", true},               // U+2B1B
      {"1\xEF\xB8\x8F\xE2\x83\xA3", true},  // keycap: U+FE0F, U+20E3
      {"a\xE2\x80\x8D"
       "b",
       true},                      // zero-width joiner
      {"\xF0\x9F\x98\x80", true},  // outside the basic plane
      {"", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(PrecisaDeComposicao(c.Texto), c.Esperado) << c.Texto;
}

TEST(DesenhoTexto, LarguraPorUmOuOutroCaminho) {
  TCanvas& c = CanvasDeMedida();
  EXPECT_EQ(LarguraTexto(c, ""), 0);
  EXPECT_EQ(LarguraTexto(c, "Atualizado"), c.TextWidth("Atualizado"));
  const int soEmoji = LarguraTexto(c, kEmoji);
  EXPECT_GT(soEmoji, 8);
  EXPECT_GT(LarguraTexto(c, "ok " + kEmoji), soEmoji);
}

TEST(DesenhoTexto, ElidirTexto) {
  TCanvas& c = CanvasDeMedida();
  const std::string texto = "Conferindo versões do programa";
  EXPECT_EQ(ElidirTexto(c, texto, 1000), texto);
  EXPECT_EQ(ElidirTexto(c, texto, 0), texto);
  EXPECT_EQ(ElidirTexto(c, "", 10), "");
  EXPECT_EQ(ElidirTexto(c, texto, 1), "...");  // nothing fits
  const std::string meio = ElidirTexto(c, texto, c.TextWidth(texto) / 2);
  EXPECT_TRUE(TerminaCom(meio, "..."));
  EXPECT_LE(c.TextWidth(meio), c.TextWidth(texto) / 2);
  EXPECT_EQ(texto.rfind(meio.substr(0, meio.size() - 3), 0), 0u);  // a prefix of the text
  // The longest prefix is kept: one more character would not fit.
  const std::string maior = texto.substr(0, meio.size() - 2) + "...";
  EXPECT_GT(c.TextWidth(maior), c.TextWidth(texto) / 2);
  // Forced: the ellipsis even when the text fits.
  EXPECT_EQ(ElidirTexto(c, "ok", 1000, true), "ok...");
}

TEST(DesenhoTexto, PrefixoTerminadoEmVirgulaPerdeAVirgula) {
  TCanvas& c = CanvasDeMedida();
  const std::string texto = "abcd, efghijklmnop";
  // Room for "abcd, " and the dots but not for the "e" after them.
  const int largura = c.TextWidth("abcd, e...") - 1;
  ASSERT_GE(largura, c.TextWidth("abcd, ..."));
  EXPECT_EQ(ElidirTexto(c, texto, largura), "abcd...");
}

TEST(DesenhoTexto, EmojiNuncaEhPartido) {
  TCanvas& c = CanvasDeMedida();
  std::string texto;
  for (int i = 0; i < 12; ++i) texto += kEmoji;
  const int total = LarguraTexto(c, texto);
  for (int largura = 5; largura < total; largura += 7) {
    const std::string r = ElidirTexto(c, texto, largura);
    EXPECT_TRUE(Utf8Valido(r)) << largura;
    EXPECT_TRUE(TerminaCom(r, "...")) << largura;
    EXPECT_EQ((r.size() - 3) % kEmoji.size(), 0u) << largura;
    if (r != "...") {
      EXPECT_LE(LarguraTexto(c, r), largura) << largura;
    }
  }
}

TEST(DesenhoTexto, QuebrarEmLinhas) {
  TCanvas& c = CanvasDeMedida();
  std::string r;
  bool cortado = true;
  // Three paragraphs to two lines: the second gets the ellipsis although it fits.
  QuebrarEmLinhas(c, "Linha um\r\nLinha dois\rLinha três", 400, r, cortado, taLeftJustify, 2);
  EXPECT_TRUE(cortado);
  EXPECT_EQ(r, "Linha um\nLinha dois...");
  // Within the limit: only the line breaks are normalised.
  QuebrarEmLinhas(c, "a\r\nb\rc", 400, r, cortado, taLeftJustify, 3);
  EXPECT_FALSE(cortado);
  EXPECT_EQ(r, "a\nb\nc");
  QuebrarEmLinhas(c, "a\r\nb", 400, r, cortado, taLeftJustify, 0);
  EXPECT_EQ(r, "a\nb");
  // One long paragraph cut to one line: elided to the width, not forced.
  const std::string longo = "uma frase bastante comprida que não cabe numa linha estreita";
  QuebrarEmLinhas(c, longo, 120, r, cortado, taLeftJustify, 1);
  EXPECT_TRUE(cortado);
  EXPECT_TRUE(TerminaCom(r, "..."));
  EXPECT_EQ(r.find('\n'), std::string::npos);
  EXPECT_LE(c.TextWidth(r), 120);
}

TEST(DesenhoTexto, MedirELinhasQuebradas) {
  TCanvas& c = CanvasDeMedida();
  TMedidaTexto m;
  MedirTextoQuebrado(c, "", 100, m, 3);
  EXPECT_EQ(m.Largura + m.Altura + m.Linhas, 0);
  EXPECT_FALSE(m.Cortado);
  const int linha = AlturaDaLinha(c);
  ASSERT_GT(linha, 0);
  MedirTextoQuebrado(c, "primeira\nsegunda\nterceira", 400, m, 2);
  EXPECT_EQ(m.Linhas, 2);
  EXPECT_EQ(m.Altura, 2 * linha);  // every line exactly one platform line high
  EXPECT_TRUE(m.Cortado);
  EXPECT_EQ(m.Largura, std::max(c.TextWidth("primeira"), c.TextWidth("segunda...")));
  std::vector<std::string> linhas;
  const std::string texto = "O pacote foi baixado e conferido, e o programa será aberto de novo em seguida";
  LinhasQuebradas(c, texto, 150, linhas, 0);
  ASSERT_GE(linhas.size(), 3u);
  std::string junto;
  for (const std::string& l : linhas) {
    EXPECT_LE(c.TextWidth(l), 150) << l;
    junto += (junto.empty() ? "" : " ") + l;
  }
  EXPECT_EQ(junto, texto);
}

TEST(DesenhoTexto, DesenharTextoComEmojiSaiColoridoEAlinhado) {
  TQuadro q(200, 40);
  q.C().Font().SetColor(clBlack);
  q.C().Brush().Style = bsClear;
  const TRetangulo r{0, 0, 200, 40};
  DesenharTexto(q.C(), "ok " + kEmoji, r, dtDireita | dtCentroVertical);
  // Everything painted lies in the right part, and some of it is coloured.
  EXPECT_TRUE(q.Intocado(0, 0, 120, 40));
  int coloridos = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 120; x < 200; ++x) {
      const TCor cor = q.Cor(x, y);
      if (std::abs(CorR(cor) - CorB(cor)) > 60 || std::abs(CorG(cor) - CorB(cor)) > 60) ++coloridos;
    }
  EXPECT_GT(coloridos, 20);
  EXPECT_FALSE(q.Intocado(185, 0, 200, 40));  // right-aligned to the edge
  q.GravarSeFalhou("texto-emoji");
}

TEST(DesenhoTexto, FundoSolidoPintaACaixaDaLinha) {
  TQuadro q(200, 40);
  q.C().Brush().Style = bsSolid;
  q.C().Brush().Color = 0x00FFFF;  // yellow
  DesenharTexto(q.C(), "a" + kEmoji, TRetangulo{10, 5, 200, 40}, 0);
  EXPECT_TRUE(q.Regiao(10, 5, 11, 9).Igual(0x00FFFF));  // line box from the left edge, top
  EXPECT_TRUE(q.Intocado(100, 0, 200, 40));
  q.GravarSeFalhou("texto-fundo");
}

TEST(DesenhoTexto, QuebradoSemMaximoUsaAsLinhasQueCabem) {
  TQuadro q(120, 200);
  q.C().Brush().Style = bsClear;
  const int linha = AlturaDaLinha(q.C());
  const TRetangulo r{0, 0, 120, 2 * linha + linha / 2};  // room for two lines
  DesenharTextoQuebrado(q.C(), "um dois três quatro cinco seis sete oito nove dez onze doze", r, 0, tlTop,
                        taLeftJustify);
  EXPECT_FALSE(q.Intocado(0, 0, 120, linha));
  EXPECT_FALSE(q.Intocado(0, linha, 120, 2 * linha));
  EXPECT_TRUE(q.Intocado(0, 2 * linha + 1, 120, 200));
  q.GravarSeFalhou("texto-quebrado");
}

TEST(DesenhoTexto, TextoCentradoDesceMeiaSobra) {
  TQuadro a(100, 60), b(100, 60);
  a.C().Brush().Style = bsClear;
  b.C().Brush().Style = bsClear;
  DesenharTexto(a.C(), "Ag", TRetangulo{0, 0, 100, 60}, 0);
  DesenharTextoCentrado(b.C(), "Ag", TRetangulo{0, 0, 100, 60}, 0);
  const int desce = (60 - a.C().TextHeight("Ag")) / 2;
  // The same picture, moved down by half of what is left.
  for (int y = 0; y + desce < 60; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(a.Cor(x, y), b.Cor(x, y + desce)) << x << "," << y;
}

}  // namespace

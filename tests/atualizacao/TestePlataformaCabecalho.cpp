#include <gtest/gtest.h>

#include "atualizacao/uPlataformaAtualizacao.h"

namespace {

// A header of the given length with "MZ", the PE offset at 60 and the machine field.
TBytes Cabecalho(std::size_t ATamanho, std::uint32_t AOffsetPe, std::uint16_t AMaquina, bool AAssinatura = true) {
  TBytes b(ATamanho, 0);
  if (ATamanho >= 2) b[0] = 'M', b[1] = 'Z';
  if (ATamanho >= 64)
    for (int i = 0; i < 4; ++i) b[60 + i] = std::uint8_t(AOffsetPe >> (8 * i));
  if (AAssinatura && AOffsetPe + 6 <= ATamanho) {
    b[AOffsetPe] = 'P';
    b[AOffsetPe + 1] = 'E';
    b[AOffsetPe + 4] = std::uint8_t(AMaquina);
    b[AOffsetPe + 5] = std::uint8_t(AMaquina >> 8);
  }
  return b;
}

}  // namespace

TEST(PlataformaDoCabecalho, LeAMaquinaDoCabecalhoPe) {
  struct Caso {
    const char* nome;
    TBytes bytes;
    TPlataforma esperada;
  };
  TBytes semMz = Cabecalho(256, 128, 0x8664);
  semMz[0] = 'Z';
  const Caso casos[] = {
      {"x86", Cabecalho(256, 128, 0x014C), TPlataforma::plX86},
      {"x64", Cabecalho(256, 128, 0x8664), TPlataforma::plX64},
      {"arm64", Cabecalho(256, 128, 0xAA64), TPlataforma::plDesconhecida},
      {"curto demais", TBytes{'M', 'Z'}, TPlataforma::plDesconhecida},
      {"63 bytes", Cabecalho(63, 0, 0), TPlataforma::plDesconhecida},
      {"sem MZ", semMz, TPlataforma::plDesconhecida},
      {"PE fora do bloco", Cabecalho(256, 251, 0x8664), TPlataforma::plDesconhecida},
      {"PE no limite", Cabecalho(256, 250, 0x8664), TPlataforma::plX64},
      {"offset enorme", Cabecalho(256, 0xFFFFFFF0u, 0x8664), TPlataforma::plDesconhecida},
      {"sem assinatura", Cabecalho(256, 128, 0x8664, false), TPlataforma::plDesconhecida},
  };
  for (const auto& c : casos) EXPECT_EQ(TPlataformaAtualizacao::PlataformaDoCabecalho(c.bytes), c.esperada) << c.nome;
}

TEST(NomeConfere, IgnoraCaixaAsciiEDesprezaNomesVazios) {
  const std::vector<std::string> nomes{"Caixa.exe", ""};
  EXPECT_TRUE(TPlataformaAtualizacao::NomeConfere("CAIXA.EXE", nomes));
  EXPECT_TRUE(TPlataformaAtualizacao::NomeConfere("caixa.exe", nomes));
  EXPECT_FALSE(TPlataformaAtualizacao::NomeConfere("bin/Caixa.exe", nomes));
  EXPECT_FALSE(TPlataformaAtualizacao::NomeConfere("", nomes));
  EXPECT_FALSE(TPlataformaAtualizacao::NomeConfere("Caixa.ex", nomes));
}

TEST(Descricao, TextosDasPlataformas) {
  EXPECT_EQ(TPlataformaAtualizacao::Descricao(TPlataforma::plX86), "32 bits");
  EXPECT_EQ(TPlataformaAtualizacao::Descricao(TPlataforma::plX64), "64 bits");
  EXPECT_EQ(TPlataformaAtualizacao::Descricao(TPlataforma::plDesconhecida), "plataforma desconhecida");
}

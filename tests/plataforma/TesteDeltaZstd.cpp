#include <gtest/gtest.h>

#include <zstd.h>
#include <cstdint>
#include <random>
#include <string>

#include "plataforma/DeltaZstd.h"
#include "plataforma/Sha256.h"

namespace {

// Bytes that do not compress on their own, so that a small delta proves the base was used.
TBytes Aleatorios(std::size_t ATamanho, std::uint32_t ASemente) {
  std::mt19937 gerador(ASemente);
  TBytes bytes(ATamanho);
  for (auto& b : bytes) b = std::uint8_t(gerador());
  return bytes;
}

TBytes ComMudanca(TBytes ABytes, std::size_t APosicao, std::size_t ATamanho) {
  for (std::size_t i = APosicao; i < APosicao + ATamanho && i < ABytes.size(); ++i) ABytes[i] ^= 0x5A;
  return ABytes;
}

}  // namespace

// A new version that differs from the base in a few places travels as a delta a small
// fraction of its size, and applying it gives back exactly the new bytes.
TEST(DeltaZstd, IdaEVoltaPequenaPerante) {
  const TBytes base = Aleatorios(512 * 1024, 1);
  TBytes novo = ComMudanca(base, 1000, 64);
  novo.insert(novo.begin() + 300000, 777, 0x90);
  const auto delta = TDeltaZstd::Criar(base, novo, 3);
  ASSERT_TRUE(delta) << delta.Erro();
  EXPECT_LT(delta->size(), novo.size() / 50);
  const auto produzido = TDeltaZstd::Aplicar(base, *delta, novo.size());
  ASSERT_TRUE(produzido) << produzido.Erro();
  EXPECT_EQ(*produzido, novo);
}

// Every bad delta is refused with a reason, never returned as output.
TEST(DeltaZstd, DeltasRuinsSaoRecusados) {
  const TBytes base = Aleatorios(64 * 1024, 2);
  const TBytes novo = ComMudanca(base, 5000, 100);
  const TBytes delta = TDeltaZstd::Criar(base, novo, 3).Valor();
  TBytes zeros(2 * 1024 * 1024, 0);
  const TBytes grande = TDeltaZstd::Criar(base, zeros, 3).Valor();

  struct TCaso {
    const char* Nome;
    TBytes Base;
    TBytes Delta;
    std::uint64_t Limite;
    const char* Motivo;
  };
  const TCaso casos[] = {
      {"vazio", base, {}, novo.size(), "não é um quadro zstd"},
      {"não é zstd", base, Aleatorios(1000, 3), novo.size(), "não é um quadro zstd"},
      {"truncado", base, TBytes(delta.begin(), delta.end() - 20), novo.size(), "truncado"},
      {"pela metade", base, TBytes(delta.begin(), delta.begin() + std::ptrdiff_t(delta.size() / 2)), novo.size(),
       "truncado"},
      {"só o cabeçalho", base, TBytes(delta.begin(), delta.begin() + 6), novo.size(), ""},
      {"outra base", Aleatorios(64 * 1024, 4), delta, novo.size(), "outra base"},
      {"base vazia", {}, delta, novo.size(), "outra base"},
      {"acima do limite declarado", base, grande, 1024 * 1024, "acima do limite"},
      {"um byte acima do limite", base, delta, novo.size() - 1, "limite"},
      {"bytes depois do quadro", base,
       [&] {
         TBytes d = delta;
         d.push_back(0);
         return d;
       }(),
       novo.size(), ""},
  };
  for (const auto& caso : casos) {
    const auto produzido = TDeltaZstd::Aplicar(caso.Base, caso.Delta, caso.Limite);
    EXPECT_FALSE(produzido) << caso.Nome;
    EXPECT_FALSE(produzido.Erro().empty()) << caso.Nome;
    EXPECT_NE(produzido.Erro().find(caso.Motivo), std::string::npos) << caso.Nome << ": " << produzido.Erro();
  }
  // The limit itself is allowed.
  EXPECT_TRUE(TDeltaZstd::Aplicar(base, delta, novo.size()));
}

// A frame that does not write its size is stopped at the limit while it is decoded, and
// one that stays within it decodes.
TEST(DeltaZstd, SemTamanhoDeclaradoParaNoLimite) {
  const TBytes base = Aleatorios(4096, 5);
  const auto semTamanho = [&](const TBytes& ANovo) {
    ZSTD_CCtx* c = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(c, ZSTD_c_contentSizeFlag, 0);
    ZSTD_CCtx_refPrefix(c, base.data(), base.size());
    TBytes saida(ZSTD_compressBound(ANovo.size()) + 64);
    ZSTD_inBuffer entrada{ANovo.data(), ANovo.size(), 0};
    ZSTD_outBuffer destino{saida.data(), saida.size(), 0};
    while (ZSTD_compressStream2(c, &destino, &entrada, ZSTD_e_end) != 0) {
    }
    ZSTD_freeCCtx(c);
    saida.resize(destino.pos);
    return saida;
  };
  const TBytes zeros(3 * 1024 * 1024, 0);
  const TBytes delta = semTamanho(zeros);
  ASSERT_EQ(ZSTD_getFrameContentSize(delta.data(), delta.size()), ZSTD_CONTENTSIZE_UNKNOWN);
  const auto recusado = TDeltaZstd::Aplicar(base, delta, 1024 * 1024);
  ASSERT_FALSE(recusado);
  EXPECT_NE(recusado.Erro().find("limite"), std::string::npos) << recusado.Erro();
  const auto aceito = TDeltaZstd::Aplicar(base, delta, zeros.size());
  ASSERT_TRUE(aceito) << aceito.Erro();
  EXPECT_EQ(*aceito, zeros);
}

TEST(Sha256, VetoresConhecidosEComparacao) {
  EXPECT_EQ(TSha256::DeBytes({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  const std::string abc = "abc";
  EXPECT_EQ(TSha256::DeBytes(TBytes(abc.begin(), abc.end())),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const std::string a(64, 'a'), A(64, 'A');
  EXPECT_TRUE(TSha256::Iguais(a, A));
  EXPECT_FALSE(TSha256::Iguais(a, std::string(64, 'b')));
  EXPECT_FALSE(TSha256::Iguais(std::string(63, 'a'), std::string(63, 'a')));
  EXPECT_FALSE(TSha256::Iguais(std::string(64, 'g'), std::string(64, 'g')));
}

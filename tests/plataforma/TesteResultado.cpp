/*
 * Checks that TResultado holds either a value or an error message. Dereferencing and ValorOu give
 * the value on success and the fallback on failure, and Erro is empty on success. A move-only
 * value leaves through ValorOu on an rvalue result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plataforma/Resultado.h"

namespace {

TEST(Resultado, ValorOuErroENadaMais) {
  const auto ok = TResultado<int>::Sucesso(7);
  ASSERT_TRUE(ok);
  EXPECT_EQ(*ok, 7);
  EXPECT_EQ(ok.Erro(), "");  // a message may name it whatever the outcome
  EXPECT_EQ(ok.ValorOu(0), 7);

  const auto falha = TResultado<int>::Falha("sem valor");
  EXPECT_FALSE(falha);
  EXPECT_EQ(falha.Erro(), "sem valor");
  EXPECT_EQ(falha.ValorOu(-1), -1);

  EXPECT_TRUE(StatusOk());
  EXPECT_EQ(TStatus::Falha("x").Erro(), "x");
}

TEST(Resultado, ValorSoMovivelSaiInteiro) {
  auto ok = TResultado<std::unique_ptr<int>>::Sucesso(std::make_unique<int>(3));
  // std::move makes ValorOu act on an rvalue, so the unique_ptr is moved out rather than copied.
  const auto valor = std::move(ok).ValorOu(nullptr);
  ASSERT_TRUE(valor);
  EXPECT_EQ(*valor, 3);
  EXPECT_FALSE(TResultado<std::unique_ptr<int>>::Falha("nada").ValorOu(nullptr));
}

}  // namespace

/*
 * Tests TMapeadorJson::Preencher, which fills fields through a table that binds JSON member names
 * to field addresses. Names match regardless of case, unknown members are skipped, and text that
 * is not one object fails with a message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plataforma/MapeadorJson.h"

namespace {

struct TRegistro {
  std::int32_t Versao = -1;
  std::string Url = "antes";
  // The table points into this instance, so it is valid only while the record lives.
  TPropriedadesJson Propriedades() { return {{"Versao", &Versao}, {"Url", &Url}}; }
};

TEST(MapeadorJson, PreencheSemCaixaEIgnoraOResto) {
  TRegistro r;
  const auto lido =
      TMapeadorJson::Preencher(R"({"versao": 12, "URL": "http://h/a.zip", "Outro": [1, {"a": 2}]})", r.Propriedades());
  ASSERT_TRUE(lido) << lido.Erro();
  EXPECT_EQ(r.Versao, 12);
  EXPECT_EQ(r.Url, "http://h/a.zip");
}

// A text that is not one JSON object is a failure with a reason; the members read before the
// fault stay stored.
TEST(MapeadorJson, TextoQueNaoEhObjetoFalhaComMotivo) {
  const struct {
    const char* json;
    std::int32_t versao;
  } casos[] = {
      {"", -1},
      {"[1, 2]", -1},
      {"\"texto\"", -1},
      {"12", -1},
      {R"({"Versao": 5, "Url": )", 5},
      {R"({"Versao": 6} lixo)", 6},
  };
  for (const auto& c : casos) {
    TRegistro r;
    const auto lido = TMapeadorJson::Preencher(c.json, r.Propriedades());
    EXPECT_FALSE(lido) << c.json;
    EXPECT_FALSE(lido.Erro().empty()) << c.json;
    // Versao stays -1 unless its member was read before the fault.
    EXPECT_EQ(r.Versao, c.versao) << c.json;
    EXPECT_EQ(r.Url, "antes") << c.json;
  }
}

}  // namespace

/*
 * Checks that CabecalhoDaLinha splits a header line at its first colon into a name and a value
 * with outer spaces and tabs trimmed. It returns nothing for a status line (even one that holds a
 * colon), an empty name, a line without a colon, or an empty line.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "plataforma/CabecalhoHttp.h"

namespace {

TEST(CabecalhoHttp, NomeEValorSemOsBrancosDeFora) {
  const struct {
    const char* linha;
    std::optional<std::pair<std::string, std::string>> esperado;
  } casos[] = {
      {"Content-Length: 42", std::pair<std::string, std::string>{"Content-Length", "42"}},
      {"ETag:\t \"abc\" \t", std::pair<std::string, std::string>{"ETag", "\"abc\""}},
      {"X-Vazio:   ", std::pair<std::string, std::string>{"X-Vazio", ""}},
      {"Location: http://h:8080/a", std::pair<std::string, std::string>{"Location", "http://h:8080/a"}},
      {"HTTP/1.1 200 OK", std::nullopt},
      {"HTTP/1.1 301 Moved: elsewhere", std::nullopt},
      {": sem nome", std::nullopt},
      {"sem dois pontos", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : casos) {
    const auto cabecalho = CabecalhoDaLinha(c.linha);
    // ASSERT stops the test when only one side has a value, so the dereferences below run only
    // when both the result and the expectation are present.
    ASSERT_EQ(cabecalho.has_value(), c.esperado.has_value()) << c.linha;
    if (!cabecalho) continue;
    EXPECT_EQ(cabecalho->Nome, c.esperado->first) << c.linha;
    EXPECT_EQ(cabecalho->Valor, c.esperado->second) << c.linha;
  }
}

}  // namespace

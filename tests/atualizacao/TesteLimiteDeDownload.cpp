#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "atualizacao/LimiteDeDownload.h"

// Kilobytes of 1024 bytes; anything that is not a whole number of them that fits means no
// cap, said in a warning that names the variable and shows the value on one line.
TEST(LimiteDeDownload, ValoresDaVariavel) {
  struct Caso {
    std::optional<std::string> valor;
    std::int64_t bytes;
    bool aviso;
  };
  const Caso casos[] = {
      {std::nullopt, 0, false},
      {"", 0, false},
      {"  ", 0, false},
      {"0", 0, false},
      {"500", 500 * 1024, false},
      {" 5120\t", 5120 * 1024, false},
      {"1", 1024, false},
      {"9007199254740991", 9007199254740991LL * 1024, false},
      {"9007199254740992", 0, true},  // bytes per second beyond 64 bits
      {"99999999999999999999999", 0, true},
      {"-5", 0, true},
      {"+5", 0, true},
      {"5k", 0, true},
      {"5.5", 0, true},
      {"cinco", 0, true},
      {"5 0", 0, true},
      {"1\n2", 0, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor.value_or("(sem valor)"));
    const TLimiteDeDownload l = LimiteDeDownloadDoValor(c.valor);
    EXPECT_EQ(l.BytesPorSegundo, c.bytes);
    EXPECT_EQ(!l.Aviso.empty(), c.aviso);
    if (c.aviso) {
      EXPECT_NE(l.Aviso.find("ORBANTA_LIMITE_KBPS"), std::string::npos) << l.Aviso;
      EXPECT_EQ(l.Aviso.find('\n'), std::string::npos) << l.Aviso;
    }
  }
}

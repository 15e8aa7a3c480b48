/*
 * Checks that ArquivosDaListaDeUris keeps only file URIs for this machine, decodes their percent
 * escapes, and skips comments, blank lines and entries whose escapes are malformed or decode to
 * NUL.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plataforma/janelas/ListaDeUris.h"

TEST(ListaDeUris, SoArquivosLocaisComEscapesDecodificados) {
  struct Caso {
    std::string lista;
    std::vector<std::string> arquivos;
  };
  // An entry with an empty or relative path yields nothing, and a bad line does not stop the valid
  // one after it.
  const Caso casos[] = {
      {"file:///tmp/a.png\r\nfile:///tmp/b.jpg\r\n", {"/tmp/a.png", "/tmp/b.jpg"}},
      {"file:///tmp/foto%20de%20f%C3%A9rias.png", {"/tmp/foto de férias.png"}},
      {"# a comment\nfile://localhost/home/x.txt\n\n", {"/home/x.txt"}},
      {"FILE:/tmp/curto", {"/tmp/curto"}},
      {"file://outra-maquina/tmp/a\nhttp://exemplo/a.png\nsmb://srv/x\n", {}},
      {"file:///tmp/quebrado%2\nfile:///tmp/%zz\nfile:///tmp/nulo%00.png\nfile:///tmp/ok", {"/tmp/ok"}},
      {"file://\nfile:relativo\n", {}},
      {"", {}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.lista);
    EXPECT_EQ(ArquivosDaListaDeUris(c.lista), c.arquivos);
  }
}

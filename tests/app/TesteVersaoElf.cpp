#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "atualizacao/ArquivosInfo.h"
#include "plataforma/Arquivos.h"
#include "plataforma/VersaoElf.h"
#include "plataforma/VersaoPE.h"

namespace fs = std::filesystem;

// The test program was linked with the version block of "TesteVersaoElf" 7.3.0.0.
TEST(VersaoElf, ExecutavelNativoTemVersaoEProduto) {
  const TArquivoInfo info(TArquivos::CaminhoDoExecutavel().string());
  EXPECT_EQ(info.ProductName(), "TesteVersaoElf");
  EXPECT_EQ(info.CompanyName(), "Vardeon Sistemas Ltda.");
  EXPECT_EQ(info.FileVersion(), "7.3.0.0");
  EXPECT_EQ(info.Versao(), 7);
}

TEST(VersaoElf, ArquivoCortadoOuAlheioNaoTemVersao) {
  char modelo[] = "/tmp/orbanta-elf-XXXXXX";
  const fs::path pasta = mkdtemp(modelo);
  const fs::path proprio = TArquivos::CaminhoDoExecutavel();
  const auto tamanho = fs::file_size(proprio);

  // The section table sits at the end of the file: without it nothing is found.
  const fs::path cortado = pasta / "cortado";
  fs::copy_file(proprio, cortado);
  fs::resize_file(cortado, tamanho / 2);
  EXPECT_TRUE(TVersaoPE::LerBloco(cortado).empty());

  // A native program without the section (the shell) has no version information.
  EXPECT_TRUE(TVersaoPE::LerBloco("/bin/sh").empty());

  // Only an ELF header and nothing else.
  const fs::path curto = pasta / "curto";
  {
    auto f = TArquivos::GravarTudo(curto, TBytes{0x7F, 'E', 'L', 'F', 2, 1, 1, 0});
    ASSERT_TRUE(f);
  }
  EXPECT_TRUE(TVersaoPE::LerBloco(curto).empty());
  fs::remove_all(pasta);
}

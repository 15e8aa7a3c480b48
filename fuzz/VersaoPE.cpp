// The version reader on any file: the PE headers, the resource directory and the version
// block, then the queries the updater makes on the block. The block walker is also fed the
// input directly, since a real PE wrapper rarely lets the fuzzer reach deep into a block.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "plataforma/VersaoPE.h"

namespace {

const std::filesystem::path& Arquivo() {
  static const std::filesystem::path p =
      std::filesystem::temp_directory_path() / ("orbanta-fuzz-pe-" + std::to_string(getpid()) + ".exe");
  return p;
}

void Consultar(const TBytes& ABloco) {
  (void)TVersaoPE::Valor(ABloco, "\\");
  (void)TVersaoPE::Traducoes(ABloco);
  (void)TVersaoPE::Texto(ABloco, "\\StringFileInfo\\041604e4\\CompanyName");
  (void)TVersaoPE::Texto(ABloco, "\\StringFileInfo\\040904b0\\FileVersion");
  for (std::uint32_t t : TVersaoPE::Traducoes(ABloco)) {
    char chave[16];
    std::snprintf(chave, sizeof chave, "%04x%04x", t & 0xFFFF, t >> 16);
    (void)TVersaoPE::Texto(ABloco, std::string("\\StringFileInfo\\") + chave + "\\ProductName");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* ADados, std::size_t ATamanho) {
  {
    std::ofstream f(Arquivo(), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(ADados), std::streamsize(ATamanho));
  }
  Consultar(TVersaoPE::LerBloco(Arquivo()));
  Consultar(TBytes(ADados, ADados + ATamanho));
  return 0;
}

// Build-time tool: writes a file in the compressed resource format of the engine library:
// the uncompressed size as a signed 64-bit little-endian number, then one zlib stream.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("uso: orbanta-compactar-recurso ENTRADA SAIDA\n", stderr);
    return 2;
  }
  std::ifstream entrada(argv[1], std::ios::binary);
  if (!entrada) {
    std::fprintf(stderr, "não consegui ler %s\n", argv[1]);
    return 1;
  }
  const std::vector<unsigned char> dados((std::istreambuf_iterator<char>(entrada)), {});
  uLongf tamanho = compressBound(dados.size());
  std::vector<unsigned char> z(tamanho);
  if (compress2(z.data(), &tamanho, dados.data(), dados.size(), Z_BEST_COMPRESSION) != Z_OK) {
    std::fputs("falha ao compactar\n", stderr);
    return 1;
  }
  unsigned char cabecalho[8];
  const std::uint64_t n = dados.size();
  for (int i = 0; i < 8; ++i) cabecalho[i] = static_cast<unsigned char>(n >> (8 * i));
  std::ofstream saida(argv[2], std::ios::binary | std::ios::trunc);
  saida.write(reinterpret_cast<const char*>(cabecalho), 8);
  saida.write(reinterpret_cast<const char*>(z.data()), static_cast<std::streamsize>(tamanho));
  return saida ? 0 : 1;
}

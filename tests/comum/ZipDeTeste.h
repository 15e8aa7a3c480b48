#pragma once
// A small writer of ZIP archives for the tests' packages: entries stored or deflated, and the
// hostile names and damaged data no ordinary archiver writes (names that leave the folder, a
// CRC that does not match). Written by hand, with zlib only for deflating, so that a fault of
// the libzip reader under test cannot hide in the fixture too.
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zip_de_teste {

struct TEntrada {
  std::string Nome;
  std::string Dados;
  std::optional<bool> Comprimir;  // unset: as the archive's default (Gravar)
  bool CrcErrado = false;         // the stored CRC does not match the data

  TEntrada(std::string ANome, std::string ADados, std::optional<bool> AComprimir = {}, bool ACrcErrado = false)
      : Nome(std::move(ANome)), Dados(std::move(ADados)), Comprimir(AComprimir), CrcErrado(ACrcErrado) {}
  TEntrada(std::string ANome, const std::vector<std::uint8_t>& ADados, std::optional<bool> AComprimir = {},
           bool ACrcErrado = false)
      : TEntrada(std::move(ANome), std::string(ADados.begin(), ADados.end()), AComprimir, ACrcErrado) {}
};

inline void U16(std::string& AS, std::uint32_t AV) {
  AS.push_back(char(AV & 0xFF));
  AS.push_back(char((AV >> 8) & 0xFF));
}
inline void U32(std::string& AS, std::uint32_t AV) {
  U16(AS, AV & 0xFFFF);
  U16(AS, AV >> 16);
}

// Raw deflate (no zlib header), as ZIP's method 8 stores it.
inline std::string Deflate(const std::string& ADados) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string saida(deflateBound(&z, uLong(ADados.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ADados.data()));
  z.avail_in = uInt(ADados.size());
  z.next_out = reinterpret_cast<Bytef*>(saida.data());
  z.avail_out = uInt(saida.size());
  const int r = deflate(&z, Z_FINISH);
  saida.resize(z.total_out);
  deflateEnd(&z);
  return r == Z_STREAM_END ? saida : std::string();
}

// Writes the archive; an entry whose Comprimir is unset is deflated when AComprimir is true.
// A name ending in "/" is a folder.
inline bool Gravar(const std::filesystem::path& AArquivo, const std::vector<TEntrada>& AEntradas,
                   bool AComprimir = false) {
  std::string zip, central;
  for (const auto& e : AEntradas) {
    const bool comprimir = e.Comprimir.value_or(AComprimir) && !e.Dados.empty();
    const std::string dados = comprimir ? Deflate(e.Dados) : e.Dados;
    const std::uint32_t metodo = comprimir ? 8 : 0;
    const std::uint32_t crc =
        std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(e.Dados.data()), uInt(e.Dados.size()))) ^
        (e.CrcErrado ? 0x5A5A5A5Au : 0u);
    const std::uint32_t local = std::uint32_t(zip.size());
    U32(zip, 0x04034b50);
    U16(zip, 20);
    U16(zip, 0);
    U16(zip, metodo);
    U16(zip, 0);
    U16(zip, 0x21);
    U32(zip, crc);
    U32(zip, std::uint32_t(dados.size()));
    U32(zip, std::uint32_t(e.Dados.size()));
    U16(zip, std::uint32_t(e.Nome.size()));
    U16(zip, 0);
    zip += e.Nome;
    zip += dados;

    U32(central, 0x02014b50);
    U16(central, 0x031E);
    U16(central, 20);
    U16(central, 0);
    U16(central, metodo);
    U16(central, 0);
    U16(central, 0x21);
    U32(central, crc);
    U32(central, std::uint32_t(dados.size()));
    U32(central, std::uint32_t(e.Dados.size()));
    U16(central, std::uint32_t(e.Nome.size()));
    U16(central, 0);
    U16(central, 0);
    U16(central, 0);
    U16(central, 0);
    U32(central, (e.Nome.empty() || e.Nome.back() != '/') ? 0x81A40000u : 0x41ED0010u);
    U32(central, local);
    central += e.Nome;
  }
  const std::uint32_t inicioCentral = std::uint32_t(zip.size());
  zip += central;
  U32(zip, 0x06054b50);
  U16(zip, 0);
  U16(zip, 0);
  U16(zip, std::uint32_t(AEntradas.size()));
  U16(zip, std::uint32_t(AEntradas.size()));
  U32(zip, std::uint32_t(central.size()));
  U32(zip, inicioCentral);
  U16(zip, 0);
  std::ofstream saida(AArquivo, std::ios::binary);
  saida << zip;
  return bool(saida.flush());
}

}  // namespace zip_de_teste

/*
 * Gravar turns a list of TEntrada into one archive in memory. For each entry it appends a local
 * header, the name and the raw data to one string, while a matching central-directory record,
 * pointing back at that header's offset, grows in a second string. The central directory and an
 * end record follow all entries. Crc32 supplies the checksum, and U16 and U32 write every field
 * little-endian.
 */
#pragma once
// A minimal writer of ZIP archives with stored (uncompressed) entries, for packages with
// hostile names or damaged data that no ordinary archiver would write.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zip_de_teste {

struct TEntrada {
  std::string Nome;
  std::string Dados;
  bool CrcErrado = false;  // the stored CRC does not match the data
};

inline std::uint32_t Crc32(const std::string& ADados) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : ADados) {
    crc ^= c;
    // Subtracting the low bit from 0 gives all ones or zero, so the reflected polynomial is XORed
    // in only when a 1 bit shifts out, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void U16(std::string& s, std::uint32_t v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char((v >> 8) & 0xFF));
}
inline void U32(std::string& s, std::uint32_t v) {
  U16(s, v & 0xFFFF);
  U16(s, v >> 16);
}

inline void Gravar(const std::filesystem::path& AArquivo, const std::vector<TEntrada>& AEntradas) {
  std::string zip, central;
  for (const auto& e : AEntradas) {
    // XOR with a nonzero mask always changes the value, so a flagged entry never stores its true
    // CRC.
    const std::uint32_t crc = Crc32(e.Dados) ^ (e.CrcErrado ? 0x5A5A5A5Au : 0u);
    const std::uint32_t local = std::uint32_t(zip.size());
    U32(zip, 0x04034b50);
    U16(zip, 20); U16(zip, 0); U16(zip, 0); U16(zip, 0); U16(zip, 0x21);
    U32(zip, crc); U32(zip, std::uint32_t(e.Dados.size())); U32(zip, std::uint32_t(e.Dados.size()));
    U16(zip, std::uint32_t(e.Nome.size())); U16(zip, 0);
    zip += e.Nome;
    zip += e.Dados;

    U32(central, 0x02014b50);
    U16(central, 0x031E); U16(central, 20); U16(central, 0); U16(central, 0); U16(central, 0);
    U16(central, 0x21);
    U32(central, crc); U32(central, std::uint32_t(e.Dados.size())); U32(central, std::uint32_t(e.Dados.size()));
    U16(central, std::uint32_t(e.Nome.size())); U16(central, 0); U16(central, 0); U16(central, 0);
    U16(central, 0);
    U32(central, (e.Nome.empty() || e.Nome.back() != '/') ? 0x81A40000u : 0x41ED0010u);
    U32(central, local);
    central += e.Nome;
  }
  const std::uint32_t inicioCentral = std::uint32_t(zip.size());
  zip += central;
  U32(zip, 0x06054b50);
  U16(zip, 0); U16(zip, 0);
  U16(zip, std::uint32_t(AEntradas.size())); U16(zip, std::uint32_t(AEntradas.size()));
  U32(zip, std::uint32_t(central.size())); U32(zip, inicioCentral);
  U16(zip, 0);
  std::ofstream(AArquivo, std::ios::binary) << zip;
}

}  // namespace zip_de_teste

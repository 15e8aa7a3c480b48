#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "plataforma/Bytes.h"

// Writes ZIP packages byte by byte, so tests control every field: stored or deflated
// entries, folders, comments of any content, a ZIP64 directory, and deliberate damage.

struct TEntradaPacote {
  std::string Nome;  // as stored: "Caixa.exe", "bin/Caixa.exe", "../x"
  TBytes Dados;
  bool Comprimir = false;  // deflate (method 8) instead of storing (method 0)
  bool CrcErrado = false;  // write a CRC that does not match the data
};

struct TOpcoesPacote {
  std::vector<TEntradaPacote> Entradas;
  std::string Comentario;  // any bytes, up to 65,535
  // Directory located through a ZIP64 end record: the classic end record carries
  // 0xFFFFFFFF as the directory's offset and every local-header offset goes into a ZIP64
  // extra field, even though the archive is small.
  bool Zip64 = false;
};

struct TPacoteMontado {
  TBytes Bytes;
  std::vector<std::uint64_t> PosicoesLocais;  // local header of each entry
  std::vector<std::uint64_t> PosicoesDados;   // first data byte of each entry
  std::uint64_t PosicaoDiretorio = 0;
  std::uint64_t TamanhoDiretorio = 0;
};

TPacoteMontado MontarPacote(const TOpcoesPacote& AOpcoes);

// Writes the package to a file; false on any write error.
bool GravarPacote(const std::filesystem::path& AArquivo, const TOpcoesPacote& AOpcoes);

// Bytes of a stand-in Windows executable: a valid MZ stub and PE header for AMaquina
// (0x014C x86, 0x8664 x86-64), then ATamanho − header bytes of filler that compresses
// about as well as real code. Deterministic for a given ASemente.
constexpr std::uint16_t KMaquinaX86 = 0x014C;
constexpr std::uint16_t KMaquinaX64 = 0x8664;
TBytes ExecutavelDeTeste(std::uint16_t AMaquina, std::size_t ATamanho, std::uint32_t ASemente = 1);

// The 4 bytes of the end-of-central-directory signature, to plant in comments.
std::string AssinaturaFimDiretorio();

/*
 * Builds ZIP archives in memory field by field and can write them to disk. MontarPacote walks the
 * entries once: it appends each local header and its data to the output, and collects the matching
 * central-directory records in a second buffer. That buffer is then appended, followed by the
 * ZIP64 end record and locator when asked for, and then the classic end record with the comment.
 * Fixed timestamps keep equal inputs byte-identical, and the recorded offsets let tests damage
 * chosen bytes afterwards.
 */
#include "ConstrutorPacote.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace {

void U16(TBytes& AB, std::uint32_t AV) {
  AB.push_back(std::uint8_t(AV));
  AB.push_back(std::uint8_t(AV >> 8));
}

void U32(TBytes& AB, std::uint32_t AV) {
  for (int i = 0; i < 4; ++i) AB.push_back(std::uint8_t(AV >> (8 * i)));
}

void U64(TBytes& AB, std::uint64_t AV) {
  for (int i = 0; i < 8; ++i) AB.push_back(std::uint8_t(AV >> (8 * i)));
}

void Texto(TBytes& AB, const std::string& AS) { AB.insert(AB.end(), AS.begin(), AS.end()); }

// Raw deflate with negative window bits, so there is no zlib header or trailer, which is how ZIP
// method 8 stores data. The buffer is sized by deflateBound, so one Z_FINISH call must end the
// stream; any other result throws.
TBytes Deflate(const TBytes& ADados) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  TBytes saida(deflateBound(&z, uLong(ADados.size())));
  z.next_in = const_cast<Bytef*>(ADados.data());
  z.avail_in = uInt(ADados.size());
  z.next_out = saida.data();
  z.avail_out = uInt(saida.size());
  const int r = deflate(&z, Z_FINISH);
  deflateEnd(&z);
  if (r != Z_STREAM_END) throw std::runtime_error("deflate");
  saida.resize(z.total_out);
  return saida;
}

// A fixed date (2024-01-02 03:04:06) so that equal inputs give equal packages.
constexpr std::uint16_t KHoraDos = (3 << 11) | (4 << 5) | 3;
// DOS dates pack years since 1980 into bits 9 to 15, the month into bits 5 to 8 and the day into
// bits 0 to 4, so 2024 is stored as 44; the time beside it stores seconds halved.
constexpr std::uint16_t KDataDos = ((2024 - 1980) << 9) | (1 << 5) | 2;

}  // namespace

TPacoteMontado MontarPacote(const TOpcoesPacote& AOpcoes) {
  if (AOpcoes.Comentario.size() > 0xFFFF) throw std::invalid_argument("comentário longo demais");
  TPacoteMontado p;
  TBytes diretorio;
  for (const auto& e : AOpcoes.Entradas) {
    const TBytes dados = e.Comprimir ? Deflate(e.Dados) : e.Dados;
    // CRC of the uncompressed bytes whatever the method; XOR with a nonzero constant always
    // changes it, so CrcErrado can never match by chance.
    std::uint32_t crc = std::uint32_t(crc32(0L, e.Dados.data(), uInt(e.Dados.size())));
    if (e.CrcErrado) crc ^= 0x5A5A5A5Au;
    const std::uint16_t metodo = e.Comprimir ? 8 : 0;
    const std::uint16_t versao = AOpcoes.Zip64 ? 45 : 20;
    const std::uint64_t local = p.Bytes.size();

    TBytes& b = p.Bytes;
    U32(b, 0x04034B50);
    U16(b, versao);
    U16(b, 0);  // flags
    U16(b, metodo);
    U16(b, KHoraDos);
    U16(b, KDataDos);
    U32(b, crc);
    U32(b, std::uint32_t(dados.size()));
    U32(b, std::uint32_t(e.Dados.size()));
    U16(b, std::uint32_t(e.Nome.size()));
    U16(b, 0);  // extra
    Texto(b, e.Nome);
    p.PosicoesLocais.push_back(local);
    p.PosicoesDados.push_back(b.size());
    b.insert(b.end(), dados.begin(), dados.end());

    TBytes& d = diretorio;
    U32(d, 0x02014B50);
    U16(d, (3 << 8) | versao);  // made by: Unix
    U16(d, versao);
    U16(d, 0);
    U16(d, metodo);
    U16(d, KHoraDos);
    U16(d, KDataDos);
    U32(d, crc);
    U32(d, std::uint32_t(dados.size()));
    U32(d, std::uint32_t(e.Dados.size()));
    U16(d, std::uint32_t(e.Nome.size()));
    U16(d, AOpcoes.Zip64 ? 12 : 0);  // extra
    U16(d, 0);                       // comment
    U16(d, 0);                       // disk
    U16(d, 0);                       // internal attributes
    U32(d, (0100644u) << 16);        // external attributes: regular file, rw-r--r--
    // In ZIP64 mode the offset field reads 0xFFFFFFFF and the real offset goes into the extra
    // field after the name, whose declared length 12 is a 4-byte header plus one 8-byte value.
    U32(d, AOpcoes.Zip64 ? 0xFFFFFFFFu : std::uint32_t(local));
    Texto(d, e.Nome);
    if (AOpcoes.Zip64) {
      U16(d, 0x0001);
      U16(d, 8);
      U64(d, local);
    }
  }

  TBytes& b = p.Bytes;
  p.PosicaoDiretorio = b.size();
  p.TamanhoDiretorio = diretorio.size();
  b.insert(b.end(), diretorio.begin(), diretorio.end());
  const std::uint64_t quantidade = AOpcoes.Entradas.size();

  if (AOpcoes.Zip64) {
    // ZIP64 end record, whose size field 44 excludes its own signature and size; the locator after
    // it points back to fim64 and declares one disk.
    const std::uint64_t fim64 = b.size();
    U32(b, 0x06064B50);
    U64(b, 44);
    U16(b, (3 << 8) | 45);
    U16(b, 45);
    U32(b, 0);
    U32(b, 0);
    U64(b, quantidade);
    U64(b, quantidade);
    U64(b, p.TamanhoDiretorio);
    U64(b, p.PosicaoDiretorio);
    U32(b, 0x07064B50);
    U32(b, 0);
    U64(b, fim64);
    U32(b, 1);
  }

  U32(b, 0x06054B50);
  U16(b, 0);
  U16(b, 0);
  // In ZIP64 mode the classic record carries the all-ones escape values for the counts and the
  // offset, which sends readers to the ZIP64 record.
  U16(b, AOpcoes.Zip64 ? 0xFFFF : std::uint32_t(quantidade));
  U16(b, AOpcoes.Zip64 ? 0xFFFF : std::uint32_t(quantidade));
  U32(b, std::uint32_t(p.TamanhoDiretorio));
  U32(b, AOpcoes.Zip64 ? 0xFFFFFFFFu : std::uint32_t(p.PosicaoDiretorio));
  U16(b, std::uint32_t(AOpcoes.Comentario.size()));
  Texto(b, AOpcoes.Comentario);
  return p;
}

// Building first means a thrown error leaves any existing file untouched; the stream state after
// close reflects a failed open, write or close.
bool GravarPacote(const std::filesystem::path& AArquivo, const TOpcoesPacote& AOpcoes) {
  const TBytes bytes = MontarPacote(AOpcoes).Bytes;
  std::ofstream f(AArquivo, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  f.close();
  return bool(f);
}

// Sizes below 0x200 still give 0x200 bytes and no filler. Offset 60 points to the PE signature at
// 0x80. For ATamanho 0x400, bytes 0x200 to 0x2FF come from a linear congruential generator seeded
// by ASemente, and bytes 0x300 to 0x3FF repeat an 8-character pattern indexed by i % 8.
TBytes ExecutavelDeTeste(std::uint16_t AMaquina, std::size_t ATamanho, std::uint32_t ASemente) {
  constexpr std::size_t KPe = 0x80;
  TBytes b(std::max<std::size_t>(ATamanho, 0x200), 0);
  b[0] = 'M';
  b[1] = 'Z';
  b[60] = std::uint8_t(KPe);
  const char* aviso = "This program cannot be run in DOS mode.";
  for (std::size_t i = 0; aviso[i]; ++i) b[0x4E + i] = std::uint8_t(aviso[i]);
  b[KPe] = 'P';
  b[KPe + 1] = 'E';
  b[KPe + 4] = std::uint8_t(AMaquina);
  b[KPe + 5] = std::uint8_t(AMaquina >> 8);
  // Filler: pseudo-random blocks alternating with runs of a repeated pattern, which
  // deflate squeezes to roughly half, like code and data of a real program.
  std::uint32_t x = ASemente * 2654435761u + 12345u;
  for (std::size_t i = 0x200; i < b.size(); ++i) {
    if ((i / 256) % 2 == 0) {
      x = x * 1664525u + 1013904223u;
      b[i] = std::uint8_t(x >> 24);
    } else {
      b[i] = std::uint8_t("ORBANTA-"[i % 8]);
    }
  }
  return b;
}

std::string AssinaturaFimDiretorio() { return std::string("PK\x05\x06", 4); }

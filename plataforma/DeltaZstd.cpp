/*
 * Makes and applies binary deltas in which the new bytes are compressed with the base bytes as
 * zstd's reference prefix. Each context is held by a unique_ptr with its matching free function,
 * so every early return releases it. Both sides size the window with LogDaJanela, so that a match
 * can reach from the end of the output back to the start of the base. Aplicar bounds the declared
 * size and the window by the limit before decoding, then streams the output in blocks and checks
 * for truncation and trailing bytes.
 */
#include "plataforma/DeltaZstd.h"

#include <zstd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

struct TLiberaCompressor {
  void operator()(ZSTD_CCtx* AC) const { ZSTD_freeCCtx(AC); }
};
struct TLiberaDescompressor {
  void operator()(ZSTD_DCtx* AD) const { ZSTD_freeDCtx(AD); }
};
using TCompressor = std::unique_ptr<ZSTD_CCtx, TLiberaCompressor>;
using TDescompressor = std::unique_ptr<ZSTD_DCtx, TLiberaDescompressor>;

// The smallest window log, within the bounds the library gives, that spans
// ATamanho bytes.
int LogDaJanela(ZSTD_bounds ALimites, std::uint64_t ATamanho) {
  // Starts at 10 or the library's floor, whichever is larger. For 3000 bytes it climbs 10, 11, 12
  // and stops, since 4096 ≥ 3000. It stops at upperBound however large the size.
  int log = std::max(ALimites.lowerBound, 10);
  while (log < ALimites.upperBound && (std::uint64_t(1) << log) < ATamanho) ++log;
  return log;
}

bool Falhou(std::size_t ACodigo) { return ZSTD_isError(ACodigo) != 0; }

std::string Erro(std::size_t ACodigo) { return ZSTD_getErrorName(ACodigo); }

}  // namespace

TResultado<TBytes> TDeltaZstd::Criar(const TBytes& ABase, const TBytes& ANovo, int ANivel) {
  using R = TResultado<TBytes>;
  TCompressor compressor(ZSTD_createCCtx());
  if (!compressor) return R::Falha("sem memória para o compressor");
  ZSTD_CCtx* c = compressor.get();
  // The prefix precedes the new data in the window, so both sizes count.
  const int janela = LogDaJanela(ZSTD_cParam_getBounds(ZSTD_c_windowLog), std::uint64_t(ABase.size()) + ANovo.size());
  std::size_t codigo = ZSTD_CCtx_setParameter(c, ZSTD_c_compressionLevel, ANivel);
  if (!Falhou(codigo)) codigo = ZSTD_CCtx_setParameter(c, ZSTD_c_windowLog, janela);
  if (!Falhou(codigo)) codigo = ZSTD_CCtx_setParameter(c, ZSTD_c_enableLongDistanceMatching, 1);
  if (!Falhou(codigo)) codigo = ZSTD_CCtx_setParameter(c, ZSTD_c_checksumFlag, 1);
  // The pledged size is written into the frame header, where Aplicar reads it to refuse an
  // oversized delta before decoding.
  if (!Falhou(codigo)) codigo = ZSTD_CCtx_setPledgedSrcSize(c, ANovo.size());
  // The prefix is set after the other parameters and holds for the next frame only, which is the
  // compress2 call below.
  if (!Falhou(codigo)) codigo = ZSTD_CCtx_refPrefix(c, ABase.data(), ABase.size());
  if (Falhou(codigo)) return R::Falha(Erro(codigo));
  // compressBound is the worst case, so the single call cannot run out of room.
  TBytes saida(ZSTD_compressBound(ANovo.size()));
  codigo = ZSTD_compress2(c, saida.data(), saida.size(), ANovo.data(), ANovo.size());
  if (Falhou(codigo)) return R::Falha(Erro(codigo));
  // On success compress2 returns the number of bytes written.
  saida.resize(codigo);
  return R::Sucesso(std::move(saida));
}

TResultado<TBytes> TDeltaZstd::Aplicar(const TBytes& ABase, const TBytes& ADelta, std::uint64_t ALimite) {
  using R = TResultado<TBytes>;
  // A size written in the frame's header settles the bound before any work.
  const unsigned long long declarado = ZSTD_getFrameContentSize(ADelta.data(), ADelta.size());
  // A wrong magic number or a header too short gives the error value. An unknown size is left to
  // the streaming bound below.
  if (declarado == ZSTD_CONTENTSIZE_ERROR) return R::Falha("o delta não é um quadro zstd");
  if (declarado != ZSTD_CONTENTSIZE_UNKNOWN && declarado > ALimite)
    return R::Falha("o delta produziria " + std::to_string(declarado) + " bytes, acima do limite de " +
                    std::to_string(ALimite));
  TDescompressor descompressor(ZSTD_createDCtx());
  if (!descompressor) return R::Falha("sem memória para o descompressor");
  ZSTD_DCtx* d = descompressor.get();
  // A saturating sum, so a limit near UINT64_MAX cannot wrap around to a small window.
  const std::uint64_t alcance = ALimite > UINT64_MAX - ABase.size() ? UINT64_MAX : ABase.size() + ALimite;
  std::size_t codigo =
      ZSTD_DCtx_setParameter(d, ZSTD_d_windowLogMax, LogDaJanela(ZSTD_dParam_getBounds(ZSTD_d_windowLogMax), alcance));
  if (!Falhou(codigo)) codigo = ZSTD_DCtx_refPrefix(d, ABase.data(), ABase.size());
  if (Falhou(codigo)) return R::Falha(Erro(codigo));

  // The output grows in blocks and is never allowed one byte past the limit: the last block
  // is sized to end at limit + 1, so that reaching it proves the delta too large.
  TBytes saida;
  ZSTD_inBuffer entrada{ADelta.data(), ADelta.size(), 0};
  const std::size_t bloco = ZSTD_DStreamOutSize();
  // Starts non-zero only so the loop is entered.
  std::size_t restante = 1;  // what the frame still owes: 0 once it ended
  while (restante != 0) {
    const std::uint64_t teto = ALimite + 1;
    if (saida.size() >= teto)
      return R::Falha("o delta produziria mais que o limite de " + std::to_string(ALimite) + " bytes");
    const std::size_t usado = saida.size();
    // With ALimite 100 and a block of 128 KiB, the first buffer holds 101 bytes. If all of them
    // fill, the next turn sees 101 ≥ teto and fails.
    saida.resize(usado + std::size_t(std::min<std::uint64_t>(bloco, teto - usado)));
    ZSTD_outBuffer destino{saida.data() + usado, saida.size() - usado, 0};
    const std::size_t antes = entrada.pos;
    restante = ZSTD_decompressStream(d, &destino, &entrada);
    // Shrinks the buffer back to what was actually decoded.
    saida.resize(usado + destino.pos);
    if (Falhou(restante)) return R::Falha("o delta está corrompido ou é de outra base (" + Erro(restante) + ")");
    // No input left and no progress: the frame stops short.
    if (restante != 0 && entrada.pos == entrada.size && destino.pos == 0 && antes == entrada.pos)
      return R::Falha("o delta está truncado");
  }
  // A frame could end exactly on the limit + 1 byte, with restante 0, so the size is checked
  // again.
  if (saida.size() > ALimite)
    return R::Falha("o delta produziria mais que o limite de " + std::to_string(ALimite) + " bytes");
  // decompressStream stops at the end of the frame and leaves any later bytes unread.
  if (entrada.pos != entrada.size) return R::Falha("o delta traz bytes depois do seu quadro");
  return R::Sucesso(std::move(saida));
}

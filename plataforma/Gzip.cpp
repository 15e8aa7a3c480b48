/*
 * Puts zlib behind four calls: gzip compression, multi-member gzip decompression, inflation of the
 * start of raw deflate data, and one-shot zlib decompression. TFluxoZ owns a z_stream and ends it
 * with the matching call once Iniciar has succeeded. The streaming calls pass buffers in pieces no
 * larger than UINT_MAX, since zlib's avail counters are uInt.
 */
#include "plataforma/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace {

// Owns one z_stream for deflate or inflate and ends it on every way out.
class TFluxoZ {
public:
  enum class TModo { Comprimir, Descomprimir, InflarBruto };
  explicit TFluxoZ(TModo AM) : FModo(AM) {}
  ~TFluxoZ() {
    if (!FIniciado) return;
    if (FModo == TModo::Comprimir)
      deflateEnd(&FZ);
    else
      inflateEnd(&FZ);
  }
  TFluxoZ(const TFluxoZ&) = delete;
  TFluxoZ& operator=(const TFluxoZ&) = delete;
  // ANivel is used only when compressing; there the window is 15 bits and the memory level 9.
  bool Iniciar(int ANivel) {
    // 15 window bits plus 16 selects the gzip wrapper instead of zlib's; negative ones, no
    // wrapper at all.
    const int r = FModo == TModo::Comprimir     ? deflateInit2(&FZ, ANivel, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY)
                  : FModo == TModo::InflarBruto ? inflateInit2(&FZ, -MAX_WBITS)
                                                : inflateInit2(&FZ, 15 + 16);
    FIniciado = r == Z_OK;
    return FIniciado;
  }
  z_stream* operator->() { return &FZ; }
  z_stream* Get() { return &FZ; }

private:
  TModo FModo;
  z_stream FZ{};
  bool FIniciado = false;
};

}  // namespace

TBytes TGzip::Comprimir(const TBytes& ADados, int ANivel) {
  TFluxoZ z(TFluxoZ::TModo::Comprimir);
  if (!z.Iniciar(ANivel)) return {};
  // Starts at the worst-case size plus room for the gzip header and trailer, and doubles whenever
  // deflate fills it.
  TBytes saida(deflateBound(z.Get(), uLong(ADados.size())) + 32);
  std::size_t entrada = 0;
  int r = Z_OK;
  do {
    // Z_FINISH is passed only with the last piece; empty input makes one piece of zero bytes,
    // which still produces a complete gzip stream.
    const std::size_t bloco = std::min<std::size_t>(ADados.size() - entrada, UINT_MAX);
    z->next_in = const_cast<Bytef*>(ADados.data() + entrada);
    z->avail_in = uInt(bloco);
    const bool fim = entrada + bloco == ADados.size();
    do {
      if (z->total_out == saida.size()) saida.resize(saida.size() * 2);
      // The output pointer is recomputed from total_out on each pass because a resize may move the
      // buffer.
      z->next_out = saida.data() + z->total_out;
      z->avail_out = uInt(std::min<std::size_t>(saida.size() - z->total_out, UINT_MAX));
      r = deflate(z.Get(), fim ? Z_FINISH : Z_NO_FLUSH);
    } while (z->avail_out == 0 || (fim && r != Z_STREAM_END));
    entrada += bloco;
  } while (r != Z_STREAM_END);
  saida.resize(z->total_out);
  return saida;
}

std::optional<TBytes> TGzip::Descomprimir(const TBytes& ADados) {
  TBytes saida;
  std::size_t pos = 0;
  // A gzip file may be several members one after the other; each must end cleanly.
  do {
    TFluxoZ z(TFluxoZ::TModo::Descomprimir);
    if (!z.Iniciar(0)) return std::nullopt;
    const std::size_t resto = ADados.size() - pos;
    // Input past UINT_MAX is refused outright rather than fed in pieces.
    if (resto > UINT_MAX) return std::nullopt;
    z->next_in = const_cast<Bytef*>(ADados.data() + pos);
    z->avail_in = uInt(resto);
    const std::size_t inicio = saida.size();
    int r;
    do {
      // Each pass at least doubles the buffer, leaving 4096 bytes past this member's start.
      saida.resize(std::max<std::size_t>(saida.size() * 2, inicio + 4096));
      z->next_out = saida.data() + inicio + z->total_out;
      z->avail_out = uInt(std::min<std::size_t>(saida.size() - inicio - z->total_out, UINT_MAX));
      r = inflate(z.Get(), Z_NO_FLUSH);
      // Z_BUF_ERROR while input remains only means the output was full, so the buffer grows; with
      // no input left, the member was cut short.
      if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) return std::nullopt;
      if (r == Z_BUF_ERROR && z->avail_in == 0) return std::nullopt;  // input ended early
    } while (r != Z_STREAM_END);
    saida.resize(inicio + z->total_out);
    // total_in marks where this member ended; any bytes after it must be another complete member.
    pos += z->total_in;
  } while (pos < ADados.size());
  if (ADados.empty()) return std::nullopt;
  return saida;
}

TResultado<TBytes> TGzip::InflarInicio(const std::uint8_t* ADados, std::size_t ATamanho, std::size_t ALimite) {
  const auto falha = [](const char* AMensagem) { return TResultado<TBytes>::Falha(AMensagem); };
  TFluxoZ z(TFluxoZ::TModo::InflarBruto);
  if (!z.Iniciar(0)) return falha("não foi possível iniciar a descompressão");
  // The output is sized to ALimite up front and shrunk to what inflate produced.
  TBytes saida(ALimite);
  z->next_in = const_cast<Bytef*>(ADados);
  z->avail_in = uInt(std::min<std::size_t>(ATamanho, UINT_MAX));
  z->next_out = saida.data();
  z->avail_out = uInt(std::min<std::size_t>(saida.size(), UINT_MAX));
  while (z->avail_out > 0) {
    const int r = inflate(z.Get(), Z_NO_FLUSH);
    // Z_BUF_ERROR here means the input ran out: the start that came out is still the result.
    if (r == Z_STREAM_END || r == Z_BUF_ERROR) break;
    if (r != Z_OK) return falha(z->msg ? z->msg : "dados comprimidos inválidos");
  }
  saida.resize(z->total_out);
  return TResultado<TBytes>::Sucesso(std::move(saida));
}

TResultado<TBytes> TGzip::DescomprimirZlib(const std::uint8_t* ADados, std::size_t ATamanhoDados,
                                           std::size_t ATamanho) {
  TBytes saida(ATamanho);
  // uncompress2 rewrites produzido with the bytes it wrote; data longer than ATamanho fail with
  // its buffer error, shorter data with the size check below.
  uLongf produzido = uLongf(saida.size());
  uLong consumido = uLong(ATamanhoDados);
  const int r = uncompress2(saida.data(), &produzido, ADados, &consumido);
  if (r != Z_OK) return TResultado<TBytes>::Falha(std::string("dados compactados inválidos (") + zError(r) + ")");
  if (produzido != saida.size()) return TResultado<TBytes>::Falha("tamanho descompactado difere do cabeçalho");
  return TResultado<TBytes>::Sucesso(std::move(saida));
}

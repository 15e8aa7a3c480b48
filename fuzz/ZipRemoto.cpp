// The remote ZIP probe against a server whose every answer comes from the fuzzer: the size
// it announces, and for each range request either the right bytes of the "file", a short or
// empty answer, bytes from elsewhere, or a network error.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "atualizacao/uZipRemoto.h"

namespace {

// Stands in for the server, each answer chosen by bytes of the script; once the script runs out,
// FuzzedDataProvider returns the low end of each range, so every later answer is case 0, the
// honest one.
class TServidorDoFuzzer : public TFonteZipRemoto {
public:
  TServidorDoFuzzer(FuzzedDataProvider& AEntrada, TBytes AArquivo)
      : FEntrada(AEntrada), FArquivo(std::move(AArquivo)) {}

  std::int64_t Tamanho(const std::string&) override {
    switch (FEntrada.ConsumeIntegralInRange(0, 3)) {
      case 0:
        return std::int64_t(FArquivo.size());
      case 1:
        return -1;
      case 2:
        throw EErroHttp(TFalhaHttp::fhConexao, "conexão recusada");
      default:
        // Any announced size up to 2^40, or -1, unrelated to the real file.
        return FEntrada.ConsumeIntegralInRange<std::int64_t>(-1, std::int64_t(1) << 40);
    }
  }

  TBytes Trecho(const std::string&, std::int64_t AInicio, std::int64_t AFim) override {
    switch (FEntrada.ConsumeIntegralInRange(0, 4)) {
      case 0:
        return Fatia(AInicio, AFim);
      case 1:
        return {};
      case 2: {  // short
        TBytes b = Fatia(AInicio, AFim);
        b.resize(std::min(b.size(), FEntrada.ConsumeIntegral<std::size_t>()));
        return b;
      }
      case 3:
        // The start comes from the script, so the bytes may belong to another part of the file or
        // be empty.
        return Fatia(FEntrada.ConsumeIntegral<std::uint32_t>(), AFim);  // from elsewhere
      default:
        throw EErroHttp(TFalhaHttp::fhTempoEsgotado, "tempo esgotado");
    }
  }

private:
  // AFim is inclusive, hence the +1. Example with a 10-byte file: (8, 20) gives bytes 8..9, and a
  // start past the end gives an empty slice.
  TBytes Fatia(std::int64_t AInicio, std::int64_t AFim) const {
    const std::int64_t n = std::int64_t(FArquivo.size());
    AInicio = std::clamp<std::int64_t>(AInicio, 0, n);
    AFim = std::clamp<std::int64_t>(AFim + 1, AInicio, n);
    return TBytes(FArquivo.begin() + AInicio, FArquivo.begin() + AFim);
  }

  FuzzedDataProvider& FEntrada;
  TBytes FArquivo;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* ADados, std::size_t ATamanho) {
  FuzzedDataProvider entrada(ADados, ATamanho);
  // At most the first 16 bytes script the answers; everything after them is the file.
  const std::size_t respostas = std::min<std::size_t>(entrada.remaining_bytes(), 16);
  TBytes controle = entrada.ConsumeBytes<std::uint8_t>(respostas);
  TBytes arquivo = entrada.ConsumeRemainingBytes<std::uint8_t>();
  FuzzedDataProvider roteiro(controle.data(), controle.size());
  TServidorDoFuzzer servidor(roteiro, std::move(arquivo));
  // Network errors and bad compressed data are expected outcomes; any other exception escapes and
  // the fuzzer reports it.
  try {
    (void)TZipRemoto::CabecalhoDoExe(servidor, "http://fuzz/pacote.zip", {"Frente.exe", "FRENTE.EXE"});
  } catch (const EErroHttp&) {
  } catch (const EErroDescompressao&) {
  }
  return 0;
}

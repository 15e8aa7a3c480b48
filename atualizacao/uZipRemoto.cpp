/*
 * Reads the start of an executable inside a remote ZIP without downloading the whole package.
 * CabecalhoDoExe makes three range requests in order: the tail holding the end record, then the
 * central directory it points to, then the first bytes of the matching entry's local header and
 * data. The anonymous helpers parse each block, and any missing or inconsistent piece gives an
 * empty result. TClienteHttp supplies the size and the ranges, and aborts a transfer that runs
 * past the expected length, so a server that ignores Range yields empty instead of the whole file.
 */
#include "atualizacao/uZipRemoto.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "atualizacao/uPlataformaAtualizacao.h"
#include "plataforma/Gzip.h"

namespace {

// Worked example: a 1,000-byte file gives a tail start of max(0, 1000 − 65557) = 0, so the whole
// file is fetched.
constexpr std::int64_t KCauda = 65557;  // end record (22) + largest comment (65,535)
// Bytes fetched from the entry's local header onward: the header, name, extra field and the start
// of the entry's data.
constexpr std::int64_t KInicioDaEntrada = 131072;
constexpr std::size_t KCabecalho = 4096;
constexpr std::int64_t KFolga = 1024;  // tolerated beyond the expected length

constexpr std::uint32_t KAssinaturaFim = 0x06054B50;
constexpr std::uint32_t KAssinaturaDiretorio = 0x02014B50;
constexpr std::uint32_t KAssinaturaLocal = 0x04034B50;

// Little-endian read; the caller must keep APos + 3 inside AB.
std::uint32_t LerU32(const TBytes& AB, std::size_t APos) {
  return std::uint32_t(AB[APos]) | std::uint32_t(AB[APos + 1]) << 8 | std::uint32_t(AB[APos + 2]) << 16 |
         std::uint32_t(AB[APos + 3]) << 24;
}

std::uint16_t LerU16(const TBytes& AB, std::size_t APos) { return std::uint16_t(AB[APos] | AB[APos + 1] << 8); }

// The address stays out of the message: it may carry user information.
[[noreturn]] void Lancar(const TRespostaHttp& AResposta) { throw EErroHttp(AResposta.Falha, AResposta.Erro); }

// ---------------------------------------------------------------------------------------
// The three steps over the fetched blocks
// ---------------------------------------------------------------------------------------

struct TDiretorio {
  std::uint32_t Tamanho = 0;
  std::uint32_t Posicao = 0;
};

// The comment may itself hold the signature's bytes, so the record nearest the end wins.
std::optional<TDiretorio> LocalizarDiretorioCentral(const TBytes& ACauda) {
  if (ACauda.size() < 22) return std::nullopt;
  // Scans backwards from the last place a 22-byte record fits. For a tail of exactly 22 bytes,
  // only i = 0 is tried.
  for (std::size_t i = ACauda.size() - 22 + 1; i-- > 0;) {
    if (LerU32(ACauda, i) != KAssinaturaFim) continue;
    TDiretorio d{LerU32(ACauda, i + 12), LerU32(ACauda, i + 16)};
    // 0xFFFFFFFF marks an offset kept in a ZIP64 record, which this code does not read. A
    // zero-sized directory holds no entries.
    if (d.Posicao == 0xFFFFFFFFu || d.Tamanho == 0) return std::nullopt;
    return d;
  }
  return std::nullopt;
}

struct TEntrada {
  std::uint16_t Metodo = 0;
  std::uint32_t PosicaoLocal = 0;
};

std::optional<TEntrada> LocalizarEntrada(const TBytes& ADiretorio, const std::vector<std::string>& ANomes) {
  std::size_t pos = 0;
  // Stops at the first block that lacks the directory signature or the 46-byte fixed part. Fields
  // used: name length at 28, extra at 30, comment at 32, method at 10, local offset at 42.
  while (pos + 46 <= ADiretorio.size() && LerU32(ADiretorio, pos) == KAssinaturaDiretorio) {
    const std::size_t n = LerU16(ADiretorio, pos + 28);
    const std::size_t e = LerU16(ADiretorio, pos + 30);
    const std::size_t c = LerU16(ADiretorio, pos + 32);
    // A name running past the block is skipped. The next loop check then fails on size.
    if (pos + 46 + n <= ADiretorio.size()) {
      // The name's bytes are taken as stored: the system's code page is UTF-8 here.
      const std::string nome(ADiretorio.begin() + std::ptrdiff_t(pos + 46),
                             ADiretorio.begin() + std::ptrdiff_t(pos + 46 + n));
      if (TPlataformaAtualizacao::NomeConfere(nome, ANomes))
        return TEntrada{LerU16(ADiretorio, pos + 10), LerU32(ADiretorio, pos + 42)};
    }
    pos += 46 + n + e + c;
  }
  return std::nullopt;
}

TBytes DadosIniciaisDaEntrada(const TBytes& ABloco, std::uint16_t AMetodo) {
  // The local header's own name and extra lengths are read here, because its extra field may
  // differ in length from the central one.
  if (ABloco.size() < 30 || LerU32(ABloco, 0) != KAssinaturaLocal) return {};
  const std::size_t d = 30 + std::size_t(LerU16(ABloco, 26)) + LerU16(ABloco, 28);
  // The block ends before any data byte, so there is nothing to read.
  if (d >= ABloco.size()) return {};
  const std::size_t disponivel = ABloco.size() - d;
  // Only stored (0) and deflated (8) entries are read. Other methods give empty.
  switch (AMetodo) {
    case 0:
      return TBytes(ABloco.begin() + std::ptrdiff_t(d),
                    ABloco.begin() + std::ptrdiff_t(d + std::min(disponivel, KCabecalho)));
    case 8: {
      auto inicio = TGzip::InflarInicio(ABloco.data() + d, disponivel, KCabecalho);
      // An inflate failure propagates rather than giving empty.
      if (!inicio) throw EErroDescompressao(inicio.Erro());
      return std::move(inicio).Valor();
    }
    default:
      return {};
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TClienteHttp
// ---------------------------------------------------------------------------------------

TClienteHttp::TClienteHttp(const std::string& AUrl) {
  FHost = TClienteHttpPlataforma::HostDaUrl(AUrl);
  if (FHost.size() >= 4 && FHost.compare(0, 4, "www.") == 0) FHost.erase(0, 4);
  FLimite = 0;

  TConfiguracaoHttp c;
  c.CabecalhosFixos = {{"Cache-Control", "no-cache"}};
  c.TempoConexao = std::chrono::milliseconds(15000);
  c.TempoResposta = std::chrono::milliseconds(30000);
  FCliente = TClienteHttpPlataforma::Criar(c).ValorOu(nullptr);
  if (!FCliente) throw EErroHttp(TFalhaHttp::fhOutra, "não foi possível criar o cliente HTTP");
  // Returning false cuts the transfer once more than FLimite bytes have arrived. FLimite 0 means
  // no limit.
  FCliente->DefinirAoReceber([this](std::int64_t, std::int64_t ALidos) { return !(FLimite > 0 && ALidos > FLimite); });
}

TClienteHttp::~TClienteHttp() = default;

std::int64_t TClienteHttp::Tamanho(const std::string& AUrl) {
  // Cleared so a HEAD request is never cut off.
  FLimite = 0;
  const TRespostaHttp r = FCliente->Head({AUrl, {}, std::nullopt});
  if (!r.Concluida()) Lancar(r);
  return r.Status == 200 ? r.TamanhoConteudo : -1;
}

TBytes TClienteHttp::Trecho(const std::string& AUrl, std::int64_t AInicio, std::int64_t AFim) {
  const std::int64_t esperado = AFim - AInicio + 1;
  // Example: range 0–99 gives esperado 100 and a limit of 1124.
  FLimite = esperado + KFolga;
  const std::string intervalo = "bytes=" + std::to_string(AInicio) + "-" + std::to_string(AFim);
  TRespostaHttp r = FCliente->Get({AUrl, {{"Range", intervalo}}, std::nullopt});
  // Reset before any return, so a later Tamanho or Trecho is not held to this range's limit.
  FLimite = 0;
  // Cut off by the limit: the server ignored the range. That is an answer, not an error.
  if (r.Falha == TFalhaHttp::fhAbortada) return {};
  if (!r.Concluida()) Lancar(r);
  // A 200 reply with the full body small enough to pass the limit also lands here and gives empty.
  if (r.Status != 206 || std::int64_t(r.Corpo.size()) != esperado) return {};
  return std::move(r.Corpo);
}

TContadoresHttp TClienteHttp::Contadores() const { return FCliente->Contadores(); }

// ---------------------------------------------------------------------------------------
// TZipRemoto
// ---------------------------------------------------------------------------------------

TBytes TZipRemoto::CabecalhoDoExe(const std::string& AUrl, const std::vector<std::string>& ANomesExe) {
  TClienteHttp cliente(AUrl);
  return CabecalhoDoExe(cliente, AUrl, ANomesExe);
}

TBytes TZipRemoto::CabecalhoDoExe(TFonteZipRemoto& ACliente, const std::string& AUrl,
                                  const std::vector<std::string>& ANomesExe) {
  const std::int64_t total = ACliente.Tamanho(AUrl);
  // Covers −1 (no size) and files too small to hold an end record.
  if (total <= 22) return {};

  const TBytes cauda = ACliente.Trecho(AUrl, std::max<std::int64_t>(0, total - KCauda), total - 1);
  const auto diretorio = LocalizarDiretorioCentral(cauda);
  if (!diretorio) return {};
  // The directory must lie inside the file. The int64 sum avoids uint32 overflow.
  if (std::int64_t(diretorio->Posicao) + diretorio->Tamanho > total) return {};

  const TBytes blocoDiretorio =
      ACliente.Trecho(AUrl, diretorio->Posicao, std::int64_t(diretorio->Posicao) + diretorio->Tamanho - 1);
  const auto entrada = LocalizarEntrada(blocoDiretorio, ANomesExe);
  if (!entrada) return {};

  const std::int64_t inicio = entrada->PosicaoLocal;
  // Example: an entry at 1,000 in a 50,000-byte file gives fim = min(132072, 50000) − 1 = 49999.
  const std::int64_t fim = std::min(inicio + KInicioDaEntrada, total) - 1;
  // True when the local offset is at or past the end of the file.
  if (fim < inicio) return {};
  const TBytes bloco = ACliente.Trecho(AUrl, inicio, fim);
  return DadosIniciaisDaEntrada(bloco, entrada->Metodo);
}

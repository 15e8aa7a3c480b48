/*
 * Chooses, applies and checks executable deltas, and clears what they leave behind. Escolher
 * matches a published delta to the installed executable's version and SHA-256. Produzir then
 * rereads that executable, applies the downloaded delta within the size given by Limite, and
 * checks the result's hash, its signature when a key is given, and the package rules. Only after
 * all of these pass does it keep the file named by NomeDaSaida. Limpar removes only files that
 * EhNomeDeSaida recognizes, together with their temporary files.
 */
#include "atualizacao/uDeltaExecutavel.h"

#include <algorithm>
#include <system_error>

#include "atualizacao/ArquivosInfo.h"
#include "plataforma/Arquivos.h"
#include "plataforma/AssinaturaEd25519.h"
#include "plataforma/Base64.h"
#include "plataforma/CaminhoUtf8.h"
#include "plataforma/DeltaZstd.h"
#include "plataforma/Sha256.h"
#include "plataforma/Texto.h"

namespace fs = std::filesystem;

namespace {

// Hex digits of the address's SHA-256 kept in a produced name: a 19-character prefix, 16 digits
// and the 5-character ".novo" make the 40 characters EhNomeDeSaida requires.
constexpr std::size_t kDigitosDoNome = 16;

using TCaminho = TResultado<fs::path>;

// Removes the produced file when a check refuses it; kept only once everything passed.
class TSaidaProvisoria {
public:
  explicit TSaidaProvisoria(fs::path ACaminho) : FCaminho(std::move(ACaminho)) {}
  // Deletion is attempted on every exit that did not call Aceitar, including a return after a
  // failed write; its result is ignored.
  ~TSaidaProvisoria() {
    if (!FAceita) (void)TArquivos::Excluir(FCaminho);
  }
  TSaidaProvisoria(const TSaidaProvisoria&) = delete;
  TSaidaProvisoria& operator=(const TSaidaProvisoria&) = delete;
  const fs::path& Caminho() const { return FCaminho; }
  fs::path Aceitar() {
    FAceita = true;
    return FCaminho;
  }

private:
  fs::path FCaminho;
  bool FAceita = false;
};

}  // namespace

std::uint64_t TDeltaExecutavel::Limite(std::uint64_t ATamanhoBase) {
  const std::uint64_t kFator = 8, kFolga = 1024 * 1024;
  // Guards the multiplication: any base above (UINT64_MAX − 1 MiB) / 8 yields UINT64_MAX instead
  // of wrapping. A 40 MiB executable allows 40 × 8 + 1 = 321 MiB.
  if (ATamanhoBase > (UINT64_MAX - kFolga) / kFator) return UINT64_MAX;
  return ATamanhoBase * kFator + kFolga;
}

std::optional<TDelta> TDeltaExecutavel::Escolher(const TArquivoInfo& AArquivo, const TPacoteAtualizacao& APacote,
                                                 bool AChaveConfigurada, std::string& AMotivo) {
  AMotivo.clear();
  const TPrograma* programa = AArquivo.Programa().get();
  // With no program or no delta published, this returns none and AMotivo stays empty, which means
  // that nothing was offered.
  if (!programa || programa->Deltas().Itens().empty()) return std::nullopt;
  if (APacote.SoPlataforma || TTexto::Aparar(APacote.Url) != TTexto::Aparar(programa->Url())) {
    AMotivo = "os deltas publicados são do pacote padrão e esta estação recebe outro";
    return std::nullopt;
  }
  const auto hash = TSha256::DoArquivo(CaminhoDeUtf8(AArquivo.Filename()));
  if (!hash) {
    AMotivo = "não foi possível ler o executável instalado (" + hash.Erro() + ")";
    return std::nullopt;
  }
  bool semAssinatura = false;
  // The first delta whose De and Sha256Base both match is chosen. With a key configured, unsigned
  // matches are skipped but remembered, so the reason says a signature was missing rather than
  // that no delta fits.
  for (const TDelta& delta : programa->Deltas().Itens()) {
    if (delta.De != AArquivo.Versao() || !TSha256::Iguais(delta.Sha256Base, *hash)) continue;
    if (AChaveConfigurada && TTexto::Aparar(delta.Assinatura).empty()) {
      semAssinatura = true;
      continue;
    }
    return delta;
  }
  AMotivo = semAssinatura ? kMotivoSemAssinatura
                          : "nenhum delta parte do executável instalado (versão " + std::to_string(AArquivo.Versao()) +
                                ", SHA-256 " + *hash + ")";
  return std::nullopt;
}

TResultado<fs::path> TDeltaExecutavel::Produzir(const TArquivoInfo& AArquivo, const TPacoteAtualizacao& APacote,
                                                const TDelta& ADelta, const fs::path& ADeltaBaixado,
                                                const std::optional<std::string>& AChave) {
  const fs::path exe = CaminhoDeUtf8(AArquivo.Filename());
  // Both files whole in memory: executables of tens of MB, and the decoder needs the base as
  // one block anyway.
  const auto base = TArquivos::LerTudo(exe);
  if (!base) return TCaminho::Falha("não foi possível ler o executável instalado (" + base.Erro() + ")");
  // The base is hashed again: what the choice saw may have changed since.
  if (!TSha256::Iguais(TSha256::DeBytes(*base), ADelta.Sha256Base))
    return TCaminho::Falha("o executável instalado mudou desde a escolha do delta");
  const auto delta = TArquivos::LerTudo(ADeltaBaixado);
  if (!delta) return TCaminho::Falha("não foi possível ler o delta baixado (" + delta.Erro() + ")");
  const auto novo = TDeltaZstd::Aplicar(*base, *delta, Limite(base->size()));
  if (!novo) return TCaminho::Falha(novo.Erro());
  // The hash and the signature are checked on the bytes in memory, before anything is written;
  // only the package rules need the file on disk.
  if (!TSha256::Iguais(TSha256::DeBytes(*novo), ADelta.Sha256)) return TCaminho::Falha(kMotivoSha256NaoConfere);
  if (AChave) {
    const std::string assinaturaTexto = TTexto::Aparar(ADelta.Assinatura);
    if (assinaturaTexto.empty()) return TCaminho::Falha(kMotivoSemAssinatura);
    // A key or signature that does not decode fails the same way as a signature that does not
    // verify.
    const auto chave = TBase64::Decodificar(*AChave);
    const auto assinatura = TBase64::Decodificar(assinaturaTexto);
    if (!chave || !assinatura || !TAssinaturaEd25519::Confere(*chave, *assinatura, *novo))
      return TCaminho::Falha(kMotivoAssinaturaNaoConfere);
  }
  // Written whole under a temporary name and renamed, so a half-written file never carries
  // the name; removed again unless every check passes.
  TSaidaProvisoria saida(exe.parent_path() / CaminhoDeUtf8(NomeDaSaida(ADelta.Url)));
  if (const auto gravado = TArquivos::GravarTudo(saida.Caminho(), *novo, TModoArquivo::Executavel); !gravado)
    return TCaminho::Falha("não foi possível gravar o executável produzido (" + gravado.Erro() + ")");
  std::string motivo;
  // ConferirExecutavel reads the written file; if it refuses the file, the destructor of saida
  // deletes it.
  if (!TPlataformaAtualizacao::ConferirExecutavel(Utf8DoCaminho(saida.Caminho()), AArquivo, APacote, motivo))
    return TCaminho::Falha(motivo);
  return TCaminho::Sucesso(saida.Aceitar());
}

std::string TDeltaExecutavel::NomeDaSaida(const std::string& AUrl) {
  const std::string hash = TSha256::DeBytes(TBytes(AUrl.begin(), AUrl.end()));
  // The same address always gives the same name, built from only the first 16 hex digits of its
  // hash.
  return kPrefixoSaida + hash.substr(0, kDigitosDoNome) + kExtensaoSaida;
}

bool TDeltaExecutavel::EhNomeDeSaida(const std::string& ANome) {
  const std::string prefixo = kPrefixoSaida, extensao = kExtensaoSaida;
  if (ANome.size() != prefixo.size() + kDigitosDoNome + extensao.size()) return false;
  if (ANome.compare(0, prefixo.size(), prefixo) != 0 ||
      ANome.compare(ANome.size() - extensao.size(), extensao.size(), extensao) != 0)
    return false;
  const auto meio = ANome.begin() + std::ptrdiff_t(prefixo.size());
  return std::all_of(meio, meio + std::ptrdiff_t(kDigitosDoNome),
                     [](char AC) { return (AC >= '0' && AC <= '9') || (AC >= 'a' && AC <= 'f'); });
}

void TDeltaExecutavel::Limpar(const fs::path& APasta) {
  auto entradas = TArquivos::ListarPasta(APasta);
  if (!entradas) return;
  for (const auto& e : entradas.Valor()) {
    // A temporary file is matched through the name it was to become, so an interrupted write's
    // leftovers are removed too.
    if (e.Pasta || (!EhNomeDeSaida(e.Nome) && !EhNomeDeSaida(TArquivos::DestinoDoTemporario(e.Nome)))) continue;
    std::error_code ec;
    const fs::path caminho = APasta / CaminhoDeUtf8(e.Nome);
    // symlink_status does not follow links, so a link bearing one of these names stays; on an
    // error the status is not a regular file and nothing is removed.
    if (fs::is_regular_file(fs::symlink_status(caminho, ec))) (void)TArquivos::Excluir(caminho);
  }
}

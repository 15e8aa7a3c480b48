/*
 * System-independent half of the file layer. TArquivoLeitura clamps and counts positioned reads,
 * while the per-system LerNoSistema does the actual reading. TArquivos builds whole-file reads,
 * text writes, protected folder chains, deletions and listings over std::filesystem and the
 * per-system calls. CaminhoDoTemporario makes the temporary names that DestinoDoTemporario
 * recognises. Failures come back as results that carry the path and the system's message.
 */
#include "plataforma/Arquivos.h"
#include "plataforma/CaminhoUtf8.h"

#include <random>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::string Mensagem(const std::string& AOperacao, const fs::path& ACaminho, const std::error_code& AE) {
  return AOperacao + " " + Utf8DoCaminho(ACaminho) + ": " + AE.message();
}

}  // namespace

// ---------------------------------------------------------------- TArquivoLeitura

TArquivoLeitura::TArquivoLeitura(TArquivoLeitura&& AOutro) noexcept
    : FDescritor(std::exchange(AOutro.FDescritor, -1)), FTamanho(AOutro.FTamanho), FBytesLidos(AOutro.FBytesLidos) {}

TArquivoLeitura& TArquivoLeitura::operator=(TArquivoLeitura&& AOutro) noexcept {
  if (this != &AOutro) {
    // The descriptor already held is closed before the other object's is taken over. The
    // moved-from object is left at -1, so its destructor closes nothing.
    if (FDescritor >= 0) Fechar();
    FDescritor = std::exchange(AOutro.FDescritor, -1);
    FTamanho = AOutro.FTamanho;
    FBytesLidos = AOutro.FBytesLidos;
  }
  return *this;
}

TArquivoLeitura::~TArquivoLeitura() {
  if (FDescritor >= 0) Fechar();
}

TResultado<TBytes> TArquivoLeitura::Ler(std::uint64_t APosicao, std::size_t ATamanho) const {
  using R = TResultado<TBytes>;
  TBytes dados;
  // Reading at or past the end is an empty success, not an error.
  if (APosicao >= FTamanho) return R::Sucesso(std::move(dados));
  // The request is clamped to what remains: a 100-byte file read at 90 for 50 bytes asks the
  // system for 10.
  if (std::uint64_t(ATamanho) > FTamanho - APosicao) ATamanho = std::size_t(FTamanho - APosicao);
  dados.resize(ATamanho);
  auto lidos = LerNoSistema(APosicao, dados.data(), ATamanho);
  if (!lidos) return R::Falha(lidos.Erro());
  // The buffer shrinks to the bytes actually read, in case the file got shorter since it was
  // opened.
  dados.resize(*lidos);
  FBytesLidos += *lidos;
  return R::Sucesso(std::move(dados));
}

// ---------------------------------------------------------------- TArquivos

bool TArquivos::ExisteArquivo(const fs::path& ACaminho) {
  std::error_code e;
  return fs::is_regular_file(ACaminho, e);
}

bool TArquivos::ExistePasta(const fs::path& ACaminho) {
  std::error_code e;
  return fs::is_directory(ACaminho, e);
}

TResultado<TBytes> TArquivos::LerInicio(const fs::path& ACaminho, std::size_t ATamanho) {
  auto arquivo = TArquivoLeitura::Criar(ACaminho);
  if (!arquivo) return TResultado<TBytes>::Falha(arquivo.Erro());
  return arquivo->Ler(0, ATamanho);
}

TResultado<TBytes> TArquivos::LerTudo(const fs::path& ACaminho) {
  auto arquivo = TArquivoLeitura::Criar(ACaminho);
  if (!arquivo) return TResultado<TBytes>::Falha(arquivo.Erro());
  // On a 32-bit build, a file larger than SIZE_MAX could not fit in one buffer.
  if (arquivo->Tamanho() > SIZE_MAX)
    return TResultado<TBytes>::Falha("arquivo grande demais: " + Utf8DoCaminho(ACaminho));
  return arquivo->Ler(0, std::size_t(arquivo->Tamanho()));
}

std::string TArquivos::DestinoDoTemporario(const std::string& ANome) {
  const std::string fim = ".tmp";
  // The shortest accepted name is ".a.1.tmp": a leading dot, a one-character NAME, a dot and one
  // digit, followed by .tmp.
  if (ANome.size() < 1 + 1 + 1 + 1 + fim.size() || ANome.front() != '.' ||
      ANome.compare(ANome.size() - fim.size(), fim.size(), fim) != 0)
    return {};
  const std::string meio = ANome.substr(1, ANome.size() - 1 - fim.size());  // NAME.DIGITS
  const auto ponto = meio.rfind('.');
  // NAME and DIGITS must both be non-empty. For ".cfg.json.123.tmp", meio is cfg.json.123; the
  // last dot splits it, 123 passes the digit check, and cfg.json is returned.
  if (ponto == std::string::npos || ponto == 0 || ponto + 1 == meio.size()) return {};
  for (std::size_t i = ponto + 1; i < meio.size(); ++i)
    if (meio[i] < '0' || meio[i] > '9') return {};
  return meio.substr(0, ponto);
}

fs::path TArquivos::CaminhoDoTemporario(const fs::path& ACaminho) {
  const fs::path pasta = ACaminho.has_parent_path() ? ACaminho.parent_path() : fs::path(".");
  std::random_device rd;
  fs::path nome(".");
  nome += ACaminho.filename();
  // The random number lets concurrent writers of the same target use different temporaries.
  nome += "." + std::to_string(rd()) + ".tmp";
  return pasta / nome;
}

TStatus TArquivos::GravarTexto(const fs::path& ACaminho, const std::string& ATexto) {
  return GravarTudo(ACaminho, TBytes(ATexto.begin(), ATexto.end()));
}

TStatus TArquivos::PrepararPastasProtegidas(const fs::path& ABase, const fs::path& ARelativo) {
  if (auto criada = CriarPastas(ABase); !criada) return criada;
  fs::path atual = ABase;
  for (const fs::path& parte : ARelativo) {
    // Empty components, such as the one a trailing separator yields, are skipped.
    if (parte.empty()) continue;
    atual /= parte;
    if (auto pronta = PrepararPastaProtegida(atual); !pronta) return pronta;
  }
  return StatusOk();
}

TStatus TArquivos::Excluir(const fs::path& ACaminho) {
  std::error_code e;
  if (!fs::remove(ACaminho, e)) {
    // remove returns false without an error when nothing existed, and that case is reported as
    // file not found.
    if (!e) e = std::make_error_code(std::errc::no_such_file_or_directory);
    return TStatus::Falha(Mensagem("não foi possível excluir", ACaminho, e));
  }
  return StatusOk();
}

TResultado<std::vector<TEntradaDePasta>> TArquivos::ListarPasta(const fs::path& APasta) {
  using R = TResultado<std::vector<TEntradaDePasta>>;
  std::error_code e;
  fs::directory_iterator it(APasta, e);
  if (e) return R::Falha(Mensagem("não foi possível listar", APasta, e));
  std::vector<TEntradaDePasta> entradas;
  for (; it != fs::directory_iterator(); it.increment(e)) {
    // A failing is_directory on one entry only marks it as not a folder; it does not end the
    // listing.
    std::error_code e2;
    entradas.push_back({Utf8DoCaminho(it->path().filename()), it->is_directory(e2)});
  }
  if (e) return R::Falha(Mensagem("não foi possível listar", APasta, e));
  return R::Sucesso(std::move(entradas));
}

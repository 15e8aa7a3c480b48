#include "plataforma/Arquivos.h"
#include "plataforma/CaminhoUtf8.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Mensagem(const std::string& AOperacao, const fs::path& ACaminho, const std::error_code& e) {
  return AOperacao + " " + Utf8DoCaminho(ACaminho) + ": " + e.message();
}

}  // namespace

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
  if (arquivo->Tamanho() > SIZE_MAX) return TResultado<TBytes>::Falha("arquivo grande demais: " + Utf8DoCaminho(ACaminho));
  return arquivo->Ler(0, std::size_t(arquivo->Tamanho()));
}

TStatus TArquivos::GravarTexto(const fs::path& ACaminho, const std::string& ATexto) {
  return GravarTudo(ACaminho, TBytes(ATexto.begin(), ATexto.end()));
}

TStatus TArquivos::CriarPastas(const fs::path& ACaminho) {
  std::error_code e;
  fs::create_directories(ACaminho, e);
  if (e) return TStatus::Falha(Mensagem("não foi possível criar", ACaminho, e));
  return StatusOk();
}

TStatus TArquivos::Excluir(const fs::path& ACaminho) {
  std::error_code e;
  if (!fs::remove(ACaminho, e)) {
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
    std::error_code e2;
    entradas.push_back({Utf8DoCaminho(it->path().filename()), it->is_directory(e2)});
  }
  if (e) return R::Falha(Mensagem("não foi possível listar", APasta, e));
  return R::Sucesso(std::move(entradas));
}

#include "plataforma/CaminhoUtf8.h"
#include "plataforma/LeitorZip.h"

#include <zip.h>

#include <algorithm>
#include <set>
#include <system_error>

#include "plataforma/ArquivoTemporario.h"
#include "plataforma/Arquivos.h"
#include "plataforma/GrafiaDaPasta.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------
// Owners of libzip and file handles
// ---------------------------------------------------------------------------------------

struct TLiberaZip {
  void operator()(zip_t* AZ) const { zip_discard(AZ); }
};
using TZip = std::unique_ptr<zip_t, TLiberaZip>;

// An entry opened for reading. Closing reports the CRC check of the last read, so the
// owner closes explicitly and looks at the result; the destructor only cleans up.
class TEntradaAberta {
public:
  explicit TEntradaAberta(zip_file_t* AArquivo) : FArquivo(AArquivo) {}
  ~TEntradaAberta() {
    if (FArquivo) zip_fclose(FArquivo);
  }
  TEntradaAberta(const TEntradaAberta&) = delete;
  TEntradaAberta& operator=(const TEntradaAberta&) = delete;

  zip_file_t* Get() const { return FArquivo; }
  int Fechar() {
    const int erro = zip_fclose(FArquivo);
    FArquivo = nullptr;
    return erro;
  }

private:
  zip_file_t* FArquivo;
};

std::string TextoErroZip(int ACodigo) {
  zip_error_t erro;
  zip_error_init_with_code(&erro, ACodigo);
  std::string texto = zip_error_strerror(&erro);
  zip_error_fini(&erro);
  return texto;
}

bool EhPasta(const std::string& ANome) { return !ANome.empty() && (ANome.back() == '/' || ANome.back() == '\\'); }

// True when ACaminho, once links are resolved, lies inside ARaiz (itself canonical).
bool DentroDe(const fs::path& ARaiz, const fs::path& ACaminho) {
  std::error_code ec;
  const fs::path real = fs::canonical(ACaminho, ec);
  if (ec) return false;
  auto r = ARaiz.begin();
  auto c = real.begin();
  for (; r != ARaiz.end(); ++r, ++c)
    if (c == real.end() || *r != *c) return false;
  return true;
}

// Creates APasta and its missing parents, but only below an existing folder that really
// lies inside ARaiz: a link planted in the target folder must not lead the creation
// elsewhere. The folders created are appended to ACriadas (parents first).
bool CriarPastaDentro(const fs::path& ARaiz, const fs::path& APasta, std::vector<fs::path>& ACriadas) {
  std::vector<fs::path> faltando;
  fs::path existente = APasta;
  std::error_code ec;
  while (!fs::exists(existente, ec)) {
    if (ec) return false;
    faltando.push_back(existente);
    existente = existente.parent_path();
  }
  if (!fs::is_directory(existente, ec) || !DentroDe(ARaiz, existente)) return false;
  for (auto it = faltando.rbegin(); it != faltando.rend(); ++it) {
    if (!TArquivos::CriarPasta(*it)) return false;
    ACriadas.push_back(*it);
  }
  return true;
}

// The parts of an entry's path inside the target folder ("\" counts as a separator, empty
// and "." parts drop out); empty when the name is empty or would leave the folder
// (absolute path, drive letter, ".." segment).
std::optional<std::vector<std::string>> PartesSeguras(const std::string& ANome) {
  const std::string& n = ANome;
  if (n.empty() || n.front() == '/' || n.front() == '\\') return std::nullopt;
  const bool letraDeUnidade =
      n.size() >= 2 && n[1] == ':' && ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= 'a' && n[0] <= 'z'));
  if (letraDeUnidade) return std::nullopt;

  std::vector<std::string> partes;
  std::size_t inicio = 0;
  while (inicio <= n.size()) {
    std::size_t fim = n.find_first_of("/\\", inicio);
    if (fim == std::string::npos) fim = n.size();
    std::string parte = n.substr(inicio, fim - inicio);
    if (parte == "..") return std::nullopt;
    // On Windows a segment such as "C:x" is a path on a drive of its own, which "/=" would
    // put in place of the folder; elsewhere no single segment has a root.
    if (CaminhoDeUtf8(parte).has_root_path()) return std::nullopt;
    if (!parte.empty() && parte != ".") partes.push_back(std::move(parte));
    inicio = fim + 1;
  }
  if (partes.empty()) return std::nullopt;
  return partes;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The reader
// ---------------------------------------------------------------------------------------

struct TLeitorZip::TImpl {
  TZip Zip;

  // Reads entry AIndice completely into a new temporary file in APasta; the file's path
  // goes to ATemporario. Nothing is left behind on failure. ASincronizar puts the bytes on
  // disk before returning; a caller that extracts many files syncs them all at once.
  TStatus ExtrairParaTemporario(std::size_t AIndice, const fs::path& APasta, fs::path& ATemporario, bool ASincronizar);
};

TStatus TLeitorZip::TImpl::ExtrairParaTemporario(std::size_t AIndice, const fs::path& APasta, fs::path& ATemporario,
                                                 bool ASincronizar) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(Zip.get(), zip_uint64_t(AIndice), 0, &st) != 0) return TStatus::Falha(zip_strerror(Zip.get()));

  TEntradaAberta entrada(zip_fopen_index(Zip.get(), zip_uint64_t(AIndice), 0));
  if (!entrada.Get()) return TStatus::Falha(zip_strerror(Zip.get()));

  auto arquivo = TArquivoTemporario::Criar(APasta);
  if (!arquivo) return TStatus::Falha(arquivo.Erro());
  const fs::path temporario = arquivo->Caminho();
  auto falhar = [&](std::string AMotivo) {
    arquivo->Remover();
    return TStatus::Falha(std::move(AMotivo));
  };

  std::vector<char> bloco(1 << 16);
  std::uint64_t total = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(entrada.Get(), bloco.data(), bloco.size());
    if (n < 0) return falhar("entrada danificada: " + std::string(zip_file_strerror(entrada.Get())));
    if (n == 0) break;
    if (auto r = arquivo->Gravar(bloco.data(), std::size_t(n)); !r) return falhar("falha ao gravar: " + r.Erro());
    total += std::uint64_t(n);
  }
  if (const int erro = entrada.Fechar(); erro != 0) return falhar("entrada danificada: " + TextoErroZip(erro));
  if ((st.valid & ZIP_STAT_SIZE) && total != st.size)
    return falhar("entrada danificada: tamanho diferente do anunciado");
  // The file replaces a program: its bytes must be on disk before the rename makes it
  // the program.
  if (auto r = arquivo->Concluir(ASincronizar); !r) return falhar("falha ao gravar: " + r.Erro());
  ATemporario = temporario;
  return StatusOk();
}

TResultado<TLeitorZip> TLeitorZip::Abrir(const fs::path& AArquivo) {
  using TAberto = TResultado<TLeitorZip>;
  int erro = 0;
  // libzip takes a UTF-8 name on every system (path::string() is UTF-8 on Windows too).
  TZip zip(zip_open(Utf8DoCaminho(AArquivo).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &erro));
  if (!zip) return TAberto::Falha(TextoErroZip(erro));
  const zip_int64_t quantidade = zip_get_num_entries(zip.get(), 0);
  std::vector<std::string> nomes;
  nomes.reserve(quantidade > 0 ? std::size_t(quantidade) : 0);
  for (zip_int64_t i = 0; i < quantidade; ++i) {
    const char* nome = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW);
    if (!nome) return TAberto::Falha(zip_strerror(zip.get()));
    nomes.emplace_back(nome);
  }
  auto impl = std::make_unique<TImpl>();
  impl->Zip = std::move(zip);
  return TAberto::Sucesso(TLeitorZip(std::move(impl), std::move(nomes)));
}

TLeitorZip::TLeitorZip(std::unique_ptr<TImpl> AImpl, std::vector<std::string> AEntradas)
    : FImpl(std::move(AImpl)), FEntradas(std::move(AEntradas)) {}

TLeitorZip::TLeitorZip(TLeitorZip&&) noexcept = default;
TLeitorZip& TLeitorZip::operator=(TLeitorZip&&) noexcept = default;
TLeitorZip::~TLeitorZip() = default;

std::optional<std::uint64_t> TLeitorZip::Tamanho(std::size_t AIndice) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (AIndice >= FEntradas.size() || zip_stat_index(FImpl->Zip.get(), zip_uint64_t(AIndice), 0, &st) != 0 ||
      !(st.valid & ZIP_STAT_SIZE))
    return std::nullopt;
  return std::uint64_t(st.size);
}

std::optional<fs::path> TLeitorZip::DestinoSeguro(const fs::path& APasta, const std::string& ANomeEntrada) {
  const auto partes = PartesSeguras(ANomeEntrada);
  if (!partes) return std::nullopt;
  fs::path destino = APasta;
  for (const auto& parte : *partes) destino /= CaminhoDeUtf8(parte);
  return destino;
}

TStatus TLeitorZip::ExtrairEntrada(std::size_t AIndice, const fs::path& AArquivoDestino) {
  if (AIndice >= FEntradas.size()) return TStatus::Falha("entrada inexistente");
  fs::path temporario;
  if (auto r = FImpl->ExtrairParaTemporario(AIndice, AArquivoDestino.parent_path(), temporario, true); !r) return r;
  std::error_code ec;
  fs::rename(temporario, AArquivoDestino, ec);
  if (ec) {
    const std::string motivo = ec.message();
    fs::remove(temporario, ec);
    return TStatus::Falha("não foi possível gravar " + Utf8DoCaminho(AArquivoDestino) + ": " + motivo);
  }
  return StatusOk();
}

TStatus TLeitorZip::Destinos(const fs::path& APasta, const std::vector<std::string>& AGrafias,
                             std::vector<fs::path>& ADestinos) const {
  TGrafiaDaPasta grafia(APasta);
  // The names given first: they take their place as if they were in the folder. One that
  // cannot (unsafe, or ambiguous in the folder) simply gives no spelling.
  for (const auto& nome : AGrafias)
    if (const auto partes = PartesSeguras(nome)) (void)grafia.Destino(*partes);
  std::set<fs::path> arquivos, pastas;
  ADestinos.clear();
  ADestinos.reserve(FEntradas.size());
  for (const auto& nome : FEntradas) {
    const auto partes = PartesSeguras(nome);
    if (!partes) return TStatus::Falha("entrada fora da pasta de destino: " + nome);
    auto destino = grafia.Destino(*partes);
    if (!destino) return TStatus::Falha("entrada com mais de um arquivo de mesmo nome na pasta: " + nome);
    // Two entries for one file (names that differ only in letter case, or not at all), or a
    // file where another entry needs a folder: whichever were written last would win.
    const bool pasta = EhPasta(nome);
    if (!pasta && !arquivos.insert(*destino).second) return TStatus::Falha("entradas repetidas no pacote: " + nome);
    fs::path p = pasta ? *destino : destino->parent_path();
    for (std::size_t i = pasta ? partes->size() : partes->size() - 1; i > 0; --i, p = p.parent_path()) pastas.insert(p);
    ADestinos.push_back(std::move(*destino));
  }
  for (const auto& a : arquivos)
    if (pastas.count(a)) return TStatus::Falha("entrada é arquivo e pasta no pacote: " + Utf8DoCaminho(a));
  return StatusOk();
}

TStatus TLeitorZip::ExtrairTudo(const fs::path& APasta, const std::function<bool(const std::string&)>& APorUltimo,
                                const std::vector<std::string>& AGrafias) {
  // Every path is judged before anything is written.
  std::vector<fs::path> destinos;
  if (auto r = Destinos(APasta, AGrafias, destinos); !r) return r;

  std::error_code ec;
  (void)TArquivos::CriarPastas(APasta);  // a folder that cannot be made is refused just below
  const fs::path raiz = fs::canonical(APasta, ec);
  if (ec) return TStatus::Falha("pasta de destino inacessível: " + Utf8DoCaminho(APasta));

  // Every file is read and verified under a temporary name beside its destination.
  std::vector<fs::path> criadas;
  std::vector<std::pair<fs::path, fs::path>> prontos;  // temporary, destination
  std::vector<bool> porUltimo;                         // beside prontos
  auto desfazer = [&](std::string AMotivo) {
    for (const auto& p : prontos) fs::remove(p.first, ec);
    for (auto it = criadas.rbegin(); it != criadas.rend(); ++it) fs::remove(*it, ec);
    return TStatus::Falha(std::move(AMotivo));
  };
  for (std::size_t i = 0; i < FEntradas.size(); ++i) {
    const bool pasta = EhPasta(FEntradas[i]);
    const fs::path& destino = destinos[i];
    if (!CriarPastaDentro(raiz, pasta ? destino : destino.parent_path(), criadas))
      return desfazer("entrada fora da pasta de destino: " + FEntradas[i]);
    if (pasta) continue;
    fs::path temporario;
    if (auto r = FImpl->ExtrairParaTemporario(i, destino.parent_path(), temporario, false); !r)
      return desfazer(FEntradas[i] + ": " + r.Erro());
    prontos.emplace_back(std::move(temporario), destino);
    porUltimo.push_back(APorUltimo && APorUltimo(FEntradas[i]));
  }
  // The ones to go last move to the end; each group keeps the archive's order.
  std::vector<std::size_t> ordem(prontos.size());
  for (std::size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
  std::stable_partition(ordem.begin(), ordem.end(), [&](std::size_t AI) { return !porUltimo[AI]; });

  // One sync of the file system puts every temporary file on disk before any rename makes
  // it a program; a sync per file made a package of many small files many times slower.
  if (!prontos.empty())
    if (auto r = SincronizarSistemaDeArquivos(raiz); !r) return desfazer("falha ao gravar: " + r.Erro());

  // Only a fully verified archive replaces files.
  for (std::size_t k = 0; k < ordem.size(); ++k) {
    const auto& [temporario, destino] = prontos[ordem[k]];
    fs::rename(temporario, destino, ec);
    if (ec) {
      const std::string motivo = ec.message();
      // The temporary files not yet renamed go; the ones renamed stay in place.
      for (std::size_t j = k; j < ordem.size(); ++j) fs::remove(prontos[ordem[j]].first, ec);
      return TStatus::Falha("não foi possível gravar " + Utf8DoCaminho(destino) + ": " + motivo);
    }
  }
  return StatusOk();
}

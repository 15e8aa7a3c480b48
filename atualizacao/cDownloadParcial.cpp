#include "atualizacao/cDownloadParcial.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <system_error>

#include "plataforma/Arquivos.h"
#include "plataforma/CaminhoUtf8.h"
#include "plataforma/ClienteHttp.h"
#include "plataforma/Texto.h"

namespace fs = std::filesystem;

namespace {

fs::path ComSufixo(const fs::path& ACaminho, const char* ASufixo) {
  fs::path p = ACaminho;
  p += ASufixo;
  return p;
}

bool LerInteiro(const std::string& ATexto, std::int64_t& AValor) {
  const char* fim = ATexto.data() + ATexto.size();
  const auto [p, erro] = std::from_chars(ATexto.data(), fim, AValor);
  return erro == std::errc() && p == fim;
}

bool TemQuebra(const std::string& ATexto) { return ATexto.find_first_of("\r\n") != std::string::npos; }

// A regular file (not a link) and its size; −1 for anything else.
std::int64_t TamanhoDoArquivoComum(const fs::path& ACaminho) {
  std::error_code ec;
  const auto estado = fs::symlink_status(ACaminho, ec);
  if (ec || !fs::is_regular_file(estado)) return -1;
  const auto tamanho = fs::file_size(ACaminho, ec);
  return ec ? -1 : std::int64_t(tamanho);
}

// Something is at the path, or the path cannot be examined: either way the name is not free.
bool Ocupado(const fs::path& ACaminho) {
  std::error_code ec;
  const auto estado = fs::symlink_status(ACaminho, ec);
  if (ec) return ec != std::errc::no_such_file_or_directory;
  return fs::exists(estado);
}

// FNV-1a: a spread of names, not a defence; Destino never takes a name that is in use, so a
// collision costs only an alternative name.
std::uint64_t Espalhar(const std::string& ATexto) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : ATexto) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

constexpr std::size_t kDigitosDoHash = 16;

bool Velho(const fs::path& ACaminho) {
  std::error_code ec;
  const auto alterado = fs::last_write_time(ACaminho, ec);
  return ec || fs::file_time_type::clock::now() - alterado > TDownloadParcial::kIdadeMaxima;
}

}  // namespace

std::string TDownloadParcial::NomeDoPacote(const std::string& AUrl, int AAlternativa) {
  std::string nome = kPrefixoPacote;
  const std::uint64_t hash = Espalhar(AUrl);
  for (int desloca = 4 * int(kDigitosDoHash - 1); desloca >= 0; desloca -= 4)
    nome += "0123456789abcdef"[(hash >> desloca) & 15];
  if (AAlternativa > 0) nome += "-" + std::to_string(AAlternativa);
  return nome + ".zip";
}

bool TDownloadParcial::EhNomeDePacote(const std::string& ANome) {
  const std::string prefixo = kPrefixoPacote, extensao = ".zip";
  if (ANome.size() < prefixo.size() + kDigitosDoHash + extensao.size() ||
      ANome.compare(0, prefixo.size(), prefixo) != 0 ||
      ANome.compare(ANome.size() - extensao.size(), extensao.size(), extensao) != 0)
    return false;
  const std::string meio = ANome.substr(prefixo.size(), ANome.size() - prefixo.size() - extensao.size());
  const auto hex = [](char AC) { return (AC >= '0' && AC <= '9') || (AC >= 'a' && AC <= 'f'); };
  const auto digito = [](char AC) { return AC >= '0' && AC <= '9'; };
  if (!std::all_of(meio.begin(), meio.begin() + kDigitosDoHash, hex)) return false;
  const std::string resto = meio.substr(kDigitosDoHash);
  const std::size_t tamanhoMaximo = std::to_string(kAlternativas - 1).size() + 1;
  return resto.empty() || (resto.size() >= 2 && resto.size() <= tamanhoMaximo && resto[0] == '-' && resto[1] != '0' &&
                           std::all_of(resto.begin() + 1, resto.end(), digito));
}

std::optional<fs::path> TDownloadParcial::Destino(const fs::path& APasta, const std::string& AUrl) {
  for (int alternativa = 0; alternativa < kAlternativas; ++alternativa) {
    const fs::path destino = APasta / CaminhoDeUtf8(NomeDoPacote(AUrl, alternativa));
    if (Ocupado(destino)) continue;
    const bool bytes = Ocupado(Arquivo(destino)), nota = Ocupado(Nota(destino));
    if (!bytes && !nota) return destino;
    if (nota) {
      const auto lida = LerNota(destino);
      if (lida && lida->Url == AUrl) return destino;
    }
  }
  return std::nullopt;
}

fs::path TDownloadParcial::Arquivo(const fs::path& ADestino) { return ComSufixo(ADestino, kSufixo); }

fs::path TDownloadParcial::Nota(const fs::path& ADestino) { return ComSufixo(ADestino, kSufixoNota); }

std::optional<TNotaDownload> TDownloadParcial::LerNota(const fs::path& ADestino) {
  if (TamanhoDoArquivoComum(Nota(ADestino)) < 0) return std::nullopt;
  auto bytes = TArquivos::LerInicio(Nota(ADestino), 16 * 1024);
  if (!bytes) return std::nullopt;
  std::istringstream texto(std::string(bytes.Valor().begin(), bytes.Valor().end()));
  TNotaDownload nota;
  for (std::string linha; std::getline(texto, linha);) {
    const std::size_t igual = linha.find('=');
    if (igual == std::string::npos) continue;
    const std::string chave = linha.substr(0, igual), valor = linha.substr(igual + 1);
    if (chave == "url")
      nota.Url = valor;
    else if (chave == "validador")
      nota.Validador = valor;
    else if (chave == "tamanho" && !LerInteiro(valor, nota.Tamanho))
      return std::nullopt;
  }
  return nota;
}

bool TDownloadParcial::GravarNota(const fs::path& ADestino, const TNotaDownload& ANota) {
  if (TemQuebra(ANota.Url) || TemQuebra(ANota.Validador)) return false;
  const std::string texto =
      "url=" + ANota.Url + "\ntamanho=" + std::to_string(ANota.Tamanho) + "\nvalidador=" + ANota.Validador + "\n";
  return bool(TArquivos::GravarTexto(Nota(ADestino), texto));
}

void TDownloadParcial::Descartar(const fs::path& ADestino) {
  // The bytes first: a note without bytes is harmless, bytes without their note would not
  // be recognised as ours any more.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(Arquivo(ADestino), ec))) TArquivos::Excluir(Arquivo(ADestino));
  if (fs::exists(fs::symlink_status(Nota(ADestino), ec))) TArquivos::Excluir(Nota(ADestino));
}

std::string TDownloadParcial::ValidadorDe(const TRespostaHttp& AResposta) {
  const std::string etiqueta = TTexto::Aparar(AResposta.Cabecalho("ETag"));
  // A weak tag may not guard a range: the bytes of two weakly equal files can differ.
  if (!etiqueta.empty() && !TTexto::ComecaCom(etiqueta, "W/")) return etiqueta;
  return TTexto::Aparar(AResposta.Cabecalho("Last-Modified"));
}

bool TDownloadParcial::IntervaloConfere(const TRespostaHttp& AResposta, std::int64_t AInicio, std::int64_t ATotal) {
  if (AResposta.Status != 206) return false;
  const std::string esperado =
      "bytes " + std::to_string(AInicio) + "-" + std::to_string(ATotal - 1) + "/" + std::to_string(ATotal);
  return TTexto::Aparar(AResposta.Cabecalho("Content-Range")) == esperado;
}

std::int64_t TDownloadParcial::Retomavel(const fs::path& ADestino, const std::string& AUrl,
                                         const TRespostaHttp& ACabeca) {
  const auto nota = LerNota(ADestino);
  if (!nota || !nota->Retomavel() || nota->Url != AUrl) return 0;
  if (!ACabeca.Concluida() || ACabeca.Status != 200 || ACabeca.TamanhoConteudo != nota->Tamanho) return 0;
  // The HEAD may leave the validator out; the If-Range of the request still guards it.
  const std::string validador = ValidadorDe(ACabeca);
  if (!validador.empty() && validador != nota->Validador) return 0;
  const std::int64_t guardados = TamanhoDoArquivoComum(Arquivo(ADestino));
  if (guardados <= 0 || guardados >= nota->Tamanho || Velho(Arquivo(ADestino))) return 0;
  return guardados;
}

void TDownloadParcial::Limpar(const fs::path& APasta, const std::set<std::string>* APublicados) {
  auto entradas = TArquivos::ListarPasta(APasta);
  if (!entradas) return;
  // Only destinations with a note are ours; a note is written before the first byte. A note
  // that was being written when the process was killed is left under its temporary name.
  std::set<std::string> destinos;
  const std::string sufixo = kSufixoNota;
  const auto ehNota = [&](const std::string& ANome) {
    return ANome.size() > sufixo.size() && ANome.compare(ANome.size() - sufixo.size(), sufixo.size(), sufixo) == 0;
  };
  std::set<std::string> pacotes;
  for (const auto& e : entradas.Valor()) {
    if (e.Pasta) continue;
    if (EhNomeDePacote(e.Nome))
      pacotes.insert(e.Nome);
    else if (ehNota(e.Nome))
      destinos.insert(e.Nome.substr(0, e.Nome.size() - sufixo.size()));
    else if (ehNota(TArquivos::DestinoDoTemporario(e.Nome)))
      TArquivos::Excluir(APasta / CaminhoDeUtf8(e.Nome));
  }
  for (const auto& nome : destinos) {
    const fs::path destino = APasta / CaminhoDeUtf8(nome);
    const auto nota = LerNota(destino);
    const fs::path bytes = Arquivo(destino);
    const bool descartar = !nota || !nota->Retomavel() || TamanhoDoArquivoComum(bytes) <= 0 || Velho(bytes) ||
                           (APublicados && APublicados->count(nota->Url) == 0);
    if (descartar) Descartar(destino);
  }
  // A package under our name is a complete download whose install did not take it away. Only
  // a regular file is removed: a link of that name was not made by the download.
  for (const auto& nome : pacotes) {
    const fs::path pacote = APasta / CaminhoDeUtf8(nome);
    if (TamanhoDoArquivoComum(pacote) >= 0 && !Ocupado(Nota(pacote))) TArquivos::Excluir(pacote);
  }
}

#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

struct TRespostaHttp;

// What a download that ended early knows about the file it was receiving: enough to ask
// the server for the rest only when it still serves the very same file.
struct TNotaDownload {
  std::string Url;
  std::int64_t Tamanho = -1;  // the whole file's size
  std::string Validador;      // a strong ETag, or else the Last-Modified date

  bool Retomavel() const { return !Url.empty() && Tamanho > 0 && !Validador.empty(); }
};

// Where a package is downloaded to, and what a download cut short (to be resumed) keeps.
// A package is saved as NAME = "orbanta-pacote-HASH.zip", HASH taken from its address, never
// under a name the address gives: the address comes from the version service, and any name
// in it could be one of the folder's files. When NAME is already taken by something that is
// not this address's own download, "orbanta-pacote-HASH-N.zip" is tried instead. The bytes
// are received under "NAME.parcial" beside a note "NAME.parcial.nota" (lines "url=",
// "tamanho=", "validador="), and renamed to NAME only once complete. All three names are the
// download component's own.
class TDownloadParcial {
public:
  TDownloadParcial() = delete;

  // A partial download older than this is never continued, and the clean-up removes it.
  static constexpr std::chrono::hours kIdadeMaxima{24 * 7};
  static constexpr const char* kSufixo = ".parcial";
  static constexpr const char* kSufixoNota = ".parcial.nota";

  static constexpr const char* kPrefixoPacote = "orbanta-pacote-";
  // How many alternative names a package may take before its download is given up.
  static constexpr int kAlternativas = 100;

  // The package's name for the address: AAlternativa 0 is the first choice.
  static std::string NomeDoPacote(const std::string& AUrl, int AAlternativa = 0);
  // Whether a file name is one NomeDoPacote gives (for some address and alternative).
  static bool EhNomeDePacote(const std::string& ANome);
  // Where a download of AUrl goes in APasta: the first of its names that holds this
  // address's own download cut short (its note names AUrl, the package itself is not
  // there), or else that nothing in the folder has yet: neither the package, nor its
  // partial file, nor its note. None when every name is taken.
  static std::optional<std::filesystem::path> Destino(const std::filesystem::path& APasta, const std::string& AUrl);

  static std::filesystem::path Arquivo(const std::filesystem::path& ADestino);
  static std::filesystem::path Nota(const std::filesystem::path& ADestino);

  // The note of a destination; none when missing or unreadable.
  static std::optional<TNotaDownload> LerNota(const std::filesystem::path& ADestino);
  // False, writing nothing, when a field holds a line break (the note is line-based).
  static bool GravarNota(const std::filesystem::path& ADestino, const TNotaDownload& ANota);
  // Removes the bytes and the note.
  static void Descartar(const std::filesystem::path& ADestino);

  // The bytes already held for AUrl that may be continued, given the server's answer to a
  // HEAD of it: the note names the same address, size and validator, the partial file is a
  // regular file shorter than the whole and younger than kIdadeMaxima. 0 otherwise.
  static std::int64_t Retomavel(const std::filesystem::path& ADestino, const std::string& AUrl,
                                const TRespostaHttp& ACabeca);

  // The validator If-Range may carry: a strong ETag, else Last-Modified; empty when none.
  static std::string ValidadorDe(const TRespostaHttp& AResposta);
  // A 206 whose Content-Range is exactly "bytes AInicio-(ATotal−1)/ATotal".
  static bool IntervaloConfere(const TRespostaHttp& AResposta, std::int64_t AInicio, std::int64_t ATotal);

  // Removes from APasta the partial downloads that will never be continued: without their
  // note or bytes, older than kIdadeMaxima, or (when APublicados is given) of an address
  // not in it; and the packages an earlier run downloaded and left (a failed install keeps
  // its package until then). Other files are never touched.
  static void Limpar(const std::filesystem::path& APasta, const std::set<std::string>* APublicados);
};

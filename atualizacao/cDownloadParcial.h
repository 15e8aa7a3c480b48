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

// A download's bytes are received under "NAME.parcial" beside a note "NAME.parcial.nota"
// (lines "url=", "tamanho=", "validador="), and renamed to NAME only once complete. Both
// names are the download component's own: nothing else in the folder ends so.
class TDownloadParcial {
public:
  TDownloadParcial() = delete;

  // A partial download older than this is never continued, and the clean-up removes it.
  static constexpr std::chrono::hours kIdadeMaxima{24 * 7};
  static constexpr const char* kSufixo = ".parcial";
  static constexpr const char* kSufixoNota = ".parcial.nota";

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
  // not in it. Other files are never touched.
  static void Limpar(const std::filesystem::path& APasta, const std::set<std::string>* APublicados);
};

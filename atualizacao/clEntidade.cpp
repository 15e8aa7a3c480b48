/*
 * Reads and writes TclEntidade records as JSON through the property list each subclass supplies to
 * TMapeadorJson. Loading from a file decodes the bytes by byte-order mark or by UTF-8 validity and
 * folds line ends before Parse. The gzip pair wraps the same JSON in gzip and then Base64. Saving
 * names the file after the given name and a local time stamp.
 */
#include "atualizacao/clEntidade.h"

#include <ctime>

#include "plataforma/Arquivos.h"
#include "plataforma/Base64.h"
#include "plataforma/CaminhoUtf8.h"
#include "plataforma/FormatoDataHora.h"
#include "plataforma/Gzip.h"
#include "plataforma/Texto.h"

namespace {

// Pairs the bytes from AInicio into UTF-16 code units in the byte order asked, so a lone last byte
// is not read; little endian 0x41 0x00 gives "A".
std::string Utf16ParaUtf8(const TBytes& AB, std::size_t AInicio, bool ABigEndian) {
  std::u16string s;
  for (std::size_t i = AInicio; i + 1 < AB.size(); i += 2)
    s += ABigEndian ? char16_t(AB[i] << 8 | AB[i + 1]) : char16_t(AB[i] | AB[i + 1] << 8);
  return TTexto::Utf16ParaUtf8(s);
}

// The UTF-8 mark (EF BB BF) is checked and dropped before either UTF-16 mark is tried; with no
// mark, text that is not valid UTF-8 is converted from Windows-1252.
std::string DecodificarTexto(const TBytes& AB) {
  if (AB.size() >= 3 && AB[0] == 0xEF && AB[1] == 0xBB && AB[2] == 0xBF) return std::string(AB.begin() + 3, AB.end());
  if (AB.size() >= 2 && AB[0] == 0xFF && AB[1] == 0xFE) return Utf16ParaUtf8(AB, 2, false);
  if (AB.size() >= 2 && AB[0] == 0xFE && AB[1] == 0xFF) return Utf16ParaUtf8(AB, 2, true);
  std::string s(AB.begin(), AB.end());
  return TTexto::Utf8Valido(s) ? s : TTexto::Windows1252ParaUtf8(s);
}

// The text's lines joined with line feeds, whatever line ends the file used.
std::string JuntarLinhas(const std::string& AS) {
  std::string r;
  r.reserve(AS.size());
  // Each CR LF pair and each lone CR becomes one LF, so "a\r\nb\rc" gives "a\nb\nc".
  for (std::size_t i = 0; i < AS.size(); ++i) {
    if (AS[i] == '\r') {
      if (i + 1 < AS.size() && AS[i + 1] == '\n') ++i;
      r += '\n';
    } else {
      r += AS[i];
    }
  }
  return r;
}

// Local time in the "dd_mm_yyyy-hh_nn" pattern, with minutes as the finest step, so two saves of
// one name within a minute get the same file name.
std::string Momento(std::chrono::system_clock::time_point AT) {
  const std::time_t tt = std::chrono::system_clock::to_time_t(AT);
  std::tm local{};
  localtime_r(&tt, &local);
  return FormatarData("dd_mm_yyyy-hh_nn", local);
}

}  // namespace

void TclEntidade::Parse(const std::string& APsJSON) {
  if (auto r = TMapeadorJson::Preencher(APsJSON, Propriedades()); !r) throw EErroJson(r.Erro());
}

std::string TclEntidade::ToJSON() const {
  // The mapper only reads through the property list here.
  return TMapeadorJson::Escrever(const_cast<TclEntidade*>(this)->Propriedades());
}

void TclEntidade::ParseGzip(const std::string& AVGzip) {
  std::string texto = AVGzip;
  // The inflated text replaces the input only when both the Base64 decoding and the gzip inflation
  // succeed; otherwise the input itself is parsed as JSON.
  if (const auto comprimido = TBase64::Decodificar(AVGzip))
    if (const auto json = TGzip::Descomprimir(*comprimido)) texto.assign(json->begin(), json->end());
  texto = TTexto::Aparar(texto);
  if (!texto.empty()) Parse(texto);
}

std::string TclEntidade::ToGzip() const {
  const std::string json = ToJSON();
  return TBase64::Codificar(TGzip::Comprimir(TBytes(json.begin(), json.end()), 9));
}

void TclEntidade::LoadFromFile(const std::filesystem::path& AFileName) {
  auto bytes = TArquivos::LerTudo(AFileName);
  if (!bytes) throw EErroDeArquivo(bytes.Erro());
  Parse(JuntarLinhas(DecodificarTexto(bytes.Valor())));
}

std::string TclEntidade::SaveToFile(const std::string& ANome) const {
  return SaveToFile(ANome, TArquivos::CaminhoDoExecutavel().parent_path(), std::chrono::system_clock::now());
}

std::string TclEntidade::SaveToFile(const std::string& ANome, const std::filesystem::path& APasta,
                                    std::chrono::system_clock::time_point AMomento) const {
  const std::string nome = ANome + "_" + Momento(AMomento) + ".json";
  const auto gravado = TArquivos::GravarTexto(APasta / CaminhoDeUtf8(nome), ToJSON() + "\r\n");
  if (!gravado) throw EErroDeArquivo(gravado.Erro());
  return nome;
}

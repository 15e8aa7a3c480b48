#include "atualizacao/clEntidade.h"

#include <ctime>

#include "plataforma/Arquivos.h"
#include "plataforma/Base64.h"
#include "plataforma/CaminhoUtf8.h"
#include "plataforma/FormatoDataHora.h"
#include "plataforma/Gzip.h"
#include "plataforma/Texto.h"

namespace {

std::string Utf16ParaUtf8(const TBytes& b, std::size_t inicio, bool bigEndian) {
  std::u16string s;
  for (std::size_t i = inicio; i + 1 < b.size(); i += 2)
    s += bigEndian ? char16_t(b[i] << 8 | b[i + 1]) : char16_t(b[i] | b[i + 1] << 8);
  return TTexto::Utf16ParaUtf8(s);
}

std::string DecodificarTexto(const TBytes& b) {
  if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return std::string(b.begin() + 3, b.end());
  if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) return Utf16ParaUtf8(b, 2, false);
  if (b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) return Utf16ParaUtf8(b, 2, true);
  std::string s(b.begin(), b.end());
  return TTexto::Utf8Valido(s) ? s : TTexto::Windows1252ParaUtf8(s);
}

// The text's lines joined with line feeds, whatever line ends the file used.
std::string JuntarLinhas(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
      r += '\n';
    } else {
      r += s[i];
    }
  }
  return r;
}

std::string Momento(std::chrono::system_clock::time_point t) {
  const std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&tt, &local);
  return FormatarData("dd_mm_yyyy-hh_nn", local);
}

}  // namespace

void TclEntidade::Parse(const std::string& psJSON) {
  if (auto r = TMapeadorJson::Preencher(psJSON, Propriedades()); !r) throw EErroJson(r.Erro());
}

std::string TclEntidade::ToJSON() const {
  // The mapper only reads through the property list here.
  return TMapeadorJson::Escrever(const_cast<TclEntidade*>(this)->Propriedades());
}

void TclEntidade::ParseGzip(const std::string& vGzip) {
  std::string texto = vGzip;
  if (const auto comprimido = TBase64::Decodificar(vGzip))
    if (const auto json = TGzip::Descomprimir(*comprimido)) texto.assign(json->begin(), json->end());
  texto = TTexto::Aparar(texto);
  if (!texto.empty()) Parse(texto);
}

std::string TclEntidade::ToGzip() const {
  const std::string json = ToJSON();
  return TBase64::Codificar(TGzip::Comprimir(TBytes(json.begin(), json.end()), 9));
}

void TclEntidade::LoadFromFile(const std::filesystem::path& aFileName) {
  auto bytes = TArquivos::LerTudo(aFileName);
  if (!bytes) throw EErroDeArquivo(bytes.Erro());
  Parse(JuntarLinhas(DecodificarTexto(bytes.Valor())));
}

std::string TclEntidade::SaveToFile(const std::string& Nome) const {
  return SaveToFile(Nome, TArquivos::CaminhoDoExecutavel().parent_path(), std::chrono::system_clock::now());
}

std::string TclEntidade::SaveToFile(const std::string& Nome, const std::filesystem::path& APasta,
                                    std::chrono::system_clock::time_point AMomento) const {
  const std::string nome = Nome + "_" + Momento(AMomento) + ".json";
  const auto gravado = TArquivos::GravarTexto(APasta / CaminhoDeUtf8(nome), ToJSON() + "\r\n");
  if (!gravado) throw EErroDeArquivo(gravado.Erro());
  return nome;
}

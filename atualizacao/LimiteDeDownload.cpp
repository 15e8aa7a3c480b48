/*
 * Turns the speed-cap variable's text into bytes per second, or into no cap with a log warning
 * when the text is not a whole decimal number of kilobytes. LimiteDeDownloadDoAmbiente reads the
 * variable and passes its value here.
 */
#include "atualizacao/LimiteDeDownload.h"

#include <charconv>
#include <limits>

#include "plataforma/Ambiente.h"
#include "plataforma/Texto.h"

TLimiteDeDownload LimiteDeDownloadDoValor(const std::optional<std::string>& AValor) {
  TLimiteDeDownload limite;
  const std::string texto = TTexto::Aparar(AValor.value_or(""));
  if (texto.empty()) return limite;
  std::uint64_t kbytes = 0;
  const char* fim = texto.data() + texto.size();
  const auto [onde, erro] = std::from_chars(texto.data(), fim, kbytes);
  // The bound keeps kbytes * 1024 inside int64. A trailing character such as "12k" leaves onde
  // short of fim and is refused.
  if (erro != std::errc() || onde != fim || kbytes > std::uint64_t(std::numeric_limits<std::int64_t>::max() / 1024)) {
    // The value goes into a one-line log entry as it was given, line breaks and all made safe.
    std::string mostrado = texto;
    for (char& c : mostrado)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    limite.Aviso = std::string(kVariavelLimiteDownload) + " ignorada (valor inválido: \"" + mostrado +
                   "\"): downloads sem limite de velocidade";
    return limite;
  }
  // For example, "100" gives 102400 bytes per second, and "0" gives 0, which means no cap.
  limite.BytesPorSegundo = std::int64_t(kbytes) * 1024;
  return limite;
}

TLimiteDeDownload LimiteDeDownloadDoAmbiente() {
  return LimiteDeDownloadDoValor(TAmbiente::Variavel(kVariavelLimiteDownload));
}

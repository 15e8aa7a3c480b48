/*
 * Chooses between a proxy and a direct connection from text alone. DoAmbiente takes the scheme and
 * host through EsquemaEHost and checks them against the no_proxy list. It then picks the scheme's
 * variable, or all_proxy, and trims it to host:port, keeping any scheme other than http. The
 * Windows pair splits lists on ';' or blanks and matches hosts with a '*' wildcard through Casa.
 * Every comparison is on lower-case ASCII.
 */
#include "plataforma/EscolhaDeProxy.h"

#include <cstdlib>
#include <vector>

#include "plataforma/Texto.h"

namespace {

std::string Variavel(const char* ANome) {
  const char* valor = std::getenv(ANome);
  // Unset and set-but-empty both give the empty string, so an empty lower-case variable falls back
  // to the upper-case one.
  return valor ? std::string(valor) : std::string();
}

std::string PrimeiraDefinida(const char* AMinusculas, const char* AMaiusculas) {
  std::string valor = Variavel(AMinusculas);
  return valor.empty() ? Variavel(AMaiusculas) : valor;
}

std::vector<std::string> Partes(const std::string& ATexto, const std::string& ASeparadores) {
  std::vector<std::string> partes;
  std::size_t inicio = 0;
  // "<=" also reads the piece after the last separator. Empty pieces are dropped, so "a,, b" gives
  // {"a", "b"}.
  while (inicio <= ATexto.size()) {
    std::size_t fim = ATexto.find_first_of(ASeparadores, inicio);
    if (fim == std::string::npos) fim = ATexto.size();
    const std::string parte = TTexto::Aparar(ATexto.substr(inicio, fim - inicio));
    if (!parte.empty()) partes.push_back(parte);
    inicio = fim + 1;
  }
  return partes;
}

// '*' matches any run of characters; both sides already in lower case. Linear in practice:
// after a '*' only the last one is ever retried, so no list entry can make it explode.
bool Casa(const std::string& AModelo, const std::string& ATexto) {
  std::size_t m = 0, t = 0, estrela = std::string::npos, retomada = 0;
  while (t < ATexto.size()) {
    // Remembers the last '*' and where the text stood, so a later mismatch can retry from there.
    if (m < AModelo.size() && AModelo[m] == '*') {
      estrela = m++;
      retomada = t;
    } else if (m < AModelo.size() && AModelo[m] == ATexto[t]) {
      ++m;
      ++t;
    } else if (estrela != std::string::npos) {
      // Lets the star swallow one more character. With "*.loja" against "a.b.loja", the first '.'
      // fails on 'b', and the match resumes at ".loja".
      m = estrela + 1;
      t = ++retomada;
    } else {
      return false;
    }
  }
  while (m < AModelo.size() && AModelo[m] == '*') ++m;
  // Trailing stars match the empty rest.
  return m == AModelo.size();
}

// An entry's host without a port ("[::1]:80" keeps its brackets' content).
std::string SemPorta(const std::string& AEntrada) {
  if (!AEntrada.empty() && AEntrada.front() == '[') {
    const auto fim = AEntrada.find(']');
    // An unclosed bracket leaves the entry as it stands.
    return fim == std::string::npos ? AEntrada : AEntrada.substr(1, fim - 1);
  }
  const auto doisPontos = AEntrada.find(':');
  // More than one colon is a bare IPv6 address, not a port.
  if (doisPontos == std::string::npos || AEntrada.find(':', doisPontos + 1) != std::string::npos) return AEntrada;
  return AEntrada.substr(0, doisPontos);
}

}  // namespace

TVariaveisDeProxy TVariaveisDeProxy::DoAmbiente() {
  TVariaveisDeProxy v;
  v.Http = Variavel("http_proxy");
  v.Https = PrimeiraDefinida("https_proxy", "HTTPS_PROXY");
  v.Todos = PrimeiraDefinida("all_proxy", "ALL_PROXY");
  v.Excecoes = PrimeiraDefinida("no_proxy", "NO_PROXY");
  return v;
}

void TEscolhaDeProxy::EsquemaEHost(const std::string& AUrl, std::string& AEsquema, std::string& AHost) {
  AEsquema.clear();
  AHost.clear();
  const auto fimEsquema = AUrl.find("://");
  if (fimEsquema == std::string::npos) return;
  const std::string esquema = TTexto::MinusculasAscii(AUrl.substr(0, fimEsquema));
  if (esquema != "http" && esquema != "https") return;
  std::string autoridade = AUrl.substr(fimEsquema + 3);
  // The authority ends at the first '/', '?' or '#'.
  autoridade = autoridade.substr(0, autoridade.find_first_of("/?#"));
  // The last '@' ends any user info, so a password containing '@' is skipped whole.
  const auto arroba = autoridade.rfind('@');
  if (arroba != std::string::npos) autoridade = autoridade.substr(arroba + 1);
  const std::string host = TTexto::MinusculasAscii(SemPorta(autoridade));
  // No host means no decision: DoAmbiente then returns empty, a direct connection.
  if (host.empty()) return;
  AEsquema = esquema;
  AHost = host;
}

bool TEscolhaDeProxy::DispensadoPeloAmbiente(const std::string& AHost, const std::string& AExcecoes) {
  const std::string host = TTexto::MinusculasAscii(AHost);
  for (std::string entrada : Partes(AExcecoes, ", ")) {
    if (entrada == "*") return true;
    entrada = TTexto::MinusculasAscii(SemPorta(entrada));
    // ".loja" and "loja" are the same rule.
    if (!entrada.empty() && entrada.front() == '.') entrada.erase(0, 1);
    if (entrada.empty()) continue;
    if (host == entrada) return true;
    // A suffix match only on a label boundary: "a.loja" matches "loja", "minhaloja" does not.
    if (host.size() > entrada.size() && host.compare(host.size() - entrada.size(), entrada.size(), entrada) == 0 &&
        host[host.size() - entrada.size() - 1] == '.')
      return true;
  }
  return false;
}

std::string TEscolhaDeProxy::DoAmbiente(const std::string& AUrl, const TVariaveisDeProxy& AVariaveis) {
  std::string esquema, host;
  EsquemaEHost(AUrl, esquema, host);
  if (host.empty() || DispensadoPeloAmbiente(host, AVariaveis.Excecoes)) return {};
  const std::string& doEsquema = esquema == "https" ? AVariaveis.Https : AVariaveis.Http;
  // An empty variable for the scheme falls back to all_proxy.
  std::string proxy = TTexto::Aparar(doEsquema.empty() ? AVariaveis.Todos : doEsquema);
  // Written as "host:port": the http scheme is the default, and a password in the variable
  // is nobody's business but the proxy's.
  std::string esquemaDoProxy;
  if (const auto p = proxy.find("://"); p != std::string::npos) {
    esquemaDoProxy = TTexto::MinusculasAscii(proxy.substr(0, p));
    proxy.erase(0, p + 3);
  }
  if (const auto arroba = proxy.rfind('@', proxy.find('/')); arroba != std::string::npos) proxy.erase(0, arroba + 1);
  while (!proxy.empty() && proxy.back() == '/') proxy.pop_back();
  if (proxy.empty()) return {};
  return esquemaDoProxy.empty() || esquemaDoProxy == "http" ? proxy : esquemaDoProxy + "://" + proxy;
}

std::string TEscolhaDeProxy::DaListaDoWindows(const std::string& AEsquema, const std::string& ALista) {
  std::string geral;
  for (const std::string& entrada : Partes(ALista, "; ")) {
    const auto igual = entrada.find('=');
    if (igual == std::string::npos) {
      // The first bare entry is the fallback, but a matching "scheme=" entry anywhere in the list
      // still wins.
      if (geral.empty()) geral = entrada;
      continue;
    }
    if (TTexto::MinusculasAscii(entrada.substr(0, igual)) == TTexto::MinusculasAscii(AEsquema))
      return entrada.substr(igual + 1);
  }
  return geral;
}

bool TEscolhaDeProxy::DispensadoPeloWindows(const std::string& AHost, const std::string& ALista) {
  const std::string host = TTexto::MinusculasAscii(AHost);
  for (const std::string& entrada : Partes(ALista, "; ")) {
    const std::string modelo = TTexto::MinusculasAscii(entrada);
    if (modelo == "<local>") {
      // A name with neither a dot nor a colon; the colon keeps IPv6 addresses out.
      if (host.find('.') == std::string::npos && host.find(':') == std::string::npos) return true;
      continue;
    }
    // An entry may carry a scheme ("http://*.loja") or a port; the host is what counts.
    std::string semEsquema = modelo;
    if (const auto p = semEsquema.find("://"); p != std::string::npos) semEsquema = semEsquema.substr(p + 3);
    // The scheme and port are stripped, and both sides are already lower case, so Casa compares
    // hosts only.
    if (Casa(SemPorta(semEsquema), host)) return true;
  }
  return false;
}

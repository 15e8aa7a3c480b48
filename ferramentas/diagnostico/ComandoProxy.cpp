#include <cstdio>

#include "Comandos.h"
#include "plataforma/ClienteHttp.h"

// proxy URL: the proxy the updater would go through for the address, chosen from this
// system's settings as the HTTP client chooses it, or "direto".
int ComandoProxy(const std::vector<std::string>& AArgs) {
  if (AArgs.size() != 1) {
    std::fputs("uso: orbanta-diagnostico proxy URL\n", stderr);
    return 2;
  }
  const std::string proxy = TClienteHttpPlataforma::ProxyPara(AArgs[0]);
  std::printf("%s\n", proxy.empty() ? "direto" : proxy.c_str());
  return 0;
}

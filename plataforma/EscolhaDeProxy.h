#pragma once
#include <string>

// The rules by which an address is sent through a proxy or straight to its server, as the
// system's own settings state them. Pure text work, the same on every system, so the
// client and the diagnostic tool choose alike.

// The environment's proxy variables, as programs on Linux read them.
struct TVariaveisDeProxy {
  std::string Http;      // http_proxy (lower case only: a server's CGI sets HTTP_PROXY)
  std::string Https;     // https_proxy, else HTTPS_PROXY
  std::string Todos;     // all_proxy, else ALL_PROXY
  std::string Excecoes;  // no_proxy, else NO_PROXY

  static TVariaveisDeProxy DoAmbiente();
};

class TEscolhaDeProxy {
public:
  // The proxy for an address under the environment's variables ("host:port" as written,
  // scheme included when given); empty = straight to the server.
  static std::string DoAmbiente(const std::string& AUrl, const TVariaveisDeProxy& AVariaveis);

  // Whether AHost is one of the no_proxy list's: "*" is every host; "name" and ".name" are
  // that name and every name under it; a port after an entry is ignored.
  static bool DispensadoPeloAmbiente(const std::string& AHost, const std::string& AExcecoes);

  // The server a Windows proxy list names for a scheme: "host:port" alone serves every
  // scheme; "http=a:1;https=b:2" one per scheme. Empty when none serves it.
  static std::string DaListaDoWindows(const std::string& AEsquema, const std::string& ALista);

  // Whether AHost is in a Windows bypass list (";" or blank separated): "<local>" is every
  // name without a dot; "*" stands for any run of characters; case does not count.
  static bool DispensadoPeloWindows(const std::string& AHost, const std::string& ALista);

  // Lower-case scheme and host of an http(s) address; both empty when it is not one.
  static void EsquemaEHost(const std::string& AUrl, std::string& AEsquema, std::string& AHost);
};

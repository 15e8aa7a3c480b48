#pragma once
// winsock2.h must come before windows.h, which would otherwise bring the old winsock.h.
#include <winsock2.h>

#include <windows.h>

#include <winhttp.h>

#include <map>
#include <string>

// The proxy the current user's internet settings choose for each address, as the
// system's browser would: a configuration script (its address, or found by automatic
// detection) first; when there is none or it cannot be run, the manual proxy with its
// bypass list; otherwise the server directly. The settings are read once, and each scheme
// and host is resolved once for the life of the object (the probe's few requests to one
// host cost one look-up).
class TProxyWindows {
public:
  // ASessao runs the configuration script (it is fetched without a proxy); it must outlive
  // this object.
  explicit TProxyWindows(HINTERNET ASessao) : FSessao(ASessao) {}

  // "host:port" of the proxy for AUrl, empty for a direct connection.
  std::wstring Para(const std::wstring& AUrl);

private:
  struct TConfiguracao {
    bool Lida = false;
    bool DetectarSozinho = false;
    std::wstring Script;
    std::wstring Proxy;
    std::wstring Excecoes;
  };

  void LerConfiguracao();
  // True when a script answered (AProxy then holds its choice, empty = direct).
  bool PeloScript(const std::wstring& AUrl, std::wstring& AProxy);

  HINTERNET FSessao;
  TConfiguracao FConfiguracao;
  std::map<std::wstring, std::wstring> FPorHost;
};

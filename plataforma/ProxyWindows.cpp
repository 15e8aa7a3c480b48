#include "plataforma/ProxyWindows.h"

#include <memory>

#include "plataforma/EscolhaDeProxy.h"
#include "plataforma/TextoWindows.h"

namespace {

// Strings WinHTTP hands over are the caller's to free with GlobalFree.
struct TLiberaGlobal {
  void operator()(wchar_t* ATexto) const { GlobalFree(ATexto); }
};
using TTextoGlobal = std::unique_ptr<wchar_t, TLiberaGlobal>;

std::wstring Copia(const TTextoGlobal& ATexto) { return ATexto ? std::wstring(ATexto.get()) : std::wstring(); }

// The first server of a proxy list ("a:1; b:2" tries a first).
std::wstring Primeiro(const std::wstring& ALista) {
  const auto inicio = ALista.find_first_not_of(L"; ");
  if (inicio == std::wstring::npos) return {};
  return ALista.substr(inicio, ALista.find_first_of(L"; ", inicio) - inicio);
}

// "http://host:port" as "host:port": a session's proxy is named without a scheme, and some
// WinHTTP implementations (Wine's) take everything before the first colon for the host.
std::wstring SemEsquema(const std::wstring& AProxy) {
  const auto p = AProxy.find(L"://");
  return p == std::wstring::npos ? AProxy : AProxy.substr(p + 3);
}

}  // namespace

void TProxyWindows::LerConfiguracao() {
  FConfiguracao.Lida = true;
  WINHTTP_CURRENT_USER_IE_PROXY_CONFIG ie{};
  // Without readable settings there is nothing to follow but the direct way.
  if (!WinHttpGetIEProxyConfigForCurrentUser(&ie)) return;
  const TTextoGlobal script(ie.lpszAutoConfigUrl), proxy(ie.lpszProxy), excecoes(ie.lpszProxyBypass);
  FConfiguracao.DetectarSozinho = ie.fAutoDetect != FALSE;
  FConfiguracao.Script = Copia(script);
  FConfiguracao.Proxy = Copia(proxy);
  FConfiguracao.Excecoes = Copia(excecoes);
}

bool TProxyWindows::PeloScript(const std::wstring& AUrl, std::wstring& AProxy) {
  if (!FConfiguracao.DetectarSozinho && FConfiguracao.Script.empty()) return false;
  WINHTTP_AUTOPROXY_OPTIONS opcoes{};
  if (FConfiguracao.DetectarSozinho) {
    opcoes.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
    opcoes.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
  }
  if (!FConfiguracao.Script.empty()) {
    opcoes.dwFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
    opcoes.lpszAutoConfigUrl = FConfiguracao.Script.c_str();
  }
  // The script's server may want the user's Windows logon, as it does of the browser.
  opcoes.fAutoLogonIfChallenged = TRUE;
  WINHTTP_PROXY_INFO info{};
  if (!WinHttpGetProxyForUrl(FSessao, AUrl.c_str(), &opcoes, &info)) return false;
  const TTextoGlobal proxy(info.lpszProxy), excecoes(info.lpszProxyBypass);
  AProxy = info.dwAccessType == WINHTTP_ACCESS_TYPE_NAMED_PROXY ? Primeiro(Copia(proxy)) : std::wstring();
  return true;
}

std::wstring TProxyWindows::Para(const std::wstring& AUrl) {
  std::string esquema, host;
  TEscolhaDeProxy::EsquemaEHost(LargoParaUtf8(AUrl), esquema, host);
  if (host.empty()) return {};
  const std::wstring chave = Utf8ParaLargo(esquema + "://" + host);
  if (const auto achado = FPorHost.find(chave); achado != FPorHost.end()) return achado->second;

  if (!FConfiguracao.Lida) LerConfiguracao();
  std::wstring proxy;
  // A script that cannot be found or run leaves the manual settings in charge.
  if (!PeloScript(AUrl, proxy) && !FConfiguracao.Proxy.empty() &&
      !TEscolhaDeProxy::DispensadoPeloWindows(host, LargoParaUtf8(FConfiguracao.Excecoes)))
    proxy = Utf8ParaLargo(TEscolhaDeProxy::DaListaDoWindows(esquema, LargoParaUtf8(FConfiguracao.Proxy)));
  proxy = SemEsquema(proxy);
  FPorHost.emplace(chave, proxy);
  return proxy;
}

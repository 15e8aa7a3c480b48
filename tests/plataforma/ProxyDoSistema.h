#pragma once
// Points the system's proxy settings at a test proxy for the life of the object and puts
// back what was there: on Linux the environment's http_proxy and no_proxy, on Windows the
// current user's internet settings in the registry (the values the system's dialog writes,
// and the connection blob WinHTTP reads them from).
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include "comum/VariavelDeTeste.h"
#endif

#ifdef _WIN32

class TProxyDoSistema {
public:
  // AScript: address of a configuration script, used instead of the manual proxy when set.
  TProxyDoSistema(const std::string& AProxy, const std::string& AExcecoes, const std::string& AScript = "") {
    Guardar(kConfiguracoes, L"ProxyEnable");
    Guardar(kConfiguracoes, L"ProxyServer");
    Guardar(kConfiguracoes, L"ProxyOverride");
    Guardar(kConfiguracoes, L"AutoConfigURL");
    Guardar(kConexoes, L"DefaultConnectionSettings");
    const DWORD ligado = AScript.empty() ? 1 : 0;
    Gravar(kConfiguracoes, L"ProxyEnable", REG_DWORD, &ligado, sizeof(ligado));
    GravarTexto(kConfiguracoes, L"ProxyServer", AProxy);
    GravarTexto(kConfiguracoes, L"ProxyOverride", AExcecoes);
    if (!AScript.empty()) GravarTexto(kConfiguracoes, L"AutoConfigURL", AScript);
    // Version 0x46 of the blob: flags (1 direct, 2 manual proxy, 4 script, 8 detection),
    // then proxy, bypass list and script address, each a 32-bit length and its bytes.
    std::vector<BYTE> blob;
    auto numero = [&](DWORD AValor) {
      for (int i = 0; i < 4; ++i) blob.push_back(BYTE(AValor >> (8 * i)));
    };
    auto texto = [&](const std::string& AValor) {
      numero(DWORD(AValor.size()));
      blob.insert(blob.end(), AValor.begin(), AValor.end());
    };
    numero(0x46);
    numero(1);
    numero(AScript.empty() ? 1 | 2 : 1 | 4);
    texto(AScript.empty() ? AProxy : "");
    texto(AScript.empty() ? AExcecoes : "");
    texto(AScript);
    blob.resize(blob.size() + 32, 0);
    Gravar(kConexoes, L"DefaultConnectionSettings", REG_BINARY, blob.data(), DWORD(blob.size()));
  }
  ~TProxyDoSistema() {
    for (auto it = FAntes.rbegin(); it != FAntes.rend(); ++it) {
      HKEY chave = nullptr;
      if (RegCreateKeyExW(HKEY_CURRENT_USER, it->Chave, 0, nullptr, 0, KEY_WRITE, nullptr, &chave, nullptr)) continue;
      if (it->Valor)
        RegSetValueExW(chave, it->Nome.c_str(), 0, it->Tipo, it->Valor->data(), DWORD(it->Valor->size()));
      else
        RegDeleteValueW(chave, it->Nome.c_str());
      RegCloseKey(chave);
    }
  }
  TProxyDoSistema(const TProxyDoSistema&) = delete;
  TProxyDoSistema& operator=(const TProxyDoSistema&) = delete;

private:
  static constexpr const wchar_t* kConfiguracoes = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
  static constexpr const wchar_t* kConexoes =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";

  struct TAnterior {
    const wchar_t* Chave;
    std::wstring Nome;
    DWORD Tipo = 0;
    std::optional<std::vector<BYTE>> Valor;
  };

  void Guardar(const wchar_t* AChave, const wchar_t* ANome) {
    TAnterior a{AChave, ANome, 0, std::nullopt};
    HKEY chave = nullptr;
    if (!RegOpenKeyExW(HKEY_CURRENT_USER, AChave, 0, KEY_READ, &chave)) {
      DWORD tamanho = 0;
      if (!RegQueryValueExW(chave, ANome, nullptr, &a.Tipo, nullptr, &tamanho)) {
        std::vector<BYTE> valor(tamanho);
        if (!RegQueryValueExW(chave, ANome, nullptr, &a.Tipo, valor.data(), &tamanho)) a.Valor = std::move(valor);
      }
      RegCloseKey(chave);
    }
    FAntes.push_back(std::move(a));
  }
  static void Gravar(const wchar_t* AChave, const wchar_t* ANome, DWORD ATipo, const void* ADados, DWORD ATamanho) {
    HKEY chave = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, AChave, 0, nullptr, 0, KEY_WRITE, nullptr, &chave, nullptr)) return;
    RegSetValueExW(chave, ANome, 0, ATipo, static_cast<const BYTE*>(ADados), ATamanho);
    RegCloseKey(chave);
  }
  static void GravarTexto(const wchar_t* AChave, const wchar_t* ANome, const std::string& AValor) {
    const std::wstring largo(AValor.begin(), AValor.end());
    Gravar(AChave, ANome, REG_SZ, largo.c_str(), DWORD((largo.size() + 1) * sizeof(wchar_t)));
  }

  std::vector<TAnterior> FAntes;
};

#else

class TProxyDoSistema {
public:
  TProxyDoSistema(const std::string& AProxy, const std::string& AExcecoes)
      : FHttp("http_proxy", ("http://" + AProxy).c_str()), FExcecoes("no_proxy", AExcecoes.c_str()) {}

private:
  TVariavelDeTeste FHttp;
  TVariavelDeTeste FExcecoes;
};

#endif

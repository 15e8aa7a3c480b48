#include <windows.h>

#include "plataforma/SistemaOperacional.h"
#include "plataforma/TextoWindows.h"

namespace {

// GetVersionEx answers with the version the program's manifest declares support for, not
// the system's own; the kernel's RtlGetVersion tells the truth.
bool VersaoVerdadeira(RTL_OSVERSIONINFOW& AVersao) {
  using TRtlGetVersion = LONG(WINAPI*)(RTL_OSVERSIONINFOW*);
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll) return false;
  const auto rtlGetVersion =
      reinterpret_cast<TRtlGetVersion>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  AVersao = {};
  AVersao.dwOSVersionInfoSize = sizeof(AVersao);
  return rtlGetVersion && rtlGetVersion(&AVersao) == 0;
}

std::string NomeDoProduto() {
  wchar_t nome[256] = {};
  DWORD tamanho = sizeof(nome);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", L"ProductName",
                   RRF_RT_REG_SZ, nullptr, nome, &tamanho) != ERROR_SUCCESS)
    return {};
  return LargoParaUtf8(nome);
}

// The processor of the system itself: a 32-bit program on 64-bit Windows is told the
// truth by GetNativeSystemInfo, where GetSystemInfo would describe its emulated world.
std::string MaquinaNativa() {
  SYSTEM_INFO si{};
  GetNativeSystemInfo(&si);
  switch (si.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_AMD64:
      return "AMD64";
    case PROCESSOR_ARCHITECTURE_ARM64:
      return "ARM64";
    case PROCESSOR_ARCHITECTURE_IA64:
      return "IA64";
    case PROCESSOR_ARCHITECTURE_INTEL:
      return "x86";
    case PROCESSOR_ARCHITECTURE_ARM:
      return "ARM";
    default:
      return {};
  }
}

// Windows 8 brought GetSystemTimePreciseAsFileTime to kernel32; its presence answers the
// question whatever version the system reports to this program.
bool TemExportDoWindows8() {
  const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  return kernel32 && GetProcAddress(kernel32, "GetSystemTimePreciseAsFileTime") != nullptr;
}

}  // namespace

TInfoSistema TSistemaOperacional::Info() {
  TInfoSistema info;
  info.Windows = true;
  RTL_OSVERSIONINFOW v;
  if (VersaoVerdadeira(v)) {
    info.Maior = v.dwMajorVersion;
    info.Menor = v.dwMinorVersion;
    info.Build = v.dwBuildNumber;
  }
  info.Kernel = std::to_string(info.Maior) + "." + std::to_string(info.Menor) + "." + std::to_string(info.Build);
  info.Maquina = MaquinaNativa();
  info.Sistema64 = Maquina64(info.Maquina);
  info.Windows8OuPosterior = TemExportDoWindows8();
  info.Nome = NomeDoProduto();
  if (info.Nome.empty()) info.Nome = "Windows";
  return info;
}

#include <windows.h>

#include <shellapi.h>
#include <tlhelp32.h>

#include "plataforma/AlcaWindows.h"
#include "plataforma/Processos.h"
#include "plataforma/TextoWindows.h"

namespace fs = std::filesystem;

namespace {

// The opened process's handle lives in the class's int: kernel handles carry 32 significant
// bits on 32- and 64-bit Windows alike, which is what HandleToLong/LongToHandle exist for.
HANDLE AlcaDe(int ADescritor) { return LongToHandle(ADescritor); }

constexpr int kSemDescritor = -1;

}  // namespace

// ---------------------------------------------------------------------------------------
// Snapshot and image path

std::optional<std::vector<TEntradaProcesso>> InstantaneoDeProcessos() {
  TAlca instantaneo(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!instantaneo.Valida()) return std::nullopt;
  std::vector<TEntradaProcesso> lista;
  PROCESSENTRY32W entrada{};
  entrada.dwSize = sizeof(entrada);
  for (BOOL ok = Process32FirstW(instantaneo.Get(), &entrada); ok; ok = Process32NextW(instantaneo.Get(), &entrada))
    lista.push_back({TIdProcesso(entrada.th32ProcessID), LargoParaUtf8(entrada.szExeFile)});
  return lista;
}

TIdProcesso ProcessoAtual() { return TIdProcesso(GetCurrentProcessId()); }

std::vector<std::string> ArgumentosDoProcessoAtual() {
  // The command line is split by the system's own rules (quotes, backslashes), in UTF-16,
  // so that arguments outside the ANSI code page arrive intact.
  int quantidade = 0;
  wchar_t** argumentos = CommandLineToArgvW(GetCommandLineW(), &quantidade);
  if (!argumentos) return {};
  std::vector<std::string> lista;
  for (int i = 1; i < quantidade; ++i) lista.push_back(LargoParaUtf8(argumentos[i]));
  LocalFree(argumentos);
  return lista;
}

// On Windows a program is its own image; no loader stands between the two.
bool EhCarregadorWine(const fs::path&) { return false; }

fs::path CaminhoDaImagem(TIdProcesso AId) {
  if (AId <= 0) return {};
  TAlca processo(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(AId)));
  if (!processo.Valida()) return {};
  std::wstring caminho(MAX_PATH, L'\0');
  for (;;) {
    DWORD tamanho = DWORD(caminho.size());
    if (QueryFullProcessImageNameW(processo.Get(), 0, caminho.data(), &tamanho)) {
      caminho.resize(tamanho);
      return fs::path(caminho);
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || caminho.size() > 32768) return {};
    caminho.resize(caminho.size() * 2);
  }
}

// A Windows drive path is already a path of this system.
fs::path CaminhoDoProgramaWine(const std::string& ACaminho, const fs::path&) {
  const fs::path caminho(ACaminho);
  if (ACaminho.empty() || !caminho.is_absolute()) return {};
  return caminho.lexically_normal();
}

// ---------------------------------------------------------------------------------------
// Opened processes

TResultado<TProcessoAberto> TProcessoAberto::AbrirNoSistema(TIdProcesso AId) {
  // The handle pins the process object: terminate and wait reach this process even after
  // its identifier is given to another.
  HANDLE processo = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(AId));
  if (!processo)
    return TResultado<TProcessoAberto>::Falha("não foi possível abrir o processo " + std::to_string(AId) + ": " +
                                              MensagemDoSistema(GetLastError()));
  return TResultado<TProcessoAberto>::Sucesso(TProcessoAberto(AId, HandleToLong(processo)));
}

void TProcessoAberto::FecharDescritor(int ADescritor) { CloseHandle(AlcaDe(ADescritor)); }

TStatus TProcessoAberto::TerminarNoSistema() {
  if (FDescritor == kSemDescritor) return TStatus::Falha("nenhum processo aberto");
  if (TerminateProcess(AlcaDe(FDescritor), 1)) return StatusOk();
  const DWORD erro = GetLastError();
  // Terminating a process that has ended is refused with "access denied": it counts.
  if (WaitForSingleObject(AlcaDe(FDescritor), 0) == WAIT_OBJECT_0) return StatusOk();
  return TStatus::Falha("não foi possível terminar o processo " + std::to_string(FId) + ": " + MensagemDoSistema(erro));
}

bool TProcessoAberto::EsperarFim(std::chrono::milliseconds ATempo) {
  if (FId <= 0 || FDescritor == kSemDescritor) return true;
  const auto ms = std::max<long long>(0, std::min<long long>(ATempo.count(), INFINITE - 1));
  return WaitForSingleObject(AlcaDe(FDescritor), DWORD(ms)) == WAIT_OBJECT_0;
}

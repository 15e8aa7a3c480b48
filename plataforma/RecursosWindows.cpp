#include <windows.h>

#include "plataforma/Recursos.h"
#include "plataforma/TextoWindows.h"

// RCDATA resources of the running executable. A resource's bytes are mapped with the image
// and stay valid for the life of the process; LoadResource and LockResource only give their
// address.
std::optional<TDadosRecurso> ProcurarRecurso(std::string_view ANome) {
  const HMODULE executavel = GetModuleHandleW(nullptr);
  const std::wstring nome = Utf8ParaLargo(ANome);
  if (nome.empty()) return std::nullopt;
  const HRSRC recurso = FindResourceW(executavel, nome.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (!recurso) return std::nullopt;
  const HGLOBAL carregado = LoadResource(executavel, recurso);
  const void* inicio = carregado ? LockResource(carregado) : nullptr;
  if (!inicio) return std::nullopt;
  return TDadosRecurso(static_cast<const std::uint8_t*>(inicio), SizeofResource(executavel, recurso));
}

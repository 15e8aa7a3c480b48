#pragma once
#include <filesystem>

#include "plataforma/Resultado.h"

// Starts a program detached from the caller, in a session of its own, and does not wait
// for it: the caller may end at once and the program goes on. The path is passed as one
// argument, never through a shell, so no character of it has a meaning of its own.
//   - a Windows executable (".exe", any letter case) runs through `wine` when Wine is
//     installed, otherwise it is handed to `xdg-open`;
//   - another file with execute permission runs directly;
//   - anything else is handed to `xdg-open`.
// The working folder stays the caller's; standard input and output go to /dev/null.
// Succeeds when the program (or the opener) was started; a failure, with the reason, when
// the file is missing or nothing could be started.
TStatus IniciarDesanexado(const std::filesystem::path& AArquivo);

// The system's half of IniciarDesanexado, for a path that names a regular file.
TStatus IniciarArquivoDesanexado(const std::filesystem::path& AArquivo);

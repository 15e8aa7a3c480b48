#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "plataforma/Resultado.h"

// Process list and control of other processes: what the run needs to close the family's
// programs before replacing their executables. Failures are results; a list or path that
// cannot be read is empty.

using TIdProcesso = int;

// One entry of a snapshot of the process list.
struct TEntradaProcesso {
  TIdProcesso Id = 0;
  std::string Nome;  // short name as the system lists it (may be truncated)
};

// The processes running at the moment of the call, in the system's order; none when the
// list cannot be read at all.
std::optional<std::vector<TEntradaProcesso>> InstantaneoDeProcessos();

// Identifier of the calling process.
TIdProcesso ProcessoAtual();

// Command-line arguments of the calling process, without the program path.
std::vector<std::string> ArgumentosDoProcessoAtual();

// Full path of the program a process runs, or empty when it cannot be read (process gone,
// no permission, zombie). For a program run by Wine this is the program's own file, not
// the Wine loader.
std::filesystem::path CaminhoDaImagem(TIdProcesso AId);

// An opened process: terminate and wait refer to the process that was opened, even if its
// identifier is reused after it ends. Move-only; closes its descriptor.
class TProcessoAberto {
public:
  // A failure, with the system's message, when no process has that identifier or it is not
  // ours to control.
  static TResultado<TProcessoAberto> Abrir(TIdProcesso AId);

  TProcessoAberto(TProcessoAberto&& AOutro) noexcept;
  TProcessoAberto& operator=(TProcessoAberto&& AOutro) noexcept;
  TProcessoAberto(const TProcessoAberto&) = delete;
  TProcessoAberto& operator=(const TProcessoAberto&) = delete;
  ~TProcessoAberto();

  TIdProcesso Id() const { return FId; }

  // Hard kill: the process gets no chance to clean up. Succeeds when the signal was delivered
  // (a process that already ended counts as terminated).
  TStatus Terminar();

  // Waits up to ATempo for the process to end. True when it ended (an exited process whose
  // parent has not collected it yet counts as ended).
  bool EsperarFim(std::chrono::milliseconds ATempo);

private:
  TProcessoAberto(TIdProcesso AId, int ADescritor) : FId(AId), FDescritor(ADescritor) {}

  // The system's halves of Abrir and Terminar, for a valid identifier; and how a descriptor
  // other than -1 is closed.
  static TResultado<TProcessoAberto> AbrirNoSistema(TIdProcesso AId);
  TStatus TerminarNoSistema();
  static void FecharDescritor(int ADescritor);

  TIdProcesso FId = 0;
  int FDescritor = -1;  // process descriptor; -1 where the kernel offers none
};

// Maps the program path that Wine shows for a process to a path of this system: a Windows
// drive path ("C:\dir\prog.exe") goes through the drive links of the Wine prefix
// (APrefixo/dosdevices), with letter case resolved like Wine does; an absolute Linux path
// is kept. Empty when the path cannot be mapped.
std::filesystem::path CaminhoDoProgramaWine(const std::string& ACaminho, const std::filesystem::path& APrefixo);

// True when an image path is one of Wine's loaders, so that the process runs a Windows
// program whose path is in its command line.
bool EhCarregadorWine(const std::filesystem::path& AImagem);

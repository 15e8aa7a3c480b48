#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "plataforma/Processos.h"

#include "atualizacao/ArquivosInfo.h"

class TPrograma;

// The update run's free functions: closing the programs about to be replaced, backups of
// their executables, extraction of packages, reopening at the end, and the small queries
// the main window makes (forced product, published version, title). None of them raises;
// failures come back as neutral results (false, empty, none, 0).
//
// Paths are full paths. The functions that work on "the folder" use the folder of the
// updater's own executable; the overloads that take a folder exist for callers (and
// tests) that run elsewhere.

// Folder of the updater's own executable, which is the folder of the updated programs.
std::filesystem::path PastaDoAtualizador();

// ---------------------------------------------------------------------------------------
// Processes

// Path of the program a process runs, or empty.
std::string CaminhoDoProcesso(TIdProcesso AId);
// Whether the process runs an executable of the product (its stored or its normalised
// product name, ignoring ASCII letter case).
bool ProcessoDoProduto(TIdProcesso AId, const std::string& AProduto);
// Products that must close together with AProduto.
std::vector<std::string> ProgramasCompanheiros(const std::string& AProduto);
// Kills every running process of the product (companions first), except the caller's own;
// true when some process was terminated. With a wait set (EsperaParaFechar), each process is
// first asked to close and is killed only when it has not ended within the wait.
bool FecharProcessosDoProduto(const std::string& AProduto);
// Seconds a program is given to close when asked, from ORBANTA_ESPERA_FECHAR; 0 (the
// default, and for anything that is not a whole number of seconds) = killed without asking.
int EsperaParaFechar();
// Asks the process's windows to close and waits up to ASegundos for it to end; true when it
// ended. A process with no window to ask is not waited for.
bool PedirParaFechar(TProcessoAberto& AProcesso, int ASegundos);

// Products of which this run terminated a process: upper-cased, trimmed, sorted, once each.
void LembrarFechado(const std::string& AProduto);
bool FoiFechado(const std::string& AProduto);
std::vector<std::string> ProgramasFechados();

// ---------------------------------------------------------------------------------------
// Backups and packages

// Moves the executable to its backup name ("Frente.exe_OrbantaFrente_855", then "_1" up
// to "_999"); the backup path, or empty when no backup was made.
std::string RenomearParaBackup(const std::string& AArquivo);
// Moves a backup back to its executable's name when that name is free.
bool RestaurarBackup(const std::string& ABackup);
// Whether a file name is that of a backup.
bool EhArquivoDeBackup(const std::string& ANome);
// Whether a file named like a backup holds what its name says: a family executable whose
// version information gives the product and version the name carries (as RenomearParaBackup
// wrote it, with or without the counter).
struct TBackupConferido {
  bool Confere = false;
  int Versao = 0;          // of the file, when it matches
  long long Contador = 0;  // "_3" after the version; 0 without one
  std::string Conteudo;    // when it does not match: what the file is, for the log
};
TBackupConferido ConferirBackup(const std::filesystem::path& ABackup);
// A file named like a backup that is not one: left in the folder, and said in the log.
struct TBackupIgnorado {
  std::string Nome;      // the file's name
  std::string Conteudo;  // what it holds (TBackupConferido::Conteudo)
};
// Deals with the backups that earlier runs left in the folder. A backup whose executable
// name is free is put back (a run stopped between the backup and the extraction must not
// lose the program); every other backup is deleted. Only files that ConferirBackup confirms
// count: the others are left alone and returned.
std::vector<TBackupIgnorado> LimparBackups();
std::vector<TBackupIgnorado> LimparBackups(const std::filesystem::path& APasta);
// Puts right what a run killed part-way (power cut, kill -9) left, before the next run looks
// at the folder: the backups as LimparBackups does (its answer is returned), the temporary
// files of an interrupted extraction (".extraindo-" and six characters, beside the files of
// a package: in the folder and its subfolders), the package named by an install's note
// (TNotaDeInstalacao), the executables extracted for the package check (the files of the
// temporary extraction folder), and, under the download's own names, the packages left in
// the folder and the partial downloads that can never be continued (TDownloadParcial::Limpar),
// and the executables a delta produced (TDeltaExecutavel::Limpar). Files of other names are
// never touched.
std::vector<TBackupIgnorado> LimparRestosDeExecucao(const std::filesystem::path& APasta);
std::vector<TBackupIgnorado> LimparRestosDeExecucao(const std::filesystem::path& APasta,
                                                    const std::filesystem::path& APastaExtracao);
// While a package is being installed, a note beside it names it: a run killed between the
// backup and the package's deletion leaves the note, and the next run's clean-up
// (LimparRestosDeExecucao) deletes the package it names, which nothing else would ever take
// away once its program is current. The note goes when the object does.
class TNotaDeInstalacao {
public:
  explicit TNotaDeInstalacao(const std::filesystem::path& APacote);
  ~TNotaDeInstalacao();
  TNotaDeInstalacao(const TNotaDeInstalacao&) = delete;
  TNotaDeInstalacao& operator=(const TNotaDeInstalacao&) = delete;

  static constexpr const char* kNome = ".instalando";

private:
  std::filesystem::path FNota;
};

// Extracts a package over the folder and deletes it. False, with nothing of the package
// written, when the archive is unreadable, damaged, has an entry that would land outside
// the folder, or has two entries for one file. An entry is written under the name the
// folder already has for it ignoring letter case, as on Windows; ANomesAfastados are names
// of files moved aside just before (the executable, to its backup) that count as there.
bool ExtrairPacote(const std::string& APacote);
bool ExtrairPacote(const std::string& APacote, const std::filesystem::path& APasta,
                   const std::vector<std::string>& ANomesAfastados = {});

// Starts a program detached from the updater; true when it was started.
bool ReabrirPrograma(const std::string& AArquivo);
// Starts again, in list order, each program whose product was closed during this run
// (under the executable name its record gives, when that names a program of the same
// product in the folder, else its own file); the number started.
int ReabrirProgramas(const TListaArquivos* AArquivos);
int ReabrirProgramas(const TListaArquivos* AArquivos, const std::filesystem::path& APasta);

// ---------------------------------------------------------------------------------------
// Queries of the main window

// The product named with "/FORCAR:" among the arguments, or empty.
std::string LerProdutoForcado();
std::string LerProdutoForcado(const std::vector<std::string>& AArgumentos);

// The record the version service publishes for the product (owned by the caller), or none.
// Address and credentials come from ORBANTA_VERSOES_URL, ORBANTA_VERSOES_USUARIO and
// ORBANTA_VERSOES_SENHA.
std::unique_ptr<TPrograma> ConsultarVersaoPublicada(const std::string& AProduto);
// The same, with the reason the user must see when the request could not reach the service
// (a proxy refusing it) in AMotivo; empty otherwise, a missing record included.
std::unique_ptr<TPrograma> ConsultarVersaoPublicada(const std::string& AProduto, std::string& AMotivo);

// Appends " - " and the version number of the updater's own executable to the caption
// (" - 0" when it has no version information).
void AjustarTitulo(std::string& ATitulo);

#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "plataforma/Bytes.h"
#include "plataforma/Resultado.h"

// A file opened for reading, shared with any other reader or writer. Reads are positioned,
// so one open file serves the scattered small reads of a header parser without seeking,
// and it counts the bytes it delivered (what a benchmark of such a parser wants to know).
class TArquivoLeitura {
public:
  static TResultado<TArquivoLeitura> Criar(const std::filesystem::path& ACaminho);

  TArquivoLeitura(TArquivoLeitura&& AOutro) noexcept;
  TArquivoLeitura& operator=(TArquivoLeitura&& AOutro) noexcept;
  TArquivoLeitura(const TArquivoLeitura&) = delete;
  TArquivoLeitura& operator=(const TArquivoLeitura&) = delete;
  ~TArquivoLeitura();

  std::uint64_t Tamanho() const { return FTamanho; }

  // Up to ATamanho bytes from APosicao; fewer only at the end of the file.
  TResultado<TBytes> Ler(std::uint64_t APosicao, std::size_t ATamanho) const;

  std::uint64_t BytesLidos() const { return FBytesLidos; }

private:
  TArquivoLeitura(int ADescritor, std::uint64_t ATamanho) : FDescritor(ADescritor), FTamanho(ATamanho) {}
  // The system's halves: up to ATamanho bytes at APosicao into ADestino, how many came (fewer
  // only at the end of the file); and how the descriptor, when there is one, is closed.
  TResultado<std::size_t> LerNoSistema(std::uint64_t APosicao, std::uint8_t* ADestino, std::size_t ATamanho) const;
  void Fechar();

  int FDescritor = -1;
  std::uint64_t FTamanho = 0;
  mutable std::uint64_t FBytesLidos = 0;
};

// What the files this program writes may be, whatever the process's umask (desktop users
// with a private group run with 002, which would leave every new file writable by the group).
// A stricter umask still narrows them.
enum class TModoArquivo {
  Comum,       // read by all, written by the owner (0644)
  Executavel,  // a program or library: read and run by all, written by the owner (0755)
};

struct TEntradaDePasta {
  std::string Nome;  // name only, without the folder
  bool Pasta = false;
};

// Files and folders. Every operation reports failure as a result (with the system's
// message); none throws.
class TArquivos {
public:
  TArquivos() = delete;

  // A regular file (symbolic links followed). Folders, devices and pipes are not files here.
  static bool ExisteArquivo(const std::filesystem::path& ACaminho);
  static bool ExistePasta(const std::filesystem::path& ACaminho);

  // The first ATamanho bytes of the file, or all of it when shorter.
  static TResultado<TBytes> LerInicio(const std::filesystem::path& ACaminho, std::size_t ATamanho);
  static TResultado<TBytes> LerTudo(const std::filesystem::path& ACaminho);

  // Writes the whole file under a temporary name in the same folder and renames it into
  // place, so a reader never sees half a file and an old file is replaced only by a
  // complete new one. The file is created with its mode (see TModoArquivo).
  static TStatus GravarTudo(const std::filesystem::path& ACaminho, const TBytes& ADados,
                            TModoArquivo AModo = TModoArquivo::Comum);
  // The temporary name GravarTudo writes under is ".NAME.DIGITS.tmp"; a process killed before
  // the rename leaves it behind. For such a name, the NAME it was for; otherwise empty.
  static std::string DestinoDoTemporario(const std::string& ANome);
  static TStatus GravarTexto(const std::filesystem::path& ACaminho, const std::string& ATexto);

  // Appends to the file, creating it (with the mode of a TModoArquivo::Comum file) when missing.
  static TStatus Anexar(const std::filesystem::path& ACaminho, const std::string& ATexto);

  // Creates one folder, as CriarPastas would; fails when anything exists under that name.
  static TStatus CriarPasta(const std::filesystem::path& ACaminho);
  // Creates the folder and every missing parent, each one readable by all and changed by its
  // owner alone. Folders that exist already are left as they are.
  static TStatus CriarPastas(const std::filesystem::path& ACaminho);

  // Creates ABase when missing (as CriarPastas does), then each folder of ARelativo under it,
  // and makes sure no one but the user (or the administrator) can change any folder of
  // ARelativo: one of the user's own that group or others may write is closed to them; one of
  // another owner, or one that is a symbolic link, is refused. For folders that will hold code
  // the process loads. ABase itself is not judged (a shared temporary folder is writable by
  // all).
  static TStatus PrepararPastasProtegidas(const std::filesystem::path& ABase, const std::filesystem::path& ARelativo);

  // Creates the folder when missing and makes sure it is one the current user alone
  // controls: a real folder (not a symbolic link) owned by the user. For fixed-name
  // folders under a temporary folder that other users share.
  static TStatus PrepararPastaPropria(const std::filesystem::path& ACaminho);

  static TStatus Excluir(const std::filesystem::path& ACaminho);
  // rename(2): atomic within one file system, replaces an existing target file.
  static TStatus Renomear(const std::filesystem::path& ADe, const std::filesystem::path& APara);

  // Entries in the order the file system lists them, without "." and "..".
  static TResultado<std::vector<TEntradaDePasta>> ListarPasta(const std::filesystem::path& APasta);

  // A C stream over the file, with fopen's modes, for writers that want stdio's buffering;
  // the caller owns it (fclose). The path reaches the system as it is, whatever its
  // characters. A file it creates has the mode of a TModoArquivo::Comum file. Null on
  // failure, with errno set.
  static std::FILE* AbrirFluxo(const std::filesystem::path& ACaminho, const char* AModo);

  // Full path of the running executable.
  static std::filesystem::path CaminhoDoExecutavel();

private:
  // Where GravarTudo writes before the rename: beside ACaminho, under the name
  // DestinoDoTemporario recognises.
  static std::filesystem::path CaminhoDoTemporario(const std::filesystem::path& ACaminho);

  // One folder of PrepararPastasProtegidas: created when missing, then judged and closed as
  // that call says. The system's half of it.
  static TStatus PrepararPastaProtegida(const std::filesystem::path& ACaminho);
};

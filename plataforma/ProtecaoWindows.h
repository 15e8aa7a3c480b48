// Who may change a file or folder on Windows. Folders that hold code the process loads sit
// under ProgramData, which every user of the machine may write into: such a folder must let
// only its user, SYSTEM and the Administrators change it, as mode 0755 does on Linux.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "plataforma/Resultado.h"

// The user the calling process runs as (a TOKEN_USER in a buffer of its own), or null; and
// its SID, which lives in that buffer.
std::unique_ptr<std::uint8_t[]> UsuarioDoProcesso();
PSID SidDoUsuario(const std::unique_ptr<std::uint8_t[]>& AUsuario);

// What the owner and the access list of one object say.
struct TJulgamentoDeAcesso {
  bool DoUsuario = false;      // owned by the user the process runs as
  bool DonoConfiavel = false;  // owned by that user, by SYSTEM or by the Administrators
  bool Aberto = false;         // someone else (or no access list at all) may change it
};

// The object behind the handle (opened with READ_CONTROL).
TResultado<TJulgamentoDeAcesso> JulgarAcesso(HANDLE AObjeto);

// The access list of our folders, inherited by what is created in them: full control for the
// user, SYSTEM and the Administrators, reading and running for the machine's users, and
// nothing inherited from the parent folder (ProgramData lets every user add files).
class TDescritorProtegido {
public:
  static TResultado<TDescritorProtegido> Criar();

  SECURITY_ATTRIBUTES* Atributos() { return &FAtributos; }
  // Replaces the access list of an object of ours (opened with WRITE_DAC) with this one.
  TStatus Aplicar(HANDLE AObjeto) const;

private:
  explicit TDescritorProtegido(PSECURITY_DESCRIPTOR ADescritor);

  std::unique_ptr<void, decltype(&LocalFree)> FDescritor;
  SECURITY_ATTRIBUTES FAtributos{};
};

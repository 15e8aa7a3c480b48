/*
 * Judges and sets who may change a file or folder. JulgarAcesso compares an object's owner and
 * access list with the process user, and reports whether the owner is trusted and whether any
 * entry lets another account change the object. TDescritorProtegido builds a protected list from
 * SDDL naming that user; Atributos hands it to object creation and Aplicar copies it onto an
 * existing object.
 */
#include "plataforma/ProtecaoWindows.h"

#include <aclapi.h>
#include <sddl.h>

#include "plataforma/AlcaWindows.h"
#include "plataforma/TextoWindows.h"

namespace {

// Every right that changes the object, its contents or who may touch it.
constexpr ACCESS_MASK kAlteracao = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES |
                                   FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL |
                                   MAXIMUM_ALLOWED;

using TLocal = std::unique_ptr<void, decltype(&LocalFree)>;

// Only the process user, LocalSystem and the Administrators group SID pass; an administrator's own
// account SID does not.
bool Confiavel(PSID ASid, PSID AUsuario) {
  return EqualSid(ASid, AUsuario) || IsWellKnownSid(ASid, WinLocalSystemSid) ||
         IsWellKnownSid(ASid, WinBuiltinAdministratorsSid);
}

// Whether an entry that applies to the object itself lets someone other than the trusted
// three change it. Entries of kinds that carry more than a mask and a SID are taken as
// opening it, whoever they name.
bool EntradaAbre(const ACE_HEADER* AEntrada, PSID AUsuario) {
  // Inherit-only entries only pass down to children and grant nothing on this object.
  if (AEntrada->AceFlags & INHERIT_ONLY_ACE) return false;
  switch (AEntrada->AceType) {
    case ACCESS_ALLOWED_ACE_TYPE:
    case ACCESS_ALLOWED_CALLBACK_ACE_TYPE: {
      const auto* e = reinterpret_cast<const ACCESS_ALLOWED_ACE*>(AEntrada);
      // The SID follows the mask at SidStart; reading or running alone, like the FRFX granted to
      // Users below, keeps the object closed.
      return (e->Mask & kAlteracao) != 0 && !Confiavel(PSID(&e->SidStart), AUsuario);
    }
    case ACCESS_ALLOWED_OBJECT_ACE_TYPE:
    case ACCESS_ALLOWED_CALLBACK_OBJECT_ACE_TYPE:
      return (reinterpret_cast<const ACCESS_ALLOWED_OBJECT_ACE*>(AEntrada)->Mask & kAlteracao) != 0;
    default:
      return false;  // denials and audit entries open nothing
  }
}

}  // namespace

std::unique_ptr<std::uint8_t[]> UsuarioDoProcesso() {
  HANDLE bruto = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &bruto)) return nullptr;
  TAlca token(bruto);
  DWORD tamanho = 0;
  // This call only sizes the buffer: it fails and sets tamanho to the bytes TOKEN_USER and its SID
  // need; zero means the token could not be queried.
  GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &tamanho);
  if (tamanho == 0) return nullptr;
  auto dados = std::make_unique<std::uint8_t[]>(tamanho);
  if (!GetTokenInformation(token.Get(), TokenUser, dados.get(), tamanho, &tamanho)) return nullptr;
  return dados;
}

PSID SidDoUsuario(const std::unique_ptr<std::uint8_t[]>& AUsuario) {
  return reinterpret_cast<TOKEN_USER*>(AUsuario.get())->User.Sid;
}

TResultado<TJulgamentoDeAcesso> JulgarAcesso(HANDLE AObjeto) {
  using R = TResultado<TJulgamentoDeAcesso>;
  const auto usuario = UsuarioDoProcesso();
  if (!usuario) return R::Falha("não foi possível ler o usuário: " + MensagemDoSistema(GetLastError()));
  PSID dono = nullptr;
  PACL lista = nullptr;
  PSECURITY_DESCRIPTOR bruto = nullptr;
  const DWORD erro = GetSecurityInfo(AObjeto, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                     &dono, nullptr, &lista, nullptr, &bruto);
  if (erro != ERROR_SUCCESS) return R::Falha("não foi possível ler o acesso: " + MensagemDoSistema(erro));
  // dono and lista point into this block, so it must outlive their last use below.
  const TLocal descritor(bruto, &LocalFree);
  const PSID eu = SidDoUsuario(usuario);
  TJulgamentoDeAcesso j;
  j.DoUsuario = dono && EqualSid(dono, eu);
  j.DonoConfiavel = dono && Confiavel(dono, eu);
  // No access list at all lets everyone do everything.
  j.Aberto = lista == nullptr;
  // Scanning stops at the first opening entry; a present list with zero entries leaves Aberto
  // false, since it grants nobody anything.
  for (DWORD i = 0; lista && i < lista->AceCount && !j.Aberto; ++i) {
    void* entrada = nullptr;
    if (!GetAce(lista, i, &entrada))
      return R::Falha("não foi possível ler o acesso: " + MensagemDoSistema(GetLastError()));
    j.Aberto = EntradaAbre(static_cast<const ACE_HEADER*>(entrada), eu);
  }
  return R::Sucesso(j);
}

TDescritorProtegido::TDescritorProtegido(PSECURITY_DESCRIPTOR ADescritor) : FDescritor(ADescritor, &LocalFree) {
  // lpSecurityDescriptor points into FDescritor's block, so Atributos stays valid as long as this
  // object; handles created with it are not inherited by child processes.
  FAtributos.nLength = sizeof(FAtributos);
  FAtributos.lpSecurityDescriptor = ADescritor;
  FAtributos.bInheritHandle = FALSE;
}

TResultado<TDescritorProtegido> TDescritorProtegido::Criar() {
  using R = TResultado<TDescritorProtegido>;
  const auto usuario = UsuarioDoProcesso();
  wchar_t* textoSid = nullptr;
  if (!usuario || !ConvertSidToStringSidW(SidDoUsuario(usuario), &textoSid))
    return R::Falha("não foi possível ler o usuário: " + MensagemDoSistema(GetLastError()));
  const TLocal liberarSid(textoSid, &LocalFree);
  // P: protected, nothing inherited from above; OICI: passed on to files and folders inside.
  const std::wstring sddl =
      std::wstring(L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;") + textoSid + L")(A;OICI;FRFX;;;BU)";
  PSECURITY_DESCRIPTOR descritor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descritor, nullptr))
    return R::Falha("não foi possível montar o acesso: " + MensagemDoSistema(GetLastError()));
  return R::Sucesso(TDescritorProtegido(descritor));
}

TStatus TDescritorProtegido::Aplicar(HANDLE AObjeto) const {
  BOOL presente = FALSE, padrao = FALSE;
  PACL lista = nullptr;
  // SetSecurityInfo takes the list, not the descriptor, so it is pulled out of the one Criar
  // built.
  if (!GetSecurityDescriptorDacl(FDescritor.get(), &presente, &lista, &padrao))
    return TStatus::Falha(MensagemDoSistema(GetLastError()));
  // The protected flag stops the parent's inheritable entries from being merged in, as P does in
  // the SDDL; owner and group stay as they are.
  const DWORD erro =
      SetSecurityInfo(AObjeto, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                      nullptr, lista, nullptr);
  if (erro != ERROR_SUCCESS) return TStatus::Falha(MensagemDoSistema(erro));
  return StatusOk();
}

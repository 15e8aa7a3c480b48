#include "plataforma/AssinaturaEd25519.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "plataforma/DescritorLinux.h"

namespace {

struct TLiberaChave {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using TChave = std::unique_ptr<EVP_PKEY, TLiberaChave>;

struct TLiberaContexto {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using TContexto = std::unique_ptr<EVP_MD_CTX, TLiberaContexto>;

// A read-only view of a whole file. Pure Ed25519 hashes the message twice when signing and
// needs all of it at once when verifying, so a package is mapped rather than read into
// memory of our own.
class TMapaDeArquivo {
public:
  static TResultado<std::unique_ptr<TMapaDeArquivo>> Criar(const std::filesystem::path& ACaminho) {
    TDescritor fd(::open(ACaminho.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) return TResultado<std::unique_ptr<TMapaDeArquivo>>::Falha(std::strerror(errno));
    struct stat s {};
    if (::fstat(fd.Get(), &s) != 0 || !S_ISREG(s.st_mode))
      return TResultado<std::unique_ptr<TMapaDeArquivo>>::Falha("não é um arquivo comum");
    std::unique_ptr<TMapaDeArquivo> mapa(new TMapaDeArquivo());
    mapa->FTamanho = std::size_t(s.st_size);
    if (mapa->FTamanho > 0) {
      void* p = ::mmap(nullptr, mapa->FTamanho, PROT_READ, MAP_PRIVATE, fd.Get(), 0);
      if (p == MAP_FAILED) return TResultado<std::unique_ptr<TMapaDeArquivo>>::Falha(std::strerror(errno));
      mapa->FDados = static_cast<const std::uint8_t*>(p);
    }
    return TResultado<std::unique_ptr<TMapaDeArquivo>>::Sucesso(std::move(mapa));
  }
  ~TMapaDeArquivo() {
    if (FDados) ::munmap(const_cast<std::uint8_t*>(FDados), FTamanho);
  }
  TMapaDeArquivo(const TMapaDeArquivo&) = delete;
  TMapaDeArquivo& operator=(const TMapaDeArquivo&) = delete;

  // Never null: an empty file is an empty message.
  const std::uint8_t* Dados() const { return FDados ? FDados : &FVazio; }
  std::size_t Tamanho() const { return FTamanho; }

private:
  TMapaDeArquivo() = default;
  const std::uint8_t* FDados = nullptr;
  std::size_t FTamanho = 0;
  std::uint8_t FVazio = 0;
};

std::string ErroDaBiblioteca() {
  const unsigned long codigo = ERR_get_error();
  ERR_clear_error();
  if (codigo == 0) return "falha da biblioteca de criptografia";
  char texto[256];
  ERR_error_string_n(codigo, texto, sizeof texto);
  return texto;
}

bool ConfereBytes(const TBytes& AChave, const TBytes& AAssinatura, const std::uint8_t* AMensagem,
                  std::size_t ATamanho) {
  if (AChave.size() != TAssinaturaEd25519::kTamanhoChave ||
      AAssinatura.size() != TAssinaturaEd25519::kTamanhoAssinatura)
    return false;
  TChave chave(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, AChave.data(), AChave.size()));
  TContexto contexto(EVP_MD_CTX_new());
  const bool confere =
      chave && contexto && EVP_DigestVerifyInit(contexto.get(), nullptr, nullptr, nullptr, chave.get()) == 1 &&
      EVP_DigestVerify(contexto.get(), AAssinatura.data(), AAssinatura.size(), AMensagem, ATamanho) == 1;
  // A signature that does not verify leaves an error queued; it must not leak into the
  // next caller's report.
  ERR_clear_error();
  return confere;
}

TResultado<TBytes> AssinarBytes(const TBytes& APrivada, const std::uint8_t* AMensagem, std::size_t ATamanho) {
  if (APrivada.size() != TAssinaturaEd25519::kTamanhoChave)
    return TResultado<TBytes>::Falha("a chave privada não tem 32 bytes");
  TChave chave(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, APrivada.data(), APrivada.size()));
  TContexto contexto(EVP_MD_CTX_new());
  TBytes assinatura(TAssinaturaEd25519::kTamanhoAssinatura);
  std::size_t tamanho = assinatura.size();
  if (!chave || !contexto || EVP_DigestSignInit(contexto.get(), nullptr, nullptr, nullptr, chave.get()) != 1 ||
      EVP_DigestSign(contexto.get(), assinatura.data(), &tamanho, AMensagem, ATamanho) != 1 ||
      tamanho != assinatura.size())
    return TResultado<TBytes>::Falha(ErroDaBiblioteca());
  return TResultado<TBytes>::Sucesso(std::move(assinatura));
}

TResultado<TBytes> ChaveCrua(EVP_PKEY* AChave, bool APrivada) {
  TBytes bytes(TAssinaturaEd25519::kTamanhoChave);
  std::size_t tamanho = bytes.size();
  const int ok = APrivada ? EVP_PKEY_get_raw_private_key(AChave, bytes.data(), &tamanho)
                          : EVP_PKEY_get_raw_public_key(AChave, bytes.data(), &tamanho);
  if (ok != 1 || tamanho != bytes.size()) return TResultado<TBytes>::Falha(ErroDaBiblioteca());
  return TResultado<TBytes>::Sucesso(std::move(bytes));
}

}  // namespace

bool TAssinaturaEd25519::Confere(const TBytes& AChavePublica, const TBytes& AAssinatura, const TBytes& AMensagem) {
  static const std::uint8_t vazio = 0;
  return ConfereBytes(AChavePublica, AAssinatura, AMensagem.empty() ? &vazio : AMensagem.data(), AMensagem.size());
}

bool TAssinaturaEd25519::Confere(const TBytes& AChavePublica, const TBytes& AAssinatura,
                                 const std::filesystem::path& AArquivo) {
  auto mapa = TMapaDeArquivo::Criar(AArquivo);
  if (!mapa) return false;
  return ConfereBytes(AChavePublica, AAssinatura, mapa.Valor()->Dados(), mapa.Valor()->Tamanho());
}

TResultado<TAssinaturaEd25519::TParDeChaves> TAssinaturaEd25519::GerarPar() {
  TChave chave(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
  if (!chave) return TResultado<TParDeChaves>::Falha(ErroDaBiblioteca());
  auto publica = ChaveCrua(chave.get(), false);
  auto privada = ChaveCrua(chave.get(), true);
  if (!publica) return TResultado<TParDeChaves>::Falha(publica.Erro());
  if (!privada) return TResultado<TParDeChaves>::Falha(privada.Erro());
  return TResultado<TParDeChaves>::Sucesso({std::move(publica).Valor(), std::move(privada).Valor()});
}

TResultado<TBytes> TAssinaturaEd25519::Assinar(const TBytes& AChavePrivada, const TBytes& AMensagem) {
  static const std::uint8_t vazio = 0;
  return AssinarBytes(AChavePrivada, AMensagem.empty() ? &vazio : AMensagem.data(), AMensagem.size());
}

TResultado<TBytes> TAssinaturaEd25519::Assinar(const TBytes& AChavePrivada, const std::filesystem::path& AArquivo) {
  auto mapa = TMapaDeArquivo::Criar(AArquivo);
  if (!mapa) return TResultado<TBytes>::Falha(mapa.Erro());
  return AssinarBytes(AChavePrivada, mapa.Valor()->Dados(), mapa.Valor()->Tamanho());
}

TResultado<TBytes> TAssinaturaEd25519::ChavePublicaDe(const TBytes& AChavePrivada) {
  if (AChavePrivada.size() != kTamanhoChave) return TResultado<TBytes>::Falha("a chave privada não tem 32 bytes");
  TChave chave(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, AChavePrivada.data(), AChavePrivada.size()));
  if (!chave) return TResultado<TBytes>::Falha(ErroDaBiblioteca());
  return ChaveCrua(chave.get(), false);
}

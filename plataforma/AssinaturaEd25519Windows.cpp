#include "plataforma/AssinaturaEd25519.h"

// Windows's own cryptography (CNG) has no Ed25519: libsodium, cross-built with the program,
// does it there.
#define SODIUM_STATIC 1
#include <sodium.h>

#include <memory>

#include "plataforma/AlcaWindows.h"
#include "plataforma/TextoWindows.h"

namespace {

// The library sets itself up once; a failure there (no random source) fails every call.
bool Pronta() {
  static const bool pronta = sodium_init() >= 0;
  return pronta;
}

const char* const KSemBiblioteca = "a biblioteca de criptografia não pôde ser iniciada";

// A read-only view of a whole file. Pure Ed25519 needs all of the message at once, so a
// package is mapped rather than read into memory of our own.
class TMapaDeArquivo {
public:
  static std::unique_ptr<TMapaDeArquivo> Criar(const std::filesystem::path& ACaminho) {
    TAlca arquivo(CreateFileW(ACaminho.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!arquivo.Valida() || GetFileType(arquivo.Get()) != FILE_TYPE_DISK) return nullptr;
    LARGE_INTEGER tamanho{};
    if (!GetFileSizeEx(arquivo.Get(), &tamanho) || std::uint64_t(tamanho.QuadPart) > SIZE_MAX) return nullptr;
    std::unique_ptr<TMapaDeArquivo> mapa(new TMapaDeArquivo());
    mapa->FTamanho = std::size_t(tamanho.QuadPart);
    // An empty file cannot be mapped; it is an empty message.
    if (mapa->FTamanho == 0) return mapa;
    TAlca secao(CreateFileMappingW(arquivo.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!secao.Valida()) return nullptr;
    mapa->FDados = static_cast<const std::uint8_t*>(MapViewOfFile(secao.Get(), FILE_MAP_READ, 0, 0, 0));
    if (!mapa->FDados) return nullptr;
    return mapa;
  }
  ~TMapaDeArquivo() {
    if (FDados) UnmapViewOfFile(FDados);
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

// The library's secret key is the 32-byte seed followed by the public key.
struct TChaveSecreta {
  std::uint8_t Publica[crypto_sign_PUBLICKEYBYTES];
  std::uint8_t Secreta[crypto_sign_SECRETKEYBYTES];
  ~TChaveSecreta() { sodium_memzero(Secreta, sizeof Secreta); }
};

bool DaSemente(const TBytes& APrivada, TChaveSecreta& AChave) {
  return APrivada.size() == TAssinaturaEd25519::kTamanhoChave &&
         crypto_sign_seed_keypair(AChave.Publica, AChave.Secreta, APrivada.data()) == 0;
}

bool ConfereBytes(const TBytes& AChave, const TBytes& AAssinatura, const std::uint8_t* AMensagem,
                  std::size_t ATamanho) {
  if (!Pronta() || AChave.size() != crypto_sign_PUBLICKEYBYTES || AAssinatura.size() != crypto_sign_BYTES) return false;
  return crypto_sign_verify_detached(AAssinatura.data(), AMensagem, ATamanho, AChave.data()) == 0;
}

TResultado<TBytes> AssinarBytes(const TBytes& APrivada, const std::uint8_t* AMensagem, std::size_t ATamanho) {
  if (!Pronta()) return TResultado<TBytes>::Falha(KSemBiblioteca);
  TChaveSecreta chave;
  if (!DaSemente(APrivada, chave)) return TResultado<TBytes>::Falha("a chave privada não tem 32 bytes");
  TBytes assinatura(crypto_sign_BYTES);
  unsigned long long tamanho = 0;
  if (crypto_sign_detached(assinatura.data(), &tamanho, AMensagem, ATamanho, chave.Secreta) != 0 ||
      tamanho != assinatura.size())
    return TResultado<TBytes>::Falha("falha da biblioteca de criptografia");
  return TResultado<TBytes>::Sucesso(std::move(assinatura));
}

}  // namespace

bool TAssinaturaEd25519::Confere(const TBytes& AChavePublica, const TBytes& AAssinatura, const TBytes& AMensagem) {
  static const std::uint8_t vazio = 0;
  return ConfereBytes(AChavePublica, AAssinatura, AMensagem.empty() ? &vazio : AMensagem.data(), AMensagem.size());
}

bool TAssinaturaEd25519::Confere(const TBytes& AChavePublica, const TBytes& AAssinatura,
                                 const std::filesystem::path& AArquivo) {
  const auto mapa = TMapaDeArquivo::Criar(AArquivo);
  return mapa && ConfereBytes(AChavePublica, AAssinatura, mapa->Dados(), mapa->Tamanho());
}

TResultado<TAssinaturaEd25519::TParDeChaves> TAssinaturaEd25519::GerarPar() {
  if (!Pronta()) return TResultado<TParDeChaves>::Falha(KSemBiblioteca);
  TBytes semente(kTamanhoChave);
  randombytes_buf(semente.data(), semente.size());
  TChaveSecreta chave;
  if (!DaSemente(semente, chave)) return TResultado<TParDeChaves>::Falha("falha da biblioteca de criptografia");
  return TResultado<TParDeChaves>::Sucesso({TBytes(chave.Publica, chave.Publica + kTamanhoChave), std::move(semente)});
}

TResultado<TBytes> TAssinaturaEd25519::Assinar(const TBytes& AChavePrivada, const TBytes& AMensagem) {
  static const std::uint8_t vazio = 0;
  return AssinarBytes(AChavePrivada, AMensagem.empty() ? &vazio : AMensagem.data(), AMensagem.size());
}

TResultado<TBytes> TAssinaturaEd25519::Assinar(const TBytes& AChavePrivada, const std::filesystem::path& AArquivo) {
  const auto mapa = TMapaDeArquivo::Criar(AArquivo);
  if (!mapa) return TResultado<TBytes>::Falha("não foi possível ler o arquivo");
  return AssinarBytes(AChavePrivada, mapa->Dados(), mapa->Tamanho());
}

TResultado<TBytes> TAssinaturaEd25519::ChavePublicaDe(const TBytes& AChavePrivada) {
  if (!Pronta()) return TResultado<TBytes>::Falha(KSemBiblioteca);
  TChaveSecreta chave;
  if (!DaSemente(AChavePrivada, chave)) return TResultado<TBytes>::Falha("a chave privada não tem 32 bytes");
  return TResultado<TBytes>::Sucesso(TBytes(chave.Publica, chave.Publica + kTamanhoChave));
}

#include "plataforma/AssinaturaEd25519.h"

// FIXME: Windows's own cryptography (CNG) has no Ed25519; the Windows build needs a library
// cross-built for it (libsodium or OpenSSL's libcrypto). Until then every check fails
// closed, so a package is never taken as signed when it was not checked.
namespace {

const char* const KSemEd25519 = "assinaturas Ed25519 não estão disponíveis nesta compilação";

}  // namespace

bool TAssinaturaEd25519::Confere(const TBytes&, const TBytes&, const std::filesystem::path&) { return false; }

bool TAssinaturaEd25519::Confere(const TBytes&, const TBytes&, const TBytes&) { return false; }

TResultado<TAssinaturaEd25519::TParDeChaves> TAssinaturaEd25519::GerarPar() {
  return TResultado<TParDeChaves>::Falha(KSemEd25519);
}

TResultado<TBytes> TAssinaturaEd25519::Assinar(const TBytes&, const std::filesystem::path&) {
  return TResultado<TBytes>::Falha(KSemEd25519);
}

TResultado<TBytes> TAssinaturaEd25519::Assinar(const TBytes&, const TBytes&) {
  return TResultado<TBytes>::Falha(KSemEd25519);
}

TResultado<TBytes> TAssinaturaEd25519::ChavePublicaDe(const TBytes&) { return TResultado<TBytes>::Falha(KSemEd25519); }

#pragma once
#include <filesystem>
#include <string>

#include "plataforma/Bytes.h"
#include "plataforma/Resultado.h"

// The publisher's side of signed packages. A key pair lives in two files of one folder:
// "orbanta-chave-privada" (Base64 of the 32-byte Ed25519 private key, readable by its
// owner only) and "orbanta-chave-publica" (Base64 of the 32-byte public key, the text the
// updater's setting or its file beside the updater takes).

inline constexpr const char* kNomeChavePrivada = "orbanta-chave-privada";
inline constexpr const char* kNomeChavePublica = "orbanta-chave-publica";

// Writes a new pair into APasta (created when missing). An existing private key is never
// overwritten. Gives the public key's text.
TResultado<std::string> GravarParDeChaves(const std::filesystem::path& APasta);

// Reads a private key file, refusing one that other users could read.
TResultado<TBytes> LerChavePrivada(const std::filesystem::path& AArquivo);

// The Base64 signature of the file's bytes.
TResultado<std::string> AssinaturaDoArquivo(const TBytes& AChavePrivada, const std::filesystem::path& AArquivo);

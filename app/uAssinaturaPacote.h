#pragma once
#include <filesystem>
#include <optional>
#include <string>

class TPrograma;

// Signed packages. An installation that configures a public key installs only packages
// whose record carries a signature that verifies against the downloaded file; without a
// key, packages are installed as they come. The run reads the key once, before its first
// package, so that nothing a package or a download does to the folder can undo the
// requirement half-way.

// The name of the setting and of the file beside the updater that hold the key: the
// 32-byte raw Ed25519 public key in Base64.
inline constexpr const char* kVariavelChavePublica = "ORBANTA_CHAVE_PUBLICA";
inline constexpr const char* kArquivoChavePublica = "orbanta-chave-publica";

inline constexpr const char* kMotivoSemAssinatura = "o pacote não traz assinatura";
inline constexpr const char* kMotivoAssinaturaNaoConfere = "a assinatura do pacote não confere";

// The configured key as text: the setting when it is not blank, else the file in
// APastaDoAtualizador when one is there. A file that exists but cannot be read still
// configures a key (an empty one, which nothing verifies against): a damaged installation
// must not silently stop checking. None when neither is present.
std::optional<std::string> ChavePublicaConfigurada(const std::filesystem::path& APastaDoAtualizador);

// Whether the downloaded package may go on to be installed as far as its signature goes,
// given the key as ChavePublicaConfigurada gave it. Without a configured key it always may.
// With one, the record must carry a signature (else AMotivo is kMotivoSemAssinatura) that
// verifies over the file's bytes under the key (else kMotivoAssinaturaNaoConfere; a
// malformed key or signature counts as not verifying).
bool ConferirAssinaturaDoPacote(const std::optional<std::string>& AChave, const std::filesystem::path& APacote,
                                const TPrograma* ARegistro, std::string& AMotivo);

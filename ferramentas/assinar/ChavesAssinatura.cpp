/*
 * Creates and reads the files of an Ed25519 key pair. GravarParDeChaves makes the folder, stops if
 * anything is at the private key's path, generates a pair and writes each key as one Base64 line
 * through GravarNovo. GravarNovo creates the file exclusively, with its mode, and syncs it before
 * closing. The private key is written first, so a failure there leaves an earlier public key
 * untouched. LerChavePrivada checks the permission bits before reading and decoding.
 */
#include "ChavesAssinatura.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "plataforma/AssinaturaEd25519.h"
#include "plataforma/Base64.h"
#include "plataforma/DescritorLinux.h"
#include "plataforma/Texto.h"

namespace fs = std::filesystem;

namespace {

// Created with its final mode in one step, so that the key is never readable by others,
// not even for a moment; O_EXCL keeps an existing key from being replaced.
TStatus GravarNovo(const fs::path& AArquivo, const std::string& ATexto, mode_t AModo) {
  TDescritor fd(::open(AArquivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, AModo));
  if (fd.Get() < 0) return TStatus::Falha(AArquivo.string() + ": " + std::strerror(errno));
  std::size_t escritos = 0;
  while (escritos < ATexto.size()) {
    const ssize_t n = ::write(fd.Get(), ATexto.data() + escritos, ATexto.size() - escritos);
    // A write interrupted by a signal is retried; any other negative result, or zero bytes
    // written, ends in failure.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return TStatus::Falha(AArquivo.string() + ": " + std::strerror(errno));
    escritos += std::size_t(n);
  }
  // A failed fsync or close is reported, so a key that may not be whole on disk is not taken as
  // written.
  if (::fsync(fd.Get()) != 0 || fd.Fechar() != 0)
    return TStatus::Falha(AArquivo.string() + ": " + std::strerror(errno));
  return StatusOk();
}

}  // namespace

TResultado<std::string> GravarParDeChaves(const fs::path& APasta) {
  std::error_code ec;
  fs::create_directories(APasta, ec);
  if (ec) return TResultado<std::string>::Falha(APasta.string() + ": " + ec.message());
  const fs::path privada = APasta / kNomeChavePrivada;
  const fs::path publica = APasta / kNomeChavePublica;
  // symlink_status does not follow links, so a link at this path, even a dangling one, counts as
  // an existing key.
  if (fs::exists(fs::symlink_status(privada, ec)))
    return TResultado<std::string>::Falha(privada.string() + " já existe; uma chave nunca é substituída");
  auto par = TAssinaturaEd25519::GerarPar();
  if (!par) return TResultado<std::string>::Falha(par.Erro());
  const std::string textoPublica = TBase64::Codificar(par->Publica);
  // Mode 0600 is set at creation; the umask can only clear bits, never add group or other access.
  if (auto s = GravarNovo(privada, TBase64::Codificar(par->Privada) + "\n", 0600); !s)
    return TResultado<std::string>::Falha(s.Erro());
  // The public key of an earlier pair would no longer match: it is replaced.
  (void)fs::remove(publica, ec);
  // If removing the old public key failed and the file is still there, O_EXCL makes this write
  // fail.
  if (auto s = GravarNovo(publica, textoPublica + "\n", 0644); !s) return TResultado<std::string>::Falha(s.Erro());
  return TResultado<std::string>::Sucesso(textoPublica);
}

TResultado<TBytes> LerChavePrivada(const fs::path& AArquivo) {
  struct stat s {};
  if (::stat(AArquivo.c_str(), &s) != 0)
    return TResultado<TBytes>::Falha(AArquivo.string() + ": " + std::strerror(errno));
  // Any group or other bit refuses the file: 0640 has S_IRGRP set and fails, while 0600 or 0400
  // passes.
  if ((s.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    return TResultado<TBytes>::Falha(AArquivo.string() +
                                     ": a chave privada pode ser lida por outros usuários (use chmod 600)");
  std::ifstream f(AArquivo, std::ios::binary);
  const std::string texto(std::istreambuf_iterator<char>(f), {});
  const auto chave = TBase64::Decodificar(TTexto::Aparar(texto));
  if (!f.good() && !f.eof()) return TResultado<TBytes>::Falha(AArquivo.string() + ": não foi possível ler");
  // A decode failure and a key of any length other than kTamanhoChave get the same message.
  if (!chave || chave->size() != TAssinaturaEd25519::kTamanhoChave)
    return TResultado<TBytes>::Falha(AArquivo.string() + ": não é uma chave privada Ed25519 em Base64");
  return TResultado<TBytes>::Sucesso(*chave);
}

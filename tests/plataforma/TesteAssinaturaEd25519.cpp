/*
 * Checks the Ed25519 wrapper: key derivation, signing and verification, both over bytes in memory
 * and over a file path, against fixed vectors and fresh key pairs. Hex turns the vector strings
 * into bytes. TArquivoTemporario writes a message to a per-process file so the path overloads can
 * be compared with the in-memory ones. Every bad input must give a false verification, and a
 * failed signing must carry a message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "plataforma/AssinaturaEd25519.h"

namespace fs = std::filesystem;

namespace {

// Reads two hex digits per byte; a trailing odd digit is dropped by the i + 1 < size bound, so
// "abc" gives one byte.
TBytes Hex(const std::string& AHex) {
  TBytes b;
  for (std::size_t i = 0; i + 1 < AHex.size(); i += 2)
    b.push_back(std::uint8_t(std::stoi(AHex.substr(i, 2), nullptr, 16)));
  return b;
}

// Test vectors 1 and 2 of RFC 8032, section 7.1.
struct TVetor {
  TBytes Privada, Publica, Mensagem, Assinatura;
};
const TVetor kVetores[] = {
    {Hex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60"),
     Hex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a"),
     {},
     Hex("e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bb"
         "e24655141438e7a100b")},
    {Hex("4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb"),
     Hex("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c"), Hex("72"),
     Hex("92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302"
         "aeeb00d291612bb0c00")},
};

struct TArquivoTemporario {
  // The process id keeps parallel test processes from sharing the file.
  fs::path Caminho = fs::temp_directory_path() / ("orbanta-assinatura-" + std::to_string(::getpid()));
  explicit TArquivoTemporario(const TBytes& ADados) {
    std::ofstream(Caminho, std::ios::binary)
        .write(reinterpret_cast<const char*>(ADados.data()), std::streamsize(ADados.size()));
  }
  ~TArquivoTemporario() {
    std::error_code ec;
    // The error_code overload keeps a missing file from throwing out of the destructor.
    fs::remove(Caminho, ec);
  }
};

}  // namespace

TEST(AssinaturaEd25519, VetoresConhecidosEmMemoriaEEmArquivo) {
  for (const auto& v : kVetores) {
    const auto publica = TAssinaturaEd25519::ChavePublicaDe(v.Privada);
    ASSERT_TRUE(publica);
    EXPECT_EQ(publica.Valor(), v.Publica);
    const auto assinatura = TAssinaturaEd25519::Assinar(v.Privada, v.Mensagem);
    ASSERT_TRUE(assinatura) << assinatura.Erro();
    EXPECT_EQ(assinatura.Valor(), v.Assinatura);
    // The same signature must verify from memory and from a file with the same bytes. Signing the
    // file must yield the identical signature, because Ed25519 signing is deterministic.
    EXPECT_TRUE(TAssinaturaEd25519::Confere(v.Publica, v.Assinatura, v.Mensagem));
    TArquivoTemporario arquivo(v.Mensagem);
    EXPECT_TRUE(TAssinaturaEd25519::Confere(v.Publica, v.Assinatura, arquivo.Caminho));
    const auto doArquivo = TAssinaturaEd25519::Assinar(v.Privada, arquivo.Caminho);
    ASSERT_TRUE(doArquivo);
    EXPECT_EQ(doArquivo.Valor(), v.Assinatura);
  }
}

// Whatever is wrong, the answer is no, never an error that a caller could take for yes.
TEST(AssinaturaEd25519, TudoQueNaoConfereEhRecusado) {
  const TVetor& v = kVetores[1];
  TBytes outraMensagem = v.Mensagem;
  // This vector's message has one byte, so index 0 exists, and one flipped bit must be enough to
  // refuse it.
  outraMensagem[0] ^= 1;
  TBytes assinaturaAlterada = v.Assinatura;
  // Byte 63 is the last of the 64-byte signature; its top bit is flipped.
  assinaturaAlterada[63] ^= 0x80;
  // Each case changes one input: the message, the signature, the key, a length one short, or an
  // empty key.
  const std::vector<std::tuple<const char*, TBytes, TBytes, TBytes>> casos = {
      {"outra mensagem", v.Publica, v.Assinatura, outraMensagem},
      {"assinatura alterada", v.Publica, assinaturaAlterada, v.Mensagem},
      {"outra chave", kVetores[0].Publica, v.Assinatura, v.Mensagem},
      {"assinatura curta", v.Publica, TBytes(v.Assinatura.begin(), v.Assinatura.end() - 1), v.Mensagem},
      {"chave curta", TBytes(v.Publica.begin(), v.Publica.end() - 1), v.Assinatura, v.Mensagem},
      {"sem chave", TBytes(), v.Assinatura, v.Mensagem},
      {"assinatura nula", v.Publica, TBytes(64, 0), v.Mensagem},
  };
  for (const auto& [nome, chave, assinatura, mensagem] : casos)
    EXPECT_FALSE(TAssinaturaEd25519::Confere(chave, assinatura, mensagem)) << nome;
  // A missing file and a folder given as the file are refusals too, not errors.
  EXPECT_FALSE(TAssinaturaEd25519::Confere(v.Publica, v.Assinatura, fs::path("/nao/existe/pacote.zip")));
  EXPECT_FALSE(TAssinaturaEd25519::Confere(v.Publica, v.Assinatura, fs::temp_directory_path()));
}

TEST(AssinaturaEd25519, ParNovoAssinaEConfere) {
  const auto par = TAssinaturaEd25519::GerarPar();
  ASSERT_TRUE(par) << par.Erro();
  ASSERT_EQ(par->Publica.size(), 32u);
  ASSERT_EQ(par->Privada.size(), 32u);
  const auto outro = TAssinaturaEd25519::GerarPar();
  ASSERT_TRUE(outro);
  // Two generated pairs must have different private keys, so the key source is not fixed.
  EXPECT_NE(outro->Privada, par->Privada);
  const TBytes mensagem(100000, 0x5A);
  const auto assinatura = TAssinaturaEd25519::Assinar(par->Privada, mensagem);
  ASSERT_TRUE(assinatura);
  EXPECT_TRUE(TAssinaturaEd25519::Confere(par->Publica, assinatura.Valor(), mensagem));
  EXPECT_FALSE(TAssinaturaEd25519::Confere(outro->Publica, assinatura.Valor(), mensagem));
  // A 31-byte private key is one short of the 32 a pair has, and signing refuses it.
  EXPECT_FALSE(TAssinaturaEd25519::Assinar(TBytes(31, 1), mensagem));
}

TEST(AssinaturaEd25519, ArquivoQueNaoSeLeNaoEhAssinadoEDizPorque) {
  const auto par = TAssinaturaEd25519::GerarPar();
  ASSERT_TRUE(par) << par.Erro();
  for (const fs::path& caminho : {fs::path("/nao/existe/pacote.zip"), fs::temp_directory_path()}) {
    const auto assinatura = TAssinaturaEd25519::Assinar(par->Privada, caminho);
    EXPECT_FALSE(assinatura) << caminho;
    EXPECT_FALSE(assinatura.Erro().empty()) << caminho;
  }
  // An empty file is an empty message, not a failure.
  const fs::path vazio = fs::temp_directory_path() / ("assinatura-vazia-" + std::to_string(::getpid()));
  // The file is removed before the asserts, so a failing assert cannot leave it behind.
  std::ofstream(vazio).close();
  const auto assinatura = TAssinaturaEd25519::Assinar(par->Privada, vazio);
  fs::remove(vazio);
  ASSERT_TRUE(assinatura) << assinatura.Erro();
  // The signature of the empty file verifies against an empty message in memory.
  EXPECT_TRUE(TAssinaturaEd25519::Confere(par->Publica, assinatura.Valor(), TBytes{}));
}

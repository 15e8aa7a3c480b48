/*
 * Tests the check of a package's Ed25519 signature against a public key taken from an environment
 * setting or from a file beside the updater. The fixture writes a package into a temporary folder,
 * makes two key pairs and signs the package with the first into a record. Motivo runs the check
 * with whatever key is configured at that moment. It also asserts that passing and an empty reason
 * always agree, so each test only compares reasons.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "app/uAssinaturaPacote.h"
#include "atualizacao/DTO.Programa.h"
#include "plataforma/AssinaturaEd25519.h"
#include "plataforma/Base64.h"

namespace fs = std::filesystem;

namespace {

// A folder beside "the updater", a signed package in it, and the setting cleared around
// each test.
class AssinaturaPacote : public ::testing::Test {
protected:
  void SetUp() override {
    char modelo[] = "/tmp/orbanta-assinatura-XXXXXX";
    FPasta = mkdtemp(modelo);
    FPacote = FPasta / "Caixa.zip";
    std::ofstream(FPacote, std::ios::binary) << "conteúdo do pacote";
    FChaves = TAssinaturaEd25519::GerarPar().Valor();
    FOutras = TAssinaturaEd25519::GerarPar().Valor();
    // The record carries the base64 signature made with FChaves; FOutras only supplies a public
    // key that cannot match it.
    FRegistro.SetAssinatura(TBase64::Codificar(TAssinaturaEd25519::Assinar(FChaves.Privada, FPacote).Valor()));
    // Cleared first because the setting overrides the file, and a value left in the process
    // environment would change every later check.
    unsetenv(kVariavelChavePublica);
  }
  void TearDown() override {
    unsetenv(kVariavelChavePublica);
    std::error_code ec;
    fs::remove_all(FPasta, ec);
  }
  void ArquivoDeChave(const TBytes& AChave) {
    std::ofstream(FPasta / kArquivoChavePublica) << TBase64::Codificar(AChave) << "\n";
  }
  std::string Motivo(const TPrograma* ARegistro) {
    std::string motivo;
    const bool passou = ConferirAssinaturaDoPacote(ChavePublicaConfigurada(FPasta), FPacote, ARegistro, motivo);
    EXPECT_EQ(passou, motivo.empty()) << motivo;
    return motivo;
  }

  fs::path FPasta, FPacote;
  TAssinaturaEd25519::TParDeChaves FChaves, FOutras;
  TPrograma FRegistro;
};

}  // namespace

// The setting wins over the file; a blank setting leaves the file in charge; neither means
// no check at all.
TEST_F(AssinaturaPacote, ChaveDaConfiguracaoOuDoArquivo) {
  TPrograma semAssinatura;
  EXPECT_FALSE(ChavePublicaConfigurada(FPasta));
  EXPECT_EQ(Motivo(&semAssinatura), "");
  EXPECT_EQ(Motivo(nullptr), "");

  ArquivoDeChave(FChaves.Publica);
  EXPECT_EQ(Motivo(&FRegistro), "");
  EXPECT_EQ(Motivo(&semAssinatura), kMotivoSemAssinatura);
  EXPECT_EQ(Motivo(nullptr), kMotivoSemAssinatura);

  // The other pair's key in the setting beats the right key in the file, so a good signature now
  // fails.
  setenv(kVariavelChavePublica, TBase64::Codificar(FOutras.Publica).c_str(), 1);
  EXPECT_EQ(Motivo(&FRegistro), kMotivoAssinaturaNaoConfere);
  setenv(kVariavelChavePublica, "  ", 1);
  EXPECT_EQ(Motivo(&FRegistro), "");
  // Spaces and a newline around the key are ignored; with the file removed, the setting alone
  // supplies the key.
  setenv(kVariavelChavePublica, (" " + TBase64::Codificar(FChaves.Publica) + "\n").c_str(), 1);
  fs::remove(FPasta / kArquivoChavePublica);
  EXPECT_EQ(Motivo(&FRegistro), "");
}

// A key that is there but is no key fails closed, as does a signature that is no signature.
TEST_F(AssinaturaPacote, ChaveOuAssinaturaMalformadaNaoConfere) {
  const std::string boa = FRegistro.Assinatura();
  const std::vector<std::string> chaves = {"", "não é base64", TBase64::Codificar(TBytes(31, 1)),
                                           TBase64::Codificar(TBytes(32, 0))};
  // Each of these file contents counts as a key that is present, so the result is "does not match"
  // and never "no check".
  for (const std::string& chave : chaves) {
    std::ofstream(FPasta / kArquivoChavePublica) << chave;
    EXPECT_EQ(Motivo(&FRegistro), kMotivoAssinaturaNaoConfere) << "[" << chave << "]";
  }
  ArquivoDeChave(FChaves.Publica);
  // A truncated signature, extra bytes, non-base64 text and a signature shifted by one character
  // must all fail.
  const std::vector<std::string> assinaturas = {boa.substr(0, boa.size() - 4), boa + "AAAA", "%%%%", boa.substr(1)};
  for (const std::string& assinatura : assinaturas) {
    FRegistro.SetAssinatura(assinatura);
    EXPECT_EQ(Motivo(&FRegistro), kMotivoAssinaturaNaoConfere) << assinatura;
  }
  // Spaces around a valid signature are trimmed before decoding.
  FRegistro.SetAssinatura("  " + boa + "  ");
  EXPECT_EQ(Motivo(&FRegistro), "");
}

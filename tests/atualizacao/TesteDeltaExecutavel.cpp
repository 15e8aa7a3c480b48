#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include "PastaDeTeste.h"
#include "atualizacao/ArquivosInfo.h"
#include "atualizacao/DTO.Programa.h"
#include "atualizacao/uDeltaExecutavel.h"
#include "ferramentas/pe/PeEscritor.h"
#include "plataforma/Sha256.h"

namespace fs = std::filesystem;

namespace {

std::string ShaDoArquivo(const fs::path& AP) { return TSha256::DoArquivo(AP).Valor(); }

TDelta Entrada(std::int32_t ADe, const std::string& ABase, const std::string& AAssinatura = "") {
  return {ADe, "http://h/d-" + std::to_string(ADe) + ".zst", ABase, std::string(64, 'b'), AAssinatura};
}

}  // namespace

// Which delta a run takes: only one made from the installed version's very bytes, only for
// the record's own package, and only a signed one when a key is configured. When none fits
// the reason says why; without deltas there is nothing to say.
TEST(DeltaExecutavel, EscolheSoODoExecutavelInstalado) {
  TPastaDeTeste pasta;
  const fs::path exe = pasta / "Frente.exe";
  ASSERT_TRUE(TEscritorPE::Gravar(exe.string(), TDescricaoPE::Programa("Vardeon", "OrbantaFrente", "855.0", true)));
  const std::string sha = ShaDoArquivo(exe);
  std::string shaMaiusculo = sha;
  for (auto& c : shaMaiusculo) c = char(std::toupper(static_cast<unsigned char>(c)));
  const std::string url = "http://h/Frente.zip";

  struct TCaso {
    const char* Nome;
    std::vector<TDelta> Deltas;
    TPacoteAtualizacao Pacote;
    bool Chave;
    std::string Escolhido;  // the chosen entry's Url; empty: none
    std::string Motivo;     // a part of the reason
  };
  const TPacoteAtualizacao padrao{url, TPlataforma::plX64, false, ""};
  const TCaso casos[] = {
      {"sem deltas", {}, padrao, false, "", ""},
      {"confere", {Entrada(854, sha), Entrada(855, sha)}, padrao, false, "http://h/d-855.zst", ""},
      {"SHA-256 em maiúsculas", {Entrada(855, shaMaiusculo)}, padrao, false, "http://h/d-855.zst", ""},
      {"outra versão", {Entrada(854, sha)}, padrao, false, "", "versão 855"},
      {"outros bytes", {Entrada(855, std::string(64, 'c'))}, padrao, false, "", sha},
      {"só a plataforma", {Entrada(855, sha)}, {url, TPlataforma::plX64, true, ""}, false, "", "outro"},
      {"pacote de outra plataforma",
       {Entrada(855, sha)},
       {"http://h/Frente_x86.zip", TPlataforma::plX86, false, ""},
       false,
       "",
       "outro"},
      {"chave sem assinatura", {Entrada(855, sha)}, padrao, true, "", TDeltaExecutavel::kMotivoSemAssinatura},
      {"chave: o assinado entre dois",
       {Entrada(855, sha), Entrada(855, sha, "c2ln")},
       padrao,
       true,
       "http://h/d-855.zst",
       ""},
  };
  for (const auto& caso : casos) {
    auto programa = std::make_shared<TPrograma>();
    programa->SetVersao(857);
    programa->SetUrl(" " + url + " ");
    for (const auto& d : caso.Deltas) programa->Deltas().Adicionar(d);
    TArquivoInfo arquivo(exe.string());
    arquivo.SetPrograma(programa);
    std::string motivo = "anterior";
    const auto escolhido = TDeltaExecutavel::Escolher(arquivo, caso.Pacote, caso.Chave, motivo);
    EXPECT_EQ(escolhido ? escolhido->Url : "", caso.Escolhido) << caso.Nome;
    if (caso.Motivo.empty()) {
      EXPECT_EQ(motivo, "") << caso.Nome;
    } else {
      EXPECT_NE(motivo.find(caso.Motivo), std::string::npos) << caso.Nome << ": " << motivo;
    }
    if (escolhido && caso.Chave) {
      EXPECT_FALSE(escolhido->Assinatura.empty()) << caso.Nome;
    }
  }
}

// The produced files have a name of their own that nothing else has; the clean-up takes
// them (and the temporary files they are written under) and nothing else.
TEST(DeltaExecutavel, NomesDaSaidaELimpeza) {
  const std::string nome = TDeltaExecutavel::NomeDaSaida("http://h/d.zst");
  EXPECT_TRUE(TDeltaExecutavel::EhNomeDeSaida(nome)) << nome;
  EXPECT_NE(nome, TDeltaExecutavel::NomeDaSaida("http://h/e.zst"));
  for (const char* outro : {"orbanta-executavel-.novo", "orbanta-executavel-0123456789abcdeg.novo",
                            "orbanta-executavel-0123456789ABCDEF.novo", "orbanta-executavel-0123456789abcdef.exe",
                            "Frente.exe", "orbanta-executavel-0123456789abcdef0.novo"})
    EXPECT_FALSE(TDeltaExecutavel::EhNomeDeSaida(outro)) << outro;

  TPastaDeTeste pasta;
  const std::vector<std::string> ficam = {"Frente.exe", "orbanta-executavel-0123456789abcdef.exe", "leia-me.txt"};
  const std::vector<std::string> vao = {nome, "." + nome + ".123.tmp"};
  for (const auto& n : ficam) std::ofstream(pasta / n) << "x";
  for (const auto& n : vao) std::ofstream(pasta / n) << "x";
  fs::create_directory(pasta / TDeltaExecutavel::NomeDaSaida("http://h/pasta.zst"));
  TDeltaExecutavel::Limpar(pasta.Caminho());
  for (const auto& n : ficam) EXPECT_TRUE(fs::exists(pasta / n)) << n;
  for (const auto& n : vao) EXPECT_FALSE(fs::exists(pasta / n)) << n;
  EXPECT_TRUE(fs::is_directory(pasta / TDeltaExecutavel::NomeDaSaida("http://h/pasta.zst")));
}

// The bound grows with the base and never wraps.
TEST(DeltaExecutavel, LimiteDaSaida) {
  EXPECT_EQ(TDeltaExecutavel::Limite(0), 1024u * 1024u);
  EXPECT_EQ(TDeltaExecutavel::Limite(10u << 20), 81u << 20);
  EXPECT_EQ(TDeltaExecutavel::Limite(UINT64_MAX / 4), UINT64_MAX);
}

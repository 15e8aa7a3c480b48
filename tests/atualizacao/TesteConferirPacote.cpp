#include <gtest/gtest.h>

#include <fstream>

#include "PastaDeTeste.h"
#include "atualizacao/ArquivosInfo.h"
#include "atualizacao/DTO.Programa.h"
#include "atualizacao/uPlataformaAtualizacao.h"
#include "comum/ZipDeTeste.h"
#include "ferramentas/pe/PeEscritor.h"

namespace fs = std::filesystem;
using P = TPlataformaAtualizacao;

namespace {

std::vector<std::uint8_t> Exe(const char* AVersao, bool ABits64) {
  return TEscritorPE::Gerar(TDescricaoPE::Programa("Vardeon", "OrbantaFrente", AVersao, ABits64));
}

std::vector<std::uint8_t> Lido(const fs::path& AP) {
  std::ifstream f(AP, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

class ConferirPacote : public ::testing::Test {
protected:
  void SetUp() override {
    // The extraction folder goes under this test's own temporary folder.
    FTempAntes = std::getenv("TEMP") ? std::getenv("TEMP") : "";
    FTempDefinido = std::getenv("TEMP") != nullptr;
    ::setenv("TEMP", (FPasta / "temp").string().c_str(), 1);
    fs::create_directory(FPasta / "temp");
    FInstalado = (FPasta / "OrbantaFrente.exe").string();
    ASSERT_TRUE(TEscritorPE::Gravar(FInstalado, TDescricaoPE::Programa("Vardeon", "OrbantaFrente", "855.0", false)));
    FPrograma = std::make_shared<TPrograma>();
    FPrograma->SetVersao(856);
    FPrograma->SetNomeexe(" Caixa.exe ");
    FArquivo = std::make_unique<TArquivoInfo>(FInstalado);
    FArquivo->SetPrograma(FPrograma);
  }
  void TearDown() override {
    if (FTempDefinido)
      ::setenv("TEMP", FTempAntes.c_str(), 1);
    else
      ::unsetenv("TEMP");
  }

  std::string Zip(const std::vector<zip_de_teste::TEntrada>& AEntradas) {
    const fs::path z = FPasta / ("p" + std::to_string(FN++) + ".zip");
    EXPECT_TRUE(zip_de_teste::Gravar(z, AEntradas, true));
    return z.string();
  }
  std::string Conferir(const std::string& AZip, TPacoteAtualizacao APacote, bool* AOk = nullptr) {
    std::string motivo = "anterior";
    const bool r = P::ConferirPacote(AZip, *FArquivo, APacote, motivo);
    if (AOk) *AOk = r;
    EXPECT_EQ(r, motivo.empty()) << motivo;
    // Whatever the outcome, nothing is left in the extraction folder.
    EXPECT_TRUE(!fs::exists(P::PastaDeExtracao()) || fs::is_empty(P::PastaDeExtracao())) << P::PastaDeExtracao();
    return motivo;
  }
  static TPacoteAtualizacao Pacote(TPlataforma AP, bool ASoPlataforma) {
    return {"http://h/p.zip", AP, ASoPlataforma, ""};
  }

  TPastaDeTeste FPasta;
  std::string FTempAntes;
  bool FTempDefinido = false;
  std::string FInstalado;
  std::shared_ptr<TPrograma> FPrograma;
  std::unique_ptr<TArquivoInfo> FArquivo;
  int FN = 0;
};

}  // namespace

TEST_F(ConferirPacote, Motivos) {
  const auto x64 = TPlataforma::plX64;
  const auto x86 = TPlataforma::plX86;
  struct Caso {
    const char* nome;
    std::vector<zip_de_teste::TEntrada> entradas;
    TPacoteAtualizacao pacote;
    const char* motivo;
  };
  const Caso casos[] = {
      {"passa, 64 bits", {{"OrbantaFrente.exe", Exe("856.0", true)}}, Pacote(x64, false), ""},
      {"nome publicado, guardado sem compressão", {{"CAIXA.EXE", Exe("856", true), false}}, Pacote(x64, false), ""},
      {"32 bits numa troca de versão em estação de 64 bits",
       {{"OrbantaFrente.exe", Exe("856", false)}},
       Pacote(x64, false),
       ""},
      {"versão acima da publicada", {{"OrbantaFrente.exe", Exe("900", true)}}, Pacote(x64, false), ""},
      {"pasta dentro do zip",
       {{"bin/OrbantaFrente.exe", Exe("856", true)}},
       Pacote(x64, false),
       "o pacote baixado não traz o executável"},
      {"outro executável",
       {{"Outro.exe", Exe("856", true)}},
       Pacote(x64, false),
       "o pacote baixado não traz o executável"},
      {"não é PE",
       {{"OrbantaFrente.exe", std::vector<std::uint8_t>{'M', 'Z', 0, 0}}},
       Pacote(x64, false),
       "o executável do pacote não é um programa do Windows válido"},
      {"64 bits para estação de 32",
       {{"OrbantaFrente.exe", Exe("856", true)}},
       Pacote(x86, false),
       "o pacote é de 64 bits e este Windows precisa do de 32 bits"},
      {"troca de plataforma recebe 32 bits",
       {{"OrbantaFrente.exe", Exe("855", false)}},
       Pacote(x64, true),
       "o pacote não é de 64 bits"},
      {"uma versão atrás",
       {{"OrbantaFrente.exe", Exe("855.9.0.0", true)}},
       Pacote(x64, false),
       "o pacote está na versão 855 e a publicada é a 856"},
      // The first matching entry in directory order decides.
      {"primeira entrada que confere",
       {{"caixa.exe", Exe("1", true)}, {"OrbantaFrente.exe", Exe("856", true)}},
       Pacote(x64, false),
       "o pacote está na versão 1 e a publicada é a 856"},
  };
  for (const auto& c : casos) EXPECT_EQ(Conferir(Zip(c.entradas), c.pacote), c.motivo) << c.nome;
}

TEST_F(ConferirPacote, DownloadCorrompidoOuAusente) {
  { std::ofstream(FPasta / "ruim.zip") << "<html>404</html>"; }
  EXPECT_EQ(Conferir((FPasta / "ruim.zip").string(), Pacote(TPlataforma::plX64, false)),
            "o pacote baixado não traz o executável");
  EXPECT_EQ(Conferir((FPasta / "nao-existe.zip").string(), Pacote(TPlataforma::plX64, false)),
            "o pacote baixado não traz o executável");
}

TEST_F(ConferirPacote, SemRegistroPublicadoNaoHaComparacaoDeVersao) {
  FArquivo->SetPrograma(nullptr);
  EXPECT_EQ(Conferir(Zip({{"OrbantaFrente.exe", Exe("1", true)}}), Pacote(TPlataforma::plX64, false)), "");
}

// A published name that is a path must not place the executable outside the extraction
// folder, even when the archive holds an entry of exactly that name.
TEST_F(ConferirPacote, NomeComCaminhoNaoSaiDaPasta) {
  for (const char* nome : {"../fora.exe", "..\\fora.exe", "sub/../../fora.exe", ".."}) {
    FPrograma->SetNomeexe(nome);
    EXPECT_EQ(Conferir(Zip({{nome, Exe("856", true)}}), Pacote(TPlataforma::plX64, false)),
              "o pacote baixado não traz o executável")
        << nome;
    EXPECT_FALSE(fs::exists(FPasta / "temp" / "fora.exe"));
  }
}

TEST_F(ConferirPacote, ExtrairExeDoPacote) {
  const auto exe = Exe("856", true);
  const std::string zip = Zip({{"LEIAME.txt", "oi"}, {"Caixa.EXE", exe}});
  const std::string extraido = P::ExtrairExeDoPacote(zip, {"OrbantaFrente.exe", "caixa.exe"});
  EXPECT_EQ(extraido, (fs::path(P::PastaDeExtracao()) / "Caixa.EXE").string());
  EXPECT_EQ(fs::path(P::PastaDeExtracao()), FPasta / "temp" / "OrbantaAtualizacao");
  EXPECT_EQ(Lido(extraido), exe);
  EXPECT_EQ(P::VersaoDoArquivo(extraido), 856);
  fs::remove(extraido);
  EXPECT_EQ(P::ExtrairExeDoPacote(zip, {"OrbantaFrente.exe", ""}), "");
  EXPECT_EQ(P::VersaoDoArquivo((FPasta / "nao-existe.exe").string()), 0);
}

// Another user's folder (or a link) under the shared temporary folder is not used.
TEST_F(ConferirPacote, PastaDeExtracaoPlantada) {
#ifdef _WIN32
  GTEST_SKIP() << "Wine não cria ligações simbólicas (e no Windows elas pedem privilégio)";
#endif
  fs::create_directory(FPasta / "alheia");
  fs::create_directory_symlink(FPasta / "alheia", FPasta / "temp" / "OrbantaAtualizacao");
  EXPECT_EQ(P::ExtrairExeDoPacote(Zip({{"OrbantaFrente.exe", Exe("856", true)}}), {"OrbantaFrente.exe"}), "");
  EXPECT_TRUE(fs::is_empty(FPasta / "alheia"));
}

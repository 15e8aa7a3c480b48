// The real updater, end to end: the runs that complete, with and without failures.
#include "AtualizadorPontaAPonta.h"
#include "atualizacao/uDeltaExecutavel.h"
#include "comum/Umask.h"
#include "plataforma/AssinaturaEd25519.h"
#include "plataforma/DeltaZstd.h"
#include "plataforma/Sha256.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <random>

using namespace ponta_a_ponta;

// Every program is current; a program without a record and a file of another maker are left
// alone. The window opens centred with its version in the title.
TEST_F(AtualizacaoPontaAPonta, NadaAAtualizar) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Programa("Balcao.exe", "OrbantaFimBalcao", "120.1", false);
  Programa("SemRegistro.exe", "OrbantaFimSemRegistro", "3.0", true);
  {
    const auto alheio = TEscritorPE::Gerar(TDescricaoPE::Programa("Ferramentas Livres", "Calculadora", "9.0", true));
    std::ofstream(FPasta / "Alheio.exe", std::ios::binary)
        .write(reinterpret_cast<const char*>(alheio.data()), std::streamsize(alheio.size()));
  }
  Registro("OrbantaFimCaixa", 855, "Caixa.zip");
  Registro("OrbantaFimBalcao", 120, "Balcao.zip");
  const std::string antes = LerArquivo(FPasta / "Caixa.exe");

  const TExecucao e = Executar();
  ConferirTempos(e, 3);
  ConferirCabecalho(e);
  EXPECT_EQ(Corpo(e), std::vector<std::string>{"  nada a atualizar"});
  EXPECT_EQ(FServico->Consultas(), 3);  // the foreign program is not asked about

  const int versao = TArquivoInfo((FPasta / "OrbantaAtualizacao").string()).Versao();
  EXPECT_GT(versao, 0);
  EXPECT_EQ(e.Titulo, "Orbanta Atualização - " + std::to_string(versao));
  EXPECT_EQ(e.Largura, 600);
  EXPECT_EQ(e.Altura, 484);
  EXPECT_EQ(e.X, (1280 - 600) / 2);
  EXPECT_EQ(e.Y, (1024 - 484) / 2);

  EXPECT_EQ(ArquivosDaPasta(),
            (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe", "Balcao.exe", "SemRegistro.exe", "Alheio.exe"}));
  EXPECT_EQ(LerArquivo(FPasta / "Caixa.exe"), antes);
}

// Desktop users with a private group run with umask 002. The engine's folders are made for
// the user alone whatever the umask, so the engine loads (no start-up log), on this start and
// on a later one under the usual umask.
TEST_F(AtualizacaoPontaAPonta, SobUmaskDoGrupoOMotorCarrega) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Registro("OrbantaFimCaixa", 855, "Caixa.zip");
  const fs::path produto = FDados / "OrbantaAtualizacao";
  for (const mode_t mascara : {mode_t(002), mode_t(022)}) {
    SCOPED_TRACE("umask " + std::to_string(mascara));
    fs::remove(produto / "atualizacao.log");
    TExecucao e;
    {
      const TUmaskDoTeste umask(mascara);  // the updater inherits it
      e = Executar();
    }
    ConferirTempos(e, 3);
    EXPECT_EQ(Corpo(e), std::vector<std::string>{"  nada a atualizar"});
    for (const fs::path& base : {FDados, FRaiz / "local", FRaiz / "temp"})
      EXPECT_FALSE(fs::exists(base / "OrbantaAtualizacao/partida.log"))
          << LerArquivo(base / "OrbantaAtualizacao/partida.log");
    for (const fs::path& p : {produto, produto / "skia", produto / "skia/x86"}) EXPECT_EQ(ModoDe(p), 0755) << p;
    EXPECT_EQ(ModoDe(produto / "skia/x86/libskmotor.so"), 0755);
    EXPECT_EQ(ModoDe(produto / "atualizacao.log"), 0644);
  }
}

// When the engine cannot be loaded anywhere the window draws nothing; the run still ends, and
// its log entry says why with the start-up's own lines.
TEST_F(AtualizacaoPontaAPonta, MotorQueNaoCarregaFicaNoLogDaExecucao) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Registro("OrbantaFimCaixa", 855, "Caixa.zip");
  // A file where each candidate needs a folder.
  fs::create_directories(FDados / "OrbantaAtualizacao");
  std::ofstream(FDados / "OrbantaAtualizacao/skia") << "x";
  for (const fs::path& base : {FRaiz / "local", FRaiz / "temp"}) {
    fs::remove_all(base);
    std::ofstream(base) << "x";
  }
  const TExecucao e = Executar();
  ConferirTempos(e, 3);
  ConferirCabecalho(e);
  const std::vector<std::string> corpo = Corpo(e);
  ASSERT_GE(corpo.size(), 2u);
  EXPECT_EQ(corpo.back(), "  nada a atualizar");
  const std::regex partida(R"(  partida do motor: \d\d:\d\d:\d\d\.\d\d\d  (.*))");
  std::vector<std::string> linhas;
  std::smatch m;
  for (const std::string& l : corpo)
    if (std::regex_match(l, m, partida)) linhas.push_back(m[1]);
  ASSERT_EQ(linhas.size(), 7u) << LerArquivo(FDados / "OrbantaAtualizacao/atualizacao.log");
  EXPECT_THAT(linhas[0], ::testing::StartsWith("não consegui extrair SKMOTOR para " + FDados.string()));
  EXPECT_THAT(linhas[6], ::testing::StartsWith("libskmotor.so (x86) não ficou pronta; Linux "));
  // The start-up's own log holds the same lines.
  const std::string log = LerArquivo(FDados / "OrbantaAtualizacao/partida.log");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 7) << log;
  EXPECT_NE(log.find(linhas[6]), std::string::npos) << log;
}

// A newer version is downloaded, verified and swapped in; nothing else stays behind.
TEST_F(AtualizacaoPontaAPonta, VersaoNova) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Registro("OrbantaFimCaixa", 857, "Caixa.zip", "Caixa da Loja");
  Pacote("Caixa.zip",
         {{"Caixa.exe", Executavel("OrbantaFimCaixa", "857.0.0.0", true, "nova")}, {"leia-me.txt", "versão 857"}});

  const TExecucao e = Executar();
  ConferirTempos(e, 3);
  ConferirCabecalho(e);
  EXPECT_EQ(Corpo(e), (std::vector<std::string>{"  OrbantaFimCaixa <- " + Url("Caixa.zip"), "  concluída sem falhas"}));

  EXPECT_EQ(Info("Caixa.exe").Versao(), 857);
  EXPECT_EQ(Info("Caixa.exe").Comments(), "nova");
  EXPECT_EQ(ArquivosDaPasta(), (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe", "leia-me.txt"}));
}

// The speed cap is settled at the start of the run: a value it cannot use means no cap and a
// line in the log; either way the package installs.
TEST_F(AtualizacaoPontaAPonta, LimiteDeVelocidadeDoAmbiente) {
  Registro("OrbantaFimCaixa", 857, "Caixa.zip");
  Pacote("Caixa.zip", {{"Caixa.exe", Executavel("OrbantaFimCaixa", "857.0.0.0", true, "nova")}});
  const std::pair<const char*, std::vector<std::string>> casos[] = {
      {"depressa",
       {"  ORBANTA_LIMITE_KBPS ignorada (valor inválido: \"depressa\"): downloads sem limite de velocidade"}},
      {"4096", {}},
  };
  for (const auto& [valor, avisos] : casos) {
    SCOPED_TRACE(valor);
    Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
    FAmbienteExtra = {std::string("ORBANTA_LIMITE_KBPS=") + valor};
    fs::remove(FDados / "OrbantaAtualizacao" / "atualizacao.log");  // one run's entry only
    const TExecucao e = Executar();
    std::vector<std::string> esperado = avisos;
    esperado.push_back("  OrbantaFimCaixa <- " + Url("Caixa.zip"));
    esperado.push_back("  concluída sem falhas");
    EXPECT_EQ(Corpo(e), esperado);
    EXPECT_EQ(Info("Caixa.exe").Versao(), 857);
  }
}

// Same version, but a 32-bit build on a 64-bit workstation: the 64-bit package replaces it.
TEST_F(AtualizacaoPontaAPonta, SoAPlataforma) {
  if (TPlataformaAtualizacao::DaEstacao() != TPlataforma::plX64) GTEST_SKIP() << "estação de 32 bits";
  Programa("Balcao.exe", "OrbantaFimBalcao", "855.0.0.0", false);
  Registro("OrbantaFimBalcao", 855, "Balcao.zip");
  Pacote("Balcao.zip", {{"Balcao.exe", Executavel("OrbantaFimBalcao", "855.0.0.0", true, "64")}});

  const TExecucao e = Executar();
  ConferirTempos(e, 3);
  ConferirCabecalho(e);
  EXPECT_EQ(Corpo(e),
            (std::vector<std::string>{"  OrbantaFimBalcao <- " + Url("Balcao.zip"), "  concluída sem falhas"}));
  EXPECT_EQ(TPlataformaAtualizacao::DoExe((FPasta / "Balcao.exe").string()), TPlataforma::plX64);
  EXPECT_EQ(Info("Balcao.exe").Versao(), 855);
  EXPECT_EQ(ArquivosDaPasta(), (std::set<std::string>{"OrbantaAtualizacao", "Balcao.exe"}));
}

// A current program named with /FORCAR: (any letter case) is installed again; another
// current program is not.
TEST_F(AtualizacaoPontaAPonta, ProdutoForcado) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "857.0.0.0", true);
  Programa("Balcao.exe", "OrbantaFimBalcao", "40.0", true);
  Registro("OrbantaFimCaixa", 857, "Caixa.zip");
  Registro("OrbantaFimBalcao", 40, "Balcao.zip");
  Pacote("Caixa.zip", {{"Caixa.exe", Executavel("OrbantaFimCaixa", "857.0.0.0", true, "reinstalada")}});
  Pacote("Balcao.zip", {{"Balcao.exe", Executavel("OrbantaFimBalcao", "40.0", true, "não deveria")}});

  const TExecucao e = Executar({"/forcar:orbantafimcaixa"});
  ConferirTempos(e, 3);
  ConferirCabecalho(e);
  EXPECT_EQ(Corpo(e), (std::vector<std::string>{"  forçado: orbantafimcaixa",
                                                "  OrbantaFimCaixa <- " + Url("Caixa.zip"), "  concluída sem falhas"}));
  EXPECT_EQ(Info("Caixa.exe").Comments(), "reinstalada");
  EXPECT_EQ(Info("Balcao.exe").Comments(), "original");
  EXPECT_EQ(ArquivosDaPasta(), (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe", "Balcao.exe"}));
}

// A forced product that is not in the folder: nothing installed, the warning summary.
TEST_F(AtualizacaoPontaAPonta, ProdutoForcadoAusente) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "857.0.0.0", true);
  Registro("OrbantaFimCaixa", 857, "Caixa.zip");

  const TExecucao e = Executar({"/FORCAR:\"OrbantaFimNenhum\""});
  ConferirTempos(e, 8);
  ConferirCabecalho(e);
  EXPECT_EQ(Corpo(e), (std::vector<std::string>{"  forçado: OrbantaFimNenhum", "  nada a atualizar"}));
  EXPECT_EQ(ArquivosDaPasta(), (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe"}));
}

// The package is missing on the server: the program keeps its executable.
TEST_F(AtualizacaoPontaAPonta, DownloadFalha) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Registro("OrbantaFimCaixa", 857, "Ausente.zip");
  const std::string antes = LerArquivo(FPasta / "Caixa.exe");

  const TExecucao e = Executar();
  ConferirTempos(e, 8);
  ConferirCabecalho(e);
  EXPECT_EQ(Corpo(e), (std::vector<std::string>{"  OrbantaFimCaixa <- " + Url("Ausente.zip"),
                                                "  OrbantaFimCaixa: não foi possível baixar o pacote."}));
  EXPECT_EQ(LerArquivo(FPasta / "Caixa.exe"), antes);
  auto arquivos = ArquivosDaPasta();
  // What a failed download leaves is the download component's, under its own name.
  arquivos.erase(TDownloadParcial::NomeDoPacote(Url("Ausente.zip")));
  EXPECT_EQ(arquivos, (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe"}));
}

// The package holds an older build than the one published: refused and deleted.
TEST_F(AtualizacaoPontaAPonta, PacoteReprovadoNaConferencia) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Registro("OrbantaFimCaixa", 857, "Caixa.zip");
  Pacote("Caixa.zip", {{"Caixa.exe", Executavel("OrbantaFimCaixa", "856.0.0.0", true, "velha")}});
  const std::string antes = LerArquivo(FPasta / "Caixa.exe");

  const TExecucao e = Executar();
  ConferirTempos(e, 8);
  ConferirCabecalho(e);
  EXPECT_EQ(Corpo(e),
            (std::vector<std::string>{"  OrbantaFimCaixa <- " + Url("Caixa.zip"),
                                      "  OrbantaFimCaixa: o pacote está na versão 856 e a publicada é a 857."}));
  EXPECT_EQ(LerArquivo(FPasta / "Caixa.exe"), antes);
  EXPECT_EQ(ArquivosDaPasta(), (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe"}));
}

// The package passes the check but one of its entries would land outside the folder: the
// extraction fails, writes nothing outside and the old executable is back in place.
TEST_F(AtualizacaoPontaAPonta, ExtracaoFalha) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Registro("OrbantaFimCaixa", 857, "Caixa.zip");
  Pacote("Caixa.zip",
         {{"Caixa.exe", Executavel("OrbantaFimCaixa", "857.0.0.0", true, "nova")}, {"../fora.txt", "escapou"}});
  const std::string antes = LerArquivo(FPasta / "Caixa.exe");

  const TExecucao e = Executar();
  ConferirTempos(e, 8);
  ConferirCabecalho(e);
  EXPECT_EQ(Corpo(e), (std::vector<std::string>{"  OrbantaFimCaixa <- " + Url("Caixa.zip"),
                                                "  OrbantaFimCaixa: não foi possível extrair o pacote."}));
  EXPECT_EQ(LerArquivo(FPasta / "Caixa.exe"), antes);
  EXPECT_FALSE(fs::exists(FRaiz / "fora.txt"));
  // No backup is left; the package stays for a person to look at, until the next run.
  EXPECT_EQ(ArquivosDaPasta(), (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe",
                                                      TDownloadParcial::NomeDoPacote(Url("Caixa.zip"))}));
}

// Three queued programs: a failed download, a refused package and a success, in the folder's
// order; the reasons are logged in the order they happened.
TEST_F(AtualizacaoPontaAPonta, DuasFalhasEUmSucesso) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Programa("Balcao.exe", "OrbantaFimBalcao", "10.0", true);
  Programa("Fiscal.exe", "OrbantaFimFiscal", "7.0", true);
  Registro("OrbantaFimCaixa", 857, "Ausente.zip");
  Registro("OrbantaFimBalcao", 11, "Balcao.zip");
  Registro("OrbantaFimFiscal", 8, "Fiscal.zip");
  Pacote("Balcao.zip", {{"Outro.exe", Executavel("OrbantaFimBalcao", "11.0", true)}});
  Pacote("Fiscal.zip", {{"Fiscal.exe", Executavel("OrbantaFimFiscal", "8.0", true, "nova")}});

  const TExecucao e = Executar();
  ConferirTempos(e, 8);
  ConferirCabecalho(e);

  const std::map<std::string, std::pair<std::string, std::string>> porArquivo = {
      {"Caixa.exe",
       {"  OrbantaFimCaixa <- " + Url("Ausente.zip"), "  OrbantaFimCaixa: não foi possível baixar o pacote."}},
      {"Balcao.exe",
       {"  OrbantaFimBalcao <- " + Url("Balcao.zip"), "  OrbantaFimBalcao: o pacote baixado não traz o executável."}},
      {"Fiscal.exe", {"  OrbantaFimFiscal <- " + Url("Fiscal.zip"), ""}}};
  std::vector<std::string> pacotes, motivos;
  for (const auto& arquivo : OrdemDaPasta({"Caixa.exe", "Balcao.exe", "Fiscal.exe"})) {
    pacotes.push_back(porArquivo.at(arquivo).first);
    if (!porArquivo.at(arquivo).second.empty()) motivos.push_back(porArquivo.at(arquivo).second);
  }
  std::vector<std::string> esperado = pacotes;
  esperado.insert(esperado.end(), motivos.begin(), motivos.end());
  EXPECT_EQ(Corpo(e), esperado);

  EXPECT_EQ(Info("Caixa.exe").Versao(), 855);
  EXPECT_EQ(Info("Balcao.exe").Versao(), 10);
  EXPECT_EQ(Info("Fiscal.exe").Versao(), 8);
  auto arquivos = ArquivosDaPasta();
  arquivos.erase(TDownloadParcial::NomeDoPacote(Url("Ausente.zip")));
  EXPECT_EQ(arquivos, (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe", "Balcao.exe", "Fiscal.exe"}));
}

// Files named like backups at the start of a run: only the one that is what its name says
// goes back in place of its missing program; the others stay where they are and the log
// says what they hold.
TEST_F(AtualizacaoPontaAPonta, SoOBackupVerdadeiroEhDevolvido) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Registro("OrbantaFimCaixa", 855, "Caixa.zip");
  std::ofstream(FPasta / "Outro.exe_A_1_2", std::ios::binary) << "oi";
  std::ofstream(FPasta / "Sumido.exe_OrbantaFimSumido_5", std::ios::binary)
      << Executavel("OrbantaFimOutro", "5.0", true);
  const std::string perdido = Executavel("OrbantaFimPerdido", "7.0", true, "backup");
  std::ofstream(FPasta / "Perdido.exe_OrbantaFimPerdido_7", std::ios::binary) << perdido;

  const TExecucao e = Executar();
  ConferirTempos(e, 3);
  ConferirCabecalho(e);
  EXPECT_EQ(Corpo(e), (std::vector<std::string>{
                          "  arquivo com nome de backup deixado na pasta: Outro.exe_A_1_2 (não é um programa da "
                          "família)",
                          "  arquivo com nome de backup deixado na pasta: Sumido.exe_OrbantaFimSumido_5 (é o "
                          "OrbantaFimOutro na versão 5)",
                          "  nada a atualizar"}));
  EXPECT_EQ(ArquivosDaPasta(), (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe", "Outro.exe_A_1_2",
                                                      "Sumido.exe_OrbantaFimSumido_5", "Perdido.exe"}));
  EXPECT_EQ(LerArquivo(FPasta / "Perdido.exe"), perdido);
  EXPECT_EQ(LerArquivo(FPasta / "Outro.exe_A_1_2"), "oi");
}

// A package made on Windows may spell the executable in another letter case: it replaces
// the installed file under the installed name, which the card and the reopening look for.
TEST_F(AtualizacaoPontaAPonta, ExecutavelDoPacoteEmOutraCaixa) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Registro("OrbantaFimCaixa", 857, "Caixa.zip");
  Pacote("Caixa.zip", {{"caixa.EXE", Executavel("OrbantaFimCaixa", "857.0.0.0", true, "nova")}});

  const TExecucao e = Executar();
  ConferirTempos(e, 3);
  ConferirCabecalho(e);
  EXPECT_EQ(Corpo(e), (std::vector<std::string>{"  OrbantaFimCaixa <- " + Url("Caixa.zip"), "  concluída sem falhas"}));
  EXPECT_EQ(ArquivosDaPasta(), (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe"}));
  EXPECT_EQ(Info("Caixa.exe").Versao(), 857);
  EXPECT_EQ(Info("Caixa.exe").Comments(), "nova");
}

// Two entries that Windows would write to one file: the package cannot be installed as it
// was meant, so nothing of it is, and the old executable stays.
TEST_F(AtualizacaoPontaAPonta, PacoteComDuasGrafiasDoExecutavel) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Registro("OrbantaFimCaixa", 857, "Caixa.zip");
  Pacote("Caixa.zip", {{"Caixa.exe", Executavel("OrbantaFimCaixa", "857.0.0.0", true, "nova")},
                       {"CAIXA.EXE", Executavel("OrbantaFimCaixa", "856.0.0.0", true, "outra")}});
  const std::string antes = LerArquivo(FPasta / "Caixa.exe");

  const TExecucao e = Executar();
  ConferirTempos(e, 8);
  ConferirCabecalho(e);
  EXPECT_EQ(Corpo(e), (std::vector<std::string>{"  OrbantaFimCaixa <- " + Url("Caixa.zip"),
                                                "  OrbantaFimCaixa: não foi possível extrair o pacote."}));
  EXPECT_EQ(LerArquivo(FPasta / "Caixa.exe"), antes);
  EXPECT_EQ(ArquivosDaPasta(), (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe",
                                                      TDownloadParcial::NomeDoPacote(Url("Caixa.zip"))}));
}

namespace {

// Kills whatever runs from the folder when the test ends, passed or not, a program the
// updater started just before it exited and that is still coming up under Wine included.
struct TMataAoSair {
  fs::path Pasta;
  ~TMataAoSair() { EXPECT_TRUE(wine_de_teste::EncerrarTudoDaPasta(Pasta)) << "um programa da pasta não terminou"; }
};

// Whether the process maps the very file now at APrograma (same device and inode), that is,
// runs the executable installed there and not an earlier one renamed or deleted.
bool MapeiaOArquivo(TIdProcesso AId, const fs::path& APrograma) {
  struct stat s {};
  if (stat(APrograma.c_str(), &s) != 0) return false;
  std::ifstream mapas("/proc/" + std::to_string(AId) + "/maps");
  for (std::string linha; std::getline(mapas, linha);) {
    std::istringstream campos(linha);
    std::string faixa, permissoes, deslocamento, dispositivo;
    unsigned long long inode = 0;
    if (!(campos >> faixa >> permissoes >> deslocamento >> dispositivo >> inode) || inode == 0) continue;
    unsigned maior = 0, menor = 0;
    if (std::sscanf(dispositivo.c_str(), "%x:%x", &maior, &menor) != 2) continue;
    if (inode == s.st_ino && makedev(maior, menor) == s.st_dev) return true;
  }
  return false;
}

}  // namespace

// A real family program runs under Wine when the update begins: the run closes it, installs
// the newer build of its package and starts it again from the folder before exiting.
TEST_F(AtualizacaoPontaAPonta, ProgramaEmExecucaoEhFechadoEReaberto) {
  const std::string motivo = wine_de_teste::PrepararWine();
  if (!motivo.empty()) PULAR_SEM_FERRAMENTA(motivo);
  const fs::path entrega = FPasta / "Entrega.exe";
  fs::copy_file(wine_de_teste::PastaDosProgramas() / "Entrega.exe", entrega);
  Registro("OrbantaFimEntrega", 21, "Entrega.zip");
  Pacote("Entrega.zip", {{"Entrega.exe", LerArquivo(wine_de_teste::PastaDosProgramas() / "Entrega-21.exe")}});
  ASSERT_EQ(Info("Entrega.exe").Versao(), 20);

  TMataAoSair mata{FPasta};
  ASSERT_TRUE(IniciarDesanexado(entrega));
  const auto antigos = wine_de_teste::EsperarPrograma(entrega);
  ASSERT_EQ(antigos.size(), 1u) << "o programa não começou a rodar no Wine";

  const TExecucao e = Executar();
  ConferirTempos(e, 3);
  ConferirCabecalho(e);
  EXPECT_EQ(Corpo(e),
            (std::vector<std::string>{"  OrbantaFimEntrega <- " + Url("Entrega.zip"), "  concluída sem falhas"}));
  EXPECT_EQ(Info("Entrega.exe").Versao(), 21);
  EXPECT_EQ(ArquivosDaPasta(), (std::set<std::string>{"OrbantaAtualizacao", "Entrega.exe"}));

  // The old copy was closed before its file was replaced; the copy started again comes up
  // under Wine, possibly after the updater has gone, and runs the new file.
  const auto depois = wine_de_teste::ProcessosDoPrograma(entrega);
  EXPECT_EQ(std::find(depois.begin(), depois.end(), antigos.front()), depois.end()) << "a cópia antiga não foi fechada";
  std::vector<TIdProcesso> novos;
  for (const auto limite = TRelogio::now() + 90s; novos.empty() && TRelogio::now() < limite;) {
    for (TIdProcesso id : wine_de_teste::ProcessosDoPrograma(entrega))
      if (id != antigos.front()) novos.push_back(id);
    if (novos.empty()) std::this_thread::sleep_for(100ms);
  }
  ASSERT_EQ(novos.size(), 1u) << "o programa não foi reaberto (ou foi mais de uma vez)";
  EXPECT_TRUE(MapeiaOArquivo(novos.front(), entrega)) << "a cópia reaberta não roda o executável novo";
}

// ---------------------------------------------------------------------------------------------
// Signed packages

namespace {

// Runs one of this build's tools and gives what it printed (its errors too when asked),
// without the line break.
std::string Ferramenta(const std::string& APrograma, const std::string& AArgumentos, int* ACodigo, bool AComErros) {
  const std::string comando =
      std::string(ORBANTA_BUILD) + "/" + APrograma + " " + AArgumentos + (AComErros ? " 2>&1" : " 2>/dev/null");
  std::string saida;
  if (FILE* p = popen(comando.c_str(), "r")) {
    char bloco[256];
    for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, p)) > 0;) saida.append(bloco, n);
    const int status = pclose(p);
    if (ACodigo) *ACodigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  while (!saida.empty() && (saida.back() == '\n' || saida.back() == '\r')) saida.pop_back();
  return saida;
}

// The publisher's tool.
std::string Assinador(const std::string& AArgumentos, int* ACodigo = nullptr) {
  return Ferramenta("orbanta-assinar", AArgumentos, ACodigo, false);
}

std::string Citado(const fs::path& AP) { return "'" + AP.string() + "'"; }

// The link drops at 90 % of the package: the run fails and keeps what arrived; the next run
// asks only for the rest and installs. A partial download of an address that is no longer
// published is removed by that run.
TEST_F(AtualizacaoPontaAPonta, DownloadInterrompidoContinuaNaProximaExecucao) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Registro("OrbantaFimCaixa", 857, "Caixa.zip");
  std::string volume(2 * 1024 * 1024, '\0');
  std::mt19937 gerador(11);
  for (auto& c : volume) c = char(gerador());
  Pacote("Caixa.zip", {{"Caixa.exe", Executavel("OrbantaFimCaixa", "857.0.0.0", true, "nova")}, {"dados.bin", volume}});
  const auto tamanho = std::int64_t(fs::file_size(FPacotes / "Caixa.zip"));
  const std::int64_t corte = tamanho * 9 / 10;
  const std::string antes = LerArquivo(FPasta / "Caixa.exe");

  FServico->CortarNoByte(corte);
  const TExecucao falhou = Executar();
  ConferirTempos(falhou, 8);
  EXPECT_EQ(Corpo(falhou), (std::vector<std::string>{"  OrbantaFimCaixa <- " + Url("Caixa.zip"),
                                                     "  OrbantaFimCaixa: não foi possível baixar o pacote."}));
  EXPECT_EQ(LerArquivo(FPasta / "Caixa.exe"), antes);
  const fs::path baixado = FPasta / TDownloadParcial::NomeDoPacote(Url("Caixa.zip"));
  EXPECT_EQ(ArquivosDaPasta(), (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe",
                                                      TDownloadParcial::Arquivo(baixado).filename().string(),
                                                      TDownloadParcial::Nota(baixado).filename().string()}));
  EXPECT_EQ(std::int64_t(fs::file_size(TDownloadParcial::Arquivo(baixado))), corte);

  // Left by a run of long ago for a package nobody publishes now.
  const fs::path antigo = FPasta / TDownloadParcial::NomeDoPacote(Url("Antigo.zip"));
  std::ofstream(TDownloadParcial::Nota(antigo)) << "url=" << Url("Antigo.zip") << "\ntamanho=900\nvalidador=\"a\"\n";
  std::ofstream(TDownloadParcial::Arquivo(antigo)) << std::string(300, 'a');

  FServico->CortarNoByte(-1);
  fs::remove(FDados / "OrbantaAtualizacao" / "atualizacao.log");
  const TExecucao e = Executar();
  ConferirTempos(e, 3);
  EXPECT_EQ(Corpo(e), (std::vector<std::string>{"  OrbantaFimCaixa <- " + Url("Caixa.zip"), "  concluída sem falhas"}));
  EXPECT_EQ(Info("Caixa.exe").Versao(), 857);
  EXPECT_TRUE(LerArquivo(FPasta / "dados.bin") == volume);
  EXPECT_EQ(ArquivosDaPasta(), (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe", "dados.bin"}));
  std::vector<std::string> gets;
  for (const auto& p : FServico->PedidosDePacotes())
    if (p.rfind("GET ", 0) == 0) gets.push_back(p.substr(0, p.find(" If-Range=")));
  EXPECT_EQ(gets,
            (std::vector<std::string>{"GET Caixa.zip", "GET Caixa.zip Range=bytes=" + std::to_string(corte) + "-"}));
}

class AssinaturaPontaAPonta : public AtualizacaoPontaAPonta {
protected:
  void SetUp() override {
    AtualizacaoPontaAPonta::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(fs::exists(fs::path(ORBANTA_BUILD) / "orbanta-assinar"))
        << "a ferramenta de assinatura não foi construída";
    int codigo = -1;
    FChavePublica = Assinador("chave " + Citado(FRaiz / "chaves"), &codigo);
    ASSERT_EQ(codigo, 0);
    ASSERT_FALSE(FChavePublica.empty());
    FChavePrivada = FRaiz / "chaves" / "orbanta-chave-privada";
    // The private key is readable by its owner only; the public one is the text the tool printed.
    EXPECT_EQ(fs::status(FChavePrivada).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    std::string publica = LerArquivo(FRaiz / "chaves" / "orbanta-chave-publica");
    while (!publica.empty() && publica.back() == '\n') publica.pop_back();
    EXPECT_EQ(publica, FChavePublica);
  }

  std::string Assinar(const std::string& APacote) {
    int codigo = -1;
    const std::string assinatura =
        Assinador("assinar " + Citado(FChavePrivada) + " " + Citado(FPacotes / APacote), &codigo);
    EXPECT_EQ(codigo, 0) << APacote;
    return assinatura;
  }

  // A record that carries the given "Assinatura" text (written in lower case: the member's
  // name is matched ignoring letter case).
  void RegistroAssinado(const std::string& AProduto, int AVersao, const std::string& APacote,
                        const std::string& AAssinatura) {
    std::ofstream(FRegistros / (AProduto + ".json"))
        << R"({"Codprogramas": 1, "Versao": )" << AVersao << R"(, "Projeto": ")" << AProduto
        << R"(", "Url": "${BASE}/pacotes/)" << APacote << R"(", "Nomeexe": "", "assinatura": ")" << AAssinatura
        << R"("})";
  }

  // A fresh version service that signs the records with the private key made by the tool.
  void ServicoQueAssina() {
    std::string texto = LerArquivo(FChavePrivada);
    while (!texto.empty() && texto.back() == '\n') texto.pop_back();
    const auto chave = TBase64::Decodificar(texto);
    ASSERT_TRUE(chave && chave->size() == 32u);
    FOpcoes.ChavePrivada = *chave;
    ReiniciarServico();
  }

  std::string FChavePublica;
  fs::path FChavePrivada;
};

}  // namespace

// With the key in the setting, only the package whose signature verifies is installed. Every
// other one is refused with its reason, deleted, and its program keeps its executable.
TEST_F(AssinaturaPontaAPonta, SoOPacoteComAssinaturaQueConfereEhInstalado) {
  struct TCaso {
    std::string Arquivo, Produto, Motivo;
  };
  const std::vector<TCaso> casos = {
      {"Caixa.exe", "OrbantaFimCaixa", ""},
      {"Balcao.exe", "OrbantaFimBalcao", "o pacote não traz assinatura"},
      {"Fiscal.exe", "OrbantaFimFiscal", "a assinatura do pacote não confere"},    // bytes that sign nothing
      {"Entrega.exe", "OrbantaFimEntrega", "a assinatura do pacote não confere"},  // another package's
      {"Estoque.exe", "OrbantaFimEstoque", "a assinatura do pacote não confere"},  // cut short
      {"Pedidos.exe", "OrbantaFimPedidos", "a assinatura do pacote não confere"},  // changed after signing
  };
  std::map<std::string, std::string> antes;
  for (const auto& c : casos) {
    Programa(c.Arquivo, c.Produto, "10.0", true);
    Pacote(c.Produto + ".zip", {{c.Arquivo, Executavel(c.Produto, "11.0", true, "nova")}});
    antes[c.Arquivo] = LerArquivo(FPasta / c.Arquivo);
  }
  const std::string deCaixa = Assinar("OrbantaFimCaixa.zip");
  RegistroAssinado("OrbantaFimCaixa", 11, "OrbantaFimCaixa.zip", deCaixa);
  Registro("OrbantaFimBalcao", 11, "OrbantaFimBalcao.zip");
  RegistroAssinado("OrbantaFimFiscal", 11, "OrbantaFimFiscal.zip", std::string(86, 'A') + "==");
  RegistroAssinado("OrbantaFimEntrega", 11, "OrbantaFimEntrega.zip", deCaixa);
  const std::string deEstoque = Assinar("OrbantaFimEstoque.zip");
  RegistroAssinado("OrbantaFimEstoque", 11, "OrbantaFimEstoque.zip", deEstoque.substr(0, deEstoque.size() - 4));
  RegistroAssinado("OrbantaFimPedidos", 11, "OrbantaFimPedidos.zip", Assinar("OrbantaFimPedidos.zip"));
  Pacote("OrbantaFimPedidos.zip", {{"Pedidos.exe", Executavel("OrbantaFimPedidos", "11.0", true, "trocada")}});
  FAmbienteExtra = {"ORBANTA_CHAVE_PUBLICA=" + FChavePublica};

  const TExecucao e = Executar();
  ConferirTempos(e, 8);
  ConferirCabecalho(e);
  std::vector<std::string> esperado;
  for (const auto& c : casos) {
    esperado.push_back("  " + c.Produto + " <- " + Url(c.Produto + ".zip"));
    if (!c.Motivo.empty()) esperado.push_back("  " + c.Produto + ": " + c.Motivo + ".");
  }
  std::vector<std::string> corpo = Corpo(e);
  std::sort(corpo.begin(), corpo.end());
  std::sort(esperado.begin(), esperado.end());
  EXPECT_EQ(corpo, esperado);

  for (const auto& c : casos) {
    if (c.Motivo.empty()) {
      EXPECT_EQ(Info(c.Arquivo).Versao(), 11);
    } else {
      EXPECT_EQ(LerArquivo(FPasta / c.Arquivo), antes[c.Arquivo]) << c.Arquivo;
    }
  }
  std::set<std::string> pasta = {"OrbantaAtualizacao"};
  for (const auto& c : casos) pasta.insert(c.Arquivo);
  EXPECT_EQ(ArquivosDaPasta(), pasta);  // the refused packages are gone
}

// The key in the file beside the updater, the signature served by the version service from
// the publisher's private key: the package installs. A key that does not match those
// signatures refuses every package.
TEST_F(AssinaturaPontaAPonta, ChaveNoArquivoEAssinaturaDoServico) {
  ServicoQueAssina();
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Registro("OrbantaFimCaixa", 857, "Caixa.zip");
  Pacote("Caixa.zip", {{"Caixa.exe", Executavel("OrbantaFimCaixa", "857.0.0.0", true, "nova")}});
  fs::copy_file(FRaiz / "chaves" / "orbanta-chave-publica", FPasta / "orbanta-chave-publica");

  const TExecucao e = Executar();
  ConferirTempos(e, 3);
  EXPECT_EQ(Corpo(e), (std::vector<std::string>{"  OrbantaFimCaixa <- " + Url("Caixa.zip"), "  concluída sem falhas"}));
  EXPECT_EQ(Info("Caixa.exe").Comments(), "nova");

  // Another publisher's key beside the updater: the same signed package is refused.
  ServicoQueAssina();
  fs::remove(FDados / "OrbantaAtualizacao" / "atualizacao.log");
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  const std::string antes = LerArquivo(FPasta / "Caixa.exe");
  ASSERT_FALSE(Assinador("chave " + Citado(FRaiz / "outras")).empty());
  fs::copy_file(FRaiz / "outras" / "orbanta-chave-publica", FPasta / "orbanta-chave-publica",
                fs::copy_options::overwrite_existing);
  const TExecucao outra = Executar();
  ConferirTempos(outra, 8);
  EXPECT_EQ(Corpo(outra), (std::vector<std::string>{"  OrbantaFimCaixa <- " + Url("Caixa.zip"),
                                                    "  OrbantaFimCaixa: a assinatura do pacote não confere."}));
  EXPECT_EQ(LerArquivo(FPasta / "Caixa.exe"), antes);
  EXPECT_EQ(ArquivosDaPasta(), (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe", "orbanta-chave-publica"}));
}

// A record changed on the way names the key file beside the updater as its package address.
// The key stays as it was, and the decision to require signatures holds for the whole run:
// the next program's unsigned package is refused too.
TEST_F(AssinaturaPontaAPonta, EnderecoQueNomeiaAChaveNaoADesfaz) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Programa("Balcao.exe", "OrbantaFimBalcao", "855.0.0.0", true);
  fs::copy_file(FRaiz / "chaves" / "orbanta-chave-publica", FPasta / "orbanta-chave-publica");
  const std::string chave = LerArquivo(FPasta / "orbanta-chave-publica");
  // The first program in the run's order gets the address that names the key file; the
  // second, an unsigned package that would install.
  const auto ordem = OrdemDaPasta({"Caixa.exe", "Balcao.exe"});
  ASSERT_EQ(ordem.size(), 2u);
  const std::map<std::string, std::string> produtos = {{"Caixa.exe", "OrbantaFimCaixa"},
                                                       {"Balcao.exe", "OrbantaFimBalcao"}};
  const std::string primeiro = produtos.at(ordem[0]), segundo = produtos.at(ordem[1]);
  std::ofstream(FPacotes / "orbanta-chave-publica", std::ios::binary) << "não é a chave";
  Registro(primeiro, 857, "orbanta-chave-publica");
  Registro(segundo, 857, segundo + ".zip");
  Pacote(segundo + ".zip", {{ordem[1], Executavel(segundo, "857.0.0.0", true, "sem assinatura")}});
  const std::string antes = LerArquivo(FPasta / ordem[1]);

  const TExecucao e = Executar();
  ConferirTempos(e, 8);
  EXPECT_EQ(Corpo(e), (std::vector<std::string>{"  " + primeiro + " <- " + Url("orbanta-chave-publica"),
                                                "  " + segundo + " <- " + Url(segundo + ".zip"),
                                                "  " + primeiro + ": o pacote não traz assinatura.",
                                                "  " + segundo + ": o pacote não traz assinatura."}));
  EXPECT_EQ(LerArquivo(FPasta / "orbanta-chave-publica"), chave);
  EXPECT_TRUE(LerArquivo(FPasta / ordem[1]) == antes) << ordem[1] << " foi trocado";
  EXPECT_EQ(ArquivosDaPasta(),
            (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe", "Balcao.exe", "orbanta-chave-publica"}));
}

// The key is read once, when the run starts: a key file that goes away during the run (here
// once the version service has been asked, before the package is fetched) does not turn the
// requirement off for that run.
TEST_F(AssinaturaPontaAPonta, AChaveEhLidaUmaVezNoComecoDaExecucao) {
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Registro("OrbantaFimCaixa", 857, "Caixa.zip");
  std::string volume(8 * 1024, '\0');
  std::mt19937 gerador(5);
  for (auto& c : volume) c = char(gerador());
  Pacote("Caixa.zip",
         {{"Caixa.exe", Executavel("OrbantaFimCaixa", "857.0.0.0", true, "sem assinatura")}, {"volume.bin", volume}});
  fs::copy_file(FRaiz / "chaves" / "orbanta-chave-publica", FPasta / "orbanta-chave-publica");
  FOpcoes.LimiteKiBps = 4;  // about two seconds of download: the key is gone well before the check
  ReiniciarServico();
  const std::string antes = LerArquivo(FPasta / "Caixa.exe");
  const auto tamanho = std::int64_t(fs::file_size(FPacotes / "Caixa.zip"));

  bool removida = false, antesDoPacote = false;
  const TExecucao e = Executar({}, [&] {
    if (!removida && FServico->Consultas() > 0) {
      antesDoPacote = FServico->BytesDePacotes() < tamanho;
      fs::remove(FPasta / "orbanta-chave-publica");
      removida = true;
    }
    return false;
  });
  ConferirTempos(e, 8);
  ASSERT_TRUE(removida && antesDoPacote) << "a chave deveria sumir antes do fim do download";
  EXPECT_EQ(Corpo(e), (std::vector<std::string>{"  OrbantaFimCaixa <- " + Url("Caixa.zip"),
                                                "  OrbantaFimCaixa: o pacote não traz assinatura."}));
  EXPECT_TRUE(LerArquivo(FPasta / "Caixa.exe") == antes) << "o pacote sem assinatura foi instalado";
  EXPECT_EQ(ArquivosDaPasta(), (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe"}));
}

// ---------------------------------------------------------------------------------------------
// Deltas of the executable

namespace {

// The delta tool, with its errors: a refusal's reason is what the tests read.
std::string FerramentaDelta(const std::string& AArgumentos, int* ACodigo = nullptr) {
  return Ferramenta("orbanta-delta", AArgumentos, ACodigo, true);
}

TBytes Bytes(const std::string& ATexto) { return TBytes(ATexto.begin(), ATexto.end()); }

// The GET requests the service answered for packages and deltas, without their headers.
std::vector<std::string> Gets(const TServicoVersoes& AServico) {
  std::vector<std::string> gets;
  for (const auto& p : AServico.PedidosDePacotes())
    if (p.rfind("GET ", 0) == 0) gets.push_back(p.substr(0, p.find(' ', 4)));
  return gets;
}

}  // namespace

// The publisher makes the delta with the tool and drops it beside the package with its
// entry; the service offers it; the run downloads only the delta and installs exactly the
// new executable, leaving nothing else in the folder.
TEST_F(AtualizacaoPontaAPonta, DeltaQueConfereInstalaSoODelta) {
  ASSERT_TRUE(fs::exists(fs::path(ORBANTA_BUILD) / "orbanta-delta")) << "a ferramenta de deltas não foi construída";
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  // A large executable whose new build changes a little: the delta must be far smaller.
  std::string novo = Executavel("OrbantaFimCaixa", "857.0.0.0", true, "nova");
  std::string velho = LerArquivo(FPasta / "Caixa.exe");
  std::mt19937 gerador(7);
  std::string corpo(400 * 1024, '\0');
  for (auto& c : corpo) c = char(gerador());
  velho += corpo;
  corpo[1000] ^= 1;
  novo += corpo;
  std::ofstream(FPasta / "Caixa.exe", std::ios::binary) << velho;
  std::ofstream(FRaiz / "Caixa-novo.exe", std::ios::binary) << novo;
  Pacote("Caixa.zip", {{"Caixa.exe", novo}, {"leia-me.txt", "versão 857"}});
  Registro("OrbantaFimCaixa", 857, "Caixa.zip");

  int codigo = -1;
  const fs::path delta = FPacotes / "Caixa.zip.de-855.zst";
  const std::string entrada = FerramentaDelta(
      "criar " + Citado(FPasta / "Caixa.exe") + " " + Citado(FRaiz / "Caixa-novo.exe") + " " + Citado(delta), &codigo);
  ASSERT_EQ(codigo, 0) << entrada;
  std::ofstream(FPacotes / "Caixa.zip.de-855.json") << entrada;
  EXPECT_LT(fs::file_size(delta), novo.size() / 20);
  // The tool's own application gives the new executable back.
  ASSERT_EQ(FerramentaDelta("aplicar " + Citado(FPasta / "Caixa.exe") + " " + Citado(delta) + " " +
                            Citado(FRaiz / "aplicado.exe")),
            "");
  EXPECT_TRUE(LerArquivo(FRaiz / "aplicado.exe") == novo);

  const TExecucao e = Executar();
  ConferirTempos(e, 3);
  EXPECT_EQ(Corpo(e),
            (std::vector<std::string>{"  OrbantaFimCaixa: instalado por delta (" + Url("Caixa.zip.de-855.zst") + ")",
                                      "  OrbantaFimCaixa <- " + Url("Caixa.zip"), "  concluída sem falhas"}));
  EXPECT_TRUE(LerArquivo(FPasta / "Caixa.exe") == novo);
  EXPECT_EQ(Info("Caixa.exe").Versao(), 857);
  EXPECT_EQ(Gets(*FServico), (std::vector<std::string>{"GET Caixa.zip.de-855.zst"}));
  EXPECT_EQ(FServico->BytesDePacotes(), std::int64_t(fs::file_size(delta)));
  EXPECT_EQ(ArquivosDaPasta(), (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe"}));
}

// With a key configured, every bad delta is refused with its reason in the log and the
// package installs in the same run; nothing the delta produced stays in the folder.
TEST_F(AssinaturaPontaAPonta, DeltaRuimCaiParaOPacote) {
  ServicoQueAssina();
  std::string texto = LerArquivo(FChavePrivada);
  while (!texto.empty() && texto.back() == '\n') texto.pop_back();
  const TBytes privada = *TBase64::Decodificar(texto);
  const auto assinar = [&](const std::string& ABytes) {
    return TBase64::Codificar(TAssinaturaEd25519::Assinar(privada, Bytes(ABytes)).Valor());
  };

  struct TCaso {
    std::string Arquivo, Produto;
    // From the installed and the new executable: the delta's bytes, and its entry's
    // Sha256 and Assinatura ("-": none).
    std::function<std::string(const std::string&, const std::string&)> Delta;
    std::function<std::string(const std::string&)> Sha256;
    std::function<std::string(const std::string&)> Assinatura;
    std::string Motivo;
    bool Baixado;  // the delta was downloaded (chosen) before being refused
  };
  const auto criar = [](const std::string& ABase, const std::string& ANovo) {
    const TBytes d = TDeltaZstd::Criar(Bytes(ABase), Bytes(ANovo), 3).Valor();
    return std::string(d.begin(), d.end());
  };
  const auto sha = [](const std::string& ANovo) { return TSha256::DeBytes(Bytes(ANovo)); };
  const std::string grande(3 * 1024 * 1024, '\0');
  const std::string outraVersao = Executavel("OrbantaFimBalcao", "10.0", true, "falsa");
  const std::vector<TCaso> casos = {
      {"Caixa.exe", "OrbantaFimCaixa",
       [&](const std::string& AB, const std::string& AN) {
         const std::string d = criar(AB, AN);
         return d.substr(0, d.size() / 2);
       },
       sha, assinar, "o delta está truncado", true},
      {"Balcao.exe", "OrbantaFimBalcao",
       [&](const std::string& AB, const std::string&) { return criar(AB, outraVersao); },
       [&](const std::string&) { return sha(outraVersao); }, [&](const std::string&) { return assinar(outraVersao); },
       "o pacote está na versão 10 e a publicada é a 11", true},
      {"Fiscal.exe", "OrbantaFimFiscal",
       // Against a base that holds the new executable far past the installed one's end: the
       // copies it asks for are not in the installed executable.
       [&](const std::string&, const std::string& AN) { return criar(std::string(8192, 'x') + AN, AN); }, sha, assinar,
       "outra base", true},
      {"Entrega.exe", "OrbantaFimEntrega", [&](const std::string& AB, const std::string&) { return criar(AB, grande); },
       [&](const std::string&) { return sha(grande); }, [&](const std::string&) { return assinar(grande); }, "limite",
       true},
      {"Estoque.exe", "OrbantaFimEstoque", criar, [&](const std::string&) { return std::string(64, 'a'); }, assinar,
       TDeltaExecutavel::kMotivoSha256NaoConfere, true},
      {"Pedidos.exe", "OrbantaFimPedidos", criar, sha, [](const std::string&) { return std::string("-"); },
       std::string("delta não usado: ") + TDeltaExecutavel::kMotivoSemAssinatura, false},
      {"Mesas.exe", "OrbantaFimMesas", criar, sha, [&](const std::string&) { return assinar("outros bytes"); },
       TDeltaExecutavel::kMotivoAssinaturaNaoConfere, true},
  };
  std::map<std::string, std::string> novos;
  for (const auto& c : casos) {
    Programa(c.Arquivo, c.Produto, "10.0", true);
    const std::string base = LerArquivo(FPasta / c.Arquivo);
    const std::string novo = Executavel(c.Produto, "11.0", true, "nova");
    novos[c.Arquivo] = novo;
    Pacote(c.Produto + ".zip", {{c.Arquivo, novo}});
    const std::string nomeDelta = c.Produto + ".zip.de-10.zst";
    std::ofstream(FPacotes / nomeDelta, std::ios::binary) << c.Delta(base, novo);
    const std::string assinatura = c.Assinatura(novo);
    std::ofstream(FRegistros / (c.Produto + ".json"))
        << R"({"Versao": 11, "Url": "${BASE}/pacotes/)" << c.Produto << R"(.zip", "Deltas": [{"De": 10, "Url": )"
        << R"("${BASE}/pacotes/)" << nomeDelta << R"(", "Sha256Base": ")" << sha(base) << R"(", "Sha256": ")"
        << c.Sha256(novo) << '"' << (assinatura == "-" ? "" : R"(, "Assinatura": ")" + assinatura + '"') << "}]}";
  }
  FAmbienteExtra = {"ORBANTA_CHAVE_PUBLICA=" + FChavePublica};

  const TExecucao e = Executar();
  ConferirTempos(e, 3);
  const std::vector<std::string> corpo = Corpo(e);
  const auto gets = Gets(*FServico);
  for (const auto& c : casos) {
    const std::string prefixo =
        "  " + c.Produto + (c.Motivo.rfind("delta não usado", 0) == 0 ? ": " : ": delta recusado: ");
    EXPECT_TRUE(std::any_of(corpo.begin(), corpo.end(),
                            [&](const std::string& ALinha) {
                              return ALinha.rfind(prefixo, 0) == 0 && ALinha.find(c.Motivo) != std::string::npos;
                            }))
        << c.Produto << " sem \"" << c.Motivo << "\" em:\n"
        << ::testing::PrintToString(corpo);
    EXPECT_TRUE(LerArquivo(FPasta / c.Arquivo) == novos[c.Arquivo]) << c.Arquivo;
    EXPECT_EQ(std::count(gets.begin(), gets.end(), "GET " + c.Produto + ".zip"), 1) << c.Produto;
    EXPECT_EQ(std::count(gets.begin(), gets.end(), "GET " + c.Produto + ".zip.de-10.zst"), c.Baixado ? 1 : 0)
        << c.Produto;
  }
  EXPECT_EQ(corpo.back(), "  concluída sem falhas");
  std::set<std::string> pasta = {"OrbantaAtualizacao"};
  for (const auto& c : casos) pasta.insert(c.Arquivo);
  EXPECT_EQ(ArquivosDaPasta(), pasta);
}

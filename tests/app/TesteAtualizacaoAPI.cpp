#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "app/uAtualizacaoAPI.h"
#include "atualizacao/ArquivosInfo.h"
#include "comum/FaltaFerramenta.h"
#include "comum/ZipDeTeste.h"
#include "ferramentas/pe/PeEscritor.h"

namespace fs = std::filesystem;

namespace {

std::string Ler(const fs::path& AArquivo) {
  std::ifstream f(AArquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void Escrever(const fs::path& AArquivo, const std::string& ATexto) {
  std::ofstream(AArquivo, std::ios::binary) << ATexto;
}

// A family program (or, with another company and product, a foreign one) written as a real
// PE file; Marca goes into its comments so that two files of one version can be told apart.
void EscreverPrograma(const fs::path& AArquivo, const std::string& AProduto, const std::string& AVersao,
                      const std::string& AMarca = "", const std::string& AEmpresa = "Vardeon Sistemas Ltda.") {
  TDescricaoPE d = TDescricaoPE::Programa(AEmpresa, AProduto, AVersao, true);
  if (!AMarca.empty()) d.Tabelas.front().Textos.emplace_back("Comments", AMarca);
  ASSERT_TRUE(TEscritorPE::Gravar(AArquivo, d));
}

std::vector<std::string> NomesNaPasta(const fs::path& APasta) {
  std::vector<std::string> nomes;
  for (const auto& e : fs::recursive_directory_iterator(APasta))
    nomes.push_back(fs::relative(e.path(), APasta).string());
  std::sort(nomes.begin(), nomes.end());
  return nomes;
}

// A folder of programs like the updater's, inside a sandbox folder that also holds a file
// beside it (what an escaping package entry would hit).
class PastaDoAtualizadorTeste : public ::testing::Test {
protected:
  void SetUp() override {
    char modelo[] = "/tmp/orbanta-api-XXXXXX";
    FRaiz = mkdtemp(modelo);
    FPasta = FRaiz / "pasta";
    fs::create_directories(FPasta);
    Escrever(FRaiz / "vizinho.txt", "vizinho");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(FRaiz, ec);
  }
  // A family program built for the tests (real PE with version resource).
  fs::path CopiarPrograma(const std::string& ANome, const std::string& ADestino = "") {
    const fs::path origem = fs::path(ORBANTA_BUILD) / "programas-familia" / ANome;
    if (!fs::exists(origem)) return {};
    const fs::path destino = FPasta / (ADestino.empty() ? ANome : ADestino);
    fs::copy_file(origem, destino, fs::copy_options::overwrite_existing);
    return destino;
  }
  fs::path FRaiz, FPasta;
};

#define EXIGIR_PROGRAMA(p) \
  if ((p).empty()) PULAR_SEM_FERRAMENTA("programas da família não gerados (falta mingw-w64)")

}  // namespace

// ---------------------------------------------------------------------------------------
// Names and the closed-products list

TEST(EhArquivoDeBackup, ReconheceSoONomeCompleto) {
  const std::pair<const char*, bool> casos[] = {
      {"Frente.exe_OrbantaFrente_855", true},
      {"Frente.exe_OrbantaFrente_855_12", true},
      {"FRENTE.EXE_ORBANTAFRENTE_0", true},
      {"Frente.Exe_OrbantaFrente_855", true},
      {"Frente.exe__0", true},  // no product name in the version information
      {"Frente.exe_OrbantaFrente_old", false},
      {"Frente.exe_OrbantaFrente_", false},
      {"Frente.exe_OrbantaFrente", false},
      {"Frente.exe_855", false},
      {"Frente.exe", false},
      {"Frente.exe_OrbantaFrente_-1", false},
      {"Frente.exe_OrbantaFrente_85x", false},
      {"Frente.exe_OrbantaFrente_99999999999", false},  // beyond a 32-bit integer
      {"Leiame.txt_a_1", false},
      {"", false}};
  for (const auto& [nome, esperado] : casos) EXPECT_EQ(EhArquivoDeBackup(nome), esperado) << nome;
}

TEST(ProgramasCompanheiros, SoOSalaoTemCompanheiro) {
  EXPECT_EQ(ProgramasCompanheiros("OrbantaSalao"), std::vector<std::string>{"OrbantaComandas"});
  EXPECT_EQ(ProgramasCompanheiros("orbantasalao"), std::vector<std::string>{"OrbantaComandas"});
  EXPECT_TRUE(ProgramasCompanheiros("OrbantaFrente").empty());
  EXPECT_TRUE(ProgramasCompanheiros("OrbantaComandas").empty());
  EXPECT_TRUE(ProgramasCompanheiros("").empty());
}

TEST(ProgramasFechados, GuardaCadaProdutoUmaVezEmMaiusculas) {
  EXPECT_FALSE(FoiFechado("TesteLembrarA"));
  LembrarFechado("  TesteLembrarA ");
  LembrarFechado("testelembrara");
  LembrarFechado("   ");
  EXPECT_TRUE(FoiFechado("TESTELEMBRARA"));
  EXPECT_TRUE(FoiFechado(" testeLembrarA"));
  const auto lista = ProgramasFechados();
  EXPECT_EQ(std::count(lista.begin(), lista.end(), "TESTELEMBRARA"), 1);
  EXPECT_EQ(std::count(lista.begin(), lista.end(), ""), 0);
  EXPECT_TRUE(std::is_sorted(lista.begin(), lista.end()));
}

TEST(LerProdutoForcado, LeOPrimeiroArgumentoDoComando) {
  using V = std::vector<std::string>;
  const std::pair<V, std::string> casos[] = {
      {{}, ""},
      {{"/outra"}, ""},
      {{"/FORCAR:OrbantaFrente"}, "OrbantaFrente"},
      {{"/forcar:OrbantaFrente"}, "OrbantaFrente"},
      {{"/ForCar:orbantaFRENTE"}, "orbantaFRENTE"},  // the value keeps its letter case
      {{"x", "/FORCAR:  OrbantaSalao \t"}, "OrbantaSalao"},
      {{"/FORCAR:\"Orbanta Escritorio\""}, "Orbanta Escritorio"},
      {{"/FORCAR:\"a\"\"b\""}, "a\"b"},
      {{"/FORCAR:A", "/FORCAR:B"}, "A"},
      {{"/FORCAR:"}, ""},
      {{"FORCAR:A"}, ""}};
  for (const auto& [args, esperado] : casos) EXPECT_EQ(LerProdutoForcado(args), esperado);
}

TEST(AjustarTitulo, AcrescentaAVersaoDoProprioExecutavel) {
  std::string titulo = "Orbanta Atualização";
  AjustarTitulo(titulo);
  const std::string prefixo = "Orbanta Atualização - ";
  ASSERT_EQ(titulo.compare(0, prefixo.size(), prefixo), 0) << titulo;
  const std::string numero = titulo.substr(prefixo.size());
  EXPECT_FALSE(numero.empty());
  EXPECT_TRUE(std::all_of(numero.begin(), numero.end(), ::isdigit)) << titulo;
}

// ---------------------------------------------------------------------------------------
// Backups

TEST_F(PastaDoAtualizadorTeste, BackupLevaProdutoEVersaoEContaQuandoONomeEstaTomado) {
  const fs::path frente = CopiarPrograma("Frente.exe");
  EXIGIR_PROGRAMA(frente);
  const std::string original = Ler(frente);
  const std::string base = frente.string() + "_OrbantaFrente_855";

  EXPECT_EQ(RenomearParaBackup(frente.string()), base);
  EXPECT_FALSE(fs::exists(frente));
  EXPECT_EQ(Ler(base), original);

  CopiarPrograma("Frente.exe");
  EXPECT_EQ(RenomearParaBackup(frente.string()), base + "_1");
  // The receipt edition is named after the product it stands for.
  const fs::path cupom = CopiarPrograma("Cupom.exe");
  EXPECT_EQ(RenomearParaBackup(cupom.string()), cupom.string() + "_OrbantaFrente_855");

  EXPECT_EQ(RenomearParaBackup(""), "");
  EXPECT_EQ(RenomearParaBackup("   "), "");
  EXPECT_EQ(RenomearParaBackup((FPasta / "Ausente.exe").string()), "");
}

TEST_F(PastaDoAtualizadorTeste, ComTodosOsMilNomesTomadosNaoHaBackup) {
  const fs::path frente = CopiarPrograma("Frente.exe");
  EXIGIR_PROGRAMA(frente);
  const std::string base = frente.string() + "_OrbantaFrente_855";
  Escrever(base, "");
  for (int i = 1; i <= 998; ++i) Escrever(base + "_" + std::to_string(i), "");

  // "_999" is the last name tried.
  EXPECT_EQ(RenomearParaBackup(frente.string()), base + "_999");
  CopiarPrograma("Frente.exe");
  EXPECT_EQ(RenomearParaBackup(frente.string()), "");
  EXPECT_TRUE(fs::exists(frente));
  EXPECT_FALSE(fs::exists(base + "_1000"));
}

TEST_F(PastaDoAtualizadorTeste, RestaurarSoQuandoONomeDoExecutavelEstaLivre) {
  const fs::path backup = FPasta / "Frente.exe_OrbantaFrente_855";
  Escrever(backup, "antigo");
  Escrever(FPasta / "Frente.exe", "novo");

  EXPECT_FALSE(RestaurarBackup(""));
  EXPECT_FALSE(RestaurarBackup("  "));
  EXPECT_FALSE(RestaurarBackup((FPasta / "Frente.txt").string()));
  EXPECT_FALSE(RestaurarBackup(backup.string()));  // the name is taken: nothing moves
  EXPECT_EQ(Ler(FPasta / "Frente.exe"), "novo");
  EXPECT_EQ(Ler(backup), "antigo");

  fs::remove(FPasta / "Frente.exe");
  EXPECT_TRUE(RestaurarBackup(backup.string()));
  EXPECT_EQ(Ler(FPasta / "Frente.exe"), "antigo");
  EXPECT_FALSE(fs::exists(backup));
}

TEST_F(PastaDoAtualizadorTeste, RestaurarOlhaSoONomeDoArquivoNaoAsPastas) {
  const fs::path pasta = FPasta / "loja.exe_x";
  fs::create_directories(pasta);
  Escrever(pasta / "Frente.exe_OrbantaFrente_855", "antigo");
  EXPECT_TRUE(RestaurarBackup((pasta / "Frente.exe_OrbantaFrente_855").string()));
  EXPECT_EQ(Ler(pasta / "Frente.exe"), "antigo");
  EXPECT_FALSE(fs::exists(FPasta / "loja.exe"));
}

TEST_F(PastaDoAtualizadorTeste, LimparBackupsApagaOsVelhosEDevolveOsDeUmaTrocaInterrompida) {
  // Updated earlier: the executable exists, its backups are leftovers.
  Escrever(FPasta / "Frente.exe", "frente 857");
  EscreverPrograma(FPasta / "Frente.exe_OrbantaFrente_855", "OrbantaFrente", "855.0.0.0");
  EscreverPrograma(FPasta / "Frente.exe_OrbantaFrente_855_1", "OrbantaFrente", "855.0.0.0");
  // Interrupted between the backup and the extraction: only backups of Salao.exe, an
  // older undeletable one and the one made by the interrupted run.
  EscreverPrograma(FPasta / "Salao.exe_OrbantaSalao_309", "OrbantaSalao", "309.0.0.0");
  EscreverPrograma(FPasta / "Salao.exe_OrbantaSalao_310", "OrbantaSalao", "310.2.0.0");
  EscreverPrograma(FPasta / "Salao.exe_OrbantaSalao_310_2", "OrbantaSalao", "310.2.0.0", "segunda troca");
  // Not backups, or not files.
  Escrever(FPasta / "Comandas.exe_OrbantaComandas_old", "fica");
  Escrever(FPasta / "Leiame.txt", "fica");
  fs::create_directories(FPasta / "Pasta.exe_Orbanta_1");

  EXPECT_TRUE(LimparBackups(FPasta).empty());

  EXPECT_EQ(NomesNaPasta(FPasta), (std::vector<std::string>{"Comandas.exe_OrbantaComandas_old", "Frente.exe",
                                                            "Leiame.txt", "Pasta.exe_Orbanta_1", "Salao.exe"}));
  EXPECT_EQ(Ler(FPasta / "Frente.exe"), "frente 857");
  EXPECT_EQ(TArquivoInfo((FPasta / "Salao.exe").string()).Comments(), "segunda troca");
  EXPECT_TRUE(LimparBackups(FRaiz / "nao-existe").empty());  // nothing to do, nothing raised
}

// A file is put back in place of a missing program only when it is the backup its name
// says: a family executable of the product and version the name carries. Anything else
// named like a backup is neither moved nor deleted, and is reported with what it holds.
TEST_F(PastaDoAtualizadorTeste, SoOBackupQueConfereComONomeVolta) {
  struct Caso {
    const char* descricao;
    const char* backup;
    std::function<void(const fs::path&)> escrever;
    const char* executavel;  // the name it would go back to
    const char* conteudo;    // what the report says; empty: restored
  };
  const Caso casos[] = {
      {"texto qualquer", "Outro.exe_A_1_2", [](const fs::path& AP) { Escrever(AP, "oi"); }, "Outro.exe",
       "não é um programa da família"},
      {"programa de outra empresa", "Sumido.exe_Calculadora_5",
       [](const fs::path& AP) { EscreverPrograma(AP, "Calculadora", "5.0", "", "Ferramentas Livres"); }, "Sumido.exe",
       "não é um programa da família"},
      {"outro produto", "Sumido.exe_OrbantaSumido_5",
       [](const fs::path& AP) { EscreverPrograma(AP, "OrbantaOutro", "5.0"); }, "Sumido.exe",
       "é o OrbantaOutro na versão 5"},
      {"outra versão", "Sumido.exe_OrbantaSumido_5",
       [](const fs::path& AP) { EscreverPrograma(AP, "OrbantaSumido", "6.0"); }, "Sumido.exe",
       "é o OrbantaSumido na versão 6"},
      {"produto e versão certos", "Sumido.exe_OrbantaSumido_5",
       [](const fs::path& AP) { EscreverPrograma(AP, "OrbantaSumido", "5.0"); }, "Sumido.exe", ""},
      {"com contador", "Sumido.exe_OrbantaSumido_5_12",
       [](const fs::path& AP) { EscreverPrograma(AP, "OrbantaSumido", "5.0"); }, "Sumido.exe", ""},
      {"edição do cupom", "Cupom.exe_OrbantaFrente_855",
       [](const fs::path& AP) { EscreverPrograma(AP, "OrbantaCupom", "855.0.0.0"); }, "Cupom.exe", ""},
      {"produto com _ e número", "Loja.exe_Orbanta_12_855",
       [](const fs::path& AP) { EscreverPrograma(AP, "Orbanta_12", "855.0"); }, "Loja.exe", ""},
      {"produto com _ e número, versão errada", "Loja.exe_Orbanta_12_855",
       [](const fs::path& AP) { EscreverPrograma(AP, "Orbanta_12", "854.0"); }, "Loja.exe",
       "é o Orbanta_12 na versão 854"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descricao);
    const fs::path pasta = FPasta / c.descricao;
    fs::create_directories(pasta);
    c.escrever(pasta / c.backup);
    const std::string bytes = Ler(pasta / c.backup);

    const auto ignorados = LimparBackups(pasta);

    const bool devolvido = std::string(c.conteudo).empty();
    EXPECT_EQ(NomesNaPasta(pasta), std::vector<std::string>{devolvido ? c.executavel : c.backup});
    EXPECT_EQ(Ler(pasta / (devolvido ? c.executavel : c.backup)), bytes);
    if (devolvido) {
      EXPECT_TRUE(ignorados.empty());
    } else {
      ASSERT_EQ(ignorados.size(), 1u);
      EXPECT_EQ(ignorados[0].Nome, c.backup);
      EXPECT_EQ(ignorados[0].Conteudo, c.conteudo);
    }
  }
}

// What only looks like a backup does not hide the real one: the real one goes back, and
// beside a present executable the look-alike is left while the real backups go.
TEST_F(PastaDoAtualizadorTeste, ArquivoComNomeDeBackupNaoTomaOLugarDoBackup) {
  EscreverPrograma(FPasta / "Salao.exe_OrbantaSalao_310", "OrbantaSalao", "310.2.0.0", "verdadeiro");
  Escrever(FPasta / "Salao.exe_OrbantaSalao_999", "mais novo só no nome");
  Escrever(FPasta / "Frente.exe", "frente 857");
  EscreverPrograma(FPasta / "Frente.exe_OrbantaFrente_855", "OrbantaFrente", "855.0.0.0");
  Escrever(FPasta / "Frente.exe_Notas_1", "do usuário");
  // The executable is there under another letter case: nothing goes back beside it.
  Escrever(FPasta / "CAIXA.EXE", "caixa nova");
  EscreverPrograma(FPasta / "Caixa.exe_OrbantaCaixa_12", "OrbantaCaixa", "12.0");

  const auto ignorados = LimparBackups(FPasta);

  EXPECT_EQ(NomesNaPasta(FPasta), (std::vector<std::string>{"CAIXA.EXE", "Frente.exe", "Frente.exe_Notas_1",
                                                            "Salao.exe", "Salao.exe_OrbantaSalao_999"}));
  EXPECT_EQ(TArquivoInfo((FPasta / "Salao.exe").string()).Comments(), "verdadeiro");
  ASSERT_EQ(ignorados.size(), 2u);
  EXPECT_EQ(ignorados[0].Nome, "Frente.exe_Notas_1");
  EXPECT_EQ(ignorados[1].Nome, "Salao.exe_OrbantaSalao_999");
}

// What a killed run leaves: a backup to put back, temporary files of an extraction beside
// the programs and in a package's subfolder, an executable extracted for the check. Files
// that merely look alike stay.
TEST_F(PastaDoAtualizadorTeste, LimparRestosDeExecucaoDeixaSoOQueNaoEhDoAtualizador) {
  EscreverPrograma(FPasta / "Salao.exe_OrbantaSalao_310", "OrbantaSalao", "310.2.0.0");
  const std::string salao = Ler(FPasta / "Salao.exe_OrbantaSalao_310");
  Escrever(FPasta / "Frente.exe", "frente 857");
  Escrever(FPasta / ".extraindo-Ab3dE9", "metade do executável");
  fs::create_directories(FPasta / "dados");
  Escrever(FPasta / "dados" / ".extraindo-000000", "metade da tabela");
  Escrever(FPasta / ".extraindo-notas.txt", "do usuário");
  Escrever(FPasta / ".extraindo-", "do usuário");
  fs::create_directories(FPasta / ".extraindo-pasta1");
  const fs::path extracao = FRaiz / "temp" / "OrbantaAtualizacao";
  fs::create_directories(extracao);
  Escrever(extracao / "Frente.exe", "conferido");
  fs::create_symlink(FRaiz / "vizinho.txt", extracao / "link");

  LimparRestosDeExecucao(FPasta, extracao);

  EXPECT_EQ(NomesNaPasta(FPasta), (std::vector<std::string>{".extraindo-", ".extraindo-notas.txt", ".extraindo-pasta1",
                                                            "Frente.exe", "Salao.exe", "dados"}));
  EXPECT_EQ(Ler(FPasta / "Salao.exe"), salao);
  EXPECT_TRUE(fs::is_empty(extracao));
  EXPECT_EQ(Ler(FRaiz / "vizinho.txt"), "vizinho");
  LimparRestosDeExecucao(FRaiz / "nao-existe", FRaiz / "nem-esta");  // nothing to do, nothing raised
}

// An install under way is noted beside its package; the note goes with the install. A run
// killed meanwhile leaves the note, and the next clean-up takes the package it names: only a
// plain file of the folder, never a program of the family or a path elsewhere.
TEST_F(PastaDoAtualizadorTeste, NotaDeInstalacaoInterrompidaLevaSoOPacote) {
  {
    const TNotaDeInstalacao nota(FPasta / "Frente.zip");
    EXPECT_EQ(Ler(FPasta / ".instalando"), "Frente.zip\n");
  }
  EXPECT_EQ(NomesNaPasta(FPasta), std::vector<std::string>{});

  const fs::path programa = CopiarPrograma("Entrega.exe");
  EXIGIR_PROGRAMA(programa);
  const struct {
    const char* nota;
    bool pacoteExcluido;
  } casos[] = {{"Frente.zip\n", true}, {"../vizinho.txt", false}, {"Entrega.exe\n", false}, {"", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nota);
    Escrever(FPasta / "Frente.zip", "pacote");
    Escrever(FPasta / ".instalando", c.nota);
    LimparRestosDeExecucao(FPasta, FRaiz / "extracao");
    EXPECT_EQ(fs::exists(FPasta / "Frente.zip"), !c.pacoteExcluido);
    EXPECT_FALSE(fs::exists(FPasta / ".instalando"));
    EXPECT_TRUE(fs::exists(programa));
    EXPECT_EQ(Ler(FRaiz / "vizinho.txt"), "vizinho");
  }
}

// ---------------------------------------------------------------------------------------
// Packages

TEST_F(PastaDoAtualizadorTeste, ExtrairPacoteSobrescreveComOsCaminhosDoPacoteEApagaOPacote) {
  Escrever(FPasta / "Frente.exe", "antigo");
  const fs::path pacote = FPasta / "Frente.zip";
  zip_de_teste::Gravar(
      pacote,
      {{"Frente.exe", "novo executável"}, {"dados/", ""}, {"dados/tabela.txt", "tabela"}, {"Leiame.txt", "leia"}});
  EXPECT_TRUE(ExtrairPacote(pacote.string(), FPasta));
  EXPECT_EQ(Ler(FPasta / "Frente.exe"), "novo executável");
  EXPECT_EQ(Ler(FPasta / "dados" / "tabela.txt"), "tabela");
  EXPECT_EQ(Ler(FPasta / "Leiame.txt"), "leia");
  EXPECT_FALSE(fs::exists(pacote));
  EXPECT_EQ(NomesNaPasta(FPasta), (std::vector<std::string>{"Frente.exe", "Leiame.txt", "dados", "dados/tabela.txt"}));
}

TEST_F(PastaDoAtualizadorTeste, PacoteQueNaoEhZipNaoEhTocado) {
  const fs::path pacote = FPasta / "Frente.zip";
  Escrever(pacote, "isto não é um zip");
  EXPECT_FALSE(ExtrairPacote(pacote.string(), FPasta));
  EXPECT_EQ(Ler(pacote), "isto não é um zip");
  EXPECT_FALSE(ExtrairPacote((FPasta / "ausente.zip").string(), FPasta));
}

// A package that fails leaves the folder as the install found it once the backup is put
// back: the old executable under its name, nothing written outside the folder, no
// half-written file.
TEST_F(PastaDoAtualizadorTeste, PacoteRuimFalhaSemEscreverNadaEOBackupVolta) {
  struct Caso {
    const char* nome;
    std::vector<zip_de_teste::TEntrada> entradas;
  };
  const Caso casos[] = {
      {"sobe uma pasta", {{"Frente.exe", "novo"}, {"../vizinho.txt", "sobrescrito"}}},
      {"sobe no meio", {{"Frente.exe", "novo"}, {"dados/../../vizinho.txt", "sobrescrito"}}},
      {"barra invertida", {{"Frente.exe", "novo"}, {"..\\vizinho.txt", "sobrescrito"}}},
      {"absoluto", {{"Frente.exe", "novo"}, {(FRaiz / "vizinho.txt").string(), "sobrescrito"}}},
      {"unidade", {{"Frente.exe", "novo"}, {"C:/vizinho.txt", "sobrescrito"}}},
      {"crc errado", {{"Leiame.txt", "leia"}, {"Frente.exe", "novo mas danificado", false, true}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Escrever(FPasta / "Frente.exe", "antigo");
    const fs::path pacote = FPasta / "Frente.zip";
    zip_de_teste::Gravar(pacote, caso.entradas);

    const std::string backup = RenomearParaBackup((FPasta / "Frente.exe").string());
    ASSERT_FALSE(backup.empty());
    EXPECT_FALSE(ExtrairPacote(pacote.string(), FPasta));
    EXPECT_TRUE(RestaurarBackup(backup));

    EXPECT_EQ(Ler(FPasta / "Frente.exe"), "antigo");
    EXPECT_EQ(Ler(FRaiz / "vizinho.txt"), "vizinho");
    EXPECT_EQ(NomesNaPasta(FPasta), (std::vector<std::string>{"Frente.exe", "Frente.zip"}));
    EXPECT_EQ(NomesNaPasta(FRaiz),
              (std::vector<std::string>{"pasta", "pasta/Frente.exe", "pasta/Frente.zip", "vizinho.txt"}));
  }
}

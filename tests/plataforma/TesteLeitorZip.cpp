/*
 * Tests TLeitorZip against archives built by the package builder: opening and listing entries,
 * refusing non-zip or inconsistent files, extracting one entry or all of them, and the guards on
 * extraction. Each test gets a fresh folder under the temp directory, named after the process and
 * the test, holding an empty "destino"; Pacote writes an archive there and TLeitorZip::Abrir opens
 * it. Results are checked by reading files back and by listing every path under a folder, which
 * shows that a failed extraction wrote, replaced and left behind nothing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ConstrutorPacote.h"
#include "plataforma/LeitorZip.h"

namespace fs = std::filesystem;

namespace {

// The string's bytes as they are, with no terminator; used both for entry contents and for
// expected file contents.
TBytes Texto(const std::string& AS) { return TBytes(AS.begin(), AS.end()); }

TBytes Ler(const fs::path& AP) {
  std::ifstream f(AP, std::ios::binary);
  // Reads the whole file; a file that cannot be opened gives an empty vector.
  return TBytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void Gravar(const fs::path& AP, const TBytes& AB) {
  std::ofstream f(AP, std::ios::binary | std::ios::trunc);
  // Truncates first, so a rewritten archive never keeps bytes of an earlier, longer one.
  f.write(reinterpret_cast<const char*>(AB.data()), std::streamsize(AB.size()));
}

// Every file under APasta, relative, sorted: what a failed extraction must not change.
std::vector<std::string> Conteudo(const fs::path& APasta) {
  std::vector<std::string> r;
  // Generic paths use '/', so expectations read the same on Windows and Linux; folders are listed
  // as well as files.
  for (const auto& e : fs::recursive_directory_iterator(APasta))
    r.push_back(fs::relative(e.path(), APasta).generic_string());
  // Sorted because directory iteration order is unspecified.
  std::sort(r.begin(), r.end());
  return r;
}

class LeitorZip : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep parallel runs and separate tests from sharing a folder.
    FRaiz = fs::temp_directory_path() / ("orbanta-zip-" + std::to_string(::getpid()) + "-" + info->name());
    // Removes anything left by an earlier run that was cut short.
    fs::remove_all(FRaiz);
    fs::create_directories(FRaiz / "destino");
  }
  void TearDown() override { fs::remove_all(FRaiz); }

  fs::path Pacote(const TOpcoesPacote& AOpcoes, const std::string& ANome = "p.zip") {
    const fs::path p = FRaiz / ANome;
    // EXPECT rather than ASSERT: a failed write is reported and the path still returned, so the
    // following Abrir fails too.
    EXPECT_TRUE(GravarPacote(p, AOpcoes));
    return p;
  }

  fs::path FRaiz;
};

// ---------------------------------------------------------------------------------------
// Opening and listing
// ---------------------------------------------------------------------------------------

TEST_F(LeitorZip, ListaOsNomesNaOrdemDoDiretorioComoGravados) {
  TOpcoesPacote o;
  // Names are stored as given, including traversal, backslash, drive and non-ASCII ones: listing
  // neither cleans nor rejects them.
  for (const char* nome : {"Caixa.exe", "bin/", "bin/Outro.EXE", "..\\fora.txt", "C:/x", "ção.txt"})
    o.Entradas.push_back({nome, Texto(nome), false});
  auto zip = TLeitorZip::Abrir(Pacote(o));
  ASSERT_TRUE(zip) << zip.Erro();
  EXPECT_EQ(zip->Entradas(),
            (std::vector<std::string>{"Caixa.exe", "bin/", "bin/Outro.EXE", "..\\fora.txt", "C:/x", "ção.txt"}));
  // Entry 2 holds its own name, "bin/Outro.EXE", as contents: 13 bytes; index 6 is past the six
  // entries, so Tamanho answers empty.
  EXPECT_EQ(zip->Tamanho(2), std::uint64_t(13));
  EXPECT_FALSE(zip->Tamanho(6));
}

TEST_F(LeitorZip, RecusaArquivoQueNaoEZipOuEstaInconsistente) {
  TOpcoesPacote o;
  o.Entradas.push_back({"Caixa.exe", ExecutavelDeTeste(KMaquinaX64, 5000), true});
  TPacoteMontado p = MontarPacote(o);
  // The local header's name no longer agrees with the directory's.
  TBytes inconsistente = p.Bytes;
  // A zip local header has a 30-byte fixed part, so this overwrites the first letter of the name
  // stored there.
  inconsistente[p.PosicoesLocais[0] + 30] = 'K';
  Gravar(FRaiz / "inconsistente.zip", inconsistente);
  Gravar(FRaiz / "texto.zip", Texto("isto não é um zip"));
  // Keeps only the first half, which loses the end-of-central-directory record at the tail.
  TBytes cortado(p.Bytes.begin(), p.Bytes.begin() + std::ptrdiff_t(p.Bytes.size() / 2));
  Gravar(FRaiz / "cortado.zip", cortado);

  // ausente.zip is never written: a missing file must fail the same way, with a message.
  for (const char* nome : {"inconsistente.zip", "texto.zip", "cortado.zip", "ausente.zip"}) {
    const auto zip = TLeitorZip::Abrir(FRaiz / nome);
    EXPECT_FALSE(zip) << nome;
    EXPECT_FALSE(zip.Erro().empty()) << nome;
  }
}

// ---------------------------------------------------------------------------------------
// Extraction
// ---------------------------------------------------------------------------------------

TEST_F(LeitorZip, ExtraiTudoComPastasGuardadoComprimidoEZip64) {
  const TBytes exe = ExecutavelDeTeste(KMaquinaX64, 300000);
  // The same entries are written as plain zip and as zip64; the extracted result must be
  // identical.
  for (const bool zip64 : {false, true}) {
    SCOPED_TRACE(zip64 ? "zip64" : "zip");
    TOpcoesPacote o;
    o.Zip64 = zip64;
    o.Entradas.push_back({"Caixa.exe", exe, true});
    // A folder entry, a file inside a folder that has no entry of its own, and an empty file.
    o.Entradas.push_back({"dados/", {}, false});
    o.Entradas.push_back({"dados/sub/config.ini", Texto("a=1\n"), false});
    o.Entradas.push_back({"vazio.txt", {}, false});
    const fs::path destino = FRaiz / (zip64 ? "d64" : "d32");
    auto zip = TLeitorZip::Abrir(Pacote(o, zip64 ? "p64.zip" : "p32.zip"));
    ASSERT_TRUE(zip);
    const auto r = zip->ExtrairTudo(destino);
    ASSERT_TRUE(r) << r.Erro();
    EXPECT_EQ(Ler(destino / "Caixa.exe"), exe);
    EXPECT_EQ(Ler(destino / "dados/sub/config.ini"), Texto("a=1\n"));
    EXPECT_TRUE(fs::is_regular_file(destino / "vazio.txt"));
    // dados/sub is present though only dados/ had an entry, so missing parent folders are created.
    EXPECT_EQ(Conteudo(destino),
              (std::vector<std::string>{"Caixa.exe", "dados", "dados/sub", "dados/sub/config.ini", "vazio.txt"}));
  }
}

// The entries named to go last are renamed after every other one. A rename that fails (the
// destination is a folder) stops the extraction there: what comes before it is in place,
// what comes after it is not, and no temporary file remains.
TEST_F(LeitorZip, OsNomeadosParaOFimSaoRenomeadosPorUltimo) {
  // Picks entry names ending in ".exe"; passed to ExtrairTudo, it holds Caixa.exe back to be
  // renamed after the others.
  const auto exe = [](const std::string& AN) { return AN.size() > 4 && AN.compare(AN.size() - 4, 4, ".exe") == 0; };
  for (const bool exePorUltimo : {false, true}) {
    SCOPED_TRACE(exePorUltimo ? "exe por último" : "na ordem do pacote");
    const fs::path destino = FRaiz / (exePorUltimo ? "ultimo" : "ordem");
    // A folder sitting where b.txt must go makes the rename of b.txt fail.
    fs::create_directories(destino / "b.txt" / "ocupado");
    Gravar(destino / "Caixa.exe", Texto("velho"));
    TOpcoesPacote o;
    o.Entradas.push_back({"Caixa.exe", Texto("novo"), false});
    o.Entradas.push_back({"a.txt", Texto("a"), false});
    o.Entradas.push_back({"b.txt", Texto("b"), false});
    auto zip = TLeitorZip::Abrir(Pacote(o));
    ASSERT_TRUE(zip);
    // Both runs fail at b.txt; in package order Caixa.exe was replaced before that, while held
    // last it still holds "velho".
    EXPECT_FALSE(exePorUltimo ? zip->ExtrairTudo(destino, exe) : zip->ExtrairTudo(destino));
    EXPECT_EQ(Ler(destino / "Caixa.exe"), Texto(exePorUltimo ? "velho" : "novo"));
    EXPECT_EQ(Ler(destino / "a.txt"), Texto("a"));
    // b.txt stays a folder and no temporary file is left among the results.
    EXPECT_EQ(Conteudo(destino), (std::vector<std::string>{"Caixa.exe", "a.txt", "b.txt", "b.txt/ocupado"}));
  }
}

// Names are matched as Windows matches them: an entry spelled in another letter case lands
// on the file or folder already there (a package's "frente.EXE" replaces "Frente.exe"
// instead of leaving a second program beside it), and a new folder keeps the spelling its
// first entry gave it. Two entries for one file, or a file where a folder is needed, make
// the archive unfit before anything is written.
TEST_F(LeitorZip, CaixaDasLetrasComoNoWindows) {
  struct Caso {
    const char* descricao;
    std::vector<std::pair<std::string, std::string>> entradas;  // name, contents
    std::vector<std::string> aMais;                             // more files already in the folder
    std::vector<std::string> grafias;                           // names that count as in the folder
    bool extrai;
    std::vector<std::string> conteudo;                          // the folder afterwards
    std::vector<std::pair<std::string, std::string>> arquivos;  // file, contents afterwards
  };
  const std::vector<std::string> antes{"Frente.exe", "dados", "dados/tabela.txt"};
  const std::vector<std::pair<std::string, std::string>> intactos{{"Frente.exe", "velho"},
                                                                  {"dados/tabela.txt", "velha"}};
  const Caso casos[] = {
      {"executável", {{"frente.EXE", "novo"}}, {}, {}, true, antes, {{"Frente.exe", "novo"}}},
      {"pasta e arquivo", {{"DADOS/Tabela.TXT", "nova"}}, {}, {}, true, antes, {{"dados/tabela.txt", "nova"}}},
      {"entrada de pasta",
       {{"DADOS/", ""}, {"Dados/novo.txt", "n"}},
       {},
       {},
       true,
       {"Frente.exe", "dados", "dados/novo.txt", "dados/tabela.txt"},
       {{"dados/novo.txt", "n"}}},
      {"pasta nova",
       {{"Novo/a.txt", "a"}, {"NOVO/b.txt", "b"}},
       {},
       {},
       true,
       {"Frente.exe", "Novo", "Novo/a.txt", "Novo/b.txt", "dados", "dados/tabela.txt"},
       {{"Novo/a.txt", "a"}, {"Novo/b.txt", "b"}}},
      // A file moved aside just before (the executable, to its backup) keeps its name.
      {"nome afastado",
       {{"LEIA.TXT", "novo"}},
       {},
       {"Leia.txt"},
       true,
       {"Frente.exe", "Leia.txt", "dados", "dados/tabela.txt"},
       {{"Leia.txt", "novo"}}},
      {"nome igual ao existente", {{"Frente.exe", "novo"}}, {}, {}, true, antes, {{"Frente.exe", "novo"}}},
      {"duas grafias de um arquivo novo", {{"leia.txt", "1"}, {"LEIA.TXT", "2"}}, {}, {}, false, antes, intactos},
      {"duas grafias do executável", {{"Frente.exe", "1"}, {"frente.exe", "2"}}, {}, {}, false, antes, intactos},
      {"arquivo onde outra entrada quer pasta", {{"X", "1"}, {"x/y.txt", "2"}}, {}, {}, false, antes, intactos},
#ifndef _WIN32
      // Only Linux can hold both; which one Windows would take cannot be told.
      {"duas grafias já na pasta",
       {{"leia.txt", "novo"}},
       {"Leia.txt", "LEIA.TXT"},
       {},
       false,
       {"Frente.exe", "LEIA.TXT", "Leia.txt", "dados", "dados/tabela.txt"},
       intactos},
#endif
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descricao);
    const fs::path destino = FRaiz / "destino";
    // Each case starts from the same folder: Frente.exe and dados/tabela.txt with old contents,
    // plus the case's extra files.
    fs::remove_all(destino);
    fs::create_directories(destino / "dados");
    Gravar(destino / "Frente.exe", Texto("velho"));
    Gravar(destino / "dados/tabela.txt", Texto("velha"));
    for (const auto& a : c.aMais) Gravar(destino / a, Texto(a));
    TOpcoesPacote o;
    for (const auto& [nome, dados] : c.entradas) o.Entradas.push_back({nome, Texto(dados), false});
    auto zip = TLeitorZip::Abrir(Pacote(o));
    ASSERT_TRUE(zip);

    // No last-entry predicate; c.grafias lists names treated as already in the folder though
    // absent on disk.
    const auto r = zip->ExtrairTudo(destino, {}, c.grafias);

    // Rejected cases expect the original listing and contents, so a refused archive changed
    // nothing.
    EXPECT_EQ(bool(r), c.extrai) << r.Erro();
    EXPECT_EQ(Conteudo(destino), c.conteudo);
    for (const auto& [arquivo, dados] : c.arquivos) EXPECT_EQ(Ler(destino / arquivo), Texto(dados)) << arquivo;
  }
}

TEST_F(LeitorZip, ExtraiUmaEntradaParaOArquivoDado) {
  TOpcoesPacote o;
  o.Entradas.push_back({"a.txt", Texto("primeiro"), false});
  o.Entradas.push_back({"bin/Caixa.exe", Texto("segundo"), true});
  auto zip = TLeitorZip::Abrir(Pacote(o));
  ASSERT_TRUE(zip);
  Gravar(FRaiz / "destino/Caixa.exe", Texto("antigo"));
  // Entry 1 goes to a path of the caller's choosing, replacing the file there; the bin/ in its
  // archive name creates no folder.
  ASSERT_TRUE(zip->ExtrairEntrada(1, FRaiz / "destino/Caixa.exe"));
  EXPECT_EQ(Ler(FRaiz / "destino/Caixa.exe"), Texto("segundo"));
  // Index 2 is past the two entries, and a target in a folder that does not exist fails too;
  // neither leaves a file behind.
  EXPECT_FALSE(zip->ExtrairEntrada(2, FRaiz / "destino/x"));
  EXPECT_FALSE(zip->ExtrairEntrada(0, FRaiz / "nao-ha/x.txt"));
  EXPECT_EQ(Conteudo(FRaiz / "destino"), std::vector<std::string>{"Caixa.exe"});
}

// ---------------------------------------------------------------------------------------
// Safety: nothing outside the folder, nothing half-written
// ---------------------------------------------------------------------------------------

TEST_F(LeitorZip, NomeQueSaiDaPastaFalhaSemGravarNada) {
  const char* perigosos[] = {
      "../fora.txt",
      "a/../../fora.txt",
      "..",
      "/tmp/abs.txt",
      "\\abs.txt",
      "C:/fora.txt",
      "c:fora.txt",
      "..\\fora.txt",
      "a\\..\\..\\fora.txt",
      "dados/../../fora.txt",
#ifdef _WIN32
      // There a drive inside the path starts a path of its own.
      "x/C:y",
#endif
  };
  for (const char* nome : perigosos) {
    SCOPED_TRACE(nome);
    // Each of these names leaves the folder, so DestinoSeguro gives no path for it.
    EXPECT_FALSE(TLeitorZip::DestinoSeguro(FRaiz / "destino", nome));
    TOpcoesPacote o;
    // A harmless entry first: the check happens before anything is written.
    o.Entradas.push_back({"bom.txt", Texto("bom"), false});
    o.Entradas.push_back({nome, Texto("mau"), false});
    auto zip = TLeitorZip::Abrir(Pacote(o));
    ASSERT_TRUE(zip);
    const auto r = zip->ExtrairTudo(FRaiz / "destino");
    EXPECT_FALSE(r);
    // The error message names the offending entry.
    EXPECT_NE(r.Erro().find(nome), std::string::npos) << r.Erro();
    // Only the folder and the archive remain under the root: bom.txt, listed first, was not
    // written either.
    EXPECT_EQ(Conteudo(FRaiz), (std::vector<std::string>{"destino", "p.zip"}));
  }
  // An absolute name must not have reached /tmp; a file already there with other contents does not
  // fail the check.
  EXPECT_FALSE(fs::exists("/tmp/abs.txt") && Ler("/tmp/abs.txt") == Texto("mau"));

  const struct {
    const char* nome;
    const char* relativo;
  } seguros[] = {
      {"a.txt", "a.txt"},      {"./a/./b.txt", "a/b.txt"}, {"a\\b.txt", "a/b.txt"},
      {"a//b.txt", "a/b.txt"}, {"a..b.txt", "a..b.txt"},
#ifndef _WIN32
      {"x/C:y", "x/C:y"},
#endif
  };
  for (const auto& s : seguros)
    EXPECT_EQ(TLeitorZip::DestinoSeguro("/p", s.nome), fs::path("/p") / s.relativo) << s.nome;
}

TEST_F(LeitorZip, LigacaoNaPastaDeDestinoNaoLevaAEscritaParaFora) {
#ifdef _WIN32
  GTEST_SKIP() << "Wine não cria ligações simbólicas (e no Windows elas pedem privilégio)";
#endif
  fs::create_directories(FRaiz / "fora");
  // A link inside the destination that points to a folder outside it.
  fs::create_directory_symlink(FRaiz / "fora", FRaiz / "destino/atalho");
  TOpcoesPacote o;
  o.Entradas.push_back({"atalho/novo/mau.txt", Texto("mau"), false});
  auto zip = TLeitorZip::Abrir(Pacote(o));
  ASSERT_TRUE(zip);
  // Extraction through the link fails, and the folder it points to stays empty.
  EXPECT_FALSE(zip->ExtrairTudo(FRaiz / "destino"));
  EXPECT_TRUE(fs::is_empty(FRaiz / "fora"));
}

TEST_F(LeitorZip, EntradaDanificadaNaoSubstituiNemDeixaArquivoPela_metade) {
  const TBytes exe = ExecutavelDeTeste(KMaquinaX64, 200000);
  struct Caso {
    const char* nome;
    bool comprimir;
    bool crcErrado;
    bool trocarByte;
  };
  const Caso casos[] = {
      {"crc errado, guardado", false, true, false},
      {"crc errado, comprimido", true, true, false},
      {"dado trocado, guardado", false, false, true},
      {"dado trocado, comprimido", true, false, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const fs::path destino = FRaiz / "destino";
    fs::remove_all(destino);
    fs::create_directories(destino);
    Gravar(destino / "Caixa.exe", Texto("versão antiga"));
    Gravar(destino / "Leia-me.txt", Texto("leia-me antigo"));

    TOpcoesPacote o;
    o.Entradas.push_back({"Leia-me.txt", Texto("leia-me novo"), false});
    o.Entradas.push_back({"pasta/nova.txt", Texto("nova"), false});
    o.Entradas.push_back({"Caixa.exe", exe, c.comprimir, c.crcErrado});
    TPacoteMontado p = MontarPacote(o);
    // Flips one byte inside Caixa.exe's data: 150000 + 5000 = 155000 bytes in when stored, 5000
    // when compressed.
    if (c.trocarByte) p.Bytes[p.PosicoesDados[2] + 150000 * !c.comprimir + 5000] ^= 0x01;
    Gravar(FRaiz / "p.zip", p.Bytes);

    auto zip = TLeitorZip::Abrir(FRaiz / "p.zip");
    ASSERT_TRUE(zip);
    // Extracted alone first: the damage is reported with "danificada" and the old file keeps its
    // contents.
    const auto uma = zip->ExtrairEntrada(2, destino / "Caixa.exe");
    EXPECT_FALSE(uma);
    EXPECT_NE(uma.Erro().find("danificada"), std::string::npos) << uma.Erro();
    EXPECT_EQ(Ler(destino / "Caixa.exe"), Texto("versão antiga"));

    // The damaged entry comes after two good ones, and its name must appear in the error.
    const auto tudo = zip->ExtrairTudo(destino);
    EXPECT_FALSE(tudo);
    EXPECT_NE(tudo.Erro().find("Caixa.exe"), std::string::npos) << tudo.Erro();
    // Nothing of the damaged archive replaced anything, and nothing was left behind.
    EXPECT_EQ(Ler(destino / "Caixa.exe"), Texto("versão antiga"));
    EXPECT_EQ(Ler(destino / "Leia-me.txt"), Texto("leia-me antigo"));
    EXPECT_EQ(Conteudo(destino), (std::vector<std::string>{"Caixa.exe", "Leia-me.txt"}));
  }
}

}  // namespace

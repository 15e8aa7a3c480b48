/*
 * Tests the Linux process helpers: the process snapshot, the executable path, opening and killing
 * a process, Wine loader detection and path mapping, detached start, the current arguments, and
 * moving a file without overwriting. TFilho starts children with posix_spawnp, and kills and reaps
 * them when it goes out of scope. mkdtemp provides temporary folders, which are removed
 * recursively. Files that other processes write are polled through AguardarAte with a watchdog, so
 * a stuck child fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "comum/Aguardar.h"
#include "plataforma/Execucao.h"
#include "plataforma/MoverArquivo.h"
#include "plataforma/Processos.h"

// The POSIX environment global, handed to posix_spawnp so children inherit the test's environment.
extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A child of the test that stays alive until killed; killed and collected when it goes.
class TFilho {
public:
  // Taken by value because argv needs non-const char pointers into the strings; argv[0] is also
  // the name searched in PATH. A failed spawn leaves FPid at -1, which the destructor skips.
  explicit TFilho(std::vector<std::string> AArgs) {
    std::vector<char*> argv;
    for (auto& a : AArgs) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&FPid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) FPid = -1;
  }
  // SIGKILL then waitpid, so a running child is not left behind as an orphan or zombie.
  ~TFilho() {
    if (FPid > 0) {
      kill(FPid, SIGKILL);
      Coletar();
    }
  }
  pid_t Pid() const { return FPid; }
  // Collects the child and returns its wait status.
  int Coletar() {
    int estado = 0;
    // Resetting FPid makes a later Coletar or the destructor do nothing, instead of waiting on a
    // pid the system may reuse.
    if (FPid > 0) waitpid(FPid, &estado, 0);
    FPid = -1;
    return estado;
  }

private:
  pid_t FPid = -1;
};

// Returns false both when the snapshot fails and when the id is absent.
bool NoInstantaneo(TIdProcesso AId) {
  const auto lista = InstantaneoDeProcessos();
  if (!lista) return false;
  for (const auto& p : *lista)
    if (p.Id == AId) return true;
  return false;
}

class PastaTemporaria {
public:
  PastaTemporaria() {
    // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array.
    char modelo[] = "/tmp/orbanta-proc-XXXXXX";
    FPasta = mkdtemp(modelo);
  }
  ~PastaTemporaria() {
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of a destructor.
    fs::remove_all(FPasta, ec);
  }
  const fs::path& operator()() const { return FPasta; }

private:
  fs::path FPasta;
};

// Waits (with a generous watchdog) until a file has content.
std::string EsperarConteudo(const fs::path& AArquivo) {
  std::string linha;
  // The file counts as ready only when its first line is non-empty, because the child may create
  // it before writing.
  const auto temConteudo = [&] {
    std::ifstream f(AArquivo);
    return f && std::getline(f, linha) && !linha.empty();
  };
  // On timeout the empty string makes the caller's pid parse fail an assertion.
  return AguardarAte(temConteudo, 20s) ? linha : std::string();
}

}  // namespace

TEST(Processos, InstantaneoEImagemDoProprioProcesso) {
  EXPECT_EQ(ProcessoAtual(), getpid());
  EXPECT_TRUE(NoInstantaneo(ProcessoAtual()));
  EXPECT_EQ(CaminhoDaImagem(ProcessoAtual()), fs::read_symlink("/proc/self/exe"));
  EXPECT_TRUE(CaminhoDaImagem(0).empty());
  EXPECT_TRUE(CaminhoDaImagem(-5).empty());
}

TEST(Processos, TerminaEEsperaUmProcessoQueNaoTerminaSozinho) {
  TFilho filho({"sleep", "300"});
  ASSERT_GT(filho.Pid(), 0);
  EXPECT_TRUE(NoInstantaneo(filho.Pid()));
  // posix_spawnp may still be on its way to exec; the image settles on sleep's file.
  for (int i = 0; i < 200 && CaminhoDaImagem(filho.Pid()).filename() != "sleep"; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(CaminhoDaImagem(filho.Pid()).filename(), "sleep");

  auto processo = TProcessoAberto::Abrir(filho.Pid());
  ASSERT_TRUE(processo.Ok()) << processo.Erro();
  // A 50 ms wait must time out on a sleeping child rather than block.
  EXPECT_FALSE(processo->EsperarFim(50ms)) << "o processo ainda deveria estar rodando";
  EXPECT_TRUE(processo->Terminar());
  EXPECT_TRUE(processo->EsperarFim(5000ms));
  // Ended but not collected: the path of a zombie is not readable any more.
  EXPECT_TRUE(CaminhoDaImagem(filho.Pid()).empty());
  const int estado = filho.Coletar();
  ASSERT_TRUE(WIFSIGNALED(estado));
  // The status shows that Terminar sent SIGKILL; Coletar cleared FPid, so the destructor sends
  // nothing more.
  EXPECT_EQ(WTERMSIG(estado), SIGKILL);
}

TEST(Processos, ProcessoQueNaoExisteNaoAbre) {
  pid_t pid;
  {
    TFilho filho({"true"});
    pid = filho.Pid();
    filho.Coletar();
  }
  // The failure says which process could not be opened.
  for (const pid_t id : {pid, pid_t(0)}) {
    const auto aberto = TProcessoAberto::Abrir(id);
    EXPECT_FALSE(aberto.Ok()) << id;
    EXPECT_NE(aberto.Erro().find(std::to_string(id)), std::string::npos) << aberto.Erro();
  }
  EXPECT_TRUE(CaminhoDaImagem(pid).empty());
}

TEST(Processos, ReconheceOsCarregadoresDoWine) {
  const std::pair<const char*, bool> casos[] = {{"/usr/lib/wine/wine64", true},
                                                {"/usr/lib/wine/wine", true},
                                                {"/usr/lib/wine/wine64-preloader", true},
                                                {"/usr/lib/wine/wine-preloader", true},
                                                {"/usr/lib/wine/wineserver64", false},
                                                {"/usr/bin/winecfg", false},
                                                {"/usr/bin/sleep", false},
                                                {"", false}};
  // Only wine, wine64 and their preloader variants count; wineserver, winecfg and an empty path do
  // not.
  for (const auto& [imagem, esperado] : casos) EXPECT_EQ(EhCarregadorWine(imagem), esperado) << imagem;
}

TEST(Processos, MapeiaCaminhosDoWineParaCaminhosDoLinux) {
  PastaTemporaria tmp;
  const fs::path prefixo = tmp() / "prefixo";
  fs::create_directories(prefixo / "dosdevices");
  fs::create_directories(prefixo / "drive_c" / "Program Files" / "Orbanta");
  std::ofstream(prefixo / "drive_c" / "Program Files" / "Orbanta" / "Frente.exe") << "x";
  fs::create_directories(tmp() / "loja");
  std::ofstream(tmp() / "loja" / "Salao.exe") << "x";
  // These links mirror a Wine prefix: c: is relative inside it, z: is the filesystem root, and d:
  // points to an outside folder.
  fs::create_symlink("../drive_c", prefixo / "dosdevices" / "c:");
  fs::create_symlink("/", prefixo / "dosdevices" / "z:");
  fs::create_symlink(tmp() / "loja", prefixo / "dosdevices" / "d:");

  // The expected paths are canonical, so the mapping must resolve links and letter case to the
  // real file.
  const fs::path frente = fs::canonical(prefixo / "drive_c" / "Program Files" / "Orbanta" / "Frente.exe");
  const fs::path salao = fs::canonical(tmp() / "loja" / "Salao.exe");
  // Through z: an absolute Linux folder appears with backslashes.
  std::string tmpWin = tmp().string();
  for (char& c : tmpWin)
    if (c == '/') c = '\\';

  const std::pair<std::string, fs::path> casos[] = {
      {"C:\\Program Files\\Orbanta\\Frente.exe", frente},
      {"c:\\PROGRAM FILES\\orbanta\\FRENTE.EXE", frente},  // Windows names ignore case
      {"C:/Program Files/Orbanta/Frente.exe", frente},
      {"C:\\Program Files\\Orbanta\\..\\Orbanta\\.\\Frente.exe", frente},
      {"D:\\Salao.exe", salao},
      {"d:\\salao.EXE", salao},
      {"Z:" + tmpWin + "\\loja\\Salao.exe", salao},
      {"/opt/loja/Prog.exe", "/opt/loja/Prog.exe"},  // Linux path given to wine
      {"Prog.exe", "Prog.exe"},                      // relative: resolved by the caller
      {"Q:\\sem\\unidade.exe", ""},                  // drive not linked in the prefix
      {"..\\fora.exe", ""},
      {"", ""}};
  // An unlinked drive, a parent escape without a drive, and empty input all give an empty path.
  for (const auto& [windows, linux] : casos) EXPECT_EQ(CaminhoDoProgramaWine(windows, prefixo), linux) << windows;
  EXPECT_EQ(CaminhoDoProgramaWine("C:\\Program Files\\Orbanta\\Frente.exe", ""), fs::path());
}

TEST(Execucao, IniciaDesanexadoSemInterpretarONome) {
  PastaTemporaria tmp;
  // A name full of characters that a shell would act on.
  const fs::path programa = tmp() / "prog $(touch injetado); echo x > vazou 'a'.sh";
  const fs::path saida = tmp() / "saida.txt";
  {
    std::ofstream f(programa);
    // The script writes its own pid, then execs sleep so that the same pid stays alive for the
    // checks.
    f << "#!/bin/sh\n"
      << "echo $$ > '" << saida.string() << "'\n"
      << "exec sleep 300\n";
  }
  fs::permissions(programa, fs::perms::owner_all);

  ASSERT_TRUE(IniciarDesanexado(programa));
  std::istringstream linha(EsperarConteudo(saida));
  int pid = 0;
  linha >> pid;
  ASSERT_GT(pid, 0) << "o programa não rodou";
  // Parent and session from /proc/PID/stat: the fields after the name in parentheses are
  // state, parent, process group and session.
  const std::string stat = [&] {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }();
  // The name in parentheses may itself contain spaces or ')', so parsing starts two characters
  // past the last ')'.
  std::istringstream campos(stat.substr(stat.rfind(')') + 2));
  char estado = 0;
  int pai = 0, grupo = 0, sessao = 0;
  campos >> estado >> pai >> grupo >> sessao;
  ASSERT_GT(sessao, 0) << stat;
  // Kept for ending the program afterwards, since it is not the test's child and cannot be reaped
  // here.
  auto processo = TProcessoAberto::Abrir(pid);
  EXPECT_NE(sessao, getsid(0)) << "o programa deveria estar numa sessão própria";
  EXPECT_NE(pai, getpid()) << "o programa não deveria ser filho de quem o iniciou";
  EXPECT_FALSE(fs::exists(tmp() / "injetado"));
  EXPECT_FALSE(fs::exists(tmp() / "vazou"));
  if (processo) {
    processo->Terminar();
    processo->EsperarFim(5000ms);
  }
}

TEST(Execucao, ArquivoAusenteNaoIniciaNada) {
  PastaTemporaria tmp;
  // The error must name the missing file.
  const auto ausente = IniciarDesanexado(tmp() / "nao-existe.exe");
  EXPECT_FALSE(ausente);
  EXPECT_NE(ausente.Erro().find("nao-existe.exe"), std::string::npos) << ausente.Erro();
  EXPECT_FALSE(IniciarDesanexado(""));
  EXPECT_FALSE(IniciarDesanexado(tmp()));  // a folder is not a program
}

TEST(Processos, ArgumentosDoProcessoAtualSaoOsDaLinhaDeComando) {
  const std::vector<std::string> argv = ::testing::internal::GetArgvs();
  ASSERT_FALSE(argv.empty());
  // gtest keeps main's argv; the helper must return everything after the program name.
  EXPECT_EQ(ArgumentosDoProcessoAtual(), std::vector<std::string>(argv.begin() + 1, argv.end()));
}

TEST(MoverArquivo, NuncaSubstituiOutroArquivo) {
  PastaTemporaria tmp;
  const fs::path a = tmp() / "a.exe", b = tmp() / "b.exe";
  std::ofstream(a) << "novo";
  std::ofstream(b) << "antigo";
  // Refused because b exists: the error names the destination, and both files stay unchanged.
  const auto recusado = MoverSemSubstituir(a, b);
  EXPECT_FALSE(recusado);
  EXPECT_NE(recusado.Erro().find(b.string()), std::string::npos) << recusado.Erro();
  std::string conteudo;
  std::getline(std::ifstream(b), conteudo);
  EXPECT_EQ(conteudo, "antigo");
  EXPECT_TRUE(fs::exists(a));

  fs::remove(b);
  EXPECT_TRUE(MoverSemSubstituir(a, b));
  EXPECT_FALSE(fs::exists(a));
  std::getline(std::ifstream(b), conteudo);
  EXPECT_EQ(conteudo, "novo");
  EXPECT_FALSE(MoverSemSubstituir(a, tmp() / "c.exe"));  // source gone
}

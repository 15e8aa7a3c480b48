#pragma once
// The real updater, end to end: the built executable is copied into a temporary folder of
// family programs and run on a private X server against the demo version service; the
// folder, the log entry and the timeline of the run are checked afterwards. Shared by the
// end-to-end tests of the run.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "ServicoVersoes.h"
#include "atualizacao/ArquivosInfo.h"
#include "atualizacao/cDownloadParcial.h"
#include "atualizacao/uPlataformaAtualizacao.h"
#include "comum/FaltaFerramenta.h"
#include "comum/ServidorX.h"
#include "comum/ZipDeTeste.h"
#include "ferramentas/pe/PeEscritor.h"
#include "plataforma/Base64.h"
#include "plataforma/Execucao.h"
#include "plataforma/WineDeTeste.h"

namespace ponta_a_ponta {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TRelogio = std::chrono::steady_clock;

constexpr const char* kEmpresa = "Vardeon Sistemas Ltda.";

// The bytes of a family program; Marca goes into its comments so that a replaced file can be
// told from the one it replaced.
inline std::string Executavel(const std::string& AProduto, const std::string& AVersao, bool A64Bits,
                              const std::string& AMarca = "") {
  TDescricaoPE d = TDescricaoPE::Programa(kEmpresa, AProduto, AVersao, A64Bits);
  if (!AMarca.empty()) d.Tabelas.front().Textos.emplace_back("Comments", AMarca);
  const auto bytes = TEscritorPE::Gerar(d);
  return std::string(bytes.begin(), bytes.end());
}

inline std::string LerArquivo(const fs::path& AP) {
  std::ifstream f(AP, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline std::vector<std::string> Linhas(const std::string& ATexto) {
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  for (std::size_t fim; (fim = ATexto.find("\r\n", inicio)) != std::string::npos; inicio = fim + 2)
    linhas.push_back(ATexto.substr(inicio, fim - inicio));
  if (inicio < ATexto.size()) linhas.push_back("<sem CR LF no fim> " + ATexto.substr(inicio));
  return linhas;
}

inline long long Ms(TRelogio::duration AD) { return std::chrono::duration_cast<std::chrono::milliseconds>(AD).count(); }

// What one start of the updater did, as seen from outside.
struct TExecucao {
  bool Terminou = false;
  bool Morto = false;  // killed by the test (SIGKILL) when its condition held
  int CodigoDeSaida = -1;
  std::optional<TRelogio::time_point> Mapa, PrimeiraConsulta, Log, Saida;
  std::string Titulo;
  int X = 0, Y = 0, Largura = 0, Altura = 0;
  std::vector<std::string> LinhasDoLog;
  std::string Saidas;  // what the updater wrote on stdout and stderr
};

inline std::string TituloDaJanela(Display* AD, Window AW) {
  Atom tipo;
  int formato;
  unsigned long n = 0, resto;
  unsigned char* dados = nullptr;
  std::string titulo;
  if (XGetWindowProperty(AD, AW, XInternAtom(AD, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(AD, "UTF8_STRING", False), &tipo, &formato, &n, &resto, &dados) == Success &&
      dados)
    titulo.assign(reinterpret_cast<char*>(dados), n);
  if (dados) XFree(dados);
  return titulo;
}

class AtualizacaoPontaAPonta : public ::testing::Test {
protected:
  void SetUp() override {
    if (!fs::exists(kExecutavel)) PULAR_SEM_FERRAMENTA("o executável não foi construído: " + kExecutavel.string());
    FServidorX = std::make_unique<TServidorX>(false);
    if (!FServidorX->Ok()) PULAR_SEM_FERRAMENTA("sem servidor X privado (Xvfb)");
    char modelo[] = "/tmp/orbanta-ponta-XXXXXX";
    FRaiz = mkdtemp(modelo);
    FPasta = FRaiz / "programas";
    FRegistros = FRaiz / "registros";
    FPacotes = FRaiz / "pacotes";
    FDados = FRaiz / "dados";
    for (const auto& p : {FPasta, FRegistros, FPacotes, FDados, FRaiz / "temp", FRaiz / "local"})
      fs::create_directories(p);
    fs::copy_file(kExecutavel, FPasta / "OrbantaAtualizacao");

    FOpcoes.PastaRegistros = FRegistros;
    FOpcoes.PastaPacotes = FPacotes;
    CredenciaisDoAmbiente(FOpcoes.Usuario, FOpcoes.Senha);
    ReiniciarServico();
  }

  // A fresh version service with the options in FOpcoes.
  void ReiniciarServico() {
    if (FServico) FServico->Parar();
    FServico = TServicoVersoes::Criar(FOpcoes);
    ASSERT_TRUE(FServico);
    FServico->Iniciar();
  }

  void TearDown() override {
    if (FServico) FServico->Parar();
    std::error_code ec;
    if (!FRaiz.empty() && !HasFailure()) fs::remove_all(FRaiz, ec);
    if (HasFailure()) std::cerr << "pasta do teste mantida: " << FRaiz << "\n";
  }

  // ---- The folder and the service -----------------------------------------------------------
  void Programa(const std::string& AArquivo, const std::string& AProduto, const std::string& AVersao, bool A64Bits,
                const std::string& AMarca = "original") {
    std::ofstream(FPasta / AArquivo, std::ios::binary) << Executavel(AProduto, AVersao, A64Bits, AMarca);
  }
  // The package is served by the service under "/pacotes/"; the record points at it.
  void Registro(const std::string& AProduto, int AVersao, const std::string& APacote, const std::string& ANome = "") {
    std::ofstream(FRegistros / (AProduto + ".json"))
        << R"({"Codprogramas": 1, "Nomeprograma": ")" << ANome << R"(", "Versao": )" << AVersao << R"(, "Projeto": ")"
        << AProduto << R"(", "Url": "${BASE}/pacotes/)" << APacote << R"(", "Nomeexe": ""})";
  }
  // A record whose package address is given whole.
  void RegistroComUrl(const std::string& AProduto, int AVersao, const std::string& AUrl) {
    std::ofstream(FRegistros / (AProduto + ".json"))
        << R"({"Codprogramas": 1, "Versao": )" << AVersao << R"(, "Projeto": ")" << AProduto << R"(", "Url": ")" << AUrl
        << R"(", "Nomeexe": ""})";
  }
  void Pacote(const std::string& ANome, const std::vector<zip_de_teste::TEntrada>& AEntradas) {
    zip_de_teste::Gravar(FPacotes / ANome, AEntradas);
  }
  std::string Url(const std::string& APacote) const { return FServico->Base() + "/pacotes/" + APacote; }

  // ---- Running the updater ------------------------------------------------------------------
  // Asked every few milliseconds while the updater runs; true kills it at once (SIGKILL),
  // as a power cut would.
  using TQuandoMatar = std::function<bool()>;

  TExecucao Executar(const std::vector<std::string>& AArgumentos = {}, const TQuandoMatar& AQuandoMatar = {},
                     std::chrono::seconds APrazo = 60s) {
    TExecucao e;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
      ADD_FAILURE() << "sem conexão com o servidor X privado";
      return e;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);

    // The updater's environment: the log under our "ProgramData", its temporary files in
    // our folders, the service's address and the default credentials.
    std::vector<std::string> ambiente;
    for (char** v = environ; *v; ++v) {
      const std::string var = *v;
      const std::string nome = var.substr(0, var.find('='));
      if (nome == "ProgramData" || nome == "LOCALAPPDATA" || nome == "TEMP" || nome == "TMPDIR" ||
          nome.rfind("ORBANTA_", 0) == 0)
        continue;
      ambiente.push_back(var);
    }
    ambiente.push_back("ProgramData=" + FDados.string());
    ambiente.push_back("LOCALAPPDATA=" + (FRaiz / "local").string());
    ambiente.push_back("TEMP=" + (FRaiz / "temp").string());
    ambiente.push_back("ORBANTA_VERSOES_URL=" + FServico->Base() + "/");
    ambiente.insert(ambiente.end(), FAmbienteExtra.begin(), FAmbienteExtra.end());
    std::vector<char*> env;
    for (auto& v : ambiente) env.push_back(v.data());
    env.push_back(nullptr);
    const std::string exe = (FPasta / "OrbantaAtualizacao").string();
    std::vector<std::string> args{exe};
    args.insert(args.end(), AArgumentos.begin(), AArgumentos.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const fs::path saidas = FRaiz / "saidas.txt";
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, 1, saidas.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&acoes, 1, 2);
    pid_t pid = 0;
    const int erro = posix_spawn(&pid, exe.c_str(), &acoes, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&acoes);
    if (erro != 0) {
      ADD_FAILURE() << "não foi possível iniciar o atualizador";
      XCloseDisplay(d);
      return e;
    }

    const fs::path log = FDados / "OrbantaAtualizacao" / "atualizacao.log";
    const int consultasAntes = FServico->Consultas();  // a run before this one may have asked
    Window janela = 0;
    const auto prazo = TRelogio::now() + APrazo;  // watchdog: a run that hangs fails the test
    while (!e.Terminou && TRelogio::now() < prazo) {
      while (XPending(d)) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == MapNotify && !ev.xmap.override_redirect && !e.Mapa) {
          e.Mapa = TRelogio::now();
          janela = ev.xmap.window;
        }
      }
      const auto agora = TRelogio::now();
      if (!e.PrimeiraConsulta && FServico->Consultas() > consultasAntes) {
        e.PrimeiraConsulta = agora;
        // By the first request the window has been shown for two seconds: its title and
        // place are final.
        if (janela) {
          e.Titulo = TituloDaJanela(d, janela);
          XWindowAttributes a;
          Window filho;
          if (XGetWindowAttributes(d, janela, &a))
            XTranslateCoordinates(d, janela, DefaultRootWindow(d), 0, 0, &e.X, &e.Y, &filho);
          e.Largura = a.width;
          e.Altura = a.height;
        }
      }
      std::error_code ec;
      if (!e.Log && fs::file_size(log, ec) > 0 && !ec) e.Log = agora;
      if (AQuandoMatar && AQuandoMatar()) {
        kill(pid, SIGKILL);
        e.Morto = true;
      }
      int status = 0;
      if (waitpid(pid, &status, e.Morto ? 0 : WNOHANG) == pid) {
        e.Terminou = true;
        e.Saida = agora;
        e.CodigoDeSaida = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      pollfd p{ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, 5);
    }
    if (!e.Terminou) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      ADD_FAILURE() << "o atualizador não terminou em " << APrazo.count() << " s";
    }
    XCloseDisplay(d);
    e.LinhasDoLog = Linhas(LerArquivo(log));
    e.Saidas = LerArquivo(saidas);
    return e;
  }

  // ---- Checks -------------------------------------------------------------------------------
  // The run began two seconds after the window appeared, wrote its log and ended by itself
  // after its countdown. Only "not early" is judged on the wall clock here: a loaded machine
  // makes a run late, never early. The countdown's exact length is checked on the loop's
  // fake clock (JanelaPrincipal.ContagemDoResumoTerminaAAplicacaoNoUltimoSegundo), and a run
  // that never ends is caught by the watchdog of Executar.
  void ConferirTempos(const TExecucao& AE, int ASegundos) {
    ASSERT_TRUE(AE.Terminou);
    EXPECT_EQ(AE.CodigoDeSaida, 0) << AE.Saidas;
    ASSERT_TRUE(AE.Mapa) << "a janela não apareceu";
    ASSERT_TRUE(AE.PrimeiraConsulta) << "o serviço de versões não foi consultado";
    ASSERT_TRUE(AE.Log) << "o log não foi gravado";
    ASSERT_TRUE(AE.Saida);
    // Seen from here the window shows a little late (event delivery), never early.
    EXPECT_GE(Ms(*AE.PrimeiraConsulta - *AE.Mapa), 1800) << "a execução começou cedo demais";
    EXPECT_GE(Ms(*AE.Saida - *AE.Log), ASegundos * 1000 - 300) << "a contagem terminou cedo demais";
  }

  // Header line: date and time, the system, the workstation's platform.
  void ConferirCabecalho(const TExecucao& AE) {
    ASSERT_FALSE(AE.LinhasDoLog.empty());
    const std::string sistema = TPlataformaAtualizacao::DescricaoDoWindows() + " · estação recebe " +
                                TPlataformaAtualizacao::Descricao(TPlataformaAtualizacao::DaEstacao());
    const std::string& cabecalho = AE.LinhasDoLog.front();
    EXPECT_TRUE(std::regex_match(cabecalho.substr(0, 21), std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d  )")))
        << cabecalho;
    EXPECT_EQ(cabecalho.substr(std::min<std::size_t>(21, cabecalho.size())), sistema);
  }

  // The entry without its header.
  static std::vector<std::string> Corpo(const TExecucao& AE) {
    return AE.LinhasDoLog.size() > 1 ? std::vector<std::string>(AE.LinhasDoLog.begin() + 1, AE.LinhasDoLog.end())
                                     : std::vector<std::string>{};
  }

  std::set<std::string> ArquivosDaPasta() const {
    std::set<std::string> nomes;
    for (const auto& e : fs::directory_iterator(FPasta)) nomes.insert(e.path().filename().string());
    return nomes;
  }

  // The programs' files in the order the folder lists them, which is the run's order.
  std::vector<std::string> OrdemDaPasta(const std::vector<std::string>& ANomes) const {
    std::vector<std::string> ordem;
    for (const auto& e : fs::directory_iterator(FPasta)) {
      const std::string n = e.path().filename().string();
      if (std::find(ANomes.begin(), ANomes.end(), n) != ANomes.end()) ordem.push_back(n);
    }
    return ordem;
  }

  TArquivoInfo Info(const std::string& AArquivo) const { return TArquivoInfo((FPasta / AArquivo).string()); }

  static inline const fs::path kExecutavel = fs::path(ORBANTA_BUILD) / "OrbantaAtualizacao";
  std::unique_ptr<TServidorX> FServidorX;
  fs::path FRaiz, FPasta, FRegistros, FPacotes, FDados;
  TOpcoesServico FOpcoes;
  std::unique_ptr<TServicoVersoes> FServico;
  std::vector<std::string> FAmbienteExtra;  // more NAME=VALUE settings for the updater
};

}  // namespace ponta_a_ponta

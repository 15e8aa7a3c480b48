#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <thread>

#include "PastaDeTeste.h"
#include "ServicoVersoes.h"
#include "ServidorTeste.h"
#include "atualizacao/cDownload.h"
#include "atualizacao/cDownloadParcial.h"
#include "comum/EsperaNoLaco.h"
#include "comum/RelogioDoLaco.h"
#include "comum/Vigia.h"
#include "plataforma/Arquivos.h"
#include "plataforma/LimiteDeVelocidade.h"
#include "plataforma/janelas/Temporizador.h"

namespace fs = std::filesystem;

namespace {

std::string Ler(const fs::path& AArquivo) {
  std::ifstream f(AArquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A server that answers HEAD at once, then sends a GET's headers and a first block of the
// body and goes silent until it is destroyed: only a stop that does not wait for more data
// can end that transfer.
class TServidorMudo {
public:
  TServidorMudo() {
    FEscuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (FEscuta < 0 || ::bind(FEscuta, reinterpret_cast<sockaddr*>(&endereco), tamanho) != 0 ||
        ::listen(FEscuta, 4) != 0 || ::getsockname(FEscuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0)
      return;
    FPorta = ntohs(endereco.sin_port);
    FThread = std::thread([this] { Atender(); });
  }
  ~TServidorMudo() {
    ::shutdown(FEscuta, SHUT_RDWR);
    if (FThread.joinable()) FThread.join();
    for (int c : FClientes) ::close(c);
    if (FEscuta >= 0) ::close(FEscuta);
  }
  int Porta() const { return FPorta; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(FPorta) + "/Mudo.zip"; }

private:
  void Atender() {
    for (;;) {
      const int c = ::accept(FEscuta, nullptr, nullptr);
      if (c < 0) return;
      FClientes.push_back(c);
      std::string pedido;
      char bloco[1024];
      while (pedido.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(c, bloco, sizeof bloco, 0);
        if (n <= 0) break;
        pedido.append(bloco, std::size_t(n));
      }
      const bool head = pedido.rfind("HEAD", 0) == 0;
      std::string resposta = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\nContent-Type: application/zip\r\n";
      resposta += head ? "Connection: close\r\n\r\n" : "\r\n" + std::string(4096, 'z');
      ::send(c, resposta.data(), resposta.size(), MSG_NOSIGNAL);
    }
  }

  int FEscuta = -1;
  int FPorta = 0;
  std::vector<int> FClientes;
  std::thread FThread;
};

struct TFim {
  bool Cancelado, Sucesso;
  std::string Arquivo;
};

// A package server on the loopback interface, a download folder, a component whose events
// are recorded, and the thread that created it (where every event must run).
class Download : public ::testing::Test {
protected:
  void SetUp() override {
    // The loop is the process's: an end event that ran inside Baixar in an earlier test of
    // this process asked it to stop while it was not running, and that stop would end this
    // test's first wait at once.
    TLacoEventos::Atual().Reiniciar();
    fs::create_directories(FPasta / "pacotes");
    fs::create_directories(FPasta / "registros");
    fs::create_directories(FPasta / "atualizador");
    std::mt19937 gerador(7);
    FDados.resize(3 * 1024 * 1024 + 17);
    for (auto& c : FDados) c = char(gerador());
    std::ofstream(FPasta / "pacotes" / "Frente.zip", std::ios::binary) << FDados;
    std::ofstream(FPasta / "pacotes" / "Salao.zip", std::ios::binary) << "salao";
    IniciarServico(0);

    FDownload = std::make_unique<TCDownload>(nullptr);
    FDownload->SetPastaBase(FPasta / "atualizador");
    FDownload->SetOnIniciaDownload([this](const std::string& ANome, std::int32_t ATamanho) {
      FInicios.push_back({ANome, ATamanho});
    });
    FDownload->SetOnRecebeDados([this](const std::string& ANome, std::int32_t, std::int64_t AProgresso) {
      EXPECT_EQ(std::this_thread::get_id(), FThread);
      EXPECT_EQ(ANome, FInicios.empty() ? "" : FInicios.back().first);
      FProgressos.push_back(AProgresso);
      if (FPararNoPrimeiro) FDownload->Stop();
    });
    FDownload->SetOnTerminarDownload([this](bool ACancelado, bool ASucesso, const std::string& AArquivo) {
      EXPECT_EQ(std::this_thread::get_id(), FThread);
      FFins.push_back({ACancelado, ASucesso, AArquivo});
      if (FAoTerminar) {
        FAoTerminar();
      } else {
        TLacoEventos::Atual().Terminar();
      }
    });
  }
  void IniciarServico(int ALimiteKiBps) {
    FServico.reset();
    TOpcoesServico opcoes;
    opcoes.PastaRegistros = FPasta / "registros";
    opcoes.PastaPacotes = FPasta / "pacotes";
    opcoes.LimiteKiBps = ALimiteKiBps;
    FServico = TServicoVersoes::Criar(opcoes);
    ASSERT_TRUE(FServico);
    FServico->Iniciar();
  }
  std::string Url(const std::string& ACaminho) const { return FServico->Base() + ACaminho; }
  // Where the download of an address lands when the folder has no file of that name.
  fs::path Destino(const std::string& ACaminho) const {
    return FPasta / "atualizador" / TDownloadParcial::NomeDoPacote(Url(ACaminho));
  }
  // Baixar, then the loop until the end event (when it did not already run inside Baixar).
  void BaixarEEsperar(const std::string& AUrl) {
    FDownload->Baixar(AUrl);
    if (FFins.empty()) {
      RodarLaco(30000);
    } else {
      // The end event ran inside Baixar and asked a loop that was not running to stop: that
      // stop would end the next case's wait at once.
      TLacoEventos::Atual().Reiniciar();
    }
  }

  TPastaDeTeste FPasta;
  std::string FDados;
  std::unique_ptr<TServicoVersoes> FServico;
  std::unique_ptr<TCDownload> FDownload;
  std::thread::id FThread = std::this_thread::get_id();
  std::vector<std::pair<std::string, std::int32_t>> FInicios;
  std::vector<std::int64_t> FProgressos;
  std::vector<TFim> FFins;
  std::function<void()> FAoTerminar;
  bool FPararNoPrimeiro = false;
};

}  // namespace

TEST(NomeArquivoDaUrl, SoUmNomeSimplesDeArquivo) {
  const std::pair<const char*, const char*> casos[] = {
      {"http://h:8080/pacotes/Frente.zip", "Frente.zip"},
      {"  https://h/a/b/Frente.zip  ", "Frente.zip"},
      {"http://h/pacotes/Frente.zip?versao=857&x=/y", "Frente.zip"},
      {"http://h/pacotes/Frente.zip#parte", "Frente.zip"},
      {"http://h/pacotes/%2e%2e", "%2e%2e"},  // not decoded: a plain, harmless name
      {"Frente.zip", "Frente.zip"},
      {"http://h", ""},
      {"http://h/", ""},
      {"http://h/pacotes/", ""},
      {"http://h/pacotes/..", ""},
      {"http://h/pacotes/.", ""},
      {"http://h/pacotes/..\\..\\Frente.exe", ""},
      {"http://h/pacotes/a\tb.zip", ""},
      {"", ""}};
  for (const auto& [url, nome] : casos) EXPECT_EQ(TCDownload::NomeArquivoDaUrl(url), nome) << url;
}

TEST_F(Download, BaixaComInicioProgressoEUmFimNaThreadQueCriou) {
  BaixarEEsperar(Url("/pacotes/Frente.zip?v=857"));
  ASSERT_EQ(FFins.size(), 1u);
  const fs::path destino = Destino("/pacotes/Frente.zip?v=857");
  EXPECT_FALSE(FFins[0].Cancelado);
  EXPECT_TRUE(FFins[0].Sucesso);
  EXPECT_EQ(FFins[0].Arquivo, destino.string());
  EXPECT_EQ(Ler(destino), FDados);
  ASSERT_EQ(FInicios.size(), 1u);
  EXPECT_EQ(FInicios[0], std::make_pair(std::string("Frente.zip"), std::int32_t(FDados.size())));
  EXPECT_TRUE(std::is_sorted(FProgressos.begin(), FProgressos.end()));
  for (auto p : FProgressos) EXPECT_LE(p, std::int64_t(FDados.size()));
}

TEST_F(Download, AVelocidadeEhMedidaNoRelogioDoLacoQueCriou) {
  IniciarServico(2048);  // the transfer takes over a second: the clock moves while it runs
  TRelogioDoLaco relogio;
  std::vector<std::pair<std::int32_t, std::int64_t>> medidas;
  FDownload->SetOnRecebeDados([&medidas](const std::string&, std::int32_t AVelocidade, std::int64_t AProgresso) {
    medidas.push_back({AVelocidade, AProgresso});
  });
  FDownload->Baixar(Url("/pacotes/Frente.zip"));
  // While the clock stands at the start nothing is reported (no time, no speed); from here
  // every report is two seconds after it.
  relogio.Avancar(std::chrono::seconds(2));
  ASSERT_TRUE(EsperarAte([this] { return !FFins.empty(); }, 30000));
  TLacoEventos::Atual().Reiniciar();  // the stop the end event asked
  ASSERT_TRUE(FFins[0].Sucesso);
  ASSERT_FALSE(medidas.empty());
  for (const auto& [velocidade, progresso] : medidas)
    EXPECT_EQ(velocidade, std::int32_t(progresso * 1000 / 2000 / 1024)) << progresso << " bytes in 2 s";
}

// With a cap, the whole package still arrives, and no faster than the cap allows (what the
// pacer lets through early: the first piece and the lateness it forgives a slow wake-up);
// the cap holds for the next download too.
TEST_F(Download, OLimiteDeVelocidadeValeParaCadaDownload) {
  const std::int64_t limite = 1024 * 1024;
  const std::string pacote(600 * 1024, 'x');
  std::ofstream(FPasta / "pacotes" / "Limitado.zip", std::ios::binary) << pacote;
  FDownload->SetLimiteBytesPorSegundo(limite);
  EXPECT_EQ(FDownload->LimiteBytesPorSegundo(), limite);
  const std::int64_t adiantado = TLimiteDeVelocidade(limite, RelogioReal(), EsperaReal()).ExcessoMaximo();
  const auto minimo =
      std::chrono::nanoseconds(std::chrono::seconds(1)) * (std::int64_t(pacote.size()) - adiantado) / limite;
  for (const char* caminho : {"/pacotes/Limitado.zip", "/pacotes/Limitado.zip?de-novo"}) {
    SCOPED_TRACE(caminho);
    FFins.clear();
    const auto inicio = std::chrono::steady_clock::now();
    BaixarEEsperar(Url(caminho));
    EXPECT_GE(std::chrono::steady_clock::now() - inicio, minimo);
    ASSERT_EQ(FFins.size(), 1u);
    EXPECT_TRUE(FFins[0].Sucesso);
    EXPECT_EQ(Ler(Destino(caminho)), pacote);
  }
}

TEST_F(Download, OProximoDownloadComecaDentroDoFimDoAnterior) {
  FAoTerminar = [this] {
    if (FFins.size() == 1) {
      FDownload->Baixar(Url("/pacotes/Salao.zip"));
    } else {
      TLacoEventos::Atual().Terminar();
    }
  };
  BaixarEEsperar(Url("/pacotes/Frente.zip"));
  ASSERT_EQ(FFins.size(), 2u);
  EXPECT_TRUE(FFins[0].Sucesso);
  EXPECT_TRUE(FFins[1].Sucesso);
  EXPECT_EQ(Ler(Destino("/pacotes/Salao.zip")), "salao");
}

TEST_F(Download, SemTamanhoAnunciadoOInicioRecebeMenosUm) {
  BaixarEEsperar(Url("/sem-tamanho/Frente.zip"));
  ASSERT_EQ(FInicios.size(), 1u);
  EXPECT_EQ(FInicios[0].second, -1);
  ASSERT_EQ(FFins.size(), 1u);
  EXPECT_TRUE(FFins[0].Sucesso);
  EXPECT_EQ(Ler(Destino("/sem-tamanho/Frente.zip")), FDados);
}

TEST_F(Download, ErroDoServidorTerminaSemSucessoEDeixaOArquivo) {
  BaixarEEsperar(Url("/pacotes/Ausente.zip"));
  ASSERT_EQ(FFins.size(), 1u);
  EXPECT_FALSE(FFins[0].Cancelado);
  EXPECT_FALSE(FFins[0].Sucesso);
  EXPECT_EQ(FFins[0].Arquivo, "");
  EXPECT_TRUE(fs::exists(Destino("/pacotes/Ausente.zip")));
}

TEST_F(Download, StopCancelaATransferencia) {
  IniciarServico(2048);  // about a second and a half for the package: time to cancel
  FPararNoPrimeiro = true;
  BaixarEEsperar(Url("/pacotes/Frente.zip"));
  ASSERT_EQ(FFins.size(), 1u);
  EXPECT_TRUE(FFins[0].Cancelado);
  EXPECT_FALSE(FFins[0].Sucesso);
  EXPECT_EQ(FFins[0].Arquivo, "");
}

TEST_F(Download, StopEncerraUmaTransferenciaCujoServidorSeCalou) {
  TServidorMudo servidor;
  ASSERT_NE(servidor.Porta(), 0);
  // Stopped once the body has begun and the server has gone silent; the watchdog of the
  // loop (30 s) is far shorter than the client's own silence limit (60 s).
  TTemporizador parar;
  parar.SetInterval(300);
  parar.SetOnTimer([this](TTemporizador* AT) {
    AT->SetEnabled(false);
    FDownload->Stop();
  });
  BaixarEEsperar(servidor.Url());
  ASSERT_EQ(FFins.size(), 1u);
  EXPECT_TRUE(FFins[0].Cancelado);
  EXPECT_FALSE(FFins[0].Sucesso);
  EXPECT_EQ(FFins[0].Arquivo, "");
}

TEST_F(Download, FalhasAntesDaTransferenciaTerminamDentroDeBaixar) {
  const std::vector<std::string> urls = {Url("/pacotes/"), Url("/pacotes/.."), "http://127.0.0.1:1/x.zip",
                                         "nada://h/x.zip"};
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    FFins.clear();
    FDownload->Baixar(url);
    ASSERT_EQ(FFins.size(), 1u) << "o fim deveria ter vindo dentro de Baixar";
    EXPECT_FALSE(FFins[0].Sucesso);
    EXPECT_EQ(FFins[0].Arquivo, "");
  }
  EXPECT_TRUE(FInicios.empty());
  EXPECT_TRUE(fs::is_empty(FPasta / "atualizador"));
}

TEST_F(Download, PastaDownloadEhCriadaAoLadoDoAtualizador) {
  FDownload->SetPastaDownload("pacotes baixados");
  BaixarEEsperar(Url("/pacotes/Salao.zip"));
  ASSERT_EQ(FFins.size(), 1u);
  EXPECT_EQ(FFins[0].Arquivo,
            (FPasta / "atualizador" / "pacotes baixados" / TDownloadParcial::NomeDoPacote(Url("/pacotes/Salao.zip")))
                .string());
  EXPECT_EQ(Ler(FFins[0].Arquivo), "salao");
}

TEST_F(Download, DestruirDuranteATransferenciaNaoEntregaMaisEventos) {
  IniciarServico(1024);
  FDownload->Baixar(Url("/pacotes/Frente.zip"));
  ASSERT_TRUE(FFins.empty());
  FDownload.reset();  // joins the transfer thread without waiting for the whole file
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_TRUE(FFins.empty());
}

// ---------------------------------------------------------------------------------------
// Downloads cut short and continued
// ---------------------------------------------------------------------------------------

namespace {

// The package requests the service saw that asked for a body.
std::vector<std::string> Gets(const TServicoVersoes& AServico) {
  std::vector<std::string> gets;
  for (const auto& p : AServico.PedidosDePacotes())
    if (p.rfind("GET ", 0) == 0) gets.push_back(p);
  return gets;
}

}  // namespace

TEST_F(Download, UmDownloadCortadoContinuaDeOndeParouNaProxima) {
  // Slow enough that the rest takes some milliseconds: progress is only reported then.
  IniciarServico(4096);
  const fs::path destino = Destino("/pacotes/Frente.zip");
  const std::int64_t corte = std::int64_t(FDados.size()) * 9 / 10;
  FServico->CortarNoByte(corte);
  BaixarEEsperar(Url("/pacotes/Frente.zip"));
  ASSERT_EQ(FFins.size(), 1u);
  EXPECT_FALSE(FFins[0].Sucesso);
  EXPECT_FALSE(FFins[0].Cancelado);
  EXPECT_FALSE(fs::exists(destino));
  EXPECT_EQ(fs::file_size(TDownloadParcial::Arquivo(destino)), std::uintmax_t(corte));
  const auto nota = TDownloadParcial::LerNota(destino);
  ASSERT_TRUE(nota);
  EXPECT_EQ(nota->Tamanho, std::int64_t(FDados.size()));
  EXPECT_EQ(nota->Validador.front(), '"');

  FServico->CortarNoByte(-1);
  FFins.clear();
  FProgressos.clear();
  BaixarEEsperar(Url("/pacotes/Frente.zip"));
  ASSERT_EQ(FFins.size(), 1u);
  EXPECT_TRUE(FFins[0].Sucesso);
  EXPECT_EQ(Ler(destino), FDados);
  const auto gets = Gets(*FServico);
  ASSERT_EQ(gets.size(), 2u);
  EXPECT_EQ(gets[1], "GET Frente.zip Range=bytes=" + std::to_string(corte) + "- If-Range=" + nota->Validador);
  // The progress counts what was already held: the card shows the true share.
  ASSERT_FALSE(FProgressos.empty());
  EXPECT_GT(FProgressos.front(), corte);
  EXPECT_EQ(FProgressos.back(), std::int64_t(FDados.size()));
  EXPECT_FALSE(fs::exists(TDownloadParcial::Arquivo(destino)));
  EXPECT_FALSE(fs::exists(TDownloadParcial::Nota(destino)));
}

TEST_F(Download, ArquivoMudadoOuServidorSemIntervalosBaixaTudoDeNovo) {
  const std::string novos(FDados.rbegin(), FDados.rend());
  struct Caso {
    const char* Nome;
    std::function<void()> EntreAsTentativas;
    const char* SegundoGet;  // the second GET's range, or "" for none
  } casos[] = {
      // Same size, other bytes: the HEAD's validator no longer matches the note's.
      {"arquivo mudado",
       [&] {
         std::ofstream(FPasta / "pacotes" / "Frente.zip", std::ios::binary) << novos;
         FDados = novos;
       },
       ""},
      {"servidor que ignora intervalos", [&] { FServico->IgnorarIntervalos(true); }, "Range="},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    IniciarServico(0);
    const fs::path destino = Destino("/pacotes/Frente.zip");  // the address has the new service's port
    FFins.clear();
    FServico->CortarNoByte(std::int64_t(FDados.size()) / 2);
    BaixarEEsperar(Url("/pacotes/Frente.zip"));
    ASSERT_EQ(FFins.size(), 1u);
    ASSERT_FALSE(FFins[0].Sucesso);
    ASSERT_TRUE(fs::exists(TDownloadParcial::Arquivo(destino)));
    FServico->CortarNoByte(-1);
    caso.EntreAsTentativas();
    FFins.clear();
    BaixarEEsperar(Url("/pacotes/Frente.zip"));
    ASSERT_EQ(FFins.size(), 1u);
    EXPECT_TRUE(FFins[0].Sucesso);
    EXPECT_EQ(Ler(destino), FDados);
    const auto gets = Gets(*FServico);
    ASSERT_EQ(gets.size(), 2u);
    if (*caso.SegundoGet)
      EXPECT_NE(gets[1].find(caso.SegundoGet), std::string::npos) << gets[1];
    else
      EXPECT_EQ(gets[1], "GET Frente.zip");
    EXPECT_FALSE(fs::exists(TDownloadParcial::Arquivo(destino)));
    EXPECT_FALSE(fs::exists(TDownloadParcial::Nota(destino)));
    fs::remove(destino);
  }
}

// A server whose answer to the range is not the rest of the file (a 206 of another span)
// gets asked for the whole file again, without a range.
TEST_F(Download, RespostaInesperadaAoIntervaloRecomecaDoZero) {
  TOpcoesServidorTeste opcoes;
  auto servidor = TServidorTeste::Criar(opcoes);
  ASSERT_TRUE(servidor);
  const TBytes dados(FDados.begin(), FDados.end());
  servidor->Publicar("Frente.zip", dados);
  const std::string url = servidor->Url("/intervalo-curto/Frente.zip");
  const fs::path destino = FPasta / "atualizador" / TDownloadParcial::NomeDoPacote(url);
  ASSERT_TRUE(TDownloadParcial::GravarNota(destino, {url, std::int64_t(dados.size()), "\"qualquer\""}));
  std::ofstream(TDownloadParcial::Arquivo(destino), std::ios::binary) << FDados.substr(0, 1000);

  BaixarEEsperar(url);
  ASSERT_EQ(FFins.size(), 1u);
  EXPECT_TRUE(FFins[0].Sucesso);
  EXPECT_EQ(Ler(destino), FDados);
  std::vector<std::string> intervalos;
  for (const auto& r : servidor->Requisicoes())
    if (r.Metodo == "GET") intervalos.push_back(r.Intervalo);
  EXPECT_EQ(intervalos, (std::vector<std::string>{"bytes=1000-", ""}));
}

TEST_F(Download, StopGuardaOQueChegouParaAProxima) {
  IniciarServico(2048);
  FPararNoPrimeiro = true;
  const fs::path destino = Destino("/pacotes/Frente.zip");
  BaixarEEsperar(Url("/pacotes/Frente.zip"));
  ASSERT_EQ(FFins.size(), 1u);
  EXPECT_TRUE(FFins[0].Cancelado);
  const auto guardados = fs::file_size(TDownloadParcial::Arquivo(destino));
  EXPECT_GT(guardados, 0u);
  EXPECT_TRUE(TDownloadParcial::LerNota(destino));

  const std::string validador = TDownloadParcial::LerNota(destino)->Validador;
  FPararNoPrimeiro = false;
  FFins.clear();
  BaixarEEsperar(Url("/pacotes/Frente.zip"));
  ASSERT_EQ(FFins.size(), 1u);
  EXPECT_TRUE(FFins[0].Sucesso);
  EXPECT_EQ(Ler(destino), FDados);
  const auto gets = Gets(*FServico);
  ASSERT_EQ(gets.size(), 2u);
  EXPECT_EQ(gets[1], "GET Frente.zip Range=bytes=" + std::to_string(guardados) + "- If-Range=" + validador);
}

// ---------------------------------------------------------------------------------------
// The address is outside input: whatever its last segment names, the download writes only
// files of its own
// ---------------------------------------------------------------------------------------

namespace {

// Every regular file under the folder, with its bytes.
std::map<fs::path, std::string> Conteudo(const fs::path& APasta) {
  std::map<fs::path, std::string> arquivos;
  for (const auto& e : fs::recursive_directory_iterator(APasta))
    if (e.is_regular_file()) arquivos[e.path()] = Ler(e.path());
  return arquivos;
}

}  // namespace

TEST_F(Download, OEnderecoNuncaApagaNemSubstituiArquivoQueODownloadNaoCriou) {
  const fs::path atualizador = FPasta / "atualizador";
  // What may lie beside the updater: data, configuration, the signing key, a log, another
  // program's download cut short, and files whose names look like paths.
  const std::pair<const char*, const char*> existentes[] = {
      {"Vendas.db", "dados do caixa"},
      {"Config.ini", "[loja]\nnumero=12\n"},
      {"orbanta-chave-publica", "chave do publicador\n"},
      {"atualizacao.log", "linhas de execuções antigas\r\n"},
      {"Salao.zip.parcial", "bytes já recebidos"},
      {"Salao.zip.parcial.nota", "url=http://outro/Salao.zip\ntamanho=900\nvalidador=\"a\"\n"},
      {"..Config.ini", "dois pontos no começo"},
  };
  for (const auto& [nome, bytes] : existentes) {
    std::ofstream(atualizador / nome, std::ios::binary) << bytes;
    std::ofstream(FPasta / "pacotes" / nome, std::ios::binary) << "pacote chamado " << nome;
  }
  // A program of the family, under the name a package address gives.
  const fs::path programa = fs::path(ORBANTA_BUILD) / "programas-familia" / "Frente.exe";
  ASSERT_TRUE(fs::exists(programa)) << "os programas da família não foram gerados";
  fs::copy_file(programa, atualizador / "Frente.exe");
  std::ofstream(FPasta / "pacotes" / "Frente.exe", std::ios::binary) << "pacote disfarçado";
  // Another program's download cut short, under the component's own names.
  const fs::path doSalao = Destino("/pacotes/Salao.zip");
  std::ofstream(TDownloadParcial::Arquivo(doSalao), std::ios::binary) << "sa";
  ASSERT_TRUE(TDownloadParcial::GravarNota(doSalao, {Url("/pacotes/Salao.zip"), 5, "\"s\""}));
  const std::string parcialDoSalao = TDownloadParcial::Arquivo(doSalao).filename().string();
  std::ofstream(FPasta / "pacotes" / parcialDoSalao, std::ios::binary) << "outro pacote";
  // A file that is not the component's has the very name this address's download would take.
  std::ofstream(Destino("/pacotes/Colide.zip"), std::ios::binary) << "não é um download";
  std::ofstream(FPasta / "pacotes" / "Colide.zip", std::ios::binary) << "colide";
  const std::string longo(300, 'l');
  const std::string caminhos[] = {
      "/pacotes/Vendas.db",
      "/pacotes/Config.ini",
      "/pacotes/orbanta-chave-publica",
      "/pacotes/atualizacao.log",
      "/pacotes/Salao.zip.parcial",
      "/pacotes/Salao.zip.parcial.nota",
      "/pacotes/..Config.ini",
      "/pacotes/x/../Config.ini",
      "/pacotes/..%2F..%2Fatualizador%2FConfig.ini",
      "/pacotes/Config.ini?v=2",
      "/pacotes/Frente.exe",
      "/pacotes/" + parcialDoSalao,
      "/pacotes/Colide.zip",
      "/pacotes/",
      "/pacotes/" + longo + ".zip",
  };
  const auto antes = Conteudo(atualizador);
  for (const auto& caminho : caminhos) {
    SCOPED_TRACE(caminho);
    FFins.clear();
    BaixarEEsperar(Url(caminho));
    ASSERT_EQ(FFins.size(), 1u);
    // Each file that was there is there still, byte for byte, and the download, if any,
    // is somewhere else.
    const auto depois = Conteudo(atualizador);
    for (const auto& [arquivo, bytes] : antes) {
      const auto achado = depois.find(arquivo);
      ASSERT_NE(achado, depois.end()) << arquivo << " foi apagado";
      EXPECT_TRUE(achado->second == bytes) << arquivo << " foi alterado";
    }
    if (FFins[0].Sucesso) {
      EXPECT_EQ(antes.count(FFins[0].Arquivo), 0u) << FFins[0].Arquivo;
    }
    if (caminho == "/pacotes/Colide.zip") {
      ASSERT_TRUE(FFins[0].Sucesso);
      EXPECT_EQ(FFins[0].Arquivo, (atualizador / TDownloadParcial::NomeDoPacote(Url(caminho), 1)).string());
      EXPECT_EQ(Ler(FFins[0].Arquivo), "colide");
    }
    // Each case starts from the same folder: what this download wrote goes, and what it
    // changed is put back.
    for (const auto& [arquivo, bytes] : depois)
      if (!antes.count(arquivo)) fs::remove(arquivo);
    for (const auto& [arquivo, bytes] : antes) std::ofstream(arquivo, std::ios::binary) << bytes;
  }
}

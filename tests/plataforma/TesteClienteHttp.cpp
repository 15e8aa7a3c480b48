/*
 * Exercises TClienteHttpPlataforma against local TServidorTeste instances: HEAD and GET, ranges,
 * fixed and per-request headers, redirects, Basic credentials, connection reuse and the client's
 * counters. It also covers the receive callback, the answer callback and the body destination,
 * each of which can stop a transfer. Further tests cover failures turned into TFalhaHttp results,
 * timeouts, and the speed cap. Before each test the ClienteHttp fixture publishes 300000 patterned
 * bytes as d.bin. The TLS tests differ by platform: on POSIX the suite creates its own certificate
 * with openssl, and on Windows it reads ports and an authority from a prepared folder and adds
 * that authority to the user's root store.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <wincrypt.h>

#include "comum/FaltaFerramenta.h"
#endif

#include "ServidorTeste.h"
#include "plataforma/ClienteHttp.h"
#include "plataforma/LimiteDeVelocidade.h"

namespace fs = std::filesystem;

namespace {

// Fills a buffer with a position-dependent pattern, so a body shifted or cut at any offset
// compares unequal. Each byte is the low 8 bits of (i*31) xor (i>>8); for example, i = 10 gives
// 310, which stores as 54.
TBytes Dados(std::size_t ATamanho) {
  TBytes b(ATamanho);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = std::uint8_t((i * 31) ^ (i >> 8));
  return b;
}

// On creation failure the error is recorded as a test failure and nullptr is returned.
std::unique_ptr<TClienteHttpPlataforma> Cliente(TConfiguracaoHttp AConfiguracao = {}) {
  auto c = TClienteHttpPlataforma::Criar(AConfiguracao);
  EXPECT_TRUE(c) << c.Erro();
  return std::move(c).ValorOu(nullptr);
}

class ClienteHttp : public ::testing::Test {
protected:
  void SetUp() override {
    FServidor = TServidorTeste::Criar();
    ASSERT_TRUE(FServidor);
    FServidor->Publicar("d.bin", FDados);
  }
  // In-class initialisation runs before SetUp publishes it, and its size of 300000 is what the
  // length assertions below compare against.
  const TBytes FDados = Dados(300000);
  std::unique_ptr<TServidorTeste> FServidor;
};

// ---------------------------------------------------------------------------------------
// Requests, headers and the connection they share
// ---------------------------------------------------------------------------------------

TEST_F(ClienteHttp, HeadEGetNaMesmaConexaoComCabecalhosFixosEDaRequisicao) {
  TConfiguracaoHttp cfg;
  cfg.CabecalhosFixos = {{"Cache-Control", "no-cache"}};
  auto c = Cliente(cfg);
  const std::string url = FServidor->Url("/d.bin");

  // A HEAD reports the announced length in TamanhoConteudo but carries no body.
  const auto head = c->Head({url, {}, std::nullopt});
  ASSERT_TRUE(head.Concluida()) << head.Erro;
  EXPECT_EQ(head.Status, 200);
  EXPECT_EQ(head.TamanhoConteudo, 300000);
  EXPECT_TRUE(head.Corpo.empty());

  // The range is inclusive, so bytes 10 through 19 give a 10-byte 206 body.
  const auto trecho = c->Get({url, {{"Range", "bytes=10-19"}}, std::nullopt});
  EXPECT_EQ(trecho.Status, 206);
  EXPECT_EQ(trecho.TamanhoConteudo, 10);  // a 206 announces the range's length
  EXPECT_EQ(trecho.Corpo, TBytes(FDados.begin() + 10, FDados.begin() + 20));

  // The range belonged to the previous request only.
  const auto tudo = c->Get({url, {}, std::nullopt});
  EXPECT_EQ(tudo.Status, 200);
  EXPECT_EQ(tudo.Corpo, FDados);
  EXPECT_EQ(tudo.BytesRecebidos, 300000);

  const auto reqs = FServidor->Requisicoes();
  ASSERT_EQ(reqs.size(), 3u);
  for (const auto& r : reqs) EXPECT_EQ(r.CacheControl, "no-cache");
  EXPECT_EQ(reqs[1].Intervalo, "bytes=10-19");
  EXPECT_EQ(reqs[2].Intervalo, "");

  // The byte count is 300000 from the full GET plus 10 from the range, with nothing from the HEAD.
  // One connection for three requests shows they all shared it.
  const auto n = c->Contadores();
  EXPECT_EQ(n.Requisicoes, 3);
  EXPECT_EQ(n.Conexoes, 1);
  EXPECT_EQ(n.Bytes, 300010);
  EXPECT_EQ(FServidor->Conexoes(), 1u);
}

TEST_F(ClienteHttp, ContaUmaConexaoPorRequisicaoQuandoOServidorFecha) {
  TOpcoesServidorTeste o;
  // The server closes after each request, so every HEAD must open a new connection, and the
  // client's own count must agree with the server's.
  o.RequisicoesPorConexao = 1;
  auto servidor = TServidorTeste::Criar(o);
  ASSERT_TRUE(servidor);
  servidor->Publicar("d.bin", Dados(1000));
  auto c = Cliente();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c->Head({servidor->Url("/d.bin"), {}, std::nullopt}).Status, 200);
  EXPECT_EQ(c->Contadores().Requisicoes, 3);
  EXPECT_EQ(c->Contadores().Conexoes, 3);
  EXPECT_EQ(servidor->Conexoes(), 3u);
}

TEST_F(ClienteHttp, RedirecionamentoSeguidoContaComoOutraRequisicao) {
  auto c = Cliente();
  const auto r = c->Get({FServidor->Url("/redireciona/d.bin"), {}, std::nullopt});
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Corpo.size(), FDados.size());
  EXPECT_EQ(c->Head({FServidor->Url("/redireciona-ausente/d.bin"), {}, std::nullopt}).Status, 404);
  // A followed redirect counts as its own request: the GET made two (the redirect and d.bin), and
  // the HEAD made two (the redirect and the 404), giving 4.
  EXPECT_EQ(c->Contadores().Requisicoes, 4);

  TConfiguracaoHttp sem;
  sem.SeguirRedirecionamentos = false;
  // With following turned off, the 302 itself is the answer returned.
  EXPECT_EQ(Cliente(sem)->Head({FServidor->Url("/redireciona/d.bin"), {}, std::nullopt}).Status, 302);
}

TEST_F(ClienteHttp, AutenticacaoBasicaSoNaRequisicaoQueATraz) {
  auto c = Cliente();
  const std::string url = FServidor->Url("/d.bin");
  // Credentials travel in the request, so only this one carries an Authorization header; the next
  // request, sent without credentials, must arrive without it.
  c->Head({url, {}, TCredenciaisHttp{"vardeon", "s3nh@:x"}});
  c->Head({url, {}, std::nullopt});
  const auto reqs = FServidor->Requisicoes();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0].Autorizacao, "Basic dmFyZGVvbjpzM25oQDp4");  // vardeon:s3nh@:x
  EXPECT_EQ(reqs[1].Autorizacao, "");
}

// A password given for one site is not handed to another that the first redirects to; a
// redirect within the same site keeps it.
TEST_F(ClienteHttp, AutenticacaoBasicaSoSegueRedirecionamentoNoMesmoHost) {
  const std::string autorizacao = "Basic dmFyZGVvbjpzZWdyZWRv";  // vardeon:segredo
  const struct {
    const char* Caminho;
    std::string NoDestino;
  } casos[] = {{"/redireciona/d.bin", autorizacao}, {"/redireciona-localhost/d.bin", ""}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Caminho);
    // Clears the server's log so that the two requests checked below belong to this case only.
    FServidor->LimparRegistro();
    // A fresh client per case, so no connection or state carries over from the previous case.
    const auto r = Cliente()->Get({FServidor->Url(caso.Caminho), {}, TCredenciaisHttp{"vardeon", "segredo"}});
    EXPECT_EQ(r.Status, 200);
    const auto reqs = FServidor->Requisicoes();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].Autorizacao, autorizacao);
    EXPECT_EQ(reqs[1].Caminho, "/d.bin");
    EXPECT_EQ(reqs[1].Autorizacao, caso.NoDestino);
  }
}

TEST_F(ClienteHttp, SemTamanhoAnunciado) {
  auto c = Cliente();
  const auto head = c->Head({FServidor->Url("/sem-tamanho/d.bin"), {}, std::nullopt});
  EXPECT_EQ(head.Status, 200);
  // -1 means no length was announced; the GET below still has to collect the full body.
  EXPECT_EQ(head.TamanhoConteudo, -1);
  const auto get = c->Get({FServidor->Url("/sem-tamanho/d.bin"), {}, std::nullopt});
  EXPECT_EQ(get.TamanhoConteudo, -1);
  EXPECT_EQ(get.Corpo, FDados);
}

// ---------------------------------------------------------------------------------------
// Receive callback and sink
// ---------------------------------------------------------------------------------------

TEST_F(ClienteHttp, AoReceberVeOProgressoEPodeInterromper) {
  auto c = Cliente();
  std::int64_t ultimoLido = 0, total = 0;
  // The callback receives the announced total and the bytes read so far. Returning false aborts,
  // so the first call that sees more than 50000 bytes is the last one, which bounds ultimoLido on
  // both sides.
  c->DefinirAoReceber([&](std::int64_t ATotal, std::int64_t ALidos) {
    EXPECT_GT(ALidos, ultimoLido);
    ultimoLido = ALidos;
    total = ATotal;
    return ALidos <= 50000;
  });
  const auto r = c->Get({FServidor->Url("/d.bin"), {}, std::nullopt});
  // An aborted transfer keeps the status it had already received, and BytesRecebidos stops at the
  // count the callback last saw.
  EXPECT_EQ(r.Falha, TFalhaHttp::fhAbortada);
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(total, 300000);
  EXPECT_GT(ultimoLido, 50000);
  EXPECT_LT(ultimoLido, 300000);
  EXPECT_EQ(r.BytesRecebidos, ultimoLido);

  // The client goes on working after an abort, on a new connection.
  c->DefinirAoReceber(nullptr);
  const auto de_novo = c->Get({FServidor->Url("/d.bin"), {}, std::nullopt});
  EXPECT_TRUE(de_novo.Concluida());
  EXPECT_EQ(de_novo.Corpo, FDados);
  // The count of 2 shows the GET after the abort opened a fresh connection instead of reusing the
  // interrupted one.
  EXPECT_EQ(c->Contadores().Conexoes, 2);
}

TEST_F(ClienteHttp, CorpoEntregueAoDestinoQuePodeRecusar) {
  auto c = Cliente();
  TBytes recebido;
  // When a destination is given, the body is handed to it piece by piece instead of being kept in
  // Corpo; returning true asks for more.
  const TDestinoHttp guardar = [&](const std::uint8_t* AP, std::size_t AN) {
    recebido.insert(recebido.end(), AP, AP + AN);
    return true;
  };
  const auto r = c->Get({FServidor->Url("/d.bin"), {}, std::nullopt}, guardar);
  EXPECT_TRUE(r.Concluida());
  EXPECT_TRUE(r.Corpo.empty());
  EXPECT_EQ(recebido, FDados);

  // A destination that refuses the first piece ends the request with fhDestino.
  const TDestinoHttp cheio = [](const std::uint8_t*, std::size_t) { return false; };
  EXPECT_EQ(c->Get({FServidor->Url("/d.bin"), {}, std::nullopt}, cheio).Falha, TFalhaHttp::fhDestino);
}

TEST_F(ClienteHttp, AoResponderVeAUltimaRespostaUmaVezAntesDoCorpo) {
  auto c = Cliente();
  // Through a redirect: only the final answer's status and headers reach the caller.
  TRequisicaoHttp pedido{FServidor->Url("/redireciona/d.bin"), {{"Range", "bytes=100-"}}, std::nullopt};
  std::vector<TRespostaHttp> respostas;
  std::size_t bytesAntesDaResposta = 0, bytes = 0;
  const TAoResponderHttp anotar = [&](const TRespostaHttp& AR) {
    respostas.push_back(AR);
    return true;
  };
  const TDestinoHttp contar = [&](const std::uint8_t*, std::size_t AN) {
    // Counts bytes delivered before any answer was seen; this must stay 0, which proves the answer
    // callback runs before the body.
    if (respostas.empty()) bytesAntesDaResposta += AN;
    bytes += AN;
    return true;
  };
  const auto r = c->Get(pedido, anotar, contar);
  ASSERT_TRUE(r.Concluida()) << r.Erro;
  ASSERT_EQ(respostas.size(), 1u);
  EXPECT_EQ(respostas[0].Status, 206);
  EXPECT_EQ(respostas[0].TamanhoConteudo, std::int64_t(FDados.size() - 100));
  // Header lookup ignores case. The redirect's Location is absent because only the final answer's
  // headers are kept.
  EXPECT_EQ(respostas[0].Cabecalho("content-RANGE"), "bytes 100-299999/300000");
  EXPECT_EQ(respostas[0].Cabecalho("Location"), "");
  EXPECT_EQ(r.Cabecalho("Content-Range"), "bytes 100-299999/300000");
  EXPECT_EQ(bytesAntesDaResposta, 0u);
  EXPECT_EQ(bytes, FDados.size() - 100);

  // A HEAD keeps its headers too.
  EXPECT_EQ(c->Head({FServidor->Url("/d.bin"), {}, std::nullopt}).Cabecalho("Content-Length"), "300000");

  // Refusing the answer stops before any byte is handed over.
  bytes = 0;
  respostas.clear();
  // Refusing the answer gives fhDestino, and because the callback runs first, the destination
  // never sees a byte.
  const TAoResponderHttp recusar = [&](const TRespostaHttp& AR) {
    respostas.push_back(AR);
    return false;
  };
  const auto recusada = c->Get({FServidor->Url("/d.bin"), {}, std::nullopt}, recusar, contar);
  EXPECT_EQ(recusada.Falha, TFalhaHttp::fhDestino);
  ASSERT_EQ(respostas.size(), 1u);
  EXPECT_EQ(respostas[0].Status, 200);
  EXPECT_EQ(bytes, 0u);
  // An error answer is an answer like any other.
  respostas.clear();
  // A 404 still counts as completed and still goes through the answer callback once.
  EXPECT_TRUE(c->Get({FServidor->Url("/nao-existe/d.bin"), {}, std::nullopt}, anotar, contar).Concluida());
  ASSERT_EQ(respostas.size(), 1u);
  EXPECT_EQ(respostas[0].Status, 404);
}

// ---------------------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------------------

TEST_F(ClienteHttp, FalhasDeRedeViramResultados) {
  // The port of a server that is created and destroyed inside the block, so connecting to it
  // afterwards is expected to be refused.
  std::uint16_t livre;
  {
    auto s = TServidorTeste::Criar();
    ASSERT_TRUE(s);
    livre = s->Porta();
  }
  struct Caso {
    std::string url;
    TFalhaHttp falha;
  };
  // A refused connection maps to fhConexao; a non-HTTP scheme or an empty host maps to fhEndereco;
  // a name under the reserved .invalid domain, which cannot resolve, maps to fhNomeHost.
  const Caso casos[] = {
      {"http://127.0.0.1:" + std::to_string(livre) + "/x", TFalhaHttp::fhConexao},
      {"ftp://127.0.0.1/x", TFalhaHttp::fhEndereco},
      {"file:///etc/passwd", TFalhaHttp::fhEndereco},
      {"http://", TFalhaHttp::fhEndereco},
      {"http://nao-existe.invalid/x", TFalhaHttp::fhNomeHost},
  };
  auto c = Cliente();
  for (const auto& caso : casos) {
    const auto r = c->Get({caso.url, {}, std::nullopt});
    EXPECT_EQ(r.Falha, caso.falha) << caso.url << ": " << r.Erro;
    EXPECT_FALSE(r.Erro.empty());
    EXPECT_TRUE(r.Corpo.empty());
  }
  // None of these failures reaches the point of counting a request.
  EXPECT_EQ(c->Contadores().Requisicoes, 0);
}

TEST_F(ClienteHttp, ServidorCaladoEsgotaOTempoDeResposta) {
  TOpcoesServidorTeste o;
  // The server's delay of 5000 ms is five times the client's 1000 ms response limit, so the client
  // gives up first.
  o.Atraso = std::chrono::milliseconds(5000);
  auto lento = TServidorTeste::Criar(o);
  ASSERT_TRUE(lento);
  lento->Publicar("d.bin", Dados(10));
  TConfiguracaoHttp cfg;
  cfg.TempoResposta = std::chrono::milliseconds(1000);
  const auto r = Cliente(cfg)->Get({lento->Url("/lento/d.bin"), {}, std::nullopt});
  EXPECT_EQ(r.Falha, TFalhaHttp::fhTempoEsgotado) << r.Erro;
}

// ---------------------------------------------------------------------------------------
// The speed cap
// ---------------------------------------------------------------------------------------

// The whole body arrives, in order, and no faster than the cap: every byte but what the
// pacer lets through early (the first piece and the lateness it forgives a slow wake-up) is
// paid for at the cap, whether collected in memory or handed to a destination, and a stop is
// heard in the middle of a paced block.
TEST_F(ClienteHttp, LimiteDeVelocidadeSegueOCorpoInteiro) {
  TConfiguracaoHttp cfg;
  cfg.LimiteBytesPorSegundo = 1024 * 1024;
  auto c = Cliente(cfg);
  // The largest piece a paced destination may receive: 1048576 / 100 = 10485 bytes after integer
  // division.
  const std::int64_t pedaco = cfg.LimiteBytesPorSegundo / 100;
  // The bytes the pacer lets through without waiting, taken from a real-clock limiter with the
  // same cap.
  const std::int64_t adiantado =
      TLimiteDeVelocidade(cfg.LimiteBytesPorSegundo, RelogioReal(), EsperaReal()).ExcessoMaximo();
  // The shortest time the paced transfer can take. Multiplying nanoseconds before dividing keeps
  // sub-second precision. With nothing forgiven this would be 300000 / 1048576 s, about 286 ms.
  const auto minimo = std::chrono::nanoseconds(std::chrono::seconds(1)) * (std::int64_t(FDados.size()) - adiantado) /
                      cfg.LimiteBytesPorSegundo;

  auto inicio = std::chrono::steady_clock::now();
  const auto r = c->Get({FServidor->Url("/d.bin"), {}, std::nullopt});
  EXPECT_GE(std::chrono::steady_clock::now() - inicio, minimo);
  EXPECT_TRUE(r.Concluida()) << r.Erro;
  EXPECT_EQ(r.Corpo, FDados);

  TBytes recebido;
  std::size_t maiorEntrega = 0;
  inicio = std::chrono::steady_clock::now();
  // The same check through a destination, which must also never receive more than one paced piece
  // at a time.
  const auto d = c->Get({FServidor->Url("/d.bin"), {}, std::nullopt}, [&](const std::uint8_t* AP, std::size_t AN) {
    maiorEntrega = std::max(maiorEntrega, AN);
    recebido.insert(recebido.end(), AP, AP + AN);
    return true;
  });
  EXPECT_GE(std::chrono::steady_clock::now() - inicio, minimo);
  EXPECT_TRUE(d.Concluida()) << d.Erro;
  EXPECT_EQ(recebido, FDados);
  EXPECT_LE(std::int64_t(maiorEntrega), pedaco);

  // The stop signal, raised by the destination itself after some pieces.
  std::atomic<bool> parar{false};
  // The client watches this flag during transfers; raising it must end the GET with fhAbortada.
  c->DefinirSinalDeParada(&parar);
  std::int64_t entregues = 0, aoParar = 0;
  const auto p = c->Get({FServidor->Url("/d.bin"), {}, std::nullopt}, [&](const std::uint8_t*, std::size_t AN) {
    entregues += std::int64_t(AN);
    // The !parar guard records the count at the first crossing of 3 × 10485 = 31455 bytes. The
    // later check that entregues equals aoParar proves no piece was delivered after the flag was
    // set.
    if (!parar && entregues >= 3 * pedaco) {
      parar = true;
      aoParar = entregues;
    }
    return true;
  });
  EXPECT_EQ(p.Falha, TFalhaHttp::fhAbortada);
  EXPECT_GE(aoParar, 3 * pedaco);
  EXPECT_EQ(entregues, aoParar);
}

// A cap far below what the server sends keeps the client waiting on itself for longer than
// the allowed silence: that is not the server's silence, and the download completes.
TEST_F(ClienteHttp, EsperaDoLimiteNaoContaComoSilencio) {
  // 20 KiB at 10 KiB/s means about two seconds of pacing, longer than the 1000 ms response limit,
  // so time spent waiting on the cap must not be treated as server silence.
  FServidor->Publicar("p.bin", Dados(20 * 1024));
  TConfiguracaoHttp cfg;
  cfg.TempoResposta = std::chrono::milliseconds(1000);
  cfg.LimiteBytesPorSegundo = 10 * 1024;
  const auto r = Cliente(cfg)->Get({FServidor->Url("/p.bin"), {}, std::nullopt});
  EXPECT_TRUE(r.Concluida()) << r.Erro;
  EXPECT_EQ(r.Corpo, Dados(20 * 1024));
}

// A server that goes silent in the middle of a capped body is given up after the allowed
// silence counted from its last byte, not sooner, and long before it would hang up itself.
TEST_F(ClienteHttp, ServidorCaladoEsgotaOTempoComLimite) {
  TOpcoesServidorTeste o;
  // The server's 60 s silence is far beyond the client's 1 s limit, so the only way this finishes
  // is the client's own timeout.
  o.Atraso = std::chrono::milliseconds(60000);
  auto calado = TServidorTeste::Criar(o);
  ASSERT_TRUE(calado);
  calado->Publicar("d.bin", FDados);
  TConfiguracaoHttp cfg;
  cfg.TempoResposta = std::chrono::milliseconds(1000);
  cfg.LimiteBytesPorSegundo = 512 * 1024;
  std::chrono::steady_clock::time_point ultimoByte;
  std::int64_t recebidos = 0;
  const auto r = Cliente(cfg)->Get({calado->Url("/cala-no-meio/d.bin"), {}, std::nullopt},
                                   [&](const std::uint8_t*, std::size_t AN) {
                                     recebidos += std::int64_t(AN);
                                     ultimoByte = std::chrono::steady_clock::now();
                                     return true;
                                   });
  const auto fim = std::chrono::steady_clock::now();
  EXPECT_EQ(r.Falha, TFalhaHttp::fhTempoEsgotado) << r.Erro;
  // Wine's WinHTTP keeps the last bytes before the silence when they do not fill a read.
  EXPECT_GT(recebidos, 0);
  EXPECT_LE(recebidos, std::int64_t(FDados.size() / 2));
  // Measured from the destination's last call, so the timeout must count from the last byte
  // received and not from the start of the request.
  EXPECT_GE(fim - ultimoByte, cfg.TempoResposta);
  EXPECT_LT(fim - ultimoByte, o.Atraso);
}

// ---------------------------------------------------------------------------------------
// TLS: the chain and the host name are always verified
// ---------------------------------------------------------------------------------------

#ifndef _WIN32
class ClienteHttpTls : public ::testing::Test {
protected:
  // Creates one certificate for the whole suite in a temporary folder named after the process id,
  // and records in FGerado whether openssl succeeded, which each SetUp checks.
  static void SetUpTestSuite() {
    FPasta = fs::temp_directory_path() / ("orbanta-tls-" + std::to_string(::getpid()));
    fs::create_directories(FPasta);
    // A self-signed certificate that names "localhost" only.
    const std::string comando =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
        " -subj /CN=localhost -addext subjectAltName=DNS:localhost"
        " -keyout '" +
        (FPasta / "chave.pem").string() + "' -out '" + (FPasta / "cert.pem").string() + "' >/dev/null 2>&1";
    // std::system returns 0 when the shell command exits successfully; the command's output is
    // discarded, so this flag is the only sign of failure.
    FGerado = std::system(comando.c_str()) == 0;
  }
  // Removes the folder together with the private key it holds.
  static void TearDownTestSuite() { fs::remove_all(FPasta); }

  void SetUp() override {
    ASSERT_TRUE(FGerado) << "openssl não gerou o certificado";
    TOpcoesServidorTeste o;
    o.Certificado = FPasta / "cert.pem";
    o.Chave = FPasta / "chave.pem";
    FServidor = TServidorTeste::Criar(o);
    ASSERT_TRUE(FServidor);
    FServidor->Publicar("d.bin", Dados(100));
  }

  // static inline, so the folder and the flag are shared by every test in the suite.
  static inline fs::path FPasta;
  static inline bool FGerado = false;
  std::unique_ptr<TServidorTeste> FServidor;
};

TEST_F(ClienteHttpTls, SoAceitaCadeiaConfiavelComNomeDoHost) {
  TConfiguracaoHttp confia;
  // The self-signed certificate acts as its own trusted authority for clients built with this
  // configuration.
  confia.ArquivoAutoridades = (FPasta / "cert.pem").string();

  // The host name "localhost" matches the only name the certificate carries.
  const auto ok = Cliente(confia)->Get({FServidor->Url("/d.bin", "localhost"), {}, std::nullopt});
  ASSERT_TRUE(ok.Concluida()) << ok.Erro;
  EXPECT_EQ(ok.Corpo, Dados(100));

  // The certificate names the host, but nobody trusted vouches for it.
  const auto semConfianca = Cliente()->Get({FServidor->Url("/d.bin", "localhost"), {}, std::nullopt});
  EXPECT_EQ(semConfianca.Falha, TFalhaHttp::fhSeguranca) << semConfianca.Erro;
  // Trusted, but for another name.
  const auto outroNome = Cliente(confia)->Get({FServidor->Url("/d.bin"), {}, std::nullopt});
  EXPECT_EQ(outroNome.Falha, TFalhaHttp::fhSeguranca) << outroNome.Erro;
  EXPECT_TRUE(outroNome.Corpo.empty());
  // Only the accepted connection produced a request; both refused handshakes end before any
  // request reaches the server.
  EXPECT_EQ(FServidor->Requisicoes().size(), 1u);
}

#else
// The Windows build trusts only the system's store (WinHTTP, through the system's chain
// checks): the servers run on the Linux side of the loopback (servidores-tls.sh, started
// by ctest around these tests), and their throwaway authority joins the user's root store
// for this test only.
class TAutoridadeNaRaiz {
public:
  // Decodes the PEM to DER, adds it to the current user's Root store, and commits the change. Any
  // failure returns nullptr. Once the object exists, an early return destroys it, which closes the
  // store and deletes nothing, because FCertificado is still null.
  static std::unique_ptr<TAutoridadeNaRaiz> Adicionar(const std::string& APem) {
    // The decoded DER is shorter than its base64 text, so the PEM length is enough; the decode
    // call then updates tamanho to the real size.
    std::vector<BYTE> der(APem.size());
    DWORD tamanho = DWORD(der.size());
    if (!CryptStringToBinaryA(APem.c_str(), DWORD(APem.size()), CRYPT_STRING_BASE64HEADER, der.data(), &tamanho,
                              nullptr, nullptr))
      return nullptr;
    HCERTSTORE loja = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER,
                                    static_cast<const void*>(L"Root"));
    if (!loja) return nullptr;
    std::unique_ptr<TAutoridadeNaRaiz> a(new TAutoridadeNaRaiz(loja));
    // A copy already in the store is replaced, and the added context is kept in FCertificado so
    // the destructor can remove exactly that entry.
    if (!CertAddEncodedCertificateToStore(loja, X509_ASN_ENCODING, der.data(), tamanho, CERT_STORE_ADD_REPLACE_EXISTING,
                                          &a->FCertificado))
      return nullptr;
    // The chain checks read the store through handles of their own: the change must reach
    // the registry now, not when this handle closes.
    if (!CertControlStore(loja, 0, CERT_STORE_CTRL_COMMIT, nullptr)) return nullptr;
    return a;
  }
  // Removes the certificate and commits, so the store no longer trusts the test authority once the
  // test ends; the store handle is closed in every case.
  ~TAutoridadeNaRaiz() {
    // Deleting frees the context it is given.
    if (FCertificado && CertDeleteCertificateFromStore(FCertificado))
      CertControlStore(FLoja, 0, CERT_STORE_CTRL_COMMIT, nullptr);
    CertCloseStore(FLoja, 0);
  }
  TAutoridadeNaRaiz(const TAutoridadeNaRaiz&) = delete;
  TAutoridadeNaRaiz& operator=(const TAutoridadeNaRaiz&) = delete;

private:
  explicit TAutoridadeNaRaiz(HCERTSTORE ALoja) : FLoja(ALoja) {}
  HCERTSTORE FLoja;
  PCCERT_CONTEXT FCertificado = nullptr;
};

class ClienteHttpTls : public ::testing::Test {
protected:
  void SetUp() override {
    const fs::path pasta = ORBANTA_TLS_PASTA;
    // When the prepared folder holds a "falta" file, the test is skipped with that file's text as
    // the reason.
    if (fs::exists(pasta / "falta")) PULAR_SEM_FERRAMENTA(Ler(pasta / "falta"));
    std::ifstream lista(pasta / "servidores.txt");
    std::string nome;
    // Reads "name port" pairs until input fails; exactly three named servers are expected.
    for (int porta = 0; lista >> nome >> porta;) FPortas[nome] = porta;
    ASSERT_EQ(FPortas.size(), 3u) << "os servidores TLS não foram iniciados (ctest os inicia: ServidoresTlsIniciar)";
    FAutoridade = Ler(pasta / "ac.pem");
    FDados = Ler(pasta / "dados.bin");
    ASSERT_FALSE(FDados.empty());
  }
  static std::string Ler(const fs::path& AArquivo) {
    std::ifstream f(AArquivo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  std::string Url(const std::string& AServidor, const std::string& AHost) const {
    // at() throws for a server name that servidores.txt did not list.
    return "https://" + AHost + ":" + std::to_string(FPortas.at(AServidor)) + "/d.bin";
  }

  std::map<std::string, int> FPortas;
  std::string FAutoridade, FDados;
};

TEST_F(ClienteHttpTls, SoAceitaCadeiaConfiavelComNomeDoHost) {
  // Before any chain is checked: the system reads its root store once per process.
  const auto autoridade = TAutoridadeNaRaiz::Adicionar(FAutoridade);
  ASSERT_TRUE(autoridade) << "a autoridade de teste não entrou na loja do usuário";
  const auto ok = Cliente()->Get({Url("confiavel", "localhost"), {}, std::nullopt});
  ASSERT_TRUE(ok.Concluida()) << ok.Erro;
  EXPECT_EQ(std::string(ok.Corpo.begin(), ok.Corpo.end()), FDados);

  struct TCaso {
    const char* Servidor;
    const char* Host;
    const char* Porque;
  };
  // Each case must fail with fhSeguranca and deliver no body: a wrong name, an untrusted signer,
  // or an old protocol version.
  const TCaso recusados[] = {
      {"confiavel", "127.0.0.1", "a cadeia é confiável, mas para outro nome"},
      {"autoassinado", "localhost", "o nome confere, mas ninguém confiável o assina"},
      {"tls11", "localhost", "cadeia e nome corretos, mas só até TLS 1.1"},
  };
  for (const auto& c : recusados) {
    const auto r = Cliente()->Get({Url(c.Servidor, c.Host), {}, std::nullopt});
    EXPECT_FALSE(r.Concluida()) << c.Porque;
    EXPECT_EQ(r.Falha, TFalhaHttp::fhSeguranca) << c.Porque << ": " << r.Erro;
    EXPECT_TRUE(r.Corpo.empty()) << c.Porque;
  }
}
#endif

}  // namespace

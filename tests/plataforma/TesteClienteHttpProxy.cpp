#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProxyDoSistema.h"
#include "ProxyTeste.h"
#include "ServidorTeste.h"
#include "plataforma/ClienteHttp.h"

// The client goes where the system's proxy settings send it: through a local logging proxy
// for 127.0.0.1, straight to the server for "localhost", which the settings exempt. The
// proxy is named "localhost" so that it is another host than the server's for the client.

namespace {

TBytes Dados(std::size_t ATamanho) {
  TBytes b(ATamanho);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = std::uint8_t(i * 7 + (i >> 9));
  return b;
}

std::unique_ptr<TClienteHttpPlataforma> Cliente() {
  auto c = TClienteHttpPlataforma::Criar({});
  EXPECT_TRUE(c) << c.Erro();
  return std::move(c).ValorOu(nullptr);
}

class ClienteHttpProxy : public ::testing::Test {
protected:
  void SetUp() override {
    FServidor = TServidorTeste::Criar();
    ASSERT_TRUE(FServidor);
    FServidor->Publicar("p.zip", FDados);
  }
  void Proxy(const TOpcoesProxyTeste& AOpcoes = {}) {
    FProxy = TProxyTeste::Criar(AOpcoes);
    ASSERT_TRUE(FProxy);
    FSistema = std::make_unique<TProxyDoSistema>(FProxy->Endereco("localhost"), "localhost");
  }

  const TBytes FDados = Dados(70000);
  std::unique_ptr<TServidorTeste> FServidor;
  std::unique_ptr<TProxyTeste> FProxy;
  std::unique_ptr<TProxyDoSistema> FSistema;
};

// What a run asks of a package server: its size (HEAD), byte ranges of the ZIP (the
// probe) and the whole file, plus the version service's authenticated request.
TEST_F(ClienteHttpProxy, RequisicoesDaExecucaoPassamPeloProxy) {
  ASSERT_NO_FATAL_FAILURE(Proxy());
  const std::string url = FServidor->Url("/p.zip");
  EXPECT_EQ(TClienteHttpPlataforma::ProxyPara(url), FProxy->Endereco("localhost"));

  auto c = Cliente();
  const TRespostaHttp cabeca = c->Head({url, {}, std::nullopt});
  EXPECT_EQ(cabeca.Status, 200) << cabeca.Erro;
  EXPECT_EQ(cabeca.TamanhoConteudo, std::int64_t(FDados.size()));
  const TRespostaHttp trecho = c->Get({url, {{"Range", "bytes=1000-1099"}}, std::nullopt});
  EXPECT_EQ(trecho.Status, 206) << trecho.Erro;
  EXPECT_EQ(trecho.Corpo, TBytes(FDados.begin() + 1000, FDados.begin() + 1100));
  const TRespostaHttp inteiro = c->Get({url, {}, TCredenciaisHttp{"loja", "s3nha"}});
  EXPECT_EQ(inteiro.Status, 200) << inteiro.Erro;
  EXPECT_EQ(inteiro.Corpo, FDados);

  const auto vistas = FProxy->Requisicoes();
  ASSERT_EQ(vistas.size(), 3u);
  const std::vector<std::string> metodos = {"HEAD", "GET", "GET"};
  for (std::size_t i = 0; i < vistas.size(); ++i) {
    EXPECT_EQ(vistas[i].Metodo, metodos[i]);
    EXPECT_EQ(vistas[i].Alvo, url) << "a request to a proxy names the whole address";
    // The server's password goes to the server, never to the proxy as its own.
    EXPECT_EQ(vistas[i].AutorizacaoProxy, "");
  }
  EXPECT_EQ(vistas[1].Intervalo, "bytes=1000-1099");
  EXPECT_EQ(vistas[2].Autorizacao, "Basic bG9qYTpzM25oYQ==");  // loja:s3nha
  // The server heard all three, through the proxy.
  EXPECT_EQ(FServidor->Requisicoes().size(), 3u);
}

TEST_F(ClienteHttpProxy, HostDispensadoVaiDireto) {
  ASSERT_NO_FATAL_FAILURE(Proxy());
  const std::string url = FServidor->Url("/p.zip", "localhost");
  EXPECT_EQ(TClienteHttpPlataforma::ProxyPara(url), "");

  auto c = Cliente();
  const TRespostaHttp r = c->Get({url, {}, std::nullopt});
  EXPECT_EQ(r.Status, 200) << r.Erro;
  EXPECT_EQ(r.Corpo, FDados);
  EXPECT_TRUE(FProxy->Requisicoes().empty());
  ASSERT_EQ(FServidor->Requisicoes().size(), 1u);
  EXPECT_EQ(FServidor->Requisicoes()[0].Caminho, "/p.zip");
}

// A proxy that wants credentials of its own ends the request with its reason, once: no
// second try, and the server's credentials are not offered to it.
TEST_F(ClienteHttpProxy, ProxyQuePedeCredenciaisDaOMotivoNumaSoRequisicao) {
  TOpcoesProxyTeste opcoes;
  opcoes.Recusar = true;
  ASSERT_NO_FATAL_FAILURE(Proxy(opcoes));
  const std::string url = FServidor->Url("/p.zip");

  auto c = Cliente();
  const TRespostaHttp r = c->Get({url, {}, TCredenciaisHttp{"loja", "s3nha"}});
  EXPECT_EQ(r.Falha, TFalhaHttp::fhProxyRecusou);
  EXPECT_EQ(r.Erro, kMotivoProxyRecusou);
  EXPECT_TRUE(r.Corpo.empty()) << "the proxy's own page is not the body asked for";

  const auto vistas = FProxy->Requisicoes();
  ASSERT_EQ(vistas.size(), 1u);
  EXPECT_EQ(vistas[0].AutorizacaoProxy, "");
  EXPECT_TRUE(FServidor->Requisicoes().empty());
}

#ifdef _WIN32
// A configuration script decides per address, ahead of any manual proxy: here it sends
// 127.0.0.1 through the proxy and "localhost" straight to the server.
TEST_F(ClienteHttpProxy, ScriptDeConfiguracaoDecidePorEndereco) {
  FProxy = TProxyTeste::Criar();
  ASSERT_TRUE(FProxy);
  const std::string script =
      "function FindProxyForURL(url, host) {\n"
      "  if (host == \"localhost\") return \"DIRECT\";\n"
      "  return \"PROXY " +
      FProxy->Endereco("localhost") + "\";\n}\n";
  FServidor->Publicar("proxy.pac", TBytes(script.begin(), script.end()));
  TProxyDoSistema sistema("", "", FServidor->Url("/proxy.pac"));
  const std::string pelo = FServidor->Url("/p.zip");
  const std::string direto = FServidor->Url("/p.zip", "localhost");
  EXPECT_EQ(TClienteHttpPlataforma::ProxyPara(pelo), FProxy->Endereco("localhost"));
  EXPECT_EQ(TClienteHttpPlataforma::ProxyPara(direto), "");

  auto c = Cliente();
  EXPECT_EQ(c->Get({pelo, {}, std::nullopt}).Corpo, FDados);
  EXPECT_EQ(c->Get({direto, {}, std::nullopt}).Corpo, FDados);
  const auto vistas = FProxy->Requisicoes();
  ASSERT_EQ(vistas.size(), 1u);
  EXPECT_EQ(vistas[0].Alvo, pelo);
}
#endif

}  // namespace

// The updater in a shop whose network reaches the internet only through its proxy: the
// environment names a local logging proxy, and the whole run goes through it.
#include <algorithm>

#include "AtualizadorPontaAPonta.h"
#include "ProxyTeste.h"

using namespace ponta_a_ponta;

namespace {

class AtualizacaoPorProxy : public AtualizacaoPontaAPonta {
protected:
  void UsarProxy(const TOpcoesProxyTeste& AOpcoes = {}) {
    FProxy = TProxyTeste::Criar(AOpcoes);
    ASSERT_TRUE(FProxy);
    FAmbienteExtra.push_back("http_proxy=http://" + FProxy->Endereco());
    FAmbienteExtra.push_back("no_proxy=");
  }
  std::unique_ptr<TProxyTeste> FProxy;
};

bool ComecaCom(const std::string& ATexto, const std::string& AInicio) { return ATexto.rfind(AInicio, 0) == 0; }

}  // namespace

// A platform change alone: the version request, the probe of the package's executable
// (ranges of the remote ZIP) and the download all go through the proxy.
TEST_F(AtualizacaoPorProxy, ConsultaSondagemEDownloadPassamPeloProxy) {
  if (TPlataformaAtualizacao::DaEstacao() != TPlataforma::plX64) GTEST_SKIP() << "estação de 32 bits";
  ASSERT_NO_FATAL_FAILURE(UsarProxy());
  Programa("Balcao.exe", "OrbantaFimBalcao", "855.0.0.0", false);
  Registro("OrbantaFimBalcao", 855, "Balcao.zip");
  Pacote("Balcao.zip", {{"Balcao.exe", Executavel("OrbantaFimBalcao", "855.0.0.0", true, "64")}});

  const TExecucao e = Executar();
  ConferirTempos(e, 3);
  EXPECT_EQ(Corpo(e),
            (std::vector<std::string>{"  OrbantaFimBalcao <- " + Url("Balcao.zip"), "  concluída sem falhas"}));
  EXPECT_EQ(TPlataformaAtualizacao::DoExe((FPasta / "Balcao.exe").string()), TPlataforma::plX64);

  const auto vistas = FProxy->Requisicoes();
  const auto algum = [&](auto APredicado) { return std::any_of(vistas.begin(), vistas.end(), APredicado); };
  EXPECT_TRUE(algum([&](const TRegistroProxy& AR) {
    return AR.Metodo == "GET" && ComecaCom(AR.Alvo, FServico->Base() + "/getversao?projeto=OrbantaFimBalcao") &&
           !AR.Autorizacao.empty();
  })) << "consulta de versão";
  EXPECT_TRUE(algum([&](const TRegistroProxy& AR) {
    return AR.Metodo == "GET" && AR.Alvo == Url("Balcao.zip") && !AR.Intervalo.empty() && AR.StatusRespondido == 206;
  })) << "sondagem do ZIP remoto";
  EXPECT_TRUE(algum([&](const TRegistroProxy& AR) {
    return AR.Metodo == "GET" && AR.Alvo == Url("Balcao.zip") && AR.Intervalo.empty() && AR.StatusRespondido == 200;
  })) << "download";
  for (const auto& r : vistas) EXPECT_EQ(r.AutorizacaoProxy, "") << r.Alvo;
}

// A proxy that wants its own credentials: the reason is on the card and in the log, the
// version request is made once, and nothing is installed.
TEST_F(AtualizacaoPorProxy, ProxyQueRecusaDaOMotivo) {
  TOpcoesProxyTeste opcoes;
  opcoes.Recusar = true;
  ASSERT_NO_FATAL_FAILURE(UsarProxy(opcoes));
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  Registro("OrbantaFimCaixa", 857, "Caixa.zip");
  Pacote("Caixa.zip", {{"Caixa.exe", Executavel("OrbantaFimCaixa", "857.0.0.0", true, "nova")}});
  const std::string antes = LerArquivo(FPasta / "Caixa.exe");

  const TExecucao e = Executar();
  // The service itself never hears of the run, so only the end is checked.
  ASSERT_TRUE(e.Terminou);
  EXPECT_EQ(e.CodigoDeSaida, 0) << e.Saidas;
  EXPECT_EQ(Corpo(e), (std::vector<std::string>{"  OrbantaFimCaixa: o proxy recusou a conexão (407)."}));
  EXPECT_EQ(LerArquivo(FPasta / "Caixa.exe"), antes);
  const auto vistas = FProxy->Requisicoes();
  ASSERT_EQ(vistas.size(), 1u);
  EXPECT_TRUE(ComecaCom(vistas[0].Alvo, FServico->Base() + "/getversao")) << vistas[0].Alvo;
  EXPECT_EQ(vistas[0].AutorizacaoProxy, "");
}

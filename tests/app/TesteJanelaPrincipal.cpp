// The main window driving a whole run inside the test process, against the demo version
// service: the cards' final states, the summary, the toolbar and status bar, and the rules
// for closing before and after the end of the run.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <regex>

#include "ServicoVersoes.h"
#include "app/uPrincipal.h"
#include "atualizacao/uPlataformaAtualizacao.h"
#include "comum/RelogioDoLaco.h"
#include "comum/ZipDeTeste.h"
#include "controles/animacao/AnimacaoLottie.h"
#include "controles/animacao/Carregando.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/ListaCards.h"
#include "controles/simples/BarraStatus.h"
#include "controles/simples/Progresso.h"
#include "controles/simples/Rotulo.h"
#include "controles/simples/Toolbar.h"
#include "ferramentas/pe/PeEscritor.h"
#include "plataforma/janelas/LacoEventos.h"
#include "plataforma/janelas/Temporizador.h"

namespace fs = std::filesystem;

namespace {

std::string Executavel(const std::string& AProduto, const std::string& AVersao, bool A64Bits) {
  const auto b = TEscritorPE::Gerar(TDescricaoPE::Programa("Vardeon Sistemas Ltda.", AProduto, AVersao, A64Bits));
  return std::string(b.begin(), b.end());
}

class JanelaPrincipal : public ::testing::Test {
protected:
  void SetUp() override { Iniciar(0); }
  void Iniciar(int ALimiteKiBps) {
    FServico.reset();
    if (!FRaiz.empty()) fs::remove_all(FRaiz);
    char modelo[] = "/tmp/orbanta-janela-XXXXXX";
    FRaiz = mkdtemp(modelo);
    for (const char* p : {"programas", "registros", "pacotes", "dados", "temp"}) fs::create_directories(FRaiz / p);
    setenv("ProgramData", (FRaiz / "dados").c_str(), 1);
    setenv("TEMP", (FRaiz / "temp").c_str(), 1);
    TOpcoesServico opcoes;
    opcoes.PastaRegistros = FRaiz / "registros";
    opcoes.PastaPacotes = FRaiz / "pacotes";
    opcoes.LimiteKiBps = ALimiteKiBps;
    CredenciaisDoAmbiente(opcoes.Usuario, opcoes.Senha);
    FServico = TServicoVersoes::Criar(opcoes);
    ASSERT_TRUE(FServico);
    FServico->Iniciar();
    setenv("ORBANTA_VERSOES_URL", (FServico->Base() + "/").c_str(), 1);
  }
  void TearDown() override {
    FServico.reset();
    unsetenv("ORBANTA_VERSOES_URL");
    std::error_code ec;
    fs::remove_all(FRaiz, ec);
  }

  void Programa(const std::string& AArquivo, const std::string& AProduto, const std::string& AVersao, bool A64) {
    std::ofstream(FRaiz / "programas" / AArquivo, std::ios::binary) << Executavel(AProduto, AVersao, A64);
  }
  void Registro(const std::string& AProduto, const std::string& ANome, int AVersao, const std::string& APacote,
                const std::string& ACaminho = "pacotes") {
    std::ofstream(FRaiz / "registros" / (AProduto + ".json"))
        << R"({"Nomeprograma": ")" << ANome << R"(", "Versao": )" << AVersao << R"(, "Url": "${BASE}/)" << ACaminho
        << "/" << APacote << R"("})";
  }
  void Pacote(const std::string& ANome, const std::string& AArquivo, const std::string& AConteudo) {
    zip_de_teste::Gravar(FRaiz / "pacotes" / ANome, {{AArquivo, AConteudo}});
  }

  // Runs the event loop until the run has ended (or a watchdog fails the test); AOlhar is
  // called every few milliseconds meanwhile.
  static void EsperarFim(TFPrincipal& AForm, const std::function<void()>& AOlhar = {}) {
    TLacoEventos& laco = TLacoEventos::Atual();
    TTemporizador vigia(nullptr);
    const auto inicio = std::chrono::steady_clock::now();
    vigia.SetInterval(10);
    vigia.SetOnTimer([&](TTemporizador*) {
      if (AOlhar) AOlhar();
      if (AForm.Finalizado() || std::chrono::steady_clock::now() - inicio > std::chrono::seconds(30)) laco.Terminar();
    });
    laco.Reiniciar();
    laco.Executar();
    laco.Reiniciar();
    ASSERT_TRUE(AForm.Finalizado()) << "a execução não terminou em 30 s";
  }

  fs::path FRaiz;
  std::unique_ptr<TServicoVersoes> FServico;
};

struct TCardEsperado {
  const char* Texto;
  const char* Detalhe;
  std::string Subtexto;
  TIconeC Icone;
  TCor Cor;
};

}  // namespace

TEST_F(JanelaPrincipal, ExecucaoCompletaDeixaOsCardsEOResumo) {
  const std::string plataforma = TPlataformaAtualizacao::Descricao(TPlataformaAtualizacao::DaEstacao());
  if (TPlataformaAtualizacao::DaEstacao() != TPlataforma::plX64) GTEST_SKIP() << "estação de 32 bits";
  Programa("Caixa.exe", "OrbantaJanelaCaixa", "855.0", true);
  Programa("Balcao.exe", "OrbantaJanelaBalcao", "30.0", false);
  Programa("Fiscal.exe", "OrbantaJanelaFiscal", "7.0", true);
  Programa("Estoque.exe", "OrbantaJanelaEstoque", "12.0", true);
  Programa("SemRegistro.exe", "OrbantaJanelaSemRegistro", "1.0", true);
  Registro("OrbantaJanelaCaixa", "Caixa", 857, "Caixa.zip");
  Registro("OrbantaJanelaBalcao", "  ", 30, "Balcao.zip");  // blank name: the product name shows
  Registro("OrbantaJanelaFiscal", "Fiscal", 8, "Ausente.zip");
  Registro("OrbantaJanelaEstoque", "Estoque", 12, "Estoque.zip");
  Pacote("Caixa.zip", "Caixa.exe", Executavel("OrbantaJanelaCaixa", "857.0", true));
  Pacote("Balcao.zip", "Balcao.exe", Executavel("OrbantaJanelaBalcao", "30.0", true));

  auto* form = TComponente::Criar<TFPrincipal>(nullptr, FRaiz / "programas");
  std::unique_ptr<TFPrincipal> dono(form);
  bool fechou = false;
  form->OnClose = [&](TFormulario*, TAcaoFechar&) { fechou = true; };

  // Before the run: the initial texts, the toolbar's minimise button, no closing.
  EXPECT_EQ(form->lblEtapa->Texto(), "Procurando atualizações…");
  EXPECT_EQ(form->lblDetalhe->Texto(), "conferindo as versões publicadas");
  EXPECT_EQ(form->tbTopo->TextoPill(), TPlataformaAtualizacao::DescricaoDoWindows());
  EXPECT_EQ(form->tbTopo->BotoesJanela(), (TBotoesJanelaC{bjMinimizar}));
  EXPECT_EQ(form->bsRodape->Segmentos()[0]->Valor(), (FRaiz / "programas").string());
  EXPECT_EQ(form->bsRodape->Segmentos()[1]->Valor(), "0");
  EXPECT_TRUE(form->crgAndamento->Ativo());
  EXPECT_FALSE(form->aniResultado->Visible());
  EXPECT_FALSE(form->CloseQuery());
  form->EntradaTecla(true, vkEscape, 0);
  EXPECT_FALSE(fechou);

  form->CarregaArquivos();
  ASSERT_NO_FATAL_FAILURE(EsperarFim(*form));

  // The cards in discovery order (the folder's listing order); the one without a record
  // has none.
  const std::map<std::string, TCardEsperado> esperados = {
      {"OrbantaJanelaCaixa", {"Caixa", "Atualizado", "855 → 857 · 64 bits", icCheck, Paleta.Sucesso}},
      {"OrbantaJanelaBalcao",
       {"OrbantaJanelaBalcao", "Atualizado", "30 · trocado de 32 bits para 64 bits", icCheck, Paleta.Sucesso}},
      {"OrbantaJanelaFiscal",
       {"Fiscal", "Não atualizado", "ficou na 7 · não foi possível baixar o pacote", icX, Paleta.Erro}},
      {"OrbantaJanelaEstoque", {"Estoque", "Em dia", "12 · " + plataforma, icNenhum, TCor(0x7E6D5D)}},
  };
  TItensCardC& cards = form->lstProgramas->Itens();
  ASSERT_EQ(cards.Count(), 4);
  for (int i = 0; i < cards.Count(); ++i) {
    const TItemCardC* c = cards[i];
    ASSERT_TRUE(esperados.count(c->Chave)) << c->Chave;
    const TCardEsperado& e = esperados.at(c->Chave);
    SCOPED_TRACE(c->Chave);
    EXPECT_EQ(c->Texto(), e.Texto);
    EXPECT_EQ(c->Detalhe(), e.Detalhe);
    EXPECT_EQ(c->Subtexto(), e.Subtexto);
    EXPECT_EQ(c->Icone(), e.Icone);
    EXPECT_EQ(c->Cor(), e.Cor);
    // The template takes each card's texts before it is painted; the failure's version line
    // is painted in the error colour.
    form->lstProgramas->PrepararCard(i, form->lstProgramas->DadosDe(i));
    EXPECT_EQ(form->lblVersao->Texto(), e.Subtexto);
    EXPECT_EQ(form->lblVersao->CorTexto(), e.Cor == Paleta.Erro ? Paleta.Erro : clDefault);
  }

  // The summary: one failure among successes, eight seconds.
  EXPECT_EQ(form->lblEtapa->Texto(), "1 programa não foi atualizado");
  EXPECT_EQ(form->lblDetalhe->Texto(), "os outros já foram atualizados · o motivo ficou no atualizacao.log");
  EXPECT_EQ(form->lblFechando->Texto(), "Fechando em 8 s");
  EXPECT_TRUE(form->lblFechando->Visible());
  EXPECT_EQ(form->aniResultado->Pronta(), prAlerta);
  EXPECT_TRUE(form->aniResultado->Visible());
  EXPECT_FALSE(form->crgAndamento->Visible());
  EXPECT_FALSE(form->crgAndamento->Ativo());
  EXPECT_FALSE(form->prgDownload->Visible());
  EXPECT_EQ(form->tbTopo->BotoesJanela(), (TBotoesJanelaC{bjFechar}));
  EXPECT_EQ(form->FormStyle(), fsStayOnTop);
  EXPECT_EQ(form->bsRodape->Segmentos()[1]->Valor(), "4");
  EXPECT_EQ(form->QtdAtualizar, 3);
  EXPECT_EQ(form->QtdAtualizado, 3);
  EXPECT_EQ(form->QtdFalhou, 1);

  // After the end the window may close, and Escape closes it.
  EXPECT_TRUE(form->CloseQuery());
  form->EntradaTecla(true, vkEscape, 0);
  EXPECT_TRUE(fechou);
}

TEST_F(JanelaPrincipal, PastaVaziaTerminaTudoEmDia) {
  auto* form = TComponente::Criar<TFPrincipal>(nullptr, FRaiz / "programas");
  std::unique_ptr<TFPrincipal> dono(form);
  form->CarregaArquivos();
  EXPECT_TRUE(form->Finalizado());  // nothing queued: the check ends the run at once
  EXPECT_EQ(form->lstProgramas->Itens().Count(), 0);
  EXPECT_EQ(form->lblEtapa->Texto(), "Tudo em dia");
  EXPECT_EQ(form->lblDetalhe->Texto(), "nenhuma atualização disponível para esta estação");
  EXPECT_EQ(form->lblFechando->Texto(), "Fechando em 3 s");
  EXPECT_EQ(form->aniResultado->Pronta(), prSucesso);
  EXPECT_EQ(form->prgDownload->Maximo(), 1);
  EXPECT_EQ(FServico->Consultas(), 0);
}

// The summary's countdown on the loop's clock: the label counts whole seconds down and the
// application ends exactly when the last one has passed, never before, whatever the load.
TEST_F(JanelaPrincipal, ContagemDoResumoTerminaAAplicacaoNoUltimoSegundo) {
  TRelogioDoLaco tempo;
  auto* form = TComponente::Criar<TFPrincipal>(nullptr, FRaiz / "programas");
  std::unique_ptr<TFPrincipal> dono(form);
  form->CarregaArquivos();
  ASSERT_TRUE(form->Finalizado());
  TLacoEventos& laco = TLacoEventos::Atual();
  laco.Reiniciar();
  struct TMarco {
    int Ms;
    const char* Texto;
    bool Terminado;
  };
  // Times from the end of the run, in steps of 1 ms so that a timer firing late or early shows.
  const TMarco marcos[] = {{0, "Fechando em 3 s", false},    {999, "Fechando em 3 s", false},
                           {1000, "Fechando em 2 s", false}, {1999, "Fechando em 2 s", false},
                           {2000, "Fechando em 1 s", false}, {2999, "Fechando em 1 s", false},
                           {3000, "Fechando em 1 s", true}};
  int agora = 0;
  for (const TMarco& m : marcos) {
    for (; agora < m.Ms; ++agora) {
      tempo.Avancar(std::chrono::milliseconds(1));
      laco.ProcessarMensagens();
    }
    laco.ProcessarMensagens();
    SCOPED_TRACE(m.Ms);
    EXPECT_EQ(form->lblFechando->Texto(), m.Texto);
    EXPECT_EQ(laco.Terminado(), m.Terminado);
  }
  laco.Reiniciar();
}

// While a package downloads, the card counts the percentage up (each value once, never above
// 100) and the detail line gives bytes, total and speed; a server that announces no size
// leaves the card at 0% and the detail without a total.
TEST_F(JanelaPrincipal, AndamentoDoDownloadNoCardENoDetalhe) {
  Iniciar(768);  // about a second and a half per package
  const std::string enchimento(1024 * 1024, 'x');
  for (const char* caminho : {"pacotes", "sem-tamanho"}) {
    SCOPED_TRACE(caminho);
    fs::remove_all(FRaiz / "programas");
    fs::create_directories(FRaiz / "programas");
    Programa("Caixa.exe", "OrbantaJanelaCaixa", "855.0", true);
    Registro("OrbantaJanelaCaixa", "Caixa", 857, "Caixa.zip", caminho);
    zip_de_teste::Gravar(FRaiz / "pacotes" / "Caixa.zip",
                         {{"Caixa.exe", Executavel("OrbantaJanelaCaixa", "857.0", true)}, {"dados.bin", enchimento}});

    auto* form = TComponente::Criar<TFPrincipal>(nullptr, FRaiz / "programas");
    std::unique_ptr<TFPrincipal> dono(form);
    std::vector<std::string> estados, detalhes;
    form->CarregaArquivos();
    ASSERT_NO_FATAL_FAILURE(EsperarFim(*form, [&] {
      const TItemCardC* card = form->lstProgramas->Itens()[0];
      if (card && (estados.empty() || estados.back() != card->Detalhe())) estados.push_back(card->Detalhe());
      if (!form->Finalizado() && (detalhes.empty() || detalhes.back() != form->lblDetalhe->Texto()))
        detalhes.push_back(form->lblDetalhe->Texto());
    }));
    ASSERT_EQ(form->lstProgramas->Itens().Count(), 1);
    ASSERT_EQ(form->lstProgramas->Itens()[0]->Detalhe(), "Atualizado");

    std::vector<int> percentuais;
    for (const auto& e : estados)
      if (e.rfind("Baixando ", 0) == 0) percentuais.push_back(std::stoi(e.substr(9)));
    // The states are sampled, so some values may be missed, but never seen out of order.
    ASSERT_FALSE(percentuais.empty());
    EXPECT_TRUE(std::is_sorted(percentuais.begin(), percentuais.end()));
    EXPECT_EQ(std::adjacent_find(percentuais.begin(), percentuais.end()), percentuais.end());
    EXPECT_LE(percentuais.back(), 100);
    const bool comTamanho = std::string(caminho) == "pacotes";
    if (comTamanho)
      EXPECT_GT(percentuais.back(), 0);
    else
      EXPECT_EQ(percentuais, std::vector<int>{0});

    // "855 → 857 · 64 bits · 0,5 MB de 1,0 MB · 768 KB/s" (without "de …" when unsized).
    const std::regex comTotal(R"(855 → 857 · 64 bits · \d+,\d MB de 1,0 MB · \d+(,\d)? [KM]B/s)");
    const std::regex semTotal(R"(855 → 857 · 64 bits · \d+,\d MB · \d+(,\d)? [KM]B/s)");
    int andamento = 0;
    for (const auto& d : detalhes)
      if (std::regex_match(d, comTamanho ? comTotal : semTotal)) ++andamento;
    EXPECT_GT(andamento, 0) << testing::PrintToString(detalhes);
  }
}

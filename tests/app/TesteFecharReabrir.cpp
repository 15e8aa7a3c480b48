#include <gtest/gtest.h>

#include <fstream>

#include "app/uAtualizacaoAPI.h"
#include "atualizacao/DTO.Programa.h"
#include "plataforma/Execucao.h"
#include "plataforma/WineDeTeste.h"

using namespace wine_de_teste;

namespace {

// Closing works by product on the whole machine. Each test closes products that no other
// test of this program runs (Salao and Comandas; Cupom and Frente), and the others use
// Estoque and Pedidos, which nothing closes by name, so ctest may run them side by side.
class FecharReabrir : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string motivo = PrepararWine();
    if (!motivo.empty()) PULAR_SEM_FERRAMENTA(motivo);
  }
  // Starts a program and waits until it shows in the process list.
  bool Iniciar(const fs::path& APrograma) {
    return IniciarDesanexado(APrograma) && EsperarPrograma(APrograma).size() == 1;
  }
  TPastaComProgramas FLoja;
};

}  // namespace

TEST_F(FecharReabrir, SalaoFechaComAsComandasEVoltaNoFimSemAsComandas) {
  const fs::path salao = FLoja.Copiar("Salao.exe");
  const fs::path comandas = FLoja.Copiar("Comandas.exe");
  const fs::path estoque = FLoja.Copiar("Estoque.exe");
  ASSERT_TRUE(Iniciar(salao));
  ASSERT_TRUE(Iniciar(comandas));
  ASSERT_TRUE(Iniciar(estoque));

  EXPECT_TRUE(FecharProcessosDoProduto("OrbantaSalao"));
  EXPECT_TRUE(ProcessosDoPrograma(salao).empty());
  EXPECT_TRUE(ProcessosDoPrograma(comandas).empty()) << "o companheiro deveria ter sido fechado";
  EXPECT_EQ(ProcessosDoPrograma(estoque).size(), 1u) << "outro produto não deveria ser tocado";
  EXPECT_TRUE(FoiFechado("OrbantaSalao"));
  EXPECT_TRUE(FoiFechado("OrbantaComandas"));
  EXPECT_FALSE(FecharProcessosDoProduto("OrbantaSalao")) << "não havia mais o que fechar";

  // Only programs of the run's list come back; the companion is not one of them.
  TListaArquivos arquivos;
  arquivos.push_back(std::make_unique<TArquivoInfo>(salao.string()));
  arquivos.push_back(std::make_unique<TArquivoInfo>(estoque.string()));
  EXPECT_EQ(ReabrirProgramas(&arquivos, FLoja.Pasta()), 1);
  EXPECT_EQ(EsperarPrograma(salao).size(), 1u) << "o Salão deveria rodar de novo";
  EXPECT_TRUE(ProcessosDoPrograma(comandas).empty());
  EXPECT_EQ(ReabrirProgramas(nullptr, FLoja.Pasta()), 0);
}

TEST_F(FecharReabrir, EdicaoDoCupomFechaPeloNomeGuardadoOuPeloNormalizado) {
  const fs::path cupom = FLoja.Copiar("Cupom.exe");
  ASSERT_TRUE(Iniciar(cupom));
  EXPECT_TRUE(FecharProcessosDoProduto("orbantacupom"));
  EXPECT_TRUE(ProcessosDoPrograma(cupom).empty());
  ASSERT_TRUE(Iniciar(cupom));
  EXPECT_TRUE(FecharProcessosDoProduto("OrbantaFrente"));
  EXPECT_TRUE(ProcessosDoPrograma(cupom).empty());
  EXPECT_FALSE(ProcessoDoProduto(ProcessoAtual(), "OrbantaFrente"));
}

TEST_F(FecharReabrir, ReabreComONomeDoRegistroSoDentroDaPasta) {
  const fs::path antigo = FLoja.Copiar("Pedidos.exe", "PedidosAntigo.exe");
  const fs::path novo = FLoja.Copiar("Pedidos.exe", "PedidosNovo.exe");
  // Files of the folder that are not this product's program: the record must not start them.
  const fs::path outro = FLoja.Copiar("Estoque.exe");
  std::ofstream(FLoja.Pasta() / "leia-me.sh", std::ios::binary) << "#!/bin/sh\nexit 0\n";
  fs::permissions(FLoja.Pasta() / "leia-me.sh", fs::perms::owner_all);
  LembrarFechado("OrbantaPedidos");

  struct Caso {
    const char* nomeexe;
    fs::path esperado;
  };
  const Caso casos[] = {{" PedidosNovo.exe ", novo},                     // the record's name, trimmed
                        {"NaoExiste.exe", antigo},                       // missing: the program's own file
                        {"../loja com espaço/PedidosNovo.exe", antigo},  // a path, not a name: ignored
                        {"Estoque.exe", antigo},                         // another product's program
                        {"leia-me.sh", antigo},                          // not a program of the family
                        {"", antigo}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nomeexe);
    TListaArquivos arquivos;
    arquivos.push_back(std::make_unique<TArquivoInfo>(antigo.string()));
    auto programa = std::make_shared<TPrograma>();
    programa->SetNomeexe(caso.nomeexe);
    arquivos.back()->SetPrograma(programa);

    EXPECT_EQ(ReabrirProgramas(&arquivos, FLoja.Pasta()), 1);
    EXPECT_EQ(EsperarPrograma(caso.esperado).size(), 1u);
    EXPECT_TRUE(ProcessosDoPrograma(outro).empty());
    MatarProcessosDaPasta(FLoja.Pasta());
  }
}

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "plataforma/Execucao.h"
#include "plataforma/Processos.h"
#include "plataforma/WineDeTeste.h"

extern char** environ;

using namespace wine_de_teste;

class ProcessosWine : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string motivo = PrepararWine();
    if (!motivo.empty()) PULAR_SEM_FERRAMENTA(motivo);
  }
};

// The programs here are of a product that no test closes by name, so these tests can run
// beside the tests that close products.
TEST_F(ProcessosWine, ProgramaIniciadoPeloWineApareceComSeuCaminhoETermina) {
  TPastaComProgramas loja;
  const fs::path estoque = loja.Copiar("Estoque.exe");

  ASSERT_TRUE(IniciarDesanexado(estoque));
  const auto ids = EsperarPrograma(estoque);
  ASSERT_EQ(ids.size(), 1u) << "o programa não apareceu no instantâneo com o seu caminho";

  auto processo = TProcessoAberto::Abrir(ids.front());
  ASSERT_TRUE(processo.Ok()) << processo.Erro();
  EXPECT_TRUE(processo->Terminar());
  EXPECT_TRUE(processo->EsperarFim(5000ms));
  EXPECT_TRUE(ProcessosDoPrograma(estoque).empty());
}

TEST_F(ProcessosWine, CaminhoWindowsDaLinhaDeComandoEhMapeadoPeloPrefixo) {
  TPastaComProgramas loja;
  const fs::path estoque = loja.Copiar("Estoque.exe");
  // Started with a drive path in other letter case, as a Windows program would start it.
  std::string windows = "Z:" + fs::canonical(estoque).string();
  for (char& c : windows) c = (c == '/') ? '\\' : char(std::toupper(static_cast<unsigned char>(c)));
  std::string wine = "wine";
  std::vector<char*> argv{wine.data(), windows.data(), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawnp(&pid, "wine", nullptr, nullptr, argv.data(), environ), 0);

  const auto ids = EsperarPrograma(estoque);
  EXPECT_EQ(ids.size(), 1u) << "não achou " << windows << " como " << estoque;
  MatarProcessosDaPasta(loja.Pasta());
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

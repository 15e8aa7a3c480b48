#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>

#include "ConstrutorPacote.h"
#include "ServidorTeste.h"

namespace {

struct TSaida {
  std::string Texto;
  int Status = -1;
};

// Runs the built orbanta-diagnostico with the arguments (quoted by the caller).
TSaida Rodar(const std::string& AArgs) {
  const std::string comando = std::string("'") + ORBANTA_BUILD + "/orbanta-diagnostico' " + AArgs + " 2>/dev/null";
  TSaida s;
  FILE* p = ::popen(comando.c_str(), "r");
  if (!p) return s;
  char bloco[256];
  while (std::size_t n = std::fread(bloco, 1, sizeof bloco, p)) s.Texto.append(bloco, n);
  const int estado = ::pclose(p);
  s.Status = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return s;
}

TEST(ComandoZipRemoto, MostraAPlataformaEOCustoDaSonda) {
  auto servidor = TServidorTeste::Criar();
  ASSERT_TRUE(servidor);
  TOpcoesPacote o;
  o.Entradas.push_back({"Leia-me.txt", TBytes(100, 'l'), false});
  o.Entradas.push_back({"Caixa.exe", ExecutavelDeTeste(KMaquinaX64, 500000), true});
  const TPacoteMontado p = MontarPacote(o);
  servidor->Publicar("caixa.zip", p.Bytes);
  o.Entradas[1].Dados = ExecutavelDeTeste(KMaquinaX86, 500000);
  servidor->Publicar("caixa32.zip", MontarPacote(o).Bytes);

  // Tail, directory, and the 128 KiB from the entry's local header.
  const std::int64_t t = std::int64_t(p.Bytes.size());
  const std::int64_t bytes = std::min<std::int64_t>(t, 65557) + std::int64_t(p.TamanhoDiretorio) +
                             std::min<std::int64_t>(131072, t - std::int64_t(p.PosicoesLocais[1]));
  const auto s64 = Rodar("zip-remoto '" + servidor->Url("/caixa.zip") + "' outro.exe CAIXA.EXE");
  EXPECT_EQ(s64.Status, 0);
  EXPECT_EQ(s64.Texto, "Plataforma: 64 bits\nRequisicoes: 4\nConexoes: 1\nBytes: " + std::to_string(bytes) + "\n");

  const auto s32 = Rodar("zip-remoto '" + servidor->Url("/caixa32.zip") + "' Caixa.exe");
  EXPECT_EQ(s32.Status, 0);
  EXPECT_EQ(s32.Texto.substr(0, s32.Texto.find('\n')), "Plataforma: 32 bits");

  const auto ausente = Rodar("zip-remoto '" + servidor->Url("/nao-existe/caixa.zip") + "' Caixa.exe");
  EXPECT_EQ(ausente.Status, 0);
  EXPECT_EQ(ausente.Texto, "Plataforma: plataforma desconhecida\nRequisicoes: 1\nConexoes: 1\nBytes: 0\n");

  const auto semServidor = Rodar("zip-remoto http://127.0.0.1:1/caixa.zip Caixa.exe");
  EXPECT_EQ(semServidor.Status, 0);
  EXPECT_EQ(semServidor.Texto, "Plataforma: plataforma desconhecida\nRequisicoes: 0\nConexoes: 0\nBytes: 0\n");
}

TEST(ComandoZipRemoto, UsoErradoSai2) {
  EXPECT_EQ(Rodar("zip-remoto").Status, 2);
  EXPECT_EQ(Rodar("zip-remoto http://127.0.0.1:1/caixa.zip").Status, 2);
}

}  // namespace

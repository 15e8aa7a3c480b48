/*
 * Runs the orbanta-diagnostico tool's versao command as a child process and checks its standard
 * output and exit status. Rodar builds the shell command from the build folder and the arguments.
 * It reads all of the output into a TSaida and decodes the wait status. Real points at sample
 * executables under ORBANTA_PE_REAIS.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct TSaida {
  std::string Texto;
  // Stays -1 when popen fails or the child ends without a normal exit, so neither case can pass
  // for status 0 or 2.
  int Status = -1;
};

// Runs orbanta-diagnostico with the given (already quoted) arguments.
TSaida Rodar(const std::string& AArgs) {
  // The tool path is single-quoted so a build folder with spaces survives the shell. Stderr is
  // dropped so Texto holds only standard output, which the exact comparison needs.
  const std::string comando = std::string("'") + ORBANTA_BUILD + "/orbanta-diagnostico' " + AArgs + " 2>/dev/null";
  TSaida s;
  FILE* p = ::popen(comando.c_str(), "r");
  if (!p) return s;
  char buf[4096];
  // Reads 4096-byte chunks until fread returns 0, appending exactly n bytes each time, so output
  // longer than one chunk is kept whole.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) s.Texto.append(buf, n);
  const int w = ::pclose(p);
  // pclose returns a raw wait status, and WEXITSTATUS means something only when WIFEXITED holds.
  s.Status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
  return s;
}

std::string Real(const std::string& ANome) { return std::string(ORBANTA_PE_REAIS) + "/" + ANome; }

}  // namespace

TEST(DiagnosticoVersao, UmBlocoPorArquivo) {
  // A path that does not exist still gets a block, with empty fields, Versao 0 and Familia nao,
  // and the run still exits 0. Blocks are split by one blank line, with none after the last.
  const auto s = Rodar("versao '" + Real("cupom_x86.exe") + "' '" + Real("letra_x64.exe") + "' /nao/existe.exe");
  EXPECT_EQ(s.Status, 0);
  EXPECT_EQ(s.Texto, "Arquivo: " + Real("cupom_x86.exe") +
                         "\n"
                         "CompanyName: Vardeon Sistemas\n"
                         "ProductName: OrbantaFrente\n"
                         "ProdutoOriginal: OrbantaCUPOM\n"
                         "FileVersion: 855.2\n"
                         "Versao: 855\n"
                         "Familia: sim\n"
                         "Plataforma: 32 bits\n"
                         "\n"
                         "Arquivo: " +
                         Real("letra_x64.exe") +
                         "\n"
                         "CompanyName: Parceiro Revenda\n"
                         "ProductName: orbantaEstoque\n"
                         "ProdutoOriginal: orbantaEstoque\n"
                         "FileVersion: v7.2\n"
                         "Versao: 0\n"
                         "Familia: sim\n"
                         "Plataforma: 64 bits\n"
                         "\n"
                         "Arquivo: /nao/existe.exe\n"
                         "CompanyName: \n"
                         "ProductName: \n"
                         "ProdutoOriginal: \n"
                         "FileVersion: \n"
                         "Versao: 0\n"
                         "Familia: nao\n"
                         "Plataforma: plataforma desconhecida\n");
}

TEST(DiagnosticoVersao, ExecutavelForaDaFamilia) {
  const auto s = Rodar("versao '" + Real("sem_versao_x64.exe") + "'");
  EXPECT_EQ(s.Status, 0);
  EXPECT_NE(s.Texto.find("\nFamilia: nao\nPlataforma: 64 bits\n"), std::string::npos) << s.Texto;
}

// No file argument, no command and an unknown command each must exit with status 2.
TEST(DiagnosticoVersao, UsoErrado) {
  EXPECT_EQ(Rodar("versao").Status, 2);
  EXPECT_EQ(Rodar("").Status, 2);
  EXPECT_EQ(Rodar("desconhecido x").Status, 2);
}

/*
 * Tests the file helpers, the environment lookups and the operating-system description against a
 * real temporary folder and a temporarily rewritten environment. TPasta gives each test a fresh
 * folder and removes it with all its contents when the test ends. TVariavel sets or clears one
 * variable and puts the earlier state back in its destructor, so several of them in one block
 * unwind in reverse order. Failures are checked as result objects that test false and carry a
 * message, not as exceptions.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "plataforma/Ambiente.h"
#include "plataforma/Arquivos.h"
#include "plataforma/SistemaOperacional.h"

namespace fs = std::filesystem;

namespace {

class TPasta {
public:
  TPasta() {
    // mkdtemp replaces the XXXXXX in the string's own buffer with a unique suffix, which is why a
    // mutable copy is handed to it.
    std::string m = (fs::temp_directory_path() / "orbanta-arq-XXXXXX").string();
    FCaminho = ::mkdtemp(m.data());
  }
  // remove_all recurses, so whatever a test created under the folder goes with it.
  ~TPasta() { fs::remove_all(FCaminho); }
  fs::path operator/(const std::string& AN) const { return FCaminho / AN; }
  const fs::path& Caminho() const { return FCaminho; }

private:
  fs::path FCaminho;
};

// Sets or clears an environment variable for one test and puts it back afterwards.
class TVariavel {
public:
  TVariavel(const char* ANome, const char* AValor) : FNome(ANome) {
    // FHavia separates a variable that was unset from one set to the empty string, so the
    // destructor restores exactly one of the two.
    if (const char* v = std::getenv(ANome)) FAntes = v, FHavia = true;
    if (AValor)
      ::setenv(ANome, AValor, 1);
    else
      ::unsetenv(ANome);
  }
  ~TVariavel() {
    if (FHavia)
      ::setenv(FNome.c_str(), FAntes.c_str(), 1);
    else
      ::unsetenv(FNome.c_str());
  }

private:
  std::string FNome, FAntes;
  bool FHavia = false;
};

}  // namespace

TEST(Arquivos, LerGravarListarRenomear) {
  TPasta pasta;
  const TBytes dados{1, 2, 3, 4, 5};
  ASSERT_TRUE(TArquivos::GravarTudo(pasta / "a.bin", dados));
  EXPECT_TRUE(TArquivos::ExisteArquivo(pasta / "a.bin"));
  EXPECT_FALSE(TArquivos::ExisteArquivo(pasta.Caminho()));
  EXPECT_TRUE(TArquivos::ExistePasta(pasta.Caminho()));
  EXPECT_EQ(TArquivos::LerTudo(pasta / "a.bin").Valor(), dados);
  EXPECT_EQ(TArquivos::LerInicio(pasta / "a.bin", 3).Valor(), (TBytes{1, 2, 3}));
  // Asking for more than the file holds gives only what is there: the 5 bytes, not 4096.
  EXPECT_EQ(TArquivos::LerInicio(pasta / "a.bin", 4096).Valor(), dados);

  // Replacing leaves no temporary file behind.
  ASSERT_TRUE(TArquivos::GravarTexto(pasta / "a.bin", "novo"));
  EXPECT_EQ(TArquivos::LerTudo(pasta / "a.bin").Valor(), (TBytes{'n', 'o', 'v', 'o'}));
  ASSERT_TRUE(TArquivos::CriarPastas(pasta / "sub" / "sub2"));
  ASSERT_TRUE(TArquivos::Renomear(pasta / "a.bin", pasta / "b.bin"));
  auto lista = TArquivos::ListarPasta(pasta.Caminho());
  ASSERT_TRUE(lista);
  // Exactly two entries: the folder sub, created with its child, and b.bin after the rename; a.bin
  // is gone and no temporary file is left.
  ASSERT_EQ(lista->size(), 2u);
  for (const auto& e : lista.Valor()) {
    EXPECT_TRUE(e.Nome == "sub" || e.Nome == "b.bin") << e.Nome;
    EXPECT_EQ(e.Pasta, e.Nome == "sub");
  }
  ASSERT_TRUE(TArquivos::Excluir(pasta / "b.bin"));
  // Deleting a file that is already gone counts as a failure.
  EXPECT_FALSE(TArquivos::Excluir(pasta / "b.bin"));
}

TEST(Arquivos, FalhasSaoResultadosComMensagem) {
  TPasta pasta;
  const auto r = TArquivos::LerTudo(pasta / "nao-existe");
  ASSERT_FALSE(r);
  EXPECT_NE(r.Erro().find("nao-existe"), std::string::npos);
  EXPECT_FALSE(TArquivos::LerTudo(pasta.Caminho()));
  EXPECT_FALSE(TArquivos::GravarTudo(pasta / "nao" / "existe.bin", {1}));
  EXPECT_FALSE(TArquivos::ListarPasta(pasta / "nao-existe"));
  EXPECT_FALSE(TArquivos::Renomear(pasta / "x", pasta / "y"));
  // The executable's own path must name this test binary.
  EXPECT_TRUE(TArquivos::CaminhoDoExecutavel().filename() == "teste_plataforma");
  // A named pipe is refused at once instead of waiting for a writer.
  ASSERT_EQ(::mkfifo((pasta / "cano").c_str(), 0600), 0);
  // Opening the FIFO for reading fails at once, and ExisteArquivo does not count it as a regular
  // file.
  EXPECT_FALSE(TArquivoLeitura::Criar(pasta / "cano"));
  EXPECT_FALSE(TArquivos::ExisteArquivo(pasta / "cano"));
}

TEST(Arquivos, PastaPropria) {
  TPasta pasta;
  EXPECT_TRUE(TArquivos::PrepararPastaPropria(pasta / "nova"));
  EXPECT_TRUE(TArquivos::PrepararPastaPropria(pasta / "nova"));  // already there
  // A symbolic link planted under the expected name is refused, even to a good folder.
  fs::create_directory_symlink(pasta / "nova", pasta / "atalho");
  EXPECT_FALSE(TArquivos::PrepararPastaPropria(pasta / "atalho"));
  { std::ofstream(pasta / "arquivo"); }
  EXPECT_FALSE(TArquivos::PrepararPastaPropria(pasta / "arquivo"));
}

TEST(Ambiente, VariaveisEEquivalentes) {
  {
    TVariavel a("ProgramData", "/dados/programas"), b("LOCALAPPDATA", "/dados/local"), c("TEMP", "/dados/tmp");
    EXPECT_EQ(TAmbiente::ProgramData(), "/dados/programas");
    EXPECT_EQ(TAmbiente::LocalAppData(), "/dados/local");
    EXPECT_EQ(TAmbiente::Temp(), "/dados/tmp");
    EXPECT_EQ(TAmbiente::PastaTemporaria(), fs::path("/dados/tmp"));
  }
  {
    // An empty LOCALAPPDATA is treated like an unset one, so the XDG variables are used for all
    // three values.
    TVariavel a("ProgramData", nullptr), b("LOCALAPPDATA", ""), c("TEMP", nullptr);
    TVariavel x("XDG_STATE_HOME", "/xdg/estado"), y("XDG_DATA_HOME", "/xdg/dados"), z("TMPDIR", "/xdg/tmp");
    EXPECT_EQ(TAmbiente::ProgramData(), "/xdg/estado");
    EXPECT_EQ(TAmbiente::LocalAppData(), "/xdg/dados");
    EXPECT_EQ(TAmbiente::Temp(), "/xdg/tmp");
  }
  {
    TVariavel a("ProgramData", nullptr), b("LOCALAPPDATA", nullptr), c("TEMP", nullptr);
    // With the XDG variables empty or unset, the values are built under HOME, and Temp falls back
    // to /tmp.
    TVariavel x("XDG_STATE_HOME", ""), y("XDG_DATA_HOME", nullptr), z("TMPDIR", nullptr), h("HOME", "/casa/ana");
    EXPECT_EQ(TAmbiente::ProgramData(), "/casa/ana/.local/state");
    EXPECT_EQ(TAmbiente::LocalAppData(), "/casa/ana/.local/share");
    EXPECT_EQ(TAmbiente::Temp(), "/tmp");
  }
  TVariavel v("ORBANTA_TESTE_VAR", "");
  // Variavel keeps set-but-empty (an empty string) apart from unset (nullopt).
  EXPECT_EQ(TAmbiente::Variavel("ORBANTA_TESTE_VAR"), std::optional<std::string>(""));
  TVariavel w("ORBANTA_TESTE_VAR2", nullptr);
  EXPECT_EQ(TAmbiente::Variavel("ORBANTA_TESTE_VAR2"), std::nullopt);
}

TEST(SistemaOperacional, OsReleaseEMaquina) {
  EXPECT_EQ(TSistemaOperacional::NomeDoOsRelease(
                "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
            "Debian GNU/Linux 12 (bookworm)");
  // Without PRETTY_NAME, the name is NAME and VERSION_ID joined by a space; the comment line is
  // skipped and single quotes are stripped.
  EXPECT_EQ(TSistemaOperacional::NomeDoOsRelease("# c\nNAME='Alpine Linux'\nVERSION_ID=3.19\n"), "Alpine Linux 3.19");
  // Escaped double quotes inside a double-quoted value come out as plain quotes.
  EXPECT_EQ(TSistemaOperacional::NomeDoOsRelease("PRETTY_NAME=\"Nome \\\"citado\\\"\""), "Nome \"citado\"");
  EXPECT_EQ(TSistemaOperacional::NomeDoOsRelease(""), "");
  for (const char* m : {"x86_64", "aarch64", "ppc64le", "s390x", "riscv64"})
    EXPECT_TRUE(TSistemaOperacional::Maquina64(m)) << m;
  // An empty machine string counts as not 64-bit.
  for (const char* m : {"i686", "armv7l", "i386", ""}) EXPECT_FALSE(TSistemaOperacional::Maquina64(m)) << m;

  const TInfoSistema so = TSistemaOperacional::Info();
  // The live description must not report Windows, and its 64-bit flag must agree with Maquina64
  // applied to its own machine field.
  EXPECT_FALSE(so.Windows);
  EXPECT_FALSE(so.Nome.empty());
  EXPECT_FALSE(so.Kernel.empty());
  EXPECT_EQ(so.Sistema64, TSistemaOperacional::Maquina64(so.Maquina));
}

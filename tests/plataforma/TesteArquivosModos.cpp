// The modes of what TArquivos creates, under the umasks desktop users run with: 002 (a private
// group, Debian's and Ubuntu's default) must never leave our files and folders writable by the
// group.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "comum/Umask.h"
#include "plataforma/Arquivos.h"

namespace fs = std::filesystem;

namespace {

class ArquivosModos : public ::testing::Test {
protected:
  fs::path FRaiz;
  void SetUp() override {
    std::string m = (fs::temp_directory_path() / "orbanta-modos-XXXXXX").string();
    FRaiz = ::mkdtemp(m.data());
  }
  void TearDown() override { fs::remove_all(FRaiz); }
};

// What each creating operation leaves, under each umask: the umask can narrow a mode, never
// widen it.
TEST_F(ArquivosModos, CriadosComOModoPedidoQualquerQueSejaAUmask) {
  const struct {
    mode_t Umask;
    int Pasta, Comum, Executavel;
  } casos[] = {{002, 0755, 0644, 0755}, {0, 0755, 0644, 0755}, {022, 0755, 0644, 0755}, {077, 0700, 0600, 0700}};
  for (const auto& c : casos) {
    SCOPED_TRACE("umask " + std::to_string(c.Umask));
    fs::remove_all(FRaiz / "a");
    const TUmaskDoTeste umask(c.Umask);
    ASSERT_TRUE(TArquivos::CriarPastas(FRaiz / "a/b/c"));
    for (const char* p : {"a", "a/b", "a/b/c"}) EXPECT_EQ(ModoDe(FRaiz / p), c.Pasta) << p;
    ASSERT_TRUE(TArquivos::CriarPasta(FRaiz / "a/d"));
    EXPECT_EQ(ModoDe(FRaiz / "a/d"), c.Pasta);
    ASSERT_TRUE(TArquivos::GravarTexto(FRaiz / "a/texto", "x"));
    EXPECT_EQ(ModoDe(FRaiz / "a/texto"), c.Comum);
    ASSERT_TRUE(TArquivos::GravarTudo(FRaiz / "a/lib.so", {1, 2}, TModoArquivo::Executavel));
    EXPECT_EQ(ModoDe(FRaiz / "a/lib.so"), c.Executavel);
    ASSERT_TRUE(TArquivos::Anexar(FRaiz / "a/log", "um\n"));
    EXPECT_EQ(ModoDe(FRaiz / "a/log"), c.Comum);
    std::FILE* f = TArquivos::AbrirFluxo(FRaiz / "a/pacote.zip", "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(ModoDe(FRaiz / "a/pacote.zip"), c.Comum);
  }
}

TEST_F(ArquivosModos, AnexarEFluxoGuardamOQueJaHavia) {
  ASSERT_TRUE(TArquivos::Anexar(FRaiz / "log", "um\n"));
  ASSERT_TRUE(TArquivos::Anexar(FRaiz / "log", "dois\n"));
  std::FILE* f = TArquivos::AbrirFluxo(FRaiz / "log", "ab");
  ASSERT_NE(f, nullptr);
  std::fputs("tres\n", f);
  std::fclose(f);
  std::ifstream lido(FRaiz / "log");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lido), {}), "um\ndois\ntres\n");
  // "wb" empties, "rb" reads, a missing file is not created for reading.
  f = TArquivos::AbrirFluxo(FRaiz / "log", "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(fs::file_size(FRaiz / "log"), 0u);
  EXPECT_EQ(TArquivos::AbrirFluxo(FRaiz / "nao-existe", "rb"), nullptr);
  EXPECT_FALSE(fs::exists(FRaiz / "nao-existe"));
  EXPECT_EQ(TArquivos::AbrirFluxo(FRaiz / "log", "q"), nullptr);
  // One folder at a time: anything under the name already is a failure.
  EXPECT_FALSE(TArquivos::CriarPasta(FRaiz / "log"));
  EXPECT_FALSE(TArquivos::CriarPastas(FRaiz / "log/sub"));
  EXPECT_FALSE(TArquivos::CriarPastas(FRaiz / "log"));
}

// The folders of code the process loads: ours too open are closed, a link or a folder of
// another owner is refused; the base folder is not judged.
TEST_F(ArquivosModos, PastasProtegidas) {
  fs::permissions(FRaiz, fs::perms(01777));  // a shared temporary folder as base
  {
    const TUmaskDoTeste umask(0);
    ASSERT_TRUE(TArquivos::PrepararPastasProtegidas(FRaiz / "base", "p/q"));
  }
  EXPECT_EQ(ModoDe(FRaiz / "base/p"), 0755);
  EXPECT_EQ(ModoDe(FRaiz / "base/p/q"), 0755);
  fs::permissions(FRaiz / "base/p", fs::perms(0777));
  fs::permissions(FRaiz / "base/p/q", fs::perms(02775));
  ASSERT_TRUE(TArquivos::PrepararPastasProtegidas(FRaiz / "base", "p/q"));
  EXPECT_EQ(ModoDe(FRaiz / "base/p"), 0755);
  EXPECT_EQ(ModoDe(FRaiz / "base/p/q"), 02755);  // only the others' write bits go
  EXPECT_TRUE(TArquivos::PrepararPastasProtegidas(FRaiz, "base/p"));

  fs::create_directory_symlink(FRaiz / "base/p", FRaiz / "atalho");
  EXPECT_FALSE(TArquivos::PrepararPastasProtegidas(FRaiz, "atalho/q"));
  { std::ofstream(FRaiz / "arquivo") << "x"; }
  EXPECT_FALSE(TArquivos::PrepararPastasProtegidas(FRaiz, "arquivo"));
  EXPECT_FALSE(TArquivos::PrepararPastasProtegidas(FRaiz / "arquivo", "p"));

  if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can give a folder to another user";
  constexpr uid_t kOutroUsuario = 65534;
  fs::create_directories(FRaiz / "alheia/r");
  ASSERT_EQ(::chown((FRaiz / "alheia").c_str(), kOutroUsuario, kOutroUsuario), 0);
  fs::permissions(FRaiz / "alheia", fs::perms(0755));
  const auto fechada = TArquivos::PrepararPastasProtegidas(FRaiz, "alheia/r");
  ASSERT_FALSE(fechada);
  EXPECT_NE(fechada.Erro().find("pertence a outro usuário"), std::string::npos) << fechada.Erro();
  fs::permissions(FRaiz / "alheia", fs::perms(0777));
  const auto aberta = TArquivos::PrepararPastasProtegidas(FRaiz, "alheia/r");
  ASSERT_FALSE(aberta);
  EXPECT_NE(aberta.Erro().find("pode ser alterada por outros usuários"), std::string::npos) << aberta.Erro();
  EXPECT_EQ(ModoDe(FRaiz / "alheia"), 0777);  // not ours to close
}

}  // namespace

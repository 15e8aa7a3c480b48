// The start-up on Linux: the engine itself extracted and loaded, the loader's own errors, and
// the folders' modes and owners.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PartidaDeTeste.h"
#include "comum/Umask.h"
#include "partida/uPartidaSkia.h"
#include "plataforma/Recursos.h"
#include "plataforma/motor/Biblioteca.h"
#include "plataforma/motor/FuncoesMotor.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

TEST(Recursos, MotorEmbutidoNoFormatoDeTamanhoEZlib) {
  const auto r = ProcurarRecurso("SKMOTOR");
  ASSERT_TRUE(r);
  ASSERT_GT(r->size(), 8u);
  EXPECT_EQ(InflarRecurso(*r), LerArquivo(SKMOTOR_CAMINHO));
  EXPECT_FALSE(ProcurarRecurso("NAO_EXISTE"));
  EXPECT_FALSE(ProcurarRecurso("skmotor"));  // names are exact
}

TEST_F(PartidaSkia, ExtraiNaPrimeiraPastaCarregaENaoDeixaLog) {
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd"), Base("lad"), Base("tmp")}, true)));
  const fs::path lib = FRaiz / "pd/OrbantaAtualizacao/skia/x86/libskmotor.so";
  EXPECT_EQ(LerArquivo(lib), LerArquivo(SKMOTOR_CAMINHO));
  EXPECT_TRUE(TPartidaSkia::Log().empty());
  EXPECT_FALSE(fs::exists(FRaiz / "pd/OrbantaAtualizacao/partida.log"));
  EXPECT_FALSE(fs::exists(FRaiz / "lad"));
  // The binding asks by bare name and gets the copy just loaded.
  const TFuncoesMotor* f = FuncoesMotor();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->versao(), SKM_VERSAO_ABI);
}

// The real loader, given a file that is no library: the code and the loader's own words.
TEST_F(PartidaSkia, FalhaDoCarregadorDoSistemaDizOCodigoEOMotivo) {
  const fs::path falsa = FRaiz / "falsa.so";
  std::ofstream(falsa) << "não é uma biblioteca";
  TErroDeCarga erro;
  EXPECT_FALSE(CarregarBiblioteca(falsa, erro));
  EXPECT_THAT(erro.Descricao, HasSubstr(falsa.string()));
  EXPECT_EQ(erro.Codigo, ENOEXEC);
  EXPECT_FALSE(CarregarBiblioteca(FRaiz / "nao-existe.so", erro));
  EXPECT_EQ(erro.Codigo, ENOENT);
}

// Desktop users with a private group run with umask 002. The folders and the library are
// created with their own modes whatever the umask, so that the start-up can trust them, on this
// start and on every later one.
TEST_F(PartidaSkia, ExtraiECarregaSobQualquerUmask) {
  for (const mode_t mascara : {mode_t(002), mode_t(022), mode_t(077), mode_t(0)}) {
    SCOPED_TRACE("umask " + std::to_string(mascara));
    TPartidaSkia::Liberar();
    FCarregados.clear();
    fs::remove_all(FRaiz / "pd");
    {
      const TUmaskDoTeste umask(mascara);
      ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd"), Base("lad")})));
    }
    const fs::path produto = FRaiz / "pd/OrbantaAtualizacao";
    const fs::path lib = produto / "skia/x86/libskmotor.so";
    EXPECT_THAT(FCarregados, ElementsAre(lib.string()));
    EXPECT_TRUE(TPartidaSkia::Log().empty());
    for (const fs::path& p : {produto, produto / "skia", produto / "skia/x86", lib})
      EXPECT_EQ(ModoDe(p) & 022, 0) << p << " " << std::oct << ModoDe(p);
    // A later start under the usual umask finds everything as it was left and uses it.
    TPartidaSkia::Liberar();
    FCarregados.clear();
    ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd"), Base("lad")})));
    EXPECT_THAT(FCarregados, ElementsAre(lib.string()));
  }
}

// An earlier start under umask 002 left our folders group-writable: they are ours, so they are
// closed and used, not given up.
TEST_F(PartidaSkia, PastasNossasAbertasDemaisSaoFechadas) {
  const fs::path produto = FRaiz / "pd/OrbantaAtualizacao";
  const fs::path lib = produto / "skia/x86/libskmotor.so";
  fs::create_directories(lib.parent_path());
  for (const fs::path& p : {produto, produto / "skia", produto / "skia/x86"}) fs::permissions(p, fs::perms(0777));
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd"), Base("lad")})));
  EXPECT_THAT(FCarregados, ElementsAre(lib.string()));
  for (const fs::path& p : {produto, produto / "skia", produto / "skia/x86"})
    EXPECT_EQ(ModoDe(p), 0755) << p << " " << std::oct << ModoDe(p);
  // The library left group-writable as well is written again, closed.
  fs::permissions(lib, fs::perms(0775));
  TPartidaSkia::Liberar();
  FCarregados.clear();
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd"), Base("lad")})));
  EXPECT_THAT(FCarregados, ElementsAre(lib.string()));
  EXPECT_EQ(ModoDe(lib) & 022, 0);
}

// A folder of another user that others may change is not ours to close: the start-up refuses
// it, leaves it as it is and goes on to the next candidate.
TEST_F(PartidaSkia, PastaDeOutroDonoAbertaDemaisEhRecusada) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can give a folder to another user";
  constexpr uid_t kOutroUsuario = 65534;
  for (const char* nivel : {"OrbantaAtualizacao", "OrbantaAtualizacao/skia", "OrbantaAtualizacao/skia/x86"}) {
    SCOPED_TRACE(nivel);
    TPartidaSkia::Liberar();
    FCarregados.clear();
    fs::remove_all(FRaiz / "pd");
    fs::remove_all(FRaiz / "lad");
    const fs::path alheia = FRaiz / "pd" / nivel;
    fs::create_directories(alheia);
    ASSERT_EQ(::chown(alheia.c_str(), kOutroUsuario, kOutroUsuario), 0);
    fs::permissions(alheia, fs::perms(0777));
    ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd"), Base("lad")})));
    EXPECT_THAT(FCarregados, ElementsAre((FRaiz / "lad/OrbantaAtualizacao/skia/x86/libskmotor.so").string()));
    EXPECT_EQ(ModoDe(alheia), 0777);
    EXPECT_EQ(DonoDe(alheia), long(kOutroUsuario));
    EXPECT_FALSE(fs::exists(FRaiz / "pd/OrbantaAtualizacao/skia/x86/libskmotor.so"));
    const auto log = SemHora(TPartidaSkia::Log());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_THAT(log[0], HasSubstr("pode ser alterada por outros usuários"));
  }
}

// main holds the engine for the life of the process: the log is freed when it goes, the
// library stays loaded, and a failure keeps the start-up's lines for the run's log.
TEST_F(PartidaSkia, MotorDoProcessoPreparaELiberaNoFim) {
  {
    const TMotorDoProcesso motor(Ambiente({Base("pd")}, true));
    EXPECT_TRUE(motor.Pronto());
    EXPECT_TRUE(motor.Falha().empty());
  }
  EXPECT_NE(FuncoesMotor(), nullptr);
  {
    TAmbientePartida a = Ambiente({Base("lad")});
    a.Recurso = [](std::string_view) { return std::nullopt; };
    const TMotorDoProcesso motor(a);
    EXPECT_FALSE(motor.Pronto());
    EXPECT_EQ(SemHora(motor.Falha()),
              (std::vector<std::string>{"recurso SKMOTOR ausente neste exe",
                                        "libskmotor.so (x86) não ficou pronta; Linux 6.1 build 0"}));
    EXPECT_EQ(TPartidaSkia::Log().size(), 2u);
  }
  EXPECT_TRUE(TPartidaSkia::Log().empty());
}

}  // namespace

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "comum/Umask.h"
#include "partida/uPartidaSkia.h"
#include "plataforma/Recursos.h"
#include "plataforma/motor/Biblioteca.h"
#include "plataforma/motor/FuncoesMotor.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

std::vector<std::uint8_t> Ler(const fs::path& AP) {
  std::ifstream f(AP, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

std::vector<std::string> Linhas(const fs::path& AP) {
  std::ifstream f(AP);
  std::vector<std::string> r;
  for (std::string l; std::getline(f, l);) r.push_back(l);
  return r;
}

// Log lines without their time stamp, after checking its shape.
std::vector<std::string> SemHora(const std::vector<std::string>& ALinhas) {
  static const std::regex hora(R"(^\d\d:\d\d:\d\d\.\d\d\d  )");
  std::vector<std::string> r;
  for (const std::string& l : ALinhas) {
    EXPECT_TRUE(std::regex_search(l, hora)) << l;
    r.push_back(l.size() > 14 ? l.substr(14) : l);
  }
  return r;
}

ino_t Inode(const fs::path& AP) {
  struct stat st {};
  stat(AP.c_str(), &st);
  return st.st_ino;
}

class PartidaSkia : public ::testing::Test {
protected:
  fs::path FRaiz;
  std::vector<std::string> FCarregados;

  void SetUp() override {
    TPartidaSkia::Liberar();
    FRaiz = fs::temp_directory_path() / ("partida-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FRaiz);
    fs::create_directories(FRaiz);
    // A file where a folder is expected: a base folder in which nothing can be created,
    // whoever runs the test (permissions do not stop the administrator).
    std::ofstream(FRaiz / "arquivo") << "x";
  }
  void TearDown() override {
    TPartidaSkia::Liberar();
    fs::remove_all(FRaiz);
  }

  std::string Base(const char* ANome) const { return (FRaiz / ANome).string(); }
  std::string Bloqueada(const char* ANome) const { return (FRaiz / "arquivo" / ANome).string(); }

  // The real resources, with the loading recorded instead of done (unless `carregar`).
  TAmbientePartida Ambiente(std::vector<std::string> ABases, bool ACarregar = false) {
    TAmbientePartida a = TAmbientePartida::DoSistema();
    a.Bases = std::move(ABases);
    a.Maior = 6, a.Menor = 1, a.Build = 0;
    if (!ACarregar)
      a.Carregar = [this](const fs::path& AP, TErroDeCarga&) {
        FCarregados.push_back(AP.string());
        return true;
      };
    return a;
  }
};

TEST(Recursos, MotorEmbutidoNoFormatoDeTamanhoEZlib) {
  const auto r = ProcurarRecurso("SKMOTOR");
  ASSERT_TRUE(r);
  const std::vector<std::uint8_t> original = Ler(SKMOTOR_CAMINHO);
  ASSERT_GT(r->size(), 8u);
  std::uint64_t n = 0;
  for (int i = 7; i >= 0; --i) n = (n << 8) | (*r)[i];
  ASSERT_EQ(n, original.size());
  std::vector<std::uint8_t> inflado(n);
  uLongf tam = n;
  ASSERT_EQ(uncompress(inflado.data(), &tam, r->data() + 8, r->size() - 8), Z_OK);
  EXPECT_EQ(inflado, original);
  EXPECT_FALSE(ProcurarRecurso("NAO_EXISTE"));
  EXPECT_FALSE(ProcurarRecurso("skmotor"));  // names are exact
}

TEST_F(PartidaSkia, ExtraiNaPrimeiraPastaCarregaENaoDeixaLog) {
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd"), Base("lad"), Base("tmp")}, true)));
  const fs::path lib = FRaiz / "pd/OrbantaAtualizacao/skia/x86/libskmotor.so";
  EXPECT_EQ(Ler(lib), Ler(SKMOTOR_CAMINHO));
  EXPECT_TRUE(TPartidaSkia::Log().empty());
  EXPECT_FALSE(fs::exists(FRaiz / "pd/OrbantaAtualizacao/partida.log"));
  EXPECT_FALSE(fs::exists(FRaiz / "lad"));
  // The binding asks by bare name and gets the copy just loaded.
  const TFuncoesMotor* f = FuncoesMotor();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->versao(), SKM_VERSAO_ABI);
}

TEST_F(PartidaSkia, SegundaPartidaReaproveitaArquivoDoTamanhoCerto) {
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd")})));
  const fs::path lib = FRaiz / "pd/OrbantaAtualizacao/skia/x86/libskmotor.so";
  const ino_t antes = Inode(lib);
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd")})));
  EXPECT_EQ(Inode(lib), antes);  // not written again
  EXPECT_THAT(FCarregados, ElementsAre(lib.string(), lib.string()));
}

TEST_F(PartidaSkia, ArquivoTruncadoDeExtracaoInterrompidaEhSubstituido) {
  const fs::path lib = FRaiz / "pd/OrbantaAtualizacao/skia/x86/libskmotor.so";
  fs::create_directories(lib.parent_path());
  std::vector<std::uint8_t> inteiro = Ler(SKMOTOR_CAMINHO);
  std::ofstream(lib, std::ios::binary).write(reinterpret_cast<const char*>(inteiro.data()), 1000);
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd")})));
  EXPECT_EQ(Ler(lib), inteiro);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(lib.parent_path()), fs::directory_iterator()), 1);
}

// A start killed while writing the library left its temporary copy (and no library): the
// next start removes it. A file that merely looks alike (another name) stays.
TEST_F(PartidaSkia, TemporarioDeUmaPartidaInterrompidaEhExcluido) {
  const fs::path lib = FRaiz / "pd/OrbantaAtualizacao/skia/x86/libskmotor.so";
  fs::create_directories(lib.parent_path());
  // The name earlier releases wrote under, and the one written under now.
  std::ofstream(lib.string() + ".novo-12345", std::ios::binary) << std::string(4096, 'x');
  std::ofstream(lib.parent_path() / ".libskmotor.so.987.tmp", std::ios::binary) << std::string(4096, 'x');
  std::ofstream(lib.parent_path() / "outro.so.novo-1") << "alheio";
  std::ofstream(lib.parent_path() / ".outro.so.1.tmp") << "alheio";
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd")})));
  EXPECT_EQ(Ler(lib), Ler(SKMOTOR_CAMINHO));
  std::vector<std::string> nomes;
  for (const auto& e : fs::directory_iterator(lib.parent_path())) nomes.push_back(e.path().filename().string());
  std::sort(nomes.begin(), nomes.end());
  EXPECT_EQ(nomes, (std::vector<std::string>{".outro.so.1.tmp", "libskmotor.so", "outro.so.novo-1"}));
}

TEST_F(PartidaSkia, PastaInutilizavelPassaParaAProximaNaOrdem) {
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Bloqueada("pd"), Base("lad"), Base("tmp")})));
  EXPECT_THAT(FCarregados, ElementsAre((FRaiz / "lad/OrbantaAtualizacao/skia/x86/libskmotor.so").string()));
  TPartidaSkia::Liberar();
  FCarregados.clear();
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Bloqueada("pd"), Bloqueada("lad"), "", Base("tmp")})));
  EXPECT_THAT(FCarregados, ElementsAre((FRaiz / "tmp/OrbantaAtualizacao/skia/x86/libskmotor.so").string()));
  // Success after failures writes no log file, but the lines of the failed folders were kept.
  const auto log = SemHora(TPartidaSkia::Log());
  ASSERT_EQ(log.size(), 4u);
  EXPECT_THAT(log[0], HasSubstr("não consegui extrair SKMOTOR para " + Bloqueada("pd")));
  EXPECT_EQ(log[1], "falhou a extração para " + Bloqueada("pd") + "/OrbantaAtualizacao/skia/x86/libskmotor.so");
  EXPECT_FALSE(fs::exists(FRaiz / "tmp/OrbantaAtualizacao/partida.log"));
}

TEST_F(PartidaSkia, RecursoAusenteRegistraUmaLinhaPorPastaEGravaOLog) {
  TAmbientePartida a = Ambiente({Base("pd"), Base("lad"), Base("tmp")});
  a.Recurso = [](std::string_view) { return std::nullopt; };
  EXPECT_FALSE(TPartidaSkia::Preparar(a));
  const std::vector<std::string> esperado = {"recurso SKMOTOR ausente neste exe", "recurso SKMOTOR ausente neste exe",
                                             "recurso SKMOTOR ausente neste exe",
                                             "libskmotor.so (x86) não ficou pronta; Linux 6.1 build 0"};
  EXPECT_EQ(SemHora(TPartidaSkia::Log()), esperado);
  // The log goes to the first base folder that takes it, one line per entry.
  EXPECT_EQ(SemHora(Linhas(FRaiz / "pd/OrbantaAtualizacao/partida.log")), esperado);
  EXPECT_TRUE(FCarregados.empty());
}

TEST_F(PartidaSkia, LogVaiParaAProximaPastaQuandoAPrimeiraRecusa) {
  TAmbientePartida a = Ambiente({Bloqueada("pd"), Base("lad")});
  a.Recurso = [](std::string_view) { return std::nullopt; };
  EXPECT_FALSE(TPartidaSkia::Preparar(a));
  EXPECT_EQ(Linhas(FRaiz / "lad/OrbantaAtualizacao/partida.log").size(), 3u);
}

TEST_F(PartidaSkia, AntesDoWindows8UsaOutroRecursoEOutraPasta) {
  std::vector<std::string> pedidos;
  TAmbientePartida a = Ambiente({Base("pd")});
  a.Windows8OuPosterior = false;
  a.Recurso = [&](std::string_view ANome) {
    pedidos.emplace_back(ANome);
    return ProcurarRecurso(ANome);
  };
  ASSERT_TRUE(TPartidaSkia::Preparar(a));
  EXPECT_THAT(pedidos, ElementsAre("SKMOTOR_WIN7"));
  EXPECT_THAT(FCarregados, ElementsAre((FRaiz / "pd/OrbantaAtualizacao/skia/x86-win7/libskmotor.so").string()));
}

TEST_F(PartidaSkia, FalhaAoCarregarTentaAsOutrasPastasERegistraOErro) {
  TAmbientePartida a = Ambiente({Base("pd"), Base("lad")});
  a.Carregar = [](const fs::path&, TErroDeCarga& AErro) {
    AErro = {2, "símbolo ausente"};
    return false;
  };
  EXPECT_FALSE(TPartidaSkia::Preparar(a));
  const std::string pd = Base("pd") + "/OrbantaAtualizacao/skia/x86/libskmotor.so";
  const std::string lad = Base("lad") + "/OrbantaAtualizacao/skia/x86/libskmotor.so";
  const std::vector<std::string> esperado = {"LoadLibrary falhou em " + pd + " (erro 2)", "símbolo ausente",
                                             "LoadLibrary falhou em " + lad + " (erro 2)", "símbolo ausente",
                                             "libskmotor.so (x86) não ficou pronta; Linux 6.1 build 0"};
  EXPECT_EQ(SemHora(Linhas(FRaiz / "pd/OrbantaAtualizacao/partida.log")), esperado);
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

// On the Windows branch the failure line names Windows and its version numbers.
TEST_F(PartidaSkia, LinhaDeFalhaNomeiaOSistema) {
  TAmbientePartida a = Ambiente({""});
  a.NomeDoSistema = "Windows";
  a.Maior = 10, a.Menor = 0, a.Build = 19045;
  EXPECT_FALSE(TPartidaSkia::Preparar(a));
  EXPECT_EQ(SemHora(TPartidaSkia::Log()),
            std::vector<std::string>{"libskmotor.so (x86) não ficou pronta; Windows 10.0 build 19045"});
}

TEST_F(PartidaSkia, RecursoCorrompidoNaoDeixaBibliotecaPelaMetade) {
  const std::vector<std::uint8_t> curto = {8, 0, 0, 0, 0, 0, 0, 0, 0x78, 0x9c, 1, 2, 3};
  const std::vector<std::uint8_t> semCabecalho = {1, 2, 3};
  for (const auto* dados : {&curto, &semCabecalho}) {
    TPartidaSkia::Liberar();
    TAmbientePartida a = Ambiente({Base("pd")});
    a.Recurso = [dados](std::string_view) { return std::span<const std::uint8_t>(*dados); };
    EXPECT_FALSE(TPartidaSkia::Preparar(a));
    const auto log = SemHora(TPartidaSkia::Log());
    const std::string lib = Base("pd") + "/OrbantaAtualizacao/skia/x86/libskmotor.so";
    ASSERT_EQ(log.size(), 3u);
    EXPECT_THAT(log[0], HasSubstr("não consegui extrair SKMOTOR para " + lib + ": "));
    EXPECT_EQ(log[1], "falhou a extração para " + lib);
    EXPECT_FALSE(fs::exists(lib));
    EXPECT_TRUE(FCarregados.empty());
  }
}

TEST_F(PartidaSkia, SemNenhumaPastaNadaEhGravadoENadaLevanta) {
  TAmbientePartida a = Ambiente({"", ""});
  EXPECT_FALSE(TPartidaSkia::Preparar(a));
  EXPECT_EQ(SemHora(TPartidaSkia::Log()),
            std::vector<std::string>{"libskmotor.so (x86) não ficou pronta; Linux 6.1 build 0"});
  a.Recurso = [](std::string_view) -> std::optional<std::span<const std::uint8_t>> {
    throw std::runtime_error("falha inesperada");
  };
  a.Bases = {Base("pd")};
  TPartidaSkia::Liberar();
  EXPECT_FALSE(TPartidaSkia::Preparar(a));
  EXPECT_EQ(SemHora(TPartidaSkia::Log()), std::vector<std::string>{"erro na partida: falha inesperada"});
  EXPECT_EQ(Linhas(FRaiz / "pd/OrbantaAtualizacao/partida.log").size(), 1u);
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

TEST_F(PartidaSkia, LiberarEsvaziaOLog) {
  TAmbientePartida a = Ambiente({""});
  TPartidaSkia::Preparar(a);
  ASSERT_FALSE(TPartidaSkia::Log().empty());
  TPartidaSkia::Liberar();
  EXPECT_TRUE(TPartidaSkia::Log().empty());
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

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "partida/uPartidaSkia.h"
#include "plataforma/Recursos.h"
#include "plataforma/motor/FuncoesMotor.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

std::vector<std::uint8_t> Ler(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

std::vector<std::string> Linhas(const fs::path& p) {
  std::ifstream f(p);
  std::vector<std::string> r;
  for (std::string l; std::getline(f, l);) r.push_back(l);
  return r;
}

// Log lines without their time stamp, after checking its shape.
std::vector<std::string> SemHora(const std::vector<std::string>& linhas) {
  static const std::regex hora(R"(^\d\d:\d\d:\d\d\.\d\d\d  )");
  std::vector<std::string> r;
  for (const std::string& l : linhas) {
    EXPECT_TRUE(std::regex_search(l, hora)) << l;
    r.push_back(l.size() > 14 ? l.substr(14) : l);
  }
  return r;
}

ino_t Inode(const fs::path& p) {
  struct stat st {};
  stat(p.c_str(), &st);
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

  std::string Base(const char* nome) const { return (FRaiz / nome).string(); }
  std::string Bloqueada(const char* nome) const { return (FRaiz / "arquivo" / nome).string(); }

  // The real resources, with the loading recorded instead of done (unless `carregar`).
  TAmbientePartida Ambiente(std::vector<std::string> bases, bool carregar = false) {
    TAmbientePartida a = TAmbientePartida::DoSistema();
    a.Bases = std::move(bases);
    a.Maior = 6, a.Menor = 1, a.Build = 0;
    if (!carregar)
      a.Carregar = [this](const fs::path& p, std::string&) {
        FCarregados.push_back(p.string());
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
  std::ofstream(lib.string() + ".novo-12345", std::ios::binary) << std::string(4096, 'x');
  std::ofstream(lib.parent_path() / "outro.so.novo-1") << "alheio";
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd")})));
  EXPECT_EQ(Ler(lib), Ler(SKMOTOR_CAMINHO));
  std::vector<std::string> nomes;
  for (const auto& e : fs::directory_iterator(lib.parent_path())) nomes.push_back(e.path().filename().string());
  std::sort(nomes.begin(), nomes.end());
  EXPECT_EQ(nomes, (std::vector<std::string>{"libskmotor.so", "outro.so.novo-1"}));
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
  a.Recurso = [&](std::string_view nome) {
    pedidos.emplace_back(nome);
    return ProcurarRecurso(nome);
  };
  ASSERT_TRUE(TPartidaSkia::Preparar(a));
  EXPECT_THAT(pedidos, ElementsAre("SKMOTOR_WIN7"));
  EXPECT_THAT(FCarregados, ElementsAre((FRaiz / "pd/OrbantaAtualizacao/skia/x86-win7/libskmotor.so").string()));
}

TEST_F(PartidaSkia, FalhaAoCarregarTentaAsOutrasPastasERegistraOErro) {
  TAmbientePartida a = Ambiente({Base("pd"), Base("lad")});
  a.Carregar = [](const fs::path&, std::string& erro) {
    erro = "símbolo ausente";
    return false;
  };
  EXPECT_FALSE(TPartidaSkia::Preparar(a));
  const auto log = SemHora(Linhas(FRaiz / "pd/OrbantaAtualizacao/partida.log"));
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "dlopen falhou em " + Base("pd") + "/OrbantaAtualizacao/skia/x86/libskmotor.so (símbolo ausente)");
  EXPECT_EQ(log[1], "dlopen falhou em " + Base("lad") + "/OrbantaAtualizacao/skia/x86/libskmotor.so (símbolo ausente)");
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

TEST_F(PartidaSkia, LiberarEsvaziaOLog) {
  TAmbientePartida a = Ambiente({""});
  TPartidaSkia::Preparar(a);
  ASSERT_FALSE(TPartidaSkia::Log().empty());
  TPartidaSkia::Liberar();
  EXPECT_TRUE(TPartidaSkia::Log().empty());
}

}  // namespace

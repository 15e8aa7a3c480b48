// The start-up's behaviour on every system, with the system's answers (loading, the version,
// the resources where a test says so) given by the test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PartidaDeTeste.h"
#include "partida/uPartidaSkia.h"
#include "plataforma/Recursos.h"
#include "plataforma/motor/FuncoesMotor.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The first start writes the library and the second finds it and leaves it alone. Both starts
// still load it, so FCarregados holds the same path twice, because Ambiente records loads by
// default.
TEST_F(PartidaSkia, SegundaPartidaReaproveitaArquivoDoTamanhoCerto) {
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd")})));
  const fs::path lib = TPartidaSkia::CaminhoDaBiblioteca(Base("pd"), "x86");
  // A time no write of this run can give it: a rewrite would change it.
  const auto antiga = fs::last_write_time(lib) - std::chrono::hours(24 * 400);
  fs::last_write_time(lib, antiga);
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd")})));
  EXPECT_EQ(fs::last_write_time(lib), antiga);
  EXPECT_THAT(FCarregados, ElementsAre(Utf8DoCaminho(lib), Utf8DoCaminho(lib)));
}

// Only the first 1000 bytes of the real library stand where the extraction writes, the way an
// interrupted extraction would leave them. Preparar must write the whole file over them.
TEST_F(PartidaSkia, ArquivoTruncadoDeExtracaoInterrompidaEhSubstituido) {
  const fs::path lib = TPartidaSkia::CaminhoDaBiblioteca(Base("pd"), "x86");
  fs::create_directories(lib.parent_path());
  std::vector<std::uint8_t> inteiro = LerArquivo(SKMOTOR_CAMINHO);
  std::ofstream(lib, std::ios::binary).write(reinterpret_cast<const char*>(inteiro.data()), 1000);
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd")})));
  EXPECT_EQ(LerArquivo(lib), inteiro);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(lib.parent_path()), fs::directory_iterator()), 1);
}

// A start killed while writing the library left its temporary copy (and no library): the
// next start removes it. A file that merely looks alike (another name) stays.
TEST_F(PartidaSkia, TemporarioDeUmaPartidaInterrompidaEhExcluido) {
  // Four files are placed beside the library before the start. Two carry the library's name in the
  // two temporary patterns and two carry another name. Only the other-named pair and the new
  // library may remain.
  const fs::path lib = TPartidaSkia::CaminhoDaBiblioteca(Base("pd"), "x86");
  const std::string nome = kNomeBibliotecaMotor;
  fs::create_directories(lib.parent_path());
  // The name earlier releases wrote under, and the one written under now.
  std::ofstream(lib.parent_path() / (nome + ".novo-12345"), std::ios::binary) << std::string(4096, 'x');
  std::ofstream(lib.parent_path() / ("." + nome + ".987.tmp"), std::ios::binary) << std::string(4096, 'x');
  std::ofstream(lib.parent_path() / "outro.so.novo-1") << "alheio";
  std::ofstream(lib.parent_path() / ".outro.so.1.tmp") << "alheio";
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd")})));
  EXPECT_EQ(LerArquivo(lib), LerArquivo(SKMOTOR_CAMINHO));
  std::vector<std::string> nomes;
  for (const auto& e : fs::directory_iterator(lib.parent_path())) nomes.push_back(e.path().filename().string());
  // directory_iterator gives no fixed order, so both lists are sorted before they are compared.
  std::vector<std::string> esperados = {".outro.so.1.tmp", nome, "outro.so.novo-1"};
  std::sort(nomes.begin(), nomes.end());
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(nomes, esperados);
}

// Bloqueada puts each folder under the file "arquivo", so nothing can be created there. The start
// moves on and loads from the next base.
TEST_F(PartidaSkia, PastaInutilizavelPassaParaAProximaNaOrdem) {
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Bloqueada("pd"), Base("lad"), Base("tmp")})));
  EXPECT_THAT(FCarregados, ElementsAre(Biblioteca(Base("lad"))));
  // Liberar resets the start, so the second Preparar runs fresh and the log checked below holds
  // only its lines.
  TPartidaSkia::Liberar();
  FCarregados.clear();
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Bloqueada("pd"), Bloqueada("lad"), "", Base("tmp")})));
  EXPECT_THAT(FCarregados, ElementsAre(Biblioteca(Base("tmp"))));
  // Success after failures writes no log file, but the lines of the failed folders were kept.
  const auto log = SemHora(TPartidaSkia::Log());
  // Four lines: two for each blocked folder. The empty base between them adds none.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_THAT(log[0], HasSubstr("não consegui extrair SKMOTOR para " + Bloqueada("pd")));
  EXPECT_EQ(log[1], "falhou a extração para " + Biblioteca(Bloqueada("pd")));
  EXPECT_FALSE(fs::exists(FRaiz / "tmp/OrbantaAtualizacao/partida.log"));
}

// Without the resource, each of the three bases logs the same line, and one closing line names the
// system. Ambiente sets that to version 6.1 build 0.
TEST_F(PartidaSkia, RecursoAusenteRegistraUmaLinhaPorPastaEGravaOLog) {
  TAmbientePartida a = Ambiente({Base("pd"), Base("lad"), Base("tmp")});
  a.Recurso = [](std::string_view) { return std::nullopt; };
  EXPECT_FALSE(TPartidaSkia::Preparar(a));
  const std::vector<std::string> esperado = {"recurso SKMOTOR ausente neste exe", "recurso SKMOTOR ausente neste exe",
                                             "recurso SKMOTOR ausente neste exe", NaoFicouPronta(a)};
  EXPECT_EQ(SemHora(TPartidaSkia::Log()), esperado);
  // The log goes to the first base folder that takes it, one line per entry.
  EXPECT_EQ(SemHora(LinhasDe(FRaiz / "pd/OrbantaAtualizacao/partida.log")), NaPaginaDoSistema(esperado));
  // Nothing was extracted, so the loader was never asked.
  EXPECT_TRUE(FCarregados.empty());
}

// The first base refuses the log, so it lands in lad. Its three lines are one per base plus the
// closing line.
TEST_F(PartidaSkia, LogVaiParaAProximaPastaQuandoAPrimeiraRecusa) {
  TAmbientePartida a = Ambiente({Bloqueada("pd"), Base("lad")});
  a.Recurso = [](std::string_view) { return std::nullopt; };
  EXPECT_FALSE(TPartidaSkia::Preparar(a));
  EXPECT_EQ(LinhasDe(FRaiz / "lad/OrbantaAtualizacao/partida.log").size(), 3u);
}

// With Windows8OuPosterior false, the start asks only for SKMOTOR_WIN7 and extracts under the
// variant "x86-win7". The hook forwards to the real lookup, so extraction still succeeds.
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
  EXPECT_THAT(FCarregados, ElementsAre(Biblioteca(Base("pd"), "x86-win7")));
}

TEST_F(PartidaSkia, FalhaAoCarregarTentaAsOutrasPastasERegistraOErro) {
  TAmbientePartida a = Ambiente({Base("pd"), Base("lad")});
  // Every load fails with code 2. Each base then logs a code line followed by the description, so
  // both bases and the closing line give 2×2+1 = 5 lines.
  a.Carregar = [](const fs::path&, TErroDeCarga& AErro) {
    AErro = {2, "símbolo ausente"};
    return false;
  };
  EXPECT_FALSE(TPartidaSkia::Preparar(a));
  const std::vector<std::string> esperado = {
      "LoadLibrary falhou em " + Biblioteca(Base("pd")) + " (erro 2)", "símbolo ausente",
      "LoadLibrary falhou em " + Biblioteca(Base("lad")) + " (erro 2)", "símbolo ausente", NaoFicouPronta(a)};
  EXPECT_EQ(SemHora(LinhasDe(FRaiz / "pd/OrbantaAtualizacao/partida.log")), NaPaginaDoSistema(esperado));
}

// On the Windows branch the failure line names Windows and its version numbers.
TEST_F(PartidaSkia, LinhaDeFalhaNomeiaOSistema) {
  // A single empty base gives no folder at all, so the only log line is the failure line built
  // from the fields set just below.
  TAmbientePartida a = Ambiente({""});
  a.NomeDoSistema = "Windows";
  a.Maior = 10, a.Menor = 0, a.Build = 19045;
  EXPECT_FALSE(TPartidaSkia::Preparar(a));
  EXPECT_EQ(SemHora(TPartidaSkia::Log()),
            std::vector<std::string>{std::string(kNomeBibliotecaMotor) +
                                     " (x86) não ficou pronta; Windows 10.0 build 19045"});
}

// Two resources that cannot be inflated, and the second is shorter than the 8-byte size header.
// Each must fail extraction and leave no file at the library's path.
TEST_F(PartidaSkia, RecursoCorrompidoNaoDeixaBibliotecaPelaMetade) {
  const std::vector<std::uint8_t> curto = {8, 0, 0, 0, 0, 0, 0, 0, 0x78, 0x9c, 1, 2, 3};
  const std::vector<std::uint8_t> semCabecalho = {1, 2, 3};
  for (const auto* dados : {&curto, &semCabecalho}) {
    // Liberar at the top of each round keeps the checked log to that round's three lines.
    TPartidaSkia::Liberar();
    TAmbientePartida a = Ambiente({Base("pd")});
    // The lambda holds a pointer to a vector that outlives the loop.
    a.Recurso = [dados](std::string_view) { return std::span<const std::uint8_t>(*dados); };
    EXPECT_FALSE(TPartidaSkia::Preparar(a));
    const auto log = SemHora(TPartidaSkia::Log());
    const std::string lib = Biblioteca(Base("pd"));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_THAT(log[0], HasSubstr("não consegui extrair SKMOTOR para " + lib + ": "));
    EXPECT_EQ(log[1], "falhou a extração para " + lib);
    EXPECT_FALSE(fs::exists(CaminhoDeUtf8(lib)));
    EXPECT_TRUE(FCarregados.empty());
  }
}

TEST_F(PartidaSkia, SemNenhumaPastaNadaEhGravadoENadaLevanta) {
  // Two empty bases leave nowhere to write, so the failure line is kept only in memory.
  TAmbientePartida a = Ambiente({"", ""});
  EXPECT_FALSE(TPartidaSkia::Preparar(a));
  EXPECT_EQ(SemHora(TPartidaSkia::Log()), std::vector<std::string>{NaoFicouPronta(a)});
  // A throwing resource hook is caught inside Preparar. Preparar returns false with a single line
  // that carries the exception's message.
  a.Recurso = [](std::string_view) -> std::optional<std::span<const std::uint8_t>> {
    throw std::runtime_error("falha inesperada");
  };
  // A real base is given so the exception's line has a folder to be written to.
  a.Bases = {Base("pd")};
  TPartidaSkia::Liberar();
  EXPECT_FALSE(TPartidaSkia::Preparar(a));
  EXPECT_EQ(SemHora(TPartidaSkia::Log()), std::vector<std::string>{"erro na partida: falha inesperada"});
  EXPECT_EQ(LinhasDe(FRaiz / "pd/OrbantaAtualizacao/partida.log").size(), 1u);
}

TEST_F(PartidaSkia, LiberarEsvaziaOLog) {
  // Even a failed Preparar leaves lines in the log, and Liberar is what clears them.
  TAmbientePartida a = Ambiente({""});
  TPartidaSkia::Preparar(a);
  ASSERT_FALSE(TPartidaSkia::Log().empty());
  TPartidaSkia::Liberar();
  EXPECT_TRUE(TPartidaSkia::Log().empty());
}

}  // namespace

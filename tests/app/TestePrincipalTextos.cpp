/*
 * Checks the pure text helpers behind the updater's window and log, one table of cases at a time.
 * Each test fills an array with inputs and the exact string or number expected, then loops over
 * it, so a changed format fails on the first row that no longer matches. The size and speed
 * formats reappear inside DetalheDoDownload and the card lines. MontarEntradaDoLog assembles one
 * run's entry, which AnexarAoLog writes to the path CaminhoDoLog gives. Only the last test touches
 * the disk, in a folder of its own under /tmp.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "app/uPrincipal.Textos.h"
#include "comum/Umask.h"

namespace fs = std::filesystem;

// Bytes are divided by 1 048 576 and shown with one decimal and a comma. 5 767 168 / 1 048 576 =
// 5.5 gives 5,5 MB, and 104 857 is 0.09999…, which rounds to 0,1 MB, just as 1 048 575 rounds to
// 1,0.
TEST(PrincipalTextos, FormatarMBUsaMegabyteBinarioEVirgula) {
  const struct {
    std::int64_t Bytes;
    const char* Esperado;
  } casos[] = {
      {0, "0,0 MB"},
      {5767168, "5,5 MB"},
      {1000000, "1,0 MB"},  // 0,95 MB rounds up: a megabyte is 1 048 576 bytes
      {1048576, "1,0 MB"},
      {1048575, "1,0 MB"},
      {104857, "0,1 MB"},
      {209715200, "200,0 MB"},
      {1099511627776LL * 3, "3145728,0 MB"},  // no thousands separator in "0.0"
  };
  // Streaming the byte count names the failing row, since every row shares this one assertion.
  for (const auto& c : casos) EXPECT_EQ(FormatarMB(c.Bytes), c.Esperado) << c.Bytes;
}

// Below 1024 the value stays whole in KB/s. From 1024 it is divided by 1024 with one decimal, so
// 1536 is 1,5 MB/s, and there is no larger unit: 1 048 576 KB/s shows as 1024,0 MB/s.
TEST(PrincipalTextos, FormatarVelocidadeMudaDeUnidadeEm1024) {
  const struct {
    std::int32_t Kb;
    const char* Esperado;
  } casos[] = {
      {0, "0 KB/s"},      {1, "1 KB/s"},        {1023, "1023 KB/s"},      {1024, "1,0 MB/s"},
      {1536, "1,5 MB/s"}, {10240, "10,0 MB/s"}, {1048576, "1024,0 MB/s"},
  };
  for (const auto& c : casos) EXPECT_EQ(FormatarVelocidade(c.Kb), c.Esperado) << c.Kb;
}

// The percentage is truncated, not rounded (2 of 3 is 66), and capped at 100 (500 of 100, or 5 of
// 1). A size of zero or less gives 0 instead of being divided by.
TEST(PrincipalTextos, PercentualLimitadoESemTamanhoZero) {
  const struct {
    std::int64_t Progresso, Tamanho;
    int Esperado;
  } casos[] = {
      {0, 100, 0},
      {50, 100, 50},
      {99, 100, 99},
      {100, 100, 100},
      {500, 100, 100},
      {1, 3, 33},
      {2, 3, 66},
      {10, 0, 0},
      {10, -1, 0},
      {5, 1, 100},
      // The product is taken in 64 bits: 30 GB of 40 GB is 75, not an overflowed number.
      {30LL << 30, 40LL << 30, 75},
  };
  for (const auto& c : casos)
    EXPECT_EQ(PercentualDoDownload(c.Progresso, c.Tamanho), c.Esperado) << c.Progresso << "/" << c.Tamanho;
}

// Parts are joined with ' · '. A positive total adds 'de' and the total; zero or a negative total
// shows only what was received, and a speed under 1024 stays in KB/s.
TEST(PrincipalTextos, DetalheDoDownloadComESemTotal) {
  EXPECT_EQ(DetalheDoDownload("855 → 857 · 64 bits", 5767168, 10485760, 1536),
            "855 → 857 · 64 bits · 5,5 MB de 10,0 MB · 1,5 MB/s");
  EXPECT_EQ(DetalheDoDownload("855 → 857 · 64 bits", 5767168, 0, 1023), "855 → 857 · 64 bits · 5,5 MB · 1023 KB/s");
  EXPECT_EQ(DetalheDoDownload("x", 1048576, -1, 0), "x · 1,0 MB · 0 KB/s");
}

TEST(PrincipalTextos, LinhasDosCards) {
  EXPECT_EQ(TextoDaVersao(855, "32 bits"), "855 · 32 bits");
  // With the first argument true, the line names the one version and the change of platform; with
  // it false, it names the old and new versions and only the new platform.
  EXPECT_EQ(TextoDoPacote(true, 855, 855, "32 bits", "64 bits"), "855 · 32 bits → 64 bits");
  EXPECT_EQ(TextoDoPacote(false, 855, 857, "32 bits", "64 bits"), "855 → 857 · 64 bits");
  // A forced reinstall shows the same number twice.
  EXPECT_EQ(TextoDoPacote(false, 857, 857, "64 bits", "64 bits"), "857 → 857 · 64 bits");
  EXPECT_EQ(TextoDaFalha(855, "não foi possível baixar o pacote"), "ficou na 855 · não foi possível baixar o pacote");
  EXPECT_EQ(TextoDaTroca(855, "32 bits", "64 bits"), "855 · trocado de 32 bits para 64 bits");
  EXPECT_EQ(TextoDaAtualizacao(855, 857, "64 bits"), "855 → 857 · 64 bits");
  EXPECT_EQ(TextoBaixando(7), "Baixando 7%");
  EXPECT_EQ(LinhaDeMotivo("OrbantaFrente", "o pacote não é de 64 bits"), "OrbantaFrente: o pacote não é de 64 bits.");
  EXPECT_EQ(TextoDaContagem(8), "Fechando em 8 s");
  EXPECT_EQ(LinhaDeBackupIgnorado("Outro.exe_A_1_2", "não é um programa da família"),
            "arquivo com nome de backup deixado na pasta: Outro.exe_A_1_2 (não é um programa da família)");
  // A line break in a file name must not start a line of its own in the log.
  EXPECT_EQ(LinhaDeBackupIgnorado("X.exe_A\r\n  B: falso.\nC_1", "não é um programa da família"),
            "arquivo com nome de backup deixado na pasta: X.exe_A??  B: falso.?C_1 (não é um programa da família)");
  EXPECT_EQ(LinhaDeBackupIgnorado("X.exe_A_1", "é o A\r\n  B: falso. na versão 1"),
            "arquivo com nome de backup deixado na pasta: X.exe_A_1 (é o A??  B: falso. na versão 1)");
}

// A run alerts and waits 8 seconds when anything failed or a forced product was not installed,
// otherwise 3. Reopened systems are mentioned only when some program succeeded, so 2 reopened with
// no success still reads 'Tudo em dia'. A failure outranks the forced message, and the failure
// detail adds 'os outros…' only when Sucesso is above zero.
TEST(PrincipalTextos, RegrasDoResumo) {
  const struct {
    int Falhou, Sucesso;
    const char* Forcado;
    int Reabertos;
    bool Alerta;
    int Segundos;
    const char* Etapa;
    const char* Detalhe;
  } casos[] = {
      {0, 0, "", 0, false, 3, "Tudo em dia", "nenhuma atualização disponível para esta estação"},
      {0, 0, "", 2, false, 3, "Tudo em dia", "nenhuma atualização disponível para esta estação"},
      {0, 1, "", 0, false, 3, "Tudo atualizado", "1 programa atualizado"},
      {0, 3, "", 0, false, 3, "Tudo atualizado", "3 programas atualizados"},
      {0, 2, "", 1, false, 3, "Tudo atualizado", "2 programas atualizados · os sistemas já foram reabertos"},
      {0, 0, "OrbantaFrente", 0, true, 8, "Não foi possível forçar a atualização",
       "confira se o OrbantaFrente está nesta pasta e se há versão publicada"},
      // A forced product that was installed is an ordinary success.
      {0, 1, "OrbantaFrente", 0, false, 3, "Tudo atualizado", "1 programa atualizado"},
      {1, 0, "", 0, true, 8, "1 programa não foi atualizado", "o motivo ficou no atualizacao.log"},
      {1, 0, "OrbantaFrente", 1, true, 8, "1 programa não foi atualizado", "o motivo ficou no atualizacao.log"},
      {2, 1, "", 1, true, 8, "2 programas não foram atualizados",
       "os outros já foram atualizados e reabertos · o motivo ficou no atualizacao.log"},
      {2, 1, "", 0, true, 8, "2 programas não foram atualizados",
       "os outros já foram atualizados · o motivo ficou no atualizacao.log"},
  };
  for (const auto& c : casos) {
    const TResumoExecucao r = ResumoDaExecucao(c.Falhou, c.Sucesso, c.Forcado, c.Reabertos);
    // Every assertion in the iteration is tagged with these inputs, which the four checks below
    // share.
    SCOPED_TRACE(testing::Message() << c.Falhou << " falhas, " << c.Sucesso << " sucessos, forçado '" << c.Forcado
                                    << "', " << c.Reabertos << " reabertos");
    EXPECT_EQ(r.Alerta, c.Alerta);
    EXPECT_EQ(r.Segundos, c.Segundos);
    EXPECT_EQ(r.Etapa, c.Etapa);
    EXPECT_EQ(r.Detalhe, c.Detalhe);
  }
}

namespace {

// std::tm counts months from 0 and years from 1900, so these fields print as 05/03/2025 04:05:09
// in every expected entry below.
TEntradaLog EntradaDeExemplo() {
  TEntradaLog e;
  e.DataHora.tm_year = 2025 - 1900;
  e.DataHora.tm_mon = 2;
  e.DataHora.tm_mday = 5;
  e.DataHora.tm_hour = 4;
  e.DataHora.tm_min = 5;
  e.DataHora.tm_sec = 9;
  e.DescricaoDoWindows = "Windows 10 · 64 bits";
  e.PlataformaDaEstacao = "64 bits";
  return e;
}

}  // namespace

// An entry is a header line followed by body lines indented by two spaces, each ending in \r\n.
// The order is: the forçado line, the warnings, one 'name <- url' per package, then the reasons.
// With no reasons it closes with 'nada a atualizar' if there were no packages, or 'concluída sem
// falhas' if there were; with reasons it adds no closing line.
TEST(PrincipalTextos, EntradaDoLogLinhaALinha) {
  const struct {
    const char* Nome;
    std::string Forcado;
    std::vector<std::string> Avisos;
    std::vector<std::pair<std::string, std::string>> Pacotes;
    std::string Motivos;
    std::string Esperado;
  } casos[] = {
      {"nada",
       "",
       {},
       {},
       "",
       "05/03/2025 04:05:09  Windows 10 · 64 bits · estação recebe 64 bits\r\n  nada a atualizar\r\n"},
      {"sem falhas",
       "",
       {},
       {{"OrbantaFrente", "http://h/Frente.zip"}, {"OrbantaSalao", "http://h/Salao.zip"}},
       "",
       "05/03/2025 04:05:09  Windows 10 · 64 bits · estação recebe 64 bits\r\n"
       "  OrbantaFrente <- http://h/Frente.zip\r\n  OrbantaSalao <- http://h/Salao.zip\r\n  concluída sem falhas\r\n"},
      {"forçado e falhas",
       "OrbantaFrente",
       {},
       {{"OrbantaFrente", "http://h/Frente.zip"}},
       "OrbantaFrente: não foi possível baixar o pacote.\r\nOrbantaSalao: falta publicar o Salao32.zip.\r\n",
       "05/03/2025 04:05:09  Windows 10 · 64 bits · estação recebe 64 bits\r\n  forçado: OrbantaFrente\r\n"
       "  OrbantaFrente <- http://h/Frente.zip\r\n  OrbantaFrente: não foi possível baixar o pacote.\r\n"
       "  OrbantaSalao: falta publicar o Salao32.zip.\r\n"},
      // What the start left alone comes before the queue, one line each.
      {"backups deixados",
       "OrbantaFrente",
       {"arquivo com nome de backup deixado na pasta: A.exe_B_1 (não é um programa da família)",
        "arquivo com nome de backup deixado na pasta: C.exe_D_2 (é o OrbantaE na versão 3)"},
       {},
       "",
       "05/03/2025 04:05:09  Windows 10 · 64 bits · estação recebe 64 bits\r\n  forçado: OrbantaFrente\r\n"
       "  arquivo com nome de backup deixado na pasta: A.exe_B_1 (não é um programa da família)\r\n"
       "  arquivo com nome de backup deixado na pasta: C.exe_D_2 (é o OrbantaE na versão 3)\r\n"
       "  nada a atualizar\r\n"},
      // A reason that itself carries line ends stays indented and adds no blank lines.
      {"quebras no motivo",
       "",
       {},
       {},
       "A: um\ndois.\r\nB: tres\r\rquatro.\r\n",
       "05/03/2025 04:05:09  Windows 10 · 64 bits · estação recebe 64 bits\r\n  A: um\r\n  dois.\r\n"
       "  B: tres\r\n  \r\n  quatro.\r\n"},
  };
  // Each case starts from a fresh sample entry, so fields set by one case never carry into the
  // next.
  for (const auto& c : casos) {
    TEntradaLog e = EntradaDeExemplo();
    e.ProdutoForcado = c.Forcado;
    e.Avisos = c.Avisos;
    e.Pacotes = c.Pacotes;
    e.Motivos = c.Motivos;
    EXPECT_EQ(MontarEntradaDoLog(e), c.Esperado) << c.Nome;
  }
}

// The engine that did not load left the window blank: the run's entry says why, with the
// start-up's own lines, before the packages and the outcome.
TEST(PrincipalTextos, EntradaDoLogContaAFalhaDoMotor) {
  TEntradaLog e = EntradaDeExemplo();
  e.ProdutoForcado = "OrbantaFrente";
  // Each line is copied whole after the prefix 'partida do motor: ' and placed after the forçado
  // line.
  e.FalhaDoMotor = {"00:00:01.002  recurso SKMOTOR ausente neste exe",
                    "00:00:01.003  libskmotor.so (x86) não ficou pronta; Linux 6.1 build 0"};
  EXPECT_EQ(MontarEntradaDoLog(e),
            "05/03/2025 04:05:09  Windows 10 · 64 bits · estação recebe 64 bits\r\n  forçado: OrbantaFrente\r\n"
            "  partida do motor: 00:00:01.002  recurso SKMOTOR ausente neste exe\r\n"
            "  partida do motor: 00:00:01.003  libskmotor.so (x86) não ficou pronta; Linux 6.1 build 0\r\n"
            "  nada a atualizar\r\n");
}

// Every field is padded to two digits, and tm_mon 11 prints as month 12.
TEST(PrincipalTextos, DataEHoraComDoisDigitos) {
  std::tm t{};
  t.tm_year = 2025 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 31;
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_sec = 0;
  EXPECT_EQ(FormatarDataHora(t), "31/12/2025 23:59:00");
  EXPECT_EQ(FormatarDataHora(EntradaDeExemplo().DataHora), "05/03/2025 04:05:09");
}

namespace {

// The file is read in binary, so the \r\n endings reach the comparison unchanged.
std::string Ler(const fs::path& AP) {
  std::ifstream f(AP, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

TEST(PrincipalTextos, LogCresceAteUmMebibyteEDepoisRecomeca) {
  // mkdtemp replaces the XXXXXX in place, which is why the template is a writable array.
  char modelo[] = "/tmp/orbanta-log-XXXXXX";
  const fs::path pasta = mkdtemp(modelo);
  const fs::path log = CaminhoDoLog(pasta.string());
  EXPECT_EQ(log, pasta / "OrbantaAtualizacao" / "atualizacao.log");

  // The folders are created on the first entry.
  ASSERT_TRUE(AnexarAoLog(log, "um\r\n"));
  ASSERT_TRUE(AnexarAoLog(log, "dois\r\n"));
  EXPECT_EQ(Ler(log), "um\r\ndois\r\n");

  // Exactly 1 MiB is still appended to.
  fs::resize_file(log, 1048576);
  ASSERT_TRUE(AnexarAoLog(log, "tres\r\n"));
  // 'tres\r\n' is 6 bytes, so the file now stands at 1 048 582, above the limit.
  EXPECT_EQ(fs::file_size(log), 1048576u + 6);
  // Beyond it the file is replaced by the new entry alone.
  ASSERT_TRUE(AnexarAoLog(log, "quatro\r\n"));
  EXPECT_EQ(Ler(log), "quatro\r\n");

  // Whatever the umask (002 for desktop users with a private group), the log and its folder
  // are changed by their owner alone.
  for (const mode_t mascara : {mode_t(002), mode_t(0)}) {
    // Removing the folder makes the next append create both the folder and the file under the mask
    // being tried.
    fs::remove_all(pasta / "OrbantaAtualizacao");
    const TUmaskDoTeste umask(mascara);
    ASSERT_TRUE(AnexarAoLog(log, "cinco\r\n"));
    // With a mask of 0, the usual creation defaults would give 0777 and 0666. Getting 0755 and
    // 0644 in both rounds shows the modes do not depend on the umask.
    EXPECT_EQ(ModoDe(log.parent_path()), 0755) << std::oct << mascara;
    EXPECT_EQ(ModoDe(log), 0644) << std::oct << mascara;
  }

  // A log folder that cannot be made is a quiet failure.
  std::ofstream(pasta / "arquivo") << "x";
  // A plain file now stands where the folder would go, so the OrbantaAtualizacao folder cannot be
  // created beneath it, and the call must report false.
  EXPECT_FALSE(AnexarAoLog(CaminhoDoLog((pasta / "arquivo").string()), "cinco\r\n"));
  fs::remove_all(pasta);
}

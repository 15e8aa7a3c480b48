// The real updater against a version service and a package server that fail in every way
// we know of: each failure gives its reason in the log, the installed program stays as it
// was, and nothing is left behind beyond what the download may keep; a good run afterwards
// installs the package and leaves nothing at all.
#include <sys/mount.h>

#include "AtualizadorPontaAPonta.h"

using namespace ponta_a_ponta;

namespace {

enum class TOnde { oServico, oPacote, oDisco };

struct TFalha {
  const char* Nome;  // a test name
  TOnde Onde;
  TFalhaServico Servico = TFalhaServico::fsNenhuma;  // oServico
  const char* Caminho = "";                          // oPacote: the package's address on the service
  const char* Motivo = "";                           // the reason logged; empty: nothing to do
  bool Curto = false;                                // the package on the server is cut short
};

const TFalha kFalhas[] = {
    // The version service fails: the program has no published record, which is no failure.
    {"ServicoRecusaConexao", TOnde::oServico, TFalhaServico::fsInacessivel},
    {"Servico401", TOnde::oServico, TFalhaServico::fsNaoAutorizado},
    {"ServicoSemRegistro404", TOnde::oServico, TFalhaServico::fsNenhuma},
    {"Servico500", TOnde::oServico, TFalhaServico::fsErroInterno},
    {"ServicoCorpoVazio", TOnde::oServico, TFalhaServico::fsCorpoVazio},
    {"ServicoRegistroMalformado", TOnde::oServico, TFalhaServico::fsJsonInvalido},
    // The package server fails.
    {"PacoteServidorInacessivel", TOnde::oPacote, {}, "inacessivel", "não foi possível baixar o pacote"},
    {"Pacote401", TOnde::oPacote, {}, "/falha/401/Caixa.zip", "não foi possível baixar o pacote"},
    {"Pacote404", TOnde::oPacote, {}, "/pacotes/Ausente/Caixa.zip", "não foi possível baixar o pacote"},
    {"Pacote500", TOnde::oPacote, {}, "/falha/500/Caixa.zip", "não foi possível baixar o pacote"},
    {"PacoteConexaoCaiNoMeio", TOnde::oPacote, {}, "/falha/corte/Caixa.zip", "não foi possível baixar o pacote"},
    {"PacoteServidorParado", TOnde::oPacote, {}, "/falha/parado/Caixa.zip", "não foi possível baixar o pacote"},
    // Sent without a size and cut short: the transfer looks complete, the archive is not.
    {"PacoteTerminaAntes",
     TOnde::oPacote,
     {},
     "/sem-tamanho/Caixa.zip",
     "o pacote baixado não traz o executável",
     true},
    // The programs' folder fills up while the package is extracted.
    {"DiscoCheioNaExtracao", TOnde::oDisco, {}, "/pacotes/Caixa.zip", "não foi possível extrair o pacote"},
};

// A small file system mounted over a folder for the length of a test (needs root).
class TDiscoPequeno {
public:
  TDiscoPequeno(const fs::path& APasta, std::uintmax_t ABytes) : FPasta(APasta) {
    FMontado = mount("tmpfs", APasta.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, Opcoes(ABytes).c_str()) == 0;
  }
  ~TDiscoPequeno() {
    if (FMontado) umount2(FPasta.c_str(), MNT_DETACH);
  }
  TDiscoPequeno(const TDiscoPequeno&) = delete;
  TDiscoPequeno& operator=(const TDiscoPequeno&) = delete;

  bool Montado() const { return FMontado; }
  bool Aumentar(std::uintmax_t ABytes) {
    return mount("tmpfs", FPasta.c_str(), "tmpfs", MS_REMOUNT | MS_NOSUID | MS_NODEV, Opcoes(ABytes).c_str()) == 0;
  }

private:
  static std::string Opcoes(std::uintmax_t ABytes) { return "size=" + std::to_string(ABytes) + ",mode=0755"; }
  fs::path FPasta;
  bool FMontado = false;
};

std::uintmax_t Tamanho(const fs::path& AP) {
  std::error_code ec;
  const auto t = fs::file_size(AP, ec);
  return ec ? 0 : t;
}

std::set<std::string> ArquivosSob(const fs::path& APasta) {
  std::set<std::string> nomes;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(APasta, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (!it->is_directory(ec)) nomes.insert(fs::relative(it->path(), APasta, ec).string());
  return nomes;
}

// The case's name in test listings, instead of its bytes.
void PrintTo(const TFalha& AFalha, std::ostream* ASaida) { *ASaida << AFalha.Nome; }

class MatrizDeFalhas : public AtualizacaoPontaAPonta, public ::testing::WithParamInterface<TFalha> {};

}  // namespace

TEST_P(MatrizDeFalhas, MotivoProgramaIntactoENadaParaTras) {
  const TFalha& falha = GetParam();
  const std::string dados(6u << 20, 'd');  // larger than what is left of the small disk
  const std::vector<zip_de_teste::TEntrada> novo = {
      {"Caixa.exe", Executavel("OrbantaFimCaixa", "857.0.0.0", true, "nova")}, {"dados.bin", dados}};
  Pacote("Caixa.zip", novo);
  if (falha.Curto) {
    // The same package, ending a little after its first entry.
    const std::string inteiro = LerArquivo(FPacotes / "Caixa.zip");
    std::ofstream(FPacotes / "Caixa.zip", std::ios::binary) << inteiro.substr(0, inteiro.size() / 2);
  }
  // Fast enough for the test, slow enough for the server to stop in the middle.
  FOpcoes.LimiteKiBps = 64 * 1024;
  std::unique_ptr<TDiscoPequeno> disco;
  if (falha.Onde == TOnde::oDisco) {
    if (geteuid() != 0) PULAR_SEM_FERRAMENTA("um disco pequeno (tmpfs) só pode ser montado como root");
    fs::remove(FPasta / "OrbantaAtualizacao");
    // Room for the updater, the program, the package and half of the largest entry.
    const std::uintmax_t livre = Tamanho(kExecutavel) + Tamanho(FPacotes / "Caixa.zip") + (1u << 20) + dados.size() / 2;
    disco = std::make_unique<TDiscoPequeno>(FPasta, livre);
    if (!disco->Montado()) PULAR_SEM_FERRAMENTA("não foi possível montar um tmpfs (sem permissão)");
    fs::copy_file(kExecutavel, FPasta / "OrbantaAtualizacao");
  }
  Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
  const std::string antes = LerArquivo(FPasta / "Caixa.exe");

  std::string url;
  if (falha.Onde == TOnde::oServico) {
    FOpcoes.Falha = falha.Servico;
    if (std::string_view(falha.Nome) != "ServicoSemRegistro404") Registro("OrbantaFimCaixa", 857, "Caixa.zip");
  } else if (std::string_view(falha.Caminho) == "inacessivel") {
    // An address where nothing listens: a service made inaccessible lends its port.
    TOpcoesServico opcoes = FOpcoes;
    opcoes.Falha = TFalhaServico::fsInacessivel;
    const auto ausente = TServicoVersoes::Criar(opcoes);
    ASSERT_TRUE(ausente);
    url = ausente->Base() + "/pacotes/Caixa.zip";
  } else {
    url = std::string("${BASE}") + falha.Caminho;
  }
  ReiniciarServico();
  if (!url.empty()) RegistroComUrl("OrbantaFimCaixa", 857, url);
  const std::string urlNoLog =
      url.empty() ? "" : std::regex_replace(url, std::regex(R"(\$\{BASE\})"), FServico->Base());

  // A stalled server is given up after the download's minute of silence.
  const TExecucao e = Executar({}, {}, 120s);
  ASSERT_TRUE(e.Terminou);
  EXPECT_EQ(e.CodigoDeSaida, 0) << e.Saidas;
  if (*falha.Motivo) {
    EXPECT_EQ(Corpo(e), (std::vector<std::string>{"  OrbantaFimCaixa <- " + urlNoLog,
                                                  std::string("  OrbantaFimCaixa: ") + falha.Motivo + "."}));
  } else {
    EXPECT_EQ(Corpo(e), std::vector<std::string>{"  nada a atualizar"});
  }
  EXPECT_EQ(LerArquivo(FPasta / "Caixa.exe"), antes) << "o programa instalado mudou";

  // What may stay: the downloaded or partial package, under the download's own names, which
  // the next run continues or removes (the extraction's failure keeps the package for a
  // person to look at).
  const fs::path baixado = TDownloadParcial::NomeDoPacote(urlNoLog);
  const std::set<std::string> podemFicar = {baixado.string(), TDownloadParcial::Arquivo(baixado).string(),
                                            TDownloadParcial::Nota(baixado).string()};
  for (const auto& nome : ArquivosSob(FPasta))
    EXPECT_TRUE(nome == "OrbantaAtualizacao" || nome == "Caixa.exe" || podemFicar.count(nome)) << "resto: " << nome;
  EXPECT_EQ(ArquivosSob(FRaiz / "temp"), std::set<std::string>{}) << "restos na pasta temporária";
  if (falha.Onde == TOnde::oServico) {
    EXPECT_EQ(ArquivosSob(FPasta), (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe"}));
    return;
  }

  // The server mended (and the disk made larger): the next run installs, and what the failed
  // run kept is gone.
  if (disco) {
    ASSERT_TRUE(disco->Aumentar(4 * Tamanho(kExecutavel) + 64 * dados.size()));
  }
  FOpcoes.Falha = TFalhaServico::fsNenhuma;
  ReiniciarServico();
  Pacote("Caixa.zip", novo);
  Registro("OrbantaFimCaixa", 857, "Caixa.zip");
  fs::remove(FDados / "OrbantaAtualizacao" / "atualizacao.log");
  const TExecucao seguinte = Executar();
  ASSERT_TRUE(seguinte.Terminou);
  EXPECT_EQ(Corpo(seguinte),
            (std::vector<std::string>{"  OrbantaFimCaixa <- " + Url("Caixa.zip"), "  concluída sem falhas"}));
  EXPECT_EQ(LerArquivo(FPasta / "Caixa.exe"), novo[0].Dados);
  EXPECT_TRUE(LerArquivo(FPasta / "dados.bin") == dados);
  EXPECT_EQ(ArquivosSob(FPasta), (std::set<std::string>{"OrbantaAtualizacao", "Caixa.exe", "dados.bin"}));
  EXPECT_EQ(ArquivosSob(FRaiz / "temp"), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Falhas, MatrizDeFalhas, ::testing::ValuesIn(kFalhas),
                         [](const ::testing::TestParamInfo<TFalha>& i) { return std::string(i.param.Nome); });

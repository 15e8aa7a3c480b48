// The real updater killed (SIGKILL, as a power cut) at many points of a run that installs a
// large package, each time followed by a complete run: that run must leave the program whole
// and current and nothing of the interrupted run behind, in the programs' folder, the
// temporary folder or the data folder.
#include <sys/inotify.h>

#include <cstring>
#include <random>
#include <tuple>

#include "AtualizadorPontaAPonta.h"

using namespace ponta_a_ponta;

namespace {

// The file events of a few folders, read without blocking: a file that lived only for a
// moment is still seen, and the kill that follows lands at that point or just after it.
class TEventosDePastas {
public:
  TEventosDePastas() : FDescritor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~TEventosDePastas() {
    if (FDescritor >= 0) close(FDescritor);
  }
  TEventosDePastas(const TEventosDePastas&) = delete;
  TEventosDePastas& operator=(const TEventosDePastas&) = delete;

  bool Vigiar(const fs::path& APasta) {
    const int w = inotify_add_watch(FDescritor, APasta.c_str(),
                                    IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM);
    if (w < 0) return false;
    FPastas[w] = APasta;
    return true;
  }

  // Whether an event of the mask has happened to the name in the folder (or to a name that
  // starts with it, when APrefixo).
  bool Houve(const fs::path& APasta, std::uint32_t AMascara, const std::string& ANome, bool APrefixo = false) {
    Ler();
    for (const auto& [pasta, mascara, nome] : FEventos)
      if (pasta == APasta && (mascara & AMascara) && (APrefixo ? nome.rfind(ANome, 0) == 0 : nome == ANome))
        return true;
    return false;
  }

private:
  void Ler() {
    alignas(inotify_event) char bloco[16 * 1024];
    for (ssize_t n; (n = read(FDescritor, bloco, sizeof bloco)) > 0;) {
      for (char* p = bloco; p < bloco + n;) {
        const auto* ev = reinterpret_cast<const inotify_event*>(p);
        FEventos.emplace_back(FPastas[ev->wd], ev->mask, ev->len ? std::string(ev->name) : std::string());
        p += sizeof(inotify_event) + ev->len;
      }
    }
  }

  int FDescritor;
  std::map<int, fs::path> FPastas;
  std::vector<std::tuple<fs::path, std::uint32_t, std::string>> FEventos;
};

// Bytes that do not compress, so that the package's size is the transfer's.
std::string BytesAleatorios(std::size_t ATamanho) {
  std::mt19937_64 gerador(857);
  std::string s(ATamanho, '\0');
  for (std::size_t i = 0; i + 8 <= ATamanho; i += 8) {
    const std::uint64_t v = gerador();
    std::memcpy(s.data() + i, &v, 8);
  }
  return s;
}

std::uintmax_t Tamanho(const fs::path& AP) {
  std::error_code ec;
  const auto t = fs::file_size(AP, ec);
  return ec ? 0 : t;
}

// Every file under the folder, by its path relative to it.
std::set<std::string> ArquivosSob(const fs::path& APasta) {
  std::set<std::string> nomes;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(APasta, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (!it->is_directory(ec)) nomes.insert(fs::relative(it->path(), APasta, ec).string());
  return nomes;
}

class ExecucaoInterrompida : public AtualizacaoPontaAPonta {
protected:
  static constexpr std::size_t kTamanhoDados = 16u << 20;

  void SetUp() override {
    AtualizacaoPontaAPonta::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // About a second of download, long enough to be killed in the middle of it.
    FOpcoes.LimiteKiBps = 16 * 1024;
    ReiniciarServico();
    FNovo = {{"Caixa.exe", Executavel("OrbantaFimCaixa", "857.0.0.0", true, "nova")},
             {"dados.bin", BytesAleatorios(kTamanhoDados)},
             {"config/loja.ini", "versao=857\n"},
             {"leia-me.txt", "versão 857"}};
    Pacote("Caixa.zip", FNovo);
    FTamanhoPacote = Tamanho(FPacotes / "Caixa.zip");
    Registro("OrbantaFimCaixa", 857, "Caixa.zip");
    // The check's extraction folder exists from the start, so that it can be watched.
    FExtracao = FRaiz / "temp" / "OrbantaAtualizacao";
    fs::create_directories(FExtracao);
    fs::permissions(FExtracao, fs::perms::owner_all);
  }

  // The installed build of the earlier version, as before every interrupted run.
  void InstalarVersaoAntiga() {
    std::error_code ec;
    for (const auto& e : FNovo) fs::remove(FPasta / e.Nome, ec);
    fs::remove_all(FPasta / "config", ec);
    Programa("Caixa.exe", "OrbantaFimCaixa", "855.0.0.0", true);
    std::ofstream(FPasta / "dados.bin", std::ios::binary) << "dados da 855";
  }

  // The program is the new build, whole; the folders hold nothing but what they should.
  void ConferirInteiroEAtual(const std::string& APonto) {
    SCOPED_TRACE("morto em: " + APonto);
    std::set<std::string> esperado = {"OrbantaAtualizacao"};
    for (const auto& e : FNovo) {
      esperado.insert(e.Nome);
      EXPECT_TRUE(LerArquivo(FPasta / e.Nome) == e.Dados) << e.Nome << " não é o do pacote";
    }
    EXPECT_EQ(ArquivosSob(FPasta), esperado);
    EXPECT_EQ(ArquivosSob(FRaiz / "temp"), std::set<std::string>{}) << "restos na pasta temporária";
    for (const auto& nome : ArquivosSob(FDados))
      EXPECT_TRUE(nome == "OrbantaAtualizacao/atualizacao.log" ||
                  (nome.rfind("OrbantaAtualizacao/skia/", 0) == 0 && nome.find(".novo-") == std::string::npos))
          << "resto na pasta de dados: " << nome;
    EXPECT_EQ(ArquivosSob(FRaiz / "local"), std::set<std::string>{});
  }

  std::vector<zip_de_teste::TEntrada> FNovo;
  std::uintmax_t FTamanhoPacote = 0;
  fs::path FExtracao;
};

}  // namespace

TEST_F(ExecucaoInterrompida, AProximaExecucaoTerminaOTrabalho) {
  const fs::path log = FDados / "OrbantaAtualizacao" / "atualizacao.log";
  // The package is downloaded under the download component's own name.
  const std::string baixado = TDownloadParcial::NomeDoPacote(Url("Caixa.zip"));
  const auto pacoteBaixado = [&] {
    return std::max(Tamanho(FPasta / baixado), Tamanho(TDownloadParcial::Arquivo(FPasta / baixado)));
  };
  const auto extraindo = [this](std::uintmax_t AMinimo) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(FPasta, ec))
      if (e.path().filename().string().rfind(".extraindo-", 0) == 0 && Tamanho(e.path()) >= AMinimo) return true;
    return false;
  };
  struct TPonto {
    std::string Nome;
    std::function<bool(TEventosDePastas&)> Quando;
  };
  // In the order they happen in a run.
  const std::vector<TPonto> pontos = {
      {"a partida grava a biblioteca gráfica",
       [&](TEventosDePastas&) {
         std::error_code ec;
         for (auto it = fs::recursive_directory_iterator(FDados, ec); !ec && it != fs::recursive_directory_iterator();
              it.increment(ec))
           if (it->path().string().find("/skia/") != std::string::npos && it->is_regular_file(ec)) return true;
         return false;
       }},
      {"o download começa", [&](TEventosDePastas& AEv) { return AEv.Houve(FPasta, IN_CREATE, baixado, true); }},
      {"metade do download", [&](TEventosDePastas&) { return pacoteBaixado() >= FTamanhoPacote / 2; }},
      {"o download termina",
       [&](TEventosDePastas& AEv) {
         return AEv.Houve(FPasta, IN_CLOSE_WRITE | IN_MOVED_TO, baixado) && Tamanho(FPasta / baixado) == FTamanhoPacote;
       }},
      {"a conferência extrai o executável",
       [&](TEventosDePastas& AEv) { return AEv.Houve(FExtracao, IN_CREATE, "", true); }},
      {"o backup é feito", [&](TEventosDePastas& AEv) { return AEv.Houve(FPasta, IN_MOVED_TO, "Caixa.exe_", true); }},
      {"a extração começa", [&](TEventosDePastas& AEv) { return AEv.Houve(FPasta, IN_CREATE, ".extraindo-", true); }},
      {"metade da extração", [&](TEventosDePastas&) { return extraindo(kTamanhoDados / 2); }},
      {"o executável novo entra", [&](TEventosDePastas& AEv) { return AEv.Houve(FPasta, IN_MOVED_TO, "Caixa.exe"); }},
      {"o pacote é excluído",
       [&](TEventosDePastas& AEv) { return AEv.Houve(FPasta, IN_DELETE, baixado) && !fs::exists(FPasta / baixado); }},
      {"o log é gravado, antes de reabrir", [&](TEventosDePastas&) { return Tamanho(log) > 0; }},
  };

  for (const auto& ponto : pontos) {
    SCOPED_TRACE("morto em: " + ponto.Nome);
    InstalarVersaoAntiga();
    std::error_code ec;
    fs::remove(log, ec);
    {
      TEventosDePastas eventos;
      ASSERT_TRUE(eventos.Vigiar(FPasta) && eventos.Vigiar(FExtracao));
      const TExecucao morta = Executar({}, [&] { return ponto.Quando(eventos); });
      ASSERT_TRUE(morta.Morto) << "a execução terminou antes do ponto: " << morta.Saidas;
    }

    const TExecucao seguinte = Executar();
    ASSERT_TRUE(seguinte.Terminou);
    EXPECT_EQ(seguinte.CodigoDeSaida, 0) << seguinte.Saidas;
    ConferirInteiroEAtual(ponto.Nome);
    if (HasFailure()) return;
  }
}

#include "partida/uPartidaSkia.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "plataforma/Arquivos.h"
#include "plataforma/CaminhoUtf8.h"
#include "plataforma/Gzip.h"
#include "plataforma/Texto.h"
#include "plataforma/motor/Biblioteca.h"
#include "plataforma/motor/FuncoesMotor.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPastaProduto = "OrbantaAtualizacao";

// ---- The start-up log: created on first use, written to disk only on failure ----

std::unique_ptr<std::vector<std::string>>& LogGlobal() {
  static std::unique_ptr<std::vector<std::string>> log;
  return log;
}

void Registrar(const TAmbientePartida& AAmb, const std::string& AMsg) {
  auto& log = LogGlobal();
  if (!log) log = std::make_unique<std::vector<std::string>>();
  log->push_back((AAmb.Hora ? AAmb.Hora() : std::string()) + "  " + AMsg);
}

void GravarLog(const TAmbientePartida& AAmb) {
  std::string linhas;
  for (const std::string& linha : *LogGlobal()) linhas += linha + '\n';
  // Read by people with the system's own tools: in its code page, not in UTF-8.
  const std::string texto = TTexto::Utf8ParaPaginaDoSistema(linhas);
  for (const std::string& base : AAmb.Bases) {
    if (base.empty()) continue;
    const fs::path pasta = CaminhoDeUtf8(base) / kPastaProduto;
    if (TArquivos::CriarPastas(pasta) && TArquivos::GravarTexto(pasta / "partida.log", texto)) return;
  }
}

// ---- Extraction ----

std::int64_t TamanhoEsperado(std::span<const std::uint8_t> ARecurso) {
  if (ARecurso.size() < 8) throw std::runtime_error("recurso menor que o cabeçalho");
  std::uint64_t n = 0;
  for (int i = 7; i >= 0; --i) n = (n << 8) | ARecurso[i];
  const auto tamanho = static_cast<std::int64_t>(n);
  if (tamanho <= 0) throw std::runtime_error("tamanho inválido no cabeçalho");
  return tamanho;
}

std::vector<std::uint8_t> Inflar(std::span<const std::uint8_t> AZ, std::int64_t ATamanho) {
  auto saida = TGzip::DescomprimirZlib(AZ.data(), AZ.size(), static_cast<std::size_t>(ATamanho));
  if (!saida) throw std::runtime_error(saida.Erro());
  return std::move(saida).Valor();
}

bool ArquivoPronto(const fs::path& ACaminho, std::int64_t ATamanho) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(ACaminho, ec)) &&
         static_cast<std::int64_t>(fs::file_size(ACaminho, ec)) == ATamanho && !ec &&
         ProtegidoDeOutrosUsuarios(ACaminho);
}

// Earlier releases wrote the library under "NAME.novo-DIGITS"; TArquivos::GravarTudo writes
// under a temporary name of its own (TArquivos::DestinoDoTemporario).
constexpr const char* kSufixoTemporarioAntigo = ".novo-";

bool TemporarioDaBiblioteca(const std::string& ANome, const std::string& ABiblioteca) {
  return ANome.rfind(ABiblioteca + kSufixoTemporarioAntigo, 0) == 0 ||
         TArquivos::DestinoDoTemporario(ANome) == ABiblioteca;
}

// A start killed while writing (power cut, kill -9) leaves its temporary file, as large as
// the library; the next start that writes the library removes it.
void ExcluirTemporariosAntigos(const fs::path& ACaminho) {
  const std::string biblioteca = Utf8DoCaminho(ACaminho.filename());
  std::error_code ec;
  std::vector<fs::path> restos;
  for (fs::directory_iterator it(ACaminho.parent_path(), ec), fim; !ec && it != fim; it.increment(ec))
    if (TemporarioDaBiblioteca(Utf8DoCaminho(it->path().filename()), biblioteca) && it->is_regular_file(ec) &&
        !it->is_symlink(ec))
      restos.push_back(it->path());
  for (const auto& r : restos) fs::remove(r, ec);
}

// Written beside the target and renamed over it: a process that still has the old library
// mapped keeps its copy intact, and an interrupted write never leaves a truncated library
// under the real name. The file is created closed to others from the start: one created
// group-writable and closed afterwards could be held open for writing in between. (Windows
// refuses to replace a library another process has loaded: that start goes on to the next
// folder.)
void Salvar(const fs::path& ACaminho, const std::vector<std::uint8_t>& ADados) {
  ExcluirTemporariosAntigos(ACaminho);
  if (auto gravado = TArquivos::GravarTudo(ACaminho, ADados, TModoArquivo::Executavel); !gravado)
    throw std::runtime_error(gravado.Erro());
}

// The library's folders, under a base folder, hold code the process loads: each must be one
// that no one but the user can change. Checked on every start, so that folders left open by an
// earlier release (created under umask 002, or on Windows with the access list ProgramData
// passes on, which lets every user add files) are closed and used.
void PrepararPastas(const std::string& ABase, const std::string& AVariante) {
  if (auto pronta =
          TArquivos::PrepararPastasProtegidas(CaminhoDeUtf8(ABase), fs::path(kPastaProduto) / "skia" / AVariante);
      !pronta)
    throw std::runtime_error(pronta.Erro());
}

bool Extrair(const TAmbientePartida& AAmb, const std::string& ANome, const std::string& ABase,
             const std::string& AVariante) {
  const fs::path caminho = TPartidaSkia::CaminhoDaBiblioteca(ABase, AVariante);
  const auto recurso = AAmb.Recurso ? AAmb.Recurso(ANome) : std::nullopt;
  if (!recurso) {
    Registrar(AAmb, "recurso " + ANome + " ausente neste exe");
    return false;
  }
  bool pronto = false;
  try {
    const std::int64_t tamanho = TamanhoEsperado(*recurso);
    PrepararPastas(ABase, AVariante);
    if (!ArquivoPronto(caminho, tamanho)) Salvar(caminho, Inflar(recurso->subspan(8), tamanho));
    pronto = ArquivoPronto(caminho, tamanho);
  } catch (const std::exception& e) {
    Registrar(AAmb, "não consegui extrair " + ANome + " para " + Utf8DoCaminho(caminho) + ": " + e.what());
  }
  if (!pronto) Registrar(AAmb, "falhou a extração para " + Utf8DoCaminho(caminho));
  return pronto;
}

bool Carregar(const TAmbientePartida& AAmb, const fs::path& ACaminho) {
  TErroDeCarga erro;
  if (AAmb.Carregar && AAmb.Carregar(ACaminho, erro)) return true;
  Registrar(AAmb, "LoadLibrary falhou em " + Utf8DoCaminho(ACaminho) + " (erro " + std::to_string(erro.Codigo) + ")");
  // The code alone rarely tells which dependency of the library was missing; the loader's
  // own words do.
  if (!erro.Descricao.empty()) Registrar(AAmb, erro.Descricao);
  return false;
}

}  // namespace

// ---- TPartidaSkia ----

fs::path TPartidaSkia::CaminhoDaBiblioteca(const std::string& ABase, const std::string& AVariante) {
  return CaminhoDeUtf8(ABase) / kPastaProduto / "skia" / AVariante / kNomeBibliotecaMotor;
}

bool TPartidaSkia::Preparar() {
  try {
    return Preparar(TAmbientePartida::DoSistema());
  } catch (...) {
    return false;  // the environment itself could not be read: start without the engine
  }
}

bool TPartidaSkia::Preparar(const TAmbientePartida& AAmb) {
  try {
    const bool recente = AAmb.Windows8OuPosterior;
    const std::string nome = recente ? "SKMOTOR" : "SKMOTOR_WIN7";
    const std::string variante = recente ? "x86" : "x86-win7";
    for (const std::string& base : AAmb.Bases) {
      if (base.empty()) continue;
      if (Extrair(AAmb, nome, base, variante) && Carregar(AAmb, CaminhoDaBiblioteca(base, variante))) return true;
    }
    Registrar(AAmb, std::string(kNomeBibliotecaMotor) + " (" + variante + ") não ficou pronta; " + AAmb.NomeDoSistema +
                        " " + std::to_string(AAmb.Maior) + "." + std::to_string(AAmb.Menor) + " build " +
                        std::to_string(AAmb.Build));
    GravarLog(AAmb);
  } catch (const std::exception& e) {
    try {
      Registrar(AAmb, std::string("erro na partida: ") + e.what());
      GravarLog(AAmb);
    } catch (...) {
    }
  } catch (...) {
  }
  return false;
}

void TPartidaSkia::Liberar() { LogGlobal().reset(); }

std::vector<std::string> TPartidaSkia::Log() { return LogGlobal() ? *LogGlobal() : std::vector<std::string>{}; }

// ---- TMotorDoProcesso ----

TMotorDoProcesso::TMotorDoProcesso() { Anotar(TPartidaSkia::Preparar()); }

TMotorDoProcesso::TMotorDoProcesso(const TAmbientePartida& AAmbiente) { Anotar(TPartidaSkia::Preparar(AAmbiente)); }

TMotorDoProcesso::~TMotorDoProcesso() { TPartidaSkia::Liberar(); }

void TMotorDoProcesso::Anotar(bool APronto) {
  FPronto = APronto;
  if (!FPronto) FFalha = TPartidaSkia::Log();
}

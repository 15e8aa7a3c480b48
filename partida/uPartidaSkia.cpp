#include "partida/uPartidaSkia.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <system_error>

#include "plataforma/Gzip.h"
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

void Registrar(const TAmbientePartida& amb, const std::string& msg) {
  auto& log = LogGlobal();
  if (!log) log = std::make_unique<std::vector<std::string>>();
  log->push_back((amb.Hora ? amb.Hora() : std::string()) + "  " + msg);
}

void GravarLog(const TAmbientePartida& amb) {
  for (const std::string& base : amb.Bases) {
    if (base.empty()) continue;
    std::error_code ec;
    const fs::path pasta = fs::path(base) / kPastaProduto;
    fs::create_directories(pasta, ec);
    if (ec) continue;
    std::ofstream saida(pasta / "partida.log", std::ios::binary | std::ios::trunc);
    if (!saida) continue;
    for (const std::string& linha : *LogGlobal()) saida << linha << '\n';
    saida.flush();
    if (saida) return;
  }
}

// ---- Extraction ----

std::int64_t TamanhoEsperado(std::span<const std::uint8_t> recurso) {
  if (recurso.size() < 8) throw std::runtime_error("recurso menor que o cabeçalho");
  std::uint64_t n = 0;
  for (int i = 7; i >= 0; --i) n = (n << 8) | recurso[i];
  const auto tamanho = static_cast<std::int64_t>(n);
  if (tamanho <= 0) throw std::runtime_error("tamanho inválido no cabeçalho");
  return tamanho;
}

std::vector<std::uint8_t> Inflar(std::span<const std::uint8_t> z, std::int64_t tamanho) {
  std::string motivo;
  auto saida = TGzip::DescomprimirZlib(z.data(), z.size(), static_cast<std::size_t>(tamanho), &motivo);
  if (!saida) throw std::runtime_error(motivo);
  return std::move(*saida);
}

bool ArquivoPronto(const fs::path& caminho, std::int64_t tamanho) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(caminho, ec)) &&
         static_cast<std::int64_t>(fs::file_size(caminho, ec)) == tamanho && !ec && ProtegidoDeOutrosUsuarios(caminho);
}

constexpr const char* kSufixoTemporario = ".novo-";

// A start killed while writing (power cut, kill -9) leaves its temporary file, as large as
// the library; the next start that writes the library removes it.
void ExcluirTemporariosAntigos(const fs::path& caminho) {
  const std::string prefixo = caminho.filename().string() + kSufixoTemporario;
  std::error_code ec;
  std::vector<fs::path> restos;
  for (fs::directory_iterator it(caminho.parent_path(), ec), fim; !ec && it != fim; it.increment(ec))
    if (it->path().filename().string().rfind(prefixo, 0) == 0 && it->is_regular_file(ec) && !it->is_symlink(ec))
      restos.push_back(it->path());
  for (const auto& r : restos) fs::remove(r, ec);
}

// Written beside the target and renamed over it: a process that still has the old library
// mapped keeps its copy intact, and an interrupted write never leaves a truncated library
// under the real name.
void Salvar(const fs::path& caminho, const std::vector<std::uint8_t>& dados) {
  ExcluirTemporariosAntigos(caminho);
  const fs::path temp = caminho.string() + kSufixoTemporario + std::to_string(std::random_device{}());
  {
    std::ofstream saida(temp, std::ios::binary | std::ios::trunc);
    saida.write(reinterpret_cast<const char*>(dados.data()), static_cast<std::streamsize>(dados.size()));
    saida.flush();
    if (!saida) {
      std::error_code ec;
      fs::remove(temp, ec);
      throw std::runtime_error("não foi possível gravar " + temp.string());
    }
  }
  fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::others_read);
  std::error_code ec;
  fs::rename(temp, caminho, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw std::runtime_error("não foi possível substituir " + caminho.string());
  }
}

bool Extrair(const TAmbientePartida& amb, const std::string& nome, const fs::path& caminho) {
  const auto recurso = amb.Recurso ? amb.Recurso(nome) : std::nullopt;
  if (!recurso) {
    Registrar(amb, "recurso " + nome + " ausente neste exe");
    return false;
  }
  bool pronto = false;
  try {
    const std::int64_t tamanho = TamanhoEsperado(*recurso);
    if (!ArquivoPronto(caminho, tamanho)) {
      fs::create_directories(caminho.parent_path());
      if (!ProtegidoDeOutrosUsuarios(caminho.parent_path() / "."))
        throw std::runtime_error("a pasta " + caminho.parent_path().string() +
                                 " pode ser alterada por outros usuários");
      Salvar(caminho, Inflar(recurso->subspan(8), tamanho));
    }
    pronto = ArquivoPronto(caminho, tamanho);
  } catch (const std::exception& e) {
    Registrar(amb, "não consegui extrair " + nome + " para " + caminho.string() + ": " + e.what());
  }
  if (!pronto) Registrar(amb, "falhou a extração para " + caminho.string());
  return pronto;
}

bool Carregar(const TAmbientePartida& amb, const fs::path& caminho) {
  std::string erro;
  if (amb.Carregar && amb.Carregar(caminho, erro)) return true;
  Registrar(amb, "dlopen falhou em " + caminho.string() + " (" + erro + ")");
  return false;
}

}  // namespace

// ---- TPartidaSkia ----

fs::path TPartidaSkia::CaminhoDaBiblioteca(const std::string& base, const std::string& variante) {
  return fs::path(base) / kPastaProduto / "skia" / variante / kNomeBibliotecaMotor;
}

bool TPartidaSkia::Preparar() {
  try {
    return Preparar(TAmbientePartida::DoSistema());
  } catch (...) {
    return false;  // the environment itself could not be read: start without the engine
  }
}

bool TPartidaSkia::Preparar(const TAmbientePartida& amb) {
  try {
    const bool recente = amb.Windows8OuPosterior;
    const std::string nome = recente ? "SKMOTOR" : "SKMOTOR_WIN7";
    const std::string variante = recente ? "x86" : "x86-win7";
    for (const std::string& base : amb.Bases) {
      if (base.empty()) continue;
      const fs::path caminho = CaminhoDaBiblioteca(base, variante);
      if (Extrair(amb, nome, caminho) && Carregar(amb, caminho)) return true;
    }
    Registrar(amb, std::string(kNomeBibliotecaMotor) + " (" + variante + ") não ficou pronta; Linux " +
                       std::to_string(amb.Maior) + "." + std::to_string(amb.Menor) + " build " +
                       std::to_string(amb.Build));
    GravarLog(amb);
  } catch (const std::exception& e) {
    try {
      Registrar(amb, std::string("erro na partida: ") + e.what());
      GravarLog(amb);
    } catch (...) {
    }
  } catch (...) {
  }
  return false;
}

void TPartidaSkia::Liberar() { LogGlobal().reset(); }

std::vector<std::string> TPartidaSkia::Log() { return LogGlobal() ? *LogGlobal() : std::vector<std::string>{}; }

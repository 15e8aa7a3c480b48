#pragma once
// Helpers for tests that run the family's test programs under Wine: where the programs
// and Wine are, a quiet Wine environment, and a guard that kills whatever the test
// started from its folder, whatever the outcome.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "comum/Aguardar.h"
#include "comum/FaltaFerramenta.h"
#include "plataforma/Processos.h"

namespace wine_de_teste {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline fs::path PastaDosProgramas() { return fs::path(ORBANTA_BUILD) / "programas-familia"; }

// Empty when the test cannot run here; otherwise the reason is empty and Wine's
// environment is set (the prefix the test command prepared, or build/wine).
inline std::string PrepararWine() {
  if (std::system("command -v wine >/dev/null 2>&1") != 0) return "wine não está instalado";
  if (!fs::exists(PastaDosProgramas() / "Estoque.exe")) return "programas da família não gerados (falta mingw-w64)";
  setenv("WINEPREFIX", (fs::path(ORBANTA_BUILD) / "wine").c_str(), 0);
  setenv("WINEDEBUG", "-all", 0);
  setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 0);
  return {};
}

// Processes whose program lies in APasta (their image path, as the platform layer maps it).
inline std::vector<TIdProcesso> ProcessosDaPasta(const fs::path& APasta) {
  std::vector<TIdProcesso> ids;
  const std::string prefixo = fs::weakly_canonical(APasta).string() + "/";
  if (auto lista = InstantaneoDeProcessos())
    for (const auto& p : *lista) {
      const std::string imagem = CaminhoDaImagem(p.Id).string();
      if (imagem.compare(0, prefixo.size(), prefixo) == 0) ids.push_back(p.Id);
    }
  return ids;
}

inline std::vector<TIdProcesso> ProcessosDoPrograma(const fs::path& APrograma) {
  std::vector<TIdProcesso> ids;
  const fs::path alvo = fs::weakly_canonical(APrograma);
  if (auto lista = InstantaneoDeProcessos())
    for (const auto& p : *lista)
      if (CaminhoDaImagem(p.Id) == alvo) ids.push_back(p.Id);
  return ids;
}

// Waits until a program runs (the first Wine start of a prefix can take many seconds);
// the limit is a watchdog against hanging, not a measurement.
inline std::vector<TIdProcesso> EsperarPrograma(const fs::path& APrograma, std::chrono::seconds ALimite = 90s) {
  std::vector<TIdProcesso> ids;
  AguardarAte([&] { return !(ids = ProcessosDoPrograma(APrograma)).empty(); }, ALimite, 100ms);
  return ids;
}

inline void MatarProcessosDaPasta(const fs::path& APasta) {
  for (TIdProcesso id : ProcessosDaPasta(APasta))
    if (auto p = TProcessoAberto::Abrir(id)) {
      p->Terminar();
      p->EsperarFim(5000ms);
    }
}

// Processes on their way to run a program of APasta: Debian's wine command is a shell
// script, and until it execs Wine's loader the process's image is the shell, which only its
// arguments tie to the program. From the loader on, ProcessosDaPasta sees it.
inline std::vector<TIdProcesso> ProcessosIniciandoDaPasta(const fs::path& APasta) {
  std::vector<TIdProcesso> ids;
  const std::string prefixo = fs::weakly_canonical(APasta).string() + "/";
  if (auto lista = InstantaneoDeProcessos())
    for (const auto& p : *lista) {
      std::ifstream linha("/proc/" + std::to_string(p.Id) + "/cmdline", std::ios::binary);
      for (std::string argumento; std::getline(linha, argumento, '\0');)
        if (argumento.compare(0, prefixo.size(), prefixo) == 0) {
          ids.push_back(p.Id);
          break;
        }
    }
  return ids;
}

// Kills every process of the folder, those still starting under Wine included, until none
// is left. A program started by a process that has already returned (the updater reopening
// the programs it closed) exists from its exec on, so once the folder shows none, none is
// coming. The limit is a watchdog against a process that will not die.
inline bool EncerrarTudoDaPasta(const fs::path& APasta, std::chrono::seconds ALimite = 30s) {
  std::vector<TIdProcesso> ids;
  const auto nenhum = [&] {
    ids = ProcessosDaPasta(APasta);
    const auto iniciando = ProcessosIniciandoDaPasta(APasta);
    ids.insert(ids.end(), iniciando.begin(), iniciando.end());
    return ids.empty();
  };
  const auto matar = [&] {
    for (TIdProcesso id : ids)
      if (auto p = TProcessoAberto::Abrir(id)) {
        p->Terminar();
        p->EsperarFim(5000ms);
      }
  };
  return AguardarAte(nenhum, ALimite, matar);
}

// Kills what runs from the folder and removes it when the test ends.
class TPastaComProgramas {
public:
  TPastaComProgramas() {
    char modelo[] = "/tmp/orbanta-wine-XXXXXX";
    FPasta = fs::path(mkdtemp(modelo)) / "loja com espaço";
    fs::create_directories(FPasta);
  }
  ~TPastaComProgramas() {
    MatarProcessosDaPasta(FPasta);
    std::error_code ec;
    fs::remove_all(FPasta.parent_path(), ec);
  }
  const fs::path& Pasta() const { return FPasta; }
  fs::path Copiar(const std::string& ANome, const std::string& ADestino = "") const {
    const fs::path destino = FPasta / (ADestino.empty() ? ANome : ADestino);
    fs::copy_file(PastaDosProgramas() / ANome, destino, fs::copy_options::overwrite_existing);
    return destino;
  }

private:
  fs::path FPasta;
};

}  // namespace wine_de_teste

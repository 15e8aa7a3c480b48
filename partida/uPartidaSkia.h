// Start-up of the graphics engine: the engine library travels compressed inside the
// executable, is extracted to a per-machine folder and loaded by full path before anything
// draws. Nothing here raises; a failure leaves "partida.log" behind and the engine unavailable.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/motor/Biblioteca.h"

// What the start-up asks of the system, so that tests can answer instead of it.
struct TAmbientePartida {
  // "Windows 8 or later": always true on Linux; the other branch exists for that answer.
  bool Windows8OuPosterior = true;
  // The system for the failure line: its name ("Windows", "Linux") and its version's major,
  // minor and build numbers.
  std::string NomeDoSistema = "Windows";
  unsigned Maior = 0, Menor = 0, Build = 0;
  // The embedded resource of that name, or nothing.
  std::function<std::optional<std::span<const std::uint8_t>>(std::string_view)> Recurso;
  // The candidate base folders in order ("ProgramData", "LOCALAPPDATA", "TEMP"); an empty
  // entry is skipped.
  std::vector<std::string> Bases;
  // Loads a library by full path; on failure says why.
  std::function<bool(const std::filesystem::path&, TErroDeCarga&)> Carregar;
  // Local time of the log lines, "hh:nn:ss.zzz".
  std::function<std::string()> Hora;

  // The real system: resources of this executable, the environment, the dynamic loader.
  static TAmbientePartida DoSistema();
};

class TPartidaSkia {
public:
  TPartidaSkia() = delete;

  // Extracts and loads the engine library; true when it was loaded. Never raises.
  static bool Preparar();
  static bool Preparar(const TAmbientePartida& AAmbiente);
  // Frees the in-memory log. The loaded library stays loaded.
  static void Liberar();
  // The lines gathered so far (the log is written to disk only on failure).
  static std::vector<std::string> Log();

  // Path of the library in one candidate base folder.
  static std::filesystem::path CaminhoDaBiblioteca(const std::string& ABase, const std::string& AVariante);
};

// The engine for the life of the process: prepared when this is made, before any window, and
// the start-up log freed (Liberar) when it goes, at the end of main. When the engine did not
// load, what the start-up gathered is kept here so the run's own log can say why the window
// drew nothing.
class TMotorDoProcesso {
public:
  TMotorDoProcesso();
  explicit TMotorDoProcesso(const TAmbientePartida& AAmbiente);
  ~TMotorDoProcesso();
  TMotorDoProcesso(const TMotorDoProcesso&) = delete;
  TMotorDoProcesso& operator=(const TMotorDoProcesso&) = delete;

  bool Pronto() const { return FPronto; }
  // The start-up's log lines when the engine did not load; empty when it did.
  const std::vector<std::string>& Falha() const { return FFalha; }

private:
  void Anotar(bool APronto);

  bool FPronto = false;
  std::vector<std::string> FFalha;
};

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

// What the start-up asks of the system, so that tests can answer instead of it.
struct TAmbientePartida {
  // "Windows 8 or later": always true on Linux; the other branch exists for that answer.
  bool Windows8OuPosterior = true;
  // Version of the system for the failure line: major, minor, build.
  unsigned Maior = 0, Menor = 0, Build = 0;
  // The embedded resource of that name, or nothing.
  std::function<std::optional<std::span<const std::uint8_t>>(std::string_view)> Recurso;
  // The candidate base folders in order ("ProgramData", "LOCALAPPDATA", "TEMP"); an empty
  // entry is skipped.
  std::vector<std::string> Bases;
  // Loads a library by full path; on failure fills the system's message.
  std::function<bool(const std::filesystem::path&, std::string&)> Carregar;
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
  static bool Preparar(const TAmbientePartida& ambiente);
  // Frees the in-memory log. The loaded library stays loaded.
  static void Liberar();
  // The lines gathered so far (the log is written to disk only on failure).
  static std::vector<std::string> Log();

  // Path of the library in one candidate base folder.
  static std::filesystem::path CaminhoDaBiblioteca(const std::string& base, const std::string& variante);
};

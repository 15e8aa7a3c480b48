// The real answers of the system for the engine start-up.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "partida/uPartidaSkia.h"
#include "plataforma/Recursos.h"
#include "plataforma/motor/Biblioteca.h"

namespace {

std::string HoraLocal() {
  const auto agora = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(agora);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count() % 1000;
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

// FIXME: read through the platform's environment layer (with its Linux stand-ins for unset
// variables) and its system description once they are available.
std::string Variavel(const char* nome, const char* alternativa, const char* sobHome) {
  if (const char* v = std::getenv(nome); v && *v) return v;
  if (const char* v = std::getenv(alternativa); v && *v) return v;
  if (!sobHome) return "/tmp";
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) + sobHome : std::string();
}

}  // namespace

TAmbientePartida TAmbientePartida::DoSistema() {
  TAmbientePartida a;
  a.Recurso = [](std::string_view nome) { return ProcurarRecurso(nome); };
  a.Bases = {Variavel("ProgramData", "XDG_STATE_HOME", "/.local/state"),
             Variavel("LOCALAPPDATA", "XDG_DATA_HOME", "/.local/share"), Variavel("TEMP", "TMPDIR", nullptr)};
  a.Carregar = CarregarBiblioteca;
  a.Hora = HoraLocal;
  return a;
}

// The real answers of the system for the engine start-up.
#include <chrono>
#include <cstdio>
#include <ctime>

#include "partida/uPartidaSkia.h"
#include "plataforma/Ambiente.h"
#include "plataforma/FormatoDataHora.h"
#include "plataforma/Recursos.h"
#include "plataforma/SistemaOperacional.h"
#include "plataforma/motor/Biblioteca.h"

namespace {

std::string HoraLocal() {
  const auto agora = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(agora);
  // The milliseconds within the current second: 1234567 ms since the epoch gives 567, printed as
  // the ".zzz" part.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count() % 1000;
  std::tm tm{};
  localtime_r(&t, &tm);
  return FormatarData("hh:nn:ss.zzz", tm, static_cast<int>(ms));
}

}  // namespace

TAmbientePartida TAmbientePartida::DoSistema() {
  TAmbientePartida a;
  a.Recurso = [](std::string_view ANome) { return ProcurarRecurso(ANome); };
  // Preparar tries these bases in this order and stops at the first where extraction and loading
  // both succeed.
  a.Bases = {TAmbiente::ProgramData(), TAmbiente::LocalAppData(), TAmbiente::Temp()};
  const TInfoSistema info = TSistemaOperacional::Info();
  a.Windows8OuPosterior = info.Windows8OuPosterior;
  // NomeDoSistema keeps its default "Windows" on this branch.
  if (info.Windows) {
    a.Maior = info.Maior, a.Menor = info.Menor, a.Build = info.Build;
  } else {
    // The kernel release ("6.1.0-28-amd64") stands for the version numbers.
    a.NomeDoSistema = "Linux";
    // "6.1.0-28-amd64" yields 6, 1 and 0; a field sscanf cannot read keeps its zero default.
    std::sscanf(info.Kernel.c_str(), "%u.%u.%u", &a.Maior, &a.Menor, &a.Build);
  }
  a.Carregar = CarregarBiblioteca;
  // Each log line calls this, so every line gets its own timestamp.
  a.Hora = HoraLocal;
  return a;
}

// Vardeon.Controles.Censo: a diagnostic census of the messages the user-interface thread takes from its queue, of the
// paint messages each window receives and of named events ("marks") that controls record while
// it runs. It exists to find repaint storms in the custom-drawn controls: a developer starts it,
// reproduces the problem and reads the report. Nothing starts it on its own, and every call
// site asks Ativo() first, so while it is off it costs one test.
#pragma once
#include <cstdint>
#include <string>

#include "plataforma/janelas/Mensagens.h"

class TCensoMensagensC {
public:
  TCensoMensagensC() = delete;

  // Clears the counts and starts counting on the calling thread's loop (one hook at most).
  static void Iniciar();
  // Stops counting; what was counted stays readable.
  static void Parar();
  static void Zerar();
  static bool Ativo();

  static std::int64_t Total();
  static std::int64_t Contagem(std::uint32_t AMsg);
  static std::int64_t PinturasDe(TAlca AJanela);
  static void Marcar(const std::string& AEvento);
  static std::int64_t Marcas(const std::string& AEvento);

  // The report: totals, the Top message ids, paints per window and the Top marks.
  static std::string Relatorio(int ATop);
  // The name the report gives a message id.
  static std::string NomeDaMensagem(std::uint32_t AId);
};

// Vardeon.Controles.DespachanteRoda: the process's wheel and key dispatcher: the wheel goes to the registered
// scrollable control under the cursor, the innermost first, and on to an outer one when the inner one is at its end;
// global key hooks are tried newest first.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "plataforma/janelas/Controle.h"

class TScrollBoxC;

class TDespachanteRoda {
public:
  using TRolarRodaFunc = std::function<bool(int ADelta)>;
  using TTeclaGlobalFunc = std::function<bool(std::uint32_t ATecla)>;

  // Registration ignores a control already registered.
  static void Registrar(TControle* AControle, TRolarRodaFunc ARolar);
  static void Remover(TControle* AControle);
  static void RegistrarTecla(TControle* AControle, TTeclaGlobalFunc ATecla);
  static void RemoverTecla(TControle* AControle);
  // Scroll boxes that a drag anywhere inside scrolls.
  static void RegistrarArraste(TScrollBoxC* ACaixa);
  static void RemoverArraste(TScrollBoxC* ACaixa);
  // The registered box whose window is, or contains, that control (not its own bar), or none.
  static TScrollBoxC* CaixaDoGesto(const TControle* AControle);

  // A process-wide counter: while above 0 no drag-scroll of a box may start.
  static void Suspender();
  static void Retomar();
  static bool Suspenso();
  // The cursor's screen point and the wheel message's mk* flags (Shift, Ctrl, buttons) while a
  // wheel target runs.
  static TPonto PontoDaRoda();
  static std::uint32_t TeclasDaRoda();
  // Whether AM is the wheel message that the dispatcher offered to AControle, which declined
  // it: the window's own route that follows for the same notch must not ask it again.
  static bool JaRecusou(const TMensagem& AM, const TControle* AControle);

  ~TDespachanteRoda();
  TDespachanteRoda(const TDespachanteRoda&) = delete;
  TDespachanteRoda& operator=(const TDespachanteRoda&) = delete;

private:
  TDespachanteRoda();
  static TDespachanteRoda& Instancia();
  bool Gancho(TAlca AAlvo, TMensagem& AM);
  bool Roda(TAlca AAlvo, const TMensagem& AM);
  bool Tecla(const TMensagem& AM);
  bool Arraste(TAlca AAlvo, const TMensagem& AM);

  struct TAlvoRoda {
    TControle* Controle;
    TRolarRodaFunc Rolar;
  };
  struct TAlvoTecla {
    TControle* Controle;
    TTeclaGlobalFunc Tecla;
  };
  std::vector<TAlvoRoda> FRodas;
  std::vector<TAlvoTecla> FTeclas;
  std::vector<TScrollBoxC*> FCaixas;
  TScrollBoxC* FCaixaGesto = nullptr;
  int FGestoYIni = 0, FGestoPosIni = 0;
  bool FGestoRolando = false;
  std::uint32_t FGancho = 0;
  std::uint32_t FTeclasDaRoda = 0;
  // The last wheel message that every target declined, and the targets asked about it.
  const TMensagem* FRodaRecusada = nullptr;
  TMensagem FCopiaRecusada;
  std::vector<const TControle*> FRecusaram;
};

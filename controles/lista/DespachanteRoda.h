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
  using TRolarRodaFunc = std::function<bool(int delta)>;
  using TTeclaGlobalFunc = std::function<bool(std::uint32_t tecla)>;

  // Registration ignores a control already registered.
  static void Registrar(TControle* controle, TRolarRodaFunc rolar);
  static void Remover(TControle* controle);
  static void RegistrarTecla(TControle* controle, TTeclaGlobalFunc tecla);
  static void RemoverTecla(TControle* controle);
  // Scroll boxes that a drag anywhere inside scrolls.
  static void RegistrarArraste(TScrollBoxC* caixa);
  static void RemoverArraste(TScrollBoxC* caixa);
  // The registered box whose window is, or contains, that control (not its own bar), or none.
  static TScrollBoxC* CaixaDoGesto(const TControle* controle);

  // A process-wide counter: while above 0 no drag-scroll of a box may start.
  static void Suspender();
  static void Retomar();
  static bool Suspenso();
  // The cursor's screen point while a wheel target runs.
  static TPonto PontoDaRoda();

  ~TDespachanteRoda();
  TDespachanteRoda(const TDespachanteRoda&) = delete;
  TDespachanteRoda& operator=(const TDespachanteRoda&) = delete;

private:
  TDespachanteRoda();
  static TDespachanteRoda& Instancia();
  bool Gancho(TAlca alvo, TMensagem& m);
  bool Roda(TAlca alvo, const TMensagem& m);
  bool Tecla(const TMensagem& m);
  bool Arraste(TAlca alvo, const TMensagem& m);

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
};

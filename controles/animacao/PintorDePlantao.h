// Vardeon.Animacao: the painter thread that keeps the animated controls moving while the
// user-interface thread is busy.
//
// The updater does its network probes, extraction and process control synchronously on the
// user-interface thread. While that thread is stalled, the painter thread draws every
// registered animation into a click-through overlay laid exactly over the control; when the
// thread shows life again the overlay is withdrawn once the control has painted itself (or
// after a short grace period), so the hand-back shows no jump.
#pragma once
#include <cstdint>
#include <memory>

#include "plataforma/janelas/Cores.h"
#include "plataforma/janelas/Geometria.h"
#include "plataforma/motor/Motor.h"

// Without a sign of life for longer than this the user-interface thread counts as stalled.
inline constexpr std::int64_t kParadaMs = 120;
// The overlay stays at most this long after the thread came back, until the control painted.
inline constexpr std::int64_t kDevolucaoMs = 250;
// The painter thread's pace while tickets exist.
inline constexpr std::int64_t kQuadroPlantaoMs = 33;

// Paints one frame of an animation into R (starting at 0,0) of an engine canvas. Called on
// the painter thread: it holds everything it needs and never changes after creation, except
// for state only that thread touches. Text it lays out goes through the painter thread's own
// layout context.
class IQuadroDePlantaoC {
public:
  virtual ~IQuadroDePlantaoC() = default;
  virtual void Desenhar(motor::TSuperficie& ACt, const TRetangulo& AR, std::int64_t AAgora) = 0;
};
using TQuadroPtr = std::shared_ptr<IQuadroDePlantaoC>;

struct TFichaInternaC;
class TControle;

// The X id of the shown top-level window a control is on, or 0 while its form has none: the
// window a ticket's overlay goes over.
unsigned long JanelaDoPlantao(const TControle& AC);

// A control's registration with the painter thread, while it animates. The painter thread
// frees the shared part once this is released.
class TFichaDePlantaoC {
public:
  TFichaDePlantaoC();
  ~TFichaDePlantaoC();
  TFichaDePlantaoC(const TFichaDePlantaoC&) = delete;
  TFichaDePlantaoC& operator=(const TFichaDePlantaoC&) = delete;

  // After every paint: the top-level window (its X id, 0 while it has none), the area drawn
  // in that window's client coordinates, the background and the frame painter. The painter
  // object should be replaced only when its parameters change.
  void Atualizar(unsigned long AAlvo, const TRetangulo& AArea, TCor AFundo, TQuadroPtr AQuadro);
  // Whether the control shows: false while it or any ancestor is hidden. The control's area
  // is not a window of its own that the system would hide with its parent, so the control
  // tells the painter whenever that changes (and at the ticket's creation).
  void DefinirMostrando(bool AMostrando);
  bool Vazia() const { return FInterna == nullptr; }

private:
  TFichaInternaC* FInterna = nullptr;
};

// State of the painter, for tests: whether its thread runs, how many tickets it holds, how
// many overlays are on screen, how many overlay frames it painted and how many overlay windows
// it made since the start.
struct TEstadoPlantao {
  bool Rodando = false;
  int Fichas = 0;
  int NaTela = 0;
  std::uint64_t Quadros = 0;
  std::uint64_t Janelas = 0;
};
TEstadoPlantao EstadoPlantao();

// Stops the painter thread and frees its overlays (module end; also for tests that need a
// fresh painter). New tickets start it again unless `definitivo`.
void EncerrarPlantao(bool ADefinitivo = false);

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plataforma/janelas/Bitmap32.h"
#include "plataforma/janelas/Geometria.h"

class TFormulario;

// The display's top-level window behind a form. The form composes everything into its
// buffer; the native window shows it, reports input and obeys the window-manager requests.
// Input comes back through the form's Entrada* operations.
class TJanelaNativa {
public:
  // The window for a form, or none when there is no display.
  static std::unique_ptr<TJanelaNativa> Criar(TFormulario& AForm);
  virtual ~TJanelaNativa() = default;

  virtual void Mostrar() = 0;
  virtual void Ocultar() = 0;
  virtual void Minimizar() = 0;
  virtual void Maximizar(bool AMaximizar) = 0;
  virtual void DefinirTitulo(const std::string& ATitulo) = 0;
  virtual void DefinirNoTopo(bool ANoTopo) = 0;
  virtual void DefinirSemBorda(bool ASemBorda) = 0;
  // Position of the client area on the screen, and size of the client area.
  virtual void DefinirLimites(const TRetangulo& ATela) = 0;
  // Copies the given areas of the form's buffer to the screen.
  virtual void Apresentar(const TBitmap32& ABuffer, const std::vector<TRetangulo>& AAreas) = 0;
  // Starts moving (or resizing, with an edge ht* value) the window by the mouse: through the
  // window manager when one runs, else by following the pointer until the button is released.
  virtual void IniciarMovimento(int AAcerto) = 0;
  virtual void CapturarPonteiro(bool ACapturar) = 0;
  // The pointer's shape over the window (a TCursor value).
  virtual void DefinirCursor(int ACursor) = 0;
  // The window's icon at several sizes, for task bars and window switchers (premultiplied
  // buffers, as everything we paint); an empty list removes it.
  virtual void DefinirIcones(const std::vector<std::unique_ptr<TBitmap32>>& AIcones) = 0;
  // Identifier of the window on the display (an X window id), for tests and overlays.
  virtual unsigned long Identificador() const = 0;
  // Whether the window draws a drop shadow in a margin around the client area (decided when it
  // is made: the form asked for one and a compositing manager runs).
  virtual bool ComSombra() const = 0;
};

// Facts about the screen the forms live on.
struct TTela {
  static bool DisponivelDisplay();
  static TTamanho Tamanho();
  // The part of the screen not taken by panels (the whole screen without a window manager).
  static TRetangulo AreaDeTrabalho();
  // The desktop's dots per inch: the Xft.dpi of the display's X resources, which desktop
  // environments set for high-density screens; 96 when unset, unreadable or without a display.
  static int Dpi();
  static TPonto PosicaoDoCursor();
  // Whether a compositing manager blends translucent windows on the screen (otherwise an
  // overlay's pixels show as they are); false without a display.
  static bool ComposicaoAtiva();
  // Whether a key (vk* code) is held down right now, asked of the display (the state a drag
  // polls for Escape); false without a display.
  static bool TeclaPressionada(std::uint32_t ATecla);
  // A cursor for the whole screen while not crDefault (drags); forms show it over any control.
  static int CursorDaTela();
  static void SetCursorDaTela(int ACursor);
};

// The Xft.dpi of an X resource database text ("Xft.dpi:\t192"), rounded; padrao when the
// resource is missing or out of any plausible range.
int DpiDosRecursos(const std::string& ARecursos, int APadrao = 96);

#pragma once
#include <memory>
#include <string>

#include "plataforma/janelas/Geometria.h"
#include "plataforma/janelas/JanelaSobreposta.h"
#include "plataforma/janelas/Temporizador.h"

// The pointer's tip: one line of text in a small box near the pointer, shown once the pointer
// has rested on a control for a moment and gone when it leaves. The box is a click-through
// overlay kept above the other windows, so it never takes the pointer from the control under
// it. Without a display nothing is shown.
class TDica {
public:
  // How long the pointer rests before the tip shows.
  static constexpr unsigned kAtrasoMs = 500;

  TDica();
  ~TDica();
  TDica(const TDica&) = delete;
  TDica& operator=(const TDica&) = delete;

  // Starts the wait; when it ends, the text shows below the pointer's position of that moment.
  void Agendar(const std::string& ATexto);
  // Hides the tip, or cancels the wait.
  void Ocultar();
  bool Visivel() const { return FJanela && FJanela->NaTela(); }
  bool Aguardando() const { return FTimer.Enabled(); }
  const std::string& Texto() const { return FTexto; }
  // The tip's area on the screen while it is shown.
  TRetangulo Area() const { return FArea; }

private:
  void Mostrar();
  TTemporizador FTimer;
  std::string FTexto;
  std::unique_ptr<TJanelaSobreposta> FJanela;
  TRetangulo FArea;
};

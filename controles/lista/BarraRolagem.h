// Vardeon.Controles.ScrollBox: the overlay scroll bar of the scroll box.
#pragma once
#include <string>

#include "controles/base/ControleBase.h"
#include "plataforma/janelas/Temporizador.h"

class TScrollBoxC;

// The overlay bar of a scroll box: opaque, anchored to the box's right edge.
class TBarraRolagemC : public TControleJanelaC {
public:
  // CriarPara: the bar of that box.
  TBarraRolagemC(TComponente* ADono, TScrollBoxC* ACaixa);
  std::string NomeDaClasse() const override { return "TBarraRolagemC"; }
  // Shows the thumb and, when the box hides an idle bar, arms the 1200 ms timer.
  void Acordar();
  void Reposicionar();
  bool PolegarVisivel() const { return FVisivelAgora; }
  bool Arrastando() const { return FArrastando; }
  TRetangulo RetanguloPolegar() const;
  // The hide timer's tick (tests call it as their clock).
  void Sumir();

protected:
  void Paint() override;
  void MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void MouseMove(TShiftState AS, int AX, int AY) override;
  void MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void MouseEnter() override;
  void MouseLeave() override;

private:
  TRetangulo Trilha() const;
  TScrollBoxC* FCaixa;
  bool FHover = false;
  bool FArrastando = false;
  int FOrigemArraste = 0, FPosicaoOrigem = 0;
  TTemporizador FTimerSumir;
  bool FVisivelAgora = true;
};

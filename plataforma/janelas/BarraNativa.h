// The window system's own vertical scroll bar, for a container that asks for the native look
// instead of drawing its own. X11 has no such bar: this platform draws the classic one (arrow
// buttons at both ends, a flat track, a raised thumb) and works it with the mouse.
#pragma once
#include <functional>
#include <string>

#include "plataforma/janelas/ControleComJanela.h"

class TBarraNativa : public TControleComJanela {
public:
  explicit TBarraNativa(TComponente* ADono);
  std::string NomeDaClasse() const override { return "TBarraNativa"; }

  // The bar's width at a zoom factor: the system's metric at 1.0, scaled and rounded.
  static int LarguraPara(double AFator);

  // The scrolled extent: positions run over [0, AAlcance]; a page is APagina pixels (the
  // container's visible height) and an arrow steps APasso pixels.
  void Definir(int AAlcance, int APagina, int APosicao, int APasso);
  int Alcance() const { return FAlcance; }
  int Pagina() const { return FPagina; }
  int Posicao() const { return FPosicao; }
  int Passo() const { return FPasso; }

  // Parts in client coordinates; the thumb is empty when there is nothing to scroll or no
  // room for it.
  TRetangulo SetaAcima() const;
  TRetangulo SetaAbaixo() const;
  TRetangulo Trilha() const;
  TRetangulo Polegar() const;
  bool Arrastando() const { return FArrastando; }

  // The bar asks its container to go to a position (not clamped: the container clamps and
  // answers with Definir).
  std::function<void(TBarraNativa*, int APosicao)> OnRolar;

protected:
  void Paint() override;
  void MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void MouseMove(TShiftState AS, int AX, int AY) override;
  void MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;

private:
  void Pedir(int APosicao);
  int FAlcance = 0, FPagina = 0, FPosicao = 0, FPasso = 1;
  bool FArrastando = false;
  int FOrigemArraste = 0, FPosicaoOrigem = 0;
};

// A scroll box for ordinary child controls: its children move by the vertical position, and a
// thin overlay bar (a child window at its right edge) shows and drives it. The wheel scrolls
// it by lines, and a drag anywhere in it scrolls it through the wheel dispatcher.
#pragma once
#include <string>

#include "plataforma/janelas/Temporizador.h"
#include "src/controles/Vardeon.Controles.Base.h"

enum TEstiloBarraC { ebNativa, ebVardeon };

class TScrollBoxC;

// The overlay bar of a scroll box: opaque, anchored to the box's right edge.
class TBarraRolagemC : public TControleJanelaC {
public:
  // CriarPara: the bar of that box.
  TBarraRolagemC(TComponente* dono, TScrollBoxC* caixa);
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
  void MouseDown(TBotaoMouse b, TShiftState s, int x, int y) override;
  void MouseMove(TShiftState s, int x, int y) override;
  void MouseUp(TBotaoMouse b, TShiftState s, int x, int y) override;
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

// FIXME: this platform has no native scroll bar, so ebNativa shows no bar at all.
class TScrollBoxC : public TControleJanelaC {
public:
  explicit TScrollBoxC(TComponente* dono);
  ~TScrollBoxC() override;
  std::string NomeDaClasse() const override { return "TScrollBoxC"; }

  int LinhasPorGiro() const { return FLinhasPorGiro; }
  void SetLinhasPorGiro(int v) { FLinhasPorGiro = v; }
  bool RolarComRoda() const { return FRolarComRoda; }
  void SetRolarComRoda(bool v) { FRolarComRoda = v; }
  bool RolarPorArraste() const { return FRolarPorArraste; }
  void SetRolarPorArraste(bool v) { FRolarPorArraste = v; }
  TEstiloBarraC EstiloBarra() const { return FEstiloBarra; }
  void SetEstiloBarra(TEstiloBarraC v);
  int LarguraBarra() const { return FLarguraBarra; }
  void SetLarguraBarra(int v);  // -1 (the theme's) or at least 4
  int LarguraBarraEfetiva() const;
  bool OcultarBarraParada() const { return FOcultarBarraParada; }
  void SetOcultarBarraParada(bool v);
  TBarraRolagemC* Barra() const { return FBarra; }

  // The vertical position, the extent of the children, and how far it can scroll.
  int Posicao() const { return FPosicao; }
  int AlcanceVertical() const;
  int AlcanceTotal() const { return std::max(0, AlcanceVertical() - ClientHeight()); }
  // Pixels per line of the wheel.
  int Incremento() const { return 8; }
  bool RolarLinhas(int passos);
  void IrPara(int posicao);
  void AtualizarBarra();
  std::string DiagnosticoBarra() const;

protected:
  bool DoMouseWheel(TShiftState shift, int delta, TPonto pontoTela) override;
  void Resize() override;
  void InserirControle(TControle* c) override;

private:
  int FLinhasPorGiro = 3;
  bool FRolarComRoda = true;
  bool FRolarPorArraste = true;
  TEstiloBarraC FEstiloBarra = ebVardeon;
  int FLarguraBarra = -1;
  bool FOcultarBarraParada = false;
  int FPosicao = 0;
  TBarraRolagemC* FBarra = nullptr;
};

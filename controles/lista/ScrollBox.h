// Vardeon.Controles.ScrollBox: a scroll box for ordinary child controls: its children move by the vertical position,
// and a thin overlay bar (a child window at its right edge) shows and drives it. The wheel scrolls it by lines, and a
// drag anywhere in it scrolls it through the wheel dispatcher. With the native style the platform's own bar
// takes the overlay's place.
#pragma once
#include <string>

#include "controles/base/ControleBase.h"
#include "controles/base/ParticipantesDoZoom.h"
#include "controles/lista/BarraRolagem.h"
#include "plataforma/janelas/BarraNativa.h"
#include "plataforma/janelas/Temporizador.h"

enum TEstiloBarraC { ebNativa, ebVardeon };

class TScrollBoxC : public TControleJanelaC, public IContainerRolavelC {
public:
  explicit TScrollBoxC(TComponente* ADono);
  ~TScrollBoxC() override;
  std::string NomeDaClasse() const override { return "TScrollBoxC"; }

  int LinhasPorGiro() const { return FLinhasPorGiro; }
  void SetLinhasPorGiro(int AV) { FLinhasPorGiro = AV; }
  bool RolarComRoda() const { return FRolarComRoda; }
  void SetRolarComRoda(bool AV) { FRolarComRoda = AV; }
  bool RolarPorArraste() const { return FRolarPorArraste; }
  void SetRolarPorArraste(bool AV) { FRolarPorArraste = AV; }
  TEstiloBarraC EstiloBarra() const { return FEstiloBarra; }
  void SetEstiloBarra(TEstiloBarraC AV);
  int LarguraBarra() const { return FLarguraBarra; }
  void SetLarguraBarra(int AV);  // -1 (the theme's) or at least 4
  int LarguraBarraEfetiva() const;
  bool OcultarBarraParada() const { return FOcultarBarraParada; }
  void SetOcultarBarraParada(bool AV);
  TBarraRolagemC* Barra() const { return FBarra; }
  // The platform's bar, shown instead of the overlay with ebNativa while there is something to scroll.
  TBarraNativa* BarraNativa() const { return FBarraNativa; }
  // Whether AControle is one of the box's bars or inside one: the bars' own gestures are not
  // the content's.
  bool NaBarra(const TControle* AControle) const {
    for (; AControle && AControle != this; AControle = AControle->Parent())
      if (EhBarra(AControle)) return true;
    return false;
  }

  // The vertical position, the extent of the children, and how far it can scroll.
  int Posicao() const { return FPosicao; }
  int AlcanceVertical() const;
  int AlcanceTotal() const { return std::max(0, AlcanceVertical() - ClientHeight()); }
  // Pixels per line of the wheel.
  int Incremento() const { return 8; }
  bool RolarLinhas(int APassos);
  void IrPara(int APosicao);
  TPonto PosicaoDeRolagem() const override { return {0, FPosicao}; }
  void RolarPara(TPonto APosicao) override { IrPara(APosicao.Y); }
  bool RolaComOConteudo(const TControle* AFilho) const override { return !EhBarra(AFilho); }
  void AtualizarBarra();
  std::string DiagnosticoBarra() const;
  // The native bar's width follows the new factor.
  void ChangeScale(int AM, int AD, bool AMudancaDeDpi) override;
  // The native bar takes its width off the client area while it shows, as the window system's
  // own bar does: children align and anchor beside it, never under it.
  TRetangulo ClientRect() const override;
  TRetangulo AreaDosFilhos() const override { return {0, 0, Width(), Height()}; }

protected:
  bool DoMouseWheel(TShiftState AShift, int ADelta, TPonto APontoTela) override;
  void Resize() override;
  void InserirControle(TControle* AC) override;
  void EscalarMedidas(int AM, int AD) override;

private:
  // The two bars are the box's own: they neither scroll nor count in the extent.
  bool EhBarra(const TControle* AC) const { return AC == FBarra || AC == FBarraNativa; }
  void PosicionarBarraNativa();
  int FLinhasPorGiro = 3;
  bool FRolarComRoda = true;
  bool FRolarPorArraste = true;
  TEstiloBarraC FEstiloBarra = ebVardeon;
  int FLarguraBarra = -1;
  bool FOcultarBarraParada = false;
  int FPosicao = 0;
  TBarraRolagemC* FBarra = nullptr;
  TBarraNativa* FBarraNativa = nullptr;
};

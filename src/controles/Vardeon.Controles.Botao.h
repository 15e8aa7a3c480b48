// The library's push button, as far as the toolbar's window buttons use it: an icon in the
// style's colours, a lighter square under the mouse, sunk one pixel while pressed.
#pragma once
#include <string>

#include "src/controles/Vardeon.Controles.Base.h"
#include "src/controles/Vardeon.Icones.h"

enum TEstiloBotaoC { ebPrimario, ebSecundario, ebSutil, ebSobreAcento, ebPerigo, ebPerigoSobreAcento, ebSutilSobreAcento };

// FIXME: only icon buttons are built: no caption layout beyond a centred text, no subtext,
// counter, keycaps, PNG glyphs, toggle groups, automatic width or elevation.
class TBotaoC : public TControleGraficoC {
 public:
  explicit TBotaoC(TComponente* dono);
  std::string NomeDaClasse() const override { return "TBotaoC"; }

  const std::string& Texto() const { return FTexto; }
  void SetTexto(const std::string& v);
  TEstiloBotaoC Estilo() const { return FEstilo; }
  void SetEstilo(TEstiloBotaoC v);
  TCor CorAcento() const { return FCorAcento; }
  void SetCorAcento(TCor v);
  TIconeC Icone() const { return FIcone; }
  void SetIcone(TIconeC v);
  double EscalaIcone() const { return FEscalaIcone; }
  void SetEscalaIcone(double v);
  // Corner radius; -1 takes the theme's button radius.
  int RaioCanto() const { return FRaioCanto; }
  void SetRaioCanto(int v);

  // Fill, border and text colours of the style in a visual state (clNone: not drawn).
  struct TCoresBotao {
    TCor Fundo, Borda, Texto;
  };
  TCoresBotao CoresDoEstilo(int estado) const;

 protected:
  void Paint() override;

 private:
  void Mudou();
  std::string FTexto;
  TEstiloBotaoC FEstilo = ebSecundario;
  TCor FCorAcento = clDefault;
  TIconeC FIcone = icNenhum;
  double FEscalaIcone = 1;
  int FRaioCanto = -1;
};

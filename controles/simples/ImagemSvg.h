// Vardeon.Controles.ImagemSvg: shows an SVG document (given as text) fitted into the control, keeping its proportions.
#pragma once
#include <optional>
#include <string>

#include "controles/base/ControleBase.h"
#include "plataforma/motor/Motor.h"

class TImagemSvgC : public TControleGraficoC {
public:
  explicit TImagemSvgC(TComponente* ADono);
  std::string NomeDaClasse() const override { return "TImagemSvgC"; }

  // The document's source text; an empty or unreadable one shows nothing.
  const std::string& Svg() const { return FFonte; }
  void SetSvg(const std::string& AV);
  bool Carregada() const { return FSvg.has_value(); }
  // Keep the document's proportions (centred) or stretch it over the control.
  bool Proporcional() const { return FProporcional; }
  void SetProporcional(bool AV);
  // The rectangle the document is drawn in.
  TRetangulo AreaDoDesenho() const;

protected:
  void Paint() override;

private:
  std::string FFonte;
  std::optional<motor::TSvg> FSvg;
  bool FProporcional = true;
};

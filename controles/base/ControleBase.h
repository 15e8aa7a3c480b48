// Vardeon.Controles.Base: the two bases of the library's controls (windowless and windowed) and
// the window-factor protocol they share.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "plataforma/AoSair.h"
#include "plataforma/Bytes.h"
#include "plataforma/dados/FonteDados.h"
#include "plataforma/janelas/ControleComJanela.h"
#include "plataforma/janelas/Formulario.h"

#include "controles/base/BufferPintura.h"
#include "controles/desenho/Desenho.h"

// ============================================================================================
// Window-factor protocol
// ============================================================================================
// The protocol's messages (CM_DEFINIRFATOR, CM_OBTERFATOR, CM_POSICIONAFILHOS, CM_LIMITESMUDARAM)
// and their accessors are in the registry of plataforma/janelas/Mensagens.h.

// Sends DefinirFator to every control below c (children, their children, ...).
void DefinirFatorNosFilhos(TControleComJanela* AC, std::intptr_t AMilesimos);
// Tells every ancestor form that c has just resized itself (unless loading or destroying).
void AvisarLimitesMudaram(TControle* AC);

// The behaviour both bases share: hover, press and visual state, the window factor around
// every message, and the rescaling hook. TBase is the platform's windowless or windowed
// control.
template <class TBase>
class TControleBaseC : public TBase {
public:
  explicit TControleBaseC(TComponente* ADono) : TBase(ADono) { this->SetOpaco(true); }

  // 0 normal, 1 hover, 2 pressed, 3 disabled.
  virtual int EstadoVisual() const {
    if (!this->Enabled()) return 3;
    if (FPressionado) return 2;
    return FHover ? 1 : 0;
  }
  bool Hover() const { return FHover; }
  bool Pressionado() const { return FPressionado; }
  // This control's zoom factor: its own when set, else the nearest ancestor's answer, else 1.
  double FatorJanela() const;
  double FatorProprio() const { return FFatorJanela; }

  void ChangeScale(int AM, int AD, bool AMudancaDeDpi) override;
  void ProcessarMensagem(TMensagem& AM) override;

protected:
  // Called whenever hover or press changes; the base repaints.
  virtual void AoMudarEstado() { this->Invalidate(); }
  // Rescales the control's own size properties (radii, paddings, font heights) by M/D.
  virtual void EscalarMedidas(int AM, int AD) {}
  // Whether entering and leaving repaint (the windowed base may turn it off).
  virtual bool RepintarNoHover() const { return true; }

  double FFatorJanela = 0;
  bool FHover = false;
  bool FPressionado = false;

private:
  void TratarMensagem(TMensagem& AM);
};

// The windowless base: painted on its parent's canvas.
class TControleGraficoC : public TControleBaseC<TControle> {
public:
  explicit TControleGraficoC(TComponente* ADono) : TControleBaseC<TControle>(ADono) {}
  std::string NomeDaClasse() const override { return "TControleGraficoC"; }

protected:
  // Runs `pintar` onto c the way the platform runs Paint (c is the control's canvas meanwhile,
  // with its font and a solid brush of its colour): for a paint that takes arguments.
  template <class F>
  void PintarComo(TCanvas& AC, F&& APintar) {
    TCanvas* anterior = FCanvasAtual;
    FCanvasAtual = &AC;
    const TAoSair restaura([this, anterior] { FCanvasAtual = anterior; });
    AC.Font().Assign(Font());
    AC.Brush().Color = Color();
    AC.Brush().Style = bsSolid;
    APintar(AC);
  }
};

// The windowed base: its own window in the window system, painted through its paint buffer.
class TControleJanelaC : public TControleBaseC<TControleComJanela> {
public:
  explicit TControleJanelaC(TComponente* ADono) : TControleBaseC<TControleComJanela>(ADono) {}
  std::string NomeDaClasse() const override { return "TControleJanelaC"; }
  void ProcessarMensagem(TMensagem& AM) override;
  bool RepintarNoHoverAtivo() const { return FRepintarNoHover; }
  void SetRepintarNoHover(bool AV) { FRepintarNoHover = AV; }
  // Created on the first buffered paint.
  const TBufferPinturaC* Buffer() const { return FBuffer.get(); }

protected:
  bool RepintarNoHover() const override { return FRepintarNoHover; }
  bool FRepintarNoHover = true;

private:
  void PintarComBuffer(TCanvas* AJanela, const TRetangulo& AArea);
  std::unique_ptr<TBufferPinturaC> FBuffer;
};

// The window property through which a borderless form asks for a resizable border.
inline constexpr const char* kPropriedadeMargemBorda = "Vardeon.BordaJanela.Margem";

// Whether a control's text that equals its old name should take the new one: not while the
// control or its owner is being loaded (the form description sets names and texts apart).
bool TextoSegueONome(const TComponente& AC, const std::string& ATexto, const std::string& AAntigo);

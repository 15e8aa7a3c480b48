#pragma once
// The two bases of the library's controls (windowless and windowed), their paint buffer, the
// persistent shadow description, and the readers of data fields.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "plataforma/Bytes.h"
#include "plataforma/dados/FonteDados.h"
#include "plataforma/janelas/ControleComJanela.h"
#include "plataforma/janelas/Formulario.h"

#include "src/controles/Vardeon.Desenho.h"

// ============================================================================================
// Window-factor protocol
// ============================================================================================
// Private messages of the library. The factor travels as an integer in thousandths.
inline constexpr std::uint32_t mgDefinirFator = 0x0BF1;     // WParam: factor × 1000; answers 1
inline constexpr std::uint32_t mgObterFator = 0x0BF2;       // answers factor × 1000
inline constexpr std::uint32_t mgPosicionaFilhos = 0x0BF3;  // answers 1: positions its own children
inline constexpr std::uint32_t mgLimitesMudaram = 0x0BF4;   // WParam: the TControle* that resized itself

// Sends DefinirFator to every control below c (children, their children, ...).
void DefinirFatorNosFilhos(TControleComJanela* c, std::intptr_t milesimos);
// Tells every ancestor form that c has just resized itself (unless loading or destroying).
void AvisarLimitesMudaram(TControle* c);

// The behaviour both bases share: hover, press and visual state, the window factor around
// every message, and the rescaling hook. TBase is the platform's windowless or windowed
// control.
template <class TBase>
class TControleBaseC : public TBase {
public:
  explicit TControleBaseC(TComponente* dono) : TBase(dono) { this->SetOpaco(true); }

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

  void ChangeScale(int M, int D, bool mudancaDeDpi) override;
  void ProcessarMensagem(TMensagem& m) override;

protected:
  // Called whenever hover or press changes; the base repaints.
  virtual void AoMudarEstado() { this->Invalidate(); }
  // Rescales the control's own size properties (radii, paddings, font heights) by M/D.
  virtual void EscalarMedidas(int M, int D) {}
  // Whether entering and leaving repaint (the windowed base may turn it off).
  virtual bool RepintarNoHover() const { return true; }

  double FFatorJanela = 0;
  bool FHover = false;
  bool FPressionado = false;

private:
  void TratarMensagem(TMensagem& m);
};

// The windowless base: painted on its parent's canvas.
class TControleGraficoC : public TControleBaseC<TControle> {
public:
  explicit TControleGraficoC(TComponente* dono) : TControleBaseC<TControle>(dono) {}
  std::string NomeDaClasse() const override { return "TControleGraficoC"; }
};

// ============================================================================================
// Paint buffer
// ============================================================================================
// A 32-bit top-down buffer that only grows, with a canvas over it. Its bitmap is registered
// with the drawing module, so the engine draws straight into it.
class TBufferPinturaC {
public:
  TBufferPinturaC() = default;
  // The bitmap leaves the drawing module's registry of buffers drawn on directly.
  ~TBufferPinturaC();
  TBufferPinturaC(const TBufferPinturaC&) = delete;
  TBufferPinturaC& operator=(const TBufferPinturaC&) = delete;

  // The canvas of a buffer at least largura × altura; none for a non-positive size or when
  // no memory could be had. A larger request grows it to max(old, new) in each dimension,
  // filled white, with the old content kept at its top-left.
  TCanvas* DCPara(int largura, int altura);
  // Copies rectangle r of the buffer to the same position on dc.
  void Jogar(TCanvas& dc, const TRetangulo& r);
  int Largura() const { return FLargura; }
  int Altura() const { return FAltura; }
  TCanvas* Canvas() const { return FCanvas.get(); }
  const TBitmap32* Bitmap() const { return FBitmap.get(); }

private:
  std::unique_ptr<TBitmap32> FBitmap;
  std::unique_ptr<TCanvas> FCanvas;
  int FLargura = 0, FAltura = 0;
};

// The windowed base: its own window in the window system, painted through its paint buffer.
class TControleJanelaC : public TControleBaseC<TControleComJanela> {
public:
  explicit TControleJanelaC(TComponente* dono) : TControleBaseC<TControleComJanela>(dono) {}
  std::string NomeDaClasse() const override { return "TControleJanelaC"; }
  void ProcessarMensagem(TMensagem& m) override;
  bool RepintarNoHoverAtivo() const { return FRepintarNoHover; }
  void SetRepintarNoHover(bool v) { FRepintarNoHover = v; }
  // Created on the first buffered paint.
  const TBufferPinturaC* Buffer() const { return FBuffer.get(); }

protected:
  bool RepintarNoHover() const override { return FRepintarNoHover; }
  bool FRepintarNoHover = true;

private:
  void PintarComBuffer(TCanvas* janela, const TRetangulo& area);
  std::unique_ptr<TBufferPinturaC> FBuffer;
};

// The window property through which a borderless form asks for a resizable border.
inline constexpr const char* kPropriedadeMargemBorda = "Vardeon.BordaJanela.Margem";

// ============================================================================================
// Shadow description
// ============================================================================================
class TSombraC {
public:
  int DeslocX() const { return FValores[0]; }
  int DeslocY() const { return FValores[1]; }
  int Desfoque() const { return FValores[2]; }
  int Espalhe() const { return FValores[3]; }
  int Opacidade() const { return FValores[4]; }
  TCor Cor() const { return FCor; }
  void SetDeslocX(int v) { Definir(0, v); }
  void SetDeslocY(int v) { Definir(1, v); }
  void SetDesfoque(int v) { Definir(2, std::max(v, 0)); }
  void SetEspalhe(int v) { Definir(3, v); }
  void SetOpacidade(int v) { Definir(4, std::clamp(v, 0, 100)); }
  void SetCor(TCor c);

  TSombraCssC Css(TCor corPadrao) const;
  bool Ativa() const { return Opacidade() > 0; }
  void Escalar(int M, int D);
  void Assign(const TSombraC& o);
  std::function<void(TSombraC*)> OnChange;

private:
  void Definir(int i, int v);
  void Mudou() {
    if (OnChange) OnChange(this);
  }
  int FValores[5] = {0, 0, 0, 0, 0};
  TCor FCor = clDefault;
};

// Whether a control's text that equals its old name should take the new one: not while the
// control or its owner is being loaded (the form description sets names and texts apart).
bool TextoSegueONome(const TComponente& c, const std::string& texto, const std::string& antigo);

// ============================================================================================
// Data fields
// ============================================================================================
// The field of that name in the current record of the source's data set, or none.
TCampo* CampoDe(const TFonteDados* fonte, const std::string& nome);
std::string TextoDeCampo(const TFonteDados* fonte, const std::string& nome);
double NumeroDeCampo(const TFonteDados* fonte, const std::string& nome);
bool VerdadeDeCampo(const TFonteDados* fonte, const std::string& nome);
bool VisivelPorCampo(const TFonteDados* fonte, const std::string& nome);
// The rule of VerdadeDeCampo for a text (shared with the card list's boolean fields).
bool VerdadeDeTexto(const std::string& texto);
// The locale's decimal separator used by NumeroDeCampo (the system formats "pt-BR").
inline constexpr char kSeparadorDecimal = ',';

// A walk over a data set that leaves no trace: counts itself in the caller's counter, holds
// the data set's notifications off and, when asked, returns to the record it started on.
class TVisitaDeDados {
public:
  TVisitaDeDados(TConjuntoDados* ds, int& contador, bool manterPosicao, bool soLeitura = true);
  ~TVisitaDeDados();
  TVisitaDeDados(const TVisitaDeDados&) = delete;
  TVisitaDeDados& operator=(const TVisitaDeDados&) = delete;
  bool SoLeitura() const { return FSoLeitura; }

private:
  TConjuntoDados* FDS;
  int* FTranca;
  TBytes FMarca;
  bool FSoLeitura;
};

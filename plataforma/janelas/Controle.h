#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "plataforma/janelas/Canvas.h"
#include "plataforma/janelas/Componente.h"
#include "plataforma/janelas/Cores.h"
#include "plataforma/janelas/Fonte.h"
#include "plataforma/janelas/Geometria.h"
#include "plataforma/janelas/LacoEventos.h"

class TControleComJanela;
class TFormulario;

enum TAlinhamento { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

enum : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAncoras = std::uint8_t;

enum TBotaoMouse { mbLeft, mbRight, mbMiddle };

// Mouse cursors. crDefault on a control means "the parent's".
enum TCursor { crDefault, crArrow, crHandPoint, crDrag, crNo, crSizeAll, crSizeWE, crSizeNS, crHourGlass };

enum : std::uint32_t {
  ssShift = 0x01,
  ssAlt = 0x02,
  ssCtrl = 0x04,
  ssLeft = 0x08,
  ssRight = 0x10,
  ssMiddle = 0x20,
  ssDouble = 0x40,
};
using TShiftState = std::uint32_t;

struct TMargens {
  int Left = 3, Top = 3, Right = 3, Bottom = 3;
  friend bool operator==(const TMargens&, const TMargens&) = default;
};

// A control of the tree. The base is windowless: it paints on its parent's canvas and gets
// its mouse input from the form. TControleComJanela adds children, a handle and a paint cycle
// of its own.
//
// Every event reaches the control as a message through ProcessarMensagem, so a derived class
// can wrap all of them (the window-factor protocol does); the default handling calls the
// virtual hooks below (Paint, MouseDown, Click, ...).
class TControle : public TComponente, public TAlvoMensagens {
public:
  explicit TControle(TComponente* ADono);
  ~TControle() override;
  std::string NomeDaClasse() const override { return "TControle"; }

  // ---- Tree --------------------------------------------------------------------------------
  TControleComJanela* Parent() const { return FPai; }
  void SetParent(TControleComJanela* APai);
  // The form this control is on (itself for a form), or none.
  TFormulario* Formulario() const;
  virtual bool ComJanela() const { return false; }

  // ---- Bounds ------------------------------------------------------------------------------
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int AV) { SetBounds(AV, FTop, FWidth, FHeight); }
  void SetTop(int AV) { SetBounds(FLeft, AV, FWidth, FHeight); }
  void SetWidth(int AV) { SetBounds(FLeft, FTop, AV, FHeight); }
  void SetHeight(int AV) { SetBounds(FLeft, FTop, FWidth, AV); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRetangulo BoundsRect() const { return TRetangulo::DeTamanho(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRetangulo& AR) { SetBounds(AR.Left, AR.Top, AR.Width(), AR.Height()); }
  virtual TRetangulo ClientRect() const { return {0, 0, FWidth, FHeight}; }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }

  TAlinhamento Align() const { return FAlign; }
  void SetAlign(TAlinhamento AA);
  TAncoras Anchors() const { return FAnchors; }
  void SetAnchors(TAncoras AA);
  const TMargens& Margins() const { return FMargens; }
  void SetMargins(const TMargens& AM);
  bool AlignWithMargins() const { return FAlinharComMargens; }
  void SetAlignWithMargins(bool AV);

  // ---- State -------------------------------------------------------------------------------
  bool Visible() const { return FVisible; }
  void SetVisible(bool AV);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and every ancestor visible (a form counts when shown).
  virtual bool Mostrando() const;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AV);

  TCor Color() const { return FCor; }
  void SetColor(TCor ACor);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool AV);
  TFonte& Font() { return FFonte; }
  const TFonte& Font() const { return FFonte; }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool AV);
  // The control paints all its rectangle (nothing of the parent shows through).
  bool Opaco() const { return FOpaco; }
  void SetOpaco(bool AV) { FOpaco = AV; }

  // ---- Painting ----------------------------------------------------------------------------
  // Marks the control (or a rectangle of its client area) to be repainted in the next flush.
  virtual void Invalidate();
  void InvalidarRetangulo(const TRetangulo& AR);
  // Invalidates and paints at once (press feedback).
  virtual void Repaint();
  // The canvas being painted on during a paint, else a small canvas for measuring text.
  TCanvas& Canvas();

  // ---- Coordinates ---------------------------------------------------------------------------
  // Client point of this control to the client coordinates of its form, and back.
  TPonto ParaFormulario(TPonto AP) const;
  TPonto DoFormulario(TPonto AP) const;
  TPonto ClientToScreen(TPonto AP) const;
  TPonto ScreenToClient(TPonto AP) const;

  // ---- Mouse ---------------------------------------------------------------------------------
  bool MouseCapture() const;
  void SetMouseCapture(bool AV);
  bool MouseSobre() const;  // the control is the one under the pointer
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor AC);

  std::function<void(TControle*)> OnClick;
  std::function<void(TControle*)> OnDblClick;
  std::function<void(TControle*, TBotaoMouse, TShiftState, int, int)> OnMouseDown;
  std::function<void(TControle*, TBotaoMouse, TShiftState, int, int)> OnMouseUp;
  std::function<void(TControle*, TShiftState, int, int)> OnMouseMove;
  std::function<void(TControle*)> OnMouseEnter;
  std::function<void(TControle*)> OnMouseLeave;
  std::function<void(TControle*)> OnResize;

  // ---- Scaling -------------------------------------------------------------------------------
  // Rescales position and size by M/D (and, for containers, the children).
  virtual void ChangeScale(int AM, int AD, bool AMudancaDeDpi);

  void ProcessarMensagem(TMensagem& AM) override;

  // The replaceable message procedure in front of ProcessarMensagem (subclassing): a
  // component that watches a control's messages stores the current one, installs its own
  // and passes on what it does not keep. An empty procedure means ProcessarMensagem.
  using TProcJanela = std::function<void(TMensagem&)>;
  TProcJanela WindowProc();
  void SetWindowProc(TProcJanela AProc) { FProcJanela = std::move(AProc); }
  void Despachar(TMensagem& AM) override {
    if (FProcJanela)
      FProcJanela(AM);
    else
      ProcessarMensagem(AM);
  }

protected:
  friend class TControleComJanela;
  friend class TFormulario;

  virtual void Paint() {}
  virtual void MouseDown(TBotaoMouse ABotao, TShiftState AShift, int AX, int AY);
  virtual void MouseUp(TBotaoMouse ABotao, TShiftState AShift, int AX, int AY);
  virtual void MouseMove(TShiftState AShift, int AX, int AY);
  virtual void Click();
  virtual void DblClick();
  // Wheel over the control; answers whether it was used (else the parent gets it).
  virtual bool DoMouseWheel(TShiftState AShift, int ADelta, TPonto APontoTela) { return false; }
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void Resize();
  // Default handling of a message (the platform's part), called by ProcessarMensagem.
  virtual void Padrao(TMensagem& AM);
  // The parent's client size changed: apply the anchors.
  void AplicarAncoras(int ALarguraPai, int AAlturaPai);
  // Records the distances the anchors keep, from the current bounds.
  void GuardarAncoras();
  // Paints this (windowless) control on a canvas already translated to its top-left.
  void PintarEm(TCanvas& AC);

  TCanvas* FCanvasAtual = nullptr;

private:
  void BotaoBaixo(TMensagem& AM, TBotaoMouse AB, bool ADuplo);
  void BotaoCima(TMensagem& AM, TBotaoMouse AB);

  TControleComJanela* FPai = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlinhamento FAlign = alNone;
  TAncoras FAnchors = akLeft | akTop;
  TMargens FMargens;
  bool FAlinharComMargens = false;
  // The bounds and the parent's client size when the anchors were last recorded; anchoring
  // always computes from them, so repeated resizes do not drift.
  TRetangulo FAncorado;
  int FPaiLargura = 0, FPaiAltura = 0;
  bool FAncorasValidas = false;
  bool FAplicandoAncoras = false;

  bool FVisible = true;
  bool FEnabled = true;
  TCor FCor = clBtnFace;
  bool FParentColor = false;
  TFonte FFonte;
  bool FParentFont = true;
  bool FOpaco = false;
  bool FClicado = false;
  TProcJanela FProcJanela;
  TCursor FCursor = crDefault;
};

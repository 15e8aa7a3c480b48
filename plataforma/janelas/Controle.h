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
  explicit TControle(TComponente* dono);
  ~TControle() override;
  std::string NomeDaClasse() const override { return "TControle"; }

  // ---- Tree --------------------------------------------------------------------------------
  TControleComJanela* Parent() const { return FPai; }
  void SetParent(TControleComJanela* pai);
  // The form this control is on (itself for a form), or none.
  TFormulario* Formulario() const;
  virtual bool ComJanela() const { return false; }

  // ---- Bounds ------------------------------------------------------------------------------
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRetangulo BoundsRect() const { return TRetangulo::DeTamanho(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRetangulo& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  virtual TRetangulo ClientRect() const { return {0, 0, FWidth, FHeight}; }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }

  TAlinhamento Align() const { return FAlign; }
  void SetAlign(TAlinhamento a);
  TAncoras Anchors() const { return FAnchors; }
  void SetAnchors(TAncoras a);
  const TMargens& Margins() const { return FMargens; }
  void SetMargins(const TMargens& m);
  bool AlignWithMargins() const { return FAlinharComMargens; }
  void SetAlignWithMargins(bool v);

  // ---- State -------------------------------------------------------------------------------
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and every ancestor visible (a form counts when shown).
  virtual bool Mostrando() const;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);

  TCor Color() const { return FCor; }
  void SetColor(TCor cor);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool v);
  TFonte& Font() { return FFonte; }
  const TFonte& Font() const { return FFonte; }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool v);
  // The control paints all its rectangle (nothing of the parent shows through).
  bool Opaco() const { return FOpaco; }
  void SetOpaco(bool v) { FOpaco = v; }

  // ---- Painting ----------------------------------------------------------------------------
  // Marks the control (or a rectangle of its client area) to be repainted in the next flush.
  virtual void Invalidate();
  void InvalidarRetangulo(const TRetangulo& r);
  // Invalidates and paints at once (press feedback).
  virtual void Repaint();
  // The canvas being painted on during a paint, else a small canvas for measuring text.
  TCanvas& Canvas();

  // ---- Coordinates ---------------------------------------------------------------------------
  // Client point of this control to the client coordinates of its form, and back.
  TPonto ParaFormulario(TPonto p) const;
  TPonto DoFormulario(TPonto p) const;
  TPonto ClientToScreen(TPonto p) const;
  TPonto ScreenToClient(TPonto p) const;

  // ---- Mouse ---------------------------------------------------------------------------------
  bool MouseCapture() const;
  void SetMouseCapture(bool v);
  bool MouseSobre() const;  // the control is the one under the pointer
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor c);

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
  virtual void ChangeScale(int M, int D, bool mudancaDeDpi);

  void ProcessarMensagem(TMensagem& m) override;

  // The replaceable message procedure in front of ProcessarMensagem (subclassing): a
  // component that watches a control's messages stores the current one, installs its own
  // and passes on what it does not keep. An empty procedure means ProcessarMensagem.
  using TProcJanela = std::function<void(TMensagem&)>;
  TProcJanela WindowProc();
  void SetWindowProc(TProcJanela proc) { FProcJanela = std::move(proc); }
  void Despachar(TMensagem& m) override {
    if (FProcJanela)
      FProcJanela(m);
    else
      ProcessarMensagem(m);
  }

protected:
  friend class TControleComJanela;
  friend class TFormulario;

  virtual void Paint() {}
  virtual void MouseDown(TBotaoMouse botao, TShiftState shift, int x, int y);
  virtual void MouseUp(TBotaoMouse botao, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void Click();
  virtual void DblClick();
  // Wheel over the control; answers whether it was used (else the parent gets it).
  virtual bool DoMouseWheel(TShiftState shift, int delta, TPonto pontoTela) { return false; }
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void Resize();
  // Default handling of a message (the platform's part), called by ProcessarMensagem.
  virtual void Padrao(TMensagem& m);
  // The parent's client size changed: apply the anchors.
  void AplicarAncoras(int larguraPai, int alturaPai);
  // Records the distances the anchors keep, from the current bounds.
  void GuardarAncoras();
  // Paints this (windowless) control on a canvas already translated to its top-left.
  void PintarEm(TCanvas& c);

  TCanvas* FCanvasAtual = nullptr;

private:
  void BotaoBaixo(TMensagem& m, TBotaoMouse b, bool duplo);
  void BotaoCima(TMensagem& m, TBotaoMouse b);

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

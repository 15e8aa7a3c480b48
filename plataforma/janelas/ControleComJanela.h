#pragma once
#include <map>
#include <string>
#include <vector>

#include "plataforma/janelas/Controle.h"

struct TPreenchimento {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TPreenchimento&, const TPreenchimento&) = default;
};

// A windowed control: it has a handle (Handle) with a message procedure, holds child
// controls (Controls, in z-order, the last on top), aligns them, can take the keyboard focus,
// and has its own paint cycle. It is not a window of the display: the form composes it.
//
// Painting: the form sends mgPintar with WParam 0 inside a paint cycle; BeginPaint gives the
// canvas onto the window (already translated to the client area and clipped to the area to
// paint) and that area. PintarJanela paints the control (Paint) and then its windowless
// children. A mgPintar whose WParam is a TCanvas* paints into that canvas instead.
class TControleComJanela : public TControle {
public:
  explicit TControleComJanela(TComponente* ADono);
  ~TControleComJanela() override;
  std::string NomeDaClasse() const override { return "TControleComJanela"; }
  bool ComJanela() const override { return true; }
  TAlca Handle() const { return Alca(); }

  // ---- Children ------------------------------------------------------------------------------
  const std::vector<TControle*>& Controls() const { return FFilhos; }
  int ControlCount() const { return int(FFilhos.size()); }
  // The topmost visible child containing the client point, or none.
  TControle* ControlAtPos(TPonto AP, bool APermitirDesabilitados = true) const;
  void BringToFront(TControle* AFilho);
  void SendToBack(TControle* AFilho);

  // ---- Layout --------------------------------------------------------------------------------
  const TPreenchimento& Padding() const { return FPadding; }
  void SetPadding(const TPreenchimento& AP);
  void DisableAlign() { ++FAlinhamentoSuspenso; }
  void EnableAlign();
  bool AlinhamentoSuspenso() const { return FAlinhamentoSuspenso > 0; }
  // Lays the aligned children out and applies the anchors of the others.
  virtual void Realign();
  // A container that positions its children itself answers true (the screen-scaling component
  // then leaves its children alone).
  virtual bool PosicionaFilhos() const { return false; }

  // ---- Focus and keyboard ------------------------------------------------------------------
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool AV) { FTabStop = AV; }
  bool CanFocus() const;
  bool Focused() const;
  void SetFocus();
  std::function<void(TControle*, std::uint32_t& ATecla, TShiftState)> OnKeyDown;
  std::function<void(TControle*, std::uint32_t& ATecla, TShiftState)> OnKeyUp;

  // ---- Window properties -------------------------------------------------------------------
  void SetPropriedade(const std::string& ANome, std::intptr_t AValor) { FPropriedades[ANome] = AValor; }
  std::intptr_t Propriedade(const std::string& ANome) const;
  void RemoverPropriedade(const std::string& ANome) { FPropriedades.erase(ANome); }

  // ---- Painting ------------------------------------------------------------------------------
  struct TCicloPintura {
    TCanvas* Canvas = nullptr;  // onto the window
    TRetangulo Area;            // invalid area, client coordinates
  };
  TCicloPintura BeginPaint() const { return FCiclo; }
  // The area (client coordinates) to repaint when the child asked for r (here in client
  // coordinates too). A container that paints a child elsewhere than its bounds widens it.
  virtual TRetangulo AreaAPintarDoFilho(const TControle* AFilho, const TRetangulo& AR) const { return AR; }
  // Where the children show (client coordinates): the client area, and beyond it the strip of
  // a window-system part that a container lays outside its client area (a scroll bar).
  virtual TRetangulo AreaDosFilhos() const { return ClientRect(); }
  void EndPaint() {}
  // True for the canvas of the window's current paint cycle.
  bool CanvasDaJanela(const TCanvas* AC) const { return AC && AC == FCiclo.Canvas; }

  void ChangeScale(int AM, int AD, bool AMudancaDeDpi) override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void ProcessarMensagem(TMensagem& AM) override;

protected:
  friend class TControle;
  friend class TFormulario;
  void Padrao(TMensagem& AM) override;
  // Paints the control and then its windowless children on a canvas translated to the client
  // area; the clip of the canvas limits what is painted.
  void PintarJanela(TCanvas& AC);
  virtual void PaintControls(TCanvas& AC);
  virtual void KeyDown(std::uint32_t& ATecla, TShiftState AShift);
  // A windowless child has handled a mouse message (id, mk* flags, point in the child's
  // client coordinates); the child may have been freed meanwhile only if `filho` is null.
  virtual void MouseDoFilho(TControle* AFilho, std::uint32_t AId, TPonto ANoFilho, std::uint32_t AMk) {}
  // A button was pressed in a windowed descendant (the window that takes the press); told to
  // every windowed ancestor, nearest first, after the descendant handled it.
  virtual void BotaoNoDescendente(TControleComJanela* ADescendente, std::uint32_t AId) {}
  virtual void KeyUp(std::uint32_t& ATecla, TShiftState AShift);
  // The area children are aligned in: the client rectangle minus the padding.
  virtual TRetangulo AreaDeAlinhamento() const;
  virtual void InserirControle(TControle* AC);
  virtual void RemoverControle(TControle* AC);

  TCicloPintura FCiclo;

private:
  void AlinharControles();
  std::vector<TControle*> FFilhos;
  TPreenchimento FPadding;
  int FAlinhamentoSuspenso = 0;
  bool FAlinhando = false;
  bool FTabStop = false;
  std::map<std::string, std::intptr_t> FPropriedades;
};

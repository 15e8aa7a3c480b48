// Vardeon.Controles.Card: the base of the windowless controls that sit in a card list's template
// card, and the context that tells them which card they are painting for.
#pragma once
#include <string>

#include "controles/base/ControleBase.h"
#include "controles/lista/ContextoCard.h"

class TAreaRolavelC;
class TListaDeCardsAncestralC;

// Where a drag-to-scroll that starts on a card-bound control hands over to the list: at the
// press, once the pointer passed the child threshold, or (after offering the gesture to the
// list) likewise.
enum TAncoraGestoC { gaNoDown, gaNoLimiar, gaNoLimiarClique };

// A drag-to-scroll that started on a card-bound control and drives the nearest scroll area.
struct TGestoRolagemFilho {
  TAreaRolavelC* FArea = nullptr;
  TControle* FRef = nullptr;  // the control whose coordinates the mouse uses
  TAncoraGestoC FAncora = gaNoDown;
  bool FAtivo = false, FIniciado = false, FRolou = false, FOfereceu = false;
  int FXIni = 0, FYIni = 0;
};

class TControleDeCardC : public TControleGraficoC, public IPintorDeCardC {
public:
  explicit TControleDeCardC(TComponente* ADono);
  std::string NomeDaClasse() const override { return "TControleDeCardC"; }

  bool Transparente() const { return FTransparente; }
  void SetTransparente(bool AV);
  bool SoNoRealce() const { return FSoNoRealce; }
  void SetSoNoRealce(bool AV);
  bool SoForaDoRealce() const { return FSoForaDoRealce; }
  void SetSoForaDoRealce(bool AV);

  // Identity of the card last resolved: its key, or "#" + index when it has none.
  const std::string& ChaveCard() const { return FChaveCard; }
  int IndiceCard() const { return FIndiceCard; }
  // The card the control shows live (the list's current card).
  TContextoCardC Contexto() const;
  // Paints the control for `card` of its list, into that card's rectangle (a replica).
  void PintarNoCard(TCanvas& AC, const TContextoCardC& ACard) override;
  // The queries below answer for `card` when painting a replica, or for the live card when it
  // is none.
  // Whether the control shows on the card.
  bool Aparece(const TContextoCardC* ACard = nullptr) const;
  // The colour behind the control: the card's interior, the parent's colour, or the surface.
  TCor CorDoHospedeiro(const TContextoCardC* ACard = nullptr) const;
  // Whether the list has the template bound to one card (preparing or painting it) rather
  // than live.
  bool EmReplica() const;

  // ---- Following siblings ----------------------------------------------------------------------
  // The sibling after which this control starts (at its content end + VaoApos), and the one
  // before which it ends (at its content start - VaoAte). A sibling under another parent is
  // kept but governs nothing.
  TControle* Apos() const { return FApos; }
  void SetApos(TControle* AV);
  TControle* Ate() const { return FAte; }
  void SetAte(TControle* AV);
  int VaoApos() const { return FVaoApos; }
  void SetVaoApos(int AV);
  int VaoAte() const { return FVaoAte; }
  void SetVaoAte(int AV);
  bool AncoraGovernaLeft() const;
  bool AncoraGovernaLargura() const;
  // Where the visible content of c starts and ends in its parent (0 for none), on `card` (a
  // card being prepared) or live.
  static int InicioDoConteudoDe(const TControle* AC, const TContextoCardC* ACard = nullptr);
  static int FimDoConteudoDe(const TControle* AC, const TContextoCardC* ACard = nullptr);
  // Moves and sizes the control after its siblings; true when the bounds changed.
  bool SeguirAncoras(const TContextoCardC* ACard = nullptr);
  // Re-applies the rules of every sibling that follows this control.
  void AlinharSeguidores();
  // Applies the rules of every card-bound child of pai that follows a sibling; `card` is the
  // card the template was just prepared for, none when it is live.
  static void AlinharFilhosQueSeguem(TControleComJanela* APai, const TContextoCardC* ACard = nullptr);
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  // Whether a click at p (client coordinates) belongs to this control rather than to the
  // card under it.
  virtual bool ConsomeClique(TPonto AP) const;
  int InicioDoConteudo() const { return InicioDoConteudo(nullptr); }
  int FimDoConteudo() const { return FimDoConteudo(nullptr); }
  virtual int InicioDoConteudo(const TContextoCardC* ACard) const { return Left(); }
  virtual int FimDoConteudo(const TContextoCardC* ACard) const { return Left() + Width(); }

  // With the message census running, records who asked (class and code position) before
  // invalidating, so that a repaint storm can be traced to its cause.
  void Invalidate() override;

protected:
  void Paint() override;
  void Loaded() override;
  void Notification(TComponente* AComponente, TOperacao AOperacao) override;
  void EscalarMedidas(int AM, int AD) override;
  // The extent of the content changed: the siblings that follow it move.
  void ConteudoMudou();
  // Resolves the card (`card`, or the live one); true when it changed since the last
  // resolution.
  virtual bool ResolverCard(const TContextoCardC* ACard);
  virtual void AreaDoFundo(TRetangulo& AR) const {}
  // The subclass paints here, for `card` in a replica or for the live card when it is none.
  virtual void PintarConteudo(TCanvas& AC, const TContextoCardC* ACard) {}
  virtual bool PodePintar() const { return true; }
  virtual bool VisivelPelosDados() const { return true; }
  // A property changed: repaint (in a template the list's cards are repainted instead).
  void Mudou();

  // ---- Drag-to-scroll from this control --------------------------------------------------------
  virtual TAncoraGestoC AncoraDoGesto() const { return gaNoDown; }
  void MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void MouseMove(TShiftState AS, int AX, int AY) override;
  void MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  // Suppressed after a press that scrolled the list, and on a card the control is not shown on.
  void Click() override;

public:
  // The last press on the control scrolled the list.
  bool GestoRolou() const { return FGestoRolou; }

protected:
  // Set by a subclass that wants the base to run the gesture from its mouse events.
  bool FGestoPelaBase = false;
  bool FGestoRolou = false;
  TGestoRolagemFilho FGesto;

private:
  TListaDeCardsAncestralC* Lista() const;
  // The paint, watched by the message census.
  void PintarVigiado(TCanvas& AC, const TContextoCardC* ACard);
  void PintarCard(TCanvas& AC, const TContextoCardC* ACard);
  // The gesture's point in its scroll area's client coordinates.
  TPonto NaArea(int AX, int AY) const;
  bool FTransparente = false;
  bool FSoNoRealce = false;
  bool FSoForaDoRealce = false;
  std::string FChaveCard;
  int FIndiceCard = -1;
  bool FResolvidoValido = false;

  void PreencherFundo(TCanvas& AC);
  void TrocarIrmao(TControle*& ACampo, TControle* AV);
  TControle* FApos = nullptr;
  TControle* FAte = nullptr;
  int FVaoApos = 0;
  int FVaoAte = 0;
};

// Vardeon.Controles.PainelCard: the template card of a card list: a panel whose child controls are bound to each card
// (by the list's OnPrepararCard) and then painted into that card's rectangle. Over the current card the panel itself is
// shown as a live child window (the real panel), so its controls can be clicked, focused and typed into.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "controles/base/ControleBase.h"
#include "controles/lista/ContextoCard.h"

class TListaCardsC;

class TPainelCardC : public TControleJanelaC {
public:
  explicit TPainelCardC(TComponente* ADono);
  std::string NomeDaClasse() const override { return "TPainelCardC"; }

  bool EmReplica() const { return FEmReplica; }
  // Paints the panel's windowless children for `card` into c, whose origin is the card's
  // top-left.
  void PintarReplica(TCanvas& AC, const TContextoCardC& ACard);
  // The last press on the panel turned into a drag-scroll of the list.
  bool FoiRolagem() const { return FFoiRolagem; }
  // With the message census on: records the step of the panel's painting after which the
  // panel is dirty again.
  void MarcarSeSujou(const char* APasso) const;

  // The children keep a design geometry and follow the card's size by their anchors. The
  // design size is the card's size when the first child arrived, or when this is called.
  void FixarDesenho();
  int LarguraDesenho() const { return FLarguraDesenho; }
  int AlturaDesenho() const { return FAlturaDesenho; }
  void Realign() override;
  void ProcessarMensagem(TMensagem& AM) override;
  // The children that take part in the Tab ring of a card, in tab order: visible, enabled,
  // able to take the focus, and tab stops themselves or holding one.
  std::vector<TControleComJanela*> AnelDeTab() const;
  // Gives the focus to the first (or last) member of the ring; false when it is empty.
  bool FocarNoAnel(bool AUltimo);
  // The children scale the ordinary way, their design geometry with them; then they are laid
  // out once on the card's size.
  void ChangeScale(int AM, int AD, bool AMudancaDeDpi) override;

protected:
  void InserirControle(TControle* AC) override;
  void RemoverControle(TControle* AC) override;
  void Paint() override;
  void MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void MouseMove(TShiftState AS, int AX, int AY) override;
  void MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void DblClick() override;
  // What a press on one of the children leaves untaken is the card's: a click or a double click.
  void MouseDoFilho(TControle* AFilho, std::uint32_t AId, TPonto ANoFilho, std::uint32_t AMk) override;
  // A press in one of the panel's child windows is a click on the card it covers, for the host.
  void BotaoNoDescendente(TControleComJanela* ADescendente, std::uint32_t AId) override;
  // Shifts the windowless children inward while the current card has the thick border.
  void PaintControls(TCanvas& AC) override;
  // A shifted child asking for a repaint covers its shifted rectangle too.
  TRetangulo AreaAPintarDoFilho(const TControle* AFilho, const TRetangulo& AR) const override;

private:
  TListaCardsC* Lista() const;
  // The layout pass; `antes` holds the children's rectangles before the platform aligned them.
  void AjustarFilhos(const std::map<TControle*, TRetangulo>& AAntes);
  TRetangulo Escalado(const TRetangulo& ADesenho, TAncoras AAncoras, double AF) const;
  TRetangulo Desescalado(const TRetangulo& AR, TAncoras AAncoras, double AF) const;
  // 0, or how far the children move inward from the thick border of a highlighted card:
  // `card` in a replica, else the live one.
  int DeslocamentoDaBorda(const TContextoCardC* ACard) const;
  // The windowless children, each shifted off a thick border; each paints for `card` when it
  // paints per card, else the ordinary way.
  void PintarFilhos(TCanvas& AC, const TContextoCardC* ACard);
  // The panel's part of the form's invalid region (client coordinates).
  TRetangulo AreaSuja() const;
  void CortarLacoDePintura();
  static TRetangulo RetanguloDeslocado(const TControle* AC, int AD);
  std::map<TControle*, TRetangulo> FDesignFilhos, FUltimoFilhos;
  int FLarguraDesenho = 0, FAlturaDesenho = 0;
  double FFatorUltimo = 1;
  bool FAjustando = false;
  bool FEscalandoFilhos = false;
  bool FEmReplica = false;
  bool FPressionouPainel = false;
  bool FFoiRolagem = false;
  int FRepinturasEncadeadas = 0;
};

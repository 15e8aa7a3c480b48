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
  explicit TPainelCardC(TComponente* dono);
  std::string NomeDaClasse() const override { return "TPainelCardC"; }

  bool EmReplica() const { return FEmReplica; }
  // Paints the panel's windowless children for `card` into c, whose origin is the card's
  // top-left.
  void PintarReplica(TCanvas& c, const TContextoCardC& card);
  // The last press on the panel turned into a drag-scroll of the list.
  bool FoiRolagem() const { return FFoiRolagem; }
  // With the message census on: records the step of the panel's painting after which the
  // panel is dirty again.
  void MarcarSeSujou(const char* passo) const;

  // The children keep a design geometry and follow the card's size by their anchors. The
  // design size is the card's size when the first child arrived, or when this is called.
  void FixarDesenho();
  int LarguraDesenho() const { return FLarguraDesenho; }
  int AlturaDesenho() const { return FAlturaDesenho; }
  void Realign() override;
  void ProcessarMensagem(TMensagem& m) override;
  // The children that take part in the Tab ring of a card, in tab order: visible, enabled,
  // able to take the focus, and tab stops themselves or holding one.
  std::vector<TControleComJanela*> AnelDeTab() const;
  // Gives the focus to the first (or last) member of the ring; false when it is empty.
  bool FocarNoAnel(bool ultimo);
  // The children scale the ordinary way, their design geometry with them; then they are laid
  // out once on the card's size.
  void ChangeScale(int M, int D, bool mudancaDeDpi) override;

protected:
  void InserirControle(TControle* c) override;
  void RemoverControle(TControle* c) override;
  void Paint() override;
  void MouseDown(TBotaoMouse b, TShiftState s, int x, int y) override;
  void MouseMove(TShiftState s, int x, int y) override;
  void MouseUp(TBotaoMouse b, TShiftState s, int x, int y) override;
  void DblClick() override;
  // What a press on one of the children leaves untaken is the card's: a click or a double click.
  void MouseDoFilho(TControle* filho, std::uint32_t id, TPonto noFilho, std::uint32_t mk) override;
  // A press in one of the panel's child windows is a click on the card it covers, for the host.
  void BotaoNoDescendente(TControleComJanela* descendente, std::uint32_t id) override;
  // Shifts the windowless children inward while the current card has the thick border.
  void PaintControls(TCanvas& c) override;
  // A shifted child asking for a repaint covers its shifted rectangle too.
  TRetangulo AreaAPintarDoFilho(const TControle* filho, const TRetangulo& r) const override;

private:
  TListaCardsC* Lista() const;
  // The layout pass; `antes` holds the children's rectangles before the platform aligned them.
  void AjustarFilhos(const std::map<TControle*, TRetangulo>& antes);
  TRetangulo Escalado(const TRetangulo& desenho, TAncoras ancoras, double f) const;
  TRetangulo Desescalado(const TRetangulo& r, TAncoras ancoras, double f) const;
  // 0, or how far the children move inward from the thick border of a highlighted card:
  // `card` in a replica, else the live one.
  int DeslocamentoDaBorda(const TContextoCardC* card) const;
  // The windowless children, each shifted off a thick border; each paints for `card` when it
  // paints per card, else the ordinary way.
  void PintarFilhos(TCanvas& c, const TContextoCardC* card);
  // The panel's part of the form's invalid region (client coordinates).
  TRetangulo AreaSuja() const;
  void CortarLacoDePintura();
  static TRetangulo RetanguloDeslocado(const TControle* c, int d);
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

// A list of uniform cards, one per item, painted from a single template card whose child
// controls are bound to each card before it is painted.
#pragma once
#include <functional>
#include <string>

#include "src/controles/Vardeon.Controles.Card.h"
#include "src/controles/Vardeon.Controles.ItensCard.h"
#include "src/controles/Vardeon.Controles.PainelCard.h"

enum TLayoutCardsC { lcGrade, lcLista };
enum TModoSelecaoC { msNenhuma, msUnica, msMultipla };

// FIXME: not built yet: the scroll bar, drag-to-scroll, inertia and the empty and loading
// pictures (scrolling is only by the wheel and by focusing a card), drag-to-reorder, the
// image cache and image column, the message census, data-source mode, shadows of cards,
// the colour bar, keyboard navigation and the live template panel over the current card.
class TListaCardsC : public TListaDeCardsAncestralC, private TItensCardC::TDono {
 public:
  explicit TListaCardsC(TComponente* dono);
  ~TListaCardsC() override;
  std::string NomeDaClasse() const override { return "TListaCardsC"; }

  // ---- Items and template -----------------------------------------------------------------
  TItensCardC& Itens() { return FItens; }
  // The template card; controls for the cards are placed in it (a control given the list as
  // its parent is moved into it).
  TPainelCardC* Modelo() const { return FModelo; }

  // ---- Layout --------------------------------------------------------------------------------
  TLayoutCardsC Layout() const { return FLayout; }
  void SetLayout(TLayoutCardsC v);
  int LarguraCard() const { return FLarguraCard; }
  void SetLarguraCard(int v);
  int AlturaCard() const { return FAlturaCard; }
  void SetAlturaCard(int v);
  int Espacamento() const { return FEspacamento; }
  void SetEspacamento(int v);
  int EspacoVertical() const { return FEspacoVertical; }
  void SetEspacoVertical(int v);
  int Margem() const { return FMargem; }
  void SetMargem(int v);
  int ColunasFixas() const { return FColunasFixas; }
  void SetColunasFixas(int v);
  int RaioCanto() const { return FRaioCanto; }
  void SetRaioCanto(int v);

  // ---- Look ----------------------------------------------------------------------------------
  bool FundoTransparente() const { return FFundoTransparente; }
  void SetFundoTransparente(bool v);
  bool MostrarVazio() const { return FMostrarVazio; }
  void SetMostrarVazio(bool v);
  const std::string& TextoVazio() const { return FTextoVazio; }
  void SetTextoVazio(const std::string& v);
  bool BordaCard() const { return FBordaCard; }
  void SetBordaCard(bool v);
  TCor CorBordaCard() const { return FCorBordaCard; }
  void SetCorBordaCard(TCor v);
  TCor CorCardRealcado() const { return FCorCardRealcado; }
  void SetCorCardRealcado(TCor v);
  bool RealcarCorrente() const { return FRealcarCorrente; }
  void SetRealcarCorrente(bool v);
  bool MostrarMarcador() const { return FMostrarMarcador; }
  void SetMostrarMarcador(bool v);
  TModoSelecaoC Selecao() const { return FSelecao; }
  void SetSelecao(TModoSelecaoC v);

  // ---- Focus and hover -----------------------------------------------------------------------
  int IndiceFoco() const { return FIndiceFoco; }
  // Ignores values equal to the current one, below -1 or beyond the last card; otherwise
  // stores it, scrolls the card into view and repaints.
  void SetIndiceFoco(int v);
  int IndiceSobMouse() const { return FIndiceSobMouse; }
  bool FocarPorIndice(int indice);
  bool FocarPorChave(const std::string& chave);
  bool FocarPorObjeto(const void* objeto);

  // ---- Queries -------------------------------------------------------------------------------
  int Quantidade() const { return FItens.Count(); }
  TDadosCardC DadosDe(int indice) const;
  std::string ChaveDe(int indice) const;
  int IndiceDeChave(const std::string& chave) const;
  int IndiceDeObjeto(const void* objeto) const;
  void* ObjetoDe(int indice) const;
  bool EstaMarcado(int indice) const;

  // ---- Geometry --------------------------------------------------------------------------------
  // Card rectangle in content coordinates (window coordinates add -PosicaoRolagem on y).
  TRetangulo RetanguloDoCard(int indice) const;
  int AlturaDoConteudo() const;
  // Index of the card at a content point; -1 in gaps and outside.
  int CardNoPonto(TPonto conteudo) const;
  int Colunas() const;
  int PosicaoRolagem() const { return FPosicao; }
  void SetPosicaoRolagem(int v);
  // Recomputes the geometry and repaints.
  void Recarregar();

  // ---- Events ----------------------------------------------------------------------------------
  // Before the template card is painted for a card: bind its controls to the card's data.
  std::function<void(TListaCardsC* sender, int indice, const TDadosCardC& dados)> OnPrepararCard;
  std::function<void(TListaCardsC* sender, int indice)> OnCardClick;

  // ---- Card-bound controls' queries ------------------------------------------------------------
  int ContextoRaioDoCard() const override;
  bool CardRealcado(int indice) const override;
  int IndiceCorrenteDoCard() const override { return -1; }
  int IndiceFocoDoCard() const override { return FIndiceFoco; }
  std::string ChaveDoCard(int indice) const override { return ChaveDe(indice); }
  TCor CorInteriorDoCardCorrente() const override;

  // Card colours for a card's data: accent, interior and border.
  struct TCoresCard {
    TCor Acento, Interior, Borda;
    bool Realcado;
  };
  TCoresCard CoresDoCard(const TDadosCardC& d) const;
  // Prepares the template for a card (OnPrepararCard).
  void PrepararCard(int indice, const TDadosCardC& dados);

 protected:
  void Paint() override;
  void Resize() override;
  void InserirControle(TControle* c) override;
  void MouseMove(TShiftState s, int x, int y) override;
  void MouseLeave() override;
  void MouseUp(TBotaoMouse b, TShiftState s, int x, int y) override;
  void Click() override;
  bool DoMouseWheel(TShiftState shift, int delta, TPonto pontoTela) override;

 private:
  void ItensMudaram() override;
  void PintarCard(TCanvas& c, int indice);
  void PintarBase(TCanvas& c, const TRetangulo& r, const TDadosCardC& d);
  void PintarConteudoEmbutido(TCanvas& c, const TRetangulo& r, const TDadosCardC& d);
  void TrazerParaVista(int indice);
  int MargemEfetiva() const;
  int EspacoVerticalEfetivo() const;
  int LarguraDoCard() const;
  int RaioEfetivo() const;
  TCor CorDeFundo() const;

  TItensCardC FItens;
  TPainelCardC* FModelo = nullptr;
  TLayoutCardsC FLayout = lcGrade;
  int FLarguraCard = 180;
  int FAlturaCard = 76;
  int FEspacamento = 10;
  int FEspacoVertical = -1;
  int FMargem = -1;
  int FColunasFixas = 0;
  int FRaioCanto = -1;
  bool FFundoTransparente = false;
  bool FMostrarVazio = true;
  std::string FTextoVazio = "Nenhum item";
  bool FBordaCard = true;
  TCor FCorBordaCard = clDefault;
  TCor FCorCardRealcado = clDefault;
  bool FRealcarCorrente = false;
  bool FMostrarMarcador = true;
  TModoSelecaoC FSelecao = msUnica;
  int FIndiceFoco = -1;
  int FIndiceSobMouse = -1;
  int FIndicePreparado = -1;
  int FPosicao = 0;
  TPonto FUltimoMouse;
};

// Vardeon.Controles.AreaDeItens: the level of the scroll-area family that lays N equal items out in a grid or a list.
// All geometry is arithmetic on the current settings: nothing is stored per item.
#pragma once
#include <string>

#include "controles/lista/AreaReordenavel.h"

enum TLayoutCardsC { lcGrade, lcLista };

class TAreaDeItensC : public TAreaReordenavelC {
public:
  explicit TAreaDeItensC(TComponente* ADono);
  std::string NomeDaClasse() const override { return "TAreaDeItensC"; }

  // ---- Layout (a change recomputes the geometry through GeometriaMudou) ---------------------
  TLayoutCardsC Layout() const { return FLayout; }
  void SetLayout(TLayoutCardsC AV);
  int LarguraCard() const { return FLarguraCard; }
  void SetLarguraCard(int AV);  // below 20 ignored
  int AlturaCard() const { return FAlturaCard; }
  void SetAlturaCard(int AV);  // below 20 ignored
  int Espacamento() const { return FEspacamento; }
  void SetEspacamento(int AV);  // negatives ignored
  int EspacoVertical() const { return FEspacoVertical; }
  void SetEspacoVertical(int AV);  // -1 = Espacamento
  int Margem() const { return FMargem; }
  void SetMargem(int AV);  // -1 = Espacamento
  int ColunasFixas() const { return FColunasFixas; }
  void SetColunasFixas(int AV);  // 0 = as many as fit
  bool EncaixarCards() const { return FEncaixarCards; }
  void SetEncaixarCards(bool AV);

  // ---- Geometry ------------------------------------------------------------------------------
  // The number of items laid out.
  virtual int QuantidadeDeItens() const { return 0; }
  int Colunas() const;
  int LarguraDoItem() const;
  int AlturaDoItem() const;
  int EspacoVerticalEfetivo() const { return FEspacoVertical >= 0 ? FEspacoVertical : FEspacamento; }
  int MargemEfetiva() const { return FMargem >= 0 ? FMargem : FEspacamento; }
  // Item rectangle in content coordinates (client coordinates subtract the scroll position).
  TRetangulo RetanguloDoItem(int AIndice) const;
  int AlturaDoConteudoDosItens() const;
  // Index of the item at a content point; -1 in gaps and outside.
  int ItemNoPonto(TPonto AConteudo) const;
  // The first and last items touching the content band [topo, base]; last < first when none.
  void ItensNaFaixa(int ATopo, int ABase, int& APrimeiro, int& AUltimo) const;

  // ---- The items as the reordering level sees them -----------------------------------------
  int QuantidadeItens() const override { return QuantidadeDeItens(); }
  TRetangulo RetanguloItem(int AIndice) const override { return RetanguloDoItem(AIndice); }
  // In a grid, the slot whose rounded column and row lie under the point; in a list, the
  // first item whose centre lies below it.
  int IndiceDeDestino(int AX, int AYConteudo) const override;
  int VaoEntreItens() const override { return EspacoVerticalEfetivo(); }
  int ItemEmPontoReordenar(int AX, int AYConteudo) const override { return ItemNoPonto({AX, AYConteudo}); }

protected:
  // A layout setting really changed.
  virtual void GeometriaMudou() {}
  void EscalarMedidas(int AM, int AD) override;

private:
  template <class T>
  void DefinirLayout(T& ACampo, T AV);
  int LarguraInterna() const;

  TLayoutCardsC FLayout = lcGrade;
  int FLarguraCard = 180;
  int FAlturaCard = 76;
  int FEspacamento = 10;
  int FEspacoVertical = -1;
  int FMargem = -1;
  int FColunasFixas = 0;
  bool FEncaixarCards = false;
};

// The library's container: a rounded card with an optional border, stripe and top band,
// keeping its children inside the safe area of its corners.
#pragma once
#include <string>

#include "src/controles/Vardeon.Controles.Base.h"

// FIXME: not built yet: the stripe colour from a data field, sizing to the content
// (AjustarAoConteudo is kept only).
class TPainelC : public TControleJanelaC {
 public:
  explicit TPainelC(TComponente* dono);
  std::string NomeDaClasse() const override { return "TPainelC"; }

  TCor CorBorda() const { return FCorBorda; }
  void SetCorBorda(TCor v);
  int LarguraBorda() const { return FLarguraBorda; }
  void SetLarguraBorda(int v);
  bool BordaTracejada() const { return FBordaTracejada; }
  void SetBordaTracejada(bool v);
  // Corner radius; -1 takes the theme's field radius.
  int RaioCanto() const { return FRaioCanto; }
  void SetRaioCanto(int v);
  int Elevacao() const { return FElevacao; }
  void SetElevacao(int v);
  int LarguraFaixa() const { return FLarguraFaixa; }
  void SetLarguraFaixa(int v);
  TCor CorFaixa() const { return FCorFaixa; }
  void SetCorFaixa(TCor v);
  int AlturaFaixaTopo() const { return FAlturaFaixaTopo; }
  void SetAlturaFaixaTopo(int v);
  TCor CorFaixaTopo() const { return FCorFaixaTopo; }
  void SetCorFaixaTopo(TCor v);
  TCor CorFaixaTopo2() const { return FCorFaixaTopo2; }
  void SetCorFaixaTopo2(TCor v);
  bool AjustarAoConteudo() const { return FAjustarAoConteudo; }
  void SetAjustarAoConteudo(bool v) { FAjustarAoConteudo = v; }

  // The client rectangle less the elevation's shadow room.
  TRetangulo AreaMoldura() const;
  // AreaMoldura less the stripe and the top band.
  TRetangulo AreaConteudo() const;
  // How far a rounded corner cuts into its square, plus the border.
  int RecuoDosFilhos() const;
  int RaioEfetivo() const;

 protected:
  void Paint() override;
  TRetangulo AreaDeAlinhamento() const override;
  // The colour around the frame: the parent's, or the panel's own without a parent.
  virtual TCor CorDoHospedeiro() const;

 private:
  void Mudou(bool realinhar);
  TCor FCorBorda = clDefault;
  int FLarguraBorda = 1;
  bool FBordaTracejada = false;
  int FRaioCanto = -1;
  int FElevacao = 0;
  int FLarguraFaixa = 0;
  TCor FCorFaixa = clDefault;
  int FAlturaFaixaTopo = 0;
  TCor FCorFaixaTopo = clDefault;
  TCor FCorFaixaTopo2 = clDefault;
  bool FAjustarAoConteudo = false;
};

// Vardeon.Controles.Painel: the library's container: a rounded card with an optional border, stripe and top band,
// keeping its children inside the safe area of its corners.
#pragma once
#include <cstdint>
#include <string>

#include "plataforma/janelas/LacoEventos.h"

#include "controles/base/ControleBase.h"

class TPainelC;

// Repaints the panel on any change of its data (the stripe colour may come from a field).
class TLigacaoPainelC : public TLigacaoDados {
public:
  explicit TLigacaoPainelC(TPainelC& APainel) : FPainel(APainel) {}

protected:
  void ActiveChanged(bool) override;
  void DataSetChanged() override;
  void RecordChanged() override;
  void DataSetScrolled(int) override;

private:
  TPainelC& FPainel;
};

class TPainelC : public TControleJanelaC {
public:
  explicit TPainelC(TComponente* ADono);
  std::string NomeDaClasse() const override { return "TPainelC"; }

  TCor CorBorda() const { return FCorBorda; }
  void SetCorBorda(TCor AV);
  int LarguraBorda() const { return FLarguraBorda; }
  void SetLarguraBorda(int AV);
  bool BordaTracejada() const { return FBordaTracejada; }
  void SetBordaTracejada(bool AV);
  // Corner radius; -1 takes the theme's field radius.
  int RaioCanto() const { return FRaioCanto; }
  void SetRaioCanto(int AV);
  int Elevacao() const { return FElevacao; }
  void SetElevacao(int AV);
  int LarguraFaixa() const { return FLarguraFaixa; }
  void SetLarguraFaixa(int AV);
  TCor CorFaixa() const { return FCorFaixa; }
  void SetCorFaixa(TCor AV);
  int AlturaFaixaTopo() const { return FAlturaFaixaTopo; }
  void SetAlturaFaixaTopo(int AV);
  TCor CorFaixaTopo() const { return FCorFaixaTopo; }
  void SetCorFaixaTopo(TCor AV);
  TCor CorFaixaTopo2() const { return FCorFaixaTopo2; }
  void SetCorFaixaTopo2(TCor AV);
  bool AjustarAoConteudo() const { return FAjustarAoConteudo; }
  void SetAjustarAoConteudo(bool AV);
  TFonteDados* DataSource() const { return FLink.DataSource(); }
  void SetDataSource(TFonteDados* AV);
  // Field whose text gives the stripe colour.
  const std::string& CampoCorFaixa() const { return FCampoCorFaixa; }
  void SetCampoCorFaixa(const std::string& AV);
  TCor CorDaFaixaAgora() const;

  // The size the panel needs for its visible children, with its own insets.
  TTamanho TamanhoDoConteudo() const;
  // Sizes the panel (or the form it fills) to its content now; while the form's alignment is
  // suspended the panel stays pending and retries from a message to itself.
  void AjustarAgora();
  bool AjustePendente() const { return FAjustePendente; }
  // The client rectangle of the last paint.
  const TRetangulo& AreaPintada() const { return FAreaPintada; }
  void Realign() override;

  // The client rectangle less the elevation's shadow room.
  TRetangulo AreaMoldura() const;
  // AreaMoldura less the stripe and the top band.
  TRetangulo AreaConteudo() const;
  // How far a rounded corner cuts into its square, plus the border.
  int RecuoDosFilhos() const;
  int RaioEfetivo() const;

protected:
  void Paint() override;
  void ProcessarMensagem(TMensagem& AM) override;
  TRetangulo AreaDeAlinhamento() const override;
  void EscalarMedidas(int AM, int AD) override;
  // The colour around the frame: the parent's, or the panel's own without a parent.
  virtual TCor CorDoHospedeiro() const;
  // Called last in every paint with AreaConteudo, so a subclass can draw inside the frame,
  // right of the stripe and below the top band. The panel itself draws nothing there.
  virtual void DesenharConteudo(TCanvas& AC, const TRetangulo& AArea) {}

private:
  void Mudou(bool ARealinhar);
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
  bool FAjustando = false;
  bool FAjustePendente = false;
  int FProfundidadeAlinhamento = 0;
  TPostagemUnica FRetentarAjuste{CM_AJUSTARPAINEL};
  TRetangulo FAreaPintada;
  std::string FCampoCorFaixa;
  TLigacaoPainelC FLink{*this};
  // r less the shadow room, the stripe, the top band and the corner inset.
  TRetangulo Recolher(TRetangulo AR) const;
};

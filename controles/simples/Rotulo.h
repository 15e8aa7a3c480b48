// Vardeon.Controles.Rotulo: the library's text label: one line or wrapped text in a typographic variant of the theme,
// with an optional detail text after it, elided when it does not fit, and able to take its
// text, colours, strike-through and detail from data fields (one template label shows a
// different value on every card).
#pragma once
#include <string>
#include <vector>

#include "controles/base/ParticipantesDoZoom.h"
#include "controles/desenho/Desenho.h"
#include "controles/lista/ControleDeCardDB.h"

enum TVarianteRotuloC { trTitulo, trCampo, trAjuda, trSubtexto };

class TRotuloC : public TControleDeCardDBC, public IAutoAjustavelC {
public:
  explicit TRotuloC(TComponente* ADono);
  std::string NomeDaClasse() const override { return "TRotuloC"; }

  const std::string& Texto() const { return FTexto; }
  void SetTexto(const std::string& AV);
  TVarianteRotuloC Variante() const { return FVariante; }
  void SetVariante(TVarianteRotuloC AV);
  // Text colour; clDefault takes the changed font's colour or the variant's.
  TCor CorTexto() const { return FCorTexto; }
  void SetCorTexto(TCor AV);
  // The label's font is the base's FonteRotulo: the variant's theme font until someone
  // changes it, then used as is (a later change of Variante keeps it).
  bool FonteRotuloTocada() const { return FonteRotulo().Tocada(); }
  TAlinhamentoTextoC Alinhamento() const { return FAlinhamento; }
  void SetAlinhamento(TAlinhamentoTextoC AV);
  TLayoutTextoC AlinhamentoVertical() const { return FAlinhamentoVertical; }
  void SetAlinhamentoVertical(TLayoutTextoC AV);
  bool AutoLargura() const { return FAutoLargura; }
  void SetAutoLargura(bool AV);
  bool QuebrarLinha() const { return FQuebrarLinha; }
  void SetQuebrarLinha(bool AV);
  // Whether letter-spaced text is elided (plain text always is).
  bool Elidir() const { return FElidir; }
  void SetElidir(bool AV);
  // Line limit when wrapping; 0 = as many as fit.
  int MaximoLinhas() const { return FMaximoLinhas; }
  void SetMaximoLinhas(int AV);

  // ---- From data ------------------------------------------------------------------------------
  const std::string& Prefixo() const { return FPrefixo; }
  void SetPrefixo(const std::string& AV);
  const std::string& Sufixo() const { return FSufixo; }
  void SetSufixo(const std::string& AV);
  // Number pattern for a numeric field ("#,##0.00").
  const std::string& Formato() const { return FFormato; }
  void SetFormato(const std::string& AV);
  const std::string& CampoCor() const { return FCampoCor; }
  void SetCampoCor(const std::string& AV);
  bool Riscado() const { return FRiscado; }
  void SetRiscado(bool AV);
  const std::string& CampoRiscado() const { return FCampoRiscado; }
  void SetCampoRiscado(const std::string& AV);

  // ---- Detail ----------------------------------------------------------------------------------
  const std::string& Detalhe() const { return FDetalhe; }
  void SetDetalhe(const std::string& AV);
  TCor CorDetalhe() const { return FCorDetalhe; }
  void SetCorDetalhe(TCor AV);
  const std::string& CampoDetalhe() const { return FCampoDetalhe; }
  void SetCampoDetalhe(const std::string& AV);
  const std::string& CampoCorDetalhe() const { return FCampoCorDetalhe; }
  void SetCampoCorDetalhe(const std::string& AV);
  bool NegritoDetalhe() const { return FNegritoDetalhe; }
  void SetNegritoDetalhe(bool AV);
  // Detail character height in pixels; 0 = as the main font.
  int AlturaDetalhe() const { return FAlturaDetalhe; }
  void SetAlturaDetalhe(int AV);
  // Gap before the detail; -1 = the theme's 4 pixels.
  int VaoDetalhe() const { return FVaoDetalhe; }
  void SetVaoDetalhe(int AV);
  int EspacoLetras() const { return FEspacoLetras; }
  void SetEspacoLetras(int AV);

  // ---- What it shows ---------------------------------------------------------------------------
  // The bound field's value (formatted, with prefix and suffix) or else the static text.
  std::string TextoEfetivo() const;
  std::string DetalheEfetivo() const;
  // The font and colour the label draws with now.
  void FonteDeDesenho(TFonte& AF) const;
  TCor CorEfetiva() const;
  void FonteDoDetalhe(TFonte& AF) const;
  TCor CorDoDetalheEfetiva() const;
  int LarguraDoTexto();
  int AlturaDoTexto();
  std::vector<std::string> LinhasDoTexto();
  void AjustarLargura();
  void RefazerAutoAjuste() override {
    if (FAutoLargura) AjustarLargura();
  }
  using TControleDeCardDBC::FimDoConteudo;
  using TControleDeCardDBC::InicioDoConteudo;
  int InicioDoConteudo(const TContextoCardC* ACard) const override;
  int FimDoConteudo(const TContextoCardC* ACard) const override;

protected:
  void PintarConteudo(TCanvas& AC, const TContextoCardC* ACard) override;
  bool PodePintar() const override;
  void AreaDoFundo(TRetangulo& AR) const override;
  void EscalarMedidas(int AM, int AD) override;
  void TextoLigado(std::string& AS) const override;
  void CampoMudou() override;
  void FonteMudou() override;
  void Loaded() override;
  void NomeMudou(const std::string& AAntigo) override;

private:
  void AplicarFontePadrao();
  // The text extent changed: re-fit the width (unless loading, when asked to wait for its
  // end), repaint and, when asked, move the followers.
  void MudouExtensao(bool ARealinhar, bool AAdiarNaCarga = false);
  TCanvas& CanvasParaMedir();
  int VaoDetalheEfetivo() const;
  // The detail width in the detail font, with its gap when the main text is not empty.
  int LarguraDoDetalhe(TCanvas& AC, const std::string& ATexto, const std::string& ADetalhe,
                       int* ASemVao = nullptr) const;
  int LarguraEspacada(TCanvas& AC, const std::string& ATexto) const;
  void DesenharEspacado(TCanvas& AC, const std::string& ATexto, const TRetangulo& AR, std::uint32_t AFlags);
  void DesenharComDetalhe(TCanvas& AC, const std::string& ATexto, const std::string& ADetalhe);
  void ContornoDoConteudo(int& AInicio, int& AFim, const TContextoCardC* ACard) const;

  std::string FTexto;
  TVarianteRotuloC FVariante = trCampo;
  TCor FCorTexto = clDefault;
  TAlinhamentoTextoC FAlinhamento = taLeftJustify;
  TLayoutTextoC FAlinhamentoVertical = tlCenter;
  bool FAutoLargura = false;
  bool FQuebrarLinha = false;
  bool FElidir = true;
  int FMaximoLinhas = 0;
  std::string FPrefixo, FSufixo, FFormato, FCampoCor, FCampoRiscado;
  bool FRiscado = false;
  std::string FDetalhe, FCampoDetalhe, FCampoCorDetalhe;
  TCor FCorDetalhe = clDefault;
  bool FNegritoDetalhe = false;
  int FAlturaDetalhe = 0;
  int FVaoDetalhe = -1;
  int FEspacoLetras = 0;
};

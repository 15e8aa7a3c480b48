// Vardeon.Controles.Rotulo: the library's text label: one line or wrapped text in a typographic variant of the theme,
// with an optional detail text after it, elided when it does not fit, and able to take its
// text, colours, strike-through and detail from data fields (one template label shows a
// different value on every card).
#pragma once
#include <string>
#include <vector>

#include "controles/desenho/Desenho.h"
#include "controles/lista/ControleDeCardDB.h"

enum TVarianteRotuloC { trTitulo, trCampo, trAjuda, trSubtexto };

class TRotuloC : public TControleDeCardDBC {
public:
  explicit TRotuloC(TComponente* dono);
  std::string NomeDaClasse() const override { return "TRotuloC"; }

  const std::string& Texto() const { return FTexto; }
  void SetTexto(const std::string& v);
  TVarianteRotuloC Variante() const { return FVariante; }
  void SetVariante(TVarianteRotuloC v);
  // Text colour; clDefault takes the changed font's colour or the variant's.
  TCor CorTexto() const { return FCorTexto; }
  void SetCorTexto(TCor v);
  // The label's font is the base's FonteRotulo: the variant's theme font until someone
  // changes it, then used as is (a later change of Variante keeps it).
  bool FonteRotuloTocada() const { return FonteRotulo().Tocada(); }
  TAlinhamentoTextoC Alinhamento() const { return FAlinhamento; }
  void SetAlinhamento(TAlinhamentoTextoC v);
  TLayoutTextoC AlinhamentoVertical() const { return FAlinhamentoVertical; }
  void SetAlinhamentoVertical(TLayoutTextoC v);
  bool AutoLargura() const { return FAutoLargura; }
  void SetAutoLargura(bool v);
  bool QuebrarLinha() const { return FQuebrarLinha; }
  void SetQuebrarLinha(bool v);
  // Whether letter-spaced text is elided (plain text always is).
  bool Elidir() const { return FElidir; }
  void SetElidir(bool v);
  // Line limit when wrapping; 0 = as many as fit.
  int MaximoLinhas() const { return FMaximoLinhas; }
  void SetMaximoLinhas(int v);

  // ---- From data ------------------------------------------------------------------------------
  const std::string& Prefixo() const { return FPrefixo; }
  void SetPrefixo(const std::string& v);
  const std::string& Sufixo() const { return FSufixo; }
  void SetSufixo(const std::string& v);
  // Number pattern for a numeric field ("#,##0.00").
  const std::string& Formato() const { return FFormato; }
  void SetFormato(const std::string& v);
  const std::string& CampoCor() const { return FCampoCor; }
  void SetCampoCor(const std::string& v);
  bool Riscado() const { return FRiscado; }
  void SetRiscado(bool v);
  const std::string& CampoRiscado() const { return FCampoRiscado; }
  void SetCampoRiscado(const std::string& v);

  // ---- Detail ----------------------------------------------------------------------------------
  const std::string& Detalhe() const { return FDetalhe; }
  void SetDetalhe(const std::string& v);
  TCor CorDetalhe() const { return FCorDetalhe; }
  void SetCorDetalhe(TCor v);
  const std::string& CampoDetalhe() const { return FCampoDetalhe; }
  void SetCampoDetalhe(const std::string& v);
  const std::string& CampoCorDetalhe() const { return FCampoCorDetalhe; }
  void SetCampoCorDetalhe(const std::string& v);
  bool NegritoDetalhe() const { return FNegritoDetalhe; }
  void SetNegritoDetalhe(bool v);
  // Detail character height in pixels; 0 = as the main font.
  int AlturaDetalhe() const { return FAlturaDetalhe; }
  void SetAlturaDetalhe(int v);
  // Gap before the detail; -1 = the theme's 4 pixels.
  int VaoDetalhe() const { return FVaoDetalhe; }
  void SetVaoDetalhe(int v);
  int EspacoLetras() const { return FEspacoLetras; }
  void SetEspacoLetras(int v);

  // ---- What it shows ---------------------------------------------------------------------------
  // The bound field's value (formatted, with prefix and suffix) or else the static text.
  std::string TextoEfetivo() const;
  std::string DetalheEfetivo() const;
  // The font and colour the label draws with now.
  void FonteDeDesenho(TFonte& f) const;
  TCor CorEfetiva() const;
  void FonteDoDetalhe(TFonte& f) const;
  TCor CorDoDetalheEfetiva() const;
  int LarguraDoTexto();
  int AlturaDoTexto();
  std::vector<std::string> LinhasDoTexto();
  void AjustarLargura();
  using TControleDeCardDBC::FimDoConteudo;
  using TControleDeCardDBC::InicioDoConteudo;
  int InicioDoConteudo(const TContextoCardC* card) const override;
  int FimDoConteudo(const TContextoCardC* card) const override;

protected:
  void PintarConteudo(TCanvas& c, const TContextoCardC* card) override;
  bool PodePintar() const override;
  void AreaDoFundo(TRetangulo& r) const override;
  void EscalarMedidas(int M, int D) override;
  void TextoLigado(std::string& s) const override;
  void CampoMudou() override;
  void FonteMudou() override;
  void Loaded() override;
  void NomeMudou(const std::string& antigo) override;

private:
  void AplicarFontePadrao();
  // The text extent changed: re-fit the width (unless loading, when asked to wait for its
  // end), repaint and, when asked, move the followers.
  void MudouExtensao(bool realinhar, bool adiarNaCarga = false);
  TCanvas& CanvasParaMedir();
  int VaoDetalheEfetivo() const;
  // The detail width in the detail font, with its gap when the main text is not empty.
  int LarguraDoDetalhe(TCanvas& c, const std::string& texto, const std::string& detalhe, int* semVao = nullptr) const;
  int LarguraEspacada(TCanvas& c, const std::string& texto) const;
  void DesenharEspacado(TCanvas& c, const std::string& texto, const TRetangulo& r, std::uint32_t flags);
  void DesenharComDetalhe(TCanvas& c, const std::string& texto, const std::string& detalhe);
  void ContornoDoConteudo(int& inicio, int& fim, const TContextoCardC* card) const;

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

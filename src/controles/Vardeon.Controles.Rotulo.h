// The library's text label: one line of text in a typographic variant of the theme, elided
// when it does not fit, usable inside a card list's template card.
#pragma once
#include <string>

#include "src/controles/Vardeon.Controles.Card.h"
#include "src/controles/Vardeon.Desenho.h"

enum TVarianteRotuloC { trTitulo, trCampo, trAjuda, trSubtexto };

// FIXME: not built yet: wrapping (QuebrarLinha, MaximoLinhas), letter spacing, the detail
// text, strike-through and the data-field properties (CampoTexto, Formato, Prefixo, Sufixo,
// CampoCor ...).
class TRotuloC : public TControleDeCardC {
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
  // The label's font: the variant's theme font until someone changes it, then used as is
  // (a later change of Variante keeps it).
  TFonte& FonteRotulo() { return FFonteRotulo; }
  bool FonteRotuloTocada() const { return FFonteTocada; }
  TAlinhamentoTextoC Alinhamento() const { return FAlinhamento; }
  void SetAlinhamento(TAlinhamentoTextoC v);
  TLayoutTextoC AlinhamentoVertical() const { return FAlinhamentoVertical; }
  void SetAlinhamentoVertical(TLayoutTextoC v);
  bool AutoLargura() const { return FAutoLargura; }
  void SetAutoLargura(bool v);

  // The text shown (the static text while no data field is bound).
  std::string TextoEfetivo() const { return FTexto; }
  // The font and colour the label draws with now.
  void FonteDeDesenho(TFonte& f) const;
  TCor CorEfetiva() const;
  int LarguraDoTexto();
  void AjustarLargura();

 protected:
  void PintarConteudo(TCanvas& c) override;
  bool PodePintar() const override;

 private:
  void AplicarFontePadrao();
  void MudouExtensao();

  std::string FTexto;
  TVarianteRotuloC FVariante = trCampo;
  TCor FCorTexto = clDefault;
  TFonte FFonteRotulo;
  bool FFonteTocada = false;
  bool FAplicandoPadrao = false;
  TAlinhamentoTextoC FAlinhamento = taLeftJustify;
  TLayoutTextoC FAlinhamentoVertical = tlCenter;
  bool FAutoLargura = false;
};

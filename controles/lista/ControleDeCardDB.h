// Vardeon.Controles.Card: the card-bound control that shows one field of a data set, and its
// link to the data source.
#pragma once
#include <string>

#include "controles/desenho/Tema.h"
#include "controles/lista/ControleDeCard.h"
#include "plataforma/dados/FonteDados.h"

class TControleDeCardDBC;

// The control's link to its data source: every notification of the data set becomes one
// signature check.
class TLigacaoCampoC : public TLigacaoDados {
public:
  explicit TLigacaoCampoC(TControleDeCardDBC& ADono) : FDono(ADono) {}
  const std::string& FieldName() const { return FCampo; }
  void SetFieldName(const std::string& AV) { FCampo = AV; }

protected:
  void ActiveChanged(bool) override;
  void DataSetChanged() override;
  void RecordChanged() override;
  void DataSetScrolled(int) override;

private:
  TControleDeCardDBC& FDono;
  std::string FCampo;
};

// A card-bound control that shows one field of a data set and draws with a theme font.
class TControleDeCardDBC : public TControleDeCardC {
public:
  explicit TControleDeCardDBC(TComponente* ADono);
  std::string NomeDaClasse() const override { return "TControleDeCardDBC"; }

  TFonteDados* DataSource() const { return FLink.DataSource(); }
  void SetDataSource(TFonteDados* AV);
  const std::string& CampoTexto() const { return FLink.FieldName(); }
  void SetCampoTexto(const std::string& AV);
  // Name of a boolean field that decides whether the control shows; empty: always.
  const std::string& CampoVisivel() const { return FCampoVisivel; }
  void SetCampoVisivel(const std::string& AV);
  // The theme font the control draws its text with; saved by a form only once changed.
  TFonteTemaC& FonteRotulo() { return FFonteRotulo; }
  const TFonteTemaC& FonteRotulo() const { return FFonteRotulo; }

  // The bound field in the current record, or none.
  TCampo* Field() const;
  bool CampoLigado() const { return Field() != nullptr; }
  bool CampoNulo() const;
  std::string TextoDoCampo() const;
  // The placeholder a form designer shows: "[field]" when a field is named, else texto.
  std::string TextoDeProjeto(const std::string& ATexto) const;
  // Puts FonteRotulo back to the theme font at `tamanho` points (the font counts as untouched).
  void RedefinirFonteRotulo(int ATamanho, TEstiloFonte AEstilo, TCor ACor);

  // Runs the data signature check now (the link calls it on every data change).
  void DadosMudaram();

protected:
  // The text the control shows from the data: the bound field's text by default.
  virtual void TextoLigado(std::string& AS) const;
  // The data the control shows changed.
  virtual void CampoMudou();
  virtual void FonteMudou();
  bool VisivelPelosDados() const override;
  void EscalarMedidas(int AM, int AD) override;

private:
  TLigacaoCampoC FLink{*this};
  TFonteTemaC FFonteRotulo;
  std::string FCampoVisivel;
  bool FAssinAtivo = false;
  int FAssinRec = -1;
  std::string FAssinatura;
};

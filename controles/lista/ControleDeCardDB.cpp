// Vardeon.Controles.Card: the data-bound card control.
#include "controles/lista/ControleDeCardDB.h"

#include <utility>

#include "controles/base/CamposDados.h"
#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"

using namespace VardeonLocal;

// Every data-set notification comes down to one signature check, so notifications that change
// nothing visible repaint nothing.
void TLigacaoCampoC::ActiveChanged(bool) { FDono.DadosMudaram(); }
void TLigacaoCampoC::DataSetChanged() { FDono.DadosMudaram(); }
void TLigacaoCampoC::RecordChanged() { FDono.DadosMudaram(); }
void TLigacaoCampoC::DataSetScrolled(int) { FDono.DadosMudaram(); }

TControleDeCardDBC::TControleDeCardDBC(TComponente* ADono) : TControleDeCardC(ADono) {
  // The label font starts as the theme font; any later change to it repaints through FonteMudou.
  FFonteRotulo.SetColor(clDefault);
  FFonteRotulo.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, clDefault, 0);
  FFonteRotulo.OnChange = [this](TFonte*) { FonteMudou(); };
}

void TControleDeCardDBC::SetDataSource(TFonteDados* AV) {
  // The same value is ignored. Otherwise the signature is checked again before the repaint.
  if (AV == FLink.DataSource()) return;
  FLink.SetDataSource(AV);
  DadosMudaram();
  Mudou();
}

void TControleDeCardDBC::SetCampoTexto(const std::string& AV) {
  if (AV == FLink.FieldName()) return;
  FLink.SetFieldName(AV);
  DadosMudaram();
  Mudou();
}

void TControleDeCardDBC::SetCampoVisivel(const std::string& AV) {
  if (!AlterarPropriedade(FCampoVisivel, AV)) return;
  DadosMudaram();
  Mudou();
}

TCampo* TControleDeCardDBC::Field() const { return CampoDe(DataSource(), CampoTexto()); }

bool TControleDeCardDBC::CampoNulo() const {
  TCampo* f = Field();
  // A missing field counts as null.
  return !f || f->IsNull();
}

std::string TControleDeCardDBC::TextoDoCampo() const {
  TCampo* f = Field();
  return f ? f->AsString() : std::string();
}

std::string TControleDeCardDBC::TextoDeProjeto(const std::string& ATexto) const {
  // A field named Nome gives "[Nome]".
  return CampoTexto().empty() ? ATexto : "[" + CampoTexto() + "]";
}

void TControleDeCardDBC::RedefinirFonteRotulo(int ATamanho, TEstiloFonte AEstilo, TCor ACor) {
  FFonteRotulo.SetColor(ACor);
  FFonteRotulo.Padrao(Paleta.Fonte, ATamanho, ACor, AEstilo);
}

void TControleDeCardDBC::TextoLigado(std::string& AS) const { AS = TextoDoCampo(); }

bool TControleDeCardDBC::VisivelPelosDados() const { return VisivelPorCampo(DataSource(), FCampoVisivel); }

void TControleDeCardDBC::DadosMudaram() {
  TConjuntoDados* ds = FLink.DataSet();
  const bool ativo = ds && ds->Active();
  const int rec = ativo ? ds->RecNo() : -1;
  std::string assinatura;
  TextoLigado(assinatura);
  // The signature is activity, record number (-1 when inactive), the bound text and, with
  // CampoVisivel set, a separator plus "1" or "0". Moving to another record changes it even when
  // the text is the same.
  if (!FCampoVisivel.empty()) assinatura += std::string("\x03") + (VisivelPelosDados() ? "1" : "0");
  if (ativo == FAssinAtivo && rec == FAssinRec && assinatura == FAssinatura) return;
  FAssinAtivo = ativo;
  FAssinRec = rec;
  FAssinatura = std::move(assinatura);
  CampoMudou();
}

void TControleDeCardDBC::CampoMudou() {
  Mudou();
  // A new text can change the content's extent, so the followers move as well as repainting.
  ConteudoMudou();
}

void TControleDeCardDBC::FonteMudou() { Mudou(); }

void TControleDeCardDBC::EscalarMedidas(int AM, int AD) {
  TControleDeCardC::EscalarMedidas(AM, AD);
  // The label font scales with the rest of the measures.
  EscalarFonte(FFonteRotulo, AM, AD);
}

// Vardeon.Controles.Base: the data fields.
#include "controles/base/CamposDados.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plataforma/Texto.h"

namespace {
std::string Aparado(const std::string& s) {
  auto i = s.find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return "";
  return s.substr(i, s.find_last_not_of(" \t\r\n") - i + 1);
}

// The whole text as a number with the given decimal separator; false when it is not one.
bool Converter(std::string texto, char separador, double& valor) {
  texto = Aparado(texto);
  if (texto.empty()) return false;
  if (separador != '.') {
    if (texto.find('.') != std::string::npos) return false;
    std::replace(texto.begin(), texto.end(), separador, '.');
  }
  char* fim = nullptr;
  valor = std::strtod(texto.c_str(), &fim);
  return fim != texto.c_str() && *fim == 0 && std::isfinite(valor);
}
}  // namespace

TCampo* CampoDe(const TFonteDados* fonte, const std::string& nome) {
  if (nome.empty() || !fonte) return nullptr;
  TConjuntoDados* ds = fonte->DataSet();
  if (!ds || !ds->Active() || ds->ActiveRecord() >= ds->RecordCount()) return nullptr;
  return ds->FindField(nome);
}

std::string TextoDeCampo(const TFonteDados* fonte, const std::string& nome) {
  TCampo* c = CampoDe(fonte, nome);
  return c ? c->AsString() : "";
}

double NumeroDeCampo(const TFonteDados* fonte, const std::string& nome) {
  TCampo* c = CampoDe(fonte, nome);
  if (!c || c->IsNull()) return 0;
  if (c->Numerico()) return c->AsFloat();
  std::string texto = c->AsString();
  std::replace(texto.begin(), texto.end(), '.', kSeparadorDecimal);
  double v = 0;
  return Converter(texto, kSeparadorDecimal, v) ? v : 0;
}

bool VerdadeDeTexto(const std::string& texto) {
  const std::string t = TTexto::MaiusculasAscii(Aparado(texto));
  for (const char* s : {"S", "SIM", "TRUE", "T", "Y", "YES", "V", "VERDADEIRO"})
    if (t == s) return true;
  if (t.empty()) return false;
  double v = 0;
  return Converter(t, '.', v) && v != 0;
}

bool VerdadeDeCampo(const TFonteDados* fonte, const std::string& nome) {
  TCampo* c = CampoDe(fonte, nome);
  if (!c || c->IsNull()) return false;
  if (c->DataType() == ftBoolean) return c->AsBoolean();
  return VerdadeDeTexto(c->AsString());
}

bool VisivelPorCampo(const TFonteDados* fonte, const std::string& nome) {
  return nome.empty() || VerdadeDeCampo(fonte, nome);
}

TVisitaDeDados::TVisitaDeDados(TConjuntoDados* ds, int& contador, bool manterPosicao, bool soLeitura)
    : FDS(ds), FTranca(&contador), FSoLeitura(soLeitura) {
  ++*FTranca;
  if (!FDS) return;
  FDS->DisableControls();
  if (manterPosicao) FMarca = FDS->GetBookmark();  // empty when there is no record to mark
}

TVisitaDeDados::~TVisitaDeDados() {
  if (FDS) {
    if (!FMarca.empty() && FDS->BookmarkValid(FMarca)) FDS->GotoBookmark(FMarca);
    FMarca.clear();
    FDS->EnableControls();
  }
  --*FTranca;
}

// Vardeon.Controles.Base: the data fields.
#include "controles/base/CamposDados.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plataforma/Texto.h"

namespace {
// Strips spaces, tabs, carriage returns and line feeds from both ends, so " 12 \n" becomes "12".
// An empty or all-blank text gives "" instead of taking a substring from npos.
std::string Aparado(const std::string& AS) {
  auto i = AS.find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return "";
  return AS.substr(i, AS.find_last_not_of(" \t\r\n") - i + 1);
}

// The whole text as a number with the given decimal separator; false when it is not one.
bool Converter(std::string ATexto, char ASeparador, double& AValor) {
  ATexto = Aparado(ATexto);
  if (ATexto.empty()) return false;
  if (ASeparador != '.') {
    // When the separator is not '.', a dot makes the whole text fail. Otherwise "1.5" would be
    // read as 1.5 under a comma separator.
    if (ATexto.find('.') != std::string::npos) return false;
    std::replace(ATexto.begin(), ATexto.end(), ASeparador, '.');
  }
  char* fim = nullptr;
  AValor = std::strtod(ATexto.c_str(), &fim);
  // Three conditions must all hold: strtod read at least one character, it stopped exactly at the
  // terminator, and the result is finite. So "12abc", "inf" and overflowing values all fail.
  return fim != ATexto.c_str() && *fim == 0 && std::isfinite(AValor);
}
}  // namespace

TCampo* CampoDe(const TFonteDados* AFonte, const std::string& ANome) {
  if (ANome.empty() || !AFonte) return nullptr;
  TConjuntoDados* ds = AFonte->DataSet();
  // An empty open data set has RecordCount 0, so no record index can pass this test and no field
  // is returned.
  if (!ds || !ds->Active() || ds->ActiveRecord() >= ds->RecordCount()) return nullptr;
  return ds->FindField(ANome);
}

std::string TextoDeCampo(const TFonteDados* AFonte, const std::string& ANome) {
  TCampo* c = CampoDe(AFonte, ANome);
  return c ? c->AsString() : "";
}

double NumeroDeCampo(const TFonteDados* AFonte, const std::string& ANome) {
  TCampo* c = CampoDe(AFonte, ANome);
  if (!c || c->IsNull()) return 0;
  if (c->Numerico()) return c->AsFloat();
  std::string texto = c->AsString();
  // Dots become the locale separator before the conversion, so "3.5" is read as 3.5. "1.234,5"
  // becomes "1,234,5", which Converter turns into "1.234.5"; strtod stops at the second dot, so
  // the result is 0.
  std::replace(texto.begin(), texto.end(), '.', kSeparadorDecimal);
  double v = 0;
  return Converter(texto, kSeparadorDecimal, v) ? v : 0;
}

bool VerdadeDeTexto(const std::string& ATexto) {
  const std::string t = TTexto::MaiusculasAscii(Aparado(ATexto));
  for (const char* s : {"S", "SIM", "TRUE", "T", "Y", "YES", "V", "VERDADEIRO"})
    if (t == s) return true;
  // Anything other than the listed words counts as true only when it is a nonzero number with a
  // dot separator. "2" and "-0.5" are true; "0", "0,5" and "NAO" are false.
  if (t.empty()) return false;
  double v = 0;
  return Converter(t, '.', v) && v != 0;
}

bool VerdadeDeCampo(const TFonteDados* AFonte, const std::string& ANome) {
  TCampo* c = CampoDe(AFonte, ANome);
  if (!c || c->IsNull()) return false;
  // Boolean fields give their own value; every other type is judged by its text.
  if (c->DataType() == ftBoolean) return c->AsBoolean();
  return VerdadeDeTexto(c->AsString());
}

bool VisivelPorCampo(const TFonteDados* AFonte, const std::string& ANome) {
  // An empty name means no field decides, so the control stays visible. A named field that is
  // missing or null hides it.
  return ANome.empty() || VerdadeDeCampo(AFonte, ANome);
}

TVisitaDeDados::TVisitaDeDados(TConjuntoDados* ADs, int& AContador, bool AManterPosicao, bool ASoLeitura)
    : FDS(ADs), FTranca(&AContador), FSoLeitura(ASoLeitura) {
  // The counter rises before the null check, so the destructor's decrement balances it even
  // without a data set.
  ++*FTranca;
  if (!FDS) return;
  FDS->DisableControls();
  if (AManterPosicao) FMarca = FDS->GetBookmark();  // empty when there is no record to mark
}

TVisitaDeDados::~TVisitaDeDados() {
  if (FDS) {
    // The bookmark is used only when it was taken and the data set still accepts it. The move
    // happens before EnableControls, while notifications are still held off.
    if (!FMarca.empty() && FDS->BookmarkValid(FMarca)) FDS->GotoBookmark(FMarca);
    FMarca.clear();
    FDS->EnableControls();
  }
  --*FTranca;
}

// Vardeon.Controles.Base: the readers of data fields the data-bound controls share, and the walk
// over a data set that leaves no trace.
#pragma once
#include <string>

#include "plataforma/Bytes.h"
#include "plataforma/dados/FonteDados.h"

// The field of that name in the current record of the source's data set, or none.
TCampo* CampoDe(const TFonteDados* AFonte, const std::string& ANome);
std::string TextoDeCampo(const TFonteDados* AFonte, const std::string& ANome);
double NumeroDeCampo(const TFonteDados* AFonte, const std::string& ANome);
bool VerdadeDeCampo(const TFonteDados* AFonte, const std::string& ANome);
bool VisivelPorCampo(const TFonteDados* AFonte, const std::string& ANome);
// The rule of VerdadeDeCampo for a text (shared with the card list's boolean fields).
bool VerdadeDeTexto(const std::string& ATexto);
// The locale's decimal separator used by NumeroDeCampo (the system formats "pt-BR").
inline constexpr char kSeparadorDecimal = ',';

// A walk over a data set that leaves no trace: counts itself in the caller's counter, holds
// the data set's notifications off and, when asked, returns to the record it started on.
class TVisitaDeDados {
public:
  TVisitaDeDados(TConjuntoDados* ADs, int& AContador, bool AManterPosicao, bool ASoLeitura = true);
  ~TVisitaDeDados();
  TVisitaDeDados(const TVisitaDeDados&) = delete;
  TVisitaDeDados& operator=(const TVisitaDeDados&) = delete;
  bool SoLeitura() const { return FSoLeitura; }

private:
  TConjuntoDados* FDS;
  int* FTranca;
  TBytes FMarca;
  bool FSoLeitura;
};

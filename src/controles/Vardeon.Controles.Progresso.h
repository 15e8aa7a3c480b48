// The horizontal progress bar: a rounded track with a rounded fill, an optional caption at its
// right, and alert and error colour bands by percentage.
#pragma once
#include <string>

#include "src/controles/Vardeon.Controles.Card.h"

enum TFormatoProgressoC { fpPercentual, fpValorDeMaximo };
enum TFaixaProgressoC { fxNormal, fxAlerta, fxErro };

// FIXME: not built yet: the slices (Fatias) and the data-field properties (CampoValor,
// CampoMaximo).
class TProgressoC : public TControleDeCardC {
 public:
  explicit TProgressoC(TComponente* dono);
  std::string NomeDaClasse() const override { return "TProgressoC"; }

  static double Fracao(double valor, double maximo);
  static TFaixaProgressoC FaixaDe(double percentual, int limiteAlerta, int limiteErro);

  double Valor() const { return FValor; }
  void SetValor(double v);
  double Maximo() const { return FMaximo; }
  void SetMaximo(double v);
  // Track thickness in pixels; 0 = automatic.
  int Espessura() const { return FEspessura; }
  void SetEspessura(int v);
  // -1 = half the thickness.
  int RaioCanto() const { return FRaioCanto; }
  void SetRaioCanto(int v);
  TCor Cor() const { return FCor; }
  void SetCor(TCor v);
  TCor CorAlerta() const { return FCorAlerta; }
  void SetCorAlerta(TCor v);
  TCor CorErro() const { return FCorErro; }
  void SetCorErro(TCor v);
  TCor CorTexto() const { return FCorTexto; }
  void SetCorTexto(TCor v);
  TCor CorBorda() const { return FCorBorda; }
  void SetCorBorda(TCor v);
  TCor CorTrilho() const { return FCorTrilho; }
  void SetCorTrilho(TCor v);
  int LimiteAlerta() const { return FLimiteAlerta; }
  void SetLimiteAlerta(int v);
  int LimiteErro() const { return FLimiteErro; }
  void SetLimiteErro(int v);
  bool MostrarTexto() const { return FMostrarTexto; }
  void SetMostrarTexto(bool v);
  TFormatoProgressoC Formato() const { return FFormato; }
  void SetFormato(TFormatoProgressoC v);
  TFonte& FonteTexto() { return FFonteTexto; }

  double ValorEfetivo() const { return FValor; }
  double MaximoEfetivo() const { return FMaximo; }
  double Percentual() const;
  TFaixaProgressoC Faixa() const;
  TCor CorEfetiva() const;
  std::string TextoEfetivo() const;
  // The track's rectangle (left of the caption when it shows).
  TRetangulo Trilho();

 protected:
  void PintarConteudo(TCanvas& c) override;

 private:
  double FValor = 0;
  double FMaximo = 100;
  int FEspessura = 0;
  int FRaioCanto = -1;
  TCor FCor = clDefault, FCorAlerta = clDefault, FCorErro = clDefault, FCorTexto = clDefault;
  TCor FCorBorda = clDefault, FCorTrilho = clDefault;
  int FLimiteAlerta = 0;
  int FLimiteErro = 0;
  bool FMostrarTexto = false;
  TFormatoProgressoC FFormato = fpPercentual;
  TFonte FFonteTexto;
};

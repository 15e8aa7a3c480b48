// Vardeon.Controles.Progresso: the horizontal progress bar: a rounded track with a rounded fill, an optional caption at
// its right, and alert and error colour bands by percentage.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controles/desenho/Tema.h"
#include "controles/lista/ControleDeCardDB.h"

enum TFormatoProgressoC { fpPercentual, fpValorDeMaximo };
enum TFaixaProgressoC { fxNormal, fxAlerta, fxErro };

class TFatiasProgressoC;

// One coloured part of the fill.
class TFatiaProgressoC {
public:
  explicit TFatiaProgressoC(TFatiasProgressoC* colecao) : FColecao(colecao) {}
  double Valor() const { return FValor; }
  void SetValor(double v);
  // clDefault: the bar's colour sequence by position.
  TCor Cor() const { return FCor; }
  void SetCor(TCor v);
  const std::string& Rotulo() const { return FRotulo; }
  void SetRotulo(const std::string& v);
  void Assign(const TFatiaProgressoC& o);
  // The label and the value ("Baixados 1.234,5"), or the value alone.
  std::string NomeExibicao() const;

private:
  void Mudou();
  TFatiasProgressoC* FColecao;
  double FValor = 0;
  TCor FCor = clDefault;
  std::string FRotulo;
};

// The slices of a bar; any change repaints the bar.
class TFatiasProgressoC {
public:
  explicit TFatiasProgressoC(std::function<void()> aoMudar = {}) : FAoMudar(std::move(aoMudar)) {}
  TFatiasProgressoC(const TFatiasProgressoC&) = delete;
  TFatiasProgressoC& operator=(const TFatiasProgressoC&) = delete;
  TFatiaProgressoC& Add();
  TFatiaProgressoC& Acrescentar(double valor, TCor cor = clDefault, const std::string& rotulo = {});
  void Clear();
  void Delete(int indice);
  int Count() const { return int(FItens.size()); }
  TFatiaProgressoC& GetItem(int i) { return *FItens.at(std::size_t(i)); }
  const TFatiaProgressoC& GetItem(int i) const { return *FItens.at(std::size_t(i)); }
  double Soma() const;
  void Assign(const TFatiasProgressoC& o);
  void Mudou();

private:
  std::vector<std::unique_ptr<TFatiaProgressoC>> FItens;
  std::function<void()> FAoMudar;
};

// In a card list's template the value and the maximum can come from data fields (CampoValor,
// CampoMaximo), so one bar shows every card's own progress.
class TProgressoC : public TControleDeCardDBC {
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
  // The caption font (the base's theme font: small, bold).
  TFonteTemaC& FonteTexto() { return FonteRotulo(); }
  // The bound field holding the value.
  const std::string& CampoValor() const { return CampoTexto(); }
  void SetCampoValor(const std::string& v) { SetCampoTexto(v); }
  // The field of the same data source holding the maximum; read only while a value field is
  // bound.
  const std::string& CampoMaximo() const { return FCampoMaximo; }
  void SetCampoMaximo(const std::string& v);

  TFatiasProgressoC& Fatias() { return FFatias; }
  const TFatiasProgressoC& Fatias() const { return FFatias; }
  // Copies the given slices.
  void SetFatias(const TFatiasProgressoC& v) { FFatias.Assign(v); }

  // The value: the bound field's (0 when null), else the sum of the slices when there are
  // any, else Valor.
  double ValorEfetivo() const;
  // The maximum field's value when it is bound alongside the value field and positive, else
  // Maximo.
  double MaximoEfetivo() const;
  double Percentual() const;
  TFaixaProgressoC Faixa() const;
  TCor CorEfetiva() const;
  std::string TextoEfetivo() const;
  // The track's rectangle (left of the caption when it shows).
  TRetangulo Trilho();
  // One slice's part of the fill; empty when out of range or of zero width.
  TRetangulo RetanguloDaFatia(int indice);
  // clNone when out of range; the slice's own colour, else the sequence accent, success,
  // alert, accent+success, error, alert+error.
  TCor CorDaFatia(int indice) const;

protected:
  void PintarConteudo(TCanvas& c, const TContextoCardC* card) override;
  void EscalarMedidas(int M, int D) override;
  // The field text and the maximum: a change of the maximum alone is a data change too.
  void TextoLigado(std::string& s) const override;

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
  std::string FCampoMaximo;
  TFatiasProgressoC FFatias;
};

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
  explicit TFatiaProgressoC(TFatiasProgressoC* AColecao) : FColecao(AColecao) {}
  double Valor() const { return FValor; }
  void SetValor(double AV);
  // clDefault: the bar's colour sequence by position.
  TCor Cor() const { return FCor; }
  void SetCor(TCor AV);
  const std::string& Rotulo() const { return FRotulo; }
  void SetRotulo(const std::string& AV);
  void Assign(const TFatiaProgressoC& AO);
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
  explicit TFatiasProgressoC(std::function<void()> AAoMudar = {}) : FAoMudar(std::move(AAoMudar)) {}
  TFatiasProgressoC(const TFatiasProgressoC&) = delete;
  TFatiasProgressoC& operator=(const TFatiasProgressoC&) = delete;
  TFatiaProgressoC& Add();
  TFatiaProgressoC& Acrescentar(double AValor, TCor ACor = clDefault, const std::string& ARotulo = {});
  void Clear();
  void Delete(int AIndice);
  int Count() const { return int(FItens.size()); }
  TFatiaProgressoC& GetItem(int AI) { return *FItens.at(std::size_t(AI)); }
  const TFatiaProgressoC& GetItem(int AI) const { return *FItens.at(std::size_t(AI)); }
  double Soma() const;
  void Assign(const TFatiasProgressoC& AO);
  void Mudou();

private:
  std::vector<std::unique_ptr<TFatiaProgressoC>> FItens;
  std::function<void()> FAoMudar;
};

// In a card list's template the value and the maximum can come from data fields (CampoValor,
// CampoMaximo), so one bar shows every card's own progress.
class TProgressoC : public TControleDeCardDBC {
public:
  explicit TProgressoC(TComponente* ADono);
  std::string NomeDaClasse() const override { return "TProgressoC"; }

  static double Fracao(double AValor, double AMaximo);
  static TFaixaProgressoC FaixaDe(double APercentual, int ALimiteAlerta, int ALimiteErro);

  double Valor() const { return FValor; }
  void SetValor(double AV);
  double Maximo() const { return FMaximo; }
  void SetMaximo(double AV);
  // Track thickness in pixels; 0 = automatic.
  int Espessura() const { return FEspessura; }
  void SetEspessura(int AV);
  // -1 = half the thickness.
  int RaioCanto() const { return FRaioCanto; }
  void SetRaioCanto(int AV);
  TCor Cor() const { return FCor; }
  void SetCor(TCor AV);
  TCor CorAlerta() const { return FCorAlerta; }
  void SetCorAlerta(TCor AV);
  TCor CorErro() const { return FCorErro; }
  void SetCorErro(TCor AV);
  TCor CorTexto() const { return FCorTexto; }
  void SetCorTexto(TCor AV);
  TCor CorBorda() const { return FCorBorda; }
  void SetCorBorda(TCor AV);
  TCor CorTrilho() const { return FCorTrilho; }
  void SetCorTrilho(TCor AV);
  int LimiteAlerta() const { return FLimiteAlerta; }
  void SetLimiteAlerta(int AV);
  int LimiteErro() const { return FLimiteErro; }
  void SetLimiteErro(int AV);
  bool MostrarTexto() const { return FMostrarTexto; }
  void SetMostrarTexto(bool AV);
  TFormatoProgressoC Formato() const { return FFormato; }
  void SetFormato(TFormatoProgressoC AV);
  // The caption font (the base's theme font: small, bold).
  TFonteTemaC& FonteTexto() { return FonteRotulo(); }
  // The bound field holding the value.
  const std::string& CampoValor() const { return CampoTexto(); }
  void SetCampoValor(const std::string& AV) { SetCampoTexto(AV); }
  // The field of the same data source holding the maximum; read only while a value field is
  // bound.
  const std::string& CampoMaximo() const { return FCampoMaximo; }
  void SetCampoMaximo(const std::string& AV);

  TFatiasProgressoC& Fatias() { return FFatias; }
  const TFatiasProgressoC& Fatias() const { return FFatias; }
  // Copies the given slices.
  void SetFatias(const TFatiasProgressoC& AV) { FFatias.Assign(AV); }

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
  TRetangulo RetanguloDaFatia(int AIndice);
  // clNone when out of range; the slice's own colour, else the sequence accent, success,
  // alert, accent+success, error, alert+error.
  TCor CorDaFatia(int AIndice) const;

protected:
  void PintarConteudo(TCanvas& AC, const TContextoCardC* ACard) override;
  void EscalarMedidas(int AM, int AD) override;
  // The field text and the maximum: a change of the maximum alone is a data change too.
  void TextoLigado(std::string& AS) const override;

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

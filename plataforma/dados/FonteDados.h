#pragma once
#include <vector>

#include "plataforma/dados/ConjuntoDados.h"

// A data source: what data-bound controls point at; its data set may change or go away.
class TFonteDados {
public:
  TFonteDados() = default;
  explicit TFonteDados(TConjuntoDados* ADs) { SetDataSet(ADs); }
  ~TFonteDados();
  TFonteDados(const TFonteDados&) = delete;
  TFonteDados& operator=(const TFonteDados&) = delete;

  TConjuntoDados* DataSet() const { return FDs; }
  void SetDataSet(TConjuntoDados* ADs);

private:
  friend class TConjuntoDados;
  friend class TLigacaoDados;
  TConjuntoDados* FDs = nullptr;
  std::vector<TLigacaoDados*> FLigacoes;
};

// A data link: connects a control to a data source and tells it about the data set's
// activation, data changes, record changes and moves (unless the data set's controls are
// disabled).
class TLigacaoDados {
public:
  TLigacaoDados() = default;
  virtual ~TLigacaoDados() { SetDataSource(nullptr); }
  TLigacaoDados(const TLigacaoDados&) = delete;
  TLigacaoDados& operator=(const TLigacaoDados&) = delete;

  TFonteDados* DataSource() const { return FFonte; }
  void SetDataSource(TFonteDados* AFonte);
  TConjuntoDados* DataSet() const { return FFonte ? FFonte->DataSet() : nullptr; }
  bool Active() const { return DataSet() && DataSet()->Active(); }

protected:
  friend class TConjuntoDados;
  friend class TFonteDados;
  virtual void ActiveChanged(bool AAtivo) {}
  virtual void DataSetChanged() {}
  virtual void RecordChanged() {}
  virtual void DataSetScrolled(int ADistancia) {}

private:
  TFonteDados* FFonte = nullptr;
};

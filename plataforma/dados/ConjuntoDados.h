#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "plataforma/Bytes.h"
#include "plataforma/DataHora.h"

class TConjuntoDados;
class TLigacaoDados;

enum TTipoCampo { ftString, ftInteger, ftFloat, ftBoolean, ftBlob, ftDateTime };
enum TEstadoDados { dsInactive, dsBrowse, dsEdit };

using TValorCampo = std::variant<std::monostate, std::string, std::int64_t, double, bool, TBytes, TDataHora>;

// A value as text (numbers with "."; booleans "True"/"False"; null and bytes empty) and as a
// number (text read with "."; null 0).
std::string TextoDeValor(const TValorCampo& AV);
double NumeroDeValor(const TValorCampo& AV);

// A field of a data set: reads and writes the value of the current record. Writing needs the
// edit state (Edit ... Post).
class TCampo {
public:
  const std::string& FieldName() const { return FNome; }
  TTipoCampo DataType() const { return FTipo; }
  bool Numerico() const { return FTipo == ftInteger || FTipo == ftFloat; }
  bool IsNull() const;
  const TValorCampo& Valor() const;
  std::string AsString() const;
  double AsFloat() const;
  std::int64_t AsInteger() const;
  bool AsBoolean() const;
  // A date-time value, or a text in the stored form ("2026-12-13 08:40"); none for anything
  // else (null, numbers, unreadable text).
  std::optional<TDataHora> AsDateTime() const;
  // The bytes of a binary value (empty for any other kind).
  TBytes AsBytes() const;
  // The value of this field in another record (0-based), without moving to it: what lists
  // read for each row they show. The current record answers with its edited values.
  const TValorCampo& ValorEm(int AIndiceRegistro) const;
  // Stores a value in the record being edited; false outside the edit state.
  bool SetValor(TValorCampo AV);

private:
  friend class TConjuntoDados;
  TCampo(TConjuntoDados& ADs, std::string ANome, TTipoCampo ATipo, int AIndice)
      : FDs(ADs), FNome(std::move(ANome)), FTipo(ATipo), FIndice(AIndice) {}
  TConjuntoDados& FDs;
  std::string FNome;
  TTipoCampo FTipo;
  int FIndice;
};

// A data set: typed fields, records, a current record, bookmarks, edit and post, and
// notifications to the data links of its data sources (which can be held off with
// DisableControls). Record numbers start at 1, as in the data-bound properties that use it.
// This class keeps its records in memory; a subclass may keep them elsewhere by overriding
// the storage operations (a database table, for one).
class TConjuntoDados {
public:
  TConjuntoDados() = default;
  virtual ~TConjuntoDados();
  TConjuntoDados(const TConjuntoDados&) = delete;
  TConjuntoDados& operator=(const TConjuntoDados&) = delete;

  // ---- Structure and contents --------------------------------------------------------------
  // Fields are defined while the data set is closed.
  TCampo* AdicionarCampo(const std::string& ANome, TTipoCampo ATipo);
  // Appends a record (values in field order; missing ones are null) and makes it current.
  // A storage that refuses the record raises std::runtime_error and nothing changes.
  void AdicionarRegistro(std::vector<TValorCampo> AValores);
  // Deletes the current record (its bookmarks become invalid). A storage that refuses raises
  // std::runtime_error and the record stays.
  void Delete();
  void Open();
  void Close();
  bool Active() const { return FEstado != dsInactive; }
  TEstadoDados State() const { return FEstado; }

  // ---- Fields ----------------------------------------------------------------------------------
  // The field of that name (case-insensitive), or none.
  TCampo* FindField(const std::string& ANome) const;
  const std::vector<std::unique_ptr<TCampo>>& Fields() const { return FCampos; }

  // ---- Navigation ------------------------------------------------------------------------------
  int RecordCount() const { return Active() ? ContarRegistros() : 0; }
  // Number of the current record (1-based), 0 when empty or closed.
  int RecNo() const { return Active() && ContarRegistros() > 0 ? FAtual + 1 : 0; }
  void SetRecNo(int AN);
  // Index of the active record among the records (the 0-based record number).
  int ActiveRecord() const { return FAtual; }
  void First() { SetRecNo(1); }
  void Last() { SetRecNo(RecordCount()); }
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  int MoveBy(int ADistancia);
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }

  // ---- Editing ---------------------------------------------------------------------------------
  bool Edit();
  // Stores the edited record. A storage that refuses it raises std::runtime_error and the
  // data set stays in the edit state with the edited values.
  void Post();
  void Cancel();

  // ---- Bookmarks -------------------------------------------------------------------------------
  TBytes GetBookmark() const;
  bool BookmarkValid(const TBytes& AMarca) const;
  // Moves to a bookmarked record; false when it is no longer there.
  bool GotoBookmark(const TBytes& AMarca);

  // ---- Notifications to data-bound controls --------------------------------------------------
  void DisableControls() { ++FControlesDesligados; }
  void EnableControls();
  bool ControlsDisabled() const { return FControlesDesligados > 0; }

protected:
  // ---- Storage of the records (0-based indexes) ----------------------------------------------
  virtual int ContarRegistros() const { return int(FRegistros.size()); }
  virtual const std::vector<TValorCampo>& ValoresDoRegistro(int AIndice) const { return FRegistros[AIndice].Valores; }
  // A number that names the record for as long as it exists (bookmarks).
  virtual std::uint64_t IdDoRegistro(int AIndice) const { return FRegistros[AIndice].Id; }
  // Index of the record of that id, -1 when it is gone.
  virtual int IndiceDoId(std::uint64_t AId) const;
  virtual void InserirRegistro(std::vector<TValorCampo> AValores);
  virtual void GravarRegistro(int AIndice, std::vector<TValorCampo> AValores) {
    FRegistros[AIndice].Valores = std::move(AValores);
  }
  virtual void ApagarRegistro(int AIndice) { FRegistros.erase(FRegistros.begin() + AIndice); }

  enum TEvento { evAtivo, evMudou, evRegistro, evRolou };
  void Notificar(TEvento AE, int ADistancia = 0);
  // Makes a record current without telling anyone (a reload that keeps the position).
  void PosicionarSemAviso(int AIndice);

private:
  friend class TCampo;
  friend class TFonteDados;
  friend class TLigacaoDados;
  struct TRegistro {
    std::uint64_t Id;
    std::vector<TValorCampo> Valores;
  };
  const TValorCampo& ValorAtual(int ACampo) const;
  const TValorCampo& ValorNoRegistro(int AIndice, int ACampo) const;
  void Ligar(TLigacaoDados* AL);
  void Desligar(TLigacaoDados* AL);

  std::vector<std::unique_ptr<TCampo>> FCampos;
  std::vector<TRegistro> FRegistros;
  std::vector<TValorCampo> FEdicao;
  std::vector<TLigacaoDados*> FLigacoes;
  std::uint64_t FProximoId = 1;
  int FAtual = 0;
  bool FEof = true, FBof = true;
  TEstadoDados FEstado = dsInactive;
  int FControlesDesligados = 0;
};

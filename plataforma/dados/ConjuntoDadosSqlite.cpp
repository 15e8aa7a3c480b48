/*
 * Presents one SQLite table as a TConjuntoDados that keeps only the rowids in memory, in display
 * order. Each row is read on demand through one prepared statement, and recently read rows are
 * held in a small most-recently-used cache. Abrir checks the table and the order column against
 * the database's own column list, then LerIds fills the rowids before Open. Inserts, updates and
 * deletes go straight to the table and raise std::runtime_error on failure, so the base class
 * keeps its state. Consultar instead copies the rows of any read-only query into an in-memory data
 * set.
 */
#include "plataforma/dados/ConjuntoDadosSqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

#include "plataforma/Texto.h"

namespace {

struct TFecharBanco {
  void operator()(sqlite3* ADb) const { sqlite3_close_v2(ADb); }
};
using TDb = std::unique_ptr<sqlite3, TFecharBanco>;

struct TFinalizar {
  void operator()(sqlite3_stmt* AS) const { sqlite3_finalize(AS); }
};
using TComando = std::unique_ptr<sqlite3_stmt, TFinalizar>;

// On failure the statement, possibly null, is finalized and null is returned; callers read the
// reason from sqlite3_errmsg.
TComando Preparar(sqlite3* ADb, const std::string& ASql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(ADb, ASql.c_str(), int(ASql.size()), &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return nullptr;
  }
  return TComando(s);
}

// Names from outside (a table named on the command line) only ever reach SQL as quoted
// identifiers, and only after the database said they exist.
std::string Identificador(const std::string& ANome) {
  // Wraps the name in double quotes and doubles any quote inside: my"tab becomes "my""tab".
  std::string q = "\"";
  for (char c : ANome) {
    if (c == '"') q.push_back('"');
    q.push_back(c);
  }
  q.push_back('"');
  return q;
}

// The field type of a declared column type, by SQLite's own affinity rules (with BOOL read as
// a boolean and no declared type as binary).
TTipoCampo TipoDeclarado(std::string ATipo) {
  // Order matters: BOOLEAN is boolean before its INT is seen, BIGINT is integer, VARCHAR(20) text,
  // an empty type binary, and REAL or DATETIME floating point. FLOATING POINT contains INT and so
  // reads as integer.
  ATipo = TTexto::MaiusculasAscii(ATipo);
  auto tem = [&](const char* AS) { return ATipo.find(AS) != std::string::npos; };
  if (tem("BOOL")) return ftBoolean;
  if (tem("INT")) return ftInteger;
  if (tem("CHAR") || tem("CLOB") || tem("TEXT")) return ftString;
  if (tem("BLOB") || ATipo.empty()) return ftBlob;
  return ftFloat;
}

// A column of the current row as a value of the field's type. A value stored with another
// type (SQLite lets any column hold anything) is converted the way the database would.
TValorCampo LerColuna(sqlite3_stmt* AS, int ACol, TTipoCampo ATipo) {
  // Null stays null whatever the field's type; other values are converted by SQLite's column
  // functions.
  if (sqlite3_column_type(AS, ACol) == SQLITE_NULL) return {};
  switch (ATipo) {
    case ftInteger:
      return std::int64_t(sqlite3_column_int64(AS, ACol));
    case ftBoolean:
      return sqlite3_column_int64(AS, ACol) != 0;
    case ftFloat:
      return sqlite3_column_double(AS, ACol);
    case ftString: {
      // The text is fetched before its byte count, so the count measures the text form; using the
      // count keeps embedded zero bytes.
      auto* t = reinterpret_cast<const char*>(sqlite3_column_text(AS, ACol));
      return std::string(t ? t : "", std::size_t(sqlite3_column_bytes(AS, ACol)));
    }
    case ftDateTime: {
      // Kept as the text it is when it is not in the stored date-time form.
      auto* t = reinterpret_cast<const char*>(sqlite3_column_text(AS, ACol));
      std::string texto(t ? t : "", std::size_t(sqlite3_column_bytes(AS, ACol)));
      if (auto d = LerDataHoraIso(texto)) return *d;
      return texto;
    }
    case ftBlob: {
      auto* b = static_cast<const std::uint8_t*>(sqlite3_column_blob(AS, ACol));
      return TBytes(b, b + sqlite3_column_bytes(AS, ACol));
    }
  }
  return {};
}

int LigarValor(sqlite3_stmt* AS, int APos, const TValorCampo& AV) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, which the date-time's local text needs. Booleans
  // bind as 0 or 1, date-times as their stored text, null as NULL.
  if (auto* t = std::get_if<std::string>(&AV))
    return sqlite3_bind_text(AS, APos, t->data(), int(t->size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<std::int64_t>(&AV)) return sqlite3_bind_int64(AS, APos, *i);
  if (auto* d = std::get_if<double>(&AV)) return sqlite3_bind_double(AS, APos, *d);
  if (auto* b = std::get_if<bool>(&AV)) return sqlite3_bind_int(AS, APos, *b ? 1 : 0);
  if (auto* b = std::get_if<TBytes>(&AV))
    return sqlite3_bind_blob(AS, APos, b->data(), int(b->size()), SQLITE_TRANSIENT);
  if (auto* d = std::get_if<TDataHora>(&AV)) {
    const std::string t = TextoIsoDe(*d);
    return sqlite3_bind_text(AS, APos, t.data(), int(t.size()), SQLITE_TRANSIENT);
  }
  return sqlite3_bind_null(AS, APos);
}

// Opens an existing database file (never creates one: a mistyped name is an error).
TResultado<TDb> AbrirArquivo(const std::string& AArquivo, int AModo) {
  sqlite3* db = nullptr;
  // sqlite3_open_v2 can return a handle even when it fails, so the handle is owned before the
  // check and closed either way; no handle at all means out of memory.
  int rc = sqlite3_open_v2(AArquivo.c_str(), &db, AModo, nullptr);
  TDb dono(db);
  if (rc != SQLITE_OK) return TResultado<TDb>::Falha(AArquivo + ": " + (db ? sqlite3_errmsg(db) : "sem memória"));
  // Waits up to 2000 ms for another connection's lock before a statement reports busy.
  sqlite3_busy_timeout(db, 2000);
  return TResultado<TDb>::Sucesso(std::move(dono));
}

}  // namespace

// Members are destroyed in reverse order, so the row read is finalized before the connection
// closes.
struct TConjuntoDadosSqlite::TBanco {
  TDb Db;
  TComando Leitura;  // the row read, compiled once: walking a list reads many rows
  std::string Erro() const { return sqlite3_errmsg(Db.get()); }
};

// ============================================================================================
// Opening
// ============================================================================================
TConjuntoDadosSqlite::TConjuntoDadosSqlite(std::unique_ptr<TBanco> ABanco) : FBanco(std::move(ABanco)) {}
TConjuntoDadosSqlite::~TConjuntoDadosSqlite() = default;

TResultado<std::unique_ptr<TConjuntoDadosSqlite>> TConjuntoDadosSqlite::Abrir(const std::string& AArquivo,
                                                                              const std::string& ATabela,
                                                                              const std::string& AOrdem) {
  using R = TResultado<std::unique_ptr<TConjuntoDadosSqlite>>;
  auto db = AbrirArquivo(AArquivo, SQLITE_OPEN_READWRITE);
  if (!db) return R::Falha(db.Erro());
  auto banco = std::make_unique<TBanco>();
  banco->Db = std::move(db).Valor();

  // The columns, as the database declares them; an unknown table has none.
  TComando info = Preparar(banco->Db.get(), "SELECT name, type FROM pragma_table_info(?1)");
  if (!info) return R::Falha(banco->Erro());
  // The table name is bound as a parameter, not spliced into the SQL.
  sqlite3_bind_text(info.get(), 1, ATabela.c_str(), -1, SQLITE_TRANSIENT);
  // Created before the columns are read so AdicionarCampo can still add fields while it is closed.
  // On any failure below, its destruction closes the database.
  std::unique_ptr<TConjuntoDadosSqlite> ds(new TConjuntoDadosSqlite(std::move(banco)));
  // With no order requested there is nothing to check; otherwise some column name must match it,
  // ignoring ASCII case.
  bool ordemExiste = AOrdem.empty();
  int rc;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    std::string nome = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
    auto* tipo = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
    ds->AdicionarCampo(nome, TipoDeclarado(tipo ? tipo : ""));
    // Quoted names are kept in column order, matching the field indexes used by every read and
    // write.
    ds->FColunas.push_back(Identificador(nome));
    if (TTexto::IguaisSemCaixa(nome, AOrdem)) ordemExiste = true;
  }
  if (rc != SQLITE_DONE) return R::Falha(ds->FBanco->Erro());
  if (ds->FColunas.empty()) return R::Falha("a tabela \"" + ATabela + "\" não existe");
  if (!ordemExiste) return R::Falha("a tabela \"" + ATabela + "\" não tem a coluna \"" + AOrdem + "\"");
  ds->FTabela = Identificador(ATabela);
  ds->FOrdem = AOrdem.empty() ? "" : Identificador(AOrdem);
  // Rowids are read before Open so Open finds the records and positions on the first.
  if (auto s = ds->LerIds(); !s) return R::Falha(s.Erro());
  ds->Open();
  return R::Sucesso(std::move(ds));
}

TResultado<std::unique_ptr<TConjuntoDados>> TConjuntoDadosSqlite::Consultar(const std::string& AArquivo,
                                                                            const std::string& ASql) {
  using R = TResultado<std::unique_ptr<TConjuntoDados>>;
  // Rows are copied, so the returned data set does not need the database, which closes when this
  // function returns.
  auto db = AbrirArquivo(AArquivo, SQLITE_OPEN_READONLY);
  if (!db) return R::Falha(db.Erro());
  TComando s = Preparar(db.Valor().get(), ASql);
  if (!s) return R::Falha(sqlite3_errmsg(db.Valor().get()));
  auto ds = std::make_unique<TConjuntoDados>();
  std::vector<TTipoCampo> tipos;
  for (int c = 0; c < sqlite3_column_count(s.get()); ++c) {
    const char* tipo = sqlite3_column_decltype(s.get(), c);
    tipos.push_back(TipoDeclarado(tipo ? tipo : ""));
    ds->AdicionarCampo(sqlite3_column_name(s.get(), c), tipos.back());
  }
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    std::vector<TValorCampo> valores;
    for (int c = 0; c < int(tipos.size()); ++c) {
      // An expression column has no declared type: take what the row holds.
      TTipoCampo t = tipos[c];
      // Without a declared type, each row picks its own kind: count(*) values are integers,
      // although the field itself was typed binary from the empty type.
      if (!sqlite3_column_decltype(s.get(), c)) {
        switch (sqlite3_column_type(s.get(), c)) {
          case SQLITE_INTEGER:
            t = ftInteger;
            break;
          case SQLITE_FLOAT:
            t = ftFloat;
            break;
          case SQLITE_TEXT:
            t = ftString;
            break;
          default:
            t = ftBlob;
            break;
        }
      }
      valores.push_back(LerColuna(s.get(), c, t));
    }
    // The data set is still closed, so appending sends no notifications.
    ds->AdicionarRegistro(std::move(valores));
  }
  if (rc != SQLITE_DONE) return R::Falha(sqlite3_errmsg(db.Valor().get()));
  ds->Open();
  return R::Sucesso(std::move(ds));
}

TStatus TConjuntoDadosSqlite::LerIds() {
  // Ties in the order column are broken by rowid.
  std::string sql = "SELECT rowid FROM " + FTabela + (FOrdem.empty() ? "" : " ORDER BY " + FOrdem + ", rowid");
  TComando s = Preparar(FBanco->Db.get(), sql);
  if (!s) return TStatus::Falha(FBanco->Erro());
  std::vector<std::int64_t> ids;
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(s.get(), 0));
  if (rc != SQLITE_DONE) return TStatus::Falha(FBanco->Erro());
  FIds = std::move(ids);
  // The cache is emptied with the old rowids, so each row is read again.
  FGuardados.clear();
  FGuardadosPorId.clear();
  return StatusOk();
}

TStatus TConjuntoDadosSqlite::Recarregar() {
  // Keeps the current row's rowid, or 0 with no record, and drops an edit in progress.
  std::int64_t atual = RecNo() > 0 ? FIds[ActiveRecord()] : 0;
  if (State() == dsEdit) Cancel();
  if (auto s = LerIds(); !s) return s;
  auto it = std::find(FIds.begin(), FIds.end(), atual);
  // If the row is gone, the same index is kept, clamped: when the current row at index 4 was
  // deleted elsewhere, index 4 now shows the row that followed it.
  PosicionarSemAviso(it == FIds.end() ? ActiveRecord() : int(it - FIds.begin()));
  Notificar(evMudou);
  return StatusOk();
}

// ============================================================================================
// Records
// ============================================================================================
const std::vector<TValorCampo>& TConjuntoDadosSqlite::ValoresDoRegistro(int AIndice) const {
  std::int64_t id = FIds[AIndice];
  if (auto it = FGuardadosPorId.find(id); it != FGuardadosPorId.end()) {
    // A hit moves its entry to the front, the most recently used end; splice keeps the iterators
    // held in the map valid.
    FGuardados.splice(FGuardados.begin(), FGuardados, it->second);
    return it->second->second;
  }
  if (!FBanco->Leitura) {
    std::string sql = "SELECT ";
    for (std::size_t c = 0; c < FColunas.size(); ++c) sql += (c ? ", " : "") + FColunas[c];
    FBanco->Leitura = Preparar(FBanco->Db.get(), sql + " FROM " + FTabela + " WHERE rowid = ?1");
  }
  // A row deleted by someone else reads as a record of nulls until the next reload.
  FVazio.assign(FColunas.size(), TValorCampo{});
  sqlite3_stmt* s = FBanco->Leitura.get();
  // A failed prepare or a missing row both answer with FVazio, refilled on each miss so it holds
  // one null per column.
  if (!s) return FVazio;
  // Reset before binding clears the previous step; the reset after reading finishes the statement
  // between calls.
  sqlite3_reset(s);
  sqlite3_bind_int64(s, 1, id);
  if (sqlite3_step(s) != SQLITE_ROW) return FVazio;
  std::vector<TValorCampo> valores;
  for (int c = 0; c < int(FColunas.size()); ++c) valores.push_back(LerColuna(s, c, Fields()[c]->DataType()));
  sqlite3_reset(s);
  FGuardados.emplace_front(id, std::move(valores));
  FGuardadosPorId[id] = FGuardados.begin();
  // Past kRegistrosGuardados entries, the least recently used row at the back is dropped. A
  // returned reference lasts only until its entry is evicted or forgotten.
  if (FGuardados.size() > kRegistrosGuardados) {
    FGuardadosPorId.erase(FGuardados.back().first);
    FGuardados.pop_back();
  }
  return FGuardados.front().second;
}

int TConjuntoDadosSqlite::IndiceDoId(std::uint64_t AId) const {
  auto it = std::find(FIds.begin(), FIds.end(), std::int64_t(AId));
  return it == FIds.end() ? -1 : int(it - FIds.begin());
}

// Drops a cached copy so the next read fetches the row from the table.
void TConjuntoDadosSqlite::Esquecer(std::int64_t AId) const {
  if (auto it = FGuardadosPorId.find(AId); it != FGuardadosPorId.end()) {
    FGuardados.erase(it->second);
    FGuardadosPorId.erase(it);
  }
}

void TConjuntoDadosSqlite::InserirRegistro(std::vector<TValorCampo> AValores) {
  // With columns a, b, c this builds INSERT INTO t ("a", "b", "c") VALUES (?1, ?2, ?3); AValores
  // must hold one value per column.
  std::string sql = "INSERT INTO " + FTabela + " (", params;
  for (std::size_t c = 0; c < FColunas.size(); ++c) {
    sql += (c ? ", " : "") + FColunas[c];
    params += (c ? ", ?" : "?") + std::to_string(c + 1);
  }
  TComando s = Preparar(FBanco->Db.get(), sql + ") VALUES (" + params + ")");
  // Both failures throw before FIds changes, so the base class keeps its position.
  if (!s) throw std::runtime_error(FBanco->Erro());
  for (std::size_t c = 0; c < FColunas.size(); ++c) LigarValor(s.get(), int(c + 1), AValores[c]);
  if (sqlite3_step(s.get()) != SQLITE_DONE) throw std::runtime_error(FBanco->Erro());
  // A new row shows at the end until the next reload puts it in its order.
  FIds.push_back(sqlite3_last_insert_rowid(FBanco->Db.get()));
}

void TConjuntoDadosSqlite::GravarRegistro(int AIndice, std::vector<TValorCampo> AValores) {
  std::string sql = "UPDATE " + FTabela + " SET ";
  for (std::size_t c = 0; c < FColunas.size(); ++c)
    sql += (c ? ", " : "") + FColunas[c] + " = ?" + std::to_string(c + 1);
  sql += " WHERE rowid = ?" + std::to_string(FColunas.size() + 1);
  TComando s = Preparar(FBanco->Db.get(), sql);
  if (!s) throw std::runtime_error(FBanco->Erro());
  for (std::size_t c = 0; c < FColunas.size(); ++c) LigarValor(s.get(), int(c + 1), AValores[c]);
  sqlite3_bind_int64(s.get(), int(FColunas.size() + 1), FIds[AIndice]);
  if (sqlite3_step(s.get()) != SQLITE_DONE) throw std::runtime_error(FBanco->Erro());
  // No changed row means the row was deleted elsewhere; the throw keeps the edit open.
  if (sqlite3_changes(FBanco->Db.get()) != 1) throw std::runtime_error("o registro não existe mais na tabela");
  // The cached copy is dropped so the next read shows what the database stored.
  Esquecer(FIds[AIndice]);
}

void TConjuntoDadosSqlite::ApagarRegistro(int AIndice) {
  TComando s = Preparar(FBanco->Db.get(), "DELETE FROM " + FTabela + " WHERE rowid = ?1");
  if (!s) throw std::runtime_error(FBanco->Erro());
  sqlite3_bind_int64(s.get(), 1, FIds[AIndice]);
  // A row already deleted elsewhere still finishes with SQLITE_DONE, so it is not reported here.
  if (sqlite3_step(s.get()) != SQLITE_DONE) throw std::runtime_error(FBanco->Erro());
  Esquecer(FIds[AIndice]);
  // Removing the rowid shifts later indexes down by one, matching the position the base Delete
  // keeps.
  FIds.erase(FIds.begin() + AIndice);
}

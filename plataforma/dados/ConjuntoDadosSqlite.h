#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "plataforma/Resultado.h"
#include "plataforma/dados/ConjuntoDados.h"

struct sqlite3;

// A data set over a table of an SQLite database: its columns are the fields (typed by their
// declared types), its rows the records in the order asked for. Only the row ids are held for
// every record; a record's values are read when it is looked at and a few recent ones are
// kept, so a table of many rows (and of pictures in BLOB columns) costs little memory. Edits,
// inserts and deletions are written to the table at once; a write the database refuses raises
// std::runtime_error with its message and leaves the data set as it was.
class TConjuntoDadosSqlite : public TConjuntoDados {
public:
  ~TConjuntoDadosSqlite() override;

  // Opens the table `tabela` of the database file (which must exist), its rows ordered by the
  // column `ordem` (empty: by row id). The data set comes back open. Fails with the database's
  // message when the file is not a database, or when the table or the column does not exist.
  static TResultado<std::unique_ptr<TConjuntoDadosSqlite>> Abrir(const std::string& AArquivo,
                                                                 const std::string& ATabela,
                                                                 const std::string& AOrdem = "");
  // The rows of any query, read once into memory (read-only: Edit answers false).
  static TResultado<std::unique_ptr<TConjuntoDados>> Consultar(const std::string& AArquivo, const std::string& ASql);

  // Reads the row ids again (the table was changed by someone else) and keeps the current
  // record where it still exists. Tells the data links that the data changed.
  TStatus Recarregar();

  // How many records keep their values in memory at most.
  static constexpr std::size_t kRegistrosGuardados = 64;

protected:
  int ContarRegistros() const override { return int(FIds.size()); }
  const std::vector<TValorCampo>& ValoresDoRegistro(int AIndice) const override;
  std::uint64_t IdDoRegistro(int AIndice) const override { return std::uint64_t(FIds[AIndice]); }
  int IndiceDoId(std::uint64_t AId) const override;
  void InserirRegistro(std::vector<TValorCampo> AValores) override;
  void GravarRegistro(int AIndice, std::vector<TValorCampo> AValores) override;
  void ApagarRegistro(int AIndice) override;

private:
  struct TBanco;
  explicit TConjuntoDadosSqlite(std::unique_ptr<TBanco> ABanco);
  TStatus LerIds();
  void Esquecer(std::int64_t AId) const;

  std::unique_ptr<TBanco> FBanco;
  std::string FTabela;                // quoted
  std::string FOrdem;                 // quoted column, or empty
  std::vector<std::string> FColunas;  // quoted, in field order
  std::vector<std::int64_t> FIds;
  // Recently read records by row id, most recent first.
  mutable std::list<std::pair<std::int64_t, std::vector<TValorCampo>>> FGuardados;
  mutable std::unordered_map<std::int64_t, decltype(FGuardados)::iterator> FGuardadosPorId;
  mutable std::vector<TValorCampo> FVazio;
};

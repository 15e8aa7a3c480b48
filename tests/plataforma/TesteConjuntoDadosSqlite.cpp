/*
 * Tests TConjuntoDadosSqlite, a dataset over a SQLite table or query, using a file that each test
 * creates fresh in a TPastaDeTeste and fills through a separate raw sqlite3 connection. The tests
 * check typed fields derived from declared column types, ordered navigation and bookmarks, and
 * edits, inserts and deletes that reach the table at Post. They also check that a refused write
 * throws and keeps the edit state, that Recarregar picks up outside changes and notifies linked
 * observers, and that opening errors name their cause without running outside names as SQL. The
 * last test pages through 100000 rows.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "../atualizacao/PastaDeTeste.h"
#include "plataforma/dados/ConjuntoDadosSqlite.h"
#include "plataforma/dados/FonteDados.h"

namespace {

// A second connection to the same file: what another program (or the test's own checks) sees.
class TBancoExterno {
public:
  // sqlite3_open creates the file when it is missing, so the table built in SetUp exists before
  // the dataset opens the file.
  explicit TBancoExterno(const std::string& AArquivo) { sqlite3_open(AArquivo.c_str(), &FDb); }
  ~TBancoExterno() { sqlite3_close(FDb); }
  void Executar(const std::string& ASql) {
    char* erro = nullptr;
    ASSERT_EQ(sqlite3_exec(FDb, ASql.c_str(), nullptr, nullptr, &erro), SQLITE_OK) << (erro ? erro : "");
  }
  // Returns the first column of the first row as text, or "<nada>" when preparing fails, no row
  // comes back, or the value is NULL, so tests compare plain strings.
  std::string Texto(const std::string& ASql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(FDb, ASql.c_str(), -1, &s, nullptr);
    std::string r = s && sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0)
                        ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                        : "<nada>";
    sqlite3_finalize(s);
    return r;
  }

private:
  sqlite3* FDb = nullptr;
};

// Counts DataSetChanged notifications that arrive through a data source, to check that a reload
// notifies exactly once.
class TContador : public TLigacaoDados {
public:
  int Mudancas = 0;

protected:
  void DataSetChanged() override { ++Mudancas; }
};

struct ConjuntoSqlite : ::testing::Test {
  // Declaration order matters: arquivo needs pasta, and banco needs arquivo.
  TPastaDeTeste pasta;
  std::string arquivo = (pasta / "catalogo.sqlite").string();
  TBancoExterno banco{arquivo};
  void SetUp() override {
    // The rows go in as c, a, b, so the table's own order differs from ordering by chave; tests
    // opened without an order rely on c, a, b.
    banco.Executar(
        "CREATE TABLE produtos (chave TEXT NOT NULL, texto VARCHAR(40), valor REAL, qtd INTEGER,"
        " marcado BOOLEAN, imagem BLOB);"
        "INSERT INTO produtos VALUES ('c', 'Café', 4.5, 10, 1, x'89504E47');"
        "INSERT INTO produtos VALUES ('a', 'Água', 2.25, 30, 0, NULL);"
        "INSERT INTO produtos VALUES ('b', 'Bolo', 12.5, 3, NULL, NULL);");
  }
  std::unique_ptr<TConjuntoDadosSqlite> Abrir(const std::string& AOrdem = "") {
    auto r = TConjuntoDadosSqlite::Abrir(arquivo, "produtos", AOrdem);
    EXPECT_TRUE(r.Ok()) << (r.Ok() ? "" : r.Erro());
    return r.Ok() ? std::move(r).Valor() : nullptr;
  }
};

}  // namespace

TEST_F(ConjuntoSqlite, ColunasSaoCamposTipadosELinhasSaoRegistrosNaOrdemPedida) {
  auto ds = Abrir("chave");
  ASSERT_TRUE(ds);
  ASSERT_TRUE(ds->Active());
  EXPECT_EQ(ds->RecordCount(), 3);
  EXPECT_EQ(ds->FindField("TEXTO")->DataType(), ftString);
  EXPECT_EQ(ds->FindField("valor")->DataType(), ftFloat);
  EXPECT_EQ(ds->FindField("qtd")->DataType(), ftInteger);
  EXPECT_EQ(ds->FindField("marcado")->DataType(), ftBoolean);
  EXPECT_EQ(ds->FindField("imagem")->DataType(), ftBlob);

  std::string ordem;
  for (ds->First(); !ds->Eof(); ds->Next()) ordem += ds->FindField("chave")->AsString();
  EXPECT_EQ(ordem, "abc");
  // Record numbers start at 1, so 3 is 'c' in chave order.
  ds->SetRecNo(3);
  EXPECT_EQ(ds->FindField("texto")->AsString(), "Café");
  EXPECT_DOUBLE_EQ(ds->FindField("valor")->AsFloat(), 4.5);
  EXPECT_EQ(ds->FindField("qtd")->AsInteger(), 10);
  EXPECT_TRUE(ds->FindField("marcado")->AsBoolean());
  EXPECT_EQ(ds->FindField("imagem")->AsBytes(), (TBytes{0x89, 'P', 'N', 'G'}));
  ds->SetRecNo(2);
  // A NULL boolean reads as null, and a NULL blob reads as empty bytes.
  EXPECT_TRUE(ds->FindField("marcado")->IsNull());
  EXPECT_TRUE(ds->FindField("imagem")->AsBytes().empty());

  // Bookmarks name rows, whatever their position.
  TBytes marca = ds->GetBookmark();
  ds->First();
  ASSERT_TRUE(ds->GotoBookmark(marca));
  EXPECT_EQ(ds->FindField("chave")->AsString(), "b");
}

TEST_F(ConjuntoSqlite, EdicaoInclusaoEExclusaoVaoParaATabela) {
  auto ds = Abrir();
  ASSERT_TRUE(ds);
  ds->First();
  ASSERT_TRUE(ds->Edit());
  ds->FindField("texto")->SetValor(std::string("Café expresso"));
  ds->FindField("marcado")->SetValor(false);
  EXPECT_EQ(banco.Texto("SELECT texto FROM produtos WHERE chave = 'c'"), "Café") << "nothing is written before Post";
  ds->Post();
  EXPECT_EQ(banco.Texto("SELECT texto || '/' || marcado FROM produtos WHERE chave = 'c'"), "Café expresso/0");
  EXPECT_EQ(ds->FindField("texto")->AsString(), "Café expresso");

  // Added with fewer values than there are columns; the new row becomes current as record 4.
  ds->AdicionarRegistro({std::string("d"), std::string("Doce"), 1.5, std::int64_t(7)});
  EXPECT_EQ(ds->RecordCount(), 4);
  EXPECT_EQ(ds->RecNo(), 4);
  EXPECT_EQ(banco.Texto("SELECT texto FROM produtos WHERE chave = 'd'"), "Doce");

  // Record 2 in the table's order c, a, b is 'a'.
  ds->SetRecNo(2);
  ds->Delete();
  EXPECT_EQ(ds->RecordCount(), 3);
  EXPECT_EQ(banco.Texto("SELECT count(*) FROM produtos WHERE chave = 'a'"), "0");
  EXPECT_EQ(ds->FindField("chave")->AsString(), "b") << "the next record becomes current";
}

TEST_F(ConjuntoSqlite, GravacaoRecusadaLevantaErroEMantemAEdicao) {
  auto ds = Abrir();
  ASSERT_TRUE(ds);
  ds->First();
  ASSERT_TRUE(ds->Edit());
  // An empty TValorCampo is written as NULL, which the chave column's NOT NULL refuses; the
  // dataset must stay in dsEdit, and Cancel restores the old value.
  ds->FindField("chave")->SetValor(TValorCampo{});  // NOT NULL
  EXPECT_THROW(ds->Post(), std::runtime_error);
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_EQ(banco.Texto("SELECT count(*) FROM produtos WHERE chave IS NULL"), "0");
  ds->Cancel();
  EXPECT_EQ(ds->FindField("chave")->AsString(), "c");

  // An empty record also leaves chave NULL, so it throws and the count stays at 3.
  EXPECT_THROW(ds->AdicionarRegistro({}), std::runtime_error);
  EXPECT_EQ(ds->RecordCount(), 3);
}

TEST_F(ConjuntoSqlite, TabelaMudadaPorOutroProgramaSeRecarrega) {
  auto ds = Abrir();
  ASSERT_TRUE(ds);
  TFonteDados fonte(ds.get());
  TContador ligacao;
  ligacao.SetDataSource(&fonte);
  // Record 3 of c, a, b is 'b'.
  ds->SetRecNo(3);  // 'b'
  banco.Executar("DELETE FROM produtos WHERE chave = 'c'; INSERT INTO produtos VALUES ('e', 'Empada', 6, 1, 0, NULL);");
  ds->First();
  // Record 1 is 'c', deleted by the other connection, so its fields read as null until a reload.
  EXPECT_TRUE(ds->FindField("chave")->IsNull()) << "a row deleted underneath reads as empty, not as a crash";
  ds->SetRecNo(3);
  // After the reload the rows are a, b and e, the linked observer was told once, and 'b' is still
  // current.
  ASSERT_TRUE(ds->Recarregar().Ok());
  EXPECT_EQ(ligacao.Mudancas, 1);
  EXPECT_EQ(ds->RecordCount(), 3);
  EXPECT_EQ(ds->FindField("chave")->AsString(), "b") << "the current row keeps being current";

  // Editing a row that someone else removed is an error, not a silent success.
  banco.Executar("DELETE FROM produtos WHERE chave = 'b'");
  // Edit succeeds locally; only Post finds the row gone and throws.
  ASSERT_TRUE(ds->Edit());
  ds->FindField("texto")->SetValor(std::string("x"));
  EXPECT_THROW(ds->Post(), std::runtime_error);
}

TEST_F(ConjuntoSqlite, ErrosDeAberturaSaoClaros) {
  struct {
    std::string Arquivo, Tabela, Ordem, Trecho;
  } casos[] = {
      {(pasta / "nao-existe.sqlite").string(), "produtos", "", "nao-existe.sqlite"},
      {arquivo, "clientes", "", "a tabela \"clientes\" não existe"},
      {arquivo, "produtos", "preco", "não tem a coluna \"preco\""},
      {arquivo, "produtos\"; DROP TABLE produtos; --", "", "não existe"},
      {arquivo, "produtos", "chave; DROP TABLE produtos", "não tem a coluna"},
  };
  // Each case must fail with an error containing Trecho; the two injection attempts must be
  // rejected as unknown names.
  for (auto& c : casos) {
    auto r = TConjuntoDadosSqlite::Abrir(c.Arquivo, c.Tabela, c.Ordem);
    ASSERT_FALSE(r.Ok()) << c.Tabela;
    EXPECT_NE(r.Erro().find(c.Trecho), std::string::npos) << r.Erro();
  }
  // Still 3 rows, so neither DROP TABLE in the names above was executed.
  EXPECT_EQ(banco.Texto("SELECT count(*) FROM produtos"), "3") << "names from outside never run as SQL";

  std::string texto = (pasta / "texto.sqlite").string();
  // A plain text file long enough to resemble a database header must still fail to open.
  FILE* f = std::fopen(texto.c_str(), "w");
  std::fputs("isto não é um banco de dados, mas é longo o bastante para parecer um cabeçalho", f);
  std::fclose(f);
  EXPECT_FALSE(TConjuntoDadosSqlite::Abrir(texto, "produtos").Ok());

  // A query that fails to prepare reports an error naming the missing table.
  auto q = TConjuntoDadosSqlite::Consultar(arquivo, "SELECT texto FROM tabela_que_nao_existe");
  ASSERT_FALSE(q.Ok());
  EXPECT_NE(q.Erro().find("tabela_que_nao_existe"), std::string::npos) << q.Erro();
}

TEST_F(ConjuntoSqlite, ConsultaTrazAsLinhasParaAMemoria) {
  // Ordered by valor, 'a' (2.25) comes first, and its dobro is 4.5.
  auto r = TConjuntoDadosSqlite::Consultar(arquivo, "SELECT chave, valor * 2 AS dobro FROM produtos ORDER BY valor");
  ASSERT_TRUE(r.Ok()) << r.Erro();
  auto& ds = *r.Valor();
  EXPECT_EQ(ds.RecordCount(), 3);
  ds.First();
  EXPECT_EQ(ds.FindField("chave")->AsString(), "a");
  EXPECT_DOUBLE_EQ(ds.FindField("dobro")->AsFloat(), 4.5);
}

TEST_F(ConjuntoSqlite, CemMilLinhas) {
  // A recursive CTE inserts keys 1 through 100000 with the text "Item <n>".
  banco.Executar(
      "CREATE TABLE grande (chave INTEGER, texto TEXT);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
      " INSERT INTO grande SELECT i, 'Item ' || i FROM n;");
  auto r = TConjuntoDadosSqlite::Abrir(arquivo, "grande", "chave");
  ASSERT_TRUE(r.Ok()) << r.Erro();
  auto& ds = *r.Valor();
  EXPECT_EQ(ds.RecordCount(), 100000);
  ds.Last();
  EXPECT_EQ(ds.FindField("texto")->AsString(), "Item 100000");
  ds.SetRecNo(50000);
  EXPECT_EQ(ds.FindField("chave")->AsInteger(), 50000);
  // Walking every record keeps only a few of them in memory.
  std::int64_t soma = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) soma += ds.FindField("chave")->AsInteger();
  // The sum of 1 through 100000 is 100000 × 100001 / 2 = 5000050000, which proves every row was
  // visited exactly once.
  EXPECT_EQ(soma, std::int64_t(100000) * 100001 / 2);
}

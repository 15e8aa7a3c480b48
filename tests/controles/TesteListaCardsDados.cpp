// The card list bound to a table of an SQLite file made by each test.
#include <X11/keysym.h>
#include <sqlite3.h>

#include <stdexcept>

#include "../atualizacao/PastaDeTeste.h"
#include "TesteControle.h"
#include "controles/base/CensoMensagens.h"
#include "controles/lista/ListaCards.h"
#include "plataforma/dados/ConjuntoDadosSqlite.h"

namespace {

// A second connection to the file: another program, or the test checking what was written.
class TBanco {
public:
  // Opens a second connection to the same file; sqlite3_open creates the file if it is absent, so
  // the fixture can create the table before the data set opens it.
  explicit TBanco(const std::string& AArquivo) { sqlite3_open(AArquivo.c_str(), &FDb); }
  ~TBanco() { sqlite3_close(FDb); }
  void Executar(const std::string& ASql) {
    char* erro = nullptr;
    // A failing ASSERT here returns only from Executar, not from the test that called it, so later
    // steps of that test still run; the message carries SQLite's error text when there is one.
    ASSERT_EQ(sqlite3_exec(FDb, ASql.c_str(), nullptr, nullptr, &erro), SQLITE_OK) << (erro ? erro : "");
  }
  std::string Texto(const std::string& ASql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(FDb, ASql.c_str(), -1, &s, nullptr);
    // Gives the first column of the first row as text, or "<nulo>" when the statement did not
    // prepare, gave no row or the column is NULL, so a group_concat over no matching rows reads
    // "<nulo>".
    std::string r = s && sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0)
                        ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                        : "<nulo>";
    sqlite3_finalize(s);
    return r;
  }
  // Writes raw bytes into the imagem column of the row whose chave matches; SQLITE_TRANSIENT makes
  // SQLite copy both the bytes and the key before the call returns.
  void Blob(const std::string& AChave, const TBytes& AB) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(FDb, "UPDATE catalogo SET imagem = ?1 WHERE chave = ?2", -1, &s, nullptr);
    sqlite3_bind_blob(s, 1, AB.data(), int(AB.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, AChave.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
  }

private:
  sqlite3* FDb = nullptr;
};

// Each test gets its own folder and file with an empty catalogo table; the list is 400×300 with 40
// px cards, 6 px spacing and no margin, so card i starts 46·i px down: card 1 spans 46..86, which
// the wheel tests aim at with y 46 + 20.
class ListaCardsDados : public TesteControle {
protected:
  void SetUp() override {
    TesteControle::SetUp();
    // Has a column for every field Ligar can bind plus imagem; habilitado holds text such as 'S'
    // or 'N' and marcado is written by the list itself in the marks test.
    Banco.Executar(
        "CREATE TABLE catalogo (chave TEXT, texto TEXT, subtexto TEXT, detalhe TEXT, valor REAL,"
        " marcado BOOLEAN, cor TEXT, habilitado TEXT, imagem BLOB)");
    Form.SetBounds(0, 0, 400, 300);
    Lista = Novo<TListaCardsC>(nullptr, {0, 0, 400, 300});
    Lista->SetLayout(lcLista);
    Lista->SetAlturaCard(40);
    Lista->SetEspacamento(6);
    Lista->SetMargem(0);
    Lista->SetSelecao(msMultipla);
  }
  // n rows: chave kI, texto "Produto I", subtexto "Grupo I%3", valor I + 0.5.
  void Preencher(int AN) {
    Banco.Executar("BEGIN");
    for (int i = 0; i < AN; ++i)
      Banco.Executar("INSERT INTO catalogo (chave, texto, subtexto, valor) VALUES ('k" + std::to_string(i) +
                     "', 'Produto " + std::to_string(i) + "', 'Grupo " + std::to_string(i % 3) + "', " +
                     std::to_string(i) + ".5)");
    Banco.Executar("COMMIT");
  }
  // Opens the data set on the file through its own connection and binds every field before
  // attaching the source; the key and the marcado field are optional, so tests can run without a
  // key (index-keyed marks) or with marks written to the table.
  void Ligar(bool AComChave = true, bool AComMarcado = false) {
    auto r = TConjuntoDadosSqlite::Abrir(Arquivo, "catalogo");
    // On failure this returns from Ligar only; the data set stays unset and the test's later
    // checks fail on their own.
    ASSERT_TRUE(r.Ok()) << r.Erro();
    Ds = std::move(r).Valor();
    Fonte.SetDataSet(Ds.get());
    Lista->SetCampoTexto("texto");
    Lista->SetCampoSubtexto("subtexto");
    Lista->SetCampoDetalhe("detalhe");
    Lista->SetCampoValor("valor");
    Lista->SetCampoCor("cor");
    Lista->SetCampoHabilitado("habilitado");
    if (AComChave) Lista->SetCampoChave("chave");
    if (AComMarcado) Lista->SetCampoMarcado("marcado");
    Lista->SetDataSource(&Fonte);
  }
  void Clicar(int AI) {
    // Aims at the centre of the card's rectangle as TelaDe gives it, and sends a press and a
    // release straight to the form.
    const TRetangulo r = Lista->TelaDe(Lista->RetanguloDoCard(AI));
    const TPonto p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    // FTempo only grows, so each press is 700 ms after the previous release and each release 10 ms
    // after its press.
    Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, p, mkEsquerdo, FTempo += 700);
    Form.EntradaMouse(TFormulario::tmCima, mbLeft, p, 0, FTempo += 10);
  }
  bool Visivel(int AI) const {
    // True only when the whole card, not just part of it, lies between 0 and the list's visible
    // height.
    const TRetangulo r = Lista->TelaDe(Lista->RetanguloDoCard(AI));
    return r.Top >= 0 && r.Bottom <= Lista->AlturaVisivel();
  }

  // Declaration order matters: Pasta is built first, Arquivo is derived from it, and only then
  // does Banco open that path.
  TPastaDeTeste Pasta;
  std::string Arquivo = (Pasta / "catalogo.sqlite").string();
  TBanco Banco{Arquivo};
  std::unique_ptr<TConjuntoDadosSqlite> Ds;
  TFonteDados Fonte;
  TListaCardsC* Lista = nullptr;
  unsigned long FTempo = 1000;
};

}  // namespace

// Three rows exercise each conversion: a palette colour name, unreadable colour text and a
// '$'-prefixed hex colour; NULL, 'N' and 'S' for habilitado; an own detail, no detail and an empty
// detail.
TEST_F(ListaCardsDados, CardsVemDosCamposComValorEmMoedaECoresDeTexto) {
  Banco.Executar(
      "INSERT INTO catalogo (chave, texto, detalhe, valor, cor, habilitado) VALUES"
      " ('a', 'Café', 'Em falta', 4.5, 'Erro', NULL),"
      " ('b', 'Bolo', NULL, 12.5, 'lixo', 'N'),"
      " ('c', 'Água', '', 0, '$0000FF', 'S')");
  Ligar();
  // The subtexto binding is changed after the source is attached, to a column that does not exist;
  // the list still gives three cards.
  Lista->SetCampoSubtexto("nao_existe");
  ASSERT_EQ(Lista->Quantidade(), 3);
  const TDadosCardC a = Lista->DadosDe(0), b = Lista->DadosDe(1), c = Lista->DadosDe(2);
  EXPECT_EQ(a.Texto, "Café");
  EXPECT_EQ(a.Detalhe, "Em falta") << "a detail of its own is kept";
  EXPECT_EQ(a.Cor, Paleta.Erro);
  EXPECT_TRUE(a.Habilitado) << "a null field leaves the default";
  EXPECT_EQ(a.Subtexto, "") << "a missing column gives empty text";
  // Row b has no detail, so the detail comes from valor 12.5 as money with a decimal comma: "R$
  // 12,50".
  EXPECT_EQ(b.Detalhe, "R$ 12,50");
  EXPECT_DOUBLE_EQ(b.Valor, 12.5);
  EXPECT_EQ(b.Cor, clDefault) << "unreadable colour text leaves the default";
  EXPECT_FALSE(b.Habilitado);
  // Row c has an empty detail and valor 0, and neither gives a detail.
  EXPECT_EQ(c.Detalhe, "") << "no value, no money";
  EXPECT_EQ(c.Cor, TCor(0x0000FF));
  EXPECT_EQ(c.Chave, "c");
  EXPECT_EQ(Lista->ChaveDe(1), "b");
  // Key lookup ignores case: "C" finds key "c" at index 2; an unknown key gives -1.
  EXPECT_EQ(Lista->IndiceDeChave("C"), 2);
  EXPECT_EQ(Lista->IndiceDeChave("z"), -1);
  EXPECT_TRUE(c.Corrente == false && a.Corrente) << "card i is record i + 1; the first is current";
  // A disabled record cannot be clicked.
  Clicar(1);
  // RecNo counts from 1, so card 1 is record 2; the click on disabled row b leaves the data set on
  // record 1.
  EXPECT_EQ(Ds->RecNo(), 1);
  Clicar(2);
  EXPECT_EQ(Ds->RecNo(), 3) << "a click moves the data set";
  EXPECT_EQ(Lista->IndiceCorrente(), 2);
}

// A move made on the data set from outside must focus and scroll the list, and the change notice
// comes only through the event loop. Reading and painting other cards must not move the cursor;
// the keyboard and RolarParaOFim move the data set.
TEST_F(ListaCardsDados, CursorMovidoDeForaFocaERolaMasLerCardsNaoMove) {
  Preencher(50);
  Ligar();
  std::vector<int> avisos;
  Lista->OnCorrenteMudou = [&](TListaCardsC*, int AI) { avisos.push_back(AI); };
  // Record 40 is card 39, and at 46 px per card it lies outside the 300 px view, so the list has
  // to scroll for Visivel to hold.
  Ds->SetRecNo(40);
  EXPECT_EQ(Lista->IndiceFoco(), 39);
  EXPECT_TRUE(Visivel(39));
  TLacoEventos::Atual().ProcessarMensagens();
  // The notice is delivered through the event loop, so it is checked only after
  // ProcessarMensagens.
  EXPECT_EQ(avisos, std::vector<int>{39});
  // Reading and painting cards leaves the cursor and the focus where they were.
  const int posicao = Lista->PosicaoRolagem();
  EXPECT_EQ(Lista->DadosDe(3).Texto, "Produto 3");
  Lista->SetPosicaoRolagem(0);
  Pintar();
  EXPECT_EQ(Ds->RecNo(), 40);
  EXPECT_EQ(Lista->IndiceFoco(), 39);
  Lista->SetPosicaoRolagem(posicao);
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_EQ(avisos, std::vector<int>{39}) << "no new notice without a move";
  // The same through the keyboard: the list moves the data set.
  Lista->SetFocus();
  // A key-down for the down arrow, sent straight to the focused list, steps from record 40 to 41
  // and gives notice 40.
  TMensagem m{mgTeclaBaixo, std::intptr_t(vkAbaixo), 0, 0};
  Lista->Despachar(m);
  EXPECT_EQ(Ds->RecNo(), 41);
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_EQ(avisos, (std::vector<int>{39, 40}));
  // RolarParaOFim goes to the last record.
  Lista->RolarParaOFim();
  EXPECT_EQ(Ds->RecNo(), 50);
  // Scrolling to the end both puts the data set on the last record and sets the scroll to its full
  // range.
  EXPECT_EQ(Lista->PosicaoRolagem(), Lista->AlcanceRolagem());
}

// Without a marcado field, marks live in the list's own store, keyed "k:" plus the key when a key
// field is bound and "i:" plus the index when none is; the table is never written.
TEST_F(ListaCardsDados, MarcasSemCampoFicamPorChaveOuPorIndice) {
  Preencher(3);
  Ligar(true);
  Lista->Marcar(1, true);
  EXPECT_TRUE(Lista->MarcasGuardadas().Ler("k:k1", false));
  EXPECT_TRUE(Lista->EstaMarcado(1));
  EXPECT_EQ(Lista->ChavesMarcadas(), std::vector<std::string>{"k1"});
  Lista->SetSelecao(msUnica);
  Lista->Marcar(2, true);
  // With single selection, marking 2 clears the store first, so only k2 remains.
  EXPECT_EQ(Lista->MarcasGuardadas().Chaves(), std::vector<std::string>{"k:k2"}) << "exclusive: the store is cleared";
  EXPECT_EQ(Banco.Texto("SELECT count(*) FROM catalogo WHERE marcado IS NOT NULL"), "0") << "nothing written";

  // With the key binding cleared, the same mark is stored under index key "i:1".
  Lista->SetCampoChave("");
  Lista->SetSelecao(msMultipla);
  Lista->Marcar(1, true);
  EXPECT_TRUE(Lista->MarcasGuardadas().Ler("i:1", false));
  // Index-keyed marks mean nothing once the count changed.
  Ds->Last();
  Ds->Delete();
  EXPECT_EQ(Lista->MarcasGuardadas().Quantidade(), 0);
}

// With marcado bound, marking writes 1 into that row of the table while the data set stays on
// record 4 (card 3); marking card 1 and card 2 leaves k1 and k2 marked.
TEST_F(ListaCardsDados, MarcasNoCampoSaoGravadasNoBancoSemMoverOCursor) {
  Preencher(5);
  Ligar(true, true);
  Ds->SetRecNo(4);
  Lista->Marcar(1, true);
  Lista->Marcar(2, true);
  EXPECT_EQ(Banco.Texto("SELECT group_concat(chave) FROM catalogo WHERE marcado = 1"), "k1,k2");
  EXPECT_EQ(Ds->RecNo(), 4);
  EXPECT_EQ(Lista->IndiceFoco(), 3);
  EXPECT_EQ(Lista->Marcados(), (std::vector<int>{1, 2}));
  Lista->SetSelecao(msNenhuma);
  Lista->SetSelecao(msUnica);
  Lista->DesmarcarTodos();
  Lista->Marcar(0, true);
  EXPECT_EQ(Banco.Texto("SELECT group_concat(chave) FROM catalogo WHERE marcado = 1"), "k0");
  // After the writes the data set is back in browse state, not left in edit.
  EXPECT_EQ(Ds->State(), dsBrowse);
}

// An edit in progress on record 2 (card 1) shows on its card at once but reaches the table only on
// Post; painting and reading card 4 leave the data set in dsEdit, and Cancel discards the second
// edit.
TEST_F(ListaCardsDados, EdicaoSoChegaAoBancoQuandoPostada) {
  Preencher(5);
  Ligar();
  Ds->SetRecNo(2);
  ASSERT_TRUE(Ds->Edit());
  Ds->FindField("texto")->SetValor(std::string("Editado"));
  EXPECT_EQ(Lista->DadosDe(1).Texto, "Editado") << "the card shows the edit in progress";
  // Painting every card and reading another record do not post it.
  Pintar();
  EXPECT_EQ(Lista->DadosDe(4).Texto, "Produto 4");
  EXPECT_EQ(Ds->State(), dsEdit);
  EXPECT_EQ(Banco.Texto("SELECT texto FROM catalogo WHERE chave = 'k1'"), "Produto 1");
  Ds->Post();
  EXPECT_EQ(Banco.Texto("SELECT texto FROM catalogo WHERE chave = 'k1'"), "Editado");
  EXPECT_EQ(Lista->DadosDe(1).Texto, "Editado");
  EXPECT_EQ(Lista->IndiceFoco(), 1);
  ASSERT_TRUE(Ds->Edit());
  Ds->FindField("texto")->SetValor(std::string("Desistido"));
  Ds->Cancel();
  EXPECT_EQ(Banco.Texto("SELECT texto FROM catalogo WHERE chave = 'k1'"), "Editado");
}

// Deleting the current last row of 200 leaves 199 cards with the new last one, 198, current; the
// key cache drops k199 at once.
TEST_F(ListaCardsDados, ApagarORegistroCorrenteEMudancaPorBaixo) {
  Preencher(200);
  Ligar();
  Ds->SetRecNo(200);
  ASSERT_EQ(Lista->IndiceFoco(), 199);
  Ds->Delete();
  EXPECT_EQ(Lista->Quantidade(), 199);
  EXPECT_EQ(Lista->IndiceFoco(), 198) << "the new current record";
  EXPECT_EQ(Lista->ChaveDe(198), "k198");
  EXPECT_EQ(Lista->IndiceDeChave("k199"), -1) << "the key cache followed the count";
  EXPECT_EQ(Banco.Texto("SELECT count(*) FROM catalogo"), "199");

  // Another program deletes and changes rows: until the data set reloads, a row that is gone
  // shows empty (the data set keeps the last rows it read as they were), and nothing breaks.
  Banco.Executar(
      "DELETE FROM catalogo WHERE chave IN ('k10', 'k11'); UPDATE catalogo SET texto = 'Novo' WHERE chave = 'k12'");
  // k10 was deleted by the other connection: before the reload its card is empty in both text and
  // detail; with a value read, valor 10.5 would give "R$ 10,50".
  const TDadosCardC gone = Lista->DadosDe(10);
  EXPECT_EQ(gone.Texto, "");
  EXPECT_EQ(gone.Detalhe, "");
  Lista->SetPosicaoRolagem(0);
  Pintar();
  ASSERT_TRUE(Ds->Recarregar().Ok());
  // 200 − 1 − 2 = 197 rows; k0..k9 keep indices 0..9 and k12 moves down to index 10 with its new
  // text.
  EXPECT_EQ(Lista->Quantidade(), 197);
  EXPECT_EQ(Lista->DadosDe(10).Texto, "Novo");
  EXPECT_EQ(Lista->IndiceFoco(), Ds->RecNo() - 1);
  EXPECT_EQ(Lista->ChaveDe(10), "k12");
  // A table dropped underneath: the reload fails with the database's message, the list keeps
  // going with what it has.
  Banco.Executar("DROP TABLE catalogo");
  // After the drop the reload fails with a message naming the table, and painting afterwards still
  // runs.
  auto s = Ds->Recarregar();
  EXPECT_FALSE(s.Ok());
  EXPECT_NE(s.Erro().find("catalogo"), std::string::npos) << s.Erro();
  Pintar();
}

// IndiceDeObjeto works only on the Itens of memory mode: with a data source it throws logic_error
// with this exact text, and removing the source returns the list to its one Itens entry, not the
// two table rows.
TEST_F(ListaCardsDados, IndiceDeObjetoSoNoModoMemoria) {
  Preencher(2);
  int objeto = 0;
  TItemCardC* it = Lista->Itens().Add();
  it->Objeto = &objeto;
  EXPECT_EQ(Lista->IndiceDeObjeto(&objeto), 0);
  Ligar();
  try {
    Lista->IndiceDeObjeto(&objeto);
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "IndiceDeObjeto so existe no modo memoria (Itens); com DataSource, use IndiceDeChave");
  }
  // Back to memory mode when the source goes.
  Lista->SetDataSource(nullptr);
  EXPECT_EQ(Lista->Quantidade(), 1);
  EXPECT_EQ(Lista->IndiceDeObjeto(&objeto), 0);
}

// With 100000 rows the last card is record 100000; its valor 99999.5 gives "R$ 99.999,50", with a
// dot between thousands and a comma before cents.
TEST_F(ListaCardsDados, CemMilLinhas) {
  Preencher(100000);
  Ligar();
  ASSERT_EQ(Lista->Quantidade(), 100000);
  Pintar();
  Lista->RolarParaOFim();
  EXPECT_EQ(Ds->RecNo(), 100000);
  EXPECT_EQ(Lista->IndiceFoco(), 99999);
  EXPECT_TRUE(Visivel(99999));
  const TBitmap32& b = Pintar();
  GravarSeFalhou(b, "lista-dados-cem-mil");
  EXPECT_EQ(Lista->DadosDe(99999).Texto, "Produto 99999");
  EXPECT_EQ(Lista->DadosDe(99999).Detalhe, "R$ 99.999,50");
  EXPECT_EQ(Lista->IndiceDeChave("k54321"), 54321);
  Lista->FocarPorChave("k12345");
  // Key k12345 is card 12345, so record 12346 since RecNo counts from 1.
  EXPECT_EQ(Ds->RecNo(), 12346);
  EXPECT_TRUE(Visivel(12345));
}

// k0 holds a valid 64×64 PNG, k1 500 bytes that do not decode and k2 a PNG padded to 3 MiB; the
// loader finds the row by key and reads the blob with ValorEm, without moving the cursor.
TEST_F(ListaCardsDados, ImagensDoBlobPeloCacheSemEscreverNoBanco) {
  Preencher(3);
  motor::TPixels azul;
  azul.Largura = azul.Altura = 64;
  azul.Dados.assign(64 * 64, 0xFF1060E0);
  Banco.Blob("k0", motor::CodificarPng(azul));
  Banco.Blob("k1", TBytes(500, 0x42));  // does not decode
  TBytes grande = motor::CodificarPng(azul);
  grande.resize(3 * 1024 * 1024, 0);
  Banco.Blob("k2", grande);  // too large
  Ligar();
  auto* cache = TComponente::Criar<TCacheImagensC>(&Form);
  cache->OnCarregarImagem = [&](TCacheImagensC*, const std::string& AK, int, TDestinoImagensC& AD) {
    const int i = Lista->IndiceDeChave(AK);
    if (i < 0) return;
    if (auto* b = std::get_if<TBytes>(&Ds->FindField("imagem")->ValorEm(i))) AD.Definir(AK, *b);
  };
  Lista->SetMostrarImagem(true);
  Lista->SetImagens(cache);
  const std::string antes = Banco.Texto("SELECT group_concat(length(imagem)) FROM catalogo");
  // The first paint asks the cache for images, the event loop delivers the loaded ones, and the
  // second paint draws them.
  Pintar();
  TLacoEventos::Atual().ProcessarMensagens();
  const TBitmap32& b = Pintar();
  GravarSeFalhou(b, "lista-dados-imagens");
  // Checked 3 px in from the edges of k0's image rectangle; the other two cards show none of that
  // colour and are recorded as failed keys.
  EXPECT_TRUE(Todos(b, Lista->RetanguloImagem(0).Inflado(-3, -3), Rgb(0x10, 0x60, 0xE0)));
  EXPECT_EQ(Contar(b, Lista->RetanguloImagem(1), Rgb(0x10, 0x60, 0xE0)), 0);
  EXPECT_EQ(Contar(b, Lista->RetanguloImagem(2), Rgb(0x10, 0x60, 0xE0)), 0);
  EXPECT_TRUE(cache->ENegativa("k1"));
  EXPECT_TRUE(cache->ENegativa("k2"));
  // Loading images neither moved the data set off record 1 nor changed any blob length in the
  // table.
  EXPECT_EQ(Ds->RecNo(), 1);
  EXPECT_EQ(Banco.Texto("SELECT group_concat(length(imagem)) FROM catalogo"), antes);
}

// ---- The window that holds the list, and a template child that takes the wheel -------------
namespace {

// A host that records each call as text; RodaComShift returns ConsomeRoda to say whether it took
// the notch.
class TPainelHospedeiro : public TControleComJanela, public IHospedeiroCardsC {
public:
  using TControleComJanela::TControleComJanela;
  std::vector<std::string> Eventos;
  bool ConsomeRoda = true;
  void CardClicado(TListaCardsC*, int AI) override { Eventos.push_back("clique " + std::to_string(AI)); }
  void CardDuploClique(TListaCardsC*, int AI) override { Eventos.push_back("duplo " + std::to_string(AI)); }
  void ListaRecarregada(TListaCardsC*) override { Eventos.push_back("recarregou"); }
  bool RodaComShift(int ADelta) override {
    Eventos.push_back("roda " + std::to_string(ADelta));
    return ConsomeRoda;
  }
};

// A template child that records "index key delta" for each wheel notch over it and returns Consome
// to say whether it took the notch.
class TRotuloDeRoda : public TControle, public IRodaDeFilhoC {
public:
  using TControle::TControle;
  std::vector<std::string> Vistas;
  bool Consome = true;
  bool RodaNoCard(int AI, const std::string& AChave, int ADelta) override {
    Vistas.push_back(std::to_string(AI) + " " + AChave + " " + std::to_string(ADelta));
    return Consome;
  }
};

}  // namespace

// The list worked by the real pointer and keyboard on the shown form.
class ListaCardsDadosEntrada : public ListaCardsDados {
protected:
  // Set in the constructor, so it is already set when the base SetUp runs.
  ListaCardsDadosEntrada() { EntradaX = true; }
  // Turns the wheel one notch down over a point of the form, with Shift held when asked.
  void Entalhe(TPonto AP, bool AComShift) {
    ApontarPara(AP);
    if (AComShift) Usuario->Tecla(XK_Shift_L, true);
    Usuario->Rolar(1);
    if (AComShift) Usuario->Tecla(XK_Shift_L, false);
  }
};

// The host hears the reload and a real click on card 2; Shift with the wheel goes to the host
// first, and the list scrolls only when the host declines. A 100×40 child of the template takes
// the notch over its own area of card 1, and outside it the list scrolls.
TEST_F(ListaCardsDadosEntrada, HospedeiroEFilhoQueTomaARoda) {
  Preencher(30);
  auto* painel = Novo<TPainelHospedeiro>(nullptr, {0, 0, 400, 300});
  Lista->SetParent(painel);
  Ligar();
  painel->Eventos.clear();
  Lista->Recarregar();
  EXPECT_EQ(painel->Eventos, std::vector<std::string>{"recarregou"});
  painel->Eventos.clear();
  const TRetangulo card2 = Lista->TelaDe(Lista->RetanguloDoCard(2));
  // Usuario clicks in screen coordinates, so the card centre is converted through the form.
  const TPonto meio2 = Form.ClientToScreen({(card2.Left + card2.Right) / 2, (card2.Top + card2.Bottom) / 2});
  Usuario->Clicar(meio2.X, meio2.Y);
  ASSERT_TRUE(EsperarAte([&] { return !painel->Eventos.empty() && painel->Eventos.back() == "clique 2"; }));
  painel->Eventos.clear();
  Entalhe({100, 100}, true);
  ASSERT_TRUE(EsperarAte([&] { return !painel->Eventos.empty(); }));
  EXPECT_EQ(painel->Eventos, std::vector<std::string>{"roda -120"});
  EXPECT_EQ(Lista->PosicaoRolagem(), 0) << "the host took the wheel";
  painel->ConsomeRoda = false;
  Entalhe({100, 100}, true);
  ASSERT_TRUE(EsperarAte([&] { return Lista->PosicaoRolagem() > 0; }));
  Lista->SetPosicaoRolagem(0);

  // A child of the template under the cursor takes the wheel for its card.
  auto* filho = TComponente::Criar<TRotuloDeRoda>(&Form);
  filho->SetBounds(0, 0, 100, 40);
  filho->SetParent(Lista->Modelo());
  // x 50 is inside the child's 100 px width and y 66 is 20 px into card 1, which starts at 46.
  Entalhe({50, 46 + 20}, false);
  ASSERT_TRUE(EsperarAte([&] { return !filho->Vistas.empty(); }));
  EXPECT_EQ(filho->Vistas, std::vector<std::string>{"1 k1 -120"});
  EXPECT_EQ(Lista->PosicaoRolagem(), 0);
  Entalhe({300, 46 + 20}, false);
  ASSERT_TRUE(EsperarAte([&] { return Lista->PosicaoRolagem() > 0; }));
  EXPECT_EQ(filho->Vistas.size(), 1u) << "outside the child the list scrolls";
}

// At the list's end every handler declines a notch: the host and the template child hear it
// once each, not again when the window's own route passes the notch up the parents.
TEST_F(ListaCardsDadosEntrada, EntalheRecusadoPorTodosChegaUmaVezACadaUm) {
  Preencher(30);
  auto* painel = Novo<TPainelHospedeiro>(nullptr, {0, 0, 400, 300});
  Lista->SetParent(painel);
  Ligar();
  painel->ConsomeRoda = false;
  auto* filho = TComponente::Criar<TRotuloDeRoda>(&Form);
  filho->SetBounds(0, 0, 100, 40);
  filho->SetParent(Lista->Modelo());
  filho->Consome = false;
  // At the end of the scroll range the list cannot scroll further, so the notch is declined by
  // host, child and list alike.
  Lista->SetPosicaoRolagem(Lista->AlcanceRolagem());
  const int fim = Lista->PosicaoRolagem();
  ASSERT_GT(fim, 0);
  painel->Eventos.clear();
  Entalhe({50, 30}, true);
  ASSERT_TRUE(EsperarAte([&] { return !painel->Eventos.empty() && !filho->Vistas.empty(); }));
  EXPECT_EQ(painel->Eventos, std::vector<std::string>{"roda -120"});
  EXPECT_EQ(filho->Vistas.size(), 1u) << "the child heard the notch once";
  EXPECT_EQ(Lista->PosicaoRolagem(), fim);
}

// The census counts one accepted DadosMudaram for two SetRecNo(5) calls, because the second does
// not move; it counts paints of both the replica and the live panel, and nothing after Parar.
TEST_F(ListaCardsDados, CensoMarcaDadosAceitosEPinturasDoPainel) {
  Preencher(20);
  Ligar();
  auto* rotulo = TComponente::Criar<TRotuloDeRoda>(&Form);
  rotulo->SetBounds(0, 0, 100, 40);
  rotulo->SetParent(Lista->Modelo());
  TCensoMensagensC::Iniciar();
  Ds->SetRecNo(5);
  Ds->SetRecNo(5);  // no move: not accepted again
  Lista->DadosDe(9);
  // The live panel shows when the message the move posted arrives.
  ASSERT_TRUE(EsperarAte([&] { return Lista->Modelo()->Visible(); }));
  Pintar();
  TCensoMensagensC::Parar();
  Ds->SetRecNo(7);  // after Parar nothing is recorded
  EXPECT_EQ(TCensoMensagensC::Marcas("TListaCardsC.DadosMudaram (aceita)"), 1);
  EXPECT_GT(TCensoMensagensC::Marcas("TPainelCardC.Paint (replica)"), 0);
  EXPECT_GT(TCensoMensagensC::Marcas("TPainelCardC.Paint (painel real)"), 0) << "the live panel on the current card";
  EXPECT_NE(TCensoMensagensC::Relatorio(10).find("TListaCardsC.DadosMudaram (aceita)"), std::string::npos);
}

// When the data set moves to another record the panel does not show at once: the list posts
// itself a message and shows it when that arrives, on the new current card.
TEST_F(ListaCardsDados, PainelDepoisDeMudarORegistroApareceComAMensagemPostada) {
  Preencher(20);
  Ligar();
  auto* rotulo = TComponente::Criar<TRotuloDeRoda>(&Form);
  rotulo->SetBounds(0, 0, 100, 40);
  rotulo->SetParent(Lista->Modelo());
  TPainelCardC* painel = Lista->Modelo();
  EXPECT_TRUE(painel->Visible()) << "a child added at run time puts the panel on the current card";
  EXPECT_EQ(Lista->IndiceDoPainel(), 0);
  struct TVista {
    bool PainelVisivel;
    int IndiceFoco;
  };
  std::vector<TVista> vistas;
  TLacoEventos& laco = TLacoEventos::Atual();
  // Records the panel's visibility and the focus at the moment the message reaches the list;
  // returning false lets the message go on to the list.
  const auto gancho = laco.InstalarGancho([&](TAlca AAlvo, TMensagem& AM) {
    if (AAlvo == Lista->Handle() && AM.Id == CM_MOSTRARPAINEL)
      vistas.push_back({painel->Visible(), Lista->IndiceFoco()});
    return false;
  });
  Ds->SetRecNo(4);
  EXPECT_EQ(Lista->IndiceFoco(), 3);
  EXPECT_FALSE(painel->Visible()) << "not shown while the data set moves";
  Ds->SetRecNo(3);
  EXPECT_FALSE(painel->Visible());
  EXPECT_TRUE(vistas.empty());
  const bool chegou = EsperarAte([&] { return !vistas.empty(); });
  laco.RemoverGancho(gancho);
  ASSERT_TRUE(chegou) << "no message was posted";
  EXPECT_EQ(vistas.size(), 1u) << "posted once for both moves";
  EXPECT_FALSE(vistas[0].PainelVisivel) << "nothing showed the panel before the message";
  EXPECT_TRUE(painel->Visible());
  // Record 3 is card 2, the last move of the two.
  EXPECT_EQ(Lista->IndiceDoPainel(), 2);
  EXPECT_EQ(painel->BoundsRect(), Lista->TelaDe(Lista->RetanguloDoCard(2)));

  // A record out of view: the list scrolls to it, and still the panel waits for the message.
  const int antes = int(vistas.size());
  // A new hook, since the first was removed.
  const auto gancho2 = laco.InstalarGancho([&](TAlca AAlvo, TMensagem& AM) {
    if (AAlvo == Lista->Handle() && AM.Id == CM_MOSTRARPAINEL)
      vistas.push_back({painel->Visible(), Lista->IndiceFoco()});
    return false;
  });
  Ds->SetRecNo(16);
  EXPECT_GT(Lista->PosicaoRolagem(), 0);
  EXPECT_FALSE(painel->Visible()) << "the scroll to the new record does not show it either";
  const bool chegou2 = EsperarAte([&] { return int(vistas.size()) > antes; });
  laco.RemoverGancho(gancho2);
  ASSERT_TRUE(chegou2);
  EXPECT_FALSE(vistas.back().PainelVisivel);
  // Record 16 is card 15, reached by scrolling, and the panel was still hidden when the message
  // came.
  EXPECT_EQ(vistas.back().IndiceFoco, 15);
  EXPECT_TRUE(painel->Visible());
  EXPECT_EQ(painel->BoundsRect(), Lista->TelaDe(Lista->RetanguloDoCard(15)));

  // A click moves the data set through the list itself: the panel follows at once.
  Clicar(14);
  EXPECT_TRUE(painel->Visible());
  EXPECT_EQ(Lista->IndiceDoPainel(), 14);
}

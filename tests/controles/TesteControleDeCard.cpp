/*
 * Tests the base of controls that sit on cards. It covers placing a control after a sibling's
 * content (`Apos`) or sizing it up to a sibling (`Ate`), and how a card context decides identity,
 * visibility and background colour. It also covers the census marks naming who invalidated, and
 * the data-bound subclass's field signature, visibility field and label font. `TFixoC` reports a
 * chosen content end, `TListaFalsaC` answers the list's queries from plain fields, and `TLigadoC`
 * counts `CampoMudou` calls. `TGuardaLigacaoC` puts a list in its replica state for its scope,
 * which is how these tests enter that state.
 */
#include <regex>

#include "TesteControle.h"
#include "controles/base/CensoMensagens.h"
#include "controles/desenho/Pintura.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/ControleDeCard.h"
#include "controles/lista/ControleDeCardDB.h"
#include "controles/lista/ListaDeCardsAncestral.h"

using namespace VardeonLocal;

namespace {
// A card-bound control whose content covers only its first `Conteudo` pixels, like a
// left-aligned label whose text is shorter than the control.
class TFixoC : public TControleDeCardC {
public:
  using TControleDeCardC::TControleDeCardC;
  // -1 means the content fills the whole width.
  int Conteudo = -1;
  using TControleDeCardC::FimDoConteudo;
  // Content end in parent coordinates: `Left` plus `Conteudo`, or the right edge when `Conteudo`
  // is negative.
  int FimDoConteudo(const TContextoCardC*) const override { return Left() + (Conteudo < 0 ? Width() : Conteudo); }
  void MudarConteudo(int AV) {
    Conteudo = AV;
    // `ConteudoMudou` tells followers to reapply. Setting `Conteudo` directly, as some tests do
    // before any follower exists, moves nothing.
    ConteudoMudou();
  }
  using TControleDeCardC::EscalarMedidas;
};

// A list that only answers the questions card-bound controls ask.
class TListaFalsaC : public TListaDeCardsAncestralC {
public:
  using TListaDeCardsAncestralC::TListaDeCardsAncestralC;
  // Each override below returns one of these fields, so a test sets the list's answer by assigning
  // it.
  int Raio = 0;
  int Corrente = -1, Foco = -1;
  std::vector<int> Realcados;
  TCor Interior = clRed;
  int ContextoRaioDoCard() const override { return Raio; }
  bool CardRealcado(int AI) const override {
    return std::find(Realcados.begin(), Realcados.end(), AI) != Realcados.end();
  }
  int IndiceCorrenteDoCard() const override { return Corrente; }
  int IndiceFocoDoCard() const override { return Foco; }
  TCor CorInteriorDoCardCorrente() const override { return Interior; }
};

// Records what the data-bound base tells its subclass.
class TLigadoC : public TControleDeCardDBC {
public:
  using TControleDeCardDBC::TControleDeCardDBC;
  int Mudancas = 0;
  bool Visivel() const { return VisivelPelosDados(); }
  using TControleDeCardDBC::EscalarMedidas;

protected:
  // Counts, then calls the base so its own handling still runs.
  void CampoMudou() override {
    ++Mudancas;
    TControleDeCardDBC::CampoMudou();
  }
};
}  // namespace

class ControleDeCard : public TesteControle {
protected:
  // A canvas to paint one control for a card on, outside the form's paint.
  TCanvas& Tela() { return FTela; }

private:
  // The bitmap is declared before the canvas because members are built in declaration order, and
  // `FTela` is built on it.
  std::unique_ptr<TBitmap32> FBitmap = TBitmap32::Criar(200, 100);
  TCanvas FTela{*FBitmap};
};

// ============================================================================================
// Following siblings
// ============================================================================================
TEST_F(ControleDeCard, AposSegueOFimDoConteudoEAteNuncaDaLarguraNegativa) {
  auto* rotulo = Novo<TFixoC>(nullptr, {10, 10, 210, 30});
  rotulo->Conteudo = 60;
  auto* badge = Novo<TFixoC>(nullptr, {300, 10, 380, 30});
  badge->SetVaoApos(8);
  badge->SetApos(rotulo);
  // Label left 10 + content 60 + gap 8 = 78.
  EXPECT_EQ(badge->Left(), 10 + 60 + 8);
  EXPECT_EQ(badge->Width(), 80) << "Apos moves the control, it keeps its width";
  EXPECT_EQ(badge->Top(), 10);

  rotulo->MudarConteudo(140);
  EXPECT_EQ(badge->Left(), 10 + 140 + 8) << "a content change moves the follower";
  rotulo->SetLeft(0);
  EXPECT_EQ(badge->Left(), 140 + 8) << "moving the sibling moves the follower";

  // A chain: a third control follows the badge, so it moves with the label too.
  auto* terceiro = Novo<TFixoC>(nullptr, {0, 40, 20, 60});
  terceiro->SetApos(badge);
  rotulo->MudarConteudo(40);
  // The label is at 0 with content 40, so the badge sits at 0 + 40 + 8 = 48. The third control
  // follows the badge's whole width of 80, since its `Conteudo` is -1, giving 128.
  EXPECT_EQ(badge->Left(), 48);
  EXPECT_EQ(terceiro->Left(), 48 + 80);

  // Ate pointing at a sibling on the left of the control.
  auto* esquerda = Novo<TFixoC>(nullptr, {5, 70, 25, 90});
  auto* seguidor = Novo<TFixoC>(nullptr, {100, 70, 200, 90});
  seguidor->SetVaoAte(4);
  seguidor->SetAte(esquerda);
  // Sibling left 5 − gap 4 − follower left 100 is negative, so the width is clamped at 0 and
  // `Left` is untouched.
  EXPECT_EQ(seguidor->Width(), 0);
  EXPECT_EQ(seguidor->Left(), 100);
  esquerda->SetLeft(300);
  EXPECT_EQ(seguidor->Width(), 300 - 4 - 100) << "the width ends VaoAte before the sibling's content";
}

TEST_F(ControleDeCard, ReferenciasInvalidasNaoGovernamECiclosTerminam) {
  auto* a = Novo<TFixoC>(nullptr, {10, 10, 50, 30});
  a->SetApos(a);
  EXPECT_EQ(a->Apos(), nullptr) << "a control cannot follow itself";

  auto* outroPai = Novo<TListaFalsaC>(nullptr, {0, 100, 300, 200});
  auto* longe = Novo<TFixoC>(outroPai, {200, 0, 260, 20});
  a->SetApos(longe);
  EXPECT_FALSE(a->AncoraGovernaLeft());
  EXPECT_EQ(a->Left(), 10) << "a sibling under another parent leaves the bounds alone";

  auto* b = Novo<TFixoC>(nullptr, {100, 10, 150, 30});
  a->SetApos(b);
  b->SetApos(a);  // a cycle: each move re-applies the other, until the nesting limit
  // The cycle must end; only a non-negative `Left` is required of both, not any particular
  // position.
  EXPECT_GE(a->Left(), 0);
  EXPECT_GE(b->Left(), 0);

  b->Liberar();
  EXPECT_EQ(a->Apos(), nullptr) << "freeing the sibling clears the reference";
  a->SetLeft(20);  // would touch freed memory if the reference were kept
  EXPECT_EQ(a->Left(), 20);
}

TEST_F(ControleDeCard, AlinharFilhosQueSeguemAplicaARegraDeCadaFilho) {
  auto* lista = Novo<TListaFalsaC>(nullptr, {0, 0, 400, 100});
  auto* rotulo = Novo<TFixoC>(lista, {10, 10, 210, 30});
  auto* badge = Novo<TFixoC>(lista, {300, 10, 380, 30});
  badge->SetVaoApos(8);
  badge->SetApos(rotulo);
  // While a replica is painted the followers are not moved one by one; the list applies the
  // rules after preparing each card.
  TListaDeCardsAncestralC::TGuardaLigacaoC guarda(*lista);
  rotulo->MudarConteudo(30);
  // Inside the guard the badge stays where the label's former full width put it: 10 + 200 + 8.
  EXPECT_EQ(badge->Left(), 10 + 200 + 8);
  // `AlinharFilhosQueSeguem` applies the followers' rules under this list, bringing the badge to
  // 10 + 30 + 8.
  TControleDeCardC::AlinharFilhosQueSeguem(lista);
  EXPECT_EQ(badge->Left(), 10 + 30 + 8);
}

TEST_F(ControleDeCard, VaosSeguemAEscalaDaTela) {
  auto* rotulo = Novo<TFixoC>(nullptr, {10, 10, 110, 30});
  auto* badge = Novo<TFixoC>(nullptr, {300, 10, 380, 30});
  badge->SetVaoApos(8);
  badge->SetVaoAte(0);
  badge->SetApos(rotulo);
  // `EscalarMedidas(3, 2)` scales the gaps by 3/2, so 8 becomes 12.
  badge->EscalarMedidas(3, 2);
  EXPECT_EQ(badge->VaoApos(), 12);
  EXPECT_EQ(badge->VaoAte(), 0) << "values <= 0 are left alone";

  auto* ligado = Novo<TLigadoC>(nullptr, {0, 0, 10, 10});
  const int altura = ligado->FonteRotulo().Height();
  ligado->EscalarMedidas(3, 2);
  EXPECT_EQ(ligado->FonteRotulo().Height(), MulDiv(altura, 3, 2));
  EXPECT_FALSE(ligado->FonteRotulo().Tocada()) << "rescaling is not a change by the user";
}

// ============================================================================================
// Card context
// ============================================================================================
TEST_F(ControleDeCard, IdentidadeEVisibilidadePorRealce) {
  auto* lista = Novo<TListaFalsaC>(nullptr, {0, 0, 400, 100});
  lista->Realcados = {1};
  auto* so = Novo<TFixoC>(lista, {10, 10, 50, 30});
  so->SetSoNoRealce(true);
  auto* fora = Novo<TFixoC>(lista, {60, 10, 100, 30});
  fora->SetSoForaDoRealce(true);
  struct {
    int Indice;
    bool Realcado;
    const char* Chave;
    const char* Identidade;
  } casos[] = {{0, false, "", "#0"}, {1, true, "", "#1"}, {2, false, "p-7", "p-7"}};
  for (const auto& caso : casos) {
    TContextoCardC r;
    r.Lista = lista;
    r.Indice = caso.Indice;
    r.Chave = caso.Chave;
    r.Realcado = caso.Realcado;
    // `PintarNoCard` binds the control to this context, so `IndiceCard`, `ChaveCard` and `Aparece`
    // read from it afterwards.
    so->PintarNoCard(Tela(), r);
    EXPECT_EQ(so->IndiceCard(), caso.Indice);
    EXPECT_EQ(so->ChaveCard(), caso.Identidade);
    EXPECT_EQ(so->Aparece(&r), caso.Realcado) << caso.Indice;
    EXPECT_EQ(fora->Aparece(&r), !caso.Realcado) << caso.Indice;
  }
  // Outside a replica the list's current card (or its focus) decides.
  lista->Corrente = -1;
  // With `Corrente` at -1, focus index 1 decides, and 1 is among `Realcados`.
  lista->Foco = 1;
  EXPECT_TRUE(so->Aparece());
  EXPECT_FALSE(fora->Aparece());
  auto* solto = Novo<TFixoC>(nullptr, {0, 120, 10, 130});
  solto->SetSoNoRealce(true);
  EXPECT_TRUE(solto->Aparece()) << "outside a card list the flags do not hide";
}

TEST_F(ControleDeCard, ListaAninhadaNaoVeOCardDaListaDeFora) {
  auto* fora = Novo<TListaFalsaC>(nullptr, {0, 0, 400, 200});
  auto* dentro = Novo<TListaFalsaC>(fora, {10, 10, 300, 150});
  dentro->Corrente = 4;
  dentro->Interior = Rgb(0x20, 0x80, 0x20);
  auto* noDeFora = Novo<TFixoC>(fora, {320, 10, 360, 30});
  auto* noDeDentro = Novo<TFixoC>(dentro, {10, 10, 50, 30});
  TContextoCardC cardDeFora;
  cardDeFora.Lista = fora;
  cardDeFora.Indice = 7;
  cardDeFora.Chave = "p-7";
  cardDeFora.Interior = Rgb(0x20, 0x20, 0xE0);
  // Guarding the outer list puts its own control in replica state. The inner list is not guarded
  // and still answers live, with `Corrente` 4.
  TListaDeCardsAncestralC::TGuardaLigacaoC guarda(*fora);
  noDeFora->PintarNoCard(Tela(), cardDeFora);
  EXPECT_EQ(noDeFora->ChaveCard(), "p-7");
  EXPECT_EQ(noDeFora->Contexto().Lista, fora);
  EXPECT_EQ(noDeFora->CorDoHospedeiro(&cardDeFora), cardDeFora.Interior);
  EXPECT_TRUE(noDeFora->EmReplica());
  EXPECT_EQ(noDeDentro->Contexto().Indice, 4) << "the inner list answers for its own card";
  EXPECT_EQ(noDeDentro->CorDoHospedeiro(), dentro->Interior);
  EXPECT_FALSE(noDeDentro->EmReplica());
  {
    TContextoCardC cardDeDentro;
    cardDeDentro.Lista = dentro;
    cardDeDentro.Indice = 1;
    cardDeDentro.Interior = Rgb(0xE0, 0xE0, 0x20);
    // A nested guard binds only the inner list's controls, and it ends with this block.
    TListaDeCardsAncestralC::TGuardaLigacaoC interna(*dentro);
    noDeDentro->PintarNoCard(Tela(), cardDeDentro);
    EXPECT_EQ(noDeDentro->IndiceCard(), 1);
    EXPECT_EQ(noDeDentro->CorDoHospedeiro(&cardDeDentro), cardDeDentro.Interior);
    EXPECT_EQ(noDeFora->IndiceCard(), 7) << "painting the inner list's card leaves the outer control alone";
    EXPECT_TRUE(noDeDentro->EmReplica());
  }
  EXPECT_FALSE(noDeDentro->EmReplica()) << "the guard restores the live state";
  EXPECT_EQ(noDeDentro->Contexto().Indice, 4);
}

TEST_F(ControleDeCard, AreaTransparenteMostraOInteriorDoCardEmQueEsta) {
  auto* lista = Novo<TListaFalsaC>(nullptr, {0, 0, 400, 200});
  lista->Interior = Rgb(0x20, 0x80, 0x20);
  auto* area = Novo<TAreaRolavelC>(lista, {10, 10, 200, 100});
  area->SetFundoTransparente(true);
  // An area that hosts no cards between them is looked through.
  auto* interna = Novo<TAreaRolavelC>(area, {5, 5, 100, 50});
  interna->SetFundoTransparente(true);
  auto* solta = Novo<TAreaRolavelC>(nullptr, {0, 250, 100, 300});
  solta->SetFundoTransparente(true);
  // A transparent area shows the list's card interior, and a transparent area nested in it looks
  // through to the same list.
  EXPECT_EQ(area->CorFundoEfetiva(), lista->Interior);
  EXPECT_EQ(interna->CorFundoEfetiva(), lista->Interior);
  EXPECT_EQ(solta->CorFundoEfetiva(), Form.Color()) << "outside a card list: the parent's colour";
  // Replicas paint only windowless children: a windowed area shows the card it sits on live,
  // also while the list has its template bound to another card.
  TListaDeCardsAncestralC::TGuardaLigacaoC guarda(*lista);
  EXPECT_EQ(area->CorFundoEfetiva(), lista->Interior);
  EXPECT_EQ(interna->CorFundoEfetiva(), lista->Interior);
}

TEST_F(ControleDeCard, FundoNoCantoSegueOArredondadoDoCard) {
  auto* lista = Novo<TListaFalsaC>(nullptr, {20, 20, 220, 120});
  lista->Raio = 16;
  lista->Interior = Rgb(0xE0, 0x20, 0x20);
  auto* canto = Novo<TFixoC>(lista, {0, 0, 40, 30});
  auto* meio = Novo<TFixoC>(lista, {80, 40, 120, 60});
  // The card is the list's rectangle with corner radius 16. So form pixels (20, 20) and (21, 22)
  // lie outside the curve, while on the top edge x from 36 on is already past it.
  const TBitmap32& b = Pintar();
  EXPECT_FALSE(Perto(b.Pixel(20, 20), lista->Interior, 40)) << "the card's corner stays unpainted";
  EXPECT_FALSE(Perto(b.Pixel(21, 22), lista->Interior, 40));
  EXPECT_TRUE(Todos(b, {20 + 16, 20 + 16, 20 + 40, 20 + 30}, lista->Interior)) << "inside the curve it is filled";
  EXPECT_TRUE(Todos(b, {20 + 16, 20, 20 + 40, 20 + 2}, lista->Interior)) << "along the straight top edge too";
  // `meio` covers form 100 to 140 by 60 to 80, away from every corner.
  EXPECT_TRUE(Todos(b, {100, 60, 140, 80}, lista->Interior)) << "a control away from the corners fills all of it";
  GravarSeFalhou(b, "card_canto");
  (void)canto;
  (void)meio;
}

TEST_F(ControleDeCard, ConsomeCliqueSoComHandlerHabilitadoEVisivel) {
  auto* c = Novo<TFixoC>(nullptr, {0, 0, 20, 20});
  // A click is consumed only with an `OnClick` set, while enabled and while visible.
  EXPECT_FALSE(c->ConsomeClique({5, 5}));
  c->OnClick = [](TControle*) {};
  EXPECT_TRUE(c->ConsomeClique({5, 5}));
  c->SetEnabled(false);
  EXPECT_FALSE(c->ConsomeClique({5, 5}));
  c->SetEnabled(true);
  c->SetVisible(false);
  EXPECT_FALSE(c->ConsomeClique({5, 5}));
}

// ============================================================================================
// Message census
// ============================================================================================
namespace {
// Changes itself on every paint, as a label whose text a handler sets while it is painted.
class TInquietoC : public TFixoC {
public:
  using TFixoC::TFixoC;
  std::string NomeDaClasse() const override { return "TInquietoC"; }

protected:
  // Invalidating during its own paint dirties the parent on every paint, which the census marks as
  // "sujou o pai".
  void PintarConteudo(TCanvas&, const TContextoCardC*) override { Invalidate(); }
};

// One call site for every call, so the census sees one code position: never inlined or
// specialised, and the call is no tail call (that would return to the test's own body).
__attribute__((noinline, noclone)) int Invalidar(TControle* AC) {
  AC->Invalidate();
  // Reading `Width` after the call keeps `Invalidate` from being the last action, so it cannot
  // become a tail call.
  return AC->Width();
}

// Starts the census for a scope and stops it when the scope ends, also when an assertion returns
// early.
struct TCensoLigado {
  TCensoLigado() { TCensoMensagensC::Iniciar(); }
  ~TCensoLigado() { TCensoMensagensC::Parar(); }
};
}  // namespace

TEST_F(ControleDeCard, CensoNomeiaQuemInvalidouEQuemSujouOPai) {
  Form.SetVisible(true);
  auto* calmo = Novo<TFixoC>(nullptr, {300, 50, 340, 70});
  Novo<TInquietoC>(nullptr, {10, 10, 50, 30});
  Pintar();
  EXPECT_EQ(TCensoMensagensC::Marcas("sujou o pai: TInquietoC.Paint [10,10 40x20]"), 0) << "nothing while off";

  TCensoLigado censo;
  Invalidar(calmo);
  Invalidar(calmo);
  Pintar();
  // The restless control invalidated during this paint, giving one mark with its class, position
  // 10,10 and size 40x20.
  EXPECT_EQ(TCensoMensagensC::Marcas("sujou o pai: TInquietoC.Paint [10,10 40x20]"), 1);
  const std::string r = TCensoMensagensC::Relatorio(50);
  EXPECT_EQ(r.find("sujou o pai: TControleDeCardC"), std::string::npos) << "the calm control dirtied nothing\n" << r;
  // The code position names the call site: the helper above is one site called twice.
  std::smatch m;
  // The call site after the arrow is printed as $ and eight hex digits.
  ASSERT_TRUE(std::regex_search(r, m, std::regex(R"( +2 x Invalidate TControleDeCardC <- \$[0-9A-F]{8}\n)"))) << r;
  EXPECT_TRUE(std::regex_search(r, std::regex(R"( +1 x Invalidate TInquietoC <- \$[0-9A-F]{8})"))) << r;
}

// ============================================================================================
// Data binding
// ============================================================================================
class ControleDeCardDados : public TesteControle {
protected:
  // Record 1 holds values read as true, and record 2 values read as false with the same `Nome`.
  // Every field of record 3 is null.
  void SetUp() override {
    TesteControle::SetUp();
    Ds.AdicionarCampo("Nome", ftString);
    Ds.AdicionarCampo("Ativo", ftString);
    Ds.AdicionarCampo("Qtd", ftInteger);
    Ds.AdicionarCampo("Flag", ftBoolean);
    Ds.Open();
    Ds.AdicionarRegistro({std::string("Café"), std::string("S"), std::int64_t(3), true});
    Ds.AdicionarRegistro({std::string("Café"), std::string("N"), std::int64_t(0), false});
    Ds.AdicionarRegistro({std::monostate{}, std::monostate{}, std::monostate{}, std::monostate{}});
    Ds.First();
  }
  TConjuntoDados Ds;
  // Declared after the data set it points to, so it is destroyed first.
  TFonteDados Fonte{&Ds};
};

TEST_F(ControleDeCardDados, AssinaturaChamaCampoMudouSoQuandoAlgoMuda) {
  auto* c = Novo<TLigadoC>(nullptr, {0, 0, 100, 20});
  c->SetDataSource(&Fonte);
  c->SetCampoTexto("Nome");
  EXPECT_EQ(c->TextoDoCampo(), "Café");
  EXPECT_TRUE(c->CampoLigado());
  EXPECT_FALSE(c->CampoNulo());
  const int base = c->Mudancas;
  // `DadosMudaram` recomputes the signature, and `CampoMudou` runs only when it differs.
  c->DadosMudaram();
  EXPECT_EQ(c->Mudancas, base) << "the same signature changes nothing";
  Ds.Next();
  EXPECT_EQ(c->Mudancas, base + 1) << "another record is another signature, even with the same text";
  Ds.Next();
  EXPECT_TRUE(c->CampoNulo());
  EXPECT_EQ(c->TextoDoCampo(), "");
  EXPECT_EQ(c->Mudancas, base + 2);
  Ds.Close();
  EXPECT_EQ(c->Mudancas, base + 3) << "closing the data set is a change";
  EXPECT_FALSE(c->CampoLigado());
  EXPECT_EQ(c->TextoDoCampo(), "");
}

TEST_F(ControleDeCardDados, CampoVisivelLeAsPalavrasBooleanasEFaltaDeCampoMostra) {
  struct {
    const char* Campo;
    int Registro;
    bool Visivel;
  } casos[] = {
      {"", 1, true},    {"Ativo", 1, true}, {"Ativo", 2, false}, {"Flag", 1, true},       {"Flag", 2, false},
      {"Qtd", 1, true}, {"Qtd", 2, false},  {"Ativo", 3, false}, {"NaoExiste", 1, false},
  };
  // An empty field name shows the control, as do "S", true and 3. "N", false, 0, null and a field
  // that does not exist hide it.
  auto* c = Novo<TLigadoC>(nullptr, {0, 0, 100, 20});
  c->SetDataSource(&Fonte);
  for (const auto& caso : casos) {
    Ds.SetRecNo(caso.Registro);
    c->SetCampoVisivel(caso.Campo);
    EXPECT_EQ(c->Visivel(), caso.Visivel) << caso.Campo << " #" << caso.Registro;
    EXPECT_EQ(c->Aparece(), caso.Visivel);
  }
  c->SetCampoVisivel("Ativo");
  Ds.First();
  const int antes = c->Mudancas;
  Ds.Edit();
  Ds.FindField("Ativo")->SetValor(std::string("N"));
  Ds.Post();
  EXPECT_GT(c->Mudancas, antes) << "the visibility flag is part of the signature";
}

TEST_F(ControleDeCardDados, FonteDeDadosLiberadaDesligaOControle) {
  auto* c = Novo<TLigadoC>(nullptr, {0, 0, 100, 20});
  {
    // The temporary source dies at the end of the block, and the control clears its pointer to it.
    TFonteDados temporaria(&Ds);
    c->SetDataSource(&temporaria);
    c->SetCampoTexto("Nome");
    EXPECT_TRUE(c->CampoLigado());
  }
  EXPECT_EQ(c->DataSource(), nullptr);
  EXPECT_FALSE(c->CampoLigado());
  EXPECT_EQ(c->TextoDoCampo(), "");
  // Unbound, the design text shows the field name in brackets instead of the given text. With no
  // field set, the given text comes back.
  EXPECT_EQ(c->TextoDeProjeto("x"), "[Nome]");
  c->SetCampoTexto("");
  EXPECT_EQ(c->TextoDeProjeto("x"), "x");
}

TEST_F(ControleDeCardDados, FonteRotuloComecaNoTemaEPodeSerRedefinida) {
  auto* c = Novo<TLigadoC>(nullptr, {0, 0, 100, 20});
  EXPECT_EQ(c->FonteRotulo().Name(), Paleta.Fonte);
  // The height is negative: the theme's point size converted to pixels at 96 per 72.
  EXPECT_EQ(c->FonteRotulo().Height(), -MulDiv(Paleta.TamanhoTexto, 96, 72));
  EXPECT_FALSE(c->FonteRotulo().Tocada());
  c->FonteRotulo().SetStyle(fsNegrito);
  EXPECT_TRUE(c->FonteRotulo().Tocada());
  // Resets the font from the given size and colour and clears the touched flag that `SetStyle`
  // raised.
  c->RedefinirFonteRotulo(10, 0, Paleta.Erro);
  EXPECT_FALSE(c->FonteRotulo().Tocada());
  EXPECT_EQ(c->FonteRotulo().Height(), -MulDiv(10, 96, 72));
  EXPECT_EQ(c->FonteRotulo().Color(), Paleta.Erro);
}

// The template card of the card list: its children on a denser display, the sibling rules
// after each card is prepared, clicks the children answer for, the Tab ring that walks from
// card to card, the content shift inside a thick border and the repaint-loop guard.
#include <string>
#include <vector>

#include "TesteControle.h"
#include "controles/base/CensoMensagens.h"
#include "controles/lista/ListaCards.h"
#include "controles/simples/Badge.h"
#include "controles/simples/IconeSolto.h"
#include "controles/simples/Rotulo.h"

namespace {
constexpr int kX = 7, kY = 20;  // the list's place on the form

// A windowed child that can take the focus (a text box, say).
class TCaixaFocavel : public TControleComJanela {
public:
  explicit TCaixaFocavel(TComponente* ADono) : TControleComJanela(ADono) { SetTabStop(true); }
};

// A windowless child that asks to be painted again every time it is painted.
class TInquieto : public TControle {
public:
  using TControle::TControle;
  int Pinturas = 0;
  void Paint() override {
    ++Pinturas;
    Canvas().Preencher(ClientRect(), clRed);
    Invalidate();
  }
};

TRetangulo TintaDe(const TBitmap32& AB, const TRetangulo& ARegiao, TCor ACor) {
  return Tinta(AB, ARegiao, [ACor](std::uint32_t AP) { return Perto(AP, ACor, 2); });
}
// Whatever is painted over a plain card's interior.
TRetangulo TintaSobreOCard(const TBitmap32& AB, const TRetangulo& ARegiao) {
  return Tinta(AB, ARegiao, [](std::uint32_t AP) { return !Perto(AP, Paleta.Superficie, 40); });
}
}  // namespace

// The main window's list and template: an icon, two labels and a badge.
class ModeloCard : public TesteControle {
protected:
  void SetUp() override {
    TesteControle::SetUp();
    Form.SetBounds(0, 0, 600, 300);
    Lista = Novo<TListaCardsC>(nullptr, {kX, kY, kX + 584, kY + 252});
    Lista->SetLayout(lcLista);
    Lista->SetAlturaCard(52);
    Lista->SetEspacamento(6);
    Lista->SetMargem(0);
    Lista->SetSelecao(msNenhuma);
    Lista->SetMostrarMarcador(false);
    Lista->SetTabStop(false);
    Icone = Novo<TIconeSoltoC>(Lista, {10, 10, 42, 42});
    Icone->SetIcone(icCubo);
    Icone->SetFundo(fiQuadrado);
    Icone->SetCorFundo(Paleta.SuperficieAlt);
    Produto = Novo<TRotuloC>(Lista, {52, 8, 52 + 390, 8 + 18});
    Versao = Novo<TRotuloC>(Lista, {52, 27, 52 + 390, 27 + 16});
    Situacao = Novo<TBadgeC>(Lista, {452, 15, 452 + 122, 15 + 22});
    Situacao->SetAlinhamento(acDireita);
    Lista->OnPrepararCard = [this](TListaCardsC* AL, int AI, const TDadosCardC&) {
      Produto->SetTexto(AL->Itens()[AI]->Texto());
      Situacao->SetTexto(AL->Itens()[AI]->Detalhe());
    };
  }
  void Cards(const std::vector<std::string>& ANomes) {
    for (const auto& n : ANomes) Lista->Itens().Acrescentar(n, "Na fila", n);
  }
  std::vector<TRetangulo> Filhos() const {
    std::vector<TRetangulo> r;
    for (TControle* c : Lista->Modelo()->Controls()) r.push_back(c->BoundsRect());
    return r;
  }
  TListaCardsC* Lista = nullptr;
  TIconeSoltoC* Icone = nullptr;
  TRotuloC *Produto = nullptr, *Versao = nullptr;
  TBadgeC* Situacao = nullptr;
  unsigned long FTempo = 1000;
};

TEST_F(ModeloCard, TelaDuasVezesMaisDensaDobraCardsEFilhosUmaVezSo) {
  Cards({"OrbantaEscritorio", "OrbantaCaixa", "OrbantaSalao"});
  const std::vector<TRetangulo> antes = Filhos();
  ASSERT_EQ(antes.size(), 4u);
  Form.EscalarParaDpi(192);
  EXPECT_EQ(Lista->AlturaCard(), 104);
  EXPECT_EQ(Lista->Espacamento(), 12);
  EXPECT_EQ(Lista->RetanguloDoCard(1), (TRetangulo{0, 116, 1168, 220}));
  EXPECT_EQ(Lista->Modelo()->Width(), 1168);
  EXPECT_EQ(Lista->Modelo()->Height(), 104);
  const std::vector<TRetangulo> dobrados = Filhos();
  for (std::size_t i = 0; i < antes.size(); ++i) {
    const TRetangulo& a = antes[i];
    EXPECT_EQ(dobrados[i], (TRetangulo{2 * a.Left, 2 * a.Top, 2 * a.Right, 2 * a.Bottom})) << i;
  }
  // The template keeps following the card: a narrower card shrinks its children, once.
  Lista->SetWidth(Lista->Width() - 116);
  EXPECT_EQ(Lista->Modelo()->Width(), 1052);
  EXPECT_NEAR(Produto->Width(), 780 * 1052 / 1168, 1);
  Lista->SetWidth(Lista->Width() + 116);
  EXPECT_EQ(Filhos(), dobrados) << "back to the card's width, back to the same place";
  // And back to the first density without drift.
  Form.EscalarParaDpi(96, 192);
  EXPECT_EQ(Lista->AlturaCard(), 52);
  EXPECT_EQ(Filhos(), antes);
}

TEST_F(ModeloCard, BadgeAposORotuloSegueOTextoDeCadaCard) {
  Situacao->SetAlinhamento(acEsquerda);
  Situacao->SetApos(Produto);
  Situacao->SetVaoApos(8);
  Produto->SetAutoLargura(true);
  Cards({"Curto", "Um nome de programa bem mais comprido"});
  std::vector<int> inicios;
  for (int i = 0; i < 2; ++i) {
    Lista->PrepararCard(i, Lista->DadosDe(i));
    EXPECT_EQ(Situacao->Left(), Produto->FimDoConteudo() + 8) << i;
    inicios.push_back(Situacao->Left());
  }
  EXPECT_GT(inicios[1], inicios[0] + 50) << "the longer name pushes the badge further";
  // The replicas are prepared the same way: each card's badge is painted after its own name.
  const TBitmap32& b = Pintar();
  std::vector<int> recuos;
  for (int i = 0; i < 2; ++i) {
    Lista->PrepararCard(i, Lista->DadosDe(i));
    const int topo = kY + 58 * i, fimDoNome = kX + Produto->FimDoConteudo();
    const TRetangulo tinta = TintaSobreOCard(b, {fimDoNome + 2, topo + 15, kX + 580, topo + 37});
    ASSERT_FALSE(tinta.Vazio()) << "card " << i;
    recuos.push_back(tinta.Left - (kX + inicios[i]));
  }
  EXPECT_NEAR(recuos[1], recuos[0], 1) << "the pill sits at the same distance from each name";
  EXPECT_LE(std::abs(recuos[0]), 10);
  GravarSeFalhou(b, "modelo_apos");
}

TEST_F(ModeloCard, BadgeComCliqueSoConsomeOndeFoiPintado) {
  int cliquesNoBadge = 0;
  std::vector<int> cliquesNoCard;
  Situacao->OnClick = [&](TControle*) { ++cliquesNoBadge; };
  Lista->OnCardClick = [&](TListaCardsC*, int AI) { cliquesNoCard.push_back(AI); };
  Cards({"OrbantaEscritorio", "OrbantaCaixa"});
  // The badge answers for what it painted on the live panel: card 0's, to begin with.
  Form.Show();
  Lista->SetIndiceFoco(0);
  const TBitmap32& b = Pintar();
  auto pilulaDo = [&](int AI) {
    const int topo = kY + Lista->RetanguloDoCard(AI).Top;
    return TintaSobreOCard(b, {kX + 452, topo + 15, kX + 574, topo + 37});
  };
  const TRetangulo pilula0 = pilulaDo(0), pilula1 = pilulaDo(1);
  ASSERT_FALSE(pilula0.Vazio());
  ASSERT_GT(pilula1.Left, kX + 452 + 20) << "a short text leaves the badge's left part empty";
  auto clicar = [&](TPonto AP) {
    Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, AP, mkEsquerdo, FTempo += 700);
    Form.EntradaMouse(TFormulario::tmCima, mbLeft, AP, 0, FTempo += 10);
  };
  clicar({kX + 452 + 5, (pilula1.Top + pilula1.Bottom) / 2});
  EXPECT_EQ(cliquesNoBadge, 0) << "beside the pill the click is the card's";
  EXPECT_EQ(cliquesNoCard, std::vector<int>{1});
  clicar({(pilula0.Left + pilula0.Right) / 2, (pilula0.Top + pilula0.Bottom) / 2});
  EXPECT_EQ(cliquesNoBadge, 1) << "on the pill the badge takes the click";
  EXPECT_EQ(cliquesNoCard, std::vector<int>{1});
  EXPECT_EQ(Lista->IndiceFoco(), 0);
  Form.Hide();
}

TEST_F(ModeloCard, TabNoFimDoAnelPassaParaOProximoCard) {
  auto* a = Novo<TCaixaFocavel>(Lista, {100, 10, 160, 30});
  auto* b = Novo<TCaixaFocavel>(Lista, {170, 10, 230, 30});
  a->SetName("a"), b->SetName("b");
  Cards({"Um", "Dois", "Tres"});
  Form.Show();
  Lista->SetIndiceFoco(0);
  ASSERT_TRUE(Lista->Modelo()->Visible());
  a->SetFocus();
  ASSERT_EQ(Form.ActiveControl(), a);
  struct Passo {
    bool Shift;
    TControleComJanela* Foco;
    int Card;
  };
  const Passo passos[] = {{false, b, 0},  // inside the ring: the ordinary Tab
                          {false, a, 1},  // past its end: the next card's first child
                          {false, b, 1}, {false, a, 2},
                          {true, b, 1},  // Shift+Tab before the first: the previous card's last
                          {true, a, 1},  {true, b, 0}};
  for (const Passo& p : passos) {
    Form.EntradaTecla(true, vkTab, p.Shift ? TShiftState(ssShift) : TShiftState(0));
    Form.EntradaTecla(false, vkTab, p.Shift ? TShiftState(ssShift) : TShiftState(0));
    EXPECT_EQ(Form.ActiveControl(), p.Foco) << "card " << p.Card;
    EXPECT_EQ(Lista->IndiceFoco(), p.Card);
    EXPECT_EQ(Lista->IndiceDoPainel(), p.Card);
  }
  // On the last card's last child there is no next card: the form's own Tab goes on.
  Lista->SetIndiceFoco(2);
  b->SetFocus();
  Form.EntradaTecla(true, vkTab, 0);
  EXPECT_EQ(Lista->IndiceFoco(), 2);
  EXPECT_EQ(Form.ActiveControl(), a) << "the form wraps around to its first focusable control";
  Form.Hide();
}

TEST_F(ModeloCard, ConteudoDentroDaBordaAfastaOsFilhosDaBordaGrossa) {
  Lista->SetSelecao(msUnica);
  Cards({"Um", "Dois"});
  Lista->Marcar(1, true);
  auto quadrado = [&](const TBitmap32& AB, int AI) {
    const TRetangulo r = Lista->TelaDe(Lista->RetanguloDoCard(AI));
    return TintaDe(AB, r.Deslocado(kX, kY), Paleta.SuperficieAlt);
  };
  const TBitmap32& b = Pintar();
  const TRetangulo normal0 = quadrado(b, 0), normal1 = quadrado(b, 1);
  EXPECT_FALSE(normal1.Vazio());
  GravarSeFalhou(b, "modelo_fora_da_borda");
  if (normal1.Vazio()) return;
  Lista->SetConteudoDentroDaBorda(true);
  const TBitmap32& c = Pintar();
  EXPECT_EQ(quadrado(c, 0), normal0) << "a card without the thick border keeps its children";
  EXPECT_EQ(quadrado(c, 1), normal1.Deslocado(1, 1)) << "the marked card's icon moves inward by a pixel";
  GravarSeFalhou(c, "modelo_dentro_da_borda");
  Lista->SetBordaCard(false);
  const TBitmap32& d = Pintar();
  EXPECT_EQ(quadrado(d, 1), normal1.Deslocado(2, 2)) << "two pixels for a flat card";
}

// The real panel paints a child one pixel inward; when that child alone asks for a repaint,
// the strip it covers beyond its own bounds must be repainted with it.
TEST_F(ModeloCard, FilhoDeslocadoQueSeRepintaSozinhoNaoDeixaFaixaVelha) {
  Lista->SetSelecao(msUnica);
  Lista->SetConteudoDentroDaBorda(true);
  Cards({"Um", "Dois"});
  Lista->Marcar(1, true);
  Form.Show();
  Lista->SetIndiceFoco(1);
  ASSERT_TRUE(Lista->Modelo()->Visible());
  Form.PintarTudo();
  Icone->SetCorFundo(Rgb(0xD0, 0x20, 0x20));
  Form.Update();
  const TPonto o = Icone->ParaFormulario({0, 0});
  const TRetangulo regiao = TRetangulo::DeTamanho(o.X, o.Y, Icone->Width(), Icone->Height()).Inflado(3, 3);
  std::vector<std::uint32_t> parcial;
  for (int y = regiao.Top; y < regiao.Bottom; ++y)
    for (int x = regiao.Left; x < regiao.Right; ++x) parcial.push_back(Form.Buffer().Pixel(x, y));
  const TBitmap32& inteira = Form.PintarTudo();
  int diferentes = 0;
  std::size_t i = 0;
  for (int y = regiao.Top; y < regiao.Bottom; ++y)
    for (int x = regiao.Left; x < regiao.Right; ++x) diferentes += parcial[i++] != inteira.Pixel(x, y);
  EXPECT_EQ(diferentes, 0) << "the partial repaint left pixels a full repaint paints otherwise";
  EXPECT_TRUE(Perto(inteira.Pixel(o.X + Icone->Width(), o.Y + Icone->Height() / 2), Rgb(0xD0, 0x20, 0x20), 40))
      << "the square really lies one pixel right of the icon's bounds";
  GravarSeFalhou(inteira, "modelo_faixa_deslocada");
  Form.Hide();
}

TEST_F(ModeloCard, PainelQueSeSujaAoPintarTemOLacoCortado) {
  auto* inquieto = Novo<TInquieto>(Lista, {300, 30, 310, 40});
  Cards({"Um", "Dois", "Tres"});
  Form.Show();
  Lista->SetIndiceFoco(1);
  ASSERT_TRUE(Lista->Modelo()->Visible());
  TCensoMensagensC::Iniciar();
  Form.Update();
  Form.Update();
  Form.Update();
  const int depoisDoCorte = inquieto->Pinturas;
  for (int i = 0; i < 5; ++i) Form.Update();
  EXPECT_EQ(inquieto->Pinturas, depoisDoCorte) << "the panel stopped repainting itself";
  EXPECT_GE(TCensoMensagensC::Marcas("painel: laco de pintura CORTADO"), 1);
  EXPECT_GE(TCensoMensagensC::Marcas("TPainelCardC.Paint (painel real)"), 2);
  const std::string relatorio = TCensoMensagensC::Relatorio(50);
  EXPECT_NE(relatorio.find("painel SUJOU de novo: apos os filhos [300,30 10x10]"), std::string::npos) << relatorio;
  // Asked to paint again from outside, it paints again.
  Lista->Modelo()->Invalidate();
  Form.Update();
  EXPECT_GT(inquieto->Pinturas, depoisDoCorte);
  TCensoMensagensC::Parar();
  Form.Hide();
}

TEST_F(ModeloCard, CliqueNumFilhoDoPainelRealQueNaoOConsomeEhDoCard) {
  std::vector<std::string> diario;
  Lista->OnCardClick = [&](TListaCardsC*, int AI) { diario.push_back("card" + std::to_string(AI)); };
  Lista->OnCardDuploClique = [&](TListaCardsC*, int AI) { diario.push_back("duplo" + std::to_string(AI)); };
  Versao->OnClick = [&](TControle*) { diario.push_back("versao"); };
  Cards({"Um", "Dois", "Tres"});
  Form.Show();
  Lista->SetIndiceFoco(1);
  ASSERT_TRUE(Lista->Modelo()->Visible());
  const TRetangulo painel = Lista->Modelo()->BoundsRect().Deslocado(kX, kY);
  auto clicar = [&](TPonto ANoPainel, unsigned long AIntervalo = 700) {
    const TPonto p{painel.Left + ANoPainel.X, painel.Top + ANoPainel.Y};
    Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, p, mkEsquerdo, FTempo += AIntervalo);
    Form.EntradaMouse(TFormulario::tmCima, mbLeft, p, 0, FTempo += 10);
  };
  ASSERT_EQ(Form.ControleNoPonto({painel.Left + 60, painel.Top + 12}), Produto);
  clicar({60, 12});
  EXPECT_EQ(diario, std::vector<std::string>{"card1"}) << "the name has no click of its own";
  clicar({60, 33});
  EXPECT_EQ(diario, (std::vector<std::string>{"card1", "versao"})) << "the version line takes its click";
  diario.clear();
  clicar({60, 12});
  clicar({60, 12}, 100);
  EXPECT_NE(std::find(diario.begin(), diario.end(), "duplo1"), diario.end()) << "a double click on the name";
  Form.Hide();
}

namespace {
// The window that holds the list, told of clicks on cards.
class THospedeiro : public TControleComJanela, public IHospedeiroCardsC {
public:
  using TControleComJanela::TControleComJanela;
  std::vector<std::string> Cliques;
  void CardClicado(TListaCardsC*, int AI) override { Cliques.push_back("clique " + std::to_string(AI)); }
  void CardDuploClique(TListaCardsC*, int) override {}
  void ListaRecarregada(TListaCardsC*) override {}
  bool RodaComShift(int) override { return false; }
};
}  // namespace

TEST_F(ModeloCard, HospedeiroOuveCliquesNosFilhosDoPainelRealENasReplicas) {
  auto* hospedeiro = Novo<THospedeiro>(nullptr, {0, 0, 600, 300});
  Lista->SetParent(hospedeiro);
  auto* caixa = Novo<TCaixaFocavel>(Lista, {452, 40, 574, 50});
  Versao->OnClick = [](TControle*) {};
  Cards({"Um", "Dois", "Tres"});
  Form.Show();
  Lista->SetIndiceFoco(1);
  ASSERT_TRUE(Lista->Modelo()->Visible());
  ASSERT_TRUE(caixa->Mostrando());
  const TRetangulo painel = Lista->Modelo()->BoundsRect().Deslocado(kX, kY);
  auto clicar = [&](TPonto AP) {
    Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, AP, mkEsquerdo, FTempo += 700);
    Form.EntradaMouse(TFormulario::tmCima, mbLeft, AP, 0, FTempo += 10);
  };
  const TPonto naCaixa{painel.Left + 460, painel.Top + 45};
  ASSERT_EQ(Form.ControleNoPonto(naCaixa), caixa);
  clicar(naCaixa);
  EXPECT_EQ(hospedeiro->Cliques, std::vector<std::string>{"clique 1"}) << "a press in a child window of the live panel";
  EXPECT_TRUE(caixa->Focused());
  hospedeiro->Cliques.clear();
  clicar({painel.Left + 60, painel.Top + 33});
  EXPECT_EQ(hospedeiro->Cliques, std::vector<std::string>{"clique 1"}) << "a child that takes its own click";
  hospedeiro->Cliques.clear();
  // Card 2 is a replica: the template goes onto it and its child takes the click.
  clicar({kX + 60, kY + 2 * 58 + 33});
  EXPECT_EQ(hospedeiro->Cliques, std::vector<std::string>{"clique 2"}) << "an interactive child of a replica";
  EXPECT_EQ(Lista->IndiceFoco(), 2);
  hospedeiro->Cliques.clear();
  clicar({kX + 300, kY + 45});
  EXPECT_EQ(hospedeiro->Cliques, std::vector<std::string>{"clique 0"}) << "the card's own surface";
  Form.Hide();
}

// A list without template children paints its built-in content: on a display twice as dense
// its cards and their text are twice as large.
class ListaEmbutida : public TesteControle {};

TEST_F(ListaEmbutida, TelaDuasVezesMaisDensaDobraCardsETexto) {
  Form.SetBounds(0, 0, 600, 300);
  auto* lista = Novo<TListaCardsC>(nullptr, {0, 0, 500, 250});
  lista->SetLayout(lcLista);
  lista->SetAlturaCard(52);
  lista->SetMargem(0);
  lista->Itens().Acrescentar("Programa", "", "p");
  auto titulo = [&](const TBitmap32& AB) {
    const TRetangulo card = lista->TelaDe(lista->RetanguloDoCard(0));
    return Tinta(AB, card.Inflado(-4, -4), [](std::uint32_t AP) { return Perto(AP, Paleta.Texto, 60); });
  };
  const TRetangulo a96 = titulo(Pintar());
  ASSERT_FALSE(a96.Vazio());
  Form.EscalarParaDpi(192);
  lista->Perform(CM_DEFINIRFATOR, 2000);
  EXPECT_EQ(lista->RetanguloDoCard(0), (TRetangulo{0, 0, 1000, 104}));
  const TBitmap32& b = Pintar();
  const TRetangulo a192 = titulo(b);
  EXPECT_NEAR(a192.Height(), 2 * a96.Height(), 3);
  EXPECT_NEAR(a192.Width(), 2 * a96.Width(), 4);
  EXPECT_NEAR(a192.Left, 2 * a96.Left, 3);
  GravarSeFalhou(b, "lista_embutida_192");
}

// The real panel moving to another card leaves nothing of itself behind: what the loop's
// partial repaint shows equals a full repaint, at the card it left and at the one it covers.
TEST_F(ModeloCard, PainelQueMudaDeCardNaoDeixaPixelsVelhos) {
  Cards({"Um", "Dois", "Tres", "Quatro"});
  const TCor fundos[] = {Rgb(0xF4, 0xD0, 0xD0), Rgb(0xD0, 0xF4, 0xD0), Rgb(0xD0, 0xD0, 0xF4), Rgb(0xF4, 0xF4, 0xC0)};
  for (int i = 0; i < 4; ++i) Lista->Itens()[i]->SetCorFundo(fundos[i]);
  for (const int de : {0, 3}) {
    for (const int para : {2, 1}) {
      Lista->SetIndiceFoco(de);
      ASSERT_TRUE(Lista->Modelo()->Visible());
      Pintar();
      Lista->SetIndiceFoco(para);
      ASSERT_EQ(Lista->IndiceDoPainel(), para);
      const TBitmap32& parcial = Repintar();
      std::vector<std::uint32_t> antes;
      const TRetangulo lista = Lista->BoundsRect();
      for (int y = lista.Top; y < lista.Bottom; ++y)
        for (int x = lista.Left; x < lista.Right; ++x) antes.push_back(parcial.Pixel(x, y));
      const TBitmap32& inteira = Pintar();
      int diferentes = 0;
      std::size_t i = 0;
      for (int y = lista.Top; y < lista.Bottom; ++y)
        for (int x = lista.Left; x < lista.Right; ++x) diferentes += antes[i++] != inteira.Pixel(x, y);
      EXPECT_EQ(diferentes, 0) << "from card " << de << " to card " << para;
      for (const int card : {de, para}) {
        const TRetangulo r = Lista->TelaDe(Lista->RetanguloDoCard(card)).Deslocado(kX, kY);
        EXPECT_TRUE(Perto(inteira.Pixel(r.Left + 300, r.Top + 48), fundos[card], 4))
            << "card " << card << "'s own interior";
      }
      GravarSeFalhou(inteira, "modelo_troca_de_card");
    }
  }
}

namespace {
// Children without a click handler of their own that count the presses they receive.
class TCaixaQueConta : public TCaixaFocavel {
public:
  using TCaixaFocavel::TCaixaFocavel;
  int Pressoes = 0;

protected:
  void MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) override {
    TCaixaFocavel::MouseDown(AB, AS, AX, AY);
    ++Pressoes;
  }
};

// A windowless child painted in one colour.
class TQuadrado : public TControle {
public:
  using TControle::TControle;
  void Paint() override { Canvas().Preencher(ClientRect(), Paleta.Erro); }
};

class TMarcaQueConta : public TControle {
public:
  using TControle::TControle;
  int Pressoes = 0;

protected:
  void MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) override {
    TControle::MouseDown(AB, AS, AX, AY);
    ++Pressoes;
  }
};
}  // namespace

// The same template under the real pointer.
class ModeloCardX : public ModeloCard {
protected:
  ModeloCardX() { EntradaX = true; }
};

// A click on another card's replica, over a template child that has no click handler: the
// card takes the click, the live panel goes onto that card, and the child under the pointer
// receives the press there (a text box gets the focus). On the live panel itself the child
// has had the press already and does not get a second one.
TEST_F(ModeloCardX, CliqueNaReplicaEntregaAoFilhoSobOPonteiroDoPainelReal) {
  std::vector<std::string> diario;
  Lista->OnCardClick = [&](TListaCardsC*, int AI) { diario.push_back("card" + std::to_string(AI)); };
  auto* caixa = Novo<TCaixaQueConta>(Lista, {452, 40, 574, 50});
  auto* marca = Novo<TMarcaQueConta>(Lista, {452, 2, 574, 12});
  Cards({"Um", "Dois", "Tres"});
  Lista->SetIndiceFoco(0);
  ASSERT_EQ(Lista->IndiceDoPainel(), 0);
  auto clicar = [&](TPonto AP) {
    const TPonto tela = Form.ClientToScreen(AP);
    Usuario->Clicar(tela.X, tela.Y);
  };

  clicar({kX + 460, kY + 2 * 58 + 45});
  ASSERT_TRUE(EsperarAte([&] { return diario.size() == 1; })) << "the card took no click";
  EXPECT_EQ(diario, std::vector<std::string>{"card2"});
  EXPECT_EQ(Lista->IndiceDoPainel(), 2);
  EXPECT_TRUE(caixa->Focused()) << "the box under the pointer takes the focus";
  EXPECT_EQ(caixa->Pressoes, 1);

  clicar({kX + 460, kY + 58 + 7});
  ASSERT_TRUE(EsperarAte([&] { return diario.size() == 2; }));
  EXPECT_EQ(diario.back(), "card1");
  EXPECT_EQ(marca->Pressoes, 1) << "a windowless child under the pointer gets the press too";

  clicar({kX + 560, kY + 58 + 7});
  ASSERT_TRUE(EsperarAte([&] { return diario.size() == 3; })) << "the live panel's child is the card's";
  EXPECT_EQ(diario.back(), "card1");
  EXPECT_EQ(marca->Pressoes, 2) << "one press for one click on the live panel";
  EXPECT_EQ(caixa->Pressoes, 1);
}

// A child added at run time to a list that painted its built-in content switches it to
// replicas: the list repaints, and the live panel goes onto the current card at once.
TEST_F(ListaEmbutida, FilhoAcrescentadoEmExecucaoPoeOPainelNoCardEPintaReplicas) {
  Form.SetBounds(0, 0, 600, 300);
  auto* lista = Novo<TListaCardsC>(nullptr, {0, 0, 500, 250});
  lista->SetLayout(lcLista);
  lista->SetAlturaCard(52);
  lista->SetMargem(0);
  for (const char* n : {"Um", "Dois", "Tres"}) lista->Itens().Acrescentar(n, "", n);
  lista->SetIndiceFoco(1);
  Pintar();
  ASSERT_FALSE(lista->Modelo()->Visible()) << "no children, no live panel";
  Novo<TQuadrado>(lista, {10, 10, 40, 40});
  EXPECT_TRUE(lista->Modelo()->Visible()) << "the template went onto the current card";
  EXPECT_EQ(lista->IndiceDoPainel(), 1);
  const TBitmap32& b = Repintar();
  for (int i : {0, 1, 2}) {
    const TRetangulo card = lista->TelaDe(lista->RetanguloDoCard(i));
    EXPECT_TRUE(Todos(b, TRetangulo::DeTamanho(card.Left + 12, card.Top + 12, 26, 26), Paleta.Erro, 0))
        << "card " << i << " shows the new child";
  }
  GravarSeFalhou(b, "lista_filho_em_execucao");
}

/*
 * Exercises TListaCardsC through two fixtures: ListaCards builds a one-column list whose template
 * holds an icon, two labels and a badge that OnPrepararCard refills for each card, and ListaGrade
 * builds a free grid of eight built-in cards with a margin of 10. Tests add items through Itens()
 * and then drive the list in three ways: mouse and wheel input on Form, key and character messages
 * dispatched straight to the list, and Pintar. They check geometry, pixel counts in card regions,
 * fired events and selection or focus state. TGravadorDeCardC records the card context each
 * replica is painted with. Every ListaCards pixel position follows from a card pitch of 58 (height
 * 52 plus spacing 6) offset by kX and kY.
 */
#include <vector>

#include "TesteControle.h"
#include "controles/desenho/Pintura.h"
#include "controles/lista/ControleDeCard.h"
#include "controles/lista/ListaCards.h"
#include "controles/simples/Badge.h"
#include "controles/simples/Botao.h"
#include "controles/simples/IconeSolto.h"
#include "controles/simples/Rotulo.h"

using namespace VardeonLocal;

namespace {
// Item and badge colour of the queued cards; tests count it in badge regions and mix it into the
// hover border.
constexpr TCor kCinza = Rgb(0x5D, 0x6D, 0x7E);
// Form positions in ListaCards add these to list-client positions, so card i's top edge on the
// form is kY + 58 * i, e.g. 136 for card 2.
constexpr int kX = 7, kY = 20;  // the list's place on the form
}  // namespace

// A card-bound control that notes, on every paint, which card it was painted for and in which
// colour that card's interior was.
class TGravadorDeCardC : public TControleDeCardC {
public:
  using TControleDeCardC::TControleDeCardC;
  // One record per PintarConteudo call: the card index and key as the control reports them, and
  // the host colour read through the context that was passed in.
  struct TPintura {
    int Indice;
    std::string Chave;
    TCor Hospedeiro;
  };
  // Appended in paint order, so the context test reads entry i as the replica of card i.
  std::vector<TPintura> Pinturas;

protected:
  // The canvas is ignored. IndiceCard and ChaveCard are read during the replica's paint, so they
  // reflect the card being replicated, and CorDoHospedeiro(ACard) gives that card's interior.
  void PintarConteudo(TCanvas&, const TContextoCardC* ACard) override {
    Pinturas.push_back({IndiceCard(), ChaveCard(), CorDoHospedeiro(ACard)});
  }
};

// The main window's list: one card per program with an icon, name, version line and badge.
class ListaCards : public TesteControle {
protected:
  // AlturaCard 52 and Espacamento 6 give the 58 pixel pitch used throughout, and a margin of 0
  // puts card 0 at the list's top-left corner.
  void SetUp() override {
    TesteControle::SetUp();
    Form.SetBounds(0, 0, 600, 300);
    // The list occupies 584 x 252 pixels at (7, 20) on a 600 x 300 form.
    Lista = Novo<TListaCardsC>(nullptr, {kX, kY, kX + 584, kY + 252});
    Lista->SetFundoTransparente(true);
    Lista->SetMostrarVazio(false);
    Lista->SetLayout(lcLista);
    Lista->SetAlturaCard(52);
    Lista->SetEspacamento(6);
    Lista->SetMargem(0);
    Lista->SetSelecao(msNenhuma);
    Lista->SetMostrarMarcador(false);
    // Created with the list as parent; the first test expects each of these to end up under
    // Lista->Modelo(), so their rectangles are card-relative.
    Icone = Novo<TIconeSoltoC>(Lista, {10, 10, 42, 42});
    Icone->SetIcone(icCubo);
    Icone->SetFundo(fiQuadrado);
    Icone->SetCor(Paleta.Acento);
    Icone->SetCorFundo(Paleta.SuperficieAlt);
    Icone->SetLado(18);
    Icone->SetRaioCanto(6);
    Produto = Novo<TRotuloC>(Lista, {52, 8, 52 + 390, 8 + 18});
    Versao = Novo<TRotuloC>(Lista, {52, 27, 52 + 390, 27 + 16});
    Versao->SetVariante(trAjuda);
    // Spans x 452..574 and y 15..37 inside each card; RegiaoDoBadge repeats these numbers in form
    // space.
    Situacao = Novo<TBadgeC>(Lista, {452, 15, 452 + 122, 15 + 22});
    Situacao->SetAlinhamento(acDireita);
    // The same four template controls serve every card, so each property that varies per card is
    // set here each time; anything left unset would carry the previous card's value. Preparados
    // records the order of calls.
    Lista->OnPrepararCard = [this](TListaCardsC* AL, int AI, const TDadosCardC& AD) {
      Preparados.push_back(AI);
      TItemCardC* item = AL->Itens()[AI];
      // A failed ASSERT inside this lambda only returns from the lambda, skipping this card's
      // preparation, not the rest of the test.
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(AD.Texto, item->Texto());
      Produto->SetTexto(item->Texto());
      Versao->SetTexto(item->Subtexto());
      Situacao->SetTexto(item->Detalhe());
      Situacao->SetCor(item->Cor());
      Situacao->SetIcone(item->Icone());
      // Set on both branches, so a failed card's error colour is put back to clDefault before the
      // next card is prepared.
      Versao->SetCorTexto(item->Cor() == Paleta.Erro ? Paleta.Erro : clDefault);
    };
  }
  // Key and text are both the name and the subtext is fixed, so cards differ only in name, detail,
  // colour and icon; the item is returned so callers can set further fields.
  TItemCardC* Card(const std::string& ANome, const std::string& ASituacao, TCor ACor, TIconeC AIcone) {
    TItemCardC* c = Lista->Itens().Add();
    c->Chave = ANome;
    c->SetTexto(ANome);
    c->SetSubtexto("855 → 857 · 64 bits");
    c->SetDetalhe(ASituacao);
    c->SetCor(ACor);
    c->SetIcone(AIcone);
    return c;
  }
  // The badge region of card i on the form (the badge is right-aligned in its 122 pixels).
  TRetangulo RegiaoDoBadge(int AI) const {
    // RetanguloDoCard is in content coordinates, and subtracting the scroll turns it into
    // list-client ones. For card 5 at scroll 90 the badge top is 20 + 290 - 90 + 15 = 235.
    return TRetangulo::DeTamanho(kX + 452, kY + Lista->RetanguloDoCard(AI).Top - Lista->PosicaoRolagem() + 15, 122, 22);
  }
  TListaCardsC* Lista = nullptr;
  TIconeSoltoC* Icone = nullptr;
  TRotuloC *Produto = nullptr, *Versao = nullptr;
  TBadgeC* Situacao = nullptr;
  std::vector<int> Preparados;
};

TEST_F(ListaCards, ModeloFicaNoCardModeloECardsSeguemAGeometria) {
  // Each of the fixture's four controls must now belong to the template rather than to the list.
  for (TControle* c : {static_cast<TControle*>(Icone), static_cast<TControle*>(Produto),
                       static_cast<TControle*>(Versao), static_cast<TControle*>(Situacao)})
    EXPECT_EQ(c->Parent(), Lista->Modelo()) << "controls placed on the list move into the template";
  Card("OrbantaEscritorio", "Atualizado", Paleta.Sucesso, icCheck);
  Card("OrbantaCaixa", "Na fila", kCinza, icRelogio);
  Card("OrbantaSalao", "Não atualizado", Paleta.Erro, icX);
  // Card i spans 58i..58i + 52 across the full 584 width, e.g. card 2 covers 116..168.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Lista->RetanguloDoCard(i), (TRetangulo{0, 58 * i, 584, 58 * i + 52})) << i;
  // 3 * 52 + 2 * 6 = 168: spacing is counted only between cards, not after the last one.
  EXPECT_EQ(Lista->AlturaDoConteudo(), 168);
  // y 54 lies in the 52..58 gap between cards 0 and 1, and y 200 lies past the 168 pixel content.
  EXPECT_EQ(Lista->CardNoPonto({10, 54}), -1) << "the gap hits nothing";
  EXPECT_EQ(Lista->CardNoPonto({10, 60}), 1);
  EXPECT_EQ(Lista->CardNoPonto({10, 200}), -1);
}

TEST_F(ListaCards, ModeloEhPreparadoEPintadoEmCadaCard) {
  Card("OrbantaEscritorio", "Atualizado", Paleta.Sucesso, icCheck);
  Card("OrbantaCaixa", "Na fila", kCinza, icRelogio);
  Card("OrbantaSalao", "Não atualizado", Paleta.Erro, icX);
  // A single paint of the whole form; Preparados then holds exactly the cards prepared for it.
  const TBitmap32& b = Pintar();
  EXPECT_EQ(Preparados, (std::vector<int>{0, 1, 2})) << "each visible card is prepared once per paint";
  const TCor cores[] = {Paleta.Sucesso, kCinza, Paleta.Erro};
  for (int i = 0; i < 3; ++i) {
    const TRetangulo badge = RegiaoDoBadge(i);
    // A badge region must show its own card's colour and none of the other cards', which would
    // appear if a replica kept another card's badge settings.
    EXPECT_GT(Contar(b, badge, cores[i], 4), 300) << "card " << i << " shows its own badge colour";
    for (int j = 0; j < 3; ++j) {
      if (j == i) continue;
      EXPECT_EQ(Contar(b, badge, cores[j], 4), 0) << "card " << i << " has no colour of card " << j;
    }
    const int topo = kY + 58 * i;
    // The first pixel row of each card is entirely border colour between x 100 and 400.
    EXPECT_TRUE(Todos(b, {kX + 100, topo, kX + 400, topo + 1}, Paleta.Borda, 0)) << "card border";
    EXPECT_GT(Contar(b, {kX + 12, topo + 12, kX + 40, topo + 40}, Paleta.SuperficieAlt, 4), 100) << "icon square";
    EXPECT_GT(Contar(b, {kX + 52, topo + 8, kX + 300, topo + 26}, Paleta.Texto, 60), 10) << "product name";
  }
  // Rows 52..58 of the list are the gap under card 0, and because the list background is
  // transparent they show the form.
  EXPECT_TRUE(Todos(b, {kX, kY + 52, kX + 584, kY + 58}, kFundoForm, 0)) << "the gap shows the background";
  EXPECT_GT(Contar(b, {kX + 52, kY + 116 + 27, kX + 300, kY + 116 + 43}, Paleta.Erro, 50), 10)
      << "a failed program's version line is painted in the error colour";
  EXPECT_EQ(Contar(b, {kX + 52, kY + 27, kX + 300, kY + 43}, Paleta.Erro, 50), 0);
  // The names differ per card, so the label regions differ.
  auto linha = [&](int AI) { return TRetangulo::DeTamanho(kX + 52, kY + 58 * AI + 8, 200, 18); };
  auto copia = Copia(b);
  // Compares the two bands pixel by pixel on the copy and returns false at the first difference.
  auto igual = [&](int AA, int AC) {
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 200; ++x)
        if (copia->Pixel(linha(AA).Left + x, linha(AA).Top + y) != copia->Pixel(linha(AC).Left + x, linha(AC).Top + y))
          return false;
    return true;
  };
  // Distinct names must give distinct label pixels, which shows the label text is reset for each
  // card.
  EXPECT_FALSE(igual(0, 1));
  GravarSeFalhou(b, "lista_cards");
}

TEST_F(ListaCards, CadaCardDaMesmaPinturaRecebeSeuProprioContexto) {
  // Placed on the list, the recorder joins the template and is painted once per visible card.
  auto* gravador = Novo<TGravadorDeCardC>(Lista, {300, 30, 320, 40});
  const TCor fundos[] = {Rgb(0xFF, 0xF4, 0xE0), Rgb(0xE0, 0xF4, 0xFF), Rgb(0xF0, 0xFF, 0xE0)};
  const char* nomes[] = {"OrbantaEscritorio", "OrbantaCaixa", "OrbantaSalao"};
  // Each card gets its own interior colour, so the recorded host colour identifies which card the
  // context belonged to.
  for (int i = 0; i < 3; ++i) Card(nomes[i], "Na fila", kCinza, icRelogio)->SetCorFundo(fundos[i]);
  Pintar();
  ASSERT_EQ(gravador->Pinturas.size(), 3u) << "one replica per visible card";
  for (int i = 0; i < 3; ++i) {
    const auto& p = gravador->Pinturas[i];
    EXPECT_EQ(p.Indice, i);
    EXPECT_EQ(p.Chave, nomes[i]);
    EXPECT_EQ(p.Hospedeiro, fundos[i]) << "card " << i << " is painted on its own interior";
  }
  EXPECT_FALSE(Lista->ModeloLigado()) << "after the paint the template is live again";
  // Live, the control answers for the focused card.
  Lista->SetIndiceFoco(2);
  EXPECT_EQ(gravador->Contexto().Chave, nomes[2]);
  EXPECT_EQ(gravador->CorDoHospedeiro(), fundos[2]);
}

// Cards of one paint with different interiors and highlights: each replica draws with its own
// card, so a colour or a visibility left over from another card shows.
TEST_F(ListaCards, CardsDaMesmaPinturaDesenhamCadaUmComSuasCoresERealce) {
  // Multiple selection lets card 1 be marked and take the highlight colour, which is why casos
  // gives card 1 that colour as its Interior and the others their own backgrounds.
  Lista->SetSelecao(msMultipla);
  Lista->SetCorCardRealcado(Rgb(0xFF, 0xE4, 0xB0));
  auto* ponto = Novo<TIconeSoltoC>(Lista, {300, 10, 332, 42});
  ponto->SetIcone(icCheck);
  ponto->SetFundo(fiCirculo);
  ponto->SetCor(Paleta.Acento);
  ponto->SetLado(8);
  auto* marcado = Novo<TBadgeC>(Lista, {340, 30, 440, 50});
  marcado->SetTexto("Marcado");
  marcado->SetCor(Paleta.Erro);
  marcado->SetSoNoRealce(true);
  auto* livre = Novo<TBadgeC>(Lista, {340, 6, 440, 26});
  livre->SetTexto("Livre");
  livre->SetCor(Paleta.Sucesso);
  livre->SetSoForaDoRealce(true);
  // A button's rounded corners show the card it sits on.
  Novo<TBotaoC>(Lista, {460, 38, 540, 50});
  struct {
    const char* Nome;
    TCor Fundo;
    bool Marcado;
    TCor Interior;
  } casos[] = {{"OrbantaEscritorio", Rgb(0xE0, 0xF4, 0xFF), false, Rgb(0xE0, 0xF4, 0xFF)},
               {"OrbantaCaixa", Rgb(0xF0, 0xFF, 0xE0), true, Rgb(0xFF, 0xE4, 0xB0)},
               {"OrbantaSalao", Rgb(0xFF, 0xF0, 0xF0), false, Rgb(0xFF, 0xF0, 0xF0)}};
  // Card i's interior is caso.Fundo unless it is marked, in which case it is the highlight colour
  // set above.
  for (const auto& caso : casos) Card(caso.Nome, "Na fila", kCinza, icRelogio)->SetCorFundo(caso.Fundo);
  Lista->Marcar(1, true);
  const TBitmap32& b = Pintar();
  for (int i = 0; i < 3; ++i) {
    const auto& caso = casos[i];
    const int topo = kY + 58 * i;
    EXPECT_TRUE(Perto(b.Pixel(kX + 40, topo + 48), caso.Interior, 2)) << "card " << i << " interior";
    // The icon's disc at card-relative (316, 14) is blended at 0.85 with the interior of the card
    // being drawn, so a replica blending against another card's interior misses the tolerance of
    // 3.
    EXPECT_TRUE(Perto(b.Pixel(kX + 316, topo + 14), MisturarCores(Paleta.Acento, caso.Interior, 0.85), 3))
        << "card " << i << ": the icon's disc is mixed with this card's interior";
    const TRetangulo noRealce = TRetangulo::DeTamanho(kX + 340, topo + 30, 100, 20);
    const TRetangulo foraDoRealce = TRetangulo::DeTamanho(kX + 340, topo + 6, 100, 20);
    EXPECT_EQ(Contar(b, noRealce, Paleta.Erro, 4) > 200, caso.Marcado) << "card " << i;
    EXPECT_EQ(Contar(b, foraDoRealce, Paleta.Sucesso, 4) > 200, !caso.Marcado) << "card " << i;
    // The button's top-left corner pixel is outside its rounded shape, so it must show this card's
    // interior.
    EXPECT_TRUE(Perto(b.Pixel(kX + 460, topo + 38), caso.Interior, 2)) << "card " << i << ": the button's corner";
  }
  GravarSeFalhou(b, "lista_contextos");
}

TEST_F(ListaCards, MudancaDoItemRepintaSeuCard) {
  Card("OrbantaCaixa", "Conferindo…", Paleta.Acento, icAtualizar);
  // A first paint gives a painted baseline before the form is shown and fully repainted.
  Pintar();
  Form.Show();  // invalidation only counts for a shown form
  Form.PintarTudo();
  TItemCardC* item = Lista->Itens()[0];
  item->SetDetalhe("Baixando 40%");
  item->SetCor(Paleta.Acento);  // unchanged: no effect
  item->SetIcone(icBaixar);
  // The detail and icon changes must leave an invalid region on the form.
  EXPECT_FALSE(Form.RegiaoInvalida().empty()) << "an item change invalidates the list";
  item->SetCor(Paleta.Sucesso);
  item->SetDetalhe("Atualizado");
  // Both later changes come before this paint, so the badge must show only the new colour with
  // none of the old accent left.
  const TBitmap32& b = Pintar();
  EXPECT_GT(Contar(b, RegiaoDoBadge(0), Paleta.Sucesso, 4), 300);
  EXPECT_EQ(Contar(b, RegiaoDoBadge(0), Paleta.Acento, 4), 0);
  Form.Hide();
  GravarSeFalhou(b, "lista_mudanca");
}

TEST_F(ListaCards, FocoRolaParaOCardEIgnoraIndicesInvalidos) {
  for (int i = 0; i < 6; ++i)
    Card("Programa" + std::to_string(i), "Na fila", i == 5 ? Paleta.Sucesso : kCinza, icRelogio);
  // 6 * 58 - 6 = 342 pixels of content against a 252 pixel view.
  EXPECT_EQ(Lista->AlturaDoConteudo(), 6 * 58 - 6);
  Lista->SetIndiceFoco(-2);
  Lista->SetIndiceFoco(6);
  // Focus starts at -1 and both out-of-range calls leave it there.
  EXPECT_EQ(Lista->IndiceFoco(), -1) << "-2 and the item count are ignored";
  Lista->SetIndiceFoco(5);
  EXPECT_EQ(Lista->IndiceFoco(), 5);
  // 342 - 252 = 90 brings card 5 (290..342) to the bottom edge of the view.
  EXPECT_EQ(Lista->PosicaoRolagem(), 342 - 252) << "the focused card is brought into view";
  const TBitmap32& b = Pintar();
  EXPECT_GT(Contar(b, RegiaoDoBadge(5), Paleta.Sucesso, 4), 300) << "the last card is painted at the bottom";
  GravarSeFalhou(b, "lista_rolagem");

  Lista->Itens().Delete(5);
  EXPECT_EQ(Lista->IndiceFoco(), 4) << "deleting the focused last card focuses the new last";
  // Five cards are 5 * 58 - 6 = 284 high, so the scroll drops from 90 to 284 - 252 = 32.
  EXPECT_EQ(Lista->PosicaoRolagem(), 5 * 58 - 6 - 252) << "the scroll position follows the shorter content";
  // Liberar on an item removes it from the list, dropping the count from 5 to 4.
  Lista->Itens()[4]->Liberar();
  EXPECT_EQ(Lista->Quantidade(), 4);
  // After Clear, focus is -1 and scroll is 0, and setting focus to -1 on the empty list is still
  // accepted.
  Lista->Itens().Clear();
  EXPECT_EQ(Lista->IndiceFoco(), -1);
  EXPECT_EQ(Lista->PosicaoRolagem(), 0);
  Lista->SetIndiceFoco(-1);
  EXPECT_EQ(Lista->IndiceDeChave("programa1"), -1);
}

TEST_F(ListaCards, ChavesEObjetos) {
  int a = 0, b = 0;
  // Objeto ties each item to an outside pointer; IndiceDeChave finds "orbantasalao" for the key
  // "OrbantaSalao", so key lookup ignores case.
  Card("OrbantaCaixa", "", kCinza, icNenhum)->Objeto = &a;
  Card("OrbantaSalao", "", kCinza, icNenhum)->Objeto = &b;
  EXPECT_EQ(Lista->IndiceDeChave("orbantasalao"), 1);
  EXPECT_EQ(Lista->IndiceDeObjeto(&b), 1);
  EXPECT_EQ(Lista->IndiceDeObjeto(nullptr), -1);
  EXPECT_EQ(Lista->ObjetoDe(0), &a);
  // Out-of-range indexes give an empty key, and DadosDe gives a blank record that carries only the
  // index asked for.
  EXPECT_EQ(Lista->ChaveDe(7), "");
  EXPECT_EQ(Lista->DadosDe(9).Indice, 9) << "data of a missing card is the initial record";
  EXPECT_EQ(Lista->DadosDe(9).Texto, "");
}

TEST_F(ListaCards, CliqueFocaOCardEPassarOMouseRealcaABorda) {
  Card("OrbantaCaixa", "Na fila", kCinza, icRelogio);
  Card("OrbantaSalao", "Na fila", kCinza, icRelogio);
  std::vector<int> clicados;
  Lista->OnCardClick = [&](TListaCardsC*, int AI) { clicados.push_back(AI); };
  // 58 + 45 puts the point on row 45 of card 1, below the badge (15..37) and both labels.
  const TPonto noSegundo{kX + 300, kY + 58 + 45};  // below the template's controls
  // A move with no button pressed is only hover.
  Form.EntradaMouse(TFormulario::tmMover, mbLeft, noSegundo, 0, 1000);
  EXPECT_EQ(Lista->IndiceSobMouse(), 1);
  const TBitmap32& b = Pintar();
  // The hovered card's border is an even mix of the border colour and the card's item colour.
  const TCor realce = MisturarCores(Paleta.Borda, kCinza, 0.5);
  EXPECT_TRUE(Todos(b, {kX + 100, kY + 58, kX + 400, kY + 59}, realce, 2)) << "the hovered card's border";
  EXPECT_TRUE(Todos(b, {kX + 100, kY, kX + 400, kY + 1}, Paleta.Borda, 0)) << "the other card's border";
  // A press and a release 50 time units apart at the same point form a click, which focuses card 1
  // and fires OnCardClick once.
  Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, noSegundo, mkEsquerdo, 1100);
  Form.EntradaMouse(TFormulario::tmCima, mbLeft, noSegundo, 0, 1150);
  EXPECT_EQ(Lista->IndiceFoco(), 1);
  EXPECT_EQ(clicados, std::vector<int>{1});
  EXPECT_FALSE(Lista->EstaMarcado(1)) << "no selection in msNenhuma";
  // y 55 in list space falls in the 52..58 gap between cards 0 and 1.
  Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {kX + 300, kY + 55}, mkEsquerdo, 2100);
  Form.EntradaMouse(TFormulario::tmCima, mbLeft, {kX + 300, kY + 55}, 0, 2150);
  EXPECT_EQ(clicados, std::vector<int>{1}) << "a click in the gap hits no card";
  GravarSeFalhou(b, "lista_hover");
}

TEST_F(ListaCards, RodaRolaCemPixelsPorEntalheEBarraTomaLugar) {
  for (int i = 0; i < 10; ++i) Card("Programa" + std::to_string(i), "Na fila", kCinza, icRelogio);
  EXPECT_EQ(Lista->AlturaDoConteudo(), 10 * 58 - 6);
  // Ten cards make 574 pixels of content, taller than the 252 pixel view, so a scroll bar takes
  // its room and cards become 572 wide.
  const int reservada = Paleta.LarguraBarra() + Paleta.RecuoBarra();
  EXPECT_EQ(Lista->LarguraReservadaBarra(), reservada);
  EXPECT_EQ(Lista->RetanguloDoCard(0).Width(), 584 - reservada) << "the bar takes its room from the cards";
  // The template's children shrink with the card: f = 572 / 584 on both axes (left and top
  // anchors keep the near margins scaled).
  ASSERT_EQ(reservada, 12);
  // For example, the badge's left edge 452 becomes 443, since 452 * 572 / 584 is about 442.7.
  EXPECT_EQ(Situacao->BoundsRect(), (TRetangulo{443, 15, 562, 37}));
  EXPECT_EQ(Icone->BoundsRect(), (TRetangulo{10, 10, 41, 41}));
  // With no items the bar goes away, and the template children return to their designed
  // rectangles.
  Lista->Itens().Clear();
  EXPECT_EQ(Situacao->BoundsRect(), (TRetangulo{452, 15, 574, 37})) << "back to the design size";
  for (int i = 0; i < 10; ++i) Card("Programa" + std::to_string(i), "Na fila", kCinza, icRelogio);
  // One notch of -120 scrolls the content down by 100 pixels.
  Form.EntradaRoda(-120, {kX + 100, kY + 100}, 0);
  EXPECT_EQ(Lista->PosicaoRolagem(), 100);
  const TBitmap32& b = Pintar();
  // Card 1 (content 58..110) now sits at client -42..10, card 2 at 16..68.
  EXPECT_GT(Contar(b, {kX + 52, kY + 16 + 8, kX + 300, kY + 16 + 26}, Paleta.Texto, 60), 10);
  GravarSeFalhou(b, "lista_roda");
}

// A free grid with the built-in card content, multiple selection and keyboard.
class ListaGrade : public TesteControle {
protected:
  void SetUp() override {
    TesteControle::SetUp();
    Form.SetBounds(0, 0, 640, 400);
    Lista = Novo<TListaCardsC>(nullptr, {0, 0, 600, 300});
    // Margin 10 with the default card size gives the grid worked out in GeometriaDaGradeLivre.
    Lista->SetMargem(10);
    for (int i = 0; i < 8; ++i) {
      TItemCardC* it = Lista->Itens().Add();
      it->SetTexto("Item " + std::to_string(i + 1));
      it->Chave = "k" + std::to_string(i);
    }
    // Counts every OnSelecaoMudou, so tests can check that refused marks fire nothing.
    Lista->OnSelecaoMudou = [this](TListaCardsC*) { ++Mudancas; };
    // The list takes focus before the tests send it key and character messages.
    Lista->SetFocus();
  }
  void Clicar(int AI) {
    // Converts the card rectangle with TelaDe and clicks its midpoint.
    const TRetangulo r = Lista->TelaDe(Lista->RetanguloDoCard(AI));
    const TPonto p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    // Each call advances the clock 700 before the press and 10 before the release, so successive
    // calls are never as close as the two presses the double-click test uses.
    Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, p, mkEsquerdo, FTempo += 700);
    Form.EntradaMouse(TFormulario::tmCima, mbLeft, p, 0, FTempo += 10);
  }
  bool Tecla(std::uint32_t AT) {
    // A key-down message sent straight to the list; a nonzero Resultado means the list consumed
    // the key.
    TMensagem m{mgTeclaBaixo, std::intptr_t(AT), 0, 0};
    Lista->Despachar(m);
    return m.Resultado != 0;
  }
  TListaCardsC* Lista = nullptr;
  int Mudancas = 0;
  unsigned long FTempo = 1000;
};

TEST_F(ListaGrade, GeometriaDaGradeLivre) {
  // W = C = 600, LarguraCard 180, Esp 10, M 10: I = 580, K = 3, lefts 10, 200, 390.
  EXPECT_EQ(Lista->Colunas(), 3);
  // Horizontal pitch 190 (180 plus spacing 10); each card is 76 high.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Lista->RetanguloDoCard(i), TRetangulo::DeTamanho(10 + 190 * i, 10, 180, 76));
  // The second row starts at 10 + 76 + 10 = 96.
  EXPECT_EQ(Lista->RetanguloDoCard(3).Top, 96);
  // Eight items in three columns need three rows: 20 of margins + 228 of cards + 20 of spacing =
  // 268.
  EXPECT_EQ(Lista->AlturaDoConteudo(), 20 + 3 * 76 + 2 * 10);
  // Fitting stretches the card height so whole rows fill the visible height.
  Lista->SetEncaixarCards(true);
  // (300 - 10 + 2) / 3 - 10 = 97 - 10 = 87.
  EXPECT_EQ(Lista->RetanguloDoCard(3).Height(), (300 - 10 + 2) / 3 - 10);
}

TEST_F(ListaGrade, MarcasComLimiteVetoEExclusividade) {
  Lista->SetSelecao(msMultipla);
  Lista->SetLimiteSelecao(2);
  // With a limit of 2 the third click is ignored, and only the two accepted marks count as
  // changes.
  Clicar(0), Clicar(1), Clicar(2);
  EXPECT_EQ(Lista->Marcados(), (std::vector<int>{0, 1})) << "a third mark is refused silently";
  EXPECT_EQ(Mudancas, 2);
  // In multiple selection a click on a marked card toggles it off.
  Clicar(1);
  EXPECT_EQ(Lista->Marcados(), std::vector<int>{0}) << "a click on a marked card unmarks it";
  Lista->SetLimiteSelecao(1);
  Clicar(4);
  EXPECT_EQ(Lista->Marcados(), std::vector<int>{4}) << "with limit 1 a second mark moves the mark";
  EXPECT_EQ(Lista->ChavesMarcadas(), std::vector<std::string>{"k4"});

  int perguntas = 0;
  // The veto is asked once for each attempted mark, so the clicks on 5 and 6 ask twice and only 6
  // is accepted.
  Lista->OnPodeMarcar = [&](TListaCardsC*, int AI, bool& APode) {
    ++perguntas;
    APode = AI != 5;
  };
  Lista->SetLimiteSelecao(0);
  Clicar(5), Clicar(6);
  EXPECT_EQ(Lista->Marcados(), (std::vector<int>{4, 6})) << "the veto keeps card 5 unmarked";
  EXPECT_EQ(perguntas, 2);
  // An event that removes the card being marked ends the operation quietly.
  Lista->OnPodeMarcar = [&](TListaCardsC* AL, int AI, bool&) { AL->Itens().Delete(AI); };
  // The event deletes item 7 while it is being marked; the count drops to 7 and the existing marks
  // stay.
  Lista->Marcar(7, true);
  EXPECT_EQ(Lista->Quantidade(), 7);
  EXPECT_EQ(Lista->Marcados(), (std::vector<int>{4, 6}));
  Lista->OnPodeMarcar = nullptr;

  Lista->SetSelecao(msUnica);
  EXPECT_EQ(Lista->QuantidadeMarcada(), 0) << "switching to single clears a multiple selection";
  // Under msUnica a second click on the marked card keeps it marked.
  Clicar(2), Clicar(2);
  EXPECT_EQ(Lista->Marcados(), std::vector<int>{2}) << "a single selection is not cleared by clicking it";
  Clicar(3);
  EXPECT_EQ(Lista->IndiceSelecionado(), 3);
  EXPECT_EQ(Lista->IndiceFoco(), 3);
}

TEST_F(ListaGrade, MarcarNaoRecarregaOItem) {
  int preparados = 0;
  Lista->SetSelecao(msMultipla);
  // A baseline paint, then Show and PintarTudo so later invalidations are tracked; the hook is
  // installed afterwards so the initial paint's preparations are not counted.
  Pintar();
  Form.Show();
  Form.PintarTudo();
  Lista->OnPrepararCard = [&](TListaCardsC*, int, const TDadosCardC&) { ++preparados; };
  // Marking updates the item's state without preparing the card again and without scrolling.
  Lista->Marcar(1, true);
  EXPECT_TRUE(Lista->Itens()[1]->Marcado());
  EXPECT_EQ(Lista->PosicaoRolagem(), 0);
  EXPECT_EQ(preparados, 0);
  Form.Hide();
  const TBitmap32& b = Pintar();
  const TRetangulo r = Lista->RetanguloDoCard(1);
  // An 18 x 18 check box, 8 pixels from the card's right edge and centred vertically: (76 - 18) /
  // 2 = 29.
  const TRetangulo caixa = TRetangulo::DeTamanho(r.Right - 8 - 18, r.Top + (76 - 18) / 2, 18, 18);
  EXPECT_GT(Contar(b, caixa, Paleta.Acento, 30), 100) << "the marked card's check box";
  EXPECT_GT(Contar(b, {r.Left + 10, r.Top + 10, r.Right - 40, r.Bottom - 10}, Paleta.Halo, 4), 1000)
      << "a marked card has the highlighted interior";
  GravarSeFalhou(b, "lista_marcada");
}

TEST_F(ListaGrade, TabelaDeTeclas) {
  Lista->SetIndiceFoco(0);
  struct Caso {
    std::uint32_t Tecla;
    int Foco;
    bool Consumida;
  };
  // Over three columns: right 0→1, down 1→4, left 4→3, up 3→0. Up from the top row is not
  // consumed, End goes to 7, right from the last card is not consumed, and Home returns to 0.
  const Caso casos[] = {
      {vkDireita, 1, true}, {vkAbaixo, 4, true}, {vkEsquerda, 3, true}, {vkAcima, 0, true},
      {vkAcima, 0, false},  {vkFim, 7, true},    {vkDireita, 7, false}, {vkInicio, 0, true},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(Tecla(c.Tecla), c.Consumida) << c.Tecla;
    EXPECT_EQ(Lista->IndiceFoco(), c.Foco) << c.Tecla;
  }
  // Each move in single selection marked the new card, so only card 0, where the moves ended,
  // remains marked.
  EXPECT_EQ(Lista->Marcados(), std::vector<int>{0}) << "moving in single selection marks the card";
  Lista->SetSelecao(msMultipla);
  Lista->SetIndiceFoco(5);
  // Space, Enter and Space on card 5 leave it marked, and the earlier mark on card 0 survives the
  // switch to multiple selection.
  EXPECT_TRUE(Tecla(vkEspaco));
  EXPECT_TRUE(Tecla(vkEnter));
  EXPECT_TRUE(Tecla(vkEspaco));
  EXPECT_EQ(Lista->Marcados(), (std::vector<int>{0, 5}));
  // A disabled item cannot be marked, yet the list still consumes Space on it.
  Lista->Itens()[6]->SetHabilitado(false);
  Lista->SetIndiceFoco(6);
  EXPECT_TRUE(Tecla(vkEspaco)) << "consumed even when the card cannot be marked";
  EXPECT_FALSE(Lista->EstaMarcado(6));
  // Down past the last row scrolls the focused card into view.
  Lista->SetBounds(0, 0, 600, 120);
  Lista->SetIndiceFoco(0);
  Tecla(vkFim);
  EXPECT_EQ(Lista->PosicaoRolagem(), Lista->AlcanceRolagem());
}

TEST_F(ListaGrade, AvisoDeCorrentePostadoUmaVezEDeduplicado) {
  std::vector<int> avisos;
  Lista->OnCorrenteMudou = [&](TListaCardsC*, int AI) { avisos.push_back(AI); };
  Lista->SetIndiceFoco(0);
  Tecla(vkDireita);
  Tecla(vkDireita);
  // Two moves before the queue runs merge into one notice carrying the final index, 2.
  EXPECT_TRUE(avisos.empty()) << "the notice is posted, not sent";
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_EQ(avisos, std::vector<int>{2}) << "one notice for both moves";
  // Clicking the card that is already current produces no new notice.
  Clicar(2);
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_EQ(avisos, std::vector<int>{2}) << "the same card and key are not told again";
  Clicar(4);
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_EQ(avisos, (std::vector<int>{2, 4}));
}

TEST_F(ListaGrade, CliqueXYEDuploCliqueEFilhoInterativo) {
  std::vector<std::string> diario;
  Lista->OnCardClickXY = [&](TListaCardsC*, int AI, int, int, bool& ATratado) {
    diario.push_back("xy" + std::to_string(AI));
    // Setting ATratado for card 1 stops OnCardClick for it, which is why "clique1" is absent from
    // the log.
    ATratado = AI == 1;
  };
  Lista->OnCardClick = [&](TListaCardsC*, int AI) { diario.push_back("clique" + std::to_string(AI)); };
  Lista->OnCardDuploClique = [&](TListaCardsC*, int AI) { diario.push_back("duplo" + std::to_string(AI)); };
  Clicar(0);
  Clicar(1);
  EXPECT_EQ(diario, (std::vector<std::string>{"xy0", "clique0", "xy1"}));
  const TRetangulo r = Lista->TelaDe(Lista->RetanguloDoCard(2));
  // Two presses 100 time units apart at the same point inside card 2; the log must end with a
  // click and contain a double click.
  Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {r.Left + 5, r.Top + 5}, mkEsquerdo, 50000);
  Form.EntradaMouse(TFormulario::tmCima, mbLeft, {r.Left + 5, r.Top + 5}, 0, 50010);
  Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {r.Left + 5, r.Top + 5}, mkEsquerdo, 50100);
  Form.EntradaMouse(TFormulario::tmCima, mbLeft, {r.Left + 5, r.Top + 5}, 0, 50110);
  EXPECT_EQ(diario.back(), "clique2");
  EXPECT_NE(std::find(diario.begin(), diario.end(), "duplo2"), diario.end());

  // A template child with a click handler takes the click instead of the card.
  diario.clear();
  Lista->OnCardClickXY = nullptr;
  // Owned by the form but parented to the list, so it joins the template like the fixture's
  // controls, covering card-relative 150..175 by 40..65.
  auto* botao = TComponente::Criar<TRotuloC>(&Form);
  botao->SetBounds(150, 40, 25, 25);
  botao->SetParent(Lista);
  std::string textoNoClique;
  botao->OnClick = [&](TControle*) { textoNoClique = botao->Texto(); };
  // The child gets the card's key each time a card is prepared; the click point (160, 50) in card
  // 5 lands inside the child.
  Lista->OnPrepararCard = [&](TListaCardsC* AL, int AI, const TDadosCardC&) { botao->SetTexto(AL->ChaveDe(AI)); };
  const TRetangulo r5 = Lista->TelaDe(Lista->RetanguloDoCard(5));
  Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {r5.Left + 160, r5.Top + 50}, mkEsquerdo, 90000);
  Form.EntradaMouse(TFormulario::tmCima, mbLeft, {r5.Left + 160, r5.Top + 50}, 0, 90010);
  EXPECT_EQ(textoNoClique, "k5") << "the child is bound to the clicked card";
  EXPECT_TRUE(diario.empty()) << "no card click";
  // The click still marks card 5 under the default single selection.
  EXPECT_EQ(Lista->Marcados(), std::vector<int>{5}) << "single selection marks the card";
}

TEST_F(ListaGrade, VazioDesabilitadoEIndicadorDeRolagem) {
  Lista->Itens().Clear();
  // An empty list reports this default text and paints a placeholder of miniature cards with the
  // text below them.
  EXPECT_EQ(Lista->TextoVazio(), "Nenhum item");
  const TBitmap32& b = Pintar();
  EXPECT_GT(Contar(b, {260, 100, 340, 150}, Paleta.AcentoClaro, 10), 10) << "the miniature cards' accent bars";
  EXPECT_GT(Contar(b, {0, 158, 600, 182}, Paleta.Texto, 60), 20) << "the empty text";
  GravarSeFalhou(b, "lista_vazia");

  // Forty items overflow the 300 pixel view, so the indicator fades the two bottom rows into the
  // effective background within a tolerance of 10.
  for (int i = 0; i < 40; ++i) Lista->Itens().Acrescentar("Item", "", "");
  Lista->SetIndicadorRolagem(true);
  const TBitmap32& c = Pintar();
  const TCor fundo = Lista->CorFundoEfetiva();
  EXPECT_TRUE(Todos(c, {20, 298, 180, 300}, fundo, 10)) << "the bottom edge fades into the background";
  GravarSeFalhou(c, "lista_indicador");
  // A disabled list draws a veil, so a pixel inside the first card no longer matches the surface
  // colour.
  Lista->SetEnabled(false);
  const TBitmap32& d = Pintar();
  EXPECT_FALSE(Perto(d.Pixel(100, 40), Paleta.Superficie, 2)) << "a veil over a disabled list";
  GravarSeFalhou(d, "lista_desabilitada");
}

TEST_F(ListaCards, PainelRealCobreOCardCorrenteESegueARolagem) {
  for (int i = 0; i < 10; ++i) Card("Programa" + std::to_string(i), "Na fila", kCinza, icRelogio);
  Form.Show();
  // The template is a live panel shown only while there is a current card.
  EXPECT_FALSE(Lista->Modelo()->Visible()) << "no current card, no panel";
  Lista->SetIndiceFoco(5);
  ASSERT_TRUE(Lista->Modelo()->Visible());
  EXPECT_EQ(Lista->IndiceDoPainel(), 5);
  // Card 5 covers 290..342, so 342 - 252 = 90 brings it into view.
  EXPECT_EQ(Lista->PosicaoRolagem(), 90);
  EXPECT_EQ(Lista->Modelo()->BoundsRect(), Lista->TelaDe(Lista->RetanguloDoCard(5)));
  // The wheel keeps the panel on its card; scrolled out of view it hides, and comes back.
  Form.EntradaRoda(120, {kX + 100, kY + 100}, 0);
  EXPECT_FALSE(Lista->Modelo()->Visible()) << "card 5 is below the visible band";
  Form.EntradaRoda(-120, {kX + 100, kY + 100}, 0);
  ASSERT_TRUE(Lista->Modelo()->Visible());
  // The notch down returns the scroll to 100, and the panel moves with the card.
  EXPECT_EQ(Lista->Modelo()->BoundsRect(), Lista->RetanguloDoCard(5).Deslocado(0, -100));
  // A drag-scroll hides it until the drag and the glide end.
  const TPonto p{kX + 300, kY + 150};
  // Dragging up 20 pixels over 20 time units scrolls the content and hides the panel while the
  // drag lasts.
  Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, p, mkEsquerdo, 1000);
  Form.EntradaMouse(TFormulario::tmMover, mbLeft, {p.X, p.Y - 10}, mkEsquerdo, 1010);
  Form.EntradaMouse(TFormulario::tmMover, mbLeft, {p.X, p.Y - 20}, mkEsquerdo, 1020);
  EXPECT_FALSE(Lista->Modelo()->Visible());
  Form.EntradaMouse(TFormulario::tmCima, mbLeft, {p.X, p.Y - 20}, 0, 1030);
  // Releasing starts a glide; PassoDeInercia is called until it reports the glide over, ending at
  // 120 from the drag plus 85 more.
  EXPECT_TRUE(Lista->InerciaAtiva());
  EXPECT_FALSE(Lista->Modelo()->Visible());
  while (Lista->PassoDeInercia()) {
  }
  EXPECT_EQ(Lista->PosicaoRolagem(), 120 + 85);
  EXPECT_TRUE(Lista->Modelo()->Visible()) << "the glide ended";
  EXPECT_EQ(Lista->Modelo()->BoundsRect(), Lista->TelaDe(Lista->RetanguloDoCard(5)));
  // The panel paints the card as the replicas do.
  Lista->RolarPara(90);
  const TBitmap32& b = Pintar();
  EXPECT_GT(Contar(b, RegiaoDoBadge(5), kCinza, 4), 300) << "the badge of card 5 on the live panel";
  EXPECT_TRUE(Todos(b, {kX + 100, kY + 200, kX + 400, kY + 201}, Paleta.Borda, 0)) << "card 5's border";
  GravarSeFalhou(b, "lista_painel");
  // Clearing focus hides the panel again.
  Lista->SetIndiceFoco(-1);
  EXPECT_FALSE(Lista->Modelo()->Visible());
  Form.Hide();
}

TEST_F(ListaGrade, AlturaPeloConteudoPresetsPrimeiroMarcadoEBusca) {
  // The control's own height follows the content, capped by AlturaMaximaConteudo.
  Lista->SetAlturaPeloConteudo(true);
  // The eight-item grid is 268 high; the cap then limits the control to 150.
  EXPECT_EQ(Lista->Height(), Lista->AlturaDoConteudo());
  Lista->SetAlturaMaximaConteudo(150);
  EXPECT_EQ(Lista->Height(), 150);
  Lista->SetAlturaPeloConteudo(false);

  // Each preset sets layout, marker and frame together.
  Lista->SetPreset(prLista);
  EXPECT_EQ(Lista->Layout(), lcLista);
  EXPECT_TRUE(Lista->MostrarMarcador());
  EXPECT_TRUE(Lista->MostrarMoldura());
  Lista->SetPreset(prResumo);
  EXPECT_FALSE(Lista->MostrarMarcador());
  EXPECT_FALSE(Lista->MostrarMoldura());

  // Card 0 is marked the first time data arrives with nothing marked, and again after empty.
  Lista->Itens().Clear();
  // Card 0 is marked on the first arrival into a list with nothing marked; a later arrival with
  // nothing marked does not mark it.
  Lista->SetSelecionarPrimeiroAoAbrir(true);
  Lista->Itens().Acrescentar("A", "", "a");
  EXPECT_EQ(Lista->Marcados(), std::vector<int>{0});
  Lista->Marcar(0, false);
  Lista->Itens().Acrescentar("B", "", "b");
  EXPECT_EQ(Lista->QuantidadeMarcada(), 0) << "only the first arrival marks";
  Lista->Itens().Clear();
  Lista->Itens().Acrescentar("C", "", "c");
  EXPECT_EQ(Lista->Marcados(), std::vector<int>{0}) << "an empty list re-arms the rule";

  // Typed characters go on to the search box.
  struct TCaixaDeBusca : TControleJanelaC {
    using TControleJanelaC::TControleJanelaC;
    std::string Digitado;
    // Records each character message before normal processing.
    void ProcessarMensagem(TMensagem& AM) override {
      if (AM.Id == mgCaractere) Digitado += char(AM.WParam);
      TControleJanelaC::ProcessarMensagem(AM);
    }
  };
  // The search box is the list's sibling on the form and can take focus.
  auto* busca = Novo<TCaixaDeBusca>(nullptr, {0, 310, 200, 340});
  busca->SetTabStop(true);
  Lista->SetBuscaAoDigitar(busca);
  Form.Show();
  TMensagem m{mgCaractere, 'x', 0, 0};
  Lista->Despachar(m);
  EXPECT_EQ(busca->Digitado, "x");
  // A space is not passed on to the search box.
  TMensagem espaco{mgCaractere, ' ', 0, 0};
  Lista->Despachar(espaco);
  EXPECT_EQ(busca->Digitado, "x") << "only characters above the space";
  // Freeing the box clears the list's reference to it.
  busca->Liberar();
  EXPECT_EQ(Lista->BuscaAoDigitar(), nullptr) << "a freed search box is forgotten";
  Form.Hide();
}

namespace {
// Builds an AW x AH image with every pixel AP; the size is widened to size_t before the
// multiplication.
motor::TPixels Cheia(int AW, int AH, std::uint32_t AP) {
  motor::TPixels r;
  r.Largura = AW, r.Altura = AH;
  r.Dados.assign(std::size_t(AW) * AH, AP);
  return r;
}
}  // namespace

// The built-in content draws the picture of the icon list that the item's IndiceIcone points
// to, where a line icon goes (or in the image box); an index without a picture draws nothing.
TEST_F(ListaGrade, IndiceIconeDesenhaAFiguraDaListaIconesNoCard) {
  constexpr TCor kVermelho = Rgb(0xD0, 0x20, 0x20), kAzul = Rgb(0x20, 0x40, 0xC0);
  auto* icones = TComponente::Criar<TListaIconesC>(&Form);
  TItemIconeC* figura = icones->Itens().Add();
  // The first item gets a 16 x 16 picture (256 pixels) and the second has none.
  figura->SetImagem(TImagemPngC::DePixels(Cheia(16, 16, 0xFFD02020)));
  icones->Itens().Add();  // an item without a picture
  Lista->SetListaIcones(icones);
  struct TCaso {
    int IndiceIcone;
    bool MostrarImagem;
    int Esperado;  // pixels of the picture in the card's icon (or image) box
  };
  // Index 0 draws all 256 pixels, either in the 24 pixel icon band at card-relative x 10..34 or in
  // the image box; -1, the pictureless 1 and the out-of-range 7 draw nothing.
  const TCaso casos[] = {{0, false, 256}, {-1, false, 0}, {1, false, 0}, {7, false, 0}, {0, true, 256}};
  for (const TCaso& c : casos) {
    Lista->SetMostrarImagem(c.MostrarImagem);
    Lista->Itens()[1]->SetIndiceIcone(c.IndiceIcone);
    const TBitmap32& b = Pintar();
    const TRetangulo r = Lista->TelaDe(Lista->RetanguloDoCard(1));
    const TRetangulo caixa =
        c.MostrarImagem ? Lista->RetanguloImagem(r) : TRetangulo{r.Left + 10, r.Top, r.Left + 34, r.Bottom};
    EXPECT_EQ(Contar(b, caixa, kVermelho, 4), c.Esperado)
        << "IndiceIcone " << c.IndiceIcone << (c.MostrarImagem ? " in the image box" : "");
    // Only card 1's icon index is ever set, so card 0 never shows the picture.
    EXPECT_EQ(Contar(b, Lista->TelaDe(Lista->RetanguloDoCard(0)), kVermelho, 4), 0) << "card 0 has no icon";
    GravarSeFalhou(b, "lista_indice_icone");
  }
  // A new picture in the icon list shows on the card without anything else asking for it.
  Lista->SetMostrarImagem(false);
  Lista->Itens()[1]->SetIndiceIcone(0);
  Pintar();
  // Replacing the picture is enough for Repintar to show the new colour on card 1.
  figura->SetImagem(TImagemPngC::DePixels(Cheia(16, 16, 0xFF2040C0)));
  const TRetangulo r = Lista->TelaDe(Lista->RetanguloDoCard(1));
  EXPECT_EQ(Contar(Repintar(), {r.Left + 10, r.Top, r.Left + 34, r.Bottom}, kAzul, 4), 256);
  // Freeing the icon list clears the list's reference to it, and the picture no longer appears.
  icones->Liberar();
  EXPECT_EQ(Lista->ListaIcones(), nullptr) << "a freed icon list is forgotten";
  EXPECT_EQ(Contar(Repintar(), r, kAzul, 4), 0);
}

// A search container that is no text box itself passes the typed character to its first child
// text box, which keeps the focus for the rest of the typing; a focused child still comes first.
TEST_F(ListaGrade, BuscaAoDigitarCaiNaPrimeiraCaixaDeTextoFilha) {
  struct TJanelaDigitada : TControleJanelaC {
    // Every instance can take focus; CaixaDeTexto decides whether it answers the dialogue-code
    // query as a text box.
    TJanelaDigitada(TComponente* ADono, bool ACaixaDeTexto) : TControleJanelaC(ADono), CaixaDeTexto(ACaixaDeTexto) {
      SetTabStop(true);
    }
    bool CaixaDeTexto;
    std::string Digitado;
    void ProcessarMensagem(TMensagem& AM) override {
      if (AM.Id == mgCaractere) Digitado += char(AM.WParam);
      // Answering as a text box and returning skips the base handling; this answer is what routes
      // typed characters to it.
      if (AM.Id == mgCodigoDialogo && CaixaDeTexto) {
        TMgCodigoDialogo::ResponderCaixaDeTexto(AM);
        return;
      }
      TControleJanelaC::ProcessarMensagem(AM);
    }
  };
  // A container that is not a text box, holding a plain child and then two text-box children.
  auto* busca = TComponente::Criar<TJanelaDigitada>(&Form, false);
  busca->SetBoundsRect({0, 310, 300, 340});
  busca->SetParent(&Form);
  auto* botao = TComponente::Criar<TJanelaDigitada>(&Form, false);
  auto* texto = TComponente::Criar<TJanelaDigitada>(&Form, true);
  auto* outro = TComponente::Criar<TJanelaDigitada>(&Form, true);
  int x = 0;
  for (TJanelaDigitada* filho : {botao, texto, outro}) {
    filho->SetBoundsRect({x, 0, x + 90, 30});
    filho->SetParent(busca);
    x += 100;
  }
  Lista->SetBuscaAoDigitar(busca);
  Lista->SetFocus();
  TMensagem m{mgCaractere, 'x', 0, 0};
  Lista->Despachar(m);
  // The character is handled, lands in the first text-box child rather than the second, and that
  // child takes the focus.
  EXPECT_EQ(m.Resultado, 1);
  EXPECT_EQ(texto->Digitado, "x");
  EXPECT_EQ(busca->Digitado + botao->Digitado + outro->Digitado, "");
  EXPECT_TRUE(texto->Focused()) << "the rest of the typing goes straight to the text box";

  // When a child already has the focus, it gets the character even though it is not the first text
  // box.
  outro->SetFocus();
  TMensagem y{mgCaractere, 'y', 0, 0};
  Lista->Despachar(y);
  EXPECT_EQ(outro->Digitado, "y") << "a child that has the focus keeps it and takes the character";
  EXPECT_EQ(texto->Digitado, "x");

  // A container that edits text itself keeps the character.
  busca->CaixaDeTexto = true;
  // With the focus back on the list, the container now counts as a text box, so it takes the
  // character and the focus itself.
  Lista->SetFocus();
  TMensagem z{mgCaractere, 'z', 0, 0};
  Lista->Despachar(z);
  EXPECT_EQ(busca->Digitado, "z");
  EXPECT_TRUE(busca->Focused());
  EXPECT_EQ(texto->Digitado, "x");
}

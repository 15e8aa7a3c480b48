// The sections of the controls sheet for the labels, the data-bound card, the panels, the
// status bar, the badges and the smaller controls.
#include "SecoesControles.h"

#include <string>
#include <type_traits>

#include "controles/animacao/Carregando.h"
#include "controles/lista/ControleDeCard.h"
#include "controles/lista/ListaCards.h"
#include "controles/simples/Badge.h"
#include "controles/simples/BarraStatus.h"
#include "controles/simples/IconeSolto.h"
#include "controles/simples/Painel.h"
#include "controles/simples/Progresso.h"
#include "controles/simples/Rotulo.h"
#include "plataforma/dados/FonteDados.h"

namespace {
// Headers for the four TEstadoFolhaC values in enum order, because SecaoBadges turns the column
// index straight into a TEstadoFolhaC.
const char* const kNomesEstado[] = {"normal", "hover", "pressionado", "desabilitado"};
}  // namespace

// ============================================================================================
// Labels
// ============================================================================================
int SecaoRotulos(TFolhaC& AF) {
  // Each variant gets a 190-wide label in a 196-pixel column, and the label's text carries the
  // variant's own name.
  const struct {
    TVarianteRotuloC Variante;
    const char* Nome;
  } variantes[] = {{trTitulo, "trTitulo"}, {trCampo, "trCampo"}, {trAjuda, "trAjuda"}, {trSubtexto, "trSubtexto"}};
  int x = 0;
  for (const auto& v : variantes) {
    auto* l = NaFolha<TRotuloC>(AF, TRetangulo::DeTamanho(x, 0, 190, 22));
    l->SetVariante(v.Variante);
    l->SetTexto(std::string("Procurando ") + v.Nome);
    x += 196;
  }
  // The second row, at y 26, shows the per-label options: disabled, struck through, letter-spaced
  // and right-aligned.
  auto* desab = NaFolha<TRotuloC>(AF, TRetangulo::DeTamanho(0, 26, 190, 20));
  desab->SetTexto("desabilitado");
  ForcarEstado(AF, desab, efDesabilitado);
  auto* riscado = NaFolha<TRotuloC>(AF, TRetangulo::DeTamanho(196, 26, 190, 20));
  riscado->SetTexto("R$ 12,50 riscado");
  riscado->SetRiscado(true);
  auto* espaco = NaFolha<TRotuloC>(AF, TRetangulo::DeTamanho(392, 26, 190, 20));
  espaco->SetVariante(trAjuda);
  espaco->SetEspacoLetras(3);
  espaco->SetTexto("ESPAÇADO");
  auto* direita = NaFolha<TRotuloC>(AF, TRetangulo::DeTamanho(588, 26, 190, 20));
  direita->SetAlinhamento(taRightJustify);
  direita->SetTexto("à direita");

  // 250 pixels wide and at most three lines, anchored to the top; the text is longer than one
  // line, so it has to wrap.
  auto* quebra = NaFolha<TRotuloC>(AF, TRetangulo::DeTamanho(0, 52, 250, 52));
  quebra->SetVariante(trAjuda);
  quebra->SetQuebrarLinha(true);
  quebra->SetMaximoLinhas(3);
  quebra->SetAlinhamentoVertical(tlTop);
  quebra->SetTexto(
      "Quebra de linha: conferindo as versões publicadas de todos os programas desta pasta, "
      "um por um, antes de baixar qualquer pacote");
  // Main text and detail together are more than 170 can hold, which is the case the "o texto cede"
  // caption refers to.
  auto* detalhe = NaFolha<TRotuloC>(AF, TRetangulo::DeTamanho(270, 52, 170, 20));
  detalhe->SetTexto("Orbanta Escritorio 857 produção");
  detalhe->SetDetalhe("64 bits");
  LegendaNaFolha(AF, "detalhe: o texto cede", TRetangulo::DeTamanho(270, 74, 170, 16));
  // No wrapping is set and the text is longer than 120 pixels, so it has to be cut to fit.
  auto* elidido = NaFolha<TRotuloC>(AF, TRetangulo::DeTamanho(460, 52, 120, 20));
  elidido->SetTexto("um texto comprido demais para caber");
  LegendaNaFolha(AF, "elidido", TRetangulo::DeTamanho(460, 74, 120, 16));
  // The third row's top of 52, plus the wrapping label's 52, plus 2.
  return 106;
}

// ============================================================================================
// A data-bound card list: one template, a different record on every card
// ============================================================================================
int SecaoCardComDados(TFolhaC& AF) {
  // The data outlives the sheet's form, whose controls unbind when it is destroyed.
  static TConjuntoDados ds;
  // Both are static, so they persist across calls. ds is declared first because fonte is built
  // over it. Because of the Active check, the fields and the three records are added only on the
  // first call.
  static TFonteDados fonte(&ds);
  if (!ds.Active()) {
    ds.AdicionarCampo("Produto", ftString);
    ds.AdicionarCampo("Preco", ftFloat);
    ds.AdicionarCampo("Situacao", ftString);
    ds.AdicionarCampo("Novo", ftBoolean);
    ds.AdicionarCampo("Vendidos", ftInteger);
    ds.AdicionarCampo("Meta", ftInteger);
    ds.AdicionarCampo("Atualizado", ftDateTime);
    ds.Open();
    // The first two records are complete. The third leaves Preco, Vendidos and Atualizado null
    // (std::monostate), so the labels bound to those fields fall back to their SetTexto value.
    ds.AdicionarRegistro({std::string("Pastel"), 8.5, std::string("Sucesso"), true, std::int64_t(30), std::int64_t(40),
                          DataHoraDe(2026, 12, 13, 8, 40).value()});
    ds.AdicionarRegistro({std::string("Pizza grande de calabresa"), 64.9, std::string("Alerta"), false,
                          std::int64_t(12), std::int64_t(10), DataHoraDe(2026, 12, 12, 19, 5).value()});
    ds.AdicionarRegistro({std::string("Café"), std::monostate{}, std::string("banana"), true, std::monostate{},
                          std::int64_t(50), std::monostate{}});
    // The cursor is left on the first record before any card is prepared.
    ds.First();
  }
  // 3 × 50 makes room for three cards of 44 plus 6 spacing each, and 16 more is added below.
  auto* lista = NaFolha<TListaCardsC>(AF, TRetangulo::DeTamanho(0, 0, AF.Largura, 3 * 50 + 16));
  lista->SetMostrarVazio(false);
  lista->SetLayout(lcLista);
  lista->SetAlturaCard(44);
  lista->SetEspacamento(6);
  lista->SetMostrarMarcador(false);
  // The controls below go on the card template rather than on the form.
  TControleComJanela* modelo = lista->Modelo();
  // A generic lambda: the null pointer only carries the type T, so one helper can create any
  // control class. The form owns the control, the template is its parent, and the bounds are
  // card-relative, without AF.Topo.
  auto novo = [&](auto* ATipo, TRetangulo AR) {
    using T = std::remove_pointer_t<decltype(ATipo)>;
    T* c = TComponente::Criar<T>(&AF.Form);
    c->SetBoundsRect(AR);
    c->SetParent(modelo);
    return c;
  };
  auto* produto = novo((TRotuloC*)nullptr, TRetangulo::DeTamanho(12, 12, 300, 20));
  produto->SetDataSource(&fonte);
  produto->SetCampoTexto("Produto");
  produto->SetCampoCor("Situacao");
  auto* preco = novo((TRotuloC*)nullptr, TRetangulo::DeTamanho(300, 12, 160, 20));
  preco->SetDataSource(&fonte);
  preco->SetCampoTexto("Preco");
  preco->SetFormato("#,##0.00");
  preco->SetPrefixo("R$ ");
  preco->SetTexto("sem preço");
  preco->SetVariante(trAjuda);
  preco->SetVaoApos(10);
  // SetApos makes the price follow the end of the product name, VaoApos pixels after it, so the x
  // of 300 in its bounds is only a starting value.
  preco->SetApos(produto);
  auto* novoBadge = novo((TBadgeC*)nullptr, TRetangulo::DeTamanho(480, 11, 70, 22));
  novoBadge->SetTexto("novo");
  novoBadge->SetEstilo(beSuave);
  novoBadge->SetVaoApos(8);
  novoBadge->SetApos(preco);
  auto* vendas = novo((TProgressoC*)nullptr, TRetangulo::DeTamanho(580, 6, 170, 14));
  vendas->SetDataSource(&fonte);
  vendas->SetCampoValor("Vendidos");
  vendas->SetCampoMaximo("Meta");
  vendas->SetMostrarTexto(true);
  auto* atualizado = novo((TRotuloC*)nullptr, TRetangulo::DeTamanho(580, 22, 170, 16));
  atualizado->SetDataSource(&fonte);
  atualizado->SetCampoTexto("Atualizado");
  atualizado->SetFormato("dd/mm 'às' hh:nn");
  atualizado->SetPrefixo("atualizado ");
  atualizado->SetTexto("sem data");
  atualizado->SetVariante(trAjuda);
  // One list item per record, in the same count; which record a card shows is decided in
  // OnPrepararCard.
  for (int i = 0; i < ds.RecordCount(); ++i) lista->Itens().Add();
  // Followers are re-laid out per card once the card's data is in place.
  lista->OnPrepararCard = [modelo](TListaCardsC*, int AI, const TDadosCardC&) {
    // RecNo counts from 1 and card indices from 0, so card AI shows record AI + 1. The cursor
    // moves before the re-alignment, so the followers are placed against this card's texts.
    ds.SetRecNo(AI + 1);
    TControleDeCardC::AlinharFilhosQueSeguem(modelo);
  };
  LegendaNaFolha(
      AF, "o preço segue o fim do nome (Apos); nome colorido pelo campo; nulo mostra o texto; barra e data por campo",
      TRetangulo::DeTamanho(0, 3 * 50 + 18, AF.Largura, 16));
  // The list's 3 × 50 + 16, plus 2, plus the caption's 16, plus 2.
  return 3 * 50 + 36;
}

// ============================================================================================
// Panels
// ============================================================================================
int SecaoPaineis(TFolhaC& AF) {
  const char* nomes[] = {"borda", "elevação 2", "tracejada", "faixa", "faixa no topo"};
  // Five panels in 156-pixel columns. Panel 0 keeps the defaults, and each case changes only what
  // its caption names.
  for (int i = 0; i < 5; ++i) {
    auto* p = NaFolha<TPainelC>(AF, TRetangulo::DeTamanho(i * 156, 0, 140, 70));
    switch (i) {
      case 1:
        p->SetElevacao(2);
        break;
      case 2:
        p->SetBordaTracejada(true);
        p->SetCorBorda(Paleta.Acento);
        break;
      case 3:
        p->SetLarguraFaixa(4);
        p->SetCorFaixa(Paleta.Sucesso);
        break;
      case 4:
        p->SetAlturaFaixaTopo(8);
        p->SetCorFaixaTopo(Paleta.Acento);
        p->SetCorFaixaTopo2(Paleta.AcentoClaro);
        break;
      default:
        break;
    }
    LegendaNaFolha(AF, nomes[i], TRetangulo::DeTamanho(i * 156, 74, 140, 16));
  }
  // The caption's top of 74, plus its 16 height, plus 4.
  return 94;
}

// ============================================================================================
// Status bar
// ============================================================================================
int SecaoBarraStatus(TFolhaC& AF) {
  for (int linha = 0; linha < 2; ++linha) {
    auto* b = NaFolha<TBarraStatusC>(AF, TRetangulo::DeTamanho(0, linha * 34, AF.Largura, 28));
    // After switching to alNone, the bounds are set again, so the bar sits at the explicit strip
    // position: AF.Topo plus linha × 34.
    b->SetAlign(alNone);
    b->SetBoundsRect(TRetangulo::DeTamanho(0, AF.Topo + linha * 34, AF.Largura, 28));
    TItemStatusC* conexao = b->Acrescentar("Conectado", icNenhum);
    conexao->SetCorPonto(Paleta.Sucesso);
    conexao->SetHaloPonto(true);
    b->Acrescentar("Versão", icNenhum)->SetValor("857");
    // Index 2 in the order of the Acrescentar calls, which RetanguloDoItem(2) below relies on.
    TItemStatusC* fila = b->Acrescentar("Fila", icNenhum, false, "fila");
    fila->SetChip("3");
    b->Acrescentar("Usuário: caixa 1", icNenhum, true);
    if (linha == 1) {
      // The pointer over the chip segment: its hover colour behind the dot and the chip.
      const TRetangulo r = b->RetanguloDoItem(2);
      // A mouse move is sent 4 pixels inside the item's left edge, at its vertical middle. This
      // happens on the second bar only, so the first bar shows the same item without the pointer.
      b->Perform(mgMouseMove, 0, EmpacotarPonto({r.Left + 4, r.Top + r.Height() / 2}));
    }
  }
  LegendaNaFolha(AF, "segunda barra: ponteiro sobre \"Fila\"", TRetangulo::DeTamanho(0, 66, 300, 16));
  // The caption's top of 66, plus its 16 height, plus 2.
  return 84;
}

// ============================================================================================
// Badges
// ============================================================================================
int SecaoBadges(TFolhaC& AF) {
  const struct {
    TEstiloDoBadgeC Estilo;
    const char* Nome;
  } estilos[] = {{beSolido, "sólido"},
                 {beSuave, "suave"},
                 {beContorno, "contorno"},
                 {beCampo, "campo"},
                 {beIndicador, "indicador"}};
  int y = 0;
  // The header row of state names over 120-pixel columns starting at x = 100.
  for (int e = 0; e < 4; ++e) LegendaNaFolha(AF, kNomesEstado[e], TRetangulo::DeTamanho(100 + e * 120, 0, 110, 16));
  y = 18;
  for (const auto& estilo : estilos) {
    LegendaNaFolha(AF, estilo.Nome, TRetangulo::DeTamanho(0, y + 3, 90, 16));
    for (int e = 0; e < 4; ++e) {
      auto* b = NaFolha<TBadgeC>(AF, TRetangulo::DeTamanho(100 + e * 120, y, 110, 22));
      b->SetEstilo(estilo.Estilo);
      b->SetTexto("Atualizado");
      b->SetIcone(icNenhum);
      b->SetCor(Paleta.Sucesso);
      b->OnClick = [](TControle*) {};  // clickable: hover and press darken it
      // Column e is cast directly to TEstadoFolhaC, so the columns follow the enum from normal to
      // disabled.
      ForcarEstado(AF, b, TEstadoFolhaC(e));
    }
    y += 28;
  }
  // y has grown by 28 per style, so 18 + 5 × 28 = 158.
  return y;
}

// ============================================================================================
// The smaller controls
// ============================================================================================
int SecaoOutros(TFolhaC& AF) {
  // Four progress bars in 130-pixel steps, each showing one of these values.
  const double valores[] = {0, 35, 80, 100};
  for (int i = 0; i < 4; ++i) {
    auto* p = NaFolha<TProgressoC>(AF, TRetangulo::DeTamanho(i * 130, 0, 120, 10));
    p->SetValor(valores[i]);
  }
  const TEstiloCarregandoC estilos[] = {ccGiro, ccPontos, ccAnel};
  for (int i = 0; i < 3; ++i) {
    auto* c = NaFolha<TCarregandoC>(AF, TRetangulo::DeTamanho(540 + i * 44, 0, 36, 36));
    c->SetEstilo(estilos[i]);
    // A fixed phase, so each loading indicator is drawn at the same point of its animation.
    c->SetFase(0.3);
  }
  const TFundoIconeC fundos[] = {fiNenhum, fiCirculo, fiQuadrado, fiPreenchido};
  for (int i = 0; i < 4; ++i) {
    auto* ic = NaFolha<TIconeSoltoC>(AF, TRetangulo::DeTamanho(i * 40, 24, 32, 32));
    ic->SetIcone(icCheck);
    ic->SetFundo(fundos[i]);
  }
  // The icons' top of 24, plus their 32 height, plus 4.
  return 60;
}

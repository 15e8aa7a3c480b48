// The sections of the controls sheet for the buttons, the toolbars and the standalone icons.
#include <string>

#include "SecoesControles.h"
#include "controles/desenho/ListaIcones.h"
#include "controles/simples/Botao.h"
#include "controles/simples/IconeSolto.h"
#include "controles/simples/Toolbar.h"

namespace {

// Indexed by the TEstiloBotaoC value, since SecaoBotoes runs e from 0 to ebSutilSobreAcento and
// reads kNomesEstilo[e]; the order and the seven entries have to stay in step with the enum.
const char* const kNomesEstilo[] = {"ebPrimario", "ebSecundario",        "ebSutil",           "ebSobreAcento",
                                    "ebPerigo",   "ebPerigoSobreAcento", "ebSutilSobreAcento"};

// Creates the button through NaFolha, so AR is shifted by the strip's top and the form owns it;
// the caller then adds the icon, state or other options.
TBotaoC* Botao(TFolhaC& AF, TRetangulo AR, const std::string& ATexto, TEstiloBotaoC AEstilo) {
  auto* b = NaFolha<TBotaoC>(AF, AR);
  b->SetTexto(ATexto);
  b->SetEstilo(AEstilo);
  return b;
}

// A picture of our own for the PNG glyphs: a filled disc with a ring, drawn once.
TListaIconesC& ListaDaFolha(TFormulario& ADono) {
  // The list is owned by the form, like the controls that point at it. Each call creates a new
  // list holding a single item.
  auto* lista = TComponente::Criar<TListaIconesC>(&ADono);
  motor::TPixels p;
  p.Largura = p.Altura = 32;
  // Every pixel starts at 0; only those inside the outer radius are overwritten below.
  p.Dados.assign(32 * 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Squared distance from the centre (16,16) avoids a square root. Below 15² a pixel gets the
      // ring colour, and below 9² the disc colour. For example, (16,26) gives d2 = 100, which lies
      // between 81 and 225, so it is ring.
      const int dx = x - 16, dy = y - 16, d2 = dx * dx + dy * dy;
      if (d2 < 15 * 15) p.Dados[size_t(y) * 32 + x] = d2 < 9 * 9 ? 0xFFE07020 : 0xFF2070C0;
    }
  // Named "disco" so glyphs can find it by name; as the only item it is also index 0.
  TItemIconeC* item = lista->Itens().Add();
  item->SetNome("disco");
  item->SetImagem(TImagemPngC::DePixels(std::move(p)));
  return *lista;
}

}  // namespace

// ============================================================================================
// Buttons
// ============================================================================================
int SecaoBotoes(TFolhaC& AF) {
  // The first four columns get a forced state. The fifth, "marcado", is shown by holding the
  // button down, so nomes has one entry more than estados.
  const TEstadoFolhaC estados[] = {efNormal, efHover, efPressionado, efDesabilitado};
  const char* const nomes[] = {"normal", "hover", "pressionado", "desabilitado", "marcado"};
  // Column c starts at x = 150 + c × 122, which is 116 wide plus a 6-pixel gap; column 4 starts at
  // 638.
  for (int c = 0; c < 5; ++c) LegendaNaFolha(AF, nomes[c], TRetangulo::DeTamanho(150 + c * 122, 0, 116, 16));
  int y = 18;
  // One row per style, from value 0 up to ebSutilSobreAcento. Each row takes 36 pixels: a 30-pixel
  // button and a 6-pixel gap.
  for (int e = 0; e <= int(ebSutilSobreAcento); ++e) {
    const auto estilo = TEstiloBotaoC(e);
    // The styles meant for the accent band sit on it.
    const bool sobreAcento = estilo == ebSobreAcento || estilo == ebPerigoSobreAcento || estilo == ebSutilSobreAcento;
    LegendaNaFolha(AF, kNomesEstilo[e], TRetangulo::DeTamanho(0, y + 7, 146, 16));
    for (int c = 0; c < 5; ++c) {
      TBotaoC* b = Botao(AF, TRetangulo::DeTamanho(150 + c * 122, y, 116, 30), "Salvar", estilo);
      b->SetIcone(icCheck);
      if (sobreAcento) b->SetCorFundoHospedeiro(Paleta.Acento);
      if (c < 4) {
        ForcarEstado(AF, b, estados[c]);
      } else {
        // Each row gets a different group index (e + 1), so the held-down button of one row is in
        // a separate group from those of the other rows.
        b->SetGroupIndex(e + 1);
        b->SetEstiloMarcado(ebPrimario);
        b->SetDown(true);
      }
    }
    y += 36;
  }

  // Content: glyph layouts, subtext, counter, keycaps, wrapping, frames.
  y += 6;
  // This block puts all its variants on one row at the same y. Some are stacked 40 below within
  // their column, so the row is taller than any single button.
  TBotaoC* topo = Botao(AF, TRetangulo::DeTamanho(0, y, 110, 56), "Imprimir", ebSecundario);
  topo->SetIcone(icImpressora);
  topo->Glifo().SetLayout(blGlyphTop);
  topo->Glifo().SetEspacamento(2);
  TBotaoC* sub = Botao(AF, TRetangulo::DeTamanho(118, y, 150, 56), "Mesa 12", ebPrimario);
  sub->SetSubtexto("3 pedidos abertos");
  sub->SetIcone(icMesa);
  sub->Glifo().SetFundoIcone(Paleta.AcentoPill);
  TBotaoC* contador = Botao(AF, TRetangulo::DeTamanho(276, y, 140, 36), "Pedidos", ebSecundario);
  contador->SetContador("12");
  TBotaoC* contadorCor = Botao(AF, TRetangulo::DeTamanho(276, y + 40, 140, 30), "Alertas", ebSutil);
  contadorCor->SetContador("3");
  contadorCor->SetCorContador(Paleta.Erro);
  TBotaoC* atalho = Botao(AF, TRetangulo::DeTamanho(424, y, 170, 36), "Buscar", ebSecundario);
  atalho->SetIcone(icLupa);
  atalho->SetAtalho("Ctrl+F");
  // At y + 40 and 44 tall it ends at y + 84, the lowest point of this block; the y += 90 below
  // clears it with 6 to spare.
  TBotaoC* canto = Botao(AF, TRetangulo::DeTamanho(424, y + 40, 170, 44), "Fechar conta", ebSobreAcento);
  canto->SetAtalho("F9");
  canto->SetPosicaoAtalho(paCantoSuperior);
  TBotaoC* quebra =
      Botao(AF, TRetangulo::DeTamanho(602, y, 150, 50), "Conferir as versões publicadas agora", ebSecundario);
  quebra->SetQuebrarTexto(true);
  y += 90;
  TBotaoC* tracejado = Botao(AF, TRetangulo::DeTamanho(0, y, 150, 36), "Adicionar item", ebSecundario);
  tracejado->SetIcone(icAdicionar);
  tracejado->SetBordaTracejada(true);
  TBotaoC* elevado = Botao(AF, TRetangulo::DeTamanho(158, y - 4, 150, 46), "Elevação 2", ebSecundario);
  elevado->SetElevacao(2);
  TBotaoC* perigo = Botao(AF, TRetangulo::DeTamanho(316, y, 120, 36), "Excluir", ebPerigo);
  perigo->SetIcone(icLixeira);
  perigo->Glifo().SetLayout(blGlyphRight);
  TBotaoC* cor = Botao(AF, TRetangulo::DeTamanho(444, y, 120, 36), "Cor própria", ebSecundario);
  cor->SetCorFundo(Paleta.Sucesso);
  // One list serves both PNG buttons, and it is created before they point at it.
  TListaIconesC& lista = ListaDaFolha(AF.Form);
  TBotaoC* png = Botao(AF, TRetangulo::DeTamanho(572, y, 86, 36), "PNG", ebSecundario);
  png->Glifo().SetListaIcones(&lista);
  // The first PNG button finds the glyph by name and the second by index 0; both reach the single
  // "disco" item.
  png->Glifo().SetNomeIcone("disco");
  png->Glifo().SetTamanhoIcone(20);
  TBotaoC* pngDesab = Botao(AF, TRetangulo::DeTamanho(666, y, 86, 36), "PNG", ebSecundario);
  pngDesab->Glifo().SetListaIcones(&lista);
  pngDesab->Glifo().SetIndiceIcone(0);
  pngDesab->Glifo().SetTamanhoIcone(20);
  // Together with the previous button, this shows the same PNG glyph normal and disabled.
  ForcarEstado(AF, pngDesab, efDesabilitado);
  y += 44;
  auto* auto1 = Botao(AF, TRetangulo::DeTamanho(0, y, 40, 30), "Largura automática", ebSutil);
  // With AutoLargura the button may size itself, so the caption is placed from Width() as read
  // after the setting, 8 pixels to its right.
  auto1->SetAutoLargura(true);
  auto1->SetIcone(icAjustes);
  LegendaNaFolha(AF, "AutoLargura", TRetangulo::DeTamanho(auto1->Width() + 8, y + 7, 160, 16));
  // The last row's 30-pixel button plus a 4-pixel margin.
  return y + 34;
}

// ============================================================================================
// Toolbars
// ============================================================================================
int SecaoToolbars(TFolhaC& AF) {
  // Its window buttons are reached through BotaoMaximizar and BotaoFechar, so each can be put in
  // its own state.
  auto* umaLinha = NaFolha<TToolbarC>(AF, TRetangulo::DeTamanho(0, 0, 620, 34));
  umaLinha->SetTitulo("Atualização do Orbanta");
  umaLinha->SetIconeTitulo(icAtualizar);
  umaLinha->SetCorFundoIcone(Paleta.AcentoPill);
  umaLinha->SetTextoPill("Windows 10 · 64 bits");
  umaLinha->SetNegritoPill(true);
  umaLinha->SetBotoesJanela({bjMinimizar, bjMaximizar, bjFechar});
  ForcarEstado(AF, umaLinha->BotaoMaximizar(), efHover);
  ForcarEstado(AF, umaLinha->BotaoFechar(), efPressionado);
  LegendaNaFolha(AF, "uma linha; maximizar sob o mouse, fechar pressionado", TRetangulo::DeTamanho(0, 36, 620, 16));

  auto* duasLinhas = NaFolha<TToolbarC>(AF, TRetangulo::DeTamanho(0, 58, 300, 70));
  duasLinhas->SetTitulo("Caixa 3 - Loja Centro");
  duasLinhas->SetIconeTitulo(icRecibo);
  duasLinhas->SetTextoPill("aberto");
  duasLinhas->SetBotoesJanela({bjMinimizar, bjFechar});
  // Not made with NaFolha, because its parent is the toolbar rather than the form and its bounds
  // are relative to the toolbar, with no AF.Topo; the form still owns it.
  auto* extra = TComponente::Criar<TBotaoC>(&AF.Form);
  extra->SetTexto("Sangria");
  extra->SetEstilo(ebSobreAcento);
  extra->SetBounds(0, 0, 90, 30);
  extra->SetParent(duasLinhas);
  // 130 is 58 + 70, the bottom of the two-row toolbar, plus 2.
  LegendaNaFolha(AF, "duas linhas: os botões descem", TRetangulo::DeTamanho(0, 130, 300, 16));

  auto* clara = NaFolha<TToolbarC>(AF, TRetangulo::DeTamanho(320, 58, 300, 40));
  clara->SetCorFundo(Paleta.Superficie);
  clara->SetCorTitulo(Paleta.Texto);
  clara->SetTitulo("Barra clara");
  clara->SetIconeTitulo(icCardapio);
  clara->SetBotoesJanela({bjFechar});
  clara->SetEstiloBotaoJanela(ebSutil);
  // The caption's top of 130, plus its 16 height, plus 2.
  return 148;
}

// ============================================================================================
// Standalone icons
// ============================================================================================
int SecaoIconesSoltos(TFolhaC& AF) {
  // One icon per background kind, each in a 96-pixel column: a 40-pixel icon with a caption up to
  // 90 wide below it.
  const struct {
    TFundoIconeC Fundo;
    TIconeC Icone;
    const char* Nome;
  } casos[] = {{fiNenhum, icCafe, "fiNenhum"},
               {fiCirculo, icPizza, "fiCirculo"},
               {fiQuadrado, icCubo, "fiQuadrado"},
               {fiPreenchido, icEngrenagem, "fiPreenchido"}};
  int x = 0;
  for (const auto& k : casos) {
    auto* ic = NaFolha<TIconeSoltoC>(AF, TRetangulo::DeTamanho(x, 0, 40, 40));
    ic->SetIcone(k.Icone);
    ic->SetFundo(k.Fundo);
    ic->SetCor(Paleta.Acento);
    LegendaNaFolha(AF, k.Nome, TRetangulo::DeTamanho(x, 42, 90, 16));
    x += 96;
  }
  // A list of its own, apart from the one SecaoBotoes made, since each ListaDaFolha call creates a
  // new one.
  TListaIconesC& lista = ListaDaFolha(AF.Form);
  auto* png = NaFolha<TIconeSoltoC>(AF, TRetangulo::DeTamanho(x, 0, 40, 40));
  png->SetListaIcones(&lista);
  png->SetNomeIcone("disco");
  png->SetFundo(fiQuadrado);
  LegendaNaFolha(AF, "PNG da lista", TRetangulo::DeTamanho(x, 42, 90, 16));
  x += 96;
  auto* camera = NaFolha<TIconeSoltoC>(AF, TRetangulo::DeTamanho(x, 0, 40, 40));
  camera->SetIcone(icCamera);
  camera->SetFundo(fiCirculo);
  camera->SetCor(Paleta.Texto);
  LegendaNaFolha(AF, "icCamera", TRetangulo::DeTamanho(x, 42, 90, 16));
  // The caption's top of 42, plus its 16 height, plus 2.
  return 60;
}

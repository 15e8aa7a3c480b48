// The main window's controls: their layout and settings, the logo, the program cards and
// the few places where the run hands its texts and numbers to the controls.
#include "app/uPrincipal.h"

#include <cmath>

#include "atualizacao/cDownload.h"
#include "controles/animacao/AnimacaoLottie.h"
#include "controles/animacao/Carregando.h"
#include "controles/base/ControleBase.h"
#include "controles/base/DpiDaTela.h"
#include "controles/desenho/Desenho.h"
#include "controles/desenho/Icones.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/ListaCards.h"
#include "controles/simples/Badge.h"
#include "controles/simples/BarraStatus.h"
#include "controles/simples/IconeSolto.h"
#include "controles/simples/ImagemSvg.h"
#include "controles/simples/Painel.h"
#include "controles/simples/Progresso.h"
#include "controles/simples/Rotulo.h"
#include "controles/simples/Toolbar.h"
#include "plataforma/Recursos.h"
#include "plataforma/janelas/Temporizador.h"

namespace {

// kMarinho is shared by the window's own background, the brand panel and the card icon's cube;
// kTrilha by the spinner's track and the square behind the card icon.
constexpr TCor kMarinho = Rgb(0x1F, 0x35, 0x52);
constexpr TCor kTexto = Rgb(0x1B, 0x1F, 0x24);
constexpr TCor kFundoCorpo = Rgb(0xF8, 0xF9, 0xFB);
constexpr TCor kTrilha = Rgb(0xE6, 0xEC, 0xF4);
constexpr TCor kFundoIconeTitulo = Rgb(0x33, 0x49, 0x6B);

// Creates a T with the form as its owner, then names it and puts it under APai. The owner and the
// parent can differ: the card template's controls belong to the form but sit inside the list's
// template.
template <class T>
T* NovoControle(TFPrincipal* AForm, TControleComJanela* APai, const char* ANome) {
  T* c = TComponente::Criar<T>(AForm);
  c->SetName(ANome);
  c->SetParent(APai);
  return c;
}

// The window's icon for task bars and window switchers: the family's cube on the title
// icon's square, drawn by the icon set at each size so that no size is a blurred copy.
std::vector<std::unique_ptr<TBitmap32>> IconesDaJanela() {
  std::vector<std::unique_ptr<TBitmap32>> icones;
  for (int lado : {16, 32, 48}) {
    auto b = TBitmap32::Criar(lado, lado, 0);
    // A bitmap that cannot be created is skipped, so the list may hold fewer than three icons, or
    // none.
    if (!b || b->Vazio()) continue;
    TCanvas c(*b);
    const TRetangulo q{0, 0, lado, lado};
    // The corner radius follows the side at 5/22 of it: lround gives 4 for 16, 7 for 32 and 11 for
    // 48.
    RetanguloArredondado(c, q, std::lround(lado * 5.0 / 22), 0, clNone, kFundoIconeTitulo);
    // The cube is scaled for three quarters of the side: 12, 24 and 36 pixels for the three sizes.
    DesenharIconeNoQuadro(c, icCubo, q, 0, EscalaDoQuadro(lado * 0.75), Paleta.SobreAcento);
    icones.push_back(std::move(b));
  }
  return icones;
}

// Callers pass positive pixel sizes (11, 13, 15), and the height is stored negated.
void DefinirFonte(TFonte& AFonte, int AAltura, bool ANegrito, TCor ACor) {
  AFonte.SetName("Segoe UI");
  AFonte.SetHeight(-AAltura);
  AFonte.SetStyle(ANegrito ? fsNegrito : 0);
  AFonte.SetColor(ACor);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Layout

// One function per area of the window, called in the order the docked controls stack in.
void TFPrincipal::CriarControles() {
  // The two docks at the top come first, then the bottom one, then pnCorpo (alClient), which fills
  // what they leave. The list needs pnCorpo and the card template needs the list, so this order
  // cannot be shuffled.
  IniciarCarga();
  DefinirJanela();
  CriarTopo();
  CriarRodape();
  CriarAndamento();
  CriarLista();
  CriarModeloDoCard();
  CriarComponentes();
  Carregar();
  // Scaling runs last, once, over every control created above; a control added after this call
  // would keep its unscaled bounds.
  EscalarParaDpiDaTela(*this);
}

void TFPrincipal::DefinirJanela() {
  SetName("FPrincipal");
  SetCaption("Orbanta Atualização");
  // There is no system frame, so tbTopo stands in for the title bar: it drags the window and
  // carries the window buttons.
  SetBorderStyle(bsNone);
  SetPosition(poScreenCenter);
  // 600 × 484 with a 1-pixel padding leaves 598 × 482 inside. The toolbar takes rows 1–35, the
  // brand panel 35–99 and the status bar 455–483, which leaves pnCorpo the 356 rows between 99 and
  // 455.
  SetClientSize(600, 484);
  SetPadding({1, 1, 1, 1});
  SetColor(kMarinho);
  // The form sees each key before the focused control, so FormKeyDown can catch Escape anywhere;
  // it closes only once the run is finished.
  SetKeyPreview(true);
  DefinirFonte(Font(), 11, false, kTexto);
  SetIcones(IconesDaJanela());
}

void TFPrincipal::CriarTopo() {
  tbTopo = NovoControle<TToolbarC>(this, this, "tbTopo");
  // Docked controls are stacked by their position, so each gets its place before its dock.
  tbTopo->SetBounds(1, 1, 598, 34);
  tbTopo->SetAlign(alTop);
  tbTopo->SetTitulo("Atualização do Orbanta");
  tbTopo->SetIconeTitulo(icAtualizar);
  tbTopo->SetCorFundoIcone(kFundoIconeTitulo);
  // This is only the initial text; FormCreate replaces it with the system's description.
  tbTopo->SetTextoPill("Windows");
  tbTopo->SetCorPill(Rgb(0x15, 0x65, 0xC0));
  tbTopo->SetCorTextoPill(clWhite);
  tbTopo->SetNegritoPill(true);
  tbTopo->SetArrastaJanela(true);
  // Only minimize while the run is going. MostrarResumo swaps it for the close button, and
  // FormCloseQuery refuses to close until FFinalizado.
  tbTopo->SetBotoesJanela({bjMinimizar});

  pnMarca = NovoControle<TPainelC>(this, this, "pnMarca");
  pnMarca->SetBounds(1, 35, 598, 64);
  pnMarca->SetAlign(alTop);
  pnMarca->SetLarguraBorda(0);
  pnMarca->SetRaioCanto(0);
  pnMarca->SetColor(kMarinho);

  svgLogo = NovoControle<TImagemSvgC>(this, pnMarca, "svgLogo");
  // The logo sits centred: 245 + 108/2 = 299, half of 598; vertically 10 + 44 + 10 fills the
  // panel's 64.
  svgLogo->SetBounds(245, 10, 108, 44);
}

void TFPrincipal::CriarRodape() {
  bsRodape = NovoControle<TBarraStatusC>(this, this, "bsRodape");
  bsRodape->SetBounds(1, 455, 598, 28);
  bsRodape->SetAlign(alBottom);
  // The segments are addressed by index (0 folder, 1 program count, 2 updater version) by
  // FormCreate and DefinirQtdProgramas, so their order here matters.
  bsRodape->Acrescentar("Pasta");
  bsRodape->Acrescentar("Programas");
  bsRodape->Acrescentar("Atualizador");
}

void TFPrincipal::CriarAndamento() {
  pnCorpo = NovoControle<TPainelC>(this, this, "pnCorpo");
  pnCorpo->SetAlign(alClient);
  pnCorpo->SetLarguraBorda(0);
  pnCorpo->SetRaioCanto(0);
  pnCorpo->SetColor(kFundoCorpo);

  pnAndamento = NovoControle<TPainelC>(this, pnCorpo, "pnAndamento");
  // The left and right margins are 7 each: 7 + 584 + 7 = 598. The list below starts at 97 = 7 + 84
  // + 6.
  pnAndamento->SetBounds(7, 7, 584, 84);

  crgAndamento = NovoControle<TCarregandoC>(this, pnAndamento, "crgAndamento");
  crgAndamento->SetBounds(16, 24, 36, 36);
  crgAndamento->SetEstilo(ccAnel);
  crgAndamento->SetCorTrilha(kTrilha);
  crgAndamento->SetAtivo(true);

  aniResultado = NovoControle<TAnimacaoC>(this, pnAndamento, "aniResultado");
  // Same bounds as the spinner. The spinner shows during the run, and MostrarResumo hides it and
  // shows the result animation in its place.
  aniResultado->SetBounds(16, 24, 36, 36);
  aniResultado->SetVisible(false);

  lblEtapa = NovoControle<TRotuloC>(this, pnAndamento, "lblEtapa");
  lblEtapa->SetBounds(64, 12, 504, 22);
  lblEtapa->SetVariante(trTitulo);
  DefinirFonte(lblEtapa->FonteRotulo(), 15, true, kTexto);
  lblEtapa->SetCorTexto(kTexto);
  lblEtapa->SetTexto("Procurando atualizações…");

  lblDetalhe = NovoControle<TRotuloC>(this, pnAndamento, "lblDetalhe");
  lblDetalhe->SetBounds(64, 36, 504, 16);
  lblDetalhe->SetVariante(trAjuda);
  lblDetalhe->SetTexto("conferindo as versões publicadas");

  lblFechando = NovoControle<TRotuloC>(this, pnAndamento, "lblFechando");
  lblFechando->SetBounds(64, 56, 504, 16);
  lblFechando->SetVariante(trAjuda);
  lblFechando->SetVisible(false);
  // The text matches TextoDaContagem(3), the default countdown; Finalizar rewrites it. It overlaps
  // prgDownload (rows 56–72 against 62–70), but only one of them is visible at a time.
  lblFechando->SetTexto("Fechando em 3 s");

  prgDownload = NovoControle<TProgressoC>(this, pnAndamento, "prgDownload");
  prgDownload->SetBounds(64, 62, 504, 8);
  prgDownload->SetEspessura(6);
}

void TFPrincipal::CriarLista() {
  lstProgramas = NovoControle<TListaCardsC>(this, pnCorpo, "lstProgramas");
  // 97 + 252 = 349, leaving a 7-pixel bottom margin in pnCorpo's 356 rows. At 52 + 6 per card,
  // four cards take 226 pixels, and a fifth would need 284.
  lstProgramas->SetBounds(7, 97, 584, 252);
  lstProgramas->SetFundoTransparente(true);
  lstProgramas->SetMostrarVazio(false);
  lstProgramas->SetTextoVazio("");
  lstProgramas->SetTabStop(false);
  lstProgramas->SetLayout(lcLista);
  lstProgramas->SetAlturaCard(52);
  lstProgramas->SetEspacamento(6);
  lstProgramas->SetMargem(0);
  lstProgramas->SetSelecao(msNenhuma);
  lstProgramas->SetMostrarMarcador(false);
  // One set of template controls serves every card: before each card is painted, this fills the
  // template with that card's item data.
  lstProgramas->OnPrepararCard = [this](TListaCardsC*, int AIndice, const TDadosCardC&) {
    lstProgramasPrepararCard(AIndice);
  };
}

// The card template: bound to each card before it is painted.
void TFPrincipal::CriarModeloDoCard() {
  icoPrograma = NovoControle<TIconeSoltoC>(this, lstProgramas->Modelo(), "icoPrograma");
  icoPrograma->SetBounds(10, 10, 32, 32);
  icoPrograma->SetIcone(icCubo);
  icoPrograma->SetCor(kMarinho);
  icoPrograma->SetFundo(fiQuadrado);
  icoPrograma->SetCorFundo(kTrilha);
  icoPrograma->SetLado(18);
  icoPrograma->SetRaioCanto(6);

  lblProduto = NovoControle<TRotuloC>(this, lstProgramas->Modelo(), "lblProduto");
  // 52 + 390 ends at 442, 10 pixels before the badge. The badge ends at 452 + 122 = 574, leaving
  // the same 10-pixel right margin as the icon's left one.
  lblProduto->SetBounds(52, 8, 390, 18);
  DefinirFonte(lblProduto->FonteRotulo(), 13, true, kTexto);
  lblProduto->SetCorTexto(kTexto);
  // The template's starting texts; lstProgramasPrepararCard overwrites the name, the version, the
  // badge and its colour and icon for each card.
  lblProduto->SetTexto("Orbanta Escritorio");

  lblVersao = NovoControle<TRotuloC>(this, lstProgramas->Modelo(), "lblVersao");
  lblVersao->SetBounds(52, 27, 390, 16);
  lblVersao->SetVariante(trAjuda);
  lblVersao->SetTexto("855 → 857 · 64 bits");

  bdgSituacao = NovoControle<TBadgeC>(this, lstProgramas->Modelo(), "bdgSituacao");
  bdgSituacao->SetBounds(452, 15, 122, 22);
  bdgSituacao->SetAlinhamento(acDireita);
  bdgSituacao->SetTexto("Na fila");
  bdgSituacao->SetCor(kCorNeutra);
  bdgSituacao->SetIcone(icRelogio);
}

void TFPrincipal::CriarComponentes() {
  cDownload = TComponente::Criar<TCDownload>(this);
  cDownload->SetName("cDownload");
  // FPasta is already set here, because CriarControles runs in the constructor body, after the
  // members are initialized.
  cDownload->SetPastaBase(FPasta);
  cDownload->SetOnIniciaDownload(
      [this](const std::string& ANome, std::int32_t ATamanho) { cDownloadIniciaDownload(ANome, ATamanho); });
  cDownload->SetOnRecebeDados([this](const std::string& ANome, std::int32_t AVelocidade, std::int64_t AProgresso) {
    cDownloadRecebeDados(ANome, AVelocidade, AProgresso);
  });
  cDownload->SetOnTerminarDownload([this](bool ACancelado, bool ASucesso, const std::string& AArquivo) {
    cDownloadTerminarDownload(ACancelado, ASucesso, AArquivo);
  });

  Timer1 = TComponente::Criar<TTemporizador>(this);
  Timer1->SetName("Timer1");
  Timer1->SetEnabled(false);
  // Disabled until FormShow. Its handler turns it off before calling CarregaArquivos, so the run
  // starts once, about two seconds after the window appears.
  Timer1->SetInterval(2000);
  Timer1->SetOnTimer([this](TTemporizador*) { Timer1Timer(); });

  tmrFinalizar = TComponente::Criar<TTemporizador>(this);
  tmrFinalizar->SetName("tmrFinalizar");
  tmrFinalizar->SetEnabled(false);
  // Enabled by Finalizar; each tick counts FSegundosParaFechar down by one.
  tmrFinalizar->SetInterval(1000);
  tmrFinalizar->SetOnTimer([this](TTemporizador*) { tmrFinalizarTimer(); });
}

void TFPrincipal::CarregarLogo() {
  const auto logo = ProcurarRecurso("LOGO_VARDEON");
  // A missing resource leaves the logo empty, with no error.
  if (!logo) return;
  // The bytes are copied as text of exactly size() bytes, so no terminator is needed.
  svgLogo->SetSvg(std::string(reinterpret_cast<const char*>(logo->data()), logo->size()));
}

// ---------------------------------------------------------------------------------------
// Cards

void TFPrincipal::AdicionarCard(TArquivoInfo* AArquivo, const std::string& AEstado, const std::string& AVersao,
                                TIconeC AIcone, TCor ACor) {
  TItemCardC* card = lstProgramas->Itens().Add();
  card->Chave = AArquivo->ProductName();
  card->Objeto = AArquivo;
  card->SetTexto(NomeDoPrograma(AArquivo));
  (*FCards)[AArquivo] = card;
  AtualizarCard(AArquivo, AEstado, AVersao, AIcone, ACor);
  DefinirQtdProgramas();
  // The newest card gets the focus, so the program being checked is the focused one.
  lstProgramas->SetIndiceFoco(card->Index());
}

void TFPrincipal::RemoverCard(TArquivoInfo* AArquivo) {
  const auto card = FCards->find(AArquivo);
  if (card == FCards->end()) return;
  TItemCardC* item = card->second;
  // The entry is erased before the item is freed, so the map never points at a freed card. A file
  // without a card is ignored.
  FCards->erase(card);
  item->Liberar();
  DefinirQtdProgramas();
}

void TFPrincipal::AtualizarCard(TArquivoInfo* AArquivo, const std::string& AEstado, const std::string& AVersao,
                                TIconeC AIcone, TCor ACor) {
  // Does nothing for a null file, or once FormDestroy has dropped FCards.
  if (!AArquivo || !FCards) return;
  const auto card = FCards->find(AArquivo);
  if (card == FCards->end()) return;
  // The version line goes to the subtext; the state, icon and colour feed the badge.
  card->second->SetSubtexto(AVersao);
  card->second->SetDetalhe(AEstado);
  card->second->SetIcone(AIcone);
  card->second->SetCor(ACor);
}

void TFPrincipal::DefinirTextoDoCard(TArquivoInfo* AArquivo, const std::string& ATexto) {
  const auto card = FCards->find(AArquivo);
  if (card != FCards->end()) card->second->SetTexto(ATexto);
}

void TFPrincipal::lstProgramasPrepararCard(int AIndice) {
  const TItemCardC* card = lstProgramas->Itens().Items(AIndice);
  // An index without an item returns early, leaving the template as the previous card left it.
  if (!card) return;
  lblProduto->SetTexto(card->Texto());
  lblVersao->SetTexto(card->Subtexto());
  bdgSituacao->SetTexto(card->Detalhe());
  bdgSituacao->SetCor(card->Cor());
  bdgSituacao->SetIcone(card->Icone());
  // The version line turns to the error colour only on failed cards, for example "ficou na 855 ·
  // <reason>".
  lblVersao->SetCorTexto(card->Cor() == CorErro() ? CorErro() : clDefault);
}

// This clears only the list's items. CarregaArquivos replaces FCards just before calling it.
void TFPrincipal::RemoverTodosOsCards() { lstProgramas->Itens().Clear(); }

void TFPrincipal::DefinirFoco(TArquivoInfo* AArquivo) {
  const auto card = FCards->find(AArquivo);
  if (card != FCards->end()) lstProgramas->SetIndiceFoco(card->second->Index());
}

// Segment 1 is the "Programas" one.
void TFPrincipal::DefinirQtdProgramas() { DefinirSegmento(1, std::to_string(lstProgramas->Quantidade())); }

// ---------------------------------------------------------------------------------------
// Progress, status bar and summary

void TFPrincipal::DefinirProgresso(std::int64_t AMaximo, std::int64_t AValor) {
  // CarregaArquivos and cDownloadIniciaDownload pass at least 1 as the maximum, so the bar never
  // gets a zero range.
  prgDownload->SetMaximo(double(AMaximo));
  prgDownload->SetValor(double(AValor));
}

void TFPrincipal::DefinirValorProgresso(std::int64_t AValor) { prgDownload->SetValor(double(AValor)); }

void TFPrincipal::DefinirSegmento(int AIndice, const std::string& AValor) {
  // An index with no segment is ignored.
  if (TItemStatusC* segmento = bsRodape->Segmentos().Items(AIndice)) segmento->SetValor(AValor);
}

void TFPrincipal::MostrarResumo(bool AAlerta) {
  // The animation is chosen before it is made visible below.
  aniResultado->SetPronta(AAlerta ? prAlerta : prSucesso);
  crgAndamento->SetAtivo(false);
  crgAndamento->SetVisible(false);
  // Hiding the bar uncovers lblFechando, which shares its area.
  prgDownload->SetVisible(false);
  aniResultado->SetVisible(true);
  lblFechando->SetVisible(true);
  tbTopo->SetBotoesJanela({bjFechar});
}

// Read from the palette at each call, never cached.
TCor TFPrincipal::CorAcento() { return Paleta.Acento; }
TCor TFPrincipal::CorSucesso() { return Paleta.Sucesso; }
TCor TFPrincipal::CorErro() { return Paleta.Erro; }

// Vardeon.Controles.Toolbar: the title bar and window buttons.
#include "controles/simples/Toolbar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "controles/base/CamposDados.h"
#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"
#include "plataforma/janelas/Formulario.h"

using namespace VardeonLocal;

// Any change of the pill's data re-lays out the bar (the pill's width may change) and repaints.
class TToolbarC::TLinkPillC : public TLigacaoDados {
public:
  // Keeps the bar so every data event can lay it out again; the link is owned by the bar.
  explicit TLinkPillC(TToolbarC* AT) : FBarra(AT) {}

protected:
  // Activation, a dataset change, a record change and scrolling all may change the pill's text and
  // width, so each re-lays out and repaints.
  void ActiveChanged(bool) override { FBarra->Mudou(true); }
  void DataSetChanged() override { FBarra->Mudou(true); }
  void RecordChanged() override { FBarra->Mudou(true); }
  void DataSetScrolled(int) override { FBarra->Mudou(true); }

private:
  TToolbarC* FBarra;
};

// The pill link is made in the initializer list, before any body code reads DataSource.
TToolbarC::TToolbarC(TComponente* ADono) : TControleJanelaC(ADono), FLinkPill(std::make_unique<TLinkPillC>(this)) {
  // Hovering the bar does not repaint it.
  SetRepintarNoHover(false);
  // The title font starts bold at the subtitle size; a change re-lays out because the title width
  // decides between one row and two.
  FFonteTitulo.Padrao(Paleta.Fonte, Paleta.TamanhoSubtitulo, clDefault, fsNegrito);
  FFonteTitulo.OnChange = [this](TFonte*) { Mudou(true); };
  FFontePill.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, clDefault, 0);
  FFontePill.OnChange = [this](TFonte*) { Mudou(true); };
  // Runs before the first paint so the window buttons take the right colour from the start.
  SincronizarCor();
  SetBounds(0, 0, 320, 34);
}

TToolbarC::~TToolbarC() {
  // Destruindo_ runs before the link is released, then the base destructor follows.
  Destruindo_();
  FLinkPill.reset();
}

// Children that ask for the colour behind them (the window buttons) read the bar's Color.
void TToolbarC::SincronizarCor() {
  // clNone uses the parent's colour; otherwise the effective colour, which turns clDefault into
  // the accent.
  if (FCorFundo == clNone)
    SetParentColor(true);
  else
    SetColor(CorDeFundoEfetiva());
}

// ============================================================================================
// Properties
// ============================================================================================
void TToolbarC::Mudou(bool AReposicionar) {
  // Only changes that alter sizes reposition; colour-only setters pass false and just repaint.
  if (AReposicionar) PosicionarBotoes();
  Invalidate();
}

void TToolbarC::SetTitulo(const std::string& AV) {
  if (AlterarPropriedade(FTitulo, AV)) Mudou(true);
}
void TToolbarC::NomeMudou(const std::string& AAntigo) {
  TControleJanelaC::NomeMudou(AAntigo);
  // SetTitulo(Name()) runs only when TextoSegueONome accepts the current title against the old
  // name.
  if (TextoSegueONome(*this, FTitulo, AAntigo)) SetTitulo(Name());
}

void TToolbarC::SetIconeTitulo(TIconeC AV) {
  if (AlterarPropriedade(FIconeTitulo, AV)) Mudou(true);
}
void TToolbarC::SetCorFundoIcone(TCor AV) {
  if (AlterarPropriedade(FCorFundoIcone, AV)) Mudou(false);
}
void TToolbarC::SetLadoIconeTitulo(int AV) {
  if (AlterarPropriedade(FLadoIconeTitulo, AV)) Mudou(true);
}
void TToolbarC::SetTextoPill(const std::string& AV) {
  if (AlterarPropriedade(FTextoPill, AV)) Mudou(true);
}
void TToolbarC::SetMostrarPill(bool AV) {
  if (AlterarPropriedade(FMostrarPill, AV)) Mudou(true);
}
void TToolbarC::SetCorPill(TCor AV) {
  if (AlterarPropriedade(FCorPill, AV)) Mudou(false);
}
void TToolbarC::SetCorTextoPill(TCor AV) {
  if (AlterarPropriedade(FCorTextoPill, AV)) Mudou(false);
}
void TToolbarC::SetNegritoPill(bool AV) {
  if (AlterarPropriedade(FNegritoPill, AV)) Mudou(true);
}
void TToolbarC::SetAlturaPill(int AV) {
  if (AlterarPropriedade(FAlturaPill, AV)) Mudou(true);
}
void TToolbarC::SetRecuoPill(int AV) {
  if (AlterarPropriedade(FRecuoPill, AV)) Mudou(true);
}
void TToolbarC::SetVaoPill(int AV) {
  if (AlterarPropriedade(FVaoPill, AV)) Mudou(true);
}
void TToolbarC::SetCorFundo(TCor AV) {
  if (!AlterarPropriedade(FCorFundo, AV)) return;
  SincronizarCor();
  Mudou(false);
}
void TToolbarC::SetAlturaLinhaTitulo(int AV) {
  if (AlterarPropriedade(FAlturaLinhaTitulo, AV)) Mudou(true);
}
void TToolbarC::SetLayoutLivre(bool AV) {
  if (AlterarPropriedade(FLayoutLivre, AV)) Mudou(true);
}
TFonteDados* TToolbarC::DataSource() const { return FLinkPill->DataSource(); }
void TToolbarC::SetDataSource(TFonteDados* AV) {
  // The same source changes nothing and skips the re-layout.
  if (AV == FLinkPill->DataSource()) return;
  FLinkPill->SetDataSource(AV);
  Mudou(true);
}
void TToolbarC::SetCampoPill(const std::string& AV) {
  if (AlterarPropriedade(FCampoPill, AV)) Mudou(true);
}
void TToolbarC::SetCampoCorPill(const std::string& AV) {
  if (AlterarPropriedade(FCampoCorPill, AV)) Mudou(false);
}

std::string TToolbarC::TextoPillEfetivo() const {
  // The field's text is used only while the link is active and the field is found; an empty value
  // still wins and hides the pill.
  TCampo* campo = FLinkPill->Active() ? CampoDe(FLinkPill->DataSource(), FCampoPill) : nullptr;
  return campo ? campo->AsString() : FTextoPill;
}

TCor TToolbarC::CorPillEfetiva() const {
  // Field text CorDeTexto cannot read gives clDefault and falls back to CorPill.
  const TCor doCampo = CorDeTexto(TextoDeCampo(FLinkPill->DataSource(), FCampoCorPill), clDefault);
  return doCampo != clDefault ? doCampo : FCorPill;
}
void TToolbarC::SetCorTitulo(TCor AV) {
  if (AlterarPropriedade(FCorTitulo, AV)) Mudou(true);
}
void TToolbarC::SetRecuo(int AV) {
  if (AlterarPropriedade(FRecuo, AV)) Mudou(true);
}
void TToolbarC::SetRecuoDireito(int AV) {
  if (AlterarPropriedade(FRecuoDireito, AV)) Mudou(true);
}
void TToolbarC::SetEspacoBotoes(int AV) {
  if (AlterarPropriedade(FEspacoBotoes, AV)) Mudou(true);
}

void TToolbarC::SetEspacoJanela(int AV) {
  // Negative values are ignored; 0 leaves the size automatic, as DimensionarBotoes reads values
  // below 1.
  if (AV >= 0 && AlterarPropriedade(FEspacoJanela, AV)) Mudou(true);
}

void TToolbarC::SetLarguraBotaoJanela(int AV) {
  if (AV >= 0 && AlterarPropriedade(FLarguraBotaoJanela, AV)) Mudou(true);
}

void TToolbarC::SetEstiloBotaoJanela(TEstiloBotaoC AV) {
  if (AlterarPropriedade(FEstiloBotaoJanela, AV)) Mudou(true);
}

void TToolbarC::SetCorBotaoJanela(TCor AV) {
  if (AlterarPropriedade(FCorBotaoJanela, AV)) Mudou(true);
}

void TToolbarC::SetBotoesJanela(TBotoesJanelaC AV) {
  // The button set is rebuilt, which ends with a re-layout.
  if (AlterarPropriedade(FBotoesJanela, AV)) MontarBotoesJanela();
}

// ============================================================================================
// Window buttons and layout
// ============================================================================================
TBotaoC* TToolbarC::CriarBotao(TIconeC AIcone, TBotaoJanelaC ABotao) {
  // Owned and parented by the bar; the click passes which window button it is.
  auto* b = TComponente::Criar<TBotaoC>(this);
  b->SetIcone(AIcone);
  b->SetEscalaIcone(1.2);
  b->OnClick = [this, ABotao](TControle*) { ClicarBotaoJanela(ABotao); };
  b->SetParent(this);
  return b;
}

void TToolbarC::LiberarBotao(TBotaoC*& AB) {
  if (!AB) return;
  TBotaoC* velho = AB;
  // The field is cleared before the button is freed, so anything run while it goes never reaches
  // it through the field.
  AB = nullptr;
  velho->Liberar();
}

void TToolbarC::MontarBotoesJanela() {
  // FMontando also makes the control-inserted message skip its re-layout for each button created
  // here.
  if (FMontando || Destruindo()) return;
  FMontando = true;
  const bool algum = !FBotoesJanela.Vazio();
  // The spacer exists only while at least one window button is wanted.
  if (algum && !FEspaco) {
    FEspaco = TComponente::Criar<TEspacoToolbarC>(this);
    FEspaco->SetBounds(0, 0, 24, 24);
    FEspaco->SetParent(this);
  } else if (!algum && FEspaco) {
    TEspacoToolbarC* e = FEspaco;
    FEspaco = nullptr;
    e->Liberar();
  }
  // Creates a wanted button that is missing, frees one no longer wanted, and leaves an existing
  // wanted one untouched.
  auto montar = [&](TBotaoC*& AB, TBotaoJanelaC AQual, TIconeC AIcone) {
    if (FBotoesJanela.Contem(AQual) && !AB)
      AB = CriarBotao(AIcone, AQual);
    else if (!FBotoesJanela.Contem(AQual))
      LiberarBotao(AB);
  };
  montar(FBtnMinimizar, bjMinimizar, icMenos);
  montar(FBtnMaximizar, bjMaximizar, icQuadrado);
  montar(FBtnFechar, bjFechar, icX);
  // Brought to front in this order, after any other child, so PosicionarBotoes' reverse walk keeps
  // them at the right edge.
  for (TControle* c : {static_cast<TControle*>(FEspaco), static_cast<TControle*>(FBtnMinimizar),
                       static_cast<TControle*>(FBtnMaximizar), static_cast<TControle*>(FBtnFechar)})
    if (c) BringToFront(c);
  FMontando = false;
  // Runs after FMontando is cleared, so the layout is not skipped.
  Mudou(true);
}

void TToolbarC::DimensionarBotoes() {
  // The band height less 8 scaled pixels, at least 18 scaled: a 34-pixel band at scale 1 gives 26.
  const int altura = std::max(Escala(18), FaixaDosBotoes().Height() - Escala(8));
  // Below 1 the button is square.
  const int largura = FLarguraBotaoJanela >= 1 ? FLarguraBotaoJanela : altura;
  const TCor acento = FCorBotaoJanela != clDefault ? FCorBotaoJanela
                      : FCorTitulo != clDefault    ? FCorTitulo
                                                   : Paleta.SobreAcento;
  for (TBotaoC* b : {FBtnMinimizar, FBtnMaximizar, FBtnFechar}) {
    if (!b) continue;
    b->SetEstilo(FEstiloBotaoJanela);
    b->SetCorAcento(acento);
    // Only the size changes; PosicionarBotoes sets the position.
    b->SetBounds(b->Left(), b->Top(), largura, altura);
  }
  if (FEspaco)
    FEspaco->SetBounds(FEspaco->Left(), FEspaco->Top(), FEspacoJanela >= 1 ? FEspacoJanela : Escala(24), altura);
}

int TToolbarC::GetLarguraOcupadaPorBotoes() const {
  int largura = 0, visiveis = 0;
  for (TControle* c : Controls())
    if (c->Visible()) largura += c->Width() + FEspacoBotoes, ++visiveis;
  if (visiveis == 0) return 0;
  return largura - FEspacoBotoes + (FRecuoDireito >= 0 ? FRecuoDireito : FRecuo);
}

int TToolbarC::AlturaNecessaria() const {
  // Two rows: button height plus the title row plus 6 scaled; one row: button height plus 8
  // scaled.
  return FDuasLinhas ? Paleta.AlturaBotao() + FAlturaLinhaTitulo + Escala(6) : Paleta.AlturaBotao() + Escala(8);
}

TRetangulo TToolbarC::FaixaDosBotoes() const {
  if (!FDuasLinhas) return ClientRect();
  // With two rows the buttons use the area below the title row, whose height is capped at the
  // bar's.
  return {0, std::min(FAlturaLinhaTitulo, Height()), Width(), Height()};
}

int TToolbarC::AssinaturaDosFilhos() const {
  const auto& filhos = Controls();
  int valor = int(filhos.size());
  for (size_t i = 0; i < filhos.size(); ++i) {
    const auto identidade = reinterpret_cast<std::uintptr_t>(filhos[i]);
    // Mixes the count, each child's address and its position with wrap-around unsigned arithmetic,
    // so an added, removed or reordered child usually changes the value.
    valor = int(unsigned(valor) * 31u + unsigned(identidade ^ (i + 1)));
  }
  return valor;
}

void TToolbarC::GarantirPosicionamento() {
  // Paint calls this, so children changed without a message are laid out before drawing.
  if (AssinaturaDosFilhos() != FAssinaturaFilhos) PosicionarBotoes();
}

void TToolbarC::FonteDaPill(TFonte& AF) const {
  // A changed pill font is kept, with bold only added; otherwise the theme face at the scaled body
  // size, bold set or cleared.
  if (FFontePill.Tocada()) {
    AF.Assign(FFontePill);
    if (FNegritoPill) AF.SetStyle(TEstiloFonte(AF.Style() | fsNegrito));
    return;
  }
  AF.SetName(Paleta.Fonte);
  AF.SetHeight(AlturaDePontos(Escala(Paleta.TamanhoTexto)));
  AF.SetStyle(FNegritoPill ? fsNegrito : 0);
}

int TToolbarC::LarguraNecessariaDoTitulo() {
  TCanvas& c = CanvasDeMedida();
  c.Font().Assign(FFonteTitulo);
  // Title, icon, left inset and the gap before the pill (VaoPill, or Recuo when negative); the gap
  // counts even with no pill.
  int largura = LarguraTexto(c, FTitulo) + LarguraIconeTitulo() + FRecuo + (FVaoPill >= 0 ? FVaoPill : FRecuo);
  const std::string pill = TextoPillEfetivo();
  if (FMostrarPill && !pill.empty()) {
    FonteDaPill(c.Font());
    // Padding is 16 scaled pixels when RecuoPill is negative, else twice it; the right inset
    // follows the pill.
    largura += LarguraTexto(c, pill) + (FRecuoPill < 0 ? Escala(16) : 2 * FRecuoPill) +
               (FRecuoDireito >= 0 ? FRecuoDireito : FRecuo);
  }
  return largura;
}

void TToolbarC::PosicionarBotoes() {
  // Skipped while already positioning, loading, destroying, or when the children are placed
  // freely.
  if (FPosicionando || Carregando() || Destruindo() || FLayoutLivre) return;
  FPosicionando = true;
  DimensionarBotoes();
  const int ocupada = GetLarguraOcupadaPorBotoes();
  // Two rows when there are buttons and the width cannot hold them with the title: width 300,
  // buttons 64, title 260 gives two rows.
  const bool duas = ocupada > 0 && Width() < ocupada + LarguraNecessariaDoTitulo();
  if (duas != FDuasLinhas) {
    FDuasLinhas = duas;
    // The band height changed with the row count, and button heights depend on it.
    DimensionarBotoes();
    Invalidate();
  }
  const TRetangulo faixa = FaixaDosBotoes();
  int x = Width() - (FRecuoDireito >= 0 ? FRecuoDireito : FRecuo);
  // Each visible control is right-aligned at x, centred in the band, then x moves left by its
  // width and the gap.
  auto colocar = [&](TControle* AC) {
    if (!AC || !AC->Visible()) return;
    AC->SetBounds(x - AC->Width(), faixa.Top + (faixa.Height() - AC->Height()) / 2, AC->Width(), AC->Height());
    x -= AC->Width() + FEspacoBotoes;
  };
  // Close is rightmost, then maximize, minimize and the spacer; the other children follow from the
  // last to the first.
  colocar(FBtnFechar);
  colocar(FBtnMaximizar);
  colocar(FBtnMinimizar);
  colocar(FEspaco);
  const auto& filhos = Controls();
  for (auto it = filhos.rbegin(); it != filhos.rend(); ++it) {
    TControle* c = *it;
    if (c == FBtnFechar || c == FBtnMaximizar || c == FBtnMinimizar || c == FEspaco) continue;
    colocar(c);
  }
  // Stored so GarantirPosicionamento can tell whether the children changed since.
  FAssinaturaFilhos = AssinaturaDosFilhos();
  FPosicionando = false;
}

void TToolbarC::Resize() {
  TControleJanelaC::Resize();
  PosicionarBotoes();
}

void TToolbarC::Realign() {
  TControleJanelaC::Realign();
  PosicionarBotoes();
}

void TToolbarC::Padrao(TMensagem& AM) {
  TControleJanelaC::Padrao(AM);
  if (AM.Id == mgControleInserido && !FMontando && !Destruindo()) {
    // Another control came in: the window buttons stay in front and everything is re-laid.
    for (TControle* c : {static_cast<TControle*>(FEspaco), static_cast<TControle*>(FBtnMinimizar),
                         static_cast<TControle*>(FBtnMaximizar), static_cast<TControle*>(FBtnFechar)})
      if (c) BringToFront(c);
    PosicionarBotoes();
  } else if (AM.Id == mgControleRemovido && !Destruindo()) {
    PosicionarBotoes();
  }
}

void TToolbarC::SetSombraJanela(bool AV) {
  if (AlterarPropriedade(FSombraJanela, AV)) PedirSombra();
}

void TToolbarC::PedirSombra() {
  const TFormulario* f = Formulario();
  // Nothing is queued without a form, when its shadow already matches, while destroying, or while
  // a request is pending.
  if (!f || f->SombraJanela() == FSombraJanela || Destruindo() || FSombraPendente) return;
  // Handed to the bar's own handle: dropped if the bar is gone by then.
  FSombraPendente = Laco().Enfileirar(
      [this] {
        // Cleared first, so a change made while this runs can queue again.
        FSombraPendente = false;
        if (TFormulario* alvo = Formulario(); alvo && !Destruindo()) alvo->SetSombraJanela(FSombraJanela);
      },
      Handle());
}

void TToolbarC::ProcessarMensagem(TMensagem& AM) {
  if (AM.Id == mgMostrandoMudou) PedirSombra();  // a new form, or the same one shown
  if (AM.Id != mgApagarFundo) {
    TControleJanelaC::ProcessarMensagem(AM);
    return;
  }
  // The paint covers the client area. A bar that grew since its last paint shows the old pixels
  // where the buttons were until then: from the end of the title on, the background goes in now.
  AM.Resultado = 1;
  TCanvas* c = TMgApagarFundo::Canvas(AM);
  const TRetangulo r = ClientRect();
  // When the last paint already covered the whole client area, nothing needs filling.
  if (!c || (FAreaPintada.Right >= r.Right && FAreaPintada.Bottom >= r.Bottom)) return;
  const TCor fundo = CorDeFundoEfetiva();
  // From the title's end, clamped into the client area, to the right edge: the strip where the
  // buttons were.
  c->Preencher({std::clamp(LarguraNecessariaDoTitulo(), r.Left, r.Right), r.Top, r.Right, r.Bottom}, fundo);
  // A bar that grew taller also gets its new bottom strip filled.
  if (FAreaPintada.Bottom < r.Bottom)
    c->Preencher({r.Left, std::max(FAreaPintada.Bottom, r.Top), r.Right, r.Bottom}, fundo);
}

void TToolbarC::ClicarBotaoJanela(TBotaoJanelaC ABotao) {
  // The handler always runs; the automatic window action only when AcaoAutomatica is set.
  if (OnBotaoJanela) OnBotaoJanela(this, ABotao);
  if (!FAcaoAutomatica) return;
  TFormulario* f = Formulario();
  if (!f) return;
  switch (ABotao) {
    case bjMinimizar:
      f->SetWindowState(wsMinimized);
      break;
    case bjMaximizar:
      AlternarMaximizado();
      break;
    case bjFechar:
      f->Close();
      break;
  }
}

void TToolbarC::AlternarMaximizado() {
  TFormulario* f = Formulario();
  if (!f) return;
  const bool maximizar = f->WindowState() != wsMaximized;
  f->SetWindowState(maximizar ? wsMaximized : wsNormal);
  // The icon follows the state read after the call, so it matches what the form really did.
  if (FBtnMaximizar) FBtnMaximizar->SetIcone(f->WindowState() == wsMaximized ? icRestaurar : icQuadrado);
}

// ============================================================================================
// Dragging the window
// ============================================================================================
void TToolbarC::MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  TControleJanelaC::MouseDown(AB, AS, AX, AY);
  // A double click toggles maximizing and cancels any pending drag.
  if (AB == mbLeft && (AS & ssDouble) && FDuploCliqueMaximiza) {
    FArrastoPendente = false;
    AlternarMaximizado();
    return;
  }
  // A single left press arms a drag; the move starts only past the threshold.
  if (AB == mbLeft && FArrastaJanela && !(AS & ssDouble)) {
    FArrastoPendente = true;
    FOrigemArrasto = {AX, AY};
  }
}

void TToolbarC::MouseMove(TShiftState AS, int AX, int AY) {
  TControleJanelaC::MouseMove(AS, AX, AY);
  if (!FArrastoPendente) return;
  // A move without the left button cancels the pending drag.
  if (!(AS & ssLeft)) {
    FArrastoPendente = false;
    return;
  }
  const int limiar = Paleta.LimiarArraste;
  // Both axes must stay under the threshold to wait: with 4, a move of 3 and 3 waits, 4 and 0
  // starts the move.
  if (std::abs(AX - FOrigemArrasto.X) < limiar && std::abs(AY - FOrigemArrasto.Y) < limiar) return;
  FArrastoPendente = false;
  // Capture is released before the system window move takes over the mouse.
  SetMouseCapture(false);
  if (TFormulario* f = Formulario()) f->IniciarMovimentoSistema(htTitulo);
}

void TToolbarC::MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  FArrastoPendente = false;
  TControleJanelaC::MouseUp(AB, AS, AX, AY);
}

// ============================================================================================
// Painting
// ============================================================================================
int TToolbarC::LarguraIconeTitulo() const {
  if (FIconeTitulo == icNenhum) return 0;
  // The icon side, 22 scaled pixels when automatic, plus an 8-pixel gap.
  return (FLadoIconeTitulo > 0 ? FLadoIconeTitulo : Escala(22)) + Escala(8);
}

TCor TToolbarC::CorDeFundoEfetiva() const {
  // clDefault is the theme accent; clNone the parent's colour, or the surface colour without a
  // parent.
  if (FCorFundo == clDefault) return Paleta.Acento;
  if (FCorFundo == clNone) return Parent() ? Parent()->Color() : Paleta.Superficie;
  return FCorFundo;
}

void TToolbarC::Paint() {
  GarantirPosicionamento();
  TCanvas& c = Canvas();
  const TCor fundo = CorDeFundoEfetiva();
  c.Preencher(ClientRect(), fundo);
  // Recorded for the background-erase step, which fills only what this paint did not cover.
  FAreaPintada = ClientRect();
  c.Brush().Color = fundo;
  const TCor t = OuPadrao(FCorTitulo, Paleta.SobreAcento);
  // The title row: its own height with two rows, else the whole bar.
  const int L = FDuasLinhas ? std::min(FAlturaLinhaTitulo, Height()) : Height();
  const int direita = Width() - (FRecuoDireito >= 0 ? FRecuoDireito : FRecuo);
  int x = FRecuo;
  // A clNone title colour hides the icon, though LarguraIconeTitulo still reserves its space.
  if (FIconeTitulo != icNenhum && t != clNone) {
    const bool automatico = FLadoIconeTitulo <= 0;
    const int s = automatico ? Escala(22) : FLadoIconeTitulo;
    const TRetangulo q = TRetangulo::DeTamanho(x, (L - s) / 2, s, s);
    if (FCorFundoIcone != clNone)
      RetanguloArredondado(c, q, automatico ? Escala(5) : std::lround(s * 5.0 / 22), 0, clNone, FCorFundoIcone);
    if (automatico)
      DesenharIcone(c, FIconeTitulo, q.Inflado(-Escala(3), -Escala(3)), 1, t);
    else
      DesenharIconeNoQuadro(c, FIconeTitulo, q, 0, 1.1333333, t);
  }
  x += LarguraIconeTitulo();
  c.Font().Assign(FFonteTitulo);
  c.Font().SetColor(t);
  const int hTitulo = c.TextHeight("Ag");
  const int larguraTitulo = LarguraTexto(c, FTitulo);
  if (t != clNone)
    EscreverTexto(c, FTitulo, {x, (L - hTitulo + 1) / 2, direita, (L - hTitulo + 1) / 2 + hTitulo}, dtCentroVertical);
  const std::string textoPill = TextoPillEfetivo();
  if (!FMostrarPill || textoPill.empty()) return;
  FonteDaPill(c.Font());
  const int hPill = FAlturaPill > 0 ? FAlturaPill : Escala(18);
  const int recuo = FRecuoPill < 0 ? Escala(16) : 2 * FRecuoPill;
  const int larguraPill = LarguraTexto(c, textoPill) + recuo;
  x += larguraTitulo + (FVaoPill >= 0 ? FVaoPill : FRecuo);
  if (x + larguraPill > direita) return;  // the pill is left out, never elided
  const TRetangulo pill = TRetangulo::DeTamanho(x, (L - hPill) / 2, larguraPill, hPill);
  // A radius of half the height makes the pill a capsule.
  RetanguloArredondado(c, pill, hPill / 2.0, 0, clNone, OuPadrao(CorPillEfetiva(), Paleta.AcentoPill));
  const TCor corTexto = OuPadrao(FCorTextoPill, Paleta.AcentoClaro);
  // A clNone text colour leaves the pill without text.
  if (corTexto == clNone) return;
  c.Font().SetColor(corTexto);
  const int hTexto = c.TextHeight("Ag");
  const TRetangulo caixaTexto{pill.Left, (L - hTexto + 1) / 2, pill.Right, (L - hTexto + 1) / 2 + hTexto};
  EscreverTexto(c, textoPill, caixaTexto, dtCentro | dtCentroVertical);
}

void TToolbarC::EscalarMedidas(int AM, int AD) {
  // Pixel measures scale with the control, then both fonts; the layout is redone at the new sizes.
  for (int* v : {&FRecuo, &FEspacoBotoes, &FAlturaLinhaTitulo, &FEspacoJanela, &FLarguraBotaoJanela, &FAlturaPill,
                 &FRecuoPill, &FVaoPill, &FLadoIconeTitulo, &FRecuoDireito})
    EscalarValor(*v, AM, AD);
  EscalarFonte(FFonteTitulo, AM, AD);
  EscalarFonte(FFontePill, AM, AD);
  PosicionarBotoes();
  Invalidate();
}

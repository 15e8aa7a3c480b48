/*
 * Lays out, hit-tests and paints a grid or a single column of same-sized cards, one per item in
 * FItens, scrolled vertically by FPosicao, which is kept in content coordinates. Layout setters
 * and item changes go through Recarregar, which clamps the scroll, sizes the hidden template card
 * to the first card's rectangle and repaints. Paint works out which rows touch the visible band
 * and calls PintarCard for each card in them. PintarCard draws the card base, then either replays
 * the template's children after PrepararCard binds them to that card, or draws the built-in text
 * and icon layout. Hover follows MouseMove, and Click hit-tests the point stored by MouseUp to set
 * focus, update marks and raise OnCardClick.
 */
#include "src/controles/Vardeon.Controles.ListaCards.h"

#include <algorithm>
#include <cctype>

#include "src/controles/Vardeon.Controles.Pintura.h"

using namespace VardeonLocal;

namespace {
// Each byte is cast to unsigned char before std::tolower, because a negative char value is
// undefined for that function. Non-ASCII bytes are otherwise left as they are.
std::string Minusculas(std::string s) {
  for (auto& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}
}  // namespace

// The template card is hidden, so it never paints itself as a child; cards show it only through
// PintarReplica in PintarCard.
TListaCardsC::TListaCardsC(TComponente* dono) : TListaDeCardsAncestralC(dono), FItens(this) {
  FModelo = TComponente::Criar<TPainelCardC>(this);
  FModelo->SetVisible(false);
  FModelo->SetParent(this);
  SetBounds(0, 0, 400, 260);
}

// Once Destruindo() reports true, InserirControle stops moving controls into the template and
// Recarregar returns before touching geometry.
TListaCardsC::~TListaCardsC() { Destruindo_(); }

void TListaCardsC::InserirControle(TControle* c) {
  // The constructor's FModelo->SetParent(this) also comes through here, which is why the template
  // is excluded from being moved into itself.
  TListaDeCardsAncestralC::InserirControle(c);
  // Controls placed on the list belong on its template card.
  if (FModelo && c != FModelo && !Destruindo()) c->SetParent(FModelo);
}

// ============================================================================================
// Properties
// ============================================================================================
#define VARDEON_LAYOUT(Nome, Campo, Minimo)  \
  void TListaCardsC::Set##Nome(int v) {      \
    if (v < Minimo || v == Campo) return;    \
    Campo = v;                               \
    Recarregar();                            \
  }
// Values below the minimum or equal to the current one are ignored. For EspacoVertical and Margem,
// -1 means "use Espacamento", and for ColunasFixas, 0 means columns are worked out from the width.
// Any accepted change recomputes the geometry.
VARDEON_LAYOUT(LarguraCard, FLarguraCard, 20)
VARDEON_LAYOUT(AlturaCard, FAlturaCard, 20)
VARDEON_LAYOUT(Espacamento, FEspacamento, 0)
VARDEON_LAYOUT(EspacoVertical, FEspacoVertical, -1)
VARDEON_LAYOUT(Margem, FMargem, -1)
VARDEON_LAYOUT(ColunasFixas, FColunasFixas, 0)
#undef VARDEON_LAYOUT

#define VARDEON_LOOK(Nome, Tipo, Campo)     \
  void TListaCardsC::Set##Nome(Tipo v) {    \
    if (v == Campo) return;                 \
    Campo = v;                              \
    FIndicePreparado = -1;                  \
    Invalidate();                           \
  }
VARDEON_LOOK(FundoTransparente, bool, FFundoTransparente)
VARDEON_LOOK(MostrarVazio, bool, FMostrarVazio)
VARDEON_LOOK(TextoVazio, const std::string&, FTextoVazio)
VARDEON_LOOK(BordaCard, bool, FBordaCard)
VARDEON_LOOK(CorBordaCard, TCor, FCorBordaCard)
VARDEON_LOOK(CorCardRealcado, TCor, FCorCardRealcado)
VARDEON_LOOK(RealcarCorrente, bool, FRealcarCorrente)
VARDEON_LOOK(MostrarMarcador, bool, FMostrarMarcador)
#undef VARDEON_LOOK

void TListaCardsC::SetLayout(TLayoutCardsC v) {
  // Layout changes the column count and card width, so this needs Recarregar, whereas appearance
  // setters only repaint.
  if (v == FLayout) return;
  FLayout = v;
  Recarregar();
}

void TListaCardsC::SetRaioCanto(int v) {
  // -1 picks the theme's field radius through RaioEfetivo. The radius does not change the
  // geometry, so a repaint is enough.
  if (v < -1 || v == FRaioCanto) return;
  FRaioCanto = v;
  Invalidate();
}

void TListaCardsC::SetSelecao(TModoSelecaoC v) {
  if (v == FSelecao) return;
  FSelecao = v;
  // Switching to single selection keeps a lone mark. When two or more cards are marked, all marks
  // are cleared rather than choosing one to keep.
  if (v == msUnica) {
    int marcados = 0;
    for (int i = 0; i < Quantidade(); ++i) marcados += FItens[i]->Marcado();
    if (marcados > 1) {
      FItens.BeginUpdate();
      for (int i = 0; i < Quantidade(); ++i) FItens[i]->SetMarcado(false);
      FItens.EndUpdate();
    }
  }
  Invalidate();
}

// ============================================================================================
// Focus
// ============================================================================================
void TListaCardsC::SetIndiceFoco(int v) {
  if (v == FIndiceFoco || v < -1 || v >= Quantidade()) return;
  FIndiceFoco = v;
  // For v == -1, RetanguloDoCard returns an empty rectangle, so clearing focus never scrolls.
  TrazerParaVista(v);
  Invalidate();
}

bool TListaCardsC::FocarPorIndice(int indice) {
  if (indice < 0 || indice >= Quantidade()) return false;
  // SetIndiceFoco returns early when the index is already focused, so TrazerParaVista is called
  // again here to make sure the card is still scrolled into view.
  SetIndiceFoco(indice);
  TrazerParaVista(indice);
  return true;
}

bool TListaCardsC::FocarPorChave(const std::string& chave) {
  // Keys are compared case-insensitively, and with duplicate keys the first matching card wins.
  const int i = IndiceDeChave(chave);
  return i >= 0 && FocarPorIndice(i);
}

bool TListaCardsC::FocarPorObjeto(const void* objeto) {
  const int i = IndiceDeObjeto(objeto);
  return i >= 0 && FocarPorIndice(i);
}

// ============================================================================================
// Queries
// ============================================================================================
TDadosCardC TListaCardsC::DadosDe(int indice) const {
  // Indice and SobMouse are filled in before the item lookup, so an index with no item still
  // yields data with those two fields set.
  TDadosCardC d;
  d.Indice = indice;
  d.SobMouse = indice == FIndiceSobMouse;
  const TItemCardC* it = FItens[indice];
  if (!it) return d;
  d.Texto = it->Texto(), d.Subtexto = it->Subtexto(), d.Detalhe = it->Detalhe(), d.Valor = it->Valor();
  d.Cor = it->Cor(), d.CorFundo = it->CorFundo(), d.Icone = it->Icone(), d.Marcado = it->Marcado();
  d.Habilitado = it->Habilitado(), d.Chave = it->Chave;
  return d;
}

std::string TListaCardsC::ChaveDe(int indice) const {
  const TItemCardC* it = FItens[indice];
  return it ? it->Chave : std::string();
}

int TListaCardsC::IndiceDeChave(const std::string& chave) const {
  const std::string k = Minusculas(chave);
  for (int i = 0; i < Quantidade(); ++i)
    if (Minusculas(FItens[i]->Chave) == k) return i;
  return -1;
}

int TListaCardsC::IndiceDeObjeto(const void* objeto) const {
  // A null pointer never matches, even when some items have a null Objeto.
  if (!objeto) return -1;
  for (int i = 0; i < Quantidade(); ++i)
    if (FItens[i]->Objeto == objeto) return i;
  return -1;
}

void* TListaCardsC::ObjetoDe(int indice) const {
  const TItemCardC* it = FItens[indice];
  return it ? it->Objeto : nullptr;
}

bool TListaCardsC::EstaMarcado(int indice) const {
  const TItemCardC* it = FItens[indice];
  return it && it->Marcado();
}

// ============================================================================================
// Geometry
// ============================================================================================
int TListaCardsC::MargemEfetiva() const { return FMargem >= 0 ? FMargem : FEspacamento; }
// With the defaults (Espacamento 10, EspacoVertical -1), the row gap comes out as 10.
int TListaCardsC::EspacoVerticalEfetivo() const { return FEspacoVertical >= 0 ? FEspacoVertical : FEspacamento; }

int TListaCardsC::Colunas() const {
  if (FLayout == lcLista) return 1;
  if (FColunasFixas > 0) return FColunasFixas;
  if (FLarguraCard + FEspacamento <= 0) return 1;
  const int interna = std::max(40, ClientWidth() - 2 * MargemEfetiva());
  // One extra spacing is added to the numerator because K cards need only K-1 gaps. For example, a
  // width of 400 with margin 10 gives an inner width of 380, and (380+10)/(180+10) = 2 columns.
  // The inner width never drops below 40.
  return std::max(1, (interna + FEspacamento) / (FLarguraCard + FEspacamento));
}

int TListaCardsC::LarguraDoCard() const {
  // FIXME: no scroll bar takes room yet, so the usable width is the client width.
  const int K = Colunas();
  const int interna = std::max(40, ClientWidth() - 2 * MargemEfetiva());
  // List mode and fixed-column mode stretch cards to fill the inner width. For example, with K=1
  // the card is 380 wide, and with K=3 it is (380-20)/3 = 120. The automatic grid keeps
  // FLarguraCard and leaves any extra space on the right.
  if (FLayout == lcLista || FColunasFixas > 0) return std::max(1, (interna - (K - 1) * FEspacamento) / K);
  return std::max(1, FLarguraCard);
}

TRetangulo TListaCardsC::RetanguloDoCard(int indice) const {
  if (indice < 0) return {};
  const int K = Colunas(), M = MargemEfetiva(), G = EspacoVerticalEfetivo();
  const int CW = LarguraDoCard(), CH = FAlturaCard;
  // Cards fill row by row. For example, with K=2, index 5 lands in column 1 of row 2, so left is M
  // + (CW+10) and top is M + 2*(76+G).
  const int esquerda = M + (indice % K) * (CW + FEspacamento);
  const int topo = M + (indice / K) * (CH + G);
  return {esquerda, topo, esquerda + CW, topo + CH};
}

int TListaCardsC::AlturaDoConteudo() const {
  const int N = Quantidade(), M = MargemEfetiva();
  if (N == 0) return 2 * M;
  // R is the row count, rounded up. For example, N=5 and K=2 give R=3, so the height is 20 + 3*76
  // + 2*10 = 268 when the margin and gaps are 10.
  const int K = Colunas(), R = (N + K - 1) / K;
  return 2 * M + R * FAlturaCard + std::max(0, R - 1) * EspacoVerticalEfetivo();
}

int TListaCardsC::CardNoPonto(TPonto p) const {
  const int N = Quantidade(), M = MargemEfetiva(), K = Colunas();
  const int passoY = FAlturaCard + EspacoVerticalEfetivo(), passoX = LarguraDoCard() + FEspacamento;
  // Points above or left of the margin are rejected here, because integer division truncates
  // toward zero and would otherwise map small negative offsets onto row 0 or column 0.
  if (N == 0 || p.X < M || p.Y < M || passoY <= 0 || passoX <= 0) return -1;
  const int linha = (p.Y - M) / passoY, coluna = (p.X - M) / passoX;
  const int i = coluna + K * linha;
  if (coluna >= K || i >= N) return -1;
  // The division finds only the cell whose step also covers the trailing gap, so this containment
  // test turns clicks in a gap into -1.
  return RetanguloDoCard(i).Contem(p) ? i : -1;
}

void TListaCardsC::SetPosicaoRolagem(int v) {
  // The clamp range is [0, content height - client height]. When the content is shorter than the
  // window, the upper bound is 0, so the scroll is reset to the top.
  v = std::clamp(v, 0, std::max(0, AlturaDoConteudo() - ClientHeight()));
  if (v == FPosicao) return;
  FPosicao = v;
  Invalidate();
}

void TListaCardsC::TrazerParaVista(int indice) {
  const TRetangulo r = RetanguloDoCard(indice);
  if (r.Vazio()) return;
  const int M = MargemEfetiva();
  // A margin stays visible above or below the card. The top is tested first, so a card taller than
  // the view gets aligned by its top edge.
  if (r.Top < FPosicao + M) SetPosicaoRolagem(r.Top - M);
  else if (FPosicao + ClientHeight() - M < r.Bottom) SetPosicaoRolagem(r.Bottom + M - ClientHeight());
}

void TListaCardsC::Recarregar() {
  FIndicePreparado = -1;
  if (Destruindo()) return;
  SetPosicaoRolagem(FPosicao);  // clamps to the new content height
  // The template is given the size of a card, so its children lay out at card size. Each card then
  // paints it shifted to its own position.
  if (FModelo) FModelo->SetBoundsRect(RetanguloDoCard(0));
  Invalidate();
}

void TListaCardsC::ItensMudaram() {
  // Focus moves to the last remaining card, or to -1 when the list is empty. A hover index that is
  // now out of range is simply cleared.
  if (FIndiceFoco >= Quantidade()) FIndiceFoco = Quantidade() - 1;
  if (FIndiceSobMouse >= Quantidade()) FIndiceSobMouse = -1;
  Recarregar();
}

void TListaCardsC::Resize() {
  TListaDeCardsAncestralC::Resize();
  Recarregar();
}

// ============================================================================================
// Card-bound controls' queries and card colours
// ============================================================================================
int TListaCardsC::RaioEfetivo() const { return FRaioCanto < 0 ? Paleta.RaioCampo() : FRaioCanto; }

int TListaCardsC::ContextoRaioDoCard() const { return RaioEfetivo(); }

bool TListaCardsC::CardRealcado(int indice) const { return CoresDoCard(DadosDe(indice)).Realcado; }

TListaCardsC::TCoresCard TListaCardsC::CoresDoCard(const TDadosCardC& d) const {
  TCoresCard c;
  // An item colour of clNone or clDefault falls back to the palette accent.
  c.Acento = d.Cor == clNone || d.Cor == clDefault ? Paleta.Acento : d.Cor;
  const TCor F = OuPadrao(d.CorFundo, Paleta.Superficie);
  // Border colour is chosen in order: the item's own border colour, then CorBordaCard, then the
  // palette border.
  TCor B = d.CorBorda != clDefault && d.CorBorda != clNone ? d.CorBorda : OuPadrao(FCorBordaCard, Paleta.Borda);
  // In memory mode there is no current record, so only marks and hover highlight a card.
  c.Realcado = d.Marcado && d.Habilitado;
  // The cases are checked in order: disabled, then marked, then hover, then plain. A disabled card
  // that is marked still gets disabled colours and no highlight. On hover, the border is a 50/50
  // mix of the normal border and the accent.
  if (!d.Habilitado) {
    c.Interior = Paleta.DesabilitadoFundo, c.Borda = Paleta.DesabilitadoBorda;
  } else if (d.Marcado) {
    c.Interior = OuPadrao(FCorCardRealcado, Paleta.Halo), c.Borda = c.Acento;
  } else if (d.SobMouse) {
    c.Interior = F, c.Borda = MisturarCores(B, c.Acento, 0.5);
  } else {
    c.Interior = F, c.Borda = B;
  }
  return c;
}

TCor TListaCardsC::CorInteriorDoCardCorrente() const {
  // Without a valid focused card, the plain surface colour is returned.
  if (FIndiceFoco < 0 || FIndiceFoco >= Quantidade()) return Paleta.Superficie;
  return CoresDoCard(DadosDe(FIndiceFoco)).Interior;
}

void TListaCardsC::PrepararCard(int indice, const TDadosCardC& dados) {
  // Records which card the template was last bound to. Hover and appearance changes reset it to
  // -1.
  FIndicePreparado = indice;
  if (OnPrepararCard) OnPrepararCard(this, indice, dados);
  // FIXME: the sibling-following rules of the template's children run here once built.
}

// ============================================================================================
// Painting
// ============================================================================================
TCor TListaCardsC::CorDeFundo() const {
  // A transparent list fills with its parent's colour rather than leaving the background
  // unpainted.
  if (FFundoTransparente && Parent()) return Parent()->Color();
  return Color();
}

void TListaCardsC::Paint() {
  TCanvas& c = Canvas();
  c.Preencher(ClientRect(), CorDeFundo());
  const int N = Quantidade();
  // An empty list shows only the background, plus the centred text when MostrarVazio is on and the
  // text is not empty.
  if (N == 0) {
    if (FMostrarVazio && !FTextoVazio.empty()) {
      c.Font().Assign(Font());
      c.Font().SetColor(Paleta.TextoMuted);
      EscreverTexto(c, FTextoVazio, ClientRect(), dtCentro | dtCentroVertical);
    }
    return;
  }
  // Only the cards that touch the visible band are prepared and painted.
  const int M = MargemEfetiva(), K = Colunas();
  // The step is held at 1 or more so the divisions below can never divide by zero.
  const int passo = std::max(1, FAlturaCard + EspacoVerticalEfetivo());
  const int topo = FPosicao, base = FPosicao + ClientHeight();
  // Visible rows are found from the scroll band. For example, with M=10, a step of 86,
  // FPosicao=200 and a height of 260, the first row is (200-10)/86 = 2 and the last is (460-10)/86
  // = 5. The loop then runs from K*2 through K*6-1, capped at N-1, so one row beyond the band may
  // be included.
  const int primeiro = K * std::max(0, (topo - M) / passo);
  const int ultimo = std::min(N - 1, K * ((base - M) / passo + 1) - 1);
  for (int i = primeiro; i <= ultimo; ++i) PintarCard(c, i);
}

void TListaCardsC::PintarCard(TCanvas& c, int indice) {
  const TDadosCardC d = DadosDe(indice);
  // Converts from content coordinates to window coordinates by subtracting the scroll offset.
  const TRetangulo r = RetanguloDoCard(indice).Deslocado(0, -FPosicao);
  // Cards outside the canvas clip region, for example during a partial repaint, are skipped
  // entirely.
  if (r.Intersecao(c.LimiteDoRecorte()).Vazio()) return;
  PintarBase(c, r, d);
  // The template is used only when it has children. An empty template falls back to the built-in
  // text layout.
  if (FModelo && FModelo->ControlCount() > 0) {
    const TCoresCard cores = CoresDoCard(d);
    // The replica guard is live while PrepararCard and PintarReplica run, so card-bound controls
    // can query this list, the index, the key, the interior colour and the highlight. The canvas
    // guard restores the clip and offset after the template has painted in card-local coordinates.
    TGuardaReplicaC replica({this, indice, d.Chave, cores.Interior, cores.Realcado});
    PrepararCard(indice, d);
    TGuardaCanvas guarda(c);
    c.Recortar(r);
    c.Deslocar(r.Left, r.Top);
    FModelo->PintarReplica(c);
  } else {
    PintarConteudoEmbutido(c, r, d);
  }
  if (FMostrarMarcador && FSelecao != msNenhuma) {
    // The check box is 18 scaled pixels square, sits 8 pixels in from the right edge and is
    // centred vertically. A marked box is filled with the accent colour and has a check drawn in
    // it.
    const int lado = Escala(18);
    const TRetangulo caixa =
        TRetangulo::DeTamanho(r.Right - Escala(8) - lado, r.Top + (r.Height() - lado) / 2, lado, lado);
    const TCor a = CoresDoCard(d).Acento;
    if (d.Marcado) {
      RetanguloArredondado(c, caixa, Escala(4), 1, a, a);
      DesenharIcone(c, icCheck, caixa, lado / 24.0, Paleta.SobreAcento);
    } else {
      RetanguloArredondado(c, caixa, Escala(4), 1, Paleta.BordaForte, Paleta.Superficie);
    }
  }
}

void TListaCardsC::PintarBase(TCanvas& c, const TRetangulo& r, const TDadosCardC& d) {
  const TCoresCard cores = CoresDoCard(d);
  // FIXME: card shadows (SombraCard, SombraRealce, ElevacaoCard) and the colour bar.
  if (cores.Realcado || FBordaCard) {
    // A highlighted card gets a 2-pixel border. When borders are off and the card is not
    // highlighted, it gets a flat fill with a 1-pixel separator along its bottom edge instead.
    RetanguloArredondado(c, r, RaioEfetivo(), cores.Realcado ? 2 : 1, cores.Borda, cores.Interior);
  } else {
    c.Preencher(r, cores.Interior);
    c.Preencher({r.Left, r.Bottom - 1, r.Right, r.Bottom}, Paleta.Separador);
  }
}

void TListaCardsC::PintarConteudoEmbutido(TCanvas& c, const TRetangulo& r, const TDadosCardC& d) {
  const TCoresCard cores = CoresDoCard(d);
  int x = r.Left + Escala(10);
  if (d.Icone != icNenhum) {
    DesenharIcone(c, d.Icone, {x, r.Top, x + Escala(24), r.Bottom}, 1.4, cores.Acento);
    // The icon column is 24 scaled pixels wide, followed by an 8-pixel gap before the text.
    x += Escala(24) + Escala(8);
  }
  int direita = r.Right - Escala(10);
  // 26 pixels are kept free on the right: the 18-pixel marker plus its 8-pixel inset.
  if (FMostrarMarcador && FSelecao != msNenhuma) direita -= Escala(26);
  const int linhas = 1 + !d.Subtexto.empty() + !d.Detalhe.empty();
  // The card height, less 16 pixels of padding, is shared evenly among the lines that are present.
  // For example, a 76-pixel card with three lines gives (76-16)/3 = 20 per line, and no line is
  // ever shorter than 12.
  const int h = std::max(Escala(12), (r.Height() - Escala(16)) / linhas);
  int y = r.Top + Escala(8);
  auto linha = [&](const std::string& texto, int pontos, TEstiloFonte estilo, TCor cor) {
    // An empty text does not advance y, so a missing subtext leaves no blank gap.
    if (texto.empty()) return;
    c.Font().SetName(Paleta.Fonte);
    c.Font().SetHeight(AlturaDePontos(pontos));
    c.Font().SetStyle(estilo);
    c.Font().SetColor(d.Habilitado ? cor : Paleta.TextoDesabilitado);
    EscreverTexto(c, texto, {x, y, direita, y + h}, dtCentroVertical);
    y += h;
  };
  linha(d.Texto, Paleta.TamanhoTexto + 1, fsNegrito, Paleta.Texto);
  linha(d.Subtexto, Paleta.TamanhoTexto, 0, Paleta.TextoMuted);
  linha(d.Detalhe, Paleta.TamanhoTexto, fsNegrito, Paleta.Sucesso);
}

// ============================================================================================
// Mouse
// ============================================================================================
void TListaCardsC::MouseMove(TShiftState s, int x, int y) {
  TListaDeCardsAncestralC::MouseMove(s, x, y);
  FUltimoMouse = {x, y};
  // Hover is frozen while the left button is held down.
  if (s & ssLeft) return;
  // Adding FPosicao turns the window y into a content y for the hit test.
  const int sob = CardNoPonto({x, y + FPosicao});
  if (sob == FIndiceSobMouse) return;
  FIndiceSobMouse = sob;
  FIndicePreparado = -1;
  Invalidate();
}

void TListaCardsC::MouseUp(TBotaoMouse b, TShiftState s, int x, int y) {
  FUltimoMouse = {x, y};  // Click follows at this point
  TListaDeCardsAncestralC::MouseUp(b, s, x, y);
}

void TListaCardsC::MouseLeave() {
  TListaDeCardsAncestralC::MouseLeave();
  if (FIndiceSobMouse < 0) return;
  FIndiceSobMouse = -1;
  Invalidate();
}

void TListaCardsC::Click() {
  TListaDeCardsAncestralC::Click();
  // A click in a gap gives -1, and the null check below ends the click there. This relies on
  // FUltimoMouse having been set by MouseUp.
  const int i = CardNoPonto({FUltimoMouse.X, FUltimoMouse.Y + FPosicao});
  const TItemCardC* it = FItens[i];
  // Clicks on disabled cards are ignored completely: they are neither focused nor marked.
  if (!it || !it->Habilitado()) return;
  SetIndiceFoco(i);
  const std::string chave = ChaveDe(i);
  if (FSelecao != msNenhuma) {
    // FIXME: the veto event (OnPodeMarcar), the selection limit and the notice of change.
    if (FSelecao == msUnica) {
      FItens.BeginUpdate();
      // In single mode, clicking a marked card leaves it marked instead of toggling it. In
      // multiple mode, the click toggles only the clicked card.
      for (int k = 0; k < Quantidade(); ++k) FItens[k]->SetMarcado(k == i);
      FItens.EndUpdate();
    } else {
      FItens[i]->SetMarcado(!it->Marcado());
    }
  }
  if (OnCardClick) {
    // The event may change the list: find the card again by its key.
    const int agora = chave.empty() ? i : IndiceDeChave(chave);
    if (agora >= 0) OnCardClick(this, agora);
  }
}

bool TListaCardsC::DoMouseWheel(TShiftState, int delta, TPonto) {
  if (AlturaDoConteudo() <= ClientHeight()) return false;
  // One wheel notch (delta 120) scrolls by one row step; for example, 76+10 = 86 pixels. When
  // everything already fits, the method returns false so the wheel is reported as unhandled.
  SetPosicaoRolagem(FPosicao - delta * (FAlturaCard + EspacoVerticalEfetivo()) / 120);
  return true;
}

// Vardeon.Controles.Painel: the panel.
#include "controles/simples/Painel.h"

#include <algorithm>
#include <cmath>

#include "controles/base/CamposDados.h"
#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/ListaDeCardsAncestral.h"
#include "plataforma/AoSair.h"

using namespace VardeonLocal;

namespace {
// Shadow room of an elevation level: b on the sides, b - c above, b + c below.
void FolgaDaElevacao(int ANivel, int& AB, int& AC) {
  static const int kB[] = {0, 3, 5, 8, 12};
  static const int kC[] = {0, 2, 3, 5, 8};
  // Clamping keeps the level a valid index into both tables.
  ANivel = std::clamp(ANivel, 0, 4);
  AB = Escala(kB[ANivel]);
  AC = Escala(kC[ANivel]);
}

// The client size is asked to settle in a few passes: a panel that grows can make its
// parent re-align it, which can change its client area again.
constexpr int kPassesDeAjuste = 3;
// Large enough that no inset is capped when the insets are measured on their own.
constexpr int kAreaDeMedida = 100000;
// A dashed frame a little heavier than a pixel, so its dashes do not look broken.
constexpr double kEspessuraTracejado = 1.2;
}  // namespace

void TLigacaoPainelC::ActiveChanged(bool) { FPainel.Invalidate(); }
void TLigacaoPainelC::DataSetChanged() { FPainel.Invalidate(); }
void TLigacaoPainelC::RecordChanged() { FPainel.Invalidate(); }
void TLigacaoPainelC::DataSetScrolled(int) { FPainel.Invalidate(); }

TPainelC::TPainelC(TComponente* ADono) : TControleJanelaC(ADono) {
  // A new panel takes the theme surface colour.
  SetColor(Paleta.Superficie);
  SetBounds(0, 0, 200, 120);
}

// Setters that change the insets pass true so the children are laid out again; colour-only setters
// just repaint.
void TPainelC::Mudou(bool ARealinhar) {
  if (ARealinhar) Realign();
  Invalidate();
}

void TPainelC::SetCorBorda(TCor AV) {
  if (AlterarPropriedade(FCorBorda, AV)) Mudou(false);
}

void TPainelC::SetLarguraBorda(int AV) {
  // A negative width is ignored rather than clamped.
  if (AV >= 0 && AlterarPropriedade(FLarguraBorda, AV)) Mudou(true);
}

void TPainelC::SetBordaTracejada(bool AV) {
  if (AlterarPropriedade(FBordaTracejada, AV)) Mudou(false);
}

void TPainelC::SetRaioCanto(int AV) {
  // Values below -1 are ignored; -1 means the theme's radius.
  if (AV >= -1 && AlterarPropriedade(FRaioCanto, AV)) Mudou(true);
}

void TPainelC::SetElevacao(int AV) {
  // The level is clamped to 0..4, the range the shadow tables cover.
  AV = std::clamp(AV, 0, 4);
  if (AlterarPropriedade(FElevacao, AV)) Mudou(true);
}

void TPainelC::SetLarguraFaixa(int AV) {
  if (AV >= 0 && AlterarPropriedade(FLarguraFaixa, AV)) Mudou(true);
}

void TPainelC::SetCorFaixa(TCor AV) {
  if (AlterarPropriedade(FCorFaixa, AV)) Mudou(false);
}

void TPainelC::SetAlturaFaixaTopo(int AV) {
  if (AV >= 0 && AlterarPropriedade(FAlturaFaixaTopo, AV)) Mudou(true);
}

void TPainelC::SetCorFaixaTopo(TCor AV) {
  if (AlterarPropriedade(FCorFaixaTopo, AV)) Mudou(false);
}

void TPainelC::SetCorFaixaTopo2(TCor AV) {
  if (AlterarPropriedade(FCorFaixaTopo2, AV)) Mudou(false);
}

int TPainelC::RaioEfetivo() const { return FRaioCanto < 0 ? Paleta.RaioCampo() : FRaioCanto; }

TRetangulo TPainelC::AreaMoldura() const {
  TRetangulo r = ClientRect();
  int b, c;
  FolgaDaElevacao(FElevacao, b, c);
  // At level 2 with Escala(n) = n, b is 5 and c is 3. The frame is inset 5 on each side, 2 at the
  // top and 8 at the bottom, leaving more room for the shadow below.
  TRetangulo m{r.Left + b, r.Top + (b - c), r.Right - b, r.Bottom - (b + c)};
  // If the shadow room would leave less than Escala(8) on an axis, the shadow room is dropped on
  // that axis.
  if (m.Width() < Escala(8)) m.Left = r.Left, m.Right = r.Right;
  if (m.Height() < Escala(8)) m.Top = r.Top, m.Bottom = r.Bottom;
  return m;
}

TRetangulo TPainelC::AreaConteudo() const {
  TRetangulo m = AreaMoldura();
  // The min calls keep the content rectangle from turning inside out when the stripe or band is
  // wider than the frame.
  m.Left = std::min(m.Left + FLarguraFaixa, m.Right);
  m.Top = std::min(m.Top + FAlturaFaixaTopo, m.Bottom);
  return m;
}

int TPainelC::RecuoDosFilhos() const {
  // (1 − 1/√2)·r is how far the corner arc's 45° point sits in from the square's corner on each
  // axis. For r = 8 this is 2.34, rounded up to 3, plus a border of 1 gives 4. The 1e-9 stops an
  // exact integer from rounding up through float error.
  return int(std::ceil((1 - 1 / std::sqrt(2.0)) * RaioEfetivo() - 1e-9)) + FLarguraBorda;
}

TRetangulo TPainelC::AreaDeAlinhamento() const { return Recolher(TControleJanelaC::AreaDeAlinhamento()); }

// Recolher takes the same shadow room as AreaMoldura but without its small-size fallback. The
// final max calls keep the width and height at zero or more.
TRetangulo TPainelC::Recolher(TRetangulo AR) const {
  int b, c;
  FolgaDaElevacao(FElevacao, b, c);
  AR.Left += b + FLarguraFaixa;
  AR.Right -= b;
  AR.Top += (b - c) + FAlturaFaixaTopo;
  AR.Bottom -= b + c;
  const int k = RecuoDosFilhos();
  AR = {AR.Left + k, AR.Top + k, AR.Right - k, AR.Bottom - k};
  AR.Right = std::max(AR.Right, AR.Left);
  AR.Bottom = std::max(AR.Bottom, AR.Top);
  return AR;
}

TCor TPainelC::CorDoHospedeiro() const {
  // A windowed panel is painted only live (replicas draw windowless children): inside a card
  // list it sits on the card the template covers.
  if (const TListaDeCardsAncestralC* lista = ListaDeCardsDe(*this)) return lista->CorInteriorDoCardCorrente();
  // Outside a card list, the host is the parent's colour, or the panel's own colour when there is
  // no parent.
  return Parent() ? Parent()->Color() : Color();
}

// ============================================================================================
// Data-bound stripe
// ============================================================================================
void TPainelC::SetDataSource(TFonteDados* AV) {
  if (AV == FLink.DataSource()) return;
  FLink.SetDataSource(AV);
  Invalidate();
}

void TPainelC::SetCampoCorFaixa(const std::string& AV) {
  if (AlterarPropriedade(FCampoCorFaixa, AV)) Invalidate();
}

TCor TPainelC::CorDaFaixaAgora() const {
  // A field colour is used only when a field is named and the link is active. An empty or
  // unparsable value falls back to CorFaixa, and then to the theme accent.
  if (!FCampoCorFaixa.empty() && FLink.Active()) {
    const TCor c = CorDeTexto(TextoDeCampo(DataSource(), FCampoCorFaixa), clDefault);
    if (c != clDefault) return c;
  }
  return OuPadrao(FCorFaixa, Paleta.Acento);
}

void TPainelC::EscalarMedidas(int AM, int AD) {
  TControleJanelaC::EscalarMedidas(AM, AD);
  // The border width is not rescaled, only the radius, the stripe and the top band.
  EscalarValor(FRaioCanto, AM, AD);
  EscalarValor(FLarguraFaixa, AM, AD);
  EscalarValor(FAlturaFaixaTopo, AM, AD);
}

// ============================================================================================
// Size to content
// ============================================================================================
void TPainelC::SetAjustarAoConteudo(bool AV) {
  if (!AlterarPropriedade(FAjustarAoConteudo, AV)) return;
  // Turning the option off leaves the current size as it is.
  if (AV) AjustarAgora();
}

TTamanho TPainelC::TamanhoDoConteudo() const {
  const TPreenchimento& pad = Padding();
  // Measuring inside a huge rectangle keeps Recolher's clamps from firing, so the insets come out
  // exact. They are the big size minus the inner size.
  const TRetangulo grande{pad.Left, pad.Top, kAreaDeMedida - pad.Right, kAreaDeMedida - pad.Bottom};
  const TRetangulo dentro = Recolher(grande);
  const int insetsH = kAreaDeMedida - dentro.Width(), insetsV = kAreaDeMedida - dentro.Height();
  int somaV = 0, maxH_deV = 0;  // top/bottom: heights add up, widths take the largest
  int somaH = 0, maxV_deH = 0;  // left/right/client: widths add up, heights take the largest
  int direita = 0, base = 0;    // unaligned: their far edges, measured from the content area
  for (TControle* filho : Controls()) {
    if (!filho->Visible()) continue;
    const TMargens m = filho->AlignWithMargins() ? filho->Margins() : TMargens{0, 0, 0, 0};
    int w = filho->Width(), h = filho->Height();
    auto* painel = dynamic_cast<TPainelC*>(filho);
    // An aligned child panel counts with its content size along its stretching axis, not its
    // current size, so nested panels that size to content shrink as well as grow.
    if (painel && filho->Align() != alNone) {
      const TTamanho t = painel->TamanhoDoConteudo();
      if (filho->Align() == alTop || filho->Align() == alBottom)
        h = t.Altura;
      else
        w = t.Largura;
    }
    switch (filho->Align()) {
      case alTop:
      case alBottom:
        somaV += h + m.Top + m.Bottom;
        maxH_deV = std::max(maxH_deV, w + m.Left + m.Right);
        break;
      case alLeft:
      case alRight:
      case alClient:
        somaH += w + m.Left + m.Right;
        maxV_deH = std::max(maxV_deH, h + m.Top + m.Bottom);
        break;
      default:
        // An unaligned child counts with its far edges, measured from the alignment area.
        direita = std::max(direita, filho->Left() + filho->Width() - AreaDeAlinhamento().Left);
        base = std::max(base, filho->Top() + filho->Height() - AreaDeAlinhamento().Top);
        break;
    }
  }
  const int largura = std::max({maxH_deV, somaH, direita});
  // The height is the stacked top and bottom bars plus the tallest side or client child. For
  // example, bars of 30 and 30 and a client child of 100 give 160.
  const int altura = std::max({somaV + maxV_deH, base});
  return {insetsH + largura, insetsV + altura};
}

void TPainelC::AjustarAgora() {
  // The guard stops re-entry from SetBounds and Realign; nothing is adjusted while loading or
  // destroying.
  if (FAjustando || Carregando() || Destruindo()) return;
  FAjustando = true;
  // The flag is reset on every return path.
  const TAoSair fim([this] { FAjustando = false; });
  // The pending flag is cleared before measuring and set again only if the form defers the
  // adjustment.
  FAjustePendente = false;
  const TTamanho t = TamanhoDoConteudo();
  auto* form = dynamic_cast<TFormulario*>(Parent());
  // A client-aligned panel in a form cannot size itself, so the form's client area is resized to
  // fit the panel.
  if (form && Align() == alClient) {
    // A form whose alignment is off would not lay the panel out in the new client area.
    if (form->AlinhamentoSuspenso()) {
      FAjustePendente = true;
      // The retry arrives as CM_AJUSTARPAINEL in ProcessarMensagem, which calls AjustarAgora
      // again.
      FRetentarAjuste.Postar(Handle());
      return;
    }
    const TPreenchimento& pad = form->Padding();
    const TMargens m = AlignWithMargins() ? Margins() : TMargens{0, 0, 0, 0};
    // The form's client size is the content size plus the form's padding and the panel's margins.
    form->SetClientSize(t.Largura + pad.Left + pad.Right + m.Left + m.Right,
                        t.Altura + pad.Top + pad.Bottom + m.Top + m.Bottom);
    return;
  }
  switch (Align()) {
    case alTop:
    case alBottom:
      SetHeight(t.Altura);
      break;
    case alLeft:
    case alRight:
      SetWidth(t.Largura);
      break;
    case alNone:
      SetBounds(Left(), Top(), t.Largura, t.Altura);
      break;
    default:
      // A client-aligned panel outside a form has no size of its own to set.
      break;
  }
}

void TPainelC::Realign() {
  // The depth counts nested Realign calls on this panel, so ancestors can tell that it is
  // mid-layout.
  ++FProfundidadeAlinhamento;
  const TAoSair fim([this] { --FProfundidadeAlinhamento; });
  // Up to kPassesDeAjuste passes run, stopping early once a pass leaves the client rectangle
  // unchanged.
  for (int passe = 0; passe < kPassesDeAjuste; ++passe) {
    const TRetangulo antes = ClientRect();
    TControleJanelaC::Realign();
    TPainelC* alvo = nullptr;
    // The panel to adjust is the nearest panel, this one or an ancestor, that sizes to its
    // content.
    for (TControle* p = this; p && !alvo; p = p->Parent())
      if (auto* painel = dynamic_cast<TPainelC*>(p); painel && painel->FAjustarAoConteudo) alvo = painel;
    // If the target is already adjusting, its own measurement covers this layout.
    if (!alvo || alvo->FAjustando) break;
    // An ancestor in the middle of laying its children out would measure them half done: it
    // adjusts once its own alignment ends.
    if (alvo != this && alvo->FProfundidadeAlinhamento > 0) {
      alvo->FAjustePendente = true;
      break;
    }
    alvo->AjustarAgora();
    if (ClientRect() == antes) break;
  }
  // Only the outermost call runs a deferred adjustment, and not while a retry message is already
  // queued.
  if (FProfundidadeAlinhamento == 1 && FAjustePendente && FAjustarAoConteudo && !FRetentarAjuste.Pendente())
    AjustarAgora();
}

void TPainelC::ProcessarMensagem(TMensagem& AM) {
  switch (AM.Id) {
    case CM_AJUSTARPAINEL:
      // Marking the posting handled lets a later AjustarAgora post a new retry.
      FRetentarAjuste.Tratada();
      if (FAjustePendente && !Destruindo()) AjustarAgora();
      return;
    case mgApagarFundo:
      // The paint covers the client area; only what the last paint did not reach (the panel
      // grew since) is filled now, so growing never shows stale pixels.
      AM.Resultado = 1;
      if (TCanvas* c = TMgApagarFundo::Canvas(AM)) {
        const TRetangulo r = ClientRect();
        const TRetangulo& p = FAreaPintada;
        if (p.Right < r.Right) c->Preencher({std::max(p.Right, r.Left), r.Top, r.Right, r.Bottom}, Color());
        if (p.Bottom < r.Bottom) c->Preencher({r.Left, std::max(p.Bottom, r.Top), r.Right, r.Bottom}, Color());
      }
      return;
    default:
      TControleJanelaC::ProcessarMensagem(AM);
      return;
  }
}

void TPainelC::Paint() {
  TCanvas& c = Canvas();
  const TCor hospedeiro = CorDoHospedeiro();
  // The host colour fills the area outside the rounded frame: the corners and the shadow room.
  if (hospedeiro != clNone && hospedeiro != clDefault) c.Preencher(ClientRect(), hospedeiro);
  FAreaPintada = ClientRect();
  const TRetangulo moldura = AreaMoldura();
  const int r = RaioEfetivo();
  const TCor borda = OuPadrao(FCorBorda, Paleta.Borda);
  if (FElevacao > 0) DesenharElevacao(c, moldura, r, clBlack, FElevacao);
  if (FBordaTracejada) {
    // A dashed border is a fill with no outline, then a dashed contour drawn over it.
    RetanguloArredondado(c, moldura, r, 0, clNone, Color());
    ContornoTracejado(c, moldura, r, 255, kEspessuraTracejado, borda);
  } else {
    RetanguloArredondado(c, moldura, r, FLarguraBorda, borda, Color());
  }
  // The stripe and band are drawn inside the border, with the radius reduced by the border width.
  const TRetangulo interno = moldura.Inflado(-FLarguraBorda, -FLarguraBorda);
  const int ri = std::max(0, r - FLarguraBorda);
  if (FLarguraFaixa > 0 && !interno.Vazio()) {
    TGuardaCanvas guarda(c);
    // Clipping to the left strip while filling the whole rounded inner rectangle makes the stripe
    // follow the rounded corners.
    c.Recortar({interno.Left, interno.Top, std::min(interno.Left + FLarguraFaixa, interno.Right), interno.Bottom});
    RetanguloArredondado(c, interno, ri, 0, clNone, CorDaFaixaAgora());
  }
  if (FAlturaFaixaTopo > 0 && !interno.Vazio()) {
    TGuardaCanvas guarda(c);
    c.Recortar({interno.Left, interno.Top, interno.Right, std::min(interno.Top + FAlturaFaixaTopo, interno.Bottom)});
    const TCor topo = OuPadrao(FCorFaixaTopo, Paleta.Acento);
    // With no second colour the band is flat; otherwise a gradient runs across the band.
    const TCor base = OuPadrao(FCorFaixaTopo2, topo);
    if (topo == base) {
      RetanguloArredondado(c, interno, ri, 0, clNone, topo);
    } else {
      const TRetangulo faixa{interno.Left, interno.Top, interno.Right,
                             std::min(interno.Top + FAlturaFaixaTopo, interno.Bottom)};
      RetanguloDegrade(c, interno, ri, topo, base, faixa);
    }
  }
  // The subclass hook gets the area inside the stripe and the band.
  DesenharConteudo(c, AreaConteudo());
}

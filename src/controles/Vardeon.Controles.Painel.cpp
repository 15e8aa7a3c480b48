/*
 * Paints a rounded panel with an optional elevation shadow, a solid or dashed border, a left
 * stripe and a top band that is either solid or a two-colour gradient. The same elevation room
 * decides both where the frame is drawn (AreaMoldura) and where aligned children go
 * (AreaDeAlinhamento). Each setter validates and stores its value, then calls Mudou: values that
 * move the children trigger a realign before the repaint, while colour-only values just repaint.
 */
#include "src/controles/Vardeon.Controles.Painel.h"

#include <algorithm>
#include <cmath>

#include "src/controles/Vardeon.Controles.Pintura.h"

using namespace VardeonLocal;

namespace {
// Shadow room of an elevation level: b on the sides, b - c above, b + c below.
void FolgaDaElevacao(int nivel, int& b, int& c) {
  // Levels outside 0..4 are clamped before indexing. For example, level 2 at scale 1 gives 5
  // pixels of room on each side, 2 above and 8 below.
  static const int kB[] = {0, 3, 5, 8, 12};
  static const int kC[] = {0, 2, 3, 5, 8};
  nivel = std::clamp(nivel, 0, 4);
  b = Escala(kB[nivel]);
  c = Escala(kC[nivel]);
}
}  // namespace

TPainelC::TPainelC(TComponente* dono) : TControleJanelaC(dono) {
  SetColor(Paleta.Superficie);
  SetBounds(0, 0, 200, 120);
}

void TPainelC::Mudou(bool realinhar) {
  if (realinhar) Realign();
  Invalidate();
}

void TPainelC::SetCorBorda(TCor v) {
  if (v == FCorBorda) return;
  FCorBorda = v;
  Mudou(false);
}

void TPainelC::SetLarguraBorda(int v) {
  if (v < 0 || v == FLarguraBorda) return;
  FLarguraBorda = v;
  Mudou(true);
}

void TPainelC::SetBordaTracejada(bool v) {
  if (v == FBordaTracejada) return;
  FBordaTracejada = v;
  Mudou(false);
}

void TPainelC::SetRaioCanto(int v) {
  if (v < -1 || v == FRaioCanto) return;
  FRaioCanto = v;
  Mudou(true);
}

void TPainelC::SetElevacao(int v) {
  // Out-of-range elevations are clamped rather than rejected, unlike the other numeric setters.
  v = std::clamp(v, 0, 4);
  if (v == FElevacao) return;
  FElevacao = v;
  Mudou(true);
}

void TPainelC::SetLarguraFaixa(int v) {
  if (v < 0 || v == FLarguraFaixa) return;
  FLarguraFaixa = v;
  Mudou(true);
}

void TPainelC::SetCorFaixa(TCor v) {
  if (v == FCorFaixa) return;
  FCorFaixa = v;
  Mudou(false);
}

void TPainelC::SetAlturaFaixaTopo(int v) {
  if (v < 0 || v == FAlturaFaixaTopo) return;
  FAlturaFaixaTopo = v;
  Mudou(true);
}

void TPainelC::SetCorFaixaTopo(TCor v) {
  if (v == FCorFaixaTopo) return;
  FCorFaixaTopo = v;
  Mudou(false);
}

void TPainelC::SetCorFaixaTopo2(TCor v) {
  if (v == FCorFaixaTopo2) return;
  FCorFaixaTopo2 = v;
  Mudou(false);
}

int TPainelC::RaioEfetivo() const { return FRaioCanto < 0 ? Paleta.RaioCampo() : FRaioCanto; }

TRetangulo TPainelC::AreaMoldura() const {
  TRetangulo r = ClientRect();
  int b, c;
  FolgaDaElevacao(FElevacao, b, c);
  TRetangulo m{r.Left + b, r.Top + (b - c), r.Right - b, r.Bottom - (b + c)};
  // When the shadow room would leave less than 8 scaled pixels, the frame uses the full client
  // extent on that axis and drops the room for it.
  if (m.Width() < Escala(8)) m.Left = r.Left, m.Right = r.Right;
  if (m.Height() < Escala(8)) m.Top = r.Top, m.Bottom = r.Bottom;
  return m;
}

TRetangulo TPainelC::AreaConteudo() const {
  TRetangulo m = AreaMoldura();
  // std::min keeps the content area from turning inside out when the stripe or band is larger than
  // the frame.
  m.Left = std::min(m.Left + FLarguraFaixa, m.Right);
  m.Top = std::min(m.Top + FAlturaFaixaTopo, m.Bottom);
  return m;
}

int TPainelC::RecuoDosFilhos() const {
  // This is how far a rounded corner's curve sits inside the frame at 45 degrees, plus the border
  // width. For example, a radius of 8 gives ceil(2.34) = 3. The -1e-9 keeps exact whole results
  // from rounding up one step because of floating-point error.
  return int(std::ceil((1 - 1 / std::sqrt(2.0)) * RaioEfetivo() - 1e-9)) + FLarguraBorda;
}

TRetangulo TPainelC::AreaDeAlinhamento() const {
  TRetangulo r = TControleJanelaC::AreaDeAlinhamento();
  int b, c;
  FolgaDaElevacao(FElevacao, b, c);
  r.Left += b + FLarguraFaixa;
  r.Right -= b;
  r.Top += (b - c) + FAlturaFaixaTopo;
  r.Bottom -= b + c;
  const int k = RecuoDosFilhos();
  r = {r.Left + k, r.Top + k, r.Right - k, r.Bottom - k};
  // Collapses to zero size instead of producing a negative width or height.
  r.Right = std::max(r.Right, r.Left);
  r.Bottom = std::max(r.Bottom, r.Top);
  return r;
}

TCor TPainelC::CorDoHospedeiro() const { return Parent() ? Parent()->Color() : Color(); }

void TPainelC::Paint() {
  TCanvas& c = Canvas();
  const TCor hospedeiro = CorDoHospedeiro();
  // The host background is filled only when the host colour is a real colour, not clNone or
  // clDefault.
  if (hospedeiro != clNone && hospedeiro != clDefault) c.Preencher(ClientRect(), hospedeiro);
  const TRetangulo moldura = AreaMoldura();
  const int r = RaioEfetivo();
  const TCor borda = OuPadrao(FCorBorda, Paleta.Borda);
  if (FElevacao > 0) DesenharElevacao(c, moldura, r, clBlack, FElevacao);
  if (FBordaTracejada) {
    // The interior is filled with no border first, and the dashed outline is then drawn over it.
    RetanguloArredondado(c, moldura, r, 0, clNone, Color());
    // FIXME: the dashes are 1 pixel wide; the drawing primitive takes whole pixels (1.2 wanted).
    ContornoTracejado(c, moldura, r, 255, 1, borda);
  } else {
    RetanguloArredondado(c, moldura, r, FLarguraBorda, borda, Color());
  }
  const TRetangulo interno = moldura.Inflado(-FLarguraBorda, -FLarguraBorda);
  // Inside the border, the corner radius shrinks by the border width so the stripes follow the
  // inner curve.
  const int ri = std::max(0, r - FLarguraBorda);
  if (FLarguraFaixa > 0 && !interno.Vazio()) {
    TGuardaCanvas guarda(c);
    c.Recortar({interno.Left, interno.Top, std::min(interno.Left + FLarguraFaixa, interno.Right), interno.Bottom});
    // The whole inner rounded shape is filled but clipped to the stripe width, so only the
    // stripe's left corners come out rounded.
    RetanguloArredondado(c, interno, ri, 0, clNone, OuPadrao(FCorFaixa, Paleta.Acento));
  }
  if (FAlturaFaixaTopo > 0 && !interno.Vazio()) {
    TGuardaCanvas guarda(c);
    c.Recortar({interno.Left, interno.Top, interno.Right, std::min(interno.Top + FAlturaFaixaTopo, interno.Bottom)});
    const TCor topo = OuPadrao(FCorFaixaTopo, Paleta.Acento);
    const TCor base = OuPadrao(FCorFaixaTopo2, topo);
    // With no second colour, the band's end colour equals its start colour, so the band is drawn
    // solid. Otherwise the gradient spans the band's rectangle.
    if (topo == base) {
      RetanguloArredondado(c, interno, ri, 0, clNone, topo);
    } else {
      const TRetangulo faixa{interno.Left, interno.Top, interno.Right, std::min(interno.Top + FAlturaFaixaTopo, interno.Bottom)};
      RetanguloDegrade(c, interno, ri, topo, base, faixa);
    }
  }
}

// Vardeon.Controles.Badge: the badge.
#include "controles/simples/Badge.h"

#include <algorithm>
#include <cmath>

#include "controles/base/CamposDados.h"
#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"

using namespace VardeonLocal;

namespace {
// Also true for the empty string, since find_first_not_of then returns npos.
bool EmBranco(const std::string& AS) { return AS.find_first_not_of(" \t\r\n") == std::string::npos; }
// Side of the icon square beside the text (11 at factor 1).
int LadoDoIcone() { return int(std::lround(2 * Escala(5) * 0.9)) + Escala(2); }
}  // namespace

// The font starts as the theme font at the small size in bold. Any later change to it re-fits the
// width and realigns followers.
TBadgeC::TBadgeC(TComponente* ADono) : TControleDeCardDBC(ADono) {
  FGestoPelaBase = true;
  FFonte.SetName(Paleta.Fonte);
  FFonte.SetHeight(AlturaDePontos(Paleta.TamanhoMiudo));
  FFonte.SetStyle(fsNegrito);
  FFonte.OnChange = [this](TFonte*) { Ajustar(true); };
  SetBounds(0, 0, 90, 22);
}

void TBadgeC::Ajustar(bool ARealinhar) {
  // A data-bound text changes per card: one template width cannot follow it.
  if (FAjustarLargura && !Carregando() && CampoTexto().empty()) {
    const int w = LarguraIdeal();
    // A zero measurement leaves the width alone. A real change is announced through
    // AvisarLimitesMudaram.
    if (w > 0 && w != Width()) {
      SetWidth(w);
      AvisarLimitesMudaram(this);
    }
  }
  Mudou();
  if (ARealinhar) ConteudoMudou();
}

void TBadgeC::Loaded() {
  TControleDeCardDBC::Loaded();
  Ajustar();
}

void TBadgeC::NomeMudou(const std::string& AAntigo) {
  TControleDeCardDBC::NomeMudou(AAntigo);
  // TextoSegueONome decides whether the text still tracks the old name; when it does, the badge
  // shows its new name.
  if (TextoSegueONome(*this, FTexto, AAntigo)) SetTexto(Name());
}

void TBadgeC::SetTexto(const std::string& AV) {
  if (AlterarPropriedade(FTexto, AV)) Ajustar(true);
}

void TBadgeC::SetCampoCor(const std::string& AV) {
  if (!AlterarPropriedade(FCampoCor, AV)) return;
  DadosMudaram();
  Mudou();
}

void TBadgeC::SetCampoIcone(const std::string& AV) {
  if (!AlterarPropriedade(FCampoIcone, AV)) return;
  DadosMudaram();
  Mudou();
}
void TBadgeC::SetCor(TCor AV) {
  if (AlterarPropriedade(FCor, AV)) Mudou();
}
void TBadgeC::SetCorBorda(TCor AV) {
  if (AlterarPropriedade(FCorBorda, AV)) Mudou();
}
void TBadgeC::SetEstilo(TEstiloDoBadgeC AV) {
  if (AlterarPropriedade(FEstilo, AV)) Mudou();
}
void TBadgeC::SetAlinhamento(TAlinhaCelulaC AV) {
  if (AlterarPropriedade(FAlinhamento, AV)) Mudou();
}
void TBadgeC::SetRaioCanto(int AV) {
  // Only -1 (capsule) through 40 are accepted; other values are ignored.
  if (AV >= -1 && AV <= 40 && AlterarPropriedade(FRaioCanto, AV)) Mudou();
}
void TBadgeC::SetIcone(TIconeC AV) {
  if (AlterarPropriedade(FIcone, AV)) Ajustar(true);
}
void TBadgeC::SetAjustarLargura(bool AV) {
  if (AlterarPropriedade(FAjustarLargura, AV)) Ajustar();
}
void TBadgeC::SetMargemToque(int AV) {
  if (AV >= 0 && AlterarPropriedade(FMargemToque, AV)) Ajustar();
}
void TBadgeC::SetRecuoLateral(int AV) {
  if (AV >= -1 && AlterarPropriedade(FRecuoLateral, AV)) Ajustar(true);
}
void TBadgeC::SetSomenteLeitura(bool AV) {
  if (!AlterarPropriedade(FSomenteLeitura, AV)) return;
  // Turning read-only clears hover and pressed looks at once, since Clicavel fails from now on and
  // the mouse handlers would not reset them.
  if (AV) FSob = FPress = false;
  Mudou();
}

// ============================================================================================
// Effective values
// ============================================================================================
std::string TBadgeC::TextoEfetivo() const {
  std::string t = TextoDoCampo();
  // Field text replaces FTexto only when it is non-empty.
  return t.empty() ? FTexto : t;
}

TIconeC TBadgeC::IconeEfetivo() const {
  // An icon name that resolves to icNenhum falls back to FIcone.
  if (FCampoIcone.empty()) return FIcone;
  const TIconeC i = IconeDoNome(TextoDeCampo(DataSource(), FCampoIcone));
  return i != icNenhum ? i : FIcone;
}

TCor TBadgeC::CorEfetiva(const TContextoCardC* ACard) const {
  // Read-only or disabled badges take the disabled text colour before any field or accent is
  // consulted.
  if (FSomenteLeitura || !Enabled()) return Paleta.TextoDesabilitado;
  TCor c = FCor;
  // The colour field's text goes through CorDeTexto with FCor passed along; a clDefault result
  // becomes the theme accent on the next line.
  if (!FCampoCor.empty()) c = CorDeTexto(TextoDeCampo(DataSource(), FCampoCor), FCor);
  c = OuPadrao(c, Paleta.Acento);
  // A copy painted on another card is not the one under the pointer.
  if ((FSob || FPress) && !ACard) c = MisturarCores(c, clBlack, 0.15);
  return c;
}

bool TBadgeC::PodePintar() const { return !EmBranco(TextoEfetivo()) || IconeEfetivo() != icNenhum; }

void TBadgeC::TextoLigado(std::string& AS) const {
  // Joins text, colour, icon and data visibility with \x03 separators into one string, so a change
  // in any of them yields a different string.
  AS = TextoEfetivo() + '\x03' + std::to_string(CorEfetiva()) + '\x03' + std::to_string(int(IconeEfetivo())) + '\x03' +
       (VisivelPelosDados() ? "True" : "False");
}

void TBadgeC::EscalarMedidas(int AM, int AD) {
  TControleDeCardDBC::EscalarMedidas(AM, AD);
  EscalarFonte(FFonte, AM, AD);
  EscalarValor(FRaioCanto, AM, AD);
  EscalarValor(FMargemToque, AM, AD);
  EscalarValor(FRecuoLateral, AM, AD);
}

void TBadgeC::PrepararFonte(TCanvas& AC) const {
  AC.Font().Assign(FFonte);
  AC.Font().SetStyle(FFonte.Style() | fsNegrito);
}

int TBadgeC::LarguraDoBadge(TCanvas& AC) {
  // The canvas font is saved and restored, so measuring leaves the caller's font as it was.
  TFonte antes(AC.Font());
  PrepararFonte(AC);
  // -1 means 9 scaled pixels on each side. At factor 1, text 40 wide plus an icon gives 40 + 18 +
  // 11 + 3 = 72.
  const int recuo = FRecuoLateral >= 0 ? FRecuoLateral : Escala(9);
  const std::string texto = TextoEfetivo();
  int w = LarguraTexto(AC, texto) + 2 * recuo;
  if (IconeEfetivo() != icNenhum) w += LadoDoIcone() + (texto.empty() ? 0 : Escala(3));
  AC.Font().Assign(antes);
  return w;
}

// Without a parent the control's own canvas is not used; a measuring canvas takes its place.
int TBadgeC::LarguraIdeal() { return LarguraDoBadge(Parent() ? Canvas() : CanvasDeMedida()) + 2 * FMargemToque; }

int TBadgeC::AlturaIdeal() const {
  // At factor 1 a font height of -12 gives max(18, 8 + 12) = 20, then plus the touch margin on
  // both sides.
  return std::max(Escala(18), Escala(8) + std::abs(FFonte.Height())) + 2 * FMargemToque;
}

TRetangulo TBadgeC::AreaDeToque() const {
  // An unpainted badge keeps an empty area instead of inflating into a margin-sized one.
  if (FRPintado.Vazio()) return {};
  return FRPintado.Inflado(FMargemToque, FMargemToque);
}

bool TBadgeC::NaAreaDeToque(int AX, int AY) const { return AreaDeToque().Contem({AX, AY}); }

bool TBadgeC::ConsomeClique(TPonto AP) const {
  // Needs a handler, an enabled, visible, shown and writable badge that has been painted live, and
  // a point inside the touch area.
  return OnClick && Enabled() && Visible() && Aparece() && !FSomenteLeitura && !FRPintado.Vazio() &&
         AreaDeToque().Contem(AP);
}

int TBadgeC::InicioDoConteudo(const TContextoCardC* ACard) const {
  // A badge that shows nothing reports an empty span: it starts at its right edge and ends at its
  // left.
  if (!Visible() || !Aparece(ACard) || !PodePintar()) return Left() + Width();
  // RetanguloDoBadge measures with the canvas and is not const, hence the cast.
  return Left() + const_cast<TBadgeC*>(this)->RetanguloDoBadge().Left;
}

int TBadgeC::FimDoConteudo(const TContextoCardC* ACard) const {
  if (!Visible() || !Aparece(ACard) || !PodePintar()) return Left();
  return Left() + const_cast<TBadgeC*>(this)->RetanguloDoBadge().Right;
}

// ============================================================================================
// Mouse
// ============================================================================================
void TBadgeC::MouseMove(TShiftState AS, int AX, int AY) {
  TControleDeCardDBC::MouseMove(AS, AX, AY);
  // Hover counts only inside the touch area of a clickable badge. Leaving it also drops a press,
  // so a later release does not darken it.
  const bool sob = Clicavel() && NaAreaDeToque(AX, AY);
  if (sob == FSob) return;
  FSob = sob;
  if (!sob) FPress = false;
  Invalidate();
}

void TBadgeC::MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  TControleDeCardDBC::MouseDown(AB, AS, AX, AY);
  if (AB != mbLeft || !Clicavel()) return;
  // A press outside the touch area clears FPress.
  FPress = NaAreaDeToque(AX, AY);
  if (FPress) Invalidate();
}

void TBadgeC::MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  // The release point is stored before the base runs, so Click can test it if it is raised from
  // there.
  FSoltura = {AX, AY};
  TControleDeCardDBC::MouseUp(AB, AS, AX, AY);
  if (!FPress) return;
  FPress = false;
  Invalidate();
}

void TBadgeC::MouseLeave() {
  TControleDeCardDBC::MouseLeave();
  if (!FSob && !FPress) return;
  FSob = FPress = false;
  Invalidate();
}

void TBadgeC::Click() {
  // The base suppresses the click after a press that scrolled the list.
  if (FSomenteLeitura || FRPintado.Vazio() || !NaAreaDeToque(FSoltura.X, FSoltura.Y)) return;
  TControleDeCardDBC::Click();
}

TRetangulo TBadgeC::RetanguloDoBadge() {
  // The touch margin comes off every side. When the badge needs the whole width or more it gets
  // the full area. For example, area 100 wide, badge 60, right-aligned: left is area.Left + 40.
  TRetangulo area = ClientRect().Inflado(-FMargemToque, -FMargemToque);
  const int w = LarguraDoBadge(Canvas());
  if (area.Width() <= w) return area;
  const int sobra = area.Width() - w;
  const int esquerda = FAlinhamento == acDireita  ? area.Left + sobra
                       : FAlinhamento == acCentro ? area.Left + sobra / 2
                                                  : area.Left;
  return {esquerda, area.Top, esquerda + w, area.Bottom};
}

void TBadgeC::Paint() {
  // The indicator style's background covers the whole inner area; the others cover only the
  // capsule.
  FAreaFundo = FEstilo == beIndicador ? ClientRect().Inflado(-FMargemToque, -FMargemToque) : RetanguloDoBadge();
  TControleDeCardDBC::Paint();
}

void TBadgeC::AreaDoFundo(TRetangulo& AR) const {
  // The host colour is painted only behind the badge itself, so a right-aligned badge does not
  // cover what lies to its left. FAreaFundo is measured just before painting.
  AR = FAreaFundo;
}

void TBadgeC::PintarConteudo(TCanvas& AC, const TContextoCardC* ACard) {
  // Only the live badge is the one that takes clicks: a replica leaves its place alone.
  if (!ACard) FRPintado = {};
  const std::string rotulo = TextoEfetivo();
  const TIconeC icone = IconeEfetivo();
  // Blank text with no icon paints nothing, and the live click area stays empty from the reset
  // above.
  if (EmBranco(rotulo) && icone == icNenhum) return;
  const TCor cor = CorEfetiva(ACard);
  PrepararFonte(AC);
  if (FEstilo == beIndicador) {
    const TRetangulo area = ClientRect().Inflado(-FMargemToque, -FMargemToque);
    // An 8-pixel dot 6 pixels in, centred vertically; the text starts 6 + 8 + 6 = 20 pixels into
    // the area.
    Circulo(AC, area.Left + Escala(6), area.Top + (area.Height() - Escala(8)) / 2.0, cor, Escala(8));
    AC.Font().SetColor(cor);
    EscreverTexto(AC, rotulo,
                  {area.Left + Escala(6) + Escala(8) + Escala(6), area.Top, area.Right - Escala(4), area.Bottom},
                  dtCentroVertical);
    if (!ACard) FRPintado = area;
    return;
  }
  const TRetangulo r = RetanguloDoBadge();
  // The solid look is filled in the colour with no border and on-accent text; the other styles
  // override these three.
  TCor fundo = cor, borda = clNone, texto = Paleta.SobreAcento;
  switch (FEstilo) {
    case beSuave:
      fundo = MisturarCores(Paleta.Superficie, cor, 0.15), borda = MisturarCores(Paleta.Superficie, cor, 0.35),
      texto = cor;
      break;
    case beContorno:
      fundo = clNone, borda = OuPadrao(FCorBorda, cor), texto = cor;
      break;
    case beCampo:
      fundo = Paleta.SuperficieAlt, borda = Paleta.Borda, texto = cor;
      break;
    default:
      break;
  }
  // -1 gives a full capsule; an explicit radius is capped at half the height. For example, height
  // 22 with radius 40 gives 11.
  const double raio = FRaioCanto < 0 ? r.Height() / 2.0 : std::min(r.Height() / 2.0, double(FRaioCanto));
  RetanguloArredondado(AC, r, raio, 1, borda, fundo);
  AC.Font().SetColor(texto);
  const int recuo = FRecuoLateral >= 0 ? FRecuoLateral : Escala(9);
  if (icone != icNenhum && !rotulo.empty()) {
    const int lado = LadoDoIcone();
    // Icon and text shift one pixel left, keeping the 3-pixel gap that LarguraDoBadge counts
    // between them.
    const int xi = r.Left + recuo - Escala(1);
    DesenharIcone(AC, icone, TRetangulo::DeTamanho(xi, r.Top + (r.Height() - lado) / 2, lado, lado), 0.9, texto);
    EscreverTexto(AC, rotulo, {r.Left + recuo + lado + Escala(3) - Escala(1), r.Top, r.Right, r.Bottom},
                  dtCentroVertical);
  } else if (icone != icNenhum) {
    // An icon alone scales with the badge height against 28 pixels, never below 0.9.
    DesenharIcone(AC, icone, r, std::max(r.Height() / double(Escala(28)), 0.9), texto);
  } else {
    EscreverTexto(AC, rotulo, r, dtCentro | dtCentroVertical);
  }
  // Only live painting records the clickable rectangle.
  if (!ACard) FRPintado = r;
}

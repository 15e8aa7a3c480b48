/*
 * Draws a badge through the card base: text and/or an icon in a rounded shape in one of several
 * styles, or a dot followed by text. Setters that change the needed width (text, icon, margins,
 * side inset, width fitting, font) go through Ajustar. Ajustar resizes to LarguraIdeal when width
 * fitting is on and the control is not loading. Other setters only call Mudou. Widths are measured
 * with the bold badge font put into the canvas and the previous font restored. Paint stores the
 * badge rectangle in FAreaFundo before the base paints, so the host colour fills only behind it.
 */
#include "src/controles/Vardeon.Controles.Badge.h"

#include <algorithm>
#include <cmath>

#include "src/controles/Vardeon.Controles.Pintura.h"

using namespace VardeonLocal;

namespace {
// Only spaces, tabs, CR and LF count as blank; an empty string is blank.
bool EmBranco(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }
// Side of the icon square beside the text (11 at factor 1).
int LadoDoIcone() { return int(std::lround(2 * Escala(5) * 0.9)) + Escala(2); }
}  // namespace

TBadgeC::TBadgeC(TComponente* dono) : TControleDeCardC(dono) {
  FFonte.SetName(Paleta.Fonte);
  FFonte.SetHeight(AlturaDePontos(Paleta.TamanhoMiudo));
  FFonte.SetStyle(fsNegrito);
  // Any font change re-fits the width.
  FFonte.OnChange = [this](TFonte*) { Ajustar(); };
  SetBounds(0, 0, 90, 22);
}

void TBadgeC::Ajustar() {
  if (FAjustarLargura && !Carregando()) {
    const int w = LarguraIdeal();
    if (w > 0 && w != Width()) SetWidth(w);
  }
  Mudou();
}

void TBadgeC::SetTexto(const std::string& v) {
  if (v == FTexto) return;
  FTexto = v;
  Ajustar();
}
void TBadgeC::SetCor(TCor v) {
  if (v == FCor) return;
  FCor = v;
  Mudou();
}
void TBadgeC::SetCorBorda(TCor v) {
  if (v == FCorBorda) return;
  FCorBorda = v;
  Mudou();
}
void TBadgeC::SetEstilo(TEstiloDoBadgeC v) {
  if (v == FEstilo) return;
  FEstilo = v;
  Mudou();
}
void TBadgeC::SetAlinhamento(TAlinhaCelulaC v) {
  if (v == FAlinhamento) return;
  FAlinhamento = v;
  Mudou();
}
void TBadgeC::SetRaioCanto(int v) {
  // -1 means a full pill of half the height; values outside -1 to 40 are ignored.
  if (v < -1 || v > 40 || v == FRaioCanto) return;
  FRaioCanto = v;
  Mudou();
}
void TBadgeC::SetIcone(TIconeC v) {
  if (v == FIcone) return;
  FIcone = v;
  Ajustar();
}
void TBadgeC::SetAjustarLargura(bool v) {
  if (v == FAjustarLargura) return;
  FAjustarLargura = v;
  Ajustar();
}
void TBadgeC::SetMargemToque(int v) {
  // Negative margins are ignored.
  if (v < 0 || v == FMargemToque) return;
  FMargemToque = v;
  Ajustar();
}
void TBadgeC::SetRecuoLateral(int v) {
  // -1 means the default inset Escala(9).
  if (v < -1 || v == FRecuoLateral) return;
  FRecuoLateral = v;
  Ajustar();
}
void TBadgeC::SetSomenteLeitura(bool v) {
  if (v == FSomenteLeitura) return;
  FSomenteLeitura = v;
  Mudou();
}

TCor TBadgeC::CorEfetiva() const {
  // Read-only or disabled overrides any chosen colour.
  if (FSomenteLeitura || !Enabled()) return Paleta.TextoDesabilitado;
  return OuPadrao(FCor, Paleta.Acento);
}

bool TBadgeC::PodePintar() const { return !EmBranco(FTexto) || FIcone != icNenhum; }

void TBadgeC::PrepararFonte(TCanvas& c) const {
  c.Font().Assign(FFonte);
  // Bold is always added on top of the font's own style.
  c.Font().SetStyle(FFonte.Style() | fsNegrito);
}

int TBadgeC::LarguraDoBadge(TCanvas& c) {
  // The canvas font is saved and restored, so measuring leaves the caller's font unchanged.
  TFonte antes(c.Font());
  PrepararFonte(c);
  const int recuo = FRecuoLateral >= 0 ? FRecuoLateral : Escala(9);
  int w = LarguraTexto(c, FTexto) + 2 * recuo;
  // The 3 gap is added only when there is text. At factor 1, text 40 wide with an icon gives 40 +
  // 18 + 11 + 3 = 72.
  if (FIcone != icNenhum) w += LadoDoIcone() + (FTexto.empty() ? 0 : Escala(3));
  c.Font().Assign(antes);
  return w;
}

int TBadgeC::LarguraIdeal() { return LarguraDoBadge(Canvas()) + 2 * FMargemToque; }

TRetangulo TBadgeC::RetanguloDoBadge() {
  TRetangulo area = ClientRect().Inflado(-FMargemToque, -FMargemToque);
  const int w = LarguraDoBadge(Canvas());
  // An area no wider than the badge is returned whole. Otherwise, with area 100 and w 72, sobra is
  // 28: right-aligned starts 28 in and centred starts 14 in.
  if (area.Width() <= w) return area;
  const int sobra = area.Width() - w;
  const int esquerda = FAlinhamento == acDireita ? area.Left + sobra : FAlinhamento == acCentro ? area.Left + sobra / 2 : area.Left;
  return {esquerda, area.Top, esquerda + w, area.Bottom};
}

void TBadgeC::Paint() {
  FAreaFundo = FEstilo == beIndicador ? ClientRect().Inflado(-FMargemToque, -FMargemToque) : RetanguloDoBadge();
  TControleDeCardC::Paint();
}

void TBadgeC::AreaDoFundo(TRetangulo& r) const {
  // The host colour is painted only behind the badge itself, so a right-aligned badge does not
  // cover what lies to its left. FAreaFundo is measured just before painting.
  r = FAreaFundo;
}

void TBadgeC::PintarConteudo(TCanvas& c) {
  // Reset on every paint outside a replica, so a badge with nothing to show records no painted
  // area.
  if (!ReplicaAtual()) FRPintado = {};
  if (EmBranco(FTexto) && FIcone == icNenhum) return;
  const TCor cor = CorEfetiva();
  PrepararFonte(c);
  if (FEstilo == beIndicador) {
    const TRetangulo area = ClientRect().Inflado(-FMargemToque, -FMargemToque);
    // An 8-wide dot 6 in from the left and centred vertically; the text starts after 6 + 8 + 6.
    Circulo(c, area.Left + Escala(6), area.Top + (area.Height() - Escala(8)) / 2.0, cor, Escala(8));
    c.Font().SetColor(cor);
    EscreverTexto(c, FTexto, {area.Left + Escala(6) + Escala(8) + Escala(6), area.Top, area.Right - Escala(4), area.Bottom},
                  dtCentroVertical);
    if (!ReplicaAtual()) FRPintado = area;
    return;
  }
  const TRetangulo r = RetanguloDoBadge();
  TCor fundo = cor, borda = clNone, texto = Paleta.SobreAcento;
  switch (FEstilo) {
    case beSuave:
      // A 15% tint fill and a 35% tint border, with text in the colour. The default style fills
      // solid with SobreAcento text.
      fundo = MisturarCores(Paleta.Superficie, cor, 0.15), borda = MisturarCores(Paleta.Superficie, cor, 0.35), texto = cor;
      break;
    case beContorno: fundo = clNone, borda = OuPadrao(FCorBorda, cor), texto = cor; break;
    case beCampo: fundo = Paleta.SuperficieAlt, borda = Paleta.Borda, texto = cor; break;
    default: break;
  }
  // Height 22 with a corner of 40 is capped at 11; -1 gives 11 as well.
  const double raio = FRaioCanto < 0 ? r.Height() / 2.0 : std::min(r.Height() / 2.0, double(FRaioCanto));
  RetanguloArredondado(c, r, raio, 1, borda, fundo);
  c.Font().SetColor(texto);
  const int recuo = FRecuoLateral >= 0 ? FRecuoLateral : Escala(9);
  if (FIcone != icNenhum && !FTexto.empty()) {
    const int lado = LadoDoIcone();
    const int xi = r.Left + recuo - Escala(1);
    DesenharIcone(c, FIcone, TRetangulo::DeTamanho(xi, r.Top + (r.Height() - lado) / 2, lado, lado), 0.9, texto);
    EscreverTexto(c, FTexto, {r.Left + recuo + lado + Escala(3) - Escala(1), r.Top, r.Right, r.Bottom}, dtCentroVertical);
  } else if (FIcone != icNenhum) {
    // An icon alone grows with the height against Escala(28), never below 0.9: height 56 at factor
    // 1 gives 2.0.
    DesenharIcone(c, FIcone, r, std::max(r.Height() / double(Escala(28)), 0.9), texto);
  } else {
    EscreverTexto(c, FTexto, r, dtCentro | dtCentroVertical);
  }
  if (!ReplicaAtual()) FRPintado = r;
}

// Vardeon.Controles.Badge: the badge.
#include "controles/simples/Badge.h"

#include <algorithm>
#include <cmath>

#include "controles/base/CamposDados.h"
#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"

using namespace VardeonLocal;

namespace {
bool EmBranco(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }
// Side of the icon square beside the text (11 at factor 1).
int LadoDoIcone() { return int(std::lround(2 * Escala(5) * 0.9)) + Escala(2); }
}  // namespace

TBadgeC::TBadgeC(TComponente* dono) : TControleDeCardDBC(dono) {
  FGestoPelaBase = true;
  FFonte.SetName(Paleta.Fonte);
  FFonte.SetHeight(AlturaDePontos(Paleta.TamanhoMiudo));
  FFonte.SetStyle(fsNegrito);
  FFonte.OnChange = [this](TFonte*) { Ajustar(true); };
  SetBounds(0, 0, 90, 22);
}

void TBadgeC::Ajustar(bool realinhar) {
  // A data-bound text changes per card: one template width cannot follow it.
  if (FAjustarLargura && !Carregando() && CampoTexto().empty()) {
    const int w = LarguraIdeal();
    if (w > 0 && w != Width()) {
      SetWidth(w);
      AvisarLimitesMudaram(this);
    }
  }
  Mudou();
  if (realinhar) ConteudoMudou();
}

void TBadgeC::Loaded() {
  TControleDeCardDBC::Loaded();
  Ajustar();
}

void TBadgeC::NomeMudou(const std::string& antigo) {
  TControleDeCardDBC::NomeMudou(antigo);
  if (TextoSegueONome(*this, FTexto, antigo)) SetTexto(Name());
}

void TBadgeC::SetTexto(const std::string& v) {
  if (AlterarPropriedade(FTexto, v)) Ajustar(true);
}

void TBadgeC::SetCampoCor(const std::string& v) {
  if (!AlterarPropriedade(FCampoCor, v)) return;
  DadosMudaram();
  Mudou();
}

void TBadgeC::SetCampoIcone(const std::string& v) {
  if (!AlterarPropriedade(FCampoIcone, v)) return;
  DadosMudaram();
  Mudou();
}
void TBadgeC::SetCor(TCor v) {
  if (AlterarPropriedade(FCor, v)) Mudou();
}
void TBadgeC::SetCorBorda(TCor v) {
  if (AlterarPropriedade(FCorBorda, v)) Mudou();
}
void TBadgeC::SetEstilo(TEstiloDoBadgeC v) {
  if (AlterarPropriedade(FEstilo, v)) Mudou();
}
void TBadgeC::SetAlinhamento(TAlinhaCelulaC v) {
  if (AlterarPropriedade(FAlinhamento, v)) Mudou();
}
void TBadgeC::SetRaioCanto(int v) {
  if (v >= -1 && v <= 40 && AlterarPropriedade(FRaioCanto, v)) Mudou();
}
void TBadgeC::SetIcone(TIconeC v) {
  if (AlterarPropriedade(FIcone, v)) Ajustar(true);
}
void TBadgeC::SetAjustarLargura(bool v) {
  if (AlterarPropriedade(FAjustarLargura, v)) Ajustar();
}
void TBadgeC::SetMargemToque(int v) {
  if (v >= 0 && AlterarPropriedade(FMargemToque, v)) Ajustar();
}
void TBadgeC::SetRecuoLateral(int v) {
  if (v >= -1 && AlterarPropriedade(FRecuoLateral, v)) Ajustar(true);
}
void TBadgeC::SetSomenteLeitura(bool v) {
  if (!AlterarPropriedade(FSomenteLeitura, v)) return;
  if (v) FSob = FPress = false;
  Mudou();
}

// ============================================================================================
// Effective values
// ============================================================================================
std::string TBadgeC::TextoEfetivo() const {
  std::string t = TextoDoCampo();
  return t.empty() ? FTexto : t;
}

TIconeC TBadgeC::IconeEfetivo() const {
  if (FCampoIcone.empty()) return FIcone;
  const TIconeC i = IconeDoNome(TextoDeCampo(DataSource(), FCampoIcone));
  return i != icNenhum ? i : FIcone;
}

TCor TBadgeC::CorEfetiva(const TContextoCardC* card) const {
  if (FSomenteLeitura || !Enabled()) return Paleta.TextoDesabilitado;
  TCor c = FCor;
  if (!FCampoCor.empty()) c = CorDeTexto(TextoDeCampo(DataSource(), FCampoCor), FCor);
  c = OuPadrao(c, Paleta.Acento);
  // A copy painted on another card is not the one under the pointer.
  if ((FSob || FPress) && !card) c = MisturarCores(c, clBlack, 0.15);
  return c;
}

bool TBadgeC::PodePintar() const { return !EmBranco(TextoEfetivo()) || IconeEfetivo() != icNenhum; }

void TBadgeC::TextoLigado(std::string& s) const {
  s = TextoEfetivo() + '\x03' + std::to_string(CorEfetiva()) + '\x03' + std::to_string(int(IconeEfetivo())) + '\x03' +
      (VisivelPelosDados() ? "True" : "False");
}

void TBadgeC::EscalarMedidas(int M, int D) {
  TControleDeCardDBC::EscalarMedidas(M, D);
  EscalarFonte(FFonte, M, D);
  EscalarValor(FRaioCanto, M, D);
  EscalarValor(FMargemToque, M, D);
  EscalarValor(FRecuoLateral, M, D);
}

void TBadgeC::PrepararFonte(TCanvas& c) const {
  c.Font().Assign(FFonte);
  c.Font().SetStyle(FFonte.Style() | fsNegrito);
}

int TBadgeC::LarguraDoBadge(TCanvas& c) {
  TFonte antes(c.Font());
  PrepararFonte(c);
  const int recuo = FRecuoLateral >= 0 ? FRecuoLateral : Escala(9);
  const std::string texto = TextoEfetivo();
  int w = LarguraTexto(c, texto) + 2 * recuo;
  if (IconeEfetivo() != icNenhum) w += LadoDoIcone() + (texto.empty() ? 0 : Escala(3));
  c.Font().Assign(antes);
  return w;
}

int TBadgeC::LarguraIdeal() { return LarguraDoBadge(Parent() ? Canvas() : CanvasDeMedida()) + 2 * FMargemToque; }

int TBadgeC::AlturaIdeal() const {
  return std::max(Escala(18), Escala(8) + std::abs(FFonte.Height())) + 2 * FMargemToque;
}

TRetangulo TBadgeC::AreaDeToque() const {
  if (FRPintado.Vazio()) return {};
  return FRPintado.Inflado(FMargemToque, FMargemToque);
}

bool TBadgeC::NaAreaDeToque(int x, int y) const { return AreaDeToque().Contem({x, y}); }

bool TBadgeC::ConsomeClique(TPonto p) const {
  return OnClick && Enabled() && Visible() && Aparece() && !FSomenteLeitura && !FRPintado.Vazio() &&
         AreaDeToque().Contem(p);
}

int TBadgeC::InicioDoConteudo(const TContextoCardC* card) const {
  if (!Visible() || !Aparece(card) || !PodePintar()) return Left() + Width();
  return Left() + const_cast<TBadgeC*>(this)->RetanguloDoBadge().Left;
}

int TBadgeC::FimDoConteudo(const TContextoCardC* card) const {
  if (!Visible() || !Aparece(card) || !PodePintar()) return Left();
  return Left() + const_cast<TBadgeC*>(this)->RetanguloDoBadge().Right;
}

// ============================================================================================
// Mouse
// ============================================================================================
void TBadgeC::MouseMove(TShiftState s, int x, int y) {
  TControleDeCardDBC::MouseMove(s, x, y);
  const bool sob = Clicavel() && NaAreaDeToque(x, y);
  if (sob == FSob) return;
  FSob = sob;
  if (!sob) FPress = false;
  Invalidate();
}

void TBadgeC::MouseDown(TBotaoMouse b, TShiftState s, int x, int y) {
  TControleDeCardDBC::MouseDown(b, s, x, y);
  if (b != mbLeft || !Clicavel()) return;
  FPress = NaAreaDeToque(x, y);
  if (FPress) Invalidate();
}

void TBadgeC::MouseUp(TBotaoMouse b, TShiftState s, int x, int y) {
  FSoltura = {x, y};
  TControleDeCardDBC::MouseUp(b, s, x, y);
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
  FAreaFundo = FEstilo == beIndicador ? ClientRect().Inflado(-FMargemToque, -FMargemToque) : RetanguloDoBadge();
  TControleDeCardDBC::Paint();
}

void TBadgeC::AreaDoFundo(TRetangulo& r) const {
  // The host colour is painted only behind the badge itself, so a right-aligned badge does not
  // cover what lies to its left. FAreaFundo is measured just before painting.
  r = FAreaFundo;
}

void TBadgeC::PintarConteudo(TCanvas& c, const TContextoCardC* card) {
  // Only the live badge is the one that takes clicks: a replica leaves its place alone.
  if (!card) FRPintado = {};
  const std::string rotulo = TextoEfetivo();
  const TIconeC icone = IconeEfetivo();
  if (EmBranco(rotulo) && icone == icNenhum) return;
  const TCor cor = CorEfetiva(card);
  PrepararFonte(c);
  if (FEstilo == beIndicador) {
    const TRetangulo area = ClientRect().Inflado(-FMargemToque, -FMargemToque);
    Circulo(c, area.Left + Escala(6), area.Top + (area.Height() - Escala(8)) / 2.0, cor, Escala(8));
    c.Font().SetColor(cor);
    EscreverTexto(c, rotulo,
                  {area.Left + Escala(6) + Escala(8) + Escala(6), area.Top, area.Right - Escala(4), area.Bottom},
                  dtCentroVertical);
    if (!card) FRPintado = area;
    return;
  }
  const TRetangulo r = RetanguloDoBadge();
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
  const double raio = FRaioCanto < 0 ? r.Height() / 2.0 : std::min(r.Height() / 2.0, double(FRaioCanto));
  RetanguloArredondado(c, r, raio, 1, borda, fundo);
  c.Font().SetColor(texto);
  const int recuo = FRecuoLateral >= 0 ? FRecuoLateral : Escala(9);
  if (icone != icNenhum && !rotulo.empty()) {
    const int lado = LadoDoIcone();
    const int xi = r.Left + recuo - Escala(1);
    DesenharIcone(c, icone, TRetangulo::DeTamanho(xi, r.Top + (r.Height() - lado) / 2, lado, lado), 0.9, texto);
    EscreverTexto(c, rotulo, {r.Left + recuo + lado + Escala(3) - Escala(1), r.Top, r.Right, r.Bottom},
                  dtCentroVertical);
  } else if (icone != icNenhum) {
    DesenharIcone(c, icone, r, std::max(r.Height() / double(Escala(28)), 0.9), texto);
  } else {
    EscreverTexto(c, rotulo, r, dtCentro | dtCentroVertical);
  }
  if (!card) FRPintado = r;
}

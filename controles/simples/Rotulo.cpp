// Vardeon.Controles.Rotulo: the label.
#include "controles/simples/Rotulo.h"

#include <algorithm>

#include "controles/base/CamposDados.h"
#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"
#include "plataforma/FormatoDataHora.h"
#include "plataforma/FormatoNumero.h"

using namespace VardeonLocal;

namespace {
// The theme size, font style and colour one variant draws with; EstiloDe builds it and the default
// font, the drawing font and the effective colour all read it.
struct TEstiloVariante {
  int Tamanho;
  TEstiloFonte Estilo;
  TCor Cor;
};

// trTitulo takes the title size and trCampo the subtitle size, both bold in the text colour;
// trAjuda, trSubtexto and any other value fall through to the body size, plain style (0) and the
// muted text colour.
TEstiloVariante EstiloDe(TVarianteRotuloC AV) {
  switch (AV) {
    case trTitulo:
      return {Paleta.TamanhoTitulo, fsNegrito, Paleta.Texto};
    case trCampo:
      return {Paleta.TamanhoSubtitulo, fsNegrito, Paleta.Texto};
    case trAjuda:
    case trSubtexto:
      break;
  }
  return {Paleta.TamanhoTexto, 0, Paleta.TextoMuted};
}

// True for an empty string or one made only of spaces, tabs, CR and LF, so whitespace-only text
// counts as nothing to paint and is not measured as wrapped text.
bool EmBranco(const std::string& AS) { return AS.find_first_not_of(" \t\r\n") == std::string::npos; }

// The text split into its UTF-8 characters, so letter spacing goes between characters and
// never inside one.
std::vector<std::string> Caracteres(const std::string& AS) {
  std::vector<std::string> r;
  for (size_t i = 0; i < AS.size();) {
    const unsigned char b = static_cast<unsigned char>(AS[i]);
    // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, 11110xxx
    // four; a continuation or invalid byte counts as one, so the loop always advances. For "é"
    // (0xC3 0xA9), 0xC3 >> 5 is 6, so both bytes stay together.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A sequence cut short at the end of the string takes only the bytes left, so substr never
    // reads past the end.
    n = std::min(n, AS.size() - i);
    r.push_back(AS.substr(i, n));
    i += n;
  }
  return r;
}

// The separators of the label's fields in the data signature.
constexpr char kSepCor = '\x01', kSepRiscado = '\x02', kSepDetalhe = '\x03', kSepCorDetalhe = '\x04';

// The canvas font for one piece of drawing, put back afterwards.
class TGuardaFonte {
public:
  // The canvas font is copied here and copied back in the destructor, so the font set for
  // measuring or drawing one piece does not stay on a shared canvas.
  explicit TGuardaFonte(TCanvas& AC) : FCanvas(AC) { FAntes.Assign(AC.Font()); }
  ~TGuardaFonte() { FCanvas.Font().Assign(FAntes); }
  TGuardaFonte(const TGuardaFonte&) = delete;
  TGuardaFonte& operator=(const TGuardaFonte&) = delete;

private:
  TCanvas& FCanvas;
  TFonte FAntes;
};
}  // namespace

TRotuloC::TRotuloC(TComponente* ADono) : TControleDeCardDBC(ADono) {
  FGestoPelaBase = true;
  // A default 120 by 18 box; AutoLargura can replace the width later.
  SetBounds(0, 0, 120, 18);
  // Runs with the default variant trCampo, so a new label starts with the field font.
  AplicarFontePadrao();
}

void TRotuloC::AplicarFontePadrao() {
  // A font someone changed is kept as is, so a later variant change never overwrites it.
  if (FonteRotulo().Tocada()) return;
  TEstiloVariante e = EstiloDe(FVariante);
  // The colour stays clDefault: the variant's colour applies through CorEfetiva, so a later
  // variant change is not hidden behind a stored colour.
  RedefinirFonteRotulo(e.Tamanho, e.Estilo, clDefault);
}

// ============================================================================================
// Setters
// ============================================================================================
TCanvas& TRotuloC::CanvasParaMedir() { return Parent() ? Canvas() : CanvasDeMedida(); }

void TRotuloC::MudouExtensao(bool ARealinhar, bool AAdiarNaCarga) {
  // The width is fitted before the repaint and before ConteudoMudou, so followers moved by
  // ConteudoMudou see the new width; during loading with AAdiarNaCarga the fitting is left to
  // Loaded.
  if (FAutoLargura && !(AAdiarNaCarga && Carregando())) AjustarLargura();
  Mudou();
  if (ARealinhar) ConteudoMudou();
}

void TRotuloC::SetTexto(const std::string& AV) {
  // Setters act only when AlterarPropriedade reports a change; text, prefix, suffix and detail
  // changes also move the followers, since the content span changes.
  if (AlterarPropriedade(FTexto, AV)) MudouExtensao(true);
}

void TRotuloC::SetVariante(TVarianteRotuloC AV) {
  if (!AlterarPropriedade(FVariante, AV)) return;
  // The font goes first so the width fitted in MudouExtensao is measured with the new variant's
  // size.
  AplicarFontePadrao();
  MudouExtensao(false);
}

void TRotuloC::SetCorTexto(TCor AV) {
  if (AlterarPropriedade(FCorTexto, AV)) Mudou();
}

void TRotuloC::SetAlinhamento(TAlinhamentoTextoC AV) {
  if (AlterarPropriedade(FAlinhamento, AV)) Mudou();
}

void TRotuloC::SetAlinhamentoVertical(TLayoutTextoC AV) {
  if (AlterarPropriedade(FAlinhamentoVertical, AV)) Mudou();
}

void TRotuloC::SetAutoLargura(bool AV) {
  if (!AlterarPropriedade(FAutoLargura, AV)) return;
  // Turning it off leaves the current width and does not repaint.
  if (AV) AjustarLargura();
}

void TRotuloC::SetQuebrarLinha(bool AV) {
  if (AlterarPropriedade(FQuebrarLinha, AV)) Mudou();
}

void TRotuloC::SetElidir(bool AV) {
  if (AlterarPropriedade(FElidir, AV)) Mudou();
}

void TRotuloC::SetMaximoLinhas(int AV) {
  // Negative counts are ignored; 0 lets wrapping use as many lines as fit.
  if (AV >= 0 && AlterarPropriedade(FMaximoLinhas, AV)) Mudou();
}

void TRotuloC::SetPrefixo(const std::string& AV) {
  if (AlterarPropriedade(FPrefixo, AV)) MudouExtensao(true);
}

void TRotuloC::SetSufixo(const std::string& AV) {
  if (AlterarPropriedade(FSufixo, AV)) MudouExtensao(true);
}

void TRotuloC::SetFormato(const std::string& AV) {
  if (AlterarPropriedade(FFormato, AV)) MudouExtensao(false);
}

void TRotuloC::SetCampoCor(const std::string& AV) {
  if (!AlterarPropriedade(FCampoCor, AV)) return;
  // The field is part of the data signature built by TextoLigado, so DadosMudaram is raised before
  // the repaint.
  DadosMudaram();
  Mudou();
}

void TRotuloC::SetRiscado(bool AV) {
  if (AlterarPropriedade(FRiscado, AV)) Mudou();
}

void TRotuloC::SetCampoRiscado(const std::string& AV) {
  if (!AlterarPropriedade(FCampoRiscado, AV)) return;
  DadosMudaram();
  Mudou();
}

void TRotuloC::SetDetalhe(const std::string& AV) {
  if (AlterarPropriedade(FDetalhe, AV)) MudouExtensao(true);
}

void TRotuloC::SetCorDetalhe(TCor AV) {
  if (AlterarPropriedade(FCorDetalhe, AV)) Mudou();
}

void TRotuloC::SetCampoDetalhe(const std::string& AV) {
  if (!AlterarPropriedade(FCampoDetalhe, AV)) return;
  DadosMudaram();
  MudouExtensao(false);
}

void TRotuloC::SetCampoCorDetalhe(const std::string& AV) {
  if (!AlterarPropriedade(FCampoCorDetalhe, AV)) return;
  DadosMudaram();
  Mudou();
}

// The last four are set while a form is being built, before its fonts are final: the width
// is fitted once loading ends (Loaded), not after every property.
void TRotuloC::SetNegritoDetalhe(bool AV) {
  if (AlterarPropriedade(FNegritoDetalhe, AV)) MudouExtensao(false, true);
}

void TRotuloC::SetAlturaDetalhe(int AV) {
  if (AV >= 0 && AlterarPropriedade(FAlturaDetalhe, AV)) MudouExtensao(false, true);
}

void TRotuloC::SetVaoDetalhe(int AV) {
  // -1 is kept as "the theme's gap" (see VaoDetalheEfetivo); anything below it is ignored.
  if (AV >= -1 && AlterarPropriedade(FVaoDetalhe, AV)) MudouExtensao(false, true);
}

void TRotuloC::SetEspacoLetras(int AV) {
  if (AV >= 0 && AlterarPropriedade(FEspacoLetras, AV)) MudouExtensao(true, true);
}

void TRotuloC::Loaded() {
  // The base runs first so loading is over, then the width deferred by the detail and spacing
  // setters is fitted once.
  TControleDeCardDBC::Loaded();
  if (FAutoLargura) AjustarLargura();
}

// ============================================================================================
// Texts, fonts and colours
// ============================================================================================
void TRotuloC::NomeMudou(const std::string& AAntigo) {
  TControleDeCardDBC::NomeMudou(AAntigo);
  // SetTexto(Name()) runs only when TextoSegueONome accepts the current text against the old name.
  if (TextoSegueONome(*this, FTexto, AAntigo)) SetTexto(Name());
}

std::string TRotuloC::TextoEfetivo() const {
  TCampo* f = Field();
  if (f && !f->IsNull()) {
    std::string v;
    // A pattern applies only to a numeric field or a date-time field; any other type shows its
    // plain string.
    if (!FFormato.empty() && f->Numerico())
      v = FormatarNumero(FFormato, f->AsFloat());
    else if (!FFormato.empty() && f->DataType() == ftDateTime) {
      const std::optional<TDataHora> d = f->AsDateTime();
      // A date-time field whose AsDateTime yields nothing falls back to its plain string.
      v = d ? FormatarData(FFormato, *d) : f->AsString();
    } else
      v = f->AsString();
    // A null field or an empty value shows the static text, without prefix or suffix.
    if (!v.empty()) return FPrefixo + v + FSufixo;
  }
  return FTexto;
}

std::string TRotuloC::DetalheEfetivo() const {
  const std::string d = TextoDeCampo(DataSource(), FCampoDetalhe);
  // An empty detail field never blanks the static detail; it falls back to it.
  return d.empty() ? FDetalhe : d;
}

void TRotuloC::FonteDeDesenho(TFonte& AF) const {
  const TFonteTemaC& fr = FonteRotulo();
  // A changed font is copied whole; otherwise the variant's face and style apply, with the font's
  // own height when non-zero, else the variant's size turned into a height by AlturaDePontos.
  if (fr.Tocada()) {
    AF.Assign(fr);
  } else {
    TEstiloVariante e = EstiloDe(FVariante);
    AF.SetName(Paleta.Fonte);
    AF.SetHeight(fr.Height() != 0 ? fr.Height() : AlturaDePontos(e.Tamanho));
    AF.SetStyle(e.Estilo);
  }
  // Strike-through is ORed into the style, so bold from the font or variant stays.
  if (FRiscado || VerdadeDeCampo(DataSource(), FCampoRiscado)) AF.SetStyle(TEstiloFonte(AF.Style() | fsRiscado));
  // The colour is set last, so CorEfetiva wins over any colour the copied font carried.
  AF.SetColor(CorEfetiva());
}

TCor TRotuloC::CorEfetiva() const {
  // Order: disabled colour, then the colour field, CorTexto, the changed font's colour, and last
  // the variant's colour; field text CorDeTexto cannot read gives clDefault and falls through.
  if (!Enabled()) return Paleta.TextoDesabilitado;
  if (!FCampoCor.empty()) {
    TCor c = CorDeTexto(TextoDeCampo(DataSource(), FCampoCor), clDefault);
    if (c != clDefault) return c;
  }
  if (FCorTexto != clDefault) return FCorTexto;
  if (FonteRotulo().Tocada() && FonteRotulo().Color() != clDefault) return FonteRotulo().Color();
  return EstiloDe(FVariante).Cor;
}

void TRotuloC::FonteDoDetalhe(TFonte& AF) const {
  FonteDeDesenho(AF);
  // Bold is set or cleared by NegritoDetalhe alone, whatever the main font has.
  AF.SetStyle(TEstiloFonte(FNegritoDetalhe ? (AF.Style() | fsNegrito) : (AF.Style() & ~fsNegrito)));
  // 0 keeps the main font's height; a positive value is passed negated.
  if (FAlturaDetalhe > 0) AF.SetHeight(-FAlturaDetalhe);
  AF.SetColor(CorDoDetalheEfetiva());
}

TCor TRotuloC::CorDoDetalheEfetiva() const {
  if (!Enabled()) return Paleta.TextoDesabilitado;
  if (!FCampoCorDetalhe.empty()) {
    TCor c = CorDeTexto(TextoDeCampo(DataSource(), FCampoCorDetalhe), clDefault);
    if (c != clDefault) return c;
  }
  // Without a readable field colour, CorDetalhe applies, or the muted text colour when it is
  // default.
  return OuPadrao(FCorDetalhe, Paleta.TextoMuted);
}

// -1 means the theme gap of 4 pixels scaled by Escala.
int TRotuloC::VaoDetalheEfetivo() const { return FVaoDetalhe >= 0 ? FVaoDetalhe : Escala(4); }

// ============================================================================================
// Measures
// ============================================================================================
int TRotuloC::LarguraEspacada(TCanvas& AC, const std::string& ATexto) const {
  if (ATexto.empty()) return 0;
  // Spacing is added after every character, the last included, as DesenharEspacado advances: "abc"
  // 20 pixels wide with spacing 2 measures 26.
  return LarguraTexto(AC, ATexto) + int(Caracteres(ATexto).size()) * FEspacoLetras;
}

int TRotuloC::LarguraDoDetalhe(TCanvas& AC, const std::string& ATexto, const std::string& ADetalhe,
                               int* ASemVao) const {
  // Zeroed first, so a caller gets 0 for an empty detail.
  if (ASemVao) *ASemVao = 0;
  if (ADetalhe.empty()) return 0;
  TGuardaFonte guarda(AC);
  FonteDoDetalhe(AC.Font());
  const int w = LarguraTexto(AC, ADetalhe);
  // The detail alone; DesenharComDetalhe uses it to size the detail's box, the gap being the rest
  // of the result.
  if (ASemVao) *ASemVao = w;
  return w + (ATexto.empty() ? 0 : VaoDetalheEfetivo());
}

int TRotuloC::LarguraDoTexto() {
  const std::string t = TextoEfetivo();
  const std::string d = DetalheEfetivo();
  // Nothing to show gives 0, and AjustarLargura then keeps the current width.
  if (t.empty() && d.empty()) return 0;
  TCanvas& c = CanvasParaMedir();
  TGuardaCanvas estado(c);
  int w;
  {
    TGuardaFonte guarda(c);
    FonteDeDesenho(c.Font());
    // Wrapped text is measured plain, with no letter spacing and no detail, because painting a
    // wrapped label draws neither.
    w = FQuebrarLinha ? LarguraTexto(c, t) : LarguraEspacada(c, t);
  }
  if (!FQuebrarLinha) w += LarguraDoDetalhe(c, t, d);
  return w;
}

int TRotuloC::AlturaDoTexto() {
  const std::string t = TextoEfetivo();
  TCanvas& c = CanvasParaMedir();
  TGuardaFonte guarda(c);
  FonteDeDesenho(c.Font());
  // Blank text is not wrapped; it takes one line's height.
  if (FQuebrarLinha && !EmBranco(t)) {
    TMedidaTexto m;
    // The width is at least 1, so a zero-width label can still be measured.
    MedirTextoQuebrado(c, t, std::max(Width(), 1), m, FMaximoLinhas);
    return m.Altura;
  }
  // "Wg" gives an empty label one line's height.
  return c.TextHeight(t.empty() ? "Wg" : t);
}

std::vector<std::string> TRotuloC::LinhasDoTexto() {
  std::vector<std::string> linhas;
  // Lines come back only while wrapping with an explicit line limit; otherwise the list is empty.
  if (!FQuebrarLinha || FMaximoLinhas <= 0) return linhas;
  TCanvas& c = CanvasParaMedir();
  TGuardaFonte guarda(c);
  FonteDeDesenho(c.Font());
  LinhasQuebradas(c, TextoEfetivo(), std::max(Width(), 1), linhas, FMaximoLinhas);
  return linhas;
}

void TRotuloC::AjustarLargura() {
  const int w = LarguraDoTexto();
  // A zero width is never applied, and an unchanged width raises no notice.
  if (w <= 0 || w == Width()) return;
  SetWidth(w);
  AvisarLimitesMudaram(this);
}

void TRotuloC::ContornoDoConteudo(int& AInicio, int& AFim, const TContextoCardC* ACard) const {
  AInicio = Left();
  AFim = Left() + Width();
  // LarguraDoTexto is not const, since it uses a measuring canvas.
  auto* eu = const_cast<TRotuloC*>(this);
  if (!Visible() || !Aparece(ACard) || !PodePintar()) {
    std::swap(AInicio, AFim);  // empty: a follower starts where this label starts
    return;
  }
  // Without a parent, or with AutoLargura, the whole width is content.
  if (!Parent() || FAutoLargura) return;
  // The text width is capped at the label's width. Left 10, Width 100, text 40 centred: start 10 +
  // 30 = 40, end 10 + 70 = 80.
  const int a = std::min(Width(), eu->LarguraDoTexto());
  switch (FAlinhamento) {
    case taLeftJustify:
      AFim = Left() + a;
      break;
    case taRightJustify:
      AInicio = Left() + Width() - a;
      break;
    case taCenter:
      AInicio = Left() + (Width() - a) / 2;
      AFim = Left() + (a + Width()) / 2;
      break;
  }
}

int TRotuloC::InicioDoConteudo(const TContextoCardC* ACard) const {
  int i, f;
  ContornoDoConteudo(i, f, ACard);
  return i;
}

int TRotuloC::FimDoConteudo(const TContextoCardC* ACard) const {
  int i, f;
  ContornoDoConteudo(i, f, ACard);
  return f;
}

// ============================================================================================
// Card-bound hooks
// ============================================================================================
bool TRotuloC::PodePintar() const { return !EmBranco(TextoEfetivo()) || !DetalheEfetivo().empty(); }

void TRotuloC::AreaDoFundo(TRetangulo& AR) const {
  // Wrapped text keeps the whole background; a single line narrows it to the content span, in the
  // label's own coordinates.
  if (FQuebrarLinha) return;
  const int i = InicioDoConteudo() - Left(), f = FimDoConteudo() - Left();
  // An empty span (hidden or nothing to paint) clears the background rectangle.
  if (f <= i) {
    AR = {};
    return;
  }
  AR.Left = std::max(AR.Left, i);
  AR.Right = std::min(AR.Right, f);
}

void TRotuloC::EscalarMedidas(int AM, int AD) {
  TControleDeCardDBC::EscalarMedidas(AM, AD);
  // The detail height, the detail gap and the letter spacing are pixel values, so they scale with
  // the control.
  EscalarValor(FAlturaDetalhe, AM, AD);
  EscalarValor(FVaoDetalhe, AM, AD);
  EscalarValor(FEspacoLetras, AM, AD);
}

void TRotuloC::TextoLigado(std::string& AS) const {
  TControleDeCardDBC::TextoLigado(AS);
  const std::pair<char, const std::string*> campos[] = {{kSepCor, &FCampoCor},
                                                        {kSepRiscado, &FCampoRiscado},
                                                        {kSepDetalhe, &FCampoDetalhe},
                                                        {kSepCorDetalhe, &FCampoCorDetalhe}};
  // Each bound extra field appends its separator and current text, so a change in any of them
  // changes the signature; the separators keep the same text in different fields apart.
  for (const auto& [sep, nome] : campos)
    if (!nome->empty()) AS += sep + TextoDeCampo(DataSource(), *nome);
}

// A new field value or font changes the extent: re-fit the width, repaint and move followers.
void TRotuloC::CampoMudou() { MudouExtensao(true); }

void TRotuloC::FonteMudou() { MudouExtensao(true); }

// ============================================================================================
// Painting
// ============================================================================================
void TRotuloC::PintarConteudo(TCanvas& AC, const TContextoCardC*) {
  const std::string t = TextoEfetivo();
  const std::string d = DetalheEfetivo();
  if (t.empty() && d.empty()) return;
  FonteDeDesenho(AC.Font());
  // A clear brush draws the text over whatever background is already there.
  AC.Brush().Style = bsClear;
  const std::uint32_t vertical = FAlinhamentoVertical == tlCenter   ? std::uint32_t(dtCentroVertical)
                                 : FAlinhamentoVertical == tlBottom ? std::uint32_t(dtBase)
                                                                    : 0u;
  const std::uint32_t horizontal = FAlinhamento == taRightJustify ? dtDireita
                                   : FAlinhamento == taCenter     ? dtCentro
                                                                  : dtEsquerda;
  // Wrapping wins over the detail, and the detail over letter spacing, so spacing is ignored while
  // a detail shows.
  if (FQuebrarLinha) {
    DesenharTextoQuebrado(AC, t, ClientRect(), FMaximoLinhas, FAlinhamentoVertical, FAlinhamento);
  } else if (!d.empty()) {
    DesenharComDetalhe(AC, t, d);
  } else if (FEspacoLetras < 1) {
    DesenharTexto(AC, t, ClientRect(), horizontal | vertical | dtLinhaUnica | (FElidir ? dtReticencias : 0u));
  } else {
    DesenharEspacado(AC, t, ClientRect(), horizontal | vertical);
  }
}

void TRotuloC::DesenharComDetalhe(TCanvas& AC, const std::string& ATexto, const std::string& ADetalhe) {
  const TRetangulo r = ClientRect();
  int semVao = 0;
  // Measured in the detail font; the guard inside puts the main font back for the main text.
  const int d = LarguraDoDetalhe(AC, ATexto, ADetalhe, &semVao);
  const std::uint32_t vertical = FAlinhamentoVertical == tlCenter   ? std::uint32_t(dtCentroVertical)
                                 : FAlinhamentoVertical == tlBottom ? std::uint32_t(dtBase)
                                                                    : 0u;
  // No room at all leaves no main text (eliding to nothing would keep it whole).
  const int espaco = r.Width() - d;
  const std::string principal = espaco > 0 ? ElidirTexto(AC, ATexto, espaco) : std::string();
  const int w = LarguraTexto(AC, principal);
  int x0 = r.Left;
  // Both texts sit flush right but never start left of the rectangle. Centred, width 200, detail
  // 50 and main 80 give x0 = Left + 35.
  if (FAlinhamento == taRightJustify)
    x0 = std::max(r.Left, r.Right - d - w);
  else if (FAlinhamento == taCenter)
    x0 = r.Left + std::max(0, (r.Width() - (d + w)) / 2);
  // Both texts go through the same text output, so an emoji draws in colour in either.
  if (!principal.empty()) DesenharTexto(AC, principal, {x0, r.Top, x0 + w, r.Bottom}, vertical);
  // The detail is never elided: it names what the main text is about (a bit width, a unit). Its box is
  // as wide as the detail itself, and what goes past the label is clipped, never cut with "...".
  TGuardaCanvas recorte(AC);
  // Clipping to the client rectangle cuts off a detail that runs past the label.
  AC.Recortar(r);
  TGuardaFonte guarda(AC);
  FonteDoDetalhe(AC.Font());
  // x0 + w plus the gap (d minus the detail's own width), so the detail follows the main text.
  const int xd = x0 + w + d - semVao;
  DesenharTexto(AC, ADetalhe, {xd, r.Top, xd + semVao, r.Bottom}, vertical);
}

void TRotuloC::DesenharEspacado(TCanvas& AC, const std::string& ATexto, const TRetangulo& AR, std::uint32_t AFlags) {
  std::vector<std::string> chars = Caracteres(ATexto);
  // The width of the first AN characters, each followed by the spacing, plus "..." when cut.
  auto largura = [&](size_t AN, bool AReticencias) {
    int w = 0;
    for (size_t i = 0; i < AN; ++i) w += AC.TextWidth(chars[i]) + FEspacoLetras;
    return AReticencias ? w + AC.TextWidth("...") : w;
  };
  size_t n = chars.size();
  bool cortado = false;
  // Only when eliding is on and the full text overflows, characters are dropped from the end until
  // the rest plus "..." fits; it can drop them all, leaving only "...".
  if (FElidir && largura(n, false) > AR.Width()) {
    cortado = true;
    while (n > 0 && largura(n, true) > AR.Width()) --n;
  }
  const int w = largura(n, cortado);
  int x = AR.Left;
  // Right and centred placement never start left of the rectangle.
  if (AFlags & dtDireita)
    x = std::max(AR.Left, AR.Right - w);
  else if (AFlags & dtCentro)
    x = std::max(AR.Left, AR.Left + (AR.Width() - w) / 2);
  const int h = AlturaDaLinha(AC);
  const int y = AFlags & dtCentroVertical ? AR.Top + (AR.Height() - h) / 2 : AFlags & dtBase ? AR.Bottom - h : AR.Top;
  TGuardaCanvas guarda(AC);
  // The clip keeps a line that still overflows inside the rectangle.
  AC.Recortar(AR);
  for (size_t i = 0; i < n; ++i) {
    AC.TextOut(x, y, chars[i]);
    // Advances by the same width plus spacing as the lambda, so the "..." lands where it was
    // measured.
    x += AC.TextWidth(chars[i]) + FEspacoLetras;
  }
  if (cortado) AC.TextOut(x, y, "...");
}

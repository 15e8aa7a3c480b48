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
struct TEstiloVariante {
  int Tamanho;
  TEstiloFonte Estilo;
  TCor Cor;
};

TEstiloVariante EstiloDe(TVarianteRotuloC v) {
  switch (v) {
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

bool EmBranco(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// The text split into its UTF-8 characters, so letter spacing goes between characters and
// never inside one.
std::vector<std::string> Caracteres(const std::string& s) {
  std::vector<std::string> r;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    n = std::min(n, s.size() - i);
    r.push_back(s.substr(i, n));
    i += n;
  }
  return r;
}

// The separators of the label's fields in the data signature.
constexpr char kSepCor = '\x01', kSepRiscado = '\x02', kSepDetalhe = '\x03', kSepCorDetalhe = '\x04';

// The canvas font for one piece of drawing, put back afterwards.
class TGuardaFonte {
public:
  explicit TGuardaFonte(TCanvas& c) : FCanvas(c) { FAntes.Assign(c.Font()); }
  ~TGuardaFonte() { FCanvas.Font().Assign(FAntes); }
  TGuardaFonte(const TGuardaFonte&) = delete;
  TGuardaFonte& operator=(const TGuardaFonte&) = delete;

private:
  TCanvas& FCanvas;
  TFonte FAntes;
};
}  // namespace

TRotuloC::TRotuloC(TComponente* dono) : TControleDeCardDBC(dono) {
  FGestoPelaBase = true;
  SetBounds(0, 0, 120, 18);
  AplicarFontePadrao();
}

void TRotuloC::AplicarFontePadrao() {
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

void TRotuloC::MudouExtensao(bool realinhar, bool adiarNaCarga) {
  if (FAutoLargura && !(adiarNaCarga && Carregando())) AjustarLargura();
  Mudou();
  if (realinhar) ConteudoMudou();
}

void TRotuloC::SetTexto(const std::string& v) {
  if (AlterarPropriedade(FTexto, v)) MudouExtensao(true);
}

void TRotuloC::SetVariante(TVarianteRotuloC v) {
  if (!AlterarPropriedade(FVariante, v)) return;
  AplicarFontePadrao();
  MudouExtensao(false);
}

void TRotuloC::SetCorTexto(TCor v) {
  if (AlterarPropriedade(FCorTexto, v)) Mudou();
}

void TRotuloC::SetAlinhamento(TAlinhamentoTextoC v) {
  if (AlterarPropriedade(FAlinhamento, v)) Mudou();
}

void TRotuloC::SetAlinhamentoVertical(TLayoutTextoC v) {
  if (AlterarPropriedade(FAlinhamentoVertical, v)) Mudou();
}

void TRotuloC::SetAutoLargura(bool v) {
  if (!AlterarPropriedade(FAutoLargura, v)) return;
  if (v) AjustarLargura();
}

void TRotuloC::SetQuebrarLinha(bool v) {
  if (AlterarPropriedade(FQuebrarLinha, v)) Mudou();
}

void TRotuloC::SetElidir(bool v) {
  if (AlterarPropriedade(FElidir, v)) Mudou();
}

void TRotuloC::SetMaximoLinhas(int v) {
  if (v >= 0 && AlterarPropriedade(FMaximoLinhas, v)) Mudou();
}

void TRotuloC::SetPrefixo(const std::string& v) {
  if (AlterarPropriedade(FPrefixo, v)) MudouExtensao(true);
}

void TRotuloC::SetSufixo(const std::string& v) {
  if (AlterarPropriedade(FSufixo, v)) MudouExtensao(true);
}

void TRotuloC::SetFormato(const std::string& v) {
  if (AlterarPropriedade(FFormato, v)) MudouExtensao(false);
}

void TRotuloC::SetCampoCor(const std::string& v) {
  if (!AlterarPropriedade(FCampoCor, v)) return;
  DadosMudaram();
  Mudou();
}

void TRotuloC::SetRiscado(bool v) {
  if (AlterarPropriedade(FRiscado, v)) Mudou();
}

void TRotuloC::SetCampoRiscado(const std::string& v) {
  if (!AlterarPropriedade(FCampoRiscado, v)) return;
  DadosMudaram();
  Mudou();
}

void TRotuloC::SetDetalhe(const std::string& v) {
  if (AlterarPropriedade(FDetalhe, v)) MudouExtensao(true);
}

void TRotuloC::SetCorDetalhe(TCor v) {
  if (AlterarPropriedade(FCorDetalhe, v)) Mudou();
}

void TRotuloC::SetCampoDetalhe(const std::string& v) {
  if (!AlterarPropriedade(FCampoDetalhe, v)) return;
  DadosMudaram();
  MudouExtensao(false);
}

void TRotuloC::SetCampoCorDetalhe(const std::string& v) {
  if (!AlterarPropriedade(FCampoCorDetalhe, v)) return;
  DadosMudaram();
  Mudou();
}

// The last four are set while a form is being built, before its fonts are final: the width
// is fitted once loading ends (Loaded), not after every property.
void TRotuloC::SetNegritoDetalhe(bool v) {
  if (AlterarPropriedade(FNegritoDetalhe, v)) MudouExtensao(false, true);
}

void TRotuloC::SetAlturaDetalhe(int v) {
  if (v >= 0 && AlterarPropriedade(FAlturaDetalhe, v)) MudouExtensao(false, true);
}

void TRotuloC::SetVaoDetalhe(int v) {
  if (v >= -1 && AlterarPropriedade(FVaoDetalhe, v)) MudouExtensao(false, true);
}

void TRotuloC::SetEspacoLetras(int v) {
  if (v >= 0 && AlterarPropriedade(FEspacoLetras, v)) MudouExtensao(true, true);
}

void TRotuloC::Loaded() {
  TControleDeCardDBC::Loaded();
  if (FAutoLargura) AjustarLargura();
}

// ============================================================================================
// Texts, fonts and colours
// ============================================================================================
void TRotuloC::NomeMudou(const std::string& antigo) {
  TControleDeCardDBC::NomeMudou(antigo);
  if (TextoSegueONome(*this, FTexto, antigo)) SetTexto(Name());
}

std::string TRotuloC::TextoEfetivo() const {
  TCampo* f = Field();
  if (f && !f->IsNull()) {
    std::string v;
    if (!FFormato.empty() && f->Numerico())
      v = FormatarNumero(FFormato, f->AsFloat());
    else if (!FFormato.empty() && f->DataType() == ftDateTime) {
      const std::optional<TDataHora> d = f->AsDateTime();
      v = d ? FormatarData(FFormato, *d) : f->AsString();
    } else
      v = f->AsString();
    if (!v.empty()) return FPrefixo + v + FSufixo;
  }
  return FTexto;
}

std::string TRotuloC::DetalheEfetivo() const {
  const std::string d = TextoDeCampo(DataSource(), FCampoDetalhe);
  return d.empty() ? FDetalhe : d;
}

void TRotuloC::FonteDeDesenho(TFonte& f) const {
  const TFonteTemaC& fr = FonteRotulo();
  if (fr.Tocada()) {
    f.Assign(fr);
  } else {
    TEstiloVariante e = EstiloDe(FVariante);
    f.SetName(Paleta.Fonte);
    f.SetHeight(fr.Height() != 0 ? fr.Height() : AlturaDePontos(e.Tamanho));
    f.SetStyle(e.Estilo);
  }
  if (FRiscado || VerdadeDeCampo(DataSource(), FCampoRiscado)) f.SetStyle(TEstiloFonte(f.Style() | fsRiscado));
  f.SetColor(CorEfetiva());
}

TCor TRotuloC::CorEfetiva() const {
  if (!Enabled()) return Paleta.TextoDesabilitado;
  if (!FCampoCor.empty()) {
    TCor c = CorDeTexto(TextoDeCampo(DataSource(), FCampoCor), clDefault);
    if (c != clDefault) return c;
  }
  if (FCorTexto != clDefault) return FCorTexto;
  if (FonteRotulo().Tocada() && FonteRotulo().Color() != clDefault) return FonteRotulo().Color();
  return EstiloDe(FVariante).Cor;
}

void TRotuloC::FonteDoDetalhe(TFonte& f) const {
  FonteDeDesenho(f);
  f.SetStyle(TEstiloFonte(FNegritoDetalhe ? (f.Style() | fsNegrito) : (f.Style() & ~fsNegrito)));
  if (FAlturaDetalhe > 0) f.SetHeight(-FAlturaDetalhe);
  f.SetColor(CorDoDetalheEfetiva());
}

TCor TRotuloC::CorDoDetalheEfetiva() const {
  if (!Enabled()) return Paleta.TextoDesabilitado;
  if (!FCampoCorDetalhe.empty()) {
    TCor c = CorDeTexto(TextoDeCampo(DataSource(), FCampoCorDetalhe), clDefault);
    if (c != clDefault) return c;
  }
  return OuPadrao(FCorDetalhe, Paleta.TextoMuted);
}

int TRotuloC::VaoDetalheEfetivo() const { return FVaoDetalhe >= 0 ? FVaoDetalhe : Escala(4); }

// ============================================================================================
// Measures
// ============================================================================================
int TRotuloC::LarguraEspacada(TCanvas& c, const std::string& texto) const {
  if (texto.empty()) return 0;
  return LarguraTexto(c, texto) + int(Caracteres(texto).size()) * FEspacoLetras;
}

int TRotuloC::LarguraDoDetalhe(TCanvas& c, const std::string& texto, const std::string& detalhe, int* semVao) const {
  if (semVao) *semVao = 0;
  if (detalhe.empty()) return 0;
  TGuardaFonte guarda(c);
  FonteDoDetalhe(c.Font());
  const int w = LarguraTexto(c, detalhe);
  if (semVao) *semVao = w;
  return w + (texto.empty() ? 0 : VaoDetalheEfetivo());
}

int TRotuloC::LarguraDoTexto() {
  const std::string t = TextoEfetivo();
  const std::string d = DetalheEfetivo();
  if (t.empty() && d.empty()) return 0;
  TCanvas& c = CanvasParaMedir();
  TGuardaCanvas estado(c);
  int w;
  {
    TGuardaFonte guarda(c);
    FonteDeDesenho(c.Font());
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
  if (FQuebrarLinha && !EmBranco(t)) {
    TMedidaTexto m;
    MedirTextoQuebrado(c, t, std::max(Width(), 1), m, FMaximoLinhas);
    return m.Altura;
  }
  return c.TextHeight(t.empty() ? "Wg" : t);
}

std::vector<std::string> TRotuloC::LinhasDoTexto() {
  std::vector<std::string> linhas;
  if (!FQuebrarLinha || FMaximoLinhas <= 0) return linhas;
  TCanvas& c = CanvasParaMedir();
  TGuardaFonte guarda(c);
  FonteDeDesenho(c.Font());
  LinhasQuebradas(c, TextoEfetivo(), std::max(Width(), 1), linhas, FMaximoLinhas);
  return linhas;
}

void TRotuloC::AjustarLargura() {
  const int w = LarguraDoTexto();
  if (w <= 0 || w == Width()) return;
  SetWidth(w);
  AvisarLimitesMudaram(this);
}

void TRotuloC::ContornoDoConteudo(int& inicio, int& fim, const TContextoCardC* card) const {
  inicio = Left();
  fim = Left() + Width();
  auto* eu = const_cast<TRotuloC*>(this);
  if (!Visible() || !Aparece(card) || !PodePintar()) {
    std::swap(inicio, fim);  // empty: a follower starts where this label starts
    return;
  }
  if (!Parent() || FAutoLargura) return;
  const int a = std::min(Width(), eu->LarguraDoTexto());
  switch (FAlinhamento) {
    case taLeftJustify:
      fim = Left() + a;
      break;
    case taRightJustify:
      inicio = Left() + Width() - a;
      break;
    case taCenter:
      inicio = Left() + (Width() - a) / 2;
      fim = Left() + (a + Width()) / 2;
      break;
  }
}

int TRotuloC::InicioDoConteudo(const TContextoCardC* card) const {
  int i, f;
  ContornoDoConteudo(i, f, card);
  return i;
}

int TRotuloC::FimDoConteudo(const TContextoCardC* card) const {
  int i, f;
  ContornoDoConteudo(i, f, card);
  return f;
}

// ============================================================================================
// Card-bound hooks
// ============================================================================================
bool TRotuloC::PodePintar() const { return !EmBranco(TextoEfetivo()) || !DetalheEfetivo().empty(); }

void TRotuloC::AreaDoFundo(TRetangulo& r) const {
  if (FQuebrarLinha) return;
  const int i = InicioDoConteudo() - Left(), f = FimDoConteudo() - Left();
  if (f <= i) {
    r = {};
    return;
  }
  r.Left = std::max(r.Left, i);
  r.Right = std::min(r.Right, f);
}

void TRotuloC::EscalarMedidas(int M, int D) {
  TControleDeCardDBC::EscalarMedidas(M, D);
  EscalarValor(FAlturaDetalhe, M, D);
  EscalarValor(FVaoDetalhe, M, D);
  EscalarValor(FEspacoLetras, M, D);
}

void TRotuloC::TextoLigado(std::string& s) const {
  TControleDeCardDBC::TextoLigado(s);
  const std::pair<char, const std::string*> campos[] = {{kSepCor, &FCampoCor},
                                                        {kSepRiscado, &FCampoRiscado},
                                                        {kSepDetalhe, &FCampoDetalhe},
                                                        {kSepCorDetalhe, &FCampoCorDetalhe}};
  for (const auto& [sep, nome] : campos)
    if (!nome->empty()) s += sep + TextoDeCampo(DataSource(), *nome);
}

void TRotuloC::CampoMudou() { MudouExtensao(true); }

void TRotuloC::FonteMudou() { MudouExtensao(true); }

// ============================================================================================
// Painting
// ============================================================================================
void TRotuloC::PintarConteudo(TCanvas& c, const TContextoCardC*) {
  const std::string t = TextoEfetivo();
  const std::string d = DetalheEfetivo();
  if (t.empty() && d.empty()) return;
  FonteDeDesenho(c.Font());
  c.Brush().Style = bsClear;
  const std::uint32_t vertical = FAlinhamentoVertical == tlCenter   ? std::uint32_t(dtCentroVertical)
                                 : FAlinhamentoVertical == tlBottom ? std::uint32_t(dtBase)
                                                                    : 0u;
  const std::uint32_t horizontal = FAlinhamento == taRightJustify ? dtDireita
                                   : FAlinhamento == taCenter     ? dtCentro
                                                                  : dtEsquerda;
  if (FQuebrarLinha) {
    DesenharTextoQuebrado(c, t, ClientRect(), FMaximoLinhas, FAlinhamentoVertical, FAlinhamento);
  } else if (!d.empty()) {
    DesenharComDetalhe(c, t, d);
  } else if (FEspacoLetras < 1) {
    DesenharTexto(c, t, ClientRect(), horizontal | vertical | dtLinhaUnica | (FElidir ? dtReticencias : 0u));
  } else {
    DesenharEspacado(c, t, ClientRect(), horizontal | vertical);
  }
}

void TRotuloC::DesenharComDetalhe(TCanvas& c, const std::string& texto, const std::string& detalhe) {
  const TRetangulo r = ClientRect();
  int semVao = 0;
  const int d = LarguraDoDetalhe(c, texto, detalhe, &semVao);
  const std::uint32_t vertical = FAlinhamentoVertical == tlCenter   ? std::uint32_t(dtCentroVertical)
                                 : FAlinhamentoVertical == tlBottom ? std::uint32_t(dtBase)
                                                                    : 0u;
  const std::string principal = ElidirTexto(c, texto, std::max(0, r.Width() - d));
  const int w = LarguraTexto(c, principal);
  int x0 = r.Left;
  if (FAlinhamento == taRightJustify)
    x0 = std::max(r.Left, r.Right - d - w);
  else if (FAlinhamento == taCenter)
    x0 = r.Left + std::max(0, (r.Width() - (d + w)) / 2);
  if (!principal.empty()) c.TextRect({x0, r.Top, x0 + w, r.Bottom}, principal, vertical | dtLinhaUnica | dtSemPrefixo);
  // The detail is never elided: it names what the main text is about (a bit width, a unit).
  TGuardaFonte guarda(c);
  FonteDoDetalhe(c.Font());
  const int xd = x0 + w + d - semVao;
  c.TextRect({xd, r.Top, std::max(xd, r.Right), r.Bottom}, detalhe, vertical | dtLinhaUnica | dtSemPrefixo);
}

void TRotuloC::DesenharEspacado(TCanvas& c, const std::string& texto, const TRetangulo& r, std::uint32_t flags) {
  std::vector<std::string> chars = Caracteres(texto);
  auto largura = [&](size_t n, bool reticencias) {
    int w = 0;
    for (size_t i = 0; i < n; ++i) w += c.TextWidth(chars[i]) + FEspacoLetras;
    return reticencias ? w + c.TextWidth("...") : w;
  };
  size_t n = chars.size();
  bool cortado = false;
  if (FElidir && largura(n, false) > r.Width()) {
    cortado = true;
    while (n > 0 && largura(n, true) > r.Width()) --n;
  }
  const int w = largura(n, cortado);
  int x = r.Left;
  if (flags & dtDireita)
    x = std::max(r.Left, r.Right - w);
  else if (flags & dtCentro)
    x = std::max(r.Left, r.Left + (r.Width() - w) / 2);
  const int h = AlturaDaLinha(c);
  const int y = flags & dtCentroVertical ? r.Top + (r.Height() - h) / 2 : flags & dtBase ? r.Bottom - h : r.Top;
  TGuardaCanvas guarda(c);
  c.Recortar(r);
  for (size_t i = 0; i < n; ++i) {
    c.TextOut(x, y, chars[i]);
    x += c.TextWidth(chars[i]) + FEspacoLetras;
  }
  if (cortado) c.TextOut(x, y, "...");
}

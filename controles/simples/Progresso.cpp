// Vardeon.Controles.Progresso: the progress bar.
#include "controles/simples/Progresso.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "controles/base/CamposDados.h"
#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"
#include "plataforma/FormatoNumero.h"

using namespace VardeonLocal;

// ============================================================================================
// Slices
// ============================================================================================
void TFatiaProgressoC::Mudou() {
  // Forwards the change to the owning collection; a slice with no collection changes silently.
  if (FColecao) FColecao->Mudou();
}

void TFatiaProgressoC::SetValor(double AV) {
  // Notifies only when AlterarPropriedade reports a change, so setting the current value again
  // does not propagate.
  if (AlterarPropriedade(FValor, AV)) Mudou();
}

void TFatiaProgressoC::SetCor(TCor AV) {
  if (AlterarPropriedade(FCor, AV)) Mudou();
}

void TFatiaProgressoC::SetRotulo(const std::string& AV) {
  if (AlterarPropriedade(FRotulo, AV)) Mudou();
}

// Copies all three fields directly and notifies once, even when nothing differs; the slice keeps
// its own collection pointer.
void TFatiaProgressoC::Assign(const TFatiaProgressoC& AO) {
  FValor = AO.FValor;
  FCor = AO.FCor;
  FRotulo = AO.FRotulo;
  Mudou();
}

std::string TFatiaProgressoC::NomeExibicao() const {
  // With label "Done" the result is "Done " plus the formatted value; with an empty label it is
  // the value alone.
  const std::string valor = FormatarNumero(",0.##", FValor);
  return FRotulo.empty() ? valor : FRotulo + " " + valor;
}

TFatiaProgressoC& TFatiasProgressoC::Add() {
  // The slice is held by unique_ptr with a back-pointer to this collection, so the returned
  // reference stays valid when the vector grows and the slice's later changes reach FAoMudar.
  FItens.push_back(std::make_unique<TFatiaProgressoC>(this));
  Mudou();
  return *FItens.back();
}

// Add and each of the three setters may each notify, so one call can fire the callback up to four
// times.
TFatiaProgressoC& TFatiasProgressoC::Acrescentar(double AValor, TCor ACor, const std::string& ARotulo) {
  TFatiaProgressoC& f = Add();
  f.SetValor(AValor);
  f.SetCor(ACor);
  f.SetRotulo(ARotulo);
  return f;
}

void TFatiasProgressoC::Clear() {
  // An empty collection returns early without notifying.
  if (FItens.empty()) return;
  FItens.clear();
  Mudou();
}

void TFatiasProgressoC::Delete(int AIndice) {
  // An out-of-range index is ignored without notifying.
  if (AIndice < 0 || AIndice >= Count()) return;
  FItens.erase(FItens.begin() + AIndice);
  Mudou();
}

// Raw values are summed, including negative ones; clamping happens only later, in Fracao.
double TFatiasProgressoC::Soma() const {
  double s = 0;
  for (const auto& f : FItens) s += f->Valor();
  return s;
}

void TFatiasProgressoC::Assign(const TFatiasProgressoC& AO) {
  // Without this guard, clearing FItens would destroy the source slices before they are copied.
  if (&AO == this) return;
  FItens.clear();
  for (const auto& f : AO.FItens) {
    // Copies get this collection as owner, not AO's; each slice Assign notifies, so the callback
    // fires once per item plus once at the end.
    FItens.push_back(std::make_unique<TFatiaProgressoC>(this));
    FItens.back()->Assign(*f);
  }
  Mudou();
}

void TFatiasProgressoC::Mudou() {
  // An empty callback makes changes silent.
  if (FAoMudar) FAoMudar();
}

// ============================================================================================
// Bar
// ============================================================================================
TProgressoC::TProgressoC(TComponente* ADono)
    : TControleDeCardDBC(ADono), FFatias([this] {
        // Skips the bar's Mudou while it is being destroyed, since the slice collection can still
        // notify during teardown.
        if (!Destruindo()) Mudou();
      }) {
  FGestoPelaBase = true;
  RedefinirFonteRotulo(Paleta.TamanhoMiudo, fsNegrito, clDefault);
  SetBounds(0, 0, 120, 12);
}

namespace {
// A field's number: numeric fields as they are; any other kind read as text with "." as the
// decimal point (stored data, not the user's locale), 0 when the text is not a number.
double NumeroDoCampo(const TCampo& AF) {
  if (AF.IsNull()) return 0;
  if (AF.Numerico() || AF.DataType() == ftBoolean) return AF.AsFloat();
  std::string texto = AF.AsString();
  // All-whitespace or empty text returns 0 here, which also keeps front() below from seeing an
  // empty string.
  const auto ini = texto.find_first_not_of(" \t\r\n");
  if (ini == std::string::npos) return 0;
  const auto fim = texto.find_last_not_of(" \t\r\n");
  texto = texto.substr(ini, fim - ini + 1);
  // from_chars rejects a leading '+', so it is dropped: "  +12.5 " trims to "+12.5", then "12.5",
  // giving 12.5. "12,5" stops at the comma, ptr is not at the end, and the result is 0.
  if (texto.front() == '+') texto.erase(0, 1);
  double v = 0;
  const auto [ptr, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), v);
  if (ec != std::errc() || ptr != texto.data() + texto.size() || !std::isfinite(v)) return 0;
  return v;
}
}  // namespace

void TProgressoC::SetCampoMaximo(const std::string& AV) {
  // An unchanged name returns before touching the data link or notifying.
  if (!AlterarPropriedade(FCampoMaximo, AV)) return;
  DadosMudaram();
  Mudou();
}

double TProgressoC::ValorEfetivo() const {
  // Precedence: a bound field wins, then the sum of the slices, then FValor.
  if (const TCampo* f = Field()) return NumeroDoCampo(*f);
  return FFatias.Count() > 0 ? FFatias.Soma() : FValor;
}

double TProgressoC::MaximoEfetivo() const {
  // The maximum field is used only with a name, a data source and a linked field; a missing,
  // non-numeric or non-positive value falls back to FMaximo.
  if (FCampoMaximo.empty() || !DataSource() || !CampoLigado()) return FMaximo;
  const TCampo* f = CampoDe(DataSource(), FCampoMaximo);
  const double m = f ? NumeroDoCampo(*f) : 0;
  return m > 0 ? m : FMaximo;
}

void TProgressoC::TextoLigado(std::string& AS) const {
  TControleDeCardDBC::TextoLigado(AS);
  char buf[32];
  // Appends "|" and the effective maximum at 17 significant digits, so states that differ only in
  // maximum give different strings.
  std::snprintf(buf, sizeof buf, "|%.17g", MaximoEfetivo());
  AS += buf;
}

double TProgressoC::Fracao(double AValor, double AMaximo) {
  // A non-positive maximum gives 0; otherwise the ratio is clamped, so 150/100 gives 1 and -5/100
  // gives 0.
  if (AMaximo <= 0) return 0;
  return std::clamp(AValor / AMaximo, 0.0, 1.0);
}

TFaixaProgressoC TProgressoC::FaixaDe(double APercentual, int ALimiteAlerta, int ALimiteErro) {
  // 89.5 becomes 90 and 90.5 also becomes 90. The error band is tested first, so it wins when both
  // limits are met. With alert 80 and error 90, 85.4 rounds to 85 and falls in the alert band. A
  // limit of 0 disables that band.
  const double p = std::nearbyint(APercentual);  // ties to even under the default rounding mode
  if (ALimiteErro > 0 && p >= ALimiteErro) return fxErro;
  if (ALimiteAlerta >= 1 && p >= ALimiteAlerta) return fxAlerta;
  return fxNormal;
}

void TProgressoC::SetValor(double AV) {
  if (AlterarPropriedade(FValor, AV)) Mudou();
}
void TProgressoC::SetMaximo(double AV) {
  if (AlterarPropriedade(FMaximo, AV)) Mudou();
}
void TProgressoC::SetCor(TCor AV) {
  if (AlterarPropriedade(FCor, AV)) Mudou();
}
void TProgressoC::SetCorAlerta(TCor AV) {
  if (AlterarPropriedade(FCorAlerta, AV)) Mudou();
}
void TProgressoC::SetCorErro(TCor AV) {
  if (AlterarPropriedade(FCorErro, AV)) Mudou();
}
void TProgressoC::SetCorTexto(TCor AV) {
  if (AlterarPropriedade(FCorTexto, AV)) Mudou();
}
void TProgressoC::SetCorBorda(TCor AV) {
  if (AlterarPropriedade(FCorBorda, AV)) Mudou();
}
void TProgressoC::SetCorTrilho(TCor AV) {
  if (AlterarPropriedade(FCorTrilho, AV)) Mudou();
}
void TProgressoC::SetMostrarTexto(bool AV) {
  if (AlterarPropriedade(FMostrarTexto, AV)) Mudou();
}
void TProgressoC::SetFormato(TFormatoProgressoC AV) {
  if (AlterarPropriedade(FFormato, AV)) Mudou();
}

void TProgressoC::SetEspessura(int AV) {
  // Negative values become 0, which Trilho reads as automatic thickness.
  AV = std::max(AV, 0);
  if (AlterarPropriedade(FEspessura, AV)) Mudou();
}

void TProgressoC::SetRaioCanto(int AV) {
  // -1 means automatic: half the track thickness.
  AV = std::max(AV, -1);
  if (AlterarPropriedade(FRaioCanto, AV)) Mudou();
}

void TProgressoC::SetLimiteAlerta(int AV) {
  // Limits are percentages; 0 disables the band.
  AV = std::clamp(AV, 0, 100);
  if (AlterarPropriedade(FLimiteAlerta, AV)) Mudou();
}

void TProgressoC::SetLimiteErro(int AV) {
  AV = std::clamp(AV, 0, 100);
  if (AlterarPropriedade(FLimiteErro, AV)) Mudou();
}

// Always within 0..100 because Fracao clamps.
double TProgressoC::Percentual() const { return Fracao(ValorEfetivo(), MaximoEfetivo()) * 100; }

TFaixaProgressoC TProgressoC::Faixa() const { return FaixaDe(Percentual(), FLimiteAlerta, FLimiteErro); }

TCor TProgressoC::CorEfetiva() const {
  switch (Faixa()) {
    case fxAlerta:
      return OuPadrao(FCorAlerta, Paleta.Alerta);
    case fxErro:
      return OuPadrao(FCorErro, Paleta.Erro);
    case fxNormal:
      break;
  }
  return OuPadrao(FCor, Paleta.Acento);
}

std::string TProgressoC::TextoEfetivo() const {
  if (FFormato == fpValorDeMaximo)
    return FormatarNumero(",0.##", ValorEfetivo()) + "/" + FormatarNumero(",0.##", MaximoEfetivo());
  return FormatarNumero("0", Percentual()) + "%";
}

// Thickness defaults to min(Escala(10), height) and is never under 2. A 12-pixel client at
// Escala(10)=10 gives a track from Top+1 to Top+11. When text is shown, its width plus Escala(6)
// is reserved at the right, but the track keeps at least Escala(8). The canvas font is restored
// after measuring.
TRetangulo TProgressoC::Trilho() {
  const TRetangulo r = ClientRect();
  int t = FEspessura > 0 ? FEspessura : std::min(Escala(10), r.Height());
  t = std::max(std::min(t, r.Height()), 2);
  TRetangulo trilho{r.Left, r.Top + (r.Height() - t) / 2, r.Right, r.Top + (r.Height() - t) / 2 + t};
  if (FMostrarTexto) {
    TCanvas& c = Canvas();
    TFonte antes(c.Font());
    c.Font().Assign(FonteRotulo());
    const int tw = LarguraTexto(c, TextoEfetivo());
    c.Font().Assign(antes);
    trilho.Right = std::max(r.Right - tw - Escala(6), trilho.Left + Escala(8));
  }
  return trilho;
}

void TProgressoC::PintarConteudo(TCanvas& AC, const TContextoCardC*) {
  const double f = Fracao(ValorEfetivo(), MaximoEfetivo());
  const TRetangulo trilho = Trilho();
  const int t = trilho.Height();
  // -1 gives a pill (half the thickness); any other radius is capped at half.
  const int r = FRaioCanto < 0 ? t / 2 : std::min(FRaioCanto, t / 2);
  if (FMostrarTexto) {
    // Text colour: FCorTexto, else FCor, else muted. Alert and error bands override it.
    TCor cor = FCorTexto != clDefault ? FCorTexto : FCor != clDefault ? FCor : Paleta.TextoMuted;
    if (Faixa() != fxNormal) cor = CorEfetiva();
    AC.Font().Assign(FonteRotulo());
    AC.Font().SetColor(cor);
    const std::string texto = TextoEfetivo();
    const int tw = LarguraTexto(AC, texto);
    EscreverTexto(AC, texto, {ClientWidth() - tw, 0, ClientWidth(), ClientHeight()}, dtDireita | dtCentroVertical);
  }
  // The text is already drawn, so a collapsed track still shows it.
  if (trilho.Width() <= 1) return;
  RetanguloArredondado(AC, trilho, r, 1, OuPadrao(FCorBorda, Paleta.Borda), OuPadrao(FCorTrilho, Paleta.SuperficieAlt));
  // A bound field ignores the slices, matching ValorEfetivo.
  if (FFatias.Count() == 0 || CampoLigado()) {
    int w = int(std::lround(trilho.Width() * f));
    if (w <= 0) return;
    // A fill narrower than both rounded ends is widened: r=5, w=3 gives 10, capped at the track
    // width.
    if (w < 2 * r) w = std::min(trilho.Width(), 2 * r);
    RetanguloArredondado(AC, {trilho.Left, trilho.Top, trilho.Left + w, trilho.Bottom}, r, 0, clNone, CorEfetiva());
    return;
  }
  // The whole fill is painted once per slice, clipped to the slice: only the two outer ends
  // are rounded and the borders between slices are straight.
  const int a = int(std::lround(Fracao(FFatias.Soma(), MaximoEfetivo()) * trilho.Width()));
  if (a <= 0) return;
  int e = trilho.Left + a;
  // Same minimum as the single fill, so tiny totals still show both rounded ends.
  if (a < 2 * r) e = std::min(trilho.Left + 2 * r, trilho.Right);
  const TRetangulo preenchido{trilho.Left, trilho.Top, e, trilho.Bottom};
  for (int i = 0; i < FFatias.Count(); ++i) {
    TRetangulo s = RetanguloDaFatia(i);
    if (s.Vazio()) continue;
    s.Right = std::min(s.Right, e);
    // The guard restores the clip after each slice, so the next slice is clipped to its own
    // rectangle only.
    TGuardaCanvas guarda(AC);
    AC.Recortar(s);
    RetanguloArredondado(AC, preenchido, r, 0, clNone, CorDaFatia(i));
  }
}

// Each slice width is rounded on its own and capped so the running sum never passes the rounded
// total. With maximum 100, track 100 and slices 60 and 60, the total is 100, the first slice gets
// 60 and the second 40. Negative values clamp to 0 and give an empty rectangle.
TRetangulo TProgressoC::RetanguloDaFatia(int AIndice) {
  if (AIndice < 0 || AIndice >= FFatias.Count()) return {};
  const TRetangulo t = Trilho();
  const double maximo = MaximoEfetivo();
  const int total = int(std::lround(Fracao(FFatias.Soma(), maximo) * t.Width()));
  int x = t.Left;
  for (int j = 0; j <= AIndice; ++j) {
    int w = int(std::lround(Fracao(FFatias.GetItem(j).Valor(), maximo) * t.Width()));
    w = std::max(0, std::min(w, t.Left + total - x));
    if (j == AIndice) return w > 0 ? TRetangulo{x, t.Top, x + w, t.Bottom} : TRetangulo{};
    x += w;
  }
  return {};
}

TCor TProgressoC::CorDaFatia(int AIndice) const {
  if (AIndice < 0 || AIndice >= FFatias.Count()) return clNone;
  // Without its own colour, a slice cycles six palette colours: index 7 gives 7 % 6 = 1, Sucesso.
  if (TCor c = FFatias.GetItem(AIndice).Cor(); c != clDefault) return c;
  switch (AIndice % 6) {
    case 0:
      return OuPadrao(FCor, Paleta.Acento);
    case 1:
      return Paleta.Sucesso;
    case 2:
      return Paleta.Alerta;
    case 3:
      return MisturarCores(Paleta.Acento, Paleta.Sucesso, 0.5);
    case 4:
      return Paleta.Erro;
    default:
      return MisturarCores(Paleta.Alerta, Paleta.Erro, 0.5);
  }
}

void TProgressoC::EscalarMedidas(int AM, int AD) {
  TControleDeCardDBC::EscalarMedidas(AM, AD);
  // Guards against division by zero.
  if (AD == 0) return;
  // Only positive values scale, so automatic 0 thickness and -1 radius stay as they are; 10 going
  // from 96 to 144 becomes 15.
  auto escalar = [AM, AD](int AV) { return AV > 0 ? int(std::lround(double(AV) * AM / AD)) : AV; };
  FEspessura = escalar(FEspessura);
  FRaioCanto = escalar(FRaioCanto);
}

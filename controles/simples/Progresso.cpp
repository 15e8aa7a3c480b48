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
  if (FColecao) FColecao->Mudou();
}

void TFatiaProgressoC::SetValor(double v) {
  if (AlterarPropriedade(FValor, v)) Mudou();
}

void TFatiaProgressoC::SetCor(TCor v) {
  if (AlterarPropriedade(FCor, v)) Mudou();
}

void TFatiaProgressoC::SetRotulo(const std::string& v) {
  if (AlterarPropriedade(FRotulo, v)) Mudou();
}

void TFatiaProgressoC::Assign(const TFatiaProgressoC& o) {
  FValor = o.FValor;
  FCor = o.FCor;
  FRotulo = o.FRotulo;
  Mudou();
}

std::string TFatiaProgressoC::NomeExibicao() const {
  const std::string valor = FormatarNumero(",0.##", FValor);
  return FRotulo.empty() ? valor : FRotulo + " " + valor;
}

TFatiaProgressoC& TFatiasProgressoC::Add() {
  FItens.push_back(std::make_unique<TFatiaProgressoC>(this));
  Mudou();
  return *FItens.back();
}

TFatiaProgressoC& TFatiasProgressoC::Acrescentar(double valor, TCor cor, const std::string& rotulo) {
  TFatiaProgressoC& f = Add();
  f.SetValor(valor);
  f.SetCor(cor);
  f.SetRotulo(rotulo);
  return f;
}

void TFatiasProgressoC::Clear() {
  if (FItens.empty()) return;
  FItens.clear();
  Mudou();
}

void TFatiasProgressoC::Delete(int indice) {
  if (indice < 0 || indice >= Count()) return;
  FItens.erase(FItens.begin() + indice);
  Mudou();
}

double TFatiasProgressoC::Soma() const {
  double s = 0;
  for (const auto& f : FItens) s += f->Valor();
  return s;
}

void TFatiasProgressoC::Assign(const TFatiasProgressoC& o) {
  if (&o == this) return;
  FItens.clear();
  for (const auto& f : o.FItens) {
    FItens.push_back(std::make_unique<TFatiaProgressoC>(this));
    FItens.back()->Assign(*f);
  }
  Mudou();
}

void TFatiasProgressoC::Mudou() {
  if (FAoMudar) FAoMudar();
}

// ============================================================================================
// Bar
// ============================================================================================
TProgressoC::TProgressoC(TComponente* dono)
    : TControleDeCardDBC(dono), FFatias([this] {
        if (!Destruindo()) Mudou();
      }) {
  FGestoPelaBase = true;
  RedefinirFonteRotulo(Paleta.TamanhoMiudo, fsNegrito, clDefault);
  SetBounds(0, 0, 120, 12);
}

namespace {
// A field's number: numeric fields as they are; any other kind read as text with "." as the
// decimal point (stored data, not the user's locale), 0 when the text is not a number.
double NumeroDoCampo(const TCampo& f) {
  if (f.IsNull()) return 0;
  if (f.Numerico() || f.DataType() == ftBoolean) return f.AsFloat();
  std::string texto = f.AsString();
  const auto ini = texto.find_first_not_of(" \t\r\n");
  if (ini == std::string::npos) return 0;
  const auto fim = texto.find_last_not_of(" \t\r\n");
  texto = texto.substr(ini, fim - ini + 1);
  if (texto.front() == '+') texto.erase(0, 1);
  double v = 0;
  const auto [ptr, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), v);
  if (ec != std::errc() || ptr != texto.data() + texto.size() || !std::isfinite(v)) return 0;
  return v;
}
}  // namespace

void TProgressoC::SetCampoMaximo(const std::string& v) {
  if (!AlterarPropriedade(FCampoMaximo, v)) return;
  DadosMudaram();
  Mudou();
}

double TProgressoC::ValorEfetivo() const {
  if (const TCampo* f = Field()) return NumeroDoCampo(*f);
  return FFatias.Count() > 0 ? FFatias.Soma() : FValor;
}

double TProgressoC::MaximoEfetivo() const {
  if (FCampoMaximo.empty() || !DataSource() || !CampoLigado()) return FMaximo;
  const TCampo* f = CampoDe(DataSource(), FCampoMaximo);
  const double m = f ? NumeroDoCampo(*f) : 0;
  return m > 0 ? m : FMaximo;
}

void TProgressoC::TextoLigado(std::string& s) const {
  TControleDeCardDBC::TextoLigado(s);
  char buf[32];
  std::snprintf(buf, sizeof buf, "|%.17g", MaximoEfetivo());
  s += buf;
}

double TProgressoC::Fracao(double valor, double maximo) {
  if (maximo <= 0) return 0;
  return std::clamp(valor / maximo, 0.0, 1.0);
}

TFaixaProgressoC TProgressoC::FaixaDe(double percentual, int limiteAlerta, int limiteErro) {
  const double p = std::nearbyint(percentual);  // ties to even under the default rounding mode
  if (limiteErro > 0 && p >= limiteErro) return fxErro;
  if (limiteAlerta >= 1 && p >= limiteAlerta) return fxAlerta;
  return fxNormal;
}

void TProgressoC::SetValor(double v) {
  if (AlterarPropriedade(FValor, v)) Mudou();
}
void TProgressoC::SetMaximo(double v) {
  if (AlterarPropriedade(FMaximo, v)) Mudou();
}
void TProgressoC::SetCor(TCor v) {
  if (AlterarPropriedade(FCor, v)) Mudou();
}
void TProgressoC::SetCorAlerta(TCor v) {
  if (AlterarPropriedade(FCorAlerta, v)) Mudou();
}
void TProgressoC::SetCorErro(TCor v) {
  if (AlterarPropriedade(FCorErro, v)) Mudou();
}
void TProgressoC::SetCorTexto(TCor v) {
  if (AlterarPropriedade(FCorTexto, v)) Mudou();
}
void TProgressoC::SetCorBorda(TCor v) {
  if (AlterarPropriedade(FCorBorda, v)) Mudou();
}
void TProgressoC::SetCorTrilho(TCor v) {
  if (AlterarPropriedade(FCorTrilho, v)) Mudou();
}
void TProgressoC::SetMostrarTexto(bool v) {
  if (AlterarPropriedade(FMostrarTexto, v)) Mudou();
}
void TProgressoC::SetFormato(TFormatoProgressoC v) {
  if (AlterarPropriedade(FFormato, v)) Mudou();
}

void TProgressoC::SetEspessura(int v) {
  v = std::max(v, 0);
  if (AlterarPropriedade(FEspessura, v)) Mudou();
}

void TProgressoC::SetRaioCanto(int v) {
  v = std::max(v, -1);
  if (AlterarPropriedade(FRaioCanto, v)) Mudou();
}

void TProgressoC::SetLimiteAlerta(int v) {
  v = std::clamp(v, 0, 100);
  if (AlterarPropriedade(FLimiteAlerta, v)) Mudou();
}

void TProgressoC::SetLimiteErro(int v) {
  v = std::clamp(v, 0, 100);
  if (AlterarPropriedade(FLimiteErro, v)) Mudou();
}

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

void TProgressoC::PintarConteudo(TCanvas& c, const TContextoCardC*) {
  const double f = Fracao(ValorEfetivo(), MaximoEfetivo());
  const TRetangulo trilho = Trilho();
  const int t = trilho.Height();
  const int r = FRaioCanto < 0 ? t / 2 : std::min(FRaioCanto, t / 2);
  if (FMostrarTexto) {
    TCor cor = FCorTexto != clDefault ? FCorTexto : FCor != clDefault ? FCor : Paleta.TextoMuted;
    if (Faixa() != fxNormal) cor = CorEfetiva();
    c.Font().Assign(FonteRotulo());
    c.Font().SetColor(cor);
    const std::string texto = TextoEfetivo();
    const int tw = LarguraTexto(c, texto);
    EscreverTexto(c, texto, {ClientWidth() - tw, 0, ClientWidth(), ClientHeight()}, dtDireita | dtCentroVertical);
  }
  if (trilho.Width() <= 1) return;
  RetanguloArredondado(c, trilho, r, 1, OuPadrao(FCorBorda, Paleta.Borda), OuPadrao(FCorTrilho, Paleta.SuperficieAlt));
  if (FFatias.Count() == 0 || CampoLigado()) {
    int w = int(std::lround(trilho.Width() * f));
    if (w <= 0) return;
    if (w < 2 * r) w = std::min(trilho.Width(), 2 * r);
    RetanguloArredondado(c, {trilho.Left, trilho.Top, trilho.Left + w, trilho.Bottom}, r, 0, clNone, CorEfetiva());
    return;
  }
  // The whole fill is painted once per slice, clipped to the slice: only the two outer ends
  // are rounded and the borders between slices are straight.
  const int a = int(std::lround(Fracao(FFatias.Soma(), MaximoEfetivo()) * trilho.Width()));
  if (a <= 0) return;
  int e = trilho.Left + a;
  if (a < 2 * r) e = std::min(trilho.Left + 2 * r, trilho.Right);
  const TRetangulo preenchido{trilho.Left, trilho.Top, e, trilho.Bottom};
  for (int i = 0; i < FFatias.Count(); ++i) {
    TRetangulo s = RetanguloDaFatia(i);
    if (s.Vazio()) continue;
    s.Right = std::min(s.Right, e);
    TGuardaCanvas guarda(c);
    c.Recortar(s);
    RetanguloArredondado(c, preenchido, r, 0, clNone, CorDaFatia(i));
  }
}

TRetangulo TProgressoC::RetanguloDaFatia(int indice) {
  if (indice < 0 || indice >= FFatias.Count()) return {};
  const TRetangulo t = Trilho();
  const double maximo = MaximoEfetivo();
  const int total = int(std::lround(Fracao(FFatias.Soma(), maximo) * t.Width()));
  int x = t.Left;
  for (int j = 0; j <= indice; ++j) {
    int w = int(std::lround(Fracao(FFatias.GetItem(j).Valor(), maximo) * t.Width()));
    w = std::max(0, std::min(w, t.Left + total - x));
    if (j == indice) return w > 0 ? TRetangulo{x, t.Top, x + w, t.Bottom} : TRetangulo{};
    x += w;
  }
  return {};
}

TCor TProgressoC::CorDaFatia(int indice) const {
  if (indice < 0 || indice >= FFatias.Count()) return clNone;
  if (TCor c = FFatias.GetItem(indice).Cor(); c != clDefault) return c;
  switch (indice % 6) {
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

void TProgressoC::EscalarMedidas(int M, int D) {
  TControleDeCardDBC::EscalarMedidas(M, D);
  if (D == 0) return;
  auto escalar = [M, D](int v) { return v > 0 ? int(std::lround(double(v) * M / D)) : v; };
  FEspessura = escalar(FEspessura);
  FRaioCanto = escalar(FRaioCanto);
}

// Vardeon.Desenho: the drawing toolbox's shapes, colours and shadows.
#include "controles/desenho/Desenho.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <set>

#include "controles/desenho/Tema.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

float F(double v) { return static_cast<float>(v); }

}  // namespace

// ============================================================================================
// Colour
// ============================================================================================

TCor CorParaRgb(TCor cor) {
  // The system's default colours, #RRGGBB by index of the system colour.
  static constexpr std::uint32_t kSistema[31] = {
      0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
      0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969,
      0xE3E3E3, 0x000000, 0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0};
  if ((cor & 0xFF000000u) == 0xFF000000u) {
    const std::uint32_t i = cor & 0xFF;
    const std::uint32_t rgb = i < 31 ? kSistema[i] : 0;
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16);
  }
  return cor & 0xFFFFFF;
}

std::uint32_t CorComAlfa(TCor cor, std::uint8_t alfa) {
  if (cor == clNone) return 0;
  const TCor c = CorParaRgb(cor);
  return (std::uint32_t(alfa) << 24) | (std::uint32_t(CorR(c)) << 16) | (std::uint32_t(CorG(c)) << 8) | CorB(c);
}

TCor MisturarCores(TCor a, TCor b, double t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  const TCor x = CorParaRgb(a), y = CorParaRgb(b);
  auto canal = [t](int u, int v) { return static_cast<std::uint8_t>(std::nearbyint(u + (v - u) * t)); };
  return Rgb(canal(CorR(x), CorR(y)), canal(CorG(x), CorG(y)), canal(CorB(x), CorB(y)));
}

// ============================================================================================
// Engine bridge
// ============================================================================================

namespace {

// The scratch surface of the copy path; it only grows.
struct TTelaSkiaC {
  std::vector<std::uint32_t> Dados;
  int Largura = 0, Altura = 0;
  std::optional<motor::TSuperficie> Superficie;

  bool Garantir(int largura, int altura) {
    if (Superficie && largura <= Largura && altura <= Altura) return true;
    const int w = std::max(Largura, largura), h = std::max(Altura, altura);
    Superficie.reset();
    Dados.assign(static_cast<size_t>(w) * h, 0);
    Superficie = motor::TSuperficie::Criar(Dados.data(), w, h, w * 4);
    Largura = Superficie ? w : 0;
    Altura = Superficie ? h : 0;
    return Superficie.has_value();
  }
};

struct TEstadoPonte {
  std::set<const TBitmap32*> Diretos;
  TTelaSkiaC Tela;
  motor::TSuperficie* Aberta = nullptr;  // the engine canvas of the bridge in use
  bool Copia = false;
  TRetangulo Util;  // the target in device pixels, cut to the bitmap and the clip
};

TEstadoPonte& Ponte() {
  static TEstadoPonte p;
  return p;
}

}  // namespace

void RegistrarBufferDireto(const TBitmap32* bitmap) {
  if (bitmap) Ponte().Diretos.insert(bitmap);
}

void RemoverBufferDireto(const TBitmap32* bitmap) { Ponte().Diretos.erase(bitmap); }

bool BufferDireto(const TBitmap32* bitmap) { return Ponte().Diretos.count(bitmap) > 0; }

bool IniciarDesenho(TCanvas& canvas, const TRetangulo& retangulo, int margem, motor::TSuperficie*& telaMotor) {
  telaMotor = nullptr;
  const TRetangulo alvo = retangulo.Inflado(margem, margem);
  if (alvo.Vazio()) return false;
  TBitmap32& bmp = canvas.Bitmap();
  const TPonto o = canvas.Origem();
  const TRetangulo util = alvo.Deslocado(o.X, o.Y).Intersecao(bmp.Limites()).Intersecao(canvas.Recorte());
  if (util.Vazio() || bmp.Vazio()) return false;
  TEstadoPonte& p = Ponte();
  motor::TSuperficie* s = nullptr;
  if (BufferDireto(&bmp)) {
    // Direct: the canvas's own engine surface over the buffer's pixels, nothing copied.
    s = canvas.SuperficieMotor();
    if (!s) return false;
    s->Salvar();
    s->RecortarRetangulo(F(util.Left), F(util.Top), F(util.Width()), F(util.Height()));
    s->Transladar(F(o.X), F(o.Y));
    p.Copia = false;
  } else {
    // Copy: the pixels under the target go to the scratch surface and come back afterwards.
    if (!p.Tela.Garantir(util.Width(), util.Height())) return false;
    for (int y = 0; y < util.Height(); ++y)
      std::memcpy(&p.Tela.Dados[static_cast<size_t>(y) * p.Tela.Largura], bmp.Linha(util.Top + y) + util.Left,
                  static_cast<size_t>(util.Width()) * 4);
    s = &*p.Tela.Superficie;
    s->Salvar();
    s->RecortarRetangulo(0, 0, F(util.Width()), F(util.Height()));
    s->Transladar(F(o.X - util.Left), F(o.Y - util.Top));
    p.Copia = true;
  }
  p.Aberta = s;
  p.Util = util;
  telaMotor = s;
  return true;
}

void ConcluirDesenho(TCanvas& canvas, const TRetangulo&) {
  TEstadoPonte& p = Ponte();
  if (!p.Aberta) return;
  p.Aberta->Restaurar();
  if (p.Copia) {
    TBitmap32& bmp = canvas.Bitmap();
    for (int y = 0; y < p.Util.Height(); ++y)
      std::memcpy(bmp.Linha(p.Util.Top + y) + p.Util.Left, &p.Tela.Dados[static_cast<size_t>(y) * p.Tela.Largura],
                  static_cast<size_t>(p.Util.Width()) * 4);
  }
  p.Aberta = nullptr;
}

// ============================================================================================
// Shapes
// ============================================================================================

double RaioEfetivo(double raio, double largura, double altura) {
  return std::max(0.0, std::min({2 * raio, largura, altura}) / 2);
}

namespace {

motor::TPincel Traco(TCor cor, std::uint8_t alfa, double espessura, int ponta) {
  return motor::TPincel::Contorno(CorComAlfa(cor, alfa), F(espessura), ponta,
                                  ponta == SKM_PONTA_REDONDA ? SKM_JUNCAO_REDONDA : SKM_JUNCAO_ANGULO);
}

// A stroke of width e that stays inside r: the path runs e/2 inside the edge.
void ContornoInterno(TCanvas& canvas, const TRetangulo& r, int raio, double espessura, const motor::TPincel& p) {
  if (r.Vazio() || espessura <= 0) return;
  TPonteDesenho d(canvas, r, int(std::ceil(espessura)) + 2);
  if (!d) return;
  const double m = espessura / 2.0, w = r.Width() - espessura, h = r.Height() - espessura;
  if (w <= 0 || h <= 0) return;
  const double rr = RaioEfetivo(raio - m, w, h);
  d.Tela().DesenharRRet(F(r.Left + m), F(r.Top + m), F(w), F(h), F(rr), F(rr), p);
}

}  // namespace

void PreencherRetangulo(TCanvas& canvas, const TRetangulo& r, TCor cor) {
  if (r.Vazio() || cor == clNone) return;
  TPincel& pincel = canvas.Brush();
  const TEstiloPincel estilo = pincel.Style;
  const TCor antes = pincel.Color;
  pincel.Style = bsSolid;
  pincel.Color = CorParaRgb(cor);
  canvas.FillRect(r);
  pincel.Style = estilo;
  pincel.Color = antes;
}

void FaixaHorizontal(TCanvas& canvas, int x1, int x2, int altura, TCor cor, int y) {
  if (altura > 0) PreencherRetangulo(canvas, TRetangulo{x1, y, x2, y + altura}, cor);
}

void RetanguloArredondado(TCanvas& canvas, const TRetangulo& r, int raio, int espessura, TCor corBorda, TCor corFundo) {
  if (r.Vazio()) return;
  if (corFundo != clNone) {
    TPonteDesenho d(canvas, r, 2);
    if (d) {
      const double rr = RaioEfetivo(raio, r.Width(), r.Height());
      d.Tela().DesenharRRet(F(r.Left), F(r.Top), F(r.Width()), F(r.Height()), F(rr), F(rr),
                            motor::TPincel::Preenchimento(CorComAlfa(corFundo, 255)));
    }
  }
  if (espessura > 0 && corBorda != clNone)
    ContornoInterno(canvas, r, raio, espessura, Traco(corBorda, 255, espessura, SKM_PONTA_RETA));
}

void ContornoArredondado(TCanvas& canvas, const TRetangulo& r, int raio, std::uint8_t alfa, bool pontilhado,
                         int espessura, TCor cor) {
  if (cor == clNone || alfa == 0) return;
  motor::TPincel p = Traco(cor, alfa, espessura, pontilhado ? SKM_PONTA_REDONDA : SKM_PONTA_RETA);
  if (pontilhado) p.Tracos({0, 2.0f * espessura});
  ContornoInterno(canvas, r, raio, espessura, p);
}

void ContornoTracejado(TCanvas& canvas, const TRetangulo& r, int raio, std::uint8_t alfa, double espessura, TCor cor) {
  if (cor == clNone || alfa == 0) return;
  motor::TPincel p = Traco(cor, alfa, espessura, SKM_PONTA_RETA);
  p.Tracos({F(3.0 * espessura), F(2.0 * espessura)});
  ContornoInterno(canvas, r, raio, espessura, p);
}

void Circulo(TCanvas& canvas, int x, int y, TCor cor, int diametro) {
  if (diametro <= 0 || cor == clNone) return;
  const TRetangulo r = TRetangulo::DeTamanho(x, y, diametro, diametro);
  TPonteDesenho d(canvas, r, 2);
  if (d)
    d.Tela().DesenharOval(F(x), F(y), F(diametro), F(diametro), motor::TPincel::Preenchimento(CorComAlfa(cor, 255)));
}

void Arco(motor::TSuperficie& telaMotor, TCor cor, double espessura, double inicio, double varredura, double x,
          double y, double raio) {
  if (raio <= 0 || espessura <= 0 || cor == clNone) return;
  telaMotor.DesenharArco(F(x), F(y), F(raio), F(inicio), F(varredura), F(espessura), CorComAlfa(cor, 255));
}

void Polilinha(TCanvas& canvas, const TPonto* pontos, int quantidade, int espessura, TCor cor) {
  if (!pontos || quantidade < 2 || espessura <= 0 || cor == clNone) return;
  TRetangulo caixa{pontos[0].X, pontos[0].Y, pontos[0].X, pontos[0].Y};
  for (int i = 1; i < quantidade; ++i)
    caixa = {std::min(caixa.Left, pontos[i].X), std::min(caixa.Top, pontos[i].Y), std::max(caixa.Right, pontos[i].X),
             std::max(caixa.Bottom, pontos[i].Y)};
  caixa.Right += 1, caixa.Bottom += 1;  // a horizontal or vertical line still has a box
  TPonteDesenho d(canvas, caixa, espessura + 2);
  auto c = motor::TCaminho::Criar();
  if (!d || !c) return;
  c->Mover(F(pontos[0].X), F(pontos[0].Y));
  for (int i = 1; i < quantidade; ++i) c->Linha(F(pontos[i].X), F(pontos[i].Y));
  d.Tela().DesenharCaminho(*c, Traco(cor, 255, espessura, SKM_PONTA_REDONDA));
}

namespace {

// Icons repeat on every frame: parsed paths are kept by their text (a handful of icons).
const motor::TCaminho* CaminhoDeSvg(const std::string& dados) {
  static std::vector<std::pair<std::string, std::optional<motor::TCaminho>>> cache;
  for (const auto& [texto, caminho] : cache)
    if (texto == dados) return caminho ? &*caminho : nullptr;
  if (cache.size() >= 128) cache.erase(cache.begin());
  cache.emplace_back(dados, motor::TCaminho::DeSvg(dados));
  return cache.back().second ? &*cache.back().second : nullptr;
}

// Strokes a grid path scaled by `escala` with the grid point (gx, gy) at pixel (px, py).
void TracarNaGrade(TCanvas& canvas, const TRetangulo& caixa, const std::string& dados, TCor cor, double escala,
                   double gx, double gy, double px, double py, double espessuraPixels) {
  const motor::TCaminho* c = CaminhoDeSvg(dados);
  if (!c) return;
  TPonteDesenho d(canvas, caixa, static_cast<int>(std::ceil(espessuraPixels)) + 2);
  if (!d) return;
  motor::TSalvaEstado guarda(d.Tela());
  d.Tela().Transladar(F(px), F(py));
  d.Tela().Escalar(F(escala), F(escala));
  d.Tela().Transladar(F(-gx), F(-gy));
  d.Tela().DesenharCaminho(*c, Traco(cor, 255, espessuraPixels / escala, SKM_PONTA_REDONDA));
}

}  // namespace

void TracarCaminho(TCanvas& canvas, const std::string& dadosCaminho, TCor cor, double caixa, double espessura, int lado,
                   int y, int x) {
  if (dadosCaminho.empty() || lado <= 0 || caixa <= 0 || espessura <= 0 || cor == clNone) return;
  const double escala = lado / caixa;
  TracarNaGrade(canvas, TRetangulo::DeTamanho(x, y, lado, lado), dadosCaminho, cor, escala, 0, 0, x, y,
                espessura * escala);
}

void MarcaDeCheck(TCanvas& canvas, const TRetangulo& r, TCor cor, double espessura) {
  if (r.Vazio() || espessura <= 0 || cor == clNone) return;
  // The mark spans x 5..19 and y 7..17 of its grid: 14 units across the width, centred.
  const double escala = r.Width() / 14.0;
  TracarNaGrade(canvas, r, kCaminhoCheck, cor, escala, 5, 12, r.Left, (r.Top + r.Bottom) / 2.0, espessura);
}

void RetanguloDegrade(TCanvas& canvas, const TRetangulo& r, int raio, TCor corTopo, TCor corBase,
                      const TRetangulo& faixa) {
  if (r.Vazio() || faixa.Vazio()) return;
  TPonteDesenho d(canvas, r, 2);
  if (!d) return;
  const double rr = RaioEfetivo(raio, r.Width(), r.Height());
  motor::TPincel p;
  p.DegradeLinear(0, F(faixa.Top - 1), CorComAlfa(corTopo, corTopo == clNone ? 0 : 255), 0, F(faixa.Bottom + 1),
                  CorComAlfa(corBase, corBase == clNone ? 0 : 255));
  d.Tela().DesenharRRet(F(r.Left), F(r.Top), F(r.Width()), F(r.Height()), F(rr), F(rr), p);
}

void DegradeVertical(TCanvas& canvas, const TRetangulo& r, TCor cor, std::uint8_t alfaTopo, std::uint8_t alfaBase) {
  if (r.Vazio() || cor == clNone || (alfaTopo == 0 && alfaBase == 0)) return;
  TPonteDesenho d(canvas, r, 1);
  if (!d) return;
  motor::TPincel p = motor::TPincel::Preenchimento(0, false);
  p.DegradeLinear(0, F(r.Top - 1), CorComAlfa(cor, alfaTopo), 0, F(r.Bottom + 1), CorComAlfa(cor, alfaBase));
  d.Tela().DesenharRetangulo(F(r.Left), F(r.Top), F(r.Width()), F(r.Height()), p);
}

// ============================================================================================
// Shadows
// ============================================================================================

double ErfAproximada(double x) {
  const double s = x < 0 ? -1 : 1;
  x = std::fabs(x);
  const double t = 1.0 / (1.0 + 0.3275911 * x);
  const double y = 1.0 - (((((1.061405429 * t - 1.453152027) * t) + 1.421413741) * t - 0.284496736) * t + 0.254829592) *
                             t * std::exp(-x * x);
  return s * y;
}

TSombraCssC SombraDeElevacao(int nivel, TCor cor) {
  static constexpr int kDesfoque[5] = {0, 3, 5, 8, 12}, kDesloc[5] = {0, 2, 3, 5, 8};
  if (nivel <= 0 || nivel > 4) return {};
  const int c = Escala(kDesfoque[nivel]), e = Escala(kDesloc[nivel]), g = kDesfoque[nivel];
  // A stack of h faint layers, each a little larger: their combined opacity.
  const int h = 2 * g;
  double m = 1;
  for (int l = 1; l <= h; ++l) m *= 1 - std::min(static_cast<double>(l) * (c + e) / h, 1.0) * 6.0 / 255.0;
  TSombraCssC s;
  s.DeslocY = e;
  s.Desfoque = static_cast<int>(std::nearbyint(c * 0.8));
  s.Cor = cor;
  // What shows below the box is the blurred edge past the offset: scale to match the layers.
  const double sigma = s.Desfoque / 2.0;
  double P;
  if (sigma <= 0.001)
    P = 0.5 - e > 0 ? 1.0 : (0.5 - e < 0 ? 0.0 : 0.5);
  else
    P = 0.5 * (1 - ErfAproximada((0.5 - e) / (sigma * std::sqrt(2.0))));
  s.Opacidade = static_cast<float>(P > 0 ? (1 - m) / P : 0);
  return s;
}

TRetangulo MargensDaSombra(const TSombraCssC& s) {
  const int b = static_cast<int>(std::ceil(3 * std::max(s.Desfoque, 0) * 0.5)) + s.Espalhe + 1;
  return {b - s.DeslocX, b - s.DeslocY, b + s.DeslocX, b + s.DeslocY};
}

namespace {

bool SombraVisivel(const TRetangulo& r, const TSombraCssC& s, int& alfa) {
  if (r.Vazio() || s.Opacidade <= 0 || s.Cor == clNone || s.Cor == clDefault) return false;
  alfa = static_cast<int>(std::lround(std::clamp(s.Opacidade, 0.0f, 1.0f) * 255));
  return alfa > 0;
}

}  // namespace

void DesenharSombraCss(TCanvas& canvas, const TRetangulo& r, int raio, const TSombraCssC& s) {
  int alfa;
  if (!SombraVisivel(r, s, alfa)) return;
  const TRetangulo m = MargensDaSombra(s);
  TPonteDesenho d(canvas, TRetangulo{r.Left - m.Left, r.Top - m.Top, r.Right + m.Right, r.Bottom + m.Bottom}, 1);
  if (!d) return;
  motor::TSalvaEstado guarda(d.Tela());
  const int k = std::max(raio, 0) + 1;
  if (2 * k < r.Width() && 2 * k < r.Height())
    d.Tela().ExcluirRetangulo(F(r.Left + k), F(r.Top + k), F(r.Width() - 2 * k), F(r.Height() - 2 * k));
  motor::TPincel p = motor::TPincel::Preenchimento(CorComAlfa(s.Cor, static_cast<std::uint8_t>(alfa)));
  if (s.Desfoque > 0) p.Desfoque(s.Desfoque / 2.0f);
  const double w = r.Width() + 2.0 * s.Espalhe, h = r.Height() + 2.0 * s.Espalhe;
  const double rr = RaioEfetivo(std::max(0, raio + s.Espalhe), w, h);
  d.Tela().DesenharRRet(F(r.Left + s.DeslocX - s.Espalhe), F(r.Top + s.DeslocY - s.Espalhe), F(w), F(h), F(rr), F(rr),
                        p);
}

void DesenharElevacao(TCanvas& canvas, const TRetangulo& r, int raio, TCor cor, int nivel) {
  if (nivel > 0) DesenharSombraCss(canvas, r, raio, SombraDeElevacao(nivel, cor));
}

// ---- Cached shadow, computed on the processor ----

namespace {

struct TEntradaSombra {
  TChaveSombra Chave;
  std::vector<std::uint32_t> Bitmap;  // premultiplied ARGB
  int Largura = 0, Altura = 0;
  int DX = 0, DY = 0;
};

std::deque<TEntradaSombra>& CacheDeSombras() {
  static std::deque<TEntradaSombra> cache;
  return cache;
}

// Coverage at (x, y), relative to the centre of a rounded box of half sizes (hw, hh) and
// corner radius rr, blurred by a Gaussian of deviation sigma.
double Cobertura(double x, double y, double hw, double hh, double rr, double sigma) {
  auto meiaLargura = [&](double yy) {
    const double dy = std::fabs(yy) - (hh - rr);
    if (dy <= 0) return hw;
    return hw - rr + std::sqrt(std::max(0.0, rr * rr - dy * dy));
  };
  if (sigma <= 0.001) {
    if (std::fabs(y) > hh) return 0;
    return std::fabs(x) <= meiaLargura(y) ? 1 : 0;
  }
  const double a = std::max(-3 * sigma, -hh - y), b = std::min(3 * sigma, hh - y);
  if (b <= a) return 0;
  const double passo = (b - a) / 16, k = sigma * std::sqrt(2.0);
  double soma = 0;
  for (int i = 0; i < 16; ++i) {
    const double t = a + (i + 0.5) * passo;
    const double densidade = std::exp(-t * t / (2 * sigma * sigma)) / (sigma * std::sqrt(2 * kPi));
    const double s = meiaLargura(y + t);
    soma += densidade * 0.5 * (ErfAproximada((x + s) / k) - ErfAproximada((x - s) / k)) * passo;
  }
  return std::clamp(soma, 0.0, 1.0);
}

TEntradaSombra CalcularSombra(const TChaveSombra& k, TCor rgb, double opacidade) {
  TEntradaSombra e;
  e.Chave = k;
  const double sigma = k.Desfoque / 2.0;
  const int b = static_cast<int>(std::ceil(3 * sigma)) + 1;
  const double sw = k.W + 2.0 * k.Espalhe, sh = k.H + 2.0 * k.Espalhe;
  e.DX = static_cast<int>(std::floor(static_cast<double>(k.DeslocX - k.Espalhe))) - b;
  e.DY = static_cast<int>(std::floor(static_cast<double>(k.DeslocY - k.Espalhe))) - b;
  e.Largura = static_cast<int>(std::ceil(sw)) + 2 * b;
  e.Altura = static_cast<int>(std::ceil(sh)) + 2 * b;
  e.Bitmap.assign(static_cast<size_t>(e.Largura) * e.Altura, 0);
  // The shadow box, relative to the box's top-left.
  const double cx = k.DeslocX - k.Espalhe + sw / 2, cy = k.DeslocY - k.Espalhe + sh / 2;
  const double rr = std::min(static_cast<double>(std::max(0, k.Raio + k.Espalhe)), std::min(sw, sh) / 2);
  const double oculto = k.Raio + 1;
  for (int y = 0; y < e.Altura; ++y)
    for (int x = 0; x < e.Largura; ++x) {
      const double px = e.DX + x + 0.5, py = e.DY + y + 0.5;
      if (px > oculto && px < k.W - oculto && py > oculto && py < k.H - oculto) continue;  // under the box
      const double alfa = Cobertura(px - cx, py - cy, sw / 2, sh / 2, rr, sigma) * opacidade;
      if (alfa <= 0) continue;
      const auto canal = [alfa](int v) { return static_cast<std::uint32_t>(std::lround(v * alfa)); };
      e.Bitmap[static_cast<size_t>(y) * e.Largura + x] = (static_cast<std::uint32_t>(std::lround(alfa * 255)) << 24) |
                                                         (canal(CorR(rgb)) << 16) | (canal(CorG(rgb)) << 8) |
                                                         canal(CorB(rgb));
    }
  return e;
}

}  // namespace

void DesenharSombraCacheada(TCanvas& canvas, const TRetangulo& r, int raio, const TSombraCssC& s) {
  int alfa;
  if (!SombraVisivel(r, s, alfa)) return;
  const TCor rgb = CorParaRgb(s.Cor);
  const int milesimos = static_cast<int>(std::lround(std::clamp(s.Opacidade, 0.0f, 1.0f) * 1000));
  if (milesimos == 0) return;
  const TChaveSombra chave{r.Width(), r.Height(), raio < 1 ? 0 : raio,
                           s.DeslocX, s.DeslocY,  std::max(s.Desfoque, 0),
                           s.Espalhe, rgb,        milesimos};
  auto& cache = CacheDeSombras();
  const TEntradaSombra* entrada = nullptr;
  for (const TEntradaSombra& e : cache)
    if (e.Chave == chave) {
      entrada = &e;
      break;
    }
  if (!entrada) {
    if (cache.size() > 15) cache.pop_front();
    cache.push_back(CalcularSombra(chave, rgb, milesimos / 1000.0));
    entrada = &cache.back();
  }
  const TRetangulo alvo =
      TRetangulo::DeTamanho(r.Left + entrada->DX, r.Top + entrada->DY, entrada->Largura, entrada->Altura);
  TPonteDesenho d(canvas, alvo, 0);
  if (d)
    d.Tela().DesenharPixels(entrada->Bitmap.data(), entrada->Largura, entrada->Altura, entrada->Largura * 4,
                            F(alvo.Left), F(alvo.Top));
}

std::vector<TChaveSombra> ChavesDaCacheDeSombras() {
  std::vector<TChaveSombra> r;
  for (const TEntradaSombra& e : CacheDeSombras()) r.push_back(e.Chave);
  return r;
}

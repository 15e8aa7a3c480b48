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

float F(double AV) { return static_cast<float>(AV); }

}  // namespace

// ============================================================================================
// Colour
// ============================================================================================

TCor CorParaRgb(TCor ACor) {
  // The system's default colours, #RRGGBB by index of the system colour.
  static constexpr std::uint32_t kSistema[31] = {
      0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
      0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969,
      0xE3E3E3, 0x000000, 0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0};
  // A colour whose top byte is all ones names a system colour by its low byte; the table holds
  // #RRGGBB, so the first and third bytes are swapped into TCor order, and an index of 31 or more
  // gives 0.
  if ((ACor & 0xFF000000u) == 0xFF000000u) {
    const std::uint32_t i = ACor & 0xFF;
    const std::uint32_t rgb = i < 31 ? kSistema[i] : 0;
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16);
  }
  // Any other colour keeps only its low 24 bits.
  return ACor & 0xFFFFFF;
}

// clNone becomes 0, fully transparent whatever AAlfa says; any other colour is packed as
// 0xAARRGGBB.
std::uint32_t CorComAlfa(TCor ACor, std::uint8_t AAlfa) {
  if (ACor == clNone) return 0;
  const TCor c = CorParaRgb(ACor);
  return (std::uint32_t(AAlfa) << 24) | (std::uint32_t(CorR(c)) << 16) | (std::uint32_t(CorG(c)) << 8) | CorB(c);
}

// The ends return AA or AB unconverted; in between each channel is interpolated and rounded to
// nearest, ties to even: red 0 to 255 at 0.5 gives 127.5, which becomes 128.
TCor MisturarCores(TCor AA, TCor AB, double AT) {
  if (AT <= 0) return AA;
  if (AT >= 1) return AB;
  const TCor x = CorParaRgb(AA), y = CorParaRgb(AB);
  auto canal = [AT](int AU, int AV) { return static_cast<std::uint8_t>(std::nearbyint(AU + (AV - AU) * AT)); };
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

  // Keeps the surface when it already covers the request; otherwise it grows to the larger of old
  // and new in each axis, so a 100×20 request followed by 30×50 leaves a 100×50 surface with
  // 4-byte pixels. When creation fails, both sizes return to 0 and the result is false.
  bool Garantir(int ALargura, int AAltura) {
    if (Superficie && ALargura <= Largura && AAltura <= Altura) return true;
    const int w = std::max(Largura, ALargura), h = std::max(Altura, AAltura);
    // The surface is released before Dados is reallocated, because it was created over Dados'
    // buffer.
    Superficie.reset();
    Dados.assign(static_cast<size_t>(w) * h, 0);
    Superficie = motor::TSuperficie::Criar(Dados.data(), w, h, w * 4);
    Largura = Superficie ? w : 0;
    Altura = Superficie ? h : 0;
    return Superficie.has_value();
  }
};

// One process-wide state: Aberta is set by IniciarDesenho and cleared by ConcluirDesenho, and a
// second IniciarDesenho before the first is concluded overwrites Aberta, Copia and Util.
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

// Bitmaps listed here are drawn through the canvas's own engine surface instead of the scratch
// copy; a null bitmap is ignored.
void RegistrarBufferDireto(const TBitmap32* ABitmap) {
  if (ABitmap) Ponte().Diretos.insert(ABitmap);
}

void RemoverBufferDireto(const TBitmap32* ABitmap) { Ponte().Diretos.erase(ABitmap); }

bool BufferDireto(const TBitmap32* ABitmap) { return Ponte().Diretos.count(ABitmap) > 0; }

// The target is the rectangle grown by the margin, shifted by the canvas origin into bitmap
// pixels, then cut to the bitmap and the clip: (10,10,20,20) with margin 2 and origin (5,0)
// becomes (13,8,27,22) before the cuts. With nothing left, it returns false and ATelaMotor stays
// null.
bool IniciarDesenho(TCanvas& ACanvas, const TRetangulo& ARetangulo, int AMargem, motor::TSuperficie*& ATelaMotor) {
  ATelaMotor = nullptr;
  const TRetangulo alvo = ARetangulo.Inflado(AMargem, AMargem);
  if (alvo.Vazio()) return false;
  TBitmap32& bmp = ACanvas.Bitmap();
  const TPonto o = ACanvas.Origem();
  const TRetangulo util = alvo.Deslocado(o.X, o.Y).Intersecao(bmp.Limites()).Intersecao(ACanvas.Recorte());
  if (util.Vazio() || bmp.Vazio()) return false;
  TEstadoPonte& p = Ponte();
  motor::TSuperficie* s = nullptr;
  if (BufferDireto(&bmp)) {
    // Direct: the canvas's own engine surface over the buffer's pixels, nothing copied.
    s = ACanvas.SuperficieMotor();
    if (!s) return false;
    s->Salvar();
    // The clip is set in device pixels before the translation, so callers draw in canvas
    // coordinates but cannot leave util.
    s->RecortarRetangulo(F(util.Left), F(util.Top), F(util.Width()), F(util.Height()));
    s->Transladar(F(o.X), F(o.Y));
    p.Copia = false;
  } else {
    // Copy: the pixels under the target go to the scratch surface and come back afterwards.
    if (!p.Tela.Garantir(util.Width(), util.Height())) return false;
    // Each row of util is copied into the scratch surface from its row 0, stepping by the
    // surface's full width, which can be wider than util.
    for (int y = 0; y < util.Height(); ++y)
      std::memcpy(&p.Tela.Dados[static_cast<size_t>(y) * p.Tela.Largura], bmp.Linha(util.Top + y) + util.Left,
                  static_cast<size_t>(util.Width()) * 4);
    s = &*p.Tela.Superficie;
    s->Salvar();
    s->RecortarRetangulo(0, 0, F(util.Width()), F(util.Height()));
    // Translating by the origin minus util's top-left makes the canvas point at util's top-left
    // land on scratch pixel (0,0).
    s->Transladar(F(o.X - util.Left), F(o.Y - util.Top));
    p.Copia = true;
  }
  p.Aberta = s;
  p.Util = util;
  ATelaMotor = s;
  return true;
}

// Restores the state saved in IniciarDesenho and, on the copy path, writes the scratch rows back
// over the same util rectangle; it does nothing when no bridge is open.
void ConcluirDesenho(TCanvas& ACanvas, const TRetangulo&) {
  TEstadoPonte& p = Ponte();
  if (!p.Aberta) return;
  p.Aberta->Restaurar();
  if (p.Copia) {
    TBitmap32& bmp = ACanvas.Bitmap();
    for (int y = 0; y < p.Util.Height(); ++y)
      std::memcpy(bmp.Linha(p.Util.Top + y) + p.Util.Left, &p.Tela.Dados[static_cast<size_t>(y) * p.Tela.Largura],
                  static_cast<size_t>(p.Util.Width()) * 4);
  }
  p.Aberta = nullptr;
}

// ============================================================================================
// Shapes
// ============================================================================================

double RaioEfetivo(double ARaio, double ALargura, double AAltura) {
  // Limits the radius to half the smaller side and never returns a negative value: radius 10 in a
  // 30×12 box gives min(20,30,12)/2 = 6.
  return std::max(0.0, std::min({2 * ARaio, ALargura, AAltura}) / 2);
}

namespace {

// Round caps get round joins; every other cap gets SKM_JUNCAO_ANGULO joins.
motor::TPincel Traco(TCor ACor, std::uint8_t AAlfa, double AEspessura, int APonta) {
  return motor::TPincel::Contorno(CorComAlfa(ACor, AAlfa), F(AEspessura), APonta,
                                  APonta == SKM_PONTA_REDONDA ? SKM_JUNCAO_REDONDA : SKM_JUNCAO_ANGULO);
}

// A stroke of width e that stays inside r: the path runs e/2 inside the edge.
void ContornoInterno(TCanvas& ACanvas, const TRetangulo& AR, int ARaio, double AEspessura, const motor::TPincel& AP) {
  if (AR.Vazio() || AEspessura <= 0) return;
  TPonteDesenho d(ACanvas, AR, int(std::ceil(AEspessura)) + 2);
  if (!d) return;
  // The path runs half a stroke inside each edge: a 20-wide box with e = 2 gets a path from 1 to
  // 19. The radius shrinks by that half, so radius 8 gives a path radius of 7 and an outer edge of
  // 8.
  const double m = AEspessura / 2.0, w = AR.Width() - AEspessura, h = AR.Height() - AEspessura;
  // A stroke at least as wide or tall as the box draws nothing.
  if (w <= 0 || h <= 0) return;
  const double rr = RaioEfetivo(ARaio - m, w, h);
  d.Tela().DesenharRRet(F(AR.Left + m), F(AR.Top + m), F(w), F(h), F(rr), F(rr), AP);
}

}  // namespace

// The brush is switched to solid with the converted colour only for the fill, then restored, so
// the caller's brush is left as it was.
void PreencherRetangulo(TCanvas& ACanvas, const TRetangulo& AR, TCor ACor) {
  if (AR.Vazio() || ACor == clNone) return;
  TPincel& pincel = ACanvas.Brush();
  const TEstiloPincel estilo = pincel.Style;
  const TCor antes = pincel.Color;
  pincel.Style = bsSolid;
  pincel.Color = CorParaRgb(ACor);
  ACanvas.FillRect(AR);
  pincel.Style = estilo;
  pincel.Color = antes;
}

void FaixaHorizontal(TCanvas& ACanvas, int AX1, int AX2, int AAltura, TCor ACor, int AY) {
  if (AAltura > 0) PreencherRetangulo(ACanvas, TRetangulo{AX1, AY, AX2, AY + AAltura}, ACor);
}

// The fill is drawn first and the inner border over it; each part is skipped when its colour is
// clNone, and the border also when its thickness is 0.
void RetanguloArredondado(TCanvas& ACanvas, const TRetangulo& AR, int ARaio, int AEspessura, TCor ACorBorda,
                          TCor ACorFundo) {
  if (AR.Vazio()) return;
  if (ACorFundo != clNone) {
    TPonteDesenho d(ACanvas, AR, 2);
    if (d) {
      const double rr = RaioEfetivo(ARaio, AR.Width(), AR.Height());
      d.Tela().DesenharRRet(F(AR.Left), F(AR.Top), F(AR.Width()), F(AR.Height()), F(rr), F(rr),
                            motor::TPincel::Preenchimento(CorComAlfa(ACorFundo, 255)));
    }
  }
  if (AEspessura > 0 && ACorBorda != clNone)
    ContornoInterno(ACanvas, AR, ARaio, AEspessura, Traco(ACorBorda, 255, AEspessura, SKM_PONTA_RETA));
}

void ContornoArredondado(TCanvas& ACanvas, const TRetangulo& AR, int ARaio, std::uint8_t AAlfa, bool APontilhado,
                         int AEspessura, TCor ACor) {
  if (ACor == clNone || AAlfa == 0) return;
  motor::TPincel p = Traco(ACor, AAlfa, AEspessura, APontilhado ? SKM_PONTA_REDONDA : SKM_PONTA_RETA);
  // Zero-length dashes with round caps turn into round dots one stroke wide, their centres spaced
  // twice the thickness apart.
  if (APontilhado) p.Tracos({0, 2.0f * AEspessura});
  ContornoInterno(ACanvas, AR, ARaio, AEspessura, p);
}

void ContornoTracejado(TCanvas& ACanvas, const TRetangulo& AR, int ARaio, std::uint8_t AAlfa, double AEspessura,
                       TCor ACor) {
  if (ACor == clNone || AAlfa == 0) return;
  motor::TPincel p = Traco(ACor, AAlfa, AEspessura, SKM_PONTA_RETA);
  // Each dash is three thicknesses long and each gap two: at thickness 1 that is 3 pixels on and 2
  // off.
  p.Tracos({F(3.0 * AEspessura), F(2.0 * AEspessura)});
  ContornoInterno(ACanvas, AR, ARaio, AEspessura, p);
}

// AX and AY are the top-left of the circle's bounding square, not its centre.
void Circulo(TCanvas& ACanvas, int AX, int AY, TCor ACor, int ADiametro) {
  if (ADiametro <= 0 || ACor == clNone) return;
  const TRetangulo r = TRetangulo::DeTamanho(AX, AY, ADiametro, ADiametro);
  TPonteDesenho d(ACanvas, r, 2);
  if (d)
    d.Tela().DesenharOval(F(AX), F(AY), F(ADiametro), F(ADiametro),
                          motor::TPincel::Preenchimento(CorComAlfa(ACor, 255)));
}

// Draws straight on an engine surface the caller already holds, so no bridge is opened here.
void Arco(motor::TSuperficie& ATelaMotor, TCor ACor, double AEspessura, double AInicio, double AVarredura, double AX,
          double AY, double ARaio) {
  if (ARaio <= 0 || AEspessura <= 0 || ACor == clNone) return;
  ATelaMotor.DesenharArco(F(AX), F(AY), F(ARaio), F(AInicio), F(AVarredura), F(AEspessura), CorComAlfa(ACor, 255));
}

void Polilinha(TCanvas& ACanvas, const TPonto* APontos, int AQuantidade, int AEspessura, TCor ACor) {
  if (!APontos || AQuantidade < 2 || AEspessura <= 0 || ACor == clNone) return;
  TRetangulo caixa{APontos[0].X, APontos[0].Y, APontos[0].X, APontos[0].Y};
  for (int i = 1; i < AQuantidade; ++i)
    caixa = {std::min(caixa.Left, APontos[i].X), std::min(caixa.Top, APontos[i].Y), std::max(caixa.Right, APontos[i].X),
             std::max(caixa.Bottom, APontos[i].Y)};
  // Points (0,5) and (10,5) give the empty box (0,5,10,5); growing it by one makes it 11×1, which
  // the bridge accepts.
  caixa.Right += 1, caixa.Bottom += 1;  // a horizontal or vertical line still has a box
  TPonteDesenho d(ACanvas, caixa, AEspessura + 2);
  auto c = motor::TCaminho::Criar();
  if (!d || !c) return;
  c->Mover(F(APontos[0].X), F(APontos[0].Y));
  for (int i = 1; i < AQuantidade; ++i) c->Linha(F(APontos[i].X), F(APontos[i].Y));
  d.Tela().DesenharCaminho(*c, Traco(ACor, 255, AEspessura, SKM_PONTA_REDONDA));
}

namespace {

// Icons repeat on every frame: parsed paths are kept by their text (a handful of icons).
const motor::TCaminho* CaminhoDeSvg(const std::string& ADados) {
  // The lookup matches the exact text in a linear search, and a failed parse is kept as an empty
  // entry so it is not parsed again. Lookups do not reorder entries, so at 128 the oldest inserted
  // one is dropped.
  static std::vector<std::pair<std::string, std::optional<motor::TCaminho>>> cache;
  for (const auto& [texto, caminho] : cache)
    if (texto == ADados) return caminho ? &*caminho : nullptr;
  if (cache.size() >= 128) cache.erase(cache.begin());
  cache.emplace_back(ADados, motor::TCaminho::DeSvg(ADados));
  return cache.back().second ? &*cache.back().second : nullptr;
}

// Strokes a grid path scaled by `escala` with the grid point (gx, gy) at pixel (px, py).
void TracarNaGrade(TCanvas& ACanvas, const TRetangulo& ACaixa, const std::string& ADados, TCor ACor, double AEscala,
                   double AGx, double AGy, double APx, double APy, double AEspessuraPixels) {
  const motor::TCaminho* c = CaminhoDeSvg(ADados);
  if (!c) return;
  TPonteDesenho d(ACanvas, ACaixa, static_cast<int>(std::ceil(AEspessuraPixels)) + 2);
  if (!d) return;
  // The guard is destroyed before the bridge, so the transforms below are undone before
  // ConcluirDesenho runs.
  motor::TSalvaEstado guarda(d.Tela());
  d.Tela().Transladar(F(APx), F(APy));
  d.Tela().Escalar(F(AEscala), F(AEscala));
  // The order translate to pixel, scale, translate back by the grid point maps (gx, gy) exactly
  // onto (px, py).
  d.Tela().Transladar(F(-AGx), F(-AGy));
  // The scale also widens strokes, so the pixel thickness is divided by it: 2 pixels at scale 4
  // are drawn as 0.5 grid units.
  d.Tela().DesenharCaminho(*c, Traco(ACor, 255, AEspessuraPixels / AEscala, SKM_PONTA_REDONDA));
}

}  // namespace

void TracarCaminho(TCanvas& ACanvas, const std::string& ADadosCaminho, TCor ACor, double ACaixa, double AEspessura,
                   int ALado, int AY, int AX) {
  if (ADadosCaminho.empty() || ALado <= 0 || ACaixa <= 0 || AEspessura <= 0 || ACor == clNone) return;
  // A path drawn on a 24-unit grid at 16 pixels gets scale 16/24 ≈ 0.667; AEspessura is given in
  // grid units and turned into pixels here.
  const double escala = ALado / ACaixa;
  TracarNaGrade(ACanvas, TRetangulo::DeTamanho(AX, AY, ALado, ALado), ADadosCaminho, ACor, escala, 0, 0, AX, AY,
                AEspessura * escala);
}

void MarcaDeCheck(TCanvas& ACanvas, const TRetangulo& AR, TCor ACor, double AEspessura) {
  if (AR.Vazio() || AEspessura <= 0 || ACor == clNone) return;
  // The mark spans x 5..19 and y 7..17 of its grid: 14 units across the width, centred.
  const double escala = AR.Width() / 14.0;
  // Unlike TracarCaminho, the thickness here is already in pixels; grid point (5,12) is placed at
  // the left edge and the vertical centre.
  TracarNaGrade(ACanvas, AR, kCaminhoCheck, ACor, escala, 5, 12, AR.Left, (AR.Top + AR.Bottom) / 2.0, AEspessura);
}

void RetanguloDegrade(TCanvas& ACanvas, const TRetangulo& AR, int ARaio, TCor ACorTopo, TCor ACorBase,
                      const TRetangulo& AFaixa) {
  if (AR.Vazio() || AFaixa.Vazio()) return;
  TPonteDesenho d(ACanvas, AR, 2);
  if (!d) return;
  const double rr = RaioEfetivo(ARaio, AR.Width(), AR.Height());
  motor::TPincel p;
  // The gradient runs only vertically, over AFaixa's span grown by one pixel at each end rather
  // than over AR's; a clNone end fades to fully transparent.
  p.DegradeLinear(0, F(AFaixa.Top - 1), CorComAlfa(ACorTopo, ACorTopo == clNone ? 0 : 255), 0, F(AFaixa.Bottom + 1),
                  CorComAlfa(ACorBase, ACorBase == clNone ? 0 : 255));
  d.Tela().DesenharRRet(F(AR.Left), F(AR.Top), F(AR.Width()), F(AR.Height()), F(rr), F(rr), p);
}

void DegradeVertical(TCanvas& ACanvas, const TRetangulo& AR, TCor ACor, std::uint8_t AAlfaTopo,
                     std::uint8_t AAlfaBase) {
  if (AR.Vazio() || ACor == clNone || (AAlfaTopo == 0 && AAlfaBase == 0)) return;
  TPonteDesenho d(ACanvas, AR, 1);
  if (!d) return;
  motor::TPincel p = motor::TPincel::Preenchimento(0, false);
  // A single colour whose alpha moves from AAlfaTopo at the top to AAlfaBase at the bottom.
  p.DegradeLinear(0, F(AR.Top - 1), CorComAlfa(ACor, AAlfaTopo), 0, F(AR.Bottom + 1), CorComAlfa(ACor, AAlfaBase));
  d.Tela().DesenharRetangulo(F(AR.Left), F(AR.Top), F(AR.Width()), F(AR.Height()), p);
}

// ============================================================================================
// Shadows
// ============================================================================================

double ErfAproximada(double AX) {
  const double s = AX < 0 ? -1 : 1;
  AX = std::fabs(AX);
  // An odd function built from a polynomial in t times exp(-x²): at 0 the terms sum to
  // 0.999999999, so the result is about 1e-9, and erf(-x) returns -erf(x).
  const double t = 1.0 / (1.0 + 0.3275911 * AX);
  const double y = 1.0 - (((((1.061405429 * t - 1.453152027) * t) + 1.421413741) * t - 0.284496736) * t + 0.254829592) *
                             t * std::exp(-AX * AX);
  return s * y;
}

TSombraCssC SombraDeElevacao(int ANivel, TCor ACor) {
  static constexpr int kDesfoque[5] = {0, 3, 5, 8, 12}, kDesloc[5] = {0, 2, 3, 5, 8};
  // Only levels 1 to 4 have a shadow; any other level gets a default TSombraCssC.
  if (ANivel <= 0 || ANivel > 4) return {};
  // c and e are the scaled blur and offset, while g stays unscaled and only sets the number of
  // layers.
  const int c = Escala(kDesfoque[ANivel]), e = Escala(kDesloc[ANivel]), g = kDesfoque[ANivel];
  // A stack of h faint layers, each a little larger: their combined opacity.
  const int h = 2 * g;
  double m = 1;
  // Layer l covers a share l(c+e)/h, capped at 1, with alpha 6/255, and m multiplies what each
  // layer lets through. With c = 3, e = 2 and h = 6, layer 1 lets 0.9804 through and the other
  // five 0.9765 each, so m ≈ 0.870 and the layers' opacity is 1 - m ≈ 0.130.
  for (int l = 1; l <= h; ++l) m *= 1 - std::min(static_cast<double>(l) * (c + e) / h, 1.0) * 6.0 / 255.0;
  TSombraCssC s;
  s.DeslocY = e;
  s.Desfoque = static_cast<int>(std::nearbyint(c * 0.8));
  s.Cor = ACor;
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

TRetangulo MargensDaSombra(const TSombraCssC& AS) {
  // Room for the blur (three sigmas, sigma being half the blur), the spread and one pixel, moved
  // by the offsets: blur 8, spread 0 and DeslocY 5 give b = 13, so 8 above, 18 below and 13 at
  // each side.
  const int b = static_cast<int>(std::ceil(3 * std::max(AS.Desfoque, 0) * 0.5)) + AS.Espalhe + 1;
  return {b - AS.DeslocX, b - AS.DeslocY, b + AS.DeslocX, b + AS.DeslocY};
}

namespace {

bool SombraVisivel(const TRetangulo& AR, const TSombraCssC& AS, int& AAlfa) {
  // An unresolved clDefault colour counts as invisible; opacity 0.5 becomes alpha 128, as lround
  // rounds halves away from zero.
  if (AR.Vazio() || AS.Opacidade <= 0 || AS.Cor == clNone || AS.Cor == clDefault) return false;
  AAlfa = static_cast<int>(std::lround(std::clamp(AS.Opacidade, 0.0f, 1.0f) * 255));
  return AAlfa > 0;
}

}  // namespace

void DesenharSombraCss(TCanvas& ACanvas, const TRetangulo& AR, int ARaio, const TSombraCssC& AS) {
  int alfa;
  if (!SombraVisivel(AR, AS, alfa)) return;
  const TRetangulo m = MargensDaSombra(AS);
  TPonteDesenho d(ACanvas, TRetangulo{AR.Left - m.Left, AR.Top - m.Top, AR.Right + m.Right, AR.Bottom + m.Bottom}, 1);
  if (!d) return;
  motor::TSalvaEstado guarda(d.Tela());
  // The box's inside, inset by radius + 1, is excluded from drawing because the box itself covers
  // it; this is done only when that inside is not empty.
  const int k = std::max(ARaio, 0) + 1;
  if (2 * k < AR.Width() && 2 * k < AR.Height())
    d.Tela().ExcluirRetangulo(F(AR.Left + k), F(AR.Top + k), F(AR.Width() - 2 * k), F(AR.Height() - 2 * k));
  motor::TPincel p = motor::TPincel::Preenchimento(CorComAlfa(AS.Cor, static_cast<std::uint8_t>(alfa)));
  if (AS.Desfoque > 0) p.Desfoque(AS.Desfoque / 2.0f);
  // Spread grows the shape and its radius on every side: 100×40 with spread 4 and radius 6 becomes
  // 108×48 with radius 10, then moves by the offsets.
  const double w = AR.Width() + 2.0 * AS.Espalhe, h = AR.Height() + 2.0 * AS.Espalhe;
  const double rr = RaioEfetivo(std::max(0, ARaio + AS.Espalhe), w, h);
  d.Tela().DesenharRRet(F(AR.Left + AS.DeslocX - AS.Espalhe), F(AR.Top + AS.DeslocY - AS.Espalhe), F(w), F(h), F(rr),
                        F(rr), p);
}

void DesenharElevacao(TCanvas& ACanvas, const TRetangulo& AR, int ARaio, TCor ACor, int ANivel) {
  if (ANivel > 0) DesenharSombraCss(ACanvas, AR, ARaio, SombraDeElevacao(ANivel, ACor));
}

// ---- Cached shadow, computed on the processor ----

namespace {

struct TEntradaSombra {
  TChaveSombra Chave;
  // Each pixel is premultiplied 0xAARRGGBB; DX and DY place the bitmap's top-left relative to the
  // box's top-left.
  std::vector<std::uint32_t> Bitmap;  // premultiplied ARGB
  int Largura = 0, Altura = 0;
  int DX = 0, DY = 0;
};

// The deque holds at most 16 shadows, oldest first; push_back and pop_front keep references to the
// remaining entries valid.
std::deque<TEntradaSombra>& CacheDeSombras() {
  static std::deque<TEntradaSombra> cache;
  return cache;
}

// Coverage at (x, y), relative to the centre of a rounded box of half sizes (hw, hh) and
// corner radius rr, blurred by a Gaussian of deviation sigma.
double Cobertura(double AX, double AY, double AHw, double AHh, double ARr, double ASigma) {
  // Half-width of the rounded box at height y: the full hw on the straight sides, then narrowing
  // along the corner circle. With hw 10, hh 5, rr 3 and y 4, dy is 2 and the result is 7 + √5 ≈
  // 9.24.
  auto meiaLargura = [&](double AYy) {
    const double dy = std::fabs(AYy) - (AHh - ARr);
    if (dy <= 0) return AHw;
    return AHw - ARr + std::sqrt(std::max(0.0, ARr * ARr - dy * dy));
  };
  if (ASigma <= 0.001) {
    if (std::fabs(AY) > AHh) return 0;
    return std::fabs(AX) <= meiaLargura(AY) ? 1 : 0;
  }
  // The vertical integration runs over ±3 sigma, cut to the rows where the box exists; with an
  // empty range the coverage is 0.
  const double a = std::max(-3 * ASigma, -AHh - AY), b = std::min(3 * ASigma, AHh - AY);
  if (b <= a) return 0;
  const double passo = (b - a) / 16, k = ASigma * std::sqrt(2.0);
  double soma = 0;
  for (int i = 0; i < 16; ++i) {
    const double t = a + (i + 0.5) * passo;
    const double densidade = std::exp(-t * t / (2 * ASigma * ASigma)) / (ASigma * std::sqrt(2 * kPi));
    const double s = meiaLargura(AY + t);
    // Across the row, the blur of the interval [-s, s] is exact as a difference of two erf values;
    // down the column it uses 16 midpoint samples of the Gaussian.
    soma += densidade * 0.5 * (ErfAproximada((AX + s) / k) - ErfAproximada((AX - s) / k)) * passo;
  }
  return std::clamp(soma, 0.0, 1.0);
}

TEntradaSombra CalcularSombra(const TChaveSombra& AK, TCor ARgb, double AOpacidade) {
  TEntradaSombra e;
  e.Chave = AK;
  const double sigma = AK.Desfoque / 2.0;
  // The bitmap covers the spread and shifted box plus a border b on each side. For a 100×40 box
  // with offset (0,4), blur 8 and spread 0, sigma is 4 and b is 13, so DX = -13, DY = -9 and the
  // size is 126×66.
  const int b = static_cast<int>(std::ceil(3 * sigma)) + 1;
  const double sw = AK.W + 2.0 * AK.Espalhe, sh = AK.H + 2.0 * AK.Espalhe;
  e.DX = static_cast<int>(std::floor(static_cast<double>(AK.DeslocX - AK.Espalhe))) - b;
  e.DY = static_cast<int>(std::floor(static_cast<double>(AK.DeslocY - AK.Espalhe))) - b;
  e.Largura = static_cast<int>(std::ceil(sw)) + 2 * b;
  e.Altura = static_cast<int>(std::ceil(sh)) + 2 * b;
  e.Bitmap.assign(static_cast<size_t>(e.Largura) * e.Altura, 0);
  // The shadow box, relative to the box's top-left.
  const double cx = AK.DeslocX - AK.Espalhe + sw / 2, cy = AK.DeslocY - AK.Espalhe + sh / 2;
  const double rr = std::min(static_cast<double>(std::max(0, AK.Raio + AK.Espalhe)), std::min(sw, sh) / 2);
  const double oculto = AK.Raio + 1;
  for (int y = 0; y < e.Altura; ++y)
    for (int x = 0; x < e.Largura; ++x) {
      const double px = e.DX + x + 0.5, py = e.DY + y + 0.5;
      // Pixel centres more than Raio + 1 inside the box stay transparent, matching the area
      // DesenharSombraCss leaves out.
      if (px > oculto && px < AK.W - oculto && py > oculto && py < AK.H - oculto) continue;  // under the box
      const double alfa = Cobertura(px - cx, py - cy, sw / 2, sh / 2, rr, sigma) * AOpacidade;
      if (alfa <= 0) continue;
      const auto canal = [alfa](int AV) { return static_cast<std::uint32_t>(std::lround(AV * alfa)); };
      // Channels are multiplied by the coverage: red 200 at 0.5 becomes 100, with an alpha byte of
      // 128.
      e.Bitmap[static_cast<size_t>(y) * e.Largura + x] = (static_cast<std::uint32_t>(std::lround(alfa * 255)) << 24) |
                                                         (canal(CorR(ARgb)) << 16) | (canal(CorG(ARgb)) << 8) |
                                                         canal(CorB(ARgb));
    }
  return e;
}

}  // namespace

void DesenharSombraCacheada(TCanvas& ACanvas, const TRetangulo& AR, int ARaio, const TSombraCssC& AS) {
  int alfa;
  if (!SombraVisivel(AR, AS, alfa)) return;
  const TCor rgb = CorParaRgb(AS.Cor);
  const int milesimos = static_cast<int>(std::lround(std::clamp(AS.Opacidade, 0.0f, 1.0f) * 1000));
  if (milesimos == 0) return;
  // The key holds the box's size but not its position, so boxes of the same size share one bitmap
  // placed through DX and DY. Opacity is keyed in thousandths, and radii below 1 count as 0.
  const TChaveSombra chave{AR.Width(), AR.Height(), ARaio < 1 ? 0 : ARaio,
                           AS.DeslocX, AS.DeslocY,  std::max(AS.Desfoque, 0),
                           AS.Espalhe, rgb,         milesimos};
  auto& cache = CacheDeSombras();
  const TEntradaSombra* entrada = nullptr;
  for (const TEntradaSombra& e : cache)
    if (e.Chave == chave) {
      entrada = &e;
      break;
    }
  if (!entrada) {
    // With 16 entries the oldest computed one is dropped first; a hit does not move an entry.
    if (cache.size() > 15) cache.pop_front();
    cache.push_back(CalcularSombra(chave, rgb, milesimos / 1000.0));
    entrada = &cache.back();
  }
  const TRetangulo alvo =
      TRetangulo::DeTamanho(AR.Left + entrada->DX, AR.Top + entrada->DY, entrada->Largura, entrada->Altura);
  // The margin is 0 because the bitmap already includes its blur border.
  TPonteDesenho d(ACanvas, alvo, 0);
  if (d)
    d.Tela().DesenharPixels(entrada->Bitmap.data(), entrada->Largura, entrada->Altura, entrada->Largura * 4,
                            F(alvo.Left), F(alvo.Top));
}

// Copies the keys in cache order, oldest first.
std::vector<TChaveSombra> ChavesDaCacheDeSombras() {
  std::vector<TChaveSombra> r;
  for (const TEntradaSombra& e : CacheDeSombras()) r.push_back(e.Chave);
  return r;
}

// Vardeon.Desenho: the control library's drawing toolbox: colour helpers, the bridge that puts an engine
// canvas over a platform canvas for one primitive, anti-aliased shapes, text fitting and
// wrapping, and two shadow renderers. Every primitive silently draws nothing on empty input
// or when the engine is unavailable.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "plataforma/janelas/Canvas.h"
#include "plataforma/motor/Motor.h"

// ---- Colour ----

// The colour as ARGB for the engine with opacity alfa; clNone gives 0 (transparent).
std::uint32_t CorComAlfa(TCor ACor, std::uint8_t AAlfa);
// System colours (0xFF0000nn) resolved to their RGB; other values keep their low 24 bits.
TCor CorParaRgb(TCor ACor);
// t ≤ 0 gives a, t ≥ 1 gives b, otherwise each channel rounded between them.
TCor MisturarCores(TCor AA, TCor AB, double AT);

// ---- Engine bridge ----

// Paint buffers known to be ours (32-bit, top-down): drawing on their canvases goes straight
// into their pixels. Other canvases are drawn through a scratch surface and copied back.
void RegistrarBufferDireto(const TBitmap32* ABitmap);
void RemoverBufferDireto(const TBitmap32* ABitmap);
bool BufferDireto(const TBitmap32* ABitmap);

// Opens an engine canvas over `retangulo` inflated by `margem`, in the canvas's own logical
// coordinates and limited to its clip; false when there is nothing to draw on. Each true
// must be followed by ConcluirDesenho with the same rectangle. One bridge at a time.
bool IniciarDesenho(TCanvas& ACanvas, const TRetangulo& ARetangulo, int AMargem, motor::TSuperficie*& ATelaMotor);
void ConcluirDesenho(TCanvas& ACanvas, const TRetangulo& ARetangulo);

// IniciarDesenho / ConcluirDesenho for one scope.
class TPonteDesenho {
public:
  TPonteDesenho(TCanvas& ACanvas, const TRetangulo& AR, int AMargem) : FCanvas(ACanvas), FR(AR) {
    FOk = IniciarDesenho(ACanvas, AR, AMargem, FTela);
  }
  ~TPonteDesenho() {
    if (FOk) ConcluirDesenho(FCanvas, FR);
  }
  TPonteDesenho(const TPonteDesenho&) = delete;
  TPonteDesenho& operator=(const TPonteDesenho&) = delete;
  explicit operator bool() const { return FOk; }
  motor::TSuperficie& Tela() { return *FTela; }

private:
  TCanvas& FCanvas;
  TRetangulo FR;
  motor::TSuperficie* FTela = nullptr;
  bool FOk = false;
};

// ---- Shapes ----

// The check-mark stroke of the icon set on its 24-unit grid; it spans 14 units across.
inline constexpr const char* kCaminhoCheck = "M5 12l5 5L19 7";

void PreencherRetangulo(TCanvas& ACanvas, const TRetangulo& AR, TCor ACor);
void FaixaHorizontal(TCanvas& ACanvas, int AX1, int AX2, int AAltura, TCor ACor, int AY);
void RetanguloArredondado(TCanvas& ACanvas, const TRetangulo& AR, int ARaio, int AEspessura, TCor ACorBorda,
                          TCor ACorFundo);
void ContornoArredondado(TCanvas& ACanvas, const TRetangulo& AR, int ARaio, std::uint8_t AAlfa, bool APontilhado,
                         int AEspessura, TCor ACor);
// The dashes are 3 widths long with 2-width gaps; the width may be fractional (a 1.2-pixel
// dashed frame reads lighter than a solid 1-pixel one).
void ContornoTracejado(TCanvas& ACanvas, const TRetangulo& AR, int ARaio, std::uint8_t AAlfa, double AEspessura,
                       TCor ACor);
void Circulo(TCanvas& ACanvas, int AX, int AY, TCor ACor, int ADiametro);
// Arc of the circle centred at (x, y) with round caps; angles in degrees, 0 pointing right,
// clockwise.
void Arco(motor::TSuperficie& ATelaMotor, TCor ACor, double AEspessura, double AInicio, double AVarredura, double AX,
          double AY, double ARaio);
void Polilinha(TCanvas& ACanvas, const TPonto* APontos, int AQuantidade, int AEspessura, TCor ACor);
void TracarCaminho(TCanvas& ACanvas, const std::string& ADadosCaminho, TCor ACor, double ACaixa, double AEspessura,
                   int ALado, int AY, int AX);
void MarcaDeCheck(TCanvas& ACanvas, const TRetangulo& AR, TCor ACor, double AEspessura);
void RetanguloDegrade(TCanvas& ACanvas, const TRetangulo& AR, int ARaio, TCor ACorTopo, TCor ACorBase,
                      const TRetangulo& AFaixa);
void DegradeVertical(TCanvas& ACanvas, const TRetangulo& AR, TCor ACor, std::uint8_t AAlfaTopo, std::uint8_t AAlfaBase);

// The corner radius every rounded shape uses for a box: min(2 × raio, w, h) / 2, never < 0.
double RaioEfetivo(double ARaio, double ALargura, double AAltura);

// ---- Text ----

// Horizontal and vertical placement of text, shared by the drawing functions and the
// controls that show text.
enum TAlinhamentoTextoC { taLeftJustify, taRightJustify, taCenter };
enum TLayoutTextoC { tlTop, tlCenter, tlBottom };

struct TMedidaTexto {
  int Largura = 0;
  int Altura = 0;
  int Linhas = 0;
  bool Cortado = false;
};

// True for text the platform's text output cannot be trusted with (emoji, symbols,
// characters outside the basic plane): it goes through the engine's paragraph layout.
bool PrecisaDeComposicao(const std::string& ATexto);
int LarguraTexto(TCanvas& ACanvas, const std::string& ATexto);
// The text cut to fit `largura` on one line with "..." when cut (or always, when forced).
std::string ElidirTexto(TCanvas& ACanvas, const std::string& ATexto, int ALargura, bool AForcar = false);
void DesenharTexto(TCanvas& ACanvas, const std::string& ATexto, const TRetangulo& AR, std::uint32_t AFlags);
void DesenharTextoCentrado(TCanvas& ACanvas, const std::string& ATexto, const TRetangulo& AR, std::uint32_t AFlags);
void QuebrarEmLinhas(TCanvas& ACanvas, const std::string& ATexto, int ALargura, std::string& AResultado, bool& ACortado,
                     TAlinhamentoTextoC AAlinhamento, int AMaximoLinhas);
void DesenharTextoQuebrado(TCanvas& ACanvas, const std::string& ATexto, const TRetangulo& AR, int AMaximoLinhas,
                           TLayoutTextoC AAlinhamentoVertical, TAlinhamentoTextoC AAlinhamento);
TMedidaTexto MedirTextoQuebrado(TCanvas& ACanvas, const std::string& ATexto, int ALargura, TMedidaTexto& AMedida,
                                int AMaximoLinhas);
void LinhasQuebradas(TCanvas& ACanvas, const std::string& ATexto, int ALargura, std::vector<std::string>& ALinhas,
                     int AMaximoLinhas);
// A canvas of a small bitmap for measuring text before a control has a canvas of its own.
TCanvas& CanvasDeMedida();
// Height of one line of the canvas font (the platform's cell height).
int AlturaDaLinha(TCanvas& ACanvas);

// ---- Shadows ----

// The model of a CSS box shadow.
struct TSombraCssC {
  int DeslocX = 0, DeslocY = 0;
  int Desfoque = 0;  // blur size in pixels
  int Espalhe = 0;   // spread in pixels
  TCor Cor = clNone;
  float Opacidade = 0;
};

struct TChaveSombra {
  int W, H, Raio, DeslocX, DeslocY, Desfoque, Espalhe;
  std::uint32_t Cor;
  int Opacidade;  // thousandths
  friend bool operator==(const TChaveSombra&, const TChaveSombra&) = default;
};

// The Abramowitz–Stegun 7.1.26 approximation, odd-symmetric.
double ErfAproximada(double AX);
TSombraCssC SombraDeElevacao(int ANivel, TCor ACor);
TRetangulo MargensDaSombra(const TSombraCssC& ASombra);  // left, top, right, bottom
void DesenharSombraCss(TCanvas& ACanvas, const TRetangulo& AR, int ARaio, const TSombraCssC& ASombra);
void DesenharElevacao(TCanvas& ACanvas, const TRetangulo& AR, int ARaio, TCor ACor, int ANivel);
void DesenharSombraCacheada(TCanvas& ACanvas, const TRetangulo& AR, int ARaio, const TSombraCssC& ASombra);
// The keys in the shadow cache, oldest first (at most 16).
std::vector<TChaveSombra> ChavesDaCacheDeSombras();

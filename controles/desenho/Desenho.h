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
std::uint32_t CorComAlfa(TCor cor, std::uint8_t alfa);
// System colours (0xFF0000nn) resolved to their RGB; other values keep their low 24 bits.
TCor CorParaRgb(TCor cor);
// t ≤ 0 gives a, t ≥ 1 gives b, otherwise each channel rounded between them.
TCor MisturarCores(TCor a, TCor b, double t);

// ---- Engine bridge ----

// Paint buffers known to be ours (32-bit, top-down): drawing on their canvases goes straight
// into their pixels. Other canvases are drawn through a scratch surface and copied back.
void RegistrarBufferDireto(const TBitmap32* bitmap);
void RemoverBufferDireto(const TBitmap32* bitmap);
bool BufferDireto(const TBitmap32* bitmap);

// Opens an engine canvas over `retangulo` inflated by `margem`, in the canvas's own logical
// coordinates and limited to its clip; false when there is nothing to draw on. Each true
// must be followed by ConcluirDesenho with the same rectangle. One bridge at a time.
bool IniciarDesenho(TCanvas& canvas, const TRetangulo& retangulo, int margem, motor::TSuperficie*& telaMotor);
void ConcluirDesenho(TCanvas& canvas, const TRetangulo& retangulo);

// IniciarDesenho / ConcluirDesenho for one scope.
class TPonteDesenho {
public:
  TPonteDesenho(TCanvas& canvas, const TRetangulo& r, int margem) : FCanvas(canvas), FR(r) {
    FOk = IniciarDesenho(canvas, r, margem, FTela);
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

void PreencherRetangulo(TCanvas& canvas, const TRetangulo& r, TCor cor);
void FaixaHorizontal(TCanvas& canvas, int x1, int x2, int altura, TCor cor, int y);
void RetanguloArredondado(TCanvas& canvas, const TRetangulo& r, int raio, int espessura, TCor corBorda, TCor corFundo);
void ContornoArredondado(TCanvas& canvas, const TRetangulo& r, int raio, std::uint8_t alfa, bool pontilhado,
                         int espessura, TCor cor);
// The dashes are 3 widths long with 2-width gaps; the width may be fractional (a 1.2-pixel
// dashed frame reads lighter than a solid 1-pixel one).
void ContornoTracejado(TCanvas& canvas, const TRetangulo& r, int raio, std::uint8_t alfa, double espessura, TCor cor);
void Circulo(TCanvas& canvas, int x, int y, TCor cor, int diametro);
// Arc of the circle centred at (x, y) with round caps; angles in degrees, 0 pointing right,
// clockwise.
void Arco(motor::TSuperficie& telaMotor, TCor cor, double espessura, double inicio, double varredura, double x,
          double y, double raio);
void Polilinha(TCanvas& canvas, const TPonto* pontos, int quantidade, int espessura, TCor cor);
void TracarCaminho(TCanvas& canvas, const std::string& dadosCaminho, TCor cor, double caixa, double espessura, int lado,
                   int y, int x);
void MarcaDeCheck(TCanvas& canvas, const TRetangulo& r, TCor cor, double espessura);
void RetanguloDegrade(TCanvas& canvas, const TRetangulo& r, int raio, TCor corTopo, TCor corBase,
                      const TRetangulo& faixa);
void DegradeVertical(TCanvas& canvas, const TRetangulo& r, TCor cor, std::uint8_t alfaTopo, std::uint8_t alfaBase);

// The corner radius every rounded shape uses for a box: min(2 × raio, w, h) / 2, never < 0.
double RaioEfetivo(double raio, double largura, double altura);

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
bool PrecisaDeComposicao(const std::string& texto);
int LarguraTexto(TCanvas& canvas, const std::string& texto);
// The text cut to fit `largura` on one line with "..." when cut (or always, when forced).
std::string ElidirTexto(TCanvas& canvas, const std::string& texto, int largura, bool forcar = false);
void DesenharTexto(TCanvas& canvas, const std::string& texto, const TRetangulo& r, std::uint32_t flags);
void DesenharTextoCentrado(TCanvas& canvas, const std::string& texto, const TRetangulo& r, std::uint32_t flags);
void QuebrarEmLinhas(TCanvas& canvas, const std::string& texto, int largura, std::string& resultado, bool& cortado,
                     TAlinhamentoTextoC alinhamento, int maximoLinhas);
void DesenharTextoQuebrado(TCanvas& canvas, const std::string& texto, const TRetangulo& r, int maximoLinhas,
                           TLayoutTextoC alinhamentoVertical, TAlinhamentoTextoC alinhamento);
TMedidaTexto MedirTextoQuebrado(TCanvas& canvas, const std::string& texto, int largura, TMedidaTexto& medida,
                                int maximoLinhas);
void LinhasQuebradas(TCanvas& canvas, const std::string& texto, int largura, std::vector<std::string>& linhas,
                     int maximoLinhas);
// A canvas of a small bitmap for measuring text before a control has a canvas of its own.
TCanvas& CanvasDeMedida();
// Height of one line of the canvas font (the platform's cell height).
int AlturaDaLinha(TCanvas& canvas);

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
double ErfAproximada(double x);
TSombraCssC SombraDeElevacao(int nivel, TCor cor);
TRetangulo MargensDaSombra(const TSombraCssC& sombra);  // left, top, right, bottom
void DesenharSombraCss(TCanvas& canvas, const TRetangulo& r, int raio, const TSombraCssC& sombra);
void DesenharElevacao(TCanvas& canvas, const TRetangulo& r, int raio, TCor cor, int nivel);
void DesenharSombraCacheada(TCanvas& canvas, const TRetangulo& r, int raio, const TSombraCssC& sombra);
// The keys in the shadow cache, oldest first (at most 16).
std::vector<TChaveSombra> ChavesDaCacheDeSombras();

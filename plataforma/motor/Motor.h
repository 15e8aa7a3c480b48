// C++ owners for the graphics engine's objects. Every `Criar` returns nothing when the engine
// is unavailable or refuses the input, so callers draw nothing instead of failing.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plataforma/motor/FuncoesMotor.h"

namespace motor {

// Colours for the engine: 0xAARRGGBB, not premultiplied.
using TArgb = std::uint32_t;

// Owner of one engine handle. It keeps the release function it was made with, so that
// objects freed late in the process's exit do not depend on the binding's own state.
template <typename T, void (*TFuncoesMotor::*Liberar)(T*)>
class TDono {
public:
  TDono() = default;
  explicit TDono(T* h) : FH(h), FLiberar(h ? FuncoesMotor()->*Liberar : nullptr) {}
  TDono(TDono&& o) noexcept : FH(std::exchange(o.FH, nullptr)), FLiberar(o.FLiberar) {}
  TDono& operator=(TDono&& o) noexcept {
    if (this != &o) {
      Soltar();
      FH = std::exchange(o.FH, nullptr);
      FLiberar = o.FLiberar;
    }
    return *this;
  }
  TDono(const TDono&) = delete;
  TDono& operator=(const TDono&) = delete;
  ~TDono() { Soltar(); }
  T* get() const { return FH; }

private:
  T* FH = nullptr;
  void (*FLiberar)(T*) = nullptr;
  void Soltar() {
    if (FH && FLiberar) FLiberar(FH);
    FH = nullptr;
  }
};

// A paint with sensible constructors; the fields are the engine's.
struct TPincel : SkmPincel {
  TPincel() : SkmPincel{} { suavizar = 1; }
  static TPincel Preenchimento(TArgb cor, bool suave = true);
  static TPincel Contorno(TArgb cor, float espessura, int ponta = SKM_PONTA_RETA, int juncao = SKM_JUNCAO_ANGULO);
  TPincel& Tracos(std::initializer_list<float> padrao, float fase = 0);
  TPincel& Desfoque(float sigma);
  TPincel& DegradeLinear(float x0, float y0, TArgb cor0, float x1, float y1, TArgb cor1);
};

struct TEstiloTexto {
  std::string Familia = "Segoe UI";
  float Tamanho = 12;  // em size, pixels
  int Peso = 400;
  bool Italico = false, Sublinhado = false, Riscado = false;
  TArgb Cor = 0xFF000000;
  int Alinhamento = SKM_ALINHA_ESQUERDA;
  float AlturaLinha = 0;  // > 0: every line exactly this high
  SkmEstiloTexto ParaMotor() const;
};

class TCaminho {
public:
  static std::optional<TCaminho> Criar();
  static std::optional<TCaminho> DeSvg(const std::string& dados);  // nothing for a bad string
  TCaminho& Mover(float x, float y);
  TCaminho& Linha(float x, float y);
  TCaminho& Quadratica(float x1, float y1, float x, float y);
  TCaminho& Cubica(float x1, float y1, float x2, float y2, float x, float y);
  TCaminho& Fechar();
  TCaminho& Arco(float cx, float cy, float raio, float inicio, float varredura, bool novoContorno = true);
  TCaminho& Oval(float x, float y, float w, float h);
  TCaminho& RRet(float x, float y, float w, float h, float rx, float ry);
  bool Limites(float& x, float& y, float& w, float& h) const;
  const SkmCaminho* Handle() const { return FC.get(); }

private:
  explicit TCaminho(SkmCaminho* c) : FC(c) {}
  TDono<SkmCaminho, &TFuncoesMotor::caminho_liberar> FC;
};

class TParagrafo {
public:
  // Lays out UTF-8 text; wraps at `largura` when > 0.
  static std::optional<TParagrafo> Criar(std::string_view texto, const TEstiloTexto& estilo, float largura = 0);
  float Largura() const;  // widest line
  float Altura() const;
  int Linhas() const;
  std::optional<SkmLinha> Linha(int indice) const;
  const SkmParagrafo* Handle() const { return FP.get(); }

private:
  explicit TParagrafo(SkmParagrafo* p) : FP(p) {}
  TDono<SkmParagrafo, &TFuncoesMotor::paragrafo_liberar> FP;
};

// A text layout context of a thread's own, with its own font map: text laid out on that thread
// while a TUsoContextoTexto is in force never waits for (nor shares font state with) other
// threads. Free it on the thread that used it.
class TContextoTexto {
public:
  static std::optional<TContextoTexto> Criar();
  const SkmContextoTexto* Handle() const { return FC.get(); }

private:
  friend class TUsoContextoTexto;
  explicit TContextoTexto(SkmContextoTexto* c) : FC(c) {}
  TDono<SkmContextoTexto, &TFuncoesMotor::contexto_texto_liberar> FC;
};

// Makes a context the calling thread's for the life of this object, then restores the previous.
class TUsoContextoTexto {
public:
  explicit TUsoContextoTexto(TContextoTexto& c);
  ~TUsoContextoTexto();
  TUsoContextoTexto(const TUsoContextoTexto&) = delete;
  TUsoContextoTexto& operator=(const TUsoContextoTexto&) = delete;

private:
  SkmContextoTexto* FAnterior = nullptr;
};

// The context the calling thread lays out with, and the one a paragraph was laid out in
// (identities, for diagnostics and tests); nullptr without the engine.
const SkmContextoTexto* ContextoTextoAtual();
const SkmContextoTexto* ContextoDoParagrafo(const TParagrafo& p);

std::optional<SkmMetricas> MetricasFonte(const TEstiloTexto& estilo);
std::string FamiliaResolvida(const std::string& familia);  // empty when unavailable

class TSvg {
public:
  static std::optional<TSvg> Criar(std::string_view dados);
  bool Tamanho(float& largura, float& altura) const;
  const SkmSvg* Handle() const { return FV.get(); }

private:
  explicit TSvg(SkmSvg* v) : FV(v) {}
  TDono<SkmSvg, &TFuncoesMotor::svg_liberar> FV;
};

// One animation object must not render on two threads at once; give each thread its own.
class TLottie {
public:
  static std::optional<TLottie> Criar(std::string_view json);
  double Duracao() const;  // (out point - in point) / frame rate, seconds
  double Taxa() const;
  int Quadros() const;
  bool Tamanho(int& largura, int& altura) const;
  SkmLottie* Handle() const { return FL.get(); }

private:
  explicit TLottie(SkmLottie* l) : FL(l) {}
  TDono<SkmLottie, &TFuncoesMotor::lottie_liberar> FL;
};

// An engine canvas over pixel memory that the caller owns and keeps alive.
class TSuperficie {
public:
  static std::optional<TSuperficie> Criar(void* pixels, int largura, int altura, int passo);
  void Salvar();
  void Restaurar();
  void Transladar(float dx, float dy);
  void Escalar(float sx, float sy);
  void RecortarRetangulo(float x, float y, float w, float h, bool suavizar = false);
  void ExcluirRetangulo(float x, float y, float w, float h);
  void RecortarCaminho(const TCaminho& c, bool suavizar = true);
  void Limpar(TArgb cor);
  void DesenharCaminho(const TCaminho& c, const TPincel& p);
  void DesenharRetangulo(float x, float y, float w, float h, const TPincel& p);
  void DesenharRRet(float x, float y, float w, float h, float rx, float ry, const TPincel& p);
  void DesenharOval(float x, float y, float w, float h, const TPincel& p);
  // A round-capped arc of one colour (see skm_desenhar_arco).
  void DesenharArco(float cx, float cy, float raio, float inicio, float varredura, float espessura, TArgb cor);
  void DesenharPixels(const void* pixels, int largura, int altura, int passo, float x, float y, float opacidade = 1);
  void DesenharParagrafo(const TParagrafo& p, float x, float y);
  void DesenharSvg(const TSvg& v, float x, float y, float w, float h);
  void DesenharLottie(TLottie& l, double tempo, float x, float y, float w, float h);
  SkmSuperficie* Handle() const { return FS.get(); }

private:
  explicit TSuperficie(SkmSuperficie* s) : FS(s) {}
  TDono<SkmSuperficie, &TFuncoesMotor::superficie_liberar> FS;
};

// Saves the canvas state and restores it when leaving the scope.
class TSalvaEstado {
public:
  explicit TSalvaEstado(TSuperficie& s) : FS(s) { FS.Salvar(); }
  ~TSalvaEstado() { FS.Restaurar(); }
  TSalvaEstado(const TSalvaEstado&) = delete;
  TSalvaEstado& operator=(const TSalvaEstado&) = delete;

private:
  TSuperficie& FS;
};

// A pixel buffer of our own (premultiplied ARGB32, rows packed) with its engine canvas.
class TImagem {
public:
  static std::optional<TImagem> Criar(int largura, int altura, TArgb fundo = 0);
  TImagem(TImagem&&) noexcept;
  TImagem& operator=(TImagem&&) noexcept;
  int Largura() const { return FLargura; }
  int Altura() const { return FAltura; }
  int Passo() const { return FLargura * 4; }
  std::uint32_t* Pixels() { return FPixels.data(); }
  const std::uint32_t* Pixels() const { return FPixels.data(); }
  std::uint32_t Pixel(int x, int y) const { return FPixels[static_cast<size_t>(y) * FLargura + x]; }
  TSuperficie& Superficie() { return *FSuperficie; }
  bool GravarPng(const std::filesystem::path& caminho) const;

private:
  TImagem() = default;
  int FLargura = 0, FAltura = 0;
  std::vector<std::uint32_t> FPixels;
  std::optional<TSuperficie> FSuperficie;
};

// ---- Pictures ----

// A picture as the engine decodes it: premultiplied ARGB32 in native byte order, rows packed.
struct TPixels {
  int Largura = 0, Altura = 0;
  std::vector<std::uint32_t> Dados;
  bool Vazio() const { return Largura <= 0 || Altura <= 0; }
  std::uint32_t Pixel(int x, int y) const { return Dados[static_cast<size_t>(y) * Largura + x]; }
  friend bool operator==(const TPixels&, const TPixels&) = default;
};

// Any format the system's image loaders read; nothing when the data does not decode or the
// engine is unavailable.
std::optional<TPixels> DecodificarImagem(const void* dados, size_t bytes);
std::optional<TPixels> LerImagem(const std::filesystem::path& arquivo);
// The picture fitted into a square of the side (proportions kept), decoded at about that size
// where the format allows it: far cheaper than decoding whole and resampling.
std::optional<TPixels> DecodificarMiniatura(const void* dados, size_t bytes, int lado);
// The picture resampled to largura × altura; nothing for an empty size or picture.
std::optional<TPixels> EscalarPixels(const TPixels& origem, int largura, int altura);
// The picture as a PNG file's bytes, with alpha; empty on failure.
std::vector<std::uint8_t> CodificarPng(const TPixels& pixels);

}  // namespace motor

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
  explicit TDono(T* AH) : FH(AH), FLiberar(AH ? FuncoesMotor()->*Liberar : nullptr) {}
  TDono(TDono&& AO) noexcept : FH(std::exchange(AO.FH, nullptr)), FLiberar(AO.FLiberar) {}
  TDono& operator=(TDono&& AO) noexcept {
    if (this != &AO) {
      Soltar();
      FH = std::exchange(AO.FH, nullptr);
      FLiberar = AO.FLiberar;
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
  static TPincel Preenchimento(TArgb ACor, bool ASuave = true);
  static TPincel Contorno(TArgb ACor, float AEspessura, int APonta = SKM_PONTA_RETA, int AJuncao = SKM_JUNCAO_ANGULO);
  TPincel& Tracos(std::initializer_list<float> APadrao, float AFase = 0);
  TPincel& Desfoque(float ASigma);
  TPincel& DegradeLinear(float AX0, float AY0, TArgb ACor0, float AX1, float AY1, TArgb ACor1);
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
  static std::optional<TCaminho> DeSvg(const std::string& ADados);  // nothing for a bad string
  TCaminho& Mover(float AX, float AY);
  TCaminho& Linha(float AX, float AY);
  TCaminho& Quadratica(float AX1, float AY1, float AX, float AY);
  TCaminho& Cubica(float AX1, float AY1, float AX2, float AY2, float AX, float AY);
  TCaminho& Fechar();
  TCaminho& Arco(float ACx, float ACy, float ARaio, float AInicio, float AVarredura, bool ANovoContorno = true);
  TCaminho& Oval(float AX, float AY, float AW, float AH);
  TCaminho& RRet(float AX, float AY, float AW, float AH, float ARx, float ARy);
  bool Limites(float& AX, float& AY, float& AW, float& AH) const;
  const SkmCaminho* Handle() const { return FC.get(); }

private:
  explicit TCaminho(SkmCaminho* AC) : FC(AC) {}
  TDono<SkmCaminho, &TFuncoesMotor::caminho_liberar> FC;
};

class TParagrafo {
public:
  // Lays out UTF-8 text; wraps at `largura` when > 0.
  static std::optional<TParagrafo> Criar(std::string_view ATexto, const TEstiloTexto& AEstilo, float ALargura = 0);
  float Largura() const;  // widest line
  float Altura() const;
  int Linhas() const;
  std::optional<SkmLinha> Linha(int AIndice) const;
  const SkmParagrafo* Handle() const { return FP.get(); }

private:
  explicit TParagrafo(SkmParagrafo* AP) : FP(AP) {}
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
  explicit TContextoTexto(SkmContextoTexto* AC) : FC(AC) {}
  TDono<SkmContextoTexto, &TFuncoesMotor::contexto_texto_liberar> FC;
};

// Makes a context the calling thread's for the life of this object, then restores the previous.
class TUsoContextoTexto {
public:
  explicit TUsoContextoTexto(TContextoTexto& AC);
  ~TUsoContextoTexto();
  TUsoContextoTexto(const TUsoContextoTexto&) = delete;
  TUsoContextoTexto& operator=(const TUsoContextoTexto&) = delete;

private:
  SkmContextoTexto* FAnterior = nullptr;
};

// The context the calling thread lays out with, and the one a paragraph was laid out in
// (identities, for diagnostics and tests); nullptr without the engine.
const SkmContextoTexto* ContextoTextoAtual();
const SkmContextoTexto* ContextoDoParagrafo(const TParagrafo& AP);

std::optional<SkmMetricas> MetricasFonte(const TEstiloTexto& AEstilo);
std::string FamiliaResolvida(const std::string& AFamilia);  // empty when unavailable

class TSvg {
public:
  static std::optional<TSvg> Criar(std::string_view ADados);
  bool Tamanho(float& ALargura, float& AAltura) const;
  const SkmSvg* Handle() const { return FV.get(); }

private:
  explicit TSvg(SkmSvg* AV) : FV(AV) {}
  TDono<SkmSvg, &TFuncoesMotor::svg_liberar> FV;
};

// One animation object must not render on two threads at once; give each thread its own.
class TLottie {
public:
  static std::optional<TLottie> Criar(std::string_view AJson);
  double Duracao() const;  // (out point - in point) / frame rate, seconds
  double Taxa() const;
  int Quadros() const;
  bool Tamanho(int& ALargura, int& AAltura) const;
  SkmLottie* Handle() const { return FL.get(); }

private:
  explicit TLottie(SkmLottie* AL) : FL(AL) {}
  TDono<SkmLottie, &TFuncoesMotor::lottie_liberar> FL;
};

// An engine canvas over pixel memory that the caller owns and keeps alive.
class TSuperficie {
public:
  static std::optional<TSuperficie> Criar(void* APixels, int ALargura, int AAltura, int APasso);
  void Salvar();
  void Restaurar();
  void Transladar(float ADx, float ADy);
  void Escalar(float ASx, float ASy);
  void RecortarRetangulo(float AX, float AY, float AW, float AH, bool ASuavizar = false);
  void ExcluirRetangulo(float AX, float AY, float AW, float AH);
  void RecortarCaminho(const TCaminho& AC, bool ASuavizar = true);
  void Limpar(TArgb ACor);
  void DesenharCaminho(const TCaminho& AC, const TPincel& AP);
  void DesenharRetangulo(float AX, float AY, float AW, float AH, const TPincel& AP);
  void DesenharRRet(float AX, float AY, float AW, float AH, float ARx, float ARy, const TPincel& AP);
  void DesenharOval(float AX, float AY, float AW, float AH, const TPincel& AP);
  // A round-capped arc of one colour (see skm_desenhar_arco).
  void DesenharArco(float ACx, float ACy, float ARaio, float AInicio, float AVarredura, float AEspessura, TArgb ACor);
  void DesenharPixels(const void* APixels, int ALargura, int AAltura, int APasso, float AX, float AY,
                      float AOpacidade = 1);
  void DesenharParagrafo(const TParagrafo& AP, float AX, float AY);
  void DesenharSvg(const TSvg& AV, float AX, float AY, float AW, float AH);
  void DesenharLottie(TLottie& AL, double ATempo, float AX, float AY, float AW, float AH);
  SkmSuperficie* Handle() const { return FS.get(); }

private:
  explicit TSuperficie(SkmSuperficie* AS) : FS(AS) {}
  TDono<SkmSuperficie, &TFuncoesMotor::superficie_liberar> FS;
};

// Saves the canvas state and restores it when leaving the scope.
class TSalvaEstado {
public:
  explicit TSalvaEstado(TSuperficie& AS) : FS(AS) { FS.Salvar(); }
  ~TSalvaEstado() { FS.Restaurar(); }
  TSalvaEstado(const TSalvaEstado&) = delete;
  TSalvaEstado& operator=(const TSalvaEstado&) = delete;

private:
  TSuperficie& FS;
};

// A pixel buffer of our own (premultiplied ARGB32, rows packed) with its engine canvas.
class TImagem {
public:
  static std::optional<TImagem> Criar(int ALargura, int AAltura, TArgb AFundo = 0);
  TImagem(TImagem&&) noexcept;
  TImagem& operator=(TImagem&&) noexcept;
  int Largura() const { return FLargura; }
  int Altura() const { return FAltura; }
  int Passo() const { return FLargura * 4; }
  std::uint32_t* Pixels() { return FPixels.data(); }
  const std::uint32_t* Pixels() const { return FPixels.data(); }
  std::uint32_t Pixel(int AX, int AY) const { return FPixels[static_cast<size_t>(AY) * FLargura + AX]; }
  TSuperficie& Superficie() { return *FSuperficie; }
  bool GravarPng(const std::filesystem::path& ACaminho) const;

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
  std::uint32_t Pixel(int AX, int AY) const { return Dados[static_cast<size_t>(AY) * Largura + AX]; }
  friend bool operator==(const TPixels&, const TPixels&) = default;
};

// Any format the system's image loaders read; nothing when the data does not decode or the
// engine is unavailable.
std::optional<TPixels> DecodificarImagem(const void* ADados, size_t ABytes);
std::optional<TPixels> LerImagem(const std::filesystem::path& AArquivo);
// The picture fitted into a square of the side (proportions kept), decoded at about that size
// where the format allows it: far cheaper than decoding whole and resampling.
std::optional<TPixels> DecodificarMiniatura(const void* ADados, size_t ABytes, int ALado);
// The picture resampled to largura × altura; nothing for an empty size or picture.
std::optional<TPixels> EscalarPixels(const TPixels& AOrigem, int ALargura, int AAltura);
// The picture as a PNG file's bytes, with alpha; empty on failure.
std::vector<std::uint8_t> CodificarPng(const TPixels& APixels);

}  // namespace motor

#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "plataforma/janelas/Bitmap32.h"
#include "plataforma/janelas/Cores.h"
#include "plataforma/janelas/Fonte.h"
#include "plataforma/janelas/Geometria.h"
#include "plataforma/motor/Motor.h"

enum TEstiloPincel { bsSolid, bsClear };

struct TPincel {
  TCor Color = clWhite;
  TEstiloPincel Style = bsSolid;
};

struct TCaneta {
  TCor Color = clBlack;
  int Width = 1;
};

// Flags of TextRect (the text-output flags the drawing code uses).
enum : std::uint32_t {
  dtEsquerda = 0x0000,
  dtCentro = 0x0001,
  dtDireita = 0x0002,
  dtCentroVertical = 0x0004,
  dtBase = 0x0008,
  dtQuebraPalavras = 0x0010,
  dtLinhaUnica = 0x0020,
  dtSemPrefixo = 0x0800,
  dtReticencias = 0x8000,
};

// Drawing surface over a TBitmap32. Logical coordinates are device coordinates minus the
// origin; everything drawn is limited to the clipping rectangle (device coordinates, always
// inside the bitmap). Text and anything anti-aliased goes through the graphics engine; when
// the engine is not loaded, text draws nothing and measures 0.
class TCanvas {
public:
  explicit TCanvas(TBitmap32& AAlvo);

  TBitmap32& Bitmap() const { return *FAlvo; }
  // ---- Coordinates and clipping ----------------------------------------------------------
  TPonto Origem() const { return FOrigem; }
  void SetOrigem(TPonto AP) { FOrigem = AP; }
  void Deslocar(int ADx, int ADy) { FOrigem.X += ADx, FOrigem.Y += ADy; }
  // Clip in device coordinates.
  TRetangulo Recorte() const { return FRecorte; }
  // True when a clipping rectangle was set (else the whole bitmap is drawable).
  bool TemRecorte() const { return FTemRecorte; }
  // Intersects the clip with a logical rectangle.
  void Recortar(const TRetangulo& AR);
  // Replaces the clip by a logical rectangle (limited to the bitmap).
  void DefinirRecorte(const TRetangulo& AR);
  void RedefinirRecorte();
  // The clip in logical coordinates.
  TRetangulo LimiteDoRecorte() const { return FRecorte.Deslocado(-FOrigem.X, -FOrigem.Y); }

  struct TEstado {
    TPonto Origem;
    TRetangulo Recorte;
    bool TemRecorte;
  };
  TEstado Salvar() const { return {FOrigem, FRecorte, FTemRecorte}; }
  void Restaurar(const TEstado& AE) { FOrigem = AE.Origem, FRecorte = AE.Recorte, FTemRecorte = AE.TemRecorte; }

  TFonte& Font() { return FFonte; }
  TPincel& Brush() { return FPincel; }
  TCaneta& Pen() { return FCaneta; }

  // ---- Pixels ----------------------------------------------------------------------------
  void FillRect(const TRetangulo& AR);  // with the brush colour (nothing for bsClear)
  void Preencher(const TRetangulo& AR, TCor ACor);
  // Copies a logical rectangle of this canvas onto another canvas at a logical point there.
  void CopiarPara(TCanvas& ADestino, const TRetangulo& AR, TPonto AOndeNoDestino) const;
  // Blends a premultiplied source over this canvas at a logical point, with a constant alpha.
  void Misturar(const TBitmap32& AFonte, const TRetangulo& AR, TPonto AOnde, std::uint8_t AAlfa = 255);
  std::uint32_t Pixel(int AX, int AY) const;

  // ---- Text ------------------------------------------------------------------------------
  TTamanho TextExtent(const std::string& ATexto);
  int TextWidth(const std::string& ATexto) { return TextExtent(ATexto).Largura; }
  int TextHeight(const std::string& ATexto) { return TextExtent(ATexto).Altura; }
  void TextOut(int AX, int AY, const std::string& ATexto);
  // One line (or wrapped text with dtQuebraPalavras) inside r with the given flags.
  void TextRect(const TRetangulo& AR, const std::string& ATexto, std::uint32_t AFlags);
  // The engine's text style for the canvas font (family, em size in pixels, weight, colour).
  motor::TEstiloTexto EstiloDoTexto() const;

  // ---- The engine over this canvas ---------------------------------------------------------
  // The engine canvas over the bitmap's own pixels (created on first use and kept), with no
  // clip or transform of its own: use TDesenhoMotor to draw in this canvas's coordinates.
  // None when the engine is not loaded.
  motor::TSuperficie* SuperficieMotor();

private:
  TBitmap32* FAlvo;
  TPonto FOrigem;
  TRetangulo FRecorte;
  bool FTemRecorte = false;
  TFonte FFonte;
  TPincel FPincel;
  TCaneta FCaneta;
  std::optional<motor::TSuperficie> FMotor;
  bool FMotorTentado = false;
};

// Opens the engine canvas of a TCanvas for drawing in the canvas's logical coordinates: saves
// the engine state, limits it to the canvas clip and translates by the origin; restores at
// the end of the scope. Ok() is false when the engine is unavailable or the clip is empty.
class TDesenhoMotor {
public:
  explicit TDesenhoMotor(TCanvas& AC);
  ~TDesenhoMotor();
  TDesenhoMotor(const TDesenhoMotor&) = delete;
  TDesenhoMotor& operator=(const TDesenhoMotor&) = delete;
  bool Ok() const { return FS != nullptr; }
  motor::TSuperficie& S() { return *FS; }

private:
  motor::TSuperficie* FS = nullptr;
};

// Saves the canvas state (origin, clip) and restores it at the end of the scope.
class TGuardaCanvas {
public:
  explicit TGuardaCanvas(TCanvas& AC) : FCanvas(AC), FEstado(AC.Salvar()) {}
  ~TGuardaCanvas() { FCanvas.Restaurar(FEstado); }
  TGuardaCanvas(const TGuardaCanvas&) = delete;
  TGuardaCanvas& operator=(const TGuardaCanvas&) = delete;

private:
  TCanvas& FCanvas;
  TCanvas::TEstado FEstado;
};

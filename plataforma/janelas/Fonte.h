#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "plataforma/janelas/Cores.h"

enum : std::uint8_t { fsNegrito = 1, fsItalico = 2, fsSublinhado = 4, fsRiscado = 8 };
using TEstiloFonte = std::uint8_t;

// A font description. Height is in pixels: negative for the character height (the usual way
// a size in points is stored), positive for the cell height. Size is in points at 96 pixels
// per inch. Every change calls Changed, which fires OnChange.
class TFonte {
public:
  TFonte() = default;
  TFonte(const TFonte& AO) : FNome(AO.FNome), FAltura(AO.FAltura), FCor(AO.FCor), FEstilo(AO.FEstilo) {}
  TFonte& operator=(const TFonte&) = delete;
  virtual ~TFonte() = default;

  const std::string& Name() const { return FNome; }
  void SetName(const std::string& ANome);
  int Height() const { return FAltura; }
  void SetHeight(int AAltura);
  int Size() const;
  void SetSize(int APontos);
  TCor Color() const { return FCor; }
  void SetColor(TCor ACor);
  TEstiloFonte Style() const { return FEstilo; }
  void SetStyle(TEstiloFonte AEstilo);
  // Copies name, height, colour and style, with one change notification.
  void Assign(const TFonte& AO);
  bool Igual(const TFonte& AO) const {
    return FNome == AO.FNome && FAltura == AO.FAltura && FCor == AO.FCor && FEstilo == AO.FEstilo;
  }

  std::function<void(TFonte*)> OnChange;

protected:
  virtual void Changed();

private:
  std::string FNome = "Segoe UI";
  int FAltura = -12;
  TCor FCor = clWindowText;
  TEstiloFonte FEstilo = 0;
};

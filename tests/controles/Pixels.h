// Rendering controls offscreen and probing pixel regions, for the tests of the control library.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "plataforma/janelas/Formulario.h"
#include "plataforma/motor/FuncoesMotor.h"
#include "plataforma/motor/Motor.h"

inline int Canal(std::uint32_t p, int deslocamento) { return int((p >> deslocamento) & 0xFF); }

// Whether a pixel is within `tol` of a colour on every channel.
inline bool Perto(std::uint32_t pixel, TCor cor, int tol = 12) {
  return std::abs(Canal(pixel, 16) - CorR(cor)) <= tol && std::abs(Canal(pixel, 8) - CorG(cor)) <= tol &&
         std::abs(Canal(pixel, 0) - CorB(cor)) <= tol;
}

// Number of pixels of the region close to the colour.
inline int Contar(const TBitmap32& b, TRetangulo r, TCor cor, int tol = 12) {
  r = r.Intersecao(b.Limites());
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += Perto(b.Pixel(x, y), cor, tol);
  return n;
}

inline int Area(const TRetangulo& r) { return r.Vazio() ? 0 : r.Width() * r.Height(); }

// Every pixel of the region is close to the colour.
inline bool Todos(const TBitmap32& b, const TRetangulo& r, TCor cor, int tol = 12) {
  return Contar(b, r, cor, tol) == Area(r.Intersecao(b.Limites()));
}

inline TCor CorEm(const TBitmap32& b, int x, int y) { return CorDePixel(b.Pixel(x, y)); }

// Whether two buffers differ inside a region.
inline bool Diferem(const TBitmap32& a, const TBitmap32& b, const TRetangulo& r) {
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return true;
  return false;
}

inline std::unique_ptr<TBitmap32> Copia(const TBitmap32& b) {
  auto c = TBitmap32::Criar(b.Largura(), b.Altura());
  c->Copiar(b, b.Limites(), 0, 0);
  return c;
}

// On failure a person wants to see the picture: it goes beside the test output.
inline void GravarSeFalhou(const TBitmap32& b, const std::string& nome) {
  if (!::testing::Test::HasFailure()) return;
  auto img = motor::TImagem::Criar(b.Largura(), b.Altura());
  if (!img) return;
  for (int y = 0; y < b.Altura(); ++y)
    for (int x = 0; x < b.Largura(); ++x) img->Pixels()[std::size_t(y) * b.Largura() + x] = b.Pixel(x, y);
  const auto dir = std::filesystem::path(ORBANTA_BUILD) / "falhas";
  std::filesystem::create_directories(dir);
  img->GravarPng(dir / (nome + ".png"));
  std::printf("imagem gravada em %s\n", (dir / (nome + ".png")).c_str());
}

// A form to paint controls on, with the engine loaded.
class TesteControle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO)); }
  void SetUp() override {
    Form.SetBounds(0, 0, 600, 200);
    Form.SetColor(Rgb(0xF8, 0xF9, 0xFB));
  }
  template <class T>
  T* Novo(TControleComJanela* pai, TRetangulo r) {
    T* c = TComponente::Criar<T>(&Form);
    c->SetBoundsRect(r);
    c->SetParent(pai ? pai : &Form);
    return c;
  }
  const TBitmap32& Pintar() { return Form.PintarTudo(); }
  TFormulario Form{nullptr};
};

inline constexpr TCor kFundoForm = Rgb(0xF8, 0xF9, 0xFB);

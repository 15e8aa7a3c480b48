// The fixture of the control library's tests: a form to paint controls on, with the engine
// loaded, and the pixel probes.
#pragma once
#include <gtest/gtest.h>

#include "comum/Pixels.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/motor/FuncoesMotor.h"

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

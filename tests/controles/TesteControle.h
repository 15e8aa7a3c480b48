// The fixture of the control library's tests: a form to paint controls on, with the engine
// loaded, and the pixel probes.
#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "comum/EntradaX.h"
#include "comum/EsperaNoLaco.h"
#include "comum/FaltaFerramenta.h"
#include "comum/Pixels.h"
#include "comum/ServidorX.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/motor/FuncoesMotor.h"

// A form to paint controls on, with the engine loaded. The form is shown, as a person sees it:
// on a hidden form invalidation does nothing and the wheel takes another route, so a test of
// repainting or input would pass even when the control forgot its part. A fixture that needs
// a hidden form sets Mostrar to false in its constructor and says why.
//
// A fixture of input sets EntradaX in its constructor: the form is then shown on the process's
// private X server and Usuario works it with the real pointer and keyboard (XTest), so that
// input takes the route a person's does (the server, the native window, the loop). Starting
// the server costs a moment, so only tests of input ask for it; under ctest each test is a
// process of its own and the others stay on the shared display.
class TesteControle : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO)); }
  void SetUp() override {
    if (EntradaX) {
      // Before anything connects: the window system keeps the thread's first display.
      Servidor.emplace(false);
      if (!Servidor->Ok()) PULAR_SEM_FERRAMENTA("sem Xvfb: " + Servidor->Descricao());
      Usuario.emplace();
      ASSERT_NE(Usuario->D, nullptr);
    }
    Form.SetBounds(0, 0, 600, 200);
    Form.SetColor(Rgb(0xF8, 0xF9, 0xFB));
    if (Mostrar || EntradaX) Form.Show();
    if (EntradaX) {
      ASSERT_NE(Form.Nativa(), nullptr) << "the form has no window on " << Servidor->Descricao();
    }
  }
  template <class T>
  T* Novo(TControleComJanela* APai, TRetangulo AR) {
    T* c = TComponente::Criar<T>(&Form);
    c->SetBoundsRect(AR);
    c->SetParent(APai ? APai : &Form);
    return c;
  }
  // Paints the whole form, whatever was invalidated.
  const TBitmap32& Pintar() { return Form.PintarTudo(); }
  // Paints only what was invalidated since the last painting, as the loop does: a change that
  // forgot to invalidate leaves the old picture.
  const TBitmap32& Repintar() {
    Form.Update();
    return Form.Buffer();
  }
  // Puts the real pointer on a point of the form and waits until the form has the control
  // there under the mouse (EntradaX only).
  void ApontarPara(TPonto AP) {
    TControle* alvo = Form.ControleNoPonto(AP);
    Usuario->Mover(Form.ClientToScreen(AP));
    ASSERT_TRUE(EsperarAte([&] { return Form.SobMouse() == alvo; })) << "the pointer did not reach the form";
  }

  bool Mostrar = true;
  bool EntradaX = false;
  std::optional<TServidorX> Servidor;
  std::optional<TUsuarioX> Usuario;
  TFormulario Form{nullptr};
};

inline constexpr TCor kFundoForm = Rgb(0xF8, 0xF9, 0xFB);

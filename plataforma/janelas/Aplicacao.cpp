/*
 * Implements the application object: one instance per process, created lazily and kept in a
 * function-local static, built over the current event loop with its error hook installed. Executar
 * shows the main form, runs the loop and then frees every owned form, last created first. Removal
 * notifications clear the main-form pointer so it never points at a freed form.
 */
#include "plataforma/janelas/Aplicacao.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace {
// The slot is a function-local static, so Instancia and Existe share it; Existe answers false
// until the first Instancia call creates the object.
std::unique_ptr<TAplicacao>& Unica() {
  static std::unique_ptr<TAplicacao> a;
  return a;
}
}  // namespace

TAplicacao::TAplicacao() : TComponente(nullptr), FLaco(TLacoEventos::Atual()) {
  // An error that escapes a handler is reported and the loop goes on; the run shows no
  // message box.
  FLaco.AoErro = [this](std::exception_ptr AE) {
    // A set OnException takes the error over completely; the stderr line is written only when no
    // handler is set.
    if (OnException) {
      OnException(AE);
      return;
    }
    try {
      std::rethrow_exception(AE);
    } catch (const std::exception& x) {
      std::fprintf(stderr, "erro não tratado: %s\n", x.what());
    } catch (...) {
      std::fprintf(stderr, "erro não tratado\n");
    }
  };
}

TAplicacao::~TAplicacao() { Destruindo_(); }

TAplicacao& TAplicacao::Instancia() {
  auto& a = Unica();
  if (!a) a.reset(new TAplicacao());
  return *a;
}

bool TAplicacao::Existe() { return Unica() != nullptr; }

void TAplicacao::Notification(TComponente* AC, TOperacao AOp) {
  // Only the main form matters here: clearing it keeps Executar and MainForm from reaching a freed
  // form.
  if (AOp == opRemover && AC == FPrincipal) FPrincipal = nullptr;
}

void TAplicacao::Executar() {
  if (FPrincipal && !FPrincipal->Visible()) FPrincipal->Show();
  FLaco.Executar();
  DestruirFormularios();
}

// Freeing from the back of Componentes destroys forms in reverse creation order.
void TAplicacao::DestruirFormularios() {
  while (!Componentes().empty()) Componentes().back()->Liberar();
  FPrincipal = nullptr;
}

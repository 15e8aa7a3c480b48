#pragma once
#include <exception>
#include <functional>
#include <utility>

#include "plataforma/janelas/Componente.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/janelas/LacoEventos.h"

// The application object of the user-interface thread: it owns the forms, runs the loop until
// told to terminate (or until the main form closes) and then destroys its forms, the last
// created first.
class TAplicacao : public TComponente {
public:
  // The application of the process, created on first use on the user-interface thread.
  static TAplicacao& Instancia();
  static bool Existe();

  // Creates a form owned by the application; the first one becomes the main form.
  template <class T, class... A>
  T* CriarFormulario(A&&... AArgs) {
    T* f = TComponente::Criar<T>(this, std::forward<A>(AArgs)...);
    if (!FPrincipal) FPrincipal = f;
    return f;
  }
  TFormulario* MainForm() const { return FPrincipal; }
  void SetMainForm(TFormulario* AF) { FPrincipal = AF; }

  // Shows the main form when it is not shown yet, runs the loop until Terminar (a Terminar
  // that came first ends it at once), then frees the forms.
  void Executar();
  void Terminar() { FLaco.Terminar(); }
  bool Terminado() const { return FLaco.Terminado(); }
  void ProcessarMensagens() { FLaco.ProcessarMensagens(); }
  void DestruirFormularios();
  TLacoEventos& Laco() { return FLaco; }
  // Errors escaping handlers while the loop runs (default: a line on stderr).
  std::function<void(std::exception_ptr)> OnException;

  ~TAplicacao() override;

protected:
  void Notification(TComponente* AC, TOperacao AOp) override;

private:
  TAplicacao();
  TLacoEventos& FLaco;
  TFormulario* FPrincipal = nullptr;
};

// Vardeon.Animacao: the clock steps of the animated controls and the one 16 ms timer that calls
// them on the user-interface thread.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "plataforma/janelas/Componente.h"
#include "plataforma/janelas/Temporizador.h"

inline constexpr unsigned kPassoAnimacaoMs = 16;

// A method `bool M(std::int64_t agora)` of an object: true = call me again. Two steps are the
// same when object and method are.
class TPassoDeAnimacaoC {
public:
  template <auto Metodo, class T>
  static TPassoDeAnimacaoC De(T* AObjeto) {
    TPassoDeAnimacaoC p;
    p.FObjeto = AObjeto;
    p.FChamar = [](void* AO, std::int64_t AAgora) -> bool { return (static_cast<T*>(AO)->*Metodo)(AAgora); };
    if constexpr (std::is_base_of_v<TComponente, T>) p.FComponente = AObjeto;
    return p;
  }
  bool operator==(const TPassoDeAnimacaoC& AO) const { return FObjeto == AO.FObjeto && FChamar == AO.FChamar; }
  bool operator()(std::int64_t AAgora) const { return FChamar(FObjeto, AAgora); }
  // The step's object when it is a component (its destruction removes the step).
  TComponente* Componente() const { return FComponente; }

private:
  void* FObjeto = nullptr;
  bool (*FChamar)(void*, std::int64_t) = nullptr;
  TComponente* FComponente = nullptr;
};

// One 16 ms timer for every animation of the user-interface thread, running only while a step
// is registered.
class TMetronomoC : public TComponente {
public:
  explicit TMetronomoC(TComponente* ADono);
  ~TMetronomoC() override;
  std::string NomeDaClasse() const override { return "TMetronomoC"; }

  int Indice(const TPassoDeAnimacaoC& APasso) const;
  void Inscrever(const TPassoDeAnimacaoC& APasso);
  void Soltar(const TPassoDeAnimacaoC& APasso);
  // One tick: every step registered when it began is called with the clock's time. A step
  // that returns false or raises is released; the error goes on to the caller.
  void Pulsar();
  bool Ativo() const { return FTimer.Enabled(); }
  int Quantidade() const { return int(FPassos.size()); }

protected:
  void Notification(TComponente* AComponente, TOperacao AOperacao) override;

private:
  TTemporizador FTimer;
  std::vector<TPassoDeAnimacaoC> FPassos;
};

void InscreverPasso(const TPassoDeAnimacaoC& APasso);
void SoltarPasso(const TPassoDeAnimacaoC& APasso);
// The metronome, once a step was registered (tests, diagnostics).
TMetronomoC* Metronomo();

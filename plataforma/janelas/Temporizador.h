#pragma once
#include <cstdint>
#include <functional>

#include "plataforma/janelas/Componente.h"
#include "plataforma/janelas/LacoEventos.h"

// A timer on the thread that created it. It runs while Enabled, has an OnTimer handler and a
// non-zero Interval; changing any of them restarts the count. A handler that disables the
// timer makes it fire once.
class TTemporizador : public TComponente, public TAlvoMensagens {
public:
  explicit TTemporizador(TComponente* ADono = nullptr);
  ~TTemporizador() override;

  bool Enabled() const { return FHabilitado; }
  void SetEnabled(bool AValor);
  std::uint32_t Interval() const { return FIntervalo; }
  void SetInterval(std::uint32_t AMs);
  // Assigns the handler and re-evaluates whether the timer runs.
  void SetOnTimer(std::function<void(TTemporizador*)> ATratador);

  std::string NomeDaClasse() const override { return "TTemporizador"; }
  void ProcessarMensagem(TMensagem& AM) override;

private:
  void Atualizar();
  bool FHabilitado = true;
  std::uint32_t FIntervalo = 1000;
  std::uint32_t FId = 0;
  std::function<void(TTemporizador*)> FOnTimer;
};

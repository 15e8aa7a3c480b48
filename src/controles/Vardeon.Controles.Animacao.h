// Plays a Lottie animation once or in a loop; three ready-made animations (success, alert,
// error: a circle that pops in and a white symbol drawn stroke by stroke) are built in.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "src/controles/Vardeon.Controles.Base.h"
#include "plataforma/janelas/Temporizador.h"
#include "plataforma/motor/Motor.h"

enum TAnimacaoProntaC { prNenhuma, prSucesso, prAlerta, prErro };

// The built-in document of a ready-made animation (empty for prNenhuma).
std::string DocumentoPronto(TAnimacaoProntaC pronta);
// Elapsed animation time at t for an animation started at inicio.
std::int64_t TempoDecorrido(std::int64_t t, std::int64_t inicio, std::int64_t duracaoMs, bool repetir);

// FIXME: plays on its own 16 ms timer instead of the shared clock and has no off-thread
// painter. The theme's animation switch is taken as "on".
class TAnimacaoC : public TControleJanelaC {
 public:
  explicit TAnimacaoC(TComponente* dono);
  ~TAnimacaoC() override;
  std::string NomeDaClasse() const override { return "TAnimacaoC"; }

  TAnimacaoProntaC Pronta() const { return FPronta; }
  void SetPronta(TAnimacaoProntaC v);
  // An animation document; when not blank it replaces the built-in one.
  const std::string& Lottie() const { return FLottie; }
  void SetLottie(const std::string& v);
  bool Repetir() const { return FRepetir; }
  void SetRepetir(bool v);
  bool TocarAoAparecer() const { return FTocarAoAparecer; }
  void SetTocarAoAparecer(bool v) { FTocarAoAparecer = v; }
  bool Tocando() const { return FTocando; }
  // Position in [0, 1]: the current one while playing, else the kept one. Writing stops.
  double Progresso() const;
  void SetProgresso(double v);

  // A non-looping animation reached its end.
  std::function<void(TAnimacaoC*)> OnTerminar;

  void Tocar();
  void Parar();
  bool Carregada();
  int DuracaoMs();
  bool CarregarArquivo(const std::filesystem::path& arquivo);

 protected:
  void Paint() override;
  void Padrao(TMensagem& m) override;

 private:
  void Carregar();
  void ConteudoMudou();
  void Passo();
  TCor CorDeFundo() const;

  TAnimacaoProntaC FPronta = prSucesso;
  std::string FLottie;
  bool FRepetir = false;
  bool FTocarAoAparecer = true;
  std::optional<motor::TLottie> FAnimacao;
  std::string FJson;
  bool FJsonValido = false;
  int FDuracaoMs = 0;
  bool FTocando = false;
  std::int64_t FInicio = 0;
  double FProgresso = 0;
  TTemporizador FTemporizador;
};

// Vardeon.Controles.Animacao: plays a Lottie animation once or in a loop; three ready-made animations (success, alert,
// error: a circle that pops in and a white symbol drawn stroke by stroke) are built in.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <memory>

#include "controles/animacao/PintorDePlantao.h"
#include "controles/base/ControleBase.h"
#include "plataforma/janelas/Dica.h"
#include "plataforma/motor/Motor.h"

enum TAnimacaoProntaC { prNenhuma, prSucesso, prAlerta, prErro };

// The built-in document of a ready-made animation (empty for prNenhuma).
std::string DocumentoPronto(TAnimacaoProntaC APronta);
// Elapsed animation time at t for an animation started at inicio.
std::int64_t TempoDecorrido(std::int64_t AT, std::int64_t AInicio, std::int64_t ADuracaoMs, bool ARepetir);

// The animation's frame for the painter thread. It makes its own animation object from its own
// copy of the document on first use there: one animation object never serves two threads.
class TQuadroLottieC : public IQuadroDePlantaoC {
public:
  TQuadroLottieC(std::string AJson, std::int64_t AInicio, int ADuracaoMs, bool ARepetir);
  void Desenhar(motor::TSuperficie& ACt, const TRetangulo& AR, std::int64_t AAgora) override;

private:
  const std::string FJson;
  const std::int64_t FInicio;
  const int FDuracaoMs;
  const bool FRepetir;
  std::optional<motor::TLottie> FAnimacao;  // the painter thread's only
  bool FTentou = false;
};

// Plays on the shared clock; while playing on a shown form it keeps a ticket with the painter
// thread. With the theme's animations off it shows the last frame at once.
class TAnimacaoC : public TControleJanelaC {
public:
  explicit TAnimacaoC(TComponente* ADono);
  ~TAnimacaoC() override;
  std::string NomeDaClasse() const override { return "TAnimacaoC"; }

  TAnimacaoProntaC Pronta() const { return FPronta; }
  void SetPronta(TAnimacaoProntaC AV);
  // An animation document; when not blank it replaces the built-in one.
  const std::string& Lottie() const { return FLottie; }
  void SetLottie(const std::string& AV);
  bool Repetir() const { return FRepetir; }
  void SetRepetir(bool AV);
  bool TocarAoAparecer() const { return FTocarAoAparecer; }
  void SetTocarAoAparecer(bool AV) { FTocarAoAparecer = AV; }
  // Text of the pointer's tip, and whether it shows (after the pointer rests on the control).
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& AV);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool AV);
  // The tip, once the pointer came over the control with a hint to show (tests).
  const TDica* Dica() const { return FDica.get(); }
  bool Tocando() const { return FTocando; }
  // Position in [0, 1]: the current one while playing, else the kept one. Writing stops.
  double Progresso() const;
  void SetProgresso(double AV);

  // A non-looping animation reached its end.
  std::function<void(TAnimacaoC*)> OnTerminar;

  void Tocar();
  void Parar();
  bool Carregada();
  int DuracaoMs();
  bool CarregarArquivo(const std::filesystem::path& AArquivo);

protected:
  void Paint() override;
  void Padrao(TMensagem& AM) override;
  void Loaded() override;

private:
  void Carregar();
  void ConteudoMudou();
  bool Passo(std::int64_t AAgora);
  void Parada();
  void CriarFicha();
  void LiberarFicha();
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
  std::unique_ptr<TFichaDePlantaoC> FPlantao;
  TQuadroPtr FQuadro;
  std::string FChaveQuadro;
  std::string FHint;
  bool FShowHint = false;
  std::unique_ptr<TDica> FDica;
};

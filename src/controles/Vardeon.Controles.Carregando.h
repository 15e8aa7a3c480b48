// The busy indicator: a ring of fading dots, an arc running along a track, or three pulsing
// dots, with an optional caption below.
#pragma once
#include <cstdint>
#include <string>

#include "src/controles/Vardeon.Controles.Base.h"
#include "plataforma/janelas/Temporizador.h"

enum TEstiloCarregandoC { ccGiro, ccPontos, ccAnel };

// One revolution takes this long.
inline constexpr int kPeriodoCarregandoMs = 960;

// The drawing routines, shared with any painter of the same look.
void DesenharSpinnerGiro(TCanvas& c, const TRetangulo& r, TCor cor, int qtd, TCor fundo, double fase);
void DesenharSpinnerAnel(TCanvas& c, const TRetangulo& r, TCor cor, TCor trilha, double fase);
void DesenharSpinnerPontos(TCanvas& c, const TRetangulo& r, TCor cor, TCor fundo, double fase);

// FIXME: animates on its own 16 ms timer instead of the shared clock, and has no off-thread
// painter, so it stands still while the user-interface thread is blocked.
class TCarregandoC : public TControleJanelaC {
 public:
  explicit TCarregandoC(TComponente* dono);
  ~TCarregandoC() override;
  std::string NomeDaClasse() const override { return "TCarregandoC"; }

  TEstiloCarregandoC Estilo() const { return FEstilo; }
  void SetEstilo(TEstiloCarregandoC v);
  // Colour of the moving part; clDefault takes the theme's accent.
  TCor Cor() const { return FCor; }
  void SetCor(TCor v);
  // Track colour of ccAnel; clDefault mixes Cor 85 % toward the background.
  TCor CorTrilha() const { return FCorTrilha; }
  void SetCorTrilha(TCor v);
  bool Ativo() const { return FAtivo; }
  void SetAtivo(bool v);
  const std::string& Texto() const { return FTexto; }
  void SetTexto(const std::string& v);
  // Phase in [0, 1): the current one while spinning, else the frozen one.
  double Fase() const;
  void SetFase(double v);
  bool Girando() const { return FGirando; }

  // The square the animation is drawn in.
  TRetangulo QuadradoDaAnimacao();

 protected:
  void Paint() override;
  void Padrao(TMensagem& m) override;

 private:
  void AtualizarExecucao();
  TCor CorDeFundo() const;
  TEstiloCarregandoC FEstilo = ccGiro;
  TCor FCor = clDefault;
  TCor FCorTrilha = clDefault;
  bool FAtivo = true;
  std::string FTexto;
  double FFase = 0;
  std::int64_t FOrigem = 0;
  bool FGirando = false;
  TTemporizador FTemporizador;
};

// Vardeon.Controles.Carregando: the busy indicator: a ring of fading dots, an arc running along a track, or three
// pulsing dots, with an optional caption below.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "controles/animacao/PintorDePlantao.h"
#include "controles/base/ControleBase.h"

enum TEstiloCarregandoC { ccGiro, ccPontos, ccAnel };

// One revolution takes this long.
inline constexpr int kPeriodoCarregandoMs = 960;

// Phase in [0, 1) at time agora of an animation whose phase 0 was at origem.
double FaseCarregando(std::int64_t AAgora, std::int64_t AOrigem);

// The drawing routines, on an engine canvas (the painter thread's) and on a platform canvas.
// Colours are drawn opaque.
void DesenharSpinnerGiro(motor::TSuperficie& AC, const TRetangulo& AR, TCor ACor, int AQtd, TCor AFundo, double AFase);
void DesenharSpinnerAnel(motor::TSuperficie& AC, const TRetangulo& AR, TCor ACor, TCor ATrilha, double AFase);
void DesenharSpinnerPontos(motor::TSuperficie& AC, const TRetangulo& AR, TCor ACor, TCor AFundo, double AFase);
void DesenharSpinnerGiro(TCanvas& AC, const TRetangulo& AR, TCor ACor, int AQtd, TCor AFundo, double AFase);
void DesenharSpinnerAnel(TCanvas& AC, const TRetangulo& AR, TCor ACor, TCor ATrilha, double AFase);
void DesenharSpinnerPontos(TCanvas& AC, const TRetangulo& AR, TCor ACor, TCor AFundo, double AFase);

// The spinner's frame for the painter thread: everything resolved at creation, never changed.
class TQuadroCarregandoC : public IQuadroDePlantaoC {
public:
  TQuadroCarregandoC(TEstiloCarregandoC AEstilo, TCor ACor, TCor ATrilha, TCor AFundo, std::int64_t AOrigem);
  void Desenhar(motor::TSuperficie& ACt, const TRetangulo& AR, std::int64_t AAgora) override;

private:
  const TEstiloCarregandoC FEstilo;
  const TCor FCor, FTrilha, FFundo;
  const std::int64_t FOrigem;
  // The painter thread's only: what stands still in a ccAnel frame, for the last size drawn.
  std::optional<motor::TImagem> FCamada;
};

// Animates on the shared clock; while it spins on a shown form it keeps a ticket with the
// painter thread, so it keeps turning while the user-interface thread is blocked.
class TCarregandoC : public TControleJanelaC {
public:
  explicit TCarregandoC(TComponente* ADono);
  ~TCarregandoC() override;
  std::string NomeDaClasse() const override { return "TCarregandoC"; }

  TEstiloCarregandoC Estilo() const { return FEstilo; }
  void SetEstilo(TEstiloCarregandoC AV);
  // Colour of the moving part; clDefault takes the theme's accent.
  TCor Cor() const { return FCor; }
  void SetCor(TCor AV);
  // Track colour of ccAnel; clDefault mixes Cor 85 % toward the background.
  TCor CorTrilha() const { return FCorTrilha; }
  void SetCorTrilha(TCor AV);
  bool Ativo() const { return FAtivo; }
  void SetAtivo(bool AV);
  const std::string& Texto() const { return FTexto; }
  void SetTexto(const std::string& AV);
  // Phase in [0, 1): the current one while spinning, else the frozen one.
  double Fase() const;
  void SetFase(double AV);
  bool Girando() const { return FGirando; }

  // The square the animation is drawn in.
  TRetangulo QuadradoDaAnimacao();

protected:
  void Paint() override;
  void Padrao(TMensagem& AM) override;
  void Loaded() override;

private:
  void AtualizarExecucao();
  bool Passo(std::int64_t AAgora);
  void CriarFicha();
  void LiberarFicha();
  TCor CorDeFundo() const;
  TEstiloCarregandoC FEstilo = ccGiro;
  TCor FCor = clDefault;
  TCor FCorTrilha = clDefault;
  bool FAtivo = true;
  std::string FTexto;
  double FFase = 0;
  std::int64_t FOrigem = 0;
  bool FGirando = false;
  std::unique_ptr<TFichaDePlantaoC> FPlantao;
  TQuadroPtr FQuadro;
  std::string FChaveQuadro;
};

// Vardeon.Controles.EscalaTela: proportional zoom of a whole form when the user resizes it, and the two axis mappings
// (also used by the card list to place the controls of its card template).
#pragma once
#include <map>
#include <vector>

#include "controles/base/ParticipantesDoZoom.h"
#include "controles/desenho/Tema.h"
#include "plataforma/janelas/Formulario.h"

// Maps one axis of a design span [A0, A1] inside a design extent P0 to the current span
// [B0, B1] inside the current extent P1 at zoom Fator; Comeco / Fim: anchored to the start /
// end edge. Rounding is to nearest, ties to even.
void EixoEscalado(int A0, int A1, int& AB1, int& AB0, double AFator, bool AFim, bool AComeco, int AP1, int AP0);
// The inverse: from a current span back to design coordinates.
void EixoDesescalado(int AB0, int AB1, int& A1, int& A0, double AFator, bool AFim, bool AComeco, int AP1, int AP0);

// A scrolling container's scroll position, kept while a zoom pass places its children at the origin.
struct TRolagemGuardada {
  IContainerRolavelC* Caixa = nullptr;
  int PosH = 0, PosV = 0;
};

class TEscalaTelaC : public TComponente {
public:
  // The owner must be the form (or a control on it).
  explicit TEscalaTelaC(TComponente* ADono);
  ~TEscalaTelaC() override;
  std::string NomeDaClasse() const override { return "TEscalaTelaC"; }

  bool Ativo() const { return FAtivo; }
  void SetAtivo(bool AV) { FAtivo = AV; }
  bool ManterProporcao() const { return FManterProporcao; }
  void SetManterProporcao(bool AV) { FManterProporcao = AV; }
  int LarguraDesign() const { return FLarguraDesign; }
  void SetLarguraDesign(int AV) { FLarguraDesign = AV; }
  int AlturaDesign() const { return FAlturaDesign; }
  void SetAlturaDesign(int AV) { FAlturaDesign = AV; }
  int FatorMinimo() const { return FFatorMinimo; }
  void SetFatorMinimo(int AV) { FFatorMinimo = AV; }
  int FatorMaximo() const { return FFatorMaximo; }
  void SetFatorMaximo(int AV) { FFatorMaximo = AV; }
  double FatorAplicado() const { return FFatorAplicado; }
  int Aplicacoes() const { return FAplicacoes; }

  // Captures the design snapshot, hooks the form and applies (once; done by Loaded after a
  // form description is loaded, or called by a form built in code).
  void Iniciar();
  void Reavaliar();
  void Rebasear(double AF);
  void AtualizarSnapshot(TControle* AC);
  void RemoverDoSnapshot(TControle* AC);
  // Design bounds recorded for a control (empty when none).
  TRetangulo DesignDe(TControle* AC) const;

protected:
  void Loaded() override;
  void Notification(TComponente* AC, TOperacao AOp) override;

private:
  void Capturar();
  void CapturarFilhos(TControleComJanela* AW);
  void Gancho(TMensagem& AM);
  void Aplicar();
  void Posicionar(double AFator, std::vector<TRolagemGuardada>& ARolagens);
  void PosicionarFilhos(TControleComJanela* AW, double AFator, std::vector<TRolagemGuardada>& ARolagens);
  void RefazerAutoAjustes(TControleComJanela* AW);
  void ConferirMovidos();
  // The design and current client sizes of a parent, when its design is known.
  bool TamanhosDoPai(TControleComJanela* APai, TTamanho& ADesign, TTamanho& AAtual) const;
  TRetangulo Mapear(TControle* AC, const TRetangulo& ADesign, double AFator) const;

  TFormulario* FForm = nullptr;
  TControle::TProcJanela FProcAnterior;
  bool FAtivo = true;
  bool FManterProporcao = true;
  int FLarguraDesign = 0, FAlturaDesign = 0;
  int FFatorMinimo = 100, FFatorMaximo = 400;
  double FFatorAplicado = 1.0;
  bool FEscalando = false;
  bool FCapturado = false;
  bool FIniciado = false;
  std::map<TControle*, TRetangulo> FDesign;
  // Where the last placement put each control: a control found elsewhere was moved by
  // someone else, and that position becomes its design.
  std::map<TControle*, TRetangulo> FColocado;
  TTamanho FClienteDesign;
  // The design client size of a container whose client area is smaller than its bounds (a
  // scroll box beside its native bar): its children's anchors are measured from that.
  std::map<TControle*, TTamanho> FClienteDesignDe;
  TRegistroEscalaC FRegistro;
  std::map<TControle*, double> FFonteDesign;
  double FFonteFormDesign = 0;
  int FAplicacoes = 0;
};

// Vardeon.Controles.EscalaTela: proportional zoom of a whole form when the user resizes it, and the two axis mappings
// (also used by the card list to place the controls of its card template).
#pragma once
#include <map>

#include "controles/desenho/Tema.h"
#include "plataforma/janelas/Formulario.h"

// Maps one axis of a design span [A0, A1] inside a design extent P0 to the current span
// [B0, B1] inside the current extent P1 at zoom Fator; Comeco / Fim: anchored to the start /
// end edge. Rounding is to nearest, ties to even.
void EixoEscalado(int A0, int A1, int& B1, int& B0, double Fator, bool Fim, bool Comeco, int P1, int P0);
// The inverse: from a current span back to design coordinates.
void EixoDesescalado(int B0, int B1, int& A1, int& A0, double Fator, bool Fim, bool Comeco, int P1, int P0);

class TEscalaTelaC : public TComponente {
public:
  // The owner must be the form (or a control on it).
  explicit TEscalaTelaC(TComponente* dono);
  ~TEscalaTelaC() override;
  std::string NomeDaClasse() const override { return "TEscalaTelaC"; }

  bool Ativo() const { return FAtivo; }
  void SetAtivo(bool v) { FAtivo = v; }
  bool ManterProporcao() const { return FManterProporcao; }
  void SetManterProporcao(bool v) { FManterProporcao = v; }
  int LarguraDesign() const { return FLarguraDesign; }
  void SetLarguraDesign(int v) { FLarguraDesign = v; }
  int AlturaDesign() const { return FAlturaDesign; }
  void SetAlturaDesign(int v) { FAlturaDesign = v; }
  int FatorMinimo() const { return FFatorMinimo; }
  void SetFatorMinimo(int v) { FFatorMinimo = v; }
  int FatorMaximo() const { return FFatorMaximo; }
  void SetFatorMaximo(int v) { FFatorMaximo = v; }
  double FatorAplicado() const { return FFatorAplicado; }
  int Aplicacoes() const { return FAplicacoes; }

  // Captures the design snapshot, hooks the form and applies (once; done by Loaded after a
  // form description is loaded, or called by a form built in code).
  void Iniciar();
  void Reavaliar();
  void Rebasear(double F);
  void AtualizarSnapshot(TControle* c);
  void RemoverDoSnapshot(TControle* c);
  // Design bounds recorded for a control (empty when none).
  TRetangulo DesignDe(TControle* c) const;

protected:
  void Loaded() override;
  void Notification(TComponente* c, TOperacao op) override;

private:
  void Capturar();
  void CapturarFilhos(TControleComJanela* w);
  void Gancho(TMensagem& m);
  void Aplicar();
  void Posicionar(double fator);
  void PosicionarFilhos(TControleComJanela* w, double fator);
  void ConferirMovidos();
  // The design and current client sizes of a parent, when its design is known.
  bool TamanhosDoPai(TControleComJanela* pai, TTamanho& design, TTamanho& atual) const;
  TRetangulo Mapear(TControle* c, const TRetangulo& design, double fator) const;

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
  TRegistroEscalaC FRegistro;
  std::map<TControle*, double> FFonteDesign;
  double FFonteFormDesign = 0;
  int FAplicacoes = 0;
};

// The base of the windowless controls that sit in a card list's template card, and the
// context that tells them which card they are painting for.
#pragma once
#include <string>

#include "src/controles/Vardeon.Controles.AreaDeItens.h"
#include "src/controles/Vardeon.Controles.Base.h"

class TListaDeCardsAncestralC;

// Which card a control inside a template is being prepared or painted for.
struct TContextoCardC {
  TListaDeCardsAncestralC* Lista = nullptr;
  int Indice = -1;
  std::string Chave;
};

// The card being painted as a replica right now (process-wide, user-interface thread only).
struct TReplicaCardC {
  TListaDeCardsAncestralC* Lista = nullptr;
  int Indice = -1;
  std::string Chave;
  TCor Interior = clDefault;
  bool Realcado = false;
};

// The replica being painted, or none.
const TReplicaCardC* ReplicaAtual();
// Incremented once per replica, so cached per-card resolutions know when they are stale.
unsigned CarimboDeReplica();

// Sets the replica context for one card and restores the previous one at the end of the
// scope, also when painting fails, so nested lists are safe.
class TGuardaReplicaC {
 public:
  explicit TGuardaReplicaC(const TReplicaCardC& r);
  ~TGuardaReplicaC();
  TGuardaReplicaC(const TGuardaReplicaC&) = delete;
  TGuardaReplicaC& operator=(const TGuardaReplicaC&) = delete;

 private:
  const TReplicaCardC* FAnterior;
  TReplicaCardC FAtual;
};

// What a card-bound control asks of the list it sits in.
class TListaDeCardsAncestralC : public TAreaDeItensC {
 public:
  using TAreaDeItensC::TAreaDeItensC;
  std::string NomeDaClasse() const override { return "TListaDeCardsAncestralC"; }
  virtual int ContextoRaioDoCard() const { return 0; }
  virtual int LadoDoPrefetch() const { return 0; }
  virtual bool CardRealcado(int indice) const { return false; }
  virtual int IndiceCorrenteDoCard() const { return -1; }
  virtual int IndiceFocoDoCard() const { return -1; }
  virtual std::string ChaveDoCard(int indice) const { return {}; }
  virtual TCor CorInteriorDoCardCorrente() const;
};

// Where a drag-to-scroll that starts on a card-bound control hands over to the list: at the
// press, once the pointer passed the child threshold, or (after offering the gesture to the
// list) likewise.
enum TAncoraGestoC { gaNoDown, gaNoLimiar, gaNoLimiarClique };

// A drag-to-scroll that started on a card-bound control and drives the nearest scroll area.
struct TGestoRolagemFilho {
  TAreaRolavelC* FArea = nullptr;
  TControle* FRef = nullptr;  // the control whose coordinates the mouse uses
  TAncoraGestoC FAncora = gaNoDown;
  bool FAtivo = false, FIniciado = false, FRolou = false, FOfereceu = false;
  int FXIni = 0, FYIni = 0;
};

// FIXME: not built yet: the data-field binding of the data-bound variant and the
// sibling-following rules (Apos, Ate).
class TControleDeCardC : public TControleGraficoC {
 public:
  explicit TControleDeCardC(TComponente* dono);
  std::string NomeDaClasse() const override { return "TControleDeCardC"; }

  bool Transparente() const { return FTransparente; }
  void SetTransparente(bool v);
  bool SoNoRealce() const { return FSoNoRealce; }
  void SetSoNoRealce(bool v);
  bool SoForaDoRealce() const { return FSoForaDoRealce; }
  void SetSoForaDoRealce(bool v);

  // Identity of the card last resolved: its key, or "#" + index when it has none.
  const std::string& ChaveCard() const { return FChaveCard; }
  int IndiceCard() const { return FIndiceCard; }
  // The card the control would paint for now.
  TContextoCardC Contexto() const;
  // Whether the control shows on the card being painted.
  bool Aparece() const;
  // The colour behind the control: the card's interior, the parent's colour, or the surface.
  TCor CorDoHospedeiro() const;

 protected:
  void Paint() override;
  // Resolves the card context; true when it changed since the last resolution.
  virtual bool ResolverCard();
  virtual void AreaDoFundo(TRetangulo& r) const {}
  virtual void PintarConteudo(TCanvas& c) {}
  virtual bool PodePintar() const { return true; }
  virtual bool VisivelPelosDados() const { return true; }
  // A property changed: repaint (in a template the list's cards are repainted instead).
  void Mudou();

  // ---- Drag-to-scroll from this control --------------------------------------------------------
  virtual TAncoraGestoC AncoraDoGesto() const { return gaNoDown; }
  void MouseDown(TBotaoMouse b, TShiftState s, int x, int y) override;
  void MouseMove(TShiftState s, int x, int y) override;
  void MouseUp(TBotaoMouse b, TShiftState s, int x, int y) override;
  // Suppressed after a press that scrolled the list, and on a card the control is not shown on.
  void Click() override;
  // Set by a subclass that wants the base to run the gesture from its mouse events.
  bool FGestoPelaBase = false;
  bool FGestoRolou = false;
  TGestoRolagemFilho FGesto;

 private:
  TListaDeCardsAncestralC* Lista() const;
  // The gesture's point in its scroll area's client coordinates.
  TPonto NaArea(int x, int y) const;
  bool FTransparente = false;
  bool FSoNoRealce = false;
  bool FSoForaDoRealce = false;
  std::string FChaveCard;
  int FIndiceCard = -1;
  bool FResolvidoValido = false;
  unsigned FCarimboResolvido = 0;
};

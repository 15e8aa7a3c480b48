// The base of the windowless controls that sit in a card list's template card, and the
// context that tells them which card they are painting for.
#pragma once
#include <string>

#include "src/controles/Vardeon.Controles.AreaDeItens.h"
#include "src/controles/Vardeon.Controles.Base.h"
#include "src/controles/Vardeon.Tema.h"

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

  // ---- Following siblings ----------------------------------------------------------------------
  // The sibling after which this control starts (at its content end + VaoApos), and the one
  // before which it ends (at its content start - VaoAte). A sibling under another parent is
  // kept but governs nothing.
  TControle* Apos() const { return FApos; }
  void SetApos(TControle* v);
  TControle* Ate() const { return FAte; }
  void SetAte(TControle* v);
  int VaoApos() const { return FVaoApos; }
  void SetVaoApos(int v);
  int VaoAte() const { return FVaoAte; }
  void SetVaoAte(int v);
  bool AncoraGovernaLeft() const;
  bool AncoraGovernaLargura() const;
  // Where the visible content of c starts and ends in its parent (0 for none).
  static int InicioDoConteudoDe(const TControle* c);
  static int FimDoConteudoDe(const TControle* c);
  // Moves and sizes the control after its siblings; true when the bounds changed.
  bool SeguirAncoras();
  // Re-applies the rules of every sibling that follows this control.
  void AlinharSeguidores();
  // Applies the rules of every card-bound child of pai that follows a sibling.
  static void AlinharFilhosQueSeguem(TControleComJanela* pai);
  void SetBounds(int left, int top, int width, int height) override;

  // Whether a click at p (client coordinates) belongs to this control rather than to the
  // card under it.
  virtual bool ConsomeClique(TPonto p) const;
  virtual int InicioDoConteudo() const { return Left(); }
  virtual int FimDoConteudo() const { return Left() + Width(); }

  // With the message census running, records who asked (class and code position) before
  // invalidating, so that a repaint storm can be traced to its cause.
  void Invalidate() override;

protected:
  void Paint() override;
  void Loaded() override;
  void Notification(TComponente* componente, TOperacao operacao) override;
  void EscalarMedidas(int M, int D) override;
  // The extent of the content changed: the siblings that follow it move.
  void ConteudoMudou();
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

public:
  // The last press on the control scrolled the list.
  bool GestoRolou() const { return FGestoRolou; }

protected:
  // Set by a subclass that wants the base to run the gesture from its mouse events.
  bool FGestoPelaBase = false;
  bool FGestoRolou = false;
  TGestoRolagemFilho FGesto;

private:
  TListaDeCardsAncestralC* Lista() const;
  void PintarCard();
  // The gesture's point in its scroll area's client coordinates.
  TPonto NaArea(int x, int y) const;
  bool FTransparente = false;
  bool FSoNoRealce = false;
  bool FSoForaDoRealce = false;
  std::string FChaveCard;
  int FIndiceCard = -1;
  bool FResolvidoValido = false;
  unsigned FCarimboResolvido = 0;

  void PreencherFundo(TCanvas& c);
  void TrocarIrmao(TControle*& campo, TControle* v);
  TControle* FApos = nullptr;
  TControle* FAte = nullptr;
  int FVaoApos = 0;
  int FVaoAte = 0;
};

// ============================================================================================
// Data-bound card control
// ============================================================================================
class TControleDeCardDBC;

// The control's link to its data source: every notification of the data set becomes one
// signature check.
class TLigacaoCampoC : public TLigacaoDados {
public:
  explicit TLigacaoCampoC(TControleDeCardDBC& dono) : FDono(dono) {}
  const std::string& FieldName() const { return FCampo; }
  void SetFieldName(const std::string& v) { FCampo = v; }

protected:
  void ActiveChanged(bool) override;
  void DataSetChanged() override;
  void RecordChanged() override;
  void DataSetScrolled(int) override;

private:
  TControleDeCardDBC& FDono;
  std::string FCampo;
};

// A card-bound control that shows one field of a data set and draws with a theme font.
class TControleDeCardDBC : public TControleDeCardC {
public:
  explicit TControleDeCardDBC(TComponente* dono);
  std::string NomeDaClasse() const override { return "TControleDeCardDBC"; }

  TFonteDados* DataSource() const { return FLink.DataSource(); }
  void SetDataSource(TFonteDados* v);
  const std::string& CampoTexto() const { return FLink.FieldName(); }
  void SetCampoTexto(const std::string& v);
  // Name of a boolean field that decides whether the control shows; empty: always.
  const std::string& CampoVisivel() const { return FCampoVisivel; }
  void SetCampoVisivel(const std::string& v);
  // The theme font the control draws its text with; saved by a form only once changed.
  TFonteTemaC& FonteRotulo() { return FFonteRotulo; }
  const TFonteTemaC& FonteRotulo() const { return FFonteRotulo; }

  // The bound field in the current record, or none.
  TCampo* Field() const;
  bool CampoLigado() const { return Field() != nullptr; }
  bool CampoNulo() const;
  std::string TextoDoCampo() const;
  // The placeholder a form designer shows: "[field]" when a field is named, else texto.
  std::string TextoDeProjeto(const std::string& texto) const;
  // Puts FonteRotulo back to the theme font at `tamanho` points (the font counts as untouched).
  void RedefinirFonteRotulo(int tamanho, TEstiloFonte estilo, TCor cor);

  // Runs the data signature check now (the link calls it on every data change).
  void DadosMudaram();

protected:
  // The text the control shows from the data: the bound field's text by default.
  virtual void TextoLigado(std::string& s) const;
  // The data the control shows changed.
  virtual void CampoMudou();
  virtual void FonteMudou();
  bool VisivelPelosDados() const override;
  void EscalarMedidas(int M, int D) override;

private:
  TLigacaoCampoC FLink{*this};
  TFonteTemaC FFonteRotulo;
  std::string FCampoVisivel;
  bool FAssinAtivo = false;
  int FAssinRec = -1;
  std::string FAssinatura;
};

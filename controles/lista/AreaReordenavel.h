// Vardeon.Controles.AreaReordenavel: the level of the scroll-area family that lets items be dragged. By a handle, an
// item moves to a new position inside the area: an insertion line shows where it would go, the item follows the pointer
// lifted above the others, and the owner is told the two positions on release (the area never moves items itself).
// Dragged sideways, an item can be lifted out of the area towards another one, when an ancestor window coordinates such
// moves: a ghost picture follows the pointer and the areas show whether they take the item.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "controles/lista/AreaRolavel.h"
#include "plataforma/janelas/Bitmap32.h"

class TAreaReordenavelC;
class TFantasmaArrasteC;

// How an area shows itself to an item being carried: not a target, a target that takes it, a
// target that refuses it (with a reason), the target under the pointer.
enum TEstadoDeAlvoC { eaNenhum, eaAceita, eaRecusa, eaSobre };

// Implemented by the window (a form or a container) that lets items travel between the areas
// inside it; an area asks its nearest ancestor that implements it. Without one, items can only
// be reordered inside their own area.
class ICoordenadorDeArrasteC {
public:
  virtual bool PodeLevantar(TAreaReordenavelC* AArea, int AIndice) = 0;
  virtual void Levantou(TAreaReordenavelC* AArea, int AIndice) = 0;
  // The area under a screen point, or none.
  virtual TAreaReordenavelC* AlvoEm(TPonto APontoTela) = 0;
  // The item was dropped: `paraIndice` is the insertion index in `alvo`, -1 without a target.
  virtual void Soltou(TAreaReordenavelC* AArea, int ADeIndice, int AParaIndice, TAreaReordenavelC* AAlvo) = 0;
  // The lift is over, whichever way it ended.
  virtual void Terminou(TAreaReordenavelC* AArea) = 0;
  // A drag that started on the area's background (not on an item).
  virtual bool PodeArrastarFundo(TAreaReordenavelC* AArea, TPonto APontoTela) = 0;
  virtual void MoveuFundo(TAreaReordenavelC* AArea, TPonto APontoTela) = 0;
  virtual void FimFundo(TAreaReordenavelC* AArea) = 0;

protected:
  ~ICoordenadorDeArrasteC() = default;
};

class TAreaReordenavelC : public TAreaRolavelC {
public:
  explicit TAreaReordenavelC(TComponente* ADono);
  ~TAreaReordenavelC() override;
  std::string NomeDaClasse() const override { return "TAreaReordenavelC"; }

  // An item is being dragged beyond the threshold.
  bool Reordenando() const { return FReordenando; }
  int ItemOrigem() const { return FItemOrigem; }
  int ItemDestino() const { return FItemDestino; }
  // Ends a drag in progress without a result (a data change, a lost capture).
  void CancelarReordenacao();
  // Ends every drag in progress without a result: a background drag, a lift, a reorder.
  void CancelarArrastes();

  // ---- Lifting out ---------------------------------------------------------------------------
  // An item is being carried out of the area.
  bool Levantando() const { return FLevantando; }
  // The nearest ancestor window that coordinates lifts, or none.
  ICoordenadorDeArrasteC* CoordenadorDoArraste() const;
  // The picture following the pointer during a lift (none otherwise, or without a display).
  const TFantasmaArrasteC* Fantasma() const { return FFantasma.get(); }
  // The area under the pointer during a lift.
  TAreaReordenavelC* AlvoAtual() const { return FAlvoAtual; }
  // How the area shows itself to an item being carried; the reason is kept only for eaRecusa.
  void MarcarComoAlvo(TEstadoDeAlvoC AEstado, const std::string& AMotivo = {});
  TEstadoDeAlvoC EstadoDeAlvo() const { return FEstadoDeAlvo; }
  const std::string& MotivoDeRecusa() const { return FMotivoDeRecusa; }

  // ---- What the item area answers (defaults for an area without items) ----------------------
  virtual int QuantidadeItens() const { return 0; }
  virtual TRetangulo RetanguloItem(int) const { return {}; }
  // Whether the content point lies on the drag handle of an item, and which.
  virtual bool PegadorEmPonto(int AX, int AYConteudo, int& AIndice) {
    AIndice = -1;
    return false;
  }
  // Where the dragged item would go for a content point.
  virtual int IndiceDeDestino(int AX, int AYConteudo) const;
  virtual int VaoEntreItens() const { return 0; }
  virtual int RaioItem() const;
  virtual void Reordenou(int ADe, int APara) {}
  // A press and release on a handle without a drag: an ordinary click.
  virtual void ClicarSemArrastar(TBotaoMouse ABotao, TShiftState AShift, int AYConteudo, int AX) {}
  virtual int ItemEmPontoReordenar(int AX, int AYConteudo) const;
  virtual int IndiceDeInsercao(int AX, int AYConteudo) const;
  // The overlay of the target state over the whole area.
  virtual void DesenharEstadoDeAlvo(TCanvas& AC);

protected:
  // The hole a lifted item left, and while reordering the hole, the insertion line and the
  // item itself, over the items the area painted (client coordinates).
  void DesenharReordenacao(TCanvas& AC);
  void Paint() override;
  // A reorder or a lift began or ended, or the target state changed (ArrastandoCard-like
  // questions have a new answer).
  virtual void EstadoDeArrasteMudou() {}
  // The item's picture as it shows now, for the lifted copy; none when it cannot be had.
  virtual std::unique_ptr<TBitmap32> RetratoDoItem(int AIndice) { return nullptr; }

  void MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void MouseMove(TShiftState AS, int AX, int AY) override;
  void MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void ProcessarMensagem(TMensagem& AM) override;
  bool AceitaGesto(int AXIni, int AYIni, int ADx, int ADy) override;
  void Notification(TComponente* AC, TOperacao AOp) override;

private:
  void PararReordenacao();
  void TomarCaptura();
  void MoverLevantamento(TPonto ATela);
  void DefinirAlvoAtual(TAreaReordenavelC* AAlvo);
  void ChecarEscape();
  void TerminarLevantamento();
  void TerminarFundo();

  int FItemOrigem = -1;
  int FItemDestino = -1;
  int FYPressionado = 0;
  int FYArrasteAtual = 0;
  bool FReordenando = false;
  bool FSoltandoBotao = false;
  std::unique_ptr<TBitmap32> FRetratoArraste;

  bool FLevantando = false;
  bool FCancelamentoPostado = false;
  ICoordenadorDeArrasteC* FCoordenador = nullptr;
  ICoordenadorDeArrasteC* FCoordenadorFundo = nullptr;
  std::unique_ptr<TFantasmaArrasteC> FFantasma;
  TAreaReordenavelC* FAlvoAtual = nullptr;
  TEstadoDeAlvoC FEstadoDeAlvo = eaNenhum;
  std::string FMotivoDeRecusa;
};

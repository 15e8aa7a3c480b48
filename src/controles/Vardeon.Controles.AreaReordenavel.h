// The level of the scroll-area family that lets items be dragged to a new position inside the
// area by a handle: an insertion line shows where the item would go, the item follows the
// pointer lifted above the others, and the owner is told the two positions on release (the
// area never moves items itself).
#pragma once
#include <memory>
#include <string>

#include "plataforma/janelas/Bitmap32.h"
#include "src/controles/Vardeon.Controles.AreaRolavel.h"

// FIXME: lifting an item out of the area towards another one (the coordinator, the ghost
// window and the target-state overlays) is not built: only reordering inside the area is.
class TAreaReordenavelC : public TAreaRolavelC {
 public:
  explicit TAreaReordenavelC(TComponente* dono);
  ~TAreaReordenavelC() override;
  std::string NomeDaClasse() const override { return "TAreaReordenavelC"; }

  // An item is being dragged beyond the threshold.
  bool Reordenando() const { return FReordenando; }
  int ItemOrigem() const { return FItemOrigem; }
  int ItemDestino() const { return FItemDestino; }
  // Ends a drag in progress without a result (a data change, a lost capture).
  void CancelarReordenacao();

  // ---- What the item area answers (defaults for an area without items) ----------------------
  virtual int QuantidadeItens() const { return 0; }
  virtual TRetangulo RetanguloItem(int) const { return {}; }
  // Whether the content point lies on the drag handle of an item, and which.
  virtual bool PegadorEmPonto(int x, int yConteudo, int& indice) {
    indice = -1;
    return false;
  }
  // Where the dragged item would go for a content point.
  virtual int IndiceDeDestino(int x, int yConteudo) const;
  virtual int VaoEntreItens() const { return 0; }
  virtual int RaioItem() const;
  virtual void Reordenou(int de, int para) {}
  // A press and release on a handle without a drag: an ordinary click.
  virtual void ClicarSemArrastar(TBotaoMouse botao, TShiftState shift, int yConteudo, int x) {}
  virtual int ItemEmPontoReordenar(int x, int yConteudo) const;
  virtual int IndiceDeInsercao(int x, int yConteudo) const;

 protected:
  // The hole, the insertion line and the lifted item, over what the area painted (client
  // coordinates).
  void DesenharReordenacao(TCanvas& c);
  // The item's picture as it shows now, for the lifted copy; none when it cannot be had.
  virtual std::unique_ptr<TBitmap32> RetratoDoItem(int indice) { return nullptr; }

  void MouseDown(TBotaoMouse b, TShiftState s, int x, int y) override;
  void MouseMove(TShiftState s, int x, int y) override;
  void MouseUp(TBotaoMouse b, TShiftState s, int x, int y) override;
  void ProcessarMensagem(TMensagem& m) override;

 private:
  void PararReordenacao();

  int FItemOrigem = -1;
  int FItemDestino = -1;
  int FYPressionado = 0;
  int FYArrasteAtual = 0;
  bool FReordenando = false;
  bool FSoltandoBotao = false;
  std::unique_ptr<TBitmap32> FRetratoArraste;
};

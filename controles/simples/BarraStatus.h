// Vardeon.Controles.BarraStatus: the footer of a window: a row of segments (label, optional dot, icon, bold value and
// chip) separated by thin lines, flowing from the left or, when right-aligned, from the right.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controles/base/ControleBase.h"
#include "controles/desenho/Icones.h"
#include "controles/desenho/Tema.h"

class TBarraStatusC;

// One segment. Every change repaints the bar.
class TItemStatusC {
public:
  explicit TItemStatusC(TBarraStatusC* ABarra) : FBarra(ABarra) {}

  const std::string& Texto() const { return FTexto; }
  void SetTexto(const std::string& AV);
  TIconeC Icone() const { return FIcone; }
  void SetIcone(TIconeC AV);
  const std::string& Chave() const { return FChave; }
  void SetChave(const std::string& AV);
  bool AlinhaDireita() const { return FAlinhaDireita; }
  void SetAlinhaDireita(bool AV);
  TCor Cor() const { return FCor; }
  void SetCor(TCor AV);
  TCor CorPonto() const { return FCorPonto; }
  void SetCorPonto(TCor AV);
  bool HaloPonto() const { return FHaloPonto; }
  void SetHaloPonto(bool AV);
  const std::string& Valor() const { return FValor; }
  void SetValor(const std::string& AV);
  const std::string& Chip() const { return FChip; }
  void SetChip(const std::string& AV);
  TCor CorChip() const { return FCorChip; }
  void SetCorChip(TCor AV);
  bool Visivel() const { return FVisivel; }
  void SetVisivel(bool AV);
  // Copies all eleven properties.
  void Assign(const TItemStatusC& AO);

private:
  template <class T>
  void Definir(T& ACampo, const T& AV);
  TBarraStatusC* FBarra;
  std::string FTexto;
  TIconeC FIcone = icNenhum;
  std::string FChave;
  bool FAlinhaDireita = false;
  TCor FCor = clDefault;
  TCor FCorPonto = clNone;
  bool FHaloPonto = false;
  std::string FValor;
  std::string FChip;
  TCor FCorChip = clDefault;
  bool FVisivel = true;
};

// The segments of a bar, owned by it.
class TStatusColecaoC {
public:
  explicit TStatusColecaoC(TBarraStatusC* ABarra) : FBarra(ABarra) {}
  TItemStatusC* Add();
  int Count() const { return int(FItens.size()); }
  TItemStatusC* Items(int AI) const { return AI >= 0 && AI < Count() ? FItens[AI].get() : nullptr; }
  TItemStatusC* operator[](int AI) const { return Items(AI); }
  void Delete(int AI);
  void Clear();

private:
  TBarraStatusC* FBarra;
  std::vector<std::unique_ptr<TItemStatusC>> FItens;
};

class TBarraStatusC : public TControleJanelaC {
public:
  explicit TBarraStatusC(TComponente* ADono);
  std::string NomeDaClasse() const override { return "TBarraStatusC"; }

  TStatusColecaoC& Segmentos() { return FSegmentos; }
  const TStatusColecaoC& Segmentos() const { return FSegmentos; }
  TCor CorFundo() const { return FCorFundo; }
  void SetCorFundo(TCor AV);
  TCor CorTexto() const { return FCorTexto; }
  void SetCorTexto(TCor AV);
  TCor CorSeparador() const { return FCorSeparador; }
  void SetCorSeparador(TCor AV);
  TCor CorTopo() const { return FCorTopo; }
  void SetCorTopo(TCor AV);
  // The chip font: used only once changed; until then chips use the theme font at the
  // (scaled) text size, bold.
  TFonteTemaC& FonteChip() { return FFonteChip; }
  // Chip height; 0 = follows the bar's height.
  int AlturaChip() const { return FAlturaChip; }
  void SetAlturaChip(int AV);
  // Chip side padding; -1 = the theme's 9 pixels.
  int RecuoChip() const { return FRecuoChip; }
  void SetRecuoChip(int AV);
  // The font chips are drawn and measured with now.
  void FonteDoChip(TFonte& AF) const;

  std::function<void(TBarraStatusC* ASender, const std::string& AChave, int AIndice)> OnClicarItem;

  TItemStatusC* Acrescentar(const std::string& ATexto, TIconeC AIcone = icNenhum, bool AAlinhaDireita = false,
                            const std::string& AChave = "");
  TItemStatusC* ItemDaChave(const std::string& AChave) const;
  // Rectangle of a segment (empty for an invisible one or an index out of range).
  TRetangulo RetanguloDoItem(int AIndice);
  int ItemNoPonto(TPonto AP);
  int ItemSobMouse() const { return FSob; }

  // A segment changed.
  void SegmentoMudou();

protected:
  void Paint() override;
  void MouseMove(TShiftState AS, int AX, int AY) override;
  void MouseLeave() override;
  void MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void EscalarMedidas(int AM, int AD) override;

private:
  int LarguraDoChip(TCanvas& AC, const std::string& ATexto) const;
  int LarguraDoItem(TCanvas& AC, const TItemStatusC& AIt);
  TCor CorDeFundoEfetiva() const;
  TStatusColecaoC FSegmentos;
  TCor FCorFundo = clDefault;
  TCor FCorTexto = clDefault;
  TCor FCorSeparador = clDefault;
  TCor FCorTopo = clDefault;
  TFonteTemaC FFonteChip;
  int FAlturaChip = 0;
  int FRecuoChip = -1;
  int FSob = -1;
  int FPressionado = -1;
};

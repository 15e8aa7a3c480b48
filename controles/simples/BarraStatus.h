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
  explicit TItemStatusC(TBarraStatusC* barra) : FBarra(barra) {}

  const std::string& Texto() const { return FTexto; }
  void SetTexto(const std::string& v);
  TIconeC Icone() const { return FIcone; }
  void SetIcone(TIconeC v);
  const std::string& Chave() const { return FChave; }
  void SetChave(const std::string& v);
  bool AlinhaDireita() const { return FAlinhaDireita; }
  void SetAlinhaDireita(bool v);
  TCor Cor() const { return FCor; }
  void SetCor(TCor v);
  TCor CorPonto() const { return FCorPonto; }
  void SetCorPonto(TCor v);
  bool HaloPonto() const { return FHaloPonto; }
  void SetHaloPonto(bool v);
  const std::string& Valor() const { return FValor; }
  void SetValor(const std::string& v);
  const std::string& Chip() const { return FChip; }
  void SetChip(const std::string& v);
  TCor CorChip() const { return FCorChip; }
  void SetCorChip(TCor v);
  bool Visivel() const { return FVisivel; }
  void SetVisivel(bool v);
  // Copies all eleven properties.
  void Assign(const TItemStatusC& o);

private:
  template <class T>
  void Definir(T& campo, const T& v);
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
  explicit TStatusColecaoC(TBarraStatusC* barra) : FBarra(barra) {}
  TItemStatusC* Add();
  int Count() const { return int(FItens.size()); }
  TItemStatusC* Items(int i) const { return i >= 0 && i < Count() ? FItens[i].get() : nullptr; }
  TItemStatusC* operator[](int i) const { return Items(i); }
  void Delete(int i);
  void Clear();

private:
  TBarraStatusC* FBarra;
  std::vector<std::unique_ptr<TItemStatusC>> FItens;
};

class TBarraStatusC : public TControleJanelaC {
public:
  explicit TBarraStatusC(TComponente* dono);
  std::string NomeDaClasse() const override { return "TBarraStatusC"; }

  TStatusColecaoC& Segmentos() { return FSegmentos; }
  const TStatusColecaoC& Segmentos() const { return FSegmentos; }
  TCor CorFundo() const { return FCorFundo; }
  void SetCorFundo(TCor v);
  TCor CorTexto() const { return FCorTexto; }
  void SetCorTexto(TCor v);
  TCor CorSeparador() const { return FCorSeparador; }
  void SetCorSeparador(TCor v);
  TCor CorTopo() const { return FCorTopo; }
  void SetCorTopo(TCor v);
  // The chip font: used only once changed; until then chips use the theme font at the
  // (scaled) text size, bold.
  TFonteTemaC& FonteChip() { return FFonteChip; }
  // Chip height; 0 = follows the bar's height.
  int AlturaChip() const { return FAlturaChip; }
  void SetAlturaChip(int v);
  // Chip side padding; -1 = the theme's 9 pixels.
  int RecuoChip() const { return FRecuoChip; }
  void SetRecuoChip(int v);
  // The font chips are drawn and measured with now.
  void FonteDoChip(TFonte& f) const;

  std::function<void(TBarraStatusC* sender, const std::string& chave, int indice)> OnClicarItem;

  TItemStatusC* Acrescentar(const std::string& texto, TIconeC icone = icNenhum, bool alinhaDireita = false,
                            const std::string& chave = "");
  TItemStatusC* ItemDaChave(const std::string& chave) const;
  // Rectangle of a segment (empty for an invisible one or an index out of range).
  TRetangulo RetanguloDoItem(int indice);
  int ItemNoPonto(TPonto p);
  int ItemSobMouse() const { return FSob; }

  // A segment changed.
  void SegmentoMudou();

protected:
  void Paint() override;
  void MouseMove(TShiftState s, int x, int y) override;
  void MouseLeave() override;
  void MouseDown(TBotaoMouse b, TShiftState s, int x, int y) override;
  void MouseUp(TBotaoMouse b, TShiftState s, int x, int y) override;
  void EscalarMedidas(int M, int D) override;

private:
  int LarguraDoChip(TCanvas& c, const std::string& texto) const;
  int LarguraDoItem(TCanvas& c, const TItemStatusC& it);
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

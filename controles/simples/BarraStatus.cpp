// Vardeon.Controles.BarraStatus: the status bar.
#include "controles/simples/BarraStatus.h"

#include <algorithm>
#include <cctype>

#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"
#include "plataforma/Texto.h"

using namespace VardeonLocal;

// ============================================================================================
// Segments
// ============================================================================================
template <class T>
void TItemStatusC::Definir(T& ACampo, const T& AV) {
  // Equal values return early, so nothing repaints. An item without a bar only stores the value.
  if (ACampo == AV) return;
  ACampo = AV;
  if (FBarra) FBarra->SegmentoMudou();
}

void TItemStatusC::SetTexto(const std::string& AV) { Definir(FTexto, AV); }
void TItemStatusC::SetIcone(TIconeC AV) { Definir(FIcone, AV); }
void TItemStatusC::SetChave(const std::string& AV) { Definir(FChave, AV); }
void TItemStatusC::SetAlinhaDireita(bool AV) { Definir(FAlinhaDireita, AV); }
void TItemStatusC::SetCor(TCor AV) { Definir(FCor, AV); }
void TItemStatusC::SetCorPonto(TCor AV) { Definir(FCorPonto, AV); }
void TItemStatusC::SetHaloPonto(bool AV) { Definir(FHaloPonto, AV); }
void TItemStatusC::SetValor(const std::string& AV) { Definir(FValor, AV); }
void TItemStatusC::SetChip(const std::string& AV) { Definir(FChip, AV); }
void TItemStatusC::SetCorChip(TCor AV) { Definir(FCorChip, AV); }
void TItemStatusC::SetVisivel(bool AV) { Definir(FVisivel, AV); }

// Copies every field but the bar, then notifies the bar once instead of once per setter.
void TItemStatusC::Assign(const TItemStatusC& AO) {
  FTexto = AO.FTexto, FIcone = AO.FIcone, FChave = AO.FChave, FAlinhaDireita = AO.FAlinhaDireita, FCor = AO.FCor;
  FCorPonto = AO.FCorPonto, FHaloPonto = AO.FHaloPonto, FValor = AO.FValor, FChip = AO.FChip, FCorChip = AO.FCorChip;
  FVisivel = AO.FVisivel;
  if (FBarra) FBarra->SegmentoMudou();
}

TItemStatusC* TStatusColecaoC::Add() {
  // Each item is created with the collection's bar, so its setters reach that bar.
  FItens.push_back(std::make_unique<TItemStatusC>(FBarra));
  if (FBarra) FBarra->SegmentoMudou();
  return FItens.back().get();
}

void TStatusColecaoC::Delete(int AI) {
  // Out-of-range indices are ignored.
  if (AI < 0 || AI >= Count()) return;
  FItens.erase(FItens.begin() + AI);
  if (FBarra) FBarra->SegmentoMudou();
}

void TStatusColecaoC::Clear() {
  FItens.clear();
  if (FBarra) FBarra->SegmentoMudou();
}

// ============================================================================================
// Bar
// ============================================================================================
TBarraStatusC::TBarraStatusC(TComponente* ADono) : TControleJanelaC(ADono), FSegmentos(this) {
  // Docks to the bottom, 28 scaled pixels tall. Changing the chip font repaints the bar.
  SetBounds(0, 0, 200, Escala(28));
  SetAlign(alBottom);
  FFonteChip.Padrao(Paleta.Fonte, Paleta.TamanhoMiudo, clDefault, fsNegrito);
  FFonteChip.OnChange = [this](TFonte*) { SegmentoMudou(); };
}

void TBarraStatusC::SetAlturaChip(int AV) {
  // 0 means automatic chip height in Paint; negative values are ignored.
  if (AV >= 0 && AlterarPropriedade(FAlturaChip, AV)) Invalidate();
}

void TBarraStatusC::SetRecuoChip(int AV) {
  // -1 means 9 scaled pixels of padding on each side of the chip text.
  if (AV >= -1 && AlterarPropriedade(FRecuoChip, AV)) Invalidate();
}

void TBarraStatusC::EscalarMedidas(int AM, int AD) {
  TControleJanelaC::EscalarMedidas(AM, AD);
  EscalarValor(FAlturaChip, AM, AD);
  EscalarValor(FRecuoChip, AM, AD);
  EscalarFonte(FFonteChip, AM, AD);
}

void TBarraStatusC::FonteDoChip(TFonte& AF) const {
  // A chip font that has been touched is used as it is. Otherwise the theme font at text size is
  // used. Bold is forced in both cases.
  if (FFonteChip.Tocada()) {
    AF.Assign(FFonteChip);
  } else {
    AF.SetName(Paleta.Fonte);
    AF.SetHeight(AlturaDePontos(Escala(Paleta.TamanhoTexto)));
  }
  AF.SetStyle(TEstiloFonte(AF.Style() | fsNegrito));
}

// Measured in the font the chip text is drawn with, so the capsule always holds its text.
int TBarraStatusC::LarguraDoChip(TCanvas& AC, const std::string& ATexto) const {
  TFonte antes(AC.Font());
  FonteDoChip(AC.Font());
  // For example, text 50 wide with the default padding gives 50 + 18 = 68.
  const int w = LarguraTexto(AC, ATexto) + 2 * (FRecuoChip >= 0 ? FRecuoChip : Escala(9));
  AC.Font().Assign(antes);
  return w;
}

void TBarraStatusC::SegmentoMudou() {
  // No repaint is requested once destruction has begun.
  if (!Destruindo()) Invalidate();
}

void TBarraStatusC::SetCorFundo(TCor AV) {
  if (AlterarPropriedade(FCorFundo, AV)) Invalidate();
}
void TBarraStatusC::SetCorTexto(TCor AV) {
  if (AlterarPropriedade(FCorTexto, AV)) Invalidate();
}
void TBarraStatusC::SetCorSeparador(TCor AV) {
  if (AlterarPropriedade(FCorSeparador, AV)) Invalidate();
}
void TBarraStatusC::SetCorTopo(TCor AV) {
  if (AlterarPropriedade(FCorTopo, AV)) Invalidate();
}

TItemStatusC* TBarraStatusC::Acrescentar(const std::string& ATexto, TIconeC AIcone, bool AAlinhaDireita,
                                         const std::string& AChave) {
  // Add and each changed setter notify the bar, so building one item can invalidate up to five
  // times.
  TItemStatusC* it = FSegmentos.Add();
  it->SetTexto(ATexto);
  it->SetIcone(AIcone);
  it->SetAlinhaDireita(AAlinhaDireita);
  it->SetChave(AChave);
  return it;
}

TItemStatusC* TBarraStatusC::ItemDaChave(const std::string& AChave) const {
  for (int i = 0; i < FSegmentos.Count(); ++i)
    if (TTexto::IguaisSemCaixa(FSegmentos[i]->Chave(), AChave)) return FSegmentos[i];
  return nullptr;
}

// Sums the parts Paint draws: text, bold value plus 5, chip plus 5, icon 14 plus 5, dot 8 plus 6.
// For example, text 60 with a dot gives 74. Leaves the bar's font on the canvas.
int TBarraStatusC::LarguraDoItem(TCanvas& AC, const TItemStatusC& AIt) {
  AC.Font().Assign(Font());
  int w = LarguraTexto(AC, AIt.Texto());
  if (!AIt.Valor().empty()) {
    AC.Font().SetStyle(Font().Style() | fsNegrito);
    w += Escala(5) + LarguraTexto(AC, AIt.Valor());
    AC.Font().SetStyle(Font().Style());
  }
  if (!AIt.Chip().empty()) w += LarguraDoChip(AC, AIt.Chip()) + Escala(5);
  if (AIt.Icone() != icNenhum) w += Escala(14) + Escala(5);
  if (AIt.CorPonto() != clNone) w += Escala(8) + Escala(6);
  return w;
}

TRetangulo TBarraStatusC::RetanguloDoItem(int AIndice) {
  // Hidden or out-of-range items get an empty rectangle.
  if (AIndice < 0 || AIndice >= FSegmentos.Count() || !FSegmentos[AIndice]->Visivel()) return {};
  // Before the bar is on a form its own canvas is not there to measure with.
  TCanvas& c = Parent() ? Canvas() : CanvasDeMedida();
  TGuardaCanvas guarda(c);
  TFonte antes(c.Font());
  int esquerda = Escala(12), direita = ClientWidth() - Escala(12);
  TRetangulo resultado;
  // Layout is recomputed from the first item on every call. Left-aligned items fill from 12 pixels
  // in and right-aligned ones from the right edge inward, each followed by an 18-pixel gap. With
  // width 300 and right items of 50 and 40: 238..288, then 180..220.
  for (int i = 0; i <= AIndice; ++i) {
    const TItemStatusC& it = *FSegmentos[i];
    if (!it.Visivel()) continue;
    const int w = LarguraDoItem(c, it);
    if (it.AlinhaDireita()) {
      resultado = {direita - w, 0, direita, ClientHeight()};
      direita -= w + Escala(18);
    } else {
      resultado = {esquerda, 0, esquerda + w, ClientHeight()};
      esquerda += w + Escala(18);
    }
  }
  c.Font().Assign(antes);
  return resultado;
}

int TBarraStatusC::ItemNoPonto(TPonto AP) {
  // Outside the bar vertically, or over no visible item including the gaps, gives -1.
  if (AP.Y < 0 || AP.Y >= ClientHeight()) return -1;
  for (int i = 0; i < FSegmentos.Count(); ++i)
    if (RetanguloDoItem(i).Contem(AP)) return i;
  return -1;
}

TCor TBarraStatusC::CorDeFundoEfetiva() const { return OuPadrao(FCorFundo, Paleta.SuperficieAlt); }

void TBarraStatusC::Paint() {
  TCanvas& c = Canvas();
  const TCor fundo = CorDeFundoEfetiva();
  const int h = ClientHeight();
  c.Preencher(ClientRect(), fundo);
  c.Preencher({0, 0, ClientWidth(), 1}, OuPadrao(FCorTopo, Paleta.Borda));
  const TCor separador = OuPadrao(FCorSeparador, Paleta.Separador);
  const TCor corTexto = OuPadrao(FCorTexto, Paleta.TextoMuted);
  // The visible segments in order, for the separators.
  std::vector<int> visiveis;
  for (int i = 0; i < FSegmentos.Count(); ++i)
    if (FSegmentos[i]->Visivel()) visiveis.push_back(i);
  for (std::size_t k = 0; k < visiveis.size(); ++k) {
    const int i = visiveis[k];
    const TItemStatusC& it = *FSegmentos[i];
    const TRetangulo r = RetanguloDoItem(i);
    if (r.Vazio()) continue;
    int x = r.Left;
    // The dot's halo and the icon blend with what is behind them: the highlight when hovered.
    TCor atras = fundo;
    // The hovered item gets a rounded highlight 4 pixels wider on each side, in the separator
    // colour or else the surface colour.
    if (i == FSob) {
      atras = OuPadrao(FCorSeparador, Paleta.Superficie);
      RetanguloArredondado(c, {r.Left - Escala(4), Escala(2), r.Right + Escala(4), h - Escala(2)}, Escala(5), 0, clNone,
                           atras);
    }
    if (it.CorPonto() != clNone) {
      if (it.HaloPonto()) {
        // The halo is 6 pixels wider than the 7-pixel dot and is centred on it by starting 3
        // pixels up and left. Without a halo the dot is 8 pixels.
        const int d = Escala(7) + 2 * Escala(3);
        Circulo(c, x - Escala(3), (h - Escala(7)) / 2 - Escala(3), MisturarCores(atras, it.CorPonto(), 0.18), d);
        Circulo(c, x, (h - Escala(7)) / 2, it.CorPonto(), Escala(7));
      } else {
        Circulo(c, x, (h - Escala(8)) / 2, it.CorPonto(), Escala(8));
      }
      // Both dot forms advance by the 8 + 6 that LarguraDoItem reserved.
      x += Escala(8) + Escala(6);
    }
    const TCor corItem = OuPadrao(it.Cor(), corTexto);
    if (it.Icone() != icNenhum) {
      // The brush takes the colour behind the icon so it blends with the highlight or the
      // background.
      c.Brush().Color = atras;
      DesenharIcone(c, it.Icone(), TRetangulo::DeTamanho(x, (h - Escala(14)) / 2, Escala(14), Escala(14)), 1, corItem);
      x += Escala(14) + Escala(5);
    }
    c.Font().Assign(Font());
    c.Font().SetColor(corItem);
    EscreverTexto(c, it.Texto(), {x, 0, r.Right, h}, dtCentroVertical);
    // x advances by measured widths, in step with LarguraDoItem, so each part lands where the item
    // rectangle allowed for it.
    x += LarguraTexto(c, it.Texto());
    if (!it.Valor().empty()) {
      x += Escala(5);
      c.Font().SetStyle(Font().Style() | fsNegrito);
      c.Font().SetColor(OuPadrao(it.Cor(), Paleta.Texto));
      EscreverTexto(c, it.Valor(), {x, 0, r.Right, h}, dtCentroVertical);
      x += LarguraTexto(c, it.Valor());
      c.Font().Assign(Font());
    }
    if (!it.Chip().empty()) {
      x += Escala(5);
      const int larguraChip = LarguraDoChip(c, it.Chip());
      FonteDoChip(c.Font());
      const bool automatica = FAlturaChip == 0;
      // Automatic height is the bar height minus 12, held within 18..24: a bar of 28 gives 18, and
      // one of 40 gives 24. Automatic width shrinks the chip to what remains up to 4 pixels before
      // the item's right edge.
      const int hc = automatica ? std::clamp(h - Escala(12), Escala(18), Escala(24)) : FAlturaChip;
      const int wc = automatica ? std::min(larguraChip, std::max(0, r.Right - Escala(4) - x)) : larguraChip;
      const TRetangulo chip = TRetangulo::DeTamanho(x, (h - hc) / 2, wc, hc);
      RetanguloArredondado(c, chip, hc / 2.0, 0, clNone, OuPadrao(it.CorChip(), Paleta.Acento));
      c.Font().SetColor(Paleta.SobreAcento);
      EscreverTexto(c, it.Chip(), chip, dtCentro | dtCentroVertical);
      c.Font().Assign(Font());
    }
    // A separator goes only between consecutive visible items on the same side, in the middle of
    // the 18-pixel gap: left of a right-aligned item, right of a left-aligned one.
    if (k + 1 < visiveis.size() && FSegmentos[visiveis[k + 1]]->AlinhaDireita() == it.AlinhaDireita()) {
      const int xs = it.AlinhaDireita() ? r.Left - Escala(18) / 2 : r.Right + Escala(18) / 2;
      c.Preencher({xs, Escala(6), xs + 1, h - Escala(6)}, separador);
    }
  }
}

void TBarraStatusC::MouseMove(TShiftState AS, int AX, int AY) {
  TControleJanelaC::MouseMove(AS, AX, AY);
  // Repaints only when the hovered item changes.
  const int sob = ItemNoPonto({AX, AY});
  if (sob == FSob) return;
  FSob = sob;
  Invalidate();
}

void TBarraStatusC::MouseLeave() {
  TControleJanelaC::MouseLeave();
  if (FSob < 0) return;
  FSob = -1;
  Invalidate();
}

void TBarraStatusC::MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  TControleJanelaC::MouseDown(AB, AS, AX, AY);
  // Other buttons leave the pressed index untouched.
  if (AB == mbLeft) FPressionado = ItemNoPonto({AX, AY});
}

void TBarraStatusC::MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  TControleJanelaC::MouseUp(AB, AS, AX, AY);
  if (AB != mbLeft) return;
  // The pressed index is cleared first. The handler fires only when the release is over the same
  // item the press began on, with that item's key and index.
  const int pressionado = FPressionado;
  FPressionado = -1;
  if (pressionado >= 0 && ItemNoPonto({AX, AY}) == pressionado && OnClicarItem)
    OnClicarItem(this, FSegmentos[pressionado]->Chave(), pressionado);
}

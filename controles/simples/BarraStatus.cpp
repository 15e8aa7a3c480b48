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
void TItemStatusC::Definir(T& campo, const T& v) {
  if (campo == v) return;
  campo = v;
  if (FBarra) FBarra->SegmentoMudou();
}

void TItemStatusC::SetTexto(const std::string& v) { Definir(FTexto, v); }
void TItemStatusC::SetIcone(TIconeC v) { Definir(FIcone, v); }
void TItemStatusC::SetChave(const std::string& v) { Definir(FChave, v); }
void TItemStatusC::SetAlinhaDireita(bool v) { Definir(FAlinhaDireita, v); }
void TItemStatusC::SetCor(TCor v) { Definir(FCor, v); }
void TItemStatusC::SetCorPonto(TCor v) { Definir(FCorPonto, v); }
void TItemStatusC::SetHaloPonto(bool v) { Definir(FHaloPonto, v); }
void TItemStatusC::SetValor(const std::string& v) { Definir(FValor, v); }
void TItemStatusC::SetChip(const std::string& v) { Definir(FChip, v); }
void TItemStatusC::SetCorChip(TCor v) { Definir(FCorChip, v); }
void TItemStatusC::SetVisivel(bool v) { Definir(FVisivel, v); }

void TItemStatusC::Assign(const TItemStatusC& o) {
  FTexto = o.FTexto, FIcone = o.FIcone, FChave = o.FChave, FAlinhaDireita = o.FAlinhaDireita, FCor = o.FCor;
  FCorPonto = o.FCorPonto, FHaloPonto = o.FHaloPonto, FValor = o.FValor, FChip = o.FChip, FCorChip = o.FCorChip;
  FVisivel = o.FVisivel;
  if (FBarra) FBarra->SegmentoMudou();
}

TItemStatusC* TStatusColecaoC::Add() {
  FItens.push_back(std::make_unique<TItemStatusC>(FBarra));
  if (FBarra) FBarra->SegmentoMudou();
  return FItens.back().get();
}

void TStatusColecaoC::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  FItens.erase(FItens.begin() + i);
  if (FBarra) FBarra->SegmentoMudou();
}

void TStatusColecaoC::Clear() {
  FItens.clear();
  if (FBarra) FBarra->SegmentoMudou();
}

// ============================================================================================
// Bar
// ============================================================================================
TBarraStatusC::TBarraStatusC(TComponente* dono) : TControleJanelaC(dono), FSegmentos(this) {
  SetBounds(0, 0, 200, Escala(28));
  SetAlign(alBottom);
  FFonteChip.Padrao(Paleta.Fonte, Paleta.TamanhoMiudo, clDefault, fsNegrito);
  FFonteChip.OnChange = [this](TFonte*) { SegmentoMudou(); };
}

void TBarraStatusC::SetAlturaChip(int v) {
  if (v >= 0 && AlterarPropriedade(FAlturaChip, v)) Invalidate();
}

void TBarraStatusC::SetRecuoChip(int v) {
  if (v >= -1 && AlterarPropriedade(FRecuoChip, v)) Invalidate();
}

void TBarraStatusC::EscalarMedidas(int M, int D) {
  TControleJanelaC::EscalarMedidas(M, D);
  EscalarValor(FAlturaChip, M, D);
  EscalarValor(FRecuoChip, M, D);
  EscalarFonte(FFonteChip, M, D);
}

void TBarraStatusC::FonteDoChip(TFonte& f) const {
  if (FFonteChip.Tocada()) {
    f.Assign(FFonteChip);
  } else {
    f.SetName(Paleta.Fonte);
    f.SetHeight(AlturaDePontos(Escala(Paleta.TamanhoTexto)));
  }
  f.SetStyle(TEstiloFonte(f.Style() | fsNegrito));
}

// Measured in the font the chip text is drawn with, so the capsule always holds its text.
int TBarraStatusC::LarguraDoChip(TCanvas& c, const std::string& texto) const {
  TFonte antes(c.Font());
  FonteDoChip(c.Font());
  const int w = LarguraTexto(c, texto) + 2 * (FRecuoChip >= 0 ? FRecuoChip : Escala(9));
  c.Font().Assign(antes);
  return w;
}

void TBarraStatusC::SegmentoMudou() {
  if (!Destruindo()) Invalidate();
}

void TBarraStatusC::SetCorFundo(TCor v) {
  if (AlterarPropriedade(FCorFundo, v)) Invalidate();
}
void TBarraStatusC::SetCorTexto(TCor v) {
  if (AlterarPropriedade(FCorTexto, v)) Invalidate();
}
void TBarraStatusC::SetCorSeparador(TCor v) {
  if (AlterarPropriedade(FCorSeparador, v)) Invalidate();
}
void TBarraStatusC::SetCorTopo(TCor v) {
  if (AlterarPropriedade(FCorTopo, v)) Invalidate();
}

TItemStatusC* TBarraStatusC::Acrescentar(const std::string& texto, TIconeC icone, bool alinhaDireita,
                                         const std::string& chave) {
  TItemStatusC* it = FSegmentos.Add();
  it->SetTexto(texto);
  it->SetIcone(icone);
  it->SetAlinhaDireita(alinhaDireita);
  it->SetChave(chave);
  return it;
}

TItemStatusC* TBarraStatusC::ItemDaChave(const std::string& chave) const {
  for (int i = 0; i < FSegmentos.Count(); ++i)
    if (TTexto::IguaisSemCaixa(FSegmentos[i]->Chave(), chave)) return FSegmentos[i];
  return nullptr;
}

int TBarraStatusC::LarguraDoItem(TCanvas& c, const TItemStatusC& it) {
  c.Font().Assign(Font());
  int w = LarguraTexto(c, it.Texto());
  if (!it.Valor().empty()) {
    c.Font().SetStyle(Font().Style() | fsNegrito);
    w += Escala(5) + LarguraTexto(c, it.Valor());
    c.Font().SetStyle(Font().Style());
  }
  if (!it.Chip().empty()) w += LarguraDoChip(c, it.Chip()) + Escala(5);
  if (it.Icone() != icNenhum) w += Escala(14) + Escala(5);
  if (it.CorPonto() != clNone) w += Escala(8) + Escala(6);
  return w;
}

TRetangulo TBarraStatusC::RetanguloDoItem(int indice) {
  if (indice < 0 || indice >= FSegmentos.Count() || !FSegmentos[indice]->Visivel()) return {};
  // Before the bar is on a form its own canvas is not there to measure with.
  TCanvas& c = Parent() ? Canvas() : CanvasDeMedida();
  TGuardaCanvas guarda(c);
  TFonte antes(c.Font());
  int esquerda = Escala(12), direita = ClientWidth() - Escala(12);
  TRetangulo resultado;
  for (int i = 0; i <= indice; ++i) {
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

int TBarraStatusC::ItemNoPonto(TPonto p) {
  if (p.Y < 0 || p.Y >= ClientHeight()) return -1;
  for (int i = 0; i < FSegmentos.Count(); ++i)
    if (RetanguloDoItem(i).Contem(p)) return i;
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
    if (i == FSob) {
      atras = OuPadrao(FCorSeparador, Paleta.Superficie);
      RetanguloArredondado(c, {r.Left - Escala(4), Escala(2), r.Right + Escala(4), h - Escala(2)}, Escala(5), 0, clNone,
                           atras);
    }
    if (it.CorPonto() != clNone) {
      if (it.HaloPonto()) {
        const int d = Escala(7) + 2 * Escala(3);
        Circulo(c, x - Escala(3), (h - Escala(7)) / 2 - Escala(3), MisturarCores(atras, it.CorPonto(), 0.18), d);
        Circulo(c, x, (h - Escala(7)) / 2, it.CorPonto(), Escala(7));
      } else {
        Circulo(c, x, (h - Escala(8)) / 2, it.CorPonto(), Escala(8));
      }
      x += Escala(8) + Escala(6);
    }
    const TCor corItem = OuPadrao(it.Cor(), corTexto);
    if (it.Icone() != icNenhum) {
      c.Brush().Color = atras;
      DesenharIcone(c, it.Icone(), TRetangulo::DeTamanho(x, (h - Escala(14)) / 2, Escala(14), Escala(14)), 1, corItem);
      x += Escala(14) + Escala(5);
    }
    c.Font().Assign(Font());
    c.Font().SetColor(corItem);
    EscreverTexto(c, it.Texto(), {x, 0, r.Right, h}, dtCentroVertical);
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
      const int hc = automatica ? std::clamp(h - Escala(12), Escala(18), Escala(24)) : FAlturaChip;
      const int wc = automatica ? std::min(larguraChip, std::max(0, r.Right - Escala(4) - x)) : larguraChip;
      const TRetangulo chip = TRetangulo::DeTamanho(x, (h - hc) / 2, wc, hc);
      RetanguloArredondado(c, chip, hc / 2.0, 0, clNone, OuPadrao(it.CorChip(), Paleta.Acento));
      c.Font().SetColor(Paleta.SobreAcento);
      EscreverTexto(c, it.Chip(), chip, dtCentro | dtCentroVertical);
      c.Font().Assign(Font());
    }
    if (k + 1 < visiveis.size() && FSegmentos[visiveis[k + 1]]->AlinhaDireita() == it.AlinhaDireita()) {
      const int xs = it.AlinhaDireita() ? r.Left - Escala(18) / 2 : r.Right + Escala(18) / 2;
      c.Preencher({xs, Escala(6), xs + 1, h - Escala(6)}, separador);
    }
  }
}

void TBarraStatusC::MouseMove(TShiftState s, int x, int y) {
  TControleJanelaC::MouseMove(s, x, y);
  const int sob = ItemNoPonto({x, y});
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

void TBarraStatusC::MouseDown(TBotaoMouse b, TShiftState s, int x, int y) {
  TControleJanelaC::MouseDown(b, s, x, y);
  if (b == mbLeft) FPressionado = ItemNoPonto({x, y});
}

void TBarraStatusC::MouseUp(TBotaoMouse b, TShiftState s, int x, int y) {
  TControleJanelaC::MouseUp(b, s, x, y);
  if (b != mbLeft) return;
  const int pressionado = FPressionado;
  FPressionado = -1;
  if (pressionado >= 0 && ItemNoPonto({x, y}) == pressionado && OnClicarItem)
    OnClicarItem(this, FSegmentos[pressionado]->Chave(), pressionado);
}

// Vardeon.Controles.AreaDeItens: the grid and list layout of N equal items.
#include "controles/lista/AreaDeItens.h"

#include <algorithm>

#include "controles/base/Propriedade.h"
#include "controles/desenho/Tema.h"

TAreaDeItensC::TAreaDeItensC(TComponente* ADono) : TAreaReordenavelC(ADono) {}

// Calls GeometriaMudou only when AlterarPropriedade reports that the field really changed. Each
// setter first filters its range: sizes below 20 and gaps below −1 never reach it.
template <class T>
void TAreaDeItensC::DefinirLayout(T& ACampo, T AV) {
  if (AlterarPropriedade(ACampo, AV)) GeometriaMudou();
}

void TAreaDeItensC::SetLayout(TLayoutCardsC AV) { DefinirLayout(FLayout, AV); }
void TAreaDeItensC::SetLarguraCard(int AV) {
  if (AV >= 20) DefinirLayout(FLarguraCard, AV);
}
void TAreaDeItensC::SetAlturaCard(int AV) {
  if (AV >= 20) DefinirLayout(FAlturaCard, AV);
}
void TAreaDeItensC::SetEspacamento(int AV) {
  if (AV >= 0) DefinirLayout(FEspacamento, AV);
}
void TAreaDeItensC::SetEspacoVertical(int AV) {
  // Only −1 is accepted as a negative value. It means "use Espacamento", resolved by
  // EspacoVerticalEfetivo and MargemEfetiva.
  if (AV >= -1) DefinirLayout(FEspacoVertical, AV);
}
void TAreaDeItensC::SetMargem(int AV) {
  if (AV >= -1) DefinirLayout(FMargem, AV);
}
void TAreaDeItensC::SetColunasFixas(int AV) {
  if (AV >= 0) DefinirLayout(FColunasFixas, AV);
}
void TAreaDeItensC::SetEncaixarCards(bool AV) { DefinirLayout(FEncaixarCards, AV); }

// Card sizes, gaps and margin are pixels like the control's own bounds: on a denser display
// the cards grow with the list, or the template's children would no longer fit in them.
void TAreaDeItensC::EscalarMedidas(int AM, int AD) {
  // The base level scales first. EscalarValor leaves values of 0 or below alone, so the −1 "same
  // as Espacamento" settings survive a rescale. FColunasFixas is a count and is not scaled.
  TAreaReordenavelC::EscalarMedidas(AM, AD);
  for (int* medida : {&FLarguraCard, &FAlturaCard, &FEspacamento, &FEspacoVertical, &FMargem})
    EscalarValor(*medida, AM, AD);
  GeometriaMudou();
}

// Never less than 40 pixels, so very narrow areas still give a positive width to divide among
// columns.
int TAreaDeItensC::LarguraInterna() const { return std::max(40, LarguraUtil() - 2 * MargemEfetiva()); }

int TAreaDeItensC::Colunas() const {
  if (FLayout == lcLista) return 1;
  if (FColunasFixas > 0) return FColunasFixas;
  if (FLarguraCard + FEspacamento <= 0) return 1;
  // While the bar takes room the columns are counted on the full width, so the bar's
  // appearance cannot change the number of columns.
  const int W = LarguraUtil(), C = ClientWidth();
  // Example: client width 600, spacing 10 and margin −1 (so 10), card 180. Counting width is 580,
  // giving (580 + 10) / 190 = 3 columns. Adding one spacing to the numerator accounts for the last
  // column having no gap after it.
  const int contagem = W >= C ? LarguraInterna() : std::max(40, C - 2 * MargemEfetiva());
  return std::max(1, (contagem + FEspacamento) / (FLarguraCard + FEspacamento));
}

int TAreaDeItensC::LarguraDoItem() const {
  const int K = Colunas(), I = LarguraInterna();
  // Example: inner width 580 with 3 columns gives (580 − 2 × 10) / 3 = 186 per item.
  const int repartida = (I - (K - 1) * FEspacamento) / K;
  if (FLayout == lcLista || FColunasFixas > 0) return std::max(1, repartida);
  // In a grid with the bar showing, cards shrink to the narrower share: min(180, 186) = 180.
  // Without the bar, in a grid with free columns, they keep FLarguraCard.
  if (LarguraUtil() < ClientWidth()) return std::max(1, std::min(FLarguraCard, repartida));
  return std::max(1, FLarguraCard);
}

int TAreaDeItensC::AlturaDoItem() const {
  const int H = AlturaVisivel(), M = MargemEfetiva(), G = EspacoVerticalEfetivo();
  if (!FEncaixarCards || H - 2 * M < FAlturaCard || G + FAlturaCard <= 0) return FAlturaCard;
  // Example: visible height 400, margin 10, gap 10, card 76. That gives rows = (380 + 10) / 86 = 4
  // and ceiling = (390 + 3) / 4 = 98, so each item is 88 tall. Four rows then take 10 + 4 × 88 + 3
  // × 10 = 392.
  const int linhas = std::max(1, (H - 2 * M + G) / (G + FAlturaCard));
  const int teto = (H - M + linhas - 1) / linhas;
  return std::max(FAlturaCard, teto - G);
}

TRetangulo TAreaDeItensC::RetanguloDoItem(int AIndice) const {
  // Only negative indices give an empty rectangle; indices past the count are still laid out.
  if (AIndice < 0) return {};
  const int K = Colunas(), M = MargemEfetiva(), CW = LarguraDoItem(), CH = AlturaDoItem();
  // Example: index 4 with 3 columns of 180 and spacing 10 lands in column 1, row 1: left = 10 +
  // 190 = 200.
  const int esquerda = M + (AIndice % K) * (CW + FEspacamento);
  const int topo = M + (AIndice / K) * (CH + EspacoVerticalEfetivo());
  return {esquerda, topo, esquerda + CW, topo + CH};
}

int TAreaDeItensC::AlturaDoConteudoDosItens() const {
  const int N = QuantidadeDeItens(), M = MargemEfetiva();
  // With no items the content is only the two margins.
  if (N <= 0) return 2 * M;
  const int K = Colunas(), R = (N + K - 1) / K;
  // Example: 7 items in 3 columns make 3 rows. With margin 10, gap 10 and height 76 that is 20 +
  // 228 + 20 = 268.
  return 2 * M + R * AlturaDoItem() + std::max(0, R - 1) * EspacoVerticalEfetivo();
}

int TAreaDeItensC::ItemNoPonto(TPonto AP) const {
  const int N = QuantidadeDeItens(), M = MargemEfetiva(), K = Colunas();
  const int passoY = AlturaDoItem() + EspacoVerticalEfetivo(), passoX = LarguraDoItem() + FEspacamento;
  // Points above or left of the margin, and degenerate steps, find no item.
  if (N <= 0 || AP.X < M || AP.Y < M || passoY <= 0 || passoX <= 0) return -1;
  const int linha = (AP.Y - M) / passoY, coluna = (AP.X - M) / passoX;
  const long long i = coluna + static_cast<long long>(K) * linha;
  if (coluna >= K || i >= N) return -1;
  // Division only picks the slot; the exact rectangle test turns points in the gaps into −1.
  return RetanguloDoItem(int(i)).Contem(AP) ? int(i) : -1;
}

void TAreaDeItensC::ItensNaFaixa(int ATopo, int ABase, int& APrimeiro, int& AUltimo) const {
  const int N = QuantidadeDeItens(), M = MargemEfetiva(), K = Colunas();
  const int passo = std::max(1, AlturaDoItem() + EspacoVerticalEfetivo());
  APrimeiro = K * std::max(0, (ATopo - M) / passo);
  // With no items AUltimo is −1, below APrimeiro. Example: step 86, margin 10, 3 columns, band
  // 0–200 gives rows 0 to 2, so items 0 to 8, capped at N − 1.
  AUltimo = std::min(N - 1, K * ((ABase - M) / passo + 1) - 1);
}

int TAreaDeItensC::IndiceDeDestino(int AX, int AYConteudo) const {
  const int N = QuantidadeDeItens();
  if (N <= 0) return -1;
  if (FLayout == lcLista) return TAreaReordenavelC::IndiceDeDestino(AX, AYConteudo);
  const int K = Colunas(), M = MargemEfetiva(), CW = LarguraDoItem(), CH = AlturaDoItem();
  const int passoX = std::max(1, CW + FEspacamento), passoY = std::max(1, CH + EspacoVerticalEfetivo());
  // Adding half an item before dividing rounds to the nearest slot. The column is clamped to the
  // grid, and the final index is capped at the last item.
  const int coluna = std::clamp((AX + CW / 2 - M) / passoX, 0, K - 1);
  const int linha = std::max(0, (AYConteudo + CH / 2 - M) / passoY);
  return int(std::min<long long>(N - 1, coluna + static_cast<long long>(K) * linha));
}

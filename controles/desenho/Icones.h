// Vardeon.Icones: the library's line icons: stroked paths on a 24-unit grid, drawn at any size.
#pragma once
#include <string>

#include "plataforma/janelas/Canvas.h"

enum TIconeC {
  icNenhum,
  icAdicionar,
  icRemover,
  icSetaEsquerda,
  icSetaDireita,
  icSetaCima,
  icSetaBaixo,
  icCheck,
  icX,
  icLupa,
  icEngrenagem,
  icAjustes,
  icMenos,
  icCamera,
  icReticencias,
  icQuadrado,
  icRestaurar,
  icDividir,
  icIgual,
  icAtualizar,
  icTransferir,
  icJuntar,
  icRecibo,
  icDinheiro,
  icSacola,
  icPessoa,
  icCardapio,
  icNuvem,
  icGrafico,
  icCadeado,
  icCadeadoAberto,
  icGarcom,
  icImpressora,
  icLapis,
  icObservacao,
  icCliente,
  icRelogio,
  icAlerta,
  icCartao,
  icPix,
  icCheque,
  icApagar,
  icShift,
  icTelefone,
  icMesa,
  icConferir,
  icTransferirItem,
  icHamburguer,
  icPizza,
  icPorcao,
  icBebida,
  icSobremesa,
  icPrato,
  icDrink,
  icCafe,
  icSanduiche,
  icCachorroQuente,
  icCaneca,
  icTaca,
  icGarrafa,
  icLata,
  icAtendimento,
  icEscudo,
  icDesconto,
  icAvancar,
  icBaixar,
  icTeclado,
  icCubo,
  icTalheres,
  icLixeira,
  icCadeadoFechadura,
  icEscudoCheck,
  icBalanca,
  icEstrela
};
inline constexpr int kQuantidadeIcones = int(icEstrela) + 1;

// The identifier of an icon ("icCubo"); empty for an out-of-range value.
std::string NomeDoIcone(TIconeC AIcone);
// The icon named: blanks trimmed, "ic" prefixed when missing, exact then case-insensitive
// match; icNenhum when nothing matches.
TIconeC IconeDoNome(const std::string& ANome);
// The icon's path data on the 24-unit grid; empty for icNenhum and icCamera (drawn by a routine).
const char* CaminhoDoIcone(TIconeC AIcone);

// Side in pixels of the 24-unit box for a size factor, and the inverse (at least 0.1).
double LadoDoQuadro(double AEscala);
double EscalaDoQuadro(double ALado);
// Stroke width in grid units for a box of `lado` pixels (never thinner than 1.3 pixels).
double TracoAutomatico(TIconeC AIcone, double ALado);

// Draws the icon centred in r with the size factor escala, in colour cor.
void DesenharIcone(TCanvas& AC, TIconeC AIcone, const TRetangulo& AR, double AEscala, TCor ACor);
// The same with an explicit stroke in grid units (<= 0: automatic) and rounded placement.
void DesenharIconeNoQuadro(TCanvas& AC, TIconeC AIcone, const TRetangulo& AR, double ATraco, double AEscala, TCor ACor);

// Vardeon.Controles.Botao: the painter of the button's looks (styles, frame, glyph, text,
// keycaps, counter), shared with the other controls that draw a button.
#pragma once
#include <string>
#include <vector>

#include "controles/desenho/Icones.h"
#include "controles/desenho/ImagemPng.h"
#include "plataforma/janelas/Canvas.h"
#include "plataforma/janelas/Controle.h"
#include "plataforma/janelas/Cores.h"
#include "plataforma/janelas/Fonte.h"
#include "plataforma/janelas/Geometria.h"

enum TEstiloBotaoC {
  ebPrimario,
  ebSecundario,
  ebSutil,
  ebSobreAcento,
  ebPerigo,
  ebPerigoSobreAcento,
  ebSutilSobreAcento
};
enum TPosicaoAtalhoC { paDepoisDoTexto, paCantoSuperior };
// Where the glyph sits relative to the text.
enum TLayoutGlifoC { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Fill, border and text colours of a style in a visual state (clNone: not drawn).
struct TCoresBotaoC {
  TCor Fundo, Borda, Texto;
};
// The style table: a = accent (clDefault: theme Acento); estado 0 normal, 1 hover, 2 pressed, 3 disabled.
TCoresBotaoC CoresDoEstilo(TEstiloBotaoC AEstilo, int AEstado, TCor AAcento);

// What a button shows, assembled at each paint.
struct TConteudoBotaoC {
  std::string Texto;
  TIconeC Icone = icNenhum;
  const TImagemPngC* Png = nullptr;
  TFonte Fonte;
  double EscalaIcone = 1;
  TCor FundoIcone = clDefault, CorIcone = clDefault;
  TLayoutGlifoC Layout = blGlyphLeft;
  int Margem = -1, Espacamento = 6;
  TOpcoesImagemC OpcoesPngDesabilitado{oiEsmaecer, oiTonsDeCinza};
  std::string Atalho;
  TPosicaoAtalhoC PosicaoAtalho = paDepoisDoTexto;
  std::string Subtexto, Contador;
  TCor CorContador = clDefault;
  bool QuebrarTexto = false;
  int Recuo = -1, RecuoDireito = -1;
};

// The frame of a painted button.
struct TMolduraBotaoC {
  TEstiloBotaoC Estilo = ebSecundario;
  TCor Acento = clDefault;
  TCor CorFundo = clDefault, CorBorda = clDefault;  // custom colours (clDefault: the style's)
  int Raio = -1;                                    // -1: theme RaioBotao
  int Elevacao = 0;
  bool BordaTracejada = false;
  TCor Hospedeiro = clNone;  // what is around the button (the fill of fill-less styles)
};

// The style's colours with the custom fill and border applied.
TCoresBotaoC CoresDaMoldura(const TMolduraBotaoC& AM, int AEstado);
// Room the shadow of an elevation level takes on each side (0, S(3), S(5), S(8), S(12)).
int LadoDaElevacao(int ANivel);
// The area without the shadow's room (the frame), as panels do it.
TRetangulo MolduraSemSombra(const TRetangulo& AArea, int ANivel);
// Width the content needs (paddings, glyph, gap and text block) on the canvas.
int LarguraDoConteudo(TCanvas& AC, const TConteudoBotaoC& AConteudo, int AAltura);
// Paints the frame and the content into area.
void PintarBotao(TCanvas& AC, const TRetangulo& AArea, const TMolduraBotaoC& AMoldura, int AEstado,
                 const TConteudoBotaoC& AConteudo);
// Fills r (control coordinates) with the host colour of a control; inside a card list whose
// cards are rounded, a control that reaches into a corner fills only what lies inside the
// parent's rounded client area, so that it never paints over the card's corner.
void PreencherComoHospedeiro(TCanvas& AC, const TControle& AControle, const TRetangulo& AR, TCor ACor);
// "Ctrl+Shift+S" → {"Ctrl", "Shift", "S"}; "Ctrl++" → {"Ctrl", "+"}.
std::vector<std::string> TeclasDoAtalho(const std::string& AAtalho);
// The luma of a colour, 0.299 R + 0.587 G + 0.114 B.
double LumaDe(TCor ACor);

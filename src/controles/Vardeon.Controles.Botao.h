// The library's push button: seven styles, a glyph (line icon, PNG or icon-list picture),
// caption, subtext, counter pill, shortcut keycaps, toggle groups and automatic width. The
// painter is shared: other controls draw button looks through PintarBotao.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "plataforma/dados/FonteDados.h"
#include "src/controles/Vardeon.Controles.Base.h"
#include "src/controles/Vardeon.Icones.Lista.h"
#include "src/controles/Vardeon.Icones.h"
#include "src/controles/Vardeon.Tema.h"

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
TCoresBotaoC CoresDoEstilo(TEstiloBotaoC estilo, int estado, TCor acento);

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
TCoresBotaoC CoresDaMoldura(const TMolduraBotaoC& m, int estado);
// Room the shadow of an elevation level takes on each side (0, S(3), S(5), S(8), S(12)).
int LadoDaElevacao(int nivel);
// The area without the shadow's room (the frame), as panels do it.
TRetangulo MolduraSemSombra(const TRetangulo& area, int nivel);
// Width the content needs (paddings, glyph, gap and text block) on the canvas.
int LarguraDoConteudo(TCanvas& c, const TConteudoBotaoC& conteudo, int altura);
// Paints the frame and the content into area.
void PintarBotao(TCanvas& c, const TRetangulo& area, const TMolduraBotaoC& moldura, int estado,
                 const TConteudoBotaoC& conteudo);
// Fills r (control coordinates) with the host colour of a control; inside a card list whose
// cards are rounded, a control that reaches into a corner fills only what lies inside the
// parent's rounded client area, so that it never paints over the card's corner.
void PreencherComoHospedeiro(TCanvas& c, const TControle& controle, const TRetangulo& r, TCor cor);
// "Ctrl+Shift+S" → {"Ctrl", "Shift", "S"}; "Ctrl++" → {"Ctrl", "+"}.
std::vector<std::string> TeclasDoAtalho(const std::string& atalho);
// The luma of a colour, 0.299 R + 0.587 G + 0.114 B.
double LumaDe(TCor cor);

class TBotaoC;

// The glyph settings of a button: it listens to its icon list and reports every change.
class TGlifoBotaoC : public TAssinanteIconesC {
public:
  explicit TGlifoBotaoC(TBotaoC* dono);
  ~TGlifoBotaoC();
  TGlifoBotaoC(const TGlifoBotaoC&) = delete;
  TGlifoBotaoC& operator=(const TGlifoBotaoC&) = delete;

  TIconeC Icone() const { return FIcone; }
  void SetIcone(TIconeC v);
  const TPng& Png() const { return FPng; }
  void SetPng(TPng v);
  TListaIconesC* ListaIcones() const { return FListaIcones; }
  void SetListaIcones(TListaIconesC* v);
  int IndiceIcone() const { return FIndiceIcone; }
  void SetIndiceIcone(int v);
  const std::string& NomeIcone() const { return FNomeIcone; }
  void SetNomeIcone(const std::string& v);
  int TamanhoIcone() const { return FTamanhoIcone; }
  void SetTamanhoIcone(int v);
  double EscalaIcone() const { return FEscalaIcone; }
  void SetEscalaIcone(double v);
  TLayoutGlifoC Layout() const { return FLayout; }
  void SetLayout(TLayoutGlifoC v);
  int Margem() const { return FMargem; }
  void SetMargem(int v);
  int Espacamento() const { return FEspacamento; }
  void SetEspacamento(int v);
  TOpcoesImagemC OpcoesPngDesabilitado() const { return FOpcoesPngDesabilitado; }
  void SetOpcoesPngDesabilitado(TOpcoesImagemC v);
  TCor FundoIcone() const { return FFundoIcone; }
  void SetFundoIcone(TCor v);
  TCor CorIcone() const { return FCorIcone; }
  void SetCorIcone(TCor v);

  // The list picture for a side, or none.
  const TImagemPngC* PngDaLista(int lado) const;
  void ListaIconesMudou(TListaIconesC* lista) override;
  // The list is being destroyed: forget it without touching it.
  void ListaLiberada();
  void Escalar(int M, int D);

private:
  void Mudou();
  TBotaoC* FDono;
  TIconeC FIcone = icNenhum;
  TPng FPng;
  TListaIconesC* FListaIcones = nullptr;
  int FIndiceIcone = -1;
  int FTamanhoIcone = 0;
  double FEscalaIcone = 1;
  TLayoutGlifoC FLayout = blGlyphLeft;
  int FMargem = -1;
  int FEspacamento = 6;
  TOpcoesImagemC FOpcoesPngDesabilitado{oiEsmaecer, oiTonsDeCinza};
  TCor FFundoIcone = clDefault;
  TCor FCorIcone = clDefault;
  std::string FNomeIcone;
};

class TBotaoC : public TControleGraficoC {
public:
  explicit TBotaoC(TComponente* dono);
  ~TBotaoC() override;
  std::string NomeDaClasse() const override { return "TBotaoC"; }

  const std::string& Texto() const { return FTexto; }
  void SetTexto(const std::string& v);
  TEstiloBotaoC Estilo() const { return FEstilo; }
  void SetEstilo(TEstiloBotaoC v);
  // The style while Down; unset: Down paints pressed.
  std::optional<TEstiloBotaoC> EstiloMarcado() const { return FEstiloMarcado; }
  void SetEstiloMarcado(std::optional<TEstiloBotaoC> v);
  TCor CorAcento() const { return FCorAcento; }
  void SetCorAcento(TCor v);
  TCor CorFundo() const { return FCorFundo; }
  void SetCorFundo(TCor v);
  TCor CorBorda() const { return FCorBorda; }
  void SetCorBorda(TCor v);
  TCor CorFundoHospedeiro() const { return FCorFundoHospedeiro; }
  void SetCorFundoHospedeiro(TCor v);
  // Corner radius; -1 takes the theme's button radius.
  int RaioCanto() const { return FRaioCanto; }
  void SetRaioCanto(int v);
  int Elevacao() const { return FElevacao; }
  void SetElevacao(int v);
  bool BordaTracejada() const { return FBordaTracejada; }
  void SetBordaTracejada(bool v);
  // The caption font; the theme's until changed.
  TFonteTemaC& FonteBotao() { return FFonteBotao; }
  bool AutoLargura() const { return FAutoLargura; }
  void SetAutoLargura(bool v);

  TGlifoBotaoC& Glifo() { return FGlifo; }
  const TGlifoBotaoC& Glifo() const { return FGlifo; }
  TIconeC Icone() const { return FGlifo.Icone(); }
  void SetIcone(TIconeC v) { FGlifo.SetIcone(v); }
  double EscalaIcone() const { return FGlifo.EscalaIcone(); }
  void SetEscalaIcone(double v) { FGlifo.SetEscalaIcone(v); }

  const std::string& Subtexto() const { return FSubtexto; }
  void SetSubtexto(const std::string& v);
  const std::string& Contador() const { return FContador; }
  void SetContador(const std::string& v);
  TCor CorContador() const { return FCorContador; }
  void SetCorContador(TCor v);
  const std::string& Atalho() const { return FAtalho; }
  void SetAtalho(const std::string& v);
  TPosicaoAtalhoC PosicaoAtalho() const { return FPosicaoAtalho; }
  void SetPosicaoAtalho(TPosicaoAtalhoC v);
  bool QuebrarTexto() const { return FQuebrarTexto; }
  void SetQuebrarTexto(bool v);
  int RecuoLateral() const { return FRecuoLateral; }
  void SetRecuoLateral(int v);
  int RecuoDireito() const { return FRecuoDireito; }
  void SetRecuoDireito(int v);
  // A transparent margin around the painted button that still takes clicks.
  int MargemToque() const { return FMargemToque; }
  void SetMargemToque(int v);

  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int v);
  bool Down() const { return FDown; }
  void SetDown(bool v);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool v) { FAllowAllUp = v; }

  TFonteDados* DataSource() const;
  void SetDataSource(TFonteDados* v);
  const std::string& CampoTexto() const { return FCampoTexto; }
  void SetCampoTexto(const std::string& v);
  const std::string& CampoContador() const { return FCampoContador; }
  void SetCampoContador(const std::string& v);

  std::string TextoEfetivo() const;
  std::string ContadorEfetivo() const;
  TRetangulo AreaDesenhada() const;
  void AjustarLargura();
  int EstadoVisual() const override;
  // The content as it would be painted now, and the frame.
  TConteudoBotaoC Conteudo() const;
  TMolduraBotaoC Moldura() const;

  // Called by the glyph holder and the data link: re-fit the width and repaint.
  void ConteudoMudou();

protected:
  void Paint() override;
  void Click() override;
  void Loaded() override;
  void Padrao(TMensagem& m) override;
  void EscalarMedidas(int M, int D) override;
  void Notification(TComponente* componente, TOperacao operacao) override;
  void NomeMudou(const std::string& antigo) override;

private:
  class TLinkBotao;
  TCor HospedeiroEfetivo() const;
  std::string TextoDoCampo(const std::string& campo, const std::string& padrao) const;

  std::string FTexto;
  TEstiloBotaoC FEstilo = ebSecundario;
  std::optional<TEstiloBotaoC> FEstiloMarcado;
  TCor FCorAcento = clDefault, FCorFundo = clDefault, FCorBorda = clDefault, FCorFundoHospedeiro = clDefault;
  int FRaioCanto = -1;
  int FElevacao = 0;
  bool FBordaTracejada = false;
  TFonteTemaC FFonteBotao;
  bool FAutoLargura = false;
  TGlifoBotaoC FGlifo{this};
  std::string FSubtexto, FContador, FAtalho;
  TCor FCorContador = clDefault;
  TPosicaoAtalhoC FPosicaoAtalho = paDepoisDoTexto;
  bool FQuebrarTexto = false;
  int FRecuoLateral = -1, FRecuoDireito = -1;
  int FMargemToque = 0;
  int FGroupIndex = 0;
  bool FDown = false;
  bool FAllowAllUp = false;
  std::unique_ptr<TLinkBotao> FLink;
  std::string FCampoTexto, FCampoContador;
};

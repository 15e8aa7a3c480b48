// Vardeon.Controles.Botao: the library's push button: seven styles, a glyph (line icon, PNG or icon-list picture),
// caption, subtext, counter pill, shortcut keycaps, toggle groups and automatic width.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "controles/base/ControleBase.h"
#include "controles/desenho/Icones.h"
#include "controles/desenho/ListaIcones.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/ContextoCard.h"
#include "controles/simples/PinturaBotao.h"
#include "plataforma/dados/FonteDados.h"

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

class TBotaoC : public TControleGraficoC, public IPintorDeCardC {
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
  // The content as it would be painted now, and the frame; `card`: the card a replica is
  // painted for, none live.
  TConteudoBotaoC Conteudo() const;
  TMolduraBotaoC Moldura(const TContextoCardC* card = nullptr) const;
  // On a template card: the button painted into another card's rectangle.
  void PintarNoCard(TCanvas& c, const TContextoCardC& card) override;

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
  TCor HospedeiroEfetivo(const TContextoCardC* card) const;
  int EstadoNoCard(const TContextoCardC* card) const;
  void PintarPara(TCanvas& c, const TContextoCardC* card);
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

// Vardeon.Controles.Botao: the library's push button: seven styles, a glyph (line icon, PNG or icon-list picture),
// caption, subtext, counter pill, shortcut keycaps, toggle groups and automatic width.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "controles/base/ControleBase.h"
#include "controles/base/ParticipantesDoZoom.h"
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
  // ADono may be null; changes are then stored but never reported.
  explicit TGlifoBotaoC(TBotaoC* ADono);
  ~TGlifoBotaoC();
  // Not copyable, because the holder registers itself by address with its icon list.
  TGlifoBotaoC(const TGlifoBotaoC&) = delete;
  TGlifoBotaoC& operator=(const TGlifoBotaoC&) = delete;

  TIconeC Icone() const { return FIcone; }
  void SetIcone(TIconeC AV);
  const TPng& Png() const { return FPng; }
  void SetPng(TPng AV);
  TListaIconesC* ListaIcones() const { return FListaIcones; }
  // Also asks the owning button to be notified when the list component is removed.
  void SetListaIcones(TListaIconesC* AV);
  int IndiceIcone() const { return FIndiceIcone; }
  // Setting an index outside loading clears NomeIcone.
  void SetIndiceIcone(int AV);
  const std::string& NomeIcone() const { return FNomeIcone; }
  // A non-empty name takes precedence over IndiceIcone when the list picture is chosen.
  void SetNomeIcone(const std::string& AV);
  int TamanhoIcone() const { return FTamanhoIcone; }
  // 0 means the picture side follows the button height.
  void SetTamanhoIcone(int AV);
  double EscalaIcone() const { return FEscalaIcone; }
  void SetEscalaIcone(double AV);
  TLayoutGlifoC Layout() const { return FLayout; }
  void SetLayout(TLayoutGlifoC AV);
  int Margem() const { return FMargem; }
  void SetMargem(int AV);
  int Espacamento() const { return FEspacamento; }
  void SetEspacamento(int AV);
  TOpcoesImagemC OpcoesPngDesabilitado() const { return FOpcoesPngDesabilitado; }
  void SetOpcoesPngDesabilitado(TOpcoesImagemC AV);
  TCor FundoIcone() const { return FFundoIcone; }
  void SetFundoIcone(TCor AV);
  TCor CorIcone() const { return FCorIcone; }
  void SetCorIcone(TCor AV);

  // The list picture for a side, or none.
  const TImagemPngC* PngDaLista(int ALado) const;
  void ListaIconesMudou(TListaIconesC* ALista) override;
  // The list is being destroyed: forget it without touching it.
  void ListaLiberada();
  // Called from the button's EscalarMedidas; scales size, margin and spacing.
  void Escalar(int AM, int AD);

private:
  void Mudou();
  TBotaoC* FDono;
  TIconeC FIcone = icNenhum;
  TPng FPng;
  // Not owned; nulled by ListaLiberada when the list is removed.
  TListaIconesC* FListaIcones = nullptr;
  int FIndiceIcone = -1;
  int FTamanhoIcone = 0;
  double FEscalaIcone = 1;
  TLayoutGlifoC FLayout = blGlyphLeft;
  int FMargem = -1;
  int FEspacamento = 6;
  // Disabled PNGs are dimmed and turned to greyscale unless changed.
  TOpcoesImagemC FOpcoesPngDesabilitado{oiEsmaecer, oiTonsDeCinza};
  TCor FFundoIcone = clDefault;
  TCor FCorIcone = clDefault;
  std::string FNomeIcone;
};

// IPintorDeCardC lets a template card paint this button into other cards; IAutoAjustavelC lets
// outside code request a width refit.
class TBotaoC : public TControleGraficoC, public IPintorDeCardC, public IAutoAjustavelC {
public:
  explicit TBotaoC(TComponente* ADono);
  ~TBotaoC() override;
  std::string NomeDaClasse() const override { return "TBotaoC"; }

  const std::string& Texto() const { return FTexto; }
  void SetTexto(const std::string& AV);
  TEstiloBotaoC Estilo() const { return FEstilo; }
  void SetEstilo(TEstiloBotaoC AV);
  // The style while Down; unset: Down paints pressed.
  std::optional<TEstiloBotaoC> EstiloMarcado() const { return FEstiloMarcado; }
  void SetEstiloMarcado(std::optional<TEstiloBotaoC> AV);
  TCor CorAcento() const { return FCorAcento; }
  void SetCorAcento(TCor AV);
  TCor CorFundo() const { return FCorFundo; }
  void SetCorFundo(TCor AV);
  TCor CorBorda() const { return FCorBorda; }
  void SetCorBorda(TCor AV);
  TCor CorFundoHospedeiro() const { return FCorFundoHospedeiro; }
  void SetCorFundoHospedeiro(TCor AV);
  // Corner radius; -1 takes the theme's button radius.
  int RaioCanto() const { return FRaioCanto; }
  // Values below -1 are ignored.
  void SetRaioCanto(int AV);
  int Elevacao() const { return FElevacao; }
  // Clamped to 0..4.
  void SetElevacao(int AV);
  bool BordaTracejada() const { return FBordaTracejada; }
  void SetBordaTracejada(bool AV);
  // The caption font; the theme's until changed.
  TFonteTemaC& FonteBotao() { return FFonteBotao; }
  bool AutoLargura() const { return FAutoLargura; }
  // When on, the width is refitted after every content, font, scale or load change.
  void SetAutoLargura(bool AV);

  TGlifoBotaoC& Glifo() { return FGlifo; }
  const TGlifoBotaoC& Glifo() const { return FGlifo; }
  // Shortcuts to the glyph holder.
  TIconeC Icone() const { return FGlifo.Icone(); }
  void SetIcone(TIconeC AV) { FGlifo.SetIcone(AV); }
  double EscalaIcone() const { return FGlifo.EscalaIcone(); }
  void SetEscalaIcone(double AV) { FGlifo.SetEscalaIcone(AV); }

  const std::string& Subtexto() const { return FSubtexto; }
  void SetSubtexto(const std::string& AV);
  const std::string& Contador() const { return FContador; }
  // Overridden by CampoContador when a data field is bound.
  void SetContador(const std::string& AV);
  TCor CorContador() const { return FCorContador; }
  void SetCorContador(TCor AV);
  const std::string& Atalho() const { return FAtalho; }
  void SetAtalho(const std::string& AV);
  TPosicaoAtalhoC PosicaoAtalho() const { return FPosicaoAtalho; }
  void SetPosicaoAtalho(TPosicaoAtalhoC AV);
  bool QuebrarTexto() const { return FQuebrarTexto; }
  void SetQuebrarTexto(bool AV);
  int RecuoLateral() const { return FRecuoLateral; }
  void SetRecuoLateral(int AV);
  int RecuoDireito() const { return FRecuoDireito; }
  void SetRecuoDireito(int AV);
  // A transparent margin around the painted button that still takes clicks.
  int MargemToque() const { return FMargemToque; }
  // Negative values are ignored; setting a margin makes the button non-opaque.
  void SetMargemToque(int AV);

  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int AV);
  bool Down() const { return FDown; }
  // Pressing has no effect in group 0 and releases same-group siblings under the same parent.
  void SetDown(bool AV);
  bool AllowAllUp() const { return FAllowAllUp; }
  // No repaint, since this only affects later clicks.
  void SetAllowAllUp(bool AV) { FAllowAllUp = AV; }

  TFonteDados* DataSource() const;
  // Binding another source refits and repaints, since the effective text may change.
  void SetDataSource(TFonteDados* AV);
  const std::string& CampoTexto() const { return FCampoTexto; }
  // A bound field's value replaces Texto while the link is active.
  void SetCampoTexto(const std::string& AV);
  const std::string& CampoContador() const { return FCampoContador; }
  void SetCampoContador(const std::string& AV);

  std::string TextoEfetivo() const;
  std::string ContadorEfetivo() const;
  // Where the frame is painted; the rest of the client area only takes clicks.
  TRetangulo AreaDesenhada() const;
  void AjustarLargura();
  void RefazerAutoAjuste() override {
    if (FAutoLargura) AjustarLargura();
  }
  // Same as EstadoNoCard(nullptr): the live pointer state, with Down shown as pressed when there
  // is no marked style.
  int EstadoVisual() const override;
  // The content as it would be painted now, and the frame; `card`: the card a replica is
  // painted for, none live.
  TConteudoBotaoC Conteudo() const;
  TMolduraBotaoC Moldura(const TContextoCardC* ACard = nullptr) const;
  // On a template card: the button painted into another card's rectangle.
  void PintarNoCard(TCanvas& AC, const TContextoCardC& ACard) override;

  // Called by the glyph holder and the data link: re-fit the width and repaint.
  void ConteudoMudou();

protected:
  void Paint() override;
  void Click() override;
  void Loaded() override;
  void Padrao(TMensagem& AM) override;
  void EscalarMedidas(int AM, int AD) override;
  void Notification(TComponente* AComponente, TOperacao AOperacao) override;
  void NomeMudou(const std::string& AAntigo) override;

private:
  class TLinkBotao;
  TCor HospedeiroEfetivo(const TContextoCardC* ACard) const;
  int EstadoNoCard(const TContextoCardC* ACard) const;
  void PintarPara(TCanvas& AC, const TContextoCardC* ACard);
  std::string TextoDoCampo(const std::string& ACampo, const std::string& APadrao) const;

  std::string FTexto;
  TEstiloBotaoC FEstilo = ebSecundario;
  std::optional<TEstiloBotaoC> FEstiloMarcado;
  TCor FCorAcento = clDefault, FCorFundo = clDefault, FCorBorda = clDefault, FCorFundoHospedeiro = clDefault;
  int FRaioCanto = -1;
  int FElevacao = 0;
  bool FBordaTracejada = false;
  TFonteTemaC FFonteBotao;
  bool FAutoLargura = false;
  // Initialised with this, so glyph changes reach ConteudoMudou.
  TGlifoBotaoC FGlifo{this};
  std::string FSubtexto, FContador, FAtalho;
  TCor FCorContador = clDefault;
  TPosicaoAtalhoC FPosicaoAtalho = paDepoisDoTexto;
  bool FQuebrarTexto = false;
  // -1 keeps the paint routine's default padding.
  int FRecuoLateral = -1, FRecuoDireito = -1;
  int FMargemToque = 0;
  // 0 means the button does not toggle.
  int FGroupIndex = 0;
  bool FDown = false;
  bool FAllowAllUp = false;
  // Reset explicitly in the destructor after Destruindo_, so that data callbacks during teardown
  // are ignored.
  std::unique_ptr<TLinkBotao> FLink;
  std::string FCampoTexto, FCampoContador;
};

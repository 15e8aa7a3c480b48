// Vardeon.Controles.ListaCards: a scrolling list of uniform cards, one per item, painted from a single template card
// whose child controls are bound to each card before it is painted.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <set>

#include "controles/base/Sombra.h"
#include "controles/desenho/ListaIcones.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/CacheImagens.h"
#include "controles/lista/EstadoPorChave.h"
#include "controles/lista/HospedeiroCards.h"
#include "controles/lista/ItensCard.h"
#include "controles/lista/ListaDeCardsAncestral.h"
#include "controles/lista/PainelCard.h"
#include "plataforma/dados/FonteDados.h"

enum TModoSelecaoC { msNenhuma, msUnica, msMultipla };
enum TPresetCardsC { prLivre, prLista, prGrade, prResumo };

class TListaCardsC : public TListaDeCardsAncestralC, private TItensCardC::TDono, private TAssinanteIconesC {
public:
  explicit TListaCardsC(TComponente* ADono);
  ~TListaCardsC() override;
  std::string NomeDaClasse() const override { return "TListaCardsC"; }

  // ---- Items and template -----------------------------------------------------------------
  TItensCardC& Itens() { return FItens; }
  // The template card; controls for the cards are placed in it (a control given the list as
  // its parent is moved into it).
  TPainelCardC* Modelo() const { return FModelo; }

  // ---- Data-source mode ----------------------------------------------------------------------
  // With a data source whose data set exists, the cards are its records (card i is record
  // i + 1) and their data comes from the named fields; without one, from Itens.
  TFonteDados* DataSource() const { return FLigacao.DataSource(); }
  void SetDataSource(TFonteDados* AV);
  bool ModoDados() const { return FLigacao.DataSet() != nullptr; }
  const std::string& CampoTexto() const { return FCampoTexto; }
  void SetCampoTexto(const std::string& AV) { DefinirCampo(FCampoTexto, AV); }
  const std::string& CampoSubtexto() const { return FCampoSubtexto; }
  void SetCampoSubtexto(const std::string& AV) { DefinirCampo(FCampoSubtexto, AV); }
  const std::string& CampoDetalhe() const { return FCampoDetalhe; }
  void SetCampoDetalhe(const std::string& AV) { DefinirCampo(FCampoDetalhe, AV); }
  const std::string& CampoChave() const { return FCampoChave; }
  void SetCampoChave(const std::string& AV);
  const std::string& CampoValor() const { return FCampoValor; }
  void SetCampoValor(const std::string& AV) { DefinirCampo(FCampoValor, AV); }
  const std::string& CampoCor() const { return FCampoCor; }
  void SetCampoCor(const std::string& AV) { DefinirCampo(FCampoCor, AV); }
  const std::string& CampoCorFundo() const { return FCampoCorFundo; }
  void SetCampoCorFundo(const std::string& AV) { DefinirCampo(FCampoCorFundo, AV); }
  const std::string& CampoCorBorda() const { return FCampoCorBorda; }
  void SetCampoCorBorda(const std::string& AV) { DefinirCampo(FCampoCorBorda, AV); }
  const std::string& CampoSombra() const { return FCampoSombra; }
  void SetCampoSombra(const std::string& AV) { DefinirCampo(FCampoSombra, AV); }
  const std::string& CampoHabilitado() const { return FCampoHabilitado; }
  void SetCampoHabilitado(const std::string& AV) { DefinirCampo(FCampoHabilitado, AV); }
  const std::string& CampoMarcado() const { return FCampoMarcado; }
  void SetCampoMarcado(const std::string& AV) { DefinirCampo(FCampoMarcado, AV); }
  // The marks remembered when the data set has no mark field ("k:" + key, or "i:" + index).
  const TEstadoPorChaveC<bool>& MarcasGuardadas() const { return FMarcasGuardadas; }

  // ---- Look ----------------------------------------------------------------------------------
  TPresetCardsC Preset() const { return FPreset; }
  void SetPreset(TPresetCardsC AV);
  int ElevacaoCard() const { return FElevacaoCard; }
  void SetElevacaoCard(int AV);
  TSombraC& SombraCard() { return FSombraCard; }
  TSombraC& SombraRealce() { return FSombraRealce; }
  bool BordaCard() const { return FBordaCard; }
  void SetBordaCard(bool AV);
  TCor CorBordaCard() const { return FCorBordaCard; }
  void SetCorBordaCard(TCor AV);
  TCor CorCardRealcado() const { return FCorCardRealcado; }
  void SetCorCardRealcado(TCor AV);
  bool MostrarBarraCor() const { return FMostrarBarraCor; }
  void SetMostrarBarraCor(bool AV);
  bool BarraNaBorda() const { return FBarraNaBorda; }
  void SetBarraNaBorda(bool AV);
  bool ConteudoDentroDaBorda() const { return FConteudoDentroDaBorda; }
  void SetConteudoDentroDaBorda(bool AV);
  bool RealcarCorrente() const { return FRealcarCorrente; }
  void SetRealcarCorrente(bool AV);
  bool HaloNoCorrente() const { return FHaloNoCorrente; }
  void SetHaloNoCorrente(bool AV);
  bool IndicadorRolagem() const { return FIndicadorRolagem; }
  void SetIndicadorRolagem(bool AV);
  bool MostrarMarcador() const { return FMostrarMarcador; }
  void SetMostrarMarcador(bool AV);
  bool ReordenarPorArraste() const { return FReordenarPorArraste; }
  void SetReordenarPorArraste(bool AV);
  bool AlturaPeloConteudo() const { return FAlturaPeloConteudo; }
  void SetAlturaPeloConteudo(bool AV);
  int AlturaMaximaConteudo() const { return FAlturaMaximaConteudo; }
  void SetAlturaMaximaConteudo(int AV);
  // The thumbnails of the cards' keys (not owned; freeing it clears the reference).
  TCacheImagensC* Imagens() const { return FImagens; }
  void SetImagens(TCacheImagensC* AV);
  bool MostrarImagem() const { return FMostrarImagem; }
  void SetMostrarImagem(bool AV);
  int LadoImagem() const { return FLadoImagem; }
  void SetLadoImagem(int AV);
  bool PermitirTrocarImagem() const { return FPermitirTrocarImagem; }
  void SetPermitirTrocarImagem(bool AV) { FPermitirTrocarImagem = AV; }
  int EspacoAcessorio() const { return FEspacoAcessorio; }
  void SetEspacoAcessorio(int AV);
  // The pictures the items' IndiceIcone points into (not owned; freeing it clears the
  // reference). A card whose index has a picture shows it where the line icon would go.
  TListaIconesC* ListaIcones() const { return FListaIcones; }
  void SetListaIcones(TListaIconesC* AV);
  TFonteTemaC& FonteTexto() { return FFonteTexto; }
  TFonteTemaC& FonteSubtexto() { return FFonteSubtexto; }
  TFonteTemaC& FonteDetalhe() { return FFonteDetalhe; }
  // Receives the printable characters typed while the list has the focus.
  TControleComJanela* BuscaAoDigitar() const { return FBuscaAoDigitar; }
  void SetBuscaAoDigitar(TControleComJanela* AV);

  // ---- Selection ------------------------------------------------------------------------------
  TModoSelecaoC Selecao() const { return FSelecao; }
  void SetSelecao(TModoSelecaoC AV);
  int LimiteSelecao() const { return FLimiteSelecao; }
  void SetLimiteSelecao(int AV) { FLimiteSelecao = std::max(0, AV); }
  bool SelecionarPrimeiroAoAbrir() const { return FSelecionarPrimeiroAoAbrir; }
  void SetSelecionarPrimeiroAoAbrir(bool AV) { FSelecionarPrimeiroAoAbrir = AV; }
  bool EstaMarcado(int AIndice) const;
  void Marcar(int AIndice, bool AValor);
  void AlternarMarca(int AIndice);
  void DesmarcarTodos();
  int QuantidadeMarcada() const;
  std::vector<int> Marcados() const;
  std::vector<std::string> ChavesMarcadas() const;
  int IndiceSelecionado() const;

  // ---- Focus and hover -----------------------------------------------------------------------
  int IndiceFoco() const { return FIndiceFoco; }
  // Ignores values equal to the current one, below -1 or beyond the last card; otherwise
  // stores it, scrolls the card into view and repaints.
  void SetIndiceFoco(int AV);
  int IndiceSobMouse() const { return FIndiceSobMouse; }
  // The mouse is over the hovered card's image box and the image may be swapped there: that
  // card's image shows the camera over a dark veil.
  bool ImagemSobMouse() const { return FImagemSobMouse; }
  // The data set's record number - 1; always -1 in memory mode.
  int IndiceCorrente() const;
  // While cards are painted, the record that was current when painting began.
  int IndiceCorrenteEstavel() const { return FPintando ? FCorrenteEstavel : IndiceCorrente(); }
  bool FocarPorIndice(int AIndice);
  bool FocarPorChave(const std::string& AChave);
  bool FocarPorObjeto(const void* AObjeto);

  // ---- Queries -------------------------------------------------------------------------------
  int Quantidade() const;
  // jaPosicionado: the caller says the data set stands on the card's record.
  TDadosCardC DadosDe(int AIndice, bool AJaPosicionado = false) const;
  std::string ChaveDe(int AIndice) const;
  int IndiceDeChave(const std::string& AChave) const;
  int IndiceDeObjeto(const void* AObjeto) const;
  void* ObjetoDe(int AIndice) const;

  // ---- Geometry --------------------------------------------------------------------------------
  // Card rectangle in content coordinates (client coordinates subtract PosicaoRolagem).
  TRetangulo RetanguloDoCard(int AIndice) const { return RetanguloDoItem(AIndice); }
  int AlturaDoConteudo() const { return AlturaConteudo(); }
  // Index of the card at a content point; -1 in gaps and outside.
  int CardNoPonto(TPonto AConteudo) const { return ItemNoPonto(AConteudo); }
  void SetPosicaoRolagem(int AV) { RolarPara(AV); }
  TPonto PontoNoCard(int AIndice, int AX, int AYConteudo) const;
  TRetangulo RetanguloAcessorio(const TRetangulo& ARCard, int ALargura) const;
  TRetangulo RetanguloAcessorio(int AIndice, int ALargura) const;
  TRetangulo RetanguloImagem(const TRetangulo& ARCard) const;
  TRetangulo RetanguloImagem(int AIndice) const;
  int LadoMiniatura() const;
  // Keys whose thumbnails painting missed, asked of the cache once painting is over.
  const std::set<std::string>& ChavesPendentes() const { return FChavesPendentes; }
  // Recomputes the geometry and repaints.
  void Recarregar();
  void RolarParaOFim() override;
  int QuantidadeDeItens() const override { return Quantidade(); }

  // ---- Events ----------------------------------------------------------------------------------
  using TEventoDesenhoCard =
      std::function<void(TListaCardsC*, TCanvas&, const TRetangulo&, const TDadosCardC&, bool& ATratado)>;
  // Before the template card is painted for a card: bind its controls to the card's data.
  std::function<void(TListaCardsC* ASender, int AIndice, const TDadosCardC& ADados)> OnPrepararCard;
  TEventoDesenhoCard OnDesenharCard;
  TEventoDesenhoCard OnComplementarCard;
  std::function<void(TListaCardsC* ASender, int AIndice)> OnCardClick;
  std::function<void(TListaCardsC* ASender, int AIndice, int AX, int AY, bool& ATratado)> OnCardClickXY;
  std::function<void(TListaCardsC* ASender, int AIndice)> OnCardDuploClique;
  std::function<void(TListaCardsC* ASender, int AIndice)> OnCorrenteMudou;
  std::function<void(TListaCardsC* ASender)> OnSelecaoMudou;
  std::function<void(TListaCardsC* ASender, int AIndice, bool& APode)> OnPodeMarcar;
  std::function<void(TListaCardsC* ASender, int AIndice, bool& APode)> OnTemPegador;
  std::function<void(TListaCardsC* ASender, int AIndice, const TRetangulo& ARCard, TRetangulo& AR)> OnRetanguloImagem;
  // A drag by the handle ended on another place: the owner moves its data (the list does not).
  std::function<void(TListaCardsC* ASender, int ADeIndice, int AParaIndice)> OnReordenar;
  // A card is being dragged by its handle or carried out of the list.
  bool ArrastandoCard() const { return Reordenando() || Levantando(); }

  // ---- Reordering --------------------------------------------------------------------------------
  // On the handle: reordering on, the point on card `indice`, that card has a handle, and the
  // point within S(38) of the card's left edge.
  bool PegadorEmPonto(int AX, int AYConteudo, int& AIndice) override;
  int RaioItem() const override { return RaioEfetivo(); }
  void Reordenou(int ADe, int APara) override;
  void ClicarSemArrastar(TBotaoMouse ABotao, TShiftState AShift, int AYConteudo, int AX) override {
    ClicarEm(ABotao, AShift, AYConteudo, AX);
  }

  // ---- Card-bound controls' queries ------------------------------------------------------------
  int ContextoRaioDoCard() const override;
  bool CardRealcado(int AIndice) const override;
  int IndiceCorrenteDoCard() const override { return IndiceCorrente(); }
  int IndiceFocoDoCard() const override { return FIndiceFoco; }
  std::string ChaveDoCard(int AIndice) const override { return ChaveDe(AIndice); }
  TCor CorInteriorDoCardCorrente() const override;
  TCor CorInteriorCardCorrente() const { return CorInteriorDoCardCorrente(); }

  // Card colours for a card's data: accent, interior and border.
  struct TCoresCard {
    TCor Acento, Interior, Borda;
    bool Realcado;
  };
  TCoresCard CoresDoCard(const TDadosCardC& AD) const;
  // Prepares the template for a card (OnPrepararCard); `card` is the card when the template is
  // bound to it (a replica), none when it is prepared live.
  void PrepararCard(int AIndice, const TDadosCardC& ADados, const TContextoCardC* ACard = nullptr);
  // The card as its template's controls see it in a replica.
  TContextoCardC ContextoDoCard(int AIndice, const TDadosCardC& AD);

  // ---- The real panel over the current card -------------------------------------------------
  // The card the template covers as a live panel; -1 while hidden.
  int IndiceDoPainel() const { return FIndiceDoPainel; }
  // Moves the template onto the current card, shows or hides it.
  void PosicionarPainel();
  void EsconderModelo();
  void SoltarFocoDoModelo();
  void RestaurarFocoDoModelo();
  // What the real panel asks of its list (coordinates in the list's client area).
  void PintarPainelReal(TCanvas& AC, const TRetangulo& ARPainel);
  // A press in a child window of the real panel: the host hears that its card was clicked.
  void AvisarHospedeiroDoPainel();
  void HoverDoPainel(TShiftState AS, int AX, int AY);
  // A left press on the real panel: when it lies on its card's handle the list takes the
  // pointer and the press, as if the press were its own (a reorder drag); false otherwise.
  bool PressaoNoPegador(TShiftState AS, int AX, int AY);
  void CliqueDoPainel(int AX, int AY);
  void DuploCliqueDoPainel();
  // A release over a child of the real panel, which has handled it already: when the child
  // does not answer for clicks at that point, it is a click on the card.
  void CliqueEmFilhoDoPainel(TControle* AFilho, int AX, int AY);
  // Tab from the last focusable child of the real panel (Shift+Tab from the first) moves to
  // the next (previous) card and focuses its first (last) child; false when there is none.
  bool TabParaCardVizinho(bool AParaTras);
  // A child joined the template at run time: the cards are replicas from now on, and the
  // live panel goes onto the current card.
  void ModeloGanhouFilho();

  void ProcessarMensagem(TMensagem& AM) override;

protected:
  void InserirControle(TControle* AC) override;
  void Resize() override;
  void Notification(TComponente* AC, TOperacao AOp) override;
  void Loaded() override;
  void GeometriaMudou() override { Recarregar(); }
  bool EstaVazio() const override { return Quantidade() == 0; }
  std::string TextoVazioPadrao() const override { return "Nenhum item"; }
  void DesenharConteudo(TCanvas& AC, const TRetangulo& AFaixa) override;
  void DesenharSobre(TCanvas& AC, const TRetangulo& AR) override;
  void DesenharFiguraVazio(TCanvas& AC, int ACentroX, int ALado, int ACentroY) override;
  std::unique_ptr<TBitmap32> RetratoDoItem(int AIndice) override;
  int ItemEmPonto(int AX, int AYConteudo) const override { return CardNoPonto({AX, AYConteudo}); }
  void ClicarEm(TBotaoMouse ABotao, TShiftState AShift, int AYConteudo, int AX) override;
  void PassarMouse(TShiftState AShift, int AX, int AYConteudo) override;
  void MouseSaiu() override;
  // Whether the point (client x, content y) lies in card i's image box as it is painted.
  bool PontoNaImagem(int AIndice, int AX, int AYConteudo);
  void DuploClique() override;
  void TeclaConteudo(std::uint32_t& ATecla, TShiftState AShift) override;
  void PosicaoMudou() override { PosicionarPainel(); }
  void RolagemAtivaMudou() override { PosicionarPainel(); }
  void EstadoDeArrasteMudou() override { PosicionarPainel(); }
  void EscalarMedidas(int AM, int AD) override;

private:
  void ItensMudaram() override;
  void ListaIconesMudou(TListaIconesC*) override { Invalidate(); }
  // Whether the card has a line icon or a picture of the icon list.
  bool TemIcone(const TDadosCardC& AD) const;
  // The picture of the icon list for a box of side ALado, or none.
  const motor::TPixels* PixelsDoIcone(const TDadosCardC& AD, int ALado, motor::TPixels& AEncaixada) const;
  void DesenharIconeDoCard(TCanvas& AC, const TDadosCardC& AD, const TRetangulo& ACaixa, TCor ACor);
  void PintarCard(TCanvas& AC, int AIndice);
  void PintarBase(TCanvas& AC, const TRetangulo& AR, const TDadosCardC& AD);
  void PintarBarraCor(TCanvas& AC, const TRetangulo& AR, const TDadosCardC& AD, bool ARealcado);
  void PintarExtras(TCanvas& AC, const TRetangulo& AR, const TDadosCardC& AD);
  void PintarConteudoEmbutido(TCanvas& AC, const TRetangulo& AR, const TDadosCardC& AD);
  void PintarReplica(TCanvas& AC, const TRetangulo& AR, int AIndice, const TDadosCardC& AD);
  void TrazerParaVista(int AIndice);
  int RaioEfetivo() const;
  bool TemPegador(int AIndice);
  void AplicarMarca(int AIndice, bool AValor);
  void AvisarCorrente();
  void AvisoCorrenteChegou();
  void SeguirAlturaDoConteudo();
  // The card again after an event that may have changed the list: by its key, or the same
  // index while the count is unchanged; -1 when it is gone.
  int ReencontrarCard(int AIndice, const std::string& AChave, int AQuantidade) const;
  // The visible, enabled template child under a card-relative point (nested), or none.
  TControle* FilhoNoPonto(TPonto ANoCard) const;
  bool FilhoInterativo(TControle* AFilho, TPonto ANoCard) const;
  TPonto PontoNoFilho(const TControle* AFilho, TPonto ANoCard) const;
  void EntregarClique(TControle* AFilho, TPonto ANoCard);
  // The card click of ClicarEm; AEntregarAoFilho false when the child under the point
  // received the press and release itself (a child of the live panel).
  void ClicarNoCard(int AYConteudo, int AX, bool AEntregarAoFilho);
  void FontesPadrao();
  void ImagensPendentesChegaram();
  // ---- Data-source mode ----
  class TLigacaoListaC : public TLigacaoDados {
  public:
    explicit TLigacaoListaC(TListaCardsC& ALista) : FLista(ALista) {}

  protected:
    void ActiveChanged(bool) override { FLista.DadosMudaram(); }
    void DataSetChanged() override { FLista.DadosMudaram(); }
    void RecordChanged() override { FLista.DadosMudaram(); }
    void DataSetScrolled(int) override { FLista.DadosMudaram(); }

  private:
    TListaCardsC& FLista;
  };
  struct TAssinaturaDados {
    bool ComDados = false;
    int Registro = 0, Quantidade = 0;
    bool operator==(const TAssinaturaDados&) const = default;
  };
  TAssinaturaDados AssinaturaAtual() const;
  void DadosMudaram();
  void DefinirCampo(std::string& ACampo, const std::string& AV);
  TDadosCardC DadosDoRegistro(int AIndice) const;
  std::string ChaveDoRegistro(int AIndice) const;
  const std::vector<std::string>& ChavesPorIndice() const;
  std::string ChaveDeMarca(int AIndice) const;
  bool MarcasPorIndice() const { return FCampoChave.empty() || !ModoDados(); }
  // The mark field when the list keeps marks in the records, else none.
  TCampo* CampoDeMarca() const;
  void GravarMarcaNoRegistro(int AIndice, bool AValor);
  void MoverDadosPara(int AIndice);
  void AplicarPrimeiroAoAbrir();
  IHospedeiroCardsC* Hospedeiro() const;
  bool DoMouseWheel(TShiftState AShift, int ADelta, TPonto APontoTela) override;
  void EsquecerPendentes();

  TItensCardC FItens;
  TPainelCardC* FModelo = nullptr;
  TPresetCardsC FPreset = prLivre;
  int FElevacaoCard = 0;
  TSombraC FSombraCard, FSombraRealce;
  bool FBordaCard = true;
  TCor FCorBordaCard = clDefault;
  TCor FCorCardRealcado = clDefault;
  bool FMostrarBarraCor = false;
  bool FBarraNaBorda = false;
  bool FConteudoDentroDaBorda = false;
  bool FRealcarCorrente = false;
  bool FHaloNoCorrente = false;
  bool FIndicadorRolagem = false;
  bool FMostrarMarcador = true;
  bool FReordenarPorArraste = false;
  bool FAlturaPeloConteudo = false;
  int FAlturaMaximaConteudo = 0;
  bool FAjustandoAltura = false;
  bool FMostrarImagem = false;
  int FLadoImagem = 0;
  bool FPermitirTrocarImagem = false;
  int FEspacoAcessorio = 0;
  TFonteTemaC FFonteTexto, FFonteSubtexto, FFonteDetalhe;
  TControleComJanela* FBuscaAoDigitar = nullptr;
  TModoSelecaoC FSelecao = msUnica;
  int FLimiteSelecao = 0;
  bool FSelecionarPrimeiroAoAbrir = false;
  bool FPrimeiroSelecionado = false;
  int FIndiceFoco = -1;
  int FIndiceSobMouse = -1;
  bool FImagemSobMouse = false;
  int FIndicePreparado = -1;
  TLigacaoListaC FLigacao{*this};
  std::string FCampoTexto, FCampoSubtexto, FCampoDetalhe, FCampoChave, FCampoValor, FCampoCor, FCampoCorFundo,
      FCampoCorBorda, FCampoSombra, FCampoHabilitado, FCampoMarcado;
  TEstadoPorChaveC<bool> FMarcasGuardadas;
  // Held while the list moves or edits the data set itself: its own link does not react.
  int FTravaDados = 0;
  TAssinaturaDados FAssinatura;
  mutable std::vector<std::string> FChavesPorIndice;
  mutable bool FChavesValidas = false;
  bool FPintando = false;
  int FCorrenteEstavel = -1;
  TCacheImagensC* FImagens = nullptr;
  TListaIconesC* FListaIcones = nullptr;
  std::set<std::string> FChavesPendentes;
  TPostagemUnica FImagensPendentes{CM_IMAGENSPENDENTES};
  TPostagemUnica FAvisoCorrente{CM_AVISOCORRENTE};
  TPostagemUnica FMostrarPendente{CM_MOSTRARPAINEL};
  // Raised while the list follows a change of its data set: a hidden panel then shows later.
  bool FPosicionandoPorDados = false;
  int FIndiceDoPainel = -1;
  TControleComJanela* FFocoAntesDeEsconder = nullptr;
  int FIndiceAoEsconder = -1;
  int FUltimoAvisado = -2;
  std::string FUltimaChaveAvisada;
};

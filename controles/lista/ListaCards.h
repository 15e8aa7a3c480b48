// Vardeon.Controles.ListaCards: a scrolling list of uniform cards, one per item, painted from a single template card
// whose child controls are bound to each card before it is painted.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <set>

#include "controles/base/Sombra.h"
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

// FIXME: not built yet: the image-swap hover.
class TListaCardsC : public TListaDeCardsAncestralC, private TItensCardC::TDono {
public:
  explicit TListaCardsC(TComponente* dono);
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
  void SetDataSource(TFonteDados* v);
  bool ModoDados() const { return FLigacao.DataSet() != nullptr; }
  const std::string& CampoTexto() const { return FCampoTexto; }
  void SetCampoTexto(const std::string& v) { DefinirCampo(FCampoTexto, v); }
  const std::string& CampoSubtexto() const { return FCampoSubtexto; }
  void SetCampoSubtexto(const std::string& v) { DefinirCampo(FCampoSubtexto, v); }
  const std::string& CampoDetalhe() const { return FCampoDetalhe; }
  void SetCampoDetalhe(const std::string& v) { DefinirCampo(FCampoDetalhe, v); }
  const std::string& CampoChave() const { return FCampoChave; }
  void SetCampoChave(const std::string& v);
  const std::string& CampoValor() const { return FCampoValor; }
  void SetCampoValor(const std::string& v) { DefinirCampo(FCampoValor, v); }
  const std::string& CampoCor() const { return FCampoCor; }
  void SetCampoCor(const std::string& v) { DefinirCampo(FCampoCor, v); }
  const std::string& CampoCorFundo() const { return FCampoCorFundo; }
  void SetCampoCorFundo(const std::string& v) { DefinirCampo(FCampoCorFundo, v); }
  const std::string& CampoCorBorda() const { return FCampoCorBorda; }
  void SetCampoCorBorda(const std::string& v) { DefinirCampo(FCampoCorBorda, v); }
  const std::string& CampoSombra() const { return FCampoSombra; }
  void SetCampoSombra(const std::string& v) { DefinirCampo(FCampoSombra, v); }
  const std::string& CampoHabilitado() const { return FCampoHabilitado; }
  void SetCampoHabilitado(const std::string& v) { DefinirCampo(FCampoHabilitado, v); }
  const std::string& CampoMarcado() const { return FCampoMarcado; }
  void SetCampoMarcado(const std::string& v) { DefinirCampo(FCampoMarcado, v); }
  // The marks remembered when the data set has no mark field ("k:" + key, or "i:" + index).
  const TEstadoPorChaveC<bool>& MarcasGuardadas() const { return FMarcasGuardadas; }

  // ---- Look ----------------------------------------------------------------------------------
  TPresetCardsC Preset() const { return FPreset; }
  void SetPreset(TPresetCardsC v);
  int ElevacaoCard() const { return FElevacaoCard; }
  void SetElevacaoCard(int v);
  TSombraC& SombraCard() { return FSombraCard; }
  TSombraC& SombraRealce() { return FSombraRealce; }
  bool BordaCard() const { return FBordaCard; }
  void SetBordaCard(bool v);
  TCor CorBordaCard() const { return FCorBordaCard; }
  void SetCorBordaCard(TCor v);
  TCor CorCardRealcado() const { return FCorCardRealcado; }
  void SetCorCardRealcado(TCor v);
  bool MostrarBarraCor() const { return FMostrarBarraCor; }
  void SetMostrarBarraCor(bool v);
  bool BarraNaBorda() const { return FBarraNaBorda; }
  void SetBarraNaBorda(bool v);
  bool ConteudoDentroDaBorda() const { return FConteudoDentroDaBorda; }
  void SetConteudoDentroDaBorda(bool v);
  bool RealcarCorrente() const { return FRealcarCorrente; }
  void SetRealcarCorrente(bool v);
  bool HaloNoCorrente() const { return FHaloNoCorrente; }
  void SetHaloNoCorrente(bool v);
  bool IndicadorRolagem() const { return FIndicadorRolagem; }
  void SetIndicadorRolagem(bool v);
  bool MostrarMarcador() const { return FMostrarMarcador; }
  void SetMostrarMarcador(bool v);
  bool ReordenarPorArraste() const { return FReordenarPorArraste; }
  void SetReordenarPorArraste(bool v);
  bool AlturaPeloConteudo() const { return FAlturaPeloConteudo; }
  void SetAlturaPeloConteudo(bool v);
  int AlturaMaximaConteudo() const { return FAlturaMaximaConteudo; }
  void SetAlturaMaximaConteudo(int v);
  // The thumbnails of the cards' keys (not owned; freeing it clears the reference).
  TCacheImagensC* Imagens() const { return FImagens; }
  void SetImagens(TCacheImagensC* v);
  bool MostrarImagem() const { return FMostrarImagem; }
  void SetMostrarImagem(bool v);
  int LadoImagem() const { return FLadoImagem; }
  void SetLadoImagem(int v);
  bool PermitirTrocarImagem() const { return FPermitirTrocarImagem; }
  void SetPermitirTrocarImagem(bool v) { FPermitirTrocarImagem = v; }
  int EspacoAcessorio() const { return FEspacoAcessorio; }
  void SetEspacoAcessorio(int v);
  TFonteTemaC& FonteTexto() { return FFonteTexto; }
  TFonteTemaC& FonteSubtexto() { return FFonteSubtexto; }
  TFonteTemaC& FonteDetalhe() { return FFonteDetalhe; }
  // Receives the printable characters typed while the list has the focus.
  TControleComJanela* BuscaAoDigitar() const { return FBuscaAoDigitar; }
  void SetBuscaAoDigitar(TControleComJanela* v);

  // ---- Selection ------------------------------------------------------------------------------
  TModoSelecaoC Selecao() const { return FSelecao; }
  void SetSelecao(TModoSelecaoC v);
  int LimiteSelecao() const { return FLimiteSelecao; }
  void SetLimiteSelecao(int v) { FLimiteSelecao = std::max(0, v); }
  bool SelecionarPrimeiroAoAbrir() const { return FSelecionarPrimeiroAoAbrir; }
  void SetSelecionarPrimeiroAoAbrir(bool v) { FSelecionarPrimeiroAoAbrir = v; }
  bool EstaMarcado(int indice) const;
  void Marcar(int indice, bool valor);
  void AlternarMarca(int indice);
  void DesmarcarTodos();
  int QuantidadeMarcada() const;
  std::vector<int> Marcados() const;
  std::vector<std::string> ChavesMarcadas() const;
  int IndiceSelecionado() const;

  // ---- Focus and hover -----------------------------------------------------------------------
  int IndiceFoco() const { return FIndiceFoco; }
  // Ignores values equal to the current one, below -1 or beyond the last card; otherwise
  // stores it, scrolls the card into view and repaints.
  void SetIndiceFoco(int v);
  int IndiceSobMouse() const { return FIndiceSobMouse; }
  // The mouse is over the hovered card's image box and the image may be swapped there: that
  // card's image shows the camera over a dark veil.
  bool ImagemSobMouse() const { return FImagemSobMouse; }
  // The data set's record number - 1; always -1 in memory mode.
  int IndiceCorrente() const;
  // While cards are painted, the record that was current when painting began.
  int IndiceCorrenteEstavel() const { return FPintando ? FCorrenteEstavel : IndiceCorrente(); }
  bool FocarPorIndice(int indice);
  bool FocarPorChave(const std::string& chave);
  bool FocarPorObjeto(const void* objeto);

  // ---- Queries -------------------------------------------------------------------------------
  int Quantidade() const;
  // jaPosicionado: the caller says the data set stands on the card's record.
  TDadosCardC DadosDe(int indice, bool jaPosicionado = false) const;
  std::string ChaveDe(int indice) const;
  int IndiceDeChave(const std::string& chave) const;
  int IndiceDeObjeto(const void* objeto) const;
  void* ObjetoDe(int indice) const;

  // ---- Geometry --------------------------------------------------------------------------------
  // Card rectangle in content coordinates (client coordinates subtract PosicaoRolagem).
  TRetangulo RetanguloDoCard(int indice) const { return RetanguloDoItem(indice); }
  int AlturaDoConteudo() const { return AlturaConteudo(); }
  // Index of the card at a content point; -1 in gaps and outside.
  int CardNoPonto(TPonto conteudo) const { return ItemNoPonto(conteudo); }
  void SetPosicaoRolagem(int v) { RolarPara(v); }
  TPonto PontoNoCard(int indice, int x, int yConteudo) const;
  TRetangulo RetanguloAcessorio(const TRetangulo& rCard, int largura) const;
  TRetangulo RetanguloAcessorio(int indice, int largura) const;
  TRetangulo RetanguloImagem(const TRetangulo& rCard) const;
  TRetangulo RetanguloImagem(int indice) const;
  int LadoMiniatura() const;
  // Keys whose thumbnails painting missed, asked of the cache once painting is over.
  const std::set<std::string>& ChavesPendentes() const { return FChavesPendentes; }
  // Recomputes the geometry and repaints.
  void Recarregar();
  void RolarParaOFim() override;
  int QuantidadeDeItens() const override { return Quantidade(); }

  // ---- Events ----------------------------------------------------------------------------------
  using TEventoDesenhoCard =
      std::function<void(TListaCardsC*, TCanvas&, const TRetangulo&, const TDadosCardC&, bool& tratado)>;
  // Before the template card is painted for a card: bind its controls to the card's data.
  std::function<void(TListaCardsC* sender, int indice, const TDadosCardC& dados)> OnPrepararCard;
  TEventoDesenhoCard OnDesenharCard;
  TEventoDesenhoCard OnComplementarCard;
  std::function<void(TListaCardsC* sender, int indice)> OnCardClick;
  std::function<void(TListaCardsC* sender, int indice, int x, int y, bool& tratado)> OnCardClickXY;
  std::function<void(TListaCardsC* sender, int indice)> OnCardDuploClique;
  std::function<void(TListaCardsC* sender, int indice)> OnCorrenteMudou;
  std::function<void(TListaCardsC* sender)> OnSelecaoMudou;
  std::function<void(TListaCardsC* sender, int indice, bool& pode)> OnPodeMarcar;
  std::function<void(TListaCardsC* sender, int indice, bool& pode)> OnTemPegador;
  std::function<void(TListaCardsC* sender, int indice, const TRetangulo& rCard, TRetangulo& r)> OnRetanguloImagem;
  // A drag by the handle ended on another place: the owner moves its data (the list does not).
  std::function<void(TListaCardsC* sender, int deIndice, int paraIndice)> OnReordenar;
  // A card is being dragged by its handle or carried out of the list.
  bool ArrastandoCard() const { return Reordenando() || Levantando(); }

  // ---- Reordering --------------------------------------------------------------------------------
  // On the handle: reordering on, the point on card `indice`, that card has a handle, and the
  // point within S(38) of the card's left edge.
  bool PegadorEmPonto(int x, int yConteudo, int& indice) override;
  int RaioItem() const override { return RaioEfetivo(); }
  void Reordenou(int de, int para) override;
  void ClicarSemArrastar(TBotaoMouse botao, TShiftState shift, int yConteudo, int x) override {
    ClicarEm(botao, shift, yConteudo, x);
  }

  // ---- Card-bound controls' queries ------------------------------------------------------------
  int ContextoRaioDoCard() const override;
  bool CardRealcado(int indice) const override;
  int IndiceCorrenteDoCard() const override { return IndiceCorrente(); }
  int IndiceFocoDoCard() const override { return FIndiceFoco; }
  std::string ChaveDoCard(int indice) const override { return ChaveDe(indice); }
  TCor CorInteriorDoCardCorrente() const override;
  TCor CorInteriorCardCorrente() const { return CorInteriorDoCardCorrente(); }

  // Card colours for a card's data: accent, interior and border.
  struct TCoresCard {
    TCor Acento, Interior, Borda;
    bool Realcado;
  };
  TCoresCard CoresDoCard(const TDadosCardC& d) const;
  // Prepares the template for a card (OnPrepararCard); `card` is the card when the template is
  // bound to it (a replica), none when it is prepared live.
  void PrepararCard(int indice, const TDadosCardC& dados, const TContextoCardC* card = nullptr);
  // The card as its template's controls see it in a replica.
  TContextoCardC ContextoDoCard(int indice, const TDadosCardC& d);

  // ---- The real panel over the current card -------------------------------------------------
  // The card the template covers as a live panel; -1 while hidden.
  int IndiceDoPainel() const { return FIndiceDoPainel; }
  // Moves the template onto the current card, shows or hides it.
  void PosicionarPainel();
  void EsconderModelo();
  void SoltarFocoDoModelo();
  void RestaurarFocoDoModelo();
  // What the real panel asks of its list (coordinates in the list's client area).
  void PintarPainelReal(TCanvas& c, const TRetangulo& rPainel);
  // A press in a child window of the real panel: the host hears that its card was clicked.
  void AvisarHospedeiroDoPainel();
  void HoverDoPainel(TShiftState s, int x, int y);
  void CliqueDoPainel(int x, int y);
  void DuploCliqueDoPainel();
  // A release over a child of the real panel, which has handled it already: when the child
  // does not answer for clicks at that point, it is a click on the card.
  void CliqueEmFilhoDoPainel(TControle* filho, int x, int y);
  // Tab from the last focusable child of the real panel (Shift+Tab from the first) moves to
  // the next (previous) card and focuses its first (last) child; false when there is none.
  bool TabParaCardVizinho(bool paraTras);

  void ProcessarMensagem(TMensagem& m) override;

protected:
  void InserirControle(TControle* c) override;
  void Resize() override;
  void Notification(TComponente* c, TOperacao op) override;
  void Loaded() override;
  void GeometriaMudou() override { Recarregar(); }
  bool EstaVazio() const override { return Quantidade() == 0; }
  std::string TextoVazioPadrao() const override { return "Nenhum item"; }
  void DesenharConteudo(TCanvas& c, const TRetangulo& faixa) override;
  void DesenharSobre(TCanvas& c, const TRetangulo& r) override;
  void DesenharFiguraVazio(TCanvas& c, int centroX, int lado, int centroY) override;
  std::unique_ptr<TBitmap32> RetratoDoItem(int indice) override;
  int ItemEmPonto(int x, int yConteudo) const override { return CardNoPonto({x, yConteudo}); }
  void ClicarEm(TBotaoMouse botao, TShiftState shift, int yConteudo, int x) override;
  void PassarMouse(TShiftState shift, int x, int yConteudo) override;
  void MouseSaiu() override;
  // Whether the point (client x, content y) lies in card i's image box as it is painted.
  bool PontoNaImagem(int indice, int x, int yConteudo);
  void DuploClique() override;
  void TeclaConteudo(std::uint32_t& tecla, TShiftState shift) override;
  void PosicaoMudou() override { PosicionarPainel(); }
  void RolagemAtivaMudou() override { PosicionarPainel(); }
  void EstadoDeArrasteMudou() override { PosicionarPainel(); }
  void EscalarMedidas(int M, int D) override;

private:
  void ItensMudaram() override;
  void PintarCard(TCanvas& c, int indice);
  void PintarBase(TCanvas& c, const TRetangulo& r, const TDadosCardC& d);
  void PintarBarraCor(TCanvas& c, const TRetangulo& r, const TDadosCardC& d, bool realcado);
  void PintarExtras(TCanvas& c, const TRetangulo& r, const TDadosCardC& d);
  void PintarConteudoEmbutido(TCanvas& c, const TRetangulo& r, const TDadosCardC& d);
  void PintarReplica(TCanvas& c, const TRetangulo& r, int indice, const TDadosCardC& d);
  void TrazerParaVista(int indice);
  int RaioEfetivo() const;
  bool TemPegador(int indice);
  void AplicarMarca(int indice, bool valor);
  void AvisarCorrente();
  void AvisoCorrenteChegou();
  void SeguirAlturaDoConteudo();
  // The card again after an event that may have changed the list: by its key, or the same
  // index while the count is unchanged; -1 when it is gone.
  int ReencontrarCard(int indice, const std::string& chave, int quantidade) const;
  // The visible, enabled template child under a card-relative point (nested), or none.
  TControle* FilhoNoPonto(TPonto noCard) const;
  bool FilhoInterativo(TControle* filho, TPonto noCard) const;
  TPonto PontoNoFilho(const TControle* filho, TPonto noCard) const;
  void EntregarClique(TControle* filho, TPonto noCard);
  void FontesPadrao();
  void ImagensPendentesChegaram();
  // ---- Data-source mode ----
  class TLigacaoListaC : public TLigacaoDados {
  public:
    explicit TLigacaoListaC(TListaCardsC& lista) : FLista(lista) {}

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
  void DefinirCampo(std::string& campo, const std::string& v);
  TDadosCardC DadosDoRegistro(int indice) const;
  std::string ChaveDoRegistro(int indice) const;
  const std::vector<std::string>& ChavesPorIndice() const;
  std::string ChaveDeMarca(int indice) const;
  bool MarcasPorIndice() const { return FCampoChave.empty() || !ModoDados(); }
  // The mark field when the list keeps marks in the records, else none.
  TCampo* CampoDeMarca() const;
  void GravarMarcaNoRegistro(int indice, bool valor);
  void MoverDadosPara(int indice);
  void AplicarPrimeiroAoAbrir();
  IHospedeiroCardsC* Hospedeiro() const;
  bool DoMouseWheel(TShiftState shift, int delta, TPonto pontoTela) override;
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
  std::set<std::string> FChavesPendentes;
  TPostagemUnica FImagensPendentes{CM_IMAGENSPENDENTES};
  TPostagemUnica FAvisoCorrente{CM_AVISOCORRENTE};
  TPostagemUnica FMostrarPendente{CM_MOSTRARPAINEL};
  int FIndiceDoPainel = -1;
  TControleComJanela* FFocoAntesDeEsconder = nullptr;
  int FIndiceAoEsconder = -1;
  int FUltimoAvisado = -2;
  std::string FUltimaChaveAvisada;
};

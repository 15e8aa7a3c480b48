// Vardeon.Controles.ListaCards: the card list.
#include "controles/lista/ListaCards.h"

#include "controles/lista/ControleDeCard.h"

#include <algorithm>
#include <stdexcept>

#include "controles/base/CamposDados.h"
#include "controles/base/Propriedade.h"
#include "controles/desenho/ImagemPng.h"
#include "controles/desenho/Pintura.h"
#include "plataforma/AoSair.h"
#include "plataforma/Texto.h"
#include "plataforma/janelas/Formulario.h"

using namespace VardeonLocal;

// FItens is given the list as its owner, so every item change reaches ItensMudaram. The template
// panel is created hidden, as the list's own child.
TListaCardsC::TListaCardsC(TComponente* ADono) : TListaDeCardsAncestralC(ADono), FItens(this) {
  FModelo = TComponente::Criar<TPainelCardC>(this);
  FModelo->SetVisible(false);
  // FModelo is assigned on the line before, so InserirControle can tell the template apart and
  // does not move it onto itself.
  FModelo->SetParent(this);
  SetBounds(0, 0, 400, 260);
  FontesPadrao();
  // Any change to one of the three card fonts or two shadows only repaints.
  for (TFonte* f : {static_cast<TFonte*>(&FFonteTexto), static_cast<TFonte*>(&FFonteSubtexto),
                    static_cast<TFonte*>(&FFonteDetalhe)})
    f->OnChange = [this](TFonte*) { Invalidate(); };
  for (TSombraC* s : {&FSombraCard, &FSombraRealce}) s->OnChange = [this](TSombraC*) { Invalidate(); };
}

TListaCardsC::~TListaCardsC() {
  // Each component the list subscribed to or asked for notices is released before destruction, so
  // none of them keeps a reference to this list.
  if (FImagens) {
    FImagens->Desassinar(this);
    FImagens->RemoverNotificacao(this);
  }
  if (FListaIcones) {
    FListaIcones->Desassinar(this);
    FListaIcones->RemoverNotificacao(this);
  }
  if (FBuscaAoDigitar) FBuscaAoDigitar->RemoverNotificacao(this);
  if (FFocoAntesDeEsconder) FFocoAntesDeEsconder->RemoverNotificacao(this);
  Destruindo_();
}

void TListaCardsC::FontesPadrao() {
  // The title font is one point larger than the palette's text size and bold. The subtitle uses
  // the muted text colour, and the detail uses the success colour, in bold.
  FFonteTexto.Padrao(Paleta.Fonte, Paleta.TamanhoTexto + 1, Paleta.Texto, fsNegrito);
  FFonteSubtexto.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, Paleta.TextoMuted, 0);
  FFonteDetalhe.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, Paleta.Sucesso, fsNegrito);
}

// Every control added to the list other than the template is reparented onto the template card,
// except during destruction.
void TListaCardsC::InserirControle(TControle* AC) {
  TListaDeCardsAncestralC::InserirControle(AC);
  // Controls placed on the list belong on its template card.
  if (FModelo && AC != FModelo && !Destruindo()) AC->SetParent(FModelo);
}

void TListaCardsC::Loaded() {
  TListaDeCardsAncestralC::Loaded();
  if (FModelo) FModelo->FixarDesenho();
  // Reloads once, after all loaded properties are in place, so heights and the panel are computed
  // with final values.
  Recarregar();
}

void TListaCardsC::Notification(TComponente* AC, TOperacao AOp) {
  TListaDeCardsAncestralC::Notification(AC, AOp);
  // Only removals matter here. Each field that pointed to the removed component is cleared, so
  // nothing uses it afterwards.
  if (AOp != opRemover) return;
  if (AC == FBuscaAoDigitar) FBuscaAoDigitar = nullptr;
  if (AC == FListaIcones) {
    FListaIcones = nullptr;
    Invalidate();
  }
  if (AC == FImagens) {
    FImagens = nullptr;
    // The keys waiting for thumbnails belonged to the cache that is gone.
    EsquecerPendentes();
  }
  if (AC == FFocoAntesDeEsconder) FFocoAntesDeEsconder = nullptr;
}

// ============================================================================================
// Properties
// ============================================================================================
namespace {
// Look setters only repaint.
template <class T>
bool Visual(T& ACampo, const T& AV, TControle* AC) {
  // Returns whether the value changed, so a setter can add its own work only on a real change.
  if (!AlterarPropriedade(ACampo, AV)) return false;
  AC->Invalidate();
  return true;
}
}  // namespace

void TListaCardsC::SetElevacaoCard(int AV) {
  // A negative elevation is ignored and the old value stays.
  if (AV >= 0) Visual(FElevacaoCard, AV, this);
}
void TListaCardsC::SetBordaCard(bool AV) { Visual(FBordaCard, AV, this); }
void TListaCardsC::SetCorBordaCard(TCor AV) { Visual(FCorBordaCard, AV, this); }
void TListaCardsC::SetCorCardRealcado(TCor AV) { Visual(FCorCardRealcado, AV, this); }
void TListaCardsC::SetMostrarBarraCor(bool AV) { Visual(FMostrarBarraCor, AV, this); }
void TListaCardsC::SetBarraNaBorda(bool AV) { Visual(FBarraNaBorda, AV, this); }
void TListaCardsC::SetConteudoDentroDaBorda(bool AV) { Visual(FConteudoDentroDaBorda, AV, this); }
void TListaCardsC::SetRealcarCorrente(bool AV) { Visual(FRealcarCorrente, AV, this); }
void TListaCardsC::SetHaloNoCorrente(bool AV) { Visual(FHaloNoCorrente, AV, this); }
void TListaCardsC::SetIndicadorRolagem(bool AV) { Visual(FIndicadorRolagem, AV, this); }
void TListaCardsC::SetMostrarMarcador(bool AV) { Visual(FMostrarMarcador, AV, this); }
void TListaCardsC::SetReordenarPorArraste(bool AV) { Visual(FReordenarPorArraste, AV, this); }
void TListaCardsC::SetMostrarImagem(bool AV) {
  // Keys collected under the old setting are dropped, so the next paint gathers them afresh.
  if (Visual(FMostrarImagem, AV, this)) EsquecerPendentes();
}
void TListaCardsC::SetLadoImagem(int AV) {
  // LadoMiniatura depends on FLadoImagem, so pending requests made at the old size are forgotten.
  if (AV >= 0 && Visual(FLadoImagem, AV, this)) EsquecerPendentes();
}

void TListaCardsC::SetListaIcones(TListaIconesC* AV) {
  // Setting the same list again returns at once, which avoids subscribing twice.
  if (AV == FListaIcones) return;
  if (FListaIcones) {
    FListaIcones->Desassinar(this);
    FListaIcones->RemoverNotificacao(this);
  }
  FListaIcones = AV;
  if (AV) {
    AV->PedirNotificacao(this);
    // A picture changed in the list shows on the cards at once.
    AV->Assinar(this);
  }
  Invalidate();
}

void TListaCardsC::SetImagens(TCacheImagensC* AV) {
  if (AV == FImagens) return;
  if (FImagens) {
    FImagens->Desassinar(this);
    FImagens->RemoverNotificacao(this);
  }
  FImagens = AV;
  if (AV) {
    AV->PedirNotificacao(this);
    // Thumbnails loaded by the cache's timed queue show as they arrive.
    AV->Assinar(this, [this] { Invalidate(); });
  }
  // Pending keys were gathered against the previous cache, so they are dropped even when the new
  // value is null.
  EsquecerPendentes();
  Invalidate();
}

void TListaCardsC::EsquecerPendentes() { FChavesPendentes.clear(); }

void TListaCardsC::ImagensPendentesChegaram() {
  // The posted notice is marked handled first, so a paint during the fetch can post a new one.
  FImagensPendentes.Tratada();
  if (Destruindo() || !FImagens || FChavesPendentes.empty()) return;
  // The set is copied and emptied before asking. Keys that later paints still miss then form the
  // next batch instead of mixing with this one.
  const std::vector<std::string> chaves(FChavesPendentes.begin(), FChavesPendentes.end());
  FChavesPendentes.clear();
  // Repaints only when Garantir answers true.
  if (FImagens->Garantir(chaves, LadoMiniatura())) Invalidate();
}
void TListaCardsC::SetEspacoAcessorio(int AV) {
  if (AV >= 0) Visual(FEspacoAcessorio, AV, this);
}

void TListaCardsC::SetAlturaPeloConteudo(bool AV) {
  // Height-by-content changes the list's own height, so it needs a full reload, not just a
  // repaint.
  if (AlterarPropriedade(FAlturaPeloConteudo, AV)) Recarregar();
}

void TListaCardsC::SetAlturaMaximaConteudo(int AV) {
  // A negative cap is ignored. 0 means no cap, as SeguirAlturaDoConteudo shows.
  if (AV >= 0 && AlterarPropriedade(FAlturaMaximaConteudo, AV)) Recarregar();
}

void TListaCardsC::SetBuscaAoDigitar(TControleComJanela* AV) {
  if (AV == FBuscaAoDigitar) return;
  if (FBuscaAoDigitar) FBuscaAoDigitar->RemoverNotificacao(this);
  FBuscaAoDigitar = AV;
  if (AV) AV->PedirNotificacao(this);
}

// The card fonts, shadows and image sizes are measures of the cards, which grow with the
// display (their geometry does, one level down).
void TListaCardsC::EscalarMedidas(int AM, int AD) {
  // The ancestor scales the geometry. Here the fonts, both shadows and the three integer measures
  // are scaled by the same AM/AD pair.
  TListaDeCardsAncestralC::EscalarMedidas(AM, AD);
  for (TFonte* f : {static_cast<TFonte*>(&FFonteTexto), static_cast<TFonte*>(&FFonteSubtexto),
                    static_cast<TFonte*>(&FFonteDetalhe)})
    EscalarFonte(*f, AM, AD);
  FSombraCard.Escalar(AM, AD);
  FSombraRealce.Escalar(AM, AD);
  for (int* medida : {&FElevacaoCard, &FLadoImagem, &FEspacoAcessorio}) EscalarValor(*medida, AM, AD);
  Invalidate();
}

void TListaCardsC::SetPreset(TPresetCardsC AV) {
  // The preset is stored even for prLivre, which changes nothing else. The other presets go
  // through the setters, so each setter's own repaint or reload runs.
  FPreset = AV;
  switch (AV) {
    case prLista:
      SetLayout(lcLista), SetMostrarMarcador(true), SetMostrarMoldura(true);
      break;
    case prGrade:
      SetLayout(lcGrade), SetMostrarMarcador(false), SetMostrarMoldura(true);
      break;
    case prResumo:
      SetLayout(lcLista), SetMostrarMarcador(false), SetMostrarMoldura(false);
      break;
    case prLivre:
      break;
  }
}

void TListaCardsC::SetSelecao(TModoSelecaoC AV) {
  if (!AlterarPropriedade(FSelecao, AV)) return;
  // Switching to single selection while more than one card is marked clears every mark, rather
  // than keeping one of them.
  if (AV == msUnica && QuantidadeMarcada() > 1) DesmarcarTodos();
  Invalidate();
}

// ============================================================================================
// Focus
// ============================================================================================
void TListaCardsC::SetIndiceFoco(int AV) {
  // -1 means no focus and is accepted. Other out-of-range values, or an unchanged value, return
  // before scrolling or moving the panel.
  if (AV < -1 || AV >= Quantidade() || !AlterarPropriedade(FIndiceFoco, AV)) return;
  TrazerParaVista(AV);
  PosicionarPainel();
  Invalidate();
}

bool TListaCardsC::FocarPorIndice(int AIndice) {
  if (AIndice < 0 || AIndice >= Quantidade()) return false;
  SetIndiceFoco(AIndice);
  // Calls TrazerParaVista and MoverDadosPara itself, because SetIndiceFoco returns early when the
  // card already has the focus.
  TrazerParaVista(AIndice);
  MoverDadosPara(AIndice);
  return true;
}

bool TListaCardsC::FocarPorChave(const std::string& AChave) {
  const int i = IndiceDeChave(AChave);
  // A key that is not found answers false and leaves the focus as it was.
  return i >= 0 && FocarPorIndice(i);
}

bool TListaCardsC::FocarPorObjeto(const void* AObjeto) {
  const int i = IndiceDeObjeto(AObjeto);
  return i >= 0 && FocarPorIndice(i);
}

void TListaCardsC::TrazerParaVista(int AIndice) {
  const TRetangulo r = RetanguloDoCard(AIndice);
  if (r.Vazio()) return;
  const int M = MargemEfetiva(), pos = PosicaoRolagem();
  // Example with M = 8, pos = 100 and a visible height of 300. A card with Top 50 scrolls to 42. A
  // card with Bottom 420, past 100+300−8 = 392, scrolls to 420+8−300 = 128. A card already inside
  // the margins does not scroll.
  if (r.Top < pos + M)
    RolarPara(r.Top - M);
  else if (pos + AlturaVisivel() - M < r.Bottom)
    RolarPara(r.Bottom + M - AlturaVisivel());
}

// ============================================================================================
// Queries
// ============================================================================================
TDadosCardC TListaCardsC::DadosDe(int AIndice, bool) const {
  // In data mode the card comes from the record. In memory mode it comes from the item at that
  // index.
  if (ModoDados()) return DadosDoRegistro(AIndice);
  TDadosCardC d;
  d.Indice = AIndice;
  // Hover is set before the item check, so an index with no item still answers its index and hover
  // state, with default fields.
  d.SobMouse = AIndice == FIndiceSobMouse;
  const TItemCardC* it = FItens[AIndice];
  // Items() answers null for an index out of range, leaving the defaults in place.
  if (!it) return d;
  d.Texto = it->Texto(), d.Subtexto = it->Subtexto(), d.Detalhe = it->Detalhe(), d.Valor = it->Valor();
  d.Cor = it->Cor(), d.CorFundo = it->CorFundo(), d.Icone = it->Icone(), d.IndiceIcone = it->IndiceIcone();
  d.Marcado = it->Marcado();
  d.Habilitado = it->Habilitado(), d.Chave = it->Chave;
  return d;
}

std::string TListaCardsC::ChaveDe(int AIndice) const {
  if (ModoDados()) {
    const auto& chaves = ChavesPorIndice();
    return AIndice >= 0 && AIndice < int(chaves.size()) ? chaves[std::size_t(AIndice)] : std::string();
  }
  const TItemCardC* it = FItens[AIndice];
  return it ? it->Chave : std::string();
}

int TListaCardsC::IndiceDeChave(const std::string& AChave) const {
  if (ModoDados()) {
    const auto& chaves = ChavesPorIndice();
    // Keys are compared without case, and the first match wins. Two keys that differ only in case
    // resolve to the lower index.
    for (std::size_t i = 0; i < chaves.size(); ++i)
      if (TTexto::IguaisSemCaixa(chaves[i], AChave)) return int(i);
    return -1;
  }
  for (int i = 0; i < Quantidade(); ++i)
    if (TTexto::IguaisSemCaixa(FItens[i]->Chave, AChave)) return i;
  return -1;
}

int TListaCardsC::IndiceDeObjeto(const void* AObjeto) const {
  // Records carry no objects: asking is a mistake of the caller's, said loudly.
  if (ModoDados())
    throw std::logic_error("IndiceDeObjeto so existe no modo memoria (Itens); com DataSource, use IndiceDeChave");
  // A null object never matches, not even items whose Objeto is null.
  if (!AObjeto) return -1;
  for (int i = 0; i < Quantidade(); ++i)
    if (FItens[i]->Objeto == AObjeto) return i;
  return -1;
}

void* TListaCardsC::ObjetoDe(int AIndice) const {
  if (ModoDados()) return nullptr;
  const TItemCardC* it = FItens[AIndice];
  return it ? it->Objeto : nullptr;
}

int TListaCardsC::ReencontrarCard(int AIndice, const std::string& AChave, int AQuantidade) const {
  // Finds a card again after a handler that may have changed the list. With a key, it searches by
  // key (-1 if the key is gone). Without one, the index is trusted only if the count is unchanged:
  // index 4 with a count that went from 10 to 9 answers -1.
  if (!AChave.empty()) return IndiceDeChave(AChave);
  if (Quantidade() != AQuantidade) return -1;
  return AIndice < Quantidade() ? AIndice : -1;
}

// ============================================================================================
// Selection
// ============================================================================================
bool TListaCardsC::EstaMarcado(int AIndice) const {
  if (ModoDados()) {
    if (AIndice < 0 || AIndice >= Quantidade()) return false;
    // A boolean field is read directly. Any other value is judged by its text.
    if (TCampo* c = CampoDeMarca()) {
      const TValorCampo& v = c->ValorEm(AIndice);
      if (auto* b = std::get_if<bool>(&v)) return *b;
      return VerdadeDeTexto(TextoDeValor(v));
    }
    // With no mark field, marks live beside the data, keyed by ChaveDeMarca. A key that was never
    // stored reads as unmarked.
    return FMarcasGuardadas.Ler(ChaveDeMarca(AIndice), false);
  }
  const TItemCardC* it = FItens[AIndice];
  return it && it->Marcado();
}

int TListaCardsC::QuantidadeMarcada() const {
  int n = 0;
  // Each true adds 1. This walks every card, and each EstaMarcado may read a field.
  for (int i = 0; i < Quantidade(); ++i) n += EstaMarcado(i);
  return n;
}

std::vector<int> TListaCardsC::Marcados() const {
  std::vector<int> r;
  for (int i = 0; i < Quantidade(); ++i)
    if (EstaMarcado(i)) r.push_back(i);
  return r;
}

std::vector<std::string> TListaCardsC::ChavesMarcadas() const {
  std::vector<std::string> r;
  for (int i : Marcados()) r.push_back(ChaveDe(i));
  return r;
}

// Answers the lowest marked index, or -1 when none is marked.
int TListaCardsC::IndiceSelecionado() const {
  for (int i = 0; i < Quantidade(); ++i)
    if (EstaMarcado(i)) return i;
  return -1;
}

// A mark is not an item change: it is written straight into the item, without reloading.
void TListaCardsC::AplicarMarca(int AIndice, bool AValor) {
  if (ModoDados()) {
    if (AIndice < 0 || AIndice >= Quantidade()) return;
    // Unmarking erases the key rather than storing false, so FMarcasGuardadas holds only the
    // marked keys.
    if (CampoDeMarca())
      GravarMarcaNoRegistro(AIndice, AValor);
    else if (AValor)
      FMarcasGuardadas.Gravar(ChaveDeMarca(AIndice), true);
    else
      FMarcasGuardadas.Esquecer(ChaveDeMarca(AIndice));
    return;
  }
  // Written straight into the field, so Mudou is not called and the list does not reload.
  if (TItemCardC* it = FItens[AIndice]) it->FMarcado = AValor;
}

void TListaCardsC::Marcar(int AIndice, bool AValor) {
  if (AIndice < 0 || AIndice >= Quantidade()) return;
  const bool atual = EstaMarcado(AIndice);
  const bool multipla = FSelecao == msMultipla;
  // The marked cards are counted only when the count decides something: multiple selection,
  // marking a currently unmarked card, with a limit set.
  const int marcados = multipla && AValor && AValor != atual && FLimiteSelecao > 0 ? QuantidadeMarcada() : 0;
  enum { Nada, Desmarcar, Exclusiva, Somar } decisao = Nada;
  // Example: multiple selection with a limit of 3 and 3 already marked matches no branch, so the
  // decision stays Nada and the card stays unmarked. With a limit of 1 and one card marked, the
  // decision is Exclusiva: the old mark goes and the new one is set.
  if (FSelecao == msNenhuma || AValor == atual)
    decisao = Nada;
  else if (!AValor)
    decisao = Desmarcar;
  else if (FSelecao == msUnica || (FLimiteSelecao == 1 && marcados > 0))
    decisao = Exclusiva;
  else if (multipla && (FLimiteSelecao <= 0 || marcados < FLimiteSelecao))
    decisao = Somar;
  if (decisao == Nada) return;
  // Only marking is offered to OnPodeMarcar, never unmarking. The handler may change the list, so
  // the card is found again, and nothing is marked if it is gone or the handler refused.
  if (decisao != Desmarcar && OnPodeMarcar) {
    const std::string chave = ChaveDe(AIndice);
    const int quantidade = Quantidade();
    bool pode = true;
    OnPodeMarcar(this, AIndice, pode);
    AIndice = ReencontrarCard(AIndice, chave, quantidade);
    if (!pode || AIndice < 0) return;
  }
  if (decisao == Exclusiva) {
    // Without a mark field, the whole stored-mark map is cleared. This also drops marks kept for
    // keys that are not among the current records.
    if (ModoDados() && !CampoDeMarca())
      FMarcasGuardadas.Limpar();
    else
      for (int i = 0; i < Quantidade(); ++i)
        if (i != AIndice && EstaMarcado(i)) AplicarMarca(i, false);
  }
  AplicarMarca(AIndice, decisao != Desmarcar);
  // The template was prepared with the old mark, so it is prepared again at the next paint.
  FIndicePreparado = -1;
  Invalidate();
  if (OnSelecaoMudou) OnSelecaoMudou(this);
}

void TListaCardsC::AlternarMarca(int AIndice) {
  const bool atual = EstaMarcado(AIndice);
  // A single selection cannot be cleared by clicking it again.
  if (FSelecao == msUnica && atual) return;
  Marcar(AIndice, !atual);
}

void TListaCardsC::DesmarcarTodos() {
  for (int i = 0; i < Quantidade(); ++i)
    if (EstaMarcado(i)) AplicarMarca(i, false);
  // The store is cleared as well, which drops marks for keys not present. OnSelecaoMudou fires
  // even when nothing was marked.
  FMarcasGuardadas.Limpar();
  FIndicePreparado = -1;
  Invalidate();
  if (OnSelecaoMudou) OnSelecaoMudou(this);
}

// ============================================================================================
// Current-changed notice
// ============================================================================================
void TListaCardsC::AvisarCorrente() {
  // The notice is posted, not sent, so the event runs later from the message loop. It is skipped
  // with no handler, while loading or destroying, without a handle, or when ModeloLigado holds.
  if (!OnCorrenteMudou || Carregando() || Destruindo() || !Alca()) return;
  if (ModeloLigado()) return;
  FAvisoCorrente.Postar(Alca());
}

void TListaCardsC::AvisoCorrenteChegou() {
  FAvisoCorrente.Tratada();
  const int atual = ModoDados() ? IndiceCorrente() : FIndiceFoco;
  const std::string chave = atual >= 0 ? ChaveDe(atual) : std::string();
  // Several posts in one turn raise a single event. Index and key are both compared, so a
  // different record landing on the same index still notifies.
  if (atual == FUltimoAvisado && chave == FUltimaChaveAvisada) return;
  FUltimoAvisado = atual;
  FUltimaChaveAvisada = chave;
  if (OnCorrenteMudou) OnCorrenteMudou(this, atual);
}

namespace {
// The control that has the form's focus, when it is that control or lies inside it.
TControleComJanela* FocadoDentroDe(TControleComJanela* AC) {
  TFormulario* f = AC->Formulario();
  // Walks up from the form's active control. The container itself counts, so the answer may be the
  // search control itself.
  TControleComJanela* ativo = f ? f->ActiveControl() : nullptr;
  for (const TControle* p = ativo; p; p = p->Parent())
    if (p == AC) return ativo;
  return nullptr;
}

// The first child of a search container that edits text, when the container is not one.
TControleComJanela* PrimeiraCaixaDeTexto(TControleComJanela* AContainer) {
  // A container that is itself a text box answers null, and the character goes to the container.
  if (TMgCodigoDialogo::CaixaDeTexto(AContainer->Perform(TMgCodigoDialogo::Montar()))) return nullptr;
  for (TControle* c : AContainer->Controls())
    if (auto* w = dynamic_cast<TControleComJanela*>(c);
        w && w->Visible() && TMgCodigoDialogo::CaixaDeTexto(w->Perform(TMgCodigoDialogo::Montar())))
      return w;
  return nullptr;
}
}  // namespace

void TListaCardsC::ProcessarMensagem(TMensagem& AM) {
  if (AM.Id == CM_IMAGENSPENDENTES) {
    ImagensPendentesChegaram();
    return;
  }
  if (AM.Id == CM_AVISOCORRENTE) {
    if (!Destruindo()) AvisoCorrenteChegou();
    return;
  }
  if (AM.Id == CM_MOSTRARPAINEL) {
    FMostrarPendente.Tratada();
    // Shows the panel only if it is still hidden or sits on another card, since the focus may have
    // moved again after PosicionarPainel posted this.
    if (!Destruindo() && FModelo && (!FModelo->Visible() || FIndiceDoPainel != FIndiceFoco)) PosicionarPainel();
    return;
  }
  // A change in enabled state repositions the panel (a disabled list hides it), then falls through
  // to the ancestor.
  if (AM.Id == mgHabilitadoMudou) PosicionarPainel();
  // Only characters above the space are redirected, so the space and control characters stay with
  // the list.
  if (AM.Id == mgCaractere && AM.WParam > 32 && FBuscaAoDigitar && FBuscaAoDigitar->CanFocus()) {
    // Typing on the list searches: the character goes on to the search box, to the control
    // that has the focus inside it, else to its first text box.
    TControleComJanela* alvo = FocadoDentroDe(FBuscaAoDigitar);
    if (!alvo) {
      FBuscaAoDigitar->SetFocus();
      alvo = FBuscaAoDigitar;
    }
    if (alvo == FBuscaAoDigitar)
      if (TControleComJanela* caixa = PrimeiraCaixaDeTexto(FBuscaAoDigitar)) {
        // The rest of the typing goes straight to it.
        if (caixa->CanFocus()) caixa->SetFocus();
        alvo = caixa;
      }
    alvo->Perform(mgCaractere, AM.WParam, AM.LParam);
    // The message is marked handled and does not reach the ancestor.
    AM.Resultado = 1;
    return;
  }
  TListaDeCardsAncestralC::ProcessarMensagem(AM);
}

// ============================================================================================
// Geometry
// ============================================================================================
TPonto TListaCardsC::PontoNoCard(int AIndice, int AX, int AYConteudo) const {
  const TRetangulo r = RetanguloDoCard(AIndice);
  return {AX - r.Left, AYConteudo - r.Top};
}

TRetangulo TListaCardsC::RetanguloAcessorio(const TRetangulo& ARCard, int ALargura) const {
  // The accessory area ends 10 scaled pixels from the right. With the marker shown, it ends a
  // further 26 to the left, which is the marker's 8-pixel margin plus its 18-pixel box.
  int direita = ARCard.Right - Escala(10);
  if (FMostrarMarcador && FSelecao != msNenhuma) direita -= Escala(26);
  const int centro = (ARCard.Top + ARCard.Bottom) / 2;
  // The area takes the lower half of the card: from 2 pixels above the centre to 4 above the
  // bottom. Its left edge never passes the card's left edge.
  return {std::max(ARCard.Left, direita - ALargura), centro - 2, direita, ARCard.Bottom - Escala(4)};
}

TRetangulo TListaCardsC::RetanguloAcessorio(int AIndice, int ALargura) const {
  return RetanguloAcessorio(TelaDe(RetanguloDoCard(AIndice)), ALargura);
}

TRetangulo TListaCardsC::RetanguloImagem(const TRetangulo& AR) const {
  // The image starts 10 scaled pixels in, plus 8 more when the colour bar takes the left edge.
  const int a = Escala(10) + (FMostrarBarraCor ? Escala(8) : 0);
  // A fixed side is centred vertically. Otherwise the square fills the card's height less 10
  // pixels at the top and 10 at the bottom.
  if (FLadoImagem > 0)
    return TRetangulo::DeTamanho(AR.Left + a, AR.Top + (AR.Height() - FLadoImagem) / 2, FLadoImagem, FLadoImagem);
  const int lado = AR.Height() - Escala(20);
  return TRetangulo::DeTamanho(AR.Left + a, AR.Top + Escala(10), lado, lado);
}

TRetangulo TListaCardsC::RetanguloImagem(int AIndice) const {
  return RetanguloImagem(TelaDe(RetanguloDoCard(AIndice)));
}

int TListaCardsC::LadoMiniatura() const {
  const int lado = FLadoImagem > 0 ? FLadoImagem : AlturaCard() - Escala(20);
  // Rounded down to a multiple of 8, with 8 as the least. A side of 61 asks for 56, and a side of
  // 5 asks for 8, so small changes in height reuse the same cached size.
  return std::max(8, lado / 8 * 8);
}

void TListaCardsC::Recarregar() {
  FIndicePreparado = -1;
  if (Destruindo()) return;
  // Twice: the first may change whether the bar takes room; the second sees the final width.
  AtualizarAlturaConteudo(AlturaDoConteudoDosItens());
  // Recomputed after the first pass, because that pass may have changed whether the bar takes
  // room, which changes the width the items are laid out in.
  AtualizarAlturaConteudo(AlturaDoConteudoDosItens());
  // Runs once the content height is final, then places the panel and repaints.
  SeguirAlturaDoConteudo();
  PosicionarPainel();
  Invalidate();
  // The host is told last, after geometry and the panel are in place.
  if (IHospedeiroCardsC* h = Hospedeiro()) h->ListaRecarregada(this);
}

void TListaCardsC::SeguirAlturaDoConteudo() {
  // FAjustandoAltura stops re-entry: SetHeight leads to Resize, and Resize calls Recarregar, which
  // calls this again.
  if (!FAlturaPeloConteudo || Carregando() || Destruindo() || FAjustandoAltura) return;
  // The content height plus the space outside the visible area. For content 500, Height 260 and
  // visible height 240, this gives 520. With a cap of 400 it gives 400.
  int altura = AlturaConteudo() + (Height() - AlturaVisivel());
  if (FAlturaMaximaConteudo > 0) altura = std::min(altura, FAlturaMaximaConteudo);
  if (altura == Height()) return;
  FAjustandoAltura = true;
  SetHeight(altura);
  FAjustandoAltura = false;
}

void TListaCardsC::RolarParaOFim() {
  // In browse state the data set moves to its last record, and the list is reloaded before
  // scrolling, so the scroll range includes everything.
  if (ModoDados() && FLigacao.DataSet()->State() == dsBrowse) FLigacao.DataSet()->Last();
  Recarregar();
  TListaDeCardsAncestralC::RolarParaOFim();
}

void TListaCardsC::ItensMudaram() {
  if (ModoDados()) return;  // the items are not what the cards show
  // The lifted card's index no longer holds.
  if (Levantando()) CancelarArrastes();
  // Keeps the focus inside the new count. An emptied list leaves it at -1.
  if (FIndiceFoco >= Quantidade()) FIndiceFoco = Quantidade() - 1;
  // A hover index beyond the end is cleared, not clamped, since the mouse is no longer over that
  // card.
  if (FIndiceSobMouse >= Quantidade()) FIndiceSobMouse = -1;
  AplicarPrimeiroAoAbrir();
  Recarregar();
}

void TListaCardsC::AplicarPrimeiroAoAbrir() {
  // Marks the first card the first time the list has items, and only if nothing is marked yet.
  // Emptying the list resets the one-shot, so a refill marks again.
  if (!FSelecionarPrimeiroAoAbrir || Carregando()) return;
  if (Quantidade() == 0)
    FPrimeiroSelecionado = false;
  else if (!FPrimeiroSelecionado) {
    FPrimeiroSelecionado = true;
    if (IndiceSelecionado() < 0) Marcar(0, true);
  }
}

void TListaCardsC::Resize() {
  TListaDeCardsAncestralC::Resize();
  // The card layout depends on the width, so every resize reloads.
  Recarregar();
}

// ============================================================================================
// Card-bound controls' queries and card colours
// ============================================================================================
int TListaCardsC::RaioEfetivo() const { return RaioCanto() < 0 ? Paleta.RaioCampo() : RaioCanto(); }

int TListaCardsC::ContextoRaioDoCard() const { return RaioEfetivo(); }

bool TListaCardsC::CardRealcado(int AIndice) const { return CoresDoCard(DadosDe(AIndice)).Realcado; }

TListaCardsC::TCoresCard TListaCardsC::CoresDoCard(const TDadosCardC& AD) const {
  TCoresCard c;
  // A card colour of clNone or clDefault takes the palette's accent.
  c.Acento = AD.Cor == clNone || AD.Cor == clDefault ? Paleta.Acento : AD.Cor;
  const TCor F = OuPadrao(AD.CorFundo, Paleta.Superficie);
  const TCor B =
      AD.CorBorda != clDefault && AD.CorBorda != clNone ? AD.CorBorda : OuPadrao(FCorBordaCard, Paleta.Borda);
  // In memory mode the current card is the focused one; with a data set, its current record.
  const bool corrente = FRealcarCorrente && AD.Indice >= 0 && (ModoDados() ? AD.Corrente : AD.Indice == FIndiceFoco);
  // A disabled card is never highlighted, even when marked or current.
  c.Realcado = AD.Habilitado && (AD.Marcado || corrente);
  // Priority: disabled, then marked, then current, then hovered, then plain. A marked card under
  // the mouse shows the marked colours.
  if (!AD.Habilitado) {
    c.Interior = Paleta.DesabilitadoFundo, c.Borda = Paleta.DesabilitadoBorda;
  } else if (AD.Marcado) {
    c.Interior = OuPadrao(FCorCardRealcado, Paleta.Halo), c.Borda = c.Acento;
  } else if (corrente) {
    c.Interior = FHaloNoCorrente ? OuPadrao(FCorCardRealcado, Paleta.Halo) : F, c.Borda = c.Acento;
  } else if (AD.SobMouse) {
    // The hover border is halfway between the card's border and the accent.
    c.Interior = F, c.Borda = MisturarCores(B, c.Acento, 0.5);
  } else {
    c.Interior = F, c.Borda = B;
  }
  return c;
}

TCor TListaCardsC::CorInteriorDoCardCorrente() const {
  // With no valid focus, the surface colour is answered.
  if (FIndiceFoco < 0 || FIndiceFoco >= Quantidade()) return Paleta.Superficie;
  return CoresDoCard(DadosDe(FIndiceFoco)).Interior;
}

void TListaCardsC::PrepararCard(int AIndice, const TDadosCardC& ADados, const TContextoCardC* ACard) {
  // Records which card the template is bound to. PintarPainelReal uses it to skip preparing the
  // same card twice.
  FIndicePreparado = AIndice;
  if (OnPrepararCard) {
    // While the handler binds the template, its controls' changes belong to this card's
    // painting: the list's template is bound to this card, so they ask for no repaint of it.
    TGuardaLigacaoC ligacao(*this);
    // The handler receives the data already built for this card, so it need not read it again.
    OnPrepararCard(this, AIndice, ADados);
  }
  // A badge placed after a label follows the end of this card's text.
  if (FModelo) TControleDeCardC::AlinharFilhosQueSeguem(FModelo, ACard);
}

TContextoCardC TListaCardsC::ContextoDoCard(int AIndice, const TDadosCardC& AD) {
  const TCoresCard cores = CoresDoCard(AD);
  return {this, AIndice, AD.Chave, cores.Interior, cores.Realcado};
}

// ============================================================================================
// Painting
// ============================================================================================
void TListaCardsC::DesenharConteudo(TCanvas& AC, const TRetangulo& AFaixa) {
  if (Quantidade() == 0) return;
  int primeiro, ultimo;
  // Only the cards touching the band being painted are visited.
  ItensNaFaixa(AFaixa.Top, AFaixa.Bottom, primeiro, ultimo);
  // Handlers that move the data set while cards paint must not move the highlight with it.
  FCorrenteEstavel = IndiceCorrente();
  {
    // FPintando tells other code that cards are painting. TAoSair clears it even if a card's
    // painting throws.
    FPintando = true;
    const TAoSair fim([this] { FPintando = false; });
    for (int i = primeiro; i <= ultimo; ++i) PintarCard(AC, i);
  }
  // The reorder feedback is drawn after all cards, so it lies on top of them.
  DesenharReordenacao(AC);
  // The thumbnails painting missed are asked for once the paint is over, in one batch.
  if (!FChavesPendentes.empty() && Alca()) FImagensPendentes.Postar(Alca());
}

void TListaCardsC::DesenharSobre(TCanvas& AC, const TRetangulo& AR) {
  // A disabled list is veiled evenly with the disabled background.
  if (!Enabled()) DegradeVertical(AC, AR, Paleta.DesabilitadoFundo, 150, 150);
  if (!FIndicadorRolagem || AlcanceRolagem() <= 0) return;
  const int faixa = Escala(26);
  const TCor fundo = CorFundoEfetiva();
  // The bottom fade shows while there is more below, and the top fade once the list has scrolled.
  // At position 0 only the bottom one shows.
  if (PosicaoRolagem() < AlcanceRolagem())
    DegradeVertical(AC, {AR.Left, AR.Bottom - faixa, AR.Right, AR.Bottom}, fundo, 0, 245);
  if (PosicaoRolagem() > 0) DegradeVertical(AC, {AR.Left, AR.Top, AR.Right, AR.Top + faixa}, fundo, 245, 0);
}

void TListaCardsC::PintarCard(TCanvas& AC, int AIndice) {
  TDadosCardC d = DadosDe(AIndice);
  const TRetangulo r = TelaDe(RetanguloDoCard(AIndice));
  // A card outside the clip is skipped before any thumbnail is looked up.
  if (r.Intersecao(AC.LimiteDoRecorte()).Vazio()) return;
  // Held for the whole card: the cache may evict it while the card paints.
  TMiniaturaC miniatura;
  // A thumbnail is looked up only when images are shown, the card has no picture of its own, and
  // it has a key.
  if (FImagens && FMostrarImagem && !d.Imagem && !d.Chave.empty()) {
    miniatura = FImagens->ImagemDe(d.Chave, LadoMiniatura());
    // A miss adds the key to FChavesPendentes, and DesenharContenido posts them as one batch after
    // the paint.
    if (miniatura)
      d.Imagem = miniatura.get();
    else
      FChavesPendentes.insert(d.Chave);
  }
  bool tratado = false;
  // OnDesenharCard may take over the base and content. The grip, the marker and OnComplementarCard
  // are still drawn.
  if (OnDesenharCard) OnDesenharCard(this, AC, r, d, tratado);
  if (!tratado) {
    PintarBase(AC, r, d);
    // A template with children paints as a replica. Otherwise the built-in text layout is used.
    if (FModelo && FModelo->ControlCount() > 0)
      PintarReplica(AC, r, AIndice, d);
    else
      PintarConteudoEmbutido(AC, r, d);
  }
  PintarExtras(AC, r, d);
  if (OnComplementarCard) {
    // The guard restores the canvas afterwards. The handler starts with the detail font and a
    // clear brush, and its flag is not read.
    TGuardaCanvas guarda(AC);
    AC.Font().Assign(FFonteDetalhe);
    AC.Brush().Style = bsClear;
    bool nada = false;
    OnComplementarCard(this, AC, r, d, nada);
  }
}

void TListaCardsC::PintarReplica(TCanvas& AC, const TRetangulo& AR, int AIndice, const TDadosCardC& AD) {
  const TContextoCardC card = ContextoDoCard(AIndice, AD);
  // Bound for the whole replica paint, so changes made while preparing the template do not repaint
  // the list.
  TGuardaLigacaoC ligacao(*this);
  PrepararCard(AIndice, AD, &card);
  TGuardaCanvas guarda(AC);
  // Clipped to the card and shifted to its corner, so the template's children paint at their own
  // offsets within it.
  AC.Recortar(AR);
  AC.Deslocar(AR.Left, AR.Top);
  FModelo->PintarReplica(AC, card);
}

void TListaCardsC::PintarBase(TCanvas& AC, const TRetangulo& AR, const TDadosCardC& AD) {
  const TCoresCard cores = CoresDoCard(AD);
  const int raio = RaioEfetivo();
  // Highlighted or bordered cards are drawn rounded with a shadow. Otherwise the card is a flat
  // fill with a one-pixel separator along its bottom.
  if (cores.Realcado || FBordaCard) {
    // The shadows go through the drawing toolbox's cache: one blur per size and look.
    if (cores.Realcado && FSombraRealce.Ativa()) {
      DesenharSombraCacheada(AC, AR, raio, FSombraRealce.Css(cores.Acento));
    } else if (!cores.Realcado && AD.ComSombra) {
      if (FSombraCard.Ativa())
        DesenharSombraCacheada(AC, AR, raio, FSombraCard.Css(Paleta.Texto));
      else if (FElevacaoCard > 0)
        DesenharElevacao(AC, AR, raio, Paleta.Texto, FElevacaoCard);
    }
    // The border is 2 pixels on a highlighted card and 1 otherwise.
    RetanguloArredondado(AC, AR, raio, cores.Realcado ? 2 : 1, cores.Borda, cores.Interior);
  } else {
    AC.Preencher(AR, cores.Interior);
    AC.Preencher({AR.Left, AR.Bottom - 1, AR.Right, AR.Bottom}, Paleta.Separador);
  }
  PintarBarraCor(AC, AR, AD, cores.Realcado);
}

void TListaCardsC::PintarBarraCor(TCanvas& AC, const TRetangulo& AR, const TDadosCardC& AD, bool ARealcado) {
  if (!FMostrarBarraCor || AD.Cor == clNone) return;
  const TCor A = CoresDoCard(AD).Acento;
  const int largura = Escala(4), raio = RaioEfetivo();
  if (FBarraNaBorda) {
    // Inside the card's rounded edge: the card's own shape, inset by its border, clips it.
    const int recuo = ARealcado ? 2 : FBordaCard ? 1 : 0;
    // The inset matches the border width (2 when highlighted, 1 with a border, 0 flat), and the
    // radius shrinks by the same amount, so the bar stays inside the outline.
    const TRetangulo dentro = AR.Inflado(-recuo, -recuo);
    TGuardaCanvas guarda(AC);
    AC.Recortar({dentro.Left, dentro.Top, dentro.Left + largura, dentro.Bottom});
    RetanguloArredondado(AC, dentro, std::max(0, raio - recuo), 0, clNone, A);
    return;
  }
  // The pill stays at least radius + 2 from the top and bottom, clear of the rounded corners.
  // Where Escala(10) is 10 with radius 6, a card 60 tall gets a pill 40 tall.
  const int v = std::max(raio + 2, Escala(10));
  const TRetangulo pilula{AR.Left + Escala(6), AR.Top + v, AR.Left + Escala(6) + largura, AR.Bottom - v};
  // A card too short for that inset gets no pill.
  if (pilula.Height() > 0) RetanguloArredondado(AC, pilula, largura / 2, 0, clNone, A);
}

bool TListaCardsC::PegadorEmPonto(int AX, int AYConteudo, int& AIndice) {
  AIndice = -1;
  if (!FReordenarPorArraste) return false;
  const int i = CardNoPonto({AX, AYConteudo});
  if (i < 0 || !TemPegador(i)) return false;
  // Only the leftmost 38 scaled pixels count as the grip, which covers the bars PintarExtras draws
  // from 18 to 30.
  if (AX - RetanguloDoCard(i).Left >= Escala(38)) return false;
  AIndice = i;
  return true;
}

bool TListaCardsC::PressaoNoPegador(TShiftState AS, int AX, int AY) {
  int i = -1;
  // AY is in visible coordinates, so the scroll position is added to test it against content.
  if (!PegadorEmPonto(AX, AY + PosicaoRolagem(), i) || i < 0) return false;
  std::uint32_t mk = mkEsquerdo;
  if (AS & ssShift) mk |= mkShift;
  if (AS & ssCtrl) mk |= mkControle;
  SetMouseCapture(true);
  // A left press is rebuilt with the Shift and Ctrl state and sent to the list's own handling
  // under mouse capture, so the drag starts as if the press had come from the mouse.
  Perform(mgBotaoEsqBaixo, std::intptr_t(mk), EmpacotarPonto({AX, AY}));
  return true;
}

void TListaCardsC::Reordenou(int ADe, int APara) {
  if (OnReordenar) OnReordenar(this, ADe, APara);
}

// The card as it shows now, painted on its own into a picture of its size.
std::unique_ptr<TBitmap32> TListaCardsC::RetratoDoItem(int AIndice) {
  const TRetangulo r = TelaDe(RetanguloDoCard(AIndice));
  // Answers null for an empty card, or for one that lies entirely outside the visible area.
  if (r.Vazio() || r.Bottom <= 0 || r.Top >= AlturaVisivel()) return nullptr;
  auto retrato = TBitmap32::Criar(r.Width(), r.Height(), 0);
  if (!retrato || retrato->Vazio()) return nullptr;
  RegistrarBufferDireto(retrato.get());
  {
    TCanvas c(*retrato);
    c.Preencher(retrato->Limites(), CorFundoEfetiva());
    // Shifted so that the card's visible rectangle lands at (0, 0) of the picture.
    c.Deslocar(-r.Left, -r.Top);
    PintarCard(c, AIndice);
  }
  RemoverBufferDireto(retrato.get());
  return retrato;
}

bool TListaCardsC::TemPegador(int AIndice) {
  // The property is the default, and OnTemPegador may grant or deny the grip card by card.
  bool pode = FReordenarPorArraste;
  if (OnTemPegador) OnTemPegador(this, AIndice, pode);
  return pode;
}

void TListaCardsC::PintarExtras(TCanvas& AC, const TRetangulo& AR, const TDadosCardC& AD) {
  if (TemPegador(AD.Indice)) {
    const int meio = (AR.Top + AR.Bottom) / 2;
    // Three 2-pixel bars, 5 scaled pixels apart, centred on the card's middle.
    for (int dy : {-Escala(5), 0, Escala(5)})
      AC.Preencher({AR.Left + Escala(18), meio + dy - 1, AR.Left + Escala(30), meio + dy + 1}, Paleta.BordaForte);
  }
  if (!FMostrarMarcador || FSelecao == msNenhuma) return;
  const int lado = Escala(18);
  // An 18-pixel square, 8 pixels from the right edge and centred vertically, matching the room
  // RetanguloAcessorio leaves.
  const TRetangulo caixa =
      TRetangulo::DeTamanho(AR.Right - Escala(8) - lado, AR.Top + (AR.Height() - lado) / 2, lado, lado);
  if (AD.Marcado) {
    const TCor a = CoresDoCard(AD).Acento;
    RetanguloArredondado(AC, caixa, Escala(4), 1, a, a);
    // For lado 18 the tick spans from (Left+3, Top+5) to (Left+13, Top+12), and the pen width is
    // max(1.5, 2.0) = 2.
    const TRetangulo marca{caixa.Left + lado * 22 / 100, caixa.Top + lado * 30 / 100, caixa.Left + lado * 76 / 100,
                           caixa.Top + lado * 70 / 100};
    MarcaDeCheck(AC, marca, Paleta.SobreAcento, std::max(1.5, lado / 9.0));
  } else {
    RetanguloArredondado(AC, caixa, Escala(4), 1, Paleta.BordaForte, Paleta.Superficie);
  }
}

const motor::TPixels* TListaCardsC::PixelsDoIcone(const TDadosCardC& AD, int ALado, motor::TPixels& AEncaixada) const {
  // There is nothing to draw without a list, without an index, or with a box of no size.
  if (!FListaIcones || AD.IndiceIcone < 0 || ALado <= 0) return nullptr;
  const TImagemPngC* png = FListaIcones->ImagemPara(AD.IndiceIcone, ALado);
  if (!png || png->Pixels().Vazio()) return nullptr;
  const motor::TPixels* px = &png->Pixels();
  // Larger than the box: fitted into it, keeping its proportions.
  if (px->Largura > ALado || px->Altura > ALado) {
    // AEncaixada belongs to the caller, and the pointer answered may point into it, so it must
    // outlive the drawing.
    AEncaixada = GerarTamanho(*px, ALado);
    // If fitting fails, the picture at its own size is used.
    if (!AEncaixada.Vazio()) px = &AEncaixada;
  }
  return px;
}

bool TListaCardsC::TemIcone(const TDadosCardC& AD) const {
  if (AD.Icone != icNenhum) return true;
  const TImagemPngC* png = FListaIcones && AD.IndiceIcone >= 0 ? FListaIcones->Imagem(AD.IndiceIcone) : nullptr;
  return png && !png->Pixels().Vazio();
}

// The item's picture from the icon list when it has one, else its line icon.
void TListaCardsC::DesenharIconeDoCard(TCanvas& AC, const TDadosCardC& AD, const TRetangulo& ACaixa, TCor ACor) {
  motor::TPixels encaixada;
  const int lado = std::min(ACaixa.Width(), ACaixa.Height());
  // The icon is centred in the box, using the size it was fitted to.
  if (const motor::TPixels* px = PixelsDoIcone(AD, lado, encaixada)) {
    DesenharPixels(AC, *px, ACaixa.Left + (ACaixa.Width() - px->Largura) / 2,
                   ACaixa.Top + (ACaixa.Height() - px->Altura) / 2);
    return;
  }
  // With no picture in the list, the item's line icon is drawn, if it has one.
  if (AD.Icone != icNenhum) DesenharIcone(AC, AD.Icone, ACaixa, 1.4, ACor);
}

void TListaCardsC::PintarConteudoEmbutido(TCanvas& AC, const TRetangulo& AR, const TDadosCardC& AD) {
  const TCoresCard cores = CoresDoCard(AD);
  // The text starts after the padding and the colour bar. The image or icon moves it further
  // right.
  int x = AR.Left + Escala(10) + (FMostrarBarraCor ? Escala(8) : 0);
  if (AD.Imagem || FMostrarImagem) {
    TRetangulo caixa = RetanguloImagem(AR);
    // PontoNaImagem calls the same handler, so the hit area always matches what is drawn.
    if (OnRetanguloImagem) OnRetanguloImagem(this, AD.Indice, AR, caixa);
    if (AD.Imagem && !AD.Imagem->Vazio()) {
      TGuardaCanvas guarda(AC);
      AC.Recortar(caixa);
      DesenharPixels(AC, *AD.Imagem, caixa.Left + (caixa.Width() - AD.Imagem->Largura) / 2,
                     caixa.Top + (caixa.Height() - AD.Imagem->Altura) / 2);
    } else if (TemIcone(AD)) {
      DesenharIconeDoCard(AC, AD, caixa, cores.Acento);
    } else {
      // A placeholder square. For a 40-pixel box where Escala is 1:1, the side is max(6,
      // (40−12)/2) = 14.
      const int lado = std::max(Escala(6), (std::min(caixa.Width(), caixa.Height()) - Escala(12)) / 2);
      const int cx = (caixa.Left + caixa.Right) / 2, cy = (caixa.Top + caixa.Bottom) / 2;
      RetanguloArredondado(AC, {cx - lado / 2, cy - lado / 2, cx + lado / 2, cy + lado / 2}, Escala(2), 1, Paleta.Borda,
                           clNone);
    }
    // The image can be swapped by a click here: say so while the mouse is over it.
    if (FImagemSobMouse && FPermitirTrocarImagem && AD.Indice == FIndiceSobMouse) {
      // A dark veil with a camera icon marks the image as replaceable.
      DegradeVertical(AC, caixa, clBlack, 150, 150);
      DesenharIcone(AC, icCamera, caixa, EscalaDoQuadro(std::min(caixa.Width(), caixa.Height())), clWhite);
    }
    // The text begins 10 pixels after the image box.
    x = caixa.Right + Escala(10);
  } else if (TemIcone(AD)) {
    DesenharIconeDoCard(AC, AD, {x, AR.Top, x + Escala(24), AR.Bottom}, cores.Acento);
    x += Escala(24) + Escala(8);
  }
  int direita = AR.Right - Escala(10);
  if (FMostrarMarcador && FSelecao != msNenhuma) direita -= Escala(26);
  // Counts one line for the title, plus one for each non-empty subtitle and detail. For a 72-pixel
  // card with all three, each line is (72−16)/3 = 18 tall.
  const int linhas = 1 + !AD.Subtexto.empty() + !AD.Detalhe.empty();
  const int h = std::max(Escala(12), (AR.Height() - Escala(16)) / linhas);
  int y = AR.Top + Escala(8);
  auto linha = [&](const std::string& ATexto, const TFonte& AFonte, int AFim) {
    // An empty text adds no offset, so the lines below it move up.
    if (ATexto.empty()) return;
    AC.Font().Assign(AFonte);
    if (!AD.Habilitado) AC.Font().SetColor(Paleta.TextoDesabilitado);
    EscreverTexto(AC, ATexto, {x, y, AFim, y + h}, dtCentroVertical);
    y += h;
  };
  linha(AD.Texto, FFonteTexto, direita);
  // The subtitle and detail stop FEspacoAcessorio short, leaving room for the accessory area.
  linha(AD.Subtexto, FFonteSubtexto, direita - FEspacoAcessorio);
  linha(AD.Detalhe, FFonteDetalhe, direita - FEspacoAcessorio);
}

// Two stacked miniature cards.
void TListaCardsC::DesenharFiguraVazio(TCanvas& AC, int ACentroX, int AS, int ACentroY) {
  // Two small cards, 12 + 2·AS wide and AS−2 tall with a 6-pixel gap, centred as a pair on
  // ACentroY.
  const int largura = Escala(12) + 2 * AS, altura = AS - 2;
  int topo = ACentroY - (2 * altura + Escala(6)) / 2;
  for (int k = 0; k < 2; ++k) {
    const TRetangulo r = TRetangulo::DeTamanho(ACentroX - largura / 2, topo, largura, altura);
    RetanguloArredondado(AC, r, Escala(4), 1, Paleta.Borda, Paleta.Superficie);
    AC.Preencher({r.Left + Escala(3), r.Top + Escala(3), r.Left + Escala(6), r.Bottom - Escala(3)}, Paleta.AcentoClaro);
    AC.Preencher({r.Left + Escala(10), r.Top + Escala(4), r.Right - Escala(8), r.Top + Escala(7)}, Paleta.Borda);
    AC.Preencher({r.Left + Escala(10), r.Bottom - Escala(7), r.Right - Escala(16), r.Bottom - Escala(4)},
                 Paleta.Separador);
    topo += Escala(6) + altura;
  }
}

// ============================================================================================
// Mouse and keyboard
// ============================================================================================
bool TListaCardsC::PontoNaImagem(int AIndice, int AX, int AYConteudo) {
  const TRetangulo r = TelaDe(RetanguloDoCard(AIndice));
  TRetangulo caixa = RetanguloImagem(r);
  if (OnRetanguloImagem) OnRetanguloImagem(this, AIndice, r, caixa);
  // The card's rectangle is in visible coordinates, so the point is moved back by the scroll
  // position.
  return caixa.Contem({AX, AYConteudo - PosicaoRolagem()});
}

void TListaCardsC::PassarMouse(TShiftState AS, int AX, int AYConteudo) {
  // Hover is frozen while the left button is held.
  if (AS & ssLeft) return;
  const int sob = CardNoPonto({AX, AYConteudo});
  const bool sobImagem = FPermitirTrocarImagem && FMostrarImagem && sob >= 0 && PontoNaImagem(sob, AX, AYConteudo);
  if (sob == FIndiceSobMouse && sobImagem == FImagemSobMouse) return;
  FImagemSobMouse = sobImagem;
  if (sob != FIndiceSobMouse) {
    FIndiceSobMouse = sob;
    // SobMouse is part of the card data, so a new hovered card invalidates the prepared template.
    FIndicePreparado = -1;
  }
  Invalidate();
}

void TListaCardsC::MouseSaiu() {
  // Moving onto the real panel is no leave: the panel forwards its moves as hover.
  if (TFormulario* f = Formulario(); f && FModelo)
    for (TControle* c = f->SobMouse(); c; c = c->Parent())
      if (c == FModelo) return;
  // Nothing was hovered, so there is nothing to clear or repaint.
  if (FIndiceSobMouse < 0 && !FImagemSobMouse) return;
  FIndiceSobMouse = -1;
  FImagemSobMouse = false;
  Invalidate();
}

void TListaCardsC::DuploClique() {
  if (FIndiceFoco < 0) return;
  if (OnCardDuploClique) OnCardDuploClique(this, FIndiceFoco);
  if (IHospedeiroCardsC* h = Hospedeiro(); h && FIndiceFoco >= 0) h->CardDuploClique(this, FIndiceFoco);
}

TControle* TListaCardsC::FilhoNoPonto(TPonto AP) const {
  // Descends through the template's children, converting the point into each child's frame. It
  // stops at a disabled child or at a leaf and answers the deepest enabled child. A point (50, 20)
  // over a child at (40, 10) continues as (10, 10) inside it.
  const TControleComJanela* pai = FModelo;
  TControle* achado = nullptr;
  while (pai) {
    TControle* filho = pai->ControlAtPos(AP, false);
    if (!filho || !filho->Enabled()) break;
    achado = filho;
    AP = {AP.X - filho->Left(), AP.Y - filho->Top()};
    pai = dynamic_cast<const TControleComJanela*>(filho);
  }
  return achado;
}

TPonto TListaCardsC::PontoNoFilho(const TControle* AFilho, TPonto ANoCard) const {
  // The reverse walk: each ancestor's offset up to the template is subtracted, giving the point in
  // the child's own frame.
  for (const TControle* c = AFilho; c && c != FModelo; c = c->Parent())
    ANoCard = {ANoCard.X - c->Left(), ANoCard.Y - c->Top()};
  return ANoCard;
}

// A card-bound control answers for itself (a badge, say, only over what it painted); any
// other child is interactive when it has a click handler.
bool TListaCardsC::FilhoInterativo(TControle* AFilho, TPonto ANoCard) const {
  if (!AFilho) return false;
  if (auto* card = dynamic_cast<TControleDeCardC*>(AFilho)) return card->ConsomeClique(PontoNoFilho(AFilho, ANoCard));
  return AFilho->OnClick != nullptr;
}

void TListaCardsC::EntregarClique(TControle* AFilho, TPonto ANoCard) {
  const TPonto p = PontoNoFilho(AFilho, ANoCard);
  // The child gets the focus first, then a press and a release at the same point, so controls that
  // act on release also respond.
  if (auto* w = dynamic_cast<TControleComJanela*>(AFilho); w && w->CanFocus()) w->SetFocus();
  AFilho->Perform(mgBotaoEsqBaixo, mkEsquerdo, EmpacotarPonto(p));
  AFilho->Perform(mgBotaoEsqCima, 0, EmpacotarPonto(p));
}

// ClicarNoCard takes the content y before the x.
void TListaCardsC::ClicarEm(TBotaoMouse, TShiftState, int AYConteudo, int AX) { ClicarNoCard(AYConteudo, AX, true); }

void TListaCardsC::ClicarNoCard(int AYConteudo, int AX, bool AEntregarAoFilho) {
  int i = CardNoPonto({AX, AYConteudo});
  // A disabled card ignores the click entirely.
  if (i < 0 || !DadosDe(i).Habilitado) return;
  SetIndiceFoco(i);
  MoverDadosPara(i);
  // Focus, data and the posted notice change before any click handler runs.
  AvisarCorrente();
  const std::string chave = ChaveDe(i);
  const int quantidade = Quantidade();
  if (OnCardClickXY) {
    bool tratado = false;
    OnCardClickXY(this, i, AX, AYConteudo, tratado);
    if (tratado) return;
    // The handler may have reloaded the list, so the card is found again and focused again before
    // going on.
    i = ReencontrarCard(i, chave, quantidade);
    if (i < 0) return;
    SetIndiceFoco(i);
    MoverDadosPara(i);
  }
  const TPonto noCard = PontoNoCard(i, AX, AYConteudo);
  // With no template children there is nothing that could take the click, and the click toggles
  // the mark.
  const bool comFilhos = FModelo && FModelo->ControlCount() > 0;
  // The template goes onto the card first: its children answer for this card.
  if (comFilhos) PosicionarPainel();
  TControle* filho = comFilhos ? FilhoNoPonto(noCard) : nullptr;
  if (FilhoInterativo(filho, noCard)) {
    // Single selection follows the clicked card even when a child takes the click.
    if (FSelecao == msUnica) Marcar(i, true);
    i = ReencontrarCard(i, chave, quantidade);
    if (i < 0) return;
    if (IHospedeiroCardsC* h = Hospedeiro()) {
      h->CardClicado(this, i);
      i = ReencontrarCard(i, chave, quantidade);
      if (i < 0) return;
    }
    // The panel moves to the card before deciding whether the live child can take the click.
    PosicionarPainel();
    if (FIndiceDoPainel == i) {
      EntregarClique(filho, noCard);
      return;
    }
    // No live panel on this card (a disabled list, say): the template is bound to the card
    // for the moment its child takes the click.
    const TDadosCardC dados = DadosDe(i);
    TContextoCardC card = ContextoDoCard(i, dados);
    card.Chave = chave;
    TGuardaLigacaoC ligacao(*this);
    PrepararCard(i, dados, &card);
    EntregarClique(filho, noCard);
    // Cleared so the next paint prepares the template again for whichever card it draws.
    FIndicePreparado = -1;
    return;
  }
  // A click on no interactive child toggles the card's mark.
  AlternarMarca(i);
  i = ReencontrarCard(i, chave, quantidade);
  if (i < 0) return;
  if (OnCardClick) OnCardClick(this, i);
  if (IHospedeiroCardsC* h = Hospedeiro()) {
    i = ReencontrarCard(i, chave, quantidade);
    if (i < 0) return;
    h->CardClicado(this, i);
  }
  PosicionarPainel();
  // AEntregarAoFilho is false when the child already had the press and release, so it gets no
  // second click.
  if (!comFilhos || !AEntregarAoFilho || FIndiceDoPainel != i) return;
  // The live panel now covers the card: the child under the point takes the click as if the
  // person had clicked the panel (a text box gets the focus and the press).
  if (TControle* alvo = FilhoNoPonto(noCard)) EntregarClique(alvo, noCard);
}

void TListaCardsC::TeclaConteudo(std::uint32_t& ATecla, TShiftState) {
  const int N = Quantidade();
  if (N == 0) return;
  if (ATecla == vkEnter || ATecla == vkEspaco) {
    if (FIndiceFoco >= 0 && FIndiceFoco < N && DadosDe(FIndiceFoco).Habilitado) {
      MoverDadosPara(FIndiceFoco);
      AlternarMarca(FIndiceFoco);
    }
    // Enter and Space are consumed even when the focused card is disabled or absent.
    ATecla = 0;
    return;
  }
  int novo;
  switch (ATecla) {
    case vkEsquerda:
      novo = FIndiceFoco - 1;
      break;
    case vkDireita:
      novo = FIndiceFoco + 1;
      break;
    case vkAcima:
      // Up and down move by a row of columns: with 3 columns, focus 7 goes up to 4.
      novo = FIndiceFoco - Colunas();
      break;
    case vkAbaixo:
      novo = FIndiceFoco + Colunas();
      break;
    case vkInicio:
      novo = 0;
      break;
    case vkFim:
      novo = N - 1;
      break;
    default:
      return;
  }
  // Clamped to the list. With no focus (-1), Left gives -2, which becomes 0, so the first card
  // takes the focus.
  novo = std::clamp(novo, 0, N - 1);
  if (novo == FIndiceFoco) return;
  FIndiceFoco = novo;
  PosicionarPainel();
  // A disabled card takes the focus, but the data does not move, no notice is posted, and it is
  // not marked.
  if (DadosDe(novo).Habilitado) {
    MoverDadosPara(novo);
    AvisarCorrente();
    if (FSelecao == msUnica) Marcar(novo, true);
  }
  TrazerParaVista(novo);
  Invalidate();
  // The key is consumed once the focus has moved.
  ATecla = 0;
}

// ============================================================================================
// The real panel
// ============================================================================================
void TListaCardsC::EsconderModelo() {
  // Remembers a control that has the focus inside the template (not the template itself) and the
  // card it sat on. The notice request clears the reference if that control is freed.
  if (!FModelo || !FModelo->Visible()) return;
  if (TFormulario* f = Formulario()) {
    TControleComJanela* ativo = f->ActiveControl();
    for (TControle* c = ativo; c; c = c->Parent())
      if (c == FModelo && ativo != FModelo) {
        if (FFocoAntesDeEsconder) FFocoAntesDeEsconder->RemoverNotificacao(this);
        FFocoAntesDeEsconder = ativo;
        ativo->PedirNotificacao(this);
        FIndiceAoEsconder = FIndiceDoPainel;
        break;
      }
  }
  FModelo->Hide();
  FIndiceDoPainel = -1;
}

void TListaCardsC::SoltarFocoDoModelo() {
  TFormulario* f = Formulario();
  if (!f || !FModelo) return;
  for (TControle* c = f->ActiveControl(); c; c = c->Parent())
    if (c == FModelo) {
      // Clears the form's focus when it lies inside the template, so the control does not keep the
      // focus while the panel moves to another card.
      f->SetActiveControl(nullptr);
      return;
    }
}

void TListaCardsC::RestaurarFocoDoModelo() {
  TControleComJanela* c = FFocoAntesDeEsconder;
  // The focus is given back only when the panel returns to the card it left, and the control is
  // still parented inside the template.
  if (!c || FIndiceAoEsconder != FIndiceDoPainel || !c->Parent()) return;
  bool dentro = false;
  for (TControle* p = c->Parent(); p && !dentro; p = p->Parent()) dentro = p == FModelo;
  if (dentro && c->CanFocus()) c->SetFocus();
}

void TListaCardsC::PosicionarPainel() {
  if (!FModelo || Destruindo()) return;
  // Hidden or not, the template keeps a card's size: replicas paint its children as laid out.
  const TRetangulo card = RetanguloDoCard(0);
  // The template is sized from card 0, so every card is painted with children laid out at that
  // size.
  if (FModelo->Width() != card.Width() || FModelo->Height() != card.Height())
    FModelo->SetBounds(FModelo->Left(), FModelo->Top(), card.Width(), card.Height());
  // A drag or a glide moves every card at once: the panel would lag behind, so it waits. A
  // card being dragged leaves a hole the panel must not cover, and a target's overlay lies over
  // every card.
  if (RolagemAtiva() || !Enabled() || ArrastandoCard() || EstadoDeAlvo() != eaNenhum) {
    // While hidden, the panel is neither placed nor prepared. The next call after the drag or
    // glide ends brings it back.
    EsconderModelo();
    return;
  }
  const int c = FIndiceFoco;
  if (FModelo->ControlCount() == 0 || c < 0 || c >= Quantidade()) {
    EsconderModelo();
    return;
  }
  const TRetangulo r = TelaDe(RetanguloDoCard(c));
  // Moving to another card first takes the focus out of the panel and hides it, so no control
  // carries over.
  if (c != FIndiceDoPainel && FModelo->Visible()) {
    SoltarFocoDoModelo();
    EsconderModelo();
  }
  FModelo->SetBoundsRect(r);
  FModelo->SetColor(CoresDoCard(DadosDe(c)).Interior);
  // A card scrolled out of view keeps the panel placed on it but hidden, with FIndiceDoPainel at
  // -1.
  if (r.Bottom <= 0 || r.Top >= AlturaVisivel()) {
    EsconderModelo();
    return;
  }
  // The panel's card is recorded before the deferred-show branch, so CM_MOSTRARPAINEL finds it
  // already on the focused card.
  FIndiceDoPainel = c;
  const bool estavaOculto = !FModelo->Visible();
  if (estavaOculto && FPosicionandoPorDados && Handle() != 0) {
    // A data set that moved may move again within the same turn (a refresh, a filter):
    // the panel shows once things settle, and no control is prepared for a passing record.
    FMostrarPendente.Postar(Handle());
    return;
  }
  // Prepared before showing, so the panel never shows the previous card's values.
  PrepararCard(c, DadosDe(c));
  if (estavaOculto) {
    FModelo->Show();
    // Raised above the list's other children, so it covers the replica painted beneath it.
    BringToFront(FModelo);
    // Gives the focus back to the control that had it when the panel was hidden on this card.
    RestaurarFocoDoModelo();
  }
  FModelo->Invalidate();
}

void TListaCardsC::PintarPainelReal(TCanvas& AC, const TRetangulo& ARPainel) {
  const TRetangulo r{0, 0, ARPainel.Width(), ARPainel.Height()};
  AC.Preencher(r, CorFundoEfetiva());
  const int atual = FIndiceFoco;
  if (atual < 0 || atual >= Quantidade()) return;
  const TDadosCardC d = DadosDe(atual);
  FModelo->MarcarSeSujou("apos DadosDe");
  // Skips preparing when the template is already bound to the focused card.
  if (FIndicePreparado != atual) PrepararCard(atual, d);
  FModelo->MarcarSeSujou("apos PrepararCard");
  PintarBase(AC, r, d);
  FModelo->MarcarSeSujou("apos PintarBaseCard");
  PintarExtras(AC, r, d);
  FModelo->MarcarSeSujou("apos PintarExtrasCard");
  if (OnComplementarCard) {
    TGuardaCanvas guarda(AC);
    AC.Font().Assign(FFonteDetalhe);
    AC.Brush().Style = bsClear;
    bool nada = false;
    OnComplementarCard(this, AC, r, d, nada);
  }
  FModelo->MarcarSeSujou("apos ComplementarCard");
  DesenharBarraEm(AC, {ARPainel.Left, ARPainel.Top});
  FModelo->MarcarSeSujou("apos DesenharBarraEm (fim do Paint do painel)");
}

// Panel coordinates are visible ones, and adding the scroll position turns them into the content
// coordinates PassarMouse expects.
void TListaCardsC::HoverDoPainel(TShiftState AS, int AX, int AY) { PassarMouse(AS, AX, AY + PosicaoRolagem()); }

void TListaCardsC::CliqueDoPainel(int AX, int AY) { ClicarEm(mbLeft, 0, AY + PosicaoRolagem(), AX); }

void TListaCardsC::DuploCliqueDoPainel() { DuploClique(); }

void TListaCardsC::AvisarHospedeiroDoPainel() {
  // Nothing is reported when the panel sits on no card.
  if (FIndiceDoPainel < 0 || FIndiceDoPainel >= Quantidade()) return;
  if (IHospedeiroCardsC* h = Hospedeiro()) h->CardClicado(this, FIndiceDoPainel);
}

void TListaCardsC::CliqueEmFilhoDoPainel(TControle* AFilho, int AX, int AY) {
  const int yConteudo = AY + PosicaoRolagem();
  const int i = CardNoPonto({AX, yConteudo});
  if (i < 0) return;
  // The card is found from the click point, not from FIndiceDoPainel.
  if (FilhoInterativo(AFilho, PontoNoCard(i, AX, yConteudo))) {
    // The child took its click itself; a single selection still follows the card, and the
    // host hears of the click.
    const std::string chave = ChaveDe(i);
    const int quantidade = Quantidade();
    // Marking may run handlers, so the host is told about the card found again by key or count.
    if (FSelecao == msUnica) Marcar(i, true);
    if (IHospedeiroCardsC* h = Hospedeiro()) {
      const int j = ReencontrarCard(i, chave, quantidade);
      if (j >= 0) h->CardClicado(this, j);
    }
    return;
  }
  // The child has had the press and the release already.
  ClicarNoCard(yConteudo, AX, false);
}

void TListaCardsC::ModeloGanhouFilho() {
  // Children added while loading or destroying wait for Loaded or are ignored.
  if (TComponente::Carregando() || Destruindo()) return;
  // The data link is bound for the list's whole life: reading the data set again is dropping
  // the card the template was prepared for.
  FIndicePreparado = -1;
  // Positioning again prepares the template, since FIndicePreparado was cleared.
  PosicionarPainel();
  Invalidate();
}

bool TListaCardsC::TabParaCardVizinho(bool AParaTras) {
  const int vizinho = FIndiceFoco + (AParaTras ? -1 : 1);
  // At either end of the list, or with no focus, this answers false, so Tab leaves the list.
  if (FIndiceFoco < 0 || vizinho < 0 || vizinho >= Quantidade() || !FModelo) return false;
  // The focus is taken out of the current panel before it moves to the neighbour.
  SoltarFocoDoModelo();
  SetIndiceFoco(vizinho);
  AvisarCorrente();
  PosicionarPainel();
  // Answers true only when the panel landed on the neighbour and the template's tab ring took the
  // focus.
  return FIndiceDoPainel == vizinho && FModelo->FocarNoAnel(AParaTras);
}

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

using namespace VardeonLocal;

TListaCardsC::TListaCardsC(TComponente* dono) : TListaDeCardsAncestralC(dono), FItens(this) {
  FModelo = TComponente::Criar<TPainelCardC>(this);
  FModelo->SetVisible(false);
  FModelo->SetParent(this);
  SetBounds(0, 0, 400, 260);
  FontesPadrao();
  for (TFonte* f : {static_cast<TFonte*>(&FFonteTexto), static_cast<TFonte*>(&FFonteSubtexto),
                    static_cast<TFonte*>(&FFonteDetalhe)})
    f->OnChange = [this](TFonte*) { Invalidate(); };
  for (TSombraC* s : {&FSombraCard, &FSombraRealce}) s->OnChange = [this](TSombraC*) { Invalidate(); };
}

TListaCardsC::~TListaCardsC() {
  if (FImagens) {
    FImagens->Desassinar(this);
    FImagens->RemoverNotificacao(this);
  }
  if (FBuscaAoDigitar) FBuscaAoDigitar->RemoverNotificacao(this);
  if (FFocoAntesDeEsconder) FFocoAntesDeEsconder->RemoverNotificacao(this);
  Destruindo_();
}

void TListaCardsC::FontesPadrao() {
  FFonteTexto.Padrao(Paleta.Fonte, Paleta.TamanhoTexto + 1, Paleta.Texto, fsNegrito);
  FFonteSubtexto.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, Paleta.TextoMuted, 0);
  FFonteDetalhe.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, Paleta.Sucesso, fsNegrito);
}

void TListaCardsC::InserirControle(TControle* c) {
  TListaDeCardsAncestralC::InserirControle(c);
  // Controls placed on the list belong on its template card.
  if (FModelo && c != FModelo && !Destruindo()) c->SetParent(FModelo);
}

void TListaCardsC::Loaded() {
  TListaDeCardsAncestralC::Loaded();
  if (FModelo) FModelo->FixarDesenho();
  Recarregar();
}

void TListaCardsC::Notification(TComponente* c, TOperacao op) {
  TListaDeCardsAncestralC::Notification(c, op);
  if (op != opRemover) return;
  if (c == FBuscaAoDigitar) FBuscaAoDigitar = nullptr;
  if (c == FImagens) {
    FImagens = nullptr;
    EsquecerPendentes();
  }
  if (c == FFocoAntesDeEsconder) FFocoAntesDeEsconder = nullptr;
}

// ============================================================================================
// Properties
// ============================================================================================
namespace {
// Look setters only repaint.
template <class T>
bool Visual(T& campo, const T& v, TControle* c) {
  if (!AlterarPropriedade(campo, v)) return false;
  c->Invalidate();
  return true;
}
}  // namespace

void TListaCardsC::SetElevacaoCard(int v) {
  if (v >= 0) Visual(FElevacaoCard, v, this);
}
void TListaCardsC::SetBordaCard(bool v) { Visual(FBordaCard, v, this); }
void TListaCardsC::SetCorBordaCard(TCor v) { Visual(FCorBordaCard, v, this); }
void TListaCardsC::SetCorCardRealcado(TCor v) { Visual(FCorCardRealcado, v, this); }
void TListaCardsC::SetMostrarBarraCor(bool v) { Visual(FMostrarBarraCor, v, this); }
void TListaCardsC::SetBarraNaBorda(bool v) { Visual(FBarraNaBorda, v, this); }
void TListaCardsC::SetConteudoDentroDaBorda(bool v) { Visual(FConteudoDentroDaBorda, v, this); }
void TListaCardsC::SetRealcarCorrente(bool v) { Visual(FRealcarCorrente, v, this); }
void TListaCardsC::SetHaloNoCorrente(bool v) { Visual(FHaloNoCorrente, v, this); }
void TListaCardsC::SetIndicadorRolagem(bool v) { Visual(FIndicadorRolagem, v, this); }
void TListaCardsC::SetMostrarMarcador(bool v) { Visual(FMostrarMarcador, v, this); }
void TListaCardsC::SetReordenarPorArraste(bool v) { Visual(FReordenarPorArraste, v, this); }
void TListaCardsC::SetMostrarImagem(bool v) {
  if (Visual(FMostrarImagem, v, this)) EsquecerPendentes();
}
void TListaCardsC::SetLadoImagem(int v) {
  if (v >= 0 && Visual(FLadoImagem, v, this)) EsquecerPendentes();
}

void TListaCardsC::SetImagens(TCacheImagensC* v) {
  if (v == FImagens) return;
  if (FImagens) {
    FImagens->Desassinar(this);
    FImagens->RemoverNotificacao(this);
  }
  FImagens = v;
  if (v) {
    v->PedirNotificacao(this);
    // Thumbnails loaded by the cache's timed queue show as they arrive.
    v->Assinar(this, [this] { Invalidate(); });
  }
  EsquecerPendentes();
  Invalidate();
}

void TListaCardsC::EsquecerPendentes() { FChavesPendentes.clear(); }

void TListaCardsC::ImagensPendentesChegaram() {
  FImagensPendentes.Tratada();
  if (Destruindo() || !FImagens || FChavesPendentes.empty()) return;
  const std::vector<std::string> chaves(FChavesPendentes.begin(), FChavesPendentes.end());
  FChavesPendentes.clear();
  if (FImagens->Garantir(chaves, LadoMiniatura())) Invalidate();
}
void TListaCardsC::SetEspacoAcessorio(int v) {
  if (v >= 0) Visual(FEspacoAcessorio, v, this);
}

void TListaCardsC::SetAlturaPeloConteudo(bool v) {
  if (AlterarPropriedade(FAlturaPeloConteudo, v)) Recarregar();
}

void TListaCardsC::SetAlturaMaximaConteudo(int v) {
  if (v >= 0 && AlterarPropriedade(FAlturaMaximaConteudo, v)) Recarregar();
}

void TListaCardsC::SetBuscaAoDigitar(TControleComJanela* v) {
  if (v == FBuscaAoDigitar) return;
  if (FBuscaAoDigitar) FBuscaAoDigitar->RemoverNotificacao(this);
  FBuscaAoDigitar = v;
  if (v) v->PedirNotificacao(this);
}

// The card fonts, shadows and image sizes are measures of the cards, which grow with the
// display (their geometry does, one level down).
void TListaCardsC::EscalarMedidas(int M, int D) {
  TListaDeCardsAncestralC::EscalarMedidas(M, D);
  for (TFonte* f : {static_cast<TFonte*>(&FFonteTexto), static_cast<TFonte*>(&FFonteSubtexto),
                    static_cast<TFonte*>(&FFonteDetalhe)})
    EscalarFonte(*f, M, D);
  FSombraCard.Escalar(M, D);
  FSombraRealce.Escalar(M, D);
  for (int* medida : {&FElevacaoCard, &FLadoImagem, &FEspacoAcessorio}) EscalarValor(*medida, M, D);
  Invalidate();
}

void TListaCardsC::SetPreset(TPresetCardsC v) {
  FPreset = v;
  switch (v) {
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

void TListaCardsC::SetSelecao(TModoSelecaoC v) {
  if (!AlterarPropriedade(FSelecao, v)) return;
  if (v == msUnica && QuantidadeMarcada() > 1) DesmarcarTodos();
  Invalidate();
}

// ============================================================================================
// Focus
// ============================================================================================
void TListaCardsC::SetIndiceFoco(int v) {
  if (v < -1 || v >= Quantidade() || !AlterarPropriedade(FIndiceFoco, v)) return;
  TrazerParaVista(v);
  PosicionarPainel();
  Invalidate();
}

bool TListaCardsC::FocarPorIndice(int indice) {
  if (indice < 0 || indice >= Quantidade()) return false;
  SetIndiceFoco(indice);
  TrazerParaVista(indice);
  MoverDadosPara(indice);
  return true;
}

bool TListaCardsC::FocarPorChave(const std::string& chave) {
  const int i = IndiceDeChave(chave);
  return i >= 0 && FocarPorIndice(i);
}

bool TListaCardsC::FocarPorObjeto(const void* objeto) {
  const int i = IndiceDeObjeto(objeto);
  return i >= 0 && FocarPorIndice(i);
}

void TListaCardsC::TrazerParaVista(int indice) {
  const TRetangulo r = RetanguloDoCard(indice);
  if (r.Vazio()) return;
  const int M = MargemEfetiva(), pos = PosicaoRolagem();
  if (r.Top < pos + M)
    RolarPara(r.Top - M);
  else if (pos + AlturaVisivel() - M < r.Bottom)
    RolarPara(r.Bottom + M - AlturaVisivel());
}

// ============================================================================================
// Queries
// ============================================================================================
TDadosCardC TListaCardsC::DadosDe(int indice, bool) const {
  if (ModoDados()) return DadosDoRegistro(indice);
  TDadosCardC d;
  d.Indice = indice;
  d.SobMouse = indice == FIndiceSobMouse;
  const TItemCardC* it = FItens[indice];
  if (!it) return d;
  d.Texto = it->Texto(), d.Subtexto = it->Subtexto(), d.Detalhe = it->Detalhe(), d.Valor = it->Valor();
  d.Cor = it->Cor(), d.CorFundo = it->CorFundo(), d.Icone = it->Icone(), d.Marcado = it->Marcado();
  d.Habilitado = it->Habilitado(), d.Chave = it->Chave;
  return d;
}

std::string TListaCardsC::ChaveDe(int indice) const {
  if (ModoDados()) {
    const auto& chaves = ChavesPorIndice();
    return indice >= 0 && indice < int(chaves.size()) ? chaves[std::size_t(indice)] : std::string();
  }
  const TItemCardC* it = FItens[indice];
  return it ? it->Chave : std::string();
}

int TListaCardsC::IndiceDeChave(const std::string& chave) const {
  if (ModoDados()) {
    const auto& chaves = ChavesPorIndice();
    for (std::size_t i = 0; i < chaves.size(); ++i)
      if (TTexto::IguaisSemCaixa(chaves[i], chave)) return int(i);
    return -1;
  }
  for (int i = 0; i < Quantidade(); ++i)
    if (TTexto::IguaisSemCaixa(FItens[i]->Chave, chave)) return i;
  return -1;
}

int TListaCardsC::IndiceDeObjeto(const void* objeto) const {
  // Records carry no objects: asking is a mistake of the caller's, said loudly.
  if (ModoDados())
    throw std::logic_error("IndiceDeObjeto so existe no modo memoria (Itens); com DataSource, use IndiceDeChave");
  if (!objeto) return -1;
  for (int i = 0; i < Quantidade(); ++i)
    if (FItens[i]->Objeto == objeto) return i;
  return -1;
}

void* TListaCardsC::ObjetoDe(int indice) const {
  if (ModoDados()) return nullptr;
  const TItemCardC* it = FItens[indice];
  return it ? it->Objeto : nullptr;
}

int TListaCardsC::ReencontrarCard(int indice, const std::string& chave, int quantidade) const {
  if (!chave.empty()) return IndiceDeChave(chave);
  if (Quantidade() != quantidade) return -1;
  return indice < Quantidade() ? indice : -1;
}

// ============================================================================================
// Selection
// ============================================================================================
bool TListaCardsC::EstaMarcado(int indice) const {
  if (ModoDados()) {
    if (indice < 0 || indice >= Quantidade()) return false;
    if (TCampo* c = CampoDeMarca()) {
      const TValorCampo& v = c->ValorEm(indice);
      if (auto* b = std::get_if<bool>(&v)) return *b;
      return VerdadeDeTexto(TextoDeValor(v));
    }
    return FMarcasGuardadas.Ler(ChaveDeMarca(indice), false);
  }
  const TItemCardC* it = FItens[indice];
  return it && it->Marcado();
}

int TListaCardsC::QuantidadeMarcada() const {
  int n = 0;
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

int TListaCardsC::IndiceSelecionado() const {
  for (int i = 0; i < Quantidade(); ++i)
    if (EstaMarcado(i)) return i;
  return -1;
}

// A mark is not an item change: it is written straight into the item, without reloading.
void TListaCardsC::AplicarMarca(int indice, bool valor) {
  if (ModoDados()) {
    if (indice < 0 || indice >= Quantidade()) return;
    if (CampoDeMarca())
      GravarMarcaNoRegistro(indice, valor);
    else if (valor)
      FMarcasGuardadas.Gravar(ChaveDeMarca(indice), true);
    else
      FMarcasGuardadas.Esquecer(ChaveDeMarca(indice));
    return;
  }
  if (TItemCardC* it = FItens[indice]) it->FMarcado = valor;
}

void TListaCardsC::Marcar(int indice, bool valor) {
  if (indice < 0 || indice >= Quantidade()) return;
  const bool atual = EstaMarcado(indice);
  const bool multipla = FSelecao == msMultipla;
  const int marcados = multipla && valor && valor != atual && FLimiteSelecao > 0 ? QuantidadeMarcada() : 0;
  enum { Nada, Desmarcar, Exclusiva, Somar } decisao = Nada;
  if (FSelecao == msNenhuma || valor == atual)
    decisao = Nada;
  else if (!valor)
    decisao = Desmarcar;
  else if (FSelecao == msUnica || (FLimiteSelecao == 1 && marcados > 0))
    decisao = Exclusiva;
  else if (multipla && (FLimiteSelecao <= 0 || marcados < FLimiteSelecao))
    decisao = Somar;
  if (decisao == Nada) return;
  if (decisao != Desmarcar && OnPodeMarcar) {
    const std::string chave = ChaveDe(indice);
    const int quantidade = Quantidade();
    bool pode = true;
    OnPodeMarcar(this, indice, pode);
    indice = ReencontrarCard(indice, chave, quantidade);
    if (!pode || indice < 0) return;
  }
  if (decisao == Exclusiva) {
    if (ModoDados() && !CampoDeMarca())
      FMarcasGuardadas.Limpar();
    else
      for (int i = 0; i < Quantidade(); ++i)
        if (i != indice && EstaMarcado(i)) AplicarMarca(i, false);
  }
  AplicarMarca(indice, decisao != Desmarcar);
  FIndicePreparado = -1;
  Invalidate();
  if (OnSelecaoMudou) OnSelecaoMudou(this);
}

void TListaCardsC::AlternarMarca(int indice) {
  const bool atual = EstaMarcado(indice);
  // A single selection cannot be cleared by clicking it again.
  if (FSelecao == msUnica && atual) return;
  Marcar(indice, !atual);
}

void TListaCardsC::DesmarcarTodos() {
  for (int i = 0; i < Quantidade(); ++i)
    if (EstaMarcado(i)) AplicarMarca(i, false);
  FMarcasGuardadas.Limpar();
  FIndicePreparado = -1;
  Invalidate();
  if (OnSelecaoMudou) OnSelecaoMudou(this);
}

// ============================================================================================
// Current-changed notice
// ============================================================================================
void TListaCardsC::AvisarCorrente() {
  if (!OnCorrenteMudou || Carregando() || Destruindo() || !Alca()) return;
  if (ModeloLigado()) return;
  FAvisoCorrente.Postar(Alca());
}

void TListaCardsC::AvisoCorrenteChegou() {
  FAvisoCorrente.Tratada();
  const int atual = ModoDados() ? IndiceCorrente() : FIndiceFoco;
  const std::string chave = atual >= 0 ? ChaveDe(atual) : std::string();
  if (atual == FUltimoAvisado && chave == FUltimaChaveAvisada) return;
  FUltimoAvisado = atual;
  FUltimaChaveAvisada = chave;
  if (OnCorrenteMudou) OnCorrenteMudou(this, atual);
}

void TListaCardsC::ProcessarMensagem(TMensagem& m) {
  if (m.Id == CM_IMAGENSPENDENTES) {
    ImagensPendentesChegaram();
    return;
  }
  if (m.Id == CM_AVISOCORRENTE) {
    if (!Destruindo()) AvisoCorrenteChegou();
    return;
  }
  if (m.Id == CM_MOSTRARPAINEL) {
    FMostrarPendente.Tratada();
    if (!Destruindo() && FModelo && (!FModelo->Visible() || FIndiceDoPainel != FIndiceFoco)) PosicionarPainel();
    return;
  }
  if (m.Id == mgHabilitadoMudou) PosicionarPainel();
  if (m.Id == mgCaractere && m.WParam > 32 && FBuscaAoDigitar && FBuscaAoDigitar->CanFocus()) {
    // Typing on the list searches: the character goes on to the search box.
    FBuscaAoDigitar->SetFocus();
    TControleComJanela* alvo = FBuscaAoDigitar;
    for (TControle* c : FBuscaAoDigitar->Controls())
      if (auto* w = dynamic_cast<TControleComJanela*>(c); w && w->Focused()) alvo = w;
    alvo->Perform(mgCaractere, m.WParam, m.LParam);
    m.Resultado = 1;
    return;
  }
  TListaDeCardsAncestralC::ProcessarMensagem(m);
}

// ============================================================================================
// Geometry
// ============================================================================================
TPonto TListaCardsC::PontoNoCard(int indice, int x, int yConteudo) const {
  const TRetangulo r = RetanguloDoCard(indice);
  return {x - r.Left, yConteudo - r.Top};
}

TRetangulo TListaCardsC::RetanguloAcessorio(const TRetangulo& rCard, int largura) const {
  int direita = rCard.Right - Escala(10);
  if (FMostrarMarcador && FSelecao != msNenhuma) direita -= Escala(26);
  const int centro = (rCard.Top + rCard.Bottom) / 2;
  return {std::max(rCard.Left, direita - largura), centro - 2, direita, rCard.Bottom - Escala(4)};
}

TRetangulo TListaCardsC::RetanguloAcessorio(int indice, int largura) const {
  return RetanguloAcessorio(TelaDe(RetanguloDoCard(indice)), largura);
}

TRetangulo TListaCardsC::RetanguloImagem(const TRetangulo& r) const {
  const int a = Escala(10) + (FMostrarBarraCor ? Escala(8) : 0);
  if (FLadoImagem > 0)
    return TRetangulo::DeTamanho(r.Left + a, r.Top + (r.Height() - FLadoImagem) / 2, FLadoImagem, FLadoImagem);
  const int lado = r.Height() - Escala(20);
  return TRetangulo::DeTamanho(r.Left + a, r.Top + Escala(10), lado, lado);
}

TRetangulo TListaCardsC::RetanguloImagem(int indice) const { return RetanguloImagem(TelaDe(RetanguloDoCard(indice))); }

int TListaCardsC::LadoMiniatura() const {
  const int lado = FLadoImagem > 0 ? FLadoImagem : AlturaCard() - Escala(20);
  return std::max(8, lado / 8 * 8);
}

void TListaCardsC::Recarregar() {
  FIndicePreparado = -1;
  if (Destruindo()) return;
  // Twice: the first may change whether the bar takes room; the second sees the final width.
  AtualizarAlturaConteudo(AlturaDoConteudoDosItens());
  AtualizarAlturaConteudo(AlturaDoConteudoDosItens());
  SeguirAlturaDoConteudo();
  PosicionarPainel();
  Invalidate();
  if (IHospedeiroCardsC* h = Hospedeiro()) h->ListaRecarregada(this);
}

void TListaCardsC::SeguirAlturaDoConteudo() {
  if (!FAlturaPeloConteudo || Carregando() || Destruindo() || FAjustandoAltura) return;
  int altura = AlturaConteudo() + (Height() - AlturaVisivel());
  if (FAlturaMaximaConteudo > 0) altura = std::min(altura, FAlturaMaximaConteudo);
  if (altura == Height()) return;
  FAjustandoAltura = true;
  SetHeight(altura);
  FAjustandoAltura = false;
}

void TListaCardsC::RolarParaOFim() {
  if (ModoDados() && FLigacao.DataSet()->State() == dsBrowse) FLigacao.DataSet()->Last();
  Recarregar();
  TListaDeCardsAncestralC::RolarParaOFim();
}

void TListaCardsC::ItensMudaram() {
  if (ModoDados()) return;  // the items are not what the cards show
  // The lifted card's index no longer holds.
  if (Levantando()) CancelarArrastes();
  if (FIndiceFoco >= Quantidade()) FIndiceFoco = Quantidade() - 1;
  if (FIndiceSobMouse >= Quantidade()) FIndiceSobMouse = -1;
  AplicarPrimeiroAoAbrir();
  Recarregar();
}

void TListaCardsC::AplicarPrimeiroAoAbrir() {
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
  Recarregar();
}

// ============================================================================================
// Card-bound controls' queries and card colours
// ============================================================================================
int TListaCardsC::RaioEfetivo() const { return RaioCanto() < 0 ? Paleta.RaioCampo() : RaioCanto(); }

int TListaCardsC::ContextoRaioDoCard() const { return RaioEfetivo(); }

bool TListaCardsC::CardRealcado(int indice) const { return CoresDoCard(DadosDe(indice)).Realcado; }

TListaCardsC::TCoresCard TListaCardsC::CoresDoCard(const TDadosCardC& d) const {
  TCoresCard c;
  c.Acento = d.Cor == clNone || d.Cor == clDefault ? Paleta.Acento : d.Cor;
  const TCor F = OuPadrao(d.CorFundo, Paleta.Superficie);
  const TCor B = d.CorBorda != clDefault && d.CorBorda != clNone ? d.CorBorda : OuPadrao(FCorBordaCard, Paleta.Borda);
  // In memory mode the current card is the focused one; with a data set, its current record.
  const bool corrente = FRealcarCorrente && d.Indice >= 0 && (ModoDados() ? d.Corrente : d.Indice == FIndiceFoco);
  c.Realcado = d.Habilitado && (d.Marcado || corrente);
  if (!d.Habilitado) {
    c.Interior = Paleta.DesabilitadoFundo, c.Borda = Paleta.DesabilitadoBorda;
  } else if (d.Marcado) {
    c.Interior = OuPadrao(FCorCardRealcado, Paleta.Halo), c.Borda = c.Acento;
  } else if (corrente) {
    c.Interior = FHaloNoCorrente ? OuPadrao(FCorCardRealcado, Paleta.Halo) : F, c.Borda = c.Acento;
  } else if (d.SobMouse) {
    c.Interior = F, c.Borda = MisturarCores(B, c.Acento, 0.5);
  } else {
    c.Interior = F, c.Borda = B;
  }
  return c;
}

TCor TListaCardsC::CorInteriorDoCardCorrente() const {
  if (FIndiceFoco < 0 || FIndiceFoco >= Quantidade()) return Paleta.Superficie;
  return CoresDoCard(DadosDe(FIndiceFoco)).Interior;
}

void TListaCardsC::PrepararCard(int indice, const TDadosCardC& dados, const TContextoCardC* card) {
  FIndicePreparado = indice;
  if (OnPrepararCard) {
    // While the handler binds the template, its controls' changes belong to this card's
    // painting: the list's template is bound to this card, so they ask for no repaint of it.
    TGuardaLigacaoC ligacao(*this);
    OnPrepararCard(this, indice, dados);
  }
  // A badge placed after a label follows the end of this card's text.
  if (FModelo) TControleDeCardC::AlinharFilhosQueSeguem(FModelo, card);
}

TContextoCardC TListaCardsC::ContextoDoCard(int indice, const TDadosCardC& d) {
  const TCoresCard cores = CoresDoCard(d);
  return {this, indice, d.Chave, cores.Interior, cores.Realcado};
}

// ============================================================================================
// Painting
// ============================================================================================
void TListaCardsC::DesenharConteudo(TCanvas& c, const TRetangulo& faixa) {
  if (Quantidade() == 0) return;
  int primeiro, ultimo;
  ItensNaFaixa(faixa.Top, faixa.Bottom, primeiro, ultimo);
  // Handlers that move the data set while cards paint must not move the highlight with it.
  FCorrenteEstavel = IndiceCorrente();
  {
    FPintando = true;
    const TAoSair fim([this] { FPintando = false; });
    for (int i = primeiro; i <= ultimo; ++i) PintarCard(c, i);
  }
  DesenharReordenacao(c);
  // The thumbnails painting missed are asked for once the paint is over, in one batch.
  if (!FChavesPendentes.empty() && Alca()) FImagensPendentes.Postar(Alca());
}

void TListaCardsC::DesenharSobre(TCanvas& c, const TRetangulo& r) {
  if (!Enabled()) DegradeVertical(c, r, Paleta.DesabilitadoFundo, 150, 150);
  if (!FIndicadorRolagem || AlcanceRolagem() <= 0) return;
  const int faixa = Escala(26);
  const TCor fundo = CorFundoEfetiva();
  if (PosicaoRolagem() < AlcanceRolagem())
    DegradeVertical(c, {r.Left, r.Bottom - faixa, r.Right, r.Bottom}, fundo, 0, 245);
  if (PosicaoRolagem() > 0) DegradeVertical(c, {r.Left, r.Top, r.Right, r.Top + faixa}, fundo, 245, 0);
}

void TListaCardsC::PintarCard(TCanvas& c, int indice) {
  TDadosCardC d = DadosDe(indice);
  const TRetangulo r = TelaDe(RetanguloDoCard(indice));
  if (r.Intersecao(c.LimiteDoRecorte()).Vazio()) return;
  // Held for the whole card: the cache may evict it while the card paints.
  TMiniaturaC miniatura;
  if (FImagens && FMostrarImagem && !d.Imagem && !d.Chave.empty()) {
    miniatura = FImagens->ImagemDe(d.Chave, LadoMiniatura());
    if (miniatura)
      d.Imagem = miniatura.get();
    else
      FChavesPendentes.insert(d.Chave);
  }
  bool tratado = false;
  if (OnDesenharCard) OnDesenharCard(this, c, r, d, tratado);
  if (!tratado) {
    PintarBase(c, r, d);
    if (FModelo && FModelo->ControlCount() > 0)
      PintarReplica(c, r, indice, d);
    else
      PintarConteudoEmbutido(c, r, d);
  }
  PintarExtras(c, r, d);
  if (OnComplementarCard) {
    TGuardaCanvas guarda(c);
    c.Font().Assign(FFonteDetalhe);
    c.Brush().Style = bsClear;
    bool nada = false;
    OnComplementarCard(this, c, r, d, nada);
  }
}

void TListaCardsC::PintarReplica(TCanvas& c, const TRetangulo& r, int indice, const TDadosCardC& d) {
  const TContextoCardC card = ContextoDoCard(indice, d);
  TGuardaLigacaoC ligacao(*this);
  PrepararCard(indice, d, &card);
  TGuardaCanvas guarda(c);
  c.Recortar(r);
  c.Deslocar(r.Left, r.Top);
  FModelo->PintarReplica(c, card);
}

void TListaCardsC::PintarBase(TCanvas& c, const TRetangulo& r, const TDadosCardC& d) {
  const TCoresCard cores = CoresDoCard(d);
  const int raio = RaioEfetivo();
  if (cores.Realcado || FBordaCard) {
    // The shadows go through the drawing toolbox's cache: one blur per size and look.
    if (cores.Realcado && FSombraRealce.Ativa()) {
      DesenharSombraCacheada(c, r, raio, FSombraRealce.Css(cores.Acento));
    } else if (!cores.Realcado && d.ComSombra) {
      if (FSombraCard.Ativa())
        DesenharSombraCacheada(c, r, raio, FSombraCard.Css(Paleta.Texto));
      else if (FElevacaoCard > 0)
        DesenharElevacao(c, r, raio, Paleta.Texto, FElevacaoCard);
    }
    RetanguloArredondado(c, r, raio, cores.Realcado ? 2 : 1, cores.Borda, cores.Interior);
  } else {
    c.Preencher(r, cores.Interior);
    c.Preencher({r.Left, r.Bottom - 1, r.Right, r.Bottom}, Paleta.Separador);
  }
  PintarBarraCor(c, r, d, cores.Realcado);
}

void TListaCardsC::PintarBarraCor(TCanvas& c, const TRetangulo& r, const TDadosCardC& d, bool realcado) {
  if (!FMostrarBarraCor || d.Cor == clNone) return;
  const TCor A = CoresDoCard(d).Acento;
  const int largura = Escala(4), raio = RaioEfetivo();
  if (FBarraNaBorda) {
    // Inside the card's rounded edge: the card's own shape, inset by its border, clips it.
    const int recuo = realcado ? 2 : FBordaCard ? 1 : 0;
    const TRetangulo dentro = r.Inflado(-recuo, -recuo);
    TGuardaCanvas guarda(c);
    c.Recortar({dentro.Left, dentro.Top, dentro.Left + largura, dentro.Bottom});
    RetanguloArredondado(c, dentro, std::max(0, raio - recuo), 0, clNone, A);
    return;
  }
  const int v = std::max(raio + 2, Escala(10));
  const TRetangulo pilula{r.Left + Escala(6), r.Top + v, r.Left + Escala(6) + largura, r.Bottom - v};
  if (pilula.Height() > 0) RetanguloArredondado(c, pilula, largura / 2, 0, clNone, A);
}

bool TListaCardsC::PegadorEmPonto(int x, int yConteudo, int& indice) {
  indice = -1;
  if (!FReordenarPorArraste) return false;
  const int i = CardNoPonto({x, yConteudo});
  if (i < 0 || !TemPegador(i)) return false;
  if (x - RetanguloDoCard(i).Left >= Escala(38)) return false;
  indice = i;
  return true;
}

void TListaCardsC::Reordenou(int de, int para) {
  if (OnReordenar) OnReordenar(this, de, para);
}

// The card as it shows now, painted on its own into a picture of its size.
std::unique_ptr<TBitmap32> TListaCardsC::RetratoDoItem(int indice) {
  const TRetangulo r = TelaDe(RetanguloDoCard(indice));
  if (r.Vazio() || r.Bottom <= 0 || r.Top >= AlturaVisivel()) return nullptr;
  auto retrato = TBitmap32::Criar(r.Width(), r.Height(), 0);
  if (!retrato || retrato->Vazio()) return nullptr;
  RegistrarBufferDireto(retrato.get());
  {
    TCanvas c(*retrato);
    c.Preencher(retrato->Limites(), CorFundoEfetiva());
    c.Deslocar(-r.Left, -r.Top);
    PintarCard(c, indice);
  }
  RemoverBufferDireto(retrato.get());
  return retrato;
}

bool TListaCardsC::TemPegador(int indice) {
  bool pode = FReordenarPorArraste;
  if (OnTemPegador) OnTemPegador(this, indice, pode);
  return pode;
}

void TListaCardsC::PintarExtras(TCanvas& c, const TRetangulo& r, const TDadosCardC& d) {
  if (TemPegador(d.Indice)) {
    const int meio = (r.Top + r.Bottom) / 2;
    for (int dy : {-Escala(5), 0, Escala(5)})
      c.Preencher({r.Left + Escala(18), meio + dy - 1, r.Left + Escala(30), meio + dy + 1}, Paleta.BordaForte);
  }
  if (!FMostrarMarcador || FSelecao == msNenhuma) return;
  const int lado = Escala(18);
  const TRetangulo caixa =
      TRetangulo::DeTamanho(r.Right - Escala(8) - lado, r.Top + (r.Height() - lado) / 2, lado, lado);
  if (d.Marcado) {
    const TCor a = CoresDoCard(d).Acento;
    RetanguloArredondado(c, caixa, Escala(4), 1, a, a);
    const TRetangulo marca{caixa.Left + lado * 22 / 100, caixa.Top + lado * 30 / 100, caixa.Left + lado * 76 / 100,
                           caixa.Top + lado * 70 / 100};
    MarcaDeCheck(c, marca, Paleta.SobreAcento, std::max(1.5, lado / 9.0));
  } else {
    RetanguloArredondado(c, caixa, Escala(4), 1, Paleta.BordaForte, Paleta.Superficie);
  }
}

void TListaCardsC::PintarConteudoEmbutido(TCanvas& c, const TRetangulo& r, const TDadosCardC& d) {
  const TCoresCard cores = CoresDoCard(d);
  int x = r.Left + Escala(10) + (FMostrarBarraCor ? Escala(8) : 0);
  if (d.Imagem || FMostrarImagem) {
    TRetangulo caixa = RetanguloImagem(r);
    if (OnRetanguloImagem) OnRetanguloImagem(this, d.Indice, r, caixa);
    if (d.Imagem && !d.Imagem->Vazio()) {
      TGuardaCanvas guarda(c);
      c.Recortar(caixa);
      DesenharPixels(c, *d.Imagem, caixa.Left + (caixa.Width() - d.Imagem->Largura) / 2,
                     caixa.Top + (caixa.Height() - d.Imagem->Altura) / 2);
    } else if (d.Icone != icNenhum) {
      DesenharIcone(c, d.Icone, caixa, 1.4, cores.Acento);
    } else {
      const int lado = std::max(Escala(6), (std::min(caixa.Width(), caixa.Height()) - Escala(12)) / 2);
      const int cx = (caixa.Left + caixa.Right) / 2, cy = (caixa.Top + caixa.Bottom) / 2;
      RetanguloArredondado(c, {cx - lado / 2, cy - lado / 2, cx + lado / 2, cy + lado / 2}, Escala(2), 1, Paleta.Borda,
                           clNone);
    }
    // The image can be swapped by a click here: say so while the mouse is over it.
    if (FImagemSobMouse && FPermitirTrocarImagem && d.Indice == FIndiceSobMouse) {
      DegradeVertical(c, caixa, clBlack, 150, 150);
      DesenharIcone(c, icCamera, caixa, EscalaDoQuadro(std::min(caixa.Width(), caixa.Height())), clWhite);
    }
    x = caixa.Right + Escala(10);
  } else if (d.Icone != icNenhum) {
    DesenharIcone(c, d.Icone, {x, r.Top, x + Escala(24), r.Bottom}, 1.4, cores.Acento);
    x += Escala(24) + Escala(8);
  }
  int direita = r.Right - Escala(10);
  if (FMostrarMarcador && FSelecao != msNenhuma) direita -= Escala(26);
  const int linhas = 1 + !d.Subtexto.empty() + !d.Detalhe.empty();
  const int h = std::max(Escala(12), (r.Height() - Escala(16)) / linhas);
  int y = r.Top + Escala(8);
  auto linha = [&](const std::string& texto, const TFonte& fonte, int fim) {
    if (texto.empty()) return;
    c.Font().Assign(fonte);
    if (!d.Habilitado) c.Font().SetColor(Paleta.TextoDesabilitado);
    EscreverTexto(c, texto, {x, y, fim, y + h}, dtCentroVertical);
    y += h;
  };
  linha(d.Texto, FFonteTexto, direita);
  linha(d.Subtexto, FFonteSubtexto, direita - FEspacoAcessorio);
  linha(d.Detalhe, FFonteDetalhe, direita - FEspacoAcessorio);
}

// Two stacked miniature cards.
void TListaCardsC::DesenharFiguraVazio(TCanvas& c, int centroX, int s, int centroY) {
  const int largura = Escala(12) + 2 * s, altura = s - 2;
  int topo = centroY - (2 * altura + Escala(6)) / 2;
  for (int k = 0; k < 2; ++k) {
    const TRetangulo r = TRetangulo::DeTamanho(centroX - largura / 2, topo, largura, altura);
    RetanguloArredondado(c, r, Escala(4), 1, Paleta.Borda, Paleta.Superficie);
    c.Preencher({r.Left + Escala(3), r.Top + Escala(3), r.Left + Escala(6), r.Bottom - Escala(3)}, Paleta.AcentoClaro);
    c.Preencher({r.Left + Escala(10), r.Top + Escala(4), r.Right - Escala(8), r.Top + Escala(7)}, Paleta.Borda);
    c.Preencher({r.Left + Escala(10), r.Bottom - Escala(7), r.Right - Escala(16), r.Bottom - Escala(4)},
                Paleta.Separador);
    topo += Escala(6) + altura;
  }
}

// ============================================================================================
// Mouse and keyboard
// ============================================================================================
bool TListaCardsC::PontoNaImagem(int indice, int x, int yConteudo) {
  const TRetangulo r = TelaDe(RetanguloDoCard(indice));
  TRetangulo caixa = RetanguloImagem(r);
  if (OnRetanguloImagem) OnRetanguloImagem(this, indice, r, caixa);
  return caixa.Contem({x, yConteudo - PosicaoRolagem()});
}

void TListaCardsC::PassarMouse(TShiftState s, int x, int yConteudo) {
  if (s & ssLeft) return;
  const int sob = CardNoPonto({x, yConteudo});
  const bool sobImagem = FPermitirTrocarImagem && FMostrarImagem && sob >= 0 && PontoNaImagem(sob, x, yConteudo);
  if (sob == FIndiceSobMouse && sobImagem == FImagemSobMouse) return;
  FImagemSobMouse = sobImagem;
  if (sob != FIndiceSobMouse) {
    FIndiceSobMouse = sob;
    FIndicePreparado = -1;
  }
  Invalidate();
}

void TListaCardsC::MouseSaiu() {
  // Moving onto the real panel is no leave: the panel forwards its moves as hover.
  if (TFormulario* f = Formulario(); f && FModelo)
    for (TControle* c = f->SobMouse(); c; c = c->Parent())
      if (c == FModelo) return;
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

TControle* TListaCardsC::FilhoNoPonto(TPonto p) const {
  const TControleComJanela* pai = FModelo;
  TControle* achado = nullptr;
  while (pai) {
    TControle* filho = pai->ControlAtPos(p, false);
    if (!filho || !filho->Enabled()) break;
    achado = filho;
    p = {p.X - filho->Left(), p.Y - filho->Top()};
    pai = dynamic_cast<const TControleComJanela*>(filho);
  }
  return achado;
}

TPonto TListaCardsC::PontoNoFilho(const TControle* filho, TPonto noCard) const {
  for (const TControle* c = filho; c && c != FModelo; c = c->Parent())
    noCard = {noCard.X - c->Left(), noCard.Y - c->Top()};
  return noCard;
}

// A card-bound control answers for itself (a badge, say, only over what it painted); any
// other child is interactive when it has a click handler.
bool TListaCardsC::FilhoInterativo(TControle* filho, TPonto noCard) const {
  if (!filho) return false;
  if (auto* card = dynamic_cast<TControleDeCardC*>(filho)) return card->ConsomeClique(PontoNoFilho(filho, noCard));
  return filho->OnClick != nullptr;
}

void TListaCardsC::EntregarClique(TControle* filho, TPonto noCard) {
  const TPonto p = PontoNoFilho(filho, noCard);
  if (auto* w = dynamic_cast<TControleComJanela*>(filho); w && w->CanFocus()) w->SetFocus();
  filho->Perform(mgBotaoEsqBaixo, mkEsquerdo, EmpacotarPonto(p));
  filho->Perform(mgBotaoEsqCima, 0, EmpacotarPonto(p));
}

void TListaCardsC::ClicarEm(TBotaoMouse, TShiftState, int yConteudo, int x) {
  int i = CardNoPonto({x, yConteudo});
  if (i < 0 || !DadosDe(i).Habilitado) return;
  SetIndiceFoco(i);
  MoverDadosPara(i);
  AvisarCorrente();
  const std::string chave = ChaveDe(i);
  const int quantidade = Quantidade();
  if (OnCardClickXY) {
    bool tratado = false;
    OnCardClickXY(this, i, x, yConteudo, tratado);
    if (tratado) return;
    i = ReencontrarCard(i, chave, quantidade);
    if (i < 0) return;
    SetIndiceFoco(i);
    MoverDadosPara(i);
  }
  const TPonto noCard = PontoNoCard(i, x, yConteudo);
  const bool comFilhos = FModelo && FModelo->ControlCount() > 0;
  // The template goes onto the card first: its children answer for this card.
  if (comFilhos) PosicionarPainel();
  TControle* filho = comFilhos ? FilhoNoPonto(noCard) : nullptr;
  if (FilhoInterativo(filho, noCard)) {
    if (FSelecao == msUnica) Marcar(i, true);
    i = ReencontrarCard(i, chave, quantidade);
    if (i < 0) return;
    if (IHospedeiroCardsC* h = Hospedeiro()) {
      h->CardClicado(this, i);
      i = ReencontrarCard(i, chave, quantidade);
      if (i < 0) return;
    }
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
    FIndicePreparado = -1;
    return;
  }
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
}

void TListaCardsC::TeclaConteudo(std::uint32_t& tecla, TShiftState) {
  const int N = Quantidade();
  if (N == 0) return;
  if (tecla == vkEnter || tecla == vkEspaco) {
    if (FIndiceFoco >= 0 && FIndiceFoco < N && DadosDe(FIndiceFoco).Habilitado) {
      MoverDadosPara(FIndiceFoco);
      AlternarMarca(FIndiceFoco);
    }
    tecla = 0;
    return;
  }
  int novo;
  switch (tecla) {
    case vkEsquerda:
      novo = FIndiceFoco - 1;
      break;
    case vkDireita:
      novo = FIndiceFoco + 1;
      break;
    case vkAcima:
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
  novo = std::clamp(novo, 0, N - 1);
  if (novo == FIndiceFoco) return;
  FIndiceFoco = novo;
  PosicionarPainel();
  if (DadosDe(novo).Habilitado) {
    MoverDadosPara(novo);
    AvisarCorrente();
    if (FSelecao == msUnica) Marcar(novo, true);
  }
  TrazerParaVista(novo);
  Invalidate();
  tecla = 0;
}

// ============================================================================================
// The real panel
// ============================================================================================
void TListaCardsC::EsconderModelo() {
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
      f->SetActiveControl(nullptr);
      return;
    }
}

void TListaCardsC::RestaurarFocoDoModelo() {
  TControleComJanela* c = FFocoAntesDeEsconder;
  if (!c || FIndiceAoEsconder != FIndiceDoPainel || !c->Parent()) return;
  bool dentro = false;
  for (TControle* p = c->Parent(); p && !dentro; p = p->Parent()) dentro = p == FModelo;
  if (dentro && c->CanFocus()) c->SetFocus();
}

void TListaCardsC::PosicionarPainel() {
  if (!FModelo || Destruindo()) return;
  // Hidden or not, the template keeps a card's size: replicas paint its children as laid out.
  const TRetangulo card = RetanguloDoCard(0);
  if (FModelo->Width() != card.Width() || FModelo->Height() != card.Height())
    FModelo->SetBounds(FModelo->Left(), FModelo->Top(), card.Width(), card.Height());
  // A drag or a glide moves every card at once: the panel would lag behind, so it waits. A
  // card being dragged leaves a hole the panel must not cover, and a target's overlay lies over
  // every card.
  if (RolagemAtiva() || !Enabled() || ArrastandoCard() || EstadoDeAlvo() != eaNenhum) {
    EsconderModelo();
    return;
  }
  const int c = FIndiceFoco;
  if (FModelo->ControlCount() == 0 || c < 0 || c >= Quantidade()) {
    EsconderModelo();
    return;
  }
  const TRetangulo r = TelaDe(RetanguloDoCard(c));
  if (c != FIndiceDoPainel && FModelo->Visible()) {
    SoltarFocoDoModelo();
    EsconderModelo();
  }
  FModelo->SetBoundsRect(r);
  FModelo->SetColor(CoresDoCard(DadosDe(c)).Interior);
  if (r.Bottom <= 0 || r.Top >= AlturaVisivel()) {
    EsconderModelo();
    return;
  }
  FIndiceDoPainel = c;
  const bool estavaOculto = !FModelo->Visible();
  PrepararCard(c, DadosDe(c));
  if (estavaOculto) {
    FModelo->Show();
    BringToFront(FModelo);
    RestaurarFocoDoModelo();
  }
  FModelo->Invalidate();
}

void TListaCardsC::PintarPainelReal(TCanvas& c, const TRetangulo& rPainel) {
  const TRetangulo r{0, 0, rPainel.Width(), rPainel.Height()};
  c.Preencher(r, CorFundoEfetiva());
  const int atual = FIndiceFoco;
  if (atual < 0 || atual >= Quantidade()) return;
  const TDadosCardC d = DadosDe(atual);
  FModelo->MarcarSeSujou("apos DadosDe");
  if (FIndicePreparado != atual) PrepararCard(atual, d);
  FModelo->MarcarSeSujou("apos PrepararCard");
  PintarBase(c, r, d);
  FModelo->MarcarSeSujou("apos PintarBaseCard");
  PintarExtras(c, r, d);
  FModelo->MarcarSeSujou("apos PintarExtrasCard");
  if (OnComplementarCard) {
    TGuardaCanvas guarda(c);
    c.Font().Assign(FFonteDetalhe);
    c.Brush().Style = bsClear;
    bool nada = false;
    OnComplementarCard(this, c, r, d, nada);
  }
  FModelo->MarcarSeSujou("apos ComplementarCard");
  DesenharBarraEm(c, {rPainel.Left, rPainel.Top});
  FModelo->MarcarSeSujou("apos DesenharBarraEm (fim do Paint do painel)");
}

void TListaCardsC::HoverDoPainel(TShiftState s, int x, int y) { PassarMouse(s, x, y + PosicaoRolagem()); }

void TListaCardsC::CliqueDoPainel(int x, int y) { ClicarEm(mbLeft, 0, y + PosicaoRolagem(), x); }

void TListaCardsC::DuploCliqueDoPainel() { DuploClique(); }

void TListaCardsC::AvisarHospedeiroDoPainel() {
  if (FIndiceDoPainel < 0 || FIndiceDoPainel >= Quantidade()) return;
  if (IHospedeiroCardsC* h = Hospedeiro()) h->CardClicado(this, FIndiceDoPainel);
}

void TListaCardsC::CliqueEmFilhoDoPainel(TControle* filho, int x, int y) {
  const int yConteudo = y + PosicaoRolagem();
  const int i = CardNoPonto({x, yConteudo});
  if (i < 0) return;
  if (FilhoInterativo(filho, PontoNoCard(i, x, yConteudo))) {
    // The child took its click itself; a single selection still follows the card, and the
    // host hears of the click.
    const std::string chave = ChaveDe(i);
    const int quantidade = Quantidade();
    if (FSelecao == msUnica) Marcar(i, true);
    if (IHospedeiroCardsC* h = Hospedeiro()) {
      const int j = ReencontrarCard(i, chave, quantidade);
      if (j >= 0) h->CardClicado(this, j);
    }
    return;
  }
  ClicarEm(mbLeft, 0, yConteudo, x);
}

bool TListaCardsC::TabParaCardVizinho(bool paraTras) {
  const int vizinho = FIndiceFoco + (paraTras ? -1 : 1);
  if (FIndiceFoco < 0 || vizinho < 0 || vizinho >= Quantidade() || !FModelo) return false;
  SoltarFocoDoModelo();
  SetIndiceFoco(vizinho);
  AvisarCorrente();
  PosicionarPainel();
  return FIndiceDoPainel == vizinho && FModelo->FocarNoAnel(paraTras);
}

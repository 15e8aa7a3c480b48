// Vardeon.Controles.Botao: the push button.
#include "controles/simples/Botao.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controles/base/CamposDados.h"
#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/ListaDeCardsAncestral.h"
#include "plataforma/AoSair.h"

using namespace VardeonLocal;

// ============================================================================================
// Glyph holder
// ============================================================================================
TGlifoBotaoC::TGlifoBotaoC(TBotaoC* ADono) : FDono(ADono) {}

// Undoes the Assinar made in SetListaIcones. ListaLiberada nulls the pointer first, so a list that
// is already being destroyed is not touched here.
TGlifoBotaoC::~TGlifoBotaoC() {
  if (FListaIcones) FListaIcones->Desassinar(this);
}

// Forwards every glyph change to the owning button, which refits its width when AutoLargura is on
// and then repaints. With a null owner, changes are only stored.
void TGlifoBotaoC::Mudou() {
  if (FDono) FDono->ConteudoMudou();
}

// Each glyph setter repaints only when AlterarPropriedade reports that the stored value changed,
// so assigning the same value twice costs nothing.
void TGlifoBotaoC::SetIcone(TIconeC AV) {
  if (AlterarPropriedade(FIcone, AV)) Mudou();
}
void TGlifoBotaoC::SetPng(TPng AV) {
  if (AlterarPropriedade(FPng, AV)) Mudou();
}
// Handles subscription and component notification as a pair. The old list is unsubscribed and
// stops notifying the owner before the new one is hooked up. PedirNotificacao is what lets
// TBotaoC::Notification call ListaLiberada when the list is removed. Passing the current list does
// nothing.
void TGlifoBotaoC::SetListaIcones(TListaIconesC* AV) {
  if (AV == FListaIcones) return;
  if (FListaIcones) {
    FListaIcones->Desassinar(this);
    if (FDono) FListaIcones->RemoverNotificacao(FDono);
  }
  FListaIcones = AV;
  if (FListaIcones) {
    FListaIcones->Assinar(this);
    if (FDono) FListaIcones->PedirNotificacao(FDono);
  }
  Mudou();
}

// Unlike SetListaIcones(nullptr), this neither calls Desassinar nor removes the notification,
// because the list is going away. The destructor then sees null and skips Desassinar.
void TGlifoBotaoC::ListaLiberada() {
  FListaIcones = nullptr;
  Mudou();
}
// Indices below -1 become -1 (for example, -5 gives -1). An index clears any icon name, since
// PngDaLista prefers the name, but not while the owner is loading. A repaint follows if either the
// index or the name changed, even when the index value stayed the same.
void TGlifoBotaoC::SetIndiceIcone(int AV) {
  AV = std::max(AV, -1);
  const bool mudouNome = !FNomeIcone.empty() && !(FDono && FDono->Carregando());
  if (mudouNome) FNomeIcone.clear();
  if (AlterarPropriedade(FIndiceIcone, AV) || mudouNome) Mudou();
}
void TGlifoBotaoC::SetNomeIcone(const std::string& AV) {
  if (AlterarPropriedade(FNomeIcone, AV)) Mudou();
}
// Negative sizes become 0, and 0 makes PngDaLista use the side it is given.
void TGlifoBotaoC::SetTamanhoIcone(int AV) {
  if (AlterarPropriedade(FTamanhoIcone, std::max(AV, 0))) Mudou();
}
void TGlifoBotaoC::SetEscalaIcone(double AV) {
  if (AlterarPropriedade(FEscalaIcone, AV)) Mudou();
}
void TGlifoBotaoC::SetLayout(TLayoutGlifoC AV) {
  if (AlterarPropriedade(FLayout, AV)) Mudou();
}
// Values below -1 are clamped to -1, here and in SetEspacamento.
void TGlifoBotaoC::SetMargem(int AV) {
  if (AlterarPropriedade(FMargem, std::max(AV, -1))) Mudou();
}
void TGlifoBotaoC::SetEspacamento(int AV) {
  if (AlterarPropriedade(FEspacamento, std::max(AV, -1))) Mudou();
}
void TGlifoBotaoC::SetOpcoesPngDesabilitado(TOpcoesImagemC AV) {
  if (AlterarPropriedade(FOpcoesPngDesabilitado, AV)) Mudou();
}
void TGlifoBotaoC::SetFundoIcone(TCor AV) {
  if (AlterarPropriedade(FFundoIcone, AV)) Mudou();
}
void TGlifoBotaoC::SetCorIcone(TCor AV) {
  if (AlterarPropriedade(FCorIcone, AV)) Mudou();
}

// A non-empty name wins and is resolved with IndiceDe; otherwise FIndiceIcone is used. For
// example, with TamanhoIcone 0 and ALado 20, the list is asked for a 20-pixel picture of that
// index.
const TImagemPngC* TGlifoBotaoC::PngDaLista(int ALado) const {
  if (!FListaIcones) return nullptr;
  const int indice = !FNomeIcone.empty() ? FListaIcones->IndiceDe(FNomeIcone) : FIndiceIcone;
  return FListaIcones->ImagemPara(indice, FTamanhoIcone > 0 ? FTamanhoIcone : ALado);
}

// Any change inside the subscribed list repaints the button.
void TGlifoBotaoC::ListaIconesMudou(TListaIconesC* ALista) { Mudou(); }

// Only pixel measures are scaled. EscalaIcone is a ratio and stays as it is.
void TGlifoBotaoC::Escalar(int AM, int AD) {
  EscalarValor(FTamanhoIcone, AM, AD);
  EscalarValor(FMargem, AM, AD);
  EscalarValor(FEspacamento, AM, AD);
}

// ============================================================================================
// The button
// ============================================================================================
class TBotaoC::TLinkBotao : public TLigacaoDados {
public:
  // Every data event calls ConteudoMudou because TextoEfetivo and ContadorEfetivo read the current
  // record, so a scroll or an edit can change the caption and the width.
  explicit TLinkBotao(TBotaoC* AB) : FBotao(AB) {}

protected:
  void ActiveChanged(bool) override { FBotao->ConteudoMudou(); }
  void DataSetChanged() override { FBotao->ConteudoMudou(); }
  void RecordChanged() override { FBotao->ConteudoMudou(); }
  void DataSetScrolled(int) override { FBotao->ConteudoMudou(); }

private:
  TBotaoC* FBotao;
};

// Not opaque, because PintarPara fills only AreaDesenhada and leaves any touch margin to the
// parent. Font edits go through ConteudoMudou so that auto width is refitted.
TBotaoC::TBotaoC(TComponente* ADono) : TControleGraficoC(ADono), FLink(std::make_unique<TLinkBotao>(this)) {
  SetOpaco(false);
  SetCursor(crHandPoint);
  FFonteBotao.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, Paleta.Texto, 0);
  FFonteBotao.OnChange = [this](TFonte*) { ConteudoMudou(); };
  SetBounds(0, 0, 96, 30);
}

// Destruindo_ comes first so that the ConteudoMudou calls triggered by resetting the link, and by
// SetListaIcones(nullptr) through Mudou, return early instead of measuring or invalidating a
// control that is being torn down.
TBotaoC::~TBotaoC() {
  Destruindo_();
  FLink.reset();
  FGlifo.SetListaIcones(nullptr);
}

// The width is refitted before Invalidate so the repaint sees the new bounds.
void TBotaoC::ConteudoMudou() {
  if (Destruindo()) return;
  if (FAutoLargura) AjustarLargura();
  Invalidate();
}

void TBotaoC::SetTexto(const std::string& AV) {
  if (AlterarPropriedade(FTexto, AV)) ConteudoMudou();
}
// TextoSegueONome decides whether the caption still mirrors the old name. Only in that case does
// the caption take the new name.
void TBotaoC::NomeMudou(const std::string& AAntigo) {
  TControleGraficoC::NomeMudou(AAntigo);
  if (TextoSegueONome(*this, FTexto, AAntigo)) SetTexto(Name());
}
void TBotaoC::SetEstilo(TEstiloBotaoC AV) {
  if (AlterarPropriedade(FEstilo, AV)) Invalidate();
}
void TBotaoC::SetEstiloMarcado(std::optional<TEstiloBotaoC> AV) {
  if (AlterarPropriedade(FEstiloMarcado, AV)) Invalidate();
}
void TBotaoC::SetCorAcento(TCor AV) {
  if (AlterarPropriedade(FCorAcento, AV)) Invalidate();
}
void TBotaoC::SetCorFundo(TCor AV) {
  if (AlterarPropriedade(FCorFundo, AV)) Invalidate();
}
void TBotaoC::SetCorBorda(TCor AV) {
  if (AlterarPropriedade(FCorBorda, AV)) Invalidate();
}
void TBotaoC::SetCorFundoHospedeiro(TCor AV) {
  if (AlterarPropriedade(FCorFundoHospedeiro, AV)) Invalidate();
}
// Values below -1 are ignored rather than clamped (for example, -3 leaves the radius unchanged).
// SetRecuoLateral and SetRecuoDireito behave the same way.
void TBotaoC::SetRaioCanto(int AV) {
  if (AV >= -1 && AlterarPropriedade(FRaioCanto, AV)) Invalidate();
}
// Clamped to the range 0..4, so 7 gives 4. This goes through ConteudoMudou because elevation adds
// 2·LadoDaElevacao to the auto width and shrinks the list picture side in Conteudo.
void TBotaoC::SetElevacao(int AV) {
  if (AlterarPropriedade(FElevacao, std::clamp(AV, 0, 4))) ConteudoMudou();
}
void TBotaoC::SetBordaTracejada(bool AV) {
  if (AlterarPropriedade(FBordaTracejada, AV)) Invalidate();
}
void TBotaoC::SetAutoLargura(bool AV) {
  if (AlterarPropriedade(FAutoLargura, AV)) ConteudoMudou();
}
void TBotaoC::SetSubtexto(const std::string& AV) {
  if (AlterarPropriedade(FSubtexto, AV)) ConteudoMudou();
}
void TBotaoC::SetContador(const std::string& AV) {
  if (AlterarPropriedade(FContador, AV)) ConteudoMudou();
}
void TBotaoC::SetCorContador(TCor AV) {
  if (AlterarPropriedade(FCorContador, AV)) Invalidate();
}
void TBotaoC::SetAtalho(const std::string& AV) {
  if (AlterarPropriedade(FAtalho, AV)) ConteudoMudou();
}
void TBotaoC::SetPosicaoAtalho(TPosicaoAtalhoC AV) {
  if (AlterarPropriedade(FPosicaoAtalho, AV)) ConteudoMudou();
}
void TBotaoC::SetQuebrarTexto(bool AV) {
  if (AlterarPropriedade(FQuebrarTexto, AV)) ConteudoMudou();
}
void TBotaoC::SetRecuoLateral(int AV) {
  if (AV >= -1 && AlterarPropriedade(FRecuoLateral, AV)) ConteudoMudou();
}
void TBotaoC::SetRecuoDireito(int AV) {
  if (AV >= -1 && AlterarPropriedade(FRecuoDireito, AV)) ConteudoMudou();
}
// Negative margins are ignored. The margin lies outside AreaDesenhada and is never painted, so the
// button is forced non-opaque, and the auto width grows by twice the margin.
void TBotaoC::SetMargemToque(int AV) {
  if (AV < 0 || !AlterarPropriedade(FMargemToque, AV)) return;
  SetOpaco(false);
  ConteudoMudou();
}

// Group 0 means no toggle, and SetDown refuses to press in group 0, so leaving a group releases
// the button here.
void TBotaoC::SetGroupIndex(int AV) {
  if (!AlterarPropriedade(FGroupIndex, AV)) return;
  if (AV == 0) SetDown(false);
}

// Pressing releases every sibling TBotaoC under the same parent with the same GroupIndex.
// Releasing never recurses further because it passes false. For example, with B down in group 1,
// pressing C in group 1 releases B.
void TBotaoC::SetDown(bool AV) {
  if (AV == FDown || (AV && FGroupIndex == 0)) return;
  FDown = AV;
  if (AV && Parent())
    for (TControle* irmao : Parent()->Controls())
      if (auto* b = dynamic_cast<TBotaoC*>(irmao); b && b != this && b->FGroupIndex == FGroupIndex) b->SetDown(false);
  Invalidate();
}

TFonteDados* TBotaoC::DataSource() const { return FLink->DataSource(); }
void TBotaoC::SetDataSource(TFonteDados* AV) {
  if (AV == FLink->DataSource()) return;
  FLink->SetDataSource(AV);
  ConteudoMudou();
}
void TBotaoC::SetCampoTexto(const std::string& AV) {
  if (AlterarPropriedade(FCampoTexto, AV)) ConteudoMudou();
}
void TBotaoC::SetCampoContador(const std::string& AV) {
  if (AlterarPropriedade(FCampoContador, AV)) ConteudoMudou();
}

// Returns the field's string only when the link is active and CampoDe finds the field; otherwise
// it returns the plain property.
std::string TBotaoC::TextoDoCampo(const std::string& ACampo, const std::string& APadrao) const {
  TCampo* f = FLink->Active() ? CampoDe(FLink->DataSource(), ACampo) : nullptr;
  return f ? f->AsString() : APadrao;
}
std::string TBotaoC::TextoEfetivo() const { return TextoDoCampo(FCampoTexto, FTexto); }
std::string TBotaoC::ContadorEfetivo() const { return TextoDoCampo(FCampoContador, FContador); }

// Shrinks the client rect by the touch margin on every side; a 100×40 button with margin 4 paints
// in 92×32.
TRetangulo TBotaoC::AreaDesenhada() const { return ClientRect().Inflado(-FMargemToque, -FMargemToque); }

int TBotaoC::EstadoVisual() const { return EstadoNoCard(nullptr); }

// A replica on a card never shows hover or pressed from the live pointer. A Down button without
// EstiloMarcado paints as pressed (state 2) while idle; with EstiloMarcado, Moldura switches the
// style instead.
int TBotaoC::EstadoNoCard(const TContextoCardC* ACard) const {
  int e = TControleGraficoC::EstadoVisual();
  // On a card painted as a replica the pointer is not over this button: it is over the card.
  if (ACard && (e == 1 || e == 2)) e = 0;
  if (FDown && !FEstiloMarcado && e == 0) e = 2;
  return e;
}

// Order of preference: an explicit colour, then the card list (the given card's interior for a
// replica, otherwise the current card's), then the parent's colour, and finally clNone.
TCor TBotaoC::HospedeiroEfetivo(const TContextoCardC* ACard) const {
  if (FCorFundoHospedeiro != clDefault) return FCorFundoHospedeiro;
  if (const TListaDeCardsAncestralC* lista = ListaDeCardsDe(*this))
    return ACard ? ACard->Interior : lista->CorInteriorDoCardCorrente();
  return Parent() ? Parent()->Color() : clNone;
}

// A loaded PNG with positive width beats the icon list. The list side is max(12, Height −
// 2·elevation side − Escala(10)). For example, with height 30, elevation side 2 and Escala(10)=10,
// that gives 16; with height 20 it would be 6, raised to 12.
TConteudoBotaoC TBotaoC::Conteudo() const {
  TConteudoBotaoC k;
  k.Texto = TextoEfetivo();
  k.Icone = FGlifo.Icone();
  if (FGlifo.Png() && FGlifo.Png()->Largura() > 0) {
    k.Png = FGlifo.Png().get();
  } else if (FGlifo.ListaIcones()) {
    const int lado = std::max(12, Height() - 2 * LadoDaElevacao(FElevacao) - Escala(10));
    k.Png = FGlifo.PngDaLista(lado);
  }
  // An untouched font follows the theme at the scaled text size with no style, so theme changes
  // still reach it.
  if (FFonteBotao.Tocada()) {
    k.Fonte.Assign(FFonteBotao);
  } else {
    k.Fonte.SetName(Paleta.Fonte);
    k.Fonte.SetHeight(AlturaDePontos(Escala(Paleta.TamanhoTexto)));
    k.Fonte.SetStyle(0);
  }
  k.EscalaIcone = FGlifo.EscalaIcone();
  k.FundoIcone = FGlifo.FundoIcone();
  k.CorIcone = FGlifo.CorIcone();
  k.Layout = FGlifo.Layout();
  k.Margem = FGlifo.Margem();
  k.Espacamento = FGlifo.Espacamento();
  k.OpcoesPngDesabilitado = FGlifo.OpcoesPngDesabilitado();
  k.Atalho = FAtalho;
  k.PosicaoAtalho = FPosicaoAtalho;
  k.Subtexto = FSubtexto;
  k.Contador = ContadorEfetivo();
  k.CorContador = FCorContador;
  k.QuebrarTexto = FQuebrarTexto;
  k.Recuo = FRecuoLateral;
  k.RecuoDireito = FRecuoDireito;
  return k;
}

// While marked, the custom fill and border colours are dropped so that the marked style's own
// colours show.
TMolduraBotaoC TBotaoC::Moldura(const TContextoCardC* ACard) const {
  TMolduraBotaoC m;
  const bool marcado = FDown && FEstiloMarcado;
  m.Estilo = marcado ? *FEstiloMarcado : FEstilo;
  m.Acento = FCorAcento;
  if (!marcado) m.CorFundo = FCorFundo, m.CorBorda = FCorBorda;
  m.Raio = FRaioCanto;
  m.Elevacao = FElevacao;
  m.BordaTracejada = FBordaTracejada;
  m.Hospedeiro = HospedeiroEfetivo(ACard);
  return m;
}

// Skips measuring without a parent, while loading or while being destroyed. The window factor is
// swapped for the measurement and restored by TAoSair on every exit, including the equal-width
// return.
void TBotaoC::AjustarLargura() {
  if (!Parent() || Carregando() || Destruindo()) return;
  const double anterior = TrocarFatorJanela(this, FatorJanela());
  const TAoSair restaura([anterior] { RestaurarFatorJanela(anterior); });
  const int largura =
      LarguraDoConteudo(CanvasDeMedida(), Conteudo(), Height()) + 2 * LadoDaElevacao(FElevacao) + 2 * FMargemToque;
  if (largura == Width()) return;
  // Listeners are told only when the width actually changed.
  SetBounds(Left(), Top(), largura, Height());
  AvisarLimitesMudaram(this);
}

void TBotaoC::Paint() { PintarPara(Canvas(), nullptr); }

// The same painting path as the live button, but with the card context, so host colour and state
// come from that card.
void TBotaoC::PintarNoCard(TCanvas& AC, const TContextoCardC& ACard) {
  PintarComo(AC, [this, &ACard](TCanvas& AK) { PintarPara(AK, &ACard); });
}

// Nothing is painted when the touch margin leaves an empty area. The host colour is laid under the
// frame so rounded corners blend in.
void TBotaoC::PintarPara(TCanvas& AC, const TContextoCardC* ACard) {
  const TRetangulo area = AreaDesenhada();
  if (area.Vazio()) return;
  const TMolduraBotaoC moldura = Moldura(ACard);
  PreencherComoHospedeiro(AC, *this, area, moldura.Hospedeiro);
  PintarBotao(AC, area, moldura, EstadoNoCard(ACard), Conteudo());
}

// In a group the button toggles, except that a Down button without AllowAllUp stays down, like a
// radio button. Down is updated before the base Click so handlers see the new state.
void TBotaoC::Click() {
  if (FGroupIndex != 0 && !(FDown && !FAllowAllUp)) SetDown(!FDown);
  TControleGraficoC::Click();
}

// AjustarLargura skips while loading, so auto width is applied once here.
void TBotaoC::Loaded() {
  TControleGraficoC::Loaded();
  if (FAutoLargura) AjustarLargura();
}

void TBotaoC::Padrao(TMensagem& AM) {
  TControleGraficoC::Padrao(AM);
  // Sent after the button is put on a parent: measuring is possible from now on.
  if (AM.Id == mgFontePaiMudou && FAutoLargura) AjustarLargura();
}

// Removing the glyph's icon list clears it in the holder without touching the list.
void TBotaoC::Notification(TComponente* AComponente, TOperacao AOperacao) {
  TControleGraficoC::Notification(AComponente, AOperacao);
  if (AOperacao == opRemover && AComponente && AComponente == FGlifo.ListaIcones()) FGlifo.ListaLiberada();
}

// Scales the font, glyph and pixel measures first, so the width refit measures with the new
// values.
void TBotaoC::EscalarMedidas(int AM, int AD) {
  EscalarFonte(FFonteBotao, AM, AD);
  FGlifo.Escalar(AM, AD);
  EscalarValor(FRaioCanto, AM, AD);
  EscalarValor(FMargemToque, AM, AD);
  EscalarValor(FRecuoLateral, AM, AD);
  EscalarValor(FRecuoDireito, AM, AD);
  if (FAutoLargura) AjustarLargura();
}

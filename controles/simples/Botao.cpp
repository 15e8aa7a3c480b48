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
TGlifoBotaoC::TGlifoBotaoC(TBotaoC* dono) : FDono(dono) {}

TGlifoBotaoC::~TGlifoBotaoC() {
  if (FListaIcones) FListaIcones->Desassinar(this);
}

void TGlifoBotaoC::Mudou() {
  if (FDono) FDono->ConteudoMudou();
}

void TGlifoBotaoC::SetIcone(TIconeC v) {
  if (AlterarPropriedade(FIcone, v)) Mudou();
}
void TGlifoBotaoC::SetPng(TPng v) {
  if (AlterarPropriedade(FPng, v)) Mudou();
}
void TGlifoBotaoC::SetListaIcones(TListaIconesC* v) {
  if (v == FListaIcones) return;
  if (FListaIcones) {
    FListaIcones->Desassinar(this);
    if (FDono) FListaIcones->RemoverNotificacao(FDono);
  }
  FListaIcones = v;
  if (FListaIcones) {
    FListaIcones->Assinar(this);
    if (FDono) FListaIcones->PedirNotificacao(FDono);
  }
  Mudou();
}

void TGlifoBotaoC::ListaLiberada() {
  FListaIcones = nullptr;
  Mudou();
}
void TGlifoBotaoC::SetIndiceIcone(int v) {
  v = std::max(v, -1);
  const bool mudouNome = !FNomeIcone.empty() && !(FDono && FDono->Carregando());
  if (mudouNome) FNomeIcone.clear();
  if (AlterarPropriedade(FIndiceIcone, v) || mudouNome) Mudou();
}
void TGlifoBotaoC::SetNomeIcone(const std::string& v) {
  if (AlterarPropriedade(FNomeIcone, v)) Mudou();
}
void TGlifoBotaoC::SetTamanhoIcone(int v) {
  if (AlterarPropriedade(FTamanhoIcone, std::max(v, 0))) Mudou();
}
void TGlifoBotaoC::SetEscalaIcone(double v) {
  if (AlterarPropriedade(FEscalaIcone, v)) Mudou();
}
void TGlifoBotaoC::SetLayout(TLayoutGlifoC v) {
  if (AlterarPropriedade(FLayout, v)) Mudou();
}
void TGlifoBotaoC::SetMargem(int v) {
  if (AlterarPropriedade(FMargem, std::max(v, -1))) Mudou();
}
void TGlifoBotaoC::SetEspacamento(int v) {
  if (AlterarPropriedade(FEspacamento, std::max(v, -1))) Mudou();
}
void TGlifoBotaoC::SetOpcoesPngDesabilitado(TOpcoesImagemC v) {
  if (AlterarPropriedade(FOpcoesPngDesabilitado, v)) Mudou();
}
void TGlifoBotaoC::SetFundoIcone(TCor v) {
  if (AlterarPropriedade(FFundoIcone, v)) Mudou();
}
void TGlifoBotaoC::SetCorIcone(TCor v) {
  if (AlterarPropriedade(FCorIcone, v)) Mudou();
}

const TImagemPngC* TGlifoBotaoC::PngDaLista(int lado) const {
  if (!FListaIcones) return nullptr;
  const int indice = !FNomeIcone.empty() ? FListaIcones->IndiceDe(FNomeIcone) : FIndiceIcone;
  return FListaIcones->ImagemPara(indice, FTamanhoIcone > 0 ? FTamanhoIcone : lado);
}

void TGlifoBotaoC::ListaIconesMudou(TListaIconesC* lista) { Mudou(); }

void TGlifoBotaoC::Escalar(int M, int D) {
  EscalarValor(FTamanhoIcone, M, D);
  EscalarValor(FMargem, M, D);
  EscalarValor(FEspacamento, M, D);
}

// ============================================================================================
// The button
// ============================================================================================
class TBotaoC::TLinkBotao : public TLigacaoDados {
public:
  explicit TLinkBotao(TBotaoC* b) : FBotao(b) {}

protected:
  void ActiveChanged(bool) override { FBotao->ConteudoMudou(); }
  void DataSetChanged() override { FBotao->ConteudoMudou(); }
  void RecordChanged() override { FBotao->ConteudoMudou(); }
  void DataSetScrolled(int) override { FBotao->ConteudoMudou(); }

private:
  TBotaoC* FBotao;
};

TBotaoC::TBotaoC(TComponente* dono) : TControleGraficoC(dono), FLink(std::make_unique<TLinkBotao>(this)) {
  SetOpaco(false);
  SetCursor(crHandPoint);
  FFonteBotao.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, Paleta.Texto, 0);
  FFonteBotao.OnChange = [this](TFonte*) { ConteudoMudou(); };
  SetBounds(0, 0, 96, 30);
}

TBotaoC::~TBotaoC() {
  Destruindo_();
  FLink.reset();
  FGlifo.SetListaIcones(nullptr);
}

void TBotaoC::ConteudoMudou() {
  if (Destruindo()) return;
  if (FAutoLargura) AjustarLargura();
  Invalidate();
}

void TBotaoC::SetTexto(const std::string& v) {
  if (AlterarPropriedade(FTexto, v)) ConteudoMudou();
}
void TBotaoC::NomeMudou(const std::string& antigo) {
  TControleGraficoC::NomeMudou(antigo);
  if (TextoSegueONome(*this, FTexto, antigo)) SetTexto(Name());
}
void TBotaoC::SetEstilo(TEstiloBotaoC v) {
  if (AlterarPropriedade(FEstilo, v)) Invalidate();
}
void TBotaoC::SetEstiloMarcado(std::optional<TEstiloBotaoC> v) {
  if (AlterarPropriedade(FEstiloMarcado, v)) Invalidate();
}
void TBotaoC::SetCorAcento(TCor v) {
  if (AlterarPropriedade(FCorAcento, v)) Invalidate();
}
void TBotaoC::SetCorFundo(TCor v) {
  if (AlterarPropriedade(FCorFundo, v)) Invalidate();
}
void TBotaoC::SetCorBorda(TCor v) {
  if (AlterarPropriedade(FCorBorda, v)) Invalidate();
}
void TBotaoC::SetCorFundoHospedeiro(TCor v) {
  if (AlterarPropriedade(FCorFundoHospedeiro, v)) Invalidate();
}
void TBotaoC::SetRaioCanto(int v) {
  if (v >= -1 && AlterarPropriedade(FRaioCanto, v)) Invalidate();
}
void TBotaoC::SetElevacao(int v) {
  if (AlterarPropriedade(FElevacao, std::clamp(v, 0, 4))) ConteudoMudou();
}
void TBotaoC::SetBordaTracejada(bool v) {
  if (AlterarPropriedade(FBordaTracejada, v)) Invalidate();
}
void TBotaoC::SetAutoLargura(bool v) {
  if (AlterarPropriedade(FAutoLargura, v)) ConteudoMudou();
}
void TBotaoC::SetSubtexto(const std::string& v) {
  if (AlterarPropriedade(FSubtexto, v)) ConteudoMudou();
}
void TBotaoC::SetContador(const std::string& v) {
  if (AlterarPropriedade(FContador, v)) ConteudoMudou();
}
void TBotaoC::SetCorContador(TCor v) {
  if (AlterarPropriedade(FCorContador, v)) Invalidate();
}
void TBotaoC::SetAtalho(const std::string& v) {
  if (AlterarPropriedade(FAtalho, v)) ConteudoMudou();
}
void TBotaoC::SetPosicaoAtalho(TPosicaoAtalhoC v) {
  if (AlterarPropriedade(FPosicaoAtalho, v)) ConteudoMudou();
}
void TBotaoC::SetQuebrarTexto(bool v) {
  if (AlterarPropriedade(FQuebrarTexto, v)) ConteudoMudou();
}
void TBotaoC::SetRecuoLateral(int v) {
  if (v >= -1 && AlterarPropriedade(FRecuoLateral, v)) ConteudoMudou();
}
void TBotaoC::SetRecuoDireito(int v) {
  if (v >= -1 && AlterarPropriedade(FRecuoDireito, v)) ConteudoMudou();
}
void TBotaoC::SetMargemToque(int v) {
  if (v < 0 || !AlterarPropriedade(FMargemToque, v)) return;
  SetOpaco(false);
  ConteudoMudou();
}

void TBotaoC::SetGroupIndex(int v) {
  if (!AlterarPropriedade(FGroupIndex, v)) return;
  if (v == 0) SetDown(false);
}

void TBotaoC::SetDown(bool v) {
  if (v == FDown || (v && FGroupIndex == 0)) return;
  FDown = v;
  if (v && Parent())
    for (TControle* irmao : Parent()->Controls())
      if (auto* b = dynamic_cast<TBotaoC*>(irmao); b && b != this && b->FGroupIndex == FGroupIndex) b->SetDown(false);
  Invalidate();
}

TFonteDados* TBotaoC::DataSource() const { return FLink->DataSource(); }
void TBotaoC::SetDataSource(TFonteDados* v) {
  if (v == FLink->DataSource()) return;
  FLink->SetDataSource(v);
  ConteudoMudou();
}
void TBotaoC::SetCampoTexto(const std::string& v) {
  if (AlterarPropriedade(FCampoTexto, v)) ConteudoMudou();
}
void TBotaoC::SetCampoContador(const std::string& v) {
  if (AlterarPropriedade(FCampoContador, v)) ConteudoMudou();
}

std::string TBotaoC::TextoDoCampo(const std::string& campo, const std::string& padrao) const {
  TCampo* f = FLink->Active() ? CampoDe(FLink->DataSource(), campo) : nullptr;
  return f ? f->AsString() : padrao;
}
std::string TBotaoC::TextoEfetivo() const { return TextoDoCampo(FCampoTexto, FTexto); }
std::string TBotaoC::ContadorEfetivo() const { return TextoDoCampo(FCampoContador, FContador); }

TRetangulo TBotaoC::AreaDesenhada() const { return ClientRect().Inflado(-FMargemToque, -FMargemToque); }

int TBotaoC::EstadoVisual() const { return EstadoNoCard(nullptr); }

int TBotaoC::EstadoNoCard(const TContextoCardC* card) const {
  int e = TControleGraficoC::EstadoVisual();
  // On a card painted as a replica the pointer is not over this button: it is over the card.
  if (card && (e == 1 || e == 2)) e = 0;
  if (FDown && !FEstiloMarcado && e == 0) e = 2;
  return e;
}

TCor TBotaoC::HospedeiroEfetivo(const TContextoCardC* card) const {
  if (FCorFundoHospedeiro != clDefault) return FCorFundoHospedeiro;
  if (const TListaDeCardsAncestralC* lista = ListaDeCardsDe(*this))
    return card ? card->Interior : lista->CorInteriorDoCardCorrente();
  return Parent() ? Parent()->Color() : clNone;
}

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

TMolduraBotaoC TBotaoC::Moldura(const TContextoCardC* card) const {
  TMolduraBotaoC m;
  const bool marcado = FDown && FEstiloMarcado;
  m.Estilo = marcado ? *FEstiloMarcado : FEstilo;
  m.Acento = FCorAcento;
  if (!marcado) m.CorFundo = FCorFundo, m.CorBorda = FCorBorda;
  m.Raio = FRaioCanto;
  m.Elevacao = FElevacao;
  m.BordaTracejada = FBordaTracejada;
  m.Hospedeiro = HospedeiroEfetivo(card);
  return m;
}

void TBotaoC::AjustarLargura() {
  if (!Parent() || Carregando() || Destruindo()) return;
  const double anterior = TrocarFatorJanela(this, FatorJanela());
  const TAoSair restaura([anterior] { RestaurarFatorJanela(anterior); });
  const int largura =
      LarguraDoConteudo(CanvasDeMedida(), Conteudo(), Height()) + 2 * LadoDaElevacao(FElevacao) + 2 * FMargemToque;
  if (largura == Width()) return;
  SetBounds(Left(), Top(), largura, Height());
  AvisarLimitesMudaram(this);
}

void TBotaoC::Paint() { PintarPara(Canvas(), nullptr); }

void TBotaoC::PintarNoCard(TCanvas& c, const TContextoCardC& card) {
  PintarComo(c, [this, &card](TCanvas& k) { PintarPara(k, &card); });
}

void TBotaoC::PintarPara(TCanvas& c, const TContextoCardC* card) {
  const TRetangulo area = AreaDesenhada();
  if (area.Vazio()) return;
  const TMolduraBotaoC moldura = Moldura(card);
  PreencherComoHospedeiro(c, *this, area, moldura.Hospedeiro);
  PintarBotao(c, area, moldura, EstadoNoCard(card), Conteudo());
}

void TBotaoC::Click() {
  if (FGroupIndex != 0 && !(FDown && !FAllowAllUp)) SetDown(!FDown);
  TControleGraficoC::Click();
}

void TBotaoC::Loaded() {
  TControleGraficoC::Loaded();
  if (FAutoLargura) AjustarLargura();
}

void TBotaoC::Padrao(TMensagem& m) {
  TControleGraficoC::Padrao(m);
  // Sent after the button is put on a parent: measuring is possible from now on.
  if (m.Id == mgFontePaiMudou && FAutoLargura) AjustarLargura();
}

void TBotaoC::Notification(TComponente* componente, TOperacao operacao) {
  TControleGraficoC::Notification(componente, operacao);
  if (operacao == opRemover && componente && componente == FGlifo.ListaIcones()) FGlifo.ListaLiberada();
}

void TBotaoC::EscalarMedidas(int M, int D) {
  EscalarFonte(FFonteBotao, M, D);
  FGlifo.Escalar(M, D);
  EscalarValor(FRaioCanto, M, D);
  EscalarValor(FMargemToque, M, D);
  EscalarValor(FRecuoLateral, M, D);
  EscalarValor(FRecuoDireito, M, D);
  if (FAutoLargura) AjustarLargura();
}

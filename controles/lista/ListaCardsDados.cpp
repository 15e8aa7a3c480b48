// Vardeon.Controles.ListaCards: the card list bound to a data set: cards from records, marks in a field or kept by key,
// the list following the data set's cursor, and what it tells the window that holds it.
#include <stdexcept>

#include "controles/base/CamposDados.h"
#include "controles/base/CensoMensagens.h"
#include "controles/base/ControleBase.h"
#include "controles/lista/ListaCards.h"
#include "controles/lista/ListaDeCardsAncestral.h"
#include "plataforma/AoSair.h"

void TListaCardsC::SetDataSource(TFonteDados* AV) {
  if (AV == FLigacao.DataSource()) return;
  FLigacao.SetDataSource(AV);
  FMarcasGuardadas.Limpar();
  FChavesValidas = false;
  FAssinatura = {};
  DadosMudaram();
  Recarregar();
}

void TListaCardsC::DefinirCampo(std::string& ACampo, const std::string& AV) {
  if (ACampo == AV) return;
  ACampo = AV;
  FChavesValidas = false;
  FIndicePreparado = -1;
  Invalidate();
}

void TListaCardsC::SetCampoChave(const std::string& AV) {
  if (FCampoChave == AV) return;
  // Marks remembered under the old keys would name other records now.
  FMarcasGuardadas.Limpar();
  DefinirCampo(FCampoChave, AV);
}

int TListaCardsC::Quantidade() const {
  if (ModoDados()) return FLigacao.DataSet()->RecordCount();
  return FItens.Count();
}

int TListaCardsC::IndiceCorrente() const {
  if (!ModoDados()) return -1;
  return FLigacao.DataSet()->RecNo() - 1;
}

// ============================================================================================
// Cards from records
// ============================================================================================
namespace {

const TValorCampo* ValorDoCampo(const TConjuntoDados* ADs, const std::string& ANome, int AIndice) {
  if (ANome.empty()) return nullptr;
  const TCampo* c = ADs->FindField(ANome);
  return c ? &c->ValorEm(AIndice) : nullptr;
}

bool Nulo(const TValorCampo& AV) { return std::holds_alternative<std::monostate>(AV); }

bool VerdadeDeValor(const TValorCampo& AV) {
  if (auto* b = std::get_if<bool>(&AV)) return *b;
  return VerdadeDeTexto(TextoDeValor(AV));
}

}  // namespace

// Records are read where they lie: the data set's cursor stays where its user put it, and a
// record being edited is never posted by a repaint.
TDadosCardC TListaCardsC::DadosDoRegistro(int AIndice) const {
  TDadosCardC d;
  d.Indice = AIndice;
  d.SobMouse = AIndice == FIndiceSobMouse;
  if (AIndice < 0 || AIndice >= Quantidade()) return d;
  const TConjuntoDados* ds = FLigacao.DataSet();
  auto texto = [&](const std::string& ANome) {
    const TValorCampo* v = ValorDoCampo(ds, ANome, AIndice);
    return v ? TextoDeValor(*v) : std::string();
  };
  d.Texto = texto(FCampoTexto);
  d.Subtexto = texto(FCampoSubtexto);
  d.Detalhe = texto(FCampoDetalhe);
  d.Chave = texto(FCampoChave);
  if (const TValorCampo* v = ValorDoCampo(ds, FCampoValor, AIndice)) d.Valor = NumeroDeValor(*v);
  if (d.Detalhe.empty() && d.Valor != 0) d.Detalhe = FormatarMoeda(d.Valor);
  d.Cor = CorDeTexto(texto(FCampoCor), d.Cor);
  d.CorFundo = CorDeTexto(texto(FCampoCorFundo), d.CorFundo);
  d.CorBorda = CorDeTexto(texto(FCampoCorBorda), d.CorBorda);
  if (const TValorCampo* v = ValorDoCampo(ds, FCampoSombra, AIndice); v && !Nulo(*v)) d.ComSombra = VerdadeDeValor(*v);
  if (const TValorCampo* v = ValorDoCampo(ds, FCampoHabilitado, AIndice); v && !Nulo(*v))
    d.Habilitado = VerdadeDeValor(*v);
  d.Marcado = EstaMarcado(AIndice);
  d.Corrente = AIndice == IndiceCorrenteEstavel();
  return d;
}

std::string TListaCardsC::ChaveDoRegistro(int AIndice) const {
  const TValorCampo* v = ValorDoCampo(FLigacao.DataSet(), FCampoChave, AIndice);
  return v ? TextoDeValor(*v) : std::string();
}

const std::vector<std::string>& TListaCardsC::ChavesPorIndice() const {
  const int n = Quantidade();
  const int atual = IndiceCorrente();
  bool valido = FChavesValidas && int(FChavesPorIndice.size()) == n;
  if (valido && atual >= 0) valido = FChavesPorIndice[atual] == ChaveDoRegistro(atual);
  if (!valido) {
    FChavesPorIndice.clear();
    if (!FCampoChave.empty() && ModoDados() && FLigacao.DataSet()->FindField(FCampoChave)) {
      FChavesPorIndice.reserve(std::size_t(n));
      for (int i = 0; i < n; ++i) FChavesPorIndice.push_back(ChaveDoRegistro(i));
    } else {
      FChavesPorIndice.assign(std::size_t(n), std::string());
    }
    FChavesValidas = true;
  }
  return FChavesPorIndice;
}

// ============================================================================================
// Marks
// ============================================================================================
std::string TListaCardsC::ChaveDeMarca(int AIndice) const {
  if (!MarcasPorIndice()) return "k:" + ChaveDe(AIndice);
  return "i:" + std::to_string(AIndice);
}

TCampo* TListaCardsC::CampoDeMarca() const {
  if (!ModoDados() || FCampoMarcado.empty()) return nullptr;
  return FLigacao.DataSet()->FindField(FCampoMarcado);
}

void TListaCardsC::GravarMarcaNoRegistro(int AIndice, bool AValor) {
  TConjuntoDados* ds = FLigacao.DataSet();
  TCampo* campo = CampoDeMarca();
  // The walk puts the cursor back and keeps this list's own link quiet meanwhile.
  TVisitaDeDados visita(ds, FTravaDados, true, false);
  ds->SetRecNo(AIndice + 1);
  if (!ds->Edit()) return;
  switch (campo->DataType()) {
    case ftBoolean:
      campo->SetValor(AValor);
      break;
    case ftInteger:
      campo->SetValor(std::int64_t(AValor));
      break;
    case ftFloat:
      campo->SetValor(AValor ? 1.0 : 0.0);
      break;
    default:
      campo->SetValor(std::string(AValor ? "S" : "N"));
      break;
  }
  try {
    ds->Post();
  } catch (...) {
    // Refused by the storage: nothing stays half-edited, and the caller hears why.
    ds->Cancel();
    throw;
  }
}

// ============================================================================================
// Following the data set
// ============================================================================================
void TListaCardsC::MoverDadosPara(int AIndice) {
  if (!ModoDados() || AIndice < 0 || AIndice >= Quantidade()) return;
  FLigacao.DataSet()->SetRecNo(AIndice + 1);
}

TListaCardsC::TAssinaturaDados TListaCardsC::AssinaturaAtual() const {
  TAssinaturaDados a;
  a.ComDados = FLigacao.Active();
  if (a.ComDados) a.Registro = FLigacao.DataSet()->RecNo(), a.Quantidade = FLigacao.DataSet()->RecordCount();
  return a;
}

void TListaCardsC::DadosMudaram() {
  if (FTravaDados > 0 || Destruindo()) return;
  const TAssinaturaDados a = AssinaturaAtual();
  if (a == FAssinatura) {
    // The same record and count: an edit posted elsewhere. The cards show it; focus and
    // scroll stay where they are.
    FIndicePreparado = -1;
    Invalidate();
    return;
  }
  const bool contou = a.Quantidade != FAssinatura.Quantidade;
  FAssinatura = a;
  // The positions a drag was about no longer hold.
  CancelarArrastes();
  if (contou && MarcasPorIndice()) FMarcasGuardadas.Limpar();
  FIndiceFoco = std::min(IndiceCorrente(), Quantidade() - 1);
  if (TCensoMensagensC::Ativo()) TCensoMensagensC::Marcar("TListaCardsC.DadosMudaram (aceita)");
  // Everything the move sets off (the reload, the scroll to the new card) leaves a hidden
  // panel for the posted show.
  FPosicionandoPorDados = true;
  const TAoSair fim([this] { FPosicionandoPorDados = false; });
  Recarregar();
  TrazerParaVista(FIndiceFoco);
  AplicarPrimeiroAoAbrir();
  AvisarCorrente();
}

// ============================================================================================
// The host window and the template's children
// ============================================================================================
IHospedeiroCardsC* TListaCardsC::Hospedeiro() const {
  for (TControle* c = Parent(); c; c = c->Parent())
    if (auto* h = dynamic_cast<IHospedeiroCardsC*>(c)) return h;
  return nullptr;
}

bool TListaCardsC::DoMouseWheel(TShiftState AShift, int ADelta, TPonto APontoTela) {
  if (AShift & ssShift)
    if (IHospedeiroCardsC* h = Hospedeiro(); h && h->RodaComShift(ADelta)) return true;
  if (FModelo && FModelo->ControlCount() > 0) {
    const TPonto p = ScreenToClient(APontoTela);
    const int y = p.Y + PosicaoRolagem();
    const int i = CardNoPonto({p.X, y});
    if (i >= 0) {
      const TPonto noCard = PontoNoCard(i, p.X, y);
      const auto& filhos = FModelo->Controls();
      for (auto it = filhos.rbegin(); it != filhos.rend(); ++it) {
        if (!(*it)->Visible() || !(*it)->BoundsRect().Contem(noCard)) continue;
        if (auto* r = dynamic_cast<IRodaDeFilhoC*>(*it)) {
          if (r->RodaNoCard(i, ChaveDe(i), ADelta)) return true;
          break;
        }
      }
    }
  }
  return TListaDeCardsAncestralC::DoMouseWheel(AShift, ADelta, APontoTela);
}

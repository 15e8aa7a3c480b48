// Vardeon.Controles.DespachanteRoda: the wheel and key dispatcher.
#include "controles/lista/DespachanteRoda.h"

#include <algorithm>
#include <cstdlib>

#include "controles/desenho/Tema.h"
#include "controles/lista/ScrollBox.h"
#include "plataforma/janelas/ControleComJanela.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/janelas/JanelaNativa.h"

namespace {
int GSuspensao = 0;
TPonto GPontoDaRoda;

bool Descende(const TControle* AC, const TControle* AAncestral) {
  for (; AC; AC = AC->Parent())
    if (AC == AAncestral) return true;
  return false;
}
}  // namespace

TDespachanteRoda& TDespachanteRoda::Instancia() {
  // Created on first registration and never owned by a form. It lives on the user-interface
  // thread and goes before that thread's loop, whose hook it removes.
  thread_local TDespachanteRoda despachante;
  return despachante;
}

TDespachanteRoda::TDespachanteRoda() {
  FGancho = TLacoEventos::Atual().InstalarGancho([this](TAlca AAlvo, TMensagem& AM) { return Gancho(AAlvo, AM); });
}

TDespachanteRoda::~TDespachanteRoda() {
  if (FGancho) TLacoEventos::Atual().RemoverGancho(FGancho);
}

void TDespachanteRoda::Registrar(TControle* AControle, TRolarRodaFunc ARolar) {
  auto& d = Instancia();
  if (std::any_of(d.FRodas.begin(), d.FRodas.end(), [&](const TAlvoRoda& AA) { return AA.Controle == AControle; }))
    return;
  d.FRodas.push_back({AControle, std::move(ARolar)});
}

void TDespachanteRoda::Remover(TControle* AControle) {
  auto& d = Instancia();
  auto& v = d.FRodas;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const TAlvoRoda& AA) { return AA.Controle == AControle; }), v.end());
  d.FRecusaram.erase(std::remove(d.FRecusaram.begin(), d.FRecusaram.end(), AControle), d.FRecusaram.end());
}

bool TDespachanteRoda::JaRecusou(const TMensagem& AM, const TControle* AControle) {
  const auto& d = Instancia();
  // The window's route hands on the very message the dispatcher saw; a copy made later (a
  // control's own Perform) is another message and is answered.
  if (&AM != d.FRodaRecusada || AM.Id != mgRoda || AM.WParam != d.FCopiaRecusada.WParam ||
      AM.LParam != d.FCopiaRecusada.LParam)
    return false;
  return std::find(d.FRecusaram.begin(), d.FRecusaram.end(), AControle) != d.FRecusaram.end();
}

void TDespachanteRoda::RegistrarTecla(TControle* AControle, TTeclaGlobalFunc ATecla) {
  auto& d = Instancia();
  if (std::any_of(d.FTeclas.begin(), d.FTeclas.end(), [&](const TAlvoTecla& AA) { return AA.Controle == AControle; }))
    return;
  d.FTeclas.push_back({AControle, std::move(ATecla)});
}

void TDespachanteRoda::RemoverTecla(TControle* AControle) {
  auto& v = Instancia().FTeclas;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const TAlvoTecla& AA) { return AA.Controle == AControle; }), v.end());
}

void TDespachanteRoda::Suspender() { ++GSuspensao; }
void TDespachanteRoda::Retomar() { GSuspensao = std::max(0, GSuspensao - 1); }
bool TDespachanteRoda::Suspenso() { return GSuspensao > 0; }
TPonto TDespachanteRoda::PontoDaRoda() { return GPontoDaRoda; }
std::uint32_t TDespachanteRoda::TeclasDaRoda() { return Instancia().FTeclasDaRoda; }

bool TDespachanteRoda::Gancho(TAlca AAlvo, TMensagem& AM) {
  if (AM.Id == mgRoda) return Roda(AAlvo, AM);
  if (AM.Id == mgTeclaBaixo) return Tecla(AM);
  if (AM.Id == mgBotaoEsqBaixo || AM.Id == mgMouseMove || AM.Id == mgBotaoEsqCima) return Arraste(AAlvo, AM);
  return false;
}

void TDespachanteRoda::RegistrarArraste(TScrollBoxC* ACaixa) {
  auto& v = Instancia().FCaixas;
  if (std::find(v.begin(), v.end(), ACaixa) == v.end()) v.push_back(ACaixa);
}

void TDespachanteRoda::RemoverArraste(TScrollBoxC* ACaixa) {
  auto& d = Instancia();
  d.FCaixas.erase(std::remove(d.FCaixas.begin(), d.FCaixas.end(), ACaixa), d.FCaixas.end());
  if (d.FCaixaGesto == ACaixa) d.FCaixaGesto = nullptr;
}

TScrollBoxC* TDespachanteRoda::CaixaDoGesto(const TControle* AControle) {
  const auto& v = Instancia().FCaixas;
  for (auto it = v.rbegin(); it != v.rend(); ++it) {
    TScrollBoxC* caixa = *it;
    if (caixa->Mostrando() && Descende(AControle, caixa) && !caixa->NaBarra(AControle)) return caixa;
  }
  return nullptr;
}

// The cursor's screen height is read from the display: the message points are in the frame of
// whichever control receives them, and the capture is given up once the box scrolls.
bool TDespachanteRoda::Arraste(TAlca AAlvo, const TMensagem& AM) {
  if (AM.Id == mgBotaoEsqBaixo) {
    FCaixaGesto = CaixaDoGesto(dynamic_cast<const TControle*>(TLacoEventos::AlvoDaAlca(AAlvo)));
    if (FCaixaGesto && (!FCaixaGesto->RolarPorArraste() || FCaixaGesto->AlcanceTotal() <= 0)) FCaixaGesto = nullptr;
    if (!FCaixaGesto) return false;
    FGestoYIni = TTela::PosicaoDoCursor().Y;
    FGestoPosIni = FCaixaGesto->Posicao();
    FGestoRolando = false;
    return false;
  }
  if (!FCaixaGesto) return false;
  if (AM.Id == mgBotaoEsqCima) {
    // A press that scrolled is no click: the release is swallowed.
    const bool rolou = FGestoRolando;
    FCaixaGesto = nullptr;
    FGestoRolando = false;
    return rolou;
  }
  if (!(AM.WParam & mkEsquerdo)) return false;
  const int y = TTela::PosicaoDoCursor().Y;
  if (!FGestoRolando) {
    if (std::abs(y - FGestoYIni) < Paleta.LimiarArrasteFilho) return false;
    if (Suspenso()) {
      FCaixaGesto = nullptr;
      return false;
    }
    FGestoRolando = true;
    if (TFormulario* f = FCaixaGesto->Formulario()) f->SetCaptura(nullptr);
  }
  FCaixaGesto->IrPara(FGestoPosIni + FGestoYIni - y);
  return true;
}

bool TDespachanteRoda::Tecla(const TMensagem& AM) {
  // A target may register or remove others while it runs: walk a copy, newest first.
  const std::vector<TAlvoTecla> alvos = FTeclas;
  for (auto it = alvos.rbegin(); it != alvos.rend(); ++it)
    if (it->Tecla && it->Tecla(std::uint32_t(AM.WParam))) return true;
  return false;
}

bool TDespachanteRoda::Roda(TAlca AAlvo, const TMensagem& AM) {
  FRodaRecusada = nullptr;
  FRecusaram.clear();
  const int delta = DeltaDaRoda(AM.WParam);
  const TPonto tela = PontoDe(AM.LParam);
  const auto* janela = dynamic_cast<const TControle*>(TLacoEventos::AlvoDaAlca(AAlvo));
  const std::vector<TAlvoRoda> alvos = FRodas;
  for (auto it = alvos.rbegin(); it != alvos.rend(); ++it) {
    TControle* c = it->Controle;
    // A target freed by an earlier one is no longer registered.
    if (std::none_of(FRodas.begin(), FRodas.end(), [&](const TAlvoRoda& AA) { return AA.Controle == c; })) continue;
    if (!c->Mostrando() || !c->Enabled()) continue;
    if (!c->ClientRect().Contem(c->ScreenToClient(tela))) continue;
    if (c->ComJanela() && !Descende(janela, c)) continue;
    if (delta == 0) return false;
    GPontoDaRoda = tela;
    FTeclasDaRoda = std::uint32_t(AM.WParam & 0xFFFF);
    if (it->Rolar && it->Rolar(delta)) {
      FRecusaram.clear();
      return true;
    }
    FRecusaram.push_back(c);
  }
  // Every target declined: the message goes on along the window's route, which skips them.
  if (!FRecusaram.empty()) {
    FRodaRecusada = &AM;
    FCopiaRecusada = AM;
  }
  return false;
}

// Vardeon.Controles.AreaReordenavel: dragging items to reorder them.
#include "controles/lista/AreaReordenavel.h"

#include <algorithm>
#include <cstdlib>

#include "controles/desenho/Desenho.h"
#include "controles/desenho/Icones.h"
#include "controles/desenho/Pintura.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/DespachanteRoda.h"
#include "controles/lista/FantasmaArraste.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/janelas/JanelaNativa.h"

TAreaReordenavelC::TAreaReordenavelC(TComponente* ADono) : TAreaRolavelC(ADono) {}

TAreaReordenavelC::~TAreaReordenavelC() {
  // A drag cut short by destruction still gives back the gesture suspension it took and the
  // screen's cursor; the coordinator is not told (it may be going away with us).
  if (FReordenando || FLevantando) TDespachanteRoda::Retomar();
  if (FLevantando) TTela::SetCursorDaTela(crDefault);
  FFantasma.reset();
  DefinirAlvoAtual(nullptr);
}

int TAreaReordenavelC::RaioItem() const { return Paleta.RaioPainel(); }

// The first item whose vertical centre lies below the point, else the last one.
int TAreaReordenavelC::IndiceDeDestino(int, int AYConteudo) const {
  const int n = QuantidadeItens();
  if (n <= 0) return -1;
  for (int i = 0; i < n; ++i) {
    const TRetangulo r = RetanguloItem(i);
    if ((r.Top + r.Bottom) / 2 > AYConteudo) return i;
  }
  return n - 1;
}

int TAreaReordenavelC::IndiceDeInsercao(int, int AYConteudo) const {
  const int n = QuantidadeItens();
  for (int i = 0; i < n; ++i) {
    const TRetangulo r = RetanguloItem(i);
    if ((r.Top + r.Bottom) / 2 > AYConteudo) return i;
  }
  return n;
}

int TAreaReordenavelC::ItemEmPontoReordenar(int AX, int AYConteudo) const {
  for (int i = 0; i < QuantidadeItens(); ++i)
    if (RetanguloItem(i).Contem({AX, AYConteudo})) return i;
  return -1;
}

// ============================================================================================
// The drag
// ============================================================================================
void TAreaReordenavelC::MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  if (AB == mbLeft && !SobreBarra(AX) && !FLevantando) {
    FItemOrigem = -1;
    FReordenando = false;
    int i = -1;
    if (PegadorEmPonto(AX, AY + PosicaoRolagem(), i) && i >= 0) {
      FItemOrigem = FItemDestino = i;
      FYPressionado = FYArrasteAtual = AY + PosicaoRolagem();
      if (TabStop() && CanFocus() && !Focused()) SetFocus();
      // The press belongs to the handle: no content drag starts.
      TControleJanelaC::MouseDown(AB, AS, AX, AY);
      return;
    }
  }
  TAreaRolavelC::MouseDown(AB, AS, AX, AY);
}

void TAreaReordenavelC::MouseMove(TShiftState AS, int AX, int AY) {
  if (FCoordenadorFundo) {
    TControleJanelaC::MouseMove(AS, AX, AY);
    if (AS & ssLeft)
      FCoordenadorFundo->MoveuFundo(this, ClientToScreen({AX, AY}));
    else
      TerminarFundo();
    return;
  }
  if (FLevantando) {
    TControleJanelaC::MouseMove(AS, AX, AY);
    // The button came up where we did not see it (outside every window of ours).
    if (!(AS & ssLeft))
      TerminarLevantamento();
    else
      MoverLevantamento(ClientToScreen({AX, AY}));
    return;
  }
  if (FItemOrigem < 0 || !(AS & ssLeft)) {
    TAreaRolavelC::MouseMove(AS, AX, AY);
    return;
  }
  TControleJanelaC::MouseMove(AS, AX, AY);
  const int yConteudo = AY + PosicaoRolagem();
  if (!FReordenando) {
    if (std::abs(yConteudo - FYPressionado) < Paleta.LimiarArraste) return;
    FRetratoArraste = RetratoDoItem(FItemOrigem);
    FReordenando = true;
    TDespachanteRoda::Suspender();
    EstadoDeArrasteMudou();
  }
  FYArrasteAtual = yConteudo;
  FItemDestino = IndiceDeDestino(AX, yConteudo);
  Invalidate();
}

void TAreaReordenavelC::MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  if (AB == mbLeft && FCoordenadorFundo) {
    FSoltandoBotao = true;
    TControleJanelaC::MouseUp(AB, AS, AX, AY);
    TerminarFundo();
    FSoltandoBotao = false;
    if (MouseCapture()) SetMouseCapture(false);
    return;
  }
  if (AB == mbLeft && FLevantando) {
    FSoltandoBotao = true;
    TControleJanelaC::MouseUp(AB, AS, AX, AY);
    const TPonto tela = ClientToScreen({AX, AY});
    TAreaReordenavelC* alvo = FCoordenador->AlvoEm(tela);
    int indice = -1;
    if (alvo) {
      const TPonto c = alvo->ScreenToClient(tela);
      indice = alvo->IndiceDeInsercao(c.X, c.Y + alvo->PosicaoRolagem());
    }
    FCoordenador->Soltou(this, FItemOrigem, indice, alvo);
    // The drop may have changed the data, which ends the lift already.
    TerminarLevantamento();
    FSoltandoBotao = false;
    if (MouseCapture()) SetMouseCapture(false);
    return;
  }
  if (FItemOrigem < 0 || AB != mbLeft) {
    TAreaRolavelC::MouseUp(AB, AS, AX, AY);
    return;
  }
  FSoltandoBotao = true;
  TControleJanelaC::MouseUp(AB, AS, AX, AY);
  const int origem = FItemOrigem, destino = FItemDestino;
  FItemOrigem = -1;
  const bool arrastou = FReordenando;
  if (arrastou) PararReordenacao();
  FSoltandoBotao = false;
  if (MouseCapture()) SetMouseCapture(false);
  if (arrastou) {
    if (origem != destino) Reordenou(origem, destino);
  } else {
    ClicarSemArrastar(AB, AS, AY + PosicaoRolagem(), AX);
  }
}

void TAreaReordenavelC::PararReordenacao() {
  FReordenando = false;
  TDespachanteRoda::Retomar();
  FRetratoArraste.reset();
  Invalidate();
  EstadoDeArrasteMudou();
}

void TAreaReordenavelC::CancelarReordenacao() {
  if (FLevantando) return;  // the origin is the lifted item's
  FItemOrigem = -1;
  if (FReordenando) PararReordenacao();
}

void TAreaReordenavelC::CancelarArrastes() {
  TerminarFundo();
  TerminarLevantamento();
  CancelarReordenacao();
}

void TAreaReordenavelC::ProcessarMensagem(TMensagem& AM) {
  if (AM.Id == CM_CANCELARLEVANTAMENTO) {
    if (FCancelamentoPostado) TerminarLevantamento();
    return;
  }
  TAreaRolavelC::ProcessarMensagem(AM);
  // The capture taken away by someone else (not our own release) ends the drag unfinished.
  if (AM.Id == mgCapturaMudou && !FSoltandoBotao && !MouseCapture()) CancelarArrastes();
}

// ============================================================================================
// Lifting out
// ============================================================================================
ICoordenadorDeArrasteC* TAreaReordenavelC::CoordenadorDoArraste() const {
  for (TControleComJanela* p = Parent(); p; p = p->Parent())
    if (auto* c = dynamic_cast<ICoordenadorDeArrasteC*>(p)) return c;
  return nullptr;
}

bool TAreaReordenavelC::AceitaGesto(int AXIni, int AYIni, int ADx, int ADy) {
  if (FLevantando || FReordenando || FItemOrigem >= 0 || FCoordenadorFundo) return false;
  if (std::max(std::abs(ADx), std::abs(ADy)) < Paleta.LimiarArraste) return false;
  // Up and down belongs to scrolling while there is something to scroll.
  if (std::abs(ADx) <= std::abs(ADy) && RolarPorArraste() && PodeRolar()) return false;
  ICoordenadorDeArrasteC* coordenador = CoordenadorDoArraste();
  if (!coordenador) return false;
  const TPonto agora = ClientToScreen({AXIni + ADx, AYIni + ADy});
  const int i = ItemEmPontoReordenar(AXIni, AYIni + PosicaoRolagem());
  if (i < 0) {
    if (!coordenador->PodeArrastarFundo(this, ClientToScreen({AXIni, AYIni}))) return false;
    TomarCaptura();
    FCoordenadorFundo = coordenador;
    coordenador->MoveuFundo(this, agora);
    return true;
  }
  auto retrato = RetratoDoItem(i);
  if (!coordenador->PodeLevantar(this, i)) return false;
  TomarCaptura();
  coordenador->Levantou(this, i);
  FCoordenador = coordenador;
  FItemOrigem = i;
  FLevantando = true;
  FCancelamentoPostado = false;
  TDespachanteRoda::Suspender();
  FRetratoArraste = std::move(retrato);
  if (FRetratoArraste && !FRetratoArraste->Vazio()) {
    // Held where the press took the card, so the picture does not jump under the pointer.
    const TRetangulo r = TelaDe(RetanguloItem(i));
    const TPonto pega{std::clamp(AXIni - r.Left, 0, FRetratoArraste->Largura() - 1),
                      std::clamp(AYIni - r.Top, 0, FRetratoArraste->Altura() - 1)};
    FFantasma = std::make_unique<TFantasmaArrasteC>(*FRetratoArraste, pega);
    FFantasma->OnTique = [this](TFantasmaArrasteC*) { ChecarEscape(); };
  }
  MoverLevantamento(agora);
  Invalidate();
  EstadoDeArrasteMudou();
  return true;
}

// Taken from whoever holds it (a child of a card that saw the press): that one is told its
// gesture was cancelled, as a system cancel would.
void TAreaReordenavelC::TomarCaptura() {
  if (TFormulario* f = Formulario()) {
    TControle* antigo = f->Captura();
    if (antigo && antigo != this) {
      antigo->Perform(mgCancelarModo);
      antigo->Perform(mgMouseSaiu);
    }
  }
  SetMouseCapture(true);
}

void TAreaReordenavelC::MoverLevantamento(TPonto ATela) {
  if (FFantasma) FFantasma->MoverPara(ATela);
  if (!FCoordenador) return;
  TAreaReordenavelC* alvo = FCoordenador->AlvoEm(ATela);
  if (alvo != FAlvoAtual) {
    if (FAlvoAtual && FAlvoAtual->EstadoDeAlvo() == eaSobre) FAlvoAtual->MarcarComoAlvo(eaAceita);
    DefinirAlvoAtual(alvo);
    if (alvo && alvo->EstadoDeAlvo() == eaAceita) alvo->MarcarComoAlvo(eaSobre);
  }
  TTela::SetCursorDaTela(FAlvoAtual && FAlvoAtual->EstadoDeAlvo() != eaRecusa ? crDrag : crNo);
}

// A target freed during the lift must be forgotten, so we ask to hear of its end.
void TAreaReordenavelC::DefinirAlvoAtual(TAreaReordenavelC* AAlvo) {
  if (AAlvo == FAlvoAtual) return;
  if (FAlvoAtual && FAlvoAtual != this) FAlvoAtual->RemoverNotificacao(this);
  FAlvoAtual = AAlvo;
  if (FAlvoAtual && FAlvoAtual != this) FAlvoAtual->PedirNotificacao(this);
}

void TAreaReordenavelC::Notification(TComponente* AC, TOperacao AOp) {
  TAreaRolavelC::Notification(AC, AOp);
  if (AOp == opRemover && AC == FAlvoAtual) FAlvoAtual = nullptr;
}

// The ghost's timer asks: the key is polled because the keyboard's messages go to whichever
// window has the focus, which need not be ours while the pointer is elsewhere.
void TAreaReordenavelC::ChecarEscape() {
  if (!FLevantando || FCancelamentoPostado || !TTela::TeclaPressionada(vkEscape)) return;
  FCancelamentoPostado = TLacoEventos::Postar(Alca(), CM_CANCELARLEVANTAMENTO);
}

void TAreaReordenavelC::TerminarLevantamento() {
  if (!FLevantando) return;
  FLevantando = false;
  FItemOrigem = -1;
  FCancelamentoPostado = false;
  FFantasma.reset();
  FRetratoArraste.reset();
  DefinirAlvoAtual(nullptr);
  TDespachanteRoda::Retomar();
  TTela::SetCursorDaTela(crDefault);
  ICoordenadorDeArrasteC* coordenador = FCoordenador;
  FCoordenador = nullptr;
  if (coordenador && !Destruindo()) coordenador->Terminou(this);
  if (!FSoltandoBotao && MouseCapture()) SetMouseCapture(false);
  TerminarArraste();
  Invalidate();
  if (!Destruindo()) EstadoDeArrasteMudou();
}

void TAreaReordenavelC::TerminarFundo() {
  ICoordenadorDeArrasteC* coordenador = FCoordenadorFundo;
  if (!coordenador) return;
  FCoordenadorFundo = nullptr;
  coordenador->FimFundo(this);
  if (!FSoltandoBotao && MouseCapture()) SetMouseCapture(false);
  TerminarArraste();
}

void TAreaReordenavelC::MarcarComoAlvo(TEstadoDeAlvoC AEstado, const std::string& AMotivo) {
  const std::string novo = AEstado == eaRecusa ? AMotivo : std::string();
  if (AEstado == FEstadoDeAlvo && novo == FMotivoDeRecusa) return;
  const bool eraAlvo = FEstadoDeAlvo != eaNenhum;
  FEstadoDeAlvo = AEstado;
  FMotivoDeRecusa = novo;
  Invalidate();
  if (eraAlvo != (AEstado != eaNenhum)) EstadoDeArrasteMudou();
}

// ============================================================================================
// Painting
// ============================================================================================
namespace {
void Contorno(TCanvas& AC, const TRetangulo& AR, int ARaio, double AEspessura, TCor ACor) {
  TPonteDesenho d(AC, AR, 2);
  if (!d) return;
  const float m = float(AEspessura / 2);
  d.Tela().DesenharRRet(float(AR.Left) + m, float(AR.Top) + m, float(AR.Width()) - 2 * m, float(AR.Height()) - 2 * m,
                        float(ARaio), float(ARaio), motor::TPincel::Contorno(CorComAlfa(ACor, 255), float(AEspessura)));
}
}  // namespace

void TAreaReordenavelC::DesenharEstadoDeAlvo(TCanvas& AC) {
  const TRetangulo r = ClientRect().Inflado(-Escala(2), -Escala(2));
  if (r.Vazio()) return;
  const int raio = RaioCanto() < 0 ? Paleta.RaioCampo() : RaioCanto();
  switch (FEstadoDeAlvo) {
    case eaNenhum:
      break;
    case eaAceita:
      Contorno(AC, r, raio, 1.5, Paleta.Acento);
      break;
    case eaSobre:
      DegradeVertical(AC, r, Paleta.Halo, 70, 70);
      Contorno(AC, r, raio, 2, Paleta.Acento);
      break;
    case eaRecusa: {
      DegradeVertical(AC, r, CorFundoEfetiva(), 200, 200);
      const int lado = Escala(26);
      const int cx = (r.Left + r.Right) / 2;
      const int cy = (r.Top + r.Bottom) / 2 - (FMotivoDeRecusa.empty() ? 0 : Escala(22));
      const TRetangulo icone = TRetangulo::DeTamanho(cx - lado / 2, cy - lado / 2, lado, lado);
      DesenharIcone(AC, icCadeado, icone, EscalaDoQuadro(lado), Paleta.TextoMuted);
      if (FMotivoDeRecusa.empty()) break;
      AC.Font().Assign(Font());
      AC.Font().SetStyle(fsNegrito);
      AC.Font().SetColor(Paleta.Texto);
      DesenharTextoQuebrado(AC, FMotivoDeRecusa,
                            {r.Left + Escala(12), icone.Bottom + Escala(8), r.Right - Escala(12), r.Bottom - Escala(8)},
                            0, tlTop, taCenter);
      break;
    }
  }
}

// After everything else, the frame and the bar included: the state concerns the whole area,
// and an empty or loading area (which paints no items) is a target too.
void TAreaReordenavelC::Paint() {
  TAreaRolavelC::Paint();
  if (FEstadoDeAlvo != eaNenhum) DesenharEstadoDeAlvo(Canvas());
}

void TAreaReordenavelC::DesenharReordenacao(TCanvas& AC) {
  const int raio = RaioItem(), G = VaoEntreItens();
  if (FLevantando && FItemOrigem >= 0) {
    // The empty place the carried item left.
    const TRetangulo buraco = TelaDe(RetanguloItem(FItemOrigem));
    RetanguloArredondado(AC, buraco, raio, 0, clNone, CorFundoEfetiva());
    Contorno(AC, buraco, raio, 1.2, Paleta.BordaForte);
  }
  if (!FReordenando || FItemOrigem < 0 || FItemDestino < 0) return;
  // The hole the item left.
  const TRetangulo buraco = TelaDe(RetanguloItem(FItemOrigem));
  RetanguloArredondado(AC, buraco, raio, 0, clNone, VardeonLocal::OuPadrao(CorFundo(), Paleta.SuperficieArea));
  Contorno(AC, buraco, raio, 1.2, Paleta.BordaForte);
  // The insertion line, in the gap on the side the item moves towards.
  const TRetangulo destino = TelaDe(RetanguloItem(FItemDestino));
  const int b = FItemOrigem < FItemDestino ? destino.Bottom + G / 2 : destino.Top - G / 2;
  AC.Preencher({destino.Left, b - 1, destino.Right, b + 2}, Paleta.Acento);
  // The item itself, lifted, where the pointer took it.
  const TRetangulo movido = buraco.Deslocado(0, FYArrasteAtual - FYPressionado);
  DesenharElevacao(AC, movido, raio, Paleta.Texto, 4);
  if (FRetratoArraste && !FRetratoArraste->Vazio()) {
    AC.Misturar(*FRetratoArraste, FRetratoArraste->Limites(), {movido.Left, movido.Top});
    Contorno(AC, movido, raio, 2, Paleta.Acento);
  } else {
    RetanguloArredondado(AC, movido, raio, 2, Paleta.Acento, Paleta.Halo);
  }
}

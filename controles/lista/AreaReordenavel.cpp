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

TAreaReordenavelC::TAreaReordenavelC(TComponente* dono) : TAreaRolavelC(dono) {}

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
int TAreaReordenavelC::IndiceDeDestino(int, int yConteudo) const {
  const int n = QuantidadeItens();
  if (n <= 0) return -1;
  for (int i = 0; i < n; ++i) {
    const TRetangulo r = RetanguloItem(i);
    if ((r.Top + r.Bottom) / 2 > yConteudo) return i;
  }
  return n - 1;
}

int TAreaReordenavelC::IndiceDeInsercao(int, int yConteudo) const {
  const int n = QuantidadeItens();
  for (int i = 0; i < n; ++i) {
    const TRetangulo r = RetanguloItem(i);
    if ((r.Top + r.Bottom) / 2 > yConteudo) return i;
  }
  return n;
}

int TAreaReordenavelC::ItemEmPontoReordenar(int x, int yConteudo) const {
  for (int i = 0; i < QuantidadeItens(); ++i)
    if (RetanguloItem(i).Contem({x, yConteudo})) return i;
  return -1;
}

// ============================================================================================
// The drag
// ============================================================================================
void TAreaReordenavelC::MouseDown(TBotaoMouse b, TShiftState s, int x, int y) {
  if (b == mbLeft && !SobreBarra(x) && !FLevantando) {
    FItemOrigem = -1;
    FReordenando = false;
    int i = -1;
    if (PegadorEmPonto(x, y + PosicaoRolagem(), i) && i >= 0) {
      FItemOrigem = FItemDestino = i;
      FYPressionado = FYArrasteAtual = y + PosicaoRolagem();
      if (TabStop() && CanFocus() && !Focused()) SetFocus();
      // The press belongs to the handle: no content drag starts.
      TControleJanelaC::MouseDown(b, s, x, y);
      return;
    }
  }
  TAreaRolavelC::MouseDown(b, s, x, y);
}

void TAreaReordenavelC::MouseMove(TShiftState s, int x, int y) {
  if (FCoordenadorFundo) {
    TControleJanelaC::MouseMove(s, x, y);
    if (s & ssLeft)
      FCoordenadorFundo->MoveuFundo(this, ClientToScreen({x, y}));
    else
      TerminarFundo();
    return;
  }
  if (FLevantando) {
    TControleJanelaC::MouseMove(s, x, y);
    // The button came up where we did not see it (outside every window of ours).
    if (!(s & ssLeft))
      TerminarLevantamento();
    else
      MoverLevantamento(ClientToScreen({x, y}));
    return;
  }
  if (FItemOrigem < 0 || !(s & ssLeft)) {
    TAreaRolavelC::MouseMove(s, x, y);
    return;
  }
  TControleJanelaC::MouseMove(s, x, y);
  const int yConteudo = y + PosicaoRolagem();
  if (!FReordenando) {
    if (std::abs(yConteudo - FYPressionado) < Paleta.LimiarArraste) return;
    FRetratoArraste = RetratoDoItem(FItemOrigem);
    FReordenando = true;
    TDespachanteRoda::Suspender();
    EstadoDeArrasteMudou();
  }
  FYArrasteAtual = yConteudo;
  FItemDestino = IndiceDeDestino(x, yConteudo);
  Invalidate();
}

void TAreaReordenavelC::MouseUp(TBotaoMouse b, TShiftState s, int x, int y) {
  if (b == mbLeft && FCoordenadorFundo) {
    FSoltandoBotao = true;
    TControleJanelaC::MouseUp(b, s, x, y);
    TerminarFundo();
    FSoltandoBotao = false;
    if (MouseCapture()) SetMouseCapture(false);
    return;
  }
  if (b == mbLeft && FLevantando) {
    FSoltandoBotao = true;
    TControleJanelaC::MouseUp(b, s, x, y);
    const TPonto tela = ClientToScreen({x, y});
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
  if (FItemOrigem < 0 || b != mbLeft) {
    TAreaRolavelC::MouseUp(b, s, x, y);
    return;
  }
  FSoltandoBotao = true;
  TControleJanelaC::MouseUp(b, s, x, y);
  const int origem = FItemOrigem, destino = FItemDestino;
  FItemOrigem = -1;
  const bool arrastou = FReordenando;
  if (arrastou) PararReordenacao();
  FSoltandoBotao = false;
  if (MouseCapture()) SetMouseCapture(false);
  if (arrastou) {
    if (origem != destino) Reordenou(origem, destino);
  } else {
    ClicarSemArrastar(b, s, y + PosicaoRolagem(), x);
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

void TAreaReordenavelC::ProcessarMensagem(TMensagem& m) {
  if (m.Id == CM_CANCELARLEVANTAMENTO) {
    if (FCancelamentoPostado) TerminarLevantamento();
    return;
  }
  TAreaRolavelC::ProcessarMensagem(m);
  // The capture taken away by someone else (not our own release) ends the drag unfinished.
  if (m.Id == mgCapturaMudou && !FSoltandoBotao && !MouseCapture()) CancelarArrastes();
}

// ============================================================================================
// Lifting out
// ============================================================================================
ICoordenadorDeArrasteC* TAreaReordenavelC::CoordenadorDoArraste() const {
  for (TControleComJanela* p = Parent(); p; p = p->Parent())
    if (auto* c = dynamic_cast<ICoordenadorDeArrasteC*>(p)) return c;
  return nullptr;
}

bool TAreaReordenavelC::AceitaGesto(int xIni, int yIni, int dx, int dy) {
  if (FLevantando || FReordenando || FItemOrigem >= 0 || FCoordenadorFundo) return false;
  if (std::max(std::abs(dx), std::abs(dy)) < Paleta.LimiarArraste) return false;
  // Up and down belongs to scrolling while there is something to scroll.
  if (std::abs(dx) <= std::abs(dy) && RolarPorArraste() && PodeRolar()) return false;
  ICoordenadorDeArrasteC* coordenador = CoordenadorDoArraste();
  if (!coordenador) return false;
  const TPonto agora = ClientToScreen({xIni + dx, yIni + dy});
  const int i = ItemEmPontoReordenar(xIni, yIni + PosicaoRolagem());
  if (i < 0) {
    if (!coordenador->PodeArrastarFundo(this, ClientToScreen({xIni, yIni}))) return false;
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
    const TPonto pega{std::clamp(xIni - r.Left, 0, FRetratoArraste->Largura() - 1),
                      std::clamp(yIni - r.Top, 0, FRetratoArraste->Altura() - 1)};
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

void TAreaReordenavelC::MoverLevantamento(TPonto tela) {
  if (FFantasma) FFantasma->MoverPara(tela);
  if (!FCoordenador) return;
  TAreaReordenavelC* alvo = FCoordenador->AlvoEm(tela);
  if (alvo != FAlvoAtual) {
    if (FAlvoAtual && FAlvoAtual->EstadoDeAlvo() == eaSobre) FAlvoAtual->MarcarComoAlvo(eaAceita);
    DefinirAlvoAtual(alvo);
    if (alvo && alvo->EstadoDeAlvo() == eaAceita) alvo->MarcarComoAlvo(eaSobre);
  }
  TTela::SetCursorDaTela(FAlvoAtual && FAlvoAtual->EstadoDeAlvo() != eaRecusa ? crDrag : crNo);
}

// A target freed during the lift must be forgotten, so we ask to hear of its end.
void TAreaReordenavelC::DefinirAlvoAtual(TAreaReordenavelC* alvo) {
  if (alvo == FAlvoAtual) return;
  if (FAlvoAtual && FAlvoAtual != this) FAlvoAtual->RemoverNotificacao(this);
  FAlvoAtual = alvo;
  if (FAlvoAtual && FAlvoAtual != this) FAlvoAtual->PedirNotificacao(this);
}

void TAreaReordenavelC::Notification(TComponente* c, TOperacao op) {
  TAreaRolavelC::Notification(c, op);
  if (op == opRemover && c == FAlvoAtual) FAlvoAtual = nullptr;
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

void TAreaReordenavelC::MarcarComoAlvo(TEstadoDeAlvoC estado, const std::string& motivo) {
  const std::string novo = estado == eaRecusa ? motivo : std::string();
  if (estado == FEstadoDeAlvo && novo == FMotivoDeRecusa) return;
  const bool eraAlvo = FEstadoDeAlvo != eaNenhum;
  FEstadoDeAlvo = estado;
  FMotivoDeRecusa = novo;
  Invalidate();
  if (eraAlvo != (estado != eaNenhum)) EstadoDeArrasteMudou();
}

// ============================================================================================
// Painting
// ============================================================================================
namespace {
void Contorno(TCanvas& c, const TRetangulo& r, int raio, double espessura, TCor cor) {
  TPonteDesenho d(c, r, 2);
  if (!d) return;
  const float m = float(espessura / 2);
  d.Tela().DesenharRRet(float(r.Left) + m, float(r.Top) + m, float(r.Width()) - 2 * m, float(r.Height()) - 2 * m,
                        float(raio), float(raio), motor::TPincel::Contorno(CorComAlfa(cor, 255), float(espessura)));
}
}  // namespace

void TAreaReordenavelC::DesenharEstadoDeAlvo(TCanvas& c) {
  const TRetangulo r = ClientRect().Inflado(-Escala(2), -Escala(2));
  if (r.Vazio()) return;
  const int raio = RaioCanto() < 0 ? Paleta.RaioCampo() : RaioCanto();
  switch (FEstadoDeAlvo) {
    case eaNenhum:
      break;
    case eaAceita:
      Contorno(c, r, raio, 1.5, Paleta.Acento);
      break;
    case eaSobre:
      DegradeVertical(c, r, Paleta.Halo, 70, 70);
      Contorno(c, r, raio, 2, Paleta.Acento);
      break;
    case eaRecusa: {
      DegradeVertical(c, r, CorFundoEfetiva(), 200, 200);
      const int lado = Escala(26);
      const int cx = (r.Left + r.Right) / 2;
      const int cy = (r.Top + r.Bottom) / 2 - (FMotivoDeRecusa.empty() ? 0 : Escala(22));
      const TRetangulo icone = TRetangulo::DeTamanho(cx - lado / 2, cy - lado / 2, lado, lado);
      DesenharIcone(c, icCadeado, icone, EscalaDoQuadro(lado), Paleta.TextoMuted);
      if (FMotivoDeRecusa.empty()) break;
      c.Font().Assign(Font());
      c.Font().SetStyle(fsNegrito);
      c.Font().SetColor(Paleta.Texto);
      DesenharTextoQuebrado(c, FMotivoDeRecusa,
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

void TAreaReordenavelC::DesenharReordenacao(TCanvas& c) {
  const int raio = RaioItem(), G = VaoEntreItens();
  if (FLevantando && FItemOrigem >= 0) {
    // The empty place the carried item left.
    const TRetangulo buraco = TelaDe(RetanguloItem(FItemOrigem));
    RetanguloArredondado(c, buraco, raio, 0, clNone, CorFundoEfetiva());
    Contorno(c, buraco, raio, 1.2, Paleta.BordaForte);
  }
  if (!FReordenando || FItemOrigem < 0 || FItemDestino < 0) return;
  // The hole the item left.
  const TRetangulo buraco = TelaDe(RetanguloItem(FItemOrigem));
  RetanguloArredondado(c, buraco, raio, 0, clNone, VardeonLocal::OuPadrao(CorFundo(), Paleta.SuperficieArea));
  Contorno(c, buraco, raio, 1.2, Paleta.BordaForte);
  // The insertion line, in the gap on the side the item moves towards.
  const TRetangulo destino = TelaDe(RetanguloItem(FItemDestino));
  const int b = FItemOrigem < FItemDestino ? destino.Bottom + G / 2 : destino.Top - G / 2;
  c.Preencher({destino.Left, b - 1, destino.Right, b + 2}, Paleta.Acento);
  // The item itself, lifted, where the pointer took it.
  const TRetangulo movido = buraco.Deslocado(0, FYArrasteAtual - FYPressionado);
  DesenharElevacao(c, movido, raio, Paleta.Texto, 4);
  if (FRetratoArraste && !FRetratoArraste->Vazio()) {
    c.Misturar(*FRetratoArraste, FRetratoArraste->Limites(), {movido.Left, movido.Top});
    Contorno(c, movido, raio, 2, Paleta.Acento);
  } else {
    RetanguloArredondado(c, movido, raio, 2, Paleta.Acento, Paleta.Halo);
  }
}

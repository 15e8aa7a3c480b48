/*
 * The top-level form: it owns the native window, a back buffer and a short list of invalid
 * rectangles, and on idle Flush paints those rectangles through the control tree into the buffer
 * and presents them. Raw input from the native window (the Entrada* methods) becomes control
 * messages dispatched through the event loop, while the form tracks pointer capture, the control
 * under the pointer, double clicks and the active control. Those stored control pointers must be
 * cleared through EsquecerControle when a subtree goes away. Window properties are stored on the
 * form and pushed to the native window whenever it exists or is made again.
 */
#include "plataforma/janelas/Formulario.h"

#include <algorithm>
#include <cstdlib>

#include "plataforma/janelas/Aplicacao.h"

namespace {
// Also true when AX is AAncestral itself.
bool Descende(const TControle* AX, const TControle* AAncestral) {
  for (; AX; AX = AX->Parent())
    if (AX == AAncestral) return true;
  return false;
}

// Returns the nearest windowed control among AC and its ancestors, or null.
TControleComJanela* ComJanelaDe(TControle* AC) {
  while (AC && !AC->ComJanela()) AC = AC->Parent();
  return static_cast<TControleComJanela*>(AC);
}

// Invalid rectangles are kept few: one already covered is skipped, the ones a new rectangle
// covers are dropped, and past a handful they merge into their bounding box.
void Acrescentar(std::vector<TRetangulo>& ARegiao, const TRetangulo& AR) {
  if (AR.Vazio()) return;
  for (auto& e : ARegiao)
    if (e.Cobre(AR)) return;
  std::erase_if(ARegiao, [&](const TRetangulo& AE) { return AR.Cobre(AE); });
  ARegiao.push_back(AR);
  // Past 16 rectangles, for example when a 17th one arrives, the whole list collapses into a
  // single bounding box.
  if (ARegiao.size() > 16) {
    TRetangulo u;
    for (auto& e : ARegiao) u = u.Uniao(e);
    ARegiao.assign(1, u);
  }
}
}  // namespace

TFormulario::TFormulario(TComponente* ADono) : TControleComJanela(ADono) {
  // Forms start hidden. Painting is batched by running Flush when the event loop goes idle.
  SetVisible(false);
  FOcioso = Laco().RegistrarAoOcioso([this] { Flush(); });
}

TFormulario::~TFormulario() {
  // OnDestroy fires first, while the form is still whole. The idle handler is removed before the
  // native window is released, so Flush can no longer run on a half-destroyed form.
  if (OnDestroy) OnDestroy(this);
  Destruindo_();
  Laco().RemoverAoOcioso(FOcioso);
  FNativa.reset();
}

// ============================================================================================
// Window
// ============================================================================================
void TFormulario::SetCaption(const std::string& ATexto) {
  if (ATexto == FCaption) return;
  FCaption = ATexto;
  if (FNativa) FNativa->DefinirTitulo(ATexto);
}

void TFormulario::SetBorderStyle(TEstiloBorda AB) {
  if (AB == FBorda) return;
  FBorda = AB;
  if (FNativa) FNativa->DefinirSemBorda(AB == bsNone);
}

void TFormulario::SetFormStyle(TEstiloForm AE) {
  if (AE == FEstilo) return;
  FEstilo = AE;
  if (FNativa) FNativa->DefinirNoTopo(AE == fsStayOnTop);
}

void TFormulario::SetSombraJanela(bool AV) {
  if (AV == FSombraJanela) return;
  FSombraJanela = AV;
  // The shadow's visual is chosen when the window is made: a window that would look different
  // is made again, in the same state; one that would not (no compositor) is left alone.
  if (!FNativa || FNativa->ComSombra() == (AV && TTela::ComposicaoAtiva())) return;
  // The window is made again with the same stored state. A hidden form stays hidden. A visible one
  // is fully invalidated, shown, and given back its minimized or maximized state.
  FNativa.reset();
  CriarNativa();
  if (!FNativa || !Visible()) return;
  InvalidarArea(ClientRect());
  FNativa->Mostrar();
  if (FEstado != wsNormal) SetWindowStateNativo();
}

void TFormulario::CriarNativa() {
  // Every stored property is pushed to the new window, so a window made again matches the form.
  FNativa = TJanelaNativa::Criar(*this);
  if (!FNativa) return;
  FNativa->DefinirTitulo(FCaption);
  FNativa->DefinirSemBorda(FBorda == bsNone);
  FNativa->DefinirNoTopo(FEstilo == fsStayOnTop);
  FNativa->DefinirLimites(BoundsRect());
  if (!FIcones.empty()) FNativa->DefinirIcones(FIcones);
}

void TFormulario::SetWindowStateNativo() {
  // FNativa must exist here. A normal state is reached through Maximizar(false).
  if (FEstado == wsMinimized)
    FNativa->Minimizar();
  else
    FNativa->Maximizar(FEstado == wsMaximized);
}

void TFormulario::SetWindowState(TEstadoJanela AE) {
  if (AE == FEstado) return;
  FEstado = AE;
  // The last state other than minimized is remembered; EntradaEstado returns to it when the window
  // is shown again.
  if (AE != wsMinimized) FEstadoRestaurado = AE;
  if (FNativa) SetWindowStateNativo();
}

void TFormulario::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TControleComJanela::SetBounds(ALeft, ATop, AWidth, AHeight);
  // The native window follows every bounds change made through this override.
  if (FNativa) FNativa->DefinirLimites(BoundsRect());
}

void TFormulario::Show() {
  // Centring happens only on the first show and only when a display is available. For example, a
  // work area of 0,0,1920,1040 and an 800x600 form give left 560 and top 220.
  if (FPosicao == poScreenCenter && !FMostrado && TTela::DisponivelDisplay()) {
    TRetangulo t = TTela::AreaDeTrabalho();
    SetBounds(t.Left + (t.Width() - Width()) / 2, t.Top + (t.Height() - Height()) / 2, Width(), Height());
  }
  if (!FNativa) CriarNativa();
  SetVisible(true);
  // The buffer is sized and the whole client area invalidated before the native window shows, so
  // the next idle Flush paints everything.
  AjustarBuffer();
  InvalidarArea(ClientRect());
  if (FNativa) FNativa->Mostrar();
  bool primeira = !FMostrado;
  FMostrado = true;
  // OnShow fires only for the first show.
  if (primeira && OnShow) OnShow(this);
}

void TFormulario::SetIcones(std::vector<std::unique_ptr<TBitmap32>> AIcones) {
  FIcones = std::move(AIcones);
  if (FNativa) FNativa->DefinirIcones(FIcones);
}

void TFormulario::Hide() {
  SetVisible(false);
  if (FNativa) FNativa->Ocultar();
}

bool TFormulario::CloseQuery() {
  bool pode = true;
  // The handler vetoes the close by setting pode to false.
  if (OnCloseQuery) OnCloseQuery(this, pode);
  return pode;
}

void TFormulario::Close() {
  if (FFechando || !CloseQuery()) return;
  // FFechando makes a Close called from inside OnClose do nothing. The default action is hiding.
  FFechando = true;
  TAcaoFechar acao = caHide;
  if (OnClose) OnClose(this, acao);
  FFechando = false;
  if (acao == caNone) return;
  if (acao == caMinimize) {
    SetWindowState(wsMinimized);
    return;
  }
  Hide();
  // Closing the main form ends the application instead of freeing it. For another form, caFree
  // queues the freeing on the event loop, so the form outlives the handlers still running.
  if (TAplicacao::Existe() && TAplicacao::Instancia().MainForm() == this) {
    TAplicacao::Instancia().Terminar();
  } else if (acao == caFree) {
    Laco().Enfileirar([this] { Liberar(); }, Alca());
  }
}

void TFormulario::IniciarMovimentoSistema(int AAcerto) {
  // The pointer capture is dropped before the window system takes over the move or resize.
  SetCaptura(nullptr);
  if (FNativa) FNativa->IniciarMovimento(AAcerto);
}

// ============================================================================================
// Painting
// ============================================================================================
void TFormulario::InvalidarArea(const TRetangulo& AR) { Acrescentar(FInvalida, AR.Intersecao(ClientRect())); }

TRetangulo TFormulario::AreaInvalidaEm(const TRetangulo& AR) const {
  // The union of the invalid parts lying inside AR. It is empty when none do.
  TRetangulo u;
  for (const auto& e : FInvalida) u = u.Uniao(e.Intersecao(AR));
  return u;
}

// What remains of each invalid rectangle outside r: up to four bands around the hole.
void TFormulario::ValidarArea(const TRetangulo& AR) {
  std::vector<TRetangulo> resto;
  for (const auto& e : FInvalida) {
    const TRetangulo x = e.Intersecao(AR);
    if (x.Vazio()) {
      resto.push_back(e);
      continue;
    }
    // For example, with e = 0,0,100,100 and r = 20,20,50,50, the bands are 0,0,100,20 above,
    // 0,50,100,100 below, 0,20,20,50 on the left and 50,20,100,50 on the right. Empty bands are
    // dropped by Acrescentar.
    for (const TRetangulo& faixa :
         {TRetangulo{e.Left, e.Top, e.Right, x.Top}, TRetangulo{e.Left, x.Bottom, e.Right, e.Bottom},
          TRetangulo{e.Left, x.Top, x.Left, x.Bottom}, TRetangulo{x.Right, x.Top, e.Right, x.Bottom}})
      Acrescentar(resto, faixa);
  }
  FInvalida.swap(resto);
}

void TFormulario::AjustarBuffer() {
  // The buffer is made again only when the size changes. It is at least 1x1, filled with the
  // form's colour, and the whole client area becomes invalid.
  if (FBuffer && FBuffer->Largura() == Width() && FBuffer->Altura() == Height()) return;
  FBuffer = TBitmap32::Criar(std::max(Width(), 1), std::max(Height(), 1), PixelDe(Color()));
  FInvalida.assign(1, ClientRect());
}

void TFormulario::Paint() {}

void TFormulario::PintarArvore(TControleComJanela* AW, const TRetangulo& AArea, const TRetangulo& AVisivel,
                               TCanvas& ACanvas) {
  // o is AW's client origin in form coordinates. visFilhos is where AW's children can show,
  // clipped by every ancestor.
  TPonto o = AW->ParaFormulario({0, 0});
  const TRetangulo visFilhos = AW->AreaDosFilhos().Deslocado(o.X, o.Y).Intersecao(AVisivel);
  if (AArea.Intersecao(visFilhos).Vazio()) return;
  TRetangulo a = AArea.Intersecao(AW->ClientRect().Deslocado(o.X, o.Y).Intersecao(AVisivel));
  // Windows clip their windowed children: an area that one opaque child covers entirely is
  // that child's alone (a windowed control invalidating itself repaints no ancestor).
  bool coberta = a.Vazio();
  // Only direct windowed children are checked. Any one that is visible and opaque and covers the
  // whole area is enough.
  for (TControle* c : AW->Controls())
    if (c->ComJanela() && c->Visible() && c->Opaco() && c->BoundsRect().Deslocado(o.X, o.Y).Cobre(a)) coberta = true;
  if (!coberta) {
    TGuardaCanvas guarda(ACanvas);
    ACanvas.SetOrigem(o);
    ACanvas.DefinirRecorte(a.Deslocado(-o.X, -o.Y));
    // FCiclo is set only while AW paints, so BeginPaint inside its paint handler returns this
    // canvas and area.
    AW->FCiclo = {&ACanvas, a.Deslocado(-o.X, -o.Y)};
    // When AW does not answer the background message with a nonzero result, the form fills the
    // client area with AW's colour.
    if (!AW->Perform(TMgApagarFundo::Montar(&ACanvas))) ACanvas.Preencher(AW->ClientRect(), AW->Color());
    // The paint message is taken like the queued ones: the message hooks see it.
    TMensagem m{mgPintar, 0, 0, 0};
    Laco().DespacharEntrada(AW->Handle(), m, [AW](TMensagem& AMsg) { AW->Despachar(AMsg); });
    AW->FCiclo = {};
  }
  // The recursion passes visFilhos, so grandchildren are clipped to every ancestor. It runs over a
  // copy in case a paint handler changes the children.
  for (TControle* c : std::vector(AW->Controls()))
    if (c->ComJanela() && c->Visible()) PintarArvore(static_cast<TControleComJanela*>(c), AArea, visFilhos, ACanvas);
}

void TFormulario::Flush() {
  // With nothing to repaint or present there is nothing to do. A hidden form drops whatever is
  // pending.
  if (FInvalida.empty() && FAApresentar.empty()) return;
  if (!Visible()) {
    FInvalida.clear();
    FAApresentar.clear();
    return;
  }
  AjustarBuffer();
  std::vector<TRetangulo> areas;
  // The pending list is taken out before painting, so invalidations made during painting wait for
  // the next Flush.
  areas.swap(FInvalida);
  TCanvas canvas(*FBuffer);
  for (auto& r : areas) PintarArvore(this, r, ClientRect(), canvas);
  // Exposed areas are only presented again from the buffer, not repainted. They go out together
  // with the freshly painted ones.
  for (auto& r : FAApresentar) Acrescentar(areas, r);
  FAApresentar.clear();
  if (FNativa) FNativa->Apresentar(*FBuffer, areas);
}

void TFormulario::Update() { Flush(); }

const TBitmap32& TFormulario::PintarTudo() {
  AjustarBuffer();
  // Everything is repainted, so the pending rectangles are discarded.
  FInvalida.clear();
  TCanvas canvas(*FBuffer);
  PintarArvore(this, ClientRect(), ClientRect(), canvas);
  if (FNativa && Visible()) FNativa->Apresentar(*FBuffer, {ClientRect()});
  return *FBuffer;
}

// ============================================================================================
// Mouse
// ============================================================================================
TControle* TFormulario::ControleNoPonto(TPonto AP) {
  TControleComJanela* w = this;
  // The search descends through windowed children, taking at each level the topmost visible child
  // that contains the point. It returns the deepest control found, or the window itself when no
  // child contains the point. Disabled children are not skipped.
  for (;;) {
    TPonto local = w->DoFormulario(AP);
    TControle* c = nullptr;
    for (auto it = w->Controls().rbegin(); it != w->Controls().rend(); ++it) {
      TControle* f = *it;
      if (!f->Visible() || !f->BoundsRect().Contem(local)) continue;
      // A windowed child may let the point through to what lies beneath it (the resizable
      // border of a borderless form).
      if (f->ComJanela() &&
          f->Perform(mgTesteAcerto, 0, EmpacotarPonto(f->ClientToScreen(f->DoFormulario(AP)))) == htTransparente)
        continue;
      c = f;
      break;
    }
    if (!c) return w;
    if (!c->ComJanela()) return c;
    w = static_cast<TControleComJanela*>(c);
  }
}

void TFormulario::AtualizarCursor() {
  if (!FNativa) return;
  // A cursor set for the whole screen wins. Otherwise the capturing control, or else the control
  // under the pointer, and then its ancestors supply the first cursor other than the default.
  // crArrow is the fallback.
  int cursor = TTela::CursorDaTela();
  const TControle* c = FCaptura ? FCaptura : FSobMouse;
  for (; cursor == crDefault && c; c = c->Parent()) cursor = c->Cursor();
  FNativa->DefinirCursor(cursor == crDefault ? crArrow : cursor);
}

void TFormulario::MudarSobMouse(TControle* ANovo) {
  if (ANovo == FSobMouse) return;
  TControle* antigo = FSobMouse;
  FSobMouse = ANovo;
  AtualizarCursor();
  if (antigo) antigo->Perform(mgMouseSaiuControle);
  // The handler of the leave message may already have changed the hovered control, so the enter
  // message goes only to a control that is still hovered.
  if (ANovo && FSobMouse == ANovo) ANovo->Perform(mgMouseEntrouControle);
}

void TFormulario::EnviarMouse(TControle* AAlvo, std::uint32_t AId, TPonto ACliente, std::uint32_t AMk) {
  const TPonto noAlvo = AAlvo->DoFormulario(ACliente);
  TMensagem m{AId, std::intptr_t(AMk), EmpacotarPonto(noAlvo), 0};
  TAlca alca = AAlvo->Alca();
  TControleComJanela* janela = ComJanelaDe(AAlvo);
  const TAlca alcaJanela = janela ? janela->Handle() : alca;
  // The message goes through the hooks as the window's input. It is delivered by looking up the
  // target's handle, so a target freed in the meantime gets nothing.
  Laco().DespacharEntrada(alcaJanela, m, [alca](TMensagem& AMsg) {
    if (auto* a = TLacoEventos::AlvoDaAlca(alca)) a->Despachar(AMsg);
  });
  // The windowed ancestors hear of a press in a child window, as parents are notified of it.
  // By handle: a handler may free the window or an ancestor.
  if (janela && janela == AAlvo && (AId == mgBotaoEsqBaixo || AId == mgBotaoDirBaixo || AId == mgBotaoMeioBaixo)) {
    // Handles are collected first, and each one is looked up again before its call, so a handler
    // that frees a window stops the chain instead of reaching freed memory.
    std::vector<TAlca> ancestrais;
    for (TControleComJanela* p = janela->Parent(); p; p = p->Parent()) ancestrais.push_back(p->Handle());
    for (TAlca a : ancestrais) {
      auto* p = dynamic_cast<TControleComJanela*>(TLacoEventos::AlvoDaAlca(a));
      auto* descendente = dynamic_cast<TControleComJanela*>(TLacoEventos::AlvoDaAlca(alcaJanela));
      if (!p || !descendente) return;
      p->BotaoNoDescendente(descendente, AId);
    }
    return;
  }
  // The window a windowless control lives in hears of its mouse afterwards, as a window
  // procedure sees its graphic children's messages.
  if (!janela || janela == AAlvo || !TLacoEventos::AlvoDaAlca(alcaJanela)) return;
  // filho is null when the windowless control was freed during its own handler.
  auto* filho = dynamic_cast<TControle*>(TLacoEventos::AlvoDaAlca(alca));
  janela->MouseDoFilho(filho, AId, noAlvo, AMk);
}

void TFormulario::SetCaptura(TControle* AC) {
  // Any explicit call turns the capture into an explicit one, even when the captor stays the same.
  FCapturaImplicita = false;
  if (AC == FCaptura) return;
  TControle* antigo = FCaptura;
  FCaptura = AC;
  if (FNativa) FNativa->CapturarPonteiro(AC != nullptr);
  // The old captor learns the handle of the new one, or 0 when the capture is released.
  if (antigo) antigo->Perform(mgCapturaMudou, AC ? std::intptr_t(AC->Alca()) : 0);
}

void TFormulario::EntradaMouse(TTipoMouse ATipo, TBotaoMouse ABotao, TPonto ACliente, std::uint32_t AMk,
                               unsigned long ATempoMs) {
  TControle* sob = ControleNoPonto(ACliente);
  MudarSobMouse(sob);
  // A captor receives all mouse input, wherever the pointer is.
  TControle* alvo = FCaptura ? FCaptura : sob;
  if (ATipo == tmMover) {
    if (alvo) EnviarMouse(alvo, mgMouseMove, ACliente, AMk);
    return;
  }
  static constexpr std::uint32_t baixo[] = {mgBotaoEsqBaixo, mgBotaoDirBaixo, mgBotaoMeioBaixo};
  static constexpr std::uint32_t duplo[] = {mgBotaoEsqDuplo, mgBotaoDirDuplo, mgBotaoMeioDuplo};
  static constexpr std::uint32_t cima[] = {mgBotaoEsqCima, mgBotaoDirCima, mgBotaoMeioCima};
  if (ATipo == tmCima) {
    if (alvo) EnviarMouse(alvo, cima[ABotao], ACliente, AMk);
    std::uint32_t solto = ABotao == mbLeft ? mkEsquerdo : ABotao == mbRight ? mkDireito : mkMeio;
    // An implicit capture ends only when no other button is still held. For example, releasing the
    // left button while the right is down keeps the capture.
    if (FCapturaImplicita && !(AMk & ~solto & (mkEsquerdo | mkDireito | mkMeio))) {
      FCaptura = nullptr;
      FCapturaImplicita = false;
    }
    return;
  }
  // A press goes to an enabled control: a disabled one passes it to its parent.
  if (!FCaptura)
    while (alvo && !alvo->Enabled()) alvo = alvo->Parent();
  if (!alvo) return;
  // A left press on the form itself asks for a hit test. Border and corner answers start a system
  // move or resize instead of a click.
  if (alvo == this && ABotao == mbLeft) {
    std::intptr_t ht = Perform(mgTesteAcerto, 0, EmpacotarPonto(ClientToScreen(ACliente)));
    if (ht >= htEsquerda && ht <= htBaseDireita) {
      IniciarMovimentoSistema(int(ht));
      return;
    }
  }
  // A double click needs the same target and button, at most 500 ms and 4 pixels from the last
  // press, and a last press that was not itself a double. For example, presses at 0, 300 and 600
  // ms give single, double, single.
  bool ehDuplo = !FUltimoFoiDuplo && alvo == FUltimoClique && ABotao == FUltimoBotao &&
                 ATempoMs - FUltimoTempo <= 500 && std::abs(ACliente.X - FUltimoPonto.X) <= 4 &&
                 std::abs(ACliente.Y - FUltimoPonto.Y) <= 4;
  FUltimoFoiDuplo = ehDuplo;
  FUltimoClique = alvo, FUltimoBotao = ABotao, FUltimoTempo = ATempoMs, FUltimoPonto = ACliente;
  // An uncaptured press captures its target implicitly until the buttons are released.
  if (!FCaptura) {
    FCaptura = alvo;
    FCapturaImplicita = true;
  }
  // Focus moves to the windowed control holding the target when it is a tab stop and can focus.
  // The form itself never takes focus this way.
  if (TControleComJanela* w = ComJanelaDe(alvo); w && w != this && w->TabStop() && w->CanFocus()) w->SetFocus();
  EnviarMouse(alvo, ehDuplo ? duplo[ABotao] : baixo[ABotao], ACliente, AMk);
}

void TFormulario::EntradaRoda(int ADelta, TPonto ACliente, std::uint32_t AMk) {
  TControle* sob = ControleNoPonto(ACliente);
  if (!sob) return;
  TPonto tela = ClientToScreen(ACliente);
  // The delta goes in the high 16 bits as a signed 16-bit value and the mk flags in the low 16.
  // For example, -120 becomes 0xFF88 in the high word. The point is in screen coordinates.
  TMensagem m{mgRoda, std::intptr_t((std::uint32_t(std::uint16_t(std::int16_t(ADelta))) << 16) | (AMk & 0xFFFF)),
              EmpacotarPonto(tela), 0};
  TControleComJanela* janela = ComJanelaDe(sob);
  TAlca alca = sob->Alca();
  Laco().DespacharEntrada(janela->Handle(), m, [alca](TMensagem& AMsg) {
    // Unused wheel moves go to the parent.
    for (auto* a = dynamic_cast<TControle*>(TLacoEventos::AlvoDaAlca(alca)); a; a = a->Parent()) {
      a->Despachar(AMsg);
      if (AMsg.Resultado) return;
    }
  });
}

void TFormulario::EntradaSaiu() {
  // While the pointer is captured, the hovered control is kept when the pointer leaves.
  if (!FCaptura) MudarSobMouse(nullptr);
}

void TFormulario::EsquecerControle(TControle* AC) {
  // Every stored pointer to AC or one of its descendants is cleared, so none is used after that
  // subtree goes away.
  if (FCaptura && Descende(FCaptura, AC)) FCaptura = nullptr, FCapturaImplicita = false;
  if (FSobMouse && Descende(FSobMouse, AC)) FSobMouse = nullptr;
  if (FAtivo && Descende(FAtivo, AC)) FAtivo = nullptr;
  if (FUltimoClique && Descende(FUltimoClique, AC)) FUltimoClique = nullptr;
}

// ============================================================================================
// Keyboard, focus and window events
// ============================================================================================
void TFormulario::SetActiveControl(TControleComJanela* AC) {
  if (AC == FAtivo) return;
  TControleComJanela* antigo = FAtivo;
  // The new active control is stored before either message, so both handlers see the new state.
  FAtivo = AC;
  if (antigo) antigo->Perform(mgFocoPerdido);
  if (AC) AC->Perform(mgFocoRecebido);
}

namespace {
void Focaveis(TControleComJanela* AW, std::vector<TControleComJanela*>& ALista) {
  // Depth-first, in list order, with each control listed before its children. A hidden windowed
  // child skips its whole subtree. A container that cannot focus still has its children visited.
  for (TControle* c : AW->Controls()) {
    auto* filho = dynamic_cast<TControleComJanela*>(c);
    if (!filho || !filho->Visible()) continue;
    if (filho->TabStop() && filho->CanFocus()) ALista.push_back(filho);
    Focaveis(filho, ALista);
  }
}
}  // namespace

bool TFormulario::FocarProximo(bool AParaTras) {
  std::vector<TControleComJanela*> lista;
  Focaveis(this, lista);
  if (lista.empty()) return false;
  auto it = std::find(lista.begin(), lista.end(), FAtivo);
  // For example, with 3 focusable controls and no active one, forward uses i of -1 and lands on
  // index 0, while backward uses i of 0 and lands on (-1 % 3 + 3) % 3, which is 2, the last one.
  // From index 2, forward wraps to 0.
  std::ptrdiff_t i = it == lista.end() ? (AParaTras ? 0 : -1) : it - lista.begin();
  std::ptrdiff_t n = std::ptrdiff_t(lista.size());
  SetActiveControl(lista[std::size_t(((i + (AParaTras ? -1 : 1)) % n + n) % n)]);
  return true;
}

// A container may run its own focus ring (a list's template card moving between cards).
bool TFormulario::OferecerTeclaDeDialogo(TAlca AAlca, const TMensagem& ATecla) {
  auto* alvo = dynamic_cast<TControle*>(TLacoEventos::AlvoDaAlca(AAlca));
  // The ancestors of the focused control are asked, nearest first, up to but not including the
  // form.
  for (TControleComJanela* p = alvo ? alvo->Parent() : nullptr; p && p != this; p = p->Parent()) {
    const TAlca pai = p->Handle();
    if (p->Perform(mgTeclaDialogo, ATecla.WParam, ATecla.LParam)) return true;
    // The handler may have moved or freed the control tree: stop unless the parent is still there.
    if (!TLacoEventos::AlvoDaAlca(pai)) return true;
  }
  return false;
}

void TFormulario::EntradaTecla(bool ABaixo, std::uint32_t ATecla, TShiftState AShift) {
  // Without an active control, keys go to the form.
  TControleComJanela* alvo = FAtivo ? FAtivo : this;
  TMensagem m{ABaixo ? mgTeclaBaixo : mgTeclaCima, std::intptr_t(ATecla), std::intptr_t(AShift), 0};
  TAlca alca = alvo->Handle();
  Laco().DespacharEntrada(alca, m, [this, alca](TMensagem& AMsg) {
    // With KeyPreview the form sees the key before the focused control.
    if (FKeyPreview && alca != Handle()) {
      Despachar(AMsg);
      if (AMsg.Resultado) return;
    }
    if (auto* a = TLacoEventos::AlvoDaAlca(alca)) a->Despachar(AMsg);
    // Only key-downs that nobody handled get the default actions: Alt+F4 closes, and Tab without
    // Ctrl or Alt moves focus, backwards with Shift, unless a container ring took it.
    if (AMsg.Resultado || AMsg.Id != mgTeclaBaixo) return;
    if (AMsg.WParam == vkF4 && (AMsg.LParam & ssAlt)) Close();
    if (AMsg.WParam == vkTab && !(AMsg.LParam & (ssCtrl | ssAlt)) && !OferecerTeclaDeDialogo(alca, AMsg))
      FocarProximo(AMsg.LParam & ssShift);
  });
}

bool TFormulario::AceitaArquivosEm(TPonto ACliente) {
  // A null list asks only whether a control accepts files. The first control up the chain that
  // answers nonzero decides.
  for (TControle* c = ControleNoPonto(ACliente); c; c = c->Parent())
    if (c->Perform(TMgArquivosSoltos::Montar(nullptr))) return true;
  return false;
}

bool TFormulario::EntradaArquivos(TPonto ACliente, const std::vector<std::string>& AArquivos) {
  for (TControle* c = ControleNoPonto(ACliente); c; c = c->Parent())
    if (c->Perform(TMgArquivosSoltos::Montar(&AArquivos))) return true;
  return false;
}

void TFormulario::EntradaExposicao(const TRetangulo& AR) {
  // When the buffer still matches the form size, the exposed part is only presented again.
  // Otherwise it is repainted.
  if (FBuffer && FBuffer->Largura() == Width() && FBuffer->Altura() == Height())
    Acrescentar(FAApresentar, AR.Intersecao(ClientRect()));
  else
    InvalidarArea(AR);
}

void TFormulario::EntradaLimites(const TRetangulo& ATela) {
  // The base SetBounds is called, not the form's own override, so bounds reported by the native
  // window are not pushed back to it.
  TControleComJanela::SetBounds(ATela.Left, ATela.Top, ATela.Width(), ATela.Height());
}

// The window system tells of minimizing and of being shown again. Shown again returns to the
// state the program last set: the map notice of Show may arrive after a maximize asked right
// after it, and must not turn the form back to normal.
void TFormulario::EntradaEstado(TEstadoJanela AE) {
  if (AE == wsMinimized)
    FEstado = wsMinimized;
  else if (FEstado == wsMinimized)
    FEstado = FEstadoRestaurado;
}

void TFormulario::EntradaExibicao() {
  TMensagem m{mgExibicaoMudou, 0, 0, 0};
  TAlca alca = Handle();
  Laco().DespacharEntrada(alca, m, [alca](TMensagem& AMsg) {
    if (auto* a = TLacoEventos::AlvoDaAlca(alca)) a->Despachar(AMsg);
  });
}

void TFormulario::ScaleBy(int AM, int AD) { Escalar(AM, AD, false); }

void TFormulario::EscalarParaDpi(int ADpi, int ADpiDesenho) {
  // Non-positive DPI values are ignored.
  if (ADpi <= 0 || ADpiDesenho <= 0) return;
  Escalar(ADpi, ADpiDesenho, true);
}

// The form keeps its place on the screen; only its size and its contents scale.
void TFormulario::Escalar(int AM, int AD, bool AMudancaDeDpi) {
  if (AM == AD) return;
  DisableAlign();
  // The position is saved because scaling may move the form; it is put back with the base
  // SetBounds. Alignment stays suspended so children scale without intermediate layouts, and the
  // native window gets the new bounds once.
  int l = Left(), t = Top();
  ChangeScale(AM, AD, AMudancaDeDpi);
  TControleComJanela::SetBounds(l, t, Width(), Height());
  EnableAlign();
  if (FNativa) FNativa->DefinirLimites(BoundsRect());
  InvalidarArea(ClientRect());
}

void TFormulario::Padrao(TMensagem& AM) {
  if (AM.Id == mgComandoSistema) {
    // The low four bits of the command are masked off before matching.
    switch (std::uint32_t(AM.WParam) & 0xFFF0) {
      case scMinimizar:
        SetWindowState(wsMinimized);
        break;
      case scMaximizar:
        SetWindowState(wsMaximized);
        break;
      case scRestaurar:
        SetWindowState(wsNormal);
        break;
      case scFechar:
        Close();
        break;
      case scMover:
        IniciarMovimentoSistema(htTitulo);
        break;
    }
    return;
  }
  if (AM.Id == mgFechar) {
    Close();
    return;
  }
  TControleComJanela::Padrao(AM);
}

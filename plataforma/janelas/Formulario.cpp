#include "plataforma/janelas/Formulario.h"

#include <algorithm>
#include <cstdlib>

#include "plataforma/janelas/Aplicacao.h"

namespace {
bool Descende(const TControle* x, const TControle* ancestral) {
  for (; x; x = x->Parent())
    if (x == ancestral) return true;
  return false;
}

TControleComJanela* ComJanelaDe(TControle* c) {
  while (c && !c->ComJanela()) c = c->Parent();
  return static_cast<TControleComJanela*>(c);
}

// Invalid rectangles are kept few: one already covered is skipped, the ones a new rectangle
// covers are dropped, and past a handful they merge into their bounding box.
void Acrescentar(std::vector<TRetangulo>& regiao, const TRetangulo& r) {
  if (r.Vazio()) return;
  for (auto& e : regiao)
    if (e.Cobre(r)) return;
  std::erase_if(regiao, [&](const TRetangulo& e) { return r.Cobre(e); });
  regiao.push_back(r);
  if (regiao.size() > 16) {
    TRetangulo u;
    for (auto& e : regiao) u = u.Uniao(e);
    regiao.assign(1, u);
  }
}
}  // namespace

TFormulario::TFormulario(TComponente* dono) : TControleComJanela(dono) {
  SetVisible(false);
  FOcioso = Laco().RegistrarAoOcioso([this] { Flush(); });
}

TFormulario::~TFormulario() {
  if (OnDestroy) OnDestroy(this);
  Destruindo_();
  Laco().RemoverAoOcioso(FOcioso);
  FNativa.reset();
}

// ============================================================================================
// Window
// ============================================================================================
void TFormulario::SetCaption(const std::string& texto) {
  if (texto == FCaption) return;
  FCaption = texto;
  if (FNativa) FNativa->DefinirTitulo(texto);
}

void TFormulario::SetBorderStyle(TEstiloBorda b) {
  if (b == FBorda) return;
  FBorda = b;
  if (FNativa) FNativa->DefinirSemBorda(b == bsNone);
}

void TFormulario::SetFormStyle(TEstiloForm e) {
  if (e == FEstilo) return;
  FEstilo = e;
  if (FNativa) FNativa->DefinirNoTopo(e == fsStayOnTop);
}

void TFormulario::SetWindowState(TEstadoJanela e) {
  if (e == FEstado) return;
  FEstado = e;
  if (e != wsMinimized) FEstadoRestaurado = e;
  if (!FNativa) return;
  if (e == wsMinimized)
    FNativa->Minimizar();
  else
    FNativa->Maximizar(e == wsMaximized);
}

void TFormulario::SetBounds(int left, int top, int width, int height) {
  TControleComJanela::SetBounds(left, top, width, height);
  if (FNativa) FNativa->DefinirLimites(BoundsRect());
}

void TFormulario::Show() {
  if (FPosicao == poScreenCenter && !FMostrado && TTela::DisponivelDisplay()) {
    TRetangulo t = TTela::AreaDeTrabalho();
    SetBounds(t.Left + (t.Width() - Width()) / 2, t.Top + (t.Height() - Height()) / 2, Width(), Height());
  }
  if (!FNativa) {
    FNativa = TJanelaNativa::Criar(*this);
    if (FNativa) {
      FNativa->DefinirTitulo(FCaption);
      FNativa->DefinirSemBorda(FBorda == bsNone);
      FNativa->DefinirNoTopo(FEstilo == fsStayOnTop);
      FNativa->DefinirLimites(BoundsRect());
      if (!FIcones.empty()) FNativa->DefinirIcones(FIcones);
    }
  }
  SetVisible(true);
  AjustarBuffer();
  InvalidarArea(ClientRect());
  if (FNativa) FNativa->Mostrar();
  bool primeira = !FMostrado;
  FMostrado = true;
  if (primeira && OnShow) OnShow(this);
}

void TFormulario::SetIcones(std::vector<std::unique_ptr<TBitmap32>> icones) {
  FIcones = std::move(icones);
  if (FNativa) FNativa->DefinirIcones(FIcones);
}

void TFormulario::Hide() {
  SetVisible(false);
  if (FNativa) FNativa->Ocultar();
}

bool TFormulario::CloseQuery() {
  bool pode = true;
  if (OnCloseQuery) OnCloseQuery(this, pode);
  return pode;
}

void TFormulario::Close() {
  if (FFechando || !CloseQuery()) return;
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
  if (TAplicacao::Existe() && TAplicacao::Instancia().MainForm() == this) {
    TAplicacao::Instancia().Terminar();
  } else if (acao == caFree) {
    Laco().Enfileirar([this] { Liberar(); }, Alca());
  }
}

void TFormulario::IniciarMovimentoSistema(int acerto) {
  SetCaptura(nullptr);
  if (FNativa) FNativa->IniciarMovimento(acerto);
}

// ============================================================================================
// Painting
// ============================================================================================
void TFormulario::InvalidarArea(const TRetangulo& r) { Acrescentar(FInvalida, r.Intersecao(ClientRect())); }

TRetangulo TFormulario::AreaInvalidaEm(const TRetangulo& r) const {
  TRetangulo u;
  for (const auto& e : FInvalida) u = u.Uniao(e.Intersecao(r));
  return u;
}

// What remains of each invalid rectangle outside r: up to four bands around the hole.
void TFormulario::ValidarArea(const TRetangulo& r) {
  std::vector<TRetangulo> resto;
  for (const auto& e : FInvalida) {
    const TRetangulo x = e.Intersecao(r);
    if (x.Vazio()) {
      resto.push_back(e);
      continue;
    }
    for (const TRetangulo& faixa :
         {TRetangulo{e.Left, e.Top, e.Right, x.Top}, TRetangulo{e.Left, x.Bottom, e.Right, e.Bottom},
          TRetangulo{e.Left, x.Top, x.Left, x.Bottom}, TRetangulo{x.Right, x.Top, e.Right, x.Bottom}})
      Acrescentar(resto, faixa);
  }
  FInvalida.swap(resto);
}

void TFormulario::AjustarBuffer() {
  if (FBuffer && FBuffer->Largura() == Width() && FBuffer->Altura() == Height()) return;
  FBuffer = TBitmap32::Criar(std::max(Width(), 1), std::max(Height(), 1), PixelDe(Color()));
  FInvalida.assign(1, ClientRect());
}

void TFormulario::Paint() {}

void TFormulario::PintarArvore(TControleComJanela* w, const TRetangulo& area, const TRetangulo& visivel,
                               TCanvas& canvas) {
  TPonto o = w->ParaFormulario({0, 0});
  TRetangulo vis = w->ClientRect().Deslocado(o.X, o.Y).Intersecao(visivel);
  TRetangulo a = area.Intersecao(vis);
  if (a.Vazio()) return;
  // Windows clip their windowed children: an area that one opaque child covers entirely is
  // that child's alone (a windowed control invalidating itself repaints no ancestor).
  bool coberta = false;
  for (TControle* c : w->Controls())
    if (c->ComJanela() && c->Visible() && c->Opaco() && c->BoundsRect().Deslocado(o.X, o.Y).Cobre(a)) coberta = true;
  if (!coberta) {
    TGuardaCanvas guarda(canvas);
    canvas.SetOrigem(o);
    canvas.DefinirRecorte(a.Deslocado(-o.X, -o.Y));
    w->FCiclo = {&canvas, a.Deslocado(-o.X, -o.Y)};
    if (!w->Perform(TMgApagarFundo::Montar(&canvas))) canvas.Preencher(w->ClientRect(), w->Color());
    // The paint message is taken like the queued ones: the message hooks see it.
    TMensagem m{mgPintar, 0, 0, 0};
    Laco().DespacharEntrada(w->Handle(), m, [w](TMensagem& msg) { w->Despachar(msg); });
    w->FCiclo = {};
  }
  for (TControle* c : std::vector(w->Controls()))
    if (c->ComJanela() && c->Visible()) PintarArvore(static_cast<TControleComJanela*>(c), area, vis, canvas);
}

void TFormulario::Flush() {
  if (FInvalida.empty() && FAApresentar.empty()) return;
  if (!Visible()) {
    FInvalida.clear();
    FAApresentar.clear();
    return;
  }
  AjustarBuffer();
  std::vector<TRetangulo> areas;
  areas.swap(FInvalida);
  TCanvas canvas(*FBuffer);
  for (auto& r : areas) PintarArvore(this, r, ClientRect(), canvas);
  for (auto& r : FAApresentar) Acrescentar(areas, r);
  FAApresentar.clear();
  if (FNativa) FNativa->Apresentar(*FBuffer, areas);
}

void TFormulario::Update() { Flush(); }

const TBitmap32& TFormulario::PintarTudo() {
  AjustarBuffer();
  FInvalida.clear();
  TCanvas canvas(*FBuffer);
  PintarArvore(this, ClientRect(), ClientRect(), canvas);
  if (FNativa && Visible()) FNativa->Apresentar(*FBuffer, {ClientRect()});
  return *FBuffer;
}

// ============================================================================================
// Mouse
// ============================================================================================
TControle* TFormulario::ControleNoPonto(TPonto p) {
  TControleComJanela* w = this;
  for (;;) {
    TPonto local = w->DoFormulario(p);
    TControle* c = nullptr;
    for (auto it = w->Controls().rbegin(); it != w->Controls().rend(); ++it) {
      TControle* f = *it;
      if (!f->Visible() || !f->BoundsRect().Contem(local)) continue;
      // A windowed child may let the point through to what lies beneath it (the resizable
      // border of a borderless form).
      if (f->ComJanela() &&
          f->Perform(mgTesteAcerto, 0, EmpacotarPonto(f->ClientToScreen(f->DoFormulario(p)))) == htTransparente)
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
  int cursor = TTela::CursorDaTela();
  const TControle* c = FCaptura ? FCaptura : FSobMouse;
  for (; cursor == crDefault && c; c = c->Parent()) cursor = c->Cursor();
  FNativa->DefinirCursor(cursor == crDefault ? crArrow : cursor);
}

void TFormulario::MudarSobMouse(TControle* novo) {
  if (novo == FSobMouse) return;
  TControle* antigo = FSobMouse;
  FSobMouse = novo;
  AtualizarCursor();
  if (antigo) antigo->Perform(mgMouseSaiuControle);
  if (novo && FSobMouse == novo) novo->Perform(mgMouseEntrouControle);
}

void TFormulario::EnviarMouse(TControle* alvo, std::uint32_t id, TPonto cliente, std::uint32_t mk) {
  const TPonto noAlvo = alvo->DoFormulario(cliente);
  TMensagem m{id, std::intptr_t(mk), EmpacotarPonto(noAlvo), 0};
  TAlca alca = alvo->Alca();
  TControleComJanela* janela = ComJanelaDe(alvo);
  const TAlca alcaJanela = janela ? janela->Handle() : alca;
  Laco().DespacharEntrada(alcaJanela, m, [alca](TMensagem& msg) {
    if (auto* a = TLacoEventos::AlvoDaAlca(alca)) a->Despachar(msg);
  });
  // The windowed ancestors hear of a press in a child window, as parents are notified of it.
  // By handle: a handler may free the window or an ancestor.
  if (janela && janela == alvo && (id == mgBotaoEsqBaixo || id == mgBotaoDirBaixo || id == mgBotaoMeioBaixo)) {
    std::vector<TAlca> ancestrais;
    for (TControleComJanela* p = janela->Parent(); p; p = p->Parent()) ancestrais.push_back(p->Handle());
    for (TAlca a : ancestrais) {
      auto* p = dynamic_cast<TControleComJanela*>(TLacoEventos::AlvoDaAlca(a));
      auto* descendente = dynamic_cast<TControleComJanela*>(TLacoEventos::AlvoDaAlca(alcaJanela));
      if (!p || !descendente) return;
      p->BotaoNoDescendente(descendente, id);
    }
    return;
  }
  // The window a windowless control lives in hears of its mouse afterwards, as a window
  // procedure sees its graphic children's messages.
  if (!janela || janela == alvo || !TLacoEventos::AlvoDaAlca(alcaJanela)) return;
  auto* filho = dynamic_cast<TControle*>(TLacoEventos::AlvoDaAlca(alca));
  janela->MouseDoFilho(filho, id, noAlvo, mk);
}

void TFormulario::SetCaptura(TControle* c) {
  FCapturaImplicita = false;
  if (c == FCaptura) return;
  TControle* antigo = FCaptura;
  FCaptura = c;
  if (FNativa) FNativa->CapturarPonteiro(c != nullptr);
  if (antigo) antigo->Perform(mgCapturaMudou, c ? std::intptr_t(c->Alca()) : 0);
}

void TFormulario::EntradaMouse(TTipoMouse tipo, TBotaoMouse botao, TPonto cliente, std::uint32_t mk,
                               unsigned long tempoMs) {
  TControle* sob = ControleNoPonto(cliente);
  MudarSobMouse(sob);
  TControle* alvo = FCaptura ? FCaptura : sob;
  if (tipo == tmMover) {
    if (alvo) EnviarMouse(alvo, mgMouseMove, cliente, mk);
    return;
  }
  static constexpr std::uint32_t baixo[] = {mgBotaoEsqBaixo, mgBotaoDirBaixo, mgBotaoMeioBaixo};
  static constexpr std::uint32_t duplo[] = {mgBotaoEsqDuplo, mgBotaoDirDuplo, mgBotaoMeioDuplo};
  static constexpr std::uint32_t cima[] = {mgBotaoEsqCima, mgBotaoDirCima, mgBotaoMeioCima};
  if (tipo == tmCima) {
    if (alvo) EnviarMouse(alvo, cima[botao], cliente, mk);
    std::uint32_t solto = botao == mbLeft ? mkEsquerdo : botao == mbRight ? mkDireito : mkMeio;
    if (FCapturaImplicita && !(mk & ~solto & (mkEsquerdo | mkDireito | mkMeio))) {
      FCaptura = nullptr;
      FCapturaImplicita = false;
    }
    return;
  }
  // A press goes to an enabled control: a disabled one passes it to its parent.
  if (!FCaptura)
    while (alvo && !alvo->Enabled()) alvo = alvo->Parent();
  if (!alvo) return;
  if (alvo == this && botao == mbLeft) {
    std::intptr_t ht = Perform(mgTesteAcerto, 0, EmpacotarPonto(ClientToScreen(cliente)));
    if (ht >= htEsquerda && ht <= htBaseDireita) {
      IniciarMovimentoSistema(int(ht));
      return;
    }
  }
  bool ehDuplo = !FUltimoFoiDuplo && alvo == FUltimoClique && botao == FUltimoBotao && tempoMs - FUltimoTempo <= 500 &&
                 std::abs(cliente.X - FUltimoPonto.X) <= 4 && std::abs(cliente.Y - FUltimoPonto.Y) <= 4;
  FUltimoFoiDuplo = ehDuplo;
  FUltimoClique = alvo, FUltimoBotao = botao, FUltimoTempo = tempoMs, FUltimoPonto = cliente;
  if (!FCaptura) {
    FCaptura = alvo;
    FCapturaImplicita = true;
  }
  if (TControleComJanela* w = ComJanelaDe(alvo); w && w != this && w->TabStop() && w->CanFocus()) w->SetFocus();
  EnviarMouse(alvo, ehDuplo ? duplo[botao] : baixo[botao], cliente, mk);
}

void TFormulario::EntradaRoda(int delta, TPonto cliente, std::uint32_t mk) {
  TControle* sob = ControleNoPonto(cliente);
  if (!sob) return;
  TPonto tela = ClientToScreen(cliente);
  TMensagem m{mgRoda, std::intptr_t((std::uint32_t(std::uint16_t(std::int16_t(delta))) << 16) | (mk & 0xFFFF)),
              EmpacotarPonto(tela), 0};
  TControleComJanela* janela = ComJanelaDe(sob);
  TAlca alca = sob->Alca();
  Laco().DespacharEntrada(janela->Handle(), m, [alca](TMensagem& msg) {
    // Unused wheel moves go to the parent.
    for (auto* a = dynamic_cast<TControle*>(TLacoEventos::AlvoDaAlca(alca)); a; a = a->Parent()) {
      a->Despachar(msg);
      if (msg.Resultado) return;
    }
  });
}

void TFormulario::EntradaSaiu() {
  if (!FCaptura) MudarSobMouse(nullptr);
}

void TFormulario::EsquecerControle(TControle* c) {
  if (FCaptura && Descende(FCaptura, c)) FCaptura = nullptr, FCapturaImplicita = false;
  if (FSobMouse && Descende(FSobMouse, c)) FSobMouse = nullptr;
  if (FAtivo && Descende(FAtivo, c)) FAtivo = nullptr;
  if (FUltimoClique && Descende(FUltimoClique, c)) FUltimoClique = nullptr;
}

// ============================================================================================
// Keyboard, focus and window events
// ============================================================================================
void TFormulario::SetActiveControl(TControleComJanela* c) {
  if (c == FAtivo) return;
  TControleComJanela* antigo = FAtivo;
  FAtivo = c;
  if (antigo) antigo->Perform(mgFocoPerdido);
  if (c) c->Perform(mgFocoRecebido);
}

namespace {
void Focaveis(TControleComJanela* w, std::vector<TControleComJanela*>& lista) {
  for (TControle* c : w->Controls()) {
    auto* filho = dynamic_cast<TControleComJanela*>(c);
    if (!filho || !filho->Visible()) continue;
    if (filho->TabStop() && filho->CanFocus()) lista.push_back(filho);
    Focaveis(filho, lista);
  }
}
}  // namespace

bool TFormulario::FocarProximo(bool paraTras) {
  std::vector<TControleComJanela*> lista;
  Focaveis(this, lista);
  if (lista.empty()) return false;
  auto it = std::find(lista.begin(), lista.end(), FAtivo);
  std::ptrdiff_t i = it == lista.end() ? (paraTras ? 0 : -1) : it - lista.begin();
  std::ptrdiff_t n = std::ptrdiff_t(lista.size());
  SetActiveControl(lista[std::size_t(((i + (paraTras ? -1 : 1)) % n + n) % n)]);
  return true;
}

// A container may run its own focus ring (a list's template card moving between cards).
bool TFormulario::OferecerTeclaDeDialogo(TAlca alca, const TMensagem& tecla) {
  auto* alvo = dynamic_cast<TControle*>(TLacoEventos::AlvoDaAlca(alca));
  for (TControleComJanela* p = alvo ? alvo->Parent() : nullptr; p && p != this; p = p->Parent()) {
    const TAlca pai = p->Handle();
    if (p->Perform(mgTeclaDialogo, tecla.WParam, tecla.LParam)) return true;
    // The handler may have moved or freed the control tree: stop unless the parent is still there.
    if (!TLacoEventos::AlvoDaAlca(pai)) return true;
  }
  return false;
}

void TFormulario::EntradaTecla(bool baixo, std::uint32_t tecla, TShiftState shift) {
  TControleComJanela* alvo = FAtivo ? FAtivo : this;
  TMensagem m{baixo ? mgTeclaBaixo : mgTeclaCima, std::intptr_t(tecla), std::intptr_t(shift), 0};
  TAlca alca = alvo->Handle();
  Laco().DespacharEntrada(alca, m, [this, alca](TMensagem& msg) {
    // With KeyPreview the form sees the key before the focused control.
    if (FKeyPreview && alca != Handle()) {
      Despachar(msg);
      if (msg.Resultado) return;
    }
    if (auto* a = TLacoEventos::AlvoDaAlca(alca)) a->Despachar(msg);
    if (msg.Resultado || msg.Id != mgTeclaBaixo) return;
    if (msg.WParam == vkF4 && (msg.LParam & ssAlt)) Close();
    if (msg.WParam == vkTab && !(msg.LParam & (ssCtrl | ssAlt)) && !OferecerTeclaDeDialogo(alca, msg))
      FocarProximo(msg.LParam & ssShift);
  });
}

bool TFormulario::AceitaArquivosEm(TPonto cliente) {
  for (TControle* c = ControleNoPonto(cliente); c; c = c->Parent())
    if (c->Perform(TMgArquivosSoltos::Montar(nullptr))) return true;
  return false;
}

bool TFormulario::EntradaArquivos(TPonto cliente, const std::vector<std::string>& arquivos) {
  for (TControle* c = ControleNoPonto(cliente); c; c = c->Parent())
    if (c->Perform(TMgArquivosSoltos::Montar(&arquivos))) return true;
  return false;
}

void TFormulario::EntradaExposicao(const TRetangulo& r) {
  if (FBuffer && FBuffer->Largura() == Width() && FBuffer->Altura() == Height())
    Acrescentar(FAApresentar, r.Intersecao(ClientRect()));
  else
    InvalidarArea(r);
}

void TFormulario::EntradaLimites(const TRetangulo& tela) {
  TControleComJanela::SetBounds(tela.Left, tela.Top, tela.Width(), tela.Height());
}

// The window system tells of minimizing and of being shown again. Shown again returns to the
// state the program last set: the map notice of Show may arrive after a maximize asked right
// after it, and must not turn the form back to normal.
void TFormulario::EntradaEstado(TEstadoJanela e) {
  if (e == wsMinimized)
    FEstado = wsMinimized;
  else if (FEstado == wsMinimized)
    FEstado = FEstadoRestaurado;
}

void TFormulario::ScaleBy(int M, int D) { Escalar(M, D, false); }

void TFormulario::EscalarParaDpi(int dpi, int dpiDesenho) {
  if (dpi <= 0 || dpiDesenho <= 0) return;
  Escalar(dpi, dpiDesenho, true);
}

// The form keeps its place on the screen; only its size and its contents scale.
void TFormulario::Escalar(int M, int D, bool mudancaDeDpi) {
  if (M == D) return;
  DisableAlign();
  int l = Left(), t = Top();
  ChangeScale(M, D, mudancaDeDpi);
  TControleComJanela::SetBounds(l, t, Width(), Height());
  EnableAlign();
  if (FNativa) FNativa->DefinirLimites(BoundsRect());
  InvalidarArea(ClientRect());
}

void TFormulario::Padrao(TMensagem& m) {
  if (m.Id == mgComandoSistema) {
    switch (std::uint32_t(m.WParam) & 0xFFF0) {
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
  if (m.Id == mgFechar) {
    Close();
    return;
  }
  TControleComJanela::Padrao(m);
}

// Vardeon.Controles.AreaRolavel: the scroll area.
#include "controles/lista/AreaRolavel.h"

#include <algorithm>
#include <cmath>

#include "controles/animacao/Carregando.h"
#include "controles/animacao/Metronomo.h"
#include "controles/animacao/Relogio.h"
#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/DespachanteRoda.h"
#include "plataforma/Texto.h"

using namespace VardeonLocal;

namespace {
constexpr unsigned kPassoCarregandoMs = 30;
constexpr double kFracaoPorPasso = 1.0 / 32;
}  // namespace

TAreaRolavelC::TAreaRolavelC(TComponente* dono) : TControleJanelaC(dono) {
  SetBounds(0, 0, 320, 200);
  SetTabStop(true);
  FRepintarNoHover = false;
  FInercia.SetEnabled(false);
  FInercia.SetInterval(unsigned(TInerciaC::kIntervalo.count()));
  FInercia.SetOnTimer([this](TTemporizador*) { PassoDeInercia(); });
  TDespachanteRoda::Registrar(this, [this](int delta) { return RolarRoda(delta); });
}

TAreaRolavelC::~TAreaRolavelC() {
  TDespachanteRoda::Remover(this);
  FInercia.SetEnabled(false);
  SoltarPasso(TPassoDeAnimacaoC::De<&TAreaRolavelC::PassoCarregando>(this));
}

// ============================================================================================
// Content and position
// ============================================================================================
int TAreaRolavelC::AlturaVisivel() const { return std::max(0, ClientHeight()); }

int TAreaRolavelC::AlcanceRolagem() const { return std::max(0, FAlturaConteudo - ClientHeight()); }

int TAreaRolavelC::LarguraUtil() const {
  const int reservada = FReservarEspacoBarra && FMostrarBarra ? LarguraReservadaBarra() : 0;
  return std::max(0, ClientWidth() - reservada);
}

void TAreaRolavelC::AtualizarAlturaConteudo(int altura) {
  FAlturaConteudo = std::max(0, altura);
  MoverPara(FOffsetY, TRepintura::Adiada);
  Invalidate();
}

void TAreaRolavelC::Resize() {
  TControleJanelaC::Resize();
  MoverPara(FOffsetY, TRepintura::Adiada);
  Invalidate();
}

// The one step of every position change: thumb drag, content drag and inertia repaint at once
// so the content keeps up with the pointer; the rest lets the next flush paint.
void TAreaRolavelC::MoverPara(int y, TRepintura modo) {
  y = std::clamp(y, 0, AlcanceRolagem());
  if (y == FOffsetY) return;
  FOffsetY = y;
  ChecarFim();
  PosicaoMudou();
  if (modo == TRepintura::Imediata)
    Repaint();
  else
    Invalidate();
}

void TAreaRolavelC::ChecarFim() {
  const int margem = FMargemFim > 0 ? FMargemFim : Escala(80);
  const int alcance = AlcanceRolagem();
  if (alcance > 0 && FOffsetY >= alcance - margem) {
    if (FAvisadoFim) return;
    FAvisadoFim = true;
    if (OnPertoDoFim) OnPertoDoFim(this);
  } else {
    FAvisadoFim = false;
  }
}

void TAreaRolavelC::RolarPara(int y) { MoverPara(y, TRepintura::Adiada); }
void TAreaRolavelC::RolarParaOInicio() { MoverPara(0, TRepintura::Imediata); }
void TAreaRolavelC::RolarParaOFim() { MoverPara(AlcanceRolagem(), TRepintura::Imediata); }

bool TAreaRolavelC::RestaurarRolagem() {
  if (FRolagemGuardada < 0) return false;
  PararRolagem();
  MoverPara(FRolagemGuardada, TRepintura::Adiada);
  return true;
}

void TAreaRolavelC::FocarConteudo() {
  if (CanFocus()) SetFocus();
}

void TAreaRolavelC::PararRolagem() {
  FVelocidade = 0;
  FDeslize.Parar();
  if (!FInercia.Enabled()) return;
  FInercia.SetEnabled(false);
  RolagemAtivaMudou();
}

// ============================================================================================
// Bar
// ============================================================================================
int TAreaRolavelC::LarguraBarraEfetiva() const { return FLarguraBarra < 0 ? Paleta.LarguraBarra() : FLarguraBarra; }

TRetangulo TAreaRolavelC::RetanguloTrilha() const {
  if (!BarraPresente()) return {};
  const int direita = ClientWidth() - Paleta.RecuoBarra();
  return {direita - LarguraBarraEfetiva(), 0, direita, ClientHeight()};
}

TRetangulo TAreaRolavelC::RetanguloPolegar() const {
  const TRetangulo trilha = RetanguloTrilha();
  const int H = trilha.Height(), alcance = AlcanceRolagem();
  if (trilha.Vazio() || H <= 0 || alcance <= 0) return {};
  const int t = std::min(H, std::max(Paleta.AlturaMinPolegar, MulDiv(H, H, H + alcance)));
  const int topo = trilha.Top + MulDiv(std::clamp(FOffsetY, 0, alcance), H - t, alcance);
  return {trilha.Left, topo, trilha.Right, topo + t};
}

int TAreaRolavelC::LarguraReservadaBarra() const {
  if (!BarraPresente()) return 0;
  return ClientWidth() - RetanguloTrilha().Left;
}

bool TAreaRolavelC::SobreBarra(int x) const { return BarraPresente() && x >= RetanguloTrilha().Left - Escala(4); }

void TAreaRolavelC::PintarBarra(TCanvas& c, TPonto deslocamento) {
  const TRetangulo polegar = RetanguloPolegar().Deslocado(deslocamento.X, deslocamento.Y);
  if (polegar.Vazio()) return;
  TCor cor;
  if (FBarraArraste)
    cor = Paleta.Acento;
  else if (FBarraHover)
    cor = MisturarCores(Paleta.TextoMuted, Paleta.Acento, 0.4);
  else
    cor = MisturarCores(Paleta.Borda, Paleta.TextoMuted, 0.35);
  RetanguloArredondado(c, polegar, polegar.Width() / 2, 0, clNone, cor);
}

void TAreaRolavelC::DesenharBarraEm(TCanvas& c, TPonto origem) { PintarBarra(c, {-origem.X, -origem.Y}); }

// ============================================================================================
// Painting
// ============================================================================================
TCor TAreaRolavelC::CorFundoEfetiva() const {
  if (FCorFundo != clDefault) return FCorFundo;
  if (!FFundoTransparente) return Paleta.SuperficieArea;
  // Inside a card list the area sits on a card: its interior is what shows around it.
  for (TControleComJanela* p = Parent(); p; p = p->Parent())
    if (auto* area = dynamic_cast<const TAreaRolavelC*>(p))
      if (const std::optional<TCor> interior = area->InteriorDoCardParaFilhos()) return *interior;
  if (Parent()) return Parent()->Color();
  return Paleta.Superficie;
}

void TAreaRolavelC::Paint() {
  TCanvas& c = Canvas();
  const TRetangulo r = ClientRect();
  c.Preencher(r, CorFundoEfetiva());
  if (FCarregando)
    DesenharCarregando(c, r);
  else if (FMostrarVazio && EstaVazio())
    DesenharVazio(c, r);
  else
    DesenharConteudo(c, {0, FOffsetY, ClientWidth(), FOffsetY + ClientHeight()});
  DesenharSobre(c, r);
  if (FMostrarMoldura) PintarMoldura(c);
  PintarBarra(c, {0, 0});
}

void TAreaRolavelC::PintarMoldura(TCanvas& c) {
  const int raio = FRaioCanto < 0 ? Paleta.RaioCampo() : FRaioCanto;
  RetanguloArredondado(c, ClientRect(), raio, 1, OuPadrao(FCorBorda, Paleta.Borda), clNone);
}

void TAreaRolavelC::DesenharVazio(TCanvas& c, const TRetangulo& r) {
  if (OnDesenharVazio) {
    OnDesenharVazio(this, c, r);
    return;
  }
  const int centroX = (r.Left + r.Right) / 2;
  const int centroFigura = (r.Top + r.Bottom) / 2 - Escala(18);
  DesenharFiguraVazio(c, centroX, Escala(18), centroFigura);
  const int y = centroFigura + Escala(18);
  c.Font().Assign(Font());
  c.Font().SetName(Paleta.Fonte);
  c.Font().SetHeight(AlturaDePontos(Escala(Paleta.TamanhoSubtitulo)));
  c.Font().SetStyle(fsNegrito);
  c.Font().SetColor(Paleta.Texto);
  EscreverTexto(c, TextoVazio(), {r.Left, y + Escala(10), r.Right, y + Escala(30)}, dtCentro | dtCentroVertical);
  if (FSubtextoVazio.empty()) return;
  c.Font().SetHeight(AlturaDePontos(Escala(Paleta.TamanhoTexto)));
  c.Font().SetStyle(0);
  c.Font().SetColor(Paleta.TextoMuted);
  EscreverTexto(c, FSubtextoVazio, {r.Left, y + Escala(30), r.Right, y + Escala(48)}, dtCentro | dtCentroVertical);
}

// A tray: an open box with a raised lip, outlined in the border colour.
void TAreaRolavelC::DesenharFiguraVazio(TCanvas& c, int centroX, int lado, int centroY) {
  const int meia = lado, altura = lado;
  const TRetangulo caixa{centroX - meia, centroY - altura / 4, centroX + meia, centroY + altura * 3 / 4};
  RetanguloArredondado(c, caixa, Escala(4), 1, Paleta.Borda, clNone);
  const TPonto borda[] = {{caixa.Left, caixa.Top + altura / 3},         {centroX - meia / 2, caixa.Top + altura / 3},
                          {centroX - meia / 3, caixa.Top + altura / 2}, {centroX + meia / 3, caixa.Top + altura / 2},
                          {centroX + meia / 2, caixa.Top + altura / 3}, {caixa.Right, caixa.Top + altura / 3}};
  Polilinha(c, borda, 6, 1, Paleta.Borda);
  const TPonto fundo[] = {{caixa.Left + 2, caixa.Top},
                          {centroX - meia * 2 / 3, centroY - altura * 3 / 4},
                          {centroX + meia * 2 / 3, centroY - altura * 3 / 4},
                          {caixa.Right - 2, caixa.Top}};
  Polilinha(c, fundo, 4, 1, Paleta.Borda);
}

void TAreaRolavelC::DesenharCarregando(TCanvas& c, const TRetangulo& r) {
  c.Font().Assign(Font());
  const int legenda = FTextoCarregando.empty() ? 0 : c.TextHeight("Ay") + Escala(6);
  const int util = r.Height() - legenda;
  int e = std::min(r.Width(), util) / 3;
  if (e < Escala(28)) e = std::min({Escala(56), r.Width(), util});
  e = std::max(e, Escala(20));
  const int x = r.Left + (r.Width() - e) / 2, y = r.Top + (util - e) / 2;
  DesenharSpinnerGiro(c, TRetangulo::DeTamanho(x, y, e, e), Paleta.Acento, 10, CorFundoEfetiva(), FFaseCarregando);
  if (legenda == 0) return;
  c.Font().SetColor(Paleta.TextoMuted);
  EscreverTexto(c, FTextoCarregando, {r.Left, y + e + Escala(6), r.Right, y + e + Escala(6) + legenda},
                dtCentro | dtCentroVertical);
}

// The shared clock ticks every 16 ms; the phase still moves in whole 30 ms steps, so the
// spinner repaints only when it has moved.
bool TAreaRolavelC::PassoCarregando(std::int64_t agora) {
  const std::int64_t passos = std::max<std::int64_t>(0, agora - FOrigemCarregando) / kPassoCarregandoMs;
  double fase = FFaseOrigem + double(passos % 32) * kFracaoPorPasso;
  fase -= std::floor(fase);
  if (fase != FFaseCarregando) {
    FFaseCarregando = fase;
    Invalidate();
  }
  return true;
}

// Turns only while loading and visible.
void TAreaRolavelC::AtualizarGiroCarregando() {
  const bool girar = FCarregando && Visible() && !Destruindo();
  if (girar == FGirando) return;
  FGirando = girar;
  const auto passo = TPassoDeAnimacaoC::De<&TAreaRolavelC::PassoCarregando>(this);
  if (girar) {
    FOrigemCarregando = AgoraMs();
    FFaseOrigem = FFaseCarregando;
    InscreverPasso(passo);
  } else {
    SoltarPasso(passo);
  }
}

// ============================================================================================
// Properties
// ============================================================================================
void TAreaRolavelC::SetCorFundo(TCor v) {
  if (AlterarPropriedade(FCorFundo, v)) Invalidate();
}
void TAreaRolavelC::SetFundoTransparente(bool v) {
  if (AlterarPropriedade(FFundoTransparente, v)) Invalidate();
}
void TAreaRolavelC::SetCorBorda(TCor v) {
  if (AlterarPropriedade(FCorBorda, v)) Invalidate();
}
void TAreaRolavelC::SetRaioCanto(int v) {
  if (v >= -1 && AlterarPropriedade(FRaioCanto, v)) Invalidate();
}
void TAreaRolavelC::SetMostrarMoldura(bool v) {
  if (AlterarPropriedade(FMostrarMoldura, v)) Invalidate();
}
void TAreaRolavelC::SetTextoVazio(const std::string& v) {
  const bool proprio = v != TextoVazioPadrao();
  if (proprio == FTextoVazioProprio && (!proprio || v == FTextoVazio)) return;
  FTextoVazioProprio = proprio;
  FTextoVazio = proprio ? v : std::string();
  Invalidate();
}
void TAreaRolavelC::SetSubtextoVazio(const std::string& v) {
  if (AlterarPropriedade(FSubtextoVazio, v)) Invalidate();
}
void TAreaRolavelC::SetMostrarVazio(bool v) {
  if (AlterarPropriedade(FMostrarVazio, v)) Invalidate();
}
void TAreaRolavelC::SetTextoCarregando(const std::string& v) {
  if (AlterarPropriedade(FTextoCarregando, v)) Invalidate();
}
void TAreaRolavelC::SetMostrarBarra(bool v) {
  if (AlterarPropriedade(FMostrarBarra, v)) Invalidate();
}
void TAreaRolavelC::SetLarguraBarra(int v) {
  if ((v == -1 || v > 3) && AlterarPropriedade(FLarguraBarra, v)) Invalidate();
}
void TAreaRolavelC::SetReservarEspacoBarra(bool v) {
  if (AlterarPropriedade(FReservarEspacoBarra, v)) Invalidate();
}

void TAreaRolavelC::SetCarregando(bool v) {
  if (!AlterarPropriedade(FCarregando, v)) return;
  AtualizarGiroCarregando();
  Invalidate();
}

void TAreaRolavelC::Padrao(TMensagem& m) {
  if (m.Id == mgArquivosSoltos) {
    // The desktop's drop: the filter decides which of the files are handed over.
    if (!FAceitaArquivos) return;
    if (const auto* arquivos = TMgArquivosSoltos::Arquivos(m)) SoltarArquivos(*arquivos);
    m.Resultado = 1;
    return;
  }
  TControleJanelaC::Padrao(m);
  if (m.Id == mgVisivelMudou) AtualizarGiroCarregando();
}

void TAreaRolavelC::EscalarMedidas(int M, int D) {
  TControleJanelaC::EscalarMedidas(M, D);
  if (FLarguraBarra > 0) FLarguraBarra = std::max(4, MulDiv(FLarguraBarra, M, D));
}

// ============================================================================================
// Content drag and inertia
// ============================================================================================
void TAreaRolavelC::IniciarArraste(int y) {
  PararRolagem();
  FArrastando = FRolarPorArraste && AlcanceRolagem() > 0;
  FArrastePassou = false;
  FArrasteY = FArrasteUltimoY = y;
  FArrasteOffset = FOffsetY;
  FGestoVivo = true;
  FGestoComX = false;
  FGestoAssumido = false;
}

void TAreaRolavelC::IniciarArraste(int x, int y) {
  IniciarArraste(y);
  FArrasteX = x;
  FGestoComX = true;
}

void TAreaRolavelC::AssumirGesto() {
  FGestoVivo = false;
  FArrastando = false;
  FVelocidade = 0;
  FPressionouConteudo = false;
  FGestoAssumido = true;
}

bool TAreaRolavelC::ContinuarArraste(TShiftState shift, int x, int y) {
  if (FGestoVivo && FGestoComX && !FArrastePassou && (shift & ssLeft) &&
      AceitaGesto(FArrasteX, FArrasteY, x - FArrasteX, y - FArrasteY)) {
    AssumirGesto();
    return true;
  }
  return ContinuarArraste(shift, y);
}

bool TAreaRolavelC::ContinuarArraste(TShiftState shift, int y) {
  if (!FArrastando || !(shift & ssLeft) || AlcanceRolagem() <= 0) return false;
  if (!FArrastePassou && std::abs(y - FArrasteY) < Paleta.LimiarArraste) return false;
  if (!FArrastePassou) {
    FArrastePassou = true;
    RolagemAtivaMudou();
  }
  MoverPara(FArrasteOffset - (y - FArrasteY), TRepintura::Imediata);
  FVelocidade = y - FArrasteUltimoY;
  FArrasteUltimoY = y;
  return true;
}

bool TAreaRolavelC::OferecerGesto(int xIni, int yIni, int dx, int dy) {
  const bool aceito = AceitaGesto(xIni, yIni, dx, dy);
  if (aceito) AssumirGesto();
  return aceito;
}

bool TAreaRolavelC::TerminarArraste() {
  const bool houve = FGestoAssumido || FArrastePassou;
  const bool deslizar = FArrastePassou && !FGestoAssumido;
  FArrastando = false;
  FGestoVivo = false;
  FArrastePassou = false;
  FGestoAssumido = false;
  if (deslizar && std::abs(FVelocidade) > Escala(2)) {
    FDeslize.Lancar(FVelocidade, Laco().Relogio().Agora());
    FInercia.SetEnabled(true);
  } else {
    FVelocidade = 0;
    if (deslizar) Repaint();
  }
  if (deslizar) RolagemAtivaMudou();
  return houve;
}

bool TAreaRolavelC::PassoDeInercia() {
  const int pixels = FDeslize.Avancar(Laco().Relogio().Agora());
  FVelocidade = FDeslize.Velocidade();
  if (pixels != 0) {
    const int antes = FOffsetY;
    MoverPara(FOffsetY - pixels, TRepintura::Imediata);
    if (FOffsetY != antes && FDeslize.Ativa()) return true;
  } else if (FDeslize.Ativa()) {
    return true;  // the timer came before a step was due
  }
  PararRolagem();
  Repaint();
  return false;
}

// ============================================================================================
// Wheel, mouse and keys
// ============================================================================================
bool TAreaRolavelC::RolarRoda(int delta) {
  PararRolagem();
  const int antes = FOffsetY;
  MoverPara(FOffsetY - MulDiv(delta, Escala(100), 120), TRepintura::Adiada);
  return FOffsetY != antes;
}

bool TAreaRolavelC::DoMouseWheel(TShiftState, int delta, TPonto) { return RolarRoda(delta); }

void TAreaRolavelC::MouseDown(TBotaoMouse b, TShiftState s, int x, int y) {
  TControleJanelaC::MouseDown(b, s, x, y);
  if (b != mbLeft) return;
  if (TabStop() && CanFocus() && !Focused()) SetFocus();
  if (SobreBarra(x)) {
    PararRolagem();
    const TRetangulo polegar = RetanguloPolegar();
    if (y >= polegar.Top && y < polegar.Bottom) {
      FBarraArraste = true;
      FBarraArrasteY = y;
      FBarraArrasteOffset = FOffsetY;
    } else if (y < polegar.Top) {
      MoverPara(FOffsetY - ClientHeight(), TRepintura::Adiada);
    } else {
      MoverPara(FOffsetY + ClientHeight(), TRepintura::Adiada);
    }
    Repaint();
    return;
  }
  FPressionouConteudo = true;
  FAlvoPressionado = ItemEmPonto(x, y + FOffsetY);
  IniciarArraste(x, y);
}

void TAreaRolavelC::MouseMove(TShiftState s, int x, int y) {
  TControleJanelaC::MouseMove(s, x, y);
  if (FBarraArraste) {
    if (s & ssLeft) {
      const TRetangulo polegar = RetanguloPolegar();
      const int livre = RetanguloTrilha().Height() - polegar.Height();
      const int alvo =
          livre <= 0 ? FBarraArrasteOffset : FBarraArrasteOffset + MulDiv(y - FBarraArrasteY, AlcanceRolagem(), livre);
      MoverPara(alvo, TRepintura::Imediata);
      return;
    }
    FBarraArraste = false;
    Invalidate();
  }
  const bool hover = SobreBarra(x) && !FArrastePassou;
  if (hover != FBarraHover) {
    FBarraHover = hover;
    Invalidate();
  }
  if (FArrastando && !(s & ssLeft)) {
    FArrastando = false;
    FVelocidade = 0;
    Repaint();
    RolagemAtivaMudou();
  }
  if (!(s & ssLeft)) FGestoVivo = false;
  if (!ContinuarArraste(s, x, y)) PassarMouse(s, x, y + FOffsetY);
}

void TAreaRolavelC::MouseUp(TBotaoMouse b, TShiftState s, int x, int y) {
  TControleJanelaC::MouseUp(b, s, x, y);
  if (FBarraArraste) {
    FBarraArraste = false;
    Repaint();
    return;
  }
  const bool arrastou = TerminarArraste();
  const bool pressionou = FPressionouConteudo;
  FPressionouConteudo = false;
  if (b == mbLeft && !arrastou && pressionou && ItemEmPonto(x, y + FOffsetY) == FAlvoPressionado)
    ClicarEm(b, s, y + FOffsetY, x);
}

void TAreaRolavelC::MouseLeave() {
  TControleJanelaC::MouseLeave();
  if (FBarraHover) {
    FBarraHover = false;
    Invalidate();
  }
  MouseSaiu();
}

void TAreaRolavelC::DblClick() {
  TControleJanelaC::DblClick();
  if (!FBarraHover) DuploClique();
}

void TAreaRolavelC::KeyDown(std::uint32_t& tecla, TShiftState shift) {
  TControleJanelaC::KeyDown(tecla, shift);
  if (tecla != 0) TeclaConteudo(tecla, shift);
  if (tecla != 0 && OnTeclaArea) OnTeclaArea(this, tecla, shift);
}

// ============================================================================================
// Dropped files
// ============================================================================================
void TAreaRolavelC::SoltarArquivos(const std::vector<std::string>& nomes) {
  if (!FAceitaArquivos) return;
  const std::string aceitas = TTexto::MinusculasAscii(FExtensoesAceitas) + ";";
  std::vector<std::string> passaram;
  for (std::string nome : nomes) {
    nome.erase(std::remove(nome.begin(), nome.end(), '\0'), nome.end());
    nome = TTexto::Aparar(nome);
    if (nome.empty()) continue;
    if (!FExtensoesAceitas.empty()) {
      const auto ponto = nome.find_last_of('.');
      const auto barra = nome.find_last_of('/');
      if (ponto == std::string::npos || (barra != std::string::npos && ponto < barra)) continue;
      if (aceitas.find(TTexto::MinusculasAscii(nome.substr(ponto)) + ";") == std::string::npos) continue;
    }
    passaram.push_back(nome);
  }
  if (!passaram.empty()) ArquivosSoltos(passaram);
}

void TAreaRolavelC::ArquivosSoltos(const std::vector<std::string>& lista) {
  if (OnArquivosSoltos) OnArquivosSoltos(this, lista);
}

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

TAreaRolavelC::TAreaRolavelC(TComponente* ADono) : TControleJanelaC(ADono) {
  SetBounds(0, 0, 320, 200);
  SetTabStop(true);
  FRepintarNoHover = false;
  FInercia.SetEnabled(false);
  FInercia.SetInterval(unsigned(TInerciaC::kIntervalo.count()));
  FInercia.SetOnTimer([this](TTemporizador*) { PassoDeInercia(); });
  TDespachanteRoda::Registrar(this, [this](int ADelta) { return RodaDoDespachante(ADelta); });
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

void TAreaRolavelC::AtualizarAlturaConteudo(int AAltura) {
  FAlturaConteudo = std::max(0, AAltura);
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
void TAreaRolavelC::MoverPara(int AY, TRepintura AModo) {
  AY = std::clamp(AY, 0, AlcanceRolagem());
  if (AY == FOffsetY) return;
  FOffsetY = AY;
  ChecarFim();
  PosicaoMudou();
  if (AModo == TRepintura::Imediata)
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

void TAreaRolavelC::RolarPara(int AY) { MoverPara(AY, TRepintura::Adiada); }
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

bool TAreaRolavelC::SobreBarra(int AX) const { return BarraPresente() && AX >= RetanguloTrilha().Left - Escala(4); }

void TAreaRolavelC::PintarBarra(TCanvas& AC, TPonto ADeslocamento) {
  const TRetangulo polegar = RetanguloPolegar().Deslocado(ADeslocamento.X, ADeslocamento.Y);
  if (polegar.Vazio()) return;
  TCor cor;
  if (FBarraArraste)
    cor = Paleta.Acento;
  else if (FBarraHover)
    cor = MisturarCores(Paleta.TextoMuted, Paleta.Acento, 0.4);
  else
    cor = MisturarCores(Paleta.Borda, Paleta.TextoMuted, 0.35);
  RetanguloArredondado(AC, polegar, polegar.Width() / 2, 0, clNone, cor);
}

void TAreaRolavelC::DesenharBarraEm(TCanvas& AC, TPonto AOrigem) { PintarBarra(AC, {-AOrigem.X, -AOrigem.Y}); }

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

void TAreaRolavelC::PintarMoldura(TCanvas& AC) {
  const int raio = FRaioCanto < 0 ? Paleta.RaioCampo() : FRaioCanto;
  RetanguloArredondado(AC, ClientRect(), raio, 1, OuPadrao(FCorBorda, Paleta.Borda), clNone);
}

void TAreaRolavelC::DesenharVazio(TCanvas& AC, const TRetangulo& AR) {
  if (OnDesenharVazio) {
    OnDesenharVazio(this, AC, AR);
    return;
  }
  const int centroX = (AR.Left + AR.Right) / 2;
  const int centroFigura = (AR.Top + AR.Bottom) / 2 - Escala(18);
  DesenharFiguraVazio(AC, centroX, Escala(18), centroFigura);
  const int y = centroFigura + Escala(18);
  AC.Font().Assign(Font());
  AC.Font().SetName(Paleta.Fonte);
  AC.Font().SetHeight(AlturaDePontos(Escala(Paleta.TamanhoSubtitulo)));
  AC.Font().SetStyle(fsNegrito);
  AC.Font().SetColor(Paleta.Texto);
  EscreverTexto(AC, TextoVazio(), {AR.Left, y + Escala(10), AR.Right, y + Escala(30)}, dtCentro | dtCentroVertical);
  if (FSubtextoVazio.empty()) return;
  AC.Font().SetHeight(AlturaDePontos(Escala(Paleta.TamanhoTexto)));
  AC.Font().SetStyle(0);
  AC.Font().SetColor(Paleta.TextoMuted);
  EscreverTexto(AC, FSubtextoVazio, {AR.Left, y + Escala(30), AR.Right, y + Escala(48)}, dtCentro | dtCentroVertical);
}

// A tray: an open box with a raised lip, outlined in the border colour.
void TAreaRolavelC::DesenharFiguraVazio(TCanvas& AC, int ACentroX, int ALado, int ACentroY) {
  const int meia = ALado, altura = ALado;
  const TRetangulo caixa{ACentroX - meia, ACentroY - altura / 4, ACentroX + meia, ACentroY + altura * 3 / 4};
  RetanguloArredondado(AC, caixa, Escala(4), 1, Paleta.Borda, clNone);
  const TPonto borda[] = {{caixa.Left, caixa.Top + altura / 3},          {ACentroX - meia / 2, caixa.Top + altura / 3},
                          {ACentroX - meia / 3, caixa.Top + altura / 2}, {ACentroX + meia / 3, caixa.Top + altura / 2},
                          {ACentroX + meia / 2, caixa.Top + altura / 3}, {caixa.Right, caixa.Top + altura / 3}};
  Polilinha(AC, borda, 6, 1, Paleta.Borda);
  const TPonto fundo[] = {{caixa.Left + 2, caixa.Top},
                          {ACentroX - meia * 2 / 3, ACentroY - altura * 3 / 4},
                          {ACentroX + meia * 2 / 3, ACentroY - altura * 3 / 4},
                          {caixa.Right - 2, caixa.Top}};
  Polilinha(AC, fundo, 4, 1, Paleta.Borda);
}

void TAreaRolavelC::DesenharCarregando(TCanvas& AC, const TRetangulo& AR) {
  AC.Font().Assign(Font());
  const int legenda = FTextoCarregando.empty() ? 0 : AC.TextHeight("Ay") + Escala(6);
  const int util = AR.Height() - legenda;
  int e = std::min(AR.Width(), util) / 3;
  if (e < Escala(28)) e = std::min({Escala(56), AR.Width(), util});
  e = std::max(e, Escala(20));
  const int x = AR.Left + (AR.Width() - e) / 2, y = AR.Top + (util - e) / 2;
  DesenharSpinnerGiro(AC, TRetangulo::DeTamanho(x, y, e, e), Paleta.Acento, 10, CorFundoEfetiva(), FFaseCarregando);
  if (legenda == 0) return;
  AC.Font().SetColor(Paleta.TextoMuted);
  EscreverTexto(AC, FTextoCarregando, {AR.Left, y + e + Escala(6), AR.Right, y + e + Escala(6) + legenda},
                dtCentro | dtCentroVertical);
}

// The shared clock ticks every 16 ms; the phase still moves in whole 30 ms steps, so the
// spinner repaints only when it has moved.
bool TAreaRolavelC::PassoCarregando(std::int64_t AAgora) {
  const std::int64_t passos = std::max<std::int64_t>(0, AAgora - FOrigemCarregando) / kPassoCarregandoMs;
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
void TAreaRolavelC::SetCorFundo(TCor AV) {
  if (AlterarPropriedade(FCorFundo, AV)) Invalidate();
}
void TAreaRolavelC::SetFundoTransparente(bool AV) {
  if (AlterarPropriedade(FFundoTransparente, AV)) Invalidate();
}
void TAreaRolavelC::SetCorBorda(TCor AV) {
  if (AlterarPropriedade(FCorBorda, AV)) Invalidate();
}
void TAreaRolavelC::SetRaioCanto(int AV) {
  if (AV >= -1 && AlterarPropriedade(FRaioCanto, AV)) Invalidate();
}
void TAreaRolavelC::SetMostrarMoldura(bool AV) {
  if (AlterarPropriedade(FMostrarMoldura, AV)) Invalidate();
}
void TAreaRolavelC::SetTextoVazio(const std::string& AV) {
  const bool proprio = AV != TextoVazioPadrao();
  if (proprio == FTextoVazioProprio && (!proprio || AV == FTextoVazio)) return;
  FTextoVazioProprio = proprio;
  FTextoVazio = proprio ? AV : std::string();
  Invalidate();
}
void TAreaRolavelC::SetSubtextoVazio(const std::string& AV) {
  if (AlterarPropriedade(FSubtextoVazio, AV)) Invalidate();
}
void TAreaRolavelC::SetMostrarVazio(bool AV) {
  if (AlterarPropriedade(FMostrarVazio, AV)) Invalidate();
}
void TAreaRolavelC::SetTextoCarregando(const std::string& AV) {
  if (AlterarPropriedade(FTextoCarregando, AV)) Invalidate();
}
void TAreaRolavelC::SetMostrarBarra(bool AV) {
  if (AlterarPropriedade(FMostrarBarra, AV)) Invalidate();
}
void TAreaRolavelC::SetLarguraBarra(int AV) {
  if ((AV == -1 || AV > 3) && AlterarPropriedade(FLarguraBarra, AV)) Invalidate();
}
void TAreaRolavelC::SetReservarEspacoBarra(bool AV) {
  if (AlterarPropriedade(FReservarEspacoBarra, AV)) Invalidate();
}

void TAreaRolavelC::SetCarregando(bool AV) {
  if (!AlterarPropriedade(FCarregando, AV)) return;
  AtualizarGiroCarregando();
  Invalidate();
}

void TAreaRolavelC::Padrao(TMensagem& AM) {
  if (AM.Id == mgArquivosSoltos) {
    // The desktop's drop: the filter decides which of the files are handed over.
    if (!FAceitaArquivos) return;
    if (const auto* arquivos = TMgArquivosSoltos::Arquivos(AM)) SoltarArquivos(*arquivos);
    AM.Resultado = 1;
    return;
  }
  TControleJanelaC::Padrao(AM);
  if (AM.Id == mgVisivelMudou) AtualizarGiroCarregando();
}

void TAreaRolavelC::EscalarMedidas(int AM, int AD) {
  TControleJanelaC::EscalarMedidas(AM, AD);
  if (FLarguraBarra > 0) FLarguraBarra = std::max(4, MulDiv(FLarguraBarra, AM, AD));
}

// ============================================================================================
// Content drag and inertia
// ============================================================================================
void TAreaRolavelC::IniciarArraste(int AY) {
  PararRolagem();
  FArrastando = FRolarPorArraste && AlcanceRolagem() > 0;
  FArrastePassou = false;
  FArrasteY = FArrasteUltimoY = AY;
  FArrasteOffset = FOffsetY;
  FGestoVivo = true;
  FGestoComX = false;
  FGestoAssumido = false;
}

void TAreaRolavelC::IniciarArraste(int AX, int AY) {
  IniciarArraste(AY);
  FArrasteX = AX;
  FGestoComX = true;
}

void TAreaRolavelC::AssumirGesto() {
  FGestoVivo = false;
  FArrastando = false;
  FVelocidade = 0;
  FPressionouConteudo = false;
  FGestoAssumido = true;
}

bool TAreaRolavelC::ContinuarArraste(TShiftState AShift, int AX, int AY) {
  if (FGestoVivo && FGestoComX && !FArrastePassou && (AShift & ssLeft) &&
      AceitaGesto(FArrasteX, FArrasteY, AX - FArrasteX, AY - FArrasteY)) {
    AssumirGesto();
    return true;
  }
  return ContinuarArraste(AShift, AY);
}

bool TAreaRolavelC::ContinuarArraste(TShiftState AShift, int AY) {
  if (!FArrastando || !(AShift & ssLeft) || AlcanceRolagem() <= 0) return false;
  if (!FArrastePassou && std::abs(AY - FArrasteY) < Paleta.LimiarArraste) return false;
  if (!FArrastePassou) {
    FArrastePassou = true;
    RolagemAtivaMudou();
  }
  MoverPara(FArrasteOffset - (AY - FArrasteY), TRepintura::Imediata);
  FVelocidade = AY - FArrasteUltimoY;
  FArrasteUltimoY = AY;
  return true;
}

bool TAreaRolavelC::OferecerGesto(int AXIni, int AYIni, int ADx, int ADy) {
  const bool aceito = AceitaGesto(AXIni, AYIni, ADx, ADy);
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
bool TAreaRolavelC::RolarRoda(int ADelta) {
  PararRolagem();
  const int antes = FOffsetY;
  MoverPara(FOffsetY - MulDiv(ADelta, Escala(100), 120), TRepintura::Adiada);
  return FOffsetY != antes;
}

bool TAreaRolavelC::DoMouseWheel(TShiftState, int ADelta, TPonto) { return RolarRoda(ADelta); }

void TAreaRolavelC::ProcessarMensagem(TMensagem& AM) {
  // A notch that the dispatcher offered here already (and this area declined) goes on to the
  // parent: its handlers (a host's Shift+wheel, a template child) hear each notch once.
  if (AM.Id == mgRoda && TDespachanteRoda::JaRecusou(AM, this)) {
    AM.Resultado = 0;
    return;
  }
  TControleJanelaC::ProcessarMensagem(AM);
}

// The dispatcher's wheel goes through the area's own wheel message, as the window's would: the
// message runs in the window factor (a notch is S(100) of this window), and a subclass's wheel
// handling (a list's host with Shift, a template child) is asked before the area scrolls.
bool TAreaRolavelC::RodaDoDespachante(int ADelta) {
  const auto parametro = std::intptr_t((std::uint32_t(std::uint16_t(std::int16_t(ADelta))) << 16) |
                                       (TDespachanteRoda::TeclasDaRoda() & 0xFFFF));
  return Perform(mgRoda, parametro, EmpacotarPonto(TDespachanteRoda::PontoDaRoda())) != 0;
}

void TAreaRolavelC::MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  TControleJanelaC::MouseDown(AB, AS, AX, AY);
  if (AB != mbLeft) return;
  if (TabStop() && CanFocus() && !Focused()) SetFocus();
  if (SobreBarra(AX)) {
    PararRolagem();
    const TRetangulo polegar = RetanguloPolegar();
    if (AY >= polegar.Top && AY < polegar.Bottom) {
      FBarraArraste = true;
      FBarraArrasteY = AY;
      FBarraArrasteOffset = FOffsetY;
    } else if (AY < polegar.Top) {
      MoverPara(FOffsetY - ClientHeight(), TRepintura::Adiada);
    } else {
      MoverPara(FOffsetY + ClientHeight(), TRepintura::Adiada);
    }
    Repaint();
    return;
  }
  FPressionouConteudo = true;
  FAlvoPressionado = ItemEmPonto(AX, AY + FOffsetY);
  IniciarArraste(AX, AY);
}

void TAreaRolavelC::MouseMove(TShiftState AS, int AX, int AY) {
  TControleJanelaC::MouseMove(AS, AX, AY);
  if (FBarraArraste) {
    if (AS & ssLeft) {
      const TRetangulo polegar = RetanguloPolegar();
      const int livre = RetanguloTrilha().Height() - polegar.Height();
      const int alvo =
          livre <= 0 ? FBarraArrasteOffset : FBarraArrasteOffset + MulDiv(AY - FBarraArrasteY, AlcanceRolagem(), livre);
      MoverPara(alvo, TRepintura::Imediata);
      return;
    }
    FBarraArraste = false;
    Invalidate();
  }
  const bool hover = SobreBarra(AX) && !FArrastePassou;
  if (hover != FBarraHover) {
    FBarraHover = hover;
    Invalidate();
  }
  if (FArrastando && !(AS & ssLeft)) {
    FArrastando = false;
    FVelocidade = 0;
    Repaint();
    RolagemAtivaMudou();
  }
  if (!(AS & ssLeft)) FGestoVivo = false;
  if (!ContinuarArraste(AS, AX, AY)) PassarMouse(AS, AX, AY + FOffsetY);
}

void TAreaRolavelC::MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) {
  TControleJanelaC::MouseUp(AB, AS, AX, AY);
  if (FBarraArraste) {
    FBarraArraste = false;
    Repaint();
    return;
  }
  const bool arrastou = TerminarArraste();
  const bool pressionou = FPressionouConteudo;
  FPressionouConteudo = false;
  if (AB == mbLeft && !arrastou && pressionou && ItemEmPonto(AX, AY + FOffsetY) == FAlvoPressionado)
    ClicarEm(AB, AS, AY + FOffsetY, AX);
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

void TAreaRolavelC::KeyDown(std::uint32_t& ATecla, TShiftState AShift) {
  TControleJanelaC::KeyDown(ATecla, AShift);
  if (ATecla != 0) TeclaConteudo(ATecla, AShift);
  if (ATecla != 0 && OnTeclaArea) OnTeclaArea(this, ATecla, AShift);
}

// ============================================================================================
// Dropped files
// ============================================================================================
void TAreaRolavelC::SoltarArquivos(const std::vector<std::string>& ANomes) {
  if (!FAceitaArquivos) return;
  const std::string aceitas = TTexto::MinusculasAscii(FExtensoesAceitas) + ";";
  std::vector<std::string> passaram;
  for (std::string nome : ANomes) {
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

void TAreaRolavelC::ArquivosSoltos(const std::vector<std::string>& ALista) {
  if (OnArquivosSoltos) OnArquivosSoltos(this, ALista);
}

// Vardeon.Controles.Animacao: the Lottie animation control and its frame painter.
#include "controles/animacao/AnimacaoLottie.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "controles/animacao/Metronomo.h"
#include "controles/animacao/PintorDePlantao.h"
#include "controles/animacao/Relogio.h"
#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"

using namespace VardeonLocal;

// ============================================================================================
// Built-in documents
// ============================================================================================
namespace {

// A number with up to four decimals and a "." as decimal point, trailing zeros dropped.
std::string Decimal4(double AV) {
  // Scales to a whole number of ten-thousandths and splits that into the whole part and a
  // four-digit fraction padded with leading zeros, then strips trailing zeros. For example, 10/255
  // = 0.0392… becomes 392, padded to "0392", giving "0.0392"; 128/255 becomes 5020, giving
  // "0.502"; 1.0 becomes 10000, whose fraction is zero, giving "1".
  long long n = std::llround(AV * 10000);
  std::string s = std::to_string(n / 10000);
  if (long long frac = n % 10000) {
    std::string f = std::to_string(frac);
    f.insert(0, 4 - f.size(), '0');
    while (!f.empty() && f.back() == '0') f.pop_back();
    s += "." + f;
  }
  return s;
}

// Each RGB channel is scaled from 0–255 to 0–1 with four decimals, and alpha is always 1, as a
// four-element Lottie colour array.
std::string CorLottie(TCor AC) {
  return "[" + Decimal4(CorR(AC) / 255.0) + "," + Decimal4(CorG(AC) / 255.0) + "," + Decimal4(CorB(AC) / 255.0) + ",1]";
}

// An identity transform: position and anchor 0, scale 100%, rotation 0, opacity 100. Each group
// below ends its item list with it.
const std::string kTransformacao =
    R"({"ty":"tr","p":{"a":0,"k":[0,0]},"a":{"a":0,"k":[0,0]},"s":{"a":0,"k":[100,100]},"r":{"a":0,"k":0},"o":{"a":0,"k":100}})";

// Opacity keyframes that hold 0 from frame 0 and switch to 100 at frame AF, so a stroke stays
// invisible until then.
std::string OpacidadeAPartirDe(int AF) {
  return R"({"a":1,"k":[{"t":0,"s":[0],"h":1},{"t":)" + std::to_string(AF) + R"(,"s":[100]}]})";
}

// Builds an open polyline through the points in AV with zero tangents. A trim path's end animates
// from 0 to 100 with easing between frames AA and AB, so the line is drawn progressively. It uses
// a 7-wide stroke with "lc":2 and "lj":2, and its opacity is held at 0 until AA.
std::string GrupoTraco(const std::string& AV, int AA, int AB, const std::string& ACor) {
  return R"({"ty":"gr","nm":"traco","it":[{"ty":"sh","ks":{"a":0,"k":{"i":[[0,0],[0,0],[0,0]],"o":[[0,0],[0,0],[0,0]],"v":)" +
         AV + R"(,"c":false}}},)" + R"({"ty":"tm","s":{"a":0,"k":0},"e":{"a":1,"k":[)" +
         R"({"i":{"x":[0.3],"y":[1]},"o":{"x":[0.6],"y":[0]},"t":)" + std::to_string(AA) + R"(,"s":[0]},{"t":)" +
         std::to_string(AB) + R"(,"s":[100]}]},"o":{"a":0,"k":0},)" + R"("m":1},)" + R"({"ty":"st","c":{"a":0,"k":)" +
         ACor + R"(},"o":)" + OpacidadeAPartirDe(AA) + "," + R"("w":{"a":0,"k":7},"lc":2,"lj":2},)" + kTransformacao +
         "]}";
}

// A dot is an 8-wide stroke over a two-point path whose second point is only 0.01 lower. The ".01"
// is appended to the integer text of AY, so 66 becomes 66.01. The dot appears at frame AF.
std::string GrupoPonto(int AX, int AY, int AF, const std::string& ACor) {
  const std::string sx = std::to_string(AX), sy = std::to_string(AY);
  return R"({"ty":"gr","nm":"ponto","it":[{"ty":"sh","ks":{"a":0,"k":{"i":[[0,0],[0,0]],"o":[[0,0],[0,0]],"v":[[)" +
         sx + "," + sy + "],[" + sx + "," + sy + R"(.01]],"c":false}}},)" + R"({"ty":"st","c":{"a":0,"k":)" + ACor +
         R"(},"o":)" + OpacidadeAPartirDe(AF) + "," + R"("w":{"a":0,"k":8},"lc":2,"lj":2},)" + kTransformacao + "]}";
}

}  // namespace

// Builds a 96×96 document at 60 fps with two shape layers. The symbol layer is listed first, so in
// Lottie it sits above the circle.
std::string DocumentoPronto(TAnimacaoProntaC APronta) {
  if (APronta == prNenhuma) return {};
  const std::string simbolo = CorLottie(Paleta.SobreAcento);
  std::string nome, grupos;
  // Success keeps this colour; alert and error replace it below.
  TCor circulo = Paleta.Sucesso;
  switch (APronta) {
    case prSucesso:
      nome = "sucesso";
      // Check mark with three points, drawn between frames 12 and 32.
      grupos = GrupoTraco("[[29.8,49.3],[41.5,61],[66.2,36.3]]", 12, 32, simbolo);
      break;
    case prAlerta:
      nome = "alerta";
      circulo = Paleta.Alerta;
      // A vertical bar drawn over frames 12–28, then a dot at (48,66) that appears at frame 30.
      grupos = GrupoTraco("[[48,27],[48,40],[48,53]]", 12, 28, simbolo) + "," + GrupoPonto(48, 66, 30, simbolo);
      break;
    // Covers prErro and any other value except prNenhuma, which returned above.
    default:
      nome = "erro";
      circulo = Paleta.Erro;
      // The second diagonal starts at frame 20, while the first is still growing, so the two
      // strokes of the cross overlap in time.
      grupos = GrupoTraco("[[34,34],[48,48],[62,62]]", 12, 26, simbolo) + "," +
               GrupoTraco("[[62,34],[48,48],[34,62]]", 20, 34, simbolo);
      break;
  }
  // 42 frames at 60 fps is 0.7 s, so Carregar sets FDuracaoMs to 700 for each built-in animation.
  const std::string op = "42";
  // The symbol layer sits at the origin, so the group coordinates are already in the 96-unit
  // canvas.
  const std::string camadaSimbolo =
      R"({"ddd":0,"ind":1,"ty":4,"nm":"simbolo","sr":1,"ks":{"o":{"a":0,"k":100},"r":{"a":0,"k":0},"p":{"a":0,"k":[0,0,0]},"a":{"a":0,"k":[0,0,0]},"s":{"a":0,"k":[100,100,100]}},"ao":0,"shapes":[)" +
      grupos + R"(],"ip":0,"op":)" + op + R"(,"st":0,"bm":0})";
  // The circle is centred at (48,48), 84 wide. Its scale animates from 0 to 100% over frames 0–16,
  // and an out-tangent y of 1.56 overshoots for a pop-in.
  const std::string camadaCirculo =
      R"({"ddd":0,"ind":2,"ty":4,"nm":"circulo","sr":1,"ks":{"o":{"a":0,"k":100},"r":{"a":0,"k":0},"p":{"a":0,"k":[48,48,0]},"a":{"a":0,"k":[0,0,0]},"s":{"a":1,"k":[{"i":{"x":[0.64,0.64,0.64],"y":[1,1,1]},"o":{"x":[0.34,0.34,0.34],"y":[1.56,1.56,1.56]},"t":0,"s":[0,0,100]},{"t":16,"s":[100,100,100]}]}},"ao":0,"shapes":[{"ty":"gr","nm":"g","it":[{"ty":"el","d":1,"p":{"a":0,"k":[0,0]},"s":{"a":0,"k":[84,84]}},{"ty":"fl","c":{"a":0,"k":)" +
      CorLottie(circulo) + R"(},"o":{"a":0,"k":100},"r":1},)" + kTransformacao + R"(]}],"ip":0,"op":)" + op +
      R"(,"st":0,"bm":0})";
  return R"({"v":"5.7.4","fr":60,"ip":0,"op":)" + op + R"(,"w":96,"h":96,"nm":")" + nome +
         R"(","ddd":0,"assets":[],"layers":[)" + camadaSimbolo + "," + camadaCirculo + "]}";
}

// Elapsed time is floored at 0 when AT precedes AInicio. A non-positive duration yields 0. When
// looping it wraps, otherwise it stops at the duration. Example with start 1000, duration 700 and
// t 2500: elapsed 1500 gives 100 when looping and 700 when not.
std::int64_t TempoDecorrido(std::int64_t AT, std::int64_t AInicio, std::int64_t ADuracaoMs, bool ARepetir) {
  const std::int64_t e = std::max<std::int64_t>(0, AT - AInicio);
  if (ADuracaoMs <= 0) return 0;
  return ARepetir ? e % ADuracaoMs : std::min(e, ADuracaoMs);
}

// ============================================================================================
// Control
// ============================================================================================
TQuadroLottieC::TQuadroLottieC(std::string AJson, std::int64_t AInicio, int ADuracaoMs, bool ARepetir)
    : FJson(std::move(AJson)), FInicio(AInicio), FDuracaoMs(ADuracaoMs), FRepetir(ARepetir) {}

// Runs on the painter thread. FTentou is set before Criar, so a document that fails to parse is
// tried once only and later frames draw nothing.
void TQuadroLottieC::Desenhar(motor::TSuperficie& ACt, const TRetangulo& AR, std::int64_t AAgora) {
  if (!FTentou) {
    FTentou = true;
    FAnimacao = motor::TLottie::Criar(FJson);
  }
  if (!FAnimacao) return;
  const double t = double(TempoDecorrido(AAgora, FInicio, FDuracaoMs, FRepetir)) / 1000.0;
  ACt.DesenharLottie(*FAnimacao, t, float(AR.Left), float(AR.Top), float(AR.Width()), float(AR.Height()));
}

// ============================================================================================
// Control
// ============================================================================================
TAnimacaoC::TAnimacaoC(TComponente* ADono) : TControleJanelaC(ADono) {
  // Stays the same on hover, with a default size of 48 scaled pixels.
  SetRepintarNoHover(false);
  SetBounds(0, 0, Escala(48), Escala(48));
}

// The tip is touched only when the text really changed and the tip is showing or pending.
// Otherwise the new text is used at the next mouse entry in Padrao.
void TAnimacaoC::SetHint(const std::string& AV) {
  if (!AlterarPropriedade(FHint, AV)) return;
  if (FDica && (FDica->Visivel() || FDica->Aguardando())) {
    if (FHint.empty())
      FDica->Ocultar();
    else
      FDica->Agendar(FHint);
  }
}

// Turning the tip off hides it at once. Turning it on shows nothing until the pointer enters
// again.
void TAnimacaoC::SetShowHint(bool AV) {
  FShowHint = AV;
  if (!AV && FDica) FDica->Ocultar();
}

// The clock step is released first, so Passo is no longer called on an object being torn down.
// Then the ticket and frame are dropped.
TAnimacaoC::~TAnimacaoC() {
  SoltarPasso(TPassoDeAnimacaoC::De<&TAnimacaoC::Passo>(this));
  LiberarFicha();
  Destruindo_();
}

// An empty key forces Paint to build a new frame the next time a ticket exists.
void TAnimacaoC::LiberarFicha() {
  FPlantao.reset();
  FQuadro.reset();
  FChaveQuadro.clear();
}

// The document is rebuilt lazily by Carregar, which compares the new source with FJson.
void TAnimacaoC::SetPronta(TAnimacaoProntaC AV) {
  if (AlterarPropriedade(FPronta, AV)) ConteudoMudou();
}

void TAnimacaoC::SetLottie(const std::string& AV) {
  if (AlterarPropriedade(FLottie, AV)) ConteudoMudou();
}

// The repeat flag is part of the frame key. Clearing the key makes the next paint hand the painter
// a frame with the new flag.
void TAnimacaoC::SetRepetir(bool AV) {
  if (!AlterarPropriedade(FRepetir, AV)) return;
  FChaveQuadro.clear();
  Invalidate();
}

// Returns false only when the file cannot be opened. The content is not checked here, and an
// unparsable document just leaves Carregada() false.
bool TAnimacaoC::CarregarArquivo(const std::filesystem::path& AArquivo) {
  std::ifstream f(AArquivo, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  SetLottie(s.str());
  return true;
}

// A FLottie made only of whitespace counts as blank and falls back to the built-in document. An
// unchanged source returns early, so repeated calls from Paint cost one string comparison.
void TAnimacaoC::Carregar() {
  const bool temTexto = FLottie.find_first_not_of(" \t\r\n") != std::string::npos;
  const std::string fonte = temTexto ? FLottie : DocumentoPronto(FPronta);
  if (FJsonValido && fonte == FJson) return;
  FJson = fonte;
  FJsonValido = true;
  FAnimacao.reset();
  FDuracaoMs = 0;
  FChaveQuadro.clear();
  // prNenhuma with a blank FLottie gives an empty source: no animation, duration 0.
  if (fonte.empty()) return;
  FAnimacao = motor::TLottie::Criar(fonte);
  if (!FAnimacao) return;
  FDuracaoMs = int(std::lround(FAnimacao->Duracao() * 1000));
  // The duration is at least 1 ms, so the modulo in TempoDecorrido and the division in Progresso
  // stay defined for a document whose duration rounds to 0.
  if (FDuracaoMs <= 0) FDuracaoMs = 1;
}

bool TAnimacaoC::Carregada() {
  Carregar();
  return FAnimacao.has_value();
}

int TAnimacaoC::DuracaoMs() {
  Carregar();
  return FDuracaoMs;
}

// While playing, progress is read from the clock. For example, start 1000, duration 700 and now
// 1350 give 0.5.
double TAnimacaoC::Progresso() const {
  if (FTocando && FDuracaoMs > 0) return double(TempoDecorrido(AgoraMs(), FInicio, FDuracaoMs, FRepetir)) / FDuracaoMs;
  return FProgresso;
}

// Parar stores the current progress first, and this line then overwrites it with the clamped
// value.
void TAnimacaoC::SetProgresso(double AV) {
  Parar();
  FProgresso = std::clamp(AV, 0.0, 1.0);
  Invalidate();
}

// With animations off, the control jumps straight to the last frame. OnTerminar fires
// synchronously for a non-looping animation only. Otherwise the start time is recorded, the
// control subscribes to the shared clock, and it asks for a painter ticket.
void TAnimacaoC::Tocar() {
  Carregar();
  if (!FAnimacao) return;
  if (!AnimacoesLigadas()) {
    Parada();
    FProgresso = 1;
    Invalidate();
    if (!FRepetir && OnTerminar) OnTerminar(this);
    return;
  }
  FInicio = AgoraMs();
  FTocando = true;
  FChaveQuadro.clear();
  InscreverPasso(TPassoDeAnimacaoC::De<&TAnimacaoC::Passo>(this));
  CriarFicha();
  Invalidate();
}

// Nothing happens when a ticket already exists or the form has no window yet. Paint and
// mgMostrandoMudou retry later.
void TAnimacaoC::CriarFicha() {
  if (FPlantao || JanelaDoPlantao(*this) == 0) return;
  FPlantao = std::make_unique<TFichaDePlantaoC>();
  FPlantao->DefinirMostrando(Mostrando());
}

void TAnimacaoC::Parada() {
  // Must run before FTocando is cleared, because Progresso reads the clock only while playing.
  if (FTocando) FProgresso = Progresso();
  FTocando = false;
  SoltarPasso(TPassoDeAnimacaoC::De<&TAnimacaoC::Passo>(this));
  LiberarFicha();
}

void TAnimacaoC::Parar() {
  Parada();
  Invalidate();
}

// Called on each tick of the shared clock. Returns true while the animation should keep advancing:
// always when looping, and until elapsed time reaches FDuracaoMs otherwise.
bool TAnimacaoC::Passo(std::int64_t AAgora) {
  Invalidate();
  if (!FTocando) return false;
  if (FRepetir || AAgora - FInicio < FDuracaoMs) return true;
  FTocando = false;
  FProgresso = 1;
  Repaint();  // the last frame is on screen before the event
  LiberarFicha();
  if (OnTerminar) OnTerminar(this);
  return false;
}

// Replays only outside Carregando(), because Loaded covers the end of loading.
void TAnimacaoC::ConteudoMudou() {
  FChaveQuadro.clear();
  Invalidate();
  if (FTocarAoAparecer && Visible() && !Carregando()) Tocar();
}

void TAnimacaoC::Loaded() {
  TControleJanelaC::Loaded();
  // Plays only if the animation has not advanced (FProgresso 0) and is not already playing.
  if (FTocarAoAparecer && Visible() && FProgresso == 0 && !FTocando) Tocar();
}

void TAnimacaoC::Padrao(TMensagem& AM) {
  TControleJanelaC::Padrao(AM);
  switch (AM.Id) {
    case mgMouseEntrouControle:
      // The tip object is created on the first entry that has text to show.
      if (FShowHint && !FHint.empty()) {
        if (!FDica) FDica = std::make_unique<TDica>();
        FDica->Agendar(FHint);
      }
      break;
    case mgMouseSaiuControle:
    case mgBotaoEsqBaixo:
    case mgBotaoDirBaixo:
    case mgBotaoMeioBaixo:
      if (FDica) FDica->Ocultar();
      break;
  }
  // When the control stops being shown, the tip is hidden. A playing control retries the ticket,
  // because the form window may now exist.
  if (AM.Id == mgMostrandoMudou) {
    if (FDica && !Mostrando()) FDica->Ocultar();
    if (FTocando) CriarFicha();
    if (FPlantao) FPlantao->DefinirMostrando(Mostrando());
  }
  if (AM.Id != mgVisivelMudou) return;
  // Hiding stops and keeps the progress. Showing again restarts from the beginning when
  // TocarAoAparecer is set.
  if (!Visible())
    Parar();
  else if (FTocarAoAparecer && !FTocando)
    Tocar();
}

TCor TAnimacaoC::CorDeFundo() const {
  // Takes the parent's colour, or the control's own, and falls back to the palette surface for
  // clNone/clDefault. The same colour fills the control and is given to the ticket.
  TCor b = Parent() ? Parent()->Color() : Color();
  return b == clNone || b == clDefault ? Paleta.Superficie : b;
}

void TAnimacaoC::Paint() {
  TCanvas& c = Canvas();
  const TCor fundo = CorDeFundo();
  c.Preencher(ClientRect(), fundo);
  Carregar();
  if (!FAnimacao) return;
  TRetangulo r = ClientRect();
  int aw = 0, ah = 0;
  if (FAnimacao->Tamanho(aw, ah) && aw > 0 && ah > 0) {
    // Fits the animation with its aspect ratio kept and centres it. For a 48×30 client and a 96×96
    // document, k = min(30/96, 48/96) = 0.3125, giving a 30×30 rectangle at (9,0).
    const double k = std::min(double(r.Height()) / ah, double(r.Width()) / aw);
    const int w = int(std::lround(aw * k)), h = int(std::lround(ah * k));
    r = TRetangulo::DeTamanho((r.Width() - w) / 2, (r.Height() - h) / 2, w, h);
  }
  {
    // Draws only when the bridge to an engine surface could be made. Time in seconds is progress ×
    // duration, for example 0.5 × 700 ms = 0.35 s.
    TPonteDesenho d(c, ClientRect(), 0);
    if (d) d.Tela().DesenharLottie(*FAnimacao, Progresso() * FDuracaoMs / 1000.0, r.Left, r.Top, r.Width(), r.Height());
  }
  // The form's window may have appeared since playing started.
  if (FTocando) CriarFicha();
  // Without a ticket the painter thread does not animate, and only the clock-driven Invalidate
  // repaints advance it.
  if (!FPlantao) return;
  // The document is not in the key, so content changes clear FChaveQuadro themselves. An unchanged
  // key keeps the same frame, whose parsed animation the painter reuses.
  const std::string chave = std::to_string(FInicio) + "|" + std::to_string(FDuracaoMs) + "|" + (FRepetir ? "1" : "0");
  if (chave != FChaveQuadro || !FQuadro) {
    FQuadro = std::make_shared<TQuadroLottieC>(FJson, FInicio, FDuracaoMs, FRepetir);
    FChaveQuadro = chave;
  }
  // The ticket takes the rectangle in form coordinates, not control coordinates.
  const TPonto p0 = ParaFormulario({r.Left, r.Top});
  FPlantao->Atualizar(JanelaDoPlantao(*this), TRetangulo::DeTamanho(p0.X, p0.Y, r.Width(), r.Height()), fundo, FQuadro);
}

// Vardeon.Tema: the theme.
#include "controles/desenho/Tema.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "plataforma/AoSair.h"
#include "plataforma/Aritmetica.h"
#include "plataforma/FormatoNumero.h"
#include "plataforma/Texto.h"
#include "plataforma/janelas/Exibicao.h"

// Zoom factor that Escala and the palette's size getters multiply by. TrocarFatorJanela swaps it
// and returns the old value, RestaurarFatorJanela puts that value back, and TPaletaC::Padrao holds
// it at 1.0 while it fills the metrics.
double FatorJanelaAtual = 1.0;
// Set by TRegistroEscalaC::Armar. It is cleared by Desarmar or the destructor, but only when it
// still points at that same registry. EscalarValor and EscalarFonte use it only while it is armed.
TRegistroEscalaC* RegistroAtivo = nullptr;
bool MudancaDeDpi = false;
// AnimacoesLigadas reads its Animacao switch.
TChavesExibicaoC ChavesExibicao;

namespace {

// Colours in the palette table are written #RRGGBB; the platform stores 0x00BBGGRR.
constexpr TCor Rgb(std::uint32_t ARrggbb) { return ((ARrggbb & 0xFF) << 16) | (ARrggbb & 0xFF00) | (ARrggbb >> 16); }

// Under the default rounding mode nearbyint sends halves to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4.
int ArredondarParaPar(double AV) { return static_cast<int>(std::nearbyint(AV)); }

// Strips spaces, tabs, CR and LF from both ends, so " $FF\n" becomes "$FF". Text made only of
// those characters gives an empty string.
std::string Aparado(const std::string& AS) {
  const auto ini = AS.find_first_not_of(" \t\r\n");
  if (ini == std::string::npos) return {};
  return AS.substr(ini, AS.find_last_not_of(" \t\r\n") - ini + 1);
}

}  // namespace

// ---- Window factor and metric scale ----

int Escala(int AN) {
  // With both factors at 1 the value comes back untouched, without a double round trip. Otherwise
  // at factor 1.5, Escala(5) = 7.5 → 8 and Escala(3) = 4.5 → 4.
  if (kFatorBase == 1.0 && FatorJanelaAtual == 1.0) return AN;
  return ArredondarParaPar(FatorJanelaAtual * (kFatorBase * AN));
}

double FatorDpi(const TControle*) {
  // Only the DPI switch at 1 would ask the control's pixels per inch; it stays 0 here.
  return 1.0;
}

// A factor of 0 or below counts as 1. At factor 1.25 the old value is returned and the new one is
// 1.0 × 1.25. Nested calls must restore in reverse order.
double TrocarFatorJanela(const TControle* AControle, double AFator) {
  const double anterior = FatorJanelaAtual;
  FatorJanelaAtual = FatorDpi(AControle) * (AFator <= 0 ? 1.0 : AFator);
  return anterior;
}

void RestaurarFatorJanela(double AAnterior) { FatorJanelaAtual = AAnterior; }

// ---- Palette ----

int TPaletaC::RaioBotao() const { return ArredondarParaPar(FRaioBotao * FatorJanelaAtual); }
// Each getter scales the stored base pixels by the current window factor on every call, so one
// palette serves windows at different zooms. At 1.25, FRaioCampo 8 gives 10 and FRecuoBarra 2
// gives 2.5 → 2.
int TPaletaC::RaioPainel() const { return ArredondarParaPar(FRaioPainel * FatorJanelaAtual); }
int TPaletaC::RaioCampo() const { return ArredondarParaPar(FRaioCampo * FatorJanelaAtual); }
int TPaletaC::AlturaBotao() const { return ArredondarParaPar(FAlturaBotao * FatorJanelaAtual); }
int TPaletaC::LarguraBarra() const { return ArredondarParaPar(FLarguraBarra * FatorJanelaAtual); }
int TPaletaC::RecuoBarra() const { return ArredondarParaPar(FRecuoBarra * FatorJanelaAtual); }

TPaletaC TPaletaC::Padrao() {
  TPaletaC p;
  // Colours first, then the font, the money pattern, and last the metrics.
  p.Superficie = Rgb(0xFFFFFF);
  p.SuperficieArea = Rgb(0xF8F9FB);
  p.SuperficieAlt = Rgb(0xE6ECF4);
  p.Acento = Rgb(0x1F3552);
  p.AcentoClaro = Rgb(0xA9BCD4);
  p.AcentoPill = Rgb(0x33496B);
  p.AcentoBorda = Rgb(0x4A5F80);
  p.SobreAcento = Rgb(0xFFFFFF);
  p.Texto = Rgb(0x1B1F24);
  p.TextoMuted = Rgb(0x5C6470);
  p.TextoDesabilitado = Rgb(0xAFB6C0);
  p.Borda = Rgb(0xC8D4E5);
  p.BordaForte = Rgb(0xABAFAF);
  p.Separador = Rgb(0xE8EEF5);
  p.Halo = Rgb(0xE6F1FB);
  p.Sucesso = Rgb(0x2E7D4F);
  p.Alerta = Rgb(0xB85B00);
  p.AlertaClaro = Rgb(0xF0997B);
  p.Erro = Rgb(0xA32D2D);
  p.ErroFundo = Rgb(0xFCEBEB);
  p.ErroBorda = Rgb(0xF09595);
  p.DesabilitadoFundo = Rgb(0xF7F8FA);
  p.DesabilitadoBorda = Rgb(0xEAE4E0);
  p.Fonte = "Segoe UI";
  // Point sizes, not pixels: AlturaDePontos and TFonteTemaC::Padrao turn 8 pt into a character
  // height of about −(8 × 96 / 72) ≈ −11 pixels.
  p.TamanhoMiudo = 7;
  p.TamanhoTexto = 8;
  p.TamanhoSubtitulo = 9;
  p.TamanhoTitulo = 10;
  p.TamanhoDestaque = 11;
  p.TamanhoTituloTela = 12;
  // Pattern read by FormatarMoeda, which applies the Brazilian separators.
  p.FormatoMoeda = "R$ #,##0.00";
  // The metrics hold base-factor values only, whatever window is being handled now.
  const double anterior = std::exchange(FatorJanelaAtual, 1.0);
  // The guard's lambda writes back the factor saved by the exchange, so the window factor in force
  // before the palette was built is not left at 1.
  const TAoSair base([anterior] { FatorJanelaAtual = anterior; });
  // With both factors at 1 these calls return their arguments, so the F fields hold literal base
  // pixels that the getters later scale.
  p.AlturaMinPolegar = Escala(28);
  p.LimiarArraste = Escala(6);
  p.LimiarArrasteFilho = Escala(8);
  p.FRaioBotao = Escala(5);
  p.FRaioPainel = Escala(4);
  p.FRaioCampo = Escala(8);
  p.FRaioTile = Escala(6);
  p.FAlturaBotao = Escala(30);
  p.FRecuo = Escala(10);
  p.FRecuoCompacto = Escala(6);
  p.FLarguraBarra = Escala(10);
  p.FLarguraBarraFina = Escala(3);
  p.FRecuoBarra = Escala(2);
  return p;
}

// Built during static initialisation. FatorJanelaAtual is a constant-initialised global of this
// file, so it already holds 1.0 when Padrao reads it.
TPaletaC Paleta = TPaletaC::Padrao();

// ---- Colour roles ----

const std::vector<TCorTemaC>& TabelaDeCores() {
  // Built once on first use. Each entry pairs a role name with a pointer to its palette field, so
  // lookups always read whatever Paleta holds at that moment.
  static const std::vector<TCorTemaC> tabela = {
      {"Superficie", &TPaletaC::Superficie},
      {"SuperficieArea", &TPaletaC::SuperficieArea},
      {"SuperficieAlt", &TPaletaC::SuperficieAlt},
      {"Acento", &TPaletaC::Acento},
      {"AcentoClaro", &TPaletaC::AcentoClaro},
      {"AcentoPill", &TPaletaC::AcentoPill},
      {"AcentoBorda", &TPaletaC::AcentoBorda},
      {"SobreAcento", &TPaletaC::SobreAcento},
      {"Texto", &TPaletaC::Texto},
      {"TextoMuted", &TPaletaC::TextoMuted},
      {"TextoDesabilitado", &TPaletaC::TextoDesabilitado},
      {"Borda", &TPaletaC::Borda},
      {"BordaForte", &TPaletaC::BordaForte},
      {"Separador", &TPaletaC::Separador},
      {"Halo", &TPaletaC::Halo},
      {"Sucesso", &TPaletaC::Sucesso},
      {"Alerta", &TPaletaC::Alerta},
      {"AlertaClaro", &TPaletaC::AlertaClaro},
      {"Erro", &TPaletaC::Erro},
      {"ErroFundo", &TPaletaC::ErroFundo},
      {"ErroBorda", &TPaletaC::ErroBorda},
      {"DesabilitadoFundo", &TPaletaC::DesabilitadoFundo},
      {"DesabilitadoBorda", &TPaletaC::DesabilitadoBorda},
  };
  return tabela;
}

// A linear search with no regard to case, in which the first match wins. ACor is left unchanged
// when the result is false.
bool CorDoTema(const std::string& ANome, TCor& ACor) {
  for (const TCorTemaC& c : TabelaDeCores())
    if (TTexto::IguaisSemCaixa(c.Nome, ANome)) {
      // Reads through the member pointer, so a later change to Paleta is seen by the next lookup.
      ACor = Paleta.*c.Campo;
      return true;
    }
  return false;
}

// The table's names are lowercase. The input is lowered with ASCII rules before the exact
// comparison, so "clRed" and "CLRED" both find 0x0000FF.
bool CorDoNome(const std::string& ANome, TCor& ACor) {
  // The platform's colour names; system colours carry the values our window system uses.
  static const std::vector<std::pair<std::string, TCor>> nomes = {
      {"clblack", 0x000000},
      {"clmaroon", 0x000080},
      {"clgreen", 0x008000},
      {"clolive", 0x008080},
      {"clnavy", 0x800000},
      {"clpurple", 0x800080},
      {"clteal", 0x808000},
      {"clgray", 0x808080},
      {"clsilver", 0xC0C0C0},
      {"clred", 0x0000FF},
      {"cllime", 0x00FF00},
      {"clyellow", 0x00FFFF},
      {"clblue", 0xFF0000},
      {"clfuchsia", 0xFF00FF},
      {"claqua", 0xFFFF00},
      {"clltgray", 0xC0C0C0},
      {"cldkgray", 0x808080},
      {"clwhite", 0xFFFFFF},
      {"clmoneygreen", 0xC0DCC0},
      {"clskyblue", 0xF0CAA6},
      {"clcream", 0xF0FBFF},
      {"clmedgray", 0xA4A0A0},
      {"clnone", clNone},
      {"cldefault", clDefault},
      {"clbtnface", clBtnFace},
      {"clwindowtext", clWindowText},
      {"clwindow", 0xFFFFFF},
      {"clbtntext", 0x000000},
      {"clbtnshadow", 0xA0A0A0},
      {"clbtnhighlight", 0xFFFFFF},
      {"clhighlight", 0xD77800},
      {"clhighlighttext", 0xFFFFFF},
      {"clgraytext", 0x6D6D6D},
      {"clinfobk", 0xE1FFFF},
      {"clinfotext", 0x000000},
      {"clmenu", 0xF0F0F0},
      {"clmenutext", 0x000000},
      {"clscrollbar", 0xC8C8C8},
      {"clbackground", 0x000000},
      {"clactivecaption", 0xD1B499},
      {"clinactivecaption", 0xDBCDBF},
      {"clcaptiontext", 0x000000},
      {"cl3ddkshadow", 0x696969},
      {"cl3dlight", 0xE3E3E3},
      {"clhotlight", 0xCC6600},
  };
  const std::string procurado = TTexto::MinusculasAscii(ANome);
  for (const auto& [n, c] : nomes)
    if (n == procurado) {
      ACor = c;
      return true;
    }
  return false;
}

// The order of attempts is theme role, then platform colour name, then number. Anything that fails
// every step gives APadrao.
TCor CorDeTexto(const std::string& ATexto, TCor APadrao) {
  const std::string t = Aparado(ATexto);
  if (t.empty()) return APadrao;
  // Read only after one of the lookups has returned true and filled it.
  TCor cor;
  if (CorDoTema(t, cor) || CorDoNome(t, cor)) return cor;
  // A number: decimal (possibly negative) or "$" and hexadecimal, the whole text.
  const bool hex = t[0] == '$';
  const std::string digitos = hex ? t.substr(1) : t;
  // A lone "$" has no digits, so it falls back to the default.
  if (digitos.empty()) return APadrao;
  char* fim = nullptr;
  // Cleared so that an ERANGE seen below can only come from this strtoll call.
  errno = 0;
  // Example: "$FF" is parsed in base 16 and gives 255, which comes back as 0x000000FF. "12abc"
  // stops at 'a', so fim is not at the end and the default comes back.
  const long long v = std::strtoll(digitos.c_str(), &fim, hex ? 16 : 10);
  // strtoll itself would accept a sign after "$", so "$-1" and "$+1" are refused here.
  if (*fim != '\0' || errno == ERANGE || (hex && (digitos[0] == '-' || digitos[0] == '+'))) return APadrao;
  // Hex accepts 0 to 0xFFFFFFFF and decimal accepts the int32 range. So "$FFFFFFFF" passes but
  // "4294967295" falls back to the default.
  if (hex ? v > 0xFFFFFFFFLL : (v < INT32_MIN || v > INT32_MAX)) return APadrao;
  // A negative decimal wraps through uint32: "-1" becomes 0xFFFFFFFF.
  return static_cast<TCor>(static_cast<std::uint32_t>(v));
}

// ---- Number formats ----

std::string FormatarMoeda(double AValor) { return FormatarNumero(Paleta.FormatoMoeda, AValor, kFormatoPtBr); }

// ---- Theme fonts ----

void TFonteTemaC::Padrao(const std::string& ANome, int ATamanho, TCor ACor, TEstiloFonte AEstilo) {
  // While this flag is up, Changed does not mark the font as touched. The guard lowers the flag
  // again.
  FAplicandoPadrao = true;
  const TAoSair aplicando([this] { FAplicandoPadrao = false; });
  SetName(ANome);
  SetHeight(-MulDiv(ATamanho, 96, 72));
  SetStyle(AEstilo);
  // With clDefault the font keeps whatever colour it already had.
  if (ACor != clDefault) SetColor(ACor);
  // Cleared last, so a font that was touched before now follows the theme again.
  FTocada = false;
}

void TFonteTemaC::Changed() {
  TFonte::Changed();
  // Every change made outside Padrao, including one from a form or user code, counts as a touch.
  if (!FAplicandoPadrao) FTocada = true;
}

// ---- Scale registry ----

TRegistroEscalaC::~TRegistroEscalaC() {
  // A different registry that is armed stays active.
  if (RegistroAtivo == this) RegistroAtivo = nullptr;
}

void TRegistroEscalaC::Armar(double AFatorAlvo, double AFatorAnterior) {
  // A previous factor of 0 or below becomes 1, so the division in Aplicar never divides by zero.
  FFatorAnterior = AFatorAnterior <= 0 ? 1.0 : AFatorAnterior;
  FFatorAlvo = AFatorAlvo;
  // The new generation lets Desarmar tell which entries took part in this pass.
  ++FGeracao;
  FArmado = true;
  RegistroAtivo = this;
}

int TRegistroEscalaC::Aplicar(const void* AChave, int AAtual) {
  // The key is the address of the scaled int or font, so each pass must hand in the same object
  // for its entry to be found.
  auto [it, nova] = FEntradas.try_emplace(AChave);
  TEntrada& e = it->second;
  // A value changed by someone else since this registry wrote it is re-based from itself.
  if (nova || AAtual != e.Ultimo) e.Design = AAtual / FFatorAnterior;
  const double v = e.Design * FFatorAlvo;
  // Halves round away from zero. This matters for font heights, which are negative: −13 × 1.25 =
  // −16.25 gives −16.
  const int resultado = static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5);
  e.Ultimo = resultado;
  e.Geracao = FGeracao;
  return resultado;
}

void TRegistroEscalaC::Desarmar() {
  if (RegistroAtivo == this) RegistroAtivo = nullptr;
  FArmado = false;
  // Entries not applied since the last Armar carry an older generation and are dropped. The map
  // then holds only the values from the latest pass.
  std::erase_if(FEntradas, [this](const auto& APar) { return APar.second.Geracao != FGeracao; });
}

// Multiplies every kept design size and leaves Ultimo alone, so an unchanged value picks up the
// new base at the next Aplicar: design 15 with AF 2 becomes 30. AF of 0 or below is ignored.
void TRegistroEscalaC::Rebasear(double AF) {
  if (AF <= 0) return;
  for (auto& [chave, e] : FEntradas) e.Design *= AF;
}

void EscalarValor(int& AValor, int AM, int AD) {
  // Zero and negative values mean automatic sizes and are never scaled.
  if (AValor <= 0) return;
  // When a registry is armed, AM and AD are ignored: the registry's own factors decide, keyed by
  // the address of AValor. Otherwise 180 × 120 / 96 = 225.
  if (RegistroAtivo && RegistroAtivo->Armado())
    AValor = RegistroAtivo->Aplicar(&AValor, AValor);
  else
    AValor = MulDiv(AValor, AM, AD);
}

void EscalarFonte(TFonte& AFonte, int AM, int AD) {
  // Null for ordinary fonts, which have no touched flag to keep.
  auto* tema = dynamic_cast<TFonteTemaC*>(&AFonte);
  const bool tocada = tema && tema->FTocada;
  if (RegistroAtivo && RegistroAtivo->Armado())
    AFonte.SetHeight(RegistroAtivo->Aplicar(&AFonte, AFonte.Height()));
  else
    // The platform's own font rescaling (switch 3 during a DPI change) is this same
    // multiply-divide of the height in our window system.
    AFonte.SetHeight(MulDiv(AFonte.Height(), AM, AD));
  // Puts back the flag read before SetHeight, so a rescale leaves a theme font touched or
  // untouched as it was, even if SetHeight reaches Changed.
  if (tema) tema->FTocada = tocada;
}

// ---- Display switches ----

bool BufferProprioPermitido() {
  // At 0 the buffer stays in a remote session too; at 1 the platform would decide, and ours
  // never refuses double-buffering.
  return true;
}

bool AnimacoesLigadas() {
  // 1 forces animations on and 2 forces them off. Zero and any other value follow the session and
  // the system setting.
  switch (ChavesExibicao.Animacao) {
    case 1:
      return true;
    case 2:
      return false;
    default:
      // Over a remote session every frame crosses the network.
      if (SessaoRemota()) return false;
      // When the system gives no answer, animations stay on.
      return AnimacoesDoSistema().value_or(true);
  }
}

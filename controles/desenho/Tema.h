// Vardeon.Tema: the theme: the control library's single source of colours, fonts, sizes and number
// formats, the metric scale for the current window factor, the scale registry used when a
// form is rescaled, and the display switches.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "plataforma/Aritmetica.h"
#include "plataforma/janelas/Cores.h"
#include "plataforma/janelas/Fonte.h"

class TControle;

// ---- Window factor and metric scale ----

// Zoom factor of the control whose messages are being handled (set around each message).
extern double FatorJanelaAtual;
// A second factor that multiplies every metric; fixed in this system.
inline constexpr double kFatorBase = 1.0;

// A base pixel value in the current window factor.
int Escala(int AN);
// Sets the window factor for `controle` (its DPI factor × fator; fator ≤ 0 counts as 1) and
// returns the previous one, to be given back to RestaurarFatorJanela.
double TrocarFatorJanela(const TControle* AControle, double AFator);
void RestaurarFatorJanela(double AAnterior);
// The per-control DPI factor: 1 while the DPI switch is 0.
double FatorDpi(const TControle* AControle);

// ---- Palette ----

class TPaletaC {
public:
  TCor Superficie, SuperficieArea, SuperficieAlt, Acento, AcentoClaro, AcentoPill, AcentoBorda, SobreAcento, Texto,
      TextoMuted, TextoDesabilitado, Borda, BordaForte, Separador, Halo, Sucesso, Alerta, AlertaClaro, Erro, ErroFundo,
      ErroBorda, DesabilitadoFundo, DesabilitadoBorda;
  int AlturaMinPolegar;    // minimum scroll-bar thumb length
  int LimiarArraste;       // mouse travel before a press becomes a drag
  int LimiarArrasteFilho;  // the same when the press started on a child control
  std::string Fonte;
  int TamanhoMiudo, TamanhoTexto, TamanhoSubtitulo, TamanhoTitulo, TamanhoDestaque, TamanhoTituloTela;  // points
  std::string FormatoMoeda;

  // Sizes for the current window factor (rounded to nearest, ties to even).
  int RaioBotao() const;
  int RaioPainel() const;
  int RaioCampo() const;
  int AlturaBotao() const;
  int LarguraBarra() const;
  int RecuoBarra() const;

  // The defaults, with the metrics passed once through Escala at the base factor.
  static TPaletaC Padrao();

private:
  int FRaioBotao, FRaioPainel, FRaioCampo, FRaioTile, FAlturaBotao, FRecuo, FRecuoCompacto, FLarguraBarra,
      FLarguraBarraFina, FRecuoBarra;
};

extern TPaletaC Paleta;

// ---- Colour roles ----

struct TCorTemaC {
  std::string Nome;
  TCor TPaletaC::*Campo;
};

// The 23 colour roles in palette order.
const std::vector<TCorTemaC>& TabelaDeCores();
// The role's current colour; the name compares without regard to case.
bool CorDoTema(const std::string& ANome, TCor& ACor);
// A colour from data: a role name, a colour name such as clRed, a decimal number or "$"
// followed by hexadecimal (0x00BBGGRR); blank or unknown text gives `padrao`.
TCor CorDeTexto(const std::string& ATexto, TCor APadrao);
// The colour of a platform colour name ("clRed", "clBtnFace"; any case).
bool CorDoNome(const std::string& ANome, TCor& ACor);

// ---- Number formats ----

// valor in the palette's money pattern with the Brazilian separators: R$ 1.234,50.
std::string FormatarMoeda(double AValor);

// ---- Theme fonts ----

// A font that knows whether someone other than the theme changed it, so that a form saves it
// only then and otherwise follows later theme changes.
class TFonteTemaC : public TFonte {
public:
  // Applies a theme default: name, character height from points, style, and the colour
  // unless it is clDefault; the font then counts as untouched.
  void Padrao(const std::string& ANome, int ATamanho, TCor ACor, TEstiloFonte AEstilo);
  bool Tocada() const { return FTocada; }

protected:
  void Changed() override;

private:
  bool FTocada = false;
  bool FAplicandoPadrao = false;
  friend void EscalarFonte(TFonte& AFonte, int AM, int AD);
};

// ---- Scale registry ----

// Rescales sizes through passes without accumulating rounding error: each value's design
// size is kept as a double and re-derived only when someone else changed the value.
class TRegistroEscalaC {
public:
  struct TEntrada {
    double Design = 0;
    int Ultimo = 0;
    std::uint32_t Geracao = 0;
  };

  TRegistroEscalaC() = default;
  ~TRegistroEscalaC();
  TRegistroEscalaC(const TRegistroEscalaC&) = delete;
  TRegistroEscalaC& operator=(const TRegistroEscalaC&) = delete;

  void Armar(double AFatorAlvo, double AFatorAnterior);
  int Aplicar(const void* AChave, int AAtual);
  void Desarmar();
  void Rebasear(double AF);
  bool Armado() const { return FArmado; }
  size_t Entradas() const { return FEntradas.size(); }

private:
  std::unordered_map<const void*, TEntrada> FEntradas;
  double FFatorAnterior = 1.0, FFatorAlvo = 1.0;
  std::uint32_t FGeracao = 0;
  bool FArmado = false;
};

// The armed registry, if any.
extern TRegistroEscalaC* RegistroAtivo;
// Raised by the control bases while their DPI-change scaling runs.
extern bool MudancaDeDpi;

// An integer size property: ≤ 0 (automatic sizes) stays; otherwise through the armed
// registry, or × M / D with the platform's rounding.
void EscalarValor(int& AValor, int AM, int AD);
// A font's pixel height, the same way; a theme font's "touched" flag is not changed by it.
void EscalarFonte(TFonte& AFonte, int AM, int AD);

// ---- Display switches ----

struct TChavesExibicaoC {
  std::uint8_t FonteDpi = 0;     // 0: DPI factor 1.0
  std::uint8_t Buffer = 0;       // 0: the library's own paint buffer always
  std::uint8_t EscalaFonte = 0;  // 0: fonts rescaled through their pixel height
  std::uint8_t Animacao = 0;     // 0: follow the system; 1 force on; 2 force off
};

extern TChavesExibicaoC ChavesExibicao;

// Whether the library may use its own paint buffer.
bool BufferProprioPermitido();
// Whether animations run.
bool AnimacoesLigadas();

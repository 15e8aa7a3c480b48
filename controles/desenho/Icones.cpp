// Vardeon.Icones: the line icons' paths.
#include "controles/desenho/Icones.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "controles/desenho/Pintura.h"
#include "plataforma/Texto.h"

using namespace VardeonLocal;

namespace {

// An icon's name for lookup by text, and its stroke in the 24-unit grid; an empty path means
// nothing is traced.
struct TArte {
  const char* Nome;
  const char* Caminho;
};

// Dots are zero-length segments (0.01 units) that round caps turn into discs. The camera has
// no path: it is drawn by a routine with filled parts (see DesenharCamera).
constexpr std::array<TArte, kQuantidadeIcones> kArte{{
    {"icNenhum", ""},
    {"icAdicionar", "M12 5V19M5 12H19"},
    {"icRemover", "M4 7H20M9 7V4.5H15V7M6.5 7L7.5 20H16.5L17.5 7M10 11V16M14 11V16"},
    {"icSetaEsquerda", "M15 5L8 12L15 19"},
    {"icSetaDireita", "M9 5L16 12L9 19"},
    {"icSetaCima", "M5 15L12 8L19 15"},
    {"icSetaBaixo", "M5 9L12 16L19 9"},
    {"icCheck", kCaminhoCheck},
    {"icX", "M6 6L18 18M18 6L6 18"},
    {"icLupa", "M4 10.5A6.5 6.5 0 1 0 17 10.5A6.5 6.5 0 1 0 4 10.5ZM15.3 15.3L20 20"},
    {"icEngrenagem",
     "M18.81 10.37L21.22 10.76L21.22 13.24L18.81 13.63A7 7 0 0 1 17.97 15.66L19.39 17.64L17.64 19.39L15.66 17.97A7 7 0 "
     "0 1 13.63 18.81L13.24 21.22L10.76 21.22L10.37 18.81A7 7 0 0 1 8.34 17.97L6.36 19.39L4.61 17.64L6.03 15.66A7 7 0 "
     "0 1 5.19 13.63L2.78 13.24L2.78 10.76L5.19 10.37A7 7 0 0 1 6.03 8.34L4.61 6.36L6.36 4.61L8.34 6.03A7 7 0 0 1 "
     "10.37 5.19L10.76 2.78L13.24 2.78L13.63 5.19A7 7 0 0 1 15.66 6.03L17.64 4.61L19.39 6.36L17.97 8.34A7 7 0 0 1 "
     "18.81 10.37ZM9 12A3 3 0 1 0 15 12A3 3 0 1 0 9 12Z"},
    {"icAjustes", "M4 6H20M4 12H20M4 18H20M9 4V8M15 10V14M7 16V20"},
    {"icMenos", "M5 12H19"},
    {"icCamera", ""},
    {"icReticencias", "M6 12V12.01M12 12V12.01M18 12V12.01"},
    {"icQuadrado", "M5 5H19V19H5Z"},
    {"icRestaurar", "M8 8H19V19H8ZM5 16V5H16"},
    {"icDividir", "M5 12H19M12 6.5V6.51M12 17.5V17.51"},
    {"icIgual", "M5 9H19M5 15H19"},
    {"icAtualizar", "M19.5 12A7.5 7.5 0 1 1 17.3 6.7M18.5 3V7.5H14"},
    {"icTransferir", "M4 8H19M15 4L19 8L15 12M20 16H5M9 12L5 16L9 20"},
    {"icJuntar", "M6 4V8C6 11 12 11 12 14V20M18 4V8C18 11 12 11 12 14"},
    {"icRecibo", "M6 3H18V21L16 19.5L14 21L12 19.5L10 21L8 19.5L6 21ZM9 8H15M9 12H15M9 16H13"},
    {"icDinheiro", "M3 6H21V18H3ZM9.5 12A2.5 2.5 0 1 0 14.5 12A2.5 2.5 0 1 0 9.5 12Z"},
    {"icSacola", "M5 8H19L18 21H6ZM9 8V6.5A3 3 0 0 1 15 6.5V8"},
    {"icPessoa", "M8 8A4 4 0 1 0 16 8A4 4 0 1 0 8 8ZM4.5 20.5A7.5 7.5 0 0 1 19.5 20.5"},
    {"icCardapio", "M4 4H10V10H4ZM14 4H20V10H14ZM4 14H10V20H4ZM14 14H20V20H14Z"},
    {"icNuvem", "M7 18.5H17.5A4 4 0 0 0 17.5 10.5A5.5 5.5 0 0 0 6.8 9.6A4.5 4.5 0 0 0 7 18.5Z"},
    {"icGrafico", "M4 20H20M7 20V13M12 20V6M17 20V10"},
    {"icCadeado", "M5.5 11H18.5V20H5.5ZM8 11V7.5A4 4 0 0 1 16 7.5V11"},
    {"icCadeadoAberto", "M5.5 11H18.5V20H5.5ZM8 11V7.5A4 4 0 0 1 15.8 6.3"},
    {"icGarcom", "M3 18H21M5 18A7 7 0 0 1 19 18M12 8V11"},
    {"icImpressora", "M7 9V4H17V9M5 9H19V16H5ZM7 14H17V20H7Z"},
    {"icLapis", "M4 20L5 15.5L16 4.5L19.5 8L8.5 19ZM14 6.5L17.5 10"},
    {"icObservacao", "M4 5H20V16H10L6 20V16H4Z"},
    {"icCliente",
     "M5.5 8.5A3 3 0 1 0 11.5 8.5A3 3 0 1 0 5.5 8.5ZM2.5 19A6 6 0 0 1 14.5 19M14 6A3 3 0 1 1 15.5 11.6M16.5 13.5A6 6 0 "
     "0 1 21.5 19"},
    {"icRelogio", "M3 12A9 9 0 1 0 21 12A9 9 0 1 0 3 12ZM12 7V12L15.5 14"},
    {"icAlerta", "M12 3.5L21.5 20H2.5ZM12 9.5V14M12 17V17.01"},
    {"icCartao", "M3 6H21V18H3ZM3 10H21M6 14.5H10"},
    {"icPix", "M12 3L21 12L12 21L3 12ZM12 8L16 12L12 16L8 12Z"},
    {"icCheque", "M3 7H21V17H3ZM6 11H12M6 14H17M15 10.5H18"},
    {"icApagar", "M8 5H20V19H8L3 12ZM11 9L16 15M16 9L11 15"},
    {"icShift", "M12 4L20 12H15.5V19H8.5V12H4Z"},
    {"icTelefone",
     "M6.5 3.5H9L10.8 8.2L8.6 9.8C9.8 12.3 11.7 14.2 14.2 15.4L15.8 13.2L20.5 15V17.5C20.5 19.2 19.2 20.5 17.5 20.5C10 "
     "20 4 14 3.5 6.5C3.5 4.8 4.8 3.5 6.5 3.5Z"},
    {"icMesa", "M3 9H21M5 9V19M19 9V19M3 9L6 5H18L21 9"},
    {"icConferir", "M4 6L5.5 7.5L8 5M4 12L5.5 13.5L8 11M4 18L5.5 19.5L8 17M11 6.5H20M11 12.5H20M11 18.5H20"},
    {"icTransferirItem", "M4 6H14M4 12H11M4 18H14M15 12H21M18 9L21 12L18 15"},
    {"icHamburguer",
     "M4 10.5C4 6.6 7.6 4 12 4C16.4 4 20 6.6 20 10.5ZM9 7.5V7.51M12 6.5V6.51M15 7.5V7.51M3.5 14C5 12.8 6.5 12.8 8 "
     "14C9.5 15.2 11 15.2 12.5 14C14 12.8 15.5 12.8 17 14C18.2 15 19.4 15 20.5 14M5 17.5H19V18.5A2 2 0 0 1 17 20.5H7A2 "
     "2 0 0 1 5 18.5Z"},
    {"icPizza",
     "M3.5 5.5C9 2.8 15 2.8 20.5 5.5L12 21ZM5.3 8.7C9.6 6.8 14.4 6.8 18.7 8.7M10 11.5V11.51M14.5 11V11.01M12 "
     "15.5V15.51"},
    {"icPorcao", "M5 10H19L17 21H7ZM7.5 10L6.5 4M10.5 10V3M13.5 10V4.5M16.5 10L17.5 5M6 14.5C10 16 14 16 18 14.5"},
    {"icBebida", "M6 8.5H18L16.5 21H7.5ZM5 8.5H19M6.5 8.5L7.2 5.5H16.8L17.5 8.5M12.5 5.5L14 2.5H16.5M7 13H17"},
    {"icSobremesa", "M6 10.5H18L12 21.5ZM6 10.5A6 6 0 0 1 18 10.5M8.2 14.5L17.2 12M10.1 18L15.3 15.5"},
    {"icPrato", "M3 12A9 9 0 1 0 21 12A9 9 0 1 0 3 12ZM7 12A5 5 0 1 0 17 12A5 5 0 1 0 7 12Z"},
    {"icDrink", "M4 5H20L12 13.5ZM6.7 7.8H17.3M12 13.5V20.5M7.5 20.5H16.5M15 5L17.5 2.5"},
    {"icCafe",
     "M4.5 10H16V14.5A4.5 4.5 0 0 1 11.5 19H9A4.5 4.5 0 0 1 4.5 14.5ZM16 11.5H17.5A2.25 2.25 0 0 1 17.5 16H15.5M3 "
     "21H19M8 3.5C7 4.7 9 5.8 8 7M12 3.5C11 4.7 13 5.8 12 7"},
    {"icSanduiche", "M3.5 19.5H20.5V4.5ZM8 17H18V8.5M3.5 19.5V21H20.5V19.5"},
    {"icCachorroQuente",
     "M5 8H19A2.5 2.5 0 0 1 19 13H5A2.5 2.5 0 0 1 5 8ZM3.5 12V13.5A4.5 4.5 0 0 0 8 18H16A4.5 4.5 0 0 0 20.5 13.5V12M7 "
     "10.8L8.7 10L10.4 10.8L12.1 10L13.8 10.8L15.5 10L17.2 10.8"},
    {"icCaneca",
     "M5 5H16V18A2.5 2.5 0 0 1 13.5 20.5H7.5A2.5 2.5 0 0 1 5 18ZM16 8.5H18A2 2 0 0 1 20 10.5V13.5A2 2 0 0 1 18 "
     "15.5H16M5 9H16"},
    {"icTaca", "M7.5 3H16.5L17 8.5A5 5 0 0 1 7 8.5ZM7.3 6.5H16.7M12 13.5V20.5M8 20.5H16"},
    {"icGarrafa",
     "M10 2.5H14V5H10ZM10.5 5V7.5L8 10.5V19.5A1.5 1.5 0 0 0 9.5 21H14.5A1.5 1.5 0 0 0 16 19.5V10.5L13.5 7.5V5M8 "
     "13H16V17.5H8"},
    {"icLata",
     "M6.5 5.5A5.5 2 0 0 1 17.5 5.5A5.5 2 0 0 1 6.5 5.5ZM6.5 5.5V18.5A5.5 2 0 0 0 17.5 18.5V5.5M6.5 9.5A5.5 2 0 0 0 "
     "17.5 9.5M6.5 14.5A5.5 2 0 0 0 17.5 14.5M10.5 5.3H13.5"},
    {"icAtendimento",
     "M4.5 13.5V12A7.5 7.5 0 0 1 19.5 12V13.5M3.5 13.5H6.5V18.5H5A1.5 1.5 0 0 1 3.5 17ZM20.5 13.5H17.5V18.5H19A1.5 1.5 "
     "0 0 0 20.5 17ZM17.5 18.5C17.5 20 16 21 14 21H12.5"},
    {"icEscudo", "M12 3L19.5 6V11.5C19.5 16 16.3 19.5 12 21C7.7 19.5 4.5 16 4.5 11.5V6Z"},
    {"icDesconto", "M5 19L19 5M5 7A2 2 0 1 0 9 7A2 2 0 1 0 5 7ZM15 17A2 2 0 1 0 19 17A2 2 0 1 0 15 17Z"},
    {"icAvancar", "M4 12H19M13 6L19 12L13 18"},
    {"icBaixar", "M12 4V19M6 13L12 19L18 13"},
    {"icTeclado", "M3 6H21V18H3ZM7 10V10.01M11 10V10.01M15 10V10.01M8 14.5H16"},
    {"icCubo", "M12 3L20 7.5V16.5L12 21L4 16.5V7.5ZM4 7.5L12 12L20 7.5M12 12V21"},
    {"icTalheres", "M7 3V21M4.5 3V8A2.5 2.5 0 0 0 9.5 8V3M16.5 21V3C14 5 14 11 16.5 12"},
    {"icLixeira", "M4 7H20M9 7V4.5H15V7M6.5 7L7.5 20H16.5L17.5 7"},
    {"icCadeadoFechadura", "M5.5 11H18.5V20H5.5ZM8 11V7.5A4 4 0 0 1 16 7.5V11M12 14.5V16.5"},
    {"icEscudoCheck", "M12 3L19.5 6V11.5C19.5 16 16.3 19.5 12 21C7.7 19.5 4.5 16 4.5 11.5V6ZM8.5 12L11 14.5L15.5 10"},
    {"icBalanca", "M12 4V20M7 20H17M5 7H19M5 7L2.5 13A2.5 2.5 0 0 0 7.5 13ZM19 7L16.5 13A2.5 2.5 0 0 0 21.5 13Z"},
    {"icEstrela", "M12 3L14.7 8.6L20.8 9.4L16.4 13.6L17.5 19.7L12 16.8L6.5 19.7L7.6 13.6L3.2 9.4L9.3 8.6Z"},
}};

// Guards every index into kArte; out-of-range values reach neither the name nor the path.
bool Valido(TIconeC AI) { return int(AI) >= 0 && int(AI) < kQuantidadeIcones; }

}  // namespace

// An out-of-range value gives an empty name, not an exception.
std::string NomeDoIcone(TIconeC AIcone) { return Valido(AIcone) ? kArte[AIcone].Nome : ""; }

TIconeC IconeDoNome(const std::string& ANome) {
  // Whitespace-only or empty names give icNenhum.
  auto inicio = ANome.find_first_not_of(" \t\r\n");
  if (inicio == std::string::npos) return icNenhum;
  std::string n = ANome.substr(inicio, ANome.find_last_not_of(" \t\r\n") - inicio + 1);
  // The "ic" prefix is optional in any case. " Lupa " becomes "icLupa", while "ICLUPA" is kept as
  // it is and matches in the second, case-insensitive pass.
  if (!TTexto::IguaisSemCaixa(std::string_view(n).substr(0, 2), "ic")) n = "ic" + n;
  // An exact match wins over a case-insensitive one, so a name that matches one icon exactly picks
  // that icon, even if another icon matches it case-insensitively.
  for (int i = 0; i < kQuantidadeIcones; ++i)
    if (n == kArte[i].Nome) return TIconeC(i);
  for (int i = 0; i < kQuantidadeIcones; ++i)
    if (TTexto::IguaisSemCaixa(n, kArte[i].Nome)) return TIconeC(i);
  return icNenhum;
}

// Empty for icNenhum, for icCamera and for out-of-range values. Callers treat "" as "no path to
// trace".
const char* CaminhoDoIcone(TIconeC AIcone) { return Valido(AIcone) ? kArte[AIcone].Caminho : ""; }

double LadoDoQuadro(double AEscala) { return (2 * Escala(5) * AEscala + Escala(2)) * 1.2; }

// The inverse of LadoDoQuadro, floored at 0.1 so a tiny or negative side still gives a usable
// scale.
double EscalaDoQuadro(double ALado) { return std::max(0.1, (ALado / 1.2 - Escala(2)) / (2.0 * Escala(5))); }

// The stroke is in grid units; on screen it is traco × lado / 24 pixels. For example, lado 10
// gives max(3.12, 2) = 3.12, which is 1.3 pixels. Lado 32 gives b = max(2 − 0.5, 1.5) = 1.5, which
// beats 0.975. So small frames get thicker grid strokes, and no stroke is thinner than 1.3 pixels.
double TracoAutomatico(TIconeC AIcone, double ALado) {
  if (ALado <= 0) return 2;
  const double a = ALado;  // over the base factor, which is 1
  const double b = a <= 22 ? 2 : std::max(2 - (a - 22) * 0.05, 1.5);
  double traco = std::max(1.3 * 24 / ALado, b);
  // The ellipsis and divide icons are drawn with dots, which need a wider stroke to read as discs.
  // For the ellipsis the dot stroke is 1.6 times wider, for divide 1.15.
  if (AIcone == icReticencias) traco *= 1.6;
  if (AIcone == icDividir) traco *= 1.15;
  return traco;
}

namespace {

// The camera is solid where the other icons are outlines: a filled body under a filled
// viewfinder, and a lens punched out in the background colour (the canvas's brush) with a
// thin ring, so it still reads at 12 pixels.
void DesenharCamera(TCanvas& AC, int ACx, int ACy, double AEscala, TCor ACor) {
  // e is half the body's size, at least 2 pixels; w is the ring's base width, at least 1.
  const int e = std::max(int(std::lround(Escala(5) * AEscala)), 2);
  const double w = std::max(kFatorBase * (AEscala * 0.5 + 1.25), 1.0);
  // The body starts Escala(3) below the top of the box, leaving room for the viewfinder drawn next
  // over its upper left.
  RetanguloArredondado(AC, {ACx - e, ACy - e + Escala(3), ACx + e, ACy + e}, Escala(3), 1, ACor, ACor);
  RetanguloArredondado(AC, {ACx + Escala(3) - e, ACy - e, ACx - 1, ACy - e + Escala(4)}, Escala(2), 0, clNone, ACor);
  // The lens radius is about 0.42 of the half-size, at least 2. The lens sits one pixel below
  // centre and is filled with the brush colour, so it looks punched through the body.
  const int l = std::max(int(std::lround(e * 0.42)), 2);
  const TRetangulo lente = TRetangulo::DeTamanho(ACx - l, ACy - l + 1, 2 * l, 2 * l);
  Circulo(AC, lente.Left, lente.Top, AC.Brush().Color, 2 * l);
  // The margin of ceil(w) + 2 around the lens keeps the outer half of the ring stroke inside the
  // bridge.
  TPonteDesenho d(AC, lente, int(std::ceil(w)) + 2);
  if (d)
    d.Tela().DesenharOval(float(lente.Left), float(lente.Top), float(2 * l), float(2 * l),
                          motor::TPincel::Contorno(CorComAlfa(ACor, 255), float(w * 0.6)));
}

}  // namespace

void DesenharIcone(TCanvas& AC, TIconeC AIcone, const TRetangulo& AR, double AEscala, TCor ACor) {
  // Invalid, empty and clNone icons draw nothing, before any size is worked out.
  if (AIcone == icNenhum || !Valido(AIcone) || ACor == clNone) return;
  if (AIcone == icCamera) {
    DesenharCamera(AC, (AR.Left + AR.Right) / 2, (AR.Top + AR.Bottom) / 2, AEscala, ACor);
    return;
  }
  const char* caminho = CaminhoDoIcone(AIcone);
  if (!*caminho) return;
  const int cx = (AR.Left + AR.Right) / 2, cy = (AR.Top + AR.Bottom) / 2;
  const double lado = LadoDoQuadro(AEscala);
  const double traco = TracoAutomatico(AIcone, lado);
  // Shift so that the left edge of a vertical stroke through the centre falls on a whole pixel.
  const double hs = traco * lado / 24 / 2;
  const double ajuste = std::round(cx - hs) - (cx - hs);
  TracarCaminhoF(AC, caminho, ACor, 24, traco, lado, cy - lado / 2 + ajuste, cx - lado / 2 + ajuste);
}

void DesenharIconeNoQuadro(TCanvas& AC, TIconeC AIcone, const TRetangulo& AR, double ATraco, double AEscala,
                           TCor ACor) {
  const char* caminho = CaminhoDoIcone(AIcone);
  // Icons without a path, such as the camera, fall back to DesenharIcone. For icNenhum that then
  // draws nothing.
  if (!*caminho) {
    DesenharIcone(AC, AIcone, AR, AEscala, ACor);
    return;
  }
  if (ACor == clNone) return;
  const double lado = LadoDoQuadro(AEscala);
  // The centre is kept as a double, so an odd-width box keeps its half pixel until the top-left is
  // rounded below.
  const double cx = (AR.Left + AR.Right) / 2.0, cy = (AR.Top + AR.Bottom) / 2.0;
  // A positive ATraco overrides the automatic stroke; zero or negative picks it by frame size.
  const double t = ATraco > 0 ? ATraco : TracoAutomatico(AIcone, lado);
  // floor(v + 0.5) snaps the frame's top-left corner to the nearest whole pixel instead of
  // shifting by the stroke as DesenharIcone does.
  TracarCaminhoF(AC, caminho, ACor, 24, t, lado, std::floor(cy - lado / 2 + 0.5), std::floor(cx - lado / 2 + 0.5));
}

// SVG documents parsed by nanosvg and drawn with Cairo: the engine's SVG where librsvg cannot be
// built (Windows). nanosvg turns a document into shapes of cubic Bézier paths with their paint,
// every transform and the view box already applied; text it skips, so the text elements are
// gathered here, while it parses, and drawn with the engine's own text layout.
//
// The calls behave as the librsvg back-end's do: the same size, the same mapping of the document
// into the target rectangle, and the same refusal of a damaged document.
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "motor/Interno.h"

namespace {

bool Espaco(char AC) { return std::isspace(static_cast<unsigned char>(AC)) != 0; }

// The part of sscanf that nanosvg's colour parser uses ("%2x", "%1x", "%u", "%f", "%%", literal
// characters and blanks), over from_chars: sscanf's "%f" follows the process's LC_NUMERIC and
// would read "rgb(50.5%, …)" wrongly under a locale whose decimal mark is a comma. Its numbers
// otherwise go through strtoll and strtol, which no locale changes for plain digits.
int LerFormatado(const char* ATexto, const char* AFormato, ...) {
  va_list args;
  va_start(args, AFormato);
  int lidos = 0;
  const char* s = ATexto;
  const char* f = AFormato;
  while (*f) {
    if (Espaco(*f)) {
      while (Espaco(*s)) ++s;
      ++f;
      continue;
    }
    if (*f != '%') {
      if (*s != *f) break;
      ++s, ++f;
      continue;
    }
    ++f;
    int largura = 0;
    while (*f >= '0' && *f <= '9') largura = largura * 10 + (*f++ - '0');
    const char conversao = *f ? *f++ : '\0';
    while (Espaco(*s)) ++s;
    const size_t resta = std::strlen(s);
    const char* fim = s + (largura > 0 ? std::min<size_t>(largura, resta) : resta);
    if (conversao == '%') {
      if (*s != '%') break;
      ++s;
      continue;
    }
    if (conversao == 'x' || conversao == 'u') {
      unsigned valor = 0;
      const auto [ate, erro] = std::from_chars(s, fim, valor, conversao == 'x' ? 16 : 10);
      if (erro != std::errc()) break;
      *va_arg(args, unsigned*) = valor;
      s = ate;
    } else if (conversao == 'f') {
      float valor = 0;
      const auto [ate, erro] = std::from_chars(s, fim, valor);
      if (erro != std::errc()) break;
      *va_arg(args, float*) = valor;
      s = ate;
    } else {
      break;
    }
    ++lidos;
  }
  va_end(args);
  return lidos;
}

}  // namespace

// nanosvg's implementation is compiled here and only here; its functions stay private to this
// file. Its header is fetched from Debian's sources at build time (scripts/nanosvg.sh).
#define NSVG_EXPORT static
#define sscanf LerFormatado
#define NANOSVG_IMPLEMENTATION
#include <nanosvg.h>
#undef sscanf
#undef NANOSVG_IMPLEMENTATION

namespace {

// A text element: nanosvg draws none, so it is kept with what drawing it needs.
struct TTextoSvg {
  float Matriz[6];  // user space of the element to the document's space, in nanosvg's order
  float X = 0, Y = 0;
  float Tamanho = 16;
  uint32_t Cor = 0;  // 0xAARRGGBB
  std::string Familia;
  int Peso = 400;
  int Ancora = 0;         // 0 start, 1 middle, 2 end
  float Espacamento = 0;  // letter-spacing, added after every character but the last
  std::string Conteudo;
  size_t FormasAntes = 0;  // shapes painted before it, so it keeps its place in the drawing order
};

struct TLiberaImagem {
  void operator()(NSVGimage* AI) const { nsvgDelete(AI); }
};
struct TLiberaAnalisador {
  void operator()(NSVGparser* AP) const { nsvg__deleteParser(AP); }
};

}  // namespace

struct SkmSvg {
  std::unique_ptr<NSVGimage, TLiberaImagem> Imagem;
  std::vector<TTextoSvg> Textos;
  int AlinhaX = NSVG_ALIGN_MID, AlinhaY = NSVG_ALIGN_MID, Ajuste = NSVG_ALIGN_MEET;  // the root's preserveAspectRatio
  // Neither width and height nor a view box on the root: no size of its own, and drawn at one
  // user unit per pixel from the rectangle's corner, as librsvg draws it.
  bool SemTamanho = false;
};

namespace {

// One pass of nanosvg's XML reader, with nanosvg's own handlers for everything it knows, and ours
// around them: the elements must nest and close under one root <svg> (nanosvg's reader accepts
// anything), and text elements are gathered.
struct TLeitura {
  NSVGparser* P = nullptr;
  std::vector<std::string> Abertos;
  bool TemRaiz = false;
  bool Danificado = false;
  std::vector<TTextoSvg> Textos;
  bool NoTexto = false;
};

const char* Atributo(const char** AAtributos, const char* ANome) {
  for (int i = 0; AAtributos[i]; i += 2)
    if (std::strcmp(AAtributos[i], ANome) == 0) return AAtributos[i + 1];
  return nullptr;
}

size_t ContarFormas(const NSVGimage* AI) {
  size_t n = 0;
  for (const NSVGshape* s = AI->shapes; s; s = s->next) ++n;
  return n;
}

uint32_t CorDoTexto(const NSVGattrib& AA) {
  const float alfa = std::clamp(AA.fillOpacity * AA.opacity, 0.0f, 1.0f);
  const uint32_t c = AA.fillColor;  // nanosvg: 0x00BBGGRR
  return (uint32_t(std::lround(alfa * 255)) << 24) | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

void AbrirTexto(TLeitura& AL, const char** AAtributos) {
  NSVGparser* p = AL.P;
  nsvg__pushAttr(p);
  nsvg__parseAttribs(p, AAtributos);
  const NSVGattrib& a = *nsvg__getAttr(p);
  AL.NoTexto = true;
  // Only solid fills are drawn for text; a hidden or unfilled one is kept out.
  if (!a.visible || a.hasFill != 1) return;
  TTextoSvg t;
  std::copy(a.xform, a.xform + 6, t.Matriz);
  if (const char* v = Atributo(AAtributos, "x")) t.X = nsvg__parseCoordinate(p, v, 0, nsvg__actualWidth(p));
  if (const char* v = Atributo(AAtributos, "y")) t.Y = nsvg__parseCoordinate(p, v, 0, nsvg__actualHeight(p));
  t.Tamanho = a.fontSize;
  t.Cor = CorDoTexto(a);
  if (const char* v = Atributo(AAtributos, "font-family")) t.Familia = v;
  if (const char* v = Atributo(AAtributos, "font-weight")) {
    if (std::strcmp(v, "bold") == 0)
      t.Peso = 700;
    else if (const int peso = std::atoi(v); peso > 0)
      t.Peso = std::clamp(peso, 100, 900);
  }
  if (const char* v = Atributo(AAtributos, "letter-spacing"))
    t.Espacamento = nsvg__parseCoordinate(p, v, 0, nsvg__actualWidth(p));
  if (const char* v = Atributo(AAtributos, "text-anchor"))
    t.Ancora = std::strcmp(v, "middle") == 0 ? 1 : std::strcmp(v, "end") == 0 ? 2 : 0;
  t.FormasAntes = ContarFormas(p->image);
  AL.Textos.push_back(std::move(t));
}

// A gradient in the bounding box's units (the default) gives its points as fractions of the box,
// "1" being all of it; nanosvg reads a plain number as user units there and only a percentage as
// a share of the box. Its numbers are handed to it as percentages (and SVG 2's plain href, which
// nanosvg knows only by its older name, as xlink:href).
bool PontoDeDegrade(const char* ANome) {
  for (const char* n : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"})
    if (std::strcmp(ANome, n) == 0) return true;
  return false;
}

std::vector<std::string> AtributosDeDegrade(const char** AAtributos) {
  std::vector<std::string> r;
  const char* unidades = Atributo(AAtributos, "gradientUnits");
  const bool caixa = !unidades || std::strcmp(unidades, "userSpaceOnUse") != 0;
  for (int i = 0; AAtributos[i]; i += 2) {
    r.emplace_back(std::strcmp(AAtributos[i], "href") == 0 ? "xlink:href" : AAtributos[i]);
    std::string valor = AAtributos[i + 1];
    const char* ini = valor.c_str();
    const char* fim = ini + valor.size();
    while (fim > ini && Espaco(fim[-1])) --fim;
    while (ini < fim && Espaco(*ini)) ++ini;
    float f = 0;
    const auto [ate, erro] = std::from_chars(ini, fim, f);
    if (caixa && PontoDeDegrade(AAtributos[i]) && erro == std::errc() && ate == fim && std::isfinite(f)) {
      char texto[32];
      const auto [ultimo, erro2] = std::to_chars(texto, texto + sizeof texto - 1, f * 100);
      if (erro2 == std::errc()) valor.assign(texto, ultimo) += '%';
    }
    r.push_back(std::move(valor));
  }
  return r;
}

void Fim(void* AU, const char* AElemento);

void Inicio(void* AU, const char* AElemento, const char** AAtributos) {
  auto& l = *static_cast<TLeitura*>(AU);
  // nanosvg's reader takes "<g/>" (no blank before the slash) for an open tag named "g/".
  const size_t n = std::strlen(AElemento);
  if (n > 1 && AElemento[n - 1] == '/') {
    const std::string nome(AElemento, n - 1);
    Inicio(AU, nome.c_str(), AAtributos);
    Fim(AU, nome.c_str());
    return;
  }
  if (l.Abertos.empty()) {
    if (l.TemRaiz || std::strcmp(AElemento, "svg") != 0) l.Danificado = true;
    l.TemRaiz = true;
  }
  l.Abertos.emplace_back(AElemento);
  if (l.NoTexto) return;
  if (std::strcmp(AElemento, "text") == 0 && !l.P->defsFlag) {
    AbrirTexto(l, AAtributos);
  } else if (std::strcmp(AElemento, "linearGradient") == 0 || std::strcmp(AElemento, "radialGradient") == 0) {
    const std::vector<std::string> valores = AtributosDeDegrade(AAtributos);
    std::vector<const char*> atributos;
    for (const std::string& v : valores) atributos.push_back(v.c_str());
    atributos.push_back(nullptr);
    nsvg__startElement(l.P, AElemento, atributos.data());
  } else {
    nsvg__startElement(l.P, AElemento, AAtributos);
  }
}

void Fim(void* AU, const char* AElemento) {
  auto& l = *static_cast<TLeitura*>(AU);
  if (l.Abertos.empty() || l.Abertos.back() != AElemento) {
    l.Danificado = true;
    return;
  }
  l.Abertos.pop_back();
  if (l.NoTexto) {
    // Elements inside a text (tspan and the like) are not drawn; only its own characters are.
    if (std::strcmp(AElemento, "text") != 0 || std::find(l.Abertos.begin(), l.Abertos.end(), "text") != l.Abertos.end())
      return;
    l.NoTexto = false;
    nsvg__popAttr(l.P);
    return;
  }
  nsvg__endElement(l.P, AElemento);
}

void Conteudo(void* AU, const char* ATexto) {
  auto& l = *static_cast<TLeitura*>(AU);
  if (l.NoTexto) {
    if (!l.Textos.empty() && !l.Abertos.empty() && l.Abertos.back() == "text") l.Textos.back().Conteudo += ATexto;
    return;
  }
  nsvg__content(l.P, ATexto);
}

// How nanosvg placed the view box in the document's width and height (it applies the mapping to
// every shape and keeps no record of it): the same mapping for the text gathered beside them.
void MapearTextos(const NSVGparser& AP, std::vector<TTextoSvg>& ATextos) {
  if (AP.viewWidth <= 0 || AP.viewHeight <= 0) return;
  float sx = AP.image->width / AP.viewWidth, sy = AP.image->height / AP.viewHeight;
  float tx = -AP.viewMinx, ty = -AP.viewMiny;
  if (AP.alignType != NSVG_ALIGN_NONE) {
    sx = sy = AP.alignType == NSVG_ALIGN_MEET ? std::min(sx, sy) : std::max(sx, sy);
    tx += nsvg__viewAlign(AP.viewWidth * sx, AP.image->width, AP.alignX) / sx;
    ty += nsvg__viewAlign(AP.viewHeight * sy, AP.image->height, AP.alignY) / sy;
  }
  float m[6];
  nsvg__xformSetTranslation(m, tx, ty);
  float e[6];
  nsvg__xformSetScale(e, sx, sy);
  nsvg__xformMultiply(m, e);
  for (TTextoSvg& t : ATextos) nsvg__xformMultiply(t.Matriz, m);
}

// The character references of XML (nanosvg's reader leaves them as written), in UTF-8.
std::string Decodificar(const std::string& AT) {
  static const struct {
    const char* Nome;
    char C;
  } kNomes[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  std::string r;
  for (size_t i = 0; i < AT.size(); ++i) {
    const size_t fim = AT[i] == '&' ? AT.find(';', i) : std::string::npos;
    if (fim == std::string::npos) {
      r += AT[i];
      continue;
    }
    const std::string nome = AT.substr(i + 1, fim - i - 1);
    bool feito = false;
    for (const auto& n : kNomes)
      if (nome == n.Nome) r += n.C, feito = true;
    unsigned cp = 0;
    if (!feito && nome.size() > 1 && nome[0] == '#') {
      const bool hex = nome[1] == 'x' || nome[1] == 'X';
      const char* ini = nome.data() + (hex ? 2 : 1);
      const auto [ate, erro] = std::from_chars(ini, nome.data() + nome.size(), cp, hex ? 16 : 10);
      feito = erro == std::errc() && ate == nome.data() + nome.size() && cp > 0 && cp <= 0x10FFFF &&
              (cp < 0xD800 || cp > 0xDFFF);
      if (feito && cp < 0x80) {
        r += char(cp);
      } else if (feito && cp < 0x800) {
        r += char(0xC0 | (cp >> 6)), r += char(0x80 | (cp & 0x3F));
      } else if (feito && cp < 0x10000) {
        r += char(0xE0 | (cp >> 12)), r += char(0x80 | ((cp >> 6) & 0x3F)), r += char(0x80 | (cp & 0x3F));
      } else if (feito) {
        r += char(0xF0 | (cp >> 18)), r += char(0x80 | ((cp >> 12) & 0x3F)), r += char(0x80 | ((cp >> 6) & 0x3F));
        r += char(0x80 | (cp & 0x3F));
      }
    }
    if (feito)
      i = fim;
    else
      r += AT[i];
  }
  return r;
}

// nanosvg's whitespace handling leaves the content as written: SVG collapses runs of blanks.
std::string Recolher(const std::string& AT) {
  std::string r;
  bool espaco = false;
  for (char c : AT) {
    if (Espaco(c)) {
      espaco = !r.empty();
      continue;
    }
    if (espaco) r += ' ';
    espaco = false;
    r += c;
  }
  return r;
}

bool Finito(const float* AV, int AN) {
  return std::all_of(AV, AV + AN, [](float AX) { return std::isfinite(AX); });
}

void Componentes(uint32_t AC, double AAlfa, double ARgba[4]) {
  ARgba[0] = (AC & 0xFF) / 255.0;
  ARgba[1] = ((AC >> 8) & 0xFF) / 255.0;
  ARgba[2] = ((AC >> 16) & 0xFF) / 255.0;
  ARgba[3] = ((AC >> 24) & 0xFF) / 255.0 * AAlfa;
}

// Sets the paint as the source. False for a paint Cairo would refuse (a gradient whose
// transform cannot be inverted): the caller then paints nothing with it, and the context
// never enters Cairo's error state, which would stop every later drawing on the surface.
bool DefinirPintura(cairo_t* ACr, const NSVGpaint& APintura) {
  if (APintura.type == NSVG_PAINT_COLOR) {
    double c[4];
    Componentes(APintura.color, 1.0, c);
    cairo_set_source_rgba(ACr, c[0], c[1], c[2], c[3]);
    return true;
  }
  if (APintura.type != NSVG_PAINT_LINEAR_GRADIENT && APintura.type != NSVG_PAINT_RADIAL_GRADIENT) return false;
  const NSVGgradient& g = *APintura.gradient;
  if (!Finito(g.xform, 6) || g.nstops < 1) return false;
  // nanosvg keeps the map from the document's space to the gradient's own: a linear gradient
  // runs from (0, 0) to (0, 1) there, a radial one is the unit circle around the origin.
  cairo_matrix_t m;
  cairo_matrix_init(&m, g.xform[0], g.xform[1], g.xform[2], g.xform[3], g.xform[4], g.xform[5]);
  cairo_matrix_t inversa = m;
  if (cairo_matrix_invert(&inversa) != CAIRO_STATUS_SUCCESS) return false;
  cairo_pattern_t* padrao = APintura.type == NSVG_PAINT_LINEAR_GRADIENT ? cairo_pattern_create_linear(0, 0, 0, 1)
                                                                        : cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_set_matrix(padrao, &m);
  cairo_pattern_set_extend(padrao, g.spread == NSVG_SPREAD_REFLECT  ? CAIRO_EXTEND_REFLECT
                                   : g.spread == NSVG_SPREAD_REPEAT ? CAIRO_EXTEND_REPEAT
                                                                    : CAIRO_EXTEND_PAD);
  for (int i = 0; i < g.nstops; ++i) {
    double c[4];
    Componentes(g.stops[i].color, 1.0, c);
    cairo_pattern_add_color_stop_rgba(padrao, std::clamp(g.stops[i].offset, 0.0f, 1.0f), c[0], c[1], c[2], c[3]);
  }
  cairo_set_source(ACr, padrao);
  cairo_pattern_destroy(padrao);
  return true;
}

void TracarCaminhos(cairo_t* ACr, const NSVGshape& AF) {
  cairo_new_path(ACr);
  for (const NSVGpath* c = AF.paths; c; c = c->next) {
    if (c->npts < 1 || !Finito(c->pts, c->npts * 2)) continue;
    cairo_move_to(ACr, c->pts[0], c->pts[1]);
    for (int i = 0; i + 3 < c->npts; i += 3) {
      const float* p = &c->pts[(i + 1) * 2];
      cairo_curve_to(ACr, p[0], p[1], p[2], p[3], p[4], p[5]);
    }
    if (c->closed) cairo_close_path(ACr);
  }
}

void PrepararContorno(cairo_t* ACr, const NSVGshape& AF) {
  cairo_set_line_width(ACr, AF.strokeWidth);
  cairo_set_line_cap(ACr, AF.strokeLineCap == NSVG_CAP_ROUND    ? CAIRO_LINE_CAP_ROUND
                          : AF.strokeLineCap == NSVG_CAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                                : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(ACr, AF.strokeLineJoin == NSVG_JOIN_ROUND   ? CAIRO_LINE_JOIN_ROUND
                           : AF.strokeLineJoin == NSVG_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                                  : CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(ACr, std::max(1.0f, AF.miterLimit));
  // Cairo refuses a negative dash or one whose lengths add up to nothing: such a line is solid.
  double tracos[8];
  double soma = 0;
  bool valido = AF.strokeDashCount > 0 && AF.strokeDashCount <= 8;
  for (int i = 0; valido && i < AF.strokeDashCount; ++i) {
    tracos[i] = AF.strokeDashArray[i];
    valido = std::isfinite(tracos[i]) && tracos[i] >= 0;
    soma += tracos[i];
  }
  if (valido && soma > 0 && std::isfinite(AF.strokeDashOffset))
    cairo_set_dash(ACr, tracos, AF.strokeDashCount, AF.strokeDashOffset);
  else
    cairo_set_dash(ACr, nullptr, 0, 0);
}

void DesenharForma(cairo_t* ACr, const NSVGshape& AF) {
  if (!(AF.flags & NSVG_FLAGS_VISIBLE) || !(AF.opacity > 0)) return;
  const bool contorno = AF.stroke.type != NSVG_PAINT_NONE && AF.strokeWidth > 0 && std::isfinite(AF.strokeWidth);
  if (AF.fill.type == NSVG_PAINT_NONE && !contorno) return;
  // The element's opacity applies to its fill and stroke painted together, as one layer.
  const bool camada = AF.opacity < 1;
  if (camada) cairo_push_group(ACr);
  TracarCaminhos(ACr, AF);
  if (AF.fill.type != NSVG_PAINT_NONE && DefinirPintura(ACr, AF.fill)) {
    cairo_set_fill_rule(ACr, AF.fillRule == NSVG_FILLRULE_EVENODD ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill_preserve(ACr);
  }
  if (contorno && DefinirPintura(ACr, AF.stroke)) {
    PrepararContorno(ACr, AF);
    cairo_stroke_preserve(ACr);
  }
  cairo_new_path(ACr);
  if (camada) {
    cairo_pop_group_to_source(ACr);
    cairo_paint_with_alpha(ACr, AF.opacity);
  }
}

// A run of text laid out by the engine's text layout, released with it.
class TCorrida {
public:
  TCorrida(const std::string& ATexto, const SkmEstiloTexto& AE)
      : FP(skm_paragrafo_criar(ATexto.data(), static_cast<int>(ATexto.size()), &AE, 0)) {
    if (FP && !skm_paragrafo_linha(FP, 0, &FLinha)) skm_paragrafo_liberar(std::exchange(FP, nullptr));
  }
  TCorrida(const TCorrida&) = delete;
  TCorrida& operator=(const TCorrida&) = delete;
  ~TCorrida() {
    if (FP) skm_paragrafo_liberar(FP);
  }
  explicit operator bool() const { return FP != nullptr; }
  float Avanco() const { return FLinha.largura; }
  // Draws it with its baseline's start at (AX, AY).
  void Desenhar(SkmSuperficie* AS, float AX, float AY) const {
    skm_paragrafo_desenhar(AS, FP, AX - FLinha.x, AY - FLinha.linha_base);
  }

private:
  SkmParagrafo* FP;
  SkmLinha FLinha{};
};

// The text's characters, each with the combining marks that follow it.
std::vector<std::string> Caracteres(const std::string& AT) {
  std::vector<std::string> r;
  for (size_t i = 0; i < AT.size();) {
    size_t n = 1;
    while (i + n < AT.size() && (static_cast<unsigned char>(AT[i + n]) & 0xC0) == 0x80) ++n;
    // U+0300..U+036F, the combining diacritical marks, are 0xCC 0x80..0xCD 0xAF in UTF-8.
    const unsigned c0 = static_cast<unsigned char>(AT[i]);
    const unsigned c1 = i + 1 < AT.size() ? static_cast<unsigned char>(AT[i + 1]) : 0;
    const bool marca = (c0 == 0xCC && c1 >= 0x80) || (c0 == 0xCD && c1 >= 0x80 && c1 <= 0xAF);
    if (marca && !r.empty())
      r.back().append(AT, i, n);
    else
      r.emplace_back(AT, i, n);
    i += n;
  }
  return r;
}

void DesenharTexto(SkmSuperficie* AS, const TTextoSvg& AT) {
  const std::string texto = Decodificar(Recolher(AT.Conteudo));
  if (texto.empty() || !(AT.Tamanho > 0) || !Finito(AT.Matriz, 6) || !std::isfinite(AT.X) || !std::isfinite(AT.Y) ||
      !std::isfinite(AT.Espacamento))
    return;
  cairo_matrix_t m;
  cairo_matrix_init(&m, AT.Matriz[0], AT.Matriz[1], AT.Matriz[2], AT.Matriz[3], AT.Matriz[4], AT.Matriz[5]);
  cairo_matrix_t inversa = m;
  if (cairo_matrix_invert(&inversa) != CAIRO_STATUS_SUCCESS) return;
  SkmEstiloTexto e{};
  e.familia = AT.Familia.empty() ? "sans-serif" : AT.Familia.c_str();
  e.tamanho = AT.Tamanho;
  e.peso = AT.Peso;
  e.cor = AT.Cor;
  const TCorrida tudo(texto, e);
  if (!tudo) return;
  cairo_save(AS->Cr);
  cairo_transform(AS->Cr, &m);
  if (AT.Espacamento == 0) {
    // y is the baseline; the anchor moves the run back by its advance.
    tudo.Desenhar(AS, AT.X - tudo.Avanco() * (AT.Ancora / 2.0f), AT.Y);
  } else {
    // Letter spacing, which the engine's layout has no setting for: each character is drawn by
    // itself where the run's layout puts it (the end of the text up to it, less its own advance,
    // so kerning with the one before stays), moved on by the spacing once per character before it.
    const std::vector<std::string> caracteres = Caracteres(texto);
    const float avanco = tudo.Avanco() + AT.Espacamento * float(caracteres.size() - 1);
    const float x0 = AT.X - avanco * (AT.Ancora / 2.0f);
    std::string ate;
    for (size_t i = 0; i < caracteres.size(); ++i) {
      ate += caracteres[i];
      const TCorrida prefixo(ate, e), so(caracteres[i], e);
      if (prefixo && so) so.Desenhar(AS, x0 + prefixo.Avanco() - so.Avanco() + AT.Espacamento * float(i), AT.Y);
    }
  }
  cairo_restore(AS->Cr);
}

}  // namespace

extern "C" {

SKM_API SkmSvg* skm_svg_criar(const void* ADados, size_t ABytes) {
  if (!ADados || ABytes == 0) return nullptr;
  // nanosvg writes into the text it reads: it gets a copy, ended by a zero.
  std::string texto(static_cast<const char*>(ADados), ABytes);
  std::unique_ptr<NSVGparser, TLiberaAnalisador> p(nsvg__createParser());
  if (!p) return nullptr;
  p->dpi = 96.0f;  // as the librsvg back-end: the CSS pixel
  // A root without preserveAspectRatio fits its view box whole and centred; nanosvg would stretch it.
  p->alignType = NSVG_ALIGN_MEET;
  p->alignX = p->alignY = NSVG_ALIGN_MID;
  // librsvg's initial font size, 12 pixels: for text that gives no size, and for em units.
  p->attr[0].fontSize = 12.0f;
  TLeitura l;
  l.P = p.get();
  nsvg__parseXML(texto.data(), Inicio, Fim, Conteudo, &l);
  if (!l.TemRaiz || l.Danificado || !l.Abertos.empty()) return nullptr;
  // nanosvg would make up a view box from the shapes' bounds, moving them: keep them where they are.
  const bool semTamanho = p->image->width <= 0 && p->image->height <= 0 && p->viewWidth <= 0 && p->viewHeight <= 0;
  if (semTamanho) p->viewWidth = p->viewHeight = p->image->width = p->image->height = 1;
  nsvg__scaleToViewbox(p.get(), "px");
  MapearTextos(*p, l.Textos);
  auto* v = new (std::nothrow) SkmSvg();
  if (!v) return nullptr;
  v->Imagem.reset(std::exchange(p->image, nullptr));
  v->Textos = std::move(l.Textos);
  v->AlinhaX = p->alignX, v->AlinhaY = p->alignY, v->Ajuste = p->alignType;
  v->SemTamanho = semTamanho;
  return v;
}

SKM_API void skm_svg_liberar(SkmSvg* AV) { delete AV; }

SKM_API int skm_svg_tamanho(const SkmSvg* AV, float* ALargura, float* AAltura) {
  if (!AV || AV->SemTamanho) return 0;
  const float w = AV->Imagem->width, h = AV->Imagem->height;
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return 0;
  if (ALargura) *ALargura = w;
  if (AAltura) *AAltura = h;
  return 1;
}

SKM_API void skm_svg_desenhar(SkmSuperficie* AS, const SkmSvg* AV, float AX, float AY, float AW, float AH) {
  if (!AS || !AV || AW <= 0 || AH <= 0) return;
  float w = AW, h = AH;
  if (!AV->SemTamanho && !skm_svg_tamanho(AV, &w, &h)) return;
  // The document's box fitted into the rectangle by the root's preserveAspectRatio, as librsvg
  // fits it (centred and whole, unless the root says otherwise).
  double sx = AW / w, sy = AH / h;
  if (AV->Ajuste != NSVG_ALIGN_NONE) sx = sy = AV->Ajuste == NSVG_ALIGN_MEET ? std::min(sx, sy) : std::max(sx, sy);
  const auto alinhar = [](int AModo, double ASobra) {
    return AModo == NSVG_ALIGN_MIN ? 0.0 : AModo == NSVG_ALIGN_MAX ? ASobra : ASobra / 2;
  };
  const double ox = AV->Ajuste == NSVG_ALIGN_NONE ? 0 : alinhar(AV->AlinhaX, AW - w * sx);
  const double oy = AV->Ajuste == NSVG_ALIGN_NONE ? 0 : alinhar(AV->AlinhaY, AH - h * sy);
  cairo_t* cr = AS->Cr;
  cairo_save(cr);
  cairo_rectangle(cr, AX, AY, AW, AH);
  cairo_clip(cr);
  cairo_translate(cr, AX + ox, AY + oy);
  cairo_scale(cr, sx, sy);
  size_t formas = 0;
  auto texto = AV->Textos.begin();
  for (const NSVGshape* f = AV->Imagem->shapes; f; f = f->next, ++formas) {
    for (; texto != AV->Textos.end() && texto->FormasAntes <= formas; ++texto) DesenharTexto(AS, *texto);
    DesenharForma(cr, *f);
  }
  for (; texto != AV->Textos.end(); ++texto) DesenharTexto(AS, *texto);
  cairo_restore(cr);
}

}  // extern "C"

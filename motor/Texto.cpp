// Text: one font map with the bundled fontconfig alias, paragraph layout and font metrics.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

#include "motor/Interno.h"
#include "motor/FontesEmbutidas.h"  // generated: kAliasFontes, the text of the alias file

struct SkmParagrafo {
  PangoLayout* Layout = nullptr;
  uint32_t Cor = 0;
  ~SkmParagrafo() {
    if (Layout) g_object_unref(Layout);
  }
};

namespace {

// Pango's font maps are not safe to share between threads, and the off-thread painter may
// lay out text too: every use of the shared context goes through this lock.
std::mutex& TravaTexto() {
  static std::mutex m;
  return m;
}

// Own fontconfig configuration (the system's plus our alias) and own font map, so that the
// process's other users of fontconfig are untouched and the metrics do not depend on the
// machine's font settings: grey anti-aliasing, slight hinting, whole-pixel metrics.
PangoContext* Contexto() {
  static PangoContext* contexto = [] {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config) FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kAliasFontes), FcTrue);
    PangoFontMap* mapa = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!mapa) mapa = pango_cairo_font_map_new();
    if (config && PANGO_IS_FC_FONT_MAP(mapa)) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(mapa), config);
    if (config) FcConfigDestroy(config);
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(mapa), 96.0);
    PangoContext* ctx = pango_font_map_create_context(mapa);
    g_object_unref(mapa);
    cairo_font_options_t* opcoes = cairo_font_options_create();
    cairo_font_options_set_antialias(opcoes, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(opcoes, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(opcoes, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(ctx, opcoes);
    cairo_font_options_destroy(opcoes);
    pango_context_set_round_glyph_positions(ctx, TRUE);
    return ctx;
  }();
  return contexto;
}

PangoFontDescription* Descricao(const SkmEstiloTexto& e) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, e.familia && *e.familia ? e.familia : "Segoe UI");
  pango_font_description_set_absolute_size(d, std::max(1.0f, e.tamanho) * PANGO_SCALE);
  pango_font_description_set_weight(d, static_cast<PangoWeight>(std::clamp(e.peso ? e.peso : 400, 100, 1000)));
  pango_font_description_set_style(d, e.italico ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

PangoLayout* NovoLayout(const char* texto, int bytes, const SkmEstiloTexto& e, float largura) {
  PangoLayout* layout = pango_layout_new(Contexto());
  PangoFontDescription* d = Descricao(e);
  pango_layout_set_font_description(layout, d);
  pango_font_description_free(d);
  PangoAttrList* atributos = pango_attr_list_new();
  if (e.sublinhado) pango_attr_list_insert(atributos, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (e.riscado) pango_attr_list_insert(atributos, pango_attr_strikethrough_new(TRUE));
  if (e.altura_linha > 0)
    pango_attr_list_insert(atributos,
                           pango_attr_line_height_new_absolute(static_cast<int>(e.altura_linha * PANGO_SCALE)));
  pango_layout_set_attributes(layout, atributos);
  pango_attr_list_unref(atributos);
  pango_layout_set_alignment(layout, e.alinhamento == SKM_ALINHA_CENTRO    ? PANGO_ALIGN_CENTER
                                     : e.alinhamento == SKM_ALINHA_DIREITA ? PANGO_ALIGN_RIGHT
                                                                           : PANGO_ALIGN_LEFT);
  if (largura > 0) {
    pango_layout_set_width(layout, static_cast<int>(largura * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_text(layout, texto ? texto : "", texto ? bytes : 0);
  return layout;
}

}  // namespace

extern "C" {

SKM_API SkmParagrafo* skm_paragrafo_criar(const char* texto, int bytes, const SkmEstiloTexto* e, float largura) {
  if (!e) return nullptr;
  if (texto && bytes < 0) bytes = static_cast<int>(std::strlen(texto));
  // Pango wants valid UTF-8; invalid bytes would be dropped silently, so refuse them instead.
  if (texto && !g_utf8_validate(texto, bytes, nullptr)) return nullptr;
  auto* p = new (std::nothrow) SkmParagrafo();
  if (!p) return nullptr;
  std::lock_guard trava(TravaTexto());
  p->Layout = NovoLayout(texto, bytes, *e, largura);
  p->Cor = e->cor;
  pango_layout_get_line_count(p->Layout);  // lays it out now, under the lock
  return p;
}

SKM_API void skm_paragrafo_liberar(SkmParagrafo* p) {
  if (!p) return;
  std::lock_guard trava(TravaTexto());
  delete p;
}

SKM_API float skm_paragrafo_largura(const SkmParagrafo* p) {
  if (!p) return 0;
  std::lock_guard trava(TravaTexto());
  float maior = 0;
  for (GSList* l = pango_layout_get_lines_readonly(p->Layout); l; l = l->next) {
    PangoRectangle logico;
    pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(l->data), nullptr, &logico);
    maior = std::max(maior, static_cast<float>(logico.width) / PANGO_SCALE);
  }
  return maior;
}

SKM_API float skm_paragrafo_altura(const SkmParagrafo* p) {
  if (!p) return 0;
  std::lock_guard trava(TravaTexto());
  PangoRectangle logico;
  pango_layout_get_extents(p->Layout, nullptr, &logico);
  return static_cast<float>(logico.height) / PANGO_SCALE;
}

SKM_API int skm_paragrafo_linhas(const SkmParagrafo* p) {
  if (!p) return 0;
  std::lock_guard trava(TravaTexto());
  return pango_layout_get_line_count(p->Layout);
}

SKM_API int skm_paragrafo_linha(const SkmParagrafo* p, int indice, SkmLinha* linha) {
  if (!p || !linha || indice < 0) return 0;
  std::lock_guard trava(TravaTexto());
  PangoLayoutIter* it = pango_layout_get_iter(p->Layout);
  int i = 0;
  bool achou = true;
  while (i < indice && (achou = pango_layout_iter_next_line(it))) ++i;
  if (achou) {
    PangoLayoutLine* l = pango_layout_iter_get_line_readonly(it);
    PangoRectangle logico;
    pango_layout_iter_get_line_extents(it, nullptr, &logico);
    linha->inicio = l->start_index;
    linha->bytes = l->length;
    linha->x = static_cast<float>(logico.x) / PANGO_SCALE;
    linha->topo = static_cast<float>(logico.y) / PANGO_SCALE;
    linha->largura = static_cast<float>(logico.width) / PANGO_SCALE;
    linha->altura = static_cast<float>(logico.height) / PANGO_SCALE;
    linha->linha_base = static_cast<float>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
  }
  pango_layout_iter_free(it);
  return achou ? 1 : 0;
}

SKM_API void skm_paragrafo_desenhar(SkmSuperficie* s, const SkmParagrafo* p, float x, float y) {
  if (!s || !p) return;
  std::lock_guard trava(TravaTexto());
  cairo_save(s->Cr);
  skm::DefinirCor(s->Cr, p->Cor);
  cairo_move_to(s->Cr, x, y);
  pango_cairo_show_layout(s->Cr, p->Layout);
  cairo_new_path(s->Cr);
  cairo_restore(s->Cr);
}

SKM_API int skm_fonte_metricas(const SkmEstiloTexto* e, SkmMetricas* m) {
  if (!e || !m) return 0;
  // Measured on a laid-out line, so the figures are exactly those the layout uses.
  SkmEstiloTexto semLinha = *e;
  semLinha.altura_linha = 0;
  std::lock_guard trava(TravaTexto());
  PangoLayout* layout = NovoLayout("Ag", 2, semLinha, 0);
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  PangoRectangle logico;
  pango_layout_iter_get_line_extents(it, nullptr, &logico);
  const int base = pango_layout_iter_get_baseline(it);
  pango_layout_iter_free(it);
  g_object_unref(layout);
  m->ascendente = std::round(static_cast<float>(base - logico.y) / PANGO_SCALE);
  m->altura = std::round(static_cast<float>(logico.height) / PANGO_SCALE);
  m->descendente = m->altura - m->ascendente;
  return 1;
}

SKM_API int skm_fonte_resolver(const char* familia, char* saida, int tamanho) {
  if (!familia || !saida || tamanho <= 0) return 0;
  std::lock_guard trava(TravaTexto());
  PangoFontDescription* d = pango_font_description_from_string(familia);
  pango_font_description_set_family(d, familia);
  pango_font_description_set_absolute_size(d, 12 * PANGO_SCALE);
  PangoFont* fonte = pango_context_load_font(Contexto(), d);
  pango_font_description_free(d);
  if (!fonte) return 0;
  PangoFontDescription* real = pango_font_describe(fonte);
  const char* nome = pango_font_description_get_family(real);
  std::snprintf(saida, static_cast<size_t>(tamanho), "%s", nome ? nome : "");
  pango_font_description_free(real);
  g_object_unref(fonte);
  return 1;
}

}  // extern "C"

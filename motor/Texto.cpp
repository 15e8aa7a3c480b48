// Text: layout contexts over the bundled fontconfig alias, paragraph layout and font metrics.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <utility>

#include "motor/FontesEmbutidas.h"  // generated: kAliasFontes, the text of the alias file
#include "motor/Interno.h"

// A layout context with a font map of its own. Pango's font maps are not safe to share between
// threads: a thread that lays out text apart from the others (the off-thread animation painter)
// gets a context of its own; everyone else shares one. Each context serialises the use of its
// font map with its own lock, so those threads never wait for each other. Paragraphs keep a
// reference to the context they were laid out in.
struct SkmContextoTexto {
  PangoContext* Contexto = nullptr;
  std::mutex Trava;
  std::atomic<int> Referencias{1};
};

struct SkmParagrafo {
  SkmContextoTexto* Ctx = nullptr;
  PangoLayout* Layout = nullptr;
  uint32_t Cor = 0;
};

namespace {

void SoltarContexto(SkmContextoTexto* c) {
  if (c->Referencias.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  g_object_unref(c->Contexto);
  delete c;
}

// Own fontconfig configuration (the system's plus our alias), loaded once and shared by every
// font map, so that the process's other users of fontconfig are untouched and the metrics do
// not depend on the machine's font settings.
FcConfig* Configuracao() {
  static FcConfig* config = [] {
    FcConfig* c = FcInitLoadConfigAndFonts();
    if (c) FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(kAliasFontes), FcTrue);
    return c;
  }();
  return config;
}

// A new context over a new font map: grey anti-aliasing, slight hinting, whole-pixel metrics.
SkmContextoTexto* NovoContexto() {
  FcConfig* config = Configuracao();
  PangoFontMap* mapa = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (!mapa) mapa = pango_cairo_font_map_new();
  if (!mapa) return nullptr;
  if (config && PANGO_IS_FC_FONT_MAP(mapa)) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(mapa), config);
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(mapa), 96.0);
  PangoContext* ctx = pango_font_map_create_context(mapa);
  g_object_unref(mapa);
  if (!ctx) return nullptr;
  cairo_font_options_t* opcoes = cairo_font_options_create();
  cairo_font_options_set_antialias(opcoes, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(opcoes, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(opcoes, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(ctx, opcoes);
  cairo_font_options_destroy(opcoes);
  pango_context_set_round_glyph_positions(ctx, TRUE);
  auto* c = new (std::nothrow) SkmContextoTexto();
  if (!c) {
    g_object_unref(ctx);
    return nullptr;
  }
  c->Contexto = ctx;
  return c;
}

// The shared context lives as long as the process.
SkmContextoTexto* Compartilhado() {
  static SkmContextoTexto* c = NovoContexto();
  return c;
}

thread_local SkmContextoTexto* tContextoDaThread = nullptr;

// The context the calling thread lays out with.
SkmContextoTexto* ContextoAtual() { return tContextoDaThread ? tContextoDaThread : Compartilhado(); }

PangoFontDescription* Descricao(const SkmEstiloTexto& e) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, e.familia && *e.familia ? e.familia : "Segoe UI");
  pango_font_description_set_absolute_size(d, std::max(1.0f, e.tamanho) * PANGO_SCALE);
  pango_font_description_set_weight(d, static_cast<PangoWeight>(std::clamp(e.peso ? e.peso : 400, 100, 1000)));
  pango_font_description_set_style(d, e.italico ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

PangoLayout* NovoLayout(PangoContext* contexto, const char* texto, int bytes, const SkmEstiloTexto& e, float largura) {
  PangoLayout* layout = pango_layout_new(contexto);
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

SKM_API SkmContextoTexto* skm_contexto_texto_criar(void) { return NovoContexto(); }

SKM_API void skm_contexto_texto_liberar(SkmContextoTexto* c) {
  if (!c) return;
  if (tContextoDaThread == c) tContextoDaThread = nullptr;
  SoltarContexto(c);
}

SKM_API SkmContextoTexto* skm_contexto_texto_usar(SkmContextoTexto* c) { return std::exchange(tContextoDaThread, c); }

SKM_API const SkmContextoTexto* skm_contexto_texto_atual(void) { return ContextoAtual(); }

SKM_API const SkmContextoTexto* skm_paragrafo_contexto(const SkmParagrafo* p) { return p ? p->Ctx : nullptr; }

SKM_API SkmParagrafo* skm_paragrafo_criar(const char* texto, int bytes, const SkmEstiloTexto* e, float largura) {
  if (!e) return nullptr;
  if (texto && bytes < 0) bytes = static_cast<int>(std::strlen(texto));
  // Pango wants valid UTF-8; invalid bytes would be dropped silently, so refuse them instead.
  if (texto && !g_utf8_validate(texto, bytes, nullptr)) return nullptr;
  SkmContextoTexto* ctx = ContextoAtual();
  if (!ctx) return nullptr;
  auto* p = new (std::nothrow) SkmParagrafo();
  if (!p) return nullptr;
  ctx->Referencias.fetch_add(1, std::memory_order_relaxed);
  p->Ctx = ctx;
  std::lock_guard trava(ctx->Trava);
  p->Layout = NovoLayout(ctx->Contexto, texto, bytes, *e, largura);
  p->Cor = e->cor;
  pango_layout_get_line_count(p->Layout);  // lays it out now, under the lock
  return p;
}

SKM_API void skm_paragrafo_liberar(SkmParagrafo* p) {
  if (!p) return;
  SkmContextoTexto* ctx = p->Ctx;
  {
    std::lock_guard trava(ctx->Trava);
    g_object_unref(p->Layout);
    delete p;
  }
  SoltarContexto(ctx);
}

SKM_API float skm_paragrafo_largura(const SkmParagrafo* p) {
  if (!p) return 0;
  std::lock_guard trava(p->Ctx->Trava);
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
  std::lock_guard trava(p->Ctx->Trava);
  PangoRectangle logico;
  pango_layout_get_extents(p->Layout, nullptr, &logico);
  return static_cast<float>(logico.height) / PANGO_SCALE;
}

SKM_API int skm_paragrafo_linhas(const SkmParagrafo* p) {
  if (!p) return 0;
  std::lock_guard trava(p->Ctx->Trava);
  return pango_layout_get_line_count(p->Layout);
}

SKM_API int skm_paragrafo_linha(const SkmParagrafo* p, int indice, SkmLinha* linha) {
  if (!p || !linha || indice < 0) return 0;
  std::lock_guard trava(p->Ctx->Trava);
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
  std::lock_guard trava(p->Ctx->Trava);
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
  SkmContextoTexto* ctx = ContextoAtual();
  if (!ctx) return 0;
  std::lock_guard trava(ctx->Trava);
  PangoLayout* layout = NovoLayout(ctx->Contexto, "Ag", 2, semLinha, 0);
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
  SkmContextoTexto* ctx = ContextoAtual();
  if (!ctx) return 0;
  std::lock_guard trava(ctx->Trava);
  PangoFontDescription* d = pango_font_description_from_string(familia);
  pango_font_description_set_family(d, familia);
  pango_font_description_set_absolute_size(d, 12 * PANGO_SCALE);
  PangoFont* fonte = pango_context_load_font(ctx->Contexto, d);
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

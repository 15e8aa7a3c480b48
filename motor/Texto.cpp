// Text: layout contexts over the engine's own font configuration, paragraph layout and font metrics.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <list>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "motor/Fontes.h"
#include "motor/Interno.h"

struct SkmParagrafo;

// A layout context with a font map of its own. Pango's font maps are not safe to share between
// threads: a thread that lays out text apart from the others (the off-thread animation painter)
// gets a context of its own; everyone else shares one. Each context serialises the use of its
// font map with its own lock, so those threads never wait for each other. Paragraphs keep a
// reference to the context they were laid out in.
//
// A context also remembers the last layouts it made. A layout never changes once made, and the
// font set-up of a context never changes while it lives, so the same text in the same style and
// width always lays out the same way. Lists repaint the same few labels on every scroll step and
// measure each label before they draw it: they get the layout they had instead of a new one.
struct SkmContextoTexto {
  PangoContext* Contexto = nullptr;
  std::mutex Trava;
  std::atomic<int> Referencias{1};

  // Guarded by Trava. The list runs from the most to the least recently asked for; the index
  // points into it, its keys viewing the strings the list's nodes keep.
  struct TGuardado {
    std::string Chave;
    SkmParagrafo* Paragrafo;
  };
  std::list<TGuardado> Recentes;
  std::unordered_map<std::string_view, std::list<TGuardado>::iterator> Indice;
  std::unordered_map<std::string, SkmMetricas> Metricas;
  std::string Chave;  // scratch for building a key without allocating each time
};

struct SkmParagrafo {
  SkmContextoTexto* Ctx = nullptr;
  PangoLayout* Layout = nullptr;
  uint32_t Cor = 0;
  int Donos = 1;  // the callers holding it, plus the context's list when it keeps it; under Ctx->Trava
};

namespace {

void SoltarContexto(SkmContextoTexto* AC) {
  if (AC->Referencias.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  g_object_unref(AC->Contexto);
  delete AC;
}

// A new context over a new font map: grey anti-aliasing, slight hinting, whole-pixel metrics.
SkmContextoTexto* NovoContexto() {
  FcConfig* config = skm::ConfiguracaoDeFontes();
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

// Layouts a context keeps: a full window's labels several times over.
constexpr std::size_t kLayoutsGuardados = 256;
// Longer texts (a log, a document) are laid out each time rather than kept.
constexpr int kMaiorTextoGuardado = 1024;
// Metrics of distinct fonts a context keeps before it starts over.
constexpr std::size_t kMetricasGuardadas = 64;

template <typename T>
void Acrescentar(std::string& AChave, const T& AValor) {
  AChave.append(reinterpret_cast<const char*>(&AValor), sizeof AValor);
}

// Into `chave`, everything a layout depends on. The family is NUL-terminated and the text comes
// last, so two different styles or texts never give the same key.
void MontarChave(std::string& AChave, const SkmEstiloTexto& AE, float ALargura, std::string_view ATexto) {
  AChave.clear();
  Acrescentar(AChave, AE.tamanho);
  Acrescentar(AChave, AE.peso);
  Acrescentar(AChave, AE.italico);
  Acrescentar(AChave, AE.sublinhado);
  Acrescentar(AChave, AE.riscado);
  Acrescentar(AChave, AE.cor);
  Acrescentar(AChave, AE.alinhamento);
  Acrescentar(AChave, AE.altura_linha);
  Acrescentar(AChave, ALargura);
  AChave.append(AE.familia ? AE.familia : "");
  AChave.push_back('\0');
  AChave.append(ATexto);
}

// Drops one holder of a paragraph, under its context's lock, and frees it when that was the
// last; true then. The reference it had on its context is the caller's to drop.
bool Soltar(SkmParagrafo* AP) {
  if (--AP->Donos > 0) return false;
  g_object_unref(AP->Layout);
  delete AP;
  return true;
}

// Keeps the paragraph just made under the key in ctx->Chave, and lets the least recently asked
// for go when there are too many. Under the context's lock.
void Guardar(SkmContextoTexto* ACtx, SkmParagrafo* AP) {
  try {
    ACtx->Recentes.push_front({ACtx->Chave, AP});
    try {
      ACtx->Indice.emplace(ACtx->Recentes.front().Chave, ACtx->Recentes.begin());
    } catch (...) {
      ACtx->Recentes.pop_front();
      throw;
    }
  } catch (const std::bad_alloc&) {
    return;  // not kept: it is laid out again when asked for next time
  }
  ++AP->Donos;
  if (ACtx->Recentes.size() <= kLayoutsGuardados) return;
  SkmParagrafo* velho = ACtx->Recentes.back().Paragrafo;
  ACtx->Indice.erase(ACtx->Recentes.back().Chave);
  ACtx->Recentes.pop_back();
  if (!Soltar(velho)) return;
  // Never the context's last reference: the paragraph just made holds one too.
  ACtx->Referencias.fetch_sub(1, std::memory_order_acq_rel);
}

PangoFontDescription* Descricao(const SkmEstiloTexto& AE) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, AE.familia && *AE.familia ? AE.familia : "Segoe UI");
  pango_font_description_set_absolute_size(d, std::max(1.0f, AE.tamanho) * PANGO_SCALE);
  pango_font_description_set_weight(d, static_cast<PangoWeight>(std::clamp(AE.peso ? AE.peso : 400, 100, 1000)));
  pango_font_description_set_style(d, AE.italico ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

PangoLayout* NovoLayout(PangoContext* AContexto, const char* ATexto, int ABytes, const SkmEstiloTexto& AE,
                        float ALargura) {
  PangoLayout* layout = pango_layout_new(AContexto);
  PangoFontDescription* d = Descricao(AE);
  pango_layout_set_font_description(layout, d);
  pango_font_description_free(d);
  PangoAttrList* atributos = pango_attr_list_new();
  if (AE.sublinhado) pango_attr_list_insert(atributos, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (AE.riscado) pango_attr_list_insert(atributos, pango_attr_strikethrough_new(TRUE));
  if (AE.altura_linha > 0)
    pango_attr_list_insert(atributos,
                           pango_attr_line_height_new_absolute(static_cast<int>(AE.altura_linha * PANGO_SCALE)));
  pango_layout_set_attributes(layout, atributos);
  pango_attr_list_unref(atributos);
  pango_layout_set_alignment(layout, AE.alinhamento == SKM_ALINHA_CENTRO    ? PANGO_ALIGN_CENTER
                                     : AE.alinhamento == SKM_ALINHA_DIREITA ? PANGO_ALIGN_RIGHT
                                                                            : PANGO_ALIGN_LEFT);
  if (ALargura > 0) {
    pango_layout_set_width(layout, static_cast<int>(ALargura * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_text(layout, ATexto ? ATexto : "", ATexto ? ABytes : 0);
  return layout;
}

}  // namespace

extern "C" {

SKM_API SkmContextoTexto* skm_contexto_texto_criar(void) { return NovoContexto(); }

SKM_API void skm_contexto_texto_liberar(SkmContextoTexto* AC) {
  if (!AC) return;
  if (tContextoDaThread == AC) tContextoDaThread = nullptr;
  // The layouts it keeps hold references to it: let them go, or it would never be freed. Those
  // a caller still holds stay, and keep it alive until they are freed.
  int soltos = 0;
  {
    std::lock_guard trava(AC->Trava);
    for (auto& g : AC->Recentes)
      if (Soltar(g.Paragrafo)) ++soltos;
    AC->Indice.clear();
    AC->Recentes.clear();
  }
  // The caller's own reference keeps it alive until the last line.
  AC->Referencias.fetch_sub(soltos, std::memory_order_acq_rel);
  SoltarContexto(AC);
}

SKM_API SkmContextoTexto* skm_contexto_texto_usar(SkmContextoTexto* AC) { return std::exchange(tContextoDaThread, AC); }

SKM_API const SkmContextoTexto* skm_contexto_texto_atual(void) { return ContextoAtual(); }

SKM_API const SkmContextoTexto* skm_paragrafo_contexto(const SkmParagrafo* AP) { return AP ? AP->Ctx : nullptr; }

SKM_API SkmParagrafo* skm_paragrafo_criar(const char* ATexto, int ABytes, const SkmEstiloTexto* AE, float ALargura) {
  if (!AE) return nullptr;
  if (!ATexto) ABytes = 0;
  if (ATexto && ABytes < 0) ABytes = static_cast<int>(std::strlen(ATexto));
  // Pango wants valid UTF-8; invalid bytes would be dropped silently, so refuse them instead.
  if (ATexto && !g_utf8_validate(ATexto, ABytes, nullptr)) return nullptr;
  if (!(ALargura > 0)) ALargura = 0;
  SkmContextoTexto* ctx = ContextoAtual();
  if (!ctx) return nullptr;
  std::lock_guard trava(ctx->Trava);
  const bool guardar = ABytes <= kMaiorTextoGuardado;
  if (guardar) {
    MontarChave(ctx->Chave, *AE, ALargura, std::string_view(ATexto ? ATexto : "", static_cast<std::size_t>(ABytes)));
    if (auto achado = ctx->Indice.find(ctx->Chave); achado != ctx->Indice.end()) {
      ctx->Recentes.splice(ctx->Recentes.begin(), ctx->Recentes, achado->second);
      SkmParagrafo* p = achado->second->Paragrafo;
      ++p->Donos;
      return p;
    }
  }
  auto* p = new (std::nothrow) SkmParagrafo();
  if (!p) return nullptr;
  ctx->Referencias.fetch_add(1, std::memory_order_relaxed);
  p->Ctx = ctx;
  p->Layout = NovoLayout(ctx->Contexto, ATexto, ABytes, *AE, ALargura);
  p->Cor = AE->cor;
  pango_layout_get_line_count(p->Layout);  // lays it out now, under the lock
  if (guardar) Guardar(ctx, p);
  return p;
}

SKM_API void skm_paragrafo_liberar(SkmParagrafo* AP) {
  if (!AP) return;
  SkmContextoTexto* ctx = AP->Ctx;
  {
    std::lock_guard trava(ctx->Trava);
    if (!Soltar(AP)) return;
  }
  SoltarContexto(ctx);
}

SKM_API float skm_paragrafo_largura(const SkmParagrafo* AP) {
  if (!AP) return 0;
  std::lock_guard trava(AP->Ctx->Trava);
  float maior = 0;
  for (GSList* l = pango_layout_get_lines_readonly(AP->Layout); l; l = l->next) {
    PangoRectangle logico;
    pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(l->data), nullptr, &logico);
    maior = std::max(maior, static_cast<float>(logico.width) / PANGO_SCALE);
  }
  return maior;
}

SKM_API float skm_paragrafo_altura(const SkmParagrafo* AP) {
  if (!AP) return 0;
  std::lock_guard trava(AP->Ctx->Trava);
  PangoRectangle logico;
  pango_layout_get_extents(AP->Layout, nullptr, &logico);
  return static_cast<float>(logico.height) / PANGO_SCALE;
}

SKM_API int skm_paragrafo_linhas(const SkmParagrafo* AP) {
  if (!AP) return 0;
  std::lock_guard trava(AP->Ctx->Trava);
  return pango_layout_get_line_count(AP->Layout);
}

SKM_API int skm_paragrafo_linha(const SkmParagrafo* AP, int AIndice, SkmLinha* ALinha) {
  if (!AP || !ALinha || AIndice < 0) return 0;
  std::lock_guard trava(AP->Ctx->Trava);
  PangoLayoutIter* it = pango_layout_get_iter(AP->Layout);
  int i = 0;
  bool achou = true;
  while (i < AIndice && (achou = pango_layout_iter_next_line(it))) ++i;
  if (achou) {
    PangoLayoutLine* l = pango_layout_iter_get_line_readonly(it);
    PangoRectangle logico;
    pango_layout_iter_get_line_extents(it, nullptr, &logico);
    ALinha->inicio = l->start_index;
    ALinha->bytes = l->length;
    ALinha->x = static_cast<float>(logico.x) / PANGO_SCALE;
    ALinha->topo = static_cast<float>(logico.y) / PANGO_SCALE;
    ALinha->largura = static_cast<float>(logico.width) / PANGO_SCALE;
    ALinha->altura = static_cast<float>(logico.height) / PANGO_SCALE;
    ALinha->linha_base = static_cast<float>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
  }
  pango_layout_iter_free(it);
  return achou ? 1 : 0;
}

SKM_API void skm_paragrafo_desenhar(SkmSuperficie* AS, const SkmParagrafo* AP, float AX, float AY) {
  if (!AS || !AP) return;
  std::lock_guard trava(AP->Ctx->Trava);
  cairo_save(AS->Cr);
  skm::DefinirCor(AS->Cr, AP->Cor);
  cairo_move_to(AS->Cr, AX, AY);
  pango_cairo_show_layout(AS->Cr, AP->Layout);
  cairo_new_path(AS->Cr);
  cairo_restore(AS->Cr);
}

SKM_API int skm_fonte_metricas(const SkmEstiloTexto* AE, SkmMetricas* AM) {
  if (!AE || !AM) return 0;
  // Measured on a laid-out line, so the figures are exactly those the layout uses. The colour
  // and the alignment do not move a line: they stay out of the key.
  SkmEstiloTexto semLinha = *AE;
  semLinha.altura_linha = 0;
  semLinha.cor = 0;
  semLinha.alinhamento = SKM_ALINHA_ESQUERDA;
  SkmContextoTexto* ctx = ContextoAtual();
  if (!ctx) return 0;
  std::lock_guard trava(ctx->Trava);
  MontarChave(ctx->Chave, semLinha, 0, {});
  if (auto achado = ctx->Metricas.find(ctx->Chave); achado != ctx->Metricas.end()) {
    *AM = achado->second;
    return 1;
  }
  PangoLayout* layout = NovoLayout(ctx->Contexto, "Ag", 2, semLinha, 0);
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  PangoRectangle logico;
  pango_layout_iter_get_line_extents(it, nullptr, &logico);
  const int base = pango_layout_iter_get_baseline(it);
  pango_layout_iter_free(it);
  g_object_unref(layout);
  AM->ascendente = std::round(static_cast<float>(base - logico.y) / PANGO_SCALE);
  AM->altura = std::round(static_cast<float>(logico.height) / PANGO_SCALE);
  AM->descendente = AM->altura - AM->ascendente;
  try {
    if (ctx->Metricas.size() >= kMetricasGuardadas) ctx->Metricas.clear();
    ctx->Metricas.emplace(ctx->Chave, *AM);
  } catch (const std::bad_alloc&) {
    // not kept: measured again next time
  }
  return 1;
}

SKM_API int skm_fonte_resolver(const char* AFamilia, char* ASaida, int ATamanho) {
  if (!AFamilia || !ASaida || ATamanho <= 0) return 0;
  SkmContextoTexto* ctx = ContextoAtual();
  if (!ctx) return 0;
  std::lock_guard trava(ctx->Trava);
  PangoFontDescription* d = pango_font_description_from_string(AFamilia);
  pango_font_description_set_family(d, AFamilia);
  pango_font_description_set_absolute_size(d, 12 * PANGO_SCALE);
  PangoFont* fonte = pango_context_load_font(ctx->Contexto, d);
  pango_font_description_free(d);
  if (!fonte) return 0;
  PangoFontDescription* real = pango_font_describe(fonte);
  const char* nome = pango_font_description_get_family(real);
  std::snprintf(ASaida, static_cast<size_t>(ATamanho), "%s", nome ? nome : "");
  pango_font_description_free(real);
  g_object_unref(fonte);
  return 1;
}

}  // extern "C"

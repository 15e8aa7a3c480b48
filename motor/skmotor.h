/* The graphics engine of the control library: a small C interface, loaded at run time.
 *
 * Everything is in pixels, y down, angles in degrees (positive = clockwise on screen).
 * Colours are 0xAARRGGBB, not premultiplied. Pixel memory is the caller's: 32-bit
 * premultiplied ARGB in native byte order (0xAARRGGBB per pixel), rows `passo` bytes apart.
 * No object is shared between threads without the caller's own lock, except that text
 * layout serialises its font access internally (per layout context). */
#ifndef SKMOTOR_H
#define SKMOTOR_H

#include <stddef.h>
#include <stdint.h>

#if defined(SKMOTOR_CONSTRUINDO) && defined(_WIN32)
#define SKM_API __declspec(dllexport)
#elif defined(SKMOTOR_CONSTRUINDO)
#define SKM_API __attribute__((visibility("default")))
#else
#define SKM_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Raised whenever a function is added; the binding refuses a library older than itself. */
#define SKM_VERSAO_ABI 5

typedef struct SkmSuperficie SkmSuperficie; /* a raster surface with its canvas state */
typedef struct SkmCaminho SkmCaminho;
typedef struct SkmParagrafo SkmParagrafo;
typedef struct SkmContextoTexto SkmContextoTexto; /* a text layout context with its own font map */
typedef struct SkmSvg SkmSvg;
typedef struct SkmLottie SkmLottie;
typedef struct SkmImagem SkmImagem; /* a decoded picture */

enum { SKM_PONTA_RETA = 0, SKM_PONTA_REDONDA = 1, SKM_PONTA_QUADRADA = 2 };
enum { SKM_JUNCAO_ANGULO = 0, SKM_JUNCAO_REDONDA = 1, SKM_JUNCAO_CHANFRO = 2 };
enum { SKM_ALINHA_ESQUERDA = 0, SKM_ALINHA_CENTRO = 1, SKM_ALINHA_DIREITA = 2 };

#define SKM_MAX_TRACOS 8

/* How a shape is painted. Zero-initialised it is an opaque-black, aliased fill. */
typedef struct SkmPincel {
  uint32_t cor;
  int contorno;    /* 0 fill, 1 stroke */
  int suavizar;    /* anti-aliasing */
  float espessura; /* stroke width */
  int ponta;       /* SKM_PONTA_* */
  int juncao;      /* SKM_JUNCAO_* */
  int n_tracos;    /* dash pattern: on, off, on, off... (0 = solid) */
  float tracos[SKM_MAX_TRACOS];
  float fase_tracos;
  float desfoque; /* Gaussian blur of the coverage mask, standard deviation; 0 = none */
  int degrade;    /* 1: a linear gradient from (gx0, gy0) to (gx1, gy1) replaces cor */
  float gx0, gy0, gx1, gy1;
  uint32_t gcor0, gcor1; /* colours at the two ends, clamped beyond them */
  int par_impar;         /* even-odd fill rule instead of non-zero */
} SkmPincel;

typedef struct SkmEstiloTexto {
  const char* familia; /* font family; "Segoe UI" maps to the bundled alias */
  float tamanho;       /* em size in pixels */
  int peso;            /* 100..900, 400 regular, 700 bold */
  int italico;
  int sublinhado;
  int riscado;
  uint32_t cor;
  int alinhamento;    /* SKM_ALINHA_* */
  float altura_linha; /* > 0: every line is exactly this many pixels high */
} SkmEstiloTexto;

typedef struct SkmLinha {
  int inicio;                                 /* byte offset of the line's first character in the text */
  int bytes;                                  /* bytes of the line, without its break */
  float x, topo, largura, altura, linha_base; /* line box and baseline, paragraph coordinates */
} SkmLinha;

typedef struct SkmMetricas {
  float ascendente, descendente; /* positive, whole pixels */
  float altura;                  /* ascendente + descendente: the line (cell) height */
} SkmMetricas;

SKM_API int skm_versao(void);

/* Surfaces and canvas state. */
SKM_API SkmSuperficie* skm_superficie_criar(void* APixels, int ALargura, int AAltura, int APasso);
SKM_API void skm_superficie_liberar(SkmSuperficie* AS);
SKM_API void skm_salvar(SkmSuperficie* AS);
SKM_API void skm_restaurar(SkmSuperficie* AS);
SKM_API void skm_transladar(SkmSuperficie* AS, float ADx, float ADy);
SKM_API void skm_escalar(SkmSuperficie* AS, float ASx, float ASy);
SKM_API void skm_recortar_retangulo(SkmSuperficie* AS, float AX, float AY, float AW, float AH, int ASuavizar);
SKM_API void skm_excluir_retangulo(SkmSuperficie* AS, float AX, float AY, float AW, float AH);
SKM_API void skm_recortar_caminho(SkmSuperficie* AS, const SkmCaminho* AC, int ASuavizar);
SKM_API void skm_limpar(SkmSuperficie* AS, uint32_t ACor); /* replaces every pixel in the clip */
SKM_API void skm_desenhar_caminho(SkmSuperficie* AS, const SkmCaminho* AC, const SkmPincel* AP);
SKM_API void skm_desenhar_retangulo(SkmSuperficie* AS, float AX, float AY, float AW, float AH, const SkmPincel* AP);
SKM_API void skm_desenhar_rret(SkmSuperficie* AS, float AX, float AY, float AW, float AH, float ARx, float ARy,
                               const SkmPincel* AP);
SKM_API void skm_desenhar_oval(SkmSuperficie* AS, float AX, float AY, float AW, float AH, const SkmPincel* AP);
/* The arc of the circle (cx, cy, raio) from `inicio` sweeping `varredura` degrees, stroked
 * `espessura` wide with round caps in one colour, anti-aliased: the shape of such a path
 * stroked, drawn pixel by pixel (much cheaper for small arcs) when it is at least 2 pixels
 * wide and the canvas is only translated and clipped to rectangles. */
SKM_API void skm_desenhar_arco(SkmSuperficie* AS, float ACx, float ACy, float ARaio, float AInicio, float AVarredura,
                               float AEspessura, uint32_t ACor);
/* Blends premultiplied pixels with their own alpha times `opacidade` (0..1) at (x, y). */
SKM_API void skm_desenhar_pixels(SkmSuperficie* AS, const void* APixels, int ALargura, int AAltura, int APasso,
                                 float AX, float AY, float AOpacidade);
/* Writes premultiplied pixels as a PNG file; 1 on success. */
SKM_API int skm_png_gravar(const void* APixels, int ALargura, int AAltura, int APasso, const char* ACaminho);

/* Paths. */
SKM_API SkmCaminho* skm_caminho_criar(void);
SKM_API SkmCaminho* skm_caminho_de_svg(const char* ADados); /* NULL when the string is not a path */
SKM_API void skm_caminho_liberar(SkmCaminho* AC);
SKM_API void skm_caminho_mover(SkmCaminho* AC, float AX, float AY);
SKM_API void skm_caminho_linha(SkmCaminho* AC, float AX, float AY);
SKM_API void skm_caminho_quadratica(SkmCaminho* AC, float AX1, float AY1, float AX, float AY);
SKM_API void skm_caminho_cubica(SkmCaminho* AC, float AX1, float AY1, float AX2, float AY2, float AX, float AY);
SKM_API void skm_caminho_fechar(SkmCaminho* AC);
/* Arc of the circle (cx, cy, raio) from `inicio` sweeping `varredura` degrees; it starts a new
 * contour when `novo_contorno`, else it is joined to the current point by a line. */
SKM_API void skm_caminho_arco(SkmCaminho* AC, float ACx, float ACy, float ARaio, float AInicio, float AVarredura,
                              int ANovoContorno);
SKM_API void skm_caminho_oval(SkmCaminho* AC, float AX, float AY, float AW, float AH);
SKM_API void skm_caminho_rret(SkmCaminho* AC, float AX, float AY, float AW, float AH, float ARx, float ARy);
/* Bounds of the control points as x, y, w, h; 0 when the path is empty. */
SKM_API int skm_caminho_limites(const SkmCaminho* AC, float ALimites[4]);

/* Text layout contexts. Every thread lays out text in one shared context unless it chose one
 * of its own: a thread that must never wait for the others' text (or share font state with
 * them) makes a context, uses it, and frees it when done. `usar` applies to the calling
 * thread only and returns the context it used before (NULL: the shared one). A paragraph keeps
 * the context it was laid out in alive. */
SKM_API SkmContextoTexto* skm_contexto_texto_criar(void);
SKM_API void skm_contexto_texto_liberar(SkmContextoTexto* AC);
SKM_API SkmContextoTexto* skm_contexto_texto_usar(SkmContextoTexto* AC);
/* Identity of the calling thread's context, and of the one a paragraph was laid out in. */
SKM_API const SkmContextoTexto* skm_contexto_texto_atual(void);
SKM_API const SkmContextoTexto* skm_paragrafo_contexto(const SkmParagrafo* AP);

/* Text. The layout wraps at `largura` (<= 0: no wrapping); `bytes` < 0 means NUL-terminated. */
SKM_API SkmParagrafo* skm_paragrafo_criar(const char* ATexto, int ABytes, const SkmEstiloTexto* AE, float ALargura);
SKM_API void skm_paragrafo_liberar(SkmParagrafo* AP);
SKM_API float skm_paragrafo_largura(const SkmParagrafo* AP); /* widest line */
SKM_API float skm_paragrafo_altura(const SkmParagrafo* AP);
SKM_API int skm_paragrafo_linhas(const SkmParagrafo* AP);
SKM_API int skm_paragrafo_linha(const SkmParagrafo* AP, int AIndice, SkmLinha* ALinha);
SKM_API void skm_paragrafo_desenhar(SkmSuperficie* AS, const SkmParagrafo* AP, float AX, float AY);
SKM_API int skm_fonte_metricas(const SkmEstiloTexto* AE, SkmMetricas* AM);
/* The family the font system picks for `familia`, into `saida` (NUL-terminated). */
SKM_API int skm_fonte_resolver(const char* AFamilia, char* ASaida, int ATamanho);

/* SVG documents. */
SKM_API SkmSvg* skm_svg_criar(const void* ADados, size_t ABytes);
SKM_API void skm_svg_liberar(SkmSvg* AV);
SKM_API int skm_svg_tamanho(const SkmSvg* AV, float* ALargura, float* AAltura);
SKM_API void skm_svg_desenhar(SkmSuperficie* AS, const SkmSvg* AV, float AX, float AY, float AW, float AH);

/* Lottie animations. The duration is (out point - in point) / frame rate, in seconds. */
SKM_API SkmLottie* skm_lottie_criar(const char* AJson, size_t ABytes);
SKM_API void skm_lottie_liberar(SkmLottie* AL);
SKM_API double skm_lottie_duracao(const SkmLottie* AL);
SKM_API double skm_lottie_taxa(const SkmLottie* AL);
SKM_API int skm_lottie_quadros(const SkmLottie* AL);
SKM_API int skm_lottie_tamanho(const SkmLottie* AL, int* ALargura, int* AAltura);
/* Renders the frame at `tempo` seconds (clamped to the animation) into the rectangle. */
SKM_API void skm_lottie_desenhar(SkmSuperficie* AS, SkmLottie* AL, double ATempo, float AX, float AY, float AW,
                                 float AH);

/* Pictures, in any format the system's image loaders read. A decoded picture is premultiplied
 * ARGB32 with rows packed (passo = 4 * largura); pictures without alpha come out opaque, or
 * transparent where the format names a transparent colour. NULL for data that does not decode. */
SKM_API SkmImagem* skm_imagem_de_bytes(const void* ADados, size_t ABytes);
/* The picture fitted into a square of side `lado` (proportions kept, enlarged when smaller),
 * decoded at that size where the format allows it rather than decoded whole and resampled. */
SKM_API SkmImagem* skm_imagem_miniatura_de_bytes(const void* ADados, size_t ABytes, int ALado);
SKM_API SkmImagem* skm_imagem_de_arquivo(const char* ACaminho);
SKM_API void skm_imagem_liberar(SkmImagem* AI);
SKM_API int skm_imagem_tamanho(const SkmImagem* AI, int* ALargura, int* AAltura);
SKM_API const void* skm_imagem_pixels(const SkmImagem* AI);
/* Resamples premultiplied pixels into a destination of another size with a filter fit for
 * shrinking (area-averaging) and enlarging (bicubic); 1 on success. */
SKM_API int skm_pixels_escalar(const void* AOrigem, int ALargura, int AAltura, int APasso, void* ADestino,
                               int ALarguraDestino, int AAlturaDestino, int APassoDestino);
/* Encodes premultiplied pixels as a PNG with an alpha channel in memory; the buffer is freed
 * with skm_memoria_liberar. 1 on success. */
SKM_API int skm_png_codificar(const void* APixels, int ALargura, int AAltura, int APasso, void** ASaida,
                              size_t* ABytes);
SKM_API void skm_memoria_liberar(void* AP);

#ifdef __cplusplus
}
#endif

#endif

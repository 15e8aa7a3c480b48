// SVG documents where the engine is built without librsvg (the Windows build, for now):
// every document is refused exactly as a damaged one is, so the callers' fallback for a bad
// file applies and nothing is drawn in its place.
#include "motor/Interno.h"

struct SkmSvg {};

extern "C" {

SKM_API SkmSvg* skm_svg_criar(const void* ADados, size_t ABytes) { return nullptr; }

SKM_API void skm_svg_liberar(SkmSvg* AV) { delete AV; }

SKM_API int skm_svg_tamanho(const SkmSvg* AV, float* ALargura, float* AAltura) { return 0; }

SKM_API void skm_svg_desenhar(SkmSuperficie* AS, const SkmSvg* AV, float AX, float AY, float AW, float AH) {}

}  // extern "C"

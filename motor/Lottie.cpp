// Lottie animations through rlottie.
#include <rlottie_capi.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "motor/Interno.h"

struct SkmLottie {
  Lottie_Animation* Animacao = nullptr;
  std::vector<uint32_t> Quadro;  // the last frame rendered, reused while its size holds
  ~SkmLottie() {
    if (Animacao) lottie_animation_destroy(Animacao);
  }
};

namespace {

// rlottie caches parsed documents by key; an empty key disables that, and a unique key per
// object keeps two animations from sharing state across threads.
std::string ChaveUnica() {
  static std::atomic<unsigned> contador{0};
  return "skm-" + std::to_string(contador.fetch_add(1));
}

// Animators draw a dot as an open two-point path a hundredth of a unit long with round caps.
// rlottie's stroker works in 1/64 pixel and drops a segment that rounds to nothing, so at
// small sizes the dot vanished. Such segments are lengthened to a quarter unit (a few
// hundredths of a pixel at the sizes we show) before the document is handed over; the caller's
// document is not touched.
constexpr double kSegmentoMinimo = 0.25;

bool AlongarPontos(nlohmann::ordered_json& ANo) {
  bool mudou = false;
  if (ANo.is_object()) {
    auto ty = ANo.find("ty");
    if (ty != ANo.end() && *ty == "sh") {
      auto ks = ANo.find("ks");
      if (ks != ANo.end() && ks->is_object() && ks->value("a", 0) == 0) {
        auto k = ks->find("k");
        if (k != ks->end() && k->is_object() && !k->value("c", false)) {
          auto v = k->find("v");
          if (v != k->end() && v->is_array() && v->size() == 2 && (*v)[0].is_array() && (*v)[1].is_array() &&
              (*v)[0].size() >= 2 && (*v)[1].size() >= 2 && (*v)[0][0].is_number() && (*v)[0][1].is_number() &&
              (*v)[1][0].is_number() && (*v)[1][1].is_number()) {
            const double x0 = (*v)[0][0], y0 = (*v)[0][1], x1 = (*v)[1][0], y1 = (*v)[1][1];
            const double dx = x1 - x0, dy = y1 - y0, d = std::hypot(dx, dy);
            if (d < kSegmentoMinimo) {
              const double ux = d > 0 ? dx / d : 0, uy = d > 0 ? dy / d : 1;
              (*v)[1][0] = x0 + ux * kSegmentoMinimo;
              (*v)[1][1] = y0 + uy * kSegmentoMinimo;
              mudou = true;
            }
          }
        }
      }
    }
    for (auto& [chave, filho] : ANo.items()) mudou |= AlongarPontos(filho);
  } else if (ANo.is_array()) {
    for (auto& filho : ANo) mudou |= AlongarPontos(filho);
  }
  return mudou;
}

// The document as rlottie should get it: the same text unless it has dots to lengthen.
std::string ParaRlottie(const char* AJson, size_t ABytes) {
  std::string texto(AJson, ABytes);
  if (texto.find("\"sh\"") == std::string::npos) return texto;
  // Key order is kept: rlottie reads a shape's type before its other keys.
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(texto, nullptr, false);
  if (doc.is_discarded()) return texto;
  try {
    if (!AlongarPontos(doc)) return texto;
  } catch (const nlohmann::ordered_json::exception&) {
    return texto;  // an odd shape: rlottie gets the document as it came
  }
  return doc.dump();
}

}  // namespace

extern "C" {

SKM_API SkmLottie* skm_lottie_criar(const char* AJson, size_t ABytes) {
  if (!AJson || ABytes == 0) return nullptr;
  const std::string texto = ParaRlottie(AJson, ABytes);  // rlottie wants a terminated string
  Lottie_Animation* a = lottie_animation_from_data(texto.c_str(), ChaveUnica().c_str(), "");
  if (!a) return nullptr;
  auto* l = new (std::nothrow) SkmLottie();
  if (!l) {
    lottie_animation_destroy(a);
    return nullptr;
  }
  l->Animacao = a;
  return l;
}

SKM_API void skm_lottie_liberar(SkmLottie* AL) { delete AL; }

SKM_API double skm_lottie_taxa(const SkmLottie* AL) { return AL ? lottie_animation_get_framerate(AL->Animacao) : 0; }

// rlottie counts op - ip frames; its own duration call reports one frame less than the
// animation lasts, so ours is computed from the frame count.
SKM_API int skm_lottie_quadros(const SkmLottie* AL) {
  return AL ? static_cast<int>(lottie_animation_get_totalframe(AL->Animacao)) : 0;
}

SKM_API double skm_lottie_duracao(const SkmLottie* AL) {
  const double taxa = skm_lottie_taxa(AL);
  return taxa > 0 ? skm_lottie_quadros(AL) / taxa : 0;
}

SKM_API int skm_lottie_tamanho(const SkmLottie* AL, int* ALargura, int* AAltura) {
  if (!AL) return 0;
  size_t w = 0, h = 0;
  lottie_animation_get_size(AL->Animacao, &w, &h);
  if (ALargura) *ALargura = static_cast<int>(w);
  if (AAltura) *AAltura = static_cast<int>(h);
  return 1;
}

SKM_API void skm_lottie_desenhar(SkmSuperficie* AS, SkmLottie* AL, double ATempo, float AX, float AY, float AW,
                                 float AH) {
  if (!AS || !AL) return;
  const int largura = static_cast<int>(std::lround(AW)), altura = static_cast<int>(std::lround(AH));
  if (largura <= 0 || altura <= 0) return;
  // The frame shown at `tempo` is the one that started last: frame n spans [n, n + 1) / rate.
  const int quadros = skm_lottie_quadros(AL);
  const double taxa = skm_lottie_taxa(AL);
  const long n =
      std::clamp(static_cast<long>(std::floor(ATempo * taxa + 1e-9)), 0L, static_cast<long>(std::max(quadros - 1, 0)));
  const double pos = quadros > 1 ? static_cast<double>(n) / (quadros - 1) : 0.0;
  const size_t quadro = lottie_animation_get_frame_at_pos(AL->Animacao, static_cast<float>(pos));
  AL->Quadro.assign(static_cast<size_t>(largura) * altura, 0);
  lottie_animation_render(AL->Animacao, quadro, AL->Quadro.data(), largura, altura, static_cast<size_t>(largura) * 4);
  skm_desenhar_pixels(AS, AL->Quadro.data(), largura, altura, largura * 4, AX, AY, 1.0f);
}

}  // extern "C"

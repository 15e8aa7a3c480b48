// The graphics engine's functions, bound at run time from libskmotor.so (skmotor.dll on Windows).
#pragma once
#include <filesystem>

#include "motor/skmotor.h"

// Every function of the engine's interface, in one list, so the table and its binding cannot
// drift apart.
// clang-format off
#define ORBANTA_FUNCOES_MOTOR(X)                                                                \
  X(versao) X(superficie_criar) X(superficie_liberar) X(salvar) X(restaurar) X(transladar)      \
  X(escalar) X(recortar_retangulo) X(excluir_retangulo) X(recortar_caminho) X(limpar)           \
  X(desenhar_caminho) X(desenhar_retangulo) X(desenhar_rret) X(desenhar_oval) X(desenhar_arco)  \
  X(desenhar_pixels) X(png_gravar) X(caminho_criar) X(caminho_de_svg) X(caminho_liberar)        \
  X(caminho_mover) X(caminho_linha) X(caminho_quadratica) X(caminho_cubica) X(caminho_fechar)   \
  X(caminho_arco) X(caminho_oval) X(caminho_rret) X(caminho_limites) X(paragrafo_criar)         \
  X(paragrafo_liberar) X(paragrafo_largura) X(paragrafo_altura) X(paragrafo_linhas)             \
  X(paragrafo_linha) X(paragrafo_desenhar) X(fonte_metricas) X(fonte_resolver) X(svg_criar)     \
  X(svg_liberar) X(svg_tamanho) X(svg_desenhar) X(lottie_criar) X(lottie_liberar)               \
  X(lottie_duracao) X(lottie_taxa) X(lottie_quadros) X(lottie_tamanho) X(lottie_desenhar)       \
  X(imagem_de_bytes) X(imagem_miniatura_de_bytes) X(imagem_de_arquivo) X(imagem_liberar)        \
  X(imagem_tamanho) X(imagem_pixels) X(pixels_escalar) X(png_codificar) X(memoria_liberar)      \
  X(contexto_texto_criar) X(contexto_texto_liberar) X(contexto_texto_usar)                      \
  X(contexto_texto_atual) X(paragrafo_contexto)
// clang-format on

struct TFuncoesMotor {
#define ORBANTA_CAMPO_MOTOR(n) decltype(&::skm_##n) n = nullptr;
  ORBANTA_FUNCOES_MOTOR(ORBANTA_CAMPO_MOTOR)
#undef ORBANTA_CAMPO_MOTOR
};

// Name of the engine library on this platform.
#ifdef _WIN32
inline constexpr const char* kNomeBibliotecaMotor = "skmotor.dll";
#else
inline constexpr const char* kNomeBibliotecaMotor = "libskmotor.so";
#endif

// The bound table, or nullptr when the engine is unavailable. The first call binds to the
// library by bare name: the start-up has normally loaded it by full path already, and the
// system hands back that copy; otherwise the usual library search applies. A failure is
// silent and final, unless `CarregarMotor` later succeeds.
const TFuncoesMotor* FuncoesMotor();

// Binds to the library at a full path (tests and tools that run without the start-up).
// True when the table is bound, also when it already was.
bool CarregarMotor(const std::filesystem::path& ACaminho);

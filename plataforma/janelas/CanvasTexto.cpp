#include "plataforma/janelas/Canvas.h"

// FIXME: text through the graphics engine once its binding is available.
TTamanho TCanvas::TextExtent(const std::string&) { return {}; }
void TCanvas::TextOut(int, int, const std::string&) {}
void TCanvas::TextRect(const TRetangulo&, const std::string&, std::uint32_t) {}

// Vardeon.Controles.Base: the paint buffer.
#include "controles/base/BufferPintura.h"

#include <algorithm>

#include "controles/desenho/Desenho.h"

TCanvas* TBufferPinturaC::DCPara(int ALargura, int AAltura) {
  if (ALargura <= 0 || AAltura <= 0) return nullptr;
  // The current buffer is reused when it already covers the request, so it never shrinks.
  if (FCanvas && FLargura >= ALargura && FAltura >= AAltura) return FCanvas.get();
  // Example: a 100×50 buffer asked for 80×70 becomes 100×70, with the old 100×50 kept at its
  // top-left.
  int l = std::max(FLargura, ALargura), a = std::max(FAltura, AAltura);
  auto novo = TBitmap32::Criar(l, a, 0xFFFFFFFF);
  if (novo->Vazio()) return nullptr;
  if (FBitmap) {
    novo->Copiar(*FBitmap, FBitmap->Limites(), 0, 0);
    // The old bitmap leaves the registry before the move below destroys it.
    RemoverBufferDireto(FBitmap.get());
  }
  FBitmap = std::move(novo);
  RegistrarBufferDireto(FBitmap.get());
  FCanvas = std::make_unique<TCanvas>(*FBitmap);
  FLargura = l, FAltura = a;
  return FCanvas.get();
}

TBufferPinturaC::~TBufferPinturaC() {
  if (FBitmap) RemoverBufferDireto(FBitmap.get());
}

void TBufferPinturaC::Jogar(TCanvas& ADc, const TRetangulo& AR) {
  if (!FCanvas || AR.Vazio()) return;
  // Source and destination share one position, so AR is in both buffer and dc coordinates.
  FCanvas->CopiarPara(ADc, AR, {AR.Left, AR.Top});
}

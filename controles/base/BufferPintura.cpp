// Vardeon.Controles.Base: the paint buffer.
#include "controles/base/BufferPintura.h"

#include <algorithm>

#include "controles/desenho/Desenho.h"

TCanvas* TBufferPinturaC::DCPara(int largura, int altura) {
  if (largura <= 0 || altura <= 0) return nullptr;
  if (FCanvas && FLargura >= largura && FAltura >= altura) return FCanvas.get();
  int l = std::max(FLargura, largura), a = std::max(FAltura, altura);
  auto novo = TBitmap32::Criar(l, a, 0xFFFFFFFF);
  if (novo->Vazio()) return nullptr;
  if (FBitmap) {
    novo->Copiar(*FBitmap, FBitmap->Limites(), 0, 0);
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

void TBufferPinturaC::Jogar(TCanvas& dc, const TRetangulo& r) {
  if (!FCanvas || r.Vazio()) return;
  FCanvas->CopiarPara(dc, r, {r.Left, r.Top});
}

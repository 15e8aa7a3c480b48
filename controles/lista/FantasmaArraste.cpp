// Vardeon.Controles.FantasmaArraste: the drag ghost.
#include "controles/lista/FantasmaArraste.h"

#include <algorithm>

#include "plataforma/janelas/JanelaNativa.h"
#include "plataforma/janelas/JanelaSobreposta.h"

namespace {
TPonto Centro(const TBitmap32& AB) { return {AB.Largura() / 2, AB.Altura() / 2}; }
}  // namespace

// Delegates to the two-point constructor with the grab point at the picture's centre: a 64×40
// picture is held at (32, 20), and odd sizes round down, so 65×41 is also held at (32, 20).
TFantasmaArrasteC::TFantasmaArrasteC(const TBitmap32& AFigura) : TFantasmaArrasteC(AFigura, Centro(AFigura)) {}

TFantasmaArrasteC::TFantasmaArrasteC(const TBitmap32& AFigura, TPonto APega) : FPega(APega) {
  // The ghost keeps its own copy of the picture. If the copy cannot be made, FBitmap stays empty,
  // no window is made, and Identificador answers 0.
  if (auto copia = TBitmap32::Criar(AFigura.Largura(), AFigura.Altura(), 0); copia && !copia->Vazio()) {
    copia->Copiar(AFigura, AFigura.Limites(), 0, 0);
    FBitmap = std::move(*copia);
  }
  if (!FBitmap.Vazio() && TTela::DisponivelDisplay()) {
    FTranslucido = TTela::ComposicaoAtiva();
    FJanela = TJanelaSobreposta::Criar(true);
    const auto pixels = PixelsParaTela(FBitmap, FTranslucido);
    const TPonto cursor = TTela::PosicaoDoCursor();
    // The window is kept only if it was made, its pixels were built, and the first update placed
    // the grab point under the cursor. Otherwise it is dropped, and the drag goes on without a
    // picture.
    if (FJanela && pixels && FJanela->Atualizar(*pixels, {cursor.X - FPega.X, cursor.Y - FPega.Y})) {
      // Without a compositor, PixelsParaTela leaves the faint pixels unwritten. Cutting the window
      // to the picture's shape keeps those pixels from showing as part of the window.
      if (!FTranslucido) FJanela->RecortarPelaForma(*pixels);
    } else {
      FJanela.reset();
    }
  }
  FTimer.SetInterval(kIntervaloMs);
  FTimer.SetOnTimer([this](TTemporizador*) { Tique(); });
}

TFantasmaArrasteC::~TFantasmaArrasteC() = default;

unsigned long TFantasmaArrasteC::Identificador() const { return FJanela ? FJanela->Identificador() : 0; }

void TFantasmaArrasteC::MoverPara(TPonto ATela) {
  if (!FJanela) return;
  FJanela->MoverPara({ATela.X - FPega.X, ATela.Y - FPega.Y});
  // The window is shown only on a move that finds it off the screen, so the first move both places
  // it and shows it.
  if (!FJanela->NaTela()) FJanela->Mostrar();
}

void TFantasmaArrasteC::Tique() {
  MoverPara(TTela::PosicaoDoCursor());
  if (FJanela) FJanela->ProcessarEventos();
  if (OnTique) OnTique(this);
}

std::unique_ptr<TBitmap32> TFantasmaArrasteC::PixelsParaTela(const TBitmap32& AFigura, bool AComposicao) {
  auto saida = TBitmap32::Criar(AFigura.Largura(), AFigura.Altura(), 0);
  if (!saida || saida->Vazio()) return nullptr;
  for (int y = 0; y < AFigura.Altura(); ++y) {
    const std::uint32_t* de = AFigura.Linha(y);
    std::uint32_t* para = saida->Linha(y);
    for (int x = 0; x < AFigura.Largura(); ++x) {
      const std::uint32_t p = de[x];
      const std::uint32_t a = p >> 24;
      std::uint32_t canais[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
      if (AComposicao) {
        // Premultiplied: scaling every channel alike scales the opacity.
        for (auto& c : canais) c = (c * kAlfa + 127) / 255;
        // With a fully opaque pixel (a = 255) and kAlfa = 200, the alpha becomes (255·200+127)/255
        // = 200. A channel of 255 becomes 200 too, so the colour keeps its ratio to the new
        // opacity.
        para[x] = ((a * kAlfa + 127) / 255) << 24 | canais[0] << 16 | canais[1] << 8 | canais[2];
      } else if (a >= 128) {
        // The premultiplied colour is divided back by the alpha, rounding to nearest. For a = 128
        // and c = 64, this gives (64·255+64)/128 = 128. Pixels with alpha below 128 are never
        // written.
        for (auto& c : canais) c = std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
        para[x] = 0xFF000000u | canais[0] << 16 | canais[1] << 8 | canais[2];
      }
    }
  }
  return saida;
}

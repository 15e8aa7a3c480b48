// Vardeon.Controles.FantasmaArraste: the drag ghost.
#include "controles/lista/FantasmaArraste.h"

#include <algorithm>

#include "plataforma/janelas/JanelaNativa.h"
#include "plataforma/janelas/JanelaSobreposta.h"

namespace {
TPonto Centro(const TBitmap32& b) { return {b.Largura() / 2, b.Altura() / 2}; }
}  // namespace

TFantasmaArrasteC::TFantasmaArrasteC(const TBitmap32& figura) : TFantasmaArrasteC(figura, Centro(figura)) {}

TFantasmaArrasteC::TFantasmaArrasteC(const TBitmap32& figura, TPonto pega) : FPega(pega) {
  if (auto copia = TBitmap32::Criar(figura.Largura(), figura.Altura(), 0); copia && !copia->Vazio()) {
    copia->Copiar(figura, figura.Limites(), 0, 0);
    FBitmap = std::move(*copia);
  }
  if (!FBitmap.Vazio() && TTela::DisponivelDisplay()) {
    FTranslucido = TTela::ComposicaoAtiva();
    FJanela = TJanelaSobreposta::Criar(true);
    const auto pixels = PixelsParaTela(FBitmap, FTranslucido);
    const TPonto cursor = TTela::PosicaoDoCursor();
    if (FJanela && pixels && FJanela->Atualizar(*pixels, {cursor.X - FPega.X, cursor.Y - FPega.Y})) {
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

void TFantasmaArrasteC::MoverPara(TPonto tela) {
  if (!FJanela) return;
  FJanela->MoverPara({tela.X - FPega.X, tela.Y - FPega.Y});
  if (!FJanela->NaTela()) FJanela->Mostrar();
}

void TFantasmaArrasteC::Tique() {
  MoverPara(TTela::PosicaoDoCursor());
  if (FJanela) FJanela->ProcessarEventos();
  if (OnTique) OnTique(this);
}

std::unique_ptr<TBitmap32> TFantasmaArrasteC::PixelsParaTela(const TBitmap32& figura, bool composicao) {
  auto saida = TBitmap32::Criar(figura.Largura(), figura.Altura(), 0);
  if (!saida || saida->Vazio()) return nullptr;
  for (int y = 0; y < figura.Altura(); ++y) {
    const std::uint32_t* de = figura.Linha(y);
    std::uint32_t* para = saida->Linha(y);
    for (int x = 0; x < figura.Largura(); ++x) {
      const std::uint32_t p = de[x];
      const std::uint32_t a = p >> 24;
      std::uint32_t canais[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
      if (composicao) {
        // Premultiplied: scaling every channel alike scales the opacity.
        for (auto& c : canais) c = (c * kAlfa + 127) / 255;
        para[x] = ((a * kAlfa + 127) / 255) << 24 | canais[0] << 16 | canais[1] << 8 | canais[2];
      } else if (a >= 128) {
        for (auto& c : canais) c = std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
        para[x] = 0xFF000000u | canais[0] << 16 | canais[1] << 8 | canais[2];
      }
    }
  }
  return saida;
}

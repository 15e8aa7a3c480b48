/*
 * Implements the canvas drawing operations: each shifts a logical rectangle by the origin into
 * device coordinates, intersects it with the clip and hands the pixels to the bitmap. The clip
 * always stays inside the bitmap: Recortar narrows it, DefinirRecorte replaces it within the
 * bitmap limits, RedefinirRecorte returns to the whole bitmap.
 */
#include "plataforma/janelas/Canvas.h"

TCanvas::TCanvas(TBitmap32& AAlvo) : FAlvo(&AAlvo), FRecorte(AAlvo.Limites()) {}

void TCanvas::Recortar(const TRetangulo& AR) {
  // Intersecting with the current clip only narrows it, so it stays inside the bitmap without
  // another check.
  FRecorte = FRecorte.Intersecao(AR.Deslocado(FOrigem.X, FOrigem.Y));
  FTemRecorte = true;
}

void TCanvas::DefinirRecorte(const TRetangulo& AR) {
  FRecorte = FAlvo->Limites().Intersecao(AR.Deslocado(FOrigem.X, FOrigem.Y));
  FTemRecorte = true;
}

void TCanvas::RedefinirRecorte() {
  FRecorte = FAlvo->Limites();
  FTemRecorte = false;
}

void TCanvas::FillRect(const TRetangulo& AR) {
  // A clear brush makes FillRect draw nothing.
  if (FPincel.Style == bsClear) return;
  Preencher(AR, FPincel.Color);
}

void TCanvas::Preencher(const TRetangulo& AR, TCor ACor) {
  // clNone draws nothing.
  if (ACor == clNone) return;
  FAlvo->Preencher(AR.Deslocado(FOrigem.X, FOrigem.Y).Intersecao(FRecorte), PixelDe(ACor));
}

void TCanvas::CopiarPara(TCanvas& ADestino, const TRetangulo& AR, TPonto AOnde) const {
  // Source rectangle in device coordinates, limited to this canvas's clip; the destination
  // moves with whatever was cut from the top-left.
  TRetangulo origem = AR.Deslocado(FOrigem.X, FOrigem.Y);
  TRetangulo util = origem.Intersecao(FRecorte);
  if (util.Vazio()) return;
  // Destination device point, moved by whatever this canvas's clip cut from the source's top-left.
  TPonto d{AOnde.X + ADestino.FOrigem.X + (util.Left - origem.Left),
           AOnde.Y + ADestino.FOrigem.Y + (util.Top - origem.Top)};
  TRetangulo alvo = TRetangulo::DeTamanho(d.X, d.Y, util.Width(), util.Height()).Intersecao(ADestino.FRecorte);
  if (alvo.Vazio()) return;
  // The source is the clipped destination translated back into this canvas's device coordinates,
  // so both rectangles have the same size.
  TRetangulo fonte = alvo.Deslocado(util.Left - d.X, util.Top - d.Y);
  ADestino.FAlvo->Copiar(*FAlvo, fonte, alvo.Left, alvo.Top);
}

void TCanvas::Misturar(const TBitmap32& AFonte, const TRetangulo& AR, TPonto AOnde, std::uint8_t AAlfa) {
  TRetangulo origem = AR.Intersecao(AFonte.Limites());
  TPonto d{AOnde.X + FOrigem.X + (origem.Left - AR.Left), AOnde.Y + FOrigem.Y + (origem.Top - AR.Top)};
  TRetangulo alvo = TRetangulo::DeTamanho(d.X, d.Y, origem.Width(), origem.Height()).Intersecao(FRecorte);
  for (int y = alvo.Top; y < alvo.Bottom; ++y) {
    const std::uint32_t* s = AFonte.Linha(origem.Top + (y - d.Y)) + origem.Left + (alvo.Left - d.X);
    std::uint32_t* t = FAlvo->Linha(y) + alvo.Left;
    for (int x = 0; x < alvo.Width(); ++x) {
      std::uint32_t p = s[x];
      // The source alpha is scaled by the constant alpha with rounding: 200 at AAlfa 128 gives
      // (25600 + 127) / 255 = 100.
      std::uint32_t a = ((p >> 24) * AAlfa + 127) / 255;
      // Pixels left fully transparent leave the destination untouched.
      if (!a) continue;
      std::uint32_t inv = 255 - a, q = t[x], r2 = 0;
      // Each of the four channels, alpha included, becomes the scaled source plus the destination
      // times (255 − a) / 255, capped at 255: premultiplied source-over.
      for (int k = 0; k < 32; k += 8) {
        std::uint32_t cs = (((p >> k) & 0xFF) * AAlfa + 127) / 255;
        std::uint32_t cd = (q >> k) & 0xFF;
        r2 |= std::min<std::uint32_t>(255, cs + (cd * inv + 127) / 255) << k;
      }
      t[x] = r2;
    }
  }
}

std::uint32_t TCanvas::Pixel(int AX, int AY) const {
  TPonto d{AX + FOrigem.X, AY + FOrigem.Y};
  // A point outside the bitmap answers 0 instead of reading out of range.
  return FAlvo->Limites().Contem(d) ? FAlvo->Pixel(d.X, d.Y) : 0;
}

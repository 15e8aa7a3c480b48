#include "plataforma/janelas/Canvas.h"

TCanvas::TCanvas(TBitmap32& alvo) : FAlvo(&alvo), FRecorte(alvo.Limites()) {}

void TCanvas::Recortar(const TRetangulo& r) {
  FRecorte = FRecorte.Intersecao(r.Deslocado(FOrigem.X, FOrigem.Y));
  FTemRecorte = true;
}

void TCanvas::DefinirRecorte(const TRetangulo& r) {
  FRecorte = FAlvo->Limites().Intersecao(r.Deslocado(FOrigem.X, FOrigem.Y));
  FTemRecorte = true;
}

void TCanvas::RedefinirRecorte() {
  FRecorte = FAlvo->Limites();
  FTemRecorte = false;
}

void TCanvas::FillRect(const TRetangulo& r) {
  if (FPincel.Style == bsClear) return;
  Preencher(r, FPincel.Color);
}

void TCanvas::Preencher(const TRetangulo& r, TCor cor) {
  if (cor == clNone) return;
  FAlvo->Preencher(r.Deslocado(FOrigem.X, FOrigem.Y).Intersecao(FRecorte), PixelDe(cor));
}

void TCanvas::CopiarPara(TCanvas& destino, const TRetangulo& r, TPonto onde) const {
  // Source rectangle in device coordinates, limited to this canvas's clip; the destination
  // moves with whatever was cut from the top-left.
  TRetangulo origem = r.Deslocado(FOrigem.X, FOrigem.Y);
  TRetangulo util = origem.Intersecao(FRecorte);
  if (util.Vazio()) return;
  TPonto d{onde.X + destino.FOrigem.X + (util.Left - origem.Left),
           onde.Y + destino.FOrigem.Y + (util.Top - origem.Top)};
  TRetangulo alvo = TRetangulo::DeTamanho(d.X, d.Y, util.Width(), util.Height()).Intersecao(destino.FRecorte);
  if (alvo.Vazio()) return;
  TRetangulo fonte = alvo.Deslocado(util.Left - d.X, util.Top - d.Y);
  destino.FAlvo->Copiar(*FAlvo, fonte, alvo.Left, alvo.Top);
}

void TCanvas::Misturar(const TBitmap32& fonte, const TRetangulo& r, TPonto onde, std::uint8_t alfa) {
  TRetangulo origem = r.Intersecao(fonte.Limites());
  TPonto d{onde.X + FOrigem.X + (origem.Left - r.Left), onde.Y + FOrigem.Y + (origem.Top - r.Top)};
  TRetangulo alvo = TRetangulo::DeTamanho(d.X, d.Y, origem.Width(), origem.Height()).Intersecao(FRecorte);
  for (int y = alvo.Top; y < alvo.Bottom; ++y) {
    const std::uint32_t* s = fonte.Linha(origem.Top + (y - d.Y)) + origem.Left + (alvo.Left - d.X);
    std::uint32_t* t = FAlvo->Linha(y) + alvo.Left;
    for (int x = 0; x < alvo.Width(); ++x) {
      std::uint32_t p = s[x];
      std::uint32_t a = ((p >> 24) * alfa + 127) / 255;
      if (!a) continue;
      std::uint32_t inv = 255 - a, q = t[x], r2 = 0;
      for (int k = 0; k < 32; k += 8) {
        std::uint32_t cs = (((p >> k) & 0xFF) * alfa + 127) / 255;
        std::uint32_t cd = (q >> k) & 0xFF;
        r2 |= std::min<std::uint32_t>(255, cs + (cd * inv + 127) / 255) << k;
      }
      t[x] = r2;
    }
  }
}

std::uint32_t TCanvas::Pixel(int x, int y) const {
  TPonto d{x + FOrigem.X, y + FOrigem.Y};
  return FAlvo->Limites().Contem(d) ? FAlvo->Pixel(d.X, d.Y) : 0;
}

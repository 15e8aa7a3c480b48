/*
 * Draws and measures text on a TCanvas through the motor engine. The canvas wraps its target
 * bitmap in an engine surface the first time it is needed, and TDesenhoMotor applies the canvas
 * clip and origin around each engine draw. EstiloDoTexto turns the canvas font into an engine text
 * style, which TextExtent, TextOut and TextRect lay out as paragraphs. TextRect can also flatten
 * line breaks, elide with "..." and place the paragraph vertically inside its rectangle.
 */
#include <cmath>

#include "plataforma/janelas/Canvas.h"

// ============================================================================================
// The engine over a canvas
// ============================================================================================
motor::TSuperficie* TCanvas::SuperficieMotor() {
  // Creation is tried only once. After an empty target or a failed Criar, later calls return null
  // without trying again.
  if (!FMotorTentado) {
    FMotorTentado = true;
    if (!FAlvo->Vazio())
      FMotor = motor::TSuperficie::Criar(FAlvo->Pixels(), FAlvo->Largura(), FAlvo->Altura(), FAlvo->Passo());
  }
  return FMotor ? &*FMotor : nullptr;
}

TDesenhoMotor::TDesenhoMotor(TCanvas& AC) {
  TRetangulo r = AC.Recorte();
  if (r.Vazio()) return;
  FS = AC.SuperficieMotor();
  if (!FS) return;
  // Salvar is matched by Restaurar in the destructor, so the clip and translation last only as
  // long as this object.
  FS->Salvar();
  FS->RecortarRetangulo(float(r.Left), float(r.Top), float(r.Width()), float(r.Height()));
  // The clip is set before the translation, so it stays in canvas coordinates, while later drawing
  // coordinates are relative to the canvas origin.
  FS->Transladar(float(AC.Origem().X), float(AC.Origem().Y));
}

TDesenhoMotor::~TDesenhoMotor() {
  if (FS) FS->Restaurar();
}

// ============================================================================================
// Text
// ============================================================================================
namespace {
motor::TArgb ArgbDe(TCor AC) {
  // Alpha is always forced opaque: pure red (R=255, G=B=0) gives 0xFFFF0000.
  return 0xFF000000u | (std::uint32_t(CorR(AC)) << 16) | (std::uint32_t(CorG(AC)) << 8) | CorB(AC);
}

// Height of one line of the style (the cell height).
int AlturaDaLinha(const motor::TEstiloTexto& AE) {
  auto m = motor::MetricasFonte(AE);
  // Gives 0 when the engine has no metrics for the style.
  return m ? int(std::lround(m->altura)) : 0;
}
}  // namespace

motor::TEstiloTexto TCanvas::EstiloDoTexto() const {
  motor::TEstiloTexto e;
  e.Familia = FFonte.Name();
  int h = FFonte.Height();
  // A negative height is the em size itself: -12 gives Tamanho 12.
  if (h < 0) {
    e.Tamanho = float(-h);
  } else if (h > 0) {
    // A positive height is the cell: find the em size that gives that cell.
    motor::TEstiloTexto ref = e;
    ref.Tamanho = 100;
    auto m = motor::MetricasFonte(ref);
    // The cell height at size 100 is scaled to reach h. If a 100 size gives a 120 cell, h=24 gives
    // 24*100/120 = 20. Without metrics, h is used as the size.
    e.Tamanho = m && m->altura > 0 ? float(h) * 100.f / m->altura : float(h);
  } else {
    e.Tamanho = 12;
  }
  // Only bold and normal weights are produced, 700 or 400.
  e.Peso = FFonte.Style() & fsNegrito ? 700 : 400;
  e.Italico = FFonte.Style() & fsItalico;
  e.Sublinhado = FFonte.Style() & fsSublinhado;
  e.Riscado = FFonte.Style() & fsRiscado;
  e.Cor = ArgbDe(FFonte.Color());
  return e;
}

TTamanho TCanvas::TextExtent(const std::string& ATexto) {
  motor::TEstiloTexto e = EstiloDoTexto();
  int altura = AlturaDaLinha(e);
  if (ATexto.empty()) return {0, altura};
  auto p = motor::TParagrafo::Criar(ATexto, e);
  if (!p) return {0, altura};
  // Subtracting 0.01 before ceil stops float noise from adding a pixel: 40.004 gives 40. The
  // height is never less than one line.
  return {int(std::ceil(p->Largura() - 0.01f)), std::max(altura, int(std::lround(p->Altura())))};
}

void TCanvas::TextOut(int AX, int AY, const std::string& ATexto) {
  if (ATexto.empty()) return;
  auto p = motor::TParagrafo::Criar(ATexto, EstiloDoTexto());
  if (!p) return;
  // A solid brush paints the paragraph's box as background before the text is drawn over it.
  if (FPincel.Style == bsSolid)
    Preencher(TRetangulo::DeTamanho(AX, AY, int(std::ceil(p->Largura())), int(std::lround(p->Altura()))),
              FPincel.Color);
  TDesenhoMotor d(*this);
  if (d.Ok()) d.S().DesenharParagrafo(*p, float(AX), float(AY));
}

namespace {
// The longest prefix (whole UTF-8 characters) that fits with "..." after it.
std::string Elidir(const std::string& ATexto, const motor::TEstiloTexto& AE, int ALargura) {
  auto larguraDe = [&](const std::string& AS) {
    auto p = motor::TParagrafo::Criar(AS, AE);
    return p ? p->Largura() : 0.f;
  };
  // Text that already fits is returned unchanged, without "...".
  if (larguraDe(ATexto) <= ALargura) return ATexto;
  std::size_t n = ATexto.size();
  while (n > 0) {
    // Steps back to the start of a whole UTF-8 character by skipping continuation bytes (top bits
    // 10). For "aé" (3 bytes), n goes 3→2→1, and the prefix tried is "a".
    do --n;
    while (n > 0 && (std::uint8_t(ATexto[n]) & 0xC0) == 0x80);
    std::string s = ATexto.substr(0, n) + "...";
    if (larguraDe(s) <= ALargura) return s;
  }
  // Reached when even "..." alone is wider than ALargura; "..." is returned anyway.
  return "...";
}
}  // namespace

void TCanvas::TextRect(const TRetangulo& AR, const std::string& ATexto, std::uint32_t AFlags) {
  if (ATexto.empty() || AR.Vazio()) return;
  motor::TEstiloTexto e = EstiloDoTexto();
  if (AFlags & dtCentro) e.Alinhamento = SKM_ALINHA_CENTRO;
  // Checked after dtCentro, so dtDireita wins when both are set.
  if (AFlags & dtDireita) e.Alinhamento = SKM_ALINHA_DIREITA;
  // dtLinhaUnica overrides dtQuebraPalavras.
  bool quebrar = (AFlags & dtQuebraPalavras) && !(AFlags & dtLinhaUnica);
  std::string linha = ATexto;
  if (!quebrar) {
    // Without wrapping, line breaks become spaces so the text lays out as one line.
    for (auto& ch : linha)
      if (ch == '\n' || ch == '\r') ch = ' ';
    if (AFlags & dtReticencias) linha = Elidir(linha, e, AR.Width());
  }
  // The layout width is the rectangle's, so centre and right alignment and wrapping are relative
  // to it.
  auto p = motor::TParagrafo::Criar(linha, e, float(AR.Width()));
  if (!p) return;
  int altura = int(std::lround(p->Altura()));
  int y = AR.Top;
  if (AFlags & dtCentroVertical)
    y = AR.Top + (AR.Height() - altura) / 2;
  else if (AFlags & dtBase)
    y = AR.Bottom - altura;
  // The guard restores the canvas clip afterwards. Recortar comes before TDesenhoMotor so that the
  // engine surface takes up the narrowed clip.
  TGuardaCanvas guarda(*this);
  Recortar(AR);
  TDesenhoMotor d(*this);
  if (d.Ok()) d.S().DesenharParagrafo(*p, float(AR.Left), float(y));
}

// Vardeon.Desenho: text of the drawing toolbox: fitting with an ellipsis, wrapping to a number of lines, and
// the paragraph path for text the platform's text output cannot handle.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "controles/desenho/Desenho.h"

namespace {

// ---- UTF-8 ----

// Byte offsets where each character starts, plus the end of the text.
std::vector<size_t> Fronteiras(const std::string& AS) {
  // Every byte that is not a continuation byte (10xxxxxx) starts a character, and the text length
  // closes the list. For example, "aé" (bytes 61 C3 A9) gives {0, 1, 3}, so there are always one
  // more offsets than characters.
  std::vector<size_t> r;
  for (size_t i = 0; i < AS.size(); ++i)
    if ((static_cast<unsigned char>(AS[i]) & 0xC0) != 0x80) r.push_back(i);
  r.push_back(AS.size());
  return r;
}

// Decodes UTF-8 code points one by one and hands each to the callback, stopping early once the
// callback returns true. The lead byte's top bits set the length; for example, C3 A9 has n = 2 and
// cp = (0x03 << 6) | 0x29 = 0xE9. A sequence cut short at the end is decoded from the bytes that
// exist, and the loop then ends.
template <typename F>
void PorCaractere(const std::string& AS, F AF) {
  for (size_t i = 0; i < AS.size();) {
    const unsigned char c = static_cast<unsigned char>(AS[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    std::uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < n && i + k < AS.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(AS[i + k]) & 0x3F);
    if (AF(cp)) return;
    i += n;
  }
}

// Strips only trailing spaces, tabs and LFs. Texts reaching the wrap code have already had CR
// turned into LF.
std::string SemBrancosNoFim(std::string AS) {
  while (!AS.empty() && (AS.back() == ' ' || AS.back() == '\t' || AS.back() == '\n')) AS.pop_back();
  return AS;
}

// Trims leading spaces and tabs, then trailing blanks. A text made only of blanks gives an empty
// string.
std::string Aparado(const std::string& AS) {
  const size_t i = AS.find_first_not_of(" \t");
  return i == std::string::npos ? std::string() : SemBrancosNoFim(AS.substr(i));
}

// ---- The paragraph path ----

struct TMetricaGuardada {
  std::string Familia;
  float Tamanho;
  int Peso;
  bool Italico;
  int Altura;
};

// Cell height of a style; laid out once per distinct font.
int AlturaDeCelula(const motor::TEstiloTexto& AE) {
  // A process-wide list searched linearly, growing by one entry per distinct family, size, weight
  // and italic combination. A style whose metrics fail is not stored, so it is asked again on
  // every call and yields 0.
  static std::vector<TMetricaGuardada> guardadas;
  for (const TMetricaGuardada& m : guardadas)
    if (m.Familia == AE.Familia && m.Tamanho == AE.Tamanho && m.Peso == AE.Peso && m.Italico == AE.Italico)
      return m.Altura;
  const auto m = motor::MetricasFonte(AE);
  const int altura = m ? static_cast<int>(std::lround(m->altura)) : 0;
  if (m) guardadas.push_back({AE.Familia, AE.Tamanho, AE.Peso, AE.Italico, altura});
  return altura;
}

// The canvas font as a paragraph style, with a forced strut of one platform line.
motor::TEstiloTexto Estilo(TCanvas& ACanvas, TAlinhamentoTextoC AAlinhamento = taLeftJustify) {
  // Size is kept at least 1 and colour is the font colour at full opacity. The forced line height
  // makes each paragraph line as tall as a platform text line, so both text paths stack lines at
  // the same pitch.
  motor::TEstiloTexto e = ACanvas.EstiloDoTexto();
  e.Tamanho = std::max(1.0f, e.Tamanho);
  e.Cor = CorComAlfa(ACanvas.Font().Color(), 255);
  e.Alinhamento = AAlinhamento == taCenter         ? SKM_ALINHA_CENTRO
                  : AAlinhamento == taRightJustify ? SKM_ALINHA_DIREITA
                                                   : SKM_ALINHA_ESQUERDA;
  e.AlturaLinha = static_cast<float>(AlturaDeCelula(e));
  return e;
}

std::optional<motor::TParagrafo> Paragrafo(TCanvas& ACanvas, const std::string& ATexto, float ALargura,
                                           TAlinhamentoTextoC AAlinhamento = taLeftJustify) {
  return motor::TParagrafo::Criar(ATexto, Estilo(ACanvas, AAlinhamento), ALargura);
}

int LarguraParagrafo(TCanvas& ACanvas, const std::string& ATexto) {
  if (ATexto.empty()) return 0;
  // 100000 is wide enough that the text never wraps. Taking ceil(w − 0.001) keeps float noise such
  // as 12.0004 from rounding up to 13.
  const auto p = Paragrafo(ACanvas, ATexto, 100000);
  return p ? static_cast<int>(std::ceil(p->Largura() - 0.001f)) : 0;
}

// Draws a laid-out paragraph inside r, its left edge at x.
void PintarParagrafo(TCanvas& ACanvas, const motor::TParagrafo& AP, const TRetangulo& AR, double AX,
                     TLayoutTextoC AVertical) {
  // Places the paragraph's top edge at the top of r, centred in r (rounded to whole pixels) or
  // flush with its bottom.
  const double altura = AP.Altura();
  double y = AR.Top;
  if (AVertical == tlCenter)
    y = AR.Top + std::nearbyint((AR.Height() - altura) / 2);
  else if (AVertical == tlBottom)
    y = AR.Bottom - altura;
  // Whole-pixel baselines keep the glyphs as sharp as the platform's own text.
  if (const auto l0 = AP.Linha(0)) {
    // Moves y by the fractional part of the first baseline. For example, y = 10 with baseline 13.4
    // gives base 23.4, so y becomes 9.6 and the baseline lands on 23.
    const double base = y + l0->linha_base;
    y += std::nearbyint(base) - base;
  }
  // The bridge covers r plus 2 pixels, so glyph parts that overhang the box are not clipped away.
  TPonteDesenho d(ACanvas, AR, 2);
  if (!d) return;
  // A solid brush is painted behind each line's own box, not the whole rectangle, as an opaque
  // text background.
  if (ACanvas.Brush().Style == bsSolid) {
    const motor::TPincel fundo = motor::TPincel::Preenchimento(CorComAlfa(ACanvas.Brush().Color, 255), false);
    for (int i = 0; i < AP.Linhas(); ++i)
      if (const auto l = AP.Linha(i))
        d.Tela().DesenharRetangulo(static_cast<float>(AX + l->x), static_cast<float>(y + l->topo), l->largura,
                                   l->altura, fundo);
  }
  d.Tela().DesenharParagrafo(AP, static_cast<float>(AX), static_cast<float>(y));
}

// Turns CR and CRLF into LF, so "a\r\nb\rc" becomes "a\nb\nc". The wrap code then only has to look
// for '\n'.
std::string Normalizado(const std::string& ATexto) {
  std::string r;
  r.reserve(ATexto.size());
  for (size_t i = 0; i < ATexto.size(); ++i) {
    if (ATexto[i] == '\r') {
      r += '\n';
      if (i + 1 < ATexto.size() && ATexto[i + 1] == '\n') ++i;
    } else {
      r += ATexto[i];
    }
  }
  return r;
}

}  // namespace

// ============================================================================================
// Measuring and fitting
// ============================================================================================

bool PrecisaDeComposicao(const std::string& ATexto) {
  bool precisa = false;
  PorCaractere(ATexto, [&](std::uint32_t AC) {
    // The callback returns the flag, so the scan stops at the first character that needs the
    // paragraph path.
    precisa = AC == 0x200D || AC == 0x20E3 || (AC >= 0x2600 && AC <= 0x27BF) || (AC >= 0x2B00 && AC <= 0x2BFF) ||
              AC == 0xFE0F || AC >= 0x10000;  // beyond the basic plane: a surrogate pair in UTF-16
    return precisa;
  });
  return precisa;
}

int LarguraTexto(TCanvas& ACanvas, const std::string& ATexto) {
  if (ATexto.empty()) return 0;
  // Empty text costs nothing on either path.
  return PrecisaDeComposicao(ATexto) ? LarguraParagrafo(ACanvas, ATexto) : ACanvas.TextWidth(ATexto);
}

int AlturaDaLinha(TCanvas& ACanvas) { return AlturaDeCelula(Estilo(ACanvas)); }

std::string ElidirTexto(TCanvas& ACanvas, const std::string& ATexto, int ALargura, bool AForcar) {
  // Empty text and a non-positive width are returned unchanged, without an ellipsis.
  if (ATexto.empty() || ALargura <= 0) return ATexto;
  const bool composta = PrecisaDeComposicao(ATexto);
  const auto medir = [&](const std::string& AS) {
    return composta ? LarguraParagrafo(ACanvas, AS) : ACanvas.TextWidth(AS);
  };
  // AForcar still elides text that fits, which QuebrarEmLinhas uses to mark that more lines
  // follow.
  const int total = medir(ATexto);
  if (!AForcar && total <= ALargura) return ATexto;
  // Characters, not bytes: an emoji is one character and is never split.
  const std::vector<size_t> f = Fronteiras(ATexto);
  const int n = static_cast<int>(f.size()) - 1;
  const auto prefixo = [&](int AK) { return ATexto.substr(0, f[static_cast<size_t>(AK)]); };
  // Guesses the cut from the width ratio; for example, 20 characters, total 200 and width 100 give
  // k = 10. The product is taken in long long so large widths cannot overflow. With total 0 the
  // guess starts at every character.
  int k = total > 0 ? static_cast<int>(static_cast<long long>(n) * ALargura / total) : n;
  k = std::clamp(k, 0, n);
  while (k > 0 && medir(prefixo(k) + "...") > ALargura) --k;
  while (k < n && medir(prefixo(k + 1) + "...") <= ALargura) ++k;
  std::string r = prefixo(k);
  while (!r.empty() && std::string_view(".,;: -/").find(r.back()) != std::string_view::npos) r.pop_back();
  return r + "...";
}

// ============================================================================================
// One line
// ============================================================================================

void DesenharTexto(TCanvas& ACanvas, const std::string& ATexto, const TRetangulo& AR, std::uint32_t AFlags) {
  if (ATexto.empty() || AR.Vazio()) return;
  const std::string t = ElidirTexto(ACanvas, ATexto, AR.Width());
  // The test is made on the original text; eliding only removes characters, so it cannot add one
  // that needs composing.
  if (!PrecisaDeComposicao(ATexto)) {
    ACanvas.TextRect(AR, t, AFlags | dtSemPrefixo | dtLinhaUnica);
    return;
  }
  std::string linha = t;
  // The paragraph path has no single-line flag, so line breaks are flattened to spaces by hand.
  std::replace(linha.begin(), linha.end(), '\n', ' ');
  std::replace(linha.begin(), linha.end(), '\r', ' ');
  const auto p = Paragrafo(ACanvas, linha, 0);
  if (!p) return;
  const int largura = static_cast<int>(std::ceil(p->Largura() - 0.001f));
  double x = AR.Left;
  // Horizontal placement is done here from the flags, because the paragraph is laid out at its
  // natural width.
  if (AFlags & dtDireita)
    x = AR.Right - largura;
  else if (AFlags & dtCentro)
    x = AR.Left + std::nearbyint((AR.Width() - largura) / 2.0);
  const TLayoutTextoC v = AFlags & dtCentroVertical ? tlCenter : AFlags & dtBase ? tlBottom : tlTop;
  PintarParagrafo(ACanvas, *p, AR, x, v);
}

void DesenharTextoCentrado(TCanvas& ACanvas, const std::string& ATexto, const TRetangulo& AR, std::uint32_t AFlags) {
  TRetangulo rr = AR;
  // Pushes the top down by half the space left under one "Ag" line height, so a single line sits
  // centred in AR.
  rr.Top += (AR.Height() - ACanvas.TextHeight("Ag")) / 2;
  DesenharTexto(ACanvas, ATexto, rr, AFlags);
}

// ============================================================================================
// Wrapped text
// ============================================================================================

void QuebrarEmLinhas(TCanvas& ACanvas, const std::string& ATexto, int ALargura, std::string& AResultado, bool& ACortado,
                     TAlinhamentoTextoC AAlinhamento, int AMaximoLinhas) {
  ACortado = false;
  const std::string normal = Normalizado(ATexto);
  AResultado = normal;
  // On the early returns the result is the normalised text, and ACortado stays false.
  if (AMaximoLinhas <= 0 || normal.empty()) return;
  // The width is at least 1, so a zero or negative width still gives a layout, one narrow line
  // after another.
  const auto p = Paragrafo(ACanvas, normal, static_cast<float>(std::max(ALargura, 1)), AAlinhamento);
  if (!p || p->Linhas() <= AMaximoLinhas) return;
  const auto ultima = p->Linha(AMaximoLinhas - 1);
  if (!ultima) return;
  ACortado = true;
  const std::string cabeca = SemBrancosNoFim(normal.substr(0, static_cast<size_t>(ultima->inicio)));
  const std::string resto = normal.substr(static_cast<size_t>(ultima->inicio));
  const size_t lf = resto.find('\n');
  // More text after a line break: the ellipsis says so even if this line fits.
  const std::string linha = ElidirTexto(ACanvas, Aparado(resto.substr(0, lf)), ALargura, lf != std::string::npos);
  AResultado = cabeca.empty() ? linha : cabeca + "\n" + linha;
}

void DesenharTextoQuebrado(TCanvas& ACanvas, const std::string& ATexto, const TRetangulo& AR, int AMaximoLinhas,
                           TLayoutTextoC AAlinhamentoVertical, TAlinhamentoTextoC AAlinhamento) {
  if (ATexto.empty() || AR.Vazio()) return;
  // Without a limit, as many lines as fit in the height are used; for example, height 50 with
  // 16-pixel lines gives 3, and never fewer than 1.
  if (AMaximoLinhas <= 0) {
    const int linha = AlturaDaLinha(ACanvas);
    AMaximoLinhas = std::max(1, linha > 0 ? AR.Height() / linha : 1);
  }
  std::string quebrado;
  bool cortado;
  QuebrarEmLinhas(ACanvas, ATexto, AR.Width(), quebrado, cortado, AAlinhamento, AMaximoLinhas);
  // The cut text is laid out again at the same width, so the painted lines match the ones
  // QuebrarEmLinhas counted.
  const auto p = Paragrafo(ACanvas, quebrado, static_cast<float>(AR.Width()), AAlinhamento);
  if (p) PintarParagrafo(ACanvas, *p, AR, AR.Left, AAlinhamentoVertical);
}

TMedidaTexto MedirTextoQuebrado(TCanvas& ACanvas, const std::string& ATexto, int ALargura, TMedidaTexto& AMedida,
                                int AMaximoLinhas) {
  // The result is written to AMedida and also returned by value. A failed layout resets every
  // field, Cortado included.
  AMedida = {};
  if (ATexto.empty()) return AMedida;
  std::string quebrado;
  QuebrarEmLinhas(ACanvas, ATexto, ALargura, quebrado, AMedida.Cortado, taLeftJustify, AMaximoLinhas);
  const auto p = Paragrafo(ACanvas, quebrado, static_cast<float>(std::max(ALargura, 1)));
  if (!p) return AMedida = {};
  AMedida.Largura = static_cast<int>(std::ceil(p->Largura() - 0.001f));
  AMedida.Altura = static_cast<int>(std::lround(p->Altura()));
  AMedida.Linhas = p->Linhas();
  return AMedida;
}

void LinhasQuebradas(TCanvas& ACanvas, const std::string& ATexto, int ALargura, std::vector<std::string>& ALinhas,
                     int AMaximoLinhas) {
  ALinhas.clear();
  if (ATexto.empty()) return;
  std::string quebrado;
  bool cortado;
  QuebrarEmLinhas(ACanvas, ATexto, ALargura, quebrado, cortado, taLeftJustify, AMaximoLinhas);
  const auto p = Paragrafo(ACanvas, quebrado, static_cast<float>(std::max(ALargura, 1)));
  if (!p) return;
  // Each line is sliced from the wrapped text by its start and byte count, without its trailing
  // blanks.
  for (int i = 0; i < p->Linhas(); ++i)
    if (const auto l = p->Linha(i))
      ALinhas.push_back(
          SemBrancosNoFim(quebrado.substr(static_cast<size_t>(l->inicio), static_cast<size_t>(l->bytes))));
}

TCanvas& CanvasDeMedida() {
  // The bitmap is constructed before the canvas, so as function-local statics it is destroyed
  // after it. The canvas never outlives its pixels.
  static std::unique_ptr<TBitmap32> bitmap = TBitmap32::Criar(4, 4);
  static std::unique_ptr<TCanvas> canvas = std::make_unique<TCanvas>(*bitmap);
  return *canvas;
}

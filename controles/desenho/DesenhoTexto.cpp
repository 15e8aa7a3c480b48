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
std::vector<size_t> Fronteiras(const std::string& s) {
  std::vector<size_t> r;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) r.push_back(i);
  r.push_back(s.size());
  return r;
}

template <typename F>
void PorCaractere(const std::string& s, F f) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    std::uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    if (f(cp)) return;
    i += n;
  }
}

std::string SemBrancosNoFim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.pop_back();
  return s;
}

std::string Aparado(const std::string& s) {
  const size_t i = s.find_first_not_of(" \t");
  return i == std::string::npos ? std::string() : SemBrancosNoFim(s.substr(i));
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
int AlturaDeCelula(const motor::TEstiloTexto& e) {
  static std::vector<TMetricaGuardada> guardadas;
  for (const TMetricaGuardada& m : guardadas)
    if (m.Familia == e.Familia && m.Tamanho == e.Tamanho && m.Peso == e.Peso && m.Italico == e.Italico) return m.Altura;
  const auto m = motor::MetricasFonte(e);
  const int altura = m ? static_cast<int>(std::lround(m->altura)) : 0;
  if (m) guardadas.push_back({e.Familia, e.Tamanho, e.Peso, e.Italico, altura});
  return altura;
}

// The canvas font as a paragraph style, with a forced strut of one platform line.
motor::TEstiloTexto Estilo(TCanvas& canvas, TAlinhamentoTextoC alinhamento = taLeftJustify) {
  motor::TEstiloTexto e = canvas.EstiloDoTexto();
  e.Tamanho = std::max(1.0f, e.Tamanho);
  e.Cor = CorComAlfa(canvas.Font().Color(), 255);
  e.Alinhamento = alinhamento == taCenter         ? SKM_ALINHA_CENTRO
                  : alinhamento == taRightJustify ? SKM_ALINHA_DIREITA
                                                  : SKM_ALINHA_ESQUERDA;
  e.AlturaLinha = static_cast<float>(AlturaDeCelula(e));
  return e;
}

std::optional<motor::TParagrafo> Paragrafo(TCanvas& canvas, const std::string& texto, float largura,
                                           TAlinhamentoTextoC alinhamento = taLeftJustify) {
  return motor::TParagrafo::Criar(texto, Estilo(canvas, alinhamento), largura);
}

int LarguraParagrafo(TCanvas& canvas, const std::string& texto) {
  if (texto.empty()) return 0;
  const auto p = Paragrafo(canvas, texto, 100000);
  return p ? static_cast<int>(std::ceil(p->Largura() - 0.001f)) : 0;
}

// Draws a laid-out paragraph inside r, its left edge at x.
void PintarParagrafo(TCanvas& canvas, const motor::TParagrafo& p, const TRetangulo& r, double x,
                     TLayoutTextoC vertical) {
  const double altura = p.Altura();
  double y = r.Top;
  if (vertical == tlCenter)
    y = r.Top + std::nearbyint((r.Height() - altura) / 2);
  else if (vertical == tlBottom)
    y = r.Bottom - altura;
  // Whole-pixel baselines keep the glyphs as sharp as the platform's own text.
  if (const auto l0 = p.Linha(0)) {
    const double base = y + l0->linha_base;
    y += std::nearbyint(base) - base;
  }
  TPonteDesenho d(canvas, r, 2);
  if (!d) return;
  if (canvas.Brush().Style == bsSolid) {
    const motor::TPincel fundo = motor::TPincel::Preenchimento(CorComAlfa(canvas.Brush().Color, 255), false);
    for (int i = 0; i < p.Linhas(); ++i)
      if (const auto l = p.Linha(i))
        d.Tela().DesenharRetangulo(static_cast<float>(x + l->x), static_cast<float>(y + l->topo), l->largura, l->altura,
                                   fundo);
  }
  d.Tela().DesenharParagrafo(p, static_cast<float>(x), static_cast<float>(y));
}

std::string Normalizado(const std::string& texto) {
  std::string r;
  r.reserve(texto.size());
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r') {
      r += '\n';
      if (i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    } else {
      r += texto[i];
    }
  }
  return r;
}

}  // namespace

// ============================================================================================
// Measuring and fitting
// ============================================================================================

bool PrecisaDeComposicao(const std::string& texto) {
  bool precisa = false;
  PorCaractere(texto, [&](std::uint32_t c) {
    precisa = c == 0x200D || c == 0x20E3 || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) ||
              c == 0xFE0F || c >= 0x10000;  // beyond the basic plane: a surrogate pair in UTF-16
    return precisa;
  });
  return precisa;
}

int LarguraTexto(TCanvas& canvas, const std::string& texto) {
  if (texto.empty()) return 0;
  return PrecisaDeComposicao(texto) ? LarguraParagrafo(canvas, texto) : canvas.TextWidth(texto);
}

int AlturaDaLinha(TCanvas& canvas) { return AlturaDeCelula(Estilo(canvas)); }

std::string ElidirTexto(TCanvas& canvas, const std::string& texto, int largura, bool forcar) {
  if (texto.empty() || largura <= 0) return texto;
  const bool composta = PrecisaDeComposicao(texto);
  const auto medir = [&](const std::string& s) { return composta ? LarguraParagrafo(canvas, s) : canvas.TextWidth(s); };
  const int total = medir(texto);
  if (!forcar && total <= largura) return texto;
  // Characters, not bytes: an emoji is one character and is never split.
  const std::vector<size_t> f = Fronteiras(texto);
  const int n = static_cast<int>(f.size()) - 1;
  const auto prefixo = [&](int k) { return texto.substr(0, f[static_cast<size_t>(k)]); };
  int k = total > 0 ? static_cast<int>(static_cast<long long>(n) * largura / total) : n;
  k = std::clamp(k, 0, n);
  while (k > 0 && medir(prefixo(k) + "...") > largura) --k;
  while (k < n && medir(prefixo(k + 1) + "...") <= largura) ++k;
  std::string r = prefixo(k);
  while (!r.empty() && std::string_view(".,;: -/").find(r.back()) != std::string_view::npos) r.pop_back();
  return r + "...";
}

// ============================================================================================
// One line
// ============================================================================================

void DesenharTexto(TCanvas& canvas, const std::string& texto, const TRetangulo& r, std::uint32_t flags) {
  if (texto.empty() || r.Vazio()) return;
  const std::string t = ElidirTexto(canvas, texto, r.Width());
  if (!PrecisaDeComposicao(texto)) {
    canvas.TextRect(r, t, flags | dtSemPrefixo | dtLinhaUnica);
    return;
  }
  std::string linha = t;
  std::replace(linha.begin(), linha.end(), '\n', ' ');
  std::replace(linha.begin(), linha.end(), '\r', ' ');
  const auto p = Paragrafo(canvas, linha, 0);
  if (!p) return;
  const int largura = static_cast<int>(std::ceil(p->Largura() - 0.001f));
  double x = r.Left;
  if (flags & dtDireita)
    x = r.Right - largura;
  else if (flags & dtCentro)
    x = r.Left + std::nearbyint((r.Width() - largura) / 2.0);
  const TLayoutTextoC v = flags & dtCentroVertical ? tlCenter : flags & dtBase ? tlBottom : tlTop;
  PintarParagrafo(canvas, *p, r, x, v);
}

void DesenharTextoCentrado(TCanvas& canvas, const std::string& texto, const TRetangulo& r, std::uint32_t flags) {
  TRetangulo rr = r;
  rr.Top += (r.Height() - canvas.TextHeight("Ag")) / 2;
  DesenharTexto(canvas, texto, rr, flags);
}

// ============================================================================================
// Wrapped text
// ============================================================================================

void QuebrarEmLinhas(TCanvas& canvas, const std::string& texto, int largura, std::string& resultado, bool& cortado,
                     TAlinhamentoTextoC alinhamento, int maximoLinhas) {
  cortado = false;
  const std::string normal = Normalizado(texto);
  resultado = normal;
  if (maximoLinhas <= 0 || normal.empty()) return;
  const auto p = Paragrafo(canvas, normal, static_cast<float>(std::max(largura, 1)), alinhamento);
  if (!p || p->Linhas() <= maximoLinhas) return;
  const auto ultima = p->Linha(maximoLinhas - 1);
  if (!ultima) return;
  cortado = true;
  const std::string cabeca = SemBrancosNoFim(normal.substr(0, static_cast<size_t>(ultima->inicio)));
  const std::string resto = normal.substr(static_cast<size_t>(ultima->inicio));
  const size_t lf = resto.find('\n');
  // More text after a line break: the ellipsis says so even if this line fits.
  const std::string linha = ElidirTexto(canvas, Aparado(resto.substr(0, lf)), largura, lf != std::string::npos);
  resultado = cabeca.empty() ? linha : cabeca + "\n" + linha;
}

void DesenharTextoQuebrado(TCanvas& canvas, const std::string& texto, const TRetangulo& r, int maximoLinhas,
                           TLayoutTextoC alinhamentoVertical, TAlinhamentoTextoC alinhamento) {
  if (texto.empty() || r.Vazio()) return;
  if (maximoLinhas <= 0) {
    const int linha = AlturaDaLinha(canvas);
    maximoLinhas = std::max(1, linha > 0 ? r.Height() / linha : 1);
  }
  std::string quebrado;
  bool cortado;
  QuebrarEmLinhas(canvas, texto, r.Width(), quebrado, cortado, alinhamento, maximoLinhas);
  const auto p = Paragrafo(canvas, quebrado, static_cast<float>(r.Width()), alinhamento);
  if (p) PintarParagrafo(canvas, *p, r, r.Left, alinhamentoVertical);
}

TMedidaTexto MedirTextoQuebrado(TCanvas& canvas, const std::string& texto, int largura, TMedidaTexto& medida,
                                int maximoLinhas) {
  medida = {};
  if (texto.empty()) return medida;
  std::string quebrado;
  QuebrarEmLinhas(canvas, texto, largura, quebrado, medida.Cortado, taLeftJustify, maximoLinhas);
  const auto p = Paragrafo(canvas, quebrado, static_cast<float>(std::max(largura, 1)));
  if (!p) return medida = {};
  medida.Largura = static_cast<int>(std::ceil(p->Largura() - 0.001f));
  medida.Altura = static_cast<int>(std::lround(p->Altura()));
  medida.Linhas = p->Linhas();
  return medida;
}

void LinhasQuebradas(TCanvas& canvas, const std::string& texto, int largura, std::vector<std::string>& linhas,
                     int maximoLinhas) {
  linhas.clear();
  if (texto.empty()) return;
  std::string quebrado;
  bool cortado;
  QuebrarEmLinhas(canvas, texto, largura, quebrado, cortado, taLeftJustify, maximoLinhas);
  const auto p = Paragrafo(canvas, quebrado, static_cast<float>(std::max(largura, 1)));
  if (!p) return;
  for (int i = 0; i < p->Linhas(); ++i)
    if (const auto l = p->Linha(i))
      linhas.push_back(SemBrancosNoFim(quebrado.substr(static_cast<size_t>(l->inicio), static_cast<size_t>(l->bytes))));
}

TCanvas& CanvasDeMedida() {
  static std::unique_ptr<TBitmap32> bitmap = TBitmap32::Criar(4, 4);
  static std::unique_ptr<TCanvas> canvas = std::make_unique<TCanvas>(*bitmap);
  return *canvas;
}

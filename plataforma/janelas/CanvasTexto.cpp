#include <cmath>

#include "plataforma/janelas/Canvas.h"

// ============================================================================================
// The engine over a canvas
// ============================================================================================
motor::TSuperficie* TCanvas::SuperficieMotor() {
  if (!FMotorTentado) {
    FMotorTentado = true;
    if (!FAlvo->Vazio())
      FMotor = motor::TSuperficie::Criar(FAlvo->Pixels(), FAlvo->Largura(), FAlvo->Altura(), FAlvo->Passo());
  }
  return FMotor ? &*FMotor : nullptr;
}

TDesenhoMotor::TDesenhoMotor(TCanvas& c) {
  TRetangulo r = c.Recorte();
  if (r.Vazio()) return;
  FS = c.SuperficieMotor();
  if (!FS) return;
  FS->Salvar();
  FS->RecortarRetangulo(float(r.Left), float(r.Top), float(r.Width()), float(r.Height()));
  FS->Transladar(float(c.Origem().X), float(c.Origem().Y));
}

TDesenhoMotor::~TDesenhoMotor() {
  if (FS) FS->Restaurar();
}

// ============================================================================================
// Text
// ============================================================================================
namespace {
motor::TArgb ArgbDe(TCor c) {
  return 0xFF000000u | (std::uint32_t(CorR(c)) << 16) | (std::uint32_t(CorG(c)) << 8) | CorB(c);
}

// Height of one line of the style (the cell height).
int AlturaDaLinha(const motor::TEstiloTexto& e) {
  auto m = motor::MetricasFonte(e);
  return m ? int(std::lround(m->altura)) : 0;
}
}  // namespace

motor::TEstiloTexto TCanvas::EstiloDoTexto() const {
  motor::TEstiloTexto e;
  e.Familia = FFonte.Name();
  int h = FFonte.Height();
  if (h < 0) {
    e.Tamanho = float(-h);
  } else if (h > 0) {
    // A positive height is the cell: find the em size that gives that cell.
    motor::TEstiloTexto ref = e;
    ref.Tamanho = 100;
    auto m = motor::MetricasFonte(ref);
    e.Tamanho = m && m->altura > 0 ? float(h) * 100.f / m->altura : float(h);
  } else {
    e.Tamanho = 12;
  }
  e.Peso = FFonte.Style() & fsNegrito ? 700 : 400;
  e.Italico = FFonte.Style() & fsItalico;
  e.Sublinhado = FFonte.Style() & fsSublinhado;
  e.Riscado = FFonte.Style() & fsRiscado;
  e.Cor = ArgbDe(FFonte.Color());
  return e;
}

TTamanho TCanvas::TextExtent(const std::string& texto) {
  motor::TEstiloTexto e = EstiloDoTexto();
  int altura = AlturaDaLinha(e);
  if (texto.empty()) return {0, altura};
  auto p = motor::TParagrafo::Criar(texto, e);
  if (!p) return {0, altura};
  return {int(std::ceil(p->Largura() - 0.01f)), std::max(altura, int(std::lround(p->Altura())))};
}

void TCanvas::TextOut(int x, int y, const std::string& texto) {
  if (texto.empty()) return;
  auto p = motor::TParagrafo::Criar(texto, EstiloDoTexto());
  if (!p) return;
  if (FPincel.Style == bsSolid)
    Preencher(TRetangulo::DeTamanho(x, y, int(std::ceil(p->Largura())), int(std::lround(p->Altura()))), FPincel.Color);
  TDesenhoMotor d(*this);
  if (d.Ok()) d.S().DesenharParagrafo(*p, float(x), float(y));
}

namespace {
// The longest prefix (whole UTF-8 characters) that fits with "..." after it.
std::string Elidir(const std::string& texto, const motor::TEstiloTexto& e, int largura) {
  auto larguraDe = [&](const std::string& s) {
    auto p = motor::TParagrafo::Criar(s, e);
    return p ? p->Largura() : 0.f;
  };
  if (larguraDe(texto) <= largura) return texto;
  std::size_t n = texto.size();
  while (n > 0) {
    do --n;
    while (n > 0 && (std::uint8_t(texto[n]) & 0xC0) == 0x80);
    std::string s = texto.substr(0, n) + "...";
    if (larguraDe(s) <= largura) return s;
  }
  return "...";
}
}  // namespace

void TCanvas::TextRect(const TRetangulo& r, const std::string& texto, std::uint32_t flags) {
  if (texto.empty() || r.Vazio()) return;
  motor::TEstiloTexto e = EstiloDoTexto();
  if (flags & dtCentro) e.Alinhamento = SKM_ALINHA_CENTRO;
  if (flags & dtDireita) e.Alinhamento = SKM_ALINHA_DIREITA;
  bool quebrar = (flags & dtQuebraPalavras) && !(flags & dtLinhaUnica);
  std::string linha = texto;
  if (!quebrar) {
    for (auto& ch : linha)
      if (ch == '\n' || ch == '\r') ch = ' ';
    if (flags & dtReticencias) linha = Elidir(linha, e, r.Width());
  }
  auto p = motor::TParagrafo::Criar(linha, e, float(r.Width()));
  if (!p) return;
  int altura = int(std::lround(p->Altura()));
  int y = r.Top;
  if (flags & dtCentroVertical)
    y = r.Top + (r.Height() - altura) / 2;
  else if (flags & dtBase)
    y = r.Bottom - altura;
  TGuardaCanvas guarda(*this);
  Recortar(r);
  TDesenhoMotor d(*this);
  if (d.Ok()) d.S().DesenharParagrafo(*p, float(r.Left), float(y));
}

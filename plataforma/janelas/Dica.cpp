#include "plataforma/janelas/Dica.h"

#include <algorithm>

#include "plataforma/janelas/Bitmap32.h"
#include "plataforma/janelas/Canvas.h"
#include "plataforma/janelas/JanelaNativa.h"

namespace {
// The usual tooltip look: pale yellow, a grey border, dark text.
constexpr TCor kFundoDica = Rgb(0xFF, 0xFF, 0xE1);
constexpr TCor kBordaDica = Rgb(0x76, 0x76, 0x76);
constexpr TCor kTextoDica = Rgb(0, 0, 0);
constexpr int kFolgaX = 5, kFolgaY = 3;
// Below the pointer's hot spot, clear of the arrow.
constexpr int kAbaixoDoPonteiro = 20;
}  // namespace

TDica::TDica() {
  FTimer.SetEnabled(false);
  FTimer.SetInterval(kAtrasoMs);
  FTimer.SetOnTimer([this](TTemporizador* AT) {
    AT->SetEnabled(false);
    Mostrar();
  });
}

TDica::~TDica() { Ocultar(); }

void TDica::Agendar(const std::string& ATexto) {
  Ocultar();
  FTexto = ATexto;
  if (FTexto.empty() || !TTela::DisponivelDisplay()) return;
  FTimer.SetEnabled(true);
}

void TDica::Ocultar() {
  FTimer.SetEnabled(false);
  if (FJanela && FJanela->NaTela()) FJanela->Ocultar();
  FArea = {};
}

void TDica::Mostrar() {
  if (FTexto.empty()) return;
  // Measured and painted with the platform's canvas, in its default font.
  auto medida = TBitmap32::Criar(1, 1);
  if (!medida) return;
  TCanvas m(*medida);
  const TTamanho t = m.TextExtent(FTexto);
  const int w = t.Largura + 2 * kFolgaX, h = t.Altura + 2 * kFolgaY;
  auto bitmap = TBitmap32::Criar(w, h);
  if (!bitmap || bitmap->Vazio()) return;
  {
    TCanvas c(*bitmap);
    c.Preencher({0, 0, w, h}, kBordaDica);
    c.Preencher({1, 1, w - 1, h - 1}, kFundoDica);
    c.Font().SetColor(kTextoDica);
    c.Brush().Style = bsClear;
    c.TextOut(kFolgaX, kFolgaY, FTexto);
  }
  // Below the pointer, kept inside the work area.
  const TPonto p = TTela::PosicaoDoCursor();
  const TRetangulo tela = TTela::AreaDeTrabalho();
  int x = p.X, y = p.Y + kAbaixoDoPonteiro;
  if (!tela.Vazio()) {
    x = std::clamp(x, tela.Left, std::max(tela.Left, tela.Right - w));
    if (y + h > tela.Bottom) y = p.Y - h - 2;
    y = std::max(y, tela.Top);
  }
  if (!FJanela) FJanela = TJanelaSobreposta::Criar(true);
  if (!FJanela) return;
  if (!FJanela->Atualizar(*bitmap, {x, y})) return;
  FJanela->Mostrar();
  FArea = TRetangulo::DeTamanho(x, y, w, h);
}

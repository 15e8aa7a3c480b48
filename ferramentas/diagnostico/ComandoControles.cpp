// orbanta-diagnostico controles SAIDA.png [--escala F]: every control of the library in its
// states on one sheet, painted offscreen (no display) through the engine the executable
// carries, at scale 1 or rescaled the way a zoomed form is.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Comandos.h"
#include "ComandosGraficos.h"
#include "SecoesControles.h"
#include "controles/animacao/Relogio.h"
#include "controles/base/ControleBase.h"
#include "controles/desenho/Desenho.h"
#include "controles/desenho/Tema.h"
#include "controles/simples/Rotulo.h"
#include "plataforma/motor/FuncoesMotor.h"

namespace {

constexpr int kLargura = 820;
constexpr int kMargem = 16;
constexpr int kAlturaTitulo = 28;

// The sheet, top to bottom. A section adds itself here: title and painting function.
struct TSecaoC {
  const char* Titulo;
  int (*Montar)(TFolhaC&);
};
const TSecaoC kSecoes[] = {
    {"Rótulos", SecaoRotulos},
    {"Card com dados", SecaoCardComDados},
    {"Painéis", SecaoPaineis},
    {"Barra de status", SecaoBarraStatus},
    {"Badges", SecaoBadges},
    {"Progresso, carregando e ícone solto", SecaoOutros},
    {"Botões", SecaoBotoes},
    {"Barras de título", SecaoToolbars},
    {"Ícones soltos", SecaoIconesSoltos},
};

int Uso() {
  std::fputs("uso: orbanta-diagnostico controles SAIDA.png [--escala F]\n", stderr);
  return 2;
}

// The sheet is a still picture: while it is drawn the animated controls' clock stands at zero,
// so the spinners show the phase their section gives them and every drawing is the same.
class TRelogioParado {
public:
  TRelogioParado() { DefinirRelogio(&FZero); }
  ~TRelogioParado() { DefinirRelogio(nullptr); }
  TRelogioParado(const TRelogioParado&) = delete;
  TRelogioParado& operator=(const TRelogioParado&) = delete;

private:
  const TRelogioFalso FZero;
};

bool LerEscala(const std::string& ATexto, double& AEscala) {
  char* fim = nullptr;
  AEscala = std::strtod(ATexto.c_str(), &fim);
  return fim && *fim == '\0' && std::isfinite(AEscala) && AEscala >= 0.25 && AEscala <= 8;
}

void TituloDaSecao(TFormulario& AForm, const char* ATitulo, int AY) {
  auto* t = TComponente::Criar<TRotuloC>(&AForm);
  t->SetBounds(kMargem, AY, kLargura - 2 * kMargem, 22);
  t->SetVariante(trTitulo);
  t->SetCorTexto(Paleta.Acento);
  t->SetTexto(ATitulo);
  t->SetParent(&AForm);
}

}  // namespace

// ============================================================================================
// Sheet helpers shared by the sections
// ============================================================================================
void ForcarEstado(TFolhaC& AF, TControle* AC, TEstadoFolhaC AE) { AF.Estados.emplace_back(AC, AE); }

namespace {
void AplicarEstado(TControle* AC, TEstadoFolhaC AE) {
  const std::intptr_t centro = EmpacotarPonto({AC->Width() / 2, AC->Height() / 2});
  switch (AE) {
    case efNormal:
      break;
    case efHover:
      AC->Perform(mgMouseEntrouControle, 0, 0);
      AC->Perform(mgMouseMove, 0, centro);
      break;
    case efPressionado:
      AC->Perform(mgMouseEntrouControle, 0, 0);
      AC->Perform(mgMouseMove, 0, centro);
      AC->Perform(mgBotaoEsqBaixo, mkEsquerdo, centro);
      break;
    case efDesabilitado:
      AC->SetEnabled(false);
      break;
  }
}
}  // namespace

void LegendaNaFolha(TFolhaC& AF, const std::string& ATexto, TRetangulo AR) {
  auto* l = NaFolha<TRotuloC>(AF, AR);
  l->SetVariante(trAjuda);
  l->SetTexto(ATexto);
}

// ============================================================================================
// Command
// ============================================================================================
int ComandoControles(const std::vector<std::string>& AArgs) {
  if (AArgs.empty() || AArgs.size() == 2 || AArgs.size() > 3) return Uso();
  double escala = 1.0;
  if (AArgs.size() == 3 && (AArgs[1] != "--escala" || !LerEscala(AArgs[2], escala))) return Uso();
  const TFuncoesMotor* motor = PrepararMotorDoComando();
  if (!motor) return 1;

  const TRelogioParado relogio;
  TFormulario form(nullptr);
  form.SetColor(Paleta.SuperficieArea);
  std::vector<std::pair<TControle*, TEstadoFolhaC>> estados;
  int y = kMargem;
  for (const TSecaoC& secao : kSecoes) {
    TituloDaSecao(form, secao.Titulo, y);
    TFolhaC folha{form, y + kAlturaTitulo, kLargura - 2 * kMargem, estados};
    y += kAlturaTitulo + secao.Montar(folha) + kMargem;
  }
  form.SetBounds(0, 0, kLargura, y);

  // The sheet zooms like a form under the screen-scaling component: positions, sizes and each
  // control's own measurements (fonts, radii, gaps) through the scale registry.
  const int milesimos = int(std::lround(escala * 1000));
  if (milesimos != 1000) {
    TRegistroEscalaC registro;
    DefinirFatorNosFilhos(&form, milesimos);
    registro.Armar(escala, 1.0);
    form.ScaleBy(milesimos, 1000);
    registro.Desarmar();
    // The form's own font (which the status bar's segments inherit) zooms too, as the
    // screen-scaling component does for a form.
    form.Font().SetHeight(MulDiv(form.Font().Height(), milesimos, 1000));
    form.SetBounds(0, 0, int(std::lround(kLargura * escala)), int(std::lround(y * escala)));
  }

  form.PintarTudo();
  for (auto& [controle, estado] : estados) AplicarEstado(controle, estado);
  const TBitmap32& b = form.PintarTudo();
  return GravarPngDoComando(*motor, b, AArgs[0]);
}

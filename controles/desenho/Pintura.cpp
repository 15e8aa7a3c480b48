// Vardeon.Controles.Pintura: the controls' shared drawing helpers.
#include "controles/desenho/Pintura.h"

#include <cmath>

#include "plataforma/motor/Motor.h"

namespace VardeonLocal {

void TracarCaminhoF(TCanvas& AC, const char* ADados, TCor ACor, double ACaixa, double AEspessura, double ALado,
                    double AY, double AX) {
  // Empty data, a non-positive size or stroke, or clNone draws nothing; so does data the engine's
  // parser rejects.
  if (!ADados || !*ADados || ALado <= 0 || ACaixa <= 0 || AEspessura <= 0 || ACor == clNone) return;
  auto caminho = motor::TCaminho::DeSvg(ADados);
  if (!caminho) return;
  // The margin is the stroke in pixels plus 2: stroke 2 on a 24-unit box drawn 48 wide gives
  // ceil(4) + 2 = 6.
  const int margem = int(std::ceil(AEspessura * ALado / ACaixa)) + 2;
  const TRetangulo caixaPx{int(std::floor(AX)), int(std::floor(AY)), int(std::ceil(AX + ALado)),
                           int(std::ceil(AY + ALado))};
  TPonteDesenho d(AC, caixaPx, margem);
  if (!d) return;
  motor::TSalvaEstado estado(d.Tela());
  const double k = ALado / ACaixa;
  // Grid point (u, v) lands at (AX + k·u, AY + k·v) and the stroke scales by k too: with k = 48 /
  // 24 = 2, (12, 12) goes to (AX + 24, AY + 24).
  d.Tela().Transladar(float(AX), float(AY));
  d.Tela().Escalar(float(k), float(k));
  d.Tela().DesenharCaminho(*caminho, motor::TPincel::Contorno(CorComAlfa(ACor, 255), float(AEspessura),
                                                              SKM_PONTA_REDONDA, SKM_JUNCAO_REDONDA));
}

void ArcoNoCanvas(TCanvas& AC, TCor ACor, double AEspessura, double AInicio, double AVarredura, double ACx, double ACy,
                  double ARaio) {
  if (ARaio <= 0 || AEspessura <= 0 || ACor == clNone) return;
  const TRetangulo r{int(std::floor(ACx - ARaio)), int(std::floor(ACy - ARaio)), int(std::ceil(ACx + ARaio)),
                     int(std::ceil(ACy + ARaio))};
  // The area is the circle's bounding square, widened by the stroke plus 2.
  TPonteDesenho d(AC, r, int(std::ceil(AEspessura)) + 2);
  if (d) Arco(d.Tela(), ACor, AEspessura, AInicio, AVarredura, ACx, ACy, ARaio);
}

void EscreverTexto(TCanvas& AC, const std::string& ATexto, const TRetangulo& AR, std::uint32_t AFlags) {
  // The brush style is cleared only for this call and restored afterwards, so the caller's fill
  // setting survives.
  const TEstiloPincel estilo = AC.Brush().Style;
  AC.Brush().Style = bsClear;
  DesenharTexto(AC, ATexto, AR, AFlags);
  AC.Brush().Style = estilo;
}

}  // namespace VardeonLocal

// Vardeon.Controles.Pintura: the controls' shared drawing helpers.
#include "controles/desenho/Pintura.h"

#include <cmath>

#include "plataforma/motor/Motor.h"

namespace VardeonLocal {

void TracarCaminhoF(TCanvas& c, const char* dados, TCor cor, double caixa, double espessura, double lado, double y,
                    double x) {
  if (!dados || !*dados || lado <= 0 || caixa <= 0 || espessura <= 0 || cor == clNone) return;
  auto caminho = motor::TCaminho::DeSvg(dados);
  if (!caminho) return;
  const int margem = int(std::ceil(espessura * lado / caixa)) + 2;
  const TRetangulo caixaPx{int(std::floor(x)), int(std::floor(y)), int(std::ceil(x + lado)), int(std::ceil(y + lado))};
  TPonteDesenho d(c, caixaPx, margem);
  if (!d) return;
  motor::TSalvaEstado estado(d.Tela());
  const double k = lado / caixa;
  d.Tela().Transladar(float(x), float(y));
  d.Tela().Escalar(float(k), float(k));
  d.Tela().DesenharCaminho(*caminho, motor::TPincel::Contorno(CorComAlfa(cor, 255), float(espessura), SKM_PONTA_REDONDA,
                                                              SKM_JUNCAO_REDONDA));
}

void ArcoNoCanvas(TCanvas& c, TCor cor, double espessura, double inicio, double varredura, double cx, double cy,
                  double raio) {
  if (raio <= 0 || espessura <= 0 || cor == clNone) return;
  const TRetangulo r{int(std::floor(cx - raio)), int(std::floor(cy - raio)), int(std::ceil(cx + raio)),
                     int(std::ceil(cy + raio))};
  TPonteDesenho d(c, r, int(std::ceil(espessura)) + 2);
  if (d) Arco(d.Tela(), cor, espessura, inicio, varredura, cx, cy, raio);
}

void EscreverTexto(TCanvas& c, const std::string& texto, const TRetangulo& r, std::uint32_t flags) {
  const TEstiloPincel estilo = c.Brush().Style;
  c.Brush().Style = bsClear;
  DesenharTexto(c, texto, r, flags);
  c.Brush().Style = estilo;
}

}  // namespace VardeonLocal

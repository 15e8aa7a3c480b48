// orbanta-diagnostico galeria SAIDA.png: a sheet with every drawing primitive, the text
// functions and the elevation levels, painted offscreen through the engine the executable
// carries, so that a person can see what the drawing code does.
#include <cstdio>
#include <string>

#include "Comandos.h"
#include "ComandosGraficos.h"
#include "controles/desenho/Desenho.h"
#include "controles/desenho/Tema.h"
#include "plataforma/janelas/Canvas.h"
#include "plataforma/motor/FuncoesMotor.h"

namespace {

constexpr int kLargura = 760, kAltura = 500;

void Legenda(TCanvas& c, const std::string& texto, int x, int y, int largura = 120) {
  c.Font().SetHeight(-11);
  c.Font().SetStyle(0);
  c.Font().SetColor(Paleta.TextoMuted);
  DesenharTexto(c, texto, TRetangulo::DeTamanho(x, y, largura, 16), dtEsquerda);
}

void Titulo(TCanvas& c, const std::string& texto, int y) {
  c.Font().SetHeight(-14);
  c.Font().SetStyle(fsNegrito);
  c.Font().SetColor(Paleta.Acento);
  DesenharTexto(c, texto, TRetangulo::DeTamanho(20, y, 700, 22), dtEsquerda);
  FaixaHorizontal(c, 20, kLargura - 20, 1, Paleta.Separador, y + 22);
}

void Formas(TCanvas& c, int y) {
  Titulo(c, "Formas", y);
  y += 34;
  RetanguloArredondado(c, TRetangulo::DeTamanho(20, y, 100, 56), Paleta.RaioCampo(), 2, Paleta.Acento, Paleta.Halo);
  Legenda(c, "arredondado, borda 2", 20, y + 60);
  RetanguloArredondado(c, TRetangulo::DeTamanho(150, y + 18, 20, 10), 50, 0, clNone, Paleta.Sucesso);
  RetanguloArredondado(c, TRetangulo::DeTamanho(180, y + 8, 80, 40), 50, 0, clNone, Paleta.Sucesso);
  Legenda(c, "raio 50: cápsulas", 150, y + 60);
  ContornoArredondado(c, TRetangulo::DeTamanho(280, y, 100, 56), 8, 255, true, 2, Paleta.Alerta);
  Legenda(c, "pontilhado", 280, y + 60);
  ContornoTracejado(c, TRetangulo::DeTamanho(400, y, 100, 56), 8, 255, 2, Paleta.Erro);
  Legenda(c, "tracejado", 400, y + 60);
  Circulo(c, 520, y + 4, Paleta.AcentoPill, 48);
  Legenda(c, "círculo", 520, y + 60, 60);
  {
    TPonteDesenho d(c, TRetangulo::DeTamanho(600, y, 56, 56), 2);
    if (d) {
      Arco(d.Tela(), Rgb(0xE6, 0xEB, 0xF4), 5, 0, 360, 628, y + 28, 22);
      Arco(d.Tela(), Paleta.Acento, 5, -135, 180, 628, y + 28, 22);
    }
  }
  Legenda(c, "arcos", 600, y + 60, 60);
  const TPonto linha[] = {{680, y + 50}, {695, y + 10}, {710, y + 40}, {725, y + 5}, {740, y + 30}};
  Polilinha(c, linha, 5, 3, Paleta.Texto);
  Legenda(c, "polilinha", 680, y + 60, 70);
}

void Caminhos(TCanvas& c, int y) {
  Titulo(c, "Caminhos, marcas e degradês", y);
  y += 34;
  const char* icones[] = {"M12 3v12m-5-5l5 5 5-5M5 20h14", "M6 6l12 12M18 6L6 18", "M12 3a9 9 0 1 0 0.01 0M12 7v5l3 3",
                          "M12 3l8 4.5v9L12 21l-8-4.5v-9zM12 12l8-4.5M12 12v9M12 12L4 7.5"};
  int x = 20;
  for (const char* d : icones) {
    TracarCaminho(c, d, Paleta.Acento, 24, 2, 24, y + 16, x);
    TracarCaminho(c, d, Paleta.Acento, 24, 1.5, 48, y + 4, x + 30);
    x += 90;
  }
  Legenda(c, "ícones de caminho SVG, 24 e 48 px", 20, y + 60, 340);
  MarcaDeCheck(c, TRetangulo::DeTamanho(380, y + 4, 48, 48), Paleta.Sucesso, 4);
  Legenda(c, "marca de check", 370, y + 60);
  RetanguloDegrade(c, TRetangulo::DeTamanho(480, y, 110, 56), 6, Paleta.Acento, Paleta.AcentoClaro,
                   TRetangulo::DeTamanho(480, y + 8, 110, 40));
  Legenda(c, "retângulo degradê", 480, y + 60);
  PreencherRetangulo(c, TRetangulo::DeTamanho(620, y, 120, 56), Paleta.SuperficieAlt);
  DegradeVertical(c, TRetangulo::DeTamanho(620, y, 120, 56), Paleta.Acento, 220, 0);
  Legenda(c, "degradê de opacidade", 620, y + 60);
}

void Textos(TCanvas& c, int y) {
  Titulo(c, "Texto", y);
  y += 34;
  c.Font().SetHeight(-12);
  c.Font().SetStyle(0);
  c.Font().SetColor(Paleta.Texto);
  const TRetangulo curta = TRetangulo::DeTamanho(20, y, 180, 20);
  ContornoArredondado(c, curta.Inflado(2, 2), 3, 255, false, 1, Paleta.Borda);
  DesenharTexto(c, "Conferindo a versão publicada do programa, aguarde", curta, dtCentroVertical);
  Legenda(c, "linha elidida", 20, y + 26);
  const TRetangulo caixa = TRetangulo::DeTamanho(230, y, 260, 54);
  ContornoArredondado(c, caixa.Inflado(2, 2), 3, 255, false, 1, Paleta.Borda);
  DesenharTextoQuebrado(c,
                        "Pacote baixado \xE2\x9C\x85 e conferido \xF0\x9F\x93\xA6; o programa ser\xC3\xA1 reaberto "
                        "\xF0\x9F\x9A\x80 logo depois da troca, sem perder nada do que estava aberto.",
                        caixa, 3, tlTop, taLeftJustify);
  Legenda(c, "quebrado em 3 linhas, com emoji", 230, y + 58, 260);
  c.Font().SetHeight(-16);
  c.Font().SetStyle(fsNegrito);
  c.Font().SetColor(Paleta.Sucesso);
  DesenharTextoCentrado(c, FormatarMoeda(1234.5), TRetangulo::DeTamanho(520, y, 220, 40), dtCentro);
  Legenda(c, "FormatarMoeda(1234.5)", 560, y + 44, 160);
}

void Elevacoes(TCanvas& c, int y) {
  Titulo(c, "Elevação 0 a 4 (motor) e sombra cacheada", y);
  y += 40;
  for (int nivel = 0; nivel <= 4; ++nivel) {
    const TRetangulo card = TRetangulo::DeTamanho(30 + nivel * 120, y, 96, 64);
    DesenharElevacao(c, card, Paleta.RaioPainel(), clBlack, nivel);
    RetanguloArredondado(c, card, Paleta.RaioPainel(), 1, Paleta.Separador, Paleta.Superficie);
    c.Font().SetHeight(-12);
    c.Font().SetStyle(fsNegrito);
    c.Font().SetColor(Paleta.Texto);
    DesenharTexto(c, "nível " + std::to_string(nivel), card, dtCentro | dtCentroVertical);
  }
  const TRetangulo card = TRetangulo::DeTamanho(640, y, 96, 64);
  DesenharSombraCacheada(c, card, Paleta.RaioPainel(), SombraDeElevacao(4, clBlack));
  RetanguloArredondado(c, card, Paleta.RaioPainel(), 1, Paleta.Separador, Paleta.Superficie);
  DesenharTexto(c, "cacheada 4", card, dtCentro | dtCentroVertical);
}

}  // namespace

int ComandoGaleria(const std::vector<std::string>& AArgs) {
  if (AArgs.size() != 1) {
    std::fputs("uso: orbanta-diagnostico galeria SAIDA.png\n", stderr);
    return 2;
  }
  const TFuncoesMotor* motor = PrepararMotorDoComando();
  if (!motor) return 1;
  auto bitmap = TBitmap32::Criar(kLargura, kAltura, PixelDe(Paleta.SuperficieArea));
  if (!bitmap || bitmap->Vazio()) return 1;
  RegistrarBufferDireto(bitmap.get());
  TCanvas c(*bitmap);
  c.Brush().Style = bsClear;
  Formas(c, 16);
  Caminhos(c, 130);
  Textos(c, 244);
  Elevacoes(c, 360);
  RemoverBufferDireto(bitmap.get());
  return GravarPngDoComando(*motor, *bitmap, AArgs[0]);
}

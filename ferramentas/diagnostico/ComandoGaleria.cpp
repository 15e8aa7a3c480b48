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

// Four sections start at y 16, 130, 244 and 360, about 114 px apart. The last one ends near 464
// (360 + 40 + 64), inside the 500 px height.
constexpr int kLargura = 760, kAltura = 500;

// The canvas font is shared and each section changes it, so every helper sets height, style and
// colour itself before drawing rather than relying on what came before.
void Legenda(TCanvas& AC, const std::string& ATexto, int AX, int AY, int ALargura = 120) {
  AC.Font().SetHeight(-11);
  AC.Font().SetStyle(0);
  AC.Font().SetColor(Paleta.TextoMuted);
  DesenharTexto(AC, ATexto, TRetangulo::DeTamanho(AX, AY, ALargura, 16), dtEsquerda);
}

// The title takes 22 px and its separator sits right under it at AY + 22. Callers then add 34 (40
// for elevations) to start their content below the rule.
void Titulo(TCanvas& AC, const std::string& ATexto, int AY) {
  AC.Font().SetHeight(-14);
  AC.Font().SetStyle(fsNegrito);
  AC.Font().SetColor(Paleta.Acento);
  DesenharTexto(AC, ATexto, TRetangulo::DeTamanho(20, AY, 700, 22), dtEsquerda);
  FaixaHorizontal(AC, 20, kLargura - 20, 1, Paleta.Separador, AY + 22);
}

void Formas(TCanvas& AC, int AY) {
  Titulo(AC, "Formas", AY);
  AY += 34;
  RetanguloArredondado(AC, TRetangulo::DeTamanho(20, AY, 100, 56), Paleta.RaioCampo(), 2, Paleta.Acento, Paleta.Halo);
  Legenda(AC, "arredondado, borda 2", 20, AY + 60);
  // The same radius 50 is given to a 20 × 10 and an 80 × 40 rectangle, so the capsule shape shows
  // at two sizes.
  RetanguloArredondado(AC, TRetangulo::DeTamanho(150, AY + 18, 20, 10), 50, 0, clNone, Paleta.Sucesso);
  RetanguloArredondado(AC, TRetangulo::DeTamanho(180, AY + 8, 80, 40), 50, 0, clNone, Paleta.Sucesso);
  Legenda(AC, "raio 50: cápsulas", 150, AY + 60);
  ContornoArredondado(AC, TRetangulo::DeTamanho(280, AY, 100, 56), 8, 255, true, 2, Paleta.Alerta);
  Legenda(AC, "pontilhado", 280, AY + 60);
  ContornoTracejado(AC, TRetangulo::DeTamanho(400, AY, 100, 56), 8, 255, 2, Paleta.Erro);
  Legenda(AC, "tracejado", 400, AY + 60);
  Circulo(AC, 520, AY + 4, Paleta.AcentoPill, 48);
  Legenda(AC, "círculo", 520, AY + 60, 60);
  {
    // The drawing bridge covers only the 56 × 56 box and is closed at the end of this block,
    // before the caption is drawn; nothing is drawn if it fails to open. Centre 628, AY + 28 with
    // radius 22 sits inside that box: a full light track first, then a partial accent arc over it.
    TPonteDesenho d(AC, TRetangulo::DeTamanho(600, AY, 56, 56), 2);
    if (d) {
      Arco(d.Tela(), Rgb(0xE6, 0xEB, 0xF4), 5, 0, 360, 628, AY + 28, 22);
      Arco(d.Tela(), Paleta.Acento, 5, -135, 180, 628, AY + 28, 22);
    }
  }
  Legenda(AC, "arcos", 600, AY + 60, 60);
  // Five points zigzag between x 680 and 740, within the caption's 70 px width.
  const TPonto linha[] = {{680, AY + 50}, {695, AY + 10}, {710, AY + 40}, {725, AY + 5}, {740, AY + 30}};
  Polilinha(AC, linha, 5, 3, Paleta.Texto);
  Legenda(AC, "polilinha", 680, AY + 60, 70);
}

void Caminhos(TCanvas& AC, int AY) {
  Titulo(AC, "Caminhos, marcas e degradês", AY);
  AY += 34;
  const char* icones[] = {"M12 3v12m-5-5l5 5 5-5M5 20h14", "M6 6l12 12M18 6L6 18", "M12 3a9 9 0 1 0 0.01 0M12 7v5l3 3",
                          "M12 3l8 4.5v9L12 21l-8-4.5v-9zM12 12l8-4.5M12 12v9M12 12L4 7.5"};
  int x = 20;
  // Each path is traced twice, at 24 and at 48 px, the second 30 px to the right. x steps by 90,
  // so the four icons end before the check mark at 380.
  for (const char* d : icones) {
    TracarCaminho(AC, d, Paleta.Acento, 24, 2, 24, AY + 16, x);
    TracarCaminho(AC, d, Paleta.Acento, 24, 1.5, 48, AY + 4, x + 30);
    x += 90;
  }
  Legenda(AC, "ícones de caminho SVG, 24 e 48 px", 20, AY + 60, 340);
  MarcaDeCheck(AC, TRetangulo::DeTamanho(380, AY + 4, 48, 48), Paleta.Sucesso, 4);
  Legenda(AC, "marca de check", 370, AY + 60);
  RetanguloDegrade(AC, TRetangulo::DeTamanho(480, AY, 110, 56), 6, Paleta.Acento, Paleta.AcentoClaro,
                   TRetangulo::DeTamanho(480, AY + 8, 110, 40));
  Legenda(AC, "retângulo degradê", 480, AY + 60);
  // The solid fill goes first so the gradient, from opacity 220 down to 0, visibly fades over it.
  PreencherRetangulo(AC, TRetangulo::DeTamanho(620, AY, 120, 56), Paleta.SuperficieAlt);
  DegradeVertical(AC, TRetangulo::DeTamanho(620, AY, 120, 56), Paleta.Acento, 220, 0);
  Legenda(AC, "degradê de opacidade", 620, AY + 60);
}

void Textos(TCanvas& AC, int AY) {
  Titulo(AC, "Texto", AY);
  AY += 34;
  AC.Font().SetHeight(-12);
  AC.Font().SetStyle(0);
  AC.Font().SetColor(Paleta.Texto);
  // At 180 px the sentence cannot fit on one line, which is what shows the elision. The outline is
  // inflated by 2 px so its border does not touch the text.
  const TRetangulo curta = TRetangulo::DeTamanho(20, AY, 180, 20);
  ContornoArredondado(AC, curta.Inflado(2, 2), 3, 255, false, 1, Paleta.Borda);
  DesenharTexto(AC, "Conferindo a versão publicada do programa, aguarde", curta, dtCentroVertical);
  Legenda(AC, "linha elidida", 20, AY + 26);
  const TRetangulo caixa = TRetangulo::DeTamanho(230, AY, 260, 54);
  ContornoArredondado(AC, caixa.Inflado(2, 2), 3, 255, false, 1, Paleta.Borda);
  // The text carries UTF-8 multi-byte sequences and is capped at 3 lines within the 54 px box.
  DesenharTextoQuebrado(AC,
                        "Pacote baixado \xE2\x9C\x85 e conferido \xF0\x9F\x93\xA6; o programa ser\xC3\xA1 reaberto "
                        "\xF0\x9F\x9A\x80 logo depois da troca, sem perder nada do que estava aberto.",
                        caixa, 3, tlTop, taLeftJustify);
  Legenda(AC, "quebrado em 3 linhas, com emoji", 230, AY + 58, 260);
  AC.Font().SetHeight(-16);
  AC.Font().SetStyle(fsNegrito);
  AC.Font().SetColor(Paleta.Sucesso);
  DesenharTextoCentrado(AC, FormatarMoeda(1234.5), TRetangulo::DeTamanho(520, AY, 220, 40), dtCentro);
  Legenda(AC, "FormatarMoeda(1234.5)", 560, AY + 44, 160);
}

void Elevacoes(TCanvas& AC, int AY) {
  Titulo(AC, "Elevação 0 a 4 (motor) e sombra cacheada", AY);
  AY += 40;
  // Cards sit at x 30, 150, …, 510, 120 px apart and 96 wide. The elevation is drawn before the
  // card so only the shadow outside its edge stays visible.
  for (int nivel = 0; nivel <= 4; ++nivel) {
    const TRetangulo card = TRetangulo::DeTamanho(30 + nivel * 120, AY, 96, 64);
    DesenharElevacao(AC, card, Paleta.RaioPainel(), clBlack, nivel);
    RetanguloArredondado(AC, card, Paleta.RaioPainel(), 1, Paleta.Separador, Paleta.Superficie);
    AC.Font().SetHeight(-12);
    AC.Font().SetStyle(fsNegrito);
    AC.Font().SetColor(Paleta.Texto);
    DesenharTexto(AC, "nível " + std::to_string(nivel), card, dtCentro | dtCentroVertical);
  }
  // The cached shadow at level 4 sits beside the engine's level-4 card for comparison.
  const TRetangulo card = TRetangulo::DeTamanho(640, AY, 96, 64);
  DesenharSombraCacheada(AC, card, Paleta.RaioPainel(), SombraDeElevacao(4, clBlack));
  RetanguloArredondado(AC, card, Paleta.RaioPainel(), 1, Paleta.Separador, Paleta.Superficie);
  DesenharTexto(AC, "cacheada 4", card, dtCentro | dtCentroVertical);
}

}  // namespace

// Takes exactly one argument, the PNG path. The engine is prepared before any drawing, and the
// bitmap is registered as a direct buffer only while the sections paint, then removed before
// saving.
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
  // A clear brush keeps text from filling its rectangle's background over shapes already drawn.
  c.Brush().Style = bsClear;
  Formas(c, 16);
  Caminhos(c, 130);
  Textos(c, 244);
  Elevacoes(c, 360);
  RemoverBufferDireto(bitmap.get());
  return GravarPngDoComando(*motor, *bitmap, AArgs[0]);
}

/*
 * Loads SVG text into the image control, checks that the picture is fitted inside the control
 * keeping its aspect ratio and centred, and that unreadable text paints nothing.
 */
#include "TesteControle.h"
#include "controles/simples/ImagemSvg.h"

class ImagemSvg : public TesteControle {};

TEST_F(ImagemSvg, LogoEhAjustadoMantendoProporcao) {
  auto* s = Novo<TImagemSvgC>(nullptr, {245, 10, 245 + 108, 10 + 44});
  s->SetSvg(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10" fill="#ff0000"/></svg>)");
  ASSERT_TRUE(s->Carregada());
  // The control is 108 × 44; a 2:1 picture is limited by the height, so 44 tall and 88 wide,
  // leaving (108 − 88) / 2 = 10 on each side.
  EXPECT_EQ(s->AreaDoDesenho(), (TRetangulo{10, 0, 98, 44})) << "88 × 44 centred";
  const TBitmap32& b = Pintar();
  // Checked two pixels inside the drawing area so antialiased edges do not count.
  EXPECT_TRUE(Todos(b, {245 + 12, 12, 245 + 96, 52}, clRed, 2));
  EXPECT_TRUE(Todos(b, {245, 10, 245 + 9, 54}, kFundoForm, 0)) << "the margin shows the host";
  GravarSeFalhou(b, "imagem_svg");
  s->SetSvg("isto não é svg");
  EXPECT_FALSE(s->Carregada());
  EXPECT_TRUE(Todos(Pintar(), {245, 10, 353, 54}, kFundoForm, 0)) << "an unreadable source shows nothing";
}

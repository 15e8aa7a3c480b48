/*
 * Binds the floating icon to a three-record dataset through a data source, so the current record's
 * fields pick the icon and its colour. Moving the cursor with Next changes what IconeEfetivo,
 * CorEfetiva and IndiceEfetivo return and what gets painted. Unbound or missing fields fall back
 * to the static icon. A second test resolves the field's name against an icon list instead of the
 * built-in icons.
 */
#include "TesteControle.h"
#include "controles/desenho/Pintura.h"
#include "controles/simples/IconeSolto.h"
#include "plataforma/dados/ConjuntoDados.h"

using namespace VardeonLocal;

namespace {

class IconeSoltoDados : public TesteControle {
protected:
  void SetUp() override {
    TesteControle::SetUp();
    // A white form lets "nothing drawn" be checked with zero tolerance.
    Form.SetColor(clWhite);
    Ds.AdicionarCampo("icone", ftString);
    Ds.AdicionarCampo("cor", ftString);
    Ds.Open();
    Ds.AdicionarRegistro({std::string(" relogio "), std::string("$000000FF")});  // red, 0x00BBGGRR
    // Second record: a name no icon has, with an empty colour text.
    Ds.AdicionarRegistro({std::string("nadadisso"), std::string("")});
    // Third record: a null icon field.
    Ds.AdicionarRegistro({std::monostate{}, std::string("")});
    Ds.First();
  }
  TConjuntoDados Ds;
  // Declared after Ds, so it is built after the dataset it points at and destroyed before it.
  TFonteDados Fonte{&Ds};
};

TEST_F(IconeSoltoDados, CampoIconeECampoCorDecidemOQueSeDesenha) {
  auto* ic = Novo<TIconeSoltoC>(nullptr, {10, 10, 42, 42});
  ic->SetIcone(icCubo);
  ic->SetCor(Paleta.Acento);
  ic->SetDataSource(&Fonte);
  ic->SetCampoIcone("icone");
  ic->SetCampoCor("cor");
  // The first record's " relogio " still resolves.
  EXPECT_EQ(ic->IconeEfetivo(), icRelogio) << "the name is trimmed";
  // "$000000FF" read as 0x00BBGGRR is pure red.
  EXPECT_GT(Contar(Pintar(), {10, 10, 42, 42}, clRed, 40), 30) << "the clock in the field's colour";

  Ds.Next();
  EXPECT_EQ(ic->IconeEfetivo(), icNenhum) << "a name nobody knows draws nothing";
  EXPECT_TRUE(Todos(Pintar(), {10, 10, 42, 42}, clWhite, 0));
  Ds.Next();
  EXPECT_EQ(ic->IconeEfetivo(), icNenhum) << "a null field draws nothing";
  EXPECT_EQ(ic->CorEfetiva(), Paleta.Acento) << "an empty colour text falls back to Cor";

  ic->SetCampoIcone("");
  EXPECT_EQ(ic->IconeEfetivo(), icCubo) << "unbound: the static icon";
  // An unknown field name gives the same result as an empty one.
  ic->SetCampoIcone("campo_que_nao_existe");
  EXPECT_EQ(ic->IconeEfetivo(), icCubo) << "a missing field behaves as unbound";
}

TEST_F(IconeSoltoDados, CampoIconeEscolheONomeNaListaDeIcones) {
  TListaIconesC lista(nullptr);
  motor::TPixels verde;
  verde.Largura = verde.Altura = 16;
  // Opaque green, 0xFF alpha with 0xA0 in the green byte.
  verde.Dados.assign(16 * 16, 0xFF00A000);
  lista.Itens().Add()->SetNome("Relogio");
  lista.Item(0)->SetImagem(TImagemPngC::DePixels(verde));
  auto* ic = Novo<TIconeSoltoC>(nullptr, {10, 10, 42, 42});
  ic->SetListaIcones(&lista);
  ic->SetDataSource(&Fonte);
  ic->SetCampoIcone("icone");
  // The field's " relogio " matches the item named "Relogio", so name matching here also ignores
  // spaces and case.
  EXPECT_EQ(ic->IndiceEfetivo(), 0);
  // Exactly 256 green pixels means the 16 × 16 picture is drawn unscaled inside the 32 × 32 box.
  EXPECT_EQ(Contar(Pintar(), {10, 10, 42, 42}, Rgb(0x00, 0xA0, 0x00), 2), 16 * 16) << "the picture at its own size";
  Ds.Next();
  // "nadadisso" names no item in the list.
  EXPECT_EQ(ic->IndiceEfetivo(), -1);
}

}  // namespace

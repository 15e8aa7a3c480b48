// The Windows alias file, read by fontconfig as the engine reads it: the system's Segoe UI is kept
// where it exists, and the carried Open Sans stands in only where it does not. The faces are
// registered one by one, as the engine does; a scan rule renames DejaVu Sans to stand for an
// installed Segoe UI.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

struct TSoltarConfig {
  void operator()(FcConfig* AC) const { FcConfigDestroy(AC); }
};
using TConfig = std::unique_ptr<FcConfig, TSoltarConfig>;

const char* kOpenSans = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";
const char* kOpenSansNegrito = "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf";
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string Ler(const std::string& ACaminho) {
  std::ifstream e(ACaminho);
  std::ostringstream s;
  s << e.rdbuf();
  return s.str();
}

// A configuration of the Windows alias over the given files only; with `ASegoeInstalada`,
// DejaVu Sans is registered under the name "Segoe UI".
TConfig Configuracao(bool ASegoeInstalada) {
  TConfig c(FcConfigCreate());
  const std::string alias = Ler(std::string(ORBANTA_RAIZ) + "/recursos/fontes/orbanta-fontes-windows.conf");
  EXPECT_TRUE(FcConfigParseAndLoadFromMemory(c.get(), reinterpret_cast<const FcChar8*>(alias.c_str()), FcTrue));
  if (ASegoeInstalada) {
    const char* renomear = R"(<fontconfig><match target="scan">
      <test name="family"><string>DejaVu Sans</string></test>
      <edit name="family" mode="assign"><string>Segoe UI</string></edit></match></fontconfig>)";
    EXPECT_TRUE(FcConfigParseAndLoadFromMemory(c.get(), reinterpret_cast<const FcChar8*>(renomear), FcTrue));
  }
  EXPECT_TRUE(FcConfigBuildFonts(c.get()));
  for (const char* f : {kOpenSans, kOpenSansNegrito}) {
    EXPECT_TRUE(FcConfigAppFontAddFile(c.get(), reinterpret_cast<const FcChar8*>(f))) << f;
  }
  if (ASegoeInstalada) {
    EXPECT_TRUE(FcConfigAppFontAddFile(c.get(), reinterpret_cast<const FcChar8*>(kDejaVu)));
  }
  return c;
}

// The file fontconfig picks for a family and weight.
std::string Escolhido(FcConfig* AConfig, const char* AFamilia, int APeso) {
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(AFamilia));
  FcPatternAddInteger(p, FC_WEIGHT, APeso);
  FcConfigSubstitute(AConfig, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult r;
  FcPattern* achado = FcFontMatch(AConfig, p, &r);
  FcPatternDestroy(p);
  std::string arquivo;
  FcChar8* a = nullptr;
  if (achado && FcPatternGetString(achado, FC_FILE, 0, &a) == FcResultMatch) arquivo = reinterpret_cast<char*>(a);
  if (achado) FcPatternDestroy(achado);
  return arquivo;
}

TEST(AliasFontesWindows, SegoeUiDoSistemaFicaEOpenSansSoOcupaSeuLugarNaFalta) {
  struct TCaso {
    const char* Nome;
    bool SegoeInstalada;
    const char* Familia;
    int Peso;
    const char* Esperado;
  } casos[] = {
      {"Segoe UI instalada", true, "Segoe UI", FC_WEIGHT_REGULAR, kDejaVu},
      {"Segoe UI em falta", false, "Segoe UI", FC_WEIGHT_REGULAR, kOpenSans},
      {"Segoe UI em falta, negrito", false, "Segoe UI", FC_WEIGHT_BOLD, kOpenSansNegrito},
      {"família desconhecida, Segoe UI em falta", false, "Arial", FC_WEIGHT_REGULAR, kOpenSans},
  };
  for (const TCaso& k : casos) {
    TConfig c = Configuracao(k.SegoeInstalada);
    EXPECT_EQ(Escolhido(c.get(), k.Familia, k.Peso), k.Esperado) << k.Nome;
  }
}

}  // namespace

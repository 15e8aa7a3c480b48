#include "motor/Fontes.h"
#include "motor/FontesEmbutidas.h"  // generated: kAliasFontes, the text of the alias file

namespace skm {

// The system's configuration and fonts, with our alias over them.
FcConfig* ConfiguracaoDeFontes() {
  static FcConfig* config = [] {
    FcConfig* c = FcInitLoadConfigAndFonts();
    if (c) FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(kAliasFontes), FcTrue);
    return c;
  }();
  return config;
}

}  // namespace skm

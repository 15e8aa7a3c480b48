// The fonts the engine lays text out with.
#pragma once
#include <fontconfig/fontconfig.h>

namespace skm {

// The engine's own fontconfig configuration, made on first use and shared by every font map, so
// that the process's other users of fontconfig are untouched and the metrics do not depend on
// the machine's font settings. Null when fontconfig could not be set up.
FcConfig* ConfiguracaoDeFontes();

}  // namespace skm

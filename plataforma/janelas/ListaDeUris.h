#pragma once
// The file names in a "text/uri-list", the form in which drag sources on the desktop hand
// over the files they drag.
#include <string>
#include <string_view>
#include <vector>

// One URI per line (CR LF or LF), lines starting with '#' are comments. Only local files
// count: "file:" URIs without a host or with "localhost", whose percent escapes are decoded.
// Other schemes, other hosts, broken escapes and names holding a null character are left out.
std::vector<std::string> ArquivosDaListaDeUris(std::string_view ALista);

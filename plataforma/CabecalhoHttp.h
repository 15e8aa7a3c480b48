#pragma once
#include <optional>
#include <string>

#include "plataforma/ClienteHttp.h"

// The header of one line of an answer ("Name: value", the line break already gone), its value
// without the blanks around it. None for a status line ("HTTP/1.1 200 OK") or a line with no
// name: such lines are not headers, whichever transport read them.
std::optional<TCabecalhoHttp> CabecalhoDaLinha(const std::string& ALinha);

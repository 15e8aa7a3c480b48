/*
 * Linux tools read UTF-8, so the text passes through unchanged.
 */
#include "plataforma/Texto.h"

std::string TTexto::Utf8ParaPaginaDoSistema(std::string_view ATexto) { return std::string(ATexto); }

#pragma once
// XSETTINGS: the desktop settings (animations, fonts, themes) that a settings manager of the
// X desktop publishes as one binary property on the window owning _XSETTINGS_S<screen>. The
// bytes come from another program, so the reader trusts no count or length in them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plataforma/Resultado.h"

struct TCorXSettings {
  std::uint16_t Vermelho = 0, Verde = 0, Azul = 0, Alfa = 0;
  bool operator==(const TCorXSettings&) const = default;
};

struct TConfiguracaoX {
  std::string Nome;                 // "Gtk/EnableAnimations", "Net/ThemeName"...
  std::uint32_t UltimaMudanca = 0;  // the manager's serial when it last changed
  std::variant<std::int32_t, std::string, TCorXSettings> Valor;
};

// Every setting of the property, in the order they come; a failure says what is malformed
// (a length beyond the end, an unknown type or byte order, a name given twice).
TResultado<std::vector<TConfiguracaoX>> LerXSettings(const std::uint8_t* ADados, std::size_t ATamanho);

// The integer setting of that name; nothing when it is missing or not an integer.
std::optional<std::int32_t> InteiroXSettings(const std::vector<TConfiguracaoX>& AConfiguracoes, std::string_view ANome);

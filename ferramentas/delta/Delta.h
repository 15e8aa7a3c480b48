#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "plataforma/Resultado.h"

// The publisher's half of deltas: one made from two builds of an executable, with the
// record's "Deltas" entry that offers it; and the updater's application, for a check by hand.

// Writes to ASaida the delta that turns AVelho into ANovo, and gives the entry as one JSON
// object: "De" (AVelho's version), "Url" (ASaida's file name, for the publisher to replace
// with the address it serves it at), "Sha256Base", "Sha256" and, given a private key file,
// "Assinatura" (of ANovo's bytes).
TResultado<std::string> CriarDelta(const std::filesystem::path& AVelho, const std::filesystem::path& ANovo,
                                   const std::filesystem::path& ASaida,
                                   const std::optional<std::filesystem::path>& AChavePrivada);

// Writes to ASaida what ADelta produces from AVelho, bounded as the updater bounds it.
TStatus AplicarDelta(const std::filesystem::path& AVelho, const std::filesystem::path& ADelta,
                     const std::filesystem::path& ASaida);

#include "plataforma/Sha256.h"

#include <algorithm>
#include <cctype>

bool TSha256::Iguais(const std::string& AHexA, const std::string& AHexB) {
  const auto hex = [](const std::string& AT) {
    return AT.size() == 64 && std::all_of(AT.begin(), AT.end(), [](unsigned char AC) { return std::isxdigit(AC); });
  };
  if (!hex(AHexA) || !hex(AHexB)) return false;
  return std::equal(AHexA.begin(), AHexA.end(), AHexB.begin(),
                    [](unsigned char AA, unsigned char AB) { return std::tolower(AA) == std::tolower(AB); });
}

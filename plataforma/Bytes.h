#pragma once
#include <cstdint>
#include <vector>

// Raw bytes as the platform layer hands them around (file blocks, HTTP bodies, ZIP data).
using TBytes = std::vector<std::uint8_t>;

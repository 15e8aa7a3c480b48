// Raw-data resources: files linked into the executable at build time and looked up by name.
// A build adds one with the CMake function orbanta_recurso (cmake/Recursos.cmake). On Linux they
// are registered by name before main (RecursosLinux.cpp); on Windows they are the executable's
// RCDATA resources (RecursosWindows.cpp), whose names the system compares without case.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

using TDadosRecurso = std::span<const std::uint8_t>;

// The bytes of the resource of that name (names compare exactly), or nothing.
std::optional<TDadosRecurso> ProcurarRecurso(std::string_view ANome);

// Made by the generated code of each resource, before main runs (Linux).
struct TRegistroRecurso {
  TRegistroRecurso(const char* ANome, const std::uint8_t* AInicio, const std::uint8_t* AFim);
};

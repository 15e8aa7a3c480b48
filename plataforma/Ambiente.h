#pragma once
#include <filesystem>
#include <optional>
#include <string>

// Environment variables and the known folders the updater writes to.
class TAmbiente {
public:
  TAmbiente() = delete;

  // The variable's value, or nothing when it is not set.
  static std::optional<std::string> Variavel(const std::string& ANome);

  // The variables "ProgramData", "LOCALAPPDATA" and "TEMP" as the updater reads them. Where
  // one is unset or empty, the system's own equivalent folder stands in for it, so that a
  // caller always gets a folder.
  static std::string ProgramData();
  static std::string LocalAppData();
  static std::string Temp();

  // The user's temporary folder (the "TEMP" folder above) as a path.
  static std::filesystem::path PastaTemporaria();
};

#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The variable that caps the speed of package downloads, in kilobytes (1024 bytes) per
// second; unset, empty or 0 = no cap.
inline constexpr const char* kVariavelLimiteDownload = "ORBANTA_LIMITE_KBPS";

struct TLimiteDeDownload {
  std::int64_t BytesPorSegundo = 0;  // 0 = no cap
  std::string Aviso;                 // for the log when the value was refused; empty otherwise
};

// The cap a value of the variable gives. Anything but a whole decimal number of kilobytes
// (blanks around it allowed) that fits in bytes per second means no cap, with a warning.
TLimiteDeDownload LimiteDeDownloadDoValor(const std::optional<std::string>& AValor);

// The variable's value, read now (once per run, by the run's start).
TLimiteDeDownload LimiteDeDownloadDoAmbiente();

#pragma once
#include <string>
#include <vector>

// Each command takes its own arguments (without the command name) and returns the exit
// status: 0 when it ran, whatever it found; 2 on bad usage.
int ComandoVersao(const std::vector<std::string>& AArgs);
int ComandoZipRemoto(const std::vector<std::string>& AArgs);
int ComandoProxy(const std::vector<std::string>& AArgs);
int ComandoGaleria(const std::vector<std::string>& AArgs);
int ComandoControles(const std::vector<std::string>& AArgs);
int ComandoIcones(const std::vector<std::string>& AArgs);
int ComandoListaCards(const std::vector<std::string>& AArgs);

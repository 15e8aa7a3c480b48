#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// GrafiaDaPasta: the spelling (letter case) under which a path is written into a folder.
//
// The family's packages are made on Windows, where "frente.EXE" and "Frente.exe" name one
// file. On Linux they are two, so an entry spelled differently from the installed file would
// land beside it and leave the folder with two copies of a program (or, once the old one is
// moved to its backup, with the program under a name nobody looks for). Each part of a path
// therefore takes the spelling the folder already has for it, ignoring ASCII letter case;
// parts the folder does not have yet keep the spelling they were given first, so the later
// paths of the same extraction follow it too.
class TGrafiaDaPasta {
public:
  explicit TGrafiaDaPasta(std::filesystem::path ARaiz);

  // ARaiz joined with the parts, each spelled as the folder (or an earlier call) has it.
  // Empty when a part matches, ignoring case, two names that the folder holds side by side
  // and neither exactly: which one Windows would take cannot be told.
  std::optional<std::filesystem::path> Destino(const std::vector<std::string>& APartes);

private:
  // The names of one folder, by their upper-cased form.
  using TNomes = std::map<std::string, std::set<std::string>>;
  TNomes& NomesDe(const std::filesystem::path& APasta);

  std::filesystem::path FRaiz;
  std::map<std::filesystem::path, TNomes> FPastas;
};

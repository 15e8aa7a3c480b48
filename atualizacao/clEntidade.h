#pragma once
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "plataforma/MapeadorJson.h"

// Raised by Parse for a text that is not a JSON object.
class EErroJson : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Raised by LoadFromFile and SaveToFile with the system's message when the file cannot be
// read or written.
class EErroDeArquivo : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Base of records that read and write themselves as JSON (optionally gzip-compressed and
// Base64-encoded) through their list of named properties alone.
class TclEntidade {
public:
  virtual ~TclEntidade() = default;

  // Fills the properties from a JSON object. Raises EErroJson on malformed JSON, after the
  // members read so far have been stored.
  void Parse(const std::string& APsJSON);
  std::string ToJSON() const;

  // Base64 of gzip of the JSON text (UTF-8). ParseGzip falls back to the text itself when
  // it does not decode; an empty (trimmed) text leaves the record unchanged.
  void ParseGzip(const std::string& AVGzip);
  std::string ToGzip() const;

  // A byte-order mark selects UTF-8 or UTF-16; without one the text is taken as UTF-8, or
  // as Windows-1252 when it is not valid UTF-8 (files written by the Windows-era updater).
  void LoadFromFile(const std::filesystem::path& AFileName);

  // Writes ToJSON into "<Nome>_dd_mm_yyyy-hh_nn.json" in the folder of the running
  // executable (replacing a file of that name) and returns the name without folder.
  std::string SaveToFile(const std::string& ANome) const;
  // The same with the folder and the moment given.
  std::string SaveToFile(const std::string& ANome, const std::filesystem::path& APasta,
                         std::chrono::system_clock::time_point AMomento) const;

protected:
  // The record's properties in declaration order, pointing at its own fields.
  virtual TPropriedadesJson Propriedades() = 0;
};

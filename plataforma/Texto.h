#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Small text helpers. Text is UTF-8 everywhere in the program; these convert at the edges
// and compare the way Windows-era formats do (ASCII letters only).
class TTexto {
public:
  TTexto() = delete;

  static std::string MaiusculasAscii(std::string_view ATexto);
  static std::string MinusculasAscii(std::string_view ATexto);
  // One character, for the comparisons that go a character at a time (masks, patterns).
  static char MinusculaAscii(char ACaractere);
  static bool IguaisSemCaixa(std::string_view AA, std::string_view AB);
  static bool ComecaCom(std::string_view ATexto, std::string_view APrefixo);
  static bool TerminaSemCaixa(std::string_view ATexto, std::string_view ASufixo);

  // Without surrounding blanks and control characters (every byte up to the space).
  static std::string Aparar(std::string_view ATexto);

  // UTF-16LE code units to UTF-8; an unpaired surrogate becomes U+FFFD.
  static std::string Utf16ParaUtf8(std::u16string_view ATexto);

  static bool Utf8Valido(std::string_view ATexto);
  // Windows-1252 (the Western "ANSI" code page) to UTF-8.
  static std::string Windows1252ParaUtf8(std::string_view ATexto);
  // UTF-8 to the text encoding of the system's own tools, for files people read with them:
  // the ANSI code page on Windows (a character it lacks becomes its stand-in, "?"); UTF-8 on
  // Linux, unchanged.
  static std::string Utf8ParaPaginaDoSistema(std::string_view ATexto);
};

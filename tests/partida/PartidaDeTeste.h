// The start-up's tests on every system: a fresh folder per test, the real resources of the
// test program, and the loading recorded instead of done (unless asked).
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "partida/uPartidaSkia.h"
#include "plataforma/CaminhoUtf8.h"
#include "plataforma/Recursos.h"
#include "plataforma/Texto.h"
#include "plataforma/motor/FuncoesMotor.h"

inline std::vector<std::uint8_t> LerArquivo(const std::filesystem::path& AP) {
  std::ifstream f(AP, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// A resource in the engine library's format (8-byte little-endian size, then one zlib
// stream) inflated to the size it declares; empty when it is not in that format.
inline std::vector<std::uint8_t> InflarRecurso(TDadosRecurso ARecurso) {
  if (ARecurso.size() <= 8) return {};
  std::uint64_t n = 0;
  for (int i = 7; i >= 0; --i) n = (n << 8) | ARecurso[i];
  std::vector<std::uint8_t> inflado(n);
  uLongf tamanho = uLongf(n);
  if (uncompress(inflado.data(), &tamanho, ARecurso.data() + 8, uLong(ARecurso.size() - 8)) != Z_OK || tamanho != n)
    return {};
  return inflado;
}

inline std::vector<std::string> LinhasDe(const std::filesystem::path& AP) {
  std::ifstream f(AP);
  std::vector<std::string> r;
  for (std::string l; std::getline(f, l);) r.push_back(l);
  return r;
}

// Log lines without their time stamp, after checking its shape.
inline std::vector<std::string> SemHora(const std::vector<std::string>& ALinhas) {
  static const std::regex hora(R"(^\d\d:\d\d:\d\d\.\d\d\d  )");
  std::vector<std::string> r;
  for (const std::string& l : ALinhas) {
    EXPECT_TRUE(std::regex_search(l, hora)) << l;
    r.push_back(l.size() > 14 ? l.substr(14) : l);
  }
  return r;
}

// partida.log is written in the system's code page (UTF-8 on Linux): the lines a test expects,
// as they stand in the file.
inline std::vector<std::string> NaPaginaDoSistema(const std::vector<std::string>& ALinhas) {
  std::vector<std::string> r;
  for (const std::string& l : ALinhas) r.push_back(TTexto::Utf8ParaPaginaDoSistema(l));
  return r;
}

class PartidaSkia : public ::testing::Test {
protected:
  std::filesystem::path FRaiz;
  std::vector<std::string> FCarregados;

  void SetUp() override {
    TPartidaSkia::Liberar();
    FRaiz = std::filesystem::temp_directory_path() / ("partida-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(FRaiz);
    std::filesystem::create_directories(FRaiz);
    // A file where a folder is expected: a base folder in which nothing can be created,
    // whoever runs the test (permissions do not stop the administrator).
    std::ofstream(FRaiz / "arquivo") << "x";
  }
  void TearDown() override {
    TPartidaSkia::Liberar();
    std::error_code e;
    std::filesystem::remove_all(FRaiz, e);
  }

  std::string Base(const char* ANome) const { return Utf8DoCaminho(FRaiz / ANome); }
  std::string Bloqueada(const char* ANome) const { return Utf8DoCaminho(FRaiz / "arquivo" / ANome); }
  // The library's path under a base folder, as the log writes it.
  static std::string Biblioteca(const std::string& ABase, const char* AVariante = "x86") {
    return Utf8DoCaminho(TPartidaSkia::CaminhoDaBiblioteca(ABase, AVariante));
  }
  // The last line of a failed start-up, for the system the fixture describes.
  static std::string NaoFicouPronta(const TAmbientePartida& AAmbiente, const char* AVariante = "x86") {
    return std::string(kNomeBibliotecaMotor) + " (" + AVariante + ") não ficou pronta; " + AAmbiente.NomeDoSistema +
           " " + std::to_string(AAmbiente.Maior) + "." + std::to_string(AAmbiente.Menor) + " build " +
           std::to_string(AAmbiente.Build);
  }

  // The real resources, with the loading recorded instead of done (unless `ACarregar`).
  TAmbientePartida Ambiente(std::vector<std::string> ABases, bool ACarregar = false) {
    TAmbientePartida a = TAmbientePartida::DoSistema();
    a.Bases = std::move(ABases);
    a.Windows8OuPosterior = true;
    a.Maior = 6, a.Menor = 1, a.Build = 0;
    if (!ACarregar)
      a.Carregar = [this](const std::filesystem::path& AP, TErroDeCarga&) {
        FCarregados.push_back(Utf8DoCaminho(AP));
        return true;
      };
    return a;
  }
};

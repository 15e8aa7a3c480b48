// A downloaded package from the fuzzer: the package check (which extracts the executable into
// the temporary folder) and the full extraction into a folder. Nothing may be written outside
// the folders the updater owns: the harness runs in a private folder and aborts when anything
// appears outside them.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "atualizacao/ArquivosInfo.h"
#include "atualizacao/uPlataformaAtualizacao.h"
#include "plataforma/LeitorZip.h"

namespace fs = std::filesystem;

namespace {

struct TPastas {
  fs::path Raiz, Temp, Destino, Pacote;
  TPastas() {
    std::string modelo = (fs::temp_directory_path() / "orbanta-fuzz-pacote-XXXXXX").string();
    if (!mkdtemp(modelo.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    Raiz = modelo;
    Temp = Raiz / "temp";
    Destino = Raiz / "programas" / "loja";
    Pacote = Raiz / "pacote.zip";
    // The temporary folder of the package check is $TMPDIR/OrbantaAtualizacao.
    setenv("TMPDIR", Temp.c_str(), 1);
  }
};

const TPastas& Pastas() {
  static const TPastas p;
  return p;
}

// Everything under the root lies in the temporary folder, the destination folder or is the
// package itself.
void ConferirNadaForaDoLugar() {
  const TPastas& p = Pastas();
  for (auto it = fs::recursive_directory_iterator(p.Raiz); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& c = it->path();
    if (c == p.Pacote || c == p.Destino.parent_path()) continue;
    const auto dentro = [&](const fs::path& APasta) {
      const std::string s = c.string(), base = APasta.string();
      return s == base || s.compare(0, base.size() + 1, base + "/") == 0;
    };
    if (!dentro(p.Temp) && !dentro(p.Destino)) {
      std::fprintf(stderr, "escrito fora das pastas do atualizador: %s\n", c.c_str());
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* ADados, std::size_t ATamanho) {
  const TPastas& p = Pastas();
  std::error_code ec;
  fs::remove_all(p.Temp, ec);
  fs::remove_all(p.Destino, ec);
  fs::create_directories(p.Temp);
  fs::create_directories(p.Destino);
  {
    std::ofstream f(p.Pacote, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(ADados), std::streamsize(ATamanho));
  }

  const TArquivoInfo instalado((p.Destino / "Frente.exe").string());
  TPacoteAtualizacao pacote;
  pacote.Plataforma = TPlataforma::plX64;
  std::string motivo;
  (void)TPlataformaAtualizacao::ConferirPacote(p.Pacote.string(), instalado, pacote, motivo);

  if (auto zip = TLeitorZip::Abrir(p.Pacote)) {
    for (std::size_t i = 0; i < zip->Entradas().size(); ++i) (void)zip->Tamanho(i);
    (void)zip->ExtrairTudo(p.Destino);
  }
  ConferirNadaForaDoLugar();
  return 0;
}

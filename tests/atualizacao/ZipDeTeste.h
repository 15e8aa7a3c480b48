/*
 * Writes a ZIP archive to disk from entries held in memory, replacing any file already at the
 * path.
 */
#pragma once
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plataforma/CaminhoUtf8.h"

// Writes a small ZIP with libzip: each entry stored or deflated, under the name given.
struct TEntradaZipDeTeste {
  std::string Nome;
  std::vector<std::uint8_t> Dados;
  bool Comprimir = true;
};

inline bool GravarZipDeTeste(const std::filesystem::path& ACaminho, const std::vector<TEntradaZipDeTeste>& AEntradas) {
  int erro = 0;
  zip_t* z = zip_open(Utf8DoCaminho(ACaminho).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  if (!z) return false;
  for (const auto& e : AEntradas) {
    // The buffer is not copied: libzip reads the bytes only at zip_close, so AEntradas must stay
    // alive and unchanged until then.
    zip_source_t* fonte = zip_source_buffer(z, e.Dados.data(), e.Dados.size(), 0);
    const zip_int64_t i = fonte ? zip_file_add(z, e.Nome.c_str(), fonte, ZIP_FL_ENC_UTF_8) : -1;
    if (i < 0) {
      // libzip owns the source only once zip_file_add succeeds, so it is freed here, and
      // zip_discard writes nothing.
      if (fonte) zip_source_free(fonte);
      zip_discard(z);
      return false;
    }
    zip_set_file_compression(z, zip_uint64_t(i), e.Comprimir ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  }
  return zip_close(z) == 0;
}

/*
 * Opens the file read-only, refuses anything but a regular file, and maps its whole length
 * read-only and private.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "plataforma/DescritorLinux.h"
#include "plataforma/MapaDeArquivo.h"

TResultado<TMapaDeArquivo> TMapaDeArquivo::Criar(const std::filesystem::path& ACaminho) {
  using R = TResultado<TMapaDeArquivo>;
  TDescritor fd(::open(ACaminho.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) return R::Falha(std::strerror(errno));
  struct stat s {};
  if (::fstat(fd.Get(), &s) != 0 || !S_ISREG(s.st_mode)) return R::Falha("não é um arquivo comum");
  TMapaDeArquivo mapa;
  mapa.FTamanho = std::size_t(s.st_size);
  // An empty file is not mapped, since mmap refuses a length of zero; FDados stays null and
  // Dados() falls back to FVazio.
  if (mapa.FTamanho > 0) {
    void* p = ::mmap(nullptr, mapa.FTamanho, PROT_READ, MAP_PRIVATE, fd.Get(), 0);
    if (p == MAP_FAILED) return R::Falha(std::strerror(errno));
    mapa.FDados = static_cast<const std::uint8_t*>(p);
  }
  return R::Sucesso(std::move(mapa));
}

void TMapaDeArquivo::Desmapear() { ::munmap(const_cast<std::uint8_t*>(FDados), FTamanho); }

/*
 * Opens the file for reading, refuses anything but a disk file, checks that its size fits size_t,
 * then maps all of it through a read-only section.
 */
#include <windows.h>

#include <cstdint>

#include "plataforma/AlcaWindows.h"
#include "plataforma/MapaDeArquivo.h"
#include "plataforma/TextoWindows.h"

TResultado<TMapaDeArquivo> TMapaDeArquivo::Criar(const std::filesystem::path& ACaminho) {
  using R = TResultado<TMapaDeArquivo>;
  // Sharing read and delete lets other readers open the file, and lets it be deleted or renamed,
  // while the map is held.
  TAlca arquivo(CreateFileW(ACaminho.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!arquivo.Valida()) return R::Falha(MensagemDoSistema(GetLastError()));
  if (GetFileType(arquivo.Get()) != FILE_TYPE_DISK) return R::Falha("não é um arquivo comum");
  LARGE_INTEGER tamanho{};
  if (!GetFileSizeEx(arquivo.Get(), &tamanho)) return R::Falha(MensagemDoSistema(GetLastError()));
  // On a 32-bit build a file over SIZE_MAX bytes could not be viewed whole, so it fails before
  // mapping.
  if (std::uint64_t(tamanho.QuadPart) > SIZE_MAX) return R::Falha("arquivo grande demais");
  TMapaDeArquivo mapa;
  mapa.FTamanho = std::size_t(tamanho.QuadPart);
  // An empty file cannot be mapped; it is an empty message.
  if (mapa.FTamanho == 0) return R::Sucesso(std::move(mapa));
  TAlca secao(CreateFileMappingW(arquivo.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (!secao.Valida()) return R::Falha(MensagemDoSistema(GetLastError()));
  mapa.FDados = static_cast<const std::uint8_t*>(MapViewOfFile(secao.Get(), FILE_MAP_READ, 0, 0, 0));
  if (!mapa.FDados) return R::Falha(MensagemDoSistema(GetLastError()));
  return R::Sucesso(std::move(mapa));
}

void TMapaDeArquivo::Desmapear() { UnmapViewOfFile(FDados); }

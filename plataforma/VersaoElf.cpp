/*
 * Pulls the version block out of a named section of a little-endian ELF file. The identification
 * bytes pick the 32- or 64-bit layout in TFormatoElf. The header then gives the section table,
 * whose name-string entry is read whole so that each section's name can be compared. Every read
 * goes through Trecho, which checks it against the file size.
 */
#include "plataforma/VersaoElf.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// A section table larger than this is not one the linker made for an executable.
constexpr std::uint32_t kMaxSecoes = 4096;
// The version block's own length is a 16-bit field.
constexpr std::uint64_t kMaxBloco = 0xFFFF;
constexpr std::uint64_t kMaxNomes = 1 << 20;

// Reads ATamanho bytes at APos, little-endian; callers keep the read inside AB.
std::uint64_t Le(const TBytes& AB, std::size_t APos, std::size_t ATamanho) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < ATamanho; ++i) v |= std::uint64_t(AB[APos + i]) << (8 * i);
  return v;
}

std::optional<TBytes> Trecho(const TArquivoLeitura& AA, std::uint64_t APos, std::uint64_t ATamanho) {
  // Subtracting keeps APos + ATamanho from wrapping: position 10 with size 2^64 - 1 fails the
  // second test instead.
  if (APos > AA.Tamanho() || ATamanho > AA.Tamanho() - APos) return std::nullopt;
  auto lido = AA.Ler(APos, std::size_t(ATamanho));
  if (!lido || lido->size() != ATamanho) return std::nullopt;
  return std::move(lido.Valor());
}

struct TSecao {
  std::uint32_t Nome = 0;
  std::uint64_t Posicao = 0, Tamanho = 0;
};

// Layout of the headers for the two classes of ELF file.
struct TFormatoElf {
  std::size_t TamCabecalho, PosTabela, TamPalavra, PosTamEntrada, PosQtd, PosIndiceNomes;
  std::size_t SecPosicao, SecTamanho, TamMinEntrada;
};
constexpr TFormatoElf kElf32{52, 0x20, 4, 0x2E, 0x30, 0x32, 0x10, 0x14, 40};
constexpr TFormatoElf kElf64{64, 0x28, 8, 0x3A, 0x3C, 0x3E, 0x18, 0x20, 64};

}  // namespace

TBytes TVersaoElf::LerBloco(const TArquivoLeitura& AArquivo) {
  const auto ident = Trecho(AArquivo, 0, 16);
  if (!ident || std::memcmp(ident->data(),
                            "\x7F"
                            "ELF",
                            4) != 0)
    return {};
  if ((*ident)[5] != 1) return {};  // little-endian only
  const TFormatoElf& f = (*ident)[4] == 2 ? kElf64 : kElf32;
  if ((*ident)[4] != 1 && (*ident)[4] != 2) return {};

  const auto cab = Trecho(AArquivo, 0, f.TamCabecalho);
  if (!cab) return {};
  const std::uint64_t posTabela = Le(*cab, f.PosTabela, f.TamPalavra);
  const std::uint64_t tamEntrada = Le(*cab, f.PosTamEntrada, 2);
  const std::uint64_t qtd = Le(*cab, f.PosQtd, 2);
  const std::uint64_t indiceNomes = Le(*cab, f.PosIndiceNomes, 2);
  // Each entry must hold the fields secao reads (40 or 64 bytes) and be at most 256 bytes, so the
  // table is at most 4096 × 256 bytes, 1 MiB.
  if (qtd == 0 || qtd > kMaxSecoes || tamEntrada < f.TamMinEntrada || tamEntrada > 256 || indiceNomes >= qtd) return {};

  const auto tabela = Trecho(AArquivo, posTabela, qtd * tamEntrada);
  if (!tabela) return {};
  auto secao = [&](std::uint64_t AI) {
    const std::size_t p = std::size_t(AI * tamEntrada);
    return TSecao{std::uint32_t(Le(*tabela, p, 4)), Le(*tabela, p + f.SecPosicao, f.TamPalavra),
                  Le(*tabela, p + f.SecTamanho, f.TamPalavra)};
  };

  const TSecao nomes = secao(indiceNomes);
  if (nomes.Tamanho > kMaxNomes) return {};
  const auto textoNomes = Trecho(AArquivo, nomes.Posicao, nomes.Tamanho);
  if (!textoNomes) return {};
  const std::size_t tamNome = std::strlen(kSecao) + 1;  // with its terminating zero

  for (std::uint64_t i = 0; i < qtd; ++i) {
    const TSecao s = secao(i);
    // The name and its terminating zero must fit in the table, so a longer name that starts with
    // kSecao never matches.
    if (s.Nome > textoNomes->size() || textoNomes->size() - s.Nome < tamNome) continue;
    if (std::memcmp(textoNomes->data() + s.Nome, kSecao, tamNome) != 0) continue;
    // The first section with that name decides; a bad size fails the whole read.
    if (s.Tamanho < 6 || s.Tamanho > kMaxBloco) return {};
    auto bloco = Trecho(AArquivo, s.Posicao, s.Tamanho);
    if (!bloco) return {};
    const std::uint16_t comprimento = std::uint16_t(Le(*bloco, 0, 2));
    if (comprimento < 6 || comprimento > bloco->size()) return {};
    // The section may run past the block, so the block's own 16-bit length trims it.
    bloco->resize(comprimento);
    return std::move(*bloco);
  }
  return {};
}

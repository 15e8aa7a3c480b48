/*
 * Generates minimal Windows executables whose code section holds three bytes and whose optional
 * resource section holds a version block. Montar lays out the image once: it sizes the headers
 * from the section count, pads the code section to reach TamanhoMinimo, places resources after it
 * in both file and memory, and fills the headers. It returns the pieces with their file offsets
 * rather than one buffer. Gerar copies the pieces into a zeroed buffer, while Gravar on POSIX
 * writes only the pieces into a file grown with ftruncate. BlocoDeVersao builds a tree of
 * TNoVersao nodes that serialize themselves recursively, and SecaoDeRecursos wraps it in a
 * three-level resource directory.
 */
#include "ferramentas/pe/PeEscritor.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

using TBytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kAlinhamentoSecao = 0x1000;
constexpr std::uint32_t kAlinhamentoArquivo = 0x200;
constexpr std::uint32_t kPosicaoPE = 0x80;

// Rounds up to a multiple of AA: Alinhar(472, 0x200) gives 0x200, and Alinhar(0, x) gives 0.
std::uint32_t Alinhar(std::uint64_t AV, std::uint32_t AA) { return std::uint32_t((AV + AA - 1) / AA * AA); }

void P16(TBytes& AB, std::size_t AP, std::uint16_t AV) {
  AB[AP] = std::uint8_t(AV);
  AB[AP + 1] = std::uint8_t(AV >> 8);
}
void P32(TBytes& AB, std::size_t AP, std::uint32_t AV) {
  for (int i = 0; i < 4; ++i) AB[AP + i] = std::uint8_t(AV >> (8 * i));
}
void P64(TBytes& AB, std::size_t AP, std::uint64_t AV) {
  for (int i = 0; i < 8; ++i) AB[AP + i] = std::uint8_t(AV >> (8 * i));
}
void A16(TBytes& AB, std::uint16_t AV) {
  AB.push_back(std::uint8_t(AV));
  AB.push_back(std::uint8_t(AV >> 8));
}
void A32(TBytes& AB, std::uint32_t AV) {
  for (int i = 0; i < 4; ++i) AB.push_back(std::uint8_t(AV >> (8 * i)));
}
// Pads relative to the buffer start, so 4-byte alignment within a block holds because
// BlocoDeVersao builds the block from an empty buffer.
void Preencher4(TBytes& AB) {
  while (AB.size() % 4) AB.push_back(0);
}

// Decodes UTF-8 by the high bits of the lead byte, gathering six bits from each continuation byte,
// and re-encodes the result as UTF-16. Code points at or above 0x10000 become surrogate pairs:
// U+1F600 minus 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
std::u16string Utf16(const std::string& AS) {
  std::u16string r;
  for (std::size_t i = 0; i < AS.size();) {
    const unsigned char c = AS[i];
    char32_t u;
    int n;
    if (c < 0x80)
      u = c, n = 0;
    else if ((c & 0xE0) == 0xC0)
      u = c & 0x1F, n = 1;
    else if ((c & 0xF0) == 0xE0)
      u = c & 0x0F, n = 2;
    else
      u = c & 0x07, n = 3;
    ++i;
    for (int k = 0; k < n && i < AS.size(); ++k, ++i) u = (u << 6) | (static_cast<unsigned char>(AS[i]) & 0x3F);
    if (u >= 0x10000) {
      u -= 0x10000;
      r += char16_t(0xD800 + (u >> 10));
      r += char16_t(0xDC00 + (u & 0x3FF));
    } else {
      r += char16_t(u);
    }
  }
  return r;
}

// One node of a version block: header, key, value, children; lengths filled in at the end.
// Offsets inside a block are aligned to 4 from the block's start, so nodes are built into
// the same buffer at their final place.
struct TNoVersao {
  std::string Chave;
  TBytes Valor;
  bool Texto = false;  // the value is UTF-16 text and wValueLength counts characters
  std::vector<TNoVersao> Filhos;

  // Writes the header with a zero length, then the key with its terminator, padding, the value and
  // each child, each child padding itself first. Finally it patches the length at inicio with all
  // bytes written since, children included. For a string node CompanyName=X: 6 header bytes plus
  // 24 key bytes is 30, padded to 32, plus 4 value bytes gives wLength 36 and wValueLength 2.
  void Escrever(TBytes& AB) const {
    Preencher4(AB);
    const std::size_t inicio = AB.size();
    A16(AB, 0);
    // For text the count is UTF-16 units, including the terminator that TextoUtf16 appends; for
    // binary values it is bytes.
    A16(AB, std::uint16_t(Texto ? Valor.size() / 2 : Valor.size()));
    A16(AB, Texto ? 1 : 0);
    for (char16_t c : Utf16(Chave)) A16(AB, c);
    A16(AB, 0);
    Preencher4(AB);
    AB.insert(AB.end(), Valor.begin(), Valor.end());
    for (const auto& f : Filhos) f.Escrever(AB);
    P16(AB, inicio, std::uint16_t(AB.size() - inicio));
  }
};

TBytes TextoUtf16(const std::string& AS) {
  TBytes b;
  for (char16_t c : Utf16(AS)) A16(b, c);
  A16(b, 0);
  return b;
}

// VS_FIXEDFILEINFO, with the version numbers taken from the first "FileVersion" found.
TBytes InfoFixa(const TDescricaoPE& AD) {
  unsigned v[4] = {0, 0, 0, 0};
  for (const auto& t : AD.Tabelas)
    for (const auto& [k, valor] : t.Textos)
      if (k == "FileVersion") {
        // Reads up to four dot-separated numbers; parts that sscanf cannot read stay 0, so 1024.3
        // gives 1024.3.0.0 and v2.1 gives all zeros. The goto leaves both loops at the first
        // match.
        std::sscanf(valor.c_str(), "%u.%u.%u.%u", &v[0], &v[1], &v[2], &v[3]);
        goto achou;
      }
achou:
  TBytes b;
  A32(b, 0xFEEF04BD);
  A32(b, 0x00010000);
  for (int i = 0; i < 2; ++i) {  // file version, then product version
    A32(b, (v[0] & 0xFFFF) << 16 | (v[1] & 0xFFFF));
    A32(b, (v[2] & 0xFFFF) << 16 | (v[3] & 0xFFFF));
  }
  A32(b, 0x3F);        // flags mask
  A32(b, 0);           // flags
  A32(b, 0x00040004);  // VOS_NT_WINDOWS32
  A32(b, 1);           // VFT_APP
  A32(b, 0);
  A32(b, 0);
  A32(b, 0);
  return b;
}

std::string Hex4(std::uint16_t AV) {
  char s[8];
  std::snprintf(s, sizeof s, "%04X", AV);
  return s;
}

// The resource section: the three directory levels leading to one data entry, then the
// version block. ARva is the section's address, since data entries hold addresses.
TBytes SecaoDeRecursos(const TDescricaoPE& AD, std::uint32_t ARva) {
  const TBytes bloco = TEscritorPE::BlocoDeVersao(AD);
  const std::uint16_t idioma = AD.Tabelas.empty() ? 0x0416 : AD.Tabelas.front().Idioma;
  TBytes s;
  // Each directory is a 16-byte header plus one 8-byte id entry, 24 bytes in all, which fixes the
  // offsets 24, 48 and 72 below; the high bit marks an entry that points to another directory
  // rather than to a data entry.
  auto diretorio = [&](std::uint32_t AId, std::uint32_t ADados) {
    for (int i = 0; i < 12; ++i) s.push_back(0);
    A16(s, 0);  // named entries
    A16(s, 1);  // id entries
    A32(s, AId);
    A32(s, ADados);
  };
  diretorio(16, 0x80000000u | 24);  // RT_VERSION -> second level at 24
  diretorio(1, 0x80000000u | 48);   // VS_VERSION_INFO -> language level at 48
  diretorio(idioma, 72);            // language -> data entry at 72
  // The data entry at 72 takes 16 bytes (address, size, code page, reserved), so the block starts
  // at 88, a multiple of 4.
  const std::uint32_t posBloco = 88;
  A32(s, ARva + posBloco);
  A32(s, std::uint32_t(bloco.size()));
  A32(s, 0);
  A32(s, 0);
  s.insert(s.end(), bloco.begin(), bloco.end());
  return s;
}

struct TImagem {
  TBytes Cabecalho;  // headers and section table, FileAlignment long
  TBytes Codigo;     // the code section as stored (without the padding)
  std::uint64_t PosicaoCodigo = 0, TamanhoCodigoNoArquivo = 0;
  TBytes Recursos;
  std::uint64_t PosicaoRecursos = 0;
  std::uint64_t Tamanho = 0;
};

TImagem Montar(const TDescricaoPE& AD) {
  TImagem im;
  // The program: "xor eax, eax; ret" (the same bytes in both modes).
  im.Codigo = {0x31, 0xC0, 0xC3};
  const bool comRecursos = AD.ComVersao;
  const std::uint16_t nSecoes = comRecursos ? 2 : 1;
  const std::uint16_t tamOpcional = AD.Bits64 ? 240 : 224;
  // The PE signature and file header take 24 bytes after 0x80, then come the optional header and
  // 40 bytes per section entry: 64 bits with resources ends at 472, which rounds up to 0x200.
  const std::uint32_t fimCabecalhos = kPosicaoPE + 24 + tamOpcional + 40u * nSecoes;
  const std::uint32_t tamCabecalhos = Alinhar(fimCabecalhos, kAlinhamentoArquivo);

  im.PosicaoCodigo = tamCabecalhos;
  // The resource section's size does not depend on where it goes; only the addresses in it do.
  const std::uint32_t recursosNoArquivo = comRecursos ? Alinhar(SecaoDeRecursos(AD, 0).size(), kAlinhamentoArquivo) : 0;
  std::uint64_t codigoNoArquivo = Alinhar(im.Codigo.size(), kAlinhamentoArquivo);
  const std::uint64_t outros = tamCabecalhos + recursosNoArquivo;
  // Padding example: TamanhoMinimo 0x100000 with 0x200 of headers and 0x200 of resources gives
  // 0xFFC00 of code, for a file of exactly 0x100000.
  if (AD.TamanhoMinimo > outros + codigoNoArquivo)
    codigoNoArquivo = Alinhar(AD.TamanhoMinimo - outros, kAlinhamentoArquivo);
  im.TamanhoCodigoNoArquivo = codigoNoArquivo;
  const std::uint32_t rvaCodigo = kAlinhamentoSecao;
  // Resources follow the code in memory at the next 0x1000 boundary: with the default 0x200 of
  // code they sit at 0x2000.
  const std::uint32_t rvaRecursos = rvaCodigo + Alinhar(codigoNoArquivo, kAlinhamentoSecao);
  if (comRecursos) im.Recursos = SecaoDeRecursos(AD, rvaRecursos);
  im.PosicaoRecursos = im.PosicaoCodigo + codigoNoArquivo;
  im.Tamanho = im.PosicaoRecursos + recursosNoArquivo;
  const std::uint32_t tamImagem = rvaRecursos + (comRecursos ? Alinhar(im.Recursos.size(), kAlinhamentoSecao) : 0);

  TBytes& h = im.Cabecalho;
  h.assign(tamCabecalhos, 0);
  h[0] = 'M';
  h[1] = 'Z';
  P32(h, 60, kPosicaoPE);
  std::size_t p = kPosicaoPE;
  P32(h, p, 0x4550);
  const std::uint16_t maquina = AD.Maquina ? AD.Maquina : (AD.Bits64 ? 0x8664 : 0x014C);
  P16(h, p + 4, maquina);
  P16(h, p + 6, nSecoes);
  P16(h, p + 20, tamOpcional);
  P16(h, p + 22, AD.Bits64 ? 0x0022 : 0x0102);  // executable; large-address-aware or 32-bit machine

  const std::size_t o = p + 24;
  P16(h, o, AD.Bits64 ? 0x20B : 0x10B);
  h[o + 2] = 2;  // linker version
  P32(h, o + 4, std::uint32_t(codigoNoArquivo));
  P32(h, o + 8, recursosNoArquivo);
  P32(h, o + 16, rvaCodigo);  // entry point
  P32(h, o + 20, rvaCodigo);  // base of code
  std::size_t q;
  // PE32+ has an 8-byte image base at o + 24, while PE32 has the base of data there and a 4-byte
  // image base at o + 28, so both layouts reach the section alignment at o + 32.
  if (AD.Bits64) {
    P64(h, o + 24, 0x140000000ull);
    q = o + 32;
  } else {
    P32(h, o + 24, rvaRecursos);  // base of data
    P32(h, o + 28, 0x400000);
    q = o + 32;
  }
  P32(h, q, kAlinhamentoSecao);
  P32(h, q + 4, kAlinhamentoArquivo);
  P16(h, q + 8, 6);   // operating system 6.0
  P16(h, q + 16, 6);  // subsystem 6.0
  P32(h, q + 24, tamImagem);
  P32(h, q + 28, tamCabecalhos);
  P16(h, q + 36, 3);  // console subsystem
  std::size_t r = q + 40;
  const int larg = AD.Bits64 ? 8 : 4;
  const std::uint64_t pilha[4] = {0x100000, 0x1000, 0x100000, 0x1000};
  for (auto v : pilha) {
    if (larg == 8)
      P64(h, r, v);
    else
      P32(h, r, std::uint32_t(v));
    r += larg;
  }
  r += 4;         // loader flags
  P32(h, r, 16);  // number of data directories
  const std::size_t diretorios = r + 4;
  if (comRecursos) {
    // Data directory 2 is the resource table; each directory is 8 bytes of address and size.
    P32(h, diretorios + 2 * 8, rvaRecursos);
    P32(h, diretorios + 2 * 8 + 4, std::uint32_t(im.Recursos.size()));
  }

  std::size_t s = o + tamOpcional;
  auto secao = [&](const char* ANome, std::uint32_t ATamVirtual, std::uint32_t ARva, std::uint32_t ATamArquivo,
                   std::uint64_t APos, std::uint32_t ACaracteristicas) {
    for (int i = 0; ANome[i] && i < 8; ++i) h[s + i] = std::uint8_t(ANome[i]);
    P32(h, s + 8, ATamVirtual);
    P32(h, s + 12, ARva);
    P32(h, s + 16, ATamArquivo);
    P32(h, s + 20, std::uint32_t(APos));
    P32(h, s + 36, ACaracteristicas);
    s += 40;
  };
  secao(".text", std::uint32_t(codigoNoArquivo), rvaCodigo, std::uint32_t(codigoNoArquivo), im.PosicaoCodigo,
        0x60000020);
  if (comRecursos)
    secao(".rsrc", std::uint32_t(im.Recursos.size()), rvaRecursos, recursosNoArquivo, im.PosicaoRecursos, 0x40000040);
  return im;
}

#ifndef _WIN32
// pwrite may write fewer bytes than asked, so the loop continues from where it stopped; zero or an
// error ends it with false.
bool GravarEm(int AFd, const TBytes& AB, std::uint64_t APos) {
  std::size_t feito = 0;
  while (feito < AB.size()) {
    const ssize_t n = ::pwrite(AFd, AB.data() + feito, AB.size() - feito, off_t(APos + feito));
    if (n <= 0) return false;
    feito += std::size_t(n);
  }
  return true;
}

#endif

}  // namespace

// FileDescription, InternalName and ProductName all take the product name, OriginalFilename adds
// .exe to it, and ProductVersion repeats the file version.
TDescricaoPE TDescricaoPE::Programa(const std::string& ACompanyName, const std::string& AProductName,
                                    const std::string& AFileVersion, bool ABits64) {
  TDescricaoPE d;
  d.Bits64 = ABits64;
  TTabelaPE t;
  t.Textos = {
      {"CompanyName", ACompanyName},   {"FileDescription", AProductName},           {"FileVersion", AFileVersion},
      {"InternalName", AProductName},  {"OriginalFilename", AProductName + ".exe"}, {"ProductName", AProductName},
      {"ProductVersion", AFileVersion}};
  d.Tabelas.push_back(t);
  return d;
}

std::vector<std::uint8_t> TEscritorPE::BlocoDeVersao(const TDescricaoPE& AD) {
  TNoVersao raiz{"VS_VERSION_INFO", InfoFixa(AD), false, {}};
  TNoVersao arquivo{"StringFileInfo", {}, true, {}};
  for (const auto& t : AD.Tabelas) {
    TNoVersao tabela{Hex4(t.Idioma) + Hex4(t.CodePage), {}, true, {}};
    for (const auto& [k, v] : t.Textos) tabela.Filhos.push_back({k, TextoUtf16(v), true, {}});
    arquivo.Filhos.push_back(tabela);
  }
  raiz.Filhos.push_back(arquivo);
  if (!AD.SemTraducao) {
    TBytes lista;
    // With no explicit Traducoes, one entry per table is derived; with no tables either, the list
    // is empty.
    if (AD.Traducoes.empty())
      for (const auto& t : AD.Tabelas) A32(lista, std::uint32_t(t.Idioma) | std::uint32_t(t.CodePage) << 16);
    else
      for (auto v : AD.Traducoes) A32(lista, v);
    raiz.Filhos.push_back({"VarFileInfo", {}, true, {{"Translation", lista, false, {}}}});
  }
  TBytes b;
  raiz.Escrever(b);
  return b;
}

std::vector<std::uint8_t> TEscritorPE::Gerar(const TDescricaoPE& AD) {
  const TImagem im = Montar(AD);
  TBytes b(im.Tamanho, 0);
  std::copy(im.Cabecalho.begin(), im.Cabecalho.end(), b.begin());
  std::copy(im.Codigo.begin(), im.Codigo.end(), b.begin() + im.PosicaoCodigo);
  std::copy(im.Recursos.begin(), im.Recursos.end(), b.begin() + im.PosicaoRecursos);
  return b;
}

bool TEscritorPE::Gravar(const std::filesystem::path& ACaminho, const TDescricaoPE& AD) {
#ifdef _WIN32
  // Windows files have no holes without extra calls; the image is written whole.
  const TBytes b = Gerar(AD);
  std::ofstream f(ACaminho, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  f.close();
  return bool(f);
#else
  const TImagem im = Montar(AD);
  const int fd = ::open(ACaminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // Growing with ftruncate leaves the zeros between the pieces as a hole.
  bool ok = ::ftruncate(fd, off_t(im.Tamanho)) == 0 && GravarEm(fd, im.Cabecalho, 0) &&
            GravarEm(fd, im.Codigo, im.PosicaoCodigo) && GravarEm(fd, im.Recursos, im.PosicaoRecursos);
  ok = ::close(fd) == 0 && ok;
  return ok;
#endif
}

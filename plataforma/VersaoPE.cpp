#include "plataforma/VersaoPE.h"

#include <algorithm>

#include "plataforma/Texto.h"
#include "plataforma/VersaoElf.h"

namespace {

std::uint16_t U16(const TBytes& AB, std::size_t AP) { return std::uint16_t(AB[AP] | AB[AP + 1] << 8); }
std::uint32_t U32(const TBytes& AB, std::size_t AP) {
  return std::uint32_t(AB[AP]) | std::uint32_t(AB[AP + 1]) << 8 | std::uint32_t(AB[AP + 2]) << 16 |
         std::uint32_t(AB[AP + 3]) << 24;
}

constexpr std::uint16_t kRtVersion = 16;
constexpr std::uint16_t kVsVersionInfo = 1;
constexpr std::size_t kBlocoInicial = 4096;
constexpr std::uint32_t kMaxEntradasDiretorio = 2 * 65535;

// ---------------------------------------------------------------- reading the file

// Positioned reads with the first page of the file kept, since the DOS header, the PE
// headers and the section table normally all lie in it.
class TLeitor {
public:
  explicit TLeitor(const TArquivoLeitura& AA) : FArquivo(AA) {
    auto r = AA.Ler(0, kBlocoInicial);
    if (r) FInicio = std::move(r.Valor());
  }
  std::optional<TBytes> Trecho(std::uint64_t APos, std::size_t AN) const {
    if (APos + AN <= FInicio.size()) return TBytes(FInicio.begin() + APos, FInicio.begin() + APos + AN);
    auto r = FArquivo.Ler(APos, AN);
    if (!r || r.Valor().size() != AN) return std::nullopt;
    return std::move(r.Valor());
  }

private:
  const TArquivoLeitura& FArquivo;
  TBytes FInicio;
};

struct TSecao {
  std::uint32_t Endereco, TamanhoVirtual, TamanhoNoArquivo, PosicaoNoArquivo;
};

// Maps relative virtual addresses to file positions through the section table.
class TMapa {
public:
  std::vector<TSecao> Secoes;
  std::optional<std::uint64_t> Posicao(std::uint32_t ARva, std::uint32_t AN) const {
    for (const auto& s : Secoes) {
      const std::uint64_t extensao = std::max(s.TamanhoVirtual, s.TamanhoNoArquivo);
      if (ARva < s.Endereco || ARva - s.Endereco >= extensao) continue;
      const std::uint64_t desloc = ARva - s.Endereco;
      if (desloc + AN > s.TamanhoNoArquivo) return std::nullopt;  // not stored in the file
      return std::uint64_t(s.PosicaoNoArquivo) + desloc;
    }
    return std::nullopt;
  }
};

struct TRecursos {
  TMapa Mapa;
  std::uint32_t Raiz = 0;  // RVA of the root resource directory
};

std::optional<TRecursos> LerCabecalhos(const TLeitor& AL) {
  const auto dos = AL.Trecho(0, 64);
  if (!dos || (*dos)[0] != 'M' || (*dos)[1] != 'Z') return std::nullopt;
  const std::uint32_t pe = U32(*dos, 60);
  const auto coff = AL.Trecho(pe, 24);
  if (!coff || U32(*coff, 0) != 0x4550) return std::nullopt;
  const std::uint16_t nSecoes = U16(*coff, 6);
  const std::uint16_t tamOpcional = U16(*coff, 20);
  const auto opc = AL.Trecho(std::uint64_t(pe) + 24, tamOpcional);
  if (!opc || tamOpcional < 2) return std::nullopt;

  // The data directories sit at different places in PE32 and PE32+ optional headers.
  std::size_t posQtd;
  switch (U16(*opc, 0)) {
    case 0x10B:
      posQtd = 92;
      break;  // PE32
    case 0x20B:
      posQtd = 108;
      break;  // PE32+
    default:
      return std::nullopt;
  }
  if (posQtd + 4 > opc->size()) return std::nullopt;
  const std::uint32_t qtdDiretorios = U32(*opc, posQtd);
  const std::size_t posRecursos = posQtd + 4 + 2 * 8;
  if (qtdDiretorios <= 2 || posRecursos + 8 > opc->size()) return std::nullopt;
  TRecursos r;
  r.Raiz = U32(*opc, posRecursos);
  if (r.Raiz == 0 || U32(*opc, posRecursos + 4) == 0) return std::nullopt;

  const auto tabela = AL.Trecho(std::uint64_t(pe) + 24 + tamOpcional, std::size_t(nSecoes) * 40);
  if (!tabela) return std::nullopt;
  for (std::size_t i = 0; i < nSecoes; ++i) {
    const std::size_t p = i * 40;
    r.Mapa.Secoes.push_back({U32(*tabela, p + 12), U32(*tabela, p + 8), U32(*tabela, p + 16), U32(*tabela, p + 20)});
  }
  return r;
}

struct TEntradaRecurso {
  std::uint32_t Nome;   // high bit set: a named entry
  std::uint32_t Dados;  // high bit set: a subdirectory
  bool PorId() const { return !(Nome & 0x80000000u); }
  bool Subdiretorio() const { return Dados & 0x80000000u; }
  std::uint32_t Desloc() const { return Dados & 0x7FFFFFFFu; }
};

std::optional<std::vector<TEntradaRecurso>> LerDiretorio(const TLeitor& AL, const TRecursos& AR,
                                                         std::uint32_t ADesloc) {
  const std::uint32_t rva = AR.Raiz + ADesloc;
  const auto pos = AR.Mapa.Posicao(rva, 16);
  if (!pos) return std::nullopt;
  const auto cab = AL.Trecho(*pos, 16);
  if (!cab) return std::nullopt;
  const std::uint32_t n = std::uint32_t(U16(*cab, 12)) + U16(*cab, 14);
  if (n == 0 || n > kMaxEntradasDiretorio) return std::nullopt;
  const auto posEntradas = AR.Mapa.Posicao(rva + 16, n * 8);
  if (!posEntradas) return std::nullopt;
  const auto bytes = AL.Trecho(*posEntradas, n * 8);
  if (!bytes) return std::nullopt;
  std::vector<TEntradaRecurso> entradas(n);
  for (std::uint32_t i = 0; i < n; ++i) entradas[i] = {U32(*bytes, i * 8), U32(*bytes, i * 8 + 4)};
  return entradas;
}

// The entry with the given id, else (when AQualquer) the first one.
const TEntradaRecurso* Escolher(const std::vector<TEntradaRecurso>& AEs, std::uint16_t AId, bool AQualquer) {
  for (const auto& e : AEs)
    if (e.PorId() && e.Nome == AId) return &e;
  return AQualquer && !AEs.empty() ? &AEs.front() : nullptr;
}

TBytes LerBlocoDeVersao(const TArquivoLeitura& AArquivo) {
  const TLeitor l(AArquivo);
  const auto r = LerCabecalhos(l);
  if (!r) return {};
  // Three levels: type (RT_VERSION), name (VS_VERSION_INFO = 1), language (neutral, else
  // the first stored); the language level leads to the data entry.
  const auto tipos = LerDiretorio(l, *r, 0);
  if (!tipos) return {};
  const auto* tipo = Escolher(*tipos, kRtVersion, false);
  if (!tipo || !tipo->Subdiretorio()) return {};
  const auto nomes = LerDiretorio(l, *r, tipo->Desloc());
  if (!nomes) return {};
  const auto* nome = Escolher(*nomes, kVsVersionInfo, true);
  if (!nome || !nome->Subdiretorio()) return {};
  const auto idiomas = LerDiretorio(l, *r, nome->Desloc());
  if (!idiomas) return {};
  const auto* idioma = Escolher(*idiomas, 0, true);
  if (!idioma || idioma->Subdiretorio()) return {};

  const auto posDados = r->Mapa.Posicao(r->Raiz + idioma->Desloc(), 16);
  if (!posDados) return {};
  const auto dados = l.Trecho(*posDados, 16);
  if (!dados) return {};
  // The block's own length is a 16-bit field, so nothing beyond 64 KiB belongs to it.
  const std::uint32_t tamanho = std::min<std::uint32_t>(U32(*dados, 4), 0xFFFF);
  if (tamanho < 6) return {};
  const auto posBloco = r->Mapa.Posicao(U32(*dados, 0), tamanho);
  if (!posBloco) return {};
  auto bloco = l.Trecho(*posBloco, tamanho);
  if (!bloco) return {};
  const std::uint16_t comprimento = U16(*bloco, 0);
  if (comprimento < 6 || comprimento > bloco->size()) return {};
  bloco->resize(comprimento);
  return std::move(*bloco);
}

// ---------------------------------------------------------------- walking the block

std::size_t Alinhar4(std::size_t AP) { return (AP + 3) & ~std::size_t(3); }

// One node of the block: wLength, wValueLength, wType, a zero-terminated UTF-16 key,
// padding, the value, padding, then the children up to wLength.
struct TNo {
  std::size_t Inicio = 0, Fim = 0;
  std::u16string Chave;
  std::size_t Valor = 0, FimDoValor = 0;  // FimDoValor: by wValueLength, within the node
  std::size_t Filhos = 0;
  std::uint16_t Tipo = 0;
};

std::optional<TNo> LerNo(const TBytes& AB, std::size_t AInicio, std::size_t ALimite) {
  if (AInicio + 6 > ALimite) return std::nullopt;
  TNo no;
  no.Inicio = AInicio;
  const std::uint16_t comprimento = U16(AB, AInicio);
  if (comprimento < 6 || AInicio + comprimento > ALimite) return std::nullopt;
  no.Fim = AInicio + comprimento;
  const std::uint16_t tamValor = U16(AB, AInicio + 2);
  no.Tipo = U16(AB, AInicio + 4);
  std::size_t p = AInicio + 6;
  for (;; p += 2) {
    if (p + 2 > no.Fim) return std::nullopt;
    const char16_t c = char16_t(U16(AB, p));
    if (c == 0) break;
    no.Chave += c;
  }
  no.Valor = std::min(Alinhar4(p + 2), no.Fim);
  // Text values count characters, binary ones bytes.
  const std::size_t bytesValor = no.Tipo == 1 ? std::size_t(tamValor) * 2 : tamValor;
  no.FimDoValor = std::min(no.Valor + bytesValor, no.Fim);
  no.Filhos = std::min(Alinhar4(no.FimDoValor), no.Fim);
  return no;
}

std::optional<TNo> Localizar(const TBytes& AB, const std::string& ACaminho) {
  auto raiz = LerNo(AB, 0, AB.size());
  if (!raiz || raiz->Chave != u"VS_VERSION_INFO") return std::nullopt;
  TNo atual = *raiz;
  std::size_t i = 0;
  while (i < ACaminho.size()) {
    const std::size_t barra = ACaminho.find('\\', i);
    const std::string parte = ACaminho.substr(i, barra == std::string::npos ? std::string::npos : barra - i);
    i = barra == std::string::npos ? ACaminho.size() : barra + 1;
    if (parte.empty()) continue;
    std::optional<TNo> achado;
    for (std::size_t p = atual.Filhos; p < atual.Fim;) {
      auto filho = LerNo(AB, p, atual.Fim);
      if (!filho) break;
      if (TTexto::IguaisSemCaixa(TTexto::Utf16ParaUtf8(filho->Chave), parte)) {
        achado = filho;
        break;
      }
      p = Alinhar4(filho->Fim);
    }
    if (!achado) return std::nullopt;
    atual = *achado;
  }
  return atual;
}

}  // namespace

TBytes TVersaoPE::LerBloco(const std::filesystem::path& AArquivo) {
  auto arquivo = TArquivoLeitura::Criar(AArquivo);
  if (!arquivo) return {};
  return LerBloco(arquivo.Valor());
}

TBytes TVersaoPE::LerBloco(const TArquivoLeitura& AArquivo) {
  // The updater itself is a native executable that carries the same block in a section.
  TBytes bloco = LerBlocoDeVersao(AArquivo);
  return bloco.empty() ? TVersaoElf::LerBloco(AArquivo) : bloco;
}

std::optional<TBytes> TVersaoPE::Valor(const TBytes& ABloco, const std::string& ACaminho) {
  const auto no = Localizar(ABloco, ACaminho);
  if (!no) return std::nullopt;
  return TBytes(ABloco.begin() + no->Valor, ABloco.begin() + no->FimDoValor);
}

std::optional<std::string> TVersaoPE::Texto(const TBytes& ABloco, const std::string& ACaminho) {
  const auto no = Localizar(ABloco, ACaminho);
  if (!no) return std::nullopt;
  // Writers disagree on wValueLength (characters, bytes, with or without the zero), so the
  // text is read up to its zero within the node rather than by that count.
  std::u16string s;
  for (std::size_t p = no->Valor; p + 2 <= no->Fim; p += 2) {
    const char16_t c = char16_t(U16(ABloco, p));
    if (c == 0) break;
    s += c;
  }
  return TTexto::Utf16ParaUtf8(s);
}

std::vector<std::uint32_t> TVersaoPE::Traducoes(const TBytes& ABloco) {
  std::vector<std::uint32_t> t;
  const auto v = Valor(ABloco, "\\VarFileInfo\\Translation");
  if (!v) return t;
  for (std::size_t p = 0; p + 4 <= v->size(); p += 4) t.push_back(U32(*v, p));
  return t;
}

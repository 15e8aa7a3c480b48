#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ferramentas/pe/PeEscritor.h"
#include "plataforma/VersaoPE.h"

namespace fs = std::filesystem;

namespace {

class TArquivoTemporario {
public:
  explicit TArquivoTemporario(const std::vector<std::uint8_t>& ABytes) {
    std::string m = (fs::temp_directory_path() / "orbanta-pe-XXXXXX").string();
    const int fd = ::mkstemp(m.data());
    ::close(fd);
    FCaminho = m;
    std::ofstream(FCaminho, std::ios::binary).write(reinterpret_cast<const char*>(ABytes.data()), ABytes.size());
  }
  ~TArquivoTemporario() { fs::remove(FCaminho); }
  const fs::path& Caminho() const { return FCaminho; }

private:
  fs::path FCaminho;
};

TDescricaoPE DuasTabelas(bool ABits64) {
  TDescricaoPE d;
  d.Bits64 = ABits64;
  d.Tabelas = {{0x0409, 0x04B0, {{"CompanyName", "English"}, {"Comments", ""}}},
               {0x0416, 0x04E4, {{"CompanyName", "Português ✓ 𝄞"}, {"FileVersion", "855.0.0.0"}}}};
  d.Traducoes = {0x04E40416, 0x04B00409};
  return d;
}

}  // namespace

TEST(VersaoPE, ConsultasAoBlocoEmPe32EPe32Mais) {
  for (bool bits64 : {false, true}) {
    TArquivoTemporario arq(TEscritorPE::Gerar(DuasTabelas(bits64)));
    const TBytes bloco = TVersaoPE::LerBloco(arq.Caminho());
    ASSERT_FALSE(bloco.empty()) << bits64;
    EXPECT_EQ(bloco, TEscritorPE::BlocoDeVersao(DuasTabelas(bits64)));
    EXPECT_EQ(TVersaoPE::Traducoes(bloco), (std::vector<std::uint32_t>{0x04E40416, 0x04B00409}));
    EXPECT_EQ(TVersaoPE::Texto(bloco, "\\StringFileInfo\\041604e4\\CompanyName"), "Português ✓ 𝄞");
    EXPECT_EQ(TVersaoPE::Texto(bloco, "\\StringFileInfo\\040904B0\\CompanyName"), "English");
    EXPECT_EQ(TVersaoPE::Texto(bloco, "\\StringFileInfo\\040904b0\\Comments"), "");
    EXPECT_EQ(TVersaoPE::Texto(bloco, "\\StringFileInfo\\040904b0\\FileVersion"), std::nullopt);
    EXPECT_EQ(TVersaoPE::Texto(bloco, "\\StringFileInfo\\041604e5\\CompanyName"), std::nullopt);
    const auto fixa = TVersaoPE::Valor(bloco, "\\");
    ASSERT_TRUE(fixa);
    ASSERT_EQ(fixa->size(), 52u);
    EXPECT_EQ((*fixa)[0], 0xBD);  // VS_FIXEDFILEINFO signature 0xFEEF04BD
    EXPECT_EQ((*fixa)[3], 0xFE);
  }
}

// The reader stays within the headers, the resource directory and the version block: on a
// 20 MB file it reads a few kilobytes.
TEST(VersaoPE, LePoucoDeUmArquivoGrande) {
  auto d = DuasTabelas(true);
  d.TamanhoMinimo = 20u << 20;
  const fs::path caminho = fs::temp_directory_path() / ("orbanta-pe-grande-" + std::to_string(::getpid()) + ".exe");
  ASSERT_TRUE(TEscritorPE::Gravar(caminho, d));
  ASSERT_GE(fs::file_size(caminho), 20u << 20);
  auto arquivo = TArquivoLeitura::Criar(caminho);
  ASSERT_TRUE(arquivo);
  EXPECT_EQ(TVersaoPE::Texto(TVersaoPE::LerBloco(arquivo.Valor()), "\\StringFileInfo\\040904b0\\CompanyName"),
            "English");
  EXPECT_LT(arquivo->BytesLidos(), 8192u);
  fs::remove(caminho);
}

// Damaged files give an empty block, never a crash or a read past the data.
TEST(VersaoPE, ArquivosDanificados) {
  const auto bom = TEscritorPE::Gerar(DuasTabelas(false));
  std::vector<std::vector<std::uint8_t>> ruins;
  ruins.push_back({});
  ruins.push_back({'M', 'Z'});
  // Where the resource section lies (PointerToRawData of the second section, PE32 layout):
  // its directory, then the version block at 88.
  const std::size_t recursos = bom[0x1B4] | bom[0x1B5] << 8;
  const std::size_t fimDoBloco = recursos + 88 + TEscritorPE::BlocoDeVersao(DuasTabelas(false)).size();
  ASSERT_LT(recursos + 100, fimDoBloco);
  for (std::size_t corte : {std::size_t(64), std::size_t(0x90), std::size_t(0x200), recursos + 20, recursos + 100})
    ruins.emplace_back(bom.begin(), bom.begin() + corte);
  auto semPe = bom;
  semPe[0x80] = 'X';
  ruins.push_back(semPe);
  auto offsetPeEnorme = bom;
  offsetPeEnorme[63] = 0x7F;
  ruins.push_back(offsetPeEnorme);
  auto magicRuim = bom;
  magicRuim[0x80 + 24] = 0x07;
  ruins.push_back(magicRuim);
  for (std::size_t i = 0; i < ruins.size(); ++i) {
    TArquivoTemporario arq(ruins[i]);
    EXPECT_TRUE(TVersaoPE::LerBloco(arq.Caminho()).empty()) << "caso " << i;
  }

  // Every single damaged byte of the headers and the resources: the reader either finds a
  // block within the file or none, and a found block is walked without faults.
  TArquivoTemporario arq(bom);
  for (std::size_t p = 0x80; p < fimDoBloco; ++p) {
    if (p == 0x200) p = recursos;  // the code section between them is never read
    auto b = bom;
    b[p] ^= 0xA5;
    std::ofstream(arq.Caminho(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(b.data()), b.size());
    const TBytes bloco = TVersaoPE::LerBloco(arq.Caminho());
    TVersaoPE::Traducoes(bloco);
    TVersaoPE::Texto(bloco, "\\StringFileInfo\\041604e4\\FileVersion");
  }
}

TEST(VersaoPE, BlocosMalFormados) {
  TBytes bloco = TEscritorPE::BlocoDeVersao(DuasTabelas(true));
  // A child whose length is 0 or runs past its parent ends the walk.
  for (std::uint16_t tamanho : {std::uint16_t(0), std::uint16_t(0xFFFF)}) {
    TBytes b = bloco;
    const std::size_t filho = 92;  // StringFileInfo, after the 52-byte fixed information
    b[filho] = std::uint8_t(tamanho);
    b[filho + 1] = std::uint8_t(tamanho >> 8);
    EXPECT_EQ(TVersaoPE::Texto(b, "\\StringFileInfo\\041604e4\\CompanyName"), std::nullopt);
  }
  TBytes outraRaiz = bloco;
  outraRaiz[6] = 'W';  // the key is no longer "VS_VERSION_INFO"
  EXPECT_EQ(TVersaoPE::Texto(outraRaiz, "\\StringFileInfo\\041604e4\\CompanyName"), std::nullopt);
  EXPECT_TRUE(TVersaoPE::Traducoes(TBytes{}).empty());
}

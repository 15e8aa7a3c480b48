// The Windows builds of orbanta-diagnostico (x86-64 and i686), run under Wine, must tell
// the same as the Linux build about the same files and the same addresses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ConstrutorPacote.h"
#include "ServidorTeste.h"

namespace fs = std::filesystem;

namespace {

const fs::path KPastasWindows[] = {ORBANTA_BUILD_WINDOWS, ORBANTA_BUILD_WINDOWS32};

fs::path ExeWindows(const fs::path& APasta) { return APasta / "orbanta-diagnostico.exe"; }

std::string Citado(const std::string& ATexto) { return "'" + ATexto + "'"; }

std::string Saida(const std::string& AComando) {
  std::string texto;
  FILE* p = ::popen((AComando + " 2>/dev/null").c_str(), "r");
  if (!p) return texto;
  char bloco[4096];
  for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, p)) > 0;) texto.append(bloco, n);
  ::pclose(p);
  return texto;
}

// The text both builds must agree on: lines end in "\n" (a Windows program writes
// "\r\n" to a text stream) and the "Arquivo:" lines, which name the file each system's
// way, are left out.
std::string Comparavel(const std::string& ATexto) {
  std::string r, linha;
  for (char c : ATexto) {
    if (c == '\r') continue;
    linha += c;
    if (c == '\n') {
      if (linha.rfind("Arquivo: ", 0) != 0) r += linha;
      linha.clear();
    }
  }
  return r + linha;
}

std::string Linux(const std::string& AArgs) {
  return Saida(Citado(std::string(ORBANTA_BUILD) + "/orbanta-diagnostico") + " " + AArgs);
}

std::string Windows(const fs::path& APasta, const std::string& AArgs) {
  const std::string prefixo = Citado((APasta / "wine").string());
  return Saida("WINEPREFIX=" + prefixo + " WINEDEBUG=-all timeout 120 wine " + Citado(ExeWindows(APasta).string()) +
               " " + AArgs);
}

class DiagnosticoDuasCompilacoes : public ::testing::Test {
protected:
  void SetUp() override {
    const bool ci = std::getenv("CI") && std::string(std::getenv("CI")) == "true";
    // The Windows build is made by its own part of the test command; without that part
    // there is nothing to compare, which is not a missing tool.
    const bool parteWindows = std::getenv("ORBANTA_PARTE_WINDOWS") != nullptr;
    const bool temWine = std::system("command -v wine >/dev/null 2>&1") == 0;
    for (const fs::path& pasta : KPastasWindows) {
      if (fs::exists(ExeWindows(pasta)) && temWine) continue;
      if (ci && parteWindows) FAIL() << "falta " << ExeWindows(pasta) << " ou o wine (scripts/compilar-windows.sh)";
      GTEST_SKIP() << "sem as compilações Windows (scripts/compilar-windows.sh, ARQ=i686 e x86_64) ou sem wine";
    }
  }
};

std::string Real(const std::string& ANome) { return std::string(ORBANTA_PE_REAIS) + "/" + ANome; }

}  // namespace

TEST_F(DiagnosticoDuasCompilacoes, VersaoDosExecutaveisReais) {
  std::string args;
  for (const char* nome : {"cupom_x86.exe", "cupom_x64.exe", "escritorio_x86.exe", "frente_x64.exe", "letra_x64.exe",
                           "traducoes_x86.exe", "traducoes_x64.exe", "sem_versao_x86.exe"})
    args += " " + Citado(Real(nome));
  args += " /nao/existe.exe";
  const std::string linux = Linux("versao" + args);
  ASSERT_NE(linux.find("CompanyName: Vardeon Sistemas"), std::string::npos) << linux;
  for (const fs::path& pasta : KPastasWindows) {
    SCOPED_TRACE(pasta.string());
    EXPECT_EQ(Comparavel(Windows(pasta, "versao" + args)), Comparavel(linux));
  }
}

TEST_F(DiagnosticoDuasCompilacoes, ZipRemotoNosMesmosEnderecos) {
  auto servidor = TServidorTeste::Criar();
  ASSERT_TRUE(servidor);
  TOpcoesPacote o;
  o.Entradas.push_back({"Leia-me.txt", TBytes(100, 'l'), false});
  o.Entradas.push_back({"Caixa.exe", ExecutavelDeTeste(KMaquinaX64, 500000), true});
  servidor->Publicar("caixa.zip", MontarPacote(o).Bytes);
  o.Entradas[1].Dados = ExecutavelDeTeste(KMaquinaX86, 500000);
  o.Zip64 = true;
  servidor->Publicar("caixa32.zip", MontarPacote(o).Bytes);

  // Not compared: a server that ignores the range. The probe stops it after the bytes it
  // asked for, within one block of the transport, and curl's blocks are not WinHTTP's.
  const std::string casos[] = {
      Citado(servidor->Url("/caixa.zip")) + " outro.exe CAIXA.EXE",
      Citado(servidor->Url("/caixa32.zip")) + " Caixa.exe",
      Citado(servidor->Url("/nao-existe/caixa.zip")) + " Caixa.exe",
      "http://127.0.0.1:1/caixa.zip Caixa.exe",
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c);
    const std::string linux = Linux("zip-remoto " + c);
    ASSERT_NE(linux.find("Plataforma: "), std::string::npos) << linux;
    for (const fs::path& pasta : KPastasWindows) {
      SCOPED_TRACE(pasta.string());
      EXPECT_EQ(Comparavel(Windows(pasta, "zip-remoto " + c)), Comparavel(linux));
    }
  }
}

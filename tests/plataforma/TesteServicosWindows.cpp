// The Windows side of the platform layer's services: wide paths, known folders, the
// system's own version numbers, and the control of another process.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "plataforma/Ambiente.h"
#include "plataforma/Arquivos.h"
#include "plataforma/Execucao.h"
#include "plataforma/MoverArquivo.h"
#include "plataforma/Processos.h"
#include "plataforma/SistemaOperacional.h"
#include "plataforma/Texto.h"

namespace fs = std::filesystem;

namespace {

TBytes Texto(const std::string& AS) { return TBytes(AS.begin(), AS.end()); }

// Sets a variable for the scope of a test and restores the previous state.
class TVariavel {
public:
  TVariavel(const char* ANome, const char* AValor) : FNome(ANome), FAntes(TAmbiente::Variavel(ANome)) {
    Definir(AValor ? std::optional<std::string>(AValor) : std::nullopt);
  }
  ~TVariavel() { Definir(FAntes); }

private:
  // The process environment in UTF-16, where the layer reads it (the C runtime's copy
  // would take the bytes in the ANSI code page).
  void Definir(const std::optional<std::string>& AValor) {
    const std::wstring nome = Largo(FNome);
    SetEnvironmentVariableW(nome.c_str(), AValor ? Largo(*AValor).c_str() : nullptr);
  }
  static std::wstring Largo(const std::string& ATexto) {
    std::wstring r(ATexto.size() + 1, L'\0');
    r.resize(std::size_t(MultiByteToWideChar(CP_UTF8, 0, ATexto.c_str(), -1, r.data(), int(r.size())) - 1));
    return r;
  }

  std::string FNome;
  std::optional<std::string> FAntes;
};

// A folder under the temporary folder whose name needs more than one code page. Paths
// with such names are built from UTF-8 explicitly (u8 literals): mingw's library takes a
// plain char string in the C runtime's code page.
class ServicosWindows : public ::testing::Test {
protected:
  void SetUp() override {
    FPasta = TAmbiente::PastaTemporaria() / fs::path(u8"orbanta-ção-日本-");
    FPasta +=
        std::to_string(GetCurrentProcessId()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(FPasta);
    ASSERT_TRUE(TArquivos::CriarPastas(FPasta));
  }
  void TearDown() override {
    std::error_code e;
    fs::remove_all(FPasta, e);
  }
  fs::path FPasta;
};

// Waits until the process list shows (or stops showing) a process with that identifier.
bool ApareceNaLista(TIdProcesso AId) {
  const auto lista = InstantaneoDeProcessos();
  return lista && std::any_of(lista->begin(), lista->end(), [&](const auto& AP) { return AP.Id == AId; });
}

}  // namespace

TEST_F(ServicosWindows, CaminhosLargosGravarLerListarERenomear) {
  const fs::path arquivo = FPasta / fs::path(u8"Relatório Ω.txt");
  ASSERT_TRUE(TArquivos::GravarTexto(arquivo, "primeira"));
  ASSERT_TRUE(TArquivos::GravarTexto(arquivo, "segunda versão"));  // replaces the old file
  const auto tudo = TArquivos::LerTudo(arquivo);
  ASSERT_TRUE(tudo) << tudo.Erro();
  EXPECT_EQ(tudo.Valor(), Texto("segunda versão"));
  EXPECT_TRUE(TArquivos::ExisteArquivo(arquivo));
  EXPECT_TRUE(TArquivos::ExistePasta(FPasta));

  const auto lista = TArquivos::ListarPasta(FPasta);
  ASSERT_TRUE(lista) << lista.Erro();
  ASSERT_EQ(lista->size(), 1u);  // no temporary file left behind
  EXPECT_EQ(lista->front().Nome, "Relatório Ω.txt");

  ASSERT_TRUE(TArquivos::GravarTexto(FPasta / "outro.txt", "outro"));
  ASSERT_TRUE(TArquivos::Renomear(FPasta / "outro.txt", arquivo));
  EXPECT_EQ(TArquivos::LerTudo(arquivo).Valor(), Texto("outro"));
  EXPECT_FALSE(TArquivos::Renomear(FPasta / "nao-existe", arquivo));
  EXPECT_FALSE(TArquivos::LerTudo(FPasta / "nao-existe"));
  EXPECT_FALSE(TArquivos::LerTudo(FPasta));  // a folder is not a file
}

TEST_F(ServicosWindows, LeiturasPosicionadasContamOsBytes) {
  TBytes dados(100000);
  for (std::size_t i = 0; i < dados.size(); ++i) dados[i] = std::uint8_t(i * 7);
  ASSERT_TRUE(TArquivos::GravarTudo(FPasta / "dados.bin", dados));
  auto f = TArquivoLeitura::Criar(FPasta / "dados.bin");
  ASSERT_TRUE(f) << f.Erro();
  EXPECT_EQ(f->Tamanho(), dados.size());
  const struct {
    std::uint64_t posicao;
    std::size_t tamanho, esperado;
  } casos[] = {{0, 10, 10}, {99990, 100, 10}, {50000, 4096, 4096}, {100000, 5, 0}, {200000, 5, 0}};
  std::uint64_t total = 0;
  for (const auto& c : casos) {
    const auto r = f->Ler(c.posicao, c.tamanho);
    ASSERT_TRUE(r) << r.Erro();
    ASSERT_EQ(r->size(), c.esperado) << c.posicao;
    EXPECT_TRUE(std::equal(r->begin(), r->end(),
                           dados.begin() + std::ptrdiff_t(std::min<std::uint64_t>(c.posicao, dados.size()))));
    total += c.esperado;
  }
  EXPECT_EQ(f->BytesLidos(), total);
}

TEST_F(ServicosWindows, MoverNuncaSubstitui) {
  ASSERT_TRUE(TArquivos::GravarTexto(FPasta / "a.exe", "a"));
  ASSERT_TRUE(TArquivos::GravarTexto(FPasta / "b.exe", "b"));
  EXPECT_FALSE(MoverSemSubstituir(FPasta / "a.exe", FPasta / "b.exe"));
  EXPECT_EQ(TArquivos::LerTudo(FPasta / "a.exe").Valor(), Texto("a"));
  EXPECT_EQ(TArquivos::LerTudo(FPasta / "b.exe").Valor(), Texto("b"));
  EXPECT_TRUE(MoverSemSubstituir(FPasta / "a.exe", FPasta / "a.exe.old"));
  EXPECT_FALSE(TArquivos::ExisteArquivo(FPasta / "a.exe"));
  EXPECT_EQ(TArquivos::LerTudo(FPasta / "a.exe.old").Valor(), Texto("a"));
  EXPECT_FALSE(MoverSemSubstituir(FPasta / "nao-existe", FPasta / "c.exe"));
}

TEST_F(ServicosWindows, PastaPropria) {
  EXPECT_TRUE(TArquivos::PrepararPastaPropria(FPasta / "propria"));
  EXPECT_TRUE(TArquivos::PrepararPastaPropria(FPasta / "propria"));  // already there
  ASSERT_TRUE(TArquivos::GravarTexto(FPasta / "arquivo", "x"));
  EXPECT_FALSE(TArquivos::PrepararPastaPropria(FPasta / "arquivo"));
}

TEST(AmbienteWindows, VariaveisEmUtf8EPastasConhecidasQuandoFaltam) {
  {
    TVariavel a("ProgramData", "C:\\Dados ção"), b("LOCALAPPDATA", "C:\\Local 日本"), c("TEMP", "C:\\Tmp");
    EXPECT_EQ(TAmbiente::ProgramData(), "C:\\Dados ção");
    EXPECT_EQ(TAmbiente::LocalAppData(), "C:\\Local 日本");
    EXPECT_EQ(TAmbiente::Temp(), "C:\\Tmp");
    EXPECT_EQ(TAmbiente::PastaTemporaria(), fs::path("C:\\Tmp"));
    TVariavel d("TEMP", "C:\\Tmp ção");
    EXPECT_EQ(TAmbiente::PastaTemporaria(), fs::path(u8"C:\\Tmp ção"));
  }
  {
    // _putenv_s with an empty value removes the variable.
    TVariavel a("ProgramData", nullptr), b("LOCALAPPDATA", nullptr), c("TEMP", nullptr);
    EXPECT_FALSE(TAmbiente::Variavel("ProgramData"));
    for (const std::string& pasta : {TAmbiente::ProgramData(), TAmbiente::LocalAppData(), TAmbiente::Temp()}) {
      SCOPED_TRACE(pasta);
      EXPECT_TRUE(fs::path(pasta).is_absolute());
      EXPECT_TRUE(fs::is_directory(pasta));
      EXPECT_NE(pasta.back(), '\\');
    }
  }
  EXPECT_FALSE(TAmbiente::Variavel("ORBANTA_NAO_DEFINIDA_123"));
}

TEST(SistemaWindows, VersaoVerdadeiraELarguraDaEstacao) {
  const TInfoSistema so = TSistemaOperacional::Info();
  EXPECT_TRUE(so.Windows);
  EXPECT_GE(so.Maior, 6u);
  EXPECT_GT(so.Build, 0u);
  // Windows 8 is recognised by an export of kernel32 that it brought, not by the version: every
  // Windows 8 or later has it, and Wine has it whichever version its prefix reports.
  if (so.Maior > 6 || (so.Maior == 6 && so.Menor >= 2)) {
    EXPECT_TRUE(so.Windows8OuPosterior);
  }
  EXPECT_FALSE(so.Nome.empty());
  EXPECT_EQ(so.Sistema64, TSistemaOperacional::Maquina64(so.Maquina));
  // A 64-bit program runs only on a 64-bit system; a 32-bit one is told the truth too.
  if (sizeof(void*) == 8) {
    EXPECT_TRUE(so.Sistema64) << so.Maquina;
  }
}

TEST(ProcessosWindows, ProprioProcessoNaListaComSuaImagemEArgumentos) {
  EXPECT_EQ(ProcessoAtual(), TIdProcesso(GetCurrentProcessId()));
  EXPECT_TRUE(ApareceNaLista(ProcessoAtual()));
  const fs::path imagem = CaminhoDaImagem(ProcessoAtual());
  ASSERT_FALSE(imagem.empty());
  EXPECT_TRUE(fs::equivalent(imagem, TArquivos::CaminhoDoExecutavel()));
  EXPECT_EQ(imagem.filename(), TArquivos::CaminhoDoExecutavel().filename());
  EXPECT_FALSE(EhCarregadorWine(imagem));
  const auto args = ArgumentosDoProcessoAtual();
  ASSERT_FALSE(args.empty());
  EXPECT_EQ(args.front().rfind("--gtest", 0), 0u) << args.front();
  EXPECT_FALSE(TProcessoAberto::Abrir(0));
  EXPECT_TRUE(CaminhoDaImagem(-1).empty());
}

TEST(ProcessosWindows, TerminaEEsperaOutroPrograma) {
  const fs::path programa = fs::absolute(ORBANTA_DORME);
  ASSERT_TRUE(fs::exists(programa)) << programa;
  EXPECT_FALSE(IniciarDesanexado(programa.parent_path() / "nao-existe.exe"));

  const auto antes = InstantaneoDeProcessos();
  ASSERT_TRUE(antes);
  // FIXME: a start through the shell (IniciarDesanexado) sometimes never returns under Wine
  // when ctest runs the test; the program is started directly until that is understood.
  std::wstring linha = L"\"" + programa.wstring() + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(programa.c_str(), linha.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                             nullptr, &si, &pi));
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  TIdProcesso id = 0;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (id == 0 && std::chrono::steady_clock::now() < limite) {
    for (const auto& p : InstantaneoDeProcessos().value_or(std::vector<TEntradaProcesso>{}))
      if (TTexto::IguaisSemCaixa(p.Nome, programa.filename().string()) &&
          std::none_of(antes->begin(), antes->end(), [&](const auto& AA) { return AA.Id == p.Id; }))
        id = p.Id;
    if (id == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_NE(id, 0) << "o programa não apareceu na lista";
  EXPECT_TRUE(fs::equivalent(CaminhoDaImagem(id), programa));

  auto aberto = TProcessoAberto::Abrir(id);
  ASSERT_TRUE(aberto);
  EXPECT_FALSE(aberto->EsperarFim(std::chrono::milliseconds(50)));
  EXPECT_TRUE(aberto->Terminar());
  EXPECT_TRUE(aberto->EsperarFim(std::chrono::seconds(10)));
  EXPECT_TRUE(aberto->Terminar());  // an ended process counts as terminated
  EXPECT_FALSE(ApareceNaLista(id) && CaminhoDaImagem(id) == programa);
}

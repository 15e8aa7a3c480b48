// The start-up on Windows. Small programs that carry a real RCDATA resource (a stand-in DLL, or
// the engine itself when it is built) start as the updater does, with ProgramData,
// LOCALAPPDATA and TEMP pointed at folders of the test; then the folders' access lists and the
// loader's own errors.
#include <windows.h>

#include <aclapi.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sddl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PartidaDeTeste.h"
#include "comum/VariavelDeTeste.h"
#include "partida/uPartidaSkia.h"
#include "plataforma/AlcaWindows.h"
#include "plataforma/ProtecaoWindows.h"
#include "plataforma/Recursos.h"
#include "plataforma/SistemaOperacional.h"
#include "plataforma/Texto.h"
#include "plataforma/motor/Biblioteca.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

constexpr DWORD kEsperaMs = 120000;  // a cold Wine may take a while to start a program

// What the owner and the access list of a file or folder say.
TJulgamentoDeAcesso AcessoDe(const fs::path& ACaminho) {
  TAlca objeto(CreateFileW(ACaminho.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  EXPECT_TRUE(objeto.Valida()) << ACaminho;
  const auto j = JulgarAcesso(objeto.Get());
  EXPECT_TRUE(j) << j.Erro();
  return j.ValorOu({});
}

// Gives the object an access list in SDDL (and, when given, an owner); false when the system
// refuses.
bool DarAcesso(const fs::path& ACaminho, const wchar_t* ASddl) {
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(ASddl, SDDL_REVISION_1, &sd, nullptr)) return false;
  BOOL presente = FALSE, padrao = FALSE;
  PACL lista = nullptr;
  PSID dono = nullptr;
  GetSecurityDescriptorDacl(sd, &presente, &lista, &padrao);
  GetSecurityDescriptorOwner(sd, &dono, &padrao);
  SECURITY_INFORMATION quais = DACL_SECURITY_INFORMATION | (dono ? OWNER_SECURITY_INFORMATION : 0);
  std::wstring caminho = ACaminho.wstring();
  const DWORD erro = SetNamedSecurityInfoW(caminho.data(), SE_FILE_OBJECT, quais, dono, nullptr, lista, nullptr);
  LocalFree(sd);
  return erro == ERROR_SUCCESS;
}

// The file's identity on its volume: a file written again under its name gets another.
std::uint64_t IdDoArquivo(const fs::path& ACaminho) {
  TAlca a(CreateFileW(ACaminho.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!a.Valida() || !GetFileInformationByHandle(a.Get(), &info)) return 0;
  return (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

std::string FalhaDoSistema() {
  const TInfoSistema info = TSistemaOperacional::Info();
  return "skmotor.dll (x86) não ficou pronta; Windows " + std::to_string(info.Maior) + "." +
         std::to_string(info.Menor) + " build " + std::to_string(info.Build);
}

class PartidaWindows : public PartidaSkia {
protected:
  // Runs a program that starts the engine as the updater does, with the three folders set;
  // its exit code.
  DWORD Executar(const char* APrograma, const std::string& AProgramData, const std::string& ALocal,
                 const std::string& ATemp) {
    const TVariavelDeTeste pd("ProgramData", AProgramData.c_str());
    const TVariavelDeTeste lad("LOCALAPPDATA", ALocal.c_str());
    const TVariavelDeTeste tmp("TEMP", ATemp.c_str());
    const fs::path programa = fs::absolute(APrograma);
    std::wstring linha = L"\"" + programa.wstring() + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(programa.c_str(), linha.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
      ADD_FAILURE() << "não iniciou " << programa << ": " << GetLastError();
      return DWORD(-1);
    }
    TAlca processo(pi.hProcess), linhaDeExecucao(pi.hThread);
    EXPECT_EQ(WaitForSingleObject(processo.Get(), kEsperaMs), WAIT_OBJECT_0);
    DWORD codigo = DWORD(-1);
    GetExitCodeProcess(processo.Get(), &codigo);
    return codigo;
  }
  DWORD Executar(const char* APrograma) { return Executar(APrograma, Base("pd"), Base("lad"), Base("tmp")); }

  fs::path Lib(const char* ABase) const { return TPartidaSkia::CaminhoDaBiblioteca(Base(ABase), "x86"); }
};

// ---- The resources ----

TEST(RecursosWindows, MotorEmDoisNomesComUmaSoCopia) {
  const auto r = ProcurarRecurso("SKMOTOR");
  const auto r7 = ProcurarRecurso("SKMOTOR_WIN7");
  ASSERT_TRUE(r && r7);
  EXPECT_EQ(r->data(), r7->data());
  EXPECT_EQ(r->size(), r7->size());
  ASSERT_GT(r->size(), 8u);
  EXPECT_EQ(InflarRecurso(*r), LerArquivo(SKMOTOR_CAMINHO));
  EXPECT_FALSE(ProcurarRecurso("NAO_EXISTE"));
  EXPECT_FALSE(ProcurarRecurso(""));
  // The system looks resource names up without case.
  EXPECT_TRUE(ProcurarRecurso("skmotor"));
}

// ---- The real start-up, in programs of its own ----

TEST_F(PartidaWindows, ExtraiNoProgramDataCarregaEReaproveitaNaSegundaPartida) {
  ASSERT_EQ(Executar(ORBANTA_PARTIDA_COM_RECURSO), 0u);
  EXPECT_EQ(LerArquivo(Lib("pd")), LerArquivo(SKMOTOR_CAMINHO));
  EXPECT_FALSE(fs::exists(FRaiz / "pd/OrbantaAtualizacao/partida.log"));
  EXPECT_FALSE(fs::exists(FRaiz / "lad"));
  // Every folder made for the library is closed to other users, and so is the library.
  for (const fs::path& p : {FRaiz / "pd/OrbantaAtualizacao", FRaiz / "pd/OrbantaAtualizacao/skia",
                            FRaiz / "pd/OrbantaAtualizacao/skia/x86", Lib("pd")}) {
    const TJulgamentoDeAcesso a = AcessoDe(p);
    EXPECT_FALSE(a.Aberto) << p;
    EXPECT_TRUE(a.DonoConfiavel) << p;
  }

  // A second start finds the file of the right size and loads it as it is.
  const std::uint64_t id = IdDoArquivo(Lib("pd"));
  const auto antiga = fs::last_write_time(Lib("pd")) - std::chrono::hours(24 * 400);
  fs::last_write_time(Lib("pd"), antiga);
  ASSERT_EQ(Executar(ORBANTA_PARTIDA_COM_RECURSO), 0u);
  EXPECT_EQ(IdDoArquivo(Lib("pd")), id);
  EXPECT_EQ(fs::last_write_time(Lib("pd")), antiga);
}

TEST_F(PartidaWindows, CopiaDanificadaEhSubstituida) {
  const std::vector<std::uint8_t> inteira = LerArquivo(SKMOTOR_CAMINHO);
  ASSERT_EQ(Executar(ORBANTA_PARTIDA_COM_RECURSO), 0u);
  // An interrupted extraction of an earlier release: shorter than the library.
  std::ofstream(Lib("pd"), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(inteira.data()), 100);
  ASSERT_EQ(Executar(ORBANTA_PARTIDA_COM_RECURSO), 0u);
  EXPECT_EQ(LerArquivo(Lib("pd")), inteira);
  EXPECT_EQ(std::distance(fs::directory_iterator(Lib("pd").parent_path()), fs::directory_iterator()), 1);
}

TEST_F(PartidaWindows, ProgramDataInutilizavelLevaAoLocalAppData) {
  ASSERT_EQ(Executar(ORBANTA_PARTIDA_COM_RECURSO, Bloqueada("pd"), Base("lad"), Base("tmp")), 0u);
  EXPECT_EQ(LerArquivo(Lib("lad")), LerArquivo(SKMOTOR_CAMINHO));
  EXPECT_FALSE(fs::exists(FRaiz / "lad/OrbantaAtualizacao/partida.log"));
  EXPECT_FALSE(fs::exists(FRaiz / "tmp"));
}

TEST_F(PartidaWindows, RecursoAusenteDeixaSuasLinhasNoPartidaLog) {
  ASSERT_EQ(Executar(ORBANTA_PARTIDA_SEM_RECURSO), 1u);
  const std::vector<std::string> esperado = {"recurso SKMOTOR ausente neste exe", "recurso SKMOTOR ausente neste exe",
                                             "recurso SKMOTOR ausente neste exe", FalhaDoSistema()};
  EXPECT_EQ(SemHora(LinhasDe(FRaiz / "pd/OrbantaAtualizacao/partida.log")), NaPaginaDoSistema(esperado));
  EXPECT_FALSE(fs::exists(FRaiz / "lad"));
}

// Every candidate holds a file of the library's size that is no library: each is kept (its
// size is right) and fails to load, and the log gathers every failure, in the code page.
TEST_F(PartidaWindows, TodasAsPastasFalhamEOLogGuardaCadaFalha) {
  const std::size_t tamanho = LerArquivo(SKMOTOR_CAMINHO).size();
  for (const char* base : {"pd", "lad", "tmp"}) {
    fs::create_directories(Lib(base).parent_path());
    std::ofstream(Lib(base), std::ios::binary) << std::string(tamanho, 'x');
  }
  ASSERT_EQ(Executar(ORBANTA_PARTIDA_COM_RECURSO), 1u);
  const auto log = SemHora(LinhasDe(FRaiz / "pd/OrbantaAtualizacao/partida.log"));
  ASSERT_EQ(log.size(), 7u);
  for (int i = 0; i < 3; ++i) {
    const fs::path lib = Lib(i == 0 ? "pd" : i == 1 ? "lad" : "tmp");
    EXPECT_EQ(log[2 * i], TTexto::Utf8ParaPaginaDoSistema("LoadLibrary falhou em " + Utf8DoCaminho(lib) + " (erro " +
                                                          std::to_string(ERROR_BAD_EXE_FORMAT) + ")"));
    EXPECT_FALSE(log[2 * i + 1].empty());  // the system's words for the code
  }
  EXPECT_EQ(log[6], TTexto::Utf8ParaPaginaDoSistema(FalhaDoSistema()));
  // In a Western code page, the accented letters are one byte each.
  if (GetACP() == 1252) {
    EXPECT_THAT(log[6], HasSubstr("n\xe3o ficou pronta"));
  }
}

#ifdef ORBANTA_PARTIDA_MOTOR
// The engine DLL itself, embedded the way the updater embeds it, extracted and bound.
TEST_F(PartidaWindows, MotorDeVerdadeEhExtraidoECarregado) {
  ASSERT_EQ(Executar(ORBANTA_PARTIDA_MOTOR), 0u);
  EXPECT_EQ(LerArquivo(Lib("pd")), LerArquivo(ORBANTA_MOTOR_EMBUTIDO));
}
#endif

// ---- The folders' and the library's access lists ----

// A folder of ours that an earlier release (or a person) opened to everyone is closed, and the
// library in it is written again, since anyone could have changed it.
TEST_F(PartidaWindows, PastaNossaAbertaEhFechadaEBibliotecaReescrita) {
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd")})));
  const fs::path produto = FRaiz / "pd/OrbantaAtualizacao";
  ASSERT_TRUE(DarAcesso(produto, L"D:(A;OICI;FA;;;WD)"));
  ASSERT_TRUE(AcessoDe(produto).Aberto);
  ASSERT_TRUE(DarAcesso(Lib("pd"), L"D:(A;;FA;;;WD)"));
  EXPECT_FALSE(ProtegidoDeOutrosUsuarios(Lib("pd")));
  const auto antiga = fs::last_write_time(Lib("pd")) - std::chrono::hours(24 * 400);
  fs::last_write_time(Lib("pd"), antiga);

  TPartidaSkia::Liberar();
  FCarregados.clear();
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd"), Base("lad")})));
  EXPECT_THAT(FCarregados, ElementsAre(Utf8DoCaminho(Lib("pd"))));
  EXPECT_FALSE(AcessoDe(produto).Aberto);
  EXPECT_NE(fs::last_write_time(Lib("pd")), antiga);
  EXPECT_TRUE(ProtegidoDeOutrosUsuarios(Lib("pd")));
}

// A folder of another owner that others may change is not ours to close: it is refused and left
// as it is, and the next candidate is used.
TEST_F(PartidaWindows, PastaDeOutroDonoAbertaEhRecusada) {
  const fs::path alheia = FRaiz / "pd/OrbantaAtualizacao";
  fs::create_directories(alheia);
  // Owned by the machine's Users group, writable by everyone.
  // Wine keeps the process's user as the owner of every file whatever it is told.
  if (!DarAcesso(alheia, L"O:BUD:(A;OICI;FA;;;WD)") || AcessoDe(alheia).DonoConfiavel)
    GTEST_SKIP() << "o sistema não deixa dar a pasta a outro dono";
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd"), Base("lad")})));
  EXPECT_THAT(FCarregados, ElementsAre(Utf8DoCaminho(Lib("lad"))));
  EXPECT_TRUE(AcessoDe(alheia).Aberto);
  EXPECT_FALSE(fs::exists(Lib("pd")));
  const auto log = SemHora(TPartidaSkia::Log());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_THAT(log[0], HasSubstr("pode ser alterada por outros usuários"));
}

// A link in place of one of our folders could lead the library's writes, and the load,
// elsewhere: it is refused and the next candidate is used.
TEST_F(PartidaWindows, LigacaoNoLugarDaPastaEhRecusada) {
  fs::create_directories(FRaiz / "outro-lugar");
  fs::create_directories(FRaiz / "pd");
  std::error_code e;
  fs::create_directory_symlink(FRaiz / "outro-lugar", FRaiz / "pd/OrbantaAtualizacao", e);
  if (e) GTEST_SKIP() << "o sistema não cria a ligação: " << e.message();
  ASSERT_TRUE(TPartidaSkia::Preparar(Ambiente({Base("pd"), Base("lad")})));
  EXPECT_THAT(FCarregados, ElementsAre(Utf8DoCaminho(Lib("lad"))));
  EXPECT_TRUE(fs::is_empty(FRaiz / "outro-lugar"));
  const auto log = SemHora(TPartidaSkia::Log());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_THAT(log[0], HasSubstr("não é uma pasta"));
}

// ---- The loader ----

TEST_F(PartidaWindows, CarregadorDizOCodigoDoSistema) {
  const fs::path falsa = FRaiz / "falsa.dll";
  std::ofstream(falsa) << "não é uma biblioteca";
  TErroDeCarga erro;
  EXPECT_FALSE(CarregarBiblioteca(falsa, erro));
  EXPECT_EQ(erro.Codigo, ERROR_BAD_EXE_FORMAT);
  EXPECT_FALSE(erro.Descricao.empty());
  EXPECT_FALSE(CarregarBiblioteca(FRaiz / "nao-existe.dll", erro));
  EXPECT_EQ(erro.Codigo, ERROR_MOD_NOT_FOUND);
}

}  // namespace

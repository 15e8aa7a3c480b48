#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "PastaDeTeste.h"
#include "atualizacao/cDownloadParcial.h"
#include "plataforma/ClienteHttp.h"

namespace fs = std::filesystem;

namespace {

const char* const kUrl = "http://h/pacotes/Frente.zip";
const char* const kEtiqueta = "\"5f-1a2b\"";

void Escrever(const fs::path& ACaminho, std::size_t ATamanho) {
  std::ofstream(ACaminho, std::ios::binary) << std::string(ATamanho, 'p');
}

void Envelhecer(const fs::path& ACaminho, std::chrono::hours AIdade) {
  fs::last_write_time(ACaminho, fs::file_time_type::clock::now() - AIdade);
}

TRespostaHttp Cabeca(int AStatus, std::int64_t ATamanho, TCabecalhosHttp ACabecalhos) {
  TRespostaHttp r;
  r.Status = AStatus;
  r.TamanhoConteudo = ATamanho;
  r.Cabecalhos = std::move(ACabecalhos);
  return r;
}

}  // namespace

TEST(DownloadParcial, SoContinuaOMesmoArquivoAindaIncompletoERecente) {
  TPastaDeTeste pasta;
  const fs::path destino = pasta.Caminho() / "Frente.zip";
  const TRespostaHttp igual = Cabeca(200, 1000, {{"ETag", kEtiqueta}});
  struct Caso {
    const char* Nome;
    std::function<void(TNotaDownload&, TRespostaHttp&)> Mudar;
    std::int64_t Esperado;
  } casos[] = {
      {"tudo confere", [](TNotaDownload&, TRespostaHttp&) {}, 400},
      {"HEAD sem validador: o If-Range guarda", [](TNotaDownload&, TRespostaHttp& AH) { AH.Cabecalhos.clear(); }, 400},
      {"outro endereço", [](TNotaDownload& AN, TRespostaHttp&) { AN.Url += "?v=2"; }, 0},
      {"outro tamanho", [](TNotaDownload&, TRespostaHttp& AH) { AH.TamanhoConteudo = 1001; }, 0},
      {"outro validador",
       [](TNotaDownload&, TRespostaHttp& AH) {
         AH.Cabecalhos = {{"ETag", "\"outro\""}};
       },
       0},
      {"HEAD com erro", [](TNotaDownload&, TRespostaHttp& AH) { AH.Status = 404; }, 0},
      {"HEAD sem resposta", [](TNotaDownload&, TRespostaHttp& AH) { AH.Falha = TFalhaHttp::fhConexao; }, 0},
      {"nota sem validador",
       [](TNotaDownload& AN, TRespostaHttp& AH) {
         AN.Validador.clear();
         AH.Cabecalhos.clear();
       },
       0},
      {"já completo", [](TNotaDownload& AN, TRespostaHttp& AH) { AN.Tamanho = AH.TamanhoConteudo = 400; }, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    TNotaDownload nota{kUrl, 1000, kEtiqueta};
    TRespostaHttp cabeca = igual;
    caso.Mudar(nota, cabeca);
    ASSERT_TRUE(TDownloadParcial::GravarNota(destino, nota));
    Escrever(TDownloadParcial::Arquivo(destino), 400);
    EXPECT_EQ(TDownloadParcial::Retomavel(destino, kUrl, cabeca), caso.Esperado);
  }

  // The bytes themselves: missing, empty, a week old, or not a plain file.
  ASSERT_TRUE(TDownloadParcial::GravarNota(destino, {kUrl, 1000, kEtiqueta}));
  fs::remove(TDownloadParcial::Arquivo(destino));
  EXPECT_EQ(TDownloadParcial::Retomavel(destino, kUrl, igual), 0);
  Escrever(TDownloadParcial::Arquivo(destino), 0);
  EXPECT_EQ(TDownloadParcial::Retomavel(destino, kUrl, igual), 0);
  Escrever(TDownloadParcial::Arquivo(destino), 400);
  Envelhecer(TDownloadParcial::Arquivo(destino), TDownloadParcial::kIdadeMaxima + std::chrono::hours(1));
  EXPECT_EQ(TDownloadParcial::Retomavel(destino, kUrl, igual), 0);
#ifndef _WIN32
  fs::remove(TDownloadParcial::Arquivo(destino));
  Escrever(pasta.Caminho() / "outro", 400);
  fs::create_symlink(pasta.Caminho() / "outro", TDownloadParcial::Arquivo(destino));
  EXPECT_EQ(TDownloadParcial::Retomavel(destino, kUrl, igual), 0);
#endif
}

TEST(DownloadParcial, NotaEValidadores) {
  TPastaDeTeste pasta;
  const fs::path destino = pasta.Caminho() / "Frente.zip";
  ASSERT_TRUE(TDownloadParcial::GravarNota(destino, {kUrl, 123456789012, "Tue, 01 Dec 2026 10:00:00 GMT"}));
  const auto nota = TDownloadParcial::LerNota(destino);
  ASSERT_TRUE(nota);
  EXPECT_EQ(nota->Url, kUrl);
  EXPECT_EQ(nota->Tamanho, 123456789012);
  EXPECT_EQ(nota->Validador, "Tue, 01 Dec 2026 10:00:00 GMT");
  // A line break would let a field write another.
  EXPECT_FALSE(TDownloadParcial::GravarNota(destino, {std::string(kUrl) + "\ntamanho=1", 5, "x"}));
  EXPECT_FALSE(TDownloadParcial::GravarNota(destino, {kUrl, 5, "\"a\"\r\nurl=http://outro/"}));
  EXPECT_EQ(TDownloadParcial::LerNota(destino)->Url, kUrl);

  const std::string data = "Tue, 01 Dec 2026 10:00:00 GMT";
  EXPECT_EQ(TDownloadParcial::ValidadorDe(Cabeca(200, 1, {{"etag", kEtiqueta}, {"Last-Modified", data}})), kEtiqueta);
  EXPECT_EQ(TDownloadParcial::ValidadorDe(Cabeca(200, 1, {{"ETag", "W/\"fraca\""}, {"Last-Modified", data}})), data);
  EXPECT_EQ(TDownloadParcial::ValidadorDe(Cabeca(200, 1, {})), "");

  EXPECT_TRUE(
      TDownloadParcial::IntervaloConfere(Cabeca(206, 600, {{"Content-Range", "bytes 400-999/1000"}}), 400, 1000));
  EXPECT_FALSE(
      TDownloadParcial::IntervaloConfere(Cabeca(200, 1000, {{"Content-Range", "bytes 400-999/1000"}}), 400, 1000));
  EXPECT_FALSE(
      TDownloadParcial::IntervaloConfere(Cabeca(206, 300, {{"Content-Range", "bytes 400-699/1000"}}), 400, 1000));
  EXPECT_FALSE(
      TDownloadParcial::IntervaloConfere(Cabeca(206, 600, {{"Content-Range", "bytes 400-999/2000"}}), 400, 1000));
  EXPECT_FALSE(TDownloadParcial::IntervaloConfere(Cabeca(206, 600, {}), 400, 1000));
}

TEST(DownloadParcial, LimpezaSoLevaOQueNuncaSeraContinuado) {
  TPastaDeTeste pasta;
  const fs::path p = pasta.Caminho();
  auto par = [&](const std::string& ANome, const std::string& AUrl) {
    ASSERT_TRUE(TDownloadParcial::GravarNota(p / ANome, {AUrl, 1000, kEtiqueta}));
    Escrever(TDownloadParcial::Arquivo(p / ANome), 400);
  };
  par("Frente.zip", "http://h/Frente.zip");
  par("Salao.zip", "http://h/Salao.zip");
  par("Velho.zip", "http://h/Velho.zip");
  Envelhecer(TDownloadParcial::Arquivo(p / "Velho.zip"), TDownloadParcial::kIdadeMaxima + std::chrono::hours(1));
  ASSERT_TRUE(TDownloadParcial::GravarNota(p / "SoNota.zip", {"http://h/SoNota.zip", 1000, kEtiqueta}));
  ASSERT_TRUE(TDownloadParcial::GravarNota(p / "SemValidador.zip", {"http://h/SemValidador.zip", 1000, ""}));
  Escrever(TDownloadParcial::Arquivo(p / "SemValidador.zip"), 400);
  // Files that only look like ours, or are not ours at all, stay.
  Escrever(p / "Alheio.zip.parcial", 10);
  Escrever(p / "Frente.exe", 10);
  // A note a killed run was writing (under the temporary name of an atomic write) is ours;
  // temporaries of other files are not.
  Escrever(p / ".Frente.zip.parcial.nota.3141592653.tmp", 10);
  Escrever(p / ".Frente.zip.3141592653.tmp", 10);
  Escrever(p / ".Frente.zip.parcial.nota.x1.tmp", 10);
  // A package an earlier run downloaded and could not install is ours; a link under such a
  // name, and names that only resemble the component's, are not.
  const std::string deixado = TDownloadParcial::NomeDoPacote("http://h/Deixado.zip");
  Escrever(p / deixado, 10);
  const std::string ligacao = TDownloadParcial::NomeDoPacote("http://h/Ligacao.zip", 2);
  std::error_code semLigacao;  // Windows may not let the test make links
  fs::create_symlink(p / "Frente.exe", p / ligacao, semLigacao);
  const std::string parecidos[] = {"orbanta-pacote-0123.zip", "orbanta-pacote-0123456789abcdeF.zip",
                                   "orbanta-pacote-0123456789abcdef-01.zip", "orbanta-pacote-0123456789abcdef.zip.bak"};
  for (const auto& nome : parecidos) Escrever(p / nome, 10);

  TDownloadParcial::Limpar(p, nullptr);
  EXPECT_FALSE(fs::exists(p / deixado));
  if (!semLigacao) {
    EXPECT_TRUE(fs::is_symlink(p / ligacao));
  }
  for (const auto& nome : parecidos) EXPECT_TRUE(fs::exists(p / nome)) << nome;
  EXPECT_TRUE(fs::exists(TDownloadParcial::Arquivo(p / "Frente.zip")));
  EXPECT_TRUE(fs::exists(TDownloadParcial::Nota(p / "Salao.zip")));
  for (const char* nome : {"Velho.zip", "SoNota.zip", "SemValidador.zip"}) {
    EXPECT_FALSE(fs::exists(TDownloadParcial::Arquivo(p / nome))) << nome;
    EXPECT_FALSE(fs::exists(TDownloadParcial::Nota(p / nome))) << nome;
  }
  EXPECT_TRUE(fs::exists(p / "Alheio.zip.parcial"));
  EXPECT_TRUE(fs::exists(p / "Frente.exe"));
  EXPECT_FALSE(fs::exists(p / ".Frente.zip.parcial.nota.3141592653.tmp"));
  EXPECT_TRUE(fs::exists(p / ".Frente.zip.3141592653.tmp"));
  EXPECT_TRUE(fs::exists(p / ".Frente.zip.parcial.nota.x1.tmp"));

  // With the published addresses known, one that is no longer published goes.
  const std::set<std::string> publicados = {"http://h/Frente.zip", "http://h/Outro.zip"};
  TDownloadParcial::Limpar(p, &publicados);
  EXPECT_TRUE(fs::exists(TDownloadParcial::Arquivo(p / "Frente.zip")));
  EXPECT_TRUE(fs::exists(TDownloadParcial::Nota(p / "Frente.zip")));
  EXPECT_FALSE(fs::exists(TDownloadParcial::Arquivo(p / "Salao.zip")));
  EXPECT_FALSE(fs::exists(TDownloadParcial::Nota(p / "Salao.zip")));
  EXPECT_TRUE(fs::exists(p / "Alheio.zip.parcial"));
}

// The package's names are the component's own whatever the address, one per address, and
// the first name that is free, or that holds the same address's download cut short, is taken.
TEST(DownloadParcial, DestinoSoTomaNomeLivreOuDoMesmoEndereco) {
  TPastaDeTeste pasta;
  const fs::path p = pasta.Caminho();
  const std::string url = "http://h/pacotes/Config.ini";
  for (const std::string& u : {url, std::string("http://h/pacotes/Config.ini?v=2"), std::string(4000, 'x')}) {
    const std::string nome = TDownloadParcial::NomeDoPacote(u);
    EXPECT_TRUE(TDownloadParcial::EhNomeDePacote(nome)) << nome;
    EXPECT_TRUE(TDownloadParcial::EhNomeDePacote(TDownloadParcial::NomeDoPacote(u, 99))) << nome;
    EXPECT_LT(nome.size(), 40u);
  }
  EXPECT_NE(TDownloadParcial::NomeDoPacote(url), TDownloadParcial::NomeDoPacote(url + "?v=2"));

  const auto nome = [&](int AAlternativa) { return p / TDownloadParcial::NomeDoPacote(url, AAlternativa); };
  EXPECT_EQ(TDownloadParcial::Destino(p, url), nome(0));
  // Taken by the package itself, by bytes without a note, by another address's note.
  Escrever(nome(0), 10);
  Escrever(TDownloadParcial::Arquivo(nome(1)), 10);
  ASSERT_TRUE(TDownloadParcial::GravarNota(nome(2), {"http://h/outro.zip", 1000, kEtiqueta}));
  fs::create_directory(TDownloadParcial::Nota(nome(3)));
  EXPECT_EQ(TDownloadParcial::Destino(p, url), nome(4));
  // This address's own download cut short is found again.
  ASSERT_TRUE(TDownloadParcial::GravarNota(nome(4), {url, 1000, kEtiqueta}));
  Escrever(TDownloadParcial::Arquivo(nome(4)), 400);
  EXPECT_EQ(TDownloadParcial::Destino(p, url), nome(4));
  // Every name taken: none.
  for (int i = 0; i < TDownloadParcial::kAlternativas; ++i)
    if (!fs::exists(nome(i))) Escrever(nome(i), 1);
  EXPECT_FALSE(TDownloadParcial::Destino(p, url));
}

#include <gtest/gtest.h>

#include "ConstrutorPacote.h"
#include "ServidorTeste.h"
#include "atualizacao/uPlataformaAtualizacao.h"
#include "atualizacao/uZipRemoto.h"

namespace {

constexpr std::int64_t KCauda = 65557;
constexpr std::int64_t KInicioDaEntrada = 131072;

TBytes Primeiros(const TBytes& ADados, std::size_t AQuantos) {
  return TBytes(ADados.begin(), ADados.begin() + std::ptrdiff_t(std::min(AQuantos, ADados.size())));
}

TOpcoesPacote PacoteCom(const std::string& ANome, TBytes ADados, bool AComprimir) {
  TOpcoesPacote o;
  o.Entradas.push_back({"Leia-me.txt", TBytes(300, 'l'), true});
  o.Entradas.push_back({ANome, std::move(ADados), AComprimir});
  o.Entradas.push_back({"Depois.dll", TBytes(5000, 'd'), false});
  return o;
}

class ZipRemoto : public ::testing::Test {
protected:
  void SetUp() override {
    FServidor = TServidorTeste::Criar();
    ASSERT_TRUE(FServidor);
  }

  // Publishes the package as /ANome and returns what it was built into.
  TPacoteMontado Publicar(const std::string& ANome, const TOpcoesPacote& AOpcoes) {
    TPacoteMontado p = MontarPacote(AOpcoes);
    FServidor->Publicar(ANome, p.Bytes);
    return p;
  }

  struct TSonda {
    TBytes Cabecalho;
    TContadoresHttp Contadores;
  };

  TSonda Sondar(const std::string& ACaminho, const std::vector<std::string>& ANomes) {
    FServidor->LimparRegistro();
    const std::string url = FServidor->Url(ACaminho);
    TClienteHttp cliente(url);
    TSonda s;
    s.Cabecalho = TZipRemoto::CabecalhoDoExe(cliente, url, ANomes);
    s.Contadores = cliente.Contadores();
    return s;
  }

  std::unique_ptr<TServidorTeste> FServidor;
};

// ---------------------------------------------------------------------------------------
// The probe's main path
// ---------------------------------------------------------------------------------------

TEST_F(ZipRemoto, LeOInicioDoExecutavelGuardadoOuComprimidoComQuatroRequisicoesNumaConexao) {
  const TBytes exe = ExecutavelDeTeste(KMaquinaX64, 400000, 7);
  for (const bool comprimir : {false, true}) {
    SCOPED_TRACE(comprimir ? "comprimido" : "guardado");
    // A server of its own: a transport that pools connections across clients (WinHTTP
    // under Wine) must not hand this probe the previous one's connection.
    FServidor = TServidorTeste::Criar();
    ASSERT_TRUE(FServidor);
    const auto pacote = Publicar("caixa.zip", PacoteCom("Caixa.exe", exe, comprimir));
    const auto s = Sondar("/caixa.zip", {"caixa.exe", "Outro.exe"});

    EXPECT_EQ(s.Cabecalho, Primeiros(exe, 4096));
    EXPECT_EQ(TPlataformaAtualizacao::PlataformaDoCabecalho(s.Cabecalho), TPlataforma::plX64);

    EXPECT_EQ(s.Contadores.Requisicoes, 4);
    EXPECT_EQ(s.Contadores.Conexoes, 1);
    EXPECT_LE(s.Contadores.Bytes, KCauda + std::int64_t(pacote.TamanhoDiretorio) + KInicioDaEntrada);
    // The server saw the same: one connection, HEAD then three ranges, no-cache on all.
    const auto reqs = FServidor->Requisicoes();
    ASSERT_EQ(reqs.size(), 4u);
    EXPECT_EQ(FServidor->Conexoes(), 1u);
    EXPECT_EQ(reqs[0].Metodo, "HEAD");
    const auto t = std::int64_t(pacote.Bytes.size());
    EXPECT_EQ(reqs[1].Intervalo,
              "bytes=" + std::to_string(std::max<std::int64_t>(0, t - KCauda)) + "-" + std::to_string(t - 1));
    EXPECT_EQ(reqs[2].Intervalo, "bytes=" + std::to_string(pacote.PosicaoDiretorio) + "-" +
                                     std::to_string(pacote.PosicaoDiretorio + pacote.TamanhoDiretorio - 1));
    EXPECT_EQ(reqs[3].Intervalo, "bytes=" + std::to_string(pacote.PosicoesLocais[1]) + "-" +
                                     std::to_string(pacote.PosicoesLocais[1] + KInicioDaEntrada - 1));
    for (const auto& r : reqs) EXPECT_EQ(r.CacheControl, "no-cache");
  }
}

TEST_F(ZipRemoto, ExecutavelMenorQueOCabecalhoEBlocoNoFimDoArquivo) {
  // 1000 bytes stored: the entry's block is cut at the end of the file. A stored entry is
  // taken as the 4096 bytes after its local header, whatever its size, so the directory
  // that follows comes along; only the executable's header matters to the caller.
  const TBytes exe = ExecutavelDeTeste(KMaquinaX86, 1000);
  TOpcoesPacote o;
  o.Entradas.push_back({"Caixa.exe", exe, false});
  const auto p = Publicar("p.zip", o);
  const auto s = Sondar("/p.zip", {"Caixa.exe"});
  EXPECT_EQ(s.Cabecalho.size(), p.Bytes.size() - p.PosicoesDados[0]);
  EXPECT_EQ(Primeiros(s.Cabecalho, exe.size()), exe);
  EXPECT_EQ(TPlataformaAtualizacao::PlataformaDoCabecalho(s.Cabecalho), TPlataforma::plX86);
}

TEST_F(ZipRemoto, EscolheAPrimeiraEntradaQueConfereComQualquerNomeSemDiferencarCaixa) {
  TOpcoesPacote o;
  o.Entradas.push_back({"bin/Caixa.exe", ExecutavelDeTeste(KMaquinaX86, 5000), false});
  o.Entradas.push_back({"CAIXA64.EXE", ExecutavelDeTeste(KMaquinaX64, 5000), true});
  o.Entradas.push_back({"caixa.exe", ExecutavelDeTeste(KMaquinaX86, 5000), false});
  Publicar("p.zip", o);
  // The second accepted name (the published one) matches the second entry; the entry
  // inside a folder never matches a bare name.
  const auto s = Sondar("/p.zip", {"Caixa.exe", "caixa64.exe"});
  EXPECT_EQ(TPlataformaAtualizacao::PlataformaDoCabecalho(s.Cabecalho), TPlataforma::plX64);
  EXPECT_EQ(TPlataformaAtualizacao::PlataformaDoCabecalho(Sondar("/p.zip", {"", "Caixa.exe"}).Cabecalho),
            TPlataforma::plX86);
}

// ---------------------------------------------------------------------------------------
// Packages and servers that end the probe early
// ---------------------------------------------------------------------------------------

TEST_F(ZipRemoto, TerminaVazioSemPedirMaisDoQueOPrecisoParaSaberQueNaoHaExecutavel) {
  const TBytes exe = ExecutavelDeTeste(KMaquinaX64, 20000);
  Publicar("vazio.zip", TOpcoesPacote{});  // 22 bytes: just the end record
  FServidor->Publicar("dez.zip", TBytes(10, 'x'));
  FServidor->Publicar("nao-zip.zip", TBytes(100000, 'x'));
  TOpcoesPacote zip64 = PacoteCom("Caixa.exe", exe, false);
  zip64.Zip64 = true;
  Publicar("zip64.zip", zip64);
  TOpcoesPacote pasta;
  pasta.Entradas.push_back({"Caixa/Caixa.exe", exe, false});
  Publicar("pasta.zip", pasta);
  Publicar("normal.zip", PacoteCom("Caixa.exe", exe, false));

  struct Caso {
    const char* caminho;
    std::int64_t requisicoes;
  };
  const Caso casos[] = {
      {"/vazio.zip", 1},  // 22 bytes or less: size only
      {"/dez.zip", 1},
      {"/sem-tamanho/normal.zip", 1},          // no content length
      {"/nao-existe/normal.zip", 1},           // 404
      {"/redireciona-ausente/normal.zip", 2},  // redirect followed, then 404
      {"/nao-zip.zip", 2},                     // no end record in the tail
      {"/zip64.zip", 2},                       // directory offset 0xFFFFFFFF
      {"/ignora-intervalo/normal.zip", 2},     // 200 with the whole file
      {"/intervalo-curto/normal.zip", 2},      // 206 with fewer bytes
      {"/pasta.zip", 3},                       // no entry with a bare matching name
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caminho);
    const auto s = Sondar(c.caminho, {"Caixa.exe"});
    EXPECT_TRUE(s.Cabecalho.empty());
    EXPECT_EQ(s.Contadores.Requisicoes, c.requisicoes);
    EXPECT_EQ(FServidor->Requisicoes().size(), std::size_t(c.requisicoes));
  }
  // Sanity: the same package is readable when the server behaves.
  EXPECT_EQ(Sondar("/normal.zip", {"Caixa.exe"}).Cabecalho, Primeiros(exe, 4096));
}

TEST_F(ZipRemoto, ServidorQueIgnoraOIntervaloECortadoLogoDepoisDoEsperado) {
  const TBytes exe = ExecutavelDeTeste(KMaquinaX64, 3'000'000);
  const auto pacote = Publicar("grande.zip", PacoteCom("Caixa.exe", exe, false));
  const auto s = Sondar("/ignora-intervalo/grande.zip", {"Caixa.exe"});
  EXPECT_TRUE(s.Cabecalho.empty());
  // Cut after the tail's length + 1024; curl hands data over in blocks of up to 16 KiB,
  // so the abort lands within one block of that.
  EXPECT_GT(s.Contadores.Bytes, KCauda + 1024);
  EXPECT_LE(s.Contadores.Bytes, KCauda + 1024 + 16384);
  EXPECT_LT(s.Contadores.Bytes, std::int64_t(pacote.Bytes.size()) / 10);
}

// ---------------------------------------------------------------------------------------
// The end record
// ---------------------------------------------------------------------------------------

TEST_F(ZipRemoto, ORegistroFinalMaisProximoDoFimVale) {
  const TBytes exe = ExecutavelDeTeste(KMaquinaX64, 20000);
  const std::string sig = AssinaturaFimDiretorio();

  // A signature followed by garbage inside the comment is taken and gives nothing.
  TOpcoesPacote lixo = PacoteCom("Caixa.exe", exe, false);
  lixo.Comentario = "antes " + sig + std::string(40, '\xEE') + " depois";
  Publicar("lixo.zip", lixo);
  EXPECT_TRUE(Sondar("/lixo.zip", {"Caixa.exe"}).Cabecalho.empty());

  // A copy of the real end record inside the comment is taken and works.
  TOpcoesPacote copia = PacoteCom("Caixa.exe", exe, false);
  const TBytes semComentario = MontarPacote(copia).Bytes;
  copia.Comentario = "copia:" + std::string(semComentario.end() - 22, semComentario.end());
  Publicar("copia.zip", copia);
  EXPECT_EQ(Sondar("/copia.zip", {"Caixa.exe"}).Cabecalho, Primeiros(exe, 4096));

  // A signature in the last 21 bytes cannot start a record and is passed over.
  TOpcoesPacote curta = PacoteCom("Caixa.exe", exe, false);
  curta.Comentario = "fim" + sig + "0123456789";
  Publicar("curta.zip", curta);
  EXPECT_EQ(Sondar("/curta.zip", {"Caixa.exe"}).Cabecalho, Primeiros(exe, 4096));
}

TEST_F(ZipRemoto, ComentarioDeTamanhoMaximoCabeNaCauda) {
  const TBytes exe = ExecutavelDeTeste(KMaquinaX64, 200000);
  TOpcoesPacote o = PacoteCom("Caixa.exe", exe, true);
  o.Comentario = std::string(65535, 'c');
  const auto pacote = Publicar("longo.zip", o);
  const auto s = Sondar("/longo.zip", {"Caixa.exe"});
  EXPECT_EQ(s.Cabecalho, Primeiros(exe, 4096));
  EXPECT_EQ(s.Contadores.Requisicoes, 4);
  EXPECT_LE(s.Contadores.Bytes, KCauda + std::int64_t(pacote.TamanhoDiretorio) + KInicioDaEntrada);
}

TEST_F(ZipRemoto, DiretorioAlemDoFimDoArquivoTerminaVazio) {
  const TBytes exe = ExecutavelDeTeste(KMaquinaX64, 20000);
  TOpcoesPacote o = PacoteCom("Caixa.exe", exe, false);
  TBytes bytes = MontarPacote(o).Bytes;
  // Directory offset pushed past the end of the file.
  const std::size_t fim = bytes.size() - 22;
  bytes[fim + 16] = 0x00;
  bytes[fim + 17] = 0x00;
  bytes[fim + 18] = 0x10;
  bytes[fim + 19] = 0x00;
  FServidor->Publicar("longe.zip", bytes);
  const auto s = Sondar("/longe.zip", {"Caixa.exe"});
  EXPECT_TRUE(s.Cabecalho.empty());
  EXPECT_EQ(s.Contadores.Requisicoes, 2);
}

// ---------------------------------------------------------------------------------------
// Errors that propagate
// ---------------------------------------------------------------------------------------

TEST_F(ZipRemoto, DadosComprimidosInvalidosLevantamErroDeDescompressao) {
  const TBytes exe = ExecutavelDeTeste(KMaquinaX64, 20000);
  TPacoteMontado p = MontarPacote(PacoteCom("Caixa.exe", exe, true));
  // A deflate block type of 3 is reserved: the decompressor rejects it at once.
  p.Bytes[p.PosicoesDados[1]] = 0xFF;
  FServidor->Publicar("ruim.zip", p.Bytes);
  EXPECT_THROW(TZipRemoto::CabecalhoDoExe(FServidor->Url("/ruim.zip"), {"Caixa.exe"}), EErroDescompressao);
}

TEST_F(ZipRemoto, FalhaDeRedeLevantaErroHttp) {
  // A port that was just free: nothing listens there.
  std::uint16_t porta;
  {
    auto outro = TServidorTeste::Criar();
    ASSERT_TRUE(outro);
    porta = outro->Porta();
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(porta) + "/p.zip";
  try {
    TZipRemoto::CabecalhoDoExe(url, {"Caixa.exe"});
    FAIL() << "sem exceção";
  } catch (const EErroHttp& e) {
    EXPECT_EQ(e.Falha, TFalhaHttp::fhConexao);
  }
  TClienteHttp cliente(url);
  EXPECT_THROW(cliente.Tamanho(url), EErroHttp);
  EXPECT_THROW(cliente.Trecho(url, 0, 10), EErroHttp);
}

// ---------------------------------------------------------------------------------------
// TClienteHttp
// ---------------------------------------------------------------------------------------

TEST_F(ZipRemoto, TamanhoETrechoSeguemOStatusEOComprimento) {
  TBytes dados(5000);
  for (std::size_t i = 0; i < dados.size(); ++i) dados[i] = std::uint8_t(i * 7);
  FServidor->Publicar("d.bin", dados);
  TClienteHttp c(FServidor->Url("/d.bin"));

  EXPECT_EQ(c.Tamanho(FServidor->Url("/d.bin")), 5000);
  EXPECT_EQ(c.Tamanho(FServidor->Url("/redireciona/d.bin")), 5000);
  EXPECT_EQ(c.Tamanho(FServidor->Url("/nao-existe/d.bin")), -1);
  EXPECT_EQ(c.Tamanho(FServidor->Url("/redireciona-ausente/d.bin")), -1);
  EXPECT_EQ(c.Tamanho(FServidor->Url("/sem-tamanho/d.bin")), -1);

  EXPECT_EQ(c.Trecho(FServidor->Url("/d.bin"), 100, 199), TBytes(dados.begin() + 100, dados.begin() + 200));
  EXPECT_EQ(c.Trecho(FServidor->Url("/d.bin"), 4990, 4999), TBytes(dados.end() - 10, dados.end()));
  // A whole file small enough to arrive before the cut is still not a range.
  EXPECT_TRUE(c.Trecho(FServidor->Url("/ignora-intervalo/d.bin"), 0, 99).empty());
  EXPECT_TRUE(c.Trecho(FServidor->Url("/intervalo-curto/d.bin"), 0, 99).empty());
  EXPECT_TRUE(c.Trecho(FServidor->Url("/nao-existe/d.bin"), 0, 99).empty());
  // A range beyond the end (416) is an answer, not an error.
  EXPECT_TRUE(c.Trecho(FServidor->Url("/d.bin"), 6000, 6099).empty());
  // After all that, still answering: the limit of a cut transfer does not stick.
  EXPECT_EQ(c.Trecho(FServidor->Url("/d.bin"), 0, 0), TBytes{dados[0]});
}

TEST(ClienteHttpHost, HostSemWwwEmMinusculas) {
  struct Caso {
    const char* url;
    const char* host;
  };
  const Caso casos[] = {
      {"https://WWW.Exemplo.com.br:8443/pacotes/caixa.zip?c=1", "exemplo.com.br"},
      {"http://usuario:senha@downloads.exemplo.com/x.zip", "downloads.exemplo.com"},
      {"http://wwwexemplo.com/x.zip", "wwwexemplo.com"},
      {"http://127.0.0.1:8080/x.zip", "127.0.0.1"},
      {"não é endereço", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(TClienteHttp(c.url).Host(), c.host) << c.url;
}

}  // namespace

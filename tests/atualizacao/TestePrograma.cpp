#include <gtest/gtest.h>

#include <fstream>

#include "PastaDeTeste.h"
#include "atualizacao/DTO.Programa.h"
#include "plataforma/Base64.h"
#include "plataforma/Gzip.h"

namespace {

std::string Ler(const std::filesystem::path& AP) {
  std::ifstream f(AP, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void Gravar(const std::filesystem::path& AP, const std::string& ABytes) {
  std::ofstream(AP, std::ios::binary) << ABytes;
}

}  // namespace

TEST(Programa, ParseIgnoraCaixaEMembrosDesconhecidos) {
  TPrograma p;
  p.Parse(R"({"versao": 857, "url": " http://h/caixa.zip ", "NOMEEXE": "Caixa.exe",
             "aSSinatura": "c2lnbg==", "status": "ok", "extra": {"Versao": 1, "lista": [1, 2]}, "Obs": null})");
  EXPECT_EQ(p.Versao(), 857);
  EXPECT_EQ(p.Url(), " http://h/caixa.zip ");  // callers trim
  EXPECT_EQ(p.Nomeexe(), "Caixa.exe");
  EXPECT_EQ(p.Nomeprograma(), "");
  EXPECT_EQ(p.Codprogramas(), 0);
  EXPECT_EQ(p.Obs(), "");
  EXPECT_EQ(p.Assinatura(), "c2lnbg==");
  TPrograma semAssinatura;
  semAssinatura.Parse(R"({"Versao": 857})");
  EXPECT_EQ(semAssinatura.Assinatura(), "");
}

TEST(Programa, ValoresDeOutroTipoNaoPreenchem) {
  TPrograma p;
  p.SetVersao(5);
  p.Parse(R"({"Versao": "857", "Url": 12, "Codprogramas": 4294967296, "Nomeprograma": "Frente"})");
  EXPECT_EQ(p.Versao(), 5);
  EXPECT_EQ(p.Url(), "");
  EXPECT_EQ(p.Codprogramas(), 0);
  EXPECT_EQ(p.Nomeprograma(), "Frente");
  p.Parse(R"({"Versao": -2, "Codprogramas": 2147483647})");
  EXPECT_EQ(p.Versao(), -2);
  EXPECT_EQ(p.Codprogramas(), 2147483647);
}

// Malformed JSON raises, but what was read before the fault stays in the record.
TEST(Programa, JsonMalformadoGuardaOQueFoiLido) {
  TPrograma p;
  EXPECT_THROW(p.Parse(R"({"Versao": 857, "Url": "http://h/a.zip", "Nomeexe": )"), EErroJson);
  EXPECT_EQ(p.Versao(), 857);
  EXPECT_EQ(p.Url(), "http://h/a.zip");
  EXPECT_EQ(p.Nomeexe(), "");
  for (const char* ruim : {"", "[1,2]", "\"texto\"", "{} {}", "{\"Versao\": 1,}"}) {
    TPrograma q;
    EXPECT_THROW(q.Parse(ruim), EErroJson) << ruim;
  }
}

TEST(Programa, ToJsonNaOrdemDasPropriedadesEIdaEVolta) {
  TPrograma p;
  p.SetCodprogramas(7);
  p.SetNomeprograma("Frente de Caixa — \"PDV\"");
  p.SetVersao(857);
  p.SetUrl("http://h/caixa.zip");
  p.SetNomeexe("Caixa.exe");
  p.SetAssinatura("c2lnbg==");
  EXPECT_EQ(p.ToJSON(), R"({"Codprogramas":7,"Nomeprograma":"Frente de Caixa — \"PDV\"","Obs":"","Versao":857,)"
                        R"("Projeto":"","Url":"http://h/caixa.zip","Nomeexe":"Caixa.exe","Assinatura":"c2lnbg=="})");
  TPrograma q;
  q.Parse(p.ToJSON());
  EXPECT_EQ(q.ToJSON(), p.ToJSON());
}

TEST(Programa, GzipEBase64) {
  TPrograma p;
  p.SetVersao(900);
  p.SetNomeprograma("Escritório");
  const std::string gz = p.ToGzip();
  const auto bytes = TBase64::Decodificar(gz);
  ASSERT_TRUE(bytes);
  ASSERT_GE(bytes->size(), 10u);
  EXPECT_EQ((*bytes)[0], 0x1F);
  EXPECT_EQ((*bytes)[1], 0x8B);
  EXPECT_EQ((*bytes)[8], 2);  // maximum compression flag in the gzip header
  const auto json = TGzip::Descomprimir(*bytes);
  ASSERT_TRUE(json);
  EXPECT_EQ(std::string(json->begin(), json->end()), p.ToJSON());

  TPrograma q;
  q.ParseGzip(gz);
  EXPECT_EQ(q.ToJSON(), p.ToJSON());
}

TEST(Programa, ParseGzipRecorreAoTextoSimples) {
  TPrograma p;
  p.ParseGzip("  {\"Versao\": 12}\r\n");
  EXPECT_EQ(p.Versao(), 12);
  // Base64 of something that is not gzip: still parsed as the text itself (and fails as JSON).
  EXPECT_THROW(p.ParseGzip("QUJDRA=="), EErroJson);
  // Blank after trimming: nothing changes.
  p.ParseGzip(" \t\r\n");
  EXPECT_EQ(p.Versao(), 12);
  // A damaged gzip stream is not taken half-way.
  std::string json = "{\"Versao\": 13}";
  TBytes gz = TGzip::Comprimir(TBytes(json.begin(), json.end()));
  gz[gz.size() - 5] ^= 0xFF;  // breaks the CRC
  EXPECT_THROW(p.ParseGzip(TBase64::Codificar(gz)), EErroJson);
  EXPECT_EQ(p.Versao(), 12);
}

TEST(Programa, LoadFromFileComEsemMarca) {
  TPastaDeTeste pasta;
  const auto arquivo = pasta / "p.json";
  struct Caso {
    const char* nome;
    std::string bytes;
  };
  const std::string utf16le("\xFF\xFE{\0\"\0O\0b\0s\0\"\0:\0\"\0\xE9\0\"\0}\0", 24);
  const std::string utf16be("\xFE\xFF\0{\0\"\0O\0b\0s\0\"\0:\0\"\0\xE9\0\"\0}", 24);
  const Caso casos[] = {
      {"utf-8 sem marca", "{\r\n\"Obs\": \"\xC3\xA9\"\r\n}\r\n"},
      {"utf-8 com marca", "\xEF\xBB\xBF{\"Obs\": \"\xC3\xA9\"}"},
      {"windows-1252", "{\"Obs\":\r\"\xE9\"}"},
      {"utf-16le", utf16le},
      {"utf-16be", utf16be},
  };
  for (const auto& c : casos) {
    Gravar(arquivo, c.bytes);
    TPrograma p;
    p.LoadFromFile(arquivo);
    EXPECT_EQ(p.Obs(), "é") << c.nome;
  }
  TPrograma p;
  EXPECT_THROW(p.LoadFromFile(pasta / "nao-existe.json"), EErroDeArquivo);
}

TEST(Programa, SaveToFileNomeiaPelaDataESubstitui) {
  TPastaDeTeste pasta;
  TPrograma p;
  p.SetVersao(1);
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 7;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 10;
  t.tm_isdst = -1;
  const auto momento = std::chrono::system_clock::from_time_t(std::mktime(&t));
  const std::string nome = p.SaveToFile("frente", pasta.Caminho(), momento);
  EXPECT_EQ(nome, "frente_07_03_2026-09_05.json");
  EXPECT_EQ(Ler(pasta / nome), p.ToJSON() + "\r\n");

  // Within the same minute the second call replaces the first file.
  p.SetVersao(2);
  EXPECT_EQ(p.SaveToFile("frente", pasta.Caminho(), momento + std::chrono::seconds(40)), nome);
  EXPECT_EQ(Ler(pasta / nome), p.ToJSON() + "\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta.Caminho()), {}), 1);

  TPrograma lido;
  lido.LoadFromFile(pasta / nome);
  EXPECT_EQ(lido.Versao(), 2);

  EXPECT_THROW(p.SaveToFile("x", pasta / "nao-existe", momento), EErroDeArquivo);
}

// The form without folder or moment writes beside the running executable.
TEST(Programa, SaveToFileNaPastaDoExecutavel) {
  TPrograma p;
  const std::string nome = p.SaveToFile("teste-programa-salvo");
  const auto caminho = std::filesystem::path(ORBANTA_BUILD) / "tests" / nome;
  EXPECT_TRUE(std::filesystem::exists(caminho)) << caminho;
  std::filesystem::remove(caminho);
}

// Deltas: well-formed entries are kept in order, whatever the letter case of their members;
// a malformed entry is left out with a line saying why, and never costs the record or the
// entries around it.
TEST(Programa, DeltasGuardaOsBonsEAnotaOsMalformados) {
  const std::string a(64, 'a'), b(64, 'B');
  TPrograma p;
  p.Parse(R"({"Versao": 858, "deltas": [
      {"de": 857, "URL": "http://h/d1.zst", "sha256base": ")" +
          a + R"(", "Sha256": ")" + b + R"(", "Assinatura": "c2ln", "novo": {"x": [1]}},
      {"De": "857", "Url": "http://h/d2.zst", "Sha256Base": ")" +
          a + R"(", "Sha256": ")" + b + R"("},
      {"De": 856, "Sha256Base": ")" +
          a + R"(", "Sha256": ")" + b + R"("},
      {"De": 856, "Url": "http://h/d4.zst", "Sha256Base": "abc", "Sha256": ")" +
          b + R"("},
      {"De": 856, "Url": "http://h/d5.zst", "Sha256Base": ")" +
          a + R"(", "Sha256": {"h": 1}},
      "texto", [1, 2], 7,
      {"De": 855, "Url": "http://h/d9.zst", "Sha256Base": ")" +
          b + R"(", "Sha256": ")" + a + R"("}
    ], "Url": "http://h/p.zip"})");
  EXPECT_EQ(p.Versao(), 858);
  EXPECT_EQ(p.Url(), "http://h/p.zip");
  ASSERT_EQ(p.Deltas().Itens().size(), 2u);
  const TDelta& primeiro = p.Deltas().Itens()[0];
  EXPECT_EQ(primeiro.De, 857);
  EXPECT_EQ(primeiro.Url, "http://h/d1.zst");
  EXPECT_EQ(primeiro.Sha256Base, a);
  EXPECT_EQ(primeiro.Sha256, b);
  EXPECT_EQ(primeiro.Assinatura, "c2ln");
  EXPECT_EQ(p.Deltas().Itens()[1].De, 855);
  EXPECT_EQ(p.Deltas().Itens()[1].Assinatura, "");
  const std::vector<std::string> esperados = {
      "entrada 2 de Deltas ignorada: o membro De tem um valor de outro tipo",
      "entrada 3 de Deltas ignorada: sem Url",
      "entrada 4 de Deltas ignorada: Sha256Base não é um SHA-256",
      "entrada 5 de Deltas ignorada: o membro Sha256 tem um valor de outro tipo",
      "entrada 6 de Deltas ignorada: o elemento não é um objeto",
      "entrada 7 de Deltas ignorada: o elemento não é um objeto",
      "entrada 8 de Deltas ignorada: o elemento não é um objeto"};
  EXPECT_EQ(p.Deltas().Ignorados(), esperados);
}

// Deltas of another kind than an array are ignored like any value of the wrong kind; a
// record without Deltas writes as before, one with them reads back the same.
TEST(Programa, DeltasDeOutroTipoEIdaEVolta) {
  for (const char* json : {R"({"Deltas": {"De": 1}})", R"({"Deltas": "x"})", R"({"Deltas": null})"}) {
    TPrograma p;
    p.Parse(json);
    EXPECT_TRUE(p.Deltas().Itens().empty()) << json;
    EXPECT_TRUE(p.Deltas().Ignorados().empty()) << json;
  }
  TPrograma semDeltas;
  EXPECT_EQ(semDeltas.ToJSON().find("Deltas"), std::string::npos);

  TPrograma p;
  p.SetVersao(9);
  p.Deltas().Adicionar({8, "http://h/8.zst", std::string(64, '1'), std::string(64, '2'), "YQ=="});
  TPrograma lido;
  lido.Parse(p.ToJSON());
  ASSERT_EQ(lido.Deltas().Itens().size(), 1u);
  EXPECT_EQ(lido.Deltas().Itens()[0].De, 8);
  EXPECT_EQ(lido.Deltas().Itens()[0].Url, "http://h/8.zst");
  EXPECT_EQ(lido.Deltas().Itens()[0].Sha256Base, std::string(64, '1'));
  EXPECT_EQ(lido.Deltas().Itens()[0].Sha256, std::string(64, '2'));
  EXPECT_EQ(lido.Deltas().Itens()[0].Assinatura, "YQ==");
  EXPECT_EQ(lido.Versao(), 9);
}

// A malformed text cut inside Deltas keeps the entries completed before the fault.
TEST(Programa, DeltasCortadoGuardaAsEntradasCompletas) {
  TPrograma p;
  EXPECT_THROW(p.Parse(R"({"Deltas": [{"De": 1, "Url": "u", "Sha256Base": ")" + std::string(64, 'a') +
                       R"(", "Sha256": ")" + std::string(64, 'b') + R"("}, {"De": 2, "Url": )"),
               EErroJson);
  ASSERT_EQ(p.Deltas().Itens().size(), 1u);
  EXPECT_EQ(p.Deltas().Itens()[0].De, 1);
}

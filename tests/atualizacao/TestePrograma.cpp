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

#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "plataforma/Bytes.h"

// A local HTTP server for tests, benchmarks and manual checks, listening on 127.0.0.1
// only. It serves files published in memory or found in a folder, answers HEAD and single
// byte ranges (206), and misbehaves when the first path segment asks for it:
//
//   /NOME                        normal answer
//   /ignora-intervalo/NOME       ignores the range: 200 with the whole file
//   /intervalo-curto/NOME        206 with the first half of the range asked for
//   /sem-tamanho/NOME            no Content-Length (chunked body; HEAD without size)
//   /nao-existe/NOME             404
//   /redireciona/NOME            302 to /NOME
//   /redireciona-ausente/NOME    302 to a file that does not exist (then 404)
//   /lento/NOME                  waits Opcoes.Atraso before answering normally
//   /cala-no-meio/NOME           announces the whole file, sends its first half, then stays
//                                silent for Opcoes.Atraso and drops the connection
//
// Every request is recorded with the client port it came from, so tests can count the
// connections from the server's side.

struct TOpcoesServidorTeste {
  std::filesystem::path Pasta;              // optional folder of files to serve
  std::size_t RequisicoesPorConexao = 100;  // keep-alive limit of one connection
  std::chrono::milliseconds Atraso{3000};   // delay of /lento/
  std::uint16_t Porta = 0;                  // 0 = any free port
  // HTTPS with this certificate and key (PEM files) when both are set.
  std::filesystem::path Certificado;
  std::filesystem::path Chave;
};

struct TRegistroRequisicao {
  std::string Metodo;
  std::string Caminho;
  std::string Intervalo;  // the Range header as received
  int Status = 0;
  int PortaCliente = 0;
  std::string CacheControl;
  std::string Autorizacao;  // the Authorization header as received
};

class TServidorTeste {
public:
  // Null when the port cannot be bound.
  static std::unique_ptr<TServidorTeste> Criar(const TOpcoesServidorTeste& AOpcoes = {});
  ~TServidorTeste();

  TServidorTeste(const TServidorTeste&) = delete;
  TServidorTeste& operator=(const TServidorTeste&) = delete;

  // Serves ADados at /ANome (a flat name) from now on.
  void Publicar(const std::string& ANome, TBytes ADados);

  std::uint16_t Porta() const;
  // "http://127.0.0.1:PORTA" (https for a server with a certificate) followed by
  // ACaminho, which starts with "/". AHost replaces 127.0.0.1 (for example "localhost").
  std::string Url(const std::string& ACaminho, const std::string& AHost = "127.0.0.1") const;

  std::vector<TRegistroRequisicao> Requisicoes() const;
  // Distinct client connections among the recorded requests.
  std::size_t Conexoes() const;
  void LimparRegistro();

  // Stops listening and ends the open connections; the destructor does it too.
  void Parar();

private:
  struct TImpl;
  explicit TServidorTeste(std::unique_ptr<TImpl> AImpl);
  std::unique_ptr<TImpl> FImpl;
};

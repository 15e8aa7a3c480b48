#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A local HTTP proxy for tests, listening on 127.0.0.1 only. It takes requests in absolute
// form ("GET http://host:port/path HTTP/1.1", as clients send them to a proxy), records
// them and passes GET and HEAD on to the server they name, Range and Authorization
// included, answering with the server's status, headers and body. Tunnels (CONNECT) are
// not offered. With Recusar it answers every request 407, as a proxy that wants its own
// credentials does.

struct TOpcoesProxyTeste {
  bool Recusar = false;
};

struct TRegistroProxy {
  std::string Metodo;
  std::string Alvo;  // the request target as received (absolute form when a proxy is used)
  std::string Intervalo;
  std::string Autorizacao;       // Authorization, meant for the server
  std::string AutorizacaoProxy;  // Proxy-Authorization, meant for this proxy
  int StatusRespondido = 0;
};

class TProxyTeste {
public:
  // Null when the port cannot be bound.
  static std::unique_ptr<TProxyTeste> Criar(const TOpcoesProxyTeste& AOpcoes = {});
  ~TProxyTeste();

  TProxyTeste(const TProxyTeste&) = delete;
  TProxyTeste& operator=(const TProxyTeste&) = delete;

  std::uint16_t Porta() const;
  // "127.0.0.1:PORTA", as proxy settings name it; AHost replaces 127.0.0.1 (for example
  // "localhost": Wine's WinHTTP speaks to a proxy on the same host name as the server as
  // if it were the server).
  std::string Endereco(const std::string& AHost = "127.0.0.1") const;
  std::vector<TRegistroProxy> Requisicoes() const;

  void Parar();

private:
  struct TImpl;
  explicit TProxyTeste(std::unique_ptr<TImpl> AImpl);
  std::unique_ptr<TImpl> FImpl;
};

#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plataforma/Bytes.h"
#include "plataforma/Resultado.h"

// Why a request did not complete. A request that got any HTTP answer completed, whatever
// its status: the status is the caller's business. The one exception is a proxy's 407,
// which is the proxy's answer, not the server's.
enum class TFalhaHttp {
  fhNenhuma = 0,    // an answer arrived (any status)
  fhEndereco,       // malformed address or a scheme other than http/https
  fhNomeHost,       // the host name could not be resolved
  fhConexao,        // refused, reset or closed before a complete answer
  fhTempoEsgotado,  // connection timeout, or the server went silent for too long
  fhSeguranca,      // TLS handshake failed or the server's certificate did not verify
  fhAbortada,       // the receive-data callback asked to stop
  fhDestino,        // the body sink refused the data (disk full, closed file)
  fhProxyRecusou,   // the proxy asked for its own authentication (407): not retried
  fhOutra,
};

// The reason of fhProxyRecusou, as the card and the run's log show it.
inline constexpr const char* kMotivoProxyRecusou = "o proxy recusou a conexão (407)";

struct TCabecalhoHttp {
  std::string Nome;
  std::string Valor;
};
using TCabecalhosHttp = std::vector<TCabecalhoHttp>;

// Fixed at creation and applied to every request of the client.
struct TConfiguracaoHttp {
  // Sent with every request (for example "Cache-Control: no-cache").
  TCabecalhosHttp CabecalhosFixos;
  std::chrono::milliseconds TempoConexao{60000};
  // Longest silence allowed while waiting for the answer or for more of its body.
  std::chrono::milliseconds TempoResposta{60000};
  bool SeguirRedirecionamentos = true;
  long MaxRedirecionamentos = 10;
  std::string AgenteUsuario = "OrbantaAtualizacao";
  // Extra trusted certificate authorities (PEM file) in place of the system's store;
  // empty = the system's store. Verification of chain and host name is never turned off.
  std::string ArquivoAutoridades;
  // Cap on the body bytes handed on per second, paced evenly (TLimiteDeVelocidade); 0 = none.
  // Time spent waiting on the cap is never taken for the server's silence.
  std::int64_t LimiteBytesPorSegundo = 0;
};

struct TCredenciaisHttp {
  std::string Usuario;
  std::string Senha;
};

struct TRequisicaoHttp {
  std::string Url;
  // Extra headers of this request only, sent after the fixed ones.
  TCabecalhosHttp Cabecalhos;
  // Basic authentication for this request; never written to any error text.
  std::optional<TCredenciaisHttp> Credenciais;
};

struct TRespostaHttp {
  TFalhaHttp Falha = TFalhaHttp::fhNenhuma;
  std::string Erro;                   // reason for logs when Falha is set; no credentials
  int Status = 0;                     // HTTP status of the last answer (0 = none)
  std::int64_t TamanhoConteudo = -1;  // Content-Length as announced; −1 when none
  std::int64_t BytesRecebidos = 0;    // body bytes received by this request
  TBytes Corpo;                       // the body, for requests collected in memory
  // Headers of the last answer, in the order received; those of a redirect or an interim
  // answer are not kept.
  TCabecalhosHttp Cabecalhos;

  bool Concluida() const { return Falha == TFalhaHttp::fhNenhuma; }
  // Value of the first header of that name, names compared without case; empty when absent.
  std::string Cabecalho(const std::string& ANome) const;
};

// Receive-data callback: content length announced (−1 when none) and body bytes received
// so far by the current request. Returning false aborts the transfer (fhAbortada).
using TAoReceberHttp = std::function<bool(std::int64_t ATamanhoTotal, std::int64_t ALidos)>;

// Destination of a body that is not collected in memory. Returning false stops the
// transfer (fhDestino).
using TDestinoHttp = std::function<bool(const std::uint8_t* ADados, std::size_t ATamanho)>;

// Called once per request with the final answer's status, announced length and headers,
// before any body byte reaches the destination: the caller decides there what the body is
// (appended, started over). Returning false stops the transfer (fhDestino).
using TAoResponderHttp = std::function<bool(const TRespostaHttp& AResposta)>;

// What a client has done since it was created: requests sent (a followed redirect counts
// as one more), TCP connections opened, and body bytes received.
struct TContadoresHttp {
  std::int64_t Requisicoes = 0;
  std::int64_t Conexoes = 0;
  std::int64_t Bytes = 0;
};

// A synchronous HTTP/HTTPS client. One object keeps one connection open between its
// requests when the server allows it. TLS 1.2 is the minimum, and the server's
// certificate chain and host name are always verified: a failed verification is a failed
// request (fhSeguranca). Requests are made on the calling thread; one object must not be
// used by two threads at once. Counters may be read from any thread.
class TClienteHttpPlataforma {
public:
  // A failure when the transport library cannot give a handle or refuses the configuration.
  static TResultado<std::unique_ptr<TClienteHttpPlataforma>> Criar(const TConfiguracaoHttp& AConfiguracao);
  ~TClienteHttpPlataforma();

  TClienteHttpPlataforma(const TClienteHttpPlataforma&) = delete;
  TClienteHttpPlataforma& operator=(const TClienteHttpPlataforma&) = delete;

  // Called during every request of this client as body bytes arrive.
  void DefinirAoReceber(TAoReceberHttp AAoReceber);

  // While ASinal is set and true, a request in progress ends as aborted (fhAbortada) within
  // about a second, also while the server sends nothing. Null removes it.
  void DefinirSinalDeParada(const std::atomic<bool>* ASinal);

  // HEAD: status and announced content length; no body.
  TRespostaHttp Head(const TRequisicaoHttp& ARequisicao);
  // GET with the body collected into TRespostaHttp::Corpo.
  TRespostaHttp Get(const TRequisicaoHttp& ARequisicao);
  // GET with the body handed to ADestino as it arrives; Corpo stays empty.
  TRespostaHttp Get(const TRequisicaoHttp& ARequisicao, const TDestinoHttp& ADestino);
  // The same, with AAoResponder told of the answer before its body.
  TRespostaHttp Get(const TRequisicaoHttp& ARequisicao, const TAoResponderHttp& AAoResponder,
                    const TDestinoHttp& ADestino);

  TContadoresHttp Contadores() const;

  // The proxy this system's settings choose for an address ("host:port", as the settings
  // write it), or empty when the address is reached directly. On Linux the environment's
  // http_proxy, https_proxy, all_proxy and no_proxy; on Windows the current user's
  // internet settings (configuration script, automatic detection, manual proxy and its
  // bypass list). The client itself chooses by the same rules.
  static std::string ProxyPara(const std::string& AUrl);

  // Host of an address in lower case (no user information, no port); empty when the
  // address cannot be parsed.
  static std::string HostDaUrl(const std::string& AUrl);

private:
  struct TImpl;
  explicit TClienteHttpPlataforma(std::unique_ptr<TImpl> AImpl);

  std::unique_ptr<TImpl> FImpl;
};

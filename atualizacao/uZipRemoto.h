#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "plataforma/Bytes.h"
#include "plataforma/ClienteHttp.h"

// A request that did not get an answer (address, name resolution, connection, timeout,
// TLS or certificate failure). Callers that probe the network catch it.
class EErroHttp : public std::runtime_error {
public:
  EErroHttp(TFalhaHttp AFalha, const std::string& AMensagem) : std::runtime_error(AMensagem), Falha(AFalha) {}
  TFalhaHttp Falha;
};

// A deflated entry whose data the decompressor rejects.
class EErroDescompressao : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Where the remote ZIP probe gets its bytes: the size of the resource and byte ranges of it.
// The HTTP client below is the real one; a test or a fuzzer can answer in its place.
class TFonteZipRemoto {
public:
  virtual ~TFonteZipRemoto() = default;
  // −1 when the resource has no size to offer. Network errors throw EErroHttp.
  virtual std::int64_t Tamanho(const std::string& AUrl) = 0;
  // Exactly the bytes AInicio..AFim (inclusive), or empty. Network errors throw EErroHttp.
  virtual TBytes Trecho(const std::string& AUrl, std::int64_t AInicio, std::int64_t AFim) = 0;
};

// Small HTTP client for a size probe and byte-range requests against one server. Its
// requests share one connection while the server keeps it open.
class TClienteHttp : public TFonteZipRemoto {
public:
  // Prepares the client for the server of AUrl. Throws EErroHttp when no client can be made.
  explicit TClienteHttp(const std::string& AUrl);
  ~TClienteHttp() override;

  TClienteHttp(const TClienteHttp&) = delete;
  TClienteHttp& operator=(const TClienteHttp&) = delete;

  // Size of the resource by a HEAD request: −1 when the status is not 200, else the
  // announced content length (−1 when none). Throws EErroHttp on network errors.
  std::int64_t Tamanho(const std::string& AUrl) override;

  // Bytes AInicio..AFim (inclusive) of the resource, or empty when the server did not
  // answer 206 with exactly that many bytes. A server that ignores the range is cut off
  // 1024 bytes after the expected length. Throws EErroHttp on network errors.
  TBytes Trecho(const std::string& AUrl, std::int64_t AInicio, std::int64_t AFim) override;

  const std::string& Host() const { return FHost; }
  TContadoresHttp Contadores() const;

private:
  std::unique_ptr<TClienteHttpPlataforma> FCliente;
  std::string FHost;         // lower case, without a leading "www."
  std::int64_t FLimite = 0;  // abort threshold of the transfer in progress; 0 = none
};

// Reads the first bytes of an executable inside a remote ZIP through byte ranges, without
// downloading the package: the tail (end record), the central directory and the start of
// the matching entry.
class TZipRemoto {
public:
  TZipRemoto() = delete;

  // Up to the first 4096 bytes (decompressed) of the first entry whose full name matches
  // one of ANomesExe (ASCII case ignored); empty when anything is missing. Client and
  // decompression errors propagate (EErroHttp, EErroDescompressao).
  static TBytes CabecalhoDoExe(const std::string& AUrl, const std::vector<std::string>& ANomesExe);

  // The same probe through a source the caller owns (a client whose counters it reads
  // afterwards, or a stand-in server).
  static TBytes CabecalhoDoExe(TFonteZipRemoto& AFonte, const std::string& AUrl,
                               const std::vector<std::string>& ANomesExe);
};

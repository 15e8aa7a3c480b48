#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

// A stand-in for the family's version service, for tests and the demo: it answers
// "getversao?projeto=NAME" with basic authentication from a folder of JSON records (one
// file per product, NAME.json, the name matched ignoring letter case) and serves the
// packages of another folder under "/pacotes/NAME" with HEAD and byte ranges, and under
// "/sem-tamanho/NAME" in chunks without announcing a size, and misbehaves on purpose under
// "/falha/CASE/NAME" (CASE: "corte", the whole size announced and the connection closed
// after half of it; "parado", the same half sent and then nothing until the service stops;
// "401" or "500", that status without a body). It listens on the loopback
// interface only. In a record, "${BASE}" is replaced with the service's own address, so
// that records can point at packages it serves. Given a private key, it signs: a record
// without an "Assinatura" member whose "Url" names a package it serves gets the package's
// signature, made when the record is asked for. Packages carry an ETag and a Last-Modified
// date taken from the file (size and modification time), and a range asked with an If-Range
// that names neither is answered with the whole file, as HTTP servers do. Deltas are
// published from beside the packages: a record without "Deltas" whose "Url" names a package
// P it serves gets one entry for each "P.de-N.zst" of the packages folder that has its entry
// beside it in "P.de-N.json" (what orbanta-delta criar prints), with "Url" pointing at the
// delta as served under "/pacotes/".

enum class TFalhaServico {
  fsNenhuma,
  fsInacessivel,    // nothing listens on the announced port
  fsNaoAutorizado,  // every request gets 401
  fsErroInterno,    // every request gets 500
  fsCorpoVazio,     // 200 with an empty body
  fsJsonInvalido,   // 200 with a body that is not JSON
};

// Parses the name used on the command line ("inacessivel", "401", "500", "vazio",
// "json-invalido", "nenhuma"); false for an unknown name.
bool LerFalhaServico(const std::string& ANome, TFalhaServico& AFalha);

struct TOpcoesServico {
  std::filesystem::path PastaRegistros;
  std::filesystem::path PastaPacotes;  // empty: no packages served
  std::string Usuario;
  std::string Senha;
  TFalhaServico Falha = TFalhaServico::fsNenhuma;
  int Porta = 0;  // 0: any free port
  // Packages are sent at most this fast (KiB per second), so that a download lasts long
  // enough to be watched or cancelled; 0: as fast as possible.
  int LimiteKiBps = 0;
  // Raw Ed25519 private key the packages are signed with; empty: records go as written.
  std::vector<std::uint8_t> ChavePrivada;
};

// Credentials from ORBANTA_VERSOES_USUARIO and ORBANTA_VERSOES_SENHA, else the family's
// defaults (the same the updater uses when those are unset).
void CredenciaisDoAmbiente(std::string& AUsuario, std::string& ASenha);

class TServicoVersoes {
public:
  // Binds the port; none when it cannot.
  static std::unique_ptr<TServicoVersoes> Criar(const TOpcoesServico& AOpcoes);
  ~TServicoVersoes();

  int Porta() const { return FPorta; }
  // "http://127.0.0.1:PORT", without a trailing separator.
  std::string Base() const;
  // Requests to "getversao" that reached the service (whatever their answer).
  int Consultas() const { return FConsultas.load(); }

  // For tests of interrupted downloads, changeable while serving. A package's body ends,
  // with the connection closed, when it reaches this offset of the file; −1: never.
  void CortarNoByte(std::int64_t AOffset) { FCorte = AOffset; }
  // Byte ranges are ignored: every package goes whole with 200, as some servers do.
  void IgnorarIntervalos(bool AIgnorar) { FIgnorarIntervalos = AIgnorar; }
  // Every request for a package, in order: "GET NAME", followed by " Range=…" and
  // " If-Range=…" when the request carried them.
  std::vector<std::string> PedidosDePacotes() const;
  // Body bytes of packages written to the network since the service started.
  std::int64_t BytesDePacotes() const { return FBytesDePacotes.load(); }

  // Serves on a thread of its own until Parar or destruction.
  void Iniciar();
  void Parar();

private:
  explicit TServicoVersoes(const TOpcoesServico& AOpcoes);
  void Rotas();
  void RotasDePacotes();
  std::string Assinado(const std::string& ARegistro) const;
  std::string ComDeltas(const std::string& ARegistro) const;

  TOpcoesServico FOpcoes;
  std::unique_ptr<httplib::Server> FServidor;
  std::thread FLinha;
  int FPorta = 0;
  std::atomic<int> FConsultas{0};
  std::atomic<std::int64_t> FCorte{-1};
  std::atomic<bool> FIgnorarIntervalos{false};
  std::atomic<std::int64_t> FBytesDePacotes{0};
  mutable std::mutex FTravaPedidos;
  std::vector<std::string> FPedidos;
  std::atomic<bool> FParando{false};  // lets a stalled answer go when the service stops
};

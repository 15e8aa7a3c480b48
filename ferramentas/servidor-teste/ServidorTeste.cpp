/*
 * Serves files over HTTP on the loopback address for tests, with faults chosen by the first path
 * segment. Criar resolves the optional folder, builds a plain or TLS cpp-httplib server, routes
 * every GET to TImpl::Atender and runs the listen loop on its own thread, returning the object
 * only once that loop is running. Atender strips a mode prefix, answers the redirect and 404 modes
 * itself and hands the rest to Servir, which finds the bytes through Procurar (published names
 * first, then the folder) and answers whole, ranged, chunked or cut short. One mutex guards the
 * published map, the request log and the Parando flag, and the condition variable lets Parar wake
 * handlers held back by a delay.
 */
#include "ServidorTeste.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

using TConteudo = std::shared_ptr<const TBytes>;

// Each provider call writes at most this much; cpp-httplib calls the provider again from the
// offset where the written bytes end, until the announced length is out.
constexpr std::size_t KBloco = 64 * 1024;
const char* const KTipo = "application/octet-stream";

// One byte range resolved against the size of the file: [Inicio, Fim], inclusive.
struct TIntervalo {
  std::size_t Inicio = 0;
  std::size_t Fim = 0;
  std::size_t Tamanho() const { return Fim - Inicio + 1; }
};

// cpp-httplib parses Range into (first, last) pairs with −1 for a missing side.
std::optional<TIntervalo> ResolverIntervalo(const httplib::Range& AFaixa, std::size_t ATotal) {
  // An empty file satisfies no range, so the caller answers 416.
  if (ATotal == 0) return std::nullopt;
  const auto [primeiro, ultimo] = AFaixa;
  TIntervalo r;
  // Example with ATotal 1000: "bytes=-300" gives 700..999, "bytes=-5000" is cut to the whole file
  // 0..999, and "bytes=-0" is unsatisfiable.
  if (primeiro < 0) {  // "bytes=-N": the last N bytes
    if (ultimo <= 0) return std::nullopt;
    r.Inicio = ATotal - std::min<std::size_t>(std::size_t(ultimo), ATotal);
    r.Fim = ATotal - 1;
  } else {
    // Example with ATotal 1000: "bytes=200-" and "bytes=200-5000" both give 200..999;
    // "bytes=1000-" is unsatisfiable.
    if (std::size_t(primeiro) >= ATotal) return std::nullopt;
    r.Inicio = std::size_t(primeiro);
    r.Fim = (ultimo < 0) ? ATotal - 1 : std::min<std::size_t>(std::size_t(ultimo), ATotal - 1);
    if (r.Fim < r.Inicio) return std::nullopt;
  }
  return r;
}

// The lambda holds its own reference to the bytes, so a Publicar that replaces the name
// mid-transfer does not pull them from under the answer. A zero-length slice, as intervalo-curto
// gives for a one-byte range, is set as empty content instead.
void EnviarBytes(httplib::Response& ARes, TConteudo ADados, std::size_t AInicio, std::size_t ATamanho) {
  if (ATamanho == 0) {
    ARes.set_content("", KTipo);
    return;
  }
  ARes.set_content_provider(ATamanho, KTipo, [ADados, AInicio](std::size_t AO, std::size_t AN, httplib::DataSink& AS) {
    // AO counts from the start of the slice, not of the file.
    const char* p = reinterpret_cast<const char*>(ADados->data()) + AInicio + AO;
    return AS.write(p, std::min(AN, KBloco));
  });
}

// Chunked answer with no Content-Length; AO is the number of bytes already sent.
void EnviarSemTamanho(httplib::Response& ARes, TConteudo ADados, std::size_t AInicio, std::size_t ATamanho) {
  ARes.set_chunked_content_provider(KTipo, [ADados, AInicio, ATamanho](std::size_t AO, httplib::DataSink& AS) {
    if (AO < ATamanho) {
      const char* p = reinterpret_cast<const char*>(ADados->data()) + AInicio + AO;
      if (!AS.write(p, std::min(ATamanho - AO, KBloco))) return false;
    }
    // Example with ATamanho 100 KiB: at AO 0 it writes 64 KiB and goes on; at AO 64 KiB it writes
    // the last 36 KiB and ends. With ATamanho 0 it writes nothing and ends at once.
    if (AO + KBloco >= ATamanho) AS.done();
    return true;
  });
}

// Example: (0, 499, 1000) gives "bytes 0-499/1000".
std::string FaixaDeConteudo(std::size_t AInicio, std::size_t AFim, std::size_t ATotal) {
  return "bytes " + std::to_string(AInicio) + "-" + std::to_string(AFim) + "/" + std::to_string(ATotal);
}

}  // namespace

// Handlers and the listen thread reach this through a raw pointer, so it must outlive that thread;
// the destructor joins Laco before FImpl goes. Parando is set once by Parar and never cleared.
struct TServidorTeste::TImpl {
  TOpcoesServidorTeste Opcoes;
  fs::path PastaReal;
  std::unique_ptr<httplib::Server> Servidor;
  std::thread Laco;
  std::atomic<bool> Terminou{false};

  mutable std::mutex Trava;
  std::condition_variable Parado;
  bool Parando = false;
  std::map<std::string, TConteudo> Publicados;
  std::vector<TRegistroRequisicao> Registro;

  TConteudo Procurar(const std::string& ANome);
  void Atender(const httplib::Request& AReq, httplib::Response& ARes);
  void Servir(const httplib::Ranges& AFaixas, httplib::Response& ARes, const std::string& ANome,
              const std::string& AModo);
};

// Published names win over files of the same name. The lock is released before any disk read.
TConteudo TServidorTeste::TImpl::Procurar(const std::string& ANome) {
  {
    std::lock_guard<std::mutex> t(Trava);
    if (auto it = Publicados.find(ANome); it != Publicados.end()) return it->second;
  }
  // Without a folder, or for an empty name, only published content exists.
  if (PastaReal.empty() || ANome.empty()) return nullptr;
  // Only files that really lie inside the folder are served.
  std::error_code ec;
  // canonical follows symlinks and "..", so a name that leads out of the folder, directly or
  // through a link, yields a relative path starting with ".." and is refused; an empty relative
  // path means the roots differ. The file is read whole on each request.
  const fs::path real = fs::canonical(PastaReal / ANome, ec);
  if (ec || !fs::is_regular_file(real, ec)) return nullptr;
  const auto rel = real.lexically_relative(PastaReal);
  if (rel.empty() || *rel.begin() == "..") return nullptr;
  std::ifstream f(real, std::ios::binary);
  if (!f) return nullptr;
  return std::make_shared<const TBytes>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void TServidorTeste::TImpl::Atender(const httplib::Request& AReq, httplib::Response& ARes) {
  // The answers below apply ranges themselves; cpp-httplib must not slice them again.
  // (The request object is the server's own, not a const one.)
  auto faixas = AReq.ranges;
  // The copy is taken before clearing, since Servir needs the parsed ranges.
  const_cast<httplib::Request&>(AReq).ranges.clear();

  std::string caminho = AReq.path.substr(1);
  std::string modo;
  static const std::set<std::string> modos = {
      "ignora-intervalo",    "intervalo-curto",       "sem-tamanho", "nao-existe",  "redireciona",
      "redireciona-ausente", "redireciona-localhost", "lento",       "cala-no-meio"};
  // Only the known mode names are stripped; "/outro/x" is served as the folder's file "outro/x".
  if (const auto barra = caminho.find('/'); barra != std::string::npos && modos.count(caminho.substr(0, barra))) {
    modo = caminho.substr(0, barra);
    caminho = caminho.substr(barra + 1);
  }

  // Returns early once Parar sets Parando, then answers as a normal request.
  if (modo == "lento") {
    std::unique_lock<std::mutex> t(Trava);
    Parado.wait_for(t, Opcoes.Atraso, [this] { return Parando; });
  }
  if (modo == "nao-existe") {
    ARes.status = 404;
    ARes.set_content("não existe\n", "text/plain");
  } else if (modo == "redireciona") {
    ARes.set_redirect("/" + caminho);
  } else if (modo == "redireciona-localhost") {
    // The same server under another host name, as a redirect to another site looks.
    ARes.set_redirect("http://localhost:" + std::to_string(AReq.local_port) + "/" + caminho);
  } else if (modo == "redireciona-ausente") {
    // The "ausente-" prefix makes the followed request miss both the published names and, unless
    // such a file exists, the folder, so it ends in 404.
    ARes.set_redirect("/ausente-" + caminho);
  } else {
    Servir(faixas, ARes, caminho, modo);
  }

  // The status is recorded as set, before any provider body has gone out, so a connection dropped
  // by cala-no-meio still logs 200.
  TRegistroRequisicao r;
  r.Metodo = AReq.method;
  r.Caminho = AReq.path;
  r.Intervalo = AReq.get_header_value("Range");
  r.Status = ARes.status;
  r.PortaCliente = AReq.remote_port;
  r.CacheControl = AReq.get_header_value("Cache-Control");
  r.Autorizacao = AReq.get_header_value("Authorization");
  std::lock_guard<std::mutex> t(Trava);
  Registro.push_back(std::move(r));
}

void TServidorTeste::TImpl::Servir(const httplib::Ranges& AFaixas, httplib::Response& ARes, const std::string& ANome,
                                   const std::string& AModo) {
  TConteudo dados = Procurar(ANome);
  if (!dados) {
    ARes.status = 404;
    ARes.set_content("não existe\n", "text/plain");
    return;
  }
  const std::size_t total = dados->size();
  ARes.set_header("Accept-Ranges", "bytes");
  // Several ranges in one request are not honoured: the whole file goes out with 200.
  const bool comIntervalo = AFaixas.size() == 1 && AModo != "ignora-intervalo";
  // A ranged request in this mode falls through and is served normally.
  if (!comIntervalo && AModo == "cala-no-meio") {
    // The whole length is announced, half of the body goes out, and then nothing more: the
    // connection stays open and silent until Atraso has passed or the server stops.
    ARes.status = 200;
    ARes.set_content_provider(
        total, KTipo, [this, dados, total](std::size_t AO, std::size_t AN, httplib::DataSink& AS) {
          // Example with total 10: bytes 0..4 go out, then the call at AO 5 waits and returns
          // false, which aborts the answer so the client sees the connection close after 5 of the
          // 10 announced bytes.
          if (AO < total / 2)
            return AS.write(reinterpret_cast<const char*>(dados->data()) + AO, std::min({AN, KBloco, total / 2 - AO}));
          std::unique_lock<std::mutex> t(Trava);
          Parado.wait_for(t, Opcoes.Atraso, [this] { return Parando; });
          return false;
        });
    return;
  }
  if (!comIntervalo) {
    ARes.status = 200;
    if (AModo == "sem-tamanho")
      EnviarSemTamanho(ARes, dados, 0, total);
    else
      EnviarBytes(ARes, dados, 0, total);
    return;
  }
  auto intervalo = ResolverIntervalo(AFaixas[0], total);
  if (!intervalo) {
    ARes.status = 416;
    ARes.set_header("Content-Range", "bytes */" + std::to_string(total));
    return;
  }
  // Example: a range of 100..199 in a 1000-byte file gives 206, "bytes 100-149/1000" and 50 bytes.
  // A one-byte range gives half 0: 206 with no Content-Range and an empty body.
  if (AModo == "intervalo-curto") {
    const std::size_t metade = intervalo->Tamanho() / 2;
    ARes.status = 206;
    if (metade > 0)
      ARes.set_header("Content-Range", FaixaDeConteudo(intervalo->Inicio, intervalo->Inicio + metade - 1, total));
    EnviarBytes(ARes, dados, intervalo->Inicio, metade);
    return;
  }
  ARes.status = 206;
  ARes.set_header("Content-Range", FaixaDeConteudo(intervalo->Inicio, intervalo->Fim, total));
  if (AModo == "sem-tamanho")
    EnviarSemTamanho(ARes, dados, intervalo->Inicio, intervalo->Tamanho());
  else
    EnviarBytes(ARes, dados, intervalo->Inicio, intervalo->Tamanho());
}

// ---------------------------------------------------------------------------------------

std::unique_ptr<TServidorTeste> TServidorTeste::Criar(const TOpcoesServidorTeste& AOpcoes) {
  auto impl = std::make_unique<TImpl>();
  impl->Opcoes = AOpcoes;
  if (!AOpcoes.Pasta.empty()) {
    std::error_code ec;
    // A folder that does not exist makes creation fail; the canonical form is what Procurar
    // compares against.
    impl->PastaReal = fs::canonical(AOpcoes.Pasta, ec);
    if (ec) return nullptr;
  }
  // TLS needs both files; either one alone gives plain HTTP, as Url also assumes.
  if (!AOpcoes.Certificado.empty() && !AOpcoes.Chave.empty()) {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    impl->Servidor = std::make_unique<httplib::SSLServer>(AOpcoes.Certificado.c_str(), AOpcoes.Chave.c_str());
#else
    return nullptr;  // built without TLS (the Windows build has no OpenSSL)
#endif
  } else {
    impl->Servidor = std::make_unique<httplib::Server>();
  }
  if (!impl->Servidor->is_valid()) return nullptr;
  // Moving impl into the public object later does not move the TImpl itself, so this pointer stays
  // valid for the handler and the thread.
  TImpl* p = impl.get();
  // Headers and body go out in separate writes; without this Nagle and delayed ACKs add
  // some 40 ms to each answer.
  impl->Servidor->set_tcp_nodelay(true);
  // At least one request per connection, even when the option is 0.
  impl->Servidor->set_keep_alive_max_count(std::max<std::size_t>(1, AOpcoes.RequisicoesPorConexao));
  impl->Servidor->Get(R"(/.*)", [p](const httplib::Request& AQ, httplib::Response& AR) { p->Atender(AQ, AR); });
  // Port 0 lets the system choose; the chosen port is stored back so Porta and Url report it.
  if (AOpcoes.Porta == 0) {
    const int porta = impl->Servidor->bind_to_any_port("127.0.0.1");
    if (porta <= 0) return nullptr;
    impl->Opcoes.Porta = std::uint16_t(porta);
  } else if (!impl->Servidor->bind_to_port("127.0.0.1", AOpcoes.Porta)) {
    return nullptr;
  }
  impl->Laco = std::thread([p] {
    p->Servidor->listen_after_bind();
    p->Terminou = true;
  });
  // cpp-httplib's stop() does nothing before the loop runs: a server stopped right after
  // its creation would never end. Hand it out only once it is running.
  while (!impl->Servidor->is_running() && !impl->Terminou) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The loop ended without ever running (a failed listen): the thread is joined here, since the
  // object is never handed out.
  if (!impl->Servidor->is_running()) {
    impl->Laco.join();
    return nullptr;
  }
  return std::unique_ptr<TServidorTeste>(new TServidorTeste(std::move(impl)));
}

TServidorTeste::TServidorTeste(std::unique_ptr<TImpl> AImpl) : FImpl(std::move(AImpl)) {}

// Parar must come before the join, or the join would wait on a loop that never stops; the join
// must finish before FImpl is freed.
TServidorTeste::~TServidorTeste() {
  Parar();
  if (FImpl->Laco.joinable()) FImpl->Laco.join();
}

// Safe to call twice, as the destructor does after an explicit call.
void TServidorTeste::Parar() {
  {
    std::lock_guard<std::mutex> t(FImpl->Trava);
    // Setting the flag under the lock before notifying keeps a waiter from checking it just before
    // the change and then sleeping through the notification.
    FImpl->Parando = true;
  }
  FImpl->Parado.notify_all();
  FImpl->Servidor->stop();
}

void TServidorTeste::Publicar(const std::string& ANome, TBytes ADados) {
  // Built outside the lock; answers in flight keep the old bytes through their own references.
  auto conteudo = std::make_shared<const TBytes>(std::move(ADados));
  std::lock_guard<std::mutex> t(FImpl->Trava);
  FImpl->Publicados[ANome] = std::move(conteudo);
}

std::uint16_t TServidorTeste::Porta() const { return FImpl->Opcoes.Porta; }

std::string TServidorTeste::Url(const std::string& ACaminho, const std::string& AHost) const {
  const bool seguro = !FImpl->Opcoes.Certificado.empty() && !FImpl->Opcoes.Chave.empty();
  return (seguro ? "https://" : "http://") + AHost + ":" + std::to_string(Porta()) + ACaminho;
}

std::vector<TRegistroRequisicao> TServidorTeste::Requisicoes() const {
  std::lock_guard<std::mutex> t(FImpl->Trava);
  return FImpl->Registro;
}

// Example: three requests on one keep-alive connection and one on another give 2. Ports are only
// counted among records kept since the last LimparRegistro.
std::size_t TServidorTeste::Conexoes() const {
  std::lock_guard<std::mutex> t(FImpl->Trava);
  std::set<int> portas;
  for (const auto& r : FImpl->Registro) portas.insert(r.PortaCliente);
  return portas.size();
}

void TServidorTeste::LimparRegistro() {
  std::lock_guard<std::mutex> t(FImpl->Trava);
  FImpl->Registro.clear();
}

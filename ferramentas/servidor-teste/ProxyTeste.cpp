/*
 * Runs a local forward proxy for tests that records every request and relays plain-http absolute
 * targets to their origin. Atender logs the method, target, Range and both authorizations, then
 * either refuses with 407, answers 400, or fetches from the origin with a new client, passing
 * end-to-end headers both ways. Criar binds a loopback port and waits for the server thread to run
 * before handing out the object. Requisicoes returns a copy of the log under the same mutex that
 * Atender appends with.
 */
#include "ProxyTeste.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>

namespace {

// Compares byte by byte after tolower, so header names match regardless of letter case.
bool MesmoNome(const std::string& AA, const std::string& AB) {
  return AA.size() == AB.size() && std::equal(AA.begin(), AA.end(), AB.begin(), [](char AX, char AY) {
           return std::tolower(static_cast<unsigned char>(AX)) == std::tolower(static_cast<unsigned char>(AY));
         });
}

// Headers of one hop only: they are not passed on, either way.
bool DeUmSalto(const std::string& ANome) {
  // Besides the hop-by-hop headers, the framing headers and Host are dropped, since the proxy's
  // client and server set their own.
  for (const char* nome : {"Connection", "Proxy-Connection", "Keep-Alive", "Proxy-Authorization", "Transfer-Encoding",
                           "Content-Length", "Host", "TE", "Upgrade"})
    if (MesmoNome(ANome, nome)) return true;
  return false;
}

struct TAlvo {
  std::string Origem;  // "http://host:port"
  std::string Caminho;
};

// "http://host:port/path?query" into origin and the rest; empty origin for any other form.
TAlvo Decompor(const std::string& AAlvo) {
  const std::string esquema = "http://";
  if (AAlvo.compare(0, esquema.size(), esquema) != 0) return {};
  const auto barra = AAlvo.find('/', esquema.size());
  TAlvo a;
  a.Origem = AAlvo.substr(0, barra);
  a.Caminho = barra == std::string::npos ? "/" : AAlvo.substr(barra);
  return a;
}

}  // namespace

struct TProxyTeste::TImpl {
  TOpcoesProxyTeste Opcoes;
  httplib::Server Servidor;
  std::thread Laco;
  std::atomic<bool> Terminou{false};
  std::uint16_t Porta = 0;
  mutable std::mutex Trava;
  std::vector<TRegistroProxy> Registro;

  void Atender(const httplib::Request& AReq, httplib::Response& ARes);
};

void TProxyTeste::TImpl::Atender(const httplib::Request& AReq, httplib::Response& ARes) {
  // The server's answer already is the range asked for; cpp-httplib must not slice it again.
  // (The request object is the server's own, not a const one.)
  const_cast<httplib::Request&>(AReq).ranges.clear();
  // Filled before the answer is built; the status is added at the end.
  TRegistroProxy r;
  r.Metodo = AReq.method;
  r.Alvo = AReq.target;
  r.Intervalo = AReq.get_header_value("Range");
  r.Autorizacao = AReq.get_header_value("Authorization");
  r.AutorizacaoProxy = AReq.get_header_value("Proxy-Authorization");

  const TAlvo alvo = Decompor(AReq.target);
  // While Recusar is set, every request gets 407 and the origin is never contacted.
  if (Opcoes.Recusar) {
    ARes.status = 407;
    ARes.set_header("Proxy-Authenticate", "Basic realm=\"loja\"");
    ARes.set_content("credenciais do proxy", "text/plain");
  } else if (alvo.Origem.empty()) {
    ARes.status = 400;
  } else {
    httplib::Client cliente(alvo.Origem);
    httplib::Headers cabecalhos;
    for (const auto& [nome, valor] : AReq.headers)
      if (!DeUmSalto(nome)) cabecalhos.emplace(nome, valor);
    const bool head = AReq.method == "HEAD";
    auto resultado =
        head ? cliente.Head(alvo.Caminho.c_str(), cabecalhos) : cliente.Get(alvo.Caminho.c_str(), cabecalhos);
    // No response from the origin, e.g. a refused connection, gives 502.
    if (!resultado) {
      ARes.status = 502;
    } else {
      ARes.status = resultado->status;
      for (const auto& [nome, valor] : resultado->headers)
        if (!DeUmSalto(nome) && !MesmoNome(nome, "Content-Type")) ARes.set_header(nome, valor);
      const std::string tipo = resultado->get_header_value("Content-Type");
      if (head) {
        // The announced size goes back as announced, with no body behind it.
        const std::string anunciado = resultado->get_header_value("Content-Length");
        // A missing Content-Length announces 0.
        const std::size_t tamanho = anunciado.empty() ? 0 : std::size_t(std::stoull(anunciado));
        ARes.set_content_provider(tamanho, tipo.empty() ? "application/octet-stream" : tipo.c_str(),
                                  [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      } else {
        ARes.set_content(resultado->body, tipo.empty() ? "application/octet-stream" : tipo.c_str());
      }
    }
  }
  r.StatusRespondido = ARes.status;
  std::lock_guard<std::mutex> t(Trava);
  Registro.push_back(std::move(r));
}

std::unique_ptr<TProxyTeste> TProxyTeste::Criar(const TOpcoesProxyTeste& AOpcoes) {
  auto impl = std::make_unique<TImpl>();
  impl->Opcoes = AOpcoes;
  TImpl* p = impl.get();
  impl->Servidor.set_tcp_nodelay(true);
  // The raw pointer stays valid because the TImpl object is moved, not copied, into the
  // TProxyTeste.
  const auto atender = [p](const httplib::Request& AQ, httplib::Response& AR) { p->Atender(AQ, AR); };
  impl->Servidor.Get(R"(.*)", atender);
  const int porta = impl->Servidor.bind_to_any_port("127.0.0.1");
  if (porta <= 0) return nullptr;
  impl->Porta = std::uint16_t(porta);
  impl->Laco = std::thread([p] {
    p->Servidor.listen_after_bind();
    p->Terminou = true;
  });
  // As the test server: stop() does nothing before the loop runs.
  while (!impl->Servidor.is_running() && !impl->Terminou) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The loop ended without the server running: listen failed, so the thread is joined and there is
  // no proxy.
  if (!impl->Servidor.is_running()) {
    impl->Laco.join();
    return nullptr;
  }
  return std::unique_ptr<TProxyTeste>(new TProxyTeste(std::move(impl)));
}

TProxyTeste::TProxyTeste(std::unique_ptr<TImpl> AImpl) : FImpl(std::move(AImpl)) {}

TProxyTeste::~TProxyTeste() {
  Parar();
  // stop makes listen_after_bind return, so this join ends the serving thread.
  if (FImpl->Laco.joinable()) FImpl->Laco.join();
}

void TProxyTeste::Parar() { FImpl->Servidor.stop(); }

std::uint16_t TProxyTeste::Porta() const { return FImpl->Porta; }

std::string TProxyTeste::Endereco(const std::string& AHost) const { return AHost + ":" + std::to_string(FImpl->Porta); }

std::vector<TRegistroProxy> TProxyTeste::Requisicoes() const {
  std::lock_guard<std::mutex> t(FImpl->Trava);
  return FImpl->Registro;
}

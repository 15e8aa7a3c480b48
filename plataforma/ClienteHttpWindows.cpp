#include "plataforma/CabecalhoHttp.h"
#include "plataforma/ClienteHttp.h"
#include "plataforma/ProxyWindows.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "plataforma/LimiteDeVelocidade.h"
#include "plataforma/Texto.h"
#include "plataforma/TextoWindows.h"

#ifndef WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3
#define WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3 0x00002000
#endif

namespace {

// ---------------------------------------------------------------------------------------
// Owners of WinHTTP handles
// ---------------------------------------------------------------------------------------

struct TLiberaInternet {
  void operator()(void* AH) const { WinHttpCloseHandle(AH); }
};
using TInternet = std::unique_ptr<void, TLiberaInternet>;

// The request handle is closed by its owner at the end, or earlier by the stop watcher,
// which is how WinHTTP cancels a call that blocks on a silent server: whoever comes first
// closes it, once.
class TRequisicaoAberta {
public:
  explicit TRequisicaoAberta(HINTERNET AAlca) : FAlca(AAlca) {}
  ~TRequisicaoAberta() { Fechar(); }
  TRequisicaoAberta(const TRequisicaoAberta&) = delete;
  TRequisicaoAberta& operator=(const TRequisicaoAberta&) = delete;

  HINTERNET Get() const { return FAlca; }
  void Fechar() {
    std::lock_guard<std::mutex> trava(FTrava);
    if (FAlca) WinHttpCloseHandle(FAlca);
    FAlca = nullptr;
  }

private:
  std::mutex FTrava;
  HINTERNET FAlca;
};

// While a request runs, looks at the stop signal every tenth of a second and closes the
// request when it rises.
class TVigiaDeParada {
public:
  TVigiaDeParada(const std::atomic<bool>* ASinal, TRequisicaoAberta& ARequisicao) {
    if (!ASinal) return;
    FThread = std::thread([this, ASinal, &ARequisicao] {
      std::unique_lock<std::mutex> trava(FTrava);
      while (!FFim) {
        if (ASinal->load()) {
          FDisparou = true;
          ARequisicao.Fechar();
          return;
        }
        FAcordar.wait_for(trava, std::chrono::milliseconds(100));
      }
    });
  }
  ~TVigiaDeParada() {
    {
      std::lock_guard<std::mutex> trava(FTrava);
      FFim = true;
    }
    FAcordar.notify_all();
    if (FThread.joinable()) FThread.join();
  }
  TVigiaDeParada(const TVigiaDeParada&) = delete;
  TVigiaDeParada& operator=(const TVigiaDeParada&) = delete;

  bool Disparou() {
    std::lock_guard<std::mutex> trava(FTrava);
    return FDisparou;
  }

private:
  std::mutex FTrava;
  std::condition_variable FAcordar;
  bool FFim = false;
  bool FDisparou = false;
  std::thread FThread;
};

TFalhaHttp FalhaDoCodigo(DWORD ACodigo) {
  switch (ACodigo) {
    case ERROR_WINHTTP_INVALID_URL:
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
      return TFalhaHttp::fhEndereco;
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
      return TFalhaHttp::fhNomeHost;
    case ERROR_WINHTTP_CANNOT_CONNECT:
    case ERROR_WINHTTP_CONNECTION_ERROR:
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
    // Some WinHTTP implementations (Wine's) pass the socket's own error through.
    case WSAECONNREFUSED:
    case WSAECONNRESET:
    case WSAECONNABORTED:
    case WSAENETUNREACH:
    case WSAEHOSTUNREACH:
      return TFalhaHttp::fhConexao;
    case ERROR_WINHTTP_TIMEOUT:
    case ERROR_TIMEOUT:
    case WSAETIMEDOUT:
      return TFalhaHttp::fhTempoEsgotado;
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
    case ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE:
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
    case ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED:
      return TFalhaHttp::fhSeguranca;
    default:
      return TFalhaHttp::fhOutra;
  }
}

std::string TextoDoErro(DWORD ACodigo) {
  return MensagemDoSistema(ACodigo, ACodigo >= WINHTTP_ERROR_BASE && ACodigo <= WINHTTP_ERROR_LAST
                                        ? GetModuleHandleW(L"winhttp.dll")
                                        : nullptr);
}

// The parts of an address a request needs; empty host when it is not an http(s) address.
struct TEndereco {
  std::wstring Host;
  INTERNET_PORT Porta = 0;
  bool Seguro = false;
  std::wstring Caminho;  // path and query
};

TEndereco Decompor(const std::string& AUrl) {
  const std::wstring url = Utf8ParaLargo(AUrl);
  URL_COMPONENTS partes{};
  partes.dwStructSize = sizeof(partes);
  partes.dwHostNameLength = DWORD(-1);
  partes.dwUrlPathLength = DWORD(-1);
  partes.dwExtraInfoLength = DWORD(-1);
  partes.dwSchemeLength = DWORD(-1);
  TEndereco e;
  if (url.empty() || !WinHttpCrackUrl(url.c_str(), DWORD(url.size()), 0, &partes)) return e;
  if (partes.nScheme != INTERNET_SCHEME_HTTP && partes.nScheme != INTERNET_SCHEME_HTTPS) return e;
  if (!partes.lpszHostName || partes.dwHostNameLength == 0) return e;
  e.Host.assign(partes.lpszHostName, partes.dwHostNameLength);
  e.Porta = partes.nPort;
  e.Seguro = partes.nScheme == INTERNET_SCHEME_HTTPS;
  if (partes.lpszUrlPath) e.Caminho.assign(partes.lpszUrlPath, partes.dwUrlPathLength);
  if (partes.lpszExtraInfo) e.Caminho.append(partes.lpszExtraInfo, partes.dwExtraInfoLength);
  if (e.Caminho.empty() || e.Caminho.front() != L'/') e.Caminho.insert(0, L"/");
  return e;
}

bool EhRedirecionamento(int AStatus) {
  return AStatus == 301 || AStatus == 302 || AStatus == 303 || AStatus == 307 || AStatus == 308;
}

bool MesmaOrigem(const TEndereco& AA, const TEndereco& AB) {
  return AA.Seguro == AB.Seguro && AA.Porta == AB.Porta && _wcsicmp(AA.Host.c_str(), AB.Host.c_str()) == 0;
}

// The address a Location header names, which may be absolute, start at the host's root or
// be relative to the current path's folder.
std::string UrlDoRedirecionamento(const TEndereco& AAtual, const std::string& ALocal) {
  if (ALocal.empty()) return {};
  auto comeca = [&](const char* APrefixo) { return _strnicmp(ALocal.c_str(), APrefixo, std::strlen(APrefixo)) == 0; };
  if (comeca("http://") || comeca("https://")) return ALocal;
  const std::string esquema = AAtual.Seguro ? "https:" : "http:";
  if (comeca("//")) return esquema + ALocal;
  const std::string origem = esquema + "//" + LargoParaUtf8(AAtual.Host) + ":" + std::to_string(AAtual.Porta);
  if (ALocal.front() == '/') return origem + ALocal;
  std::string caminho = LargoParaUtf8(AAtual.Caminho);
  caminho = caminho.substr(0, caminho.find('?'));
  return origem + caminho.substr(0, caminho.rfind('/') + 1) + ALocal;
}

void AcrescentarCabecalhos(std::wstring& ATexto, const TCabecalhosHttp& ACabecalhos) {
  for (const auto& c : ACabecalhos) ATexto += Utf8ParaLargo(c.Nome + ": " + c.Valor + "\r\n");
}

std::wstring CabecalhoDaResposta(HINTERNET ARequisicao, DWORD AInfo) {
  DWORD tamanho = 0;
  WinHttpQueryHeaders(ARequisicao, AInfo, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &tamanho, WINHTTP_NO_HEADER_INDEX);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || tamanho == 0) return {};
  std::wstring valor(tamanho / sizeof(wchar_t) + 1, L'\0');
  if (!WinHttpQueryHeaders(ARequisicao, AInfo, WINHTTP_HEADER_NAME_BY_INDEX, valor.data(), &tamanho,
                           WINHTTP_NO_HEADER_INDEX))
    return {};
  valor.resize(tamanho / sizeof(wchar_t));
  return valor;
}

// The final answer's headers, from the raw block WinHTTP keeps ("Name: value" lines after
// the status line).
TCabecalhosHttp CabecalhosDaResposta(HINTERNET ARequisicao) {
  TCabecalhosHttp cabecalhos;
  const std::string bruto = LargoParaUtf8(CabecalhoDaResposta(ARequisicao, WINHTTP_QUERY_RAW_HEADERS_CRLF));
  std::size_t inicio = 0;
  while (inicio < bruto.size()) {
    std::size_t fim = bruto.find("\r\n", inicio);
    if (fim == std::string::npos) fim = bruto.size();
    const std::string linha = bruto.substr(inicio, fim - inicio);
    inicio = fim + 2;
    if (auto cabecalho = CabecalhoDaLinha(linha)) cabecalhos.push_back(std::move(*cabecalho));
  }
  return cabecalhos;
}

// Content-Length may exceed the 32 bits WINHTTP_QUERY_FLAG_NUMBER gives.
std::int64_t TamanhoAnunciado(HINTERNET ARequisicao) {
  const std::wstring texto = CabecalhoDaResposta(ARequisicao, WINHTTP_QUERY_CONTENT_LENGTH);
  if (texto.empty()) return -1;
  std::int64_t valor = 0;
  for (wchar_t c : texto) {
    if (c < L'0' || c > L'9' || valor > (INT64_MAX - 9) / 10) return -1;
    valor = valor * 10 + (c - L'0');
  }
  return valor;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The client
// ---------------------------------------------------------------------------------------

struct TClienteHttpPlataforma::TImpl {
  // The direct session, made first: it also fetches configuration scripts.
  TInternet Sessao;
  // One session per proxy the user's settings chose, with the same set-up as the direct
  // one. A session names its proxy when it is opened: WinHTTP's per-request proxy option
  // is not honoured everywhere (Wine ignores it), and a session's pool keeps the sockets
  // to its proxy between requests anyway.
  std::map<std::wstring, TInternet> SessoesPorProxy;
  std::optional<TProxyWindows> Proxies;
  TConfiguracaoHttp Configuracao;
  TAoReceberHttp AoReceber;
  const std::atomic<bool>* SinalDeParada = nullptr;
  std::unique_ptr<TLimiteDeVelocidade> Limite;  // null = no cap
  std::atomic<std::int64_t> Requisicoes{0};
  std::atomic<std::int64_t> Conexoes{0};
  std::atomic<std::int64_t> Bytes{0};
  // Connection handles by host, port and scheme. WinHTTP keeps the sockets of one session
  // in its pool; a handle per server only spares resolving the name again.
  HINTERNET SessaoAtual = nullptr;
  std::wstring HostAtual;
  INTERNET_PORT PortaAtual = 0;
  TInternet Conexao;

  TInternet AbrirSessao(const std::wstring& AProxy);
  HINTERNET SessaoPara(const std::string& AUrl);
  HINTERNET ConexaoPara(HINTERNET ASessao, const TEndereco& AEndereco);
  TRespostaHttp Executar(bool AHead, const TRequisicaoHttp& ARequisicao, const TDestinoHttp* ADestino,
                         const TAoResponderHttp* AAoResponder = nullptr);

  static void CALLBACK AoMudarEstado(HINTERNET, DWORD_PTR AContexto, DWORD AEstado, LPVOID, DWORD);
};

// The counters come from WinHTTP's own notices: a new socket to a server, and every request
// put on the wire (a followed redirect included).
void CALLBACK TClienteHttpPlataforma::TImpl::AoMudarEstado(HINTERNET, DWORD_PTR AContexto, DWORD AEstado, LPVOID,
                                                           DWORD) {
  auto* impl = reinterpret_cast<TImpl*>(AContexto);
  if (!impl) return;
  if (AEstado == WINHTTP_CALLBACK_STATUS_CONNECTED_TO_SERVER)
    ++impl->Conexoes;
  else if (AEstado == WINHTTP_CALLBACK_STATUS_REQUEST_SENT)
    ++impl->Requisicoes;
}

TInternet TClienteHttpPlataforma::TImpl::AbrirSessao(const std::wstring& AProxy) {
  const auto& c = Configuracao;
  const std::wstring agente = Utf8ParaLargo(c.AgenteUsuario);
  // The proxy gets no credentials from here: those of a request are the server's alone.
  TInternet sessao(WinHttpOpen(agente.empty() ? nullptr : agente.c_str(),
                               AProxy.empty() ? WINHTTP_ACCESS_TYPE_NO_PROXY : WINHTTP_ACCESS_TYPE_NAMED_PROXY,
                               AProxy.empty() ? WINHTTP_NO_PROXY_NAME : AProxy.c_str(), WINHTTP_NO_PROXY_BYPASS, 0));
  if (!sessao) return nullptr;
  HINTERNET s = sessao.get();
  // TLS 1.2 is the floor; 1.3 joins where the system has it (older systems refuse the flag).
  DWORD protocolos = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
  if (!WinHttpSetOption(s, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocolos, sizeof(protocolos))) {
    protocolos = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
    if (!WinHttpSetOption(s, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocolos, sizeof(protocolos))) return nullptr;
  }
  // The receive timeout applies to each wait for data: a server silent that long fails the
  // request, a slow but steady one never does.
  const int conexao = int(std::clamp<long long>(c.TempoConexao.count(), 1, INT_MAX));
  const int resposta = int(std::clamp<long long>(c.TempoResposta.count(), 1, INT_MAX));
  if (!WinHttpSetTimeouts(s, conexao, conexao, resposta, resposta)) return nullptr;
  DWORD maximo = DWORD(std::max<long>(0, c.MaxRedirecionamentos));
  WinHttpSetOption(s, WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &maximo, sizeof(maximo));
  const auto anterior = WinHttpSetStatusCallback(
      s, &AoMudarEstado, WINHTTP_CALLBACK_FLAG_CONNECT_TO_SERVER | WINHTTP_CALLBACK_FLAG_SEND_REQUEST, 0);
  if (anterior == WINHTTP_INVALID_STATUS_CALLBACK) return nullptr;
  return sessao;
}

HINTERNET TClienteHttpPlataforma::TImpl::SessaoPara(const std::string& AUrl) {
  if (!Proxies) Proxies.emplace(Sessao.get());
  const std::wstring proxy = Proxies->Para(Utf8ParaLargo(AUrl));
  if (proxy.empty()) return Sessao.get();
  auto& sessao = SessoesPorProxy[proxy];
  if (!sessao) sessao = AbrirSessao(proxy);
  return sessao.get();
}

HINTERNET TClienteHttpPlataforma::TImpl::ConexaoPara(HINTERNET ASessao, const TEndereco& AEndereco) {
  if (!Conexao || SessaoAtual != ASessao || HostAtual != AEndereco.Host || PortaAtual != AEndereco.Porta) {
    Conexao.reset(WinHttpConnect(ASessao, AEndereco.Host.c_str(), AEndereco.Porta, 0));
    SessaoAtual = ASessao;
    HostAtual = AEndereco.Host;
    PortaAtual = AEndereco.Porta;
  }
  return Conexao.get();
}

TRespostaHttp TClienteHttpPlataforma::TImpl::Executar(bool AHead, const TRequisicaoHttp& ARequisicao,
                                                      const TDestinoHttp* ADestino,
                                                      const TAoResponderHttp* AAoResponder) {
  TRespostaHttp resposta;
  auto falhar = [&](TFalhaHttp AFalha, std::string AErro) {
    resposta.Falha = AFalha;
    resposta.Erro = std::move(AErro);
    return resposta;
  };
  // WinHTTP hands the credentials of a request on to whatever host a redirect names: with
  // credentials, redirects are followed here, and a password never leaves the host it was
  // given for.
  TRequisicaoHttp atual = ARequisicao;
  const bool redirecionarAqui = atual.Credenciais && Configuracao.SeguirRedirecionamentos;
  for (long redirecionamentos = 0;; ++redirecionamentos) {
    const TEndereco endereco = Decompor(atual.Url);
    if (endereco.Host.empty()) return falhar(TFalhaHttp::fhEndereco, "endereço inválido: " + atual.Url);
    // FIXME: extra trusted authorities from a PEM file need a chain check of our own over
    // the server's certificate before the request is sent; until then such a client only
    // trusts the system's store, and refuses https rather than trust less than asked.
    if (endereco.Seguro && !Configuracao.ArquivoAutoridades.empty())
      return falhar(TFalhaHttp::fhSeguranca, "autoridades de um arquivo próprio não são usadas nesta plataforma");

    HINTERNET sessao = SessaoPara(atual.Url);
    if (!sessao) return falhar(FalhaDoCodigo(GetLastError()), TextoDoErro(GetLastError()));
    HINTERNET conexao = ConexaoPara(sessao, endereco);
    if (!conexao) return falhar(FalhaDoCodigo(GetLastError()), TextoDoErro(GetLastError()));
    TRequisicaoAberta requisicao(WinHttpOpenRequest(conexao, AHead ? L"HEAD" : L"GET", endereco.Caminho.c_str(),
                                                    nullptr, WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                    endereco.Seguro ? WINHTTP_FLAG_SECURE : 0));
    if (!requisicao.Get()) return falhar(FalhaDoCodigo(GetLastError()), TextoDoErro(GetLastError()));
    HINTERNET r = requisicao.Get();

    // WinHttpSetTimeouts leaves out the wait for the answer's headers, which has its own
    // option; both are the longest silence allowed.
    DWORD silencio = DWORD(std::clamp<long long>(Configuracao.TempoResposta.count(), 1, INT_MAX));
    WinHttpSetOption(r, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &silencio, sizeof(silencio));
    if (!Configuracao.SeguirRedirecionamentos || redirecionarAqui) {
      DWORD recurso = WINHTTP_DISABLE_REDIRECTS;
      WinHttpSetOption(r, WINHTTP_OPTION_DISABLE_FEATURE, &recurso, sizeof(recurso));
    }
    if (atual.Credenciais) {
      const std::wstring usuario = Utf8ParaLargo(atual.Credenciais->Usuario);
      const std::wstring senha = Utf8ParaLargo(atual.Credenciais->Senha);
      // Basic authentication is sent with the first request, as the server expects it.
      if (!WinHttpSetCredentials(r, WINHTTP_AUTH_TARGET_SERVER, WINHTTP_AUTH_SCHEME_BASIC, usuario.c_str(),
                                 senha.c_str(), nullptr))
        return falhar(TFalhaHttp::fhOutra, TextoDoErro(GetLastError()));
    }
    std::wstring cabecalhos;
    AcrescentarCabecalhos(cabecalhos, Configuracao.CabecalhosFixos);
    AcrescentarCabecalhos(cabecalhos, atual.Cabecalhos);

    TVigiaDeParada vigia(SinalDeParada, requisicao);
    auto falhaDaChamada = [&] {
      const DWORD codigo = GetLastError();
      if (vigia.Disparou()) return falhar(TFalhaHttp::fhAbortada, "interrompida");
      return falhar(FalhaDoCodigo(codigo), TextoDoErro(codigo));
    };
    if (!WinHttpSendRequest(r, cabecalhos.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : cabecalhos.c_str(),
                            cabecalhos.empty() ? 0 : DWORD(-1), WINHTTP_NO_REQUEST_DATA, 0, 0,
                            reinterpret_cast<DWORD_PTR>(this)) ||
        !WinHttpReceiveResponse(r, nullptr))
      return falhaDaChamada();

    DWORD status = 0, tamanho = sizeof(status);
    WinHttpQueryHeaders(r, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX, &status,
                        &tamanho, WINHTTP_NO_HEADER_INDEX);
    resposta.Status = int(status);
    resposta.TamanhoConteudo = TamanhoAnunciado(r);
    resposta.Cabecalhos = CabecalhosDaResposta(r);
    // The proxy wants credentials of its own: nothing reached the server, and asking again
    // would be refused again.
    if (resposta.Status == 407) return falhar(TFalhaHttp::fhProxyRecusou, kMotivoProxyRecusou);

    if (redirecionarAqui && EhRedirecionamento(resposta.Status)) {
      const std::string destino =
          UrlDoRedirecionamento(endereco, LargoParaUtf8(CabecalhoDaResposta(r, WINHTTP_QUERY_LOCATION)));
      const TEndereco novo = Decompor(destino);
      // As WinHTTP's own policy: no redirect from https down to http; the answer stands.
      if (!novo.Host.empty() && !(endereco.Seguro && !novo.Seguro)) {
        if (redirecionamentos >= Configuracao.MaxRedirecionamentos)
          return falhar(FalhaDoCodigo(ERROR_WINHTTP_REDIRECT_FAILED), TextoDoErro(ERROR_WINHTTP_REDIRECT_FAILED));
        if (!MesmaOrigem(endereco, novo)) atual.Credenciais.reset();
        atual.Url = destino;
        resposta = TRespostaHttp();
        continue;
      }
    }
    if (AAoResponder && *AAoResponder && !(*AAoResponder)(resposta))
      return falhar(TFalhaHttp::fhDestino, "o destino recusou a resposta");
    if (AHead) {
      // Reading the (empty) end of the answer is what hands the connection back to the pool.
      std::uint8_t nada = 0;
      DWORD lidos = 0;
      WinHttpReadData(r, &nada, sizeof(nada), &lidos);
      return resposta;
    }

    // Blocks of 16 KiB: a caller that stops after some bytes stops within one block of them.
    // Under a cap, a block is handed on in pieces between the reads: the receive timeout
    // covers each read alone, so the waits are never counted as the server's silence.
    std::vector<std::uint8_t> bloco(16 * 1024);
    TFalhaHttp recusa = TFalhaHttp::fhNenhuma;
    const char* motivo = "";
    auto entregar = [&](const std::uint8_t* ADados, std::size_t ATamanho) {
      if (ADestino) {
        if (!(*ADestino)(ADados, ATamanho)) {
          recusa = TFalhaHttp::fhDestino;
          motivo = "o destino recusou os dados";
          return false;
        }
      } else {
        resposta.Corpo.insert(resposta.Corpo.end(), ADados, ADados + ATamanho);
      }
      resposta.BytesRecebidos += std::int64_t(ATamanho);
      Bytes += std::int64_t(ATamanho);
      if (AoReceber && !AoReceber(resposta.TamanhoConteudo, resposta.BytesRecebidos)) {
        recusa = TFalhaHttp::fhAbortada;
        motivo = "interrompida por quem recebia";
        return false;
      }
      // Under a cap a block is handed on over many waits: the signal itself is looked at
      // between them, not only the watcher's tenth-of-a-second look.
      if (vigia.Disparou() || (Limite && SinalDeParada && SinalDeParada->load())) {
        recusa = TFalhaHttp::fhAbortada;
        motivo = "interrompida";
        return false;
      }
      return true;
    };
    for (;;) {
      DWORD lidos = 0;
      if (!WinHttpReadData(r, bloco.data(), DWORD(bloco.size()), &lidos)) return falhaDaChamada();
      if (lidos == 0) break;
      const bool entregue = Limite ? Limite->Entregar(bloco.data(), lidos, entregar) : entregar(bloco.data(), lidos);
      if (!entregue) return falhar(recusa, motivo);
    }
    // A connection closed before the announced length is a broken answer, not a short one.
    if (resposta.TamanhoConteudo >= 0 && resposta.BytesRecebidos < resposta.TamanhoConteudo)
      return falhar(TFalhaHttp::fhConexao, "a conexão terminou antes do fim da resposta");
    return resposta;
  }
}

TResultado<std::unique_ptr<TClienteHttpPlataforma>> TClienteHttpPlataforma::Criar(
    const TConfiguracaoHttp& AConfiguracao) {
  using R = TResultado<std::unique_ptr<TClienteHttpPlataforma>>;
  auto impl = std::make_unique<TImpl>();
  impl->Configuracao = AConfiguracao;
  impl->Sessao = impl->AbrirSessao(L"");
  if (!impl->Sessao)
    return R::Falha("não foi possível configurar o cliente HTTP: " + MensagemDoSistema(GetLastError()));
  if (AConfiguracao.LimiteBytesPorSegundo > 0)
    impl->Limite =
        std::make_unique<TLimiteDeVelocidade>(AConfiguracao.LimiteBytesPorSegundo, RelogioReal(), EsperaReal());
  return R::Sucesso(std::unique_ptr<TClienteHttpPlataforma>(new TClienteHttpPlataforma(std::move(impl))));
}

TClienteHttpPlataforma::TClienteHttpPlataforma(std::unique_ptr<TImpl> AImpl) : FImpl(std::move(AImpl)) {}

TClienteHttpPlataforma::~TClienteHttpPlataforma() = default;

void TClienteHttpPlataforma::DefinirAoReceber(TAoReceberHttp AAoReceber) { FImpl->AoReceber = std::move(AAoReceber); }

void TClienteHttpPlataforma::DefinirSinalDeParada(const std::atomic<bool>* ASinal) { FImpl->SinalDeParada = ASinal; }

TRespostaHttp TClienteHttpPlataforma::Head(const TRequisicaoHttp& ARequisicao) {
  return FImpl->Executar(true, ARequisicao, nullptr);
}

TRespostaHttp TClienteHttpPlataforma::Get(const TRequisicaoHttp& ARequisicao) {
  return FImpl->Executar(false, ARequisicao, nullptr);
}

TRespostaHttp TClienteHttpPlataforma::Get(const TRequisicaoHttp& ARequisicao, const TDestinoHttp& ADestino) {
  return FImpl->Executar(false, ARequisicao, &ADestino);
}

TRespostaHttp TClienteHttpPlataforma::Get(const TRequisicaoHttp& ARequisicao, const TAoResponderHttp& AAoResponder,
                                          const TDestinoHttp& ADestino) {
  return FImpl->Executar(false, ARequisicao, &ADestino, &AAoResponder);
}

TContadoresHttp TClienteHttpPlataforma::Contadores() const {
  return {FImpl->Requisicoes.load(), FImpl->Conexoes.load(), FImpl->Bytes.load()};
}

std::string TClienteHttpPlataforma::ProxyPara(const std::string& AUrl) {
  TInternet sessao(
      WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (!sessao) return {};
  return LargoParaUtf8(TProxyWindows(sessao.get()).Para(Utf8ParaLargo(AUrl)));
}

std::string TClienteHttpPlataforma::HostDaUrl(const std::string& AUrl) {
  const TEndereco e = Decompor(AUrl);
  return TTexto::MinusculasAscii(LargoParaUtf8(e.Host));
}

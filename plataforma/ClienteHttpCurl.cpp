#include "plataforma/CabecalhoHttp.h"
#include "plataforma/ClienteHttp.h"
#include "plataforma/EscolhaDeProxy.h"
#include "plataforma/LimiteDeVelocidade.h"
#include "plataforma/Texto.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace {

// ---------------------------------------------------------------------------------------
// Owners of curl handles
// ---------------------------------------------------------------------------------------

struct TLiberaEasy {
  void operator()(CURL* AH) const { curl_easy_cleanup(AH); }
};
using TEasy = std::unique_ptr<CURL, TLiberaEasy>;

struct TLiberaLista {
  void operator()(curl_slist* AL) const { curl_slist_free_all(AL); }
};
using TLista = std::unique_ptr<curl_slist, TLiberaLista>;

struct TLiberaUrl {
  void operator()(CURLU* AU) const { curl_url_cleanup(AU); }
};

struct TLiberaTexto {
  void operator()(char* AS) const { curl_free(AS); }
};

void IniciarCurlUmaVez() {
  // curl's global set-up is not thread-safe; every client goes through here first.
  static std::once_flag uma;
  std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool AcrescentarCabecalhos(TLista& ALista, const TCabecalhosHttp& ACabecalhos) {
  for (const auto& c : ACabecalhos) {
    const std::string linha = c.Nome + ": " + c.Valor;
    curl_slist* nova = curl_slist_append(ALista.get(), linha.c_str());
    if (!nova) return false;
    ALista.release();
    ALista.reset(nova);
  }
  return true;
}

TFalhaHttp FalhaDoCodigo(CURLcode ACodigo) {
  switch (ACodigo) {
    case CURLE_OK:
      return TFalhaHttp::fhNenhuma;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return TFalhaHttp::fhEndereco;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return TFalhaHttp::fhNomeHost;
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_WEIRD_SERVER_REPLY:
      return TFalhaHttp::fhConexao;
    case CURLE_OPERATION_TIMEDOUT:
      return TFalhaHttp::fhTempoEsgotado;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
      return TFalhaHttp::fhSeguranca;
    default:
      return TFalhaHttp::fhOutra;
  }
}

// State of one transfer, handed to curl's callbacks. Kept apart from the client so that a
// transfer could run on another thread without touching the client's own fields.
struct TTransferencia {
  CURL* Handle = nullptr;
  const TAoReceberHttp* AoReceber = nullptr;
  const TDestinoHttp* Destino = nullptr;  // null = collect into Resposta.Corpo
  const TAoResponderHttp* AoResponder = nullptr;
  bool Respondeu = false;  // AoResponder has been told of the answer
  TRespostaHttp* Resposta = nullptr;
  std::atomic<std::int64_t>* BytesDoCliente = nullptr;
  const std::atomic<bool>* Parada = nullptr;
  TLimiteDeVelocidade* Limite = nullptr;  // null = no cap
  bool Abortada = false;
  bool DestinoRecusou = false;
};

std::int64_t TamanhoAnunciado(CURL* AHandle) {
  curl_off_t tamanho = -1;
  if (curl_easy_getinfo(AHandle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tamanho) != CURLE_OK) return -1;
  return tamanho < 0 ? -1 : std::int64_t(tamanho);
}

// Tells the caller of the final answer once, before its body; false when it refused it.
bool Responder(TTransferencia& AT) {
  if (AT.Respondeu) return true;
  AT.Respondeu = true;
  long status = 0;
  curl_easy_getinfo(AT.Handle, CURLINFO_RESPONSE_CODE, &status);
  // A proxy's demand for credentials is no answer of the server: none of it is delivered.
  if (status == 407) return false;
  if (!AT.AoResponder || !*AT.AoResponder) return true;
  AT.Resposta->Status = int(status);
  AT.Resposta->TamanhoConteudo = TamanhoAnunciado(AT.Handle);
  return (*AT.AoResponder)(*AT.Resposta);
}

// One header line; a status line starts a new answer (after a redirect or an interim
// answer), so only the final answer's headers remain.
size_t AoReceberCabecalho(char* ADados, size_t ATamanho, size_t ANumero, void* AUsuario) {
  auto& t = *static_cast<TTransferencia*>(AUsuario);
  const size_t n = ATamanho * ANumero;
  std::string linha(ADados, n);
  while (!linha.empty() && (linha.back() == '\n' || linha.back() == '\r')) linha.pop_back();
  if (linha.compare(0, 5, "HTTP/") == 0) {
    t.Resposta->Cabecalhos.clear();
    return n;
  }
  if (auto cabecalho = CabecalhoDaLinha(linha)) t.Resposta->Cabecalhos.push_back(std::move(*cabecalho));
  return n;
}

// Hands one piece of the body on; false when the destination refused it or the transfer
// is to stop.
bool EntregarPedaco(TTransferencia& AT, const std::uint8_t* ADados, std::size_t ATamanho) {
  if (AT.Destino) {
    if (!(*AT.Destino)(ADados, ATamanho)) {
      AT.DestinoRecusou = true;
      return false;
    }
  } else {
    AT.Resposta->Corpo.insert(AT.Resposta->Corpo.end(), ADados, ADados + ATamanho);
  }
  AT.Resposta->BytesRecebidos += std::int64_t(ATamanho);
  *AT.BytesDoCliente += std::int64_t(ATamanho);
  if (AT.AoReceber && *AT.AoReceber && !(*AT.AoReceber)(TamanhoAnunciado(AT.Handle), AT.Resposta->BytesRecebidos)) {
    AT.Abortada = true;
    return false;
  }
  // Under a cap a block of curl's is handed on over many waits: a stop is heard between
  // them, not only at curl's next progress call.
  if (AT.Limite && AT.Parada && AT.Parada->load()) {
    AT.Abortada = true;
    return false;
  }
  return true;
}

size_t AoEscrever(char* ADados, size_t ATamanho, size_t ANumero, void* AUsuario) {
  auto& t = *static_cast<TTransferencia*>(AUsuario);
  const size_t n = ATamanho * ANumero;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(ADados);
  if (!Responder(t)) {
    t.DestinoRecusou = true;
    return 0;
  }
  // The cap waits here, inside the write callback, where curl's own watch for a silent
  // server does not run: the waits are never counted as the server's silence. curl's own
  // speed limit is not used: it lets whole bursts through and then pauses.
  const bool entregue =
      t.Limite ? t.Limite->Entregar(bytes, n,
                                    [&t](const std::uint8_t* AP, std::size_t AN) { return EntregarPedaco(t, AP, AN); })
               : EntregarPedaco(t, bytes, n);
  return entregue ? n : 0;
}

// curl calls this at least once a second during a transfer, with or without data: the only
// place where a stop can reach a request that waits on a silent server.
int AoProgredir(void* AUsuario, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<TTransferencia*>(AUsuario);
  if (!t || !t->Parada || !t->Parada->load()) return 0;
  t->Abortada = true;
  return 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The client
// ---------------------------------------------------------------------------------------

struct TClienteHttpPlataforma::TImpl {
  TEasy Handle;
  TConfiguracaoHttp Configuracao;
  TAoReceberHttp AoReceber;
  const std::atomic<bool>* SinalDeParada = nullptr;
  std::unique_ptr<TLimiteDeVelocidade> Limite;  // null = no cap
  char Erro[CURL_ERROR_SIZE] = {};
  std::atomic<std::int64_t> Requisicoes{0};
  std::atomic<std::int64_t> Conexoes{0};
  std::atomic<std::int64_t> Bytes{0};

  bool ConfigurarFixos();
  TRespostaHttp Executar(bool AHead, const TRequisicaoHttp& ARequisicao, const TDestinoHttp* ADestino,
                         const TAoResponderHttp* AAoResponder = nullptr);
  void Contar();
};

bool TClienteHttpPlataforma::TImpl::ConfigurarFixos() {
  CURL* h = Handle.get();
  const auto& c = Configuracao;
  const long segundosSilencio = std::max<long>(1, long((c.TempoResposta.count() + 999) / 1000));
  bool ok = true;
  auto opcao = [&](CURLoption AO, auto AV) { ok = ok && curl_easy_setopt(h, AO, AV) == CURLE_OK; };
  opcao(CURLOPT_NOSIGNAL, 1L);
  opcao(CURLOPT_ERRORBUFFER, Erro);
  opcao(CURLOPT_PROTOCOLS_STR, "http,https");
  opcao(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  opcao(CURLOPT_FOLLOWLOCATION, c.SeguirRedirecionamentos ? 1L : 0L);
  opcao(CURLOPT_MAXREDIRS, c.MaxRedirecionamentos);
  opcao(CURLOPT_CONNECTTIMEOUT_MS, long(c.TempoConexao.count()));
  // A silent server is one that sends nothing for that long, whether the answer has not
  // started yet or its body stalls; a slow but steady download is never cut.
  opcao(CURLOPT_LOW_SPEED_LIMIT, 1L);
  opcao(CURLOPT_LOW_SPEED_TIME, segundosSilencio);
  // Standard verification, always: trusted chain and matching host name, TLS 1.2 or later.
  opcao(CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_DEFAULT));
  opcao(CURLOPT_SSL_VERIFYPEER, 1L);
  opcao(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!c.ArquivoAutoridades.empty()) opcao(CURLOPT_CAINFO, c.ArquivoAutoridades.c_str());
  if (!c.AgenteUsuario.empty()) opcao(CURLOPT_USERAGENT, c.AgenteUsuario.c_str());
  opcao(CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
  opcao(CURLOPT_WRITEFUNCTION, &AoEscrever);
  opcao(CURLOPT_HEADERFUNCTION, &AoReceberCabecalho);
  opcao(CURLOPT_XFERINFOFUNCTION, &AoProgredir);
  opcao(CURLOPT_NOPROGRESS, 0L);
  return ok;
}

void TClienteHttpPlataforma::TImpl::Contar() {
  CURL* h = Handle.get();
  long conexoes = 0, redirecionamentos = 0;
  char* ip = nullptr;
  curl_easy_getinfo(h, CURLINFO_NUM_CONNECTS, &conexoes);
  curl_easy_getinfo(h, CURLINFO_REDIRECT_COUNT, &redirecionamentos);
  curl_easy_getinfo(h, CURLINFO_PRIMARY_IP, &ip);
  Conexoes += conexoes;
  // A request was made only when a connection (new or reused) reached the server.
  if (ip && *ip) Requisicoes += 1 + redirecionamentos;
}

TRespostaHttp TClienteHttpPlataforma::TImpl::Executar(bool AHead, const TRequisicaoHttp& ARequisicao,
                                                      const TDestinoHttp* ADestino,
                                                      const TAoResponderHttp* AAoResponder) {
  CURL* h = Handle.get();
  TRespostaHttp resposta;
  TTransferencia t;
  t.Handle = h;
  t.AoReceber = &AoReceber;
  t.Destino = ADestino;
  t.AoResponder = AAoResponder;
  t.Resposta = &resposta;
  t.BytesDoCliente = &Bytes;
  t.Parada = SinalDeParada;
  t.Limite = Limite.get();

  TLista cabecalhos;
  if (!AcrescentarCabecalhos(cabecalhos, Configuracao.CabecalhosFixos) ||
      !AcrescentarCabecalhos(cabecalhos, ARequisicao.Cabecalhos)) {
    resposta.Falha = TFalhaHttp::fhOutra;
    resposta.Erro = "sem memória para os cabeçalhos";
    return resposta;
  }

  // The handle is reused to keep the connection: everything a previous request may have
  // set is set again here.
  curl_easy_setopt(h, CURLOPT_URL, ARequisicao.Url.c_str());
  if (AHead) {
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(h, CURLOPT_RANGE, nullptr);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, cabecalhos.get());
  if (ARequisicao.Credenciais) {
    curl_easy_setopt(h, CURLOPT_USERNAME, ARequisicao.Credenciais->Usuario.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, ARequisicao.Credenciais->Senha.c_str());
  } else {
    curl_easy_setopt(h, CURLOPT_USERNAME, nullptr);
    curl_easy_setopt(h, CURLOPT_PASSWORD, nullptr);
  }
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
  Erro[0] = '\0';

  CURLcode codigo = curl_easy_perform(h);
  // An answer without a body is still an answer the caller must hear of.
  if (codigo == CURLE_OK && !Responder(t)) {
    codigo = CURLE_WRITE_ERROR;
    t.DestinoRecusou = true;
  }

  // Nothing of this request may outlive it inside the handle.
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(h, CURLOPT_USERNAME, nullptr);
  curl_easy_setopt(h, CURLOPT_PASSWORD, nullptr);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, nullptr);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, nullptr);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, nullptr);

  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  resposta.Status = int(status);
  resposta.TamanhoConteudo = TamanhoAnunciado(h);
  Contar();

  if (codigo != CURLE_OK) {
    resposta.Falha = FalhaDoCodigo(codigo);
    if ((codigo == CURLE_WRITE_ERROR || codigo == CURLE_ABORTED_BY_CALLBACK) && t.Abortada)
      resposta.Falha = TFalhaHttp::fhAbortada;
    if (codigo == CURLE_WRITE_ERROR && t.DestinoRecusou) resposta.Falha = TFalhaHttp::fhDestino;
    resposta.Erro = Erro[0] ? std::string(Erro) : std::string(curl_easy_strerror(codigo));
  }
  // A proxy that wants its own credentials answers 407, to the request itself (http) or to
  // the tunnel asked for an https address; either way nothing reached the server.
  long statusDoProxy = 0;
  curl_easy_getinfo(h, CURLINFO_HTTP_CONNECTCODE, &statusDoProxy);
  if (resposta.Status == 407 || statusDoProxy == 407) {
    resposta.Falha = TFalhaHttp::fhProxyRecusou;
    resposta.Erro = kMotivoProxyRecusou;
  }
  return resposta;
}

TResultado<std::unique_ptr<TClienteHttpPlataforma>> TClienteHttpPlataforma::Criar(
    const TConfiguracaoHttp& AConfiguracao) {
  using R = TResultado<std::unique_ptr<TClienteHttpPlataforma>>;
  IniciarCurlUmaVez();
  auto impl = std::make_unique<TImpl>();
  impl->Handle.reset(curl_easy_init());
  if (!impl->Handle) return R::Falha("não foi possível criar o cliente HTTP");
  impl->Configuracao = AConfiguracao;
  if (!impl->ConfigurarFixos()) return R::Falha("não foi possível configurar o cliente HTTP");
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

// libcurl reads the same variables itself, hop by hop of a redirect; this is the same
// choice made visible.
std::string TClienteHttpPlataforma::ProxyPara(const std::string& AUrl) {
  return TEscolhaDeProxy::DoAmbiente(AUrl, TVariaveisDeProxy::DoAmbiente());
}

std::string TClienteHttpPlataforma::HostDaUrl(const std::string& AUrl) {
  std::unique_ptr<CURLU, TLiberaUrl> url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, AUrl.c_str(), 0) != CURLUE_OK) return {};
  char* bruto = nullptr;
  if (curl_url_get(url.get(), CURLUPART_HOST, &bruto, 0) != CURLUE_OK || !bruto) return {};
  std::unique_ptr<char, TLiberaTexto> host(bruto);
  return TTexto::MinusculasAscii(host.get());
}

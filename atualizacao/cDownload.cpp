#include "atualizacao/cDownload.h"

#include <algorithm>
#include <cstdio>

#include "atualizacao/cDownloadParcial.h"
#include "plataforma/Arquivos.h"
#include "plataforma/CaminhoUtf8.h"
#include "plataforma/ClienteHttp.h"
#include "plataforma/MoverArquivo.h"
#include "plataforma/Texto.h"

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// A transfer cut short by the network or by a stop; its bytes are worth keeping.
bool Interrompida(TFalhaHttp AFalha) {
  return AFalha == TFalhaHttp::fhConexao || AFalha == TFalhaHttp::fhTempoEsgotado || AFalha == TFalhaHttp::fhAbortada;
}

// The failures whose cause the user can act on, in the words the card shows.
std::string MotivoParaOUsuario(TFalhaHttp AFalha) {
  return AFalha == TFalhaHttp::fhProxyRecusou ? kMotivoProxyRecusou : std::string();
}

// Empties the partial file for a download from the first byte: the stream is closed and
// the file opened again, truncated.
bool Recomecar(const fs::path& AParcial, TArquivoSaida& AArquivo) {
  if (!AArquivo) return false;
  AArquivo.reset();
  AArquivo.reset(TArquivos::AbrirFluxo(AParcial, "wb"));
  if (!AArquivo) return false;
  std::setvbuf(AArquivo.get(), nullptr, _IOFBF, 1 << 20);
  return true;
}

bool EhCaractereDeControle(char AC) { return static_cast<unsigned char>(AC) < 0x20 || AC == 0x7F; }

}  // namespace

TCDownload::TCDownload(TComponente* AOwner)
    : TComponente(AOwner),
      FPastaBase(TArquivos::CaminhoDoExecutavel().parent_path()),
      FAlvo(std::make_unique<TAlvoMensagens>()) {
  CriarCliente();
}

void TCDownload::CriarCliente() {
  TConfiguracaoHttp configuracao;
  configuracao.CabecalhosFixos = {{"Cache-Control", "no-cache"}};
  configuracao.TempoConexao = milliseconds(60000);
  configuracao.TempoResposta = milliseconds(60000);
  // The cap holds for everything this component downloads; the HEAD carries no body.
  configuracao.LimiteBytesPorSegundo = FLimiteBytesPorSegundo;
  FClient = TClienteHttpPlataforma::Criar(configuracao).ValorOu(nullptr);
  // Stop must also end a transfer whose server has gone silent, not only at the next data.
  if (FClient) FClient->DefinirSinalDeParada(&FParar);
}

// The client's configuration is fixed at its creation: a new cap takes a new client, which
// the transfer thread does not hold once the end event has come.
void TCDownload::SetLimiteBytesPorSegundo(std::int64_t AValor) {
  const std::int64_t limite = std::max<std::int64_t>(0, AValor);
  if (FTransferindo || limite == FLimiteBytesPorSegundo) return;
  FLimiteBytesPorSegundo = limite;
  CriarCliente();
}

// Must not run inside this component's own end event: the transfer thread is waiting for
// that handler to return.
TCDownload::~TCDownload() {
  Destruindo_();
  FParar = true;
  // Dropping the target drops queued progress events and lets a transfer thread that
  // waits to hand over its end event go without running it.
  FAlvo.reset();
  if (FTrabalhadorAnterior.joinable()) FTrabalhadorAnterior.join();
  if (FTrabalhador.joinable()) FTrabalhador.join();
}

std::string TCDownload::NomeArquivoDaUrl(const std::string& AUrl) {
  std::string url = TTexto::Aparar(AUrl);
  url = url.substr(0, url.find_first_of("?#"));
  std::size_t inicioDoCaminho = 0;
  if (const std::size_t esquema = url.find("://"); esquema != std::string::npos) {
    inicioDoCaminho = url.find('/', esquema + 3);
    if (inicioDoCaminho == std::string::npos) return {};  // a server without a path
  }
  const std::string nome = url.substr(std::max(inicioDoCaminho, url.rfind('/') + 1));
  if (nome.empty() || nome == "." || nome == ".." || nome.find('\\') != std::string::npos ||
      nome.find('/') != std::string::npos || std::any_of(nome.begin(), nome.end(), EhCaractereDeControle))
    return {};
  return nome;
}

void TCDownload::Terminar(bool ACancelado, bool ASucesso, const std::string& AArquivo) {
  FTransferindo = false;
  if (FOnTerminarDownload) FOnTerminarDownload(ACancelado, ASucesso, AArquivo);
}

// The previous transfer thread has handed over its end event (this call may run inside
// that very handler, so it cannot be joined yet); the one before it has ended by now.
void TCDownload::RecolherTrabalhadores() {
  if (!FTrabalhador.joinable()) return;
  if (FTrabalhadorAnterior.joinable()) FTrabalhadorAnterior.join();
  FTrabalhadorAnterior = std::move(FTrabalhador);
}

void TCDownload::Stop() { FParar = true; }

void TCDownload::Baixar(const std::string& AUrl) {
  // One transfer at a time; a call made during one still gets its own end event.
  if (FTransferindo) {
    if (FOnTerminarDownload) FOnTerminarDownload(false, false, std::string());
    return;
  }
  RecolherTrabalhadores();
  FParar = false;
  FMotivoFalha.clear();

  // The address's own name is only shown; the file goes into the download folder under a
  // name of the component's own, one that no file there has yet (or that holds this same
  // address's download cut short). Whatever the address says, no other file is touched.
  FNomeArquivo = NomeArquivoDaUrl(AUrl);
  fs::path pasta = FPastaBase;
  if (!TTexto::Aparar(FPastaDownload).empty()) pasta /= FPastaDownload;
  if (FNomeArquivo.empty() || !FClient || !TArquivos::CriarPastas(pasta)) return Terminar(false, false, std::string());
  const auto escolhido = TDownloadParcial::Destino(pasta, TTexto::Aparar(AUrl));
  if (!escolhido) return Terminar(false, false, std::string());
  const fs::path destino = *escolhido;
  LFileName = Utf8DoCaminho(destino);

  // The announced size drives the progress, and a server that cannot be reached must end the
  // download before any file is opened.
  TRequisicaoHttp requisicao;
  requisicao.Url = TTexto::Aparar(AUrl);
  FClient->DefinirAoReceber(nullptr);
  const TRespostaHttp cabeca = FClient->Head(requisicao);
  if (!cabeca.Concluida()) {
    FMotivoFalha = MotivoParaOUsuario(cabeca.Falha);
    return Terminar(false, false, std::string());
  }
  if (FOnIniciaDownload)
    FOnIniciaDownload(FNomeArquivo, static_cast<std::int32_t>(static_cast<std::uint32_t>(cabeca.TamanhoConteudo)));

  // The file, and the clock for the speed. What an earlier, interrupted download of the
  // same file left is continued; anything else of it goes. The note is written before the
  // first byte, so that every partial file on disk has one.
  const std::int64_t guardados = TDownloadParcial::Retomavel(destino, requisicao.Url, cabeca);
  if (guardados == 0) TDownloadParcial::Descartar(destino);
  TNotaDownload nota{requisicao.Url, cabeca.TamanhoConteudo, TDownloadParcial::ValidadorDe(cabeca)};
  if (guardados > 0)
    nota = *TDownloadParcial::LerNota(destino);
  else if (!TDownloadParcial::GravarNota(destino, nota))
    return Terminar(false, false, std::string());
  const fs::path parcial = TDownloadParcial::Arquivo(destino);
  TArquivoSaida arquivo(TArquivos::AbrirFluxo(parcial, guardados > 0 ? "ab" : "wb"));
  if (!arquivo) {
    TDownloadParcial::Descartar(destino);
    return Terminar(false, false, std::string());
  }
  std::setvbuf(arquivo.get(), nullptr, _IOFBF, 1 << 20);
  FRelogio = &FAlvo->Laco().Relogio();
  FGlobalStart = FRelogio->Agora();

  // The transfer runs on a thread of its own so the window keeps painting. It reads this
  // object's fields, which do not change until its end event.
  FTransferindo = true;
  TLacoEventos& laco = FAlvo->Laco();
  const TAlca alvo = FAlvo->Alca();
  FTrabalhador = std::thread(
      [this, &laco, alvo, requisicao, nota, guardados, destino, parcial, arquivo = std::move(arquivo)]() mutable {
        const TResultadoTransferencia r = Transferir(laco, alvo, requisicao, nota, guardados, parcial, arquivo);
        const bool fechou = arquivo && std::fclose(arquivo.release()) == 0;
        const bool cancelado = FParar.load() && r.Resposta.Falha == TFalhaHttp::fhAbortada;
        bool sucesso = !cancelado && r.Completo && fechou;
        if (sucesso) sucesso = MoverSemSubstituir(parcial, destino).Ok();
        if (sucesso) {
          TArquivos::Excluir(TDownloadParcial::Nota(destino));
        } else if (!(fechou && Interrompida(r.Resposta.Falha) && r.Nota.Retomavel() &&
                     TDownloadParcial::GravarNota(destino, r.Nota))) {
          // Only a transfer cut short keeps its bytes for the next run; any other failure leaves
          // what arrived under the file's own name, as it always did, for the next Baixar of
          // that name or the caller to delete.
          if (!MoverSemSubstituir(parcial, destino)) TArquivos::Excluir(parcial);
          TArquivos::Excluir(TDownloadParcial::Nota(destino));
        }
        const std::string baixado = sucesso ? LFileName : std::string();
        const std::string motivo = sucesso ? std::string() : MotivoParaOUsuario(r.Resposta.Falha);
        laco.Sincronizar(
            [this, cancelado, sucesso, baixado, motivo] {
              FMotivoFalha = motivo;
              Terminar(cancelado, sucesso, baixado);
            },
            alvo);
      });
}

// The GET, on the transfer's thread: a range from the bytes held when there are some, and
// the whole file again when the server answers the range with anything but the rest of the
// same file.
TCDownload::TResultadoTransferencia TCDownload::Transferir(TLacoEventos& ALaco, TAlca AAlvo,
                                                           const TRequisicaoHttp& ARequisicao,
                                                           const TNotaDownload& ANota, std::int64_t AGuardados,
                                                           const fs::path& AParcial, TArquivoSaida& AArquivo) {
  TResultadoTransferencia r;
  r.Nota = ANota;
  std::int64_t base = AGuardados;  // bytes of the file before this answer's body
  const auto inicio = FGlobalStart;
  const IRelogio& relogio = *FRelogio;
  FClient->DefinirAoReceber([this, &ALaco, AAlvo, inicio, &relogio, &base](std::int64_t, std::int64_t ALidos) {
    const std::int64_t ms = duration_cast<milliseconds>(relogio.Agora() - inicio).count();
    if (ms > 0) {
      // The speed is this transfer's; the progress counts what was held before it too.
      const auto velocidade = static_cast<std::int32_t>(ALidos * 1000 / ms / 1024);
      const std::int64_t progresso = base + ALidos;
      ALaco.Enfileirar(
          [this, velocidade, progresso] {
            if (FOnRecebeDados) FOnRecebeDados(FNomeArquivo, velocidade, progresso);
          },
          AAlvo);
    }
    return !FParar.load();
  });

  for (bool comIntervalo = AGuardados > 0;; comIntervalo = false) {
    TRequisicaoHttp requisicao = ARequisicao;
    if (comIntervalo) {
      requisicao.Cabecalhos.push_back({"Range", "bytes=" + std::to_string(AGuardados) + "-"});
      requisicao.Cabecalhos.push_back({"If-Range", ANota.Validador});
    } else {
      base = 0;
    }
    bool recomecar = false, aceita = false;
    const auto aoResponder = [&](const TRespostaHttp& AResposta) {
      if (comIntervalo && TDownloadParcial::IntervaloConfere(AResposta, AGuardados, ANota.Tamanho)) {
        aceita = true;
        return true;
      }
      if (AResposta.Status != 200) {
        // Whatever else answered a range, the whole file is asked for once more.
        recomecar = comIntervalo;
        return !comIntervalo;
      }
      // The whole file, from its first byte: what was held is not part of it.
      if (comIntervalo && !Recomecar(AParcial, AArquivo)) return false;
      base = 0;
      aceita = true;
      r.Nota = {ARequisicao.Url, AResposta.TamanhoConteudo, TDownloadParcial::ValidadorDe(AResposta)};
      // A note that cannot be written costs only the chance to continue later.
      TDownloadParcial::GravarNota(LFileName, r.Nota);
      return true;
    };
    bool gravou = true;
    r.Resposta = FClient->Get(requisicao, aoResponder, [&](const std::uint8_t* ADados, std::size_t ATamanho) {
      gravou = AArquivo && std::fwrite(ADados, 1, ATamanho, AArquivo.get()) == ATamanho;
      return gravou;
    });
    if (recomecar && !FParar.load()) {
      if (!Recomecar(AParcial, AArquivo)) break;
      continue;
    }
    const std::int64_t total = base + r.Resposta.BytesRecebidos;
    r.Completo = aceita && gravou && AArquivo && r.Resposta.Concluida() &&
                 (r.Nota.Tamanho < 0 || total == r.Nota.Tamanho) && std::fflush(AArquivo.get()) == 0;
    break;
  }
  FClient->DefinirAoReceber(nullptr);
  return r;
}

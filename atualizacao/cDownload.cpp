#include "atualizacao/cDownload.h"

#include <algorithm>
#include <cstdio>

#include "atualizacao/ArquivosInfo.h"
#include "plataforma/Arquivos.h"
#include "plataforma/ClienteHttp.h"
#include "plataforma/Texto.h"

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// The file being written, closed when the owner goes.
struct TFecharArquivo {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using TArquivoSaida = std::unique_ptr<std::FILE, TFecharArquivo>;

bool EhCaractereDeControle(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

}  // namespace

TCDownload::TCDownload(TComponente* AOwner)
    : TComponente(AOwner),
      FPastaBase(TArquivos::CaminhoDoExecutavel().parent_path()),
      FAlvo(std::make_unique<TAlvoMensagens>()) {
  TConfiguracaoHttp configuracao;
  configuracao.CabecalhosFixos = {{"Cache-Control", "no-cache"}};
  configuracao.TempoConexao = milliseconds(60000);
  configuracao.TempoResposta = milliseconds(60000);
  FClient = TClienteHttpPlataforma::Criar(configuracao);
  // Stop must also end a transfer whose server has gone silent, not only at the next data.
  if (FClient) FClient->DefinirSinalDeParada(&FParar);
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
      nome.find('/') != std::string::npos ||
      std::any_of(nome.begin(), nome.end(), EhCaractereDeControle))
    return {};
  return nome;
}

// A package must never take the place of a program of the family or of the updater.
bool TCDownload::SubstituiriaProgramaDaFamilia(const fs::path& ADestino) const {
  std::error_code ec;
  if (!fs::exists(ADestino, ec)) return false;
  const fs::path proprio = TArquivos::CaminhoDoExecutavel();
  if (!proprio.empty() && fs::equivalent(ADestino, proprio, ec)) return true;
  TListaArquivos familia;
  AdicionarArquivoDaFamilia(&familia, ADestino.string(), false);
  return !familia.empty();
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

  // 1-4. Name and place of the file.
  FNomeArquivo = NomeArquivoDaUrl(AUrl);
  fs::path pasta = FPastaBase;
  if (!TTexto::Aparar(FPastaDownload).empty()) pasta /= FPastaDownload;
  LFileName = FNomeArquivo.empty() ? std::string() : (pasta / FNomeArquivo).string();
  if (LFileName.empty() || !FClient || !TArquivos::CriarPastas(pasta) ||
      SubstituiriaProgramaDaFamilia(LFileName))
    return Terminar(false, false, std::string());

  // 6. An earlier file of the same name goes.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(LFileName, ec)) && !TArquivos::Excluir(LFileName))
    return Terminar(false, false, std::string());

  // 7. The size the server announces; a server that cannot be reached ends it here.
  TRequisicaoHttp requisicao;
  requisicao.Url = TTexto::Aparar(AUrl);
  FClient->DefinirAoReceber(nullptr);
  const TRespostaHttp cabeca = FClient->Head(requisicao);
  if (!cabeca.Concluida()) return Terminar(false, false, std::string());
  if (FOnIniciaDownload)
    FOnIniciaDownload(FNomeArquivo, static_cast<std::int32_t>(static_cast<std::uint32_t>(cabeca.TamanhoConteudo)));

  // 8-9. The file, and the clock for the speed.
  TArquivoSaida arquivo(std::fopen(LFileName.c_str(), "wb"));
  if (!arquivo) return Terminar(false, false, std::string());
  std::setvbuf(arquivo.get(), nullptr, _IOFBF, 1 << 20);
  FGlobalStart = steady_clock::now();

  // 10. The transfer runs on a thread of its own. It reads this object's fields, which do
  // not change until its end event.
  FTransferindo = true;
  TLacoEventos& laco = FAlvo->Laco();
  const TAlca alvo = FAlvo->Alca();
  FTrabalhador = std::thread([this, &laco, alvo, requisicao, arquivo = std::move(arquivo)]() mutable {
    const auto inicio = FGlobalStart;
    FClient->DefinirAoReceber([this, &laco, alvo, inicio](std::int64_t, std::int64_t ALidos) {
      const std::int64_t ms = duration_cast<milliseconds>(steady_clock::now() - inicio).count();
      if (ms > 0) {
        const auto velocidade = static_cast<std::int32_t>(ALidos * 1000 / ms / 1024);
        laco.Enfileirar(
            [this, velocidade, ALidos] {
              if (FOnRecebeDados) FOnRecebeDados(FNomeArquivo, velocidade, ALidos);
            },
            alvo);
      }
      return !FParar.load();
    });
    bool gravou = true;
    const TRespostaHttp resposta = FClient->Get(requisicao, [&](const std::uint8_t* ADados, std::size_t ATamanho) {
      gravou = std::fwrite(ADados, 1, ATamanho, arquivo.get()) == ATamanho;
      return gravou;
    });
    FClient->DefinirAoReceber(nullptr);
    const bool fechou = std::fclose(arquivo.release()) == 0;

    const bool cancelado = FParar.load() && resposta.Falha == TFalhaHttp::fhAbortada;
    const bool sucesso = !cancelado && resposta.Concluida() && resposta.Status == 200 && gravou && fechou;
    const std::string baixado = sucesso ? LFileName : std::string();
    laco.Sincronizar([this, cancelado, sucesso, baixado] { Terminar(cancelado, sucesso, baixado); }, alvo);
  });
}

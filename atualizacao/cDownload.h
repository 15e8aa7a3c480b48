#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "plataforma/janelas/Componente.h"
#include "plataforma/janelas/LacoEventos.h"

#include "atualizacao/cDownloadParcial.h"
#include "plataforma/ClienteHttp.h"

// Start: file name and the size the server announced (−1 when none).
using TEvendoIniciaDownload = std::function<void(const std::string& ANomeArquivo, std::int32_t ATamanhoTotal)>;
// Progress: average speed since the start in KiB/s, and bytes received so far.
using TEvendoRecebeDados =
    std::function<void(const std::string& ANomeArquivo, std::int32_t AVelocidade, std::int64_t AProgresso)>;
// End: cancelled by Stop, success, and the downloaded file's path (empty unless success).
using TEvendoFinalDownload = std::function<void(bool ACancelado, bool ASucesso, const std::string& AArquivoBaixado)>;

// The file being written, closed when the owner goes.
struct TFecharArquivo {
  void operator()(std::FILE* AF) const { std::fclose(AF); }
};
using TArquivoSaida = std::unique_ptr<std::FILE, TFecharArquivo>;

// Downloads one file at a time into the updater's folder (or a subfolder of it) without
// blocking the user-interface thread. The three events run on the thread that created the
// component: the start event inline in Baixar, progress events queued in order, the end
// event handed over synchronously (the transfer's thread waits for the handler). Every call
// of Baixar is followed by exactly one end event, unless the component is destroyed first.
// The file is saved under a name of the component's own, never one the address gives, and
// never one that a file of the folder already has (see TDownloadParcial); the events still
// name the file after the address, for display. The bytes arrive under a partial name and
// take the file's name only when complete; a transfer cut short (network, time-out, Stop,
// the process killed) leaves them for the next download of the same address to continue.
class TCDownload : public TComponente {
public:
  explicit TCDownload(TComponente* AOwner);
  ~TCDownload() override;
  std::string NomeDaClasse() const override { return "TCDownload"; }

  // Starts the download and returns once the transfer runs (or has already failed: then
  // the end event ran inside this call).
  void Baixar(const std::string& AUrl);
  // Cancels the transfer in progress: its end event says Cancelado.
  void Stop();

  // Optional subfolder of the updater's folder for the downloads, created when missing.
  const std::string& PastaDownload() const { return FPastaDownload; }
  void SetPastaDownload(const std::string& AValor) { FPastaDownload = AValor; }
  // The folder the download folder is formed in: the running executable's by default.
  const std::filesystem::path& PastaBase() const { return FPastaBase; }
  void SetPastaBase(const std::filesystem::path& AValor) { FPastaBase = AValor; }
  // Cap on the download speed in bytes per second (0 = none, the default), for the downloads
  // started from now on; ignored while a transfer runs.
  std::int64_t LimiteBytesPorSegundo() const { return FLimiteBytesPorSegundo; }
  void SetLimiteBytesPorSegundo(std::int64_t AValor);

  void SetOnIniciaDownload(TEvendoIniciaDownload AEvento) { FOnIniciaDownload = std::move(AEvento); }
  void SetOnRecebeDados(TEvendoRecebeDados AEvento) { FOnRecebeDados = std::move(AEvento); }
  void SetOnTerminarDownload(TEvendoFinalDownload AEvento) { FOnTerminarDownload = std::move(AEvento); }

  // During the end event of a failed download: the reason the user must see when the
  // network said one (a proxy refusing the connection); empty otherwise.
  const std::string& MotivoFalha() const { return FMotivoFalha; }

  // The file name an address gives, for the events: its last path segment, without query or
  // fragment. Empty when that is not a plain file name (empty, "." or "..", a separator or a
  // control character in it), and such an address is not downloaded. Never used as a path.
  static std::string NomeArquivoDaUrl(const std::string& AUrl);

private:
  struct TResultadoTransferencia {
    TRespostaHttp Resposta;
    TNotaDownload Nota;     // what the file is, as the last answer described it
    bool Completo = false;  // every byte of the file is in the partial file
  };
  TResultadoTransferencia Transferir(TLacoEventos& ALaco, TAlca AAlvo, const TRequisicaoHttp& ARequisicao,
                                     const TNotaDownload& ANota, std::int64_t AGuardados,
                                     const std::filesystem::path& AParcial, TArquivoSaida& AArquivo);
  void Terminar(bool ACancelado, bool ASucesso, const std::string& AArquivo);
  void RecolherTrabalhadores();
  void CriarCliente();

  std::unique_ptr<TClienteHttpPlataforma> FClient;
  std::int64_t FLimiteBytesPorSegundo = 0;
  // The clock of the creating thread's loop, and the start of the transfer on it.
  const IRelogio* FRelogio = nullptr;
  IRelogio::TInstante FGlobalStart;
  std::string FPastaDownload;
  std::filesystem::path FPastaBase;
  TEvendoIniciaDownload FOnIniciaDownload;
  TEvendoRecebeDados FOnRecebeDados;
  TEvendoFinalDownload FOnTerminarDownload;
  std::string LFileName;
  std::string FNomeArquivo;
  std::string FMotivoFalha;

  // Events reach the creating thread through this target; once it is released, pending
  // events are dropped and a waiting transfer thread is let go.
  std::unique_ptr<TAlvoMensagens> FAlvo;
  std::thread FTrabalhador;          // the transfer in progress (or just ended)
  std::thread FTrabalhadorAnterior;  // the previous one, ending after its end event
  std::atomic<bool> FParar{false};
  bool FTransferindo = false;  // between Baixar and the end event (creating thread)
};

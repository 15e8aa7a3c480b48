#pragma once
// The updater's only window, and the controller of one update run: two seconds after it is
// shown it discovers the family's programs in its folder, asks the version service about
// each one, downloads and installs the queued packages one at a time, and ends with a log
// entry, a summary and a closing countdown.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "atualizacao/ArquivosInfo.h"
#include "atualizacao/DTO.Programa.h"
#include "atualizacao/uPlataformaAtualizacao.h"
#include "controles/desenho/Icones.h"
#include "plataforma/FormatoNumero.h"
#include "plataforma/janelas/Cores.h"
#include "plataforma/janelas/Formulario.h"

class TToolbarC;
class TPainelC;
class TImagemSvgC;
class TBarraStatusC;
class TCarregandoC;
class TAnimacaoC;
class TRotuloC;
class TProgressoC;
class TListaCardsC;
class TItemCardC;
class TIconeSoltoC;
class TBadgeC;
class TCDownload;
class TTemporizador;

class TFPrincipal : public TFormulario {
public:
  // The run works on the folder of the updater's own executable; another folder is given
  // only by tests that run the window inside their own process.
  explicit TFPrincipal(TComponente* AOwner);
  TFPrincipal(TComponente* AOwner, const std::filesystem::path& APasta);
  ~TFPrincipal() override;
  std::string NomeDaClasse() const override { return "TFPrincipal"; }

  // ---- Controls -----------------------------------------------------------------------------
  TToolbarC* tbTopo = nullptr;
  TPainelC* pnMarca = nullptr;
  TImagemSvgC* svgLogo = nullptr;
  TBarraStatusC* bsRodape = nullptr;
  TPainelC* pnCorpo = nullptr;
  TPainelC* pnAndamento = nullptr;
  TCarregandoC* crgAndamento = nullptr;
  TAnimacaoC* aniResultado = nullptr;
  TRotuloC* lblEtapa = nullptr;
  TRotuloC* lblDetalhe = nullptr;
  TRotuloC* lblFechando = nullptr;
  TProgressoC* prgDownload = nullptr;
  TListaCardsC* lstProgramas = nullptr;
  TIconeSoltoC* icoPrograma = nullptr;
  TRotuloC* lblProduto = nullptr;
  TRotuloC* lblVersao = nullptr;
  TBadgeC* bdgSituacao = nullptr;
  TCDownload* cDownload = nullptr;
  TTemporizador* Timer1 = nullptr;
  TTemporizador* tmrFinalizar = nullptr;

  // ---- The run ------------------------------------------------------------------------------
  // Discovery and check; ends by starting the download sequence.
  void CarregaArquivos();
  void LimparDownloadsNaoPublicados();
  // Completes the download that just ended (when ArquivoExtrair names its package) and
  // starts the next one, or ends the run when every queued program has had its turn.
  void BaixarProximo(const std::string& AArquivoExtrair, bool ASucesso);

  // The run has ended (the window may close).
  bool Finalizado() const { return FFinalizado; }

  // The graphics engine did not load (the window draws nothing): the start-up's lines go into
  // the run's log entry.
  void AnotarFalhaDoMotor(std::vector<std::string> ALinhas) { FFalhaDoMotor = std::move(ALinhas); }

private:
  std::string ProdutoForcado;
  std::unique_ptr<std::map<TArquivoInfo*, TPacoteAtualizacao>> FPacotes;
  std::unique_ptr<std::map<TArquivoInfo*, TItemCardC*>> FCards;
  std::unique_ptr<std::vector<std::string>> FMotivos;
  std::int32_t FQtdSucesso = 0;
  bool FFinalizado = false;
  std::int32_t FSegundosParaFechar = 0;
  TArquivoInfo* FBaixando = nullptr;
  std::int64_t FTamanhoDownload = 0;
  std::int32_t FPercentual = -1;
  TConfigFormato FFormato;
  // The signing key, read once at the start of the run (none: signatures not required).
  std::optional<std::string> FChavePublica;
  // The delta being downloaded for FBaixando instead of its package; none while the package
  // itself is (or nothing is).
  std::optional<TDelta> FDeltaEmCurso;

public:
  std::string Atual;
  std::unique_ptr<TListaArquivos> Arquivos;
  std::int32_t QtdAtualizado = 0;
  std::int32_t QtdAtualizar = 0;
  std::int32_t QtdFalhou = 0;

private:
  // ---- Window handlers ----------------------------------------------------------------------
  void CriarControles();
  void DefinirJanela();
  void CriarTopo();
  void CriarRodape();
  void CriarAndamento();
  void CriarLista();
  void CriarModeloDoCard();
  void CriarComponentes();
  void FormCreate();
  void CarregarLogo();
  void FormShow();
  void Timer1Timer();
  void FormKeyDown(std::uint32_t& AKey);
  void FormCloseQuery(bool& ACanClose);
  void FormDestroy();
  void MostrarEtapa(const std::string& AEtapa, const std::string& ADetalhe);

  // ---- Check and cards ----------------------------------------------------------------------
  std::string NomeDoPrograma(const TArquivoInfo* AArquivo) const;
  std::string TextoDaVersao(const TArquivoInfo* AArquivo) const;
  std::string TextoDoPacote(const TArquivoInfo* AArquivo, const TPacoteAtualizacao& APacote) const;
  void AdicionarCard(TArquivoInfo* AArquivo, const std::string& AEstado, const std::string& AVersao, TIconeC AIcone,
                     TCor ACor);
  void RemoverCard(TArquivoInfo* AArquivo);
  void AtualizarCard(TArquivoInfo* AArquivo, const std::string& AEstado, const std::string& AVersao, TIconeC AIcone,
                     TCor ACor);
  void lstProgramasPrepararCard(int AIndice);
  bool DeveAtualizar(const TArquivoInfo* AArquivo) const;
  void ProcessarMensagensPendentes();

  // ---- Downloads ----------------------------------------------------------------------------
  void IniciarProximo(TArquivoInfo* AArquivo, const TPacoteAtualizacao& APacote);
  void ConcluirDownload(TArquivoInfo* AArquivo, const TPacoteAtualizacao& APacote, const std::string& AArquivoExtrair,
                        bool ASucesso);
  void ConcluirDelta(TArquivoInfo* AArquivo, const TPacoteAtualizacao& APacote, const std::string& ADeltaBaixado,
                     bool ASucesso);
  // The install's steps common to a package and a delta: the running copies are closed, the
  // executable moved to its backup, ATrocar puts the new one in place (the backup goes back
  // when it fails). AAntes receives the installed executable's platform.
  enum class EInstalacao { Instalado, NaoFechou, NaoTrocou };
  EInstalacao Instalar(TArquivoInfo* AArquivo, const TPacoteAtualizacao& APacote, const std::function<bool()>& ATrocar,
                       TPlataforma& AAntes);
  void RegistrarSucesso(TArquivoInfo* AArquivo, const TPacoteAtualizacao& APacote, TPlataforma AAntes);
  // Takes the package after the delta path failed, in the same turn; the reason goes to the log.
  void BaixarPacoteAposDelta(TArquivoInfo* AArquivo, const TPacoteAtualizacao& APacote, const std::string& AMotivo);
  void cDownloadIniciaDownload(const std::string& ANomeArquivo, std::int32_t ATamanhoTotal);
  void cDownloadRecebeDados(const std::string& ANomeArquivo, std::int32_t AVelocidade, std::int64_t AProgresso);
  void cDownloadTerminarDownload(bool ACancelado, bool ASucesso, const std::string& AArquivoBaixado);
  void RegistrarFalha(TArquivoInfo* AArquivo, const std::string& AMotivo);

  // ---- End of the run -----------------------------------------------------------------------
  void Finalizar();
  void GravarLog(const std::string& AMotivos);
  int ReabrirProgramas();
  void MostrarContagem();
  void tmrFinalizarTimer();

  // ---- What the controls show ---------------------------------------------------------------
  // The few places where the run hands texts and numbers to the controls.
  void DefinirProgresso(std::int64_t AMaximo, std::int64_t AValor);
  void DefinirValorProgresso(std::int64_t AValor);
  void DefinirSegmento(int AIndice, const std::string& AValor);
  void DefinirQtdProgramas();
  void DefinirTextoDoCard(TArquivoInfo* AArquivo, const std::string& ATexto);
  void DefinirFoco(TArquivoInfo* AArquivo);
  void RemoverTodosOsCards();
  void MostrarResumo(bool AAlerta);
  static TCor CorAcento();
  static TCor CorSucesso();
  static TCor CorErro();
  // The badge colour of the queued and up-to-date states.
  static constexpr TCor kCorNeutra = Rgb(0x5D, 0x6D, 0x7E);

  std::filesystem::path FPasta;
  std::vector<std::string> FFalhaDoMotor;
  // What the start of the run left alone and the log must say (files named like backups
  // that are not), one line each.
  std::vector<std::string> FAvisos;
};

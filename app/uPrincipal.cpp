#include "app/uPrincipal.h"

#include <ctime>
#include <filesystem>
#include <set>

#include "app/uAssinaturaPacote.h"
#include "app/uAtualizacaoAPI.h"
#include "app/uPrincipal.Textos.h"
#include "atualizacao/DTO.Programa.h"
#include "atualizacao/LimiteDeDownload.h"
#include "atualizacao/cDownload.h"
#include "atualizacao/cDownloadParcial.h"
#include "atualizacao/uDeltaExecutavel.h"
#include "controles/simples/Rotulo.h"
#include "controles/simples/Toolbar.h"
#include "plataforma/Ambiente.h"
#include "plataforma/Arquivos.h"
#include "plataforma/CaminhoUtf8.h"
#include "plataforma/MoverArquivo.h"
#include "plataforma/Texto.h"
#include "plataforma/janelas/Aplicacao.h"
#include "plataforma/janelas/Temporizador.h"

namespace {

// The updater finds itself among the family's programs and leaves itself alone.
constexpr const char* kProdutoDoAtualizador = "OrbantaAtualizacao";

bool EhOAtualizador(const TArquivoInfo& AArquivo) { return AArquivo.ProductName() == kProdutoDoAtualizador; }

std::string Descricao(TPlataforma APlataforma) { return TPlataformaAtualizacao::Descricao(APlataforma); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Creation and the window's handlers

TFPrincipal::TFPrincipal(TComponente* AOwner) : TFPrincipal(AOwner, PastaDoAtualizador()) {}

TFPrincipal::TFPrincipal(TComponente* AOwner, const std::filesystem::path& APasta)
    : TFormulario(AOwner),
      FPacotes(std::make_unique<std::map<TArquivoInfo*, TPacoteAtualizacao>>()),
      FCards(std::make_unique<std::map<TArquivoInfo*, TItemCardC*>>()),
      FMotivos(std::make_unique<std::vector<std::string>>()),
      Arquivos(std::make_unique<TListaArquivos>()),
      FPasta(APasta) {
  // The containers exist (empty) from the start, so that the public operations are safe
  // even before the run; the run rebuilds them.
  CriarControles();
  OnShow = [this](TFormulario*) { FormShow(); };
  OnCloseQuery = [this](TFormulario*, bool& APodeFechar) { FormCloseQuery(APodeFechar); };
  OnKeyDown = [this](TControle*, std::uint32_t& ATecla, TShiftState) { FormKeyDown(ATecla); };
  FormCreate();
}

TFPrincipal::~TFPrincipal() {
  // The run's containers go first, while the window and its controls are whole (the base
  // form's destruction event would come after this class's members are gone); then the
  // controls, the download component and the timers, before any of their events could
  // reach a half-destroyed window.
  FormDestroy();
  Destruindo_();
}

void TFPrincipal::FormCreate() {
  FFormato = kFormatoPtBr;
  FPercentual = -1;
  CarregarLogo();
  tbTopo->SetTextoPill(TPlataformaAtualizacao::DescricaoDoWindows());
  std::string pasta = FPasta.string();
  while (pasta.size() > 1 && pasta.back() == '/') pasta.pop_back();
  DefinirSegmento(0, pasta);
  DefinirSegmento(1, "0");
  DefinirSegmento(2, std::to_string(TArquivoInfo(TArquivos::CaminhoDoExecutavel().string()).Versao()));
}

void TFPrincipal::FormShow() {
  std::string titulo = Caption();
  AjustarTitulo(titulo);
  SetCaption(titulo);
  Timer1->SetEnabled(true);
}

void TFPrincipal::Timer1Timer() {
  Timer1->SetEnabled(false);
  CarregaArquivos();
}

void TFPrincipal::MostrarEtapa(const std::string& AEtapa, const std::string& ADetalhe) {
  lblEtapa->SetTexto(AEtapa);
  lblDetalhe->SetTexto(ADetalhe);
}

void TFPrincipal::FormKeyDown(std::uint32_t& AKey) {
  if (AKey != vkEscape || !FFinalizado) return;
  AKey = 0;
  Close();
}

void TFPrincipal::FormCloseQuery(bool& ACanClose) { ACanClose = FFinalizado; }

void TFPrincipal::FormDestroy() {
  // A transfer still running must not deliver its end into a window being torn down.
  if (FBaixando && cDownload) cDownload->Stop();
  FPacotes.reset();
  FCards.reset();
  FMotivos.reset();
  Arquivos.reset();
}

void TFPrincipal::ProcessarMensagensPendentes() { TAplicacao::Instancia().ProcessarMensagens(); }

// ---------------------------------------------------------------------------------------
// Discovery and check

void TFPrincipal::CarregaArquivos() {
  // A fresh run: nothing of an earlier run survives.
  Atual.clear();
  Arquivos = std::make_unique<TListaArquivos>();
  FPacotes = std::make_unique<std::map<TArquivoInfo*, TPacoteAtualizacao>>();
  FCards = std::make_unique<std::map<TArquivoInfo*, TItemCardC*>>();
  FMotivos = std::make_unique<std::vector<std::string>>();
  RemoverTodosOsCards();
  // The signing key first, before anything of the run can touch the folder: whether
  // signatures are required is settled for the whole run.
  FChavePublica = ChavePublicaConfigurada(FPasta);
  // The forced product; then what an interrupted run left is put right before the folder
  // is listed.
  ProdutoForcado = LerProdutoForcado();
  FAvisos.clear();
  // The speed cap is settled once for the whole run, like the key; a value it cannot use
  // means no cap, and the log says why.
  const TLimiteDeDownload limite = LimiteDeDownloadDoAmbiente();
  if (!limite.Aviso.empty()) FAvisos.push_back(limite.Aviso);
  if (cDownload) cDownload->SetLimiteBytesPorSegundo(limite.BytesPorSegundo);
  for (const auto& ignorado : LimparRestosDeExecucao(FPasta))
    FAvisos.push_back(LinhaDeBackupIgnorado(ignorado.Nome, ignorado.Conteudo));
  // Every file of the folder, in the order the file system lists them.
  if (auto entradas = TArquivos::ListarPasta(FPasta))
    for (const auto& entrada : entradas.Valor())
      if (!entrada.Pasta) AdicionarArquivoDaFamilia(Arquivos.get(), (FPasta / entrada.Nome).string(), true);
  // The counters, and the bar over the programs to check (the updater is not one of them).
  QtdAtualizar = QtdAtualizado = QtdFalhou = FQtdSucesso = 0;
  int total = 0;
  for (const auto& arquivo : *Arquivos)
    if (!EhOAtualizador(*arquivo)) ++total;
  DefinirProgresso(total > 1 ? total : 1, 0);

  // The check, program by program.
  int n = 0;
  for (const auto& item : *Arquivos) {
    TArquivoInfo* arquivo = item.get();
    if (EhOAtualizador(*arquivo)) continue;
    ++n;
    // The card appears and is painted before the request blocks.
    MostrarEtapa("Procurando atualizações…", "conferindo as versões publicadas · " + std::to_string(n) + " de " +
                                                 std::to_string(total) + " programas");
    AdicionarCard(arquivo, "Conferindo…", TextoDaVersao(arquivo), icAtualizar, CorAcento());
    ProcessarMensagensPendentes();
    // The published record; a program without one is no failure and loses its card.
    std::string motivo;
    arquivo->SetPrograma(std::shared_ptr<TPrograma>(ConsultarVersaoPublicada(arquivo->ProductName(), motivo)));
    DefinirValorProgresso(n);
    if (!arquivo->Programa()) {
      // A service out of reach is a failure the user must see (the proxy refused); no
      // record published is none.
      if (motivo.empty())
        RemoverCard(arquivo);
      else
        RegistrarFalha(arquivo, motivo);
      continue;
    }
    for (const auto& ignorada : arquivo->Programa()->Deltas().Ignorados())
      FAvisos.push_back(LinhaDeDelta(arquivo->ProductName(), ignorada));
    // The record's name for the card, and the package chosen for this workstation.
    DefinirTextoDoCard(arquivo, NomeDoPrograma(arquivo));
    const TPacoteAtualizacao pacote = TPlataformaAtualizacao::Resolver(*arquivo, DeveAtualizar(arquivo));
    // Refused, queued (its running copies closed at once) or current.
    if (!pacote.Motivo.empty()) {
      ++QtdFalhou;
      FMotivos->push_back(LinhaDeMotivo(arquivo->ProductName(), pacote.Motivo));
      AtualizarCard(arquivo, "Não atualizado", TextoDaFalha(arquivo->Versao(), pacote.Motivo), icX, CorErro());
    } else if (!pacote.Url.empty()) {
      (*FPacotes)[arquivo] = pacote;
      FecharProcessosDoProduto(arquivo->ProductName());
      ++QtdAtualizar;
      AtualizarCard(arquivo, "Na fila", TextoDoPacote(arquivo, pacote), icRelogio, kCorNeutra);
    } else {
      AtualizarCard(arquivo, "Em dia", TextoDaVersao(arquivo), icNenhum, kCorNeutra);
    }
  }

  LimparDownloadsNaoPublicados();
  ProcessarMensagensPendentes();
  BaixarProximo({}, true);
}

// A partial download of an address no record publishes any more will never be continued.
// Only known when every record was read: a service that did not answer tells nothing.
void TFPrincipal::LimparDownloadsNaoPublicados() {
  std::set<std::string> publicados;
  for (const auto& item : *Arquivos) {
    if (EhOAtualizador(*item)) continue;
    if (!item->Programa()) return;
    publicados.insert(TTexto::Aparar(item->Programa()->Url()));
    // A delta cut short is continued like a package.
    for (const auto& delta : item->Programa()->Deltas().Itens()) publicados.insert(TTexto::Aparar(delta.Url));
    if (const auto pacote = FPacotes->find(item.get()); pacote != FPacotes->end())
      publicados.insert(TTexto::Aparar(pacote->second.Url));
  }
  std::filesystem::path pasta = cDownload->PastaBase();
  if (!TTexto::Aparar(cDownload->PastaDownload()).empty()) pasta /= cDownload->PastaDownload();
  TDownloadParcial::Limpar(pasta, &publicados);
}

std::string TFPrincipal::NomeDoPrograma(const TArquivoInfo* AArquivo) const {
  if (const TPrograma* programa = AArquivo->Programa().get()) {
    const std::string nome = TTexto::Aparar(programa->Nomeprograma());
    if (!nome.empty()) return nome;
  }
  return AArquivo->ProductName();
}

std::string TFPrincipal::TextoDaVersao(const TArquivoInfo* AArquivo) const {
  return ::TextoDaVersao(AArquivo->Versao(), Descricao(TPlataformaAtualizacao::DoExe(AArquivo->Filename())));
}

std::string TFPrincipal::TextoDoPacote(const TArquivoInfo* AArquivo, const TPacoteAtualizacao& APacote) const {
  const int publicada = AArquivo->Programa() ? AArquivo->Programa()->Versao() : 0;
  const std::string instalada =
      APacote.SoPlataforma ? Descricao(TPlataformaAtualizacao::DoExe(AArquivo->Filename())) : std::string();
  return ::TextoDoPacote(APacote.SoPlataforma, AArquivo->Versao(), publicada, instalada, Descricao(APacote.Plataforma));
}

bool TFPrincipal::DeveAtualizar(const TArquivoInfo* AArquivo) const {
  if (AArquivo->PossuiAtualizacao()) return true;
  return !ProdutoForcado.empty() && TTexto::IguaisSemCaixa(ProdutoForcado, AArquivo->ProductName()) &&
         AArquivo->Programa() && !TTexto::Aparar(AArquivo->Programa()->Url()).empty();
}

// ---------------------------------------------------------------------------------------
// Downloads and installs

void TFPrincipal::BaixarProximo(const std::string& AArquivoExtrair, bool ASucesso) {
  // Every queued program had its turn: the run ends.
  if (QtdAtualizar == QtdAtualizado) {
    Finalizar();
    return;
  }
  // The programs are taken in discovery order.
  for (const auto& item : *Arquivos) {
    TArquivoInfo* arquivo = item.get();
    const auto pacote = FPacotes->find(arquivo);
    if (pacote == FPacotes->end()) continue;
    if (arquivo->ProductName() == Atual) {
      if (FDeltaEmCurso)
        ConcluirDelta(arquivo, pacote->second, AArquivoExtrair, ASucesso);
      else
        ConcluirDownload(arquivo, pacote->second, AArquivoExtrair, ASucesso);
      return;
    }
    if (arquivo->Atualizado()) continue;
    IniciarProximo(arquivo, pacote->second);
    return;
  }
}

void TFPrincipal::IniciarProximo(TArquivoInfo* AArquivo, const TPacoteAtualizacao& APacote) {
  // The program becomes the current one, shown as downloading.
  Atual = AArquivo->ProductName();
  FBaixando = AArquivo;
  FTamanhoDownload = 0;
  FPercentual = -1;
  MostrarEtapa("Baixando o " + NomeDoPrograma(AArquivo) + "…", TextoDoPacote(AArquivo, APacote));
  AtualizarCard(AArquivo, "Baixando 0%", TextoDoPacote(AArquivo, APacote), icBaixar, CorAcento());
  DefinirFoco(AArquivo);
  DefinirValorProgresso(0);
  // A delta that applies to the installed executable travels instead of the package; the
  // card does not tell them apart.
  std::string motivo;
  FDeltaEmCurso = TDeltaExecutavel::Escolher(*AArquivo, APacote, FChavePublica.has_value(), motivo);
  if (!motivo.empty()) FAvisos.push_back(LinhaDeDelta(AArquivo->ProductName(), "delta não usado: " + motivo));
  // Last: a download that cannot even start completes inside this call.
  cDownload->Baixar(FDeltaEmCurso ? TTexto::Aparar(FDeltaEmCurso->Url) : APacote.Url);
}

void TFPrincipal::ConcluirDelta(TArquivoInfo* AArquivo, const TPacoteAtualizacao& APacote,
                                const std::string& ADeltaBaixado, bool ASucesso) {
  const TDelta delta = *FDeltaEmCurso;
  FDeltaEmCurso.reset();
  if (!ASucesso || ADeltaBaixado.empty()) {
    BaixarPacoteAposDelta(AArquivo, APacote, "não foi possível baixar o delta");
    return;
  }
  // The delta itself is spent whatever comes of it.
  auto produzido = TDeltaExecutavel::Produzir(*AArquivo, APacote, delta, CaminhoDeUtf8(ADeltaBaixado), FChavePublica);
  (void)TArquivos::Excluir(CaminhoDeUtf8(ADeltaBaixado));
  if (!produzido) {
    BaixarPacoteAposDelta(AArquivo, APacote, produzido.Erro());
    return;
  }
  const std::string exe = AArquivo->Filename();
  TPlataforma antes = TPlataforma::plDesconhecida;
  const auto instalacao = Instalar(
      AArquivo, APacote, [&] { return MoverSemSubstituir(*produzido, CaminhoDeUtf8(exe)).Ok(); }, antes);
  if (instalacao == EInstalacao::NaoTrocou) {
    (void)TArquivos::Excluir(*produzido);
    BaixarPacoteAposDelta(AArquivo, APacote, "não foi possível pôr o executável produzido no lugar");
    return;
  }
  ++QtdAtualizado;
  AArquivo->SetAtualizado(true);
  if (instalacao == EInstalacao::NaoFechou) {
    (void)TArquivos::Excluir(*produzido);
    RegistrarFalha(AArquivo, "não foi possível fechar o programa para trocar o executável");
  } else {
    FAvisos.push_back(LinhaDeDelta(AArquivo->ProductName(), "instalado por delta (" + delta.Url + ")"));
    RegistrarSucesso(AArquivo, APacote, antes);
  }
  Atual.clear();
  FBaixando = nullptr;
  BaixarProximo({}, true);
}

void TFPrincipal::BaixarPacoteAposDelta(TArquivoInfo* AArquivo, const TPacoteAtualizacao& APacote,
                                        const std::string& AMotivo) {
  FAvisos.push_back(LinhaDeDelta(AArquivo->ProductName(), "delta recusado: " + AMotivo));
  // The bar starts over for the package; the card goes on showing the download.
  FTamanhoDownload = 0;
  FPercentual = -1;
  DefinirValorProgresso(0);
  cDownload->Baixar(APacote.Url);
}

void TFPrincipal::ConcluirDownload(TArquivoInfo* AArquivo, const TPacoteAtualizacao& APacote,
                                   const std::string& AArquivoExtrair, bool ASucesso) {
  const std::string exe = AArquivo->Filename();
  // The program's turn is over, whatever comes of it.
  ++QtdAtualizado;
  AArquivo->SetAtualizado(true);
  [&] {
    // The download failed or gave no file.
    if (!ASucesso || AArquivoExtrair.empty()) {
      const std::string motivo = cDownload->MotivoFalha();
      RegistrarFalha(AArquivo, motivo.empty() ? "não foi possível baixar o pacote" : motivo);
      return;
    }
    // The package is checked; the signature first: a package of unknown origin is not even
    // opened.
    std::string motivo;
    if (!ConferirAssinaturaDoPacote(FChavePublica, AArquivoExtrair, AArquivo->Programa().get(), motivo) ||
        !TPlataformaAtualizacao::ConferirPacote(AArquivoExtrair, *AArquivo, APacote, motivo)) {
      (void)TArquivos::Excluir(AArquivoExtrair);
      RegistrarFalha(AArquivo, motivo);
      return;
    }
    // Install: the running copies are closed, the executable moved to its backup and the
    // package extracted over the folder.
    const TNotaDeInstalacao nota(AArquivoExtrair);
    TPlataforma antes = TPlataforma::plDesconhecida;
    // The executable's own name counts though it is at its backup now: the package may
    // spell it in another letter case.
    const auto extrair = [&] {
      return ExtrairPacote(AArquivoExtrair, FPasta, {std::filesystem::path(exe).filename().string()});
    };
    switch (Instalar(AArquivo, APacote, extrair, antes)) {
      case EInstalacao::NaoFechou:
        RegistrarFalha(AArquivo, "não foi possível fechar o programa para trocar o executável");
        return;
      case EInstalacao::NaoTrocou:
        RegistrarFalha(AArquivo, "não foi possível extrair o pacote");
        return;
      case EInstalacao::Instalado:
        RegistrarSucesso(AArquivo, APacote, antes);
        return;
    }
  }();
  // On to the next program.
  Atual.clear();
  FBaixando = nullptr;
  BaixarProximo({}, true);
}

TFPrincipal::EInstalacao TFPrincipal::Instalar(TArquivoInfo* AArquivo, const TPacoteAtualizacao& APacote,
                                               const std::function<bool()>& ATrocar, TPlataforma& AAntes) {
  const std::string exe = AArquivo->Filename();
  MostrarEtapa("Instalando o " + NomeDoPrograma(AArquivo) + "…", "trocando o executável");
  AtualizarCard(AArquivo, "Instalando", TextoDoPacote(AArquivo, APacote), icAtualizar, CorAcento());
  ProcessarMensagensPendentes();
  AAntes = TPlataformaAtualizacao::DoExe(exe);
  FecharProcessosDoProduto(AArquivo->ProductName());
  const std::string backup = RenomearParaBackup(exe);
  if (backup.empty() && TArquivos::ExisteArquivo(exe)) return EInstalacao::NaoFechou;
  if (!ATrocar()) {
    RestaurarBackup(backup);
    return EInstalacao::NaoTrocou;
  }
  // Success: the backup goes.
  if (!backup.empty()) (void)TArquivos::Excluir(backup);
  return EInstalacao::Instalado;
}

void TFPrincipal::RegistrarSucesso(TArquivoInfo* AArquivo, const TPacoteAtualizacao& APacote, TPlataforma AAntes) {
  ++FQtdSucesso;
  const int publicada = AArquivo->Programa() ? AArquivo->Programa()->Versao() : 0;
  const std::string depois = Descricao(TPlataformaAtualizacao::DoExe(AArquivo->Filename()));
  if (APacote.SoPlataforma)
    AtualizarCard(AArquivo, "Atualizado", TextoDaTroca(publicada, Descricao(AAntes), depois), icCheck, CorSucesso());
  else
    AtualizarCard(AArquivo, "Atualizado", TextoDaAtualizacao(AArquivo->Versao(), publicada, depois), icCheck,
                  CorSucesso());
}

void TFPrincipal::RegistrarFalha(TArquivoInfo* AArquivo, const std::string& AMotivo) {
  ++QtdFalhou;
  FMotivos->push_back(LinhaDeMotivo(AArquivo->ProductName(), AMotivo));
  AtualizarCard(AArquivo, "Não atualizado", TextoDaFalha(AArquivo->Versao(), AMotivo), icX, CorErro());
}

void TFPrincipal::cDownloadIniciaDownload(const std::string&, std::int32_t ATamanhoTotal) {
  FTamanhoDownload = ATamanhoTotal;
  DefinirProgresso(ATamanhoTotal > 1 ? ATamanhoTotal : 1, 0);
}

void TFPrincipal::cDownloadRecebeDados(const std::string&, std::int32_t AVelocidade, std::int64_t AProgresso) {
  // Late progress of a download that already ended.
  if (!FBaixando) return;
  const auto pacote = FPacotes->find(FBaixando);
  if (pacote == FPacotes->end()) return;
  const std::string textoDoPacote = TextoDoPacote(FBaixando, pacote->second);
  // The bar and the detail line follow every event.
  DefinirValorProgresso(AProgresso);
  const int percentual = PercentualDoDownload(AProgresso, FTamanhoDownload);
  lblDetalhe->SetTexto(DetalheDoDownload(textoDoPacote, AProgresso, FTamanhoDownload, AVelocidade, FFormato));
  // The card changes at most once per percentage point.
  if (percentual != FPercentual) {
    FPercentual = percentual;
    AtualizarCard(FBaixando, TextoBaixando(percentual), textoDoPacote, icBaixar, CorAcento());
  }
}

void TFPrincipal::cDownloadTerminarDownload(bool ACancelado, bool ASucesso, const std::string& AArquivoBaixado) {
  BaixarProximo(AArquivoBaixado, ASucesso && !ACancelado);
}

// ---------------------------------------------------------------------------------------
// End of the run

void TFPrincipal::Finalizar() {
  // The log is written before the programs start again.
  FFinalizado = true;
  std::string motivos;
  for (const auto& linha : *FMotivos) motivos += linha + "\r\n";
  GravarLog(motivos);
  const int reabertos = ReabrirProgramas();
  // The summary, and how long it stays.
  const TResumoExecucao resumo = ResumoDaExecucao(QtdFalhou, FQtdSucesso, ProdutoForcado, reabertos);
  FSegundosParaFechar = resumo.Segundos;
  MostrarEtapa(resumo.Etapa, resumo.Detalhe);
  // The summary over the list, the countdown, and the window above the others.
  MostrarResumo(resumo.Alerta);
  MostrarContagem();
  SetFormStyle(fsStayOnTop);
  // The countdown runs.
  tmrFinalizar->SetEnabled(true);
}

void TFPrincipal::GravarLog(const std::string& AMotivos) {
  try {
    TEntradaLog entrada;
    const std::time_t agora = std::time(nullptr);
    localtime_r(&agora, &entrada.DataHora);
    entrada.DescricaoDoWindows = TPlataformaAtualizacao::DescricaoDoWindows();
    entrada.PlataformaDaEstacao = Descricao(TPlataformaAtualizacao::DaEstacao());
    entrada.ProdutoForcado = ProdutoForcado;
    entrada.Avisos = FAvisos;
    // The queue's lines in discovery order, so that entries of runs compare line by line.
    for (const auto& arquivo : *Arquivos) {
      const auto pacote = FPacotes->find(arquivo.get());
      if (pacote != FPacotes->end()) entrada.Pacotes.emplace_back(arquivo->ProductName(), pacote->second.Url);
    }
    entrada.Motivos = AMotivos;
    entrada.FalhaDoMotor = FFalhaDoMotor;
    (void)AnexarAoLog(CaminhoDoLog(TAmbiente::ProgramData()), MontarEntradaDoLog(entrada));
  } catch (const std::exception&) {
    // No entry, and no message: the summary and the countdown go on.
  }
}

int TFPrincipal::ReabrirProgramas() { return ::ReabrirProgramas(Arquivos.get(), FPasta); }

void TFPrincipal::MostrarContagem() { lblFechando->SetTexto(TextoDaContagem(FSegundosParaFechar)); }

void TFPrincipal::tmrFinalizarTimer() {
  --FSegundosParaFechar;
  if (FSegundosParaFechar > 0) {
    MostrarContagem();
    return;
  }
  tmrFinalizar->SetEnabled(false);
  TAplicacao::Instancia().Terminar();
}

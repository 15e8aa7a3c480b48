#pragma once
// The texts of the update run: the card lines, the download detail, the closing summary and
// the run's log entry. Plain functions of their inputs, so each rule can be checked alone;
// TFPrincipal feeds them its counters and shows or writes what they give.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "plataforma/FormatoNumero.h"

// ---------------------------------------------------------------------------------------
// Sizes and speeds

// Bytes in binary megabytes with one decimal: 5 767 168 gives "5,5 MB".
std::string FormatarMB(std::int64_t ABytes, const TConfigFormato& AFormato = kFormatoPtBr);
// KiB/s: below 1024 "1023 KB/s", from 1024 on "1,0 MB/s".
std::string FormatarVelocidade(std::int32_t AKbPorSegundo, const TConfigFormato& AFormato = kFormatoPtBr);

// Percentage of a download for the card: 0 when the size is unknown (0 or less), never
// above 100 even when more bytes arrive than were announced.
int PercentualDoDownload(std::int64_t AProgresso, std::int64_t ATamanho);
// The detail line under the step while downloading: with the total when it is known.
std::string DetalheDoDownload(const std::string& ATextoDoPacote, std::int64_t AProgresso, std::int64_t ATamanho,
                              std::int32_t AVelocidade, const TConfigFormato& AFormato = kFormatoPtBr);

// ---------------------------------------------------------------------------------------
// Card lines

// "855 · 32 bits"
std::string TextoDaVersao(int AVersao, const std::string& APlataforma);
// "855 · 32 bits → 64 bits" when only the platform changes, else "855 → 857 · 64 bits".
std::string TextoDoPacote(bool ASoPlataforma, int AInstalada, int APublicada, const std::string& APlataformaInstalada,
                          const std::string& APlataformaPacote);
// "ficou na 855 · <reason>"
std::string TextoDaFalha(int AInstalada, const std::string& AMotivo);
// "857 · trocado de 32 bits para 64 bits"
std::string TextoDaTroca(int APublicada, const std::string& AAntes, const std::string& ADepois);
// "855 → 857 · 64 bits"
std::string TextoDaAtualizacao(int AAntes, int APublicada, const std::string& APlataforma);
// "Baixando 42%"
std::string TextoBaixando(int APercentual);
// The reason line of a failed program: "OrbantaFrente: <reason>."
std::string LinhaDeMotivo(const std::string& AProduto, const std::string& AMotivo);
// The log's line for a file named like a backup that is not one and was left in the folder:
// "arquivo com nome de backup deixado na pasta: Outro.exe_A_1_2 (não é um programa da família)"
std::string LinhaDeBackupIgnorado(const std::string& ANome, const std::string& AConteudo);
// The log's line for what the delta path did with a program (a delta left out, refused or
// installed): "OrbantaFrente: delta recusado: o delta está truncado"
std::string LinhaDeDelta(const std::string& AProduto, const std::string& ATexto);

// ---------------------------------------------------------------------------------------
// Closing summary

struct TResumoExecucao {
  bool Alerta = false;  // the warning animation instead of the success one
  int Segundos = 3;     // length of the closing countdown
  std::string Etapa;
  std::string Detalhe;
};

// The summary for the run's counts: failures first, then a forced product that was not
// installed, then nothing to do, then successes.
TResumoExecucao ResumoDaExecucao(int AQtdFalhou, int AQtdSucesso, const std::string& AProdutoForcado, int AReabertos);
// "Fechando em 3 s"
std::string TextoDaContagem(int ASegundos);

// ---------------------------------------------------------------------------------------
// Log

struct TEntradaLog {
  std::tm DataHora{};
  std::string DescricaoDoWindows;   // "Linux … · 64 bits"
  std::string PlataformaDaEstacao;  // "64 bits"
  std::string ProdutoForcado;
  std::vector<std::string> Avisos;                           // lines about what the start of the run left alone
  std::vector<std::pair<std::string, std::string>> Pacotes;  // product name, package address
  std::string Motivos;                                       // the reason lines, each ended by CR LF
  std::vector<std::string> FalhaDoMotor;                     // the engine start-up's lines when it did not load
};

// "25/03/2025 14:05:09"
std::string FormatarDataHora(const std::tm& ADataHora);
// The entry's lines, each ended by CR LF.
std::string MontarEntradaDoLog(const TEntradaLog& AEntrada);
// "<ProgramData>/OrbantaAtualizacao/atualizacao.log"
std::filesystem::path CaminhoDoLog(const std::string& AProgramData);
// Appends the entry, creating the folders; a log already above 1 MiB is started anew.
// False on any failure (nothing is raised).
bool AnexarAoLog(const std::filesystem::path& ALog, const std::string& AEntrada);

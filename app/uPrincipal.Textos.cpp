/*
 * Builds every text of the update run from plain inputs: sizes and speeds through the number
 * format passed in, card lines, download details, the closing summary and the log entry. None of
 * these functions touches the window. TFPrincipal passes in its counters and shows or writes what
 * comes back. The log entry is assembled as CR LF lines and appended to a file that is started
 * anew once it grows past 1 MiB.
 */
#include "app/uPrincipal.Textos.h"

#include <cstdio>
#include <system_error>

#include "plataforma/Arquivos.h"
#include "plataforma/FormatoDataHora.h"
#include "plataforma/Texto.h"

namespace fs = std::filesystem;

namespace {

// Binary units: FormatarMB(5 767 168) is 5 767 168 / 1 048 576 = 5.5. kLimiteDoLog is the same
// amount of bytes.
constexpr std::int64_t kMegabyte = 1024 * 1024;
constexpr std::uintmax_t kLimiteDoLog = 1048576;
constexpr const char* kFimDeLinha = "\r\n";

}  // namespace

// ---------------------------------------------------------------------------------------
// Sizes and speeds

std::string FormatarMB(std::int64_t ABytes, const TConfigFormato& AFormato) {
  // The "0.0" pattern always gives one decimal, for example 1 572 864 bytes gives "1,5 MB" in the
  // pt-BR format.
  return FormatarNumero("0.0", double(ABytes) / double(kMegabyte), AFormato) + " MB";
}

std::string FormatarVelocidade(std::int32_t AKbPorSegundo, const TConfigFormato& AFormato) {
  // Below 1024 the value is a whole number, like "512 KB/s"; 1536 gives 1.5, so "1,5 MB/s".
  // Negative input takes the first branch.
  if (AKbPorSegundo < 1024) return std::to_string(AKbPorSegundo) + " KB/s";
  return FormatarNumero("0.0", AKbPorSegundo / 1024.0, AFormato) + " MB/s";
}

int PercentualDoDownload(std::int64_t AProgresso, std::int64_t ATamanho) {
  if (ATamanho <= 0) return 0;
  // Integer division truncates: 1 023 bytes of 2 048 gives 102 300 / 2 048 = 49.
  const std::int64_t percentual = AProgresso * 100 / ATamanho;
  return percentual > 100 ? 100 : int(percentual);
}

std::string DetalheDoDownload(const std::string& ATextoDoPacote, std::int64_t AProgresso, std::int64_t ATamanho,
                              std::int32_t AVelocidade, const TConfigFormato& AFormato) {
  // When the size is unknown, the "de <total>" part is dropped, for example "<package> · 2,0 MB ·
  // 512 KB/s".
  if (ATamanho > 0)
    return ATextoDoPacote + " · " + FormatarMB(AProgresso, AFormato) + " de " + FormatarMB(ATamanho, AFormato) + " · " +
           FormatarVelocidade(AVelocidade, AFormato);
  return ATextoDoPacote + " · " + FormatarMB(AProgresso, AFormato) + " · " + FormatarVelocidade(AVelocidade, AFormato);
}

// ---------------------------------------------------------------------------------------
// Card lines

std::string TextoDaVersao(int AVersao, const std::string& APlataforma) {
  return std::to_string(AVersao) + " · " + APlataforma;
}

std::string TextoDoPacote(bool ASoPlataforma, int AInstalada, int APublicada, const std::string& APlataformaInstalada,
                          const std::string& APlataformaPacote) {
  // When only the platform changes, APublicada is not used.
  if (ASoPlataforma) return std::to_string(AInstalada) + " · " + APlataformaInstalada + " → " + APlataformaPacote;
  return std::to_string(AInstalada) + " → " + std::to_string(APublicada) + " · " + APlataformaPacote;
}

std::string TextoDaFalha(int AInstalada, const std::string& AMotivo) {
  return "ficou na " + std::to_string(AInstalada) + " · " + AMotivo;
}

std::string TextoDaTroca(int APublicada, const std::string& AAntes, const std::string& ADepois) {
  return std::to_string(APublicada) + " · trocado de " + AAntes + " para " + ADepois;
}

std::string TextoDaAtualizacao(int AAntes, int APublicada, const std::string& APlataforma) {
  return std::to_string(AAntes) + " → " + std::to_string(APublicada) + " · " + APlataforma;
}

std::string TextoBaixando(int APercentual) { return "Baixando " + std::to_string(APercentual) + "%"; }

std::string LinhaDeMotivo(const std::string& AProduto, const std::string& AMotivo) {
  return AProduto + ": " + AMotivo + ".";
}

std::string LinhaDeBackupIgnorado(const std::string& ANome, const std::string& AConteudo) {
  // A file name, and the product name read from the file, may hold a line break; the entry
  // keeps one line per item all the same.
  std::string linha = "arquivo com nome de backup deixado na pasta: " + ANome + " (" + AConteudo + ")";
  // The unsigned cast keeps UTF-8 bytes (0x80 and up) out of the test. Only control characters,
  // CR, LF and tab among them, become '?'.
  for (char& c : linha)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return linha;
}

std::string LinhaDeDelta(const std::string& AProduto, const std::string& ATexto) {
  // The text may carry an address from the record: one line all the same.
  std::string linha = AProduto + ": " + ATexto;
  for (char& c : linha)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return linha;
}

// ---------------------------------------------------------------------------------------
// Closing summary

TResumoExecucao ResumoDaExecucao(int AQtdFalhou, int AQtdSucesso, const std::string& AProdutoForcado, int AReabertos) {
  // The suffix is used only when failures and successes are mixed.
  const std::string sufixo = AReabertos > 0 ? " e reabertos" : "";
  TResumoExecucao r;
  if (AQtdFalhou > 0) {
    r.Alerta = true;
    // Alerts stay 8 seconds against the default 3.
    r.Segundos = 8;
    r.Etapa = AQtdFalhou == 1 ? "1 programa não foi atualizado"
                              : std::to_string(AQtdFalhou) + " programas não foram atualizados";
    // "os outros" appears only when some program did succeed.
    r.Detalhe = AQtdSucesso == 0 ? "o motivo ficou no atualizacao.log"
                                 : "os outros já foram atualizados" + sufixo + " · o motivo ficou no atualizacao.log";
  } else if (AQtdSucesso == 0 && !AProdutoForcado.empty()) {
    r.Alerta = true;
    r.Segundos = 8;
    r.Etapa = "Não foi possível forçar a atualização";
    r.Detalhe = "confira se o " + AProdutoForcado + " está nesta pasta e se há versão publicada";
  } else if (AQtdSucesso == 0) {
    r.Etapa = "Tudo em dia";
    r.Detalhe = "nenhuma atualização disponível para esta estação";
  } else {
    r.Etapa = "Tudo atualizado";
    r.Detalhe = AQtdSucesso == 1 ? "1 programa atualizado" : std::to_string(AQtdSucesso) + " programas atualizados";
    if (AReabertos > 0) r.Detalhe += " · os sistemas já foram reabertos";
  }
  return r;
}

std::string TextoDaContagem(int ASegundos) { return "Fechando em " + std::to_string(ASegundos) + " s"; }

// ---------------------------------------------------------------------------------------
// Log

std::string FormatarDataHora(const std::tm& ADataHora) { return FormatarData("dd/mm/yyyy hh:nn:ss", ADataHora); }

namespace {

// The reasons as one indented block: every line break becomes CR LF followed by the two
// spaces of the entry's indentation. A CR LF pair counts as one break, so a reason text
// written with Windows line ends does not turn into blank lines.
std::string RecuarMotivos(const std::string& AMotivos) {
  // For example, "a\r\nb" gives "  a\r\n  b". A lone CR or LF is one break each, and "\n\r" counts
  // as two.
  const std::string texto = TTexto::Aparar(AMotivos);
  std::string saida = "  ";
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
      saida += "\r\n  ";
    } else {
      saida += c;
    }
  }
  return saida;
}

}  // namespace

std::string MontarEntradaDoLog(const TEntradaLog& AEntrada) {
  // The entry's first line: date and time, the system's description and the platform the
  // workstation receives.
  std::string e = FormatarDataHora(AEntrada.DataHora) + "  " + AEntrada.DescricaoDoWindows + " · estação recebe " +
                  AEntrada.PlataformaDaEstacao + kFimDeLinha;
  if (!AEntrada.ProdutoForcado.empty()) e += "  forçado: " + AEntrada.ProdutoForcado + kFimDeLinha;
  for (const std::string& linha : AEntrada.FalhaDoMotor) e += "  partida do motor: " + linha + kFimDeLinha;
  for (const auto& aviso : AEntrada.Avisos) e += "  " + aviso + kFimDeLinha;
  for (const auto& [produto, url] : AEntrada.Pacotes) e += "  " + produto + " <- " + url + kFimDeLinha;
  // Reasons win over the other two endings. "concluída sem falhas" needs queued packages and no
  // reason; with neither, "nada a atualizar".
  if (!TTexto::Aparar(AEntrada.Motivos).empty())
    e += RecuarMotivos(AEntrada.Motivos) + kFimDeLinha;
  else if (!AEntrada.Pacotes.empty())
    e += std::string("  concluída sem falhas") + kFimDeLinha;
  else
    e += std::string("  nada a atualizar") + kFimDeLinha;
  return e;
}

fs::path CaminhoDoLog(const std::string& AProgramData) {
  return fs::path(AProgramData) / "OrbantaAtualizacao" / "atualizacao.log";
}

bool AnexarAoLog(const fs::path& ALog, const std::string& AEntrada) {
  if (!TArquivos::CriarPastas(ALog.parent_path())) return false;
  std::error_code ec;
  // The error_code overload does not throw. A log that does not exist yet only sets ec and is
  // appended to as new.
  const std::uintmax_t tamanho = fs::file_size(ALog, ec);
  // The size is checked before appending, so the file can pass 1 MiB by one entry. If the old log
  // cannot be removed, nothing is written.
  if (!ec && tamanho > kLimiteDoLog && !fs::remove(ALog, ec)) return false;
  return bool(TArquivos::Anexar(ALog, AEntrada));
}

#include "app/uAtualizacaoAPI.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

#include "atualizacao/ArquivosInfo.h"
#include "atualizacao/DTO.Programa.h"
#include "atualizacao/cDownloadParcial.h"
#include "atualizacao/uDeltaExecutavel.h"
#include "atualizacao/uPlataformaAtualizacao.h"
#include "plataforma/Ambiente.h"
#include "plataforma/ArquivoTemporario.h"
#include "plataforma/Arquivos.h"
#include "plataforma/ClienteHttp.h"
#include "plataforma/Execucao.h"
#include "plataforma/LeitorZip.h"
#include "plataforma/MoverArquivo.h"
#include "plataforma/Texto.h"
#include "plataforma/janelas/JanelasDeProcesso.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------
// Module state: the products closed during this run.

std::set<std::string>& Fechados() {
  static std::set<std::string> fechados;
  return fechados;
}

std::string NomeNormalizado(const std::string& AProduto) { return TTexto::MaiusculasAscii(TTexto::Aparar(AProduto)); }

bool ExisteEntrada(const fs::path& ACaminho) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(ACaminho, ec));
}

// A decimal integer of 0 or more that fits a 32-bit signed integer.
bool EhInteiroDecimal(const std::string& ATexto) {
  if (ATexto.empty() || ATexto.size() > 10) return false;
  if (!std::all_of(ATexto.begin(), ATexto.end(), [](char AC) { return AC >= '0' && AC <= '9'; })) return false;
  return std::stoll(ATexto) <= 0x7FFFFFFF;
}

// ---------------------------------------------------------------------------------------
// Backup names

// The product name as part of a file name: a separator in it must not move the backup
// into another folder.
std::string ProdutoParaNome(std::string AProduto) {
  for (char& c : AProduto)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
  return AProduto;
}

// The executable a backup belongs to: its name up to and including ".exe", in the same
// folder. Only the file name is searched, so a folder named like a backup cannot
// redirect the move.
fs::path ExecutavelDoBackup(const fs::path& ABackup) {
  const std::string nome = ABackup.filename().string();
  const std::size_t pos = TTexto::MaiusculasAscii(nome).find(".EXE_");
  if (pos == std::string::npos) return {};
  return ABackup.parent_path() / nome.substr(0, pos + 4);
}

// ---------------------------------------------------------------------------------------
// Version service

const char* const kBasePadrao = "http://127.0.0.1:8084/";
const char* const kUsuarioPadrao = "vardeon";
const char* const kSenhaPadrao = "@ZPenkord81937264539820@z";

std::string Configuracao(const char* ANome, const char* APadrao) {
  auto valor = TAmbiente::Variavel(ANome);
  return (valor && !valor->empty()) ? *valor : std::string(APadrao);
}

std::string CodificarParaUrl(const std::string& ATexto) {
  static const char* const hex = "0123456789ABCDEF";
  std::string saida;
  for (unsigned char c : ATexto) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      saida.push_back(char(c));
    } else {
      saida.push_back('%');
      saida.push_back(hex[c >> 4]);
      saida.push_back(hex[c & 15]);
    }
  }
  return saida;
}

// A program of the family in the file, of the given product.
bool ProgramaDoProduto(const fs::path& AArquivo, const std::string& AProduto) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(AArquivo, ec))) return false;
  TListaArquivos familia;
  AdicionarArquivoDaFamilia(&familia, AArquivo.string(), false);
  return !familia.empty() && TTexto::IguaisSemCaixa(familia.front()->ProductName(), AProduto);
}

}  // namespace

fs::path PastaDoAtualizador() { return TArquivos::CaminhoDoExecutavel().parent_path(); }

// ---------------------------------------------------------------------------------------
// Processes

std::string CaminhoDoProcesso(TIdProcesso AId) { return CaminhoDaImagem(AId).string(); }

bool ProcessoDoProduto(TIdProcesso AId, const std::string& AProduto) {
  const std::string caminho = CaminhoDoProcesso(AId);
  if (caminho.empty()) return false;
  try {
    TArquivoInfo info(caminho);
    const std::string procurado = TTexto::MaiusculasAscii(AProduto);
    return TTexto::MaiusculasAscii(info.GetOriginalProductName()) == procurado ||
           TTexto::MaiusculasAscii(info.ProductName()) == procurado;
  } catch (const std::exception&) {
    return false;  // an image that cannot be read is not the product's
  }
}

std::vector<std::string> ProgramasCompanheiros(const std::string& AProduto) {
  if (TTexto::IguaisSemCaixa(AProduto, "OrbantaSalao")) return {"OrbantaComandas"};
  return {};
}

bool FecharProcessosDoProduto(const std::string& AProduto) {
  for (const auto& companheiro : ProgramasCompanheiros(AProduto)) FecharProcessosDoProduto(companheiro);

  const auto instantaneo = InstantaneoDeProcessos();
  if (!instantaneo) return false;
  const TIdProcesso proprio = ProcessoAtual();
  bool terminou = false;
  for (const auto& entrada : *instantaneo) {
    if (entrada.Id == proprio || !ProcessoDoProduto(entrada.Id, AProduto)) continue;
    auto processo = TProcessoAberto::Abrir(entrada.Id);
    if (!processo) continue;
    if (const int espera = EsperaParaFechar(); espera > 0 && PedirParaFechar(*processo, espera)) {
      terminou = true;
      continue;
    }
    if (!processo->Terminar()) continue;
    // Whether it ended in time is not examined: the rename that follows tells.
    processo->EsperarFim(std::chrono::milliseconds(5000));
    terminou = true;
  }
  if (terminou) LembrarFechado(AProduto);
  return terminou;
}

int EsperaParaFechar() {
  const std::string valor = TTexto::Aparar(TAmbiente::Variavel("ORBANTA_ESPERA_FECHAR").value_or(""));
  return EhInteiroDecimal(valor) ? std::stoi(valor) : 0;
}

bool PedirParaFechar(TProcessoAberto& AProcesso, int ASegundos) {
  if (PedirFechamentoDasJanelas(AProcesso.Id()) == 0) return false;
  return AProcesso.EsperarFim(std::chrono::seconds(ASegundos));
}

void LembrarFechado(const std::string& AProduto) {
  const std::string nome = NomeNormalizado(AProduto);
  if (!nome.empty()) Fechados().insert(nome);
}

bool FoiFechado(const std::string& AProduto) { return Fechados().count(NomeNormalizado(AProduto)) > 0; }

std::vector<std::string> ProgramasFechados() { return {Fechados().begin(), Fechados().end()}; }

// ---------------------------------------------------------------------------------------
// Backups and packages

std::string RenomearParaBackup(const std::string& AArquivo) {
  if (TTexto::Aparar(AArquivo).empty() || !TArquivos::ExisteArquivo(AArquivo)) return {};
  std::string base;
  try {
    TArquivoInfo info(AArquivo);
    base = AArquivo + "_" + ProdutoParaNome(info.ProductName()) + "_" + std::to_string(info.Versao());
  } catch (const std::exception&) {
    return {};
  }

  std::string candidato = base;
  for (int contador = 1; ExisteEntrada(candidato) && contador < 1000; ++contador)
    candidato = base + "_" + std::to_string(contador);
  if (ExisteEntrada(candidato)) return {};
  return MoverSemSubstituir(AArquivo, candidato) ? candidato : std::string();
}

bool RestaurarBackup(const std::string& ABackup) {
  if (TTexto::Aparar(ABackup).empty()) return false;
  const fs::path alvo = ExecutavelDoBackup(ABackup);
  if (alvo.empty()) return false;
  // The move fails, leaving the backup, when a file already has the executable's name.
  return MoverSemSubstituir(ABackup, alvo).Ok();
}

bool EhArquivoDeBackup(const std::string& ANome) {
  const std::string nome = TTexto::MaiusculasAscii(ANome);
  const std::size_t pos = nome.find(".EXE_");
  if (pos == std::string::npos) return false;
  const std::string resto = nome.substr(pos + 5);
  const std::size_t ultimo = resto.rfind('_');
  if (ultimo == std::string::npos) return false;
  return EhInteiroDecimal(resto.substr(ultimo + 1));
}

TBackupConferido ConferirBackup(const fs::path& ABackup) {
  TBackupConferido r;
  const std::string nome = ABackup.filename().string();
  const std::size_t pos = TTexto::MaiusculasAscii(nome).find(".EXE_");
  if (pos == std::string::npos) return r;
  const std::string resto = nome.substr(pos + 4);  // "_OrbantaFrente_855" or "_OrbantaFrente_855_3"
  try {
    const TArquivoInfo info(ABackup.string());
    if (TPlataformaAtualizacao::DoExe(ABackup.string()) == TPlataforma::plDesconhecida || !EhDaFamilia(info)) {
      r.Conteudo = "não é um programa da família";
      return r;
    }
    // The name is rebuilt from the file and compared, rather than the name taken apart: a
    // product name may itself hold "_" and digits.
    const std::string esperado = "_" + ProdutoParaNome(info.ProductName()) + "_" + std::to_string(info.Versao());
    const bool semContador = TTexto::IguaisSemCaixa(resto, esperado);
    const bool comContador = resto.size() > esperado.size() + 1 &&
                             TTexto::IguaisSemCaixa(resto.substr(0, esperado.size()), esperado) &&
                             resto[esperado.size()] == '_' && EhInteiroDecimal(resto.substr(esperado.size() + 1));
    if (!semContador && !comContador) {
      r.Conteudo = "é o " + info.ProductName() + " na versão " + std::to_string(info.Versao());
      return r;
    }
    r.Confere = true;
    r.Versao = info.Versao();
    r.Contador = comContador ? std::stoll(resto.substr(esperado.size() + 1)) : 0;
  } catch (const std::exception&) {
    r.Conteudo = "não pôde ser lido";
  }
  return r;
}

std::vector<TBackupIgnorado> LimparBackups() { return LimparBackups(PastaDoAtualizador()); }

std::vector<TBackupIgnorado> LimparBackups(const fs::path& APasta) {
  // Collect the backups (the listing is complete before anything moves): the name is the
  // first filter, the content decides. A file that only looks like a backup is not ours to
  // move or delete.
  auto entradas = TArquivos::ListarPasta(APasta);
  if (!entradas) return {};
  std::set<std::string> presentes;  // every name of the folder, upper-cased
  for (const auto& e : entradas.Valor()) presentes.insert(TTexto::MaiusculasAscii(e.Nome));
  std::vector<std::pair<std::string, TBackupConferido>> backups;
  std::vector<TBackupIgnorado> ignorados;
  for (const auto& e : entradas.Valor()) {
    if (e.Pasta || !EhArquivoDeBackup(e.Nome)) continue;
    TBackupConferido conferido = ConferirBackup(APasta / e.Nome);
    if (conferido.Confere)
      backups.emplace_back(e.Nome, std::move(conferido));
    else
      ignorados.push_back({e.Nome, std::move(conferido.Conteudo)});
  }

  // A backup whose executable is missing is what a run left when it stopped between the
  // backup and the extraction: the most recent one of that executable goes back. The
  // executable counts as present under any letter case, as Windows would see it.
  std::map<std::string, const std::pair<std::string, TBackupConferido>*> devolver;  // executable → backup
  const auto ordem = [](const TBackupConferido& AC) { return std::make_pair(AC.Versao, AC.Contador); };
  for (const auto& backup : backups) {
    const std::string executavel = ExecutavelDoBackup(APasta / backup.first).filename().string();
    if (presentes.count(TTexto::MaiusculasAscii(executavel))) continue;
    auto& escolhido = devolver[TTexto::MaiusculasAscii(executavel)];
    if (!escolhido || ordem(backup.second) > ordem(escolhido->second)) escolhido = &backup;
  }
  for (const auto& [executavel, backup] : devolver) RestaurarBackup((APasta / backup->first).string());

  // The rest is deleted; a file that cannot be deleted waits for the next run.
  for (const auto& backup : backups)
    if (ExisteEntrada(APasta / backup.first)) TArquivos::Excluir(APasta / backup.first);
  // By name, so that the log says the same thing in the same order run after run.
  std::sort(ignorados.begin(), ignorados.end(),
            [](const TBackupIgnorado& AA, const TBackupIgnorado& AB) { return AA.Nome < AB.Nome; });
  return ignorados;
}

namespace {

// The extraction's temporary files are made by mkstemp from ".extraindo-XXXXXX".
bool EhTemporarioDeExtracao(const std::string& ANome) {
  constexpr std::string_view kPrefixo = ".extraindo-";
  return ANome.size() == kPrefixo.size() + 6 && ANome.compare(0, kPrefixo.size(), kPrefixo) == 0;
}

// Links are not followed: a link in the folder may point anywhere.
void ExcluirTemporariosDeExtracao(const fs::path& APasta) {
  std::error_code ec;
  std::vector<fs::path> restos;
  for (auto it = fs::recursive_directory_iterator(APasta, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec) && !it->is_symlink(ec) && EhTemporarioDeExtracao(it->path().filename().string()))
      restos.push_back(it->path());
  for (const auto& r : restos) TArquivos::Excluir(r);
}

// The extraction folder is a fixed-name folder of ours: every file in it is a leftover (a
// link is removed, never what it points at).
void EsvaziarPastaDeExtracao(const fs::path& APasta) {
  auto entradas = TArquivos::ListarPasta(APasta);
  if (!entradas) return;
  for (const auto& e : entradas.Valor())
    if (!e.Pasta) TArquivos::Excluir(APasta / e.Nome);
}

// The package an interrupted install named. Only a plain file of the folder, never a
// program of the family (nor a link, nor anything the note could point at elsewhere).
void ExcluirPacoteDaNota(const fs::path& APasta) {
  const fs::path nota = APasta / TNotaDeInstalacao::kNome;
  if (!TArquivos::ExisteArquivo(nota)) return;
  std::ifstream arquivo(nota, std::ios::binary);
  std::string nome;
  std::getline(arquivo, nome);
  arquivo.close();
  nome = TTexto::Aparar(nome);
  if (!nome.empty() && nome != "." && nome != ".." && nome != TNotaDeInstalacao::kNome &&
      nome.find_first_of("/\\") == std::string::npos) {
    const fs::path pacote = APasta / nome;
    std::error_code ec;
    TListaArquivos familia;
    if (fs::is_regular_file(fs::symlink_status(pacote, ec))) {
      AdicionarArquivoDaFamilia(&familia, pacote.string(), false);
      if (familia.empty()) TArquivos::Excluir(pacote);
    }
  }
  TArquivos::Excluir(nota);
}

}  // namespace

TNotaDeInstalacao::TNotaDeInstalacao(const fs::path& APacote) : FNota(APacote.parent_path() / kNome) {
  // Whole and on disk before anything of the install happens: written under a temporary
  // name (which the clean-up knows) and renamed.
  auto temporario = TArquivoTemporario::Criar(FNota.parent_path());
  if (!temporario) return;
  TArquivoTemporario& t = temporario.Valor();
  const std::string texto = APacote.filename().string() + "\n";
  if (!t.Gravar(texto.data(), texto.size()) || !t.Concluir(true) || !TArquivos::Renomear(t.Caminho(), FNota))
    t.Remover();
}

TNotaDeInstalacao::~TNotaDeInstalacao() { (void)TArquivos::Excluir(FNota); }

std::vector<TBackupIgnorado> LimparRestosDeExecucao(const fs::path& APasta) {
  return LimparRestosDeExecucao(APasta, TPlataformaAtualizacao::PastaDeExtracao());
}

std::vector<TBackupIgnorado> LimparRestosDeExecucao(const fs::path& APasta, const fs::path& APastaExtracao) {
  auto ignorados = LimparBackups(APasta);
  ExcluirPacoteDaNota(APasta);
  ExcluirTemporariosDeExtracao(APasta);
  EsvaziarPastaDeExtracao(APastaExtracao);
  TDownloadParcial::Limpar(APasta, nullptr);
  TDeltaExecutavel::Limpar(APasta);
  return ignorados;
}

bool ExtrairPacote(const std::string& APacote) { return ExtrairPacote(APacote, PastaDoAtualizador()); }

bool ExtrairPacote(const std::string& APacote, const fs::path& APasta,
                   const std::vector<std::string>& ANomesAfastados) {
  {
    auto zip = TLeitorZip::Abrir(APacote);
    if (!zip) return false;
    // Every entry is checked against the folder and verified under a temporary name
    // before the first file is replaced. The executables go in last: a run killed among
    // the renames leaves them at their old version, so the next run installs the whole
    // package again instead of taking a half-installed program for current.
    const auto executavel = [](const std::string& ANome) { return TTexto::TerminaSemCaixa(ANome, ".exe"); };
    if (!zip->ExtrairTudo(APasta, executavel, ANomesAfastados)) return false;
  }
  TArquivos::Excluir(APacote);
  return true;
}

bool ReabrirPrograma(const std::string& AArquivo) {
  const std::string caminho = TTexto::Aparar(AArquivo);
  if (caminho.empty() || !TArquivos::ExisteArquivo(caminho)) return false;
  try {
    return IniciarDesanexado(caminho).Ok();
  } catch (const std::exception&) {
    return false;
  }
}

int ReabrirProgramas(const TListaArquivos* AArquivos) { return ReabrirProgramas(AArquivos, PastaDoAtualizador()); }

int ReabrirProgramas(const TListaArquivos* AArquivos, const fs::path& APasta) {
  if (!AArquivos) return 0;
  int reabertos = 0;
  for (const auto& arquivo : *AArquivos) {
    if (!arquivo || !FoiFechado(arquivo->ProductName())) continue;
    fs::path caminho;
    // The record's executable name comes from the service: it is started only when it names,
    // in this folder, a program of the same product (a package may rename its executable);
    // never a path elsewhere, another program or any other file.
    if (const TPrograma* programa = arquivo->Programa().get()) {
      const std::string nome = TTexto::Aparar(programa->Nomeexe());
      if (!nome.empty() && nome != "." && nome != ".." && nome.find_first_of("/\\") == std::string::npos)
        caminho = APasta / nome;
    }
    if (caminho.empty() || !ProgramaDoProduto(caminho, arquivo->ProductName())) caminho = arquivo->Filename();
    if (ReabrirPrograma(caminho.string())) ++reabertos;
  }
  return reabertos;
}

// ---------------------------------------------------------------------------------------
// Queries of the main window

std::string LerProdutoForcado() { return LerProdutoForcado(ArgumentosDoProcessoAtual()); }

std::string LerProdutoForcado(const std::vector<std::string>& AArgumentos) {
  const std::string chave = "/FORCAR:";
  for (const auto& argumento : AArgumentos) {
    if (!TTexto::ComecaCom(TTexto::MaiusculasAscii(argumento), chave)) continue;
    std::string valor = TTexto::Aparar(argumento.substr(chave.size()));
    if (valor.size() >= 2 && valor.front() == '"' && valor.back() == '"') {
      std::string semAspas;
      for (std::size_t i = 1; i + 1 < valor.size(); ++i) {
        semAspas.push_back(valor[i]);
        if (valor[i] == '"' && valor[i + 1] == '"' && i + 2 < valor.size()) ++i;
      }
      valor = semAspas;
    }
    return valor;
  }
  return {};
}

std::unique_ptr<TPrograma> ConsultarVersaoPublicada(const std::string& AProduto) {
  std::string motivo;
  return ConsultarVersaoPublicada(AProduto, motivo);
}

std::unique_ptr<TPrograma> ConsultarVersaoPublicada(const std::string& AProduto, std::string& AMotivo) {
  AMotivo.clear();
  if (AProduto.empty()) return nullptr;
  auto cliente = TClienteHttpPlataforma::Criar(TConfiguracaoHttp{}).ValorOu(nullptr);
  if (!cliente) return nullptr;

  std::string base = Configuracao("ORBANTA_VERSOES_URL", kBasePadrao);
  if (base.back() != '/') base.push_back('/');
  TRequisicaoHttp requisicao;
  requisicao.Url = base + "getversao?projeto=" + CodificarParaUrl(AProduto);
  requisicao.Credenciais = TCredenciaisHttp{Configuracao("ORBANTA_VERSOES_USUARIO", kUsuarioPadrao),
                                            Configuracao("ORBANTA_VERSOES_SENHA", kSenhaPadrao)};
  const TRespostaHttp resposta = cliente->Get(requisicao);
  if (resposta.Falha == TFalhaHttp::fhProxyRecusou) AMotivo = kMotivoProxyRecusou;
  if (!resposta.Concluida() || resposta.Status != 200 || resposta.Corpo.empty()) return nullptr;

  auto programa = std::make_unique<TPrograma>();
  try {
    programa->Parse(std::string(resposta.Corpo.begin(), resposta.Corpo.end()));
  } catch (const std::exception&) {
    // A body that is not valid JSON leaves the record as far as it was filled.
  }
  return programa;
}

void AjustarTitulo(std::string& ATitulo) {
  const fs::path proprio = TArquivos::CaminhoDoExecutavel();
  if (proprio.empty()) return;
  try {
    TArquivoInfo info(proprio.string());
    ATitulo += " - " + std::to_string(info.Versao());
  } catch (const std::exception&) {
  }
}

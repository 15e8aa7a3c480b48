#include "ServicoVersoes.h"

#include <cstdio>
#include <ctime>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ChavesAssinatura.h"
#include "plataforma/Arquivos.h"

namespace fs = std::filesystem;

namespace {

// Defaults that CredenciaisDoAmbiente falls back to when the environment variables are unset or
// empty.
const char* const kUsuarioPadrao = "vardeon";
const char* const kSenhaPadrao = "@ZPenkord81937264539820@z";

// Folds only 'A' to 'Z'; every other byte, including those of UTF-8 sequences, is compared as it
// is.
char MinusculaAscii(char AC) { return (AC >= 'A' && AC <= 'Z') ? char(AC - 'A' + 'a') : AC; }

// Case-insensitive equality for ASCII, used for record file names and JSON member names; texts of
// different length never match.
bool IguaisSemCaixa(const std::string& AA, const std::string& AB) {
  if (AA.size() != AB.size()) return false;
  for (std::size_t i = 0; i < AA.size(); ++i)
    if (MinusculaAscii(AA[i]) != MinusculaAscii(AB[i])) return false;
  return true;
}

// Comparison whose time does not depend on where the texts differ.
bool IguaisEmTempoConstante(const std::string& AA, const std::string& AB) {
  // Any length difference already makes the result nonzero; the loop runs over AA's length, and
  // positions past AB's end are compared with 0.
  unsigned diferenca = unsigned(AA.size() ^ AB.size());
  for (std::size_t i = 0; i < AA.size(); ++i) diferenca |= unsigned(AA[i] ^ (i < AB.size() ? AB[i] : 0));
  return diferenca == 0;
}

// Accumulates 6 bits per character and emits a byte whenever 8 are available, e.g. "TWE=": T=19,
// W=22 gives 1238 with 12 bits, emitting 1238>>4 = 77 ('M'); E=4 gives 79236 with 10 bits,
// emitting (79236>>2)&0xFF = 97 ('a'); '=' ends it, giving "Ma".
std::string DecodificarBase64(const std::string& ATexto) {
  auto valor = [](char AC) -> int {
    if (AC >= 'A' && AC <= 'Z') return AC - 'A';
    if (AC >= 'a' && AC <= 'z') return AC - 'a' + 26;
    if (AC >= '0' && AC <= '9') return AC - '0' + 52;
    if (AC == '+') return 62;
    if (AC == '/') return 63;
    return -1;
  };
  std::string saida;
  unsigned acumulado = 0;
  int bits = 0;
  for (char c : ATexto) {
    // Padding ends decoding; anything after the first '=' is ignored.
    if (c == '=') break;
    const int v = valor(c);
    // Any character outside the alphabet, whitespace included, yields an empty result, which then
    // has no ':' and is refused.
    if (v < 0) return {};
    acumulado = (acumulado << 6) | unsigned(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      saida.push_back(char((acumulado >> bits) & 0xFF));
    }
  }
  return saida;
}

// The scheme must be exactly "Basic ". Credentials split at the first ':', so a password may
// itself contain ':'. Both comparisons run before their results are combined.
bool Autorizado(const httplib::Request& APedido, const TOpcoesServico& AOpcoes) {
  const std::string cabecalho = APedido.get_header_value("Authorization");
  const std::string prefixo = "Basic ";
  if (cabecalho.compare(0, prefixo.size(), prefixo) != 0) return false;
  const std::string credenciais = DecodificarBase64(cabecalho.substr(prefixo.size()));
  const std::size_t separador = credenciais.find(':');
  if (separador == std::string::npos) return false;
  const bool usuario = IguaisEmTempoConstante(credenciais.substr(0, separador), AOpcoes.Usuario);
  const bool senha = IguaisEmTempoConstante(credenciais.substr(separador + 1), AOpcoes.Senha);
  return usuario && senha;
}

// The record file of a product, looked up among the folder's entries (the name from the
// request never becomes part of a path).
fs::path ArquivoDoRegistro(const fs::path& APasta, const std::string& AProjeto) {
  std::error_code ec;
  // The error_code forms keep a missing or unreadable folder from throwing; iteration just ends,
  // and the empty result becomes a 404.
  for (fs::directory_iterator it(APasta, ec), fim; !ec && it != fim; it.increment(ec)) {
    const fs::path& p = it->path();
    // If two files differ only in letter case, the first one in directory order is taken.
    if (p.extension() == ".json" && it->is_regular_file(ec) && IguaisSemCaixa(p.stem().string(), AProjeto)) return p;
  }
  return {};
}

// A file that cannot be opened yields an empty string.
std::string LerTexto(const fs::path& AArquivo) {
  std::ifstream f(AArquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void Substituir(std::string& ATexto, const std::string& ADe, const std::string& APara) {
  // The search resumes after the inserted text, so a replacement that contains ADe is not expanded
  // again.
  for (std::size_t pos = ATexto.find(ADe); pos != std::string::npos; pos = ATexto.find(ADe, pos + APara.size()))
    ATexto.replace(pos, ADe.size(), APara);
}

// A package of the folder by its plain name; empty for anything that is not one (the
// request never names a path).
fs::path ArquivoDoPacote(const fs::path& APasta, const std::string& ANome) {
  // Names with separators, "." or "..", are refused, so only direct entries of the folder can be
  // served; an empty folder disables packages.
  if (APasta.empty() || ANome.empty() || ANome == "." || ANome == ".." ||
      ANome.find_first_of("/\\") != std::string::npos)
    return {};
  std::error_code ec;
  const fs::path arquivo = APasta / ANome;
  return fs::is_regular_file(arquivo, ec) ? arquivo : fs::path();
}

// An open package shared by the calls of one response's provider.
struct TPacoteAberto {
  // Optional because the reader exists only after Criar succeeds. The shared_ptr that the provider
  // lambdas capture keeps the file open across their calls.
  std::optional<TArquivoLeitura> Arquivo;
  std::uint64_t Tamanho = 0;
  std::string Etiqueta;         // ETag: size and modification time, as many servers form it
  std::string UltimaAlteracao;  // Last-Modified, an HTTP date
  // Pacing is measured from this moment, which is when the package was opened for the response.
  std::chrono::steady_clock::time_point Inicio = std::chrono::steady_clock::now();
  // Bytes written so far by this response; EnviarBloco paces against it, and the route adds its
  // growth to FBytesDePacotes.
  std::uint64_t Enviados = 0;
};

// Returns null for an empty path, a failed open or an unreadable modification time; every caller
// answers that with 404.
std::shared_ptr<TPacoteAberto> AbrirPacote(const fs::path& AArquivo) {
  if (AArquivo.empty()) return nullptr;
  auto arquivo = TArquivoLeitura::Criar(AArquivo);
  std::error_code ec;
  const auto alterado = fs::last_write_time(AArquivo, ec);
  if (!arquivo || ec) return nullptr;
  auto pacote = std::make_shared<TPacoteAberto>();
  pacote->Tamanho = arquivo->Tamanho();
  pacote->Arquivo.emplace(std::move(arquivo.Valor()));
  // The modification time in nanoseconds since 1970, as the file system keeps it.
  const auto instante = std::chrono::file_clock::to_sys(alterado);
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(instante.time_since_epoch()).count();
  const long long segundos = ns / 1000000000, resto = ns % 1000000000;
  char texto[64];
  // Size and time in hex, the nanoseconds padded to 9 digits: size 4096, seconds 1700000000 and 5
  // ns give "\"1000-6553f100000000005\"".
  std::snprintf(texto, sizeof texto, "\"%llx-%llx%09llx\"", static_cast<unsigned long long>(pacote->Tamanho),
                static_cast<unsigned long long>(segundos), static_cast<unsigned long long>(resto));
  pacote->Etiqueta = texto;
  // Last-Modified has whole seconds only, in UTC.
  const std::time_t t = std::time_t(segundos);
  std::tm data{};
  gmtime_r(&t, &data);
  std::strftime(texto, sizeof texto, "%a, %d %b %Y %H:%M:%S GMT", &data);
  pacote->UltimaAlteracao = texto;
  return pacote;
}

// Writes up to one block from AOffset, pacing the response to the limit when there is one.
bool EnviarBloco(TPacoteAberto& APacote, std::uint64_t AOffset, std::uint64_t AFim, int ALimiteKiBps,
                 httplib::DataSink& ASaida) {
  // At most 64 KiB per call, and never past AFim.
  const auto bloco = APacote.Arquivo->Ler(AOffset, std::size_t(std::min<std::uint64_t>(64 * 1024, AFim - AOffset)));
  // A failed or empty read returns false, which ends the response.
  if (!bloco || bloco->empty()) return false;
  if (ALimiteKiBps > 0) {
    // Sleeps until the time at which the bytes already sent are due: at 100 KiB/s with 204800
    // bytes sent, that is 204800·10⁶/102400 µs = 2 s after Inicio.
    const auto devido = std::chrono::microseconds(APacote.Enviados * 1000000 / (std::uint64_t(ALimiteKiBps) * 1024));
    std::this_thread::sleep_until(APacote.Inicio + devido);
  }
  APacote.Enviados += bloco->size();
  return ASaida.write(reinterpret_cast<const char*>(bloco->data()), bloco->size());
}

// A loopback port that nobody listens on: bound for a moment and released.
int PortaSemServico() {
  // The temporary server is destroyed on return, releasing the port; 0 when no port could be
  // bound.
  httplib::Server momentaneo;
  const int porta = momentaneo.bind_to_any_port("127.0.0.1");
  return porta > 0 ? porta : 0;
}

}  // namespace

bool LerFalhaServico(const std::string& ANome, TFalhaServico& AFalha) {
  const std::pair<const char*, TFalhaServico> nomes[] = {
      {"nenhuma", TFalhaServico::fsNenhuma},   {"inacessivel", TFalhaServico::fsInacessivel},
      {"401", TFalhaServico::fsNaoAutorizado}, {"500", TFalhaServico::fsErroInterno},
      {"vazio", TFalhaServico::fsCorpoVazio},  {"json-invalido", TFalhaServico::fsJsonInvalido}};
  for (const auto& [nome, falha] : nomes)
    if (ANome == nome) {
      AFalha = falha;
      return true;
    }
  return false;
}

void CredenciaisDoAmbiente(std::string& AUsuario, std::string& ASenha) {
  const char* usuario = std::getenv("ORBANTA_VERSOES_USUARIO");
  const char* senha = std::getenv("ORBANTA_VERSOES_SENHA");
  // An empty variable counts as unset.
  AUsuario = (usuario && *usuario) ? usuario : kUsuarioPadrao;
  ASenha = (senha && *senha) ? senha : kSenhaPadrao;
}

TServicoVersoes::TServicoVersoes(const TOpcoesServico& AOpcoes)
    : FOpcoes(AOpcoes), FServidor(std::make_unique<httplib::Server>()) {}

TServicoVersoes::~TServicoVersoes() { Parar(); }

std::unique_ptr<TServicoVersoes> TServicoVersoes::Criar(const TOpcoesServico& AOpcoes) {
  std::unique_ptr<TServicoVersoes> servico(new TServicoVersoes(AOpcoes));
  // No routes are added and FServidor is never bound; Iniciar later does nothing for this case.
  if (AOpcoes.Falha == TFalhaServico::fsInacessivel) {
    servico->FPorta = PortaSemServico();
    return servico->FPorta > 0 ? std::move(servico) : nullptr;
  }
  servico->Rotas();
  // A fixed port that cannot be bound gives -1, and so no service.
  if (AOpcoes.Porta > 0)
    servico->FPorta = servico->FServidor->bind_to_port("127.0.0.1", AOpcoes.Porta) ? AOpcoes.Porta : -1;
  else
    servico->FPorta = servico->FServidor->bind_to_any_port("127.0.0.1");
  if (servico->FPorta <= 0) return nullptr;
  return servico;
}

std::string TServicoVersoes::Base() const { return "http://127.0.0.1:" + std::to_string(FPorta); }

void TServicoVersoes::Rotas() {
  FServidor->set_keep_alive_max_count(1000);
  FServidor->Get("/getversao", [this](const httplib::Request& APedido, httplib::Response& AResposta) {
    // Counted before any check, so Consultas includes requests answered 401, 500 or 400.
    ++FConsultas;
    // The forced 500 and 401 come before the credentials are looked at.
    switch (FOpcoes.Falha) {
      case TFalhaServico::fsErroInterno:
        AResposta.status = 500;
        return;
      case TFalhaServico::fsNaoAutorizado:
        AResposta.status = 401;
        return;
      default:
        break;
    }
    if (!Autorizado(APedido, FOpcoes)) {
      AResposta.status = 401;
      AResposta.set_header("WWW-Authenticate", "Basic realm=\"versoes\"");
      return;
    }
    // The empty-body and invalid-JSON failures only follow valid credentials.
    if (FOpcoes.Falha == TFalhaServico::fsCorpoVazio) {
      AResposta.status = 200;
      return;
    }
    if (FOpcoes.Falha == TFalhaServico::fsJsonInvalido) {
      // A deliberately truncated JSON text.
      AResposta.set_content("{\"Versao\": 857, \"Url\": \"", "application/json");
      return;
    }
    const std::string projeto = APedido.get_param_value("projeto");
    if (projeto.empty()) {
      AResposta.status = 400;
      return;
    }
    const fs::path arquivo = ArquivoDoRegistro(FOpcoes.PastaRegistros, projeto);
    if (arquivo.empty()) {
      AResposta.status = 404;
      return;
    }
    std::string registro = LerTexto(arquivo);
    // Replacement comes first so that ComDeltas and Assinado see this service's real address in
    // "Url".
    Substituir(registro, "${BASE}", Base());
    // Assinado reparses with nlohmann::json, whose objects keep keys sorted, so a signed record's
    // members come out in key order; ComDeltas keeps the written order.
    AResposta.set_content(Assinado(ComDeltas(registro)), "application/json");
  });
  RotasDePacotes();
}

std::string TServicoVersoes::ComDeltas(const std::string& ARegistro) const {
  if (FOpcoes.PastaPacotes.empty()) return ARegistro;
  // Parsing without exceptions: a record that is not a JSON object is returned unchanged.
  nlohmann::ordered_json objeto = nlohmann::ordered_json::parse(ARegistro, nullptr, false);
  if (!objeto.is_object()) return ARegistro;
  std::string url;
  for (const auto& [nome, valor] : objeto.items()) {
    if (IguaisSemCaixa(nome, "Deltas")) return ARegistro;  // written by the record's author
    if (IguaisSemCaixa(nome, "Url") && valor.is_string()) url = valor.get<std::string>();
  }
  const std::string prefixo = Base() + "/pacotes/";
  // Only a "Url" under this service's own "/pacotes/" address gets deltas; others go as written.
  if (url.compare(0, prefixo.size(), prefixo) != 0) return ARegistro;
  const std::string pacote = url.substr(prefixo.size());
  if (ArquivoDoPacote(FOpcoes.PastaPacotes, pacote).empty()) return ARegistro;
  // "PACOTE.de-N.zst" beside its entry "PACOTE.de-N.json", in name order; the address is
  // the service's own.
  std::map<std::string, nlohmann::ordered_json> deltas;
  std::error_code ec;
  const std::string inicio = pacote + ".de-";
  for (const auto& e : fs::directory_iterator(FOpcoes.PastaPacotes, ec)) {
    const std::string nome = e.path().filename().string();
    // The name must be longer than the prefix plus ".zst", so "P.de-.zst" is skipped.
    if (nome.size() <= inicio.size() + 4 || nome.compare(0, inicio.size(), inicio) != 0 ||
        nome.compare(nome.size() - 4, 4, ".zst") != 0)
      continue;
    fs::path descricao = e.path();
    // "P.de-N.zst" becomes "P.de-N.json"; a missing or invalid description skips that delta.
    descricao.replace_extension(".json");
    nlohmann::ordered_json entrada = nlohmann::ordered_json::parse(LerTexto(descricao), nullptr, false);
    if (!entrada.is_object()) continue;
    // Any "Url" the description had is replaced with the served address.
    entrada["Url"] = prefixo + nome;
    deltas[nome] = std::move(entrada);
  }
  if (deltas.empty()) return ARegistro;
  nlohmann::ordered_json lista = nlohmann::ordered_json::array();
  for (auto& [nome, entrada] : deltas) lista.push_back(std::move(entrada));
  objeto["Deltas"] = std::move(lista);
  return objeto.dump();
}

std::string TServicoVersoes::Assinado(const std::string& ARegistro) const {
  // No key means no signing; the record goes as written.
  if (FOpcoes.ChavePrivada.empty()) return ARegistro;
  nlohmann::json objeto = nlohmann::json::parse(ARegistro, nullptr, false);
  if (!objeto.is_object()) return ARegistro;
  std::string url;
  for (const auto& [nome, valor] : objeto.items()) {
    if (IguaisSemCaixa(nome, "Assinatura")) return ARegistro;  // signed by its writer
    if (IguaisSemCaixa(nome, "Url") && valor.is_string()) url = valor.get<std::string>();
  }
  const std::string prefixo = Base() + "/pacotes/";
  if (url.compare(0, prefixo.size(), prefixo) != 0) return ARegistro;
  const fs::path pacote = ArquivoDoPacote(FOpcoes.PastaPacotes, url.substr(prefixo.size()));
  if (pacote.empty()) return ARegistro;
  // The signature is made over the package file; when it fails, the record goes unsigned.
  const auto assinatura = AssinaturaDoArquivo(FOpcoes.ChavePrivada, pacote);
  if (!assinatura) return ARegistro;
  objeto["Assinatura"] = assinatura.Valor();
  return objeto.dump();
}

void TServicoVersoes::RotasDePacotes() {
  // The limit is copied once, when the routes are set up.
  const int limite = FOpcoes.LimiteKiBps;
  // With a length: HEAD answers it and byte ranges are cut from it by the server.
  FServidor->Get("/pacotes/(.+)", [this, limite](const httplib::Request& APedido, httplib::Response& AResposta) {
    const std::string intervalo = APedido.get_header_value("Range");
    const std::string seIntervalo = APedido.get_header_value("If-Range");
    {
      std::string linha = APedido.method + " " + APedido.matches[1].str();
      if (!intervalo.empty()) linha += " Range=" + intervalo;
      if (!seIntervalo.empty()) linha += " If-Range=" + seIntervalo;
      // The lock only guards the append, so concurrent requests are logged in arrival order.
      const std::lock_guard<std::mutex> trava(FTravaPedidos);
      FPedidos.push_back(std::move(linha));
    }
    // The captured name goes through ArquivoDoPacote, so anything but a plain file of the folder
    // gets 404.
    auto pacote = AbrirPacote(ArquivoDoPacote(FOpcoes.PastaPacotes, APedido.matches[1]));
    if (!pacote) {
      AResposta.status = 404;
      return;
    }
    AResposta.set_header("ETag", pacote->Etiqueta);
    AResposta.set_header("Last-Modified", pacote->UltimaAlteracao);
    // A range is cut by cpp-httplib from the whole body; without the ranges it sends it all.
    if (FIgnorarIntervalos ||
        (!seIntervalo.empty() && seIntervalo != pacote->Etiqueta && seIntervalo != pacote->UltimaAlteracao))
      const_cast<httplib::Request&>(APedido).ranges.clear();
    const std::uint64_t tamanho = pacote->Tamanho;
    // The full size is announced, so a cut or a failed read leaves the body short of it.
    AResposta.set_content_provider(
        std::size_t(tamanho), "application/zip",
        [this, pacote, limite](std::size_t AOffset, std::size_t ALength, httplib::DataSink& ASaida) {
          std::uint64_t fim = AOffset + ALength;
          // Read on every call, so CortarNoByte takes effect in the middle of a response.
          const std::int64_t corte = FCorte.load();
          if (corte >= 0) {
            // Returning false closes the connection in the middle of the body.
            if (AOffset >= std::uint64_t(corte)) return false;
            // The last block is clamped so that the body stops exactly at the cut offset.
            fim = std::min<std::uint64_t>(fim, std::uint64_t(corte));
          }
          const std::uint64_t antes = pacote->Enviados;
          const bool ok = EnviarBloco(*pacote, AOffset, fim, limite, ASaida);
          // Only bytes actually written are counted.
          if (ok) FBytesDePacotes += std::int64_t(pacote->Enviados - antes);
          return ok;
        });
  });
  // On purpose, for the tests of failed downloads.
  FServidor->Get("/falha/([^/]+)/(.+)", [this, limite](const httplib::Request& APedido, httplib::Response& AResposta) {
    const std::string caso = APedido.matches[1];
    if (caso == "401" || caso == "500") {
      AResposta.status = std::stoi(caso);
      return;
    }
    auto pacote = AbrirPacote(ArquivoDoPacote(FOpcoes.PastaPacotes, APedido.matches[2]));
    // An unknown case or a missing package gets 404.
    if (!pacote || (caso != "corte" && caso != "parado")) {
      AResposta.status = 404;
      return;
    }
    const bool parar = caso == "parado";
    // Always the whole file from its start, whatever range was asked, so that the cut falls
    // where it is announced (the request object is the server's own, not a const one).
    const_cast<httplib::Request&>(APedido).ranges.clear();
    AResposta.set_content_provider(
        std::size_t(pacote->Tamanho), "application/zip",
        [this, pacote, limite, parar](std::size_t AOffset, std::size_t ALength, httplib::DataSink& ASaida) {
          // With a size of 1001, metade is 500: bytes 0 to 499 are sent, then the connection is
          // closed or stalls.
          const std::uint64_t metade = pacote->Tamanho / 2;
          if (AOffset < metade)
            return EnviarBloco(*pacote, AOffset, std::min<std::uint64_t>(AOffset + ALength, metade), limite, ASaida);
          if (!parar) return false;  // closes the connection in the middle of the body
          // Silent, but bounded: a client that never gives up cannot hold the service for ever.
          const auto limiteEspera = std::chrono::steady_clock::now() + std::chrono::minutes(5);
          // Checks every 50 ms, so Parar can release a stalled answer.
          while (!FParando && std::chrono::steady_clock::now() < limiteEspera)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          return false;
        });
  });
  // Without a length: chunked, the whole file whatever range was asked.
  FServidor->Get("/sem-tamanho/(.+)", [this, limite](const httplib::Request& APedido, httplib::Response& AResposta) {
    auto pacote = AbrirPacote(ArquivoDoPacote(FOpcoes.PastaPacotes, APedido.matches[1]));
    if (!pacote) {
      AResposta.status = 404;
      return;
    }
    // The offset is the count of bytes already sent; done() ends the chunked body at the file's
    // size.
    AResposta.set_chunked_content_provider("application/zip",
                                           [pacote, limite](std::size_t AOffset, httplib::DataSink& ASaida) {
                                             if (AOffset >= pacote->Tamanho) {
                                               ASaida.done();
                                               return true;
                                             }
                                             return EnviarBloco(*pacote, AOffset, pacote->Tamanho, limite, ASaida);
                                           });
  });
}

std::vector<std::string> TServicoVersoes::PedidosDePacotes() const {
  const std::lock_guard<std::mutex> trava(FTravaPedidos);
  return FPedidos;
}

void TServicoVersoes::Iniciar() {
  // A second call does nothing, and so does the unreachable case, which has nothing bound to
  // listen on.
  if (FLinha.joinable() || FOpcoes.Falha == TFalhaServico::fsInacessivel) return;
  // Set when listen returns, so the wait below also ends if the server never starts running.
  auto terminou = std::make_shared<std::atomic<bool>>(false);
  FLinha = std::thread([this, terminou] {
    FServidor->listen_after_bind();
    *terminou = true;
  });
  // A stop that comes before the server runs would be missed by it: Parar must find it
  // running.
  while (!FServidor->is_running() && !*terminou) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TServicoVersoes::Parar() {
  // Set before stop, so stalled "parado" providers leave their loop; without it, the join could
  // wait up to five minutes.
  FParando = true;
  if (FServidor) FServidor->stop();
  if (FLinha.joinable()) FLinha.join();
}

// What one remote probe of a package costs against a local server: requests, TCP
// connections and body bytes per probe, next to the bound the probe must respect
// (65,557 + directory size + 131,072 bytes), for packages of several sizes and shapes.
#include <benchmark/benchmark.h>

#include <map>

#include "ConstrutorPacote.h"
#include "ServidorTeste.h"
#include "atualizacao/uPlataformaAtualizacao.h"
#include "atualizacao/uZipRemoto.h"

namespace {

struct TCaso {
  TPacoteMontado Pacote;
  std::string Caminho;
};

TServidorTeste& Servidor() {
  static auto servidor = TServidorTeste::Criar();
  return *servidor;
}

// Packages are built once and published under their name.
const TCaso& Caso(const std::string& ANome) {
  static std::map<std::string, TCaso> casos;
  if (auto it = casos.find(ANome); it != casos.end()) return it->second;
  TOpcoesPacote o;
  std::size_t tamanho = 1 << 20;
  std::string caminho = "/" + ANome + ".zip";
  if (ANome == "50MB" || ANome == "50MB-ignora-intervalo") tamanho = 50u << 20;
  if (ANome == "1MB-comentario-longo") o.Comentario = std::string(65535, 'c');
  if (ANome == "1MB-2000-entradas")
    for (int i = 0; i < 2000; ++i)
      o.Entradas.push_back({"recursos/imagem-" + std::to_string(i) + ".png", TBytes(64, 'r'), false});
  // Stored, so that the package is as large as its name says; one case deflates it.
  const bool comprimir = ANome == "1MB-comprimido";
  o.Entradas.push_back({"Caixa.exe", ExecutavelDeTeste(KMaquinaX64, tamanho), comprimir});
  o.Entradas.push_back({"Leia-me.txt", TBytes(2000, 'l'), true});
  if (ANome == "50MB-ignora-intervalo") caminho = "/ignora-intervalo/50MB.zip";
  TCaso c{MontarPacote(o), caminho};
  Servidor().Publicar(ANome == "50MB-ignora-intervalo" ? "50MB.zip" : ANome + ".zip", c.Pacote.Bytes);
  return casos.emplace(ANome, std::move(c)).first->second;
}

void Sonda(benchmark::State& AEstado, const std::string& ANome) {
  const TCaso& caso = Caso(ANome);
  const std::string url = Servidor().Url(caso.Caminho);
  TContadoresHttp soma;
  bool x64 = true;
  for (auto _ : AEstado) {
    TClienteHttp cliente(url);
    const TBytes cabecalho = TZipRemoto::CabecalhoDoExe(cliente, url, {"Caixa.exe"});
    x64 = x64 && TPlataformaAtualizacao::PlataformaDoCabecalho(cabecalho) == TPlataforma::plX64;
    const TContadoresHttp c = cliente.Contadores();
    soma.Requisicoes += c.Requisicoes;
    soma.Conexoes += c.Conexoes;
    soma.Bytes += c.Bytes;
  }
  const double n = double(AEstado.iterations());
  const double limite = 65557.0 + double(caso.Pacote.TamanhoDiretorio) + 131072.0;
  AEstado.counters["pacote_bytes"] = double(caso.Pacote.Bytes.size());
  AEstado.counters["diretorio_bytes"] = double(caso.Pacote.TamanhoDiretorio);
  AEstado.counters["requisicoes"] = double(soma.Requisicoes) / n;
  AEstado.counters["conexoes"] = double(soma.Conexoes) / n;
  AEstado.counters["bytes"] = double(soma.Bytes) / n;
  AEstado.counters["limite_bytes"] = limite;
  AEstado.counters["bytes/limite"] = double(soma.Bytes) / n / limite;
  AEstado.counters["bytes/pacote"] = double(soma.Bytes) / n / double(caso.Pacote.Bytes.size());
  AEstado.counters["achou_x64"] = x64 ? 1 : 0;
}

}  // namespace

BENCHMARK_CAPTURE(Sonda, 1MB, std::string("1MB"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sonda, 1MB_comprimido, std::string("1MB-comprimido"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sonda, 50MB, std::string("50MB"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sonda, 1MB_comentario_longo, std::string("1MB-comentario-longo"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sonda, 1MB_2000_entradas, std::string("1MB-2000-entradas"))->Unit(benchmark::kMillisecond);
// A server that ignores ranges: the probe gives up on the tail, cut 1024 bytes (plus one
// receive block) after the expected length instead of taking the 50 MB.
BENCHMARK_CAPTURE(Sonda, 50MB_servidor_ignora_intervalo, std::string("50MB-ignora-intervalo"))
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

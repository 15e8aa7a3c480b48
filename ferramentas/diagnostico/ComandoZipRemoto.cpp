#include <cstdio>
#include <exception>
#include <memory>

#include "Comandos.h"
#include "atualizacao/uPlataformaAtualizacao.h"
#include "atualizacao/uZipRemoto.h"

// zip-remoto URL NOME...: probes the remote package for the executable with one of the
// accepted names, as the update check does, and shows what the probe cost.
int ComandoZipRemoto(const std::vector<std::string>& AArgs) {
  if (AArgs.size() < 2) {
    std::fputs("uso: orbanta-diagnostico zip-remoto URL NOME...\n", stderr);
    return 2;
  }
  const std::string& url = AArgs[0];
  const std::vector<std::string> nomes(AArgs.begin() + 1, AArgs.end());

  TPlataforma plataforma = TPlataforma::plDesconhecida;
  TContadoresHttp contadores;
  std::unique_ptr<TClienteHttp> cliente;
  try {
    cliente = std::make_unique<TClienteHttp>(url);
    plataforma = TPlataformaAtualizacao::PlataformaDoCabecalho(TZipRemoto::CabecalhoDoExe(*cliente, url, nomes));
  } catch (const std::exception& e) {
    // Any failure of the probe means an unknown platform, as in the update check; the
    // reason goes to stderr for whoever runs the tool.
    std::fprintf(stderr, "orbanta-diagnostico: %s\n", e.what());
  }
  if (cliente) contadores = cliente->Contadores();

  std::printf("Plataforma: %s\n", TPlataformaAtualizacao::Descricao(plataforma).c_str());
  std::printf("Requisicoes: %lld\n", static_cast<long long>(contadores.Requisicoes));
  std::printf("Conexoes: %lld\n", static_cast<long long>(contadores.Conexoes));
  std::printf("Bytes: %lld\n", static_cast<long long>(contadores.Bytes));
  return 0;
}

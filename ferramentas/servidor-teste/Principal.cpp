// orbanta-servidor-teste: serves a folder on 127.0.0.1 with the test server's behaviours
// (byte ranges, and the misbehaving prefixes listed in ServidorTeste.h) until interrupted.
//   orbanta-servidor-teste PASTA [--porta N] [--por-conexao N] [--atraso MS]
#include <csignal>
#include <cstdio>
#include <string>

#include "ServidorTeste.h"

namespace {

int Uso() {
  std::fputs("uso: orbanta-servidor-teste PASTA [--porta N] [--por-conexao N] [--atraso MS]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Uso();
  TOpcoesServidorTeste opcoes;
  opcoes.Pasta = argv[1];
  try {
    for (int i = 2; i < argc; ++i) {
      const std::string a = argv[i];
      if (i + 1 >= argc) return Uso();
      const unsigned long v = std::stoul(argv[++i]);
      if (a == "--porta")
        opcoes.Porta = std::uint16_t(v);
      else if (a == "--por-conexao")
        opcoes.RequisicoesPorConexao = v;
      else if (a == "--atraso")
        opcoes.Atraso = std::chrono::milliseconds(v);
      else
        return Uso();
    }
  } catch (const std::exception&) {
    return Uso();
  }

  // The signals are taken by this thread alone: the server's threads inherit the mask.
  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGINT);
  sigaddset(&sinais, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

  auto servidor = TServidorTeste::Criar(opcoes);
  if (!servidor) {
    std::fprintf(stderr, "orbanta-servidor-teste: não foi possível servir %s\n", argv[1]);
    return 1;
  }
  std::printf("%s\n", servidor->Url("/").c_str());
  std::fflush(stdout);
  int sinal = 0;
  sigwait(&sinais, &sinal);
  servidor->Parar();
  return 0;
}

// orbanta-servico-versoes: the demo version service. Prints its base address on one line
// when it is ready and serves until SIGINT or SIGTERM. Credentials come from
// ORBANTA_VERSOES_USUARIO / ORBANTA_VERSOES_SENHA or the options (defaults otherwise) and
// are never printed.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ChavesAssinatura.h"
#include "ServicoVersoes.h"

namespace {

int Uso() {
  std::fputs(
      "uso: orbanta-servico-versoes --registros PASTA [--pacotes PASTA] [--porta N]\n"
      "       [--falha inacessivel|401|500|vazio|json-invalido]\n"
      "       [--usuario NOME] [--arquivo-senha ARQUIVO] [--limite-kibps N]\n"
      "       [--chave-privada ARQUIVO]   (assina os pacotes nos registros)\n"
      "credenciais: ORBANTA_VERSOES_USUARIO e ORBANTA_VERSOES_SENHA, ou as opções acima\n"
      "(a senha nunca vai na linha de comando, onde outros usuários a veriam)\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  TOpcoesServico opcoes;
  // Environment credentials are read first, so --usuario and --arquivo-senha, handled later,
  // override them.
  CredenciaisDoAmbiente(opcoes.Usuario, opcoes.Senha);
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Every option takes a value, so a lone last argument shows the usage message.
    if (i + 1 >= argc) return Uso();
    const std::string valor = argv[++i];
    if (a == "--registros") {
      opcoes.PastaRegistros = valor;
    } else if (a == "--pacotes") {
      opcoes.PastaPacotes = valor;
    } else if (a == "--porta") {
      // atoi yields 0 for text that is not a number.
      opcoes.Porta = std::atoi(valor.c_str());
    } else if (a == "--usuario") {
      opcoes.Usuario = valor;
    } else if (a == "--arquivo-senha") {
      std::ifstream f(valor);
      // Only the first line of the file becomes the password, without its line break.
      if (!f || !std::getline(f, opcoes.Senha)) {
        std::fprintf(stderr, "não foi possível ler o arquivo de senha\n");
        return 2;
      }
    } else if (a == "--limite-kibps") {
      opcoes.LimiteKiBps = std::atoi(valor.c_str());
    } else if (a == "--chave-privada") {
      const auto chave = LerChavePrivada(valor);
      if (!chave) {
        std::fprintf(stderr, "%s\n", chave.Erro().c_str());
        return 2;
      }
      opcoes.ChavePrivada = chave.Valor();
    } else if (a == "--falha") {
      if (!LerFalhaServico(valor, opcoes.Falha)) return Uso();
    } else {
      return Uso();
    }
  }
  // The records folder is the one required option.
  if (opcoes.PastaRegistros.empty()) return Uso();

  // Signals are taken by sigwait below, not by the server's threads.
  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGINT);
  sigaddset(&sinais, SIGTERM);
  // The signals are blocked before the service exists, so threads it starts inherit the mask and
  // the signals stay pending for sigwait.
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

  auto servico = TServicoVersoes::Criar(opcoes);
  if (!servico) {
    std::fprintf(stderr, "não foi possível abrir a porta %d em 127.0.0.1\n", opcoes.Porta);
    return 1;
  }
  servico->Iniciar();
  // The address is printed only after Iniciar and flushed at once, so a parent reading a pipe sees
  // the line instead of waiting on buffered output.
  std::printf("%s\n", servico->Base().c_str());
  std::fflush(stdout);
  int sinal = 0;
  // Waits for SIGINT or SIGTERM; either one stops the service, and the program exits with 0.
  sigwait(&sinais, &sinal);
  servico->Parar();
  return 0;
}

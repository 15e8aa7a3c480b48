/*
 * Entry point of orbanta-diagnostico. The first argument picks the command, and the remaining
 * arguments go to the matching Comando function, whose status becomes the exit status. With no
 * command, or an unknown one, it prints the usage and exits with 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "Comandos.h"

namespace {

int Uso() {
  std::fputs(
      "uso: orbanta-diagnostico versao ARQUIVO...\n"
      "     orbanta-diagnostico zip-remoto URL NOME...\n"
      "     orbanta-diagnostico proxy URL\n"
      "     orbanta-diagnostico galeria SAIDA.png\n"
      "     orbanta-diagnostico controles SAIDA.png [--escala F]\n"
      "     orbanta-diagnostico icones SAIDA.png\n"
      "     orbanta-diagnostico lista-cards [--itens N] [--grade] [--banco ARQUIVO.sqlite --tabela NOME] [--reordenar] "
      "[--censo]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Uso();
  const std::string comando = argv[1];
  // argv + 2 skips the program and the command name; with argc == 2 the range is empty and the
  // command gets no arguments.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (comando == "versao") return ComandoVersao(args);
  if (comando == "zip-remoto") return ComandoZipRemoto(args);
  if (comando == "proxy") return ComandoProxy(args);
  if (comando == "galeria") return ComandoGaleria(args);
  if (comando == "controles") return ComandoControles(args);
  if (comando == "icones") return ComandoIcones(args);
  if (comando == "lista-cards") return ComandoListaCards(args);
  return Uso();
}

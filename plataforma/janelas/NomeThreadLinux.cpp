/*
 * Each thread keeps its whole name in a thread_local copy, while the kernel gets only the first 15
 * bytes.
 */
#include <pthread.h>

#include "plataforma/janelas/NomeThread.h"

namespace {
thread_local std::string GNome;
}

void NomearThreadAtual(const std::string& ANome) {
  GNome = ANome;
  pthread_setname_np(pthread_self(), ANome.substr(0, 15).c_str());
}

std::string NomeDaThreadAtual() { return GNome; }

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Runs the built orbanta-diagnostico with the environment's proxy settings given.
std::string Proxy(const std::string& AAmbiente, const std::string& AUrl) {
  const std::string comando =
      "env -u http_proxy -u https_proxy -u HTTPS_PROXY -u all_proxy -u ALL_PROXY -u no_proxy "
      "-u NO_PROXY " +
      AAmbiente + " '" + ORBANTA_BUILD + "/orbanta-diagnostico' proxy '" + AUrl + "' 2>&1";
  std::string texto;
  FILE* p = ::popen(comando.c_str(), "r");
  if (!p) return "popen falhou";
  char bloco[256];
  while (std::size_t n = std::fread(bloco, 1, sizeof bloco, p)) texto.append(bloco, n);
  const int estado = ::pclose(p);
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) texto += "[saída " + std::to_string(estado) + "]";
  return texto;
}

struct TCaso {
  const char* Ambiente;
  const char* Url;
  const char* Esperado;
};

TEST(ComandoProxy, MostraOProxyDoAmbienteOuDireto) {
  const TCaso casos[] = {
      {"", "http://versoes.loja:8084/getversao", "direto\n"},
      {"http_proxy=http://proxy.loja:3128", "http://versoes.loja:8084/getversao", "proxy.loja:3128\n"},
      {"http_proxy=http://proxy.loja:3128", "https://pacotes.loja/a.zip", "direto\n"},
      {"https_proxy=http://u:senha@proxy.loja:3129/", "https://pacotes.loja/a.zip", "proxy.loja:3129\n"},
      {"http_proxy=proxy.loja:3128 no_proxy=.loja", "http://versoes.loja/a", "direto\n"},
      {"ALL_PROXY=socks5://s:1080", "http://versoes.loja/a", "socks5://s:1080\n"},
  };
  for (const auto& c : casos) EXPECT_EQ(Proxy(c.Ambiente, c.Url), c.Esperado) << c.Ambiente << " " << c.Url;
}

TEST(ComandoProxy, SemEnderecoMostraOUso) {
  const std::string semArgumento = "'" + std::string(ORBANTA_BUILD) + "/orbanta-diagnostico' proxy >/dev/null 2>&1";
  EXPECT_EQ(WEXITSTATUS(std::system(semArgumento.c_str())), 2);
}

}  // namespace

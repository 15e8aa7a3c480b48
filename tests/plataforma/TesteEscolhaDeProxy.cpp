/*
 * Checks how a proxy is chosen for a URL in three ways, each driven by a table of cases whose
 * inputs are printed on failure. The first way reads environment-style variables: the scheme's own
 * variable, then the general one, subject to an exceptions list. The second reads a Windows-style
 * proxy list, and the third decides whether a Windows-style bypass list exempts a host. An empty
 * result means the URL goes direct.
 */
#include <gtest/gtest.h>

#include <string>

#include "plataforma/EscolhaDeProxy.h"

namespace {

struct TCasoAmbiente {
  const char* Url;
  const char* Esperado;
};

TEST(EscolhaDeProxy, AmbientePorEsquemaComExcecoes) {
  TVariaveisDeProxy v;
  v.Http = "http://proxy.loja:3128";
  v.Https = "proxy.loja:3129";
  // The entries are split on commas with spaces trimmed. The cases show that a leading-dot entry
  // covers the bare name and names under it, that matching ignores case, and that an entry's port
  // is not compared.
  v.Excecoes = "localhost, .interno.loja,10.0.0.5:8080 ,servidor";
  const TCasoAmbiente casos[] = {
      {"http://versoes.vardeon.com.br:8084/getversao", "proxy.loja:3128"},
      {"https://pacotes.vardeon.com.br/a.zip", "proxy.loja:3129"},
      {"HTTP://USER:x@Pacotes.Vardeon.com.br/a.zip", "proxy.loja:3128"},
      {"http://localhost:8080/a", ""},
      {"http://LOCALHOST/a", ""},
      {"http://pdv.interno.loja/a", ""},
      {"http://interno.loja/a", ""},                      // ".name" is the name too
      {"http://outrointerno.loja/a", "proxy.loja:3128"},  // not under it
      {"http://10.0.0.5/a", ""},                          // an entry's port does not count
      {"http://servidor/a", ""},
      {"http://servidor.com/a", "proxy.loja:3128"},
      {"ftp://pacotes.vardeon.com.br/a", ""},  // not http(s): no proxy chosen here
      {"lixo", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(TEscolhaDeProxy::DoAmbiente(c.Url, v), c.Esperado) << c.Url;
}

TEST(EscolhaDeProxy, AmbienteSemProxyDoEsquemaUsaOGeralEAsteriscoDispensaTodos) {
  TVariaveisDeProxy v;
  v.Todos = "socks5://geral:1080";
  EXPECT_EQ(TEscolhaDeProxy::DoAmbiente("https://a.b/c", v), "socks5://geral:1080");
  v.Https = "h:1";
  EXPECT_EQ(TEscolhaDeProxy::DoAmbiente("https://a.b/c", v), "h:1");
  EXPECT_EQ(TEscolhaDeProxy::DoAmbiente("http://a.b/c", v), "socks5://geral:1080");
  v.Https = "http://usuario:senha@h:1/";
  EXPECT_EQ(TEscolhaDeProxy::DoAmbiente("https://a.b/c", v), "h:1");
  v.Excecoes = "*";
  EXPECT_EQ(TEscolhaDeProxy::DoAmbiente("https://a.b/c", v), "");
  // A bracketed IPv6 host in the URL is matched against the bare address "::1" in the exceptions.
  EXPECT_EQ(TEscolhaDeProxy::DoAmbiente("http://[::1]:80/c", TVariaveisDeProxy{"p:1", "", "", "::1"}), "");
}

struct TCasoLista {
  const char* Esquema;
  const char* Lista;
  const char* Esperado;
};

// A list entry without "scheme=" serves both http and https. Otherwise entries "scheme=host" are
// split on ";", may carry spaces, and have case-blind schemes. A scheme with no entry gets an
// empty result.
TEST(EscolhaDeProxy, ListaDoWindowsPorEsquema) {
  const TCasoLista casos[] = {
      {"http", "proxy:8080", "proxy:8080"},
      {"https", "proxy:8080", "proxy:8080"},
      {"http", "http=a:1;https=b:2", "a:1"},
      {"https", "HTTP=a:1; HTTPS=b:2", "b:2"},
      {"https", "http=a:1", ""},
      {"http", "ftp=f:21;socks=s:1080", ""},
      {"http", "", ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TEscolhaDeProxy::DaListaDoWindows(c.Esquema, c.Lista), c.Esperado) << c.Esquema << " " << c.Lista;
}

struct TCasoDispensa {
  const char* Host;
  const char* Lista;
  bool Dispensa;
};

// "<local>" matches only dotless names. "*" is a case-blind wildcard, and entries split on ";" or
// spaces. An entry's scheme and port are ignored. The last row pits a long host against many stars
// and a letter it lacks, and it must return false.
TEST(EscolhaDeProxy, ExcecoesDoWindows) {
  const TCasoDispensa casos[] = {
      {"servidor", "<local>", true},
      {"servidor.loja", "<local>", false},
      {"pdv.loja.com", "*.loja.com", true},
      {"loja.com", "*.loja.com", false},
      {"PDV.Loja.COM", "*.loja.com", true},
      {"192.168.0.10", "10.*;192.168.*", true},
      {"192.169.0.10", "10.*;192.168.*", false},
      {"pacotes.vardeon.com.br", "localhost pacotes.vardeon.com.br", true},
      {"pacotes.vardeon.com.br", "http://*.vardeon.com.br:80", true},
      {"pacotes.vardeon.com.br", "", false},
      {"a", ";;", false},
      {"pdv01.loja", "pdv*.loja", true},
      {"pdv01.loja", "*01*", true},
      {"pdv01.loja", "pdv*", true},
      {"pdv01.loja", "*x*", false},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*c", false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TEscolhaDeProxy::DispensadoPeloWindows(c.Host, c.Lista), c.Dispensa) << c.Host << " / " << c.Lista;
}

}  // namespace

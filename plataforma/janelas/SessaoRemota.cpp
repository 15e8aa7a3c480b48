// Telling a remote session from a local one by the display name and the environment.
#include <charconv>
#include <string>

#include "plataforma/janelas/Exibicao.h"

namespace {

// Variables that remote-desktop servers put in the environment of the sessions they start
// on an X server of their own: xrdp's session manager, and the VNC session scripts.
constexpr const char* kVariaveisDeAreaRemota[] = {"XRDP_SESSION", "VNCDESKTOP"};
// SSH puts these in the environment of every session it opens, forwarded X or not.
constexpr const char* kVariaveisDeSsh[] = {"SSH_CONNECTION", "SSH_CLIENT"};
// sshd offers forwarded displays from this number on (its X11DisplayOffset), leaving the
// ones below to real local servers.
constexpr int kPrimeiroDisplayDoSsh = 10;

bool AlgumaDefinida(const TLerVariavel& AVariavel, const auto& ANomes) {
  for (const char* nome : ANomes) {
    const auto v = AVariavel(nome);
    if (v && !v->empty()) return true;
  }
  return false;
}

struct TNomeDeDisplay {
  std::string_view Host;  // empty: the local socket
  int Numero = 0;
};

// "[protocol/][host]:number[.screen]". The host of an IPv6 address may come in brackets;
// DECnet's "host::number" leaves a colon at the end of the host, which stays remote anyway.
std::optional<TNomeDeDisplay> LerNomeDeDisplay(std::string_view ADisplay) {
  const auto doisPontos = ADisplay.rfind(':');
  if (doisPontos == std::string_view::npos) return std::nullopt;
  std::string_view host = ADisplay.substr(0, doisPontos);
  std::string_view resto = ADisplay.substr(doisPontos + 1);
  TNomeDeDisplay nome;
  const auto [fim, erro] = std::from_chars(resto.data(), resto.data() + resto.size(), nome.Numero);
  if (erro != std::errc() || fim == resto.data() || (fim != resto.data() + resto.size() && *fim != '.'))
    return std::nullopt;
  if (const auto barra = host.find('/'); barra != std::string_view::npos) {
    const std::string_view protocolo = host.substr(0, barra);
    host = host.substr(barra + 1);
    if (protocolo == "unix" || protocolo == "local") host = {};
  }
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host == "unix") host = {};
  nome.Host = host;
  return nome;
}

bool Loopback(std::string_view AHost) {
  return AHost == "localhost" || AHost == "::1" || AHost.starts_with("127.") || AHost.starts_with("::ffff:127.");
}

}  // namespace

bool SessaoRemotaEm(std::string_view ADisplay, const TLerVariavel& AVariavel) {
  if (AlgumaDefinida(AVariavel, kVariaveisDeAreaRemota)) return true;
  // A path names the server's socket on this machine (also "/tmp/.X11-unix/X0" and the
  // launchd sockets, whose names hold a colon).
  if (ADisplay.empty() || ADisplay.front() == '/') return false;
  const auto nome = LerNomeDeDisplay(ADisplay);
  if (!nome || nome->Host.empty()) return false;
  if (Loopback(nome->Host)) return nome->Numero >= kPrimeiroDisplayDoSsh && AlgumaDefinida(AVariavel, kVariaveisDeSsh);
  return true;
}

#pragma once
// What the desktop tells a program about how it is shown: whether the session reaches its
// screen over a network (a remote desktop, a forwarded X display) and whether the user turned
// animations off. The control library's theme asks these to decide whether animations run.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// One environment variable: its value, or nothing when it is not set (TAmbiente::Variavel).
using TLerVariavel = std::function<std::optional<std::string>(const std::string&)>;

// Whether a session with this display name and this environment shows its windows on another
// machine. A display with a host part is reached over the network, except the loopback one,
// which is remote only as the end of an SSH forwarding (display 10 and up, SSH's variables
// set). Remote-desktop servers that run a local X server (xrdp, the VNC session scripts) say
// so through a variable of their own. A display that cannot be parsed counts as local.
bool SessaoRemotaEm(std::string_view ADisplay, const TLerVariavel& AVariavel);

// The same question for this process.
bool SessaoRemota();

// The desktop's animation setting: on or off, nothing when no desktop publishes one or it
// cannot be read.
std::optional<bool> AnimacoesDoSistema();

#include "plataforma/janelas/JanelasDeProcesso.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "plataforma/janelas/ConexaoX11.h"

namespace {

// Whether the window belongs to the process on this machine. Both properties are the owner's
// word; a window from another host with the same process id is not ours to close.
bool DoProcesso(const TConexaoX11& AC, Window AW, TIdProcesso AId, const std::string& AMaquina) {
  const auto pid = AC.Propriedade32(AW, AC.Atomo("_NET_WM_PID"), XA_CARDINAL, 1);
  if (pid.empty() || long(pid[0]) != long(AId)) return false;
  XTextProperty maquina{};
  if (!XGetWMClientMachine(AC.D(), AW, &maquina)) return true;  // no host given: a local client
  const std::unique_ptr<unsigned char, int (*)(void*)> dono(maquina.value, XFree);
  return AMaquina.empty() || maquina.nitems == 0 ||
         std::string(reinterpret_cast<const char*>(maquina.value), maquina.nitems) == AMaquina;
}

// The root's children and, under a reparenting window manager that keeps no client list,
// the children of its frames: the client windows sit one level down.
std::vector<Window> Candidatas(const TConexaoX11& AC) {
  const auto lista = AC.Propriedade32(AC.Raiz(), AC.Atomo("_NET_CLIENT_LIST"), XA_WINDOW, 65536);
  std::vector<Window> v(lista.begin(), lista.end());
  auto filhos = [&](Window APai) {
    Window raiz, acima;
    Window* bruto = nullptr;
    unsigned int n = 0;
    std::vector<Window> r;
    if (XQueryTree(AC.D(), APai, &raiz, &acima, &bruto, &n) && bruto) r.assign(bruto, bruto + n);
    if (bruto) XFree(bruto);
    return r;
  };
  for (Window w : filhos(AC.Raiz())) {
    v.push_back(w);
    for (Window f : filhos(w)) v.push_back(f);
  }
  return v;
}

std::string NomeDaMaquina() {
  char nome[256] = {};
  return gethostname(nome, sizeof nome - 1) == 0 ? std::string(nome) : std::string();
}

std::vector<unsigned long> JanelasDoProcesso(const TConexaoX11& AC, TIdProcesso AId) {
  const std::string maquina = NomeDaMaquina();
  std::vector<unsigned long> r;
  for (Window w : Candidatas(AC))
    if (DoProcesso(AC, w, AId, maquina) && std::find(r.begin(), r.end(), w) == r.end()) r.push_back(w);
  return r;
}

bool AceitaFechar(const TConexaoX11& AC, Window AW) {
  Atom* bruto = nullptr;
  int n = 0;
  if (!XGetWMProtocols(AC.D(), AW, &bruto, &n) || !bruto) return false;
  const std::unique_ptr<Atom, int (*)(void*)> protocolos(bruto, XFree);
  const Atom fechar = AC.Atomo("WM_DELETE_WINDOW");
  return std::find(bruto, bruto + n, fechar) != bruto + n;
}

}  // namespace

std::vector<unsigned long> JanelasDoProcesso(TIdProcesso AId) {
  const auto c = TConexaoX11::Abrir();
  if (!c) return {};
  return JanelasDoProcesso(*c, AId);
}

int PedirFechamentoDasJanelas(TIdProcesso AId) {
  const auto c = TConexaoX11::Abrir();
  if (!c) return 0;
  int pedidas = 0;
  for (Window w : JanelasDoProcesso(*c, AId)) {
    if (!AceitaFechar(*c, w)) continue;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = c->Atomo("WM_PROTOCOLS");
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(c->Atomo("WM_DELETE_WINDOW"));
    e.xclient.data.l[1] = CurrentTime;
    if (XSendEvent(c->D(), w, False, NoEventMask, &e)) ++pedidas;
  }
  XSync(c->D(), False);
  return pedidas;
}

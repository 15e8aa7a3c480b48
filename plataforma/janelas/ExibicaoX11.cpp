// The session and the desktop's animation setting as an X11 desktop tells them: the DISPLAY
// variable, and the XSETTINGS manager of the screen when one runs.
#include <X11/Xlib.h>

#include <string>

#include "plataforma/Ambiente.h"
#include "plataforma/janelas/ConexaoX11.h"
#include "plataforma/janelas/Exibicao.h"
#include "plataforma/janelas/XSettings.h"

namespace {

// Settings properties hold a few kilobytes; a longer one is not read.
constexpr long kMaximoXSettings = 1 << 20;

// The settings the screen's manager publishes; nothing when none runs or they are unreadable.
std::optional<std::vector<TConfiguracaoX>> ConfiguracoesDoGerenciador(const TConexaoX11& AConexao) {
  Display* d = AConexao.D();
  const std::string selecao = "_XSETTINGS_S" + std::to_string(DefaultScreen(d));
  const Window dono = XGetSelectionOwner(d, AConexao.Atomo(selecao.c_str()));
  if (dono == None) return std::nullopt;
  // The manager may leave between the two requests: the property read then finds no window.
  const Atom propriedade = AConexao.Atomo("_XSETTINGS_SETTINGS");
  const auto bytes = AConexao.Propriedade8(dono, propriedade, propriedade, kMaximoXSettings);
  if (!bytes) return std::nullopt;
  auto configuracoes = LerXSettings(bytes->data(), bytes->size());
  if (!configuracoes) return std::nullopt;
  return std::move(configuracoes.Valor());
}

}  // namespace

bool SessaoRemota() { return SessaoRemotaEm(TAmbiente::Variavel("DISPLAY").value_or(""), TAmbiente::Variavel); }

std::optional<bool> AnimacoesDoSistema() {
  const auto conexao = TConexaoX11::DaInterface();
  if (!conexao) return std::nullopt;
  const auto configuracoes = ConfiguracoesDoGerenciador(*conexao);
  if (!configuracoes) return std::nullopt;
  const auto ligadas = InteiroXSettings(*configuracoes, "Gtk/EnableAnimations");
  if (!ligadas) return std::nullopt;
  return *ligadas != 0;
}

#pragma once
#include <cstdint>

#include "plataforma/janelas/Geometria.h"

// Messages of the window system: a target handle, an id and two parameters. The ids of the
// common messages keep the values the Windows design used, so tables that name messages by
// number (the message census) read the same on every platform.

// Handle of a message target. Handles are never reused, so a stale handle simply finds no
// target. 0 is "no target".
using TAlca = std::uint64_t;

struct TMensagem {
  std::uint32_t Id = 0;
  std::intptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Resultado = 0;
};

enum : std::uint32_t {
  mgNula = 0x0000,
  mgDestruir = 0x0002,
  mgTamanho = 0x0005,
  mgFocoRecebido = 0x0007,
  mgFocoPerdido = 0x0008,
  mgPintar = 0x000F,  // WParam: a TCanvas* to paint into, or 0 for the window's own paint cycle
  mgFechar = 0x0010,
  mgSair = 0x0012,
  mgApagarFundo = 0x0014,
  mgCancelarModo = 0x001F,
  mgTesteAcerto = 0x0084,  // LParam: point in screen coordinates; answers a ht* value
  mgTeclaBaixo = 0x0100,   // WParam: key code (vk*)
  mgTeclaCima = 0x0101,
  mgCaractere = 0x0102,  // WParam: Unicode code point
  mgComandoSistema = 0x0112,
  mgTemporizador = 0x0113,  // WParam: timer id
  mgMouseMove = 0x0200,     // WParam: mk* flags; LParam: EmpacotarPonto(client point)
  mgBotaoEsqBaixo = 0x0201,
  mgBotaoEsqCima = 0x0202,
  mgBotaoEsqDuplo = 0x0203,
  mgBotaoDirBaixo = 0x0204,
  mgBotaoDirCima = 0x0205,
  mgBotaoDirDuplo = 0x0206,
  mgBotaoMeioBaixo = 0x0207,
  mgBotaoMeioCima = 0x0208,
  mgBotaoMeioDuplo = 0x0209,
  mgRoda = 0x020A,  // WParam: (delta << 16) | mk* flags; LParam: EmpacotarPonto(screen point)
  mgCapturaMudou = 0x0215,
  // WParam: a const std::vector<std::string>* of files dropped from the desktop, or 0 to ask
  // whether files would be taken; answer 1 to take them (the form asks the control under the
  // pointer first, then its parents).
  mgArquivosSoltos = 0x0233,
  mgMouseSaiu = 0x02A3,
  mgUsuario = 0x0400,  // first id free for a class's private messages
  mgAplicacao = 0x8000,
  mgExecutarTarefa = 0x8FFF,  // what hooks see of a task queued with Enfileirar or Sincronizar
  // Notifications of the control tree (the component framework's own range).
  mgHabilitadoMudou = 0xB003,
  // WParam: key (vk*); LParam: shift. A navigation key the focused control left unused, offered
  // to its ancestors (nearest first) before the form moves the focus; answer 1 to take it.
  mgTeclaDialogo = 0xB005,
  mgCorMudou = 0xB004,
  mgFonteMudou = 0xB006,
  mgCorPaiMudou = 0xB007,
  mgFontePaiMudou = 0xB008,
  mgVisivelMudou = 0xB00A,
  // Whether the control shows may have changed: it or an ancestor was shown or hidden, or it
  // moved to another parent. Sent to the control and to everything under it.
  mgMostrandoMudou = 0xB01C,
  mgMouseEntrouControle = 0xB013,
  mgMouseSaiuControle = 0xB014,
  mgControleInserido = 0xB040,  // WParam: the TControle* inserted (sent to the new parent)
  mgControleRemovido = 0xB041,
};

// Answers to mgTesteAcerto.
enum : std::intptr_t {
  htTransparente = -1,
  htNada = 0,
  htCliente = 1,
  htTitulo = 2,
  htEsquerda = 10,
  htDireita = 11,
  htTopo = 12,
  htTopoEsquerda = 13,
  htTopoDireita = 14,
  htBase = 15,
  htBaseEsquerda = 16,
  htBaseDireita = 17,
};

// Key and button state carried by mouse messages.
enum : std::uint32_t {
  mkEsquerdo = 0x0001,
  mkDireito = 0x0002,
  mkShift = 0x0004,
  mkControle = 0x0008,
  mkMeio = 0x0010,
};

// Key codes (the values of the Windows virtual keys, so key tables carry over).
enum : std::uint32_t {
  vkRetrocesso = 0x08,
  vkTab = 0x09,
  vkEnter = 0x0D,
  vkShift = 0x10,
  vkControle = 0x11,
  vkAlt = 0x12,
  vkEscape = 0x1B,
  vkEspaco = 0x20,
  vkPaginaAcima = 0x21,
  vkPaginaAbaixo = 0x22,
  vkFim = 0x23,
  vkInicio = 0x24,
  vkEsquerda = 0x25,
  vkAcima = 0x26,
  vkDireita = 0x27,
  vkAbaixo = 0x28,
  vkDelete = 0x2E,
  vkF4 = 0x73,
};

// Commands of mgComandoSistema.
enum : std::uint32_t {
  scMinimizar = 0xF020,
  scMaximizar = 0xF030,
  scMover = 0xF010,
  scFechar = 0xF060,
  scRestaurar = 0xF120,
};

inline std::intptr_t EmpacotarPonto(TPonto p) {
  return std::intptr_t((std::uint32_t(std::uint16_t(std::int16_t(p.X)))) |
                       (std::uint32_t(std::uint16_t(std::int16_t(p.Y))) << 16));
}
inline TPonto PontoDe(std::intptr_t lParam) {
  return {std::int16_t(std::uint16_t(lParam & 0xFFFF)), std::int16_t(std::uint16_t((lParam >> 16) & 0xFFFF))};
}
inline int DeltaDaRoda(std::intptr_t wParam) { return std::int16_t(std::uint16_t((wParam >> 16) & 0xFFFF)); }

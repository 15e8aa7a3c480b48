#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "plataforma/janelas/Geometria.h"

// Messages: a target handle, an id and two parameters. This header is the one registry of
// message ids, those of the window system and the private ones the controls send each other,
// so that no number can mean two messages; and the one place that says how a message's
// parameters are packed (the typed accessors at the end). The ids of the common messages keep
// the values the Windows design used, so tables that name messages by number (the message
// census) read the same on every platform.

class TCanvas;
class TControle;

// Handle of a message target. Handles are never reused, so a stale handle simply finds no
// target. 0 is "no target".
using TAlca = std::uint64_t;

struct TMensagem {
  std::uint32_t Id = 0;
  std::intptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Resultado = 0;
};

// The ids of the window system are named mg…; the private ones CM_ and the message's name in
// capitals. A new id goes into this enum and into the check below it, which refuses any
// number used twice.
enum TIdMensagem : std::uint32_t {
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
  // The display changed under the form: the screen's size (a monitor or resolution change) or
  // its dots per inch. Sent to every form.
  mgExibicaoMudou = 0x007E,
  mgTesteAcerto = 0x0084,  // LParam: point in screen coordinates; answers a ht* value
  // Answers dlgc* flags: the kind of input the control takes.
  mgCodigoDialogo = 0x0087,
  mgTeclaBaixo = 0x0100,  // WParam: key code (vk*)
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
  // Kept free because the census names it as the loop's deferred window destruction; windows
  // here are destroyed at once, so nothing posts it.
  mgDestruirJanelaAdiada = 0x8FFE,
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
  mgControleRemovido = 0xB041,  // WParam: the TControle* removed (sent to the old parent)

  // ---- Private messages of the control library ---------------------------------------------
  // Deferred work a control posts to its own window, at most once until handled (TPostagemUnica).
  CM_AJUSTARPAINEL = 0x0499,         // a panel fits its form again once the form realigns
  CM_IMAGENSPENDENTES = 0xB384,      // the card list asks for the thumbnails its paint missed
  CM_MOSTRARPAINEL = 0xB385,         // the card list shows its template card later
  CM_AVISOCORRENTE = 0xB386,         // the card list tells that the current card changed
  CM_CANCELARLEVANTAMENTO = 0xB398,  // the reorderable area ends a lift on Escape
  // The window-factor protocol: the factor travels as an integer in thousandths.
  CM_DEFINIRFATOR = 0x0BF1,     // WParam: factor × 1000 (TMgDefinirFator); answers 1
  CM_OBTERFATOR = 0x0BF2,       // answers factor × 1000 (TMgObterFator)
  CM_POSICIONAFILHOS = 0x0BF3,  // answers 1: a container that positions its own children
  CM_LIMITESMUDARAM = 0x0BF4,   // WParam: the TControle* that resized itself (TMgLimitesMudaram)
};

// The check of the registry, run by the compiler: two ids of one value are duplicate case labels,
// which the language refuses, and an id of the enum missing here is a -Wswitch warning that is
// made an error for this function, whatever the build's warning flags. The compiler matches a
// switch to its enum by value, so an id that repeats a listed value passes unlisted: the
// suite's registry test reads the values from this file as well.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
constexpr bool EhMensagemPrivada(TIdMensagem AId) {
  switch (AId) {
    case mgNula:
    case mgDestruir:
    case mgTamanho:
    case mgFocoRecebido:
    case mgFocoPerdido:
    case mgPintar:
    case mgFechar:
    case mgSair:
    case mgApagarFundo:
    case mgCancelarModo:
    case mgExibicaoMudou:
    case mgTesteAcerto:
    case mgCodigoDialogo:
    case mgTeclaBaixo:
    case mgTeclaCima:
    case mgCaractere:
    case mgComandoSistema:
    case mgTemporizador:
    case mgMouseMove:
    case mgBotaoEsqBaixo:
    case mgBotaoEsqCima:
    case mgBotaoEsqDuplo:
    case mgBotaoDirBaixo:
    case mgBotaoDirCima:
    case mgBotaoDirDuplo:
    case mgBotaoMeioBaixo:
    case mgBotaoMeioCima:
    case mgBotaoMeioDuplo:
    case mgRoda:
    case mgCapturaMudou:
    case mgArquivosSoltos:
    case mgMouseSaiu:
    case mgUsuario:
    case mgAplicacao:
    case mgDestruirJanelaAdiada:
    case mgExecutarTarefa:
    case mgHabilitadoMudou:
    case mgTeclaDialogo:
    case mgCorMudou:
    case mgFonteMudou:
    case mgCorPaiMudou:
    case mgFontePaiMudou:
    case mgVisivelMudou:
    case mgMostrandoMudou:
    case mgMouseEntrouControle:
    case mgMouseSaiuControle:
    case mgControleInserido:
    case mgControleRemovido:
      return false;
    case CM_AJUSTARPAINEL:
    case CM_IMAGENSPENDENTES:
    case CM_MOSTRARPAINEL:
    case CM_AVISOCORRENTE:
    case CM_CANCELARLEVANTAMENTO:
    case CM_DEFINIRFATOR:
    case CM_OBTERFATOR:
    case CM_POSICIONAFILHOS:
    case CM_LIMITESMUDARAM:
      return true;
  }
  return false;
}
#pragma GCC diagnostic pop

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

// Answers to mgCodigoDialogo (flags).
enum : std::intptr_t {
  dlgcCaixaDeTexto = 0x0008,  // edits text: typed characters are its content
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

inline std::intptr_t EmpacotarPonto(TPonto AP) {
  return std::intptr_t((std::uint32_t(std::uint16_t(std::int16_t(AP.X)))) |
                       (std::uint32_t(std::uint16_t(std::int16_t(AP.Y))) << 16));
}
inline TPonto PontoDe(std::intptr_t ALParam) {
  return {std::int16_t(std::uint16_t(ALParam & 0xFFFF)), std::int16_t(std::uint16_t((ALParam >> 16) & 0xFFFF))};
}
inline int DeltaDaRoda(std::intptr_t AWParam) { return std::int16_t(std::uint16_t((AWParam >> 16) & 0xFFFF)); }

// ============================================================================================
// Typed parameters
// ============================================================================================
// A message that carries a value says here how it is packed: the sender builds it with Montar,
// the handler reads it through the accessor, and no use casts WParam itself.

namespace mensagens_detalhe {
template <class T>
std::intptr_t Empacotar(T* AP) {
  return reinterpret_cast<std::intptr_t>(AP);
}
template <class T>
T* Desempacotar(std::intptr_t AP) {
  return reinterpret_cast<T*>(AP);
}
}  // namespace mensagens_detalhe

// The factor of the window-factor protocol as the integer it travels as.
inline std::intptr_t MilesimosDoFator(double AFator) { return std::intptr_t(std::lround(AFator * 1000)); }
inline double FatorDosMilesimos(std::intptr_t AMilesimos) { return double(AMilesimos) / 1000.0; }

// mgPintar: the canvas to paint into, or none for the window's own paint cycle.
struct TMgPintar {
  static TMensagem Montar(TCanvas* AC) { return {mgPintar, mensagens_detalhe::Empacotar(AC)}; }
  static TCanvas* Canvas(const TMensagem& AM) { return mensagens_detalhe::Desempacotar<TCanvas>(AM.WParam); }
};

// mgApagarFundo: the canvas to erase on; answered 1 when the background was taken care of.
struct TMgApagarFundo {
  static TMensagem Montar(TCanvas* AC) { return {mgApagarFundo, mensagens_detalhe::Empacotar(AC)}; }
  static TCanvas* Canvas(const TMensagem& AM) { return mensagens_detalhe::Desempacotar<TCanvas>(AM.WParam); }
};

// mgControleInserido, mgControleRemovido: the child the parent gained or lost.
struct TMgControleInserido {
  static TMensagem Montar(TControle* AC) { return {mgControleInserido, mensagens_detalhe::Empacotar(AC)}; }
  static TControle* Controle(const TMensagem& AM) { return mensagens_detalhe::Desempacotar<TControle>(AM.WParam); }
};
struct TMgControleRemovido {
  static TMensagem Montar(TControle* AC) { return {mgControleRemovido, mensagens_detalhe::Empacotar(AC)}; }
  static TControle* Controle(const TMensagem& AM) { return mensagens_detalhe::Desempacotar<TControle>(AM.WParam); }
};

// mgArquivosSoltos: the files dropped, or none when the form only asks whether they would be
// taken.
struct TMgArquivosSoltos {
  static TMensagem Montar(const std::vector<std::string>* AArquivos) {
    return {mgArquivosSoltos, mensagens_detalhe::Empacotar(AArquivos)};
  }
  static const std::vector<std::string>* Arquivos(const TMensagem& AM) {
    return mensagens_detalhe::Desempacotar<const std::vector<std::string>>(AM.WParam);
  }
};

// CM_DEFINIRFATOR: the new factor; zero leaves the factor as it was.
struct TMgDefinirFator {
  static TMensagem Montar(std::intptr_t AMilesimos) { return {CM_DEFINIRFATOR, AMilesimos}; }
  static TMensagem DoFator(double AFator) { return Montar(MilesimosDoFator(AFator)); }
  static std::intptr_t Milesimos(const TMensagem& AM) { return AM.WParam; }
  static double Fator(const TMensagem& AM) { return FatorDosMilesimos(AM.WParam); }
};

// CM_OBTERFATOR: asks for the factor; 0 (nobody answered) means none is known.
struct TMgObterFator {
  static TMensagem Montar() { return {CM_OBTERFATOR}; }
  static void Responder(TMensagem& AM, double AFator) { AM.Resultado = MilesimosDoFator(AFator); }
  static double Fator(std::intptr_t AResposta) { return FatorDosMilesimos(AResposta); }
};

// CM_POSICIONAFILHOS: asks whether a container positions its own children.
struct TMgPosicionaFilhos {
  static TMensagem Montar() { return {CM_POSICIONAFILHOS}; }
  static void Responder(TMensagem& AM, bool APosiciona) { AM.Resultado = APosiciona ? 1 : 0; }
  static bool Posiciona(std::intptr_t AResposta) { return AResposta == 1; }
};

// mgCodigoDialogo: asks a control what input it takes; a text box answers dlgcCaixaDeTexto.
struct TMgCodigoDialogo {
  static TMensagem Montar() { return {mgCodigoDialogo}; }
  static void ResponderCaixaDeTexto(TMensagem& AM) { AM.Resultado |= dlgcCaixaDeTexto; }
  static bool CaixaDeTexto(std::intptr_t AResposta) { return (AResposta & dlgcCaixaDeTexto) != 0; }
};

// CM_LIMITESMUDARAM: the control that has just resized itself.
struct TMgLimitesMudaram {
  static TMensagem Montar(TControle* AC) { return {CM_LIMITESMUDARAM, mensagens_detalhe::Empacotar(AC)}; }
  static TControle* Controle(const TMensagem& AM) { return mensagens_detalhe::Desempacotar<TControle>(AM.WParam); }
};

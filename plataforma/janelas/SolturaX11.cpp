/*
 * Receives files dragged onto one X window over XDND and hands them to the TDestino callbacks.
 * Tratar routes the events. Enter records the source and whether it offers text/uri-list. Each
 * Position asks Aceita at the pointer and answers with Status. Drop requests the selection, and
 * the SelectionNotify that follows is parsed, given to Soltar, and closed with Finished. Esquecer
 * clears the state of one drag so that the next starts clean.
 */
#include "plataforma/janelas/SolturaX11.h"

#include <X11/Xatom.h>

#include <memory>

#include "plataforma/janelas/ListaDeUris.h"

namespace {
// The protocol version announced; sources speaking 3 to 5 are understood.
constexpr long kVersaoXdnd = 5;
constexpr int kVersaoMinima = 3;
// A list of dropped files is small; anything larger than this is not read.
constexpr long kMaximoPalavras = (4 << 20) / 4;
}  // namespace

// Interns the atoms once and marks the window XdndAware with version 5, the property sources check
// before they send Enter.
TSolturaX11::TSolturaX11(const TConexaoX11& AConexao, Window AJanela, TDestino ADestino)
    : FC(AConexao), FJanela(AJanela), FDestino(std::move(ADestino)) {
  FXdndEnter = FC.Atomo("XdndEnter");
  FXdndPosition = FC.Atomo("XdndPosition");
  FXdndStatus = FC.Atomo("XdndStatus");
  FXdndLeave = FC.Atomo("XdndLeave");
  FXdndDrop = FC.Atomo("XdndDrop");
  FXdndFinished = FC.Atomo("XdndFinished");
  FXdndSelection = FC.Atomo("XdndSelection");
  FXdndTypeList = FC.Atomo("XdndTypeList");
  FAcaoCopiar = FC.Atomo("XdndActionCopy");
  FUriList = FC.Atomo("text/uri-list");
  FPropriedade = FC.Atomo("ORBANTA_SOLTURA");
  const long versao = kVersaoXdnd;
  XChangeProperty(FC.D(), FJanela, FC.Atomo("XdndAware"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&versao), 1);
}

bool TSolturaX11::Tratar(const XEvent& AE) {
  if (AE.type == SelectionNotify) {
    // Only the reply to the conversion Soltou requested is consumed. Any other SelectionNotify is
    // left to the caller.
    if (AE.xselection.selection != FXdndSelection || !FEsperandoDados) return false;
    DadosChegaram(AE.xselection);
    return true;
  }
  if (AE.type != ClientMessage || AE.xclient.format != 32) return false;
  const XClientMessageEvent& m = AE.xclient;
  if (m.message_type == FXdndEnter)
    Entrou(m);
  else if (m.message_type == FXdndPosition)
    Moveu(m);
  else if (m.message_type == FXdndDrop)
    Soltou(m);
  else if (m.message_type == FXdndLeave) {
    if (Window(m.data.l[0]) == FFonte) Esquecer();
  } else {
    return false;
  }
  return true;
}

void TSolturaX11::Esquecer() {
  FFonte = 0;
  FVersao = 0;
  FTemArquivos = false;
  FAceito = false;
  FEsperandoDados = false;
}

// The source names up to three types in the message, or all of them in a property of its
// window when there are more.
void TSolturaX11::Entrou(const XClientMessageEvent& AM) {
  Esquecer();
  // The version is the top byte of data.l[1]. A source below version 3 is ignored, and because
  // FFonte stays 0, its later messages are dropped too.
  const int versao = int((unsigned long)AM.data.l[1] >> 24);
  if (versao < kVersaoMinima) return;
  FFonte = Window(AM.data.l[0]);
  FVersao = versao;
  std::vector<unsigned long> tipos;
  // Bit 0 set means the source offers more than three types, so they are read from its
  // XdndTypeList property instead.
  if (AM.data.l[1] & 1)
    tipos = FC.Propriedade32(FFonte, FXdndTypeList, XA_ATOM, 64);
  else
    for (int i = 2; i <= 4; ++i) tipos.push_back((unsigned long)AM.data.l[i]);
  for (unsigned long t : tipos) FTemArquivos |= Atom(t) == FUriList;
}

void TSolturaX11::Moveu(const XClientMessageEvent& AM) {
  if (Window(AM.data.l[0]) != FFonte || FFonte == 0) return;
  // The root-window point is packed with x in the high 16 bits: 0x00C80064 is x 200, y 100. It is
  // then translated to this window.
  const int xTela = int((unsigned long)AM.data.l[2] >> 16), yTela = int(AM.data.l[2] & 0xFFFF);
  int x = 0, y = 0;
  Window filho;
  XTranslateCoordinates(FC.D(), FC.Raiz(), FJanela, xTela, yTela, &x, &y, &filho);
  FPonto = {x, y};
  FAceito = FTemArquivos && FDestino.Aceita && FDestino.Aceita(FPonto);
  // Bit 1: every move is wanted, because whether files are taken depends on the control
  // under the pointer.
  Responder(FXdndStatus, (FAceito ? 1 : 0) | 2, 0, 0, FAceito ? long(FAcaoCopiar) : 0);
}

void TSolturaX11::Soltou(const XClientMessageEvent& AM) {
  if (Window(AM.data.l[0]) != FFonte || FFonte == 0) return;
  // A drop that was not accepted at the last position is finished at once as refused, without
  // reading any data.
  if (!FAceito) {
    Terminar(false);
    return;
  }
  FEsperandoDados = true;
  // Uses the drop's timestamp. The answer arrives as a SelectionNotify, which Tratar passes to
  // DadosChegaram.
  XConvertSelection(FC.D(), FXdndSelection, FUriList, FPropriedade, FJanela, Time(AM.data.l[2]));
  XFlush(FC.D());
}

void TSolturaX11::DadosChegaram(const XSelectionEvent& AS) {
  FEsperandoDados = false;
  bool tomado = false;
  if (AS.property != 0) {
    Atom tipo = 0;
    int formato = 0;
    unsigned long n = 0, resto = 0;
    unsigned char* bruto = nullptr;
    // True deletes the property as it is read. The length is in 32-bit units, so at most 4 MiB is
    // fetched.
    const int r = XGetWindowProperty(FC.D(), FJanela, AS.property, 0, kMaximoPalavras, True, AnyPropertyType, &tipo,
                                     &formato, &n, &resto, &bruto);
    const std::unique_ptr<unsigned char, int (*)(void*)> dados(bruto, XFree);
    // An incremental transfer (or a truncated one) is far beyond any list of files: refused.
    if (r == Success && dados && formato == 8 && resto == 0 && tipo != FC.Atomo("INCR")) {
      const auto arquivos = ArquivosDaListaDeUris(std::string_view(reinterpret_cast<const char*>(dados.get()), n));
      // Finished reports success only when the list held at least one local file and Soltar took
      // it.
      tomado = !arquivos.empty() && FDestino.Soltar && FDestino.Soltar(FPonto, arquivos);
    }
  }
  Terminar(tomado);
}

void TSolturaX11::Terminar(bool AAceito) {
  Responder(FXdndFinished, AAceito ? 1 : 0, AAceito ? long(FAcaoCopiar) : 0, 0, 0);
  Esquecer();
}

void TSolturaX11::Responder(Atom ATipo, long AL1, long AL2, long AL3, long AL4) {
  if (FFonte == 0) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.display = FC.D();
  e.xclient.window = FFonte;
  e.xclient.message_type = ATipo;
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(FJanela);
  e.xclient.data.l[1] = AL1;
  e.xclient.data.l[2] = AL2;
  e.xclient.data.l[3] = AL3;
  e.xclient.data.l[4] = AL4;
  XSendEvent(FC.D(), FFonte, False, NoEventMask, &e);
  XFlush(FC.D());
}

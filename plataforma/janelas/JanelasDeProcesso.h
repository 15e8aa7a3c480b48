#pragma once
// Other programs' windows on the display, found by the process that owns them: what closing a
// program politely needs (the window manager's close request) before it is terminated.
#include <vector>

#include "plataforma/Processos.h"

// The top-level windows (X window ids) whose _NET_WM_PID names the process, on this machine's
// display; empty without a display or when the process shows none. A program run by Wine
// carries its own process id there, like a native one.
std::vector<unsigned long> JanelasDoProcesso(TIdProcesso AId);

// Sends the close request of the window manager's protocol (WM_DELETE_WINDOW) to each of the
// process's top-level windows that accepts it; the program decides what to do with it (Wine
// turns it into an ordinary close). The number of windows asked; 0 without a display.
int PedirFechamentoDasJanelas(TIdProcesso AId);

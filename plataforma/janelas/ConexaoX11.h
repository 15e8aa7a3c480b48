#pragma once
// Internal to the X11 implementation of the window system: one owned display connection.
#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TConexaoX11 {
public:
  // Opens a connection to $DISPLAY; none when there is no display. Xlib is put in its
  // thread-safe mode first, because the overlay painter talks to the server from its own
  // thread with its own connection.
  static std::unique_ptr<TConexaoX11> Abrir();
  ~TConexaoX11();
  TConexaoX11(const TConexaoX11&) = delete;
  TConexaoX11& operator=(const TConexaoX11&) = delete;

  Display* D() const { return FDisplay; }
  Window Raiz() const { return DefaultRootWindow(FDisplay); }
  Atom Atomo(const char* ANome) const { return XInternAtom(FDisplay, ANome, False); }
  // The 32-bit items (atoms, cardinals) of a window property of the given type, at most
  // AMaximo of them; empty when the window has no such property or is gone.
  std::vector<unsigned long> Propriedade32(Window AJanela, Atom APropriedade, Atom ATipo, long AMaximo) const;
  // The bytes of an 8-bit window property of the given type, whole; nothing when the window
  // has no such property, is gone, or the property is longer than AMaximo bytes.
  std::optional<std::vector<std::uint8_t>> Propriedade8(Window AJanela, Atom APropriedade, Atom ATipo,
                                                        long AMaximo) const;
  // Whether a window manager announces the given EWMH feature (_NET_SUPPORTED).
  bool Suporta(const char* ANomeAtomo) const;

  // The user-interface thread's connection, opened on first use (none without a display).
  // Windows hold a reference so the connection outlives the last of them.
  static std::shared_ptr<TConexaoX11> DaInterface();

private:
  explicit TConexaoX11(Display* AD) : FDisplay(AD) {}
  Display* FDisplay;
};

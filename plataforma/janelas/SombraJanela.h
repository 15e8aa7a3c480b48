// The drop shadow a form's window draws around itself where a compositing manager blends it
// with the desktop: the transparent margin it needs and the pixels that go in it.
#pragma once
#include <memory>

#include "plataforma/janelas/Bitmap32.h"
#include "plataforma/janelas/Geometria.h"

// How far the window reaches beyond the client area on each side.
struct TMargensSombraJanela {
  int Esquerda = 0, Direita = 0, Topo = 0, Base = 0;
  bool Vazia() const { return Esquerda == 0 && Direita == 0 && Topo == 0 && Base == 0; }
  // The window around a client rectangle, and the client rectangle inside a window.
  TRetangulo Janela(const TRetangulo& ACliente) const {
    return {ACliente.Left - Esquerda, ACliente.Top - Topo, ACliente.Right + Direita, ACliente.Bottom + Base};
  }
  TRetangulo Cliente(const TRetangulo& AJanela) const {
    return {AJanela.Left + Esquerda, AJanela.Top + Topo, AJanela.Right - Direita, AJanela.Bottom - Base};
  }
  friend bool operator==(const TMargensSombraJanela&, const TMargensSombraJanela&) = default;
};

// The margin of the shadow: a soft edge all around, deeper below (the light comes from above).
TMargensSombraJanela MargensDaSombraDaJanela();

// The whole window's pixels for a client area of the given size with these margins: premultiplied
// black whose opacity fades with the distance from the client area; the client area itself is
// left fully transparent (the form's own pixels go there).
std::unique_ptr<TBitmap32> ImagemDaSombraDaJanela(TTamanho ACliente, const TMargensSombraJanela& AM);

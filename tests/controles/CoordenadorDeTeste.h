// A form that lets items travel from its areas into one target area, and writes down what it
// is told, for the tests of carrying cards out of a list.
#pragma once
#include <string>
#include <vector>

#include "controles/lista/AreaReordenavel.h"
#include "plataforma/janelas/Formulario.h"

class TFormCoordenador : public TFormulario, public ICoordenadorDeArrasteC {
public:
  using TFormulario::TFormulario;
  std::vector<std::string> Chamadas;
  bool Permitir = true;
  // Marked as taking items while a lift runs, and the only area AlvoEm names.
  TAreaReordenavelC* Destino = nullptr;
  int MovimentosFundo = 0;

  bool PodeLevantar(TAreaReordenavelC* a, int i) override {
    Anotar("PodeLevantar", a, i);
    return Permitir;
  }
  void Levantou(TAreaReordenavelC* a, int i) override {
    Anotar("Levantou", a, i);
    if (Destino) Destino->MarcarComoAlvo(eaAceita);
  }
  TAreaReordenavelC* AlvoEm(TPonto p) override {
    if (!Destino) return nullptr;
    const TPonto o = Destino->ClientToScreen({0, 0});
    const TRetangulo r = TRetangulo::DeTamanho(o.X, o.Y, Destino->ClientWidth(), Destino->ClientHeight());
    return r.Contem(p) ? Destino : nullptr;
  }
  void Soltou(TAreaReordenavelC* a, int de, int para, TAreaReordenavelC* alvo) override {
    Chamadas.push_back("Soltou " + a->Name() + " " + std::to_string(de) + " " + std::to_string(para) + " " +
                       (alvo ? alvo->Name() : "nenhum"));
  }
  void Terminou(TAreaReordenavelC* a) override {
    Anotar("Terminou", a, -1);
    if (Destino) Destino->MarcarComoAlvo(eaNenhum);
  }
  bool PodeArrastarFundo(TAreaReordenavelC* a, TPonto) override {
    Anotar("PodeArrastarFundo", a, -1);
    return Permitir;
  }
  void MoveuFundo(TAreaReordenavelC*, TPonto) override { ++MovimentosFundo; }
  void FimFundo(TAreaReordenavelC* a) override { Anotar("FimFundo", a, -1); }

private:
  void Anotar(const char* o, TAreaReordenavelC* a, int i) {
    Chamadas.push_back(std::string(o) + " " + a->Name() + (i >= 0 ? " " + std::to_string(i) : ""));
  }
};

using TChamadas = std::vector<std::string>;

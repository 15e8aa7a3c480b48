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

  bool PodeLevantar(TAreaReordenavelC* AA, int AI) override {
    Anotar("PodeLevantar", AA, AI);
    return Permitir;
  }
  void Levantou(TAreaReordenavelC* AA, int AI) override {
    Anotar("Levantou", AA, AI);
    if (Destino) Destino->MarcarComoAlvo(eaAceita);
  }
  TAreaReordenavelC* AlvoEm(TPonto AP) override {
    if (!Destino) return nullptr;
    const TPonto o = Destino->ClientToScreen({0, 0});
    const TRetangulo r = TRetangulo::DeTamanho(o.X, o.Y, Destino->ClientWidth(), Destino->ClientHeight());
    return r.Contem(AP) ? Destino : nullptr;
  }
  void Soltou(TAreaReordenavelC* AA, int ADe, int APara, TAreaReordenavelC* AAlvo) override {
    Chamadas.push_back("Soltou " + AA->Name() + " " + std::to_string(ADe) + " " + std::to_string(APara) + " " +
                       (AAlvo ? AAlvo->Name() : "nenhum"));
  }
  void Terminou(TAreaReordenavelC* AA) override {
    Anotar("Terminou", AA, -1);
    if (Destino) Destino->MarcarComoAlvo(eaNenhum);
  }
  bool PodeArrastarFundo(TAreaReordenavelC* AA, TPonto) override {
    Anotar("PodeArrastarFundo", AA, -1);
    return Permitir;
  }
  void MoveuFundo(TAreaReordenavelC*, TPonto) override { ++MovimentosFundo; }
  void FimFundo(TAreaReordenavelC* AA) override { Anotar("FimFundo", AA, -1); }

private:
  void Anotar(const char* AO, TAreaReordenavelC* AA, int AI) {
    Chamadas.push_back(std::string(AO) + " " + AA->Name() + (AI >= 0 ? " " + std::to_string(AI) : ""));
  }
};

using TChamadas = std::vector<std::string>;

// The sections of `orbanta-diagnostico controles`: each builds its controls, in all their
// states, inside the strip of the sheet it is given. A new section is one function here and
// one row in the table of ComandoControles.cpp.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "plataforma/janelas/ControleComJanela.h"
#include "plataforma/janelas/Formulario.h"

// The visual states a control can be put in on the sheet without a pointer.
enum TEstadoFolhaC { efNormal, efHover, efPressionado, efDesabilitado };

// Where a section puts its controls: the form (their owner and parent), the strip's top
// and the sheet's usable width, both at scale 1 (the sheet is rescaled as a whole).
struct TFolhaC {
  TFormulario& Form;
  int Topo;
  int Largura;
  // States applied after a first paint, since some controls only react to the pointer
  // over what they have painted.
  std::vector<std::pair<TControle*, TEstadoFolhaC>>& Estados;
};

// Puts a control of class T on the sheet at r (scale 1).
template <class T>
T* NaFolha(TFolhaC& AF, TRetangulo AR) {
  T* c = TComponente::Criar<T>(&AF.Form);
  c->SetBoundsRect(AR.Deslocado(0, AF.Topo));
  c->SetParent(&AF.Form);
  return c;
}

// Puts c in state e on the sheet (the pointer over its centre, pressed there, or disabled).
void ForcarEstado(TFolhaC& AF, TControle* AC, TEstadoFolhaC AE);
// A caption under or beside a group of controls.
void LegendaNaFolha(TFolhaC& AF, const std::string& ATexto, TRetangulo AR);

// ---- Sections (each returns the height it used, at scale 1) ----
int SecaoRotulos(TFolhaC& AF);
int SecaoCardComDados(TFolhaC& AF);
int SecaoPaineis(TFolhaC& AF);
int SecaoBarraStatus(TFolhaC& AF);
int SecaoBadges(TFolhaC& AF);
int SecaoOutros(TFolhaC& AF);
// SecoesBotoes.cpp: buttons in every style and state, toolbars, standalone icons.
int SecaoBotoes(TFolhaC& AF);
int SecaoToolbars(TFolhaC& AF);
int SecaoIconesSoltos(TFolhaC& AF);

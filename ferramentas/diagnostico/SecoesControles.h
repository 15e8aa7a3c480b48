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
T* NaFolha(TFolhaC& f, TRetangulo r) {
  T* c = TComponente::Criar<T>(&f.Form);
  c->SetBoundsRect(r.Deslocado(0, f.Topo));
  c->SetParent(&f.Form);
  return c;
}

// Puts c in state e on the sheet (the pointer over its centre, pressed there, or disabled).
void ForcarEstado(TFolhaC& f, TControle* c, TEstadoFolhaC e);
// A caption under or beside a group of controls.
void LegendaNaFolha(TFolhaC& f, const std::string& texto, TRetangulo r);

// ---- Sections (each returns the height it used, at scale 1) ----
int SecaoRotulos(TFolhaC& f);
int SecaoCardComDados(TFolhaC& f);
int SecaoPaineis(TFolhaC& f);
int SecaoBarraStatus(TFolhaC& f);
int SecaoBadges(TFolhaC& f);
int SecaoOutros(TFolhaC& f);
// SecoesBotoes.cpp: buttons in every style and state, toolbars, standalone icons.
int SecaoBotoes(TFolhaC& f);
int SecaoToolbars(TFolhaC& f);
int SecaoIconesSoltos(TFolhaC& f);

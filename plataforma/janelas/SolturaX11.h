#pragma once
// Internal to the X11 implementation of the window system: the receiving side of the
// desktop's drag-and-drop protocol (XDND) for one top-level window. Only lists of files
// ("text/uri-list") are taken, with the copy action.
#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

#include "plataforma/janelas/ConexaoX11.h"
#include "plataforma/janelas/Geometria.h"

class TSolturaX11 {
public:
  // What the window's owner is asked, in the window's client coordinates: whether files may
  // be dropped at a point, and the files dropped there (true when somebody took them).
  struct TDestino {
    std::function<bool(TPonto)> Aceita;
    std::function<bool(TPonto, const std::vector<std::string>&)> Soltar;
  };

  // Announces the window as a drop target.
  TSolturaX11(const TConexaoX11& AConexao, Window AJanela, TDestino ADestino);
  TSolturaX11(const TSolturaX11&) = delete;
  TSolturaX11& operator=(const TSolturaX11&) = delete;

  // Handles an event of the window when it belongs to a drop; false otherwise.
  bool Tratar(const XEvent& AE);

private:
  void Entrou(const XClientMessageEvent& AM);
  void Moveu(const XClientMessageEvent& AM);
  void Soltou(const XClientMessageEvent& AM);
  void DadosChegaram(const XSelectionEvent& AS);
  void Responder(Atom ATipo, long AL1, long AL2, long AL3, long AL4);
  void Terminar(bool AAceito);
  void Esquecer();

  const TConexaoX11& FC;
  Window FJanela;
  TDestino FDestino;
  Atom FXdndEnter, FXdndPosition, FXdndStatus, FXdndLeave, FXdndDrop, FXdndFinished, FXdndSelection, FXdndTypeList,
      FAcaoCopiar, FUriList, FPropriedade;
  // The drag in progress: its source, the protocol version it speaks, whether it offers a
  // file list, where the pointer was last and whether that point took files.
  Window FFonte = 0;
  int FVersao = 0;
  bool FTemArquivos = false;
  TPonto FPonto;
  bool FAceito = false;
  bool FEsperandoDados = false;
};

// Vardeon.Controles.ParticipantesDoZoom: what the screen zoom asks of the controls that move or size their own
// content: a scrolling container lets it place the children at the origin, and a control that sizes itself to its
// content sizes itself again once the zoom has placed it.
#pragma once
#include "plataforma/janelas/Geometria.h"

class TControle;

// A container whose children move with its scroll position.
class IContainerRolavelC {
public:
  virtual TPonto PosicaoDeRolagem() const = 0;
  // Scrolls as close to the position as the content allows.
  virtual void RolarPara(TPonto APosicao) = 0;
  // Whether a child moves with the scroll position (a bar of the container's own stays put).
  virtual bool RolaComOConteudo(const TControle* AFilho) const = 0;

protected:
  ~IContainerRolavelC() = default;
};

// A control whose width (or size) follows its content when asked to.
class IAutoAjustavelC {
public:
  // Fits the control to its content again when it is set to do so; does nothing otherwise.
  virtual void RefazerAutoAjuste() = 0;

protected:
  ~IAutoAjustavelC() = default;
};

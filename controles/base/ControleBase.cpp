// Vardeon.Controles.Base: the control bases and their buffered painting.
#include "controles/base/ControleBase.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "controles/desenho/Tema.h"
#include "plataforma/AoSair.h"

// ============================================================================================
// Window-factor protocol
// ============================================================================================
void DefinirFatorNosFilhos(TControleComJanela* AC, std::intptr_t AMilesimos) {
  // The loop runs over a copy of the child list, so a child that adds or removes controls while
  // handling the message does not disturb it.
  for (TControle* filho : std::vector(AC->Controls())) {
    // A child built on the windowed base forwards the factor to its own children when it takes it,
    // so the recursion below covers only the other containers.
    filho->Perform(TMgDefinirFator::Montar(AMilesimos));
    // Children of controls that do not know the protocol are reached as well.
    if (auto* w = dynamic_cast<TControleComJanela*>(filho); w && !dynamic_cast<TControleJanelaC*>(w))
      DefinirFatorNosFilhos(w, AMilesimos);
  }
}

void AvisarLimitesMudaram(TControle* AC) {
  // Every form among the ancestors is told, not just the nearest one.
  if (!AC || AC->Carregando() || AC->Destruindo()) return;
  for (TControle* p = AC->Parent(); p; p = p->Parent())
    if (dynamic_cast<TFormulario*>(p)) p->Perform(TMgLimitesMudaram::Montar(AC));
}

template <class TBase>
double TControleBaseC<TBase>::FatorJanela() const {
  // A factor of 0 means none was set; a positive one always wins over the ancestors'.
  if (FFatorJanela > 0) return FFatorJanela;
  for (TControle* p = this->Parent(); p; p = p->Parent()) {
    std::intptr_t r = p->Perform(TMgObterFator::Montar());
    // Each ancestor is asked in turn, and the first positive answer decides. A parent built on
    // this base answers with its own factor, or 1.0 when it has none.
    if (r > 0) return TMgObterFator::Fator(r);
  }
  return 1.0;
}

template <class TBase>
void TControleBaseC<TBase>::ChangeScale(int AM, int AD, bool AMudancaDeDpi) {
  TBase::ChangeScale(AM, AD, AMudancaDeDpi);
  // An equal multiplier and divisor changes nothing, so the control's own measures are left alone.
  if (AM == AD) return;
  bool anterior = MudancaDeDpi;
  MudancaDeDpi = AMudancaDeDpi;
  // EscalarMedidas sees the caller's dpi flag, and the previous value comes back even if it
  // throws.
  const TAoSair restaura([this, anterior] { MudancaDeDpi = anterior; });
  EscalarMedidas(AM, AD);
}

template <class TBase>
void TControleBaseC<TBase>::ProcessarMensagem(TMensagem& AM) {
  switch (AM.Id) {
    case CM_DEFINIRFATOR:
      // A zero value leaves the factor unchanged and is not forwarded, yet it is still answered as
      // handled.
      if (const std::intptr_t milesimos = TMgDefinirFator::Milesimos(AM)) {
        FFatorJanela = TMgDefinirFator::Fator(AM);
        if constexpr (std::is_base_of_v<TControleComJanela, TBase>) DefinirFatorNosFilhos(this, milesimos);
      }
      AM.Resultado = 1;
      return;
    case CM_OBTERFATOR:
      TMgObterFator::Responder(AM, FFatorJanela > 0 ? FFatorJanela : 1.0);
      return;
    default:
      break;
  }
  // Every other message is handled with this control's factor in force. The previous factor comes
  // back afterwards, even if handling throws.
  double anterior = TrocarFatorJanela(this, FatorJanela());
  const TAoSair restaura([anterior] { RestaurarFatorJanela(anterior); });
  TratarMensagem(AM);
}

template <class TBase>
void TControleBaseC<TBase>::TratarMensagem(TMensagem& AM) {
  switch (AM.Id) {
    case mgMouseEntrouControle:
      // A disabled control takes no hover. Leaving also clears the press, so a press dragged out
      // of the control ends in the normal state.
      if (!FHover && this->Enabled()) {
        FHover = true;
        if (RepintarNoHover()) AoMudarEstado();
      }
      break;
    case mgMouseSaiuControle:
      if (FHover || FPressionado) {
        FHover = FPressionado = false;
        if (RepintarNoHover()) AoMudarEstado();
      }
      break;
    case mgBotaoEsqBaixo:
    case mgBotaoEsqDuplo:
      // The platform handles the press first. The return below keeps it from being handled a
      // second time at the end.
      TBase::ProcessarMensagem(AM);
      if (this->Enabled()) {
        FPressionado = true;
        AoMudarEstado();
      }
      return;
    case mgBotaoEsqCima:
    case mgBotaoDirCima:
    case mgBotaoMeioCima:
      // Releasing any of the three buttons ends a press begun with the left one.
      if (FPressionado) {
        FPressionado = false;
        AoMudarEstado();
      }
      break;
    case mgHabilitadoMudou:
      // A disabled control loses hover and press, so EstadoVisual gives 3. The repaint runs on
      // either change.
      if (!this->Enabled()) FHover = FPressionado = false;
      this->Invalidate();
      break;
    case mgFontePaiMudou:
      FFatorJanela = 0;  // asked again from the new surroundings
      break;
    case mgControleInserido:
      TBase::ProcessarMensagem(AM);
      // A new child inherits an explicit factor. Without one nothing is sent, and the child asks
      // its ancestors.
      if (TControle* filho = TMgControleInserido::Controle(AM); filho && FFatorJanela > 0)
        filho->Perform(TMgDefinirFator::DoFator(FFatorJanela));
      return;
    default:
      break;
  }
  TBase::ProcessarMensagem(AM);
}

// The template's members are defined in this file, so both bases are instantiated here.
template class TControleBaseC<TControle>;
template class TControleBaseC<TControleComJanela>;

// ============================================================================================
// Buffered painting
// ============================================================================================
void TControleJanelaC::PintarComBuffer(TCanvas* AJanela, const TRetangulo& AArea) {
  if (!FBuffer) FBuffer = std::make_unique<TBufferPinturaC>();
  // A null canvas means no buffer for this size, and the paint goes straight to the window.
  TCanvas* buffer = FBuffer->DCPara(Width(), Height());
  if (!buffer) {
    PintarJanela(*AJanela);  // no buffer this time: straight onto the window
    return;
  }
  // Any earlier clip and origin are cleared, then the clip is set to the area, so the paint cannot
  // touch the rest of the buffer.
  buffer->RedefinirRecorte();
  buffer->SetOrigem({0, 0});
  buffer->Recortar(AArea);
  // What was painted reaches the window even when the paint stops half-way.
  const TAoSair jogar([this, buffer, AJanela, &AArea] {
    buffer->RedefinirRecorte();
    FBuffer->Jogar(*AJanela, AArea);
  });
  PintarJanela(*buffer);
}

void TControleJanelaC::ProcessarMensagem(TMensagem& AM) {
  switch (AM.Id) {
    case mgApagarFundo:
      AM.Resultado = 1;  // the paint covers everything: no erasing, no flicker
      return;
    case mgPintar: {
      const double anterior = TrocarFatorJanela(this, FatorJanela());
      const TAoSair restaura([anterior] { RestaurarFatorJanela(anterior); });
      TCanvas* dado = TMgPintar::Canvas(AM);
      // Without a given canvas this is a real paint cycle. Its area is cut to the client
      // rectangle, and EndPaint runs even when nothing is painted.
      if (!dado) {
        TCicloPintura ciclo = BeginPaint();
        TRetangulo area = ciclo.Area.Intersecao(ClientRect());
        if (ciclo.Canvas && !area.Vazio()) PintarComBuffer(ciclo.Canvas, area);
        EndPaint();
      } else if (CanvasDaJanela(dado) && (!FBuffer || dado != FBuffer->Canvas())) {
        // The window's own canvas: the area is its clip (the client area without one).
        TRetangulo area = dado->TemRecorte() ? dado->LimiteDoRecorte() : ClientRect();
        // An empty clip bound is taken as the whole client area.
        if (area.Vazio()) area = ClientRect();
        area = area.Intersecao(ClientRect());
        if (!area.Vazio()) PintarComBuffer(dado, area);
      } else {
        PintarJanela(*dado);  // the buffer itself, or a canvas of someone else: directly
      }
      return;
    }
    case mgTesteAcerto: {
      TControleBaseC<TControleComJanela>::ProcessarMensagem(AM);
      // Only points that the base places in the client area can be turned into border hits.
      if (AM.Resultado != htCliente) return;
      // The resizable border of a borderless form: near its edges the point goes through.
      TFormulario* f = Formulario();
      // The form itself is skipped; the test compares both as controls.
      if (!f || static_cast<TControle*>(f) == static_cast<TControle*>(this)) return;
      std::intptr_t margem = f->Propriedade(kPropriedadeMargemBorda);
      // A margin of zero or less means no border was asked for. Maximized or minimized forms get
      // none.
      if (margem <= 0 || f->WindowState() != wsNormal) return;
      TPonto p = f->ScreenToClient(PontoDe(AM.LParam));
      // With margin 4 and a client 800 wide, a point at X 797 lies at or beyond 796, so it counts
      // as border.
      TRetangulo c = f->ClientRect();
      if (c.Contem(p) &&
          (p.X < c.Left + margem || p.Y < c.Top + margem || p.X >= c.Right - margem || p.Y >= c.Bottom - margem))
        AM.Resultado = htTransparente;
      return;
    }
    default:
      TControleBaseC<TControleComJanela>::ProcessarMensagem(AM);
      return;
  }
}

bool TextoSegueONome(const TComponente& AC, const std::string& ATexto, const std::string& AAntigo) {
  // Names never carry over while the control or its owner loads. Otherwise the text follows only
  // when it equals the old name exactly, case included.
  if (AC.Carregando() || (AC.Owner() && AC.Owner()->Carregando())) return false;
  return ATexto == AAntigo;
}

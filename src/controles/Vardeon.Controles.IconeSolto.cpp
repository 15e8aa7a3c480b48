/*
 * Card-bound icon control that draws either a picture from an icon list, chosen by name or index,
 * or a built-in vector icon. The icon can sit on a circle, a rounded square or a full fill.
 * Setters go through AlterarPropriedade and Mudou, so only real changes repaint, and in a template
 * the list's cards are repainted instead. The control subscribes to its icon list and asks to be
 * notified of its removal, so it drops the pointer when the list goes away. The icon colour
 * defaults to muted text, and the background is that colour mixed 85 % toward the host colour.
 */
#include "src/controles/Vardeon.Controles.IconeSolto.h"

#include <algorithm>

#include "src/controles/Vardeon.Controles.Pintura.h"
#include "src/controles/Vardeon.Controles.Propriedade.h"

using namespace VardeonLocal;

TIconeSoltoC::TIconeSoltoC(TComponente* dono) : TControleDeCardC(dono) { SetBounds(0, 0, 24, 24); }

TIconeSoltoC::~TIconeSoltoC() {
  // Unsubscribes so the list no longer reaches this control after destruction.
  if (FListaIcones) FListaIcones->Desassinar(this);
}

void TIconeSoltoC::SetListaIcones(TListaIconesC* v) {
  if (v == FListaIcones) return;
  // The old list loses both the subscription and the removal notification before the new one gets
  // them.
  if (FListaIcones) {
    FListaIcones->Desassinar(this);
    FListaIcones->RemoverNotificacao(this);
  }
  FListaIcones = v;
  if (FListaIcones) {
    FListaIcones->Assinar(this);
    FListaIcones->PedirNotificacao(this);
  }
  Mudou();
}

void TIconeSoltoC::Notification(TComponente* componente, TOperacao operacao) {
  TControleDeCardC::Notification(componente, operacao);
  // The pointer is cleared when the list is removed, and the next paint draws only the built-in
  // icon.
  if (operacao == opRemover && componente == FListaIcones) {
    FListaIcones = nullptr;
    Mudou();
  }
}

void TIconeSoltoC::SetIndiceIcone(int v) {
  // Values below -1 clamp to -1, which selects no list image.
  if (AlterarPropriedade(FIndiceIcone, std::max(v, -1))) Mudou();
}
void TIconeSoltoC::SetNomeIcone(const std::string& v) {
  if (AlterarPropriedade(FNomeIcone, v)) Mudou();
}

void TIconeSoltoC::EscalarMedidas(int M, int D) {
  TControleDeCardC::EscalarMedidas(M, D);
  // Pixel lengths scale with the form; a side of 0 and a radius of -1 do not change under scaling.
  EscalarValor(FLado, M, D);
  EscalarValor(FRaioCanto, M, D);
  EscalarValor(FQuadroIcone, M, D);
}

void TIconeSoltoC::SetIcone(TIconeC v) {
  if (AlterarPropriedade(FIcone, v)) Mudou();
}
void TIconeSoltoC::SetCor(TCor v) {
  if (AlterarPropriedade(FCor, v)) Mudou();
}
void TIconeSoltoC::SetFundo(TFundoIconeC v) {
  if (AlterarPropriedade(FFundo, v)) Mudou();
}
void TIconeSoltoC::SetCorFundo(TCor v) {
  if (AlterarPropriedade(FCorFundo, v)) Mudou();
}
void TIconeSoltoC::SetQuadroIcone(int v) {
  if (AlterarPropriedade(FQuadroIcone, v)) Mudou();
}
void TIconeSoltoC::SetTracoIcone(int v) {
  if (AlterarPropriedade(FTracoIcone, v)) Mudou();
}
void TIconeSoltoC::SetDeslocIconeX(int v) {
  if (AlterarPropriedade(FDeslocX, v)) Mudou();
}
void TIconeSoltoC::SetDeslocIconeY(int v) {
  if (AlterarPropriedade(FDeslocY, v)) Mudou();
}

void TIconeSoltoC::SetLado(int v) {
  // A side of 0 lets the icon size follow the control (see PintarConteudo).
  v = std::max(v, 0);
  if (AlterarPropriedade(FLado, v)) Mudou();
}

void TIconeSoltoC::SetRaioCanto(int v) {
  // A radius of -1 takes the theme's field radius when painting.
  v = std::max(v, -1);
  if (AlterarPropriedade(FRaioCanto, v)) Mudou();
}

TCor TIconeSoltoC::CorEfetiva() const { return OuPadrao(FCor, Paleta.TextoMuted); }

TCor TIconeSoltoC::CorFundoEfetiva() const {
  if (FCorFundo != clDefault) return FCorFundo;
  TCor hospedeiro = CorDoHospedeiro();
  if (hospedeiro == clNone || hospedeiro == clDefault) hospedeiro = Paleta.Superficie;
  return MisturarCores(CorEfetiva(), hospedeiro, 0.85);
}

void TIconeSoltoC::PintarConteudo(TCanvas& c) {
  const TRetangulo cliente = ClientRect();
  const int m = std::min(cliente.Width(), cliente.Height());
  // The centred square of the client's shorter side.
  const TRetangulo quadrado = TRetangulo::DeTamanho((cliente.Width() - m) / 2, (cliente.Height() - m) / 2, m, m);
  const TCor fundo = CorFundoEfetiva();
  // FIXME: fiPreenchido is not yet clipped to the card's rounded corner.
  if (FFundo == fiPreenchido) c.Preencher(cliente, fundo);
  int indice = -1;
  if (FListaIcones) {
    // A non-empty name takes precedence over the index; an index at or past the list count yields
    // -1.
    indice = !FNomeIcone.empty() ? FListaIcones->IndiceDe(FNomeIcone)
             : FIndiceIcone < FListaIcones->Quantidade() ? FIndiceIcone
                                                          : -1;
  }
  // With no built-in icon and no list image, only the fill (if any) is drawn.
  if (FIcone == icNenhum && indice < 0) return;
  if (FFundo == fiCirculo) Circulo(c, quadrado.Left, quadrado.Top, fundo, m);
  if (FFundo == fiQuadrado) {
    // The radius is clamped to half the side. Example m 24 with FRaioCanto 40 gives 12.
    const int raio = std::clamp(FRaioCanto < 0 ? Paleta.RaioCampo() : FRaioCanto, 0, m / 2);
    RetanguloArredondado(c, quadrado, raio, 0, clNone, fundo);
  }
  const bool comForma = FFundo == fiCirculo || FFundo == fiQuadrado;
  // Icons with cut-out parts (the camera's lens) cut them in the colour behind the icon.
  c.Brush().Color = comForma || FFundo == fiPreenchido ? fundo : CorDoHospedeiro();
  // FLado wins when positive; otherwise the side minus a margin that is larger under a circle or
  // square, with a minimum of 4.
  const int tamanho = FLado > 0 ? FLado : std::max(4, m - (comForma ? Escala(10) : Escala(4)));
  const TRetangulo alvo = cliente.Deslocado(FDeslocX, FDeslocY);
  // A null image falls through to the built-in icon.
  if (const TImagemPngC* png = indice >= 0 ? FListaIcones->ImagemPara(indice, tamanho) : nullptr) {
    // The picture keeps its own size, fitted into the icon's square when larger.
    const motor::TPixels* px = &png->Pixels();
    motor::TPixels encaixada;
    // Pictures are only shrunk, never enlarged; if resizing yields nothing, the original is drawn.
    if (px->Largura > tamanho || px->Altura > tamanho) {
      encaixada = GerarTamanho(*px, tamanho);
      if (!encaixada.Vazio()) px = &encaixada;
    }
    // Centred in the client rectangle shifted by the icon offsets.
    DesenharPixels(c, *px, alvo.Left + (alvo.Width() - px->Largura) / 2, alvo.Top + (alvo.Height() - px->Altura) / 2);
    return;
  }
  // Without a frame, the built-in icon is scaled by the target size over the base it is drawn at;
  // with a frame, FTracoIcone is read in tenths for the stroke.
  if (FQuadroIcone < 1)
    DesenharIcone(c, FIcone, alvo, tamanho / double(2 * Escala(5) + Escala(2)), CorEfetiva());
  else
    DesenharIconeNoQuadro(c, FIcone, alvo, FTracoIcone / 10.0, EscalaDoQuadro(FQuadroIcone), CorEfetiva());
}

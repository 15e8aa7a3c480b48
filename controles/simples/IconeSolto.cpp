// Vardeon.Controles.IconeSolto: the standalone icon.
#include "controles/simples/IconeSolto.h"

#include <algorithm>

#include "plataforma/Texto.h"

#include "controles/base/CamposDados.h"
#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"
#include "controles/simples/Botao.h"

using namespace VardeonLocal;

// The control starts as a 24 by 24 square.
TIconeSoltoC::TIconeSoltoC(TComponente* ADono) : TControleDeCardDBC(ADono) { SetBounds(0, 0, 24, 24); }

TIconeSoltoC::~TIconeSoltoC() {
  // Undoes the Assinar made in SetListaIcones, so the list stops holding this control among its
  // subscribers.
  if (FListaIcones) FListaIcones->Desassinar(this);
}

// Moves both the subscription and the removal notification from the old list to the new one.
// Passing the current list returns at once, so the control is never subscribed to the same list
// twice.
void TIconeSoltoC::SetListaIcones(TListaIconesC* AV) {
  if (AV == FListaIcones) return;
  if (FListaIcones) {
    FListaIcones->Desassinar(this);
    FListaIcones->RemoverNotificacao(this);
  }
  FListaIcones = AV;
  if (FListaIcones) {
    FListaIcones->Assinar(this);
    // The notification request pairs with Notification below, which clears FListaIcones when this
    // list is removed.
    FListaIcones->PedirNotificacao(this);
  }
  Mudou();
}

void TIconeSoltoC::Notification(TComponente* AComponente, TOperacao AOperacao) {
  TControleDeCardDBC::Notification(AComponente, AOperacao);
  // The list is going away, so the pointer is only dropped here, with no Desassinar or
  // RemoverNotificacao call on it.
  if (AOperacao == opRemover && AComponente == FListaIcones) {
    FListaIcones = nullptr;
    Mudou();
  }
}

void TIconeSoltoC::SetIndiceIcone(int AV) {
  // Any index below -1 is stored as -1; for example, -5 becomes -1. This keeps FIndiceIcone at -1
  // or above for IndiceEfetivo.
  if (AlterarPropriedade(FIndiceIcone, std::max(AV, -1))) Mudou();
}
void TIconeSoltoC::SetNomeIcone(const std::string& AV) {
  if (AlterarPropriedade(FNomeIcone, AV)) Mudou();
}

// Only the side, the corner radius and the frame value follow the new scale AM/AD; the offsets and
// the stroke keep their values.
void TIconeSoltoC::EscalarMedidas(int AM, int AD) {
  TControleDeCardDBC::EscalarMedidas(AM, AD);
  EscalarValor(FLado, AM, AD);
  EscalarValor(FRaioCanto, AM, AD);
  EscalarValor(FQuadroIcone, AM, AD);
}

void TIconeSoltoC::SetIcone(TIconeC AV) {
  if (AlterarPropriedade(FIcone, AV)) Mudou();
}
void TIconeSoltoC::SetCor(TCor AV) {
  if (AlterarPropriedade(FCor, AV)) Mudou();
}
void TIconeSoltoC::SetFundo(TFundoIconeC AV) {
  if (AlterarPropriedade(FFundo, AV)) Mudou();
}
void TIconeSoltoC::SetCorFundo(TCor AV) {
  if (AlterarPropriedade(FCorFundo, AV)) Mudou();
}
void TIconeSoltoC::SetQuadroIcone(int AV) {
  if (AlterarPropriedade(FQuadroIcone, AV)) Mudou();
}
void TIconeSoltoC::SetTracoIcone(int AV) {
  if (AlterarPropriedade(FTracoIcone, AV)) Mudou();
}
void TIconeSoltoC::SetDeslocIconeX(int AV) {
  if (AlterarPropriedade(FDeslocX, AV)) Mudou();
}
void TIconeSoltoC::SetDeslocIconeY(int AV) {
  if (AlterarPropriedade(FDeslocY, AV)) Mudou();
}

void TIconeSoltoC::SetLado(int AV) {
  // A negative side becomes 0, which means automatic sizing in PintarConteudo.
  AV = std::max(AV, 0);
  if (AlterarPropriedade(FLado, AV)) Mudou();
}

void TIconeSoltoC::SetRaioCanto(int AV) {
  // Anything below -1 becomes -1, which means the theme's field radius.
  AV = std::max(AV, -1);
  if (AlterarPropriedade(FRaioCanto, AV)) Mudou();
}

void TIconeSoltoC::SetCampoCor(const std::string& AV) {
  // The colour field both changes the painting and changes what TextoLigado reports, so it
  // triggers a repaint and a data refresh.
  if (!AlterarPropriedade(FCampoCor, AV)) return;
  Mudou();
  DadosMudaram();
}
void TIconeSoltoC::SetCampoCorFundo(const std::string& AV) {
  if (!AlterarPropriedade(FCampoCorFundo, AV)) return;
  Mudou();
  DadosMudaram();
}

// A change of either colour field is a change of what the control shows.
void TIconeSoltoC::TextoLigado(std::string& AS) const {
  // The separators keep the two fields apart: a colour text "a" with an empty background gives a
  // different string from an empty colour with a background "a".
  TControleDeCardDBC::TextoLigado(AS);
  AS += '\x01' + TextoDeCampo(DataSource(), FCampoCor);
  AS += '\x02' + TextoDeCampo(DataSource(), FCampoCorFundo);
}

TIconeC TIconeSoltoC::IconeEfetivo() const {
  // With no bound field the Icone property is used. A null field shows no built-in icon, and any
  // other field text is looked up as an icon name.
  if (!CampoLigado()) return FIcone;
  return CampoNulo() ? icNenhum : IconeDoNome(TextoDoCampo());
}

int TIconeSoltoC::IndiceEfetivo() const {
  // Precedence is bound field (trimmed), then NomeIcone, then IndiceIcone. An index at or past
  // Quantidade gives -1, so the caller never gets an index outside the list.
  if (!FListaIcones) return -1;
  if (CampoLigado()) return CampoNulo() ? -1 : FListaIcones->IndiceDe(TTexto::Aparar(TextoDoCampo()));
  if (!FNomeIcone.empty()) return FListaIcones->IndiceDe(FNomeIcone);
  return FIndiceIcone < FListaIcones->Quantidade() ? FIndiceIcone : -1;
}

TCor TIconeSoltoC::CorEfetiva() const {
  // Field text that does not parse as a colour falls back to clDefault. In that case Cor is used,
  // and if Cor is also clDefault the theme's muted text colour is used.
  const TCor doCampo = CorDeTexto(TextoDeCampo(DataSource(), FCampoCor), clDefault);
  return OuPadrao(doCampo != clDefault ? doCampo : FCor, Paleta.TextoMuted);
}

TCor TIconeSoltoC::CorFundoEfetiva(const TContextoCardC* ACard) const {
  // The field colour wins, then CorFundo. Only when both are unset is the fill derived by blending
  // the effective icon colour with the host colour at 0.85.
  const TCor doCampo = CorDeTexto(TextoDeCampo(DataSource(), FCampoCorFundo), clDefault);
  if (doCampo != clDefault) return doCampo;
  if (FCorFundo != clDefault) return FCorFundo;
  TCor hospedeiro = CorDoHospedeiro(ACard);
  // A host with no usable colour is treated as the theme surface before blending.
  if (hospedeiro == clNone || hospedeiro == clDefault) hospedeiro = Paleta.Superficie;
  return MisturarCores(CorEfetiva(), hospedeiro, 0.85);
}

void TIconeSoltoC::PintarConteudo(TCanvas& AC, const TContextoCardC* ACard) {
  const TRetangulo cliente = ClientRect();
  const int m = std::min(cliente.Width(), cliente.Height());
  // The largest centred square fits in the client area. For a 40 by 24 client, m is 24 and the
  // square sits at (8, 0).
  const TRetangulo quadrado = TRetangulo::DeTamanho((cliente.Width() - m) / 2, (cliente.Height() - m) / 2, m, m);
  const TCor fundo = CorFundoEfetiva(ACard);
  // The filled background is painted before the early return, so a control with nothing to show
  // still paints its background.
  if (FFundo == fiPreenchido) PreencherComoHospedeiro(AC, *this, cliente, fundo);
  const int indice = IndiceEfetivo();
  const TIconeC icone = IconeEfetivo();
  // There is nothing to draw when there is neither a list picture nor a built-in icon.
  if (icone == icNenhum && indice < 0) return;
  if (FFundo == fiCirculo) Circulo(AC, quadrado.Left, quadrado.Top, fundo, m);
  if (FFundo == fiQuadrado) {
    // The radius is capped at half the side. With m = 24, a radius of 20 is drawn as 12.
    const int raio = std::clamp(FRaioCanto < 0 ? Paleta.RaioCampo() : FRaioCanto, 0, m / 2);
    RetanguloArredondado(AC, quadrado, raio, 0, clNone, fundo);
  }
  const bool comForma = FFundo == fiCirculo || FFundo == fiQuadrado;
  // Icons with cut-out parts (the camera's lens) cut them in the colour behind the icon.
  AC.Brush().Color = comForma || FFundo == fiPreenchido ? fundo : CorDoHospedeiro(ACard);
  // In automatic sizing, a circle or square leaves Escala(10) of margin and a plain icon leaves
  // Escala(4), never going below 4. For example, with m = 24, a circle and Escala(n) = n, the icon
  // is 14.
  const int tamanho = FLado > 0 ? FLado : std::max(4, m - (comForma ? Escala(10) : Escala(4)));
  const TRetangulo alvo = cliente.Deslocado(FDeslocX, FDeslocY);
  // A list picture, when the effective index finds one, takes priority over the built-in icon.
  if (const TImagemPngC* png = indice >= 0 ? FListaIcones->ImagemPara(indice, tamanho) : nullptr) {
    // The picture keeps its own size, fitted into the icon's square when larger.
    const motor::TPixels* px = &png->Pixels();
    motor::TPixels encaixada;
    // Pictures are only ever shrunk, never enlarged.
    if (px->Largura > tamanho || px->Altura > tamanho) {
      encaixada = GerarTamanho(*px, tamanho);
      // If resizing yields an empty image, the original pixels are drawn instead.
      if (!encaixada.Vazio()) px = &encaixada;
    }
    // The picture is centred in the client rectangle shifted by DeslocIconeX and DeslocIconeY.
    DesenharPixels(AC, *px, alvo.Left + (alvo.Width() - px->Largura) / 2, alvo.Top + (alvo.Height() - px->Altura) / 2);
    return;
  }
  // 2·Escala(5)+Escala(2) is the icon's base side, so a side of 14 over a base of 12 draws at
  // 14/12. A QuadroIcone of 1 or more switches to frame drawing, with TracoIcone taken in tenths
  // (15 means 1.5).
  if (FQuadroIcone < 1)
    DesenharIcone(AC, icone, alvo, tamanho / double(2 * Escala(5) + Escala(2)), CorEfetiva());
  else
    DesenharIconeNoQuadro(AC, icone, alvo, FTracoIcone / 10.0, EscalaDoQuadro(FQuadroIcone), CorEfetiva());
}

// Vardeon.Controles.IconeSolto: the standalone icon.
#include "controles/simples/IconeSolto.h"

#include <algorithm>

#include "plataforma/Texto.h"

#include "controles/base/CamposDados.h"
#include "controles/base/Propriedade.h"
#include "controles/desenho/Pintura.h"
#include "controles/simples/Botao.h"

using namespace VardeonLocal;

TIconeSoltoC::TIconeSoltoC(TComponente* dono) : TControleDeCardDBC(dono) { SetBounds(0, 0, 24, 24); }

TIconeSoltoC::~TIconeSoltoC() {
  if (FListaIcones) FListaIcones->Desassinar(this);
}

void TIconeSoltoC::SetListaIcones(TListaIconesC* v) {
  if (v == FListaIcones) return;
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
  TControleDeCardDBC::Notification(componente, operacao);
  if (operacao == opRemover && componente == FListaIcones) {
    FListaIcones = nullptr;
    Mudou();
  }
}

void TIconeSoltoC::SetIndiceIcone(int v) {
  if (AlterarPropriedade(FIndiceIcone, std::max(v, -1))) Mudou();
}
void TIconeSoltoC::SetNomeIcone(const std::string& v) {
  if (AlterarPropriedade(FNomeIcone, v)) Mudou();
}

void TIconeSoltoC::EscalarMedidas(int M, int D) {
  TControleDeCardDBC::EscalarMedidas(M, D);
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
  v = std::max(v, 0);
  if (AlterarPropriedade(FLado, v)) Mudou();
}

void TIconeSoltoC::SetRaioCanto(int v) {
  v = std::max(v, -1);
  if (AlterarPropriedade(FRaioCanto, v)) Mudou();
}

void TIconeSoltoC::SetCampoCor(const std::string& v) {
  if (!AlterarPropriedade(FCampoCor, v)) return;
  Mudou();
  DadosMudaram();
}
void TIconeSoltoC::SetCampoCorFundo(const std::string& v) {
  if (!AlterarPropriedade(FCampoCorFundo, v)) return;
  Mudou();
  DadosMudaram();
}

// A change of either colour field is a change of what the control shows.
void TIconeSoltoC::TextoLigado(std::string& s) const {
  TControleDeCardDBC::TextoLigado(s);
  s += '\x01' + TextoDeCampo(DataSource(), FCampoCor);
  s += '\x02' + TextoDeCampo(DataSource(), FCampoCorFundo);
}

TIconeC TIconeSoltoC::IconeEfetivo() const {
  if (!CampoLigado()) return FIcone;
  return CampoNulo() ? icNenhum : IconeDoNome(TextoDoCampo());
}

int TIconeSoltoC::IndiceEfetivo() const {
  if (!FListaIcones) return -1;
  if (CampoLigado()) return CampoNulo() ? -1 : FListaIcones->IndiceDe(TTexto::Aparar(TextoDoCampo()));
  if (!FNomeIcone.empty()) return FListaIcones->IndiceDe(FNomeIcone);
  return FIndiceIcone < FListaIcones->Quantidade() ? FIndiceIcone : -1;
}

TCor TIconeSoltoC::CorEfetiva() const {
  const TCor doCampo = CorDeTexto(TextoDeCampo(DataSource(), FCampoCor), clDefault);
  return OuPadrao(doCampo != clDefault ? doCampo : FCor, Paleta.TextoMuted);
}

TCor TIconeSoltoC::CorFundoEfetiva(const TContextoCardC* card) const {
  const TCor doCampo = CorDeTexto(TextoDeCampo(DataSource(), FCampoCorFundo), clDefault);
  if (doCampo != clDefault) return doCampo;
  if (FCorFundo != clDefault) return FCorFundo;
  TCor hospedeiro = CorDoHospedeiro(card);
  if (hospedeiro == clNone || hospedeiro == clDefault) hospedeiro = Paleta.Superficie;
  return MisturarCores(CorEfetiva(), hospedeiro, 0.85);
}

void TIconeSoltoC::PintarConteudo(TCanvas& c, const TContextoCardC* card) {
  const TRetangulo cliente = ClientRect();
  const int m = std::min(cliente.Width(), cliente.Height());
  const TRetangulo quadrado = TRetangulo::DeTamanho((cliente.Width() - m) / 2, (cliente.Height() - m) / 2, m, m);
  const TCor fundo = CorFundoEfetiva(card);
  if (FFundo == fiPreenchido) PreencherComoHospedeiro(c, *this, cliente, fundo);
  const int indice = IndiceEfetivo();
  const TIconeC icone = IconeEfetivo();
  if (icone == icNenhum && indice < 0) return;
  if (FFundo == fiCirculo) Circulo(c, quadrado.Left, quadrado.Top, fundo, m);
  if (FFundo == fiQuadrado) {
    const int raio = std::clamp(FRaioCanto < 0 ? Paleta.RaioCampo() : FRaioCanto, 0, m / 2);
    RetanguloArredondado(c, quadrado, raio, 0, clNone, fundo);
  }
  const bool comForma = FFundo == fiCirculo || FFundo == fiQuadrado;
  // Icons with cut-out parts (the camera's lens) cut them in the colour behind the icon.
  c.Brush().Color = comForma || FFundo == fiPreenchido ? fundo : CorDoHospedeiro(card);
  const int tamanho = FLado > 0 ? FLado : std::max(4, m - (comForma ? Escala(10) : Escala(4)));
  const TRetangulo alvo = cliente.Deslocado(FDeslocX, FDeslocY);
  if (const TImagemPngC* png = indice >= 0 ? FListaIcones->ImagemPara(indice, tamanho) : nullptr) {
    // The picture keeps its own size, fitted into the icon's square when larger.
    const motor::TPixels* px = &png->Pixels();
    motor::TPixels encaixada;
    if (px->Largura > tamanho || px->Altura > tamanho) {
      encaixada = GerarTamanho(*px, tamanho);
      if (!encaixada.Vazio()) px = &encaixada;
    }
    DesenharPixels(c, *px, alvo.Left + (alvo.Width() - px->Largura) / 2, alvo.Top + (alvo.Height() - px->Altura) / 2);
    return;
  }
  if (FQuadroIcone < 1)
    DesenharIcone(c, icone, alvo, tamanho / double(2 * Escala(5) + Escala(2)), CorEfetiva());
  else
    DesenharIconeNoQuadro(c, icone, alvo, FTracoIcone / 10.0, EscalaDoQuadro(FQuadroIcone), CorEfetiva());
}

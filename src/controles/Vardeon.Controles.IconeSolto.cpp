#include "src/controles/Vardeon.Controles.IconeSolto.h"

#include <algorithm>

#include "src/controles/Vardeon.Controles.Pintura.h"
#include "src/controles/Vardeon.Controles.Propriedade.h"

using namespace VardeonLocal;

TIconeSoltoC::TIconeSoltoC(TComponente* dono) : TControleDeCardC(dono) { SetBounds(0, 0, 24, 24); }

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
  const TRetangulo quadrado = TRetangulo::DeTamanho((cliente.Width() - m) / 2, (cliente.Height() - m) / 2, m, m);
  const TCor fundo = CorFundoEfetiva();
  if (FFundo == fiPreenchido) c.Preencher(cliente, fundo);
  if (FIcone == icNenhum) return;
  if (FFundo == fiCirculo) Circulo(c, quadrado.Left, quadrado.Top, fundo, m);
  if (FFundo == fiQuadrado) {
    const int raio = std::clamp(FRaioCanto < 0 ? Paleta.RaioCampo() : FRaioCanto, 0, m / 2);
    RetanguloArredondado(c, quadrado, raio, 0, clNone, fundo);
  }
  const bool comForma = FFundo == fiCirculo || FFundo == fiQuadrado;
  const int tamanho = FLado > 0 ? FLado : std::max(4, m - (comForma ? Escala(10) : Escala(4)));
  const TRetangulo alvo = cliente.Deslocado(FDeslocX, FDeslocY);
  if (FQuadroIcone < 1)
    DesenharIcone(c, FIcone, alvo, tamanho / double(2 * Escala(5) + Escala(2)), CorEfetiva());
  else
    DesenharIconeNoQuadro(c, FIcone, alvo, FTracoIcone / 10.0, EscalaDoQuadro(FQuadroIcone), CorEfetiva());
}

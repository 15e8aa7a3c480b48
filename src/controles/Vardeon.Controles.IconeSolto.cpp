#include "src/controles/Vardeon.Controles.IconeSolto.h"

#include <algorithm>

#include "src/controles/Vardeon.Controles.Pintura.h"

using namespace VardeonLocal;

TIconeSoltoC::TIconeSoltoC(TComponente* dono) : TControleDeCardC(dono) { SetBounds(0, 0, 24, 24); }

#define VARDEON_SETTER(Nome, Tipo, Campo)  \
  void TIconeSoltoC::Set##Nome(Tipo v) {   \
    if (v == Campo) return;                \
    Campo = v;                             \
    Mudou();                               \
  }
VARDEON_SETTER(Icone, TIconeC, FIcone)
VARDEON_SETTER(Cor, TCor, FCor)
VARDEON_SETTER(Fundo, TFundoIconeC, FFundo)
VARDEON_SETTER(CorFundo, TCor, FCorFundo)
VARDEON_SETTER(QuadroIcone, int, FQuadroIcone)
VARDEON_SETTER(TracoIcone, int, FTracoIcone)
VARDEON_SETTER(DeslocIconeX, int, FDeslocX)
VARDEON_SETTER(DeslocIconeY, int, FDeslocY)
#undef VARDEON_SETTER

void TIconeSoltoC::SetLado(int v) {
  v = std::max(v, 0);
  if (v == FLado) return;
  FLado = v;
  Mudou();
}

void TIconeSoltoC::SetRaioCanto(int v) {
  v = std::max(v, -1);
  if (v == FRaioCanto) return;
  FRaioCanto = v;
  Mudou();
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

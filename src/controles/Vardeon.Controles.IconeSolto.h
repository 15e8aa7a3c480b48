// A standalone icon on an optional circle, rounded square or filled background.
#pragma once
#include <string>

#include "src/controles/Vardeon.Controles.Card.h"
#include "src/controles/Vardeon.Icones.h"

enum TFundoIconeC { fiNenhum, fiCirculo, fiQuadrado, fiPreenchido };

// FIXME: not built yet: pictures from an icon list (ListaIcones, IndiceIcone, NomeIcone) and the
// data-field properties (CampoIcone, CampoCor, CampoCorFundo).
class TIconeSoltoC : public TControleDeCardC {
 public:
  explicit TIconeSoltoC(TComponente* dono);
  std::string NomeDaClasse() const override { return "TIconeSoltoC"; }

  TIconeC Icone() const { return FIcone; }
  void SetIcone(TIconeC v);
  // Stroke colour; clDefault takes the theme's muted text colour.
  TCor Cor() const { return FCor; }
  void SetCor(TCor v);
  TFundoIconeC Fundo() const { return FFundo; }
  void SetFundo(TFundoIconeC v);
  // Background shape colour; clDefault: a pale tint of the icon colour over the host.
  TCor CorFundo() const { return FCorFundo; }
  void SetCorFundo(TCor v);
  // Icon size in pixels; 0 = automatic.
  int Lado() const { return FLado; }
  void SetLado(int v);
  // Corner radius of fiQuadrado; -1 = the theme's field radius.
  int RaioCanto() const { return FRaioCanto; }
  void SetRaioCanto(int v);
  int QuadroIcone() const { return FQuadroIcone; }
  void SetQuadroIcone(int v);
  int TracoIcone() const { return FTracoIcone; }
  void SetTracoIcone(int v);
  int DeslocIconeX() const { return FDeslocX; }
  void SetDeslocIconeX(int v);
  int DeslocIconeY() const { return FDeslocY; }
  void SetDeslocIconeY(int v);

  TCor CorEfetiva() const;
  TCor CorFundoEfetiva() const;

 protected:
  void PintarConteudo(TCanvas& c) override;

 private:
  TIconeC FIcone = icNenhum;
  TCor FCor = clDefault;
  TFundoIconeC FFundo = fiNenhum;
  TCor FCorFundo = clDefault;
  int FLado = 0;
  int FRaioCanto = -1;
  int FQuadroIcone = 0;
  int FTracoIcone = 0;
  int FDeslocX = 0;
  int FDeslocY = 0;
};

// Vardeon.Controles.IconeSolto: a standalone icon on an optional circle, rounded square or filled background.
#pragma once
#include <string>

#include "controles/desenho/Icones.h"
#include "controles/desenho/ListaIcones.h"
#include "controles/lista/ControleDeCardDB.h"

enum TFundoIconeC { fiNenhum, fiCirculo, fiQuadrado, fiPreenchido };

// The bound text field of the data-bound base (CampoTexto) holds an icon name: CampoIcone.
class TIconeSoltoC : public TControleDeCardDBC, public TAssinanteIconesC {
public:
  explicit TIconeSoltoC(TComponente* dono);
  ~TIconeSoltoC() override;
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

  // A PNG source; the list's own destruction clears it.
  TListaIconesC* ListaIcones() const { return FListaIcones; }
  void SetListaIcones(TListaIconesC* v);
  // Index in the list (below -1 becomes -1); NomeIcone, when set, takes precedence.
  int IndiceIcone() const { return FIndiceIcone; }
  void SetIndiceIcone(int v);
  const std::string& NomeIcone() const { return FNomeIcone; }
  void SetNomeIcone(const std::string& v);
  void ListaIconesMudou(TListaIconesC* lista) override { Mudou(); }

  const std::string& CampoIcone() const { return CampoTexto(); }
  void SetCampoIcone(const std::string& v) { SetCampoTexto(v); }
  // Fields whose text gives the stroke and background colours (a role, a colour name, a number).
  const std::string& CampoCor() const { return FCampoCor; }
  void SetCampoCor(const std::string& v);
  const std::string& CampoCorFundo() const { return FCampoCorFundo; }
  void SetCampoCorFundo(const std::string& v);
  // The built-in icon shown now: from the bound field when there is one, else Icone.
  TIconeC IconeEfetivo() const;
  // The list index shown now, or -1.
  int IndiceEfetivo() const;

  TCor CorEfetiva() const;
  // `card`: the card a replica is painted for, none live.
  TCor CorFundoEfetiva(const TContextoCardC* card = nullptr) const;

protected:
  void PintarConteudo(TCanvas& c, const TContextoCardC* card) override;
  void Notification(TComponente* componente, TOperacao operacao) override;
  void EscalarMedidas(int M, int D) override;
  void TextoLigado(std::string& s) const override;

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
  TListaIconesC* FListaIcones = nullptr;
  int FIndiceIcone = -1;
  std::string FNomeIcone;
  std::string FCampoCor, FCampoCorFundo;
};

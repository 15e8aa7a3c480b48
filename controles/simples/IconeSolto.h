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
  explicit TIconeSoltoC(TComponente* ADono);
  ~TIconeSoltoC() override;
  std::string NomeDaClasse() const override { return "TIconeSoltoC"; }

  TIconeC Icone() const { return FIcone; }
  void SetIcone(TIconeC AV);
  // Stroke colour; clDefault takes the theme's muted text colour.
  TCor Cor() const { return FCor; }
  void SetCor(TCor AV);
  TFundoIconeC Fundo() const { return FFundo; }
  void SetFundo(TFundoIconeC AV);
  // Background shape colour; clDefault: a pale tint of the icon colour over the host.
  TCor CorFundo() const { return FCorFundo; }
  void SetCorFundo(TCor AV);
  // Icon size in pixels; 0 = automatic.
  int Lado() const { return FLado; }
  void SetLado(int AV);
  // Corner radius of fiQuadrado; -1 = the theme's field radius.
  int RaioCanto() const { return FRaioCanto; }
  void SetRaioCanto(int AV);
  int QuadroIcone() const { return FQuadroIcone; }
  void SetQuadroIcone(int AV);
  int TracoIcone() const { return FTracoIcone; }
  void SetTracoIcone(int AV);
  int DeslocIconeX() const { return FDeslocX; }
  void SetDeslocIconeX(int AV);
  int DeslocIconeY() const { return FDeslocY; }
  void SetDeslocIconeY(int AV);

  // A PNG source; the list's own destruction clears it.
  TListaIconesC* ListaIcones() const { return FListaIcones; }
  void SetListaIcones(TListaIconesC* AV);
  // Index in the list (below -1 becomes -1); NomeIcone, when set, takes precedence.
  int IndiceIcone() const { return FIndiceIcone; }
  void SetIndiceIcone(int AV);
  const std::string& NomeIcone() const { return FNomeIcone; }
  void SetNomeIcone(const std::string& AV);
  void ListaIconesMudou(TListaIconesC* ALista) override { Mudou(); }

  const std::string& CampoIcone() const { return CampoTexto(); }
  void SetCampoIcone(const std::string& AV) { SetCampoTexto(AV); }
  // Fields whose text gives the stroke and background colours (a role, a colour name, a number).
  const std::string& CampoCor() const { return FCampoCor; }
  void SetCampoCor(const std::string& AV);
  const std::string& CampoCorFundo() const { return FCampoCorFundo; }
  void SetCampoCorFundo(const std::string& AV);
  // The built-in icon shown now: from the bound field when there is one, else Icone.
  TIconeC IconeEfetivo() const;
  // The list index shown now, or -1.
  int IndiceEfetivo() const;

  TCor CorEfetiva() const;
  // `card`: the card a replica is painted for, none live.
  TCor CorFundoEfetiva(const TContextoCardC* ACard = nullptr) const;

protected:
  void PintarConteudo(TCanvas& AC, const TContextoCardC* ACard) override;
  void Notification(TComponente* AComponente, TOperacao AOperacao) override;
  void EscalarMedidas(int AM, int AD) override;
  void TextoLigado(std::string& AS) const override;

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

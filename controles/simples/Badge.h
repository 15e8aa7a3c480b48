// Vardeon.Controles.Badge: a small status tag: a capsule with short bold text and an optional leading icon, usable in
// a card list's template card.
#pragma once
#include <string>

#include "controles/desenho/Icones.h"
#include "controles/lista/ControleDeCardDB.h"

enum TEstiloDoBadgeC { beSolido, beSuave, beContorno, beCampo, beIndicador };
enum TAlinhaCelulaC { acEsquerda, acCentro, acDireita };

// The text, colour, icon and visibility can come from data fields (DataSource, CampoTexto and
// CampoVisivel of the base, CampoCor, CampoIcone); a clickable badge darkens under the
// pointer and when pressed.
class TBadgeC : public TControleDeCardDBC {
public:
  explicit TBadgeC(TComponente* dono);
  std::string NomeDaClasse() const override { return "TBadgeC"; }

  const std::string& Texto() const { return FTexto; }
  void SetTexto(const std::string& v);
  // Badge colour; clDefault takes the theme's accent.
  TCor Cor() const { return FCor; }
  void SetCor(TCor v);
  TCor CorBorda() const { return FCorBorda; }
  void SetCorBorda(TCor v);
  TEstiloDoBadgeC Estilo() const { return FEstilo; }
  void SetEstilo(TEstiloDoBadgeC v);
  TAlinhaCelulaC Alinhamento() const { return FAlinhamento; }
  void SetAlinhamento(TAlinhaCelulaC v);
  // -1: capsule (half the height).
  int RaioCanto() const { return FRaioCanto; }
  void SetRaioCanto(int v);
  TIconeC Icone() const { return FIcone; }
  void SetIcone(TIconeC v);
  // The text font (always drawn bold).
  TFonte& Fonte() { return FFonte; }
  bool AjustarLargura() const { return FAjustarLargura; }
  void SetAjustarLargura(bool v);
  int MargemToque() const { return FMargemToque; }
  void SetMargemToque(int v);
  int RecuoLateral() const { return FRecuoLateral; }
  void SetRecuoLateral(int v);
  bool SomenteLeitura() const { return FSomenteLeitura; }
  void SetSomenteLeitura(bool v);

  const std::string& CampoCor() const { return FCampoCor; }
  void SetCampoCor(const std::string& v);
  // Field holding an icon's name ("relogio").
  const std::string& CampoIcone() const { return FCampoIcone; }
  void SetCampoIcone(const std::string& v);

  std::string TextoEfetivo() const;
  TIconeC IconeEfetivo() const;
  // `card`: the card a replica is painted for, none live.
  TCor CorEfetiva(const TContextoCardC* card = nullptr) const;
  // Width of the badge itself (text, padding, icon) plus twice the touch margin.
  int LarguraIdeal();
  int AlturaIdeal() const;
  // Where a click counts: the painted badge plus the touch margin (empty before painting).
  TRetangulo AreaDeToque() const;
  bool ConsomeClique(TPonto p) const override;
  using TControleDeCardDBC::FimDoConteudo;
  using TControleDeCardDBC::InicioDoConteudo;
  int InicioDoConteudo(const TContextoCardC* card) const override;
  int FimDoConteudo(const TContextoCardC* card) const override;
  bool Sob() const { return FSob; }
  bool Pressionado() const { return FPress; }
  // The badge's rectangle inside the control for its current content.
  TRetangulo RetanguloDoBadge();
  // Where the badge was last painted (empty before).
  TRetangulo RetanguloPintado() const { return FRPintado; }

protected:
  void Paint() override;
  void PintarConteudo(TCanvas& c, const TContextoCardC* card) override;
  bool PodePintar() const override;
  void AreaDoFundo(TRetangulo& r) const override;
  void EscalarMedidas(int M, int D) override;
  void TextoLigado(std::string& s) const override;
  void FonteMudou() override {}
  void Loaded() override;
  void NomeMudou(const std::string& antigo) override;
  void MouseMove(TShiftState s, int x, int y) override;
  void MouseDown(TBotaoMouse b, TShiftState s, int x, int y) override;
  void MouseUp(TBotaoMouse b, TShiftState s, int x, int y) override;
  void MouseLeave() override;
  void Click() override;

private:
  bool Clicavel() const { return !FSomenteLeitura && Enabled(); }
  bool NaAreaDeToque(int x, int y) const;
  int LarguraDoBadge(TCanvas& c);
  void PrepararFonte(TCanvas& c) const;
  // The content changed: re-fit the width, repaint and, when asked, move the followers.
  void Ajustar(bool realinhar = false);

  std::string FTexto;
  TCor FCor = clDefault;
  TCor FCorBorda = clDefault;
  TEstiloDoBadgeC FEstilo = beSolido;
  TAlinhaCelulaC FAlinhamento = acEsquerda;
  int FRaioCanto = -1;
  TIconeC FIcone = icNenhum;
  TFonte FFonte;
  bool FAjustarLargura = false;
  int FMargemToque = 0;
  int FRecuoLateral = -1;
  bool FSomenteLeitura = false;
  TRetangulo FRPintado;
  TRetangulo FAreaFundo;
  std::string FCampoCor, FCampoIcone;
  bool FSob = false;
  bool FPress = false;
  TPonto FSoltura;
};

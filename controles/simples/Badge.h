// Vardeon.Controles.Badge: a small status tag: a capsule with short bold text and an optional leading icon, usable in
// a card list's template card.
#pragma once
#include <string>

#include "controles/base/ParticipantesDoZoom.h"
#include "controles/desenho/Icones.h"
#include "controles/lista/ControleDeCardDB.h"

enum TEstiloDoBadgeC { beSolido, beSuave, beContorno, beCampo, beIndicador };
enum TAlinhaCelulaC { acEsquerda, acCentro, acDireita };

// The text, colour, icon and visibility can come from data fields (DataSource, CampoTexto and
// CampoVisivel of the base, CampoCor, CampoIcone); a clickable badge darkens under the
// pointer and when pressed.
class TBadgeC : public TControleDeCardDBC, public IAutoAjustavelC {
public:
  explicit TBadgeC(TComponente* ADono);
  std::string NomeDaClasse() const override { return "TBadgeC"; }

  const std::string& Texto() const { return FTexto; }
  void SetTexto(const std::string& AV);
  // Badge colour; clDefault takes the theme's accent.
  TCor Cor() const { return FCor; }
  void SetCor(TCor AV);
  TCor CorBorda() const { return FCorBorda; }
  void SetCorBorda(TCor AV);
  TEstiloDoBadgeC Estilo() const { return FEstilo; }
  void SetEstilo(TEstiloDoBadgeC AV);
  TAlinhaCelulaC Alinhamento() const { return FAlinhamento; }
  void SetAlinhamento(TAlinhaCelulaC AV);
  // -1: capsule (half the height).
  int RaioCanto() const { return FRaioCanto; }
  void SetRaioCanto(int AV);
  TIconeC Icone() const { return FIcone; }
  void SetIcone(TIconeC AV);
  // The text font (always drawn bold).
  TFonte& Fonte() { return FFonte; }
  bool AjustarLargura() const { return FAjustarLargura; }
  void SetAjustarLargura(bool AV);
  int MargemToque() const { return FMargemToque; }
  void SetMargemToque(int AV);
  int RecuoLateral() const { return FRecuoLateral; }
  void SetRecuoLateral(int AV);
  bool SomenteLeitura() const { return FSomenteLeitura; }
  void SetSomenteLeitura(bool AV);

  const std::string& CampoCor() const { return FCampoCor; }
  void SetCampoCor(const std::string& AV);
  // Field holding an icon's name ("relogio").
  const std::string& CampoIcone() const { return FCampoIcone; }
  void SetCampoIcone(const std::string& AV);

  std::string TextoEfetivo() const;
  TIconeC IconeEfetivo() const;
  // `card`: the card a replica is painted for, none live.
  TCor CorEfetiva(const TContextoCardC* ACard = nullptr) const;
  // Width of the badge itself (text, padding, icon) plus twice the touch margin.
  int LarguraIdeal();
  int AlturaIdeal() const;
  // Where a click counts: the painted badge plus the touch margin (empty before painting).
  TRetangulo AreaDeToque() const;
  bool ConsomeClique(TPonto AP) const override;
  using TControleDeCardDBC::FimDoConteudo;
  using TControleDeCardDBC::InicioDoConteudo;
  int InicioDoConteudo(const TContextoCardC* ACard) const override;
  int FimDoConteudo(const TContextoCardC* ACard) const override;
  bool Sob() const { return FSob; }
  bool Pressionado() const { return FPress; }
  // The badge's rectangle inside the control for its current content.
  TRetangulo RetanguloDoBadge();
  // Where the badge was last painted (empty before).
  TRetangulo RetanguloPintado() const { return FRPintado; }

protected:
  void Paint() override;
  void PintarConteudo(TCanvas& AC, const TContextoCardC* ACard) override;
  bool PodePintar() const override;
  void AreaDoFundo(TRetangulo& AR) const override;
  void EscalarMedidas(int AM, int AD) override;
  void TextoLigado(std::string& AS) const override;
  void FonteMudou() override {}
  void Loaded() override;
  void NomeMudou(const std::string& AAntigo) override;
  void MouseMove(TShiftState AS, int AX, int AY) override;
  void MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void MouseLeave() override;
  void Click() override;

private:
  bool Clicavel() const { return !FSomenteLeitura && Enabled(); }
  bool NaAreaDeToque(int AX, int AY) const;
  int LarguraDoBadge(TCanvas& AC);
  void PrepararFonte(TCanvas& AC) const;
  // The content changed: re-fit the width, repaint and, when asked, move the followers.
  void Ajustar(bool ARealinhar = false);
  void RefazerAutoAjuste() override { Ajustar(); }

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

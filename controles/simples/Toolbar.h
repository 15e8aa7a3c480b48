// Vardeon.Controles.Toolbar: the title bar of a borderless window: title icon, title, a pill with a short status text,
// child controls lined up from the right, the window's own buttons, dragging to move.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "controles/base/ControleBase.h"
#include "controles/desenho/Icones.h"
#include "controles/simples/Botao.h"
#include "plataforma/dados/FonteDados.h"

enum TBotaoJanelaC { bjMinimizar, bjMaximizar, bjFechar };

// A set of window buttons: TBotoesJanelaC{bjMinimizar}, TBotoesJanelaC{} for none.
class TBotoesJanelaC {
public:
  TBotoesJanelaC() = default;
  TBotoesJanelaC(std::initializer_list<TBotaoJanelaC> botoes) {
    for (auto b : botoes) FBits |= Bit(b);
  }
  bool Contem(TBotaoJanelaC b) const { return FBits & Bit(b); }
  bool Vazio() const { return FBits == 0; }
  friend bool operator==(const TBotoesJanelaC&, const TBotoesJanelaC&) = default;

private:
  static std::uint8_t Bit(TBotaoJanelaC b) { return std::uint8_t(1u << int(b)); }
  std::uint8_t FBits = 0;
};

// A transparent spacer before the window buttons; paints nothing.
class TEspacoToolbarC : public TControleGraficoC {
public:
  explicit TEspacoToolbarC(TComponente* dono) : TControleGraficoC(dono) { SetOpaco(false); }
  std::string NomeDaClasse() const override { return "TEspacoToolbarC"; }
};

// FIXME: SombraJanela is kept but has no effect: the platform's forms offer no drop shadow
// (under X11 it is the compositor's choice).
class TToolbarC : public TControleJanelaC {
public:
  explicit TToolbarC(TComponente* dono);
  ~TToolbarC() override;
  std::string NomeDaClasse() const override { return "TToolbarC"; }

  const std::string& Titulo() const { return FTitulo; }
  void SetTitulo(const std::string& v);
  TIconeC IconeTitulo() const { return FIconeTitulo; }
  void SetIconeTitulo(TIconeC v);
  TCor CorFundoIcone() const { return FCorFundoIcone; }
  void SetCorFundoIcone(TCor v);
  int LadoIconeTitulo() const { return FLadoIconeTitulo; }
  void SetLadoIconeTitulo(int v);
  const std::string& TextoPill() const { return FTextoPill; }
  void SetTextoPill(const std::string& v);
  bool MostrarPill() const { return FMostrarPill; }
  void SetMostrarPill(bool v);
  TCor CorPill() const { return FCorPill; }
  void SetCorPill(TCor v);
  TCor CorTextoPill() const { return FCorTextoPill; }
  void SetCorTextoPill(TCor v);
  bool NegritoPill() const { return FNegritoPill; }
  void SetNegritoPill(bool v);
  int AlturaPill() const { return FAlturaPill; }
  void SetAlturaPill(int v);
  int RecuoPill() const { return FRecuoPill; }
  void SetRecuoPill(int v);
  int VaoPill() const { return FVaoPill; }
  void SetVaoPill(int v);
  TCor CorFundo() const { return FCorFundo; }
  void SetCorFundo(TCor v);
  TCor CorTitulo() const { return FCorTitulo; }
  void SetCorTitulo(TCor v);
  // The title font; the theme's (bold, subtitle size) until changed.
  TFonteTemaC& FonteTitulo() { return FFonteTitulo; }
  // The pill font; the theme's (text size, regular) until changed, and used only once changed.
  TFonteTemaC& FontePill() { return FFontePill; }
  int Recuo() const { return FRecuo; }
  void SetRecuo(int v);
  int RecuoDireito() const { return FRecuoDireito; }
  void SetRecuoDireito(int v);
  int EspacoBotoes() const { return FEspacoBotoes; }
  void SetEspacoBotoes(int v);
  bool ArrastaJanela() const { return FArrastaJanela; }
  void SetArrastaJanela(bool v) { FArrastaJanela = v; }
  int AlturaLinhaTitulo() const { return FAlturaLinhaTitulo; }
  void SetAlturaLinhaTitulo(int v);
  bool LayoutLivre() const { return FLayoutLivre; }
  void SetLayoutLivre(bool v);
  bool DuploCliqueMaximiza() const { return FDuploCliqueMaximiza; }
  void SetDuploCliqueMaximiza(bool v) { FDuploCliqueMaximiza = v; }
  bool SombraJanela() const { return FSombraJanela; }
  void SetSombraJanela(bool v) { FSombraJanela = v; }
  TFonteDados* DataSource() const;
  void SetDataSource(TFonteDados* v);
  const std::string& CampoPill() const { return FCampoPill; }
  void SetCampoPill(const std::string& v);
  const std::string& CampoCorPill() const { return FCampoCorPill; }
  void SetCampoCorPill(const std::string& v);
  TBotoesJanelaC BotoesJanela() const { return FBotoesJanela; }
  void SetBotoesJanela(TBotoesJanelaC v);
  bool AcaoAutomatica() const { return FAcaoAutomatica; }
  void SetAcaoAutomatica(bool v) { FAcaoAutomatica = v; }
  int EspacoJanela() const { return FEspacoJanela; }
  void SetEspacoJanela(int v);
  int LarguraBotaoJanela() const { return FLarguraBotaoJanela; }
  void SetLarguraBotaoJanela(int v);
  TEstiloBotaoC EstiloBotaoJanela() const { return FEstiloBotaoJanela; }
  void SetEstiloBotaoJanela(TEstiloBotaoC v);
  TCor CorBotaoJanela() const { return FCorBotaoJanela; }
  void SetCorBotaoJanela(TCor v);

  // Fired on a click of a window button, before the automatic action.
  std::function<void(TToolbarC* sender, TBotaoJanelaC botao)> OnBotaoJanela;

  // The window buttons that exist now (none when not in BotoesJanela).
  TBotaoC* BotaoMinimizar() const { return FBtnMinimizar; }
  TBotaoC* BotaoMaximizar() const { return FBtnMaximizar; }
  TBotaoC* BotaoFechar() const { return FBtnFechar; }
  TEspacoToolbarC* EspacoDosBotoes() const { return FEspaco; }

  void PosicionarBotoes();
  // Lays out again when the children changed since the last layout.
  void GarantirPosicionamento();
  int GetLarguraOcupadaPorBotoes() const;
  int LarguraIconeTitulo() const;
  int AlturaNecessaria() const;
  // The whole bar, or in two-line mode the part under the title line.
  TRetangulo FaixaDosBotoes() const;
  int AssinaturaDosFilhos() const;
  bool DuasLinhas() const { return FDuasLinhas; }
  // Width the title, its icon and the pill need.
  int LarguraNecessariaDoTitulo();
  std::string TextoPillEfetivo() const;
  TCor CorPillEfetiva() const;
  // Fires the window button's event and, with AcaoAutomatica, acts on the form.
  void ClicarBotaoJanela(TBotaoJanelaC botao);

protected:
  void Paint() override;
  void Resize() override;
  void Realign() override;
  void MouseDown(TBotaoMouse b, TShiftState s, int x, int y) override;
  void MouseMove(TShiftState s, int x, int y) override;
  void MouseUp(TBotaoMouse b, TShiftState s, int x, int y) override;
  void Padrao(TMensagem& m) override;
  void EscalarMedidas(int M, int D) override;

private:
  class TLinkPillC;
  void Mudou(bool reposicionar);
  void MontarBotoesJanela();
  TBotaoC* CriarBotao(TIconeC icone, TBotaoJanelaC botao);
  void LiberarBotao(TBotaoC*& b);
  void DimensionarBotoes();
  TCor CorDeFundoEfetiva() const;
  void SincronizarCor();
  void AlternarMaximizado();
  // The pill's font on the canvas, as painting and measuring use it.
  void FonteDaPill(TFonte& f) const;

  std::string FTitulo;
  TIconeC FIconeTitulo = icNenhum;
  TCor FCorFundoIcone = clNone;
  int FLadoIconeTitulo = 0;
  std::string FTextoPill;
  bool FMostrarPill = true;
  TCor FCorPill = clDefault;
  TCor FCorTextoPill = clDefault;
  bool FNegritoPill = false;
  int FAlturaPill = 0;
  int FRecuoPill = -1;
  int FVaoPill = -1;
  TCor FCorFundo = clDefault;
  TCor FCorTitulo = clDefault;
  TFonteTemaC FFonteTitulo;
  TFonteTemaC FFontePill;
  int FRecuo = 10;
  int FRecuoDireito = -1;
  int FEspacoBotoes = 4;
  bool FArrastaJanela = false;
  int FAlturaLinhaTitulo = 26;
  bool FLayoutLivre = false;
  bool FDuploCliqueMaximiza = false;
  bool FSombraJanela = false;
  std::unique_ptr<TLinkPillC> FLinkPill;
  std::string FCampoPill, FCampoCorPill;
  bool FDuasLinhas = false;
  int FAssinaturaFilhos = 0;
  TBotoesJanelaC FBotoesJanela;
  bool FAcaoAutomatica = true;
  int FEspacoJanela = 0;
  int FLarguraBotaoJanela = 0;
  TEstiloBotaoC FEstiloBotaoJanela = ebSutilSobreAcento;
  TCor FCorBotaoJanela = clDefault;

  TEspacoToolbarC* FEspaco = nullptr;
  TBotaoC* FBtnMinimizar = nullptr;
  TBotaoC* FBtnMaximizar = nullptr;
  TBotaoC* FBtnFechar = nullptr;
  bool FPosicionando = false;
  bool FMontando = false;
  bool FArrastoPendente = false;
  TPonto FOrigemArrasto;
};

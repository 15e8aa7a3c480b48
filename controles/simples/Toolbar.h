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
  TBotoesJanelaC(std::initializer_list<TBotaoJanelaC> ABotoes) {
    for (auto b : ABotoes) FBits |= Bit(b);
  }
  bool Contem(TBotaoJanelaC AB) const { return FBits & Bit(AB); }
  bool Vazio() const { return FBits == 0; }
  friend bool operator==(const TBotoesJanelaC&, const TBotoesJanelaC&) = default;

private:
  static std::uint8_t Bit(TBotaoJanelaC AB) { return std::uint8_t(1u << int(AB)); }
  std::uint8_t FBits = 0;
};

// A transparent spacer before the window buttons; paints nothing.
class TEspacoToolbarC : public TControleGraficoC {
public:
  explicit TEspacoToolbarC(TComponente* ADono) : TControleGraficoC(ADono) { SetOpaco(false); }
  std::string NomeDaClasse() const override { return "TEspacoToolbarC"; }
};

class TToolbarC : public TControleJanelaC {
public:
  explicit TToolbarC(TComponente* ADono);
  ~TToolbarC() override;
  std::string NomeDaClasse() const override { return "TToolbarC"; }

  const std::string& Titulo() const { return FTitulo; }
  void SetTitulo(const std::string& AV);
  TIconeC IconeTitulo() const { return FIconeTitulo; }
  void SetIconeTitulo(TIconeC AV);
  TCor CorFundoIcone() const { return FCorFundoIcone; }
  void SetCorFundoIcone(TCor AV);
  int LadoIconeTitulo() const { return FLadoIconeTitulo; }
  void SetLadoIconeTitulo(int AV);
  const std::string& TextoPill() const { return FTextoPill; }
  void SetTextoPill(const std::string& AV);
  bool MostrarPill() const { return FMostrarPill; }
  void SetMostrarPill(bool AV);
  TCor CorPill() const { return FCorPill; }
  void SetCorPill(TCor AV);
  TCor CorTextoPill() const { return FCorTextoPill; }
  void SetCorTextoPill(TCor AV);
  bool NegritoPill() const { return FNegritoPill; }
  void SetNegritoPill(bool AV);
  int AlturaPill() const { return FAlturaPill; }
  void SetAlturaPill(int AV);
  int RecuoPill() const { return FRecuoPill; }
  void SetRecuoPill(int AV);
  int VaoPill() const { return FVaoPill; }
  void SetVaoPill(int AV);
  TCor CorFundo() const { return FCorFundo; }
  void SetCorFundo(TCor AV);
  TCor CorTitulo() const { return FCorTitulo; }
  void SetCorTitulo(TCor AV);
  // The title font; the theme's (bold, subtitle size) until changed.
  TFonteTemaC& FonteTitulo() { return FFonteTitulo; }
  // The pill font; the theme's (text size, regular) until changed, and used only once changed.
  TFonteTemaC& FontePill() { return FFontePill; }
  int Recuo() const { return FRecuo; }
  void SetRecuo(int AV);
  int RecuoDireito() const { return FRecuoDireito; }
  void SetRecuoDireito(int AV);
  int EspacoBotoes() const { return FEspacoBotoes; }
  void SetEspacoBotoes(int AV);
  bool ArrastaJanela() const { return FArrastaJanela; }
  void SetArrastaJanela(bool AV) { FArrastaJanela = AV; }
  int AlturaLinhaTitulo() const { return FAlturaLinhaTitulo; }
  void SetAlturaLinhaTitulo(int AV);
  bool LayoutLivre() const { return FLayoutLivre; }
  void SetLayoutLivre(bool AV);
  bool DuploCliqueMaximiza() const { return FDuploCliqueMaximiza; }
  void SetDuploCliqueMaximiza(bool AV) { FDuploCliqueMaximiza = AV; }
  bool SombraJanela() const { return FSombraJanela; }
  void SetSombraJanela(bool AV);
  TFonteDados* DataSource() const;
  void SetDataSource(TFonteDados* AV);
  const std::string& CampoPill() const { return FCampoPill; }
  void SetCampoPill(const std::string& AV);
  const std::string& CampoCorPill() const { return FCampoCorPill; }
  void SetCampoCorPill(const std::string& AV);
  TBotoesJanelaC BotoesJanela() const { return FBotoesJanela; }
  void SetBotoesJanela(TBotoesJanelaC AV);
  bool AcaoAutomatica() const { return FAcaoAutomatica; }
  void SetAcaoAutomatica(bool AV) { FAcaoAutomatica = AV; }
  int EspacoJanela() const { return FEspacoJanela; }
  void SetEspacoJanela(int AV);
  int LarguraBotaoJanela() const { return FLarguraBotaoJanela; }
  void SetLarguraBotaoJanela(int AV);
  TEstiloBotaoC EstiloBotaoJanela() const { return FEstiloBotaoJanela; }
  void SetEstiloBotaoJanela(TEstiloBotaoC AV);
  TCor CorBotaoJanela() const { return FCorBotaoJanela; }
  void SetCorBotaoJanela(TCor AV);

  // Fired on a click of a window button, before the automatic action.
  std::function<void(TToolbarC* ASender, TBotaoJanelaC ABotao)> OnBotaoJanela;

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
  void ClicarBotaoJanela(TBotaoJanelaC ABotao);
  // The client rectangle the last paint covered.
  const TRetangulo& AreaPintada() const { return FAreaPintada; }

protected:
  void Paint() override;
  void Resize() override;
  void Realign() override;
  void MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void MouseMove(TShiftState AS, int AX, int AY) override;
  void MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void Padrao(TMensagem& AM) override;
  void ProcessarMensagem(TMensagem& AM) override;
  void EscalarMedidas(int AM, int AD) override;
  void NomeMudou(const std::string& AAntigo) override;

private:
  class TLinkPillC;
  void Mudou(bool AReposicionar);
  void MontarBotoesJanela();
  // Posts the form's shadow update when the form's differs from SombraJanela.
  void PedirSombra();
  TBotaoC* CriarBotao(TIconeC AIcone, TBotaoJanelaC ABotao);
  void LiberarBotao(TBotaoC*& AB);
  void DimensionarBotoes();
  TCor CorDeFundoEfetiva() const;
  void SincronizarCor();
  void AlternarMaximizado();
  // The pill's font on the canvas, as painting and measuring use it.
  void FonteDaPill(TFonte& AF) const;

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
  // The form's window may be made again for the shadow: that is done from the loop, never from inside
  // a setter or a paint; at most one update waits at a time.
  bool FSombraPendente = false;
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
  TRetangulo FAreaPintada;
};

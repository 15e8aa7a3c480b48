// Vardeon.Controles.AreaRolavel: a custom-drawn window control that shows a vertically scrolling content of known
// height: the scroll position, a thin thumb-only bar painted in its own client area, the wheel, thumb drag, paging on
// the track, content drag with inertia, and the empty and loading states. Subclasses paint the visible band and answer
// what lies under a point.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controles/base/ControleBase.h"
#include "controles/lista/Inercia.h"
#include "plataforma/janelas/Temporizador.h"

class TAreaRolavelC : public TControleJanelaC {
public:
  explicit TAreaRolavelC(TComponente* ADono);
  ~TAreaRolavelC() override;
  std::string NomeDaClasse() const override { return "TAreaRolavelC"; }

  // ---- Content and position ----------------------------------------------------------------
  int AlturaConteudo() const { return FAlturaConteudo; }
  // Stores max(0, altura), clamps the position and repaints.
  void AtualizarAlturaConteudo(int AAltura);
  int TopoRolagem() const { return FOffsetY; }
  void SetTopoRolagem(int AV) { RolarPara(AV); }
  int PosicaoRolagem() const { return FOffsetY; }
  int RolagemGuardada() const { return FRolagemGuardada; }
  // A content rectangle in client coordinates.
  TRetangulo TelaDe(const TRetangulo& ARConteudo) const { return ARConteudo.Deslocado(0, -FOffsetY); }
  int LarguraUtil() const;
  int AlturaVisivel() const;
  int AlcanceRolagem() const;
  bool PodeRolar() const { return AlcanceRolagem() > 0; }
  void RolarPara(int AY);
  void RolarParaOInicio();
  virtual void RolarParaOFim();
  void GuardarRolagem() { FRolagemGuardada = FOffsetY; }
  bool RestaurarRolagem();
  void FocarConteudo();
  void PararRolagem();
  int LarguraReservadaBarra() const;
  bool RolagemAtiva() const { return FArrastando || FInercia.Enabled(); }
  TCor CorFundoEfetiva() const;
  // Paints the bar into another canvas whose origin lies at `origem` of this control (a child
  // window that covers the bar area paints it over itself).
  void DesenharBarraEm(TCanvas& AC, TPonto AOrigem);

  // ---- Bar geometry (client coordinates; empty when there is no bar or no thumb) ------------
  TRetangulo RetanguloTrilha() const;
  TRetangulo RetanguloPolegar() const;
  bool BarraPresente() const { return FMostrarBarra && AlcanceRolagem() > 0; }
  bool SobreBarra(int AX) const;

  // ---- Content drag and inertia ----------------------------------------------------------------
  void IniciarArraste(int AY);
  void IniciarArraste(int AX, int AY);
  bool ContinuarArraste(TShiftState AShift, int AY);
  bool ContinuarArraste(TShiftState AShift, int AX, int AY);
  bool TerminarArraste();
  bool OferecerGesto(int AXIni, int AYIni, int ADx, int ADy);
  bool Arrastando() const { return FArrastando; }
  bool InerciaAtiva() const { return FInercia.Enabled(); }
  double Velocidade() const { return FVelocidade; }
  // The inertia steps due by the loop's clock (the 16 ms timer calls it; tests call it after
  // moving their clock); false once the glide has stopped.
  bool PassoDeInercia();

  // The wheel: delta 120 is one notch; true when the position changed.
  virtual bool RolarRoda(int ADelta);

  // ---- Look ------------------------------------------------------------------------------------
  TCor CorFundo() const { return FCorFundo; }
  void SetCorFundo(TCor AV);
  bool FundoTransparente() const { return FFundoTransparente; }
  void SetFundoTransparente(bool AV);
  TCor CorBorda() const { return FCorBorda; }
  void SetCorBorda(TCor AV);
  int RaioCanto() const { return FRaioCanto; }
  void SetRaioCanto(int AV);
  bool MostrarMoldura() const { return FMostrarMoldura; }
  void SetMostrarMoldura(bool AV);
  // The class's default text until another one is set.
  std::string TextoVazio() const { return FTextoVazioProprio ? FTextoVazio : TextoVazioPadrao(); }
  void SetTextoVazio(const std::string& AV);
  const std::string& SubtextoVazio() const { return FSubtextoVazio; }
  void SetSubtextoVazio(const std::string& AV);
  bool MostrarVazio() const { return FMostrarVazio; }
  void SetMostrarVazio(bool AV);
  bool Carregando() const { return FCarregando; }
  void SetCarregando(bool AV);
  const std::string& TextoCarregando() const { return FTextoCarregando; }
  void SetTextoCarregando(const std::string& AV);
  double FaseCarregando() const { return FFaseCarregando; }
  // The spinner's step on the shared animation clock: the phase moves by a 32nd of a turn
  // every 30 ms since loading began. True while loading goes on.
  bool PassoCarregando(std::int64_t AAgora);
  int MargemFim() const { return FMargemFim; }
  void SetMargemFim(int AV) { FMargemFim = AV; }
  bool MostrarBarra() const { return FMostrarBarra; }
  void SetMostrarBarra(bool AV);
  int LarguraBarra() const { return FLarguraBarra; }
  void SetLarguraBarra(int AV);
  bool ReservarEspacoBarra() const { return FReservarEspacoBarra; }
  void SetReservarEspacoBarra(bool AV);
  bool RolarPorArraste() const { return FRolarPorArraste; }
  void SetRolarPorArraste(bool AV) { FRolarPorArraste = AV; }

  // ---- Dropped files -----------------------------------------------------------------------
  bool AceitaArquivos() const { return FAceitaArquivos; }
  void SetAceitaArquivos(bool AV) { FAceitaArquivos = AV; }
  // Extensions as ".png;.jpg"; empty accepts every file.
  const std::string& ExtensoesAceitas() const { return FExtensoesAceitas; }
  void SetExtensoesAceitas(const std::string& AV) { FExtensoesAceitas = AV; }
  // The entry of a drop (files dragged from the desktop arrive here): cleans and filters the
  // names, then hands the ones that pass over.
  void SoltarArquivos(const std::vector<std::string>& ANomes);

  // ---- Events ----------------------------------------------------------------------------------
  std::function<void(TAreaRolavelC*)> OnPertoDoFim;
  std::function<void(TAreaRolavelC*, const std::vector<std::string>&)> OnArquivosSoltos;
  std::function<void(TAreaRolavelC*, TCanvas&, const TRetangulo&)> OnDesenharVazio;
  std::function<void(TAreaRolavelC*, std::uint32_t& ATecla, TShiftState)> OnTeclaArea;

protected:
  virtual void DesenharVazio(TCanvas& AC, const TRetangulo& AR);
  virtual void DesenharCarregando(TCanvas& AC, const TRetangulo& AR);
  virtual void DesenharFiguraVazio(TCanvas& AC, int ACentroX, int ALado, int ACentroY);
  virtual bool EstaVazio() const { return FAlturaConteudo < 1; }
  virtual std::string TextoVazioPadrao() const { return "Nada por aqui ainda"; }
  virtual void ArquivosSoltos(const std::vector<std::string>& ALista);
  // What a transparent area inside this one shows behind it when this area hosts cards: the
  // interior of the card it sits on. None for an area that hosts no cards.
  virtual std::optional<TCor> InteriorDoCardParaFilhos() const { return std::nullopt; }
  // `faixa` is the visible band in content coordinates.
  virtual void DesenharConteudo(TCanvas& AC, const TRetangulo& AFaixa) {}
  virtual void DesenharSobre(TCanvas& AC, const TRetangulo& AR) {}
  virtual void ClicarEm(TBotaoMouse ABotao, TShiftState AShift, int AYConteudo, int AX) {}
  virtual int ItemEmPonto(int AX, int AYConteudo) const { return 0; }
  virtual void PassarMouse(TShiftState AShift, int AX, int AYConteudo) {}
  virtual void DuploClique() {}
  virtual void MouseSaiu() {}
  virtual void TeclaConteudo(std::uint32_t& ATecla, TShiftState AShift) {}
  virtual bool AceitaGesto(int AXIni, int AYIni, int ADx, int ADy) { return false; }
  // Every change of position, after the near-end check.
  virtual void PosicaoMudou() {}
  // A drag-scroll or a glide began or ended (RolagemAtiva changed).
  virtual void RolagemAtivaMudou() {}

  void Paint() override;
  void Resize() override;
  void MouseDown(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void MouseMove(TShiftState AS, int AX, int AY) override;
  void MouseUp(TBotaoMouse AB, TShiftState AS, int AX, int AY) override;
  void MouseLeave() override;
  void DblClick() override;
  void KeyDown(std::uint32_t& ATecla, TShiftState AShift) override;
  bool DoMouseWheel(TShiftState AShift, int ADelta, TPonto APontoTela) override;
  void ProcessarMensagem(TMensagem& AM) override;
  bool RepintarNoHover() const override { return false; }
  void EscalarMedidas(int AM, int AD) override;
  void Padrao(TMensagem& AM) override;

  // The theme's bar width when LarguraBarra is -1.
  int LarguraBarraEfetiva() const;

private:
  enum class TRepintura { Imediata, Adiada };
  void MoverPara(int AY, TRepintura AModo);
  void ChecarFim();
  void PintarBarra(TCanvas& AC, TPonto ADeslocamento);
  void PintarMoldura(TCanvas& AC);
  void AssumirGesto();
  bool RodaDoDespachante(int ADelta);
  void AtualizarGiroCarregando();

  int FAlturaConteudo = 0;
  int FOffsetY = 0;
  int FRolagemGuardada = -1;
  TCor FCorFundo = clDefault;
  bool FFundoTransparente = false;
  TCor FCorBorda = clDefault;
  int FRaioCanto = -1;
  bool FMostrarMoldura = false;
  std::string FTextoVazio;
  std::string FSubtextoVazio;
  bool FTextoVazioProprio = false;
  bool FMostrarVazio = true;
  bool FCarregando = false;
  std::string FTextoCarregando;
  double FFaseCarregando = 0;
  // The clock time and phase the spinner counts its steps from; registered on the clock.
  std::int64_t FOrigemCarregando = 0;
  double FFaseOrigem = 0;
  bool FGirando = false;
  int FMargemFim = 0;
  bool FAvisadoFim = false;
  bool FAceitaArquivos = false;
  std::string FExtensoesAceitas;
  bool FMostrarBarra = true;
  int FLarguraBarra = -1;
  bool FReservarEspacoBarra = true;

  bool FBarraHover = false;
  bool FBarraArraste = false;
  int FBarraArrasteY = 0;
  int FBarraArrasteOffset = 0;
  bool FPressionouConteudo = false;
  int FAlvoPressionado = -1;

  bool FRolarPorArraste = true;
  bool FArrastando = false;
  bool FArrastePassou = false;
  int FArrasteY = 0, FArrasteX = 0, FArrasteOffset = 0, FArrasteUltimoY = 0;
  double FVelocidade = 0;
  TTemporizador FInercia;  // steps FDeslize while it glides
  TInerciaC FDeslize;
  bool FGestoVivo = false, FGestoComX = false, FGestoAssumido = false;
};

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plataforma/janelas/ControleComJanela.h"
#include "plataforma/janelas/JanelaNativa.h"

enum TEstiloBorda { bsNone, bsSizeable, bsSingle };
enum TPosicaoForm { poDesigned, poScreenCenter };
enum TEstiloForm { fsNormal, fsStayOnTop };
enum TEstadoJanela { wsNormal, wsMinimized, wsMaximized };
enum TAcaoFechar { caNone, caHide, caFree, caMinimize };

// A form: one top-level window. Everything in it is painted into the form's buffer (which
// works without a display: PintarTudo), invalid areas are collected and flushed once per loop
// turn, and the buffer's changed areas are shown on the native window when there is one.
class TFormulario : public TControleComJanela {
public:
  explicit TFormulario(TComponente* ADono);
  ~TFormulario() override;
  std::string NomeDaClasse() const override { return "TFormulario"; }

  // ---- Window --------------------------------------------------------------------------------
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& ATexto);
  TEstiloBorda BorderStyle() const { return FBorda; }
  void SetBorderStyle(TEstiloBorda AB);
  TPosicaoForm Position() const { return FPosicao; }
  void SetPosition(TPosicaoForm AP) { FPosicao = AP; }
  TEstiloForm FormStyle() const { return FEstilo; }
  void SetFormStyle(TEstiloForm AE);
  TEstadoJanela WindowState() const { return FEstado; }
  void SetWindowState(TEstadoJanela AE);
  // A drop shadow around the window, where the desktop can show one (a compositing manager
  // runs); the client area, its coordinates and the controls are the same either way.
  bool SombraJanela() const { return FSombraJanela; }
  void SetSombraJanela(bool AV);
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool AV) { FKeyPreview = AV; }
  void SetClientSize(int ALargura, int AAltura) { SetBounds(Left(), Top(), ALargura, AAltura); }
  // Forms count as shown only after Show (or when painted offscreen).
  bool Mostrando() const override { return Visible(); }

  // Shows the form (creating its native window when a display exists) and fires OnShow.
  void Show();
  void Hide();
  // Asks the form to close: CloseQuery, then OnClose; the main form's close ends the loop.
  void Close();
  bool CloseQuery();
  // Starts moving the window by the mouse (the toolbar's drag); see TJanelaNativa.
  void IniciarMovimentoSistema(int AAcerto = htTitulo);
  TJanelaNativa* Nativa() const { return FNativa.get(); }
  // The window's icon at several sizes (the task bar's and the window switcher's picture).
  void SetIcones(std::vector<std::unique_ptr<TBitmap32>> AIcones);
  const std::vector<std::unique_ptr<TBitmap32>>& Icones() const { return FIcones; }

  std::function<void(TFormulario*)> OnShow;
  std::function<void(TFormulario*, bool& APodeFechar)> OnCloseQuery;
  std::function<void(TFormulario*, TAcaoFechar& AAcao)> OnClose;
  // Called at the start of destruction, while every control still exists.
  std::function<void(TFormulario*)> OnDestroy;

  // ---- Painting ------------------------------------------------------------------------------
  // Adds an area (form client coordinates) to the invalid region; painted at the next flush.
  void InvalidarArea(const TRetangulo& AR);
  // Paints the invalid region now and shows it.
  void Update();
  // Paints the whole form into its buffer (offscreen painting; no display needed).
  const TBitmap32& PintarTudo();
  const TBitmap32& Buffer() const { return *FBuffer; }
  const std::vector<TRetangulo>& RegiaoInvalida() const { return FInvalida; }
  // The bounding box of the invalid region inside r (empty when r is clean).
  TRetangulo AreaInvalidaEm(const TRetangulo& AR) const;
  // Takes r out of the invalid region: it will not be painted for what was asked so far.
  void ValidarArea(const TRetangulo& AR);

  // ---- Input from the native window (and from tests) -----------------------------------------
  enum TTipoMouse { tmMover, tmBaixo, tmCima };
  void EntradaMouse(TTipoMouse ATipo, TBotaoMouse ABotao, TPonto ACliente, std::uint32_t AMk, unsigned long ATempoMs);
  void EntradaRoda(int ADelta, TPonto ACliente, std::uint32_t AMk);
  void EntradaSaiu();
  void EntradaTecla(bool ABaixo, std::uint32_t ATecla, TShiftState AShift);
  void EntradaExposicao(const TRetangulo& AR);
  void EntradaLimites(const TRetangulo& ATela);
  void EntradaEstado(TEstadoJanela AE);
  // The display changed (screen size, dots per inch): the form hears mgExibicaoMudou.
  void EntradaExibicao();
  void EntradaFechar() { Close(); }
  // Files dragged from the desktop: whether the control under the point (or a parent of it)
  // takes files, and the drop itself; true when somebody took them.
  bool AceitaArquivosEm(TPonto ACliente);
  bool EntradaArquivos(TPonto ACliente, const std::vector<std::string>& AArquivos);

  // ---- Mouse state ---------------------------------------------------------------------------
  TControle* Captura() const { return FCaptura; }
  void SetCaptura(TControle* AC);
  TControle* SobMouse() const { return FSobMouse; }
  TControleComJanela* ActiveControl() const { return FAtivo; }
  void SetActiveControl(TControleComJanela* AC);
  // Moves the focus to the next (or previous) control that can take it, in tree order.
  bool FocarProximo(bool AParaTras = false);
  // The control a mouse message at this client point goes to (capture aside).
  TControle* ControleNoPonto(TPonto ACliente);

  // Screen position of the client area's top-left.
  TPonto PosicaoNaTela() const { return {Left(), Top()}; }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // Scales the form and its controls by M/D (the platform's ScaleBy).
  void ScaleBy(int AM, int AD);
  // Scales a form laid out at dpiDesenho to a desktop of dpi: positions and sizes by the
  // platform, and every control's own measures through ChangeScale as a change of dpi, so
  // that fonts and drawings are made at the new size rather than stretched.
  void EscalarParaDpi(int ADpi, int ADpiDesenho = 96);
  // Shows the cursor of the control under the pointer (or the screen's).
  void AtualizarCursor();
  // Forgets a control that leaves the form (capture, hover, focus).
  void EsquecerControle(TControle* AC);

protected:
  void Padrao(TMensagem& AM) override;
  void Paint() override;

private:
  // The native window with everything the form holds for it (title, border, icons, place).
  void CriarNativa();
  void SetWindowStateNativo();
  void Escalar(int AM, int AD, bool AMudancaDeDpi);
  bool OferecerTeclaDeDialogo(TAlca AAlca, const TMensagem& ATecla);
  void Flush();
  void PintarArvore(TControleComJanela* AW, const TRetangulo& AArea, const TRetangulo& AVisivel, TCanvas& ACanvas);
  void AjustarBuffer();
  void MudarSobMouse(TControle* ANovo);
  TControle* AlvoDeMouse(TPonto ACliente);
  void EnviarMouse(TControle* AAlvo, std::uint32_t AId, TPonto ACliente, std::uint32_t AMk);

  std::string FCaption;
  TEstiloBorda FBorda = bsSizeable;
  TPosicaoForm FPosicao = poDesigned;
  TEstiloForm FEstilo = fsNormal;
  TEstadoJanela FEstado = wsNormal;
  TEstadoJanela FEstadoRestaurado = wsNormal;  // what showing a minimized form returns to
  bool FKeyPreview = false;
  bool FSombraJanela = false;
  bool FMostrado = false;
  bool FFechando = false;

  std::unique_ptr<TJanelaNativa> FNativa;
  std::vector<std::unique_ptr<TBitmap32>> FIcones;
  std::unique_ptr<TBitmap32> FBuffer;
  std::vector<TRetangulo> FInvalida;
  std::vector<TRetangulo> FAApresentar;
  std::uint32_t FOcioso = 0;

  TControle* FCaptura = nullptr;
  bool FCapturaImplicita = false;
  TControle* FSobMouse = nullptr;
  TControleComJanela* FAtivo = nullptr;
  // Double clicks are made here: a press of the same button on the same control soon after
  // and near the last one.
  TControle* FUltimoClique = nullptr;
  TBotaoMouse FUltimoBotao = mbLeft;
  unsigned long FUltimoTempo = 0;
  TPonto FUltimoPonto;
  bool FUltimoFoiDuplo = false;
};

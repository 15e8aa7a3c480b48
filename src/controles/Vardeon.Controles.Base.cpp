/*
 * Gives the library's two control bases their shared behaviour. A zoom factor travels down the
 * control tree as an integer in thousandths through private messages, and is installed as the
 * current factor around every message a control handles. Hover and press are tracked and repaint
 * the control when they change, and the control's own measures are rescaled. The windowed base
 * paints into a grow-only bitmap and copies the dirty area to the window, and it lets points near
 * the edge of a borderless form's client area pass through. The file also holds the shadow
 * setters, text-to-number and text-to-boolean readers for data set fields, and a scoped data set
 * walk that restores position and notifications.
 */
#include "src/controles/Vardeon.Controles.Base.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "src/controles/Vardeon.Tema.h"

// ============================================================================================
// Window-factor protocol
// ============================================================================================
void DefinirFatorNosFilhos(TControleComJanela* c, std::intptr_t milesimos) {
  // The loop runs over a snapshot of the child list, so a child that adds or removes controls
  // while handling mgDefinirFator does not disturb it. Every child gets the message, including
  // windowless ones. Recursion happens here only for windowed children that are not
  // TControleJanelaC, because those forward the factor themselves in ProcessarMensagem.
  for (TControle* filho : std::vector(c->Controls())) {
    filho->Perform(mgDefinirFator, milesimos);
    // Children of controls that do not know the protocol are reached as well.
    if (auto* w = dynamic_cast<TControleComJanela*>(filho); w && !dynamic_cast<TControleJanelaC*>(w))
      DefinirFatorNosFilhos(w, milesimos);
  }
}

// Nothing is sent while c is loading or being destroyed. Every form on the parent chain receives
// mgLimitesMudaram with c's pointer in WParam, not only the nearest one.
void AvisarLimitesMudaram(TControle* c) {
  if (!c || c->Carregando() || c->Destruindo()) return;
  for (TControle* p = c->Parent(); p; p = p->Parent())
    if (dynamic_cast<TFormulario*>(p)) p->Perform(mgLimitesMudaram, reinterpret_cast<std::intptr_t>(c));
}

// The control's own factor wins. Otherwise each ancestor is asked with mgObterFator and the first
// positive answer is converted from thousandths: an answer of 1250 gives 1.25. Non-positive
// answers are skipped. A library ancestor with no own factor answers 1000, so the walk ends there
// with 1.0.
template <class TBase>
double TControleBaseC<TBase>::FatorJanela() const {
  if (FFatorJanela > 0) return FFatorJanela;
  for (TControle* p = this->Parent(); p; p = p->Parent()) {
    std::intptr_t r = p->Perform(mgObterFator);
    if (r > 0) return double(r) / 1000.0;
  }
  return 1.0;
}

// The platform rescales first, and the control's own measures are rescaled only when the ratio is
// not 1. MudancaDeDpi holds the caller's flag only while EscalarMedidas runs, and the previous
// value comes back even if EscalarMedidas throws.
template <class TBase>
void TControleBaseC<TBase>::ChangeScale(int M, int D, bool mudancaDeDpi) {
  TBase::ChangeScale(M, D, mudancaDeDpi);
  if (M == D) return;
  bool anterior = MudancaDeDpi;
  MudancaDeDpi = mudancaDeDpi;
  try {
    EscalarMedidas(M, D);
  } catch (...) {
    MudancaDeDpi = anterior;
    throw;
  }
  MudancaDeDpi = anterior;
}

// The two factor messages are answered here and never reach TratarMensagem or the platform.
template <class TBase>
void TControleBaseC<TBase>::ProcessarMensagem(TMensagem& m) {
  switch (m.Id) {
    case mgDefinirFator:
      // A WParam of 0 leaves the factor unchanged, but the message is still acknowledged with 1.
      if (m.WParam != 0) {
        FFatorJanela = double(m.WParam) / 1000.0;
        // Only the windowed instantiation has children to forward to; for the windowless one this
        // branch is compiled away.
        if constexpr (std::is_base_of_v<TControleComJanela, TBase>) DefinirFatorNosFilhos(this, m.WParam);
      }
      m.Resultado = 1;
      return;
    case mgObterFator:
      // With no own factor the answer is 1000 rather than 0, so a descendant's FatorJanela stops
      // here with 1.0. An own factor of 1.5 answers 1500.
      m.Resultado = FFatorJanela > 0 ? std::intptr_t(std::lround(FFatorJanela * 1000)) : 1000;
      return;
    default:
      break;
  }
  // Every other message runs with this control's effective factor installed. The previous factor
  // is restored on normal return and on exception, so an outer message's factor is never left
  // changed.
  double anterior = TrocarFatorJanela(this, FatorJanela());
  try {
    TratarMensagem(m);
  } catch (...) {
    RestaurarFatorJanela(anterior);
    throw;
  }
  RestaurarFatorJanela(anterior);
}

template <class TBase>
void TControleBaseC<TBase>::TratarMensagem(TMensagem& m) {
  switch (m.Id) {
    case mgMouseEntrouControle:
      // A disabled control does not take hover.
      if (!FHover && this->Enabled()) {
        FHover = true;
        if (RepintarNoHover()) AoMudarEstado();
      }
      break;
    case mgMouseSaiuControle:
      // Leaving also clears the press, so dragging out with the button held shows the normal
      // state. The later release then finds FPressionado false and changes nothing.
      if (FHover || FPressionado) {
        FHover = FPressionado = false;
        if (RepintarNoHover()) AoMudarEstado();
      }
      break;
    case mgBotaoEsqBaixo:
    case mgBotaoEsqDuplo:
      // The platform handles the press before the flag is set. The early return skips the base
      // call at the end, which would otherwise run the platform handler a second time.
      TBase::ProcessarMensagem(m);
      if (this->Enabled()) {
        FPressionado = true;
        AoMudarEstado();
      }
      return;
    case mgBotaoEsqCima:
    // A release of any button clears the press, not only the left one.
    case mgBotaoDirCima:
    case mgBotaoMeioCima:
      if (FPressionado) {
        FPressionado = false;
        AoMudarEstado();
      }
      break;
    case mgHabilitadoMudou:
      // Disabling drops hover and press; the repaint happens in both directions.
      if (!this->Enabled()) FHover = FPressionado = false;
      this->Invalidate();
      break;
    case mgFontePaiMudou:
      FFatorJanela = 0;  // asked again from the new surroundings
      break;
    case mgControleInserido:
      // A newly inserted child, whose pointer is in WParam, receives this control's own factor in
      // thousandths. Without an own factor nothing is sent, and the child keeps asking up the
      // chain.
      TBase::ProcessarMensagem(m);
      if (FFatorJanela > 0 && m.WParam)
        reinterpret_cast<TControle*>(m.WParam)->Perform(mgDefinirFator, std::lround(FFatorJanela * 1000));
      return;
    default:
      break;
  }
  TBase::ProcessarMensagem(m);
}

// Explicit instantiations for the two bases, as the template members are defined only in this
// file.
template class TControleBaseC<TControle>;
template class TControleBaseC<TControleComJanela>;

// ============================================================================================
// Paint buffer and buffered painting
// ============================================================================================
TCanvas* TBufferPinturaC::DCPara(int largura, int altura) {
  if (largura <= 0 || altura <= 0) return nullptr;
  if (FCanvas && FLargura >= largura && FAltura >= altura) return FCanvas.get();
  int l = std::max(FLargura, largura), a = std::max(FAltura, altura);
  auto novo = TBitmap32::Criar(l, a, 0xFFFFFFFF);
  // An empty bitmap means allocation failed. The old bitmap and canvas stay as they were, and the
  // caller paints without a buffer.
  if (novo->Vazio()) return nullptr;
  if (FBitmap) {
    novo->Copiar(*FBitmap, FBitmap->Limites(), 0, 0);
    RemoverBufferDireto(FBitmap.get());
  }
  FBitmap = std::move(novo);
  RegistrarBufferDireto(FBitmap.get());
  FCanvas = std::make_unique<TCanvas>(*FBitmap);
  FLargura = l, FAltura = a;
  return FCanvas.get();
}

TBufferPinturaC::~TBufferPinturaC() {
  if (FBitmap) RemoverBufferDireto(FBitmap.get());
}

// Nothing is copied before the first successful DCPara or for an empty rectangle. The copy is 1:1,
// with the same coordinates in the source and the destination.
void TBufferPinturaC::Jogar(TCanvas& dc, const TRetangulo& r) {
  if (!FCanvas || r.Vazio()) return;
  FCanvas->CopiarPara(dc, r, {r.Left, r.Top});
}

// The control paints into the buffer clipped to area, and only area is copied to the window. Clip
// and origin are reset first because the buffer canvas is reused across paints. If PintarJanela
// throws, what was drawn is still copied out before the exception goes on.
void TControleJanelaC::PintarComBuffer(TCanvas* janela, const TRetangulo& area) {
  if (!FBuffer) FBuffer = std::make_unique<TBufferPinturaC>();
  TCanvas* buffer = FBuffer->DCPara(Width(), Height());
  if (!buffer) {
    PintarJanela(*janela);  // no buffer this time: straight onto the window
    return;
  }
  buffer->RedefinirRecorte();
  buffer->SetOrigem({0, 0});
  buffer->Recortar(area);
  try {
    PintarJanela(*buffer);
  } catch (...) {
    buffer->RedefinirRecorte();
    FBuffer->Jogar(*janela, area);
    throw;
  }
  buffer->RedefinirRecorte();
  FBuffer->Jogar(*janela, area);
}

void TControleJanelaC::ProcessarMensagem(TMensagem& m) {
  switch (m.Id) {
    case mgApagarFundo:
      m.Resultado = 1;  // the paint covers everything: no erasing, no flicker
      return;
    case mgPintar: {
      // mgPintar returns without calling the base, so the factor is installed here instead. The
      // local guard restores it on every exit, exceptions included.
      double anterior = TrocarFatorJanela(this, FatorJanela());
      struct TRestaura {
        double a;
        ~TRestaura() { RestaurarFatorJanela(a); }
      } restaura{anterior};
      auto* dado = reinterpret_cast<TCanvas*>(m.WParam);
      // With no canvas given, a normal paint cycle runs and draws only the invalid part of the
      // client rect.
      if (!dado) {
        TCicloPintura ciclo = BeginPaint();
        TRetangulo area = ciclo.Area.Intersecao(ClientRect());
        if (ciclo.Canvas && !area.Vazio()) PintarComBuffer(ciclo.Canvas, area);
        EndPaint();
      } else if (CanvasDaJanela(dado) && (!FBuffer || dado != FBuffer->Canvas())) {
        // The window's own canvas: the area is its clip (the client area without one).
        TRetangulo area = dado->TemRecorte() ? dado->LimiteDoRecorte() : ClientRect();
        // A clip with an empty bound falls back to the whole client area, and the result is then
        // limited to it.
        if (area.Vazio()) area = ClientRect();
        area = area.Intersecao(ClientRect());
        if (!area.Vazio()) PintarComBuffer(dado, area);
      } else {
        PintarJanela(*dado);  // the buffer itself, or a canvas of someone else: directly
      }
      return;
    }
    // The inherited answer comes first, and only a plain client hit can be turned transparent.
    case mgTesteAcerto: {
      TControleBaseC<TControleComJanela>::ProcessarMensagem(m);
      if (m.Resultado != htCliente) return;
      // The resizable border of a borderless form: near its edges the point goes through.
      TFormulario* f = Formulario();
      // The form itself is excluded; only controls inside it let points through, so the form
      // beneath receives hits near its edge.
      if (!f || static_cast<TControle*>(f) == static_cast<TControle*>(this)) return;
      // A zero or unset margin, or a form that is not in the normal window state, keeps normal
      // hits.
      std::intptr_t margem = f->Propriedade(kPropriedadeMargemBorda);
      if (margem <= 0 || f->WindowState() != wsNormal) return;
      // The screen point in LParam is tested against the form's client rect, not the control's.
      // With margin 6 on a 400×300 client, x 3 or x 397 becomes transparent, while x 6 to 393 with
      // y 6 to 293 stays a client hit.
      TPonto p = f->ScreenToClient(PontoDe(m.LParam));
      TRetangulo c = f->ClientRect();
      if (c.Contem(p) &&
          (p.X < c.Left + margem || p.Y < c.Top + margem || p.X >= c.Right - margem || p.Y >= c.Bottom - margem))
        m.Resultado = htTransparente;
      return;
    }
    default:
      TControleBaseC<TControleComJanela>::ProcessarMensagem(m);
      return;
  }
}

// ============================================================================================
// Shadow description
// ============================================================================================
void TSombraC::Definir(int i, int v) {
  // An equal value fires no change event. The setters clamp first, so SetOpacidade(150) stores
  // 100.
  if (FValores[i] == v) return;
  FValores[i] = v;
  Mudou();
}

void TSombraC::SetCor(TCor c) {
  if (c == FCor) return;
  FCor = c;
  Mudou();
}

// Opacity goes from percent to a fraction, so 60 becomes 0.6. A clDefault colour takes the
// caller's default.
TSombraCssC TSombraC::Css(TCor corPadrao) const {
  TSombraCssC s;
  s.DeslocX = DeslocX();
  s.DeslocY = DeslocY();
  s.Desfoque = Desfoque();
  s.Espalhe = Espalhe();
  s.Opacidade = float(Opacidade()) / 100.f;
  s.Cor = FCor == clDefault ? corPadrao : FCor;
  return s;
}

// Only the four geometric values are scaled; opacity at index 4 is a percentage and stays as it
// is.
void TSombraC::Escalar(int M, int D) {
  for (int i = 0; i < 4; ++i) EscalarValor(FValores[i], M, D);
}

// All five values and the colour are copied, and the change event always fires, even when nothing
// differs. OnChange itself is not copied.
void TSombraC::Assign(const TSombraC& o) {
  std::copy(std::begin(o.FValores), std::end(o.FValores), std::begin(FValores));
  FCor = o.FCor;
  Mudou();
}

// ============================================================================================
// Data fields
// ============================================================================================
namespace {
// Empty or all-whitespace input yields an empty string.
std::string Aparado(const std::string& s) {
  auto i = s.find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return "";
  return s.substr(i, s.find_last_not_of(" \t\r\n") - i + 1);
}

// The whole text as a number with the given decimal separator; false when it is not one.
bool Converter(std::string texto, char separador, double& valor) {
  texto = Aparado(texto);
  if (texto.empty()) return false;
  // With a separator other than the dot, any dot rejects the text, so "1.234,5" fails instead of
  // being misread. The separator then becomes a dot for strtod: "3,5" with ',' gives 3.5.
  if (separador != '.') {
    if (texto.find('.') != std::string::npos) return false;
    std::replace(texto.begin(), texto.end(), separador, '.');
  }
  char* fim = nullptr;
  valor = std::strtod(texto.c_str(), &fim);
  // The text is accepted only when strtod consumed all of it and the result is finite, so "12abc",
  // "inf" and "nan" fail.
  return fim != texto.c_str() && *fim == 0 && std::isfinite(valor);
}
}  // namespace

// Always false during loading; otherwise true only for an exact match.
bool TextoSegueONome(const TComponente& c, const std::string& texto, const std::string& antigo) {
  if (c.Carregando() || (c.Owner() && c.Owner()->Carregando())) return false;
  return texto == antigo;
}

TCampo* CampoDe(const TFonteDados* fonte, const std::string& nome) {
  if (nome.empty() || !fonte) return nullptr;
  TConjuntoDados* ds = fonte->DataSet();
  // There is no field when the data set is missing or closed, or when its active record index is
  // not below the record count, as in an empty set where both are 0.
  if (!ds || !ds->Active() || ds->ActiveRecord() >= ds->RecordCount()) return nullptr;
  return ds->FindField(nome);
}

std::string TextoDeCampo(const TFonteDados* fonte, const std::string& nome) {
  TCampo* c = CampoDe(fonte, nome);
  return c ? c->AsString() : "";
}

double NumeroDeCampo(const TFonteDados* fonte, const std::string& nome) {
  TCampo* c = CampoDe(fonte, nome);
  // A missing or null field reads as 0. Text is read as a locale number after dots become commas,
  // so "2.5" and "2,5" both give 2.5. Text that still fails to parse gives 0.
  if (!c || c->IsNull()) return 0;
  if (c->Numerico()) return c->AsFloat();
  std::string texto = c->AsString();
  std::replace(texto.begin(), texto.end(), '.', kSeparadorDecimal);
  double v = 0;
  return Converter(texto, kSeparadorDecimal, v) ? v : 0;
}

// Matching is case-insensitive after trimming. The listed words are true and empty is false.
// Anything else is true only if it parses as a dot-decimal number other than zero: "2" and "0.5"
// are true, "0" and "NO" are false.
bool VerdadeDeTexto(const std::string& texto) {
  std::string t = Aparado(texto);
  for (auto& c : t) c = char(std::toupper(static_cast<unsigned char>(c)));
  for (const char* s : {"S", "SIM", "TRUE", "T", "Y", "YES", "V", "VERDADEIRO"})
    if (t == s) return true;
  if (t.empty()) return false;
  double v = 0;
  return Converter(t, '.', v) && v != 0;
}

bool VerdadeDeCampo(const TFonteDados* fonte, const std::string& nome) {
  TCampo* c = CampoDe(fonte, nome);
  if (!c || c->IsNull()) return false;
  // A boolean field is read directly; any other type goes through its text.
  if (c->DataType() == ftBoolean) return c->AsBoolean();
  return VerdadeDeTexto(c->AsString());
}

bool VisivelPorCampo(const TFonteDados* fonte, const std::string& nome) {
  // An empty field name always means visible; a named field that is missing or null hides.
  return nome.empty() || VerdadeDeCampo(fonte, nome);
}

// The counter goes up before anything else, even for a null data set, and the destructor always
// brings it down. It therefore counts the walks that are alive.
TVisitaDeDados::TVisitaDeDados(TConjuntoDados* ds, int& contador, bool manterPosicao, bool soLeitura)
    : FDS(ds), FTranca(&contador), FSoLeitura(soLeitura) {
  ++*FTranca;
  if (!FDS) return;
  FDS->DisableControls();
  if (manterPosicao) FMarca = FDS->GetBookmark();  // empty when there is no record to mark
}

// The walk returns to the bookmark only if it is still valid, and this happens while notifications
// are still off.
TVisitaDeDados::~TVisitaDeDados() {
  if (FDS) {
    if (!FMarca.empty() && FDS->BookmarkValid(FMarca)) FDS->GotoBookmark(FMarca);
    FMarca.clear();
    FDS->EnableControls();
  }
  --*FTranca;
}

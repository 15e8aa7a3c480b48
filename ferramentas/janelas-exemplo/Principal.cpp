// orbanta-janelas-exemplo [SAIDA.png]
// Shows a 600 × 484 borderless form built from windowless and windowed controls of the
// library's bases, waits until the screen shows it, and saves a screenshot of the screen
// area under the form (taken by ImageMagick's "import", as a person would).
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "controles/base/ControleBase.h"
#include "controles/desenho/Desenho.h"
#include "plataforma/janelas/Aplicacao.h"
#include "plataforma/janelas/Temporizador.h"
#include "plataforma/motor/FuncoesMotor.h"

// The process environment, passed to posix_spawnp so that import inherits the same variables,
// DISPLAY among them.
extern char** environ;

namespace {

// The title strip: a windowed control painted through its buffer.
class TBarraExemplo : public TControleJanelaC {
public:
  using TControleJanelaC::TControleJanelaC;
  // Paints the dark strip, a small rounded square, the bold title and a pill. The pill sits 150
  // from the right edge and is 110 wide, which leaves 40 after it.
  void Paint() override {
    TCanvas& c = Canvas();
    c.Preencher(ClientRect(), Rgb(0x1F, 0x35, 0x52));
    RetanguloArredondado(c, TRetangulo::DeTamanho(10, 6, 22, 22), 5, 0, clNone, Rgb(0x33, 0x49, 0x6B));
    c.Font().SetColor(clWhite);
    c.Font().SetStyle(fsNegrito);
    DesenharTextoCentrado(c, "Atualização do Orbanta", TRetangulo::DeTamanho(42, 0, 300, Height()), dtEsquerda);
    RetanguloArredondado(c, TRetangulo::DeTamanho(Width() - 150, 8, 110, 18), 9, 0, clNone, Rgb(0x15, 0x65, 0xC0));
    // The style is reset, so the pill's text is drawn regular rather than bold.
    c.Font().SetStyle(0);
    DesenharTextoCentrado(c, "Linux · 64 bits", TRetangulo::DeTamanho(Width() - 150, 8, 110, 18), dtCentro);
  }
};

// A card: a windowless control with hover feedback.
class TCartaoExemplo : public TControleGraficoC {
public:
  TCartaoExemplo(TComponente* ADono, std::string ATitulo, std::string ADetalhe, TCor ACor)
      : TControleGraficoC(ADono), FTitulo(std::move(ATitulo)), FDetalhe(std::move(ADetalhe)), FCorSelo(ACor) {}
  void Paint() override {
    TCanvas& c = Canvas();
    c.Preencher(ClientRect(), Rgb(0xF8, 0xF9, 0xFB));
    // Inset by one pixel on each side, so the shadow and the border are drawn inside the control's
    // bounds.
    TRetangulo r = ClientRect().Inflado(-1, -1);
    // When EstadoVisual() is 1 the shadow depth is 2; in every other state it is 1. This is the
    // card's hover feedback.
    DesenharElevacao(c, r, 6, clBlack, EstadoVisual() == 1 ? 2 : 1);
    RetanguloArredondado(c, r, 6, 1, Rgb(0xC8, 0xD4, 0xE5), clWhite);
    RetanguloArredondado(c, TRetangulo::DeTamanho(10, 10, 32, 32), 6, 0, clNone, Rgb(0xE6, 0xEC, 0xF4));
    c.Font().SetColor(Rgb(0x1B, 0x1F, 0x24));
    c.Font().SetStyle(fsNegrito);
    c.Font().SetHeight(-13);
    DesenharTexto(c, FTitulo, TRetangulo::DeTamanho(52, 8, 300, 18), dtEsquerda);
    c.Font().SetStyle(0);
    c.Font().SetHeight(-11);
    c.Font().SetColor(Rgb(0x5C, 0x64, 0x70));
    DesenharTexto(c, FDetalhe, TRetangulo::DeTamanho(52, 27, 300, 16), dtEsquerda);
    // Anchored to the right edge: 132 in from it and 122 wide, which leaves a 10-pixel margin.
    TRetangulo selo = TRetangulo::DeTamanho(Width() - 132, 15, 122, 22);
    RetanguloArredondado(c, selo, 11, 0, clNone, FCorSelo);
    c.Font().SetColor(clWhite);
    DesenharTextoCentrado(c, "Na fila", selo, dtCentro);
  }

private:
  std::string FTitulo, FDetalhe;
  TCor FCorSelo;
};

class TProgressoExemplo : public TControleGraficoC {
public:
  using TControleGraficoC::TControleGraficoC;
  void Paint() override {
    TCanvas& c = Canvas();
    c.Preencher(ClientRect(), clWhite);
    RetanguloArredondado(c, ClientRect(), 3, 0, clNone, Rgb(0xE6, 0xEC, 0xF4));
    // The fill is fixed at 62% in integer math; a width of 504 gives 504 × 62 / 100 = 312 pixels.
    RetanguloArredondado(c, TRetangulo::DeTamanho(0, 0, Width() * 62 / 100, Height()), 3, 0, clNone,
                         Rgb(0x1F, 0x35, 0x52));
  }
};

class TTextoExemplo : public TControleGraficoC {
public:
  TTextoExemplo(TComponente* ADono, std::string ATexto, int AAltura, bool ANegrito)
      : TControleGraficoC(ADono), FTexto(std::move(ATexto)), FAltura(AAltura), FNegrito(ANegrito) {}
  void Paint() override {
    TCanvas& c = Canvas();
    c.Preencher(ClientRect(), clWhite);
    c.Font().SetHeight(FAltura);
    c.Font().SetStyle(FNegrito ? fsNegrito : 0);
    c.Font().SetColor(FNegrito ? Rgb(0x1B, 0x1F, 0x24) : Rgb(0x5C, 0x64, 0x70));
    DesenharTexto(c, FTexto, ClientRect(), dtEsquerda);
  }

private:
  std::string FTexto;
  int FAltura;
  bool FNegrito;
};

// Creates T owned by ADono, forwarding any extra constructor arguments, then sets bounds, colour
// and parent. Owner and parent can differ, as they do for the controls placed inside corpo and
// andamento.
template <class T, class... A>
T* Colocar(TComponente* ADono, TControleComJanela* APai, TRetangulo AR, TCor ACor, A&&... AArgs) {
  T* c = TComponente::Criar<T>(ADono, std::forward<A>(AArgs)...);
  c->SetBoundsRect(AR);
  c->SetColor(ACor);
  c->SetParent(APai);
  return c;
}

// Runs ImageMagick's import on the form's native window identifier and waits for it. Returns true
// only when import exits normally with status 0.
bool Capturar(const TFormulario& AForm, const std::string& ASaida) {
  std::string janela = std::to_string(AForm.Nativa()->Identificador());
  const char* args[] = {"import", "-window", janela.c_str(), ASaida.c_str(), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches PATH for import. A non-zero result means the process was not started, so
  // there is no child to wait for.
  if (posix_spawnp(&pid, "import", nullptr, nullptr, const_cast<char**>(args), environ) != 0) return false;
  int estado = 0;
  waitpid(pid, &estado, 0);
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string saida = argc > 1 ? argv[1] : "janelas-exemplo.png";
  // Exits with 2 before the engine is loaded or any form is created.
  if (!TTela::DisponivelDisplay()) {
    std::fprintf(stderr, "sem display (DISPLAY)\n");
    return 2;
  }
  CarregarMotor(SKMOTOR_CAMINHO);
  auto& app = TAplicacao::Instancia();
  auto* form = app.CriarFormulario<TFormulario>();
  form->SetBorderStyle(bsNone);
  form->SetPosition(poScreenCenter);
  form->SetCaption("Orbanta Atualização");
  form->SetClientSize(600, 484);
  form->SetColor(Rgb(0x1F, 0x35, 0x52));
  // A 1-pixel padding on each side lets the form's dark colour show as a thin frame around the
  // light body.
  form->SetPadding({1, 1, 1, 1});
  // alTop takes the width from the form, so only the 34-pixel height in these bounds matters.
  auto* barra = Colocar<TBarraExemplo>(form, form, TRetangulo::DeTamanho(0, 0, 100, 34), Rgb(0x1F, 0x35, 0x52));
  barra->SetAlign(alTop);
  // The form has no border, so pressing the title strip starts the system's move of the window.
  barra->OnMouseDown = [form](TControle*, TBotaoMouse, TShiftState, int, int) { form->IniciarMovimentoSistema(); };
  // The bounds are empty because alClient fills whatever space the title strip leaves.
  auto* corpo = Colocar<TControleJanelaC>(form, form, {}, Rgb(0xF8, 0xF9, 0xFB));
  corpo->SetAlign(alClient);
  auto* andamento = Colocar<TControleJanelaC>(form, corpo, TRetangulo::DeTamanho(7, 7, 584, 84), clWhite);
  Colocar<TTextoExemplo>(form, andamento, TRetangulo::DeTamanho(64, 12, 504, 22), clWhite, "Procurando atualizações…",
                         -15, true);
  Colocar<TTextoExemplo>(form, andamento, TRetangulo::DeTamanho(64, 36, 504, 16), clWhite,
                         "conferindo as versões publicadas", -11, false);
  Colocar<TProgressoExemplo>(form, andamento, TRetangulo::DeTamanho(64, 62, 504, 8), clWhite);
  const char* nomes[] = {"Orbanta Escritório", "Orbanta Caixa", "Orbanta Estoque"};
  TCor cores[] = {Rgb(0x5D, 0x6D, 0x7E), Rgb(0x2E, 0x7D, 0x4F), Rgb(0xB8, 0x5B, 0x00)};
  // The cards sit at y 97, 155 and 213, each 52 tall with 6 between. The first starts 6 below
  // andamento, which ends at 7 + 84.
  for (int i = 0; i < 3; ++i)
    Colocar<TCartaoExemplo>(form, corpo, TRetangulo::DeTamanho(7, 97 + i * 58, 584, 52), Rgb(0xF8, 0xF9, 0xFB),
                            nomes[i], "855 → 857 · 64 bits", cores[i]);

  // Shown, painted and presented; then the screenshot, then the end.
  bool ok = false;
  TTemporizador fotografar;
  fotografar.SetInterval(500);
  fotografar.SetOnTimer([&](TTemporizador* AT) {
    // The timer is disabled before capturing, so the capture runs only once even if import takes
    // longer than the 500 ms interval.
    AT->SetEnabled(false);
    ok = Capturar(*form, saida);
    app.Terminar();
  });
  // Ends the loop after 10 s if the capture never finished; ok then stays false and the exit
  // status is 1.
  TTemporizador vigia;
  vigia.SetInterval(10000);
  vigia.SetOnTimer([&](TTemporizador*) { app.Terminar(); });
  app.Executar();
  if (!ok) {
    std::fprintf(stderr, "a captura da tela falhou\n");
    return 1;
  }
  // On success the output path is printed, as the diagnostic commands do for their PNGs.
  std::printf("%s\n", saida.c_str());
  return 0;
}

// The hints a desktop reads from our windows, checked the way desktop tools see them: with
// xprop and xwininfo, from outside the process, under a real window manager.
#include <gtest/gtest.h>

#include "plataforma/janelas/Formulario.h"
#include "plataforma/janelas/JanelaSobreposta.h"
#include "plataforma/janelas/LacoEventos.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "comum/EsperaNoLaco.h"
#include "comum/ServidorX.h"

namespace {

using namespace std::chrono_literals;

// What a command printed on its standard output.
std::string Saida(const std::string& AComando) {
  std::string s;
  if (FILE* f = popen(AComando.c_str(), "r")) {
    char bloco[4096];
    size_t n;
    while ((n = fread(bloco, 1, sizeof bloco, f)) > 0) s.append(bloco, n);
    pclose(f);
  }
  return s;
}

bool TemFerramenta(const char* ANome) {
  return std::system((std::string("command -v ") + ANome + " >/dev/null").c_str()) == 0;
}

std::string Id(unsigned long AJanela) {
  char s[32];
  std::snprintf(s, sizeof s, "0x%lx", AJanela);
  return s;
}

// An icon of one flat colour, premultiplied like everything we paint.
std::unique_ptr<TBitmap32> IconeLiso(int ALado, std::uint32_t APixel) { return TBitmap32::Criar(ALado, ALado, APixel); }

}  // namespace

TEST(JanelasDicas, FormularioSeIdentificaEOverlayFicaForaDaBarraDeTarefas) {
  for (const char* f : {"xprop", "xwininfo"}) {
    if (!TemFerramenta(f)) {
      if (std::getenv("CI")) FAIL() << f << " missing";
      GTEST_SKIP() << f << " missing (x11-utils)";
    }
  }
  TServidorX servidor(true);
  ASSERT_TRUE(servidor.Ok()) << servidor.Descricao();

  TFormulario form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetCaption("Orbanta Atualização");
  form.SetBounds(100, 100, 300, 200);
  std::vector<std::unique_ptr<TBitmap32>> icones;
  icones.push_back(IconeLiso(16, 0x80400000));  // half-transparent dark red, premultiplied
  icones.push_back(IconeLiso(32, 0xFF1F3552));
  icones.push_back(IconeLiso(48, 0xFF1F3552));
  form.SetIcones(std::move(icones));
  form.Show();
  const std::string janela = Id(form.Nativa()->Identificador());
  const std::string xprop = "xprop -display " + std::string(getenv("DISPLAY")) + " ";

  // The window manager lists what it manages in _NET_CLIENT_LIST: that list is the task bar's.
  ASSERT_TRUE(EsperarAte([&] { return Saida(xprop + "-root _NET_CLIENT_LIST").find(janela) != std::string::npos; }))
      << Saida(xprop + "-root _NET_CLIENT_LIST");

  const std::string dicas =
      Saida(xprop + "-id " + janela + " _NET_WM_PID WM_CLIENT_MACHINE WM_CLASS _NET_WM_WINDOW_TYPE");
  char maquina[256] = {};
  gethostname(maquina, sizeof maquina - 1);
  EXPECT_NE(dicas.find("_NET_WM_PID(CARDINAL) = " + std::to_string(getpid())), std::string::npos) << dicas;
  EXPECT_NE(dicas.find("WM_CLIENT_MACHINE(STRING) = \"" + std::string(maquina) + "\""), std::string::npos) << dicas;
  EXPECT_NE(dicas.find("WM_CLASS(STRING) = \"orbanta\", \"Orbanta\""), std::string::npos) << dicas;
  EXPECT_NE(dicas.find("_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL"), std::string::npos) << dicas;

  // The icon as raw items: width, height, then straight ARGB (the premultiplied half-red
  // 0x80400000 is 0x80800000 unpremultiplied), for each size in turn.
  const std::string icone = Saida(xprop + "-id " + janela + " -f _NET_WM_ICON 32x ' = $0+' _NET_WM_ICON");
  EXPECT_EQ(icone.rfind("_NET_WM_ICON(CARDINAL) = 0x10, 0x10, 0x80800000, 0x80800000", 0), 0u) << icone.substr(0, 200);
  const std::string depois16 = ", 0x80800000, 0x20, 0x20, 0xff1f3552";
  const std::string depois32 = ", 0xff1f3552, 0x30, 0x30, 0xff1f3552";
  EXPECT_NE(icone.find(depois16), std::string::npos) << "the 32-pixel icon follows the 16-pixel one";
  EXPECT_NE(icone.find(depois32), std::string::npos) << "the 48-pixel icon follows the 32-pixel one";
  // 3 headers of 2 items and 16² + 32² + 48² pixels.
  EXPECT_EQ(std::count(icone.begin(), icone.end(), ','), 2 * 3 + 16 * 16 + 32 * 32 + 48 * 48 - 1);

  // An overlay (the painter's, the drag ghost) is never managed: no task-bar entry, no pager.
  auto sobreposta = TJanelaSobreposta::Criar(false);
  ASSERT_TRUE(sobreposta);
  auto pixels = TBitmap32::Criar(40, 40, 0xFF00FF00);
  ASSERT_TRUE(sobreposta->Atualizar(*pixels, {500, 500}));
  sobreposta->Mostrar();
  const std::string idSobreposta = Id(sobreposta->Identificador());
  const std::string xwininfo = "xwininfo -display " + std::string(getenv("DISPLAY")) + " -id " + idSobreposta;
  ASSERT_TRUE(EsperarAte([&] {
    sobreposta->ProcessarEventos();
    return Saida(xwininfo).find("Map State: IsViewable") != std::string::npos;
  })) << Saida(xwininfo);
  EXPECT_NE(Saida(xwininfo).find("Override Redirect State: yes"), std::string::npos);
  const std::string lista = Saida(xprop + "-root _NET_CLIENT_LIST");
  EXPECT_EQ(lista.find(idSobreposta), std::string::npos) << lista;
  EXPECT_NE(lista.find(janela), std::string::npos) << lista;
}

// The "lista-cards" command: its window is found on a private X server, driven by the real
// wheel and closed with Alt+F4, and the lines it prints at close are checked.
// GoogleTest before Xlib: Xlib's macros (None, Bool) would break GoogleTest's headers.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <sqlite3.h>

#include "../atualizacao/PastaDeTeste.h"
#include "comum/Aguardar.h"
#include "comum/EntradaX.h"
#include "comum/ServidorX.h"

namespace {

// The top-level window with that title, or 0.
Window JanelaDeTitulo(Display* AD, const std::string& ATitulo) {
  Window raiz, pai, *filhos = nullptr;
  unsigned n = 0;
  Window achada = 0;
  if (!XQueryTree(AD, DefaultRootWindow(AD), &raiz, &pai, &filhos, &n)) return 0;
  const Atom nome = XInternAtom(AD, "_NET_WM_NAME", False);
  for (unsigned i = 0; i < n && !achada; ++i) {
    Atom tipo;
    int formato;
    unsigned long itens = 0, resto;
    unsigned char* dados = nullptr;
    if (XGetWindowProperty(AD, filhos[i], nome, 0, 256, False, AnyPropertyType, &tipo, &formato, &itens, &resto,
                           &dados) == Success &&
        dados && std::string(reinterpret_cast<char*>(dados), itens) == ATitulo) {
      XWindowAttributes a;
      if (XGetWindowAttributes(AD, filhos[i], &a) && a.map_state == IsViewable) achada = filhos[i];
    }
    if (dados) XFree(dados);
  }
  if (filhos) XFree(filhos);
  return achada;
}

// Runs "orbanta-diagnostico lista-cards" with the arguments on a desktop of that dpi (its
// Xft.dpi resource; none at 96), waits for its window, scrolls it with two wheel notches when
// asked, lets `agir` work the pointer (given the window's screen origin), closes it with Alt+F4
// and returns what it printed.
std::string RodarListaCards(const std::string& AArgumentos, bool ARolar,
                            const std::function<void(TUsuarioX&, int, int)>& AAgir = {}, int ADpi = 96) {
  TServidorX servidor(false);
  EXPECT_TRUE(servidor.Ok()) << servidor.Descricao();
  if (!servidor.Ok()) return "";
  // The user's connection first: a server whose last client leaves resets, resources and all.
  std::optional<TUsuarioX> usuario(std::in_place);
  Display* d = usuario->D;
  EXPECT_NE(d, nullptr);
  if (d && ADpi != 96) {
    const std::string recursos = "Xft.dpi:\t" + std::to_string(ADpi) + "\n";
    XChangeProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(recursos.data()), int(recursos.size()));
    XSync(d, False);
  }
  // The engine is extracted under the build, not the user's data folder.
  const std::string comando = std::string("ProgramData='") + ORBANTA_BUILD + "/lista-cards-partida' '" + ORBANTA_BUILD +
                              "/orbanta-diagnostico' lista-cards " + AArgumentos + " 2>/dev/null";
  FILE* p = ::popen(comando.c_str(), "r");
  EXPECT_NE(p, nullptr);
  if (!p) return "";
  Window w = 0;
  if (d) AguardarAte([&] { return (w = JanelaDeTitulo(d, "Lista de cards")) != 0; }, std::chrono::seconds(20));
  if (w) {
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    EXPECT_EQ(a.width, 600 * ADpi / 96);
    EXPECT_EQ(a.height, 484 * ADpi / 96);
    int x = 0, y = 0;
    Window filho;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &filho);
    usuario->Mover(x + 200, y + 200);
    if (ARolar) usuario->Rolar(2);
    if (AAgir) AAgir(*usuario, x, y);
    usuario->Tecla(XK_Alt_L, true);
    usuario->Tecla(XK_F4);
    usuario->Tecla(XK_Alt_L, false);
  }
  usuario.reset();
  EXPECT_NE(w, 0u) << "the window did not appear";
  // The command ends when its window closes; its output is read to the end.
  std::string saida;
  char buf[1024];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) saida.append(buf, n);
  EXPECT_EQ(::pclose(p), 0);
  return saida;
}

}  // namespace

TEST(DiagnosticoListaCards, JanelaRodaEFechaImprimindoOEstado) {
  const std::string saida = RodarListaCards("--itens 50", true);
  // 50 cards of 52 pixels with 6 between; every seventh starts marked (7 of 50).
  EXPECT_EQ(saida, "Posicao: 200\nConteudo: 2894\nCorrente: -1\nMarcados: 7\n");
}

TEST(DiagnosticoListaCards, SegueODpiDaAreaDeTrabalho) {
  // At 144 dpi the window is 1.5 times as large and a notch moves 150 of the list's pixels.
  const std::string saida = RodarListaCards("--itens 50", true, {}, 144);
  EXPECT_EQ(saida.rfind("Posicao: 300\nConteudo: ", 0), 0u) << saida;
  EXPECT_NE(saida.find("\nCorrente: -1\nMarcados: 7\n"), std::string::npos) << saida;
}

TEST(DiagnosticoListaCards, TabelaDeUmBancoComCensoAoFechar) {
  TPastaDeTeste pasta;
  const std::string arquivo = (pasta / "catalogo.sqlite").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(arquivo.c_str(), &db), SQLITE_OK);
  std::string sql =
      "CREATE TABLE produtos (chave TEXT, texto TEXT, subtexto TEXT, valor REAL, marcado BOOLEAN, imagem BLOB);"
      "BEGIN;";
  for (int i = 0; i < 40; ++i)
    sql += "INSERT INTO produtos VALUES ('p" + std::to_string(i) + "', 'Produto " + std::to_string(i) + "', 'Grupo', " +
           std::to_string(i) + ".25, " + (i % 4 == 0 ? "1" : "0") + ", " + (i % 2 ? "x'00'" : "NULL") + ");";
  sql += "COMMIT;";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  const std::string saida = RodarListaCards("--banco '" + arquivo + "' --tabela produtos --censo", true);
  // 40 cards of 64 pixels with 6 between, from the first record; 10 rows are marked.
  const std::string estado = "Posicao: 200\nConteudo: 2806\nCorrente: 0\nMarcados: 10\n";
  ASSERT_EQ(saida.substr(0, estado.size()), estado) << saida;
  const std::string censo = saida.substr(estado.size());
  EXPECT_NE(censo.rfind("censo: ", 0), std::string::npos) << censo;
  EXPECT_NE(censo.find(" mensagens retiradas da fila em "), std::string::npos) << censo;
  EXPECT_NE(censo.find("WM_PAINT por janela:"), std::string::npos) << censo;
  EXPECT_NE(censo.find("WM_MOUSEWHEEL ($020A)"), std::string::npos) << censo;

  // Bad input: a table that does not exist is said on the error output, and nothing opens.
  const std::string comando = std::string("'") + ORBANTA_BUILD + "/orbanta-diagnostico' lista-cards --banco '" +
                              arquivo + "' --tabela nada 2>&1";
  FILE* p = ::popen(comando.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string erro;
  char buf[512];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) erro.append(buf, n);
  EXPECT_NE(::pclose(p), 0);
  EXPECT_EQ(erro, "lista-cards: a tabela \"nada\" não existe\n");
}

TEST(DiagnosticoListaCards, ReordenarPeloPegadorImprimeANovaOrdem) {
  // Card 1 (content 58..110) taken by its handle and dropped over the upper half of card 3:
  // it goes to place 3. The other process cannot be waited on, so the pointer moves in paced
  // steps.
  auto arrastar = [](TUsuarioX& AUsuario, int AX, int AY) {
    auto mover = [&](int APx, int APy) {
      AUsuario.Mover(AX + APx, AY + APy);
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
    };
    mover(24, 84);
    AUsuario.Botao(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    for (int passo = 1; passo <= 8; ++passo) mover(24, 84 + (190 - 84) * passo / 8);
    AUsuario.Botao(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  };
  const std::string saida = RodarListaCards("--itens 6 --reordenar", false, arrastar);
  EXPECT_EQ(saida,
            "Posicao: 0\nConteudo: 342\nCorrente: -1\nMarcados: 1\n"
            "Ordem: item1,item3,item4,item2,item5,item6\n");
}

// GoogleTest before Xlib: Xlib's macros (None, Bool) would break GoogleTest's headers.
#include <gtest/gtest.h>

#include "plataforma/janelas/Exibicao.h"
#include "plataforma/janelas/XSettings.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comum/ServidorX.h"

namespace {

// ---- Remote sessions ----

TEST(Exibicao, SessaoRemotaPeloDisplayEPeloAmbiente) {
  using TVariaveis = std::map<std::string, std::string>;
  // SSH variables mark a display remote only when it is a loopback host numbered 10 or higher. A
  // non-empty XRDP_SESSION or VNCDESKTOP marks even a local display remote.
  struct Caso {
    const char* Display;
    TVariaveis Variaveis;
    bool Remota;
  } casos[] = {
      {":0", {}, false},
      {":0.0", {}, false},
      {"unix:0", {}, false},
      {"unix/servidor:0", {}, false},
      {"/tmp/.X11-unix/X0", {}, false},
      {"/private/tmp/com.apple.launchd.x1/org.xquartz:0", {}, false},
      {"", {}, false},
      {"sem-numero", {}, false},
      {"servidor:abc", {}, false},
      {"servidor:0", {}, true},
      {"caixa2.loja:0.0", {}, true},
      {"10.0.0.1:10", {}, true},
      {"[fe80::1]:0", {}, true},
      {"tcp/servidor:0", {}, true},
      {"servidor::0", {}, true},
      // SSH forwards X to a loopback display from number 10 on.
      {"localhost:10.0", {{"SSH_CONNECTION", "10.0.0.9 5122 10.0.0.2 22"}}, true},
      {"localhost:10", {{"SSH_CLIENT", "10.0.0.9 5122 22"}}, true},
      {"127.0.0.1:11.0", {{"SSH_CONNECTION", "x"}}, true},
      {"[::1]:12", {{"SSH_CLIENT", "x"}}, true},
      {"localhost:10.0", {}, false},
      {"localhost:10.0", {{"SSH_CONNECTION", ""}}, false},
      {"localhost:0", {{"SSH_CONNECTION", "x"}}, false},
      // Over SSH onto the shop's own screen: the display is local.
      {":0", {{"SSH_CONNECTION", "x"}}, false},
      // Remote-desktop servers running their own local X server.
      {":10.0", {{"XRDP_SESSION", "1"}}, true},
      {":10.0", {{"XRDP_SESSION", "4711"}}, true},
      {":1", {{"VNCDESKTOP", "loja:1 (caixa)"}}, true},
      {":0", {{"XRDP_SESSION", ""}}, false},
  };
  for (const Caso& c : casos) {
    // An absent variable gives nullopt, which differs from a variable set to an empty string. Both
    // must come out local in the rows above.
    const auto ler = [&](const std::string& ANome) -> std::optional<std::string> {
      const auto v = c.Variaveis.find(ANome);
      if (v == c.Variaveis.end()) return std::nullopt;
      return v->second;
    };
    std::string variaveis;
    for (const auto& [nome, valor] : c.Variaveis) variaveis += " " + nome + "=" + valor;
    EXPECT_EQ(SessaoRemotaEm(c.Display, ler), c.Remota) << "DISPLAY=" << c.Display << variaveis;
  }
}

// ---- XSETTINGS ----

// Writes a settings property as a manager does, in either byte order; independent of the
// reader on purpose.
class TEscritorXSettings {
public:
  explicit TEscritorXSettings(bool AMsb) : FMsb(AMsb) {}
  // Each entry starts with a type byte: 0 is an integer, 1 a string, 2 a colour. The entry count
  // used by Bytes grows here.
  TEscritorXSettings& Inteiro(const std::string& ANome, std::int32_t AV) {
    Cabecalho(0, ANome);
    U32(std::uint32_t(AV));
    ++FQuantidade;
    return *this;
  }
  TEscritorXSettings& Texto(const std::string& ANome, const std::string& AV) {
    Cabecalho(1, ANome);
    U32(std::uint32_t(AV.size()));
    Preenchido(AV);
    ++FQuantidade;
    return *this;
  }
  TEscritorXSettings& Cor(const std::string& ANome, std::uint16_t AR, std::uint16_t AG, std::uint16_t AB,
                          std::uint16_t AA) {
    Cabecalho(2, ANome);
    for (std::uint16_t v : {AR, AG, AB, AA}) U16(v);
    ++FQuantidade;
    return *this;
  }
  // The whole property; AQuantidade overrides the count written in its header.
  std::vector<std::uint8_t> Bytes(std::optional<std::uint32_t> AQuantidade = std::nullopt) const {
    // The 12-byte header holds a byte-order byte (1 for most significant first), three bytes of
    // padding, the serial and the entry count. It is built in a separate writer so it shares FMsb.
    TEscritorXSettings cabecalho(FMsb);
    cabecalho.FBytes = {std::uint8_t(FMsb ? 1 : 0), 0, 0, 0};
    cabecalho.U32(7);  // serial
    cabecalho.U32(AQuantidade.value_or(FQuantidade));
    std::vector<std::uint8_t> b = cabecalho.FBytes;
    b.insert(b.end(), FBytes.begin(), FBytes.end());
    return b;
  }

private:
  // The entry header is laid out as type, one pad byte, a 16-bit name length, the name padded to
  // four bytes, and a 32-bit last-change value. That last value is what UltimaMudanca reads back
  // as 3.
  void Cabecalho(std::uint8_t ATipo, const std::string& ANome) {
    FBytes.push_back(ATipo);
    FBytes.push_back(0);
    U16(std::uint16_t(ANome.size()));
    Preenchido(ANome);
    U32(3);  // last change
  }
  // Pads to a multiple of four across the whole buffer. This keeps entry contents aligned, because
  // every entry starts on a four-byte boundary.
  void Preenchido(const std::string& AS) {
    FBytes.insert(FBytes.end(), AS.begin(), AS.end());
    while (FBytes.size() % 4) FBytes.push_back(0);
  }
  void U16(std::uint16_t AV) { Inteiro(AV, 2); }
  void U32(std::uint32_t AV) { Inteiro(AV, 4); }
  void Inteiro(std::uint32_t AV, int AN) {
    // The same shift loop gives both orders. For AN=4 with FMsb set, i=0 shifts by 24 so the high
    // byte goes first, while without FMsb it shifts by 0.
    for (int i = 0; i < AN; ++i) FBytes.push_back(std::uint8_t(AV >> (8 * (FMsb ? AN - 1 - i : i))));
  }
  bool FMsb;
  std::uint32_t FQuantidade = 0;
  std::vector<std::uint8_t> FBytes;
};

TEST(Exibicao, XSettingsNasDuasOrdensDeBytes) {
  for (bool msb : {false, true}) {
    const auto bytes = TEscritorXSettings(msb)
                           .Texto("Net/ThemeName", "Adwaita")
                           .Inteiro("Gtk/EnableAnimations", 0)
                           .Cor("Gtk/Destaque", 0x1F00, 0x3500, 0x5200, 0xFFFF)
                           .Inteiro("Xft/DPI", -1)
                           .Bytes();
    // The entries come back in the order they were written, which is why index 2 is the colour.
    const auto r = LerXSettings(bytes.data(), bytes.size());
    ASSERT_TRUE(r.Ok()) << r.Erro();
    ASSERT_EQ(r->size(), 4u) << "msb " << msb;
    EXPECT_EQ(r.Valor()[0].Nome, "Net/ThemeName");
    EXPECT_EQ(std::get<std::string>(r.Valor()[0].Valor), "Adwaita");
    EXPECT_EQ(r.Valor()[0].UltimaMudanca, 3u);
    EXPECT_EQ(std::get<TCorXSettings>(r.Valor()[2].Valor), (TCorXSettings{0x1F00, 0x3500, 0x5200, 0xFFFF}));
    EXPECT_EQ(InteiroXSettings(r.Valor(), "Gtk/EnableAnimations"), 0);
    EXPECT_EQ(InteiroXSettings(r.Valor(), "Xft/DPI"), -1);
    EXPECT_EQ(InteiroXSettings(r.Valor(), "Net/ThemeName"), std::nullopt) << "a string is not an integer";
    EXPECT_EQ(InteiroXSettings(r.Valor(), "Gtk/CursorBlink"), std::nullopt);
  }
}

TEST(Exibicao, XSettingsMalFormadoERecusadoSemLerForaDosDados) {
  const auto valido = TEscritorXSettings(false).Texto("Net/ThemeName", "Adwaita").Inteiro("Gtk/EnableAnimations", 1);
  const auto bytes = valido.Bytes();
  // The offsets below count in the little-endian layout. The header is bytes 0-11, byte 12 is the
  // first type and bytes 14-15 are its name length, so 14 is the low byte and 0xFF makes the name
  // 255 long. The string length starts at 12+4+16+4, after the 13-byte name padded to 16 and the
  // last-change field. Adding 3 reaches its high byte.
  auto comByte = [&](std::size_t APos, std::uint8_t AV) {
    auto b = bytes;
    b[APos] = AV;
    return b;
  };
  // Every row is expected to fail, including a count of 3 when only two entries are written. The
  // big-endian row shows that a repeated name is refused, not overwritten.
  struct Caso {
    const char* Nome;
    std::vector<std::uint8_t> Bytes;
  } casos[] = {
      {"empty", {}},
      {"header cut short", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 11)},
      {"unknown byte order", comByte(0, 2)},
      {"more settings than bytes", valido.Bytes(3)},
      {"a count of four thousand million", valido.Bytes(0xFFFFFFFFu)},
      {"name longer than the data", comByte(14, 0xFF)},
      {"string value longer than the data", comByte(12 + 4 + 16 + 4 + 3, 0x7F)},
      {"unknown type", comByte(12, 9)},
      {"last value cut short", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)},
      {"a name given twice",
       TEscritorXSettings(true).Inteiro("Gtk/EnableAnimations", 1).Inteiro("Gtk/EnableAnimations", 0).Bytes()},
  };
  for (const Caso& c : casos) {
    // A copy of exactly the given size, so that a read past its end is the sanitizers' to see.
    const auto exato = std::make_unique<std::uint8_t[]>(c.Bytes.size());
    std::copy(c.Bytes.begin(), c.Bytes.end(), exato.get());
    const auto r = LerXSettings(exato.get(), c.Bytes.size());
    EXPECT_FALSE(r.Ok()) << c.Nome;
  }
  const auto r = LerXSettings(bytes.data(), bytes.size());
  ASSERT_TRUE(r.Ok()) << r.Erro();
  EXPECT_EQ(InteiroXSettings(r.Valor(), "Gtk/EnableAnimations"), 1) << "the unaltered property reads";
}

// The test plays the desktop's settings manager on the private server: it owns the screen's
// selection and publishes the property on its window, as a running desktop does.
class TGerenciadorDeConfiguracoes {
public:
  // Passing nullptr makes XOpenDisplay connect to the display named by DISPLAY. This is a separate
  // connection from the one the code under test opens.
  TGerenciadorDeConfiguracoes() : D(XOpenDisplay(nullptr)) {}
  ~TGerenciadorDeConfiguracoes() {
    if (!D) return;
    if (FJanela) XDestroyWindow(D, FJanela);
    XCloseDisplay(D);
  }
  void Publicar(const std::vector<std::uint8_t>& ABytes) {
    // The 1x1 window is created once and reused, so each later publish only replaces the property.
    if (!FJanela) FJanela = XCreateSimpleWindow(D, DefaultRootWindow(D), 0, 0, 1, 1, 0, 0, 0);
    const Atom propriedade = XInternAtom(D, "_XSETTINGS_SETTINGS", False);
    // Format 8 with PropModeReplace swaps in the whole byte string. The property's type atom is
    // the property atom itself.
    XChangeProperty(D, FJanela, propriedade, propriedade, 8, PropModeReplace, ABytes.data(), int(ABytes.size()));
    // A reader finds the manager through the owner of the per-screen selection, so publishing both
    // sets the property and takes ownership.
    XSetSelectionOwner(D, Selecao(), FJanela, CurrentTime);
    // Once the server has answered this one, every client's next request sees the change.
    XSync(D, False);
  }
  void Sair() {
    XSetSelectionOwner(D, Selecao(), None, CurrentTime);
    XSync(D, False);
  }
  Display* D;

private:
  // The atom name is built from the default screen number; screen 0 gives "_XSETTINGS_S0".
  Atom Selecao() { return XInternAtom(D, ("_XSETTINGS_S" + std::to_string(DefaultScreen(D))).c_str(), False); }
  Window FJanela = 0;
};

// The first check runs before any manager connects, and expects no answer.
TEST(Exibicao, AnimacoesDoSistemaPeloGerenciadorDeConfiguracoesDoX) {
  TServidorX servidor(false);
  ASSERT_TRUE(servidor.Ok()) << servidor.Descricao();
  EXPECT_EQ(AnimacoesDoSistema(), std::nullopt) << "no manager runs on the private server";
  TGerenciadorDeConfiguracoes gerenciador;
  ASSERT_TRUE(gerenciador.D);
  const auto com = [](std::int32_t AV) {
    return TEscritorXSettings(false).Texto("Net/ThemeName", "Adwaita").Inteiro("Gtk/EnableAnimations", AV);
  };
  struct Caso {
    const char* Nome;
    std::vector<std::uint8_t> Bytes;
    std::optional<bool> Esperado;
  } casos[] = {
      {"off", com(0).Bytes(), false},
      {"on", com(1).Bytes(), true},
      {"off again", com(0).Bytes(), false},
      {"any non-zero is on", com(2).Bytes(), true},
      {"big-endian off", TEscritorXSettings(true).Inteiro("Gtk/EnableAnimations", 0).Bytes(), false},
      {"setting missing", TEscritorXSettings(false).Texto("Net/ThemeName", "Adwaita").Bytes(), std::nullopt},
      {"setting of another type", TEscritorXSettings(false).Texto("Gtk/EnableAnimations", "0").Bytes(), std::nullopt},
      {"malformed property", com(0).Bytes(3), std::nullopt},
  };
  // Every case replaces the property on the same window, so each read must reflect only the latest
  // publish.
  for (const Caso& c : casos) {
    gerenciador.Publicar(c.Bytes);
    EXPECT_EQ(AnimacoesDoSistema(), c.Esperado) << c.Nome;
  }
  // Valid data is left on the window before ownership is given up. The final nullopt therefore
  // shows that the reader needs a selection owner and does not settle for the stale property.
  gerenciador.Publicar(com(0).Bytes());
  gerenciador.Sair();
  EXPECT_EQ(AnimacoesDoSistema(), std::nullopt) << "the manager left";
}

}  // namespace

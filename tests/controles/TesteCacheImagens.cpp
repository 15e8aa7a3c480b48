/*
 * Tests the thumbnail cache and then the card list's use of it. A fake clock drives negative
 * marks, so they expire only when `Relogio.Avancar` moves time. A loader callback records every
 * key and side it is asked for. In these tests `Garantir` loads at once through `OnCarregarImagem`
 * or `OnCarregarLote`. With chunked loading or `PedirAoConsultar` on, keys instead go to a queue
 * that the event loop drains, telling subscribers as each chunk arrives. The list tests paint the
 * form, let the loop run the posted batch and then check the pixels of a card's thumbnail box.
 */
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "TesteControle.h"
#include "comum/EsperaNoLaco.h"
#include "controles/animacao/Relogio.h"
#include "controles/base/CensoMensagens.h"
#include "controles/lista/CacheImagens.h"
#include "controles/lista/ListaCards.h"

namespace {

// A PNG of one colour (opaque ARGB), w × h.
TBytes Png(int AW, int AH, std::uint32_t AArgb = 0xFFD03020) {
  // Fills AW × AH pixels with the one ARGB value and encodes them; the size is multiplied as
  // `size_t`, so the product is not computed in `int`.
  motor::TPixels p;
  p.Largura = AW, p.Altura = AH;
  p.Dados.assign(std::size_t(AW) * AH, AArgb);
  return motor::CodificarPng(p);
}

// Runs the thread's loop until the condition holds or 10 s passed (a ceiling against a hang,
// not a measurement).
template <class F>
bool Ate(F ACondicao) {
  return EsperarAte(ACondicao, 10000);
}

class CacheImagens : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO)); }
  void SetUp() override {
    // The cache's notion of time comes from the installed clock here, and `TearDown` installs null
    // again so no later test sees this fixture's fake once it is gone.
    DefinirRelogio(&Relogio);
    // Every key has a 100 × 50 picture unless the test says otherwise.
    Cache.OnCarregarImagem = [this](TCacheImagensC*, const std::string& AK, int ALado, TDestinoImagensC& AD) {
      // Every request is recorded, even refused ones, so tests can count how often a key reached
      // the loader. An entry in `Fontes` wins over the default picture. With `Recusar` set, an
      // unknown key gets no `Definir` call, and the cache then marks it as failed.
      Pedidas.push_back(AK);
      Lados.push_back(ALado);
      if (Fontes.count(AK))
        AD.Definir(AK, Fontes[AK]);
      else if (!Recusar)
        AD.Definir(AK, Png(100, 50));
    };
  }
  void TearDown() override { DefinirRelogio(nullptr); }

  TRelogioFalso Relogio{std::chrono::milliseconds(1'000'000)};
  // A cache with no owner, rebuilt for each test, so every test starts empty with the default
  // capacity and batch size (24 items per batch, as the batch test shows).
  TCacheImagensC Cache{nullptr};
  std::map<std::string, TBytes> Fontes;
  bool Recusar = false;
  std::vector<std::string> Pedidas;
  std::vector<int> Lados;
};

}  // namespace

TEST_F(CacheImagens, ChaveDeEntradaEMiniaturaNoLadoMantendoProporcao) {
  // `ChaveDeEntrada` joins key and side with an embedded NUL, so "k" at 64 is the four bytes k,
  // NUL, 6, 4. The literal is split so the NUL escape is not read together with the following
  // digits as one octal escape, and the explicit length 4 keeps the NUL in the string.
  EXPECT_EQ(ChaveDeEntrada("k", 64), std::string("k\0"
                                                 "64",
                                                 4));
  // Entries are stored per side: loading at 64 does not make side 48 count as cached for
  // `EmCache`.
  ASSERT_TRUE(Cache.Garantir({"a"}, 64));
  EXPECT_TRUE(Cache.EmCache("a", 64));
  EXPECT_FALSE(Cache.EmCache("a", 48));
  TMiniaturaC m = Cache.ImagemDe("a", 64);
  ASSERT_TRUE(m);
  // 100 × 50 fitted into 64 × 64.
  EXPECT_EQ(m->Largura, 64);
  EXPECT_EQ(m->Altura, 32);
  EXPECT_EQ(m->Pixel(10, 10), 0xFFD03020u);
  // An empty key or a side of 0 yields null instead of any stored entry.
  EXPECT_EQ(Cache.ImagemDe("", 64), nullptr);
  EXPECT_EQ(Cache.ImagemDe("a", 0), nullptr);
}

TEST_F(CacheImagens, CapacidadeGuardaOsUsadosMaisRecentemente) {
  Cache.SetCapacidade(2);
  ASSERT_TRUE(Cache.Garantir({"a"}, 32));
  ASSERT_TRUE(Cache.Garantir({"b"}, 32));
  ASSERT_TRUE(Cache.ImagemDe("a", 32));  // a is now more recent than b
  // With capacity 2, and a refreshed by `ImagemDe` after b was loaded, adding c evicts b, the
  // least recently used.
  ASSERT_TRUE(Cache.Garantir({"c"}, 32));
  EXPECT_EQ(Cache.Quantidade(), 2);
  EXPECT_TRUE(Cache.EmCache("a", 32));
  EXPECT_FALSE(Cache.EmCache("b", 32));
  EXPECT_TRUE(Cache.EmCache("c", 32));
  // Lowering the capacity evicts at once; 0 and negatives are refused.
  Cache.SetCapacidade(1);
  EXPECT_EQ(Cache.Quantidade(), 1);
  EXPECT_TRUE(Cache.EmCache("c", 32));
  Cache.SetCapacidade(0);
  EXPECT_EQ(Cache.Capacidade(), 1);
}

TEST_F(CacheImagens, MelhorEntradaServeLadoMenorEPedeOMaior) {
  // With `PedirAoConsultar` on, `ImagemDe` of a missing or too-small entry also queues a load at
  // the asked side, besides answering from the cache.
  Cache.SetPedirAoConsultar(true);
  ASSERT_TRUE(Cache.Garantir({"k"}, 16));
  ASSERT_TRUE(Cache.Garantir({"k"}, 64));
  // Here `Garantir` is false because nothing is loaded: the entry stored at 64 already serves side
  // 48.
  EXPECT_FALSE(Cache.Garantir({"k"}, 48)) << "an adequate entry is not loaded again";
  TMiniaturaC m48 = Cache.ImagemDe("k", 48);
  ASSERT_TRUE(m48);
  EXPECT_EQ(m48->Largura, 64) << "the largest stored size serves a smaller side";
  EXPECT_EQ(Cache.FilaPendente(), 0) << "an adequate entry asks for nothing";
  TMiniaturaC m96 = Cache.ImagemDe("k", 96);
  ASSERT_TRUE(m96);
  EXPECT_EQ(m96->Largura, 64);
  EXPECT_EQ(Cache.FilaPendente(), 1) << "a smaller entry is shown and the right size queued";
  Cache.ImagemDe("k", 96);
  EXPECT_EQ(Cache.FilaPendente(), 1) << "the same key and side is queued once";
  // "0" is never loaded; nor is anything without a loader.
  EXPECT_EQ(Cache.ImagemDe("0", 96), nullptr);
  EXPECT_EQ(Cache.FilaPendente(), 1);
  Cache.OnCarregarImagem = nullptr;
  Cache.ImagemDe("z", 96);
  EXPECT_EQ(Cache.FilaPendente(), 1);
}

TEST_F(CacheImagens, FalhaNaoEPedidaDeNovoPorTresMinutos) {
  Recusar = true;
  // The loader made no `Definir` call, so the key is marked negative. The second call is answered
  // from that mark without reaching the loader, which is why `Pedidas` still holds one request.
  EXPECT_FALSE(Cache.Garantir({"x"}, 64));
  EXPECT_TRUE(Cache.ENegativa("x"));
  EXPECT_FALSE(Cache.Garantir({"x"}, 64));
  EXPECT_EQ(Pedidas.size(), 1u);
  // At 1 ms before `kValidadeNegativaMs` the mark still holds. At exactly that many ms it has
  // expired, so the next call asks the loader again.
  Relogio.Avancar(std::chrono::milliseconds(TCacheImagensC::kValidadeNegativaMs - 1));
  EXPECT_FALSE(Cache.Garantir({"x"}, 64));
  EXPECT_EQ(Pedidas.size(), 1u);
  Relogio.Avancar(std::chrono::milliseconds(1));
  EXPECT_FALSE(Cache.ENegativa("x"));
  // `Recusar` is still set, so this new request fails too and takes a fresh mark at the current
  // time, which the next check sees.
  EXPECT_FALSE(Cache.Garantir({"x"}, 64));
  EXPECT_EQ(Pedidas.size(), 2u) << "after 180000 ms the key is asked again";
  // LimparNegativas lifts the mark at once, and a later success clears it too.
  EXPECT_TRUE(Cache.ENegativa("x"));
  Cache.LimparNegativas();
  Recusar = false;
  EXPECT_TRUE(Cache.Garantir({"x"}, 64));
  EXPECT_EQ(Pedidas.size(), 3u);
  EXPECT_FALSE(Cache.ENegativa("x"));
}

TEST_F(CacheImagens, MarcasVelhasSaoPodadasSoAcimaDoLimite) {
  Recusar = true;
  // Capacity and batch size are raised so that all `kLimiteNegativas` keys reach the loader in one
  // `Garantir` call, none held back by capacity or the batch cap.
  Cache.SetCapacidade(100000);
  Cache.SetItensPorLote(5000);
  std::vector<std::string> velhas;
  for (std::size_t i = 0; i < TCacheImagensC::kLimiteNegativas; ++i) velhas.push_back("v" + std::to_string(i));
  Cache.Garantir(velhas, 8);
  // Every key failed and got its own mark; the limit is 4096.
  EXPECT_EQ(Cache.QuantidadeNegativas(), 4096);
  Relogio.Avancar(std::chrono::milliseconds(TCacheImagensC::kValidadeNegativaMs));
  // Expired, but 4096 marks are not more than the limit: a batch that succeeds keeps them.
  Recusar = false;
  EXPECT_TRUE(Cache.Garantir({"bom"}, 8));
  EXPECT_EQ(Cache.QuantidadeNegativas(), 4096);
  // One failure more goes over the limit: the expired marks go, the fresh one stays.
  Recusar = true;
  Relogio.Avancar(std::chrono::milliseconds(1));
  Cache.Garantir({"novo"}, 8);
  // Going over the limit removed all 4096 expired marks at once, not just enough to get back under
  // it.
  EXPECT_EQ(Cache.QuantidadeNegativas(), 1);
  EXPECT_TRUE(Cache.ENegativa("novo"));
}

TEST_F(CacheImagens, FonteGrandeDemaisOuQueNaoDecodificaEIgnorada) {
  // A picture padded past 2 MiB: the same bytes are taken once the size limit is lifted.
  TBytes grande = Png(40, 40);
  // Zero padding after a valid PNG leaves it decodable, as the later load with no limit shows,
  // while making it 2 MiB, so only the size check turns it away.
  grande.resize(2 * 1024 * 1024, 0);
  Fontes["grande"] = grande;
  // 300 bytes that are no image fail at decoding, whatever the size limit, and so stay out of the
  // cache in both rounds.
  Fontes["lixo"] = TBytes(300, 0x5A);
  EXPECT_FALSE(Cache.Garantir({"grande", "lixo"}, 32));
  EXPECT_EQ(Cache.Quantidade(), 0);
  EXPECT_TRUE(Cache.ENegativa("grande"));
  EXPECT_TRUE(Cache.ENegativa("lixo"));
  Cache.LimparNegativas();
  // A maximum of 0 KB lifts the size check, so the padded picture is accepted next time.
  Cache.SetTamanhoMaximoKB(0);
  EXPECT_TRUE(Cache.Garantir({"grande", "lixo"}, 32));
  EXPECT_TRUE(Cache.EmCache("grande", 32));
  EXPECT_FALSE(Cache.EmCache("lixo", 32));

  // Through a stream as well.
  Cache.SetTamanhoMaximoKB(1024);
  // A destination bound to this cache at side 24 can be filled by hand. With the limit back at
  // 1024 KB the 2 MiB stream is refused and the small picture is stored under the same key.
  TDestinoImagensC destino(Cache, 24);
  std::istringstream fluxoGrande(std::string(grande.begin(), grande.end()));
  destino.Definir("fluxo", fluxoGrande);
  EXPECT_FALSE(Cache.EmCache("fluxo", 24));
  const TBytes pequena = Png(10, 10);
  std::istringstream fluxo(std::string(pequena.begin(), pequena.end()));
  destino.Definir("fluxo", fluxo);
  EXPECT_TRUE(Cache.EmCache("fluxo", 24));
}

TEST_F(CacheImagens, GarantirRespeitaLoteECapacidadeLivre) {
  std::vector<std::string> chaves;
  for (int i = 0; i < 30; ++i) chaves.push_back("c" + std::to_string(i));
  ASSERT_TRUE(Cache.Garantir(chaves, 32));
  // Only `ItensPorLote` keys, 24 by default, out of the 30 given reach the loader in one call,
  // each at the asked side.
  EXPECT_EQ(Pedidas.size(), 24u) << "ItensPorLote";
  EXPECT_EQ(Lados, std::vector<int>(24, 32));

  // With room for 10 and 3 of the keys already adequate, 7 more are asked for.
  TCacheImagensC outro(nullptr);
  outro.SetCapacidade(10);
  std::vector<std::string> vistos;
  outro.OnCarregarLote = [&](TCacheImagensC*, const std::vector<std::string>& AKs, TDestinoImagensC& AD) {
    for (const auto& k : AKs) {
      vistos.push_back(k);
      AD.Definir(k, Png(8, 8));
    }
  };
  // `OnCarregarLote` gets the keys in the order given, skipping those already stored at an
  // adequate side. That is why the first key of the next call is c3.
  ASSERT_TRUE(outro.Garantir({"c0", "c1", "c2"}, 32));
  vistos.clear();
  ASSERT_TRUE(outro.Garantir(chaves, 32));
  EXPECT_EQ(vistos.size(), 7u);
  EXPECT_EQ(vistos.front(), "c3");
  // A full cache whose given keys are all adequate has no free room.
  vistos.clear();
  EXPECT_FALSE(outro.Garantir(std::vector<std::string>(chaves.begin(), chaves.begin() + 10), 32));
  EXPECT_TRUE(vistos.empty());
}

TEST_F(CacheImagens, CarregadorQueFalhaDevolveOErroEEncerraOLote) {
  Cache.OnCarregarImagem = [](TCacheImagensC*, const std::string&, int, TDestinoImagensC&) {
    throw std::runtime_error("banco fora do ar");
  };
  // The loader's exception leaves `Garantir` unchanged, and the cache must still accept the next
  // call.
  EXPECT_THROW(Cache.Garantir({"a"}, 32), std::runtime_error);
  // The batch flag went down: the next call loads.
  Cache.OnCarregarImagem = [](TCacheImagensC*, const std::string& AK, int, TDestinoImagensC& AD) {
    AD.Definir(AK, Png(4, 4));
  };
  EXPECT_TRUE(Cache.Garantir({"a"}, 32));
}

TEST_F(CacheImagens, InvalidarELimparTudo) {
  ASSERT_TRUE(Cache.Garantir({"a"}, 32));
  ASSERT_TRUE(Cache.Garantir({"a"}, 64));
  ASSERT_TRUE(Cache.Garantir({"ab"}, 64));
  // `Invalidar` drops every side stored for exactly this key, here both 32 and 64.
  Cache.Invalidar("a");
  EXPECT_FALSE(Cache.EmCache("a", 32));
  EXPECT_FALSE(Cache.EmCache("a", 64));
  EXPECT_TRUE(Cache.EmCache("ab", 64)) << "a key that merely starts alike stays";
  // In chunked mode `Garantir` only queues. The two keys stay pending until `LimparTudo` drops the
  // queue together with the stored entries.
  Cache.SetCarregarEmPedacos(true);
  Cache.Garantir({"q1", "q2"}, 16);
  EXPECT_EQ(Cache.FilaPendente(), 2);
  Cache.LimparTudo();
  EXPECT_EQ(Cache.FilaPendente(), 0);
  EXPECT_EQ(Cache.Quantidade(), 0);
}

TEST_F(CacheImagens, FilaCarregaQuatroPorTiqueEAvisaOsAssinantes) {
  Cache.SetCarregarEmPedacos(true);
  std::vector<std::size_t> lotes;
  // Only the batch loader is set, so each chunk arrives as one `OnCarregarLote` call whose side is
  // `AD.Lado()`.
  Cache.OnCarregarImagem = nullptr;
  Cache.OnCarregarLote = [&](TCacheImagensC*, const std::vector<std::string>& AKs, TDestinoImagensC& AD) {
    lotes.push_back(AKs.size());
    // The fourth chunk holds the g keys queued at 48; the first three are the f keys at 32.
    EXPECT_EQ(AD.Lado(), lotes.size() == 4 ? 48 : 32);
    for (const auto& k : AKs) AD.Definir(k, Png(8, 8));
  };
  int avisos = 0, chegaram = 0, doOutro = 0;
  Cache.Assinar(this, [&] { ++avisos; });
  Cache.Assinar(this, [&] { avisos += 100; });  // replaces the first
  // Subscriptions are keyed by owner pointer: a second `Assinar` with `this` replaces the first,
  // while `&lotes` is a separate subscriber.
  Cache.Assinar(&lotes, [&] { ++doOutro; });
  // Runs once per arriving chunk, after the subscribers. So by the n-th call the subscriber under
  // `this` has added 100 n times.
  Cache.OnImagensChegaram = [&](TCacheImagensC*) {
    ++chegaram;
    if (chegaram <= 4) {
      EXPECT_EQ(avisos, chegaram * 100) << "subscribers are told first";
    }
  };
  std::vector<std::string> chaves;
  for (int i = 0; i < 10; ++i) chaves.push_back("f" + std::to_string(i));
  // Starting the census lets the test count the `NotificarAssinantes` marks made while the queue
  // drains.
  TCensoMensagensC::Iniciar();
  EXPECT_FALSE(Cache.Garantir(chaves, 32)) << "nothing arrives synchronously";
  Cache.Garantir({"g0", "g1"}, 48);
  // 10 f keys at 32 plus 2 g keys at 48, all queued and none loaded yet.
  EXPECT_EQ(Cache.FilaPendente(), 12);
  ASSERT_TRUE(Ate([&] { return Cache.FilaPendente() == 0 && lotes.size() == 4; }));
  TCensoMensagensC::Parar();
  // One side per chunk, in queue order: 4, 4, 2 at side 32, then the two at 48.
  EXPECT_EQ(lotes, (std::vector<std::size_t>{4, 4, 2, 2}));
  EXPECT_EQ(chegaram, 4);
  EXPECT_EQ(doOutro, 4);
  EXPECT_EQ(TCensoMensagensC::Marcas("TCacheImagensC.NotificarAssinantes"), 4);
  EXPECT_EQ(Cache.Quantidade(), 12);
  // After `Desassinar(this)` only the `&lotes` subscriber remains. `avisos` stays at 4 × 100 while
  // `doOutro` counts the fifth chunk.
  Cache.Desassinar(this);
  Cache.Garantir({"h"}, 32);
  ASSERT_TRUE(Ate([&] { return Cache.FilaPendente() == 0 && lotes.size() == 5; }));
  EXPECT_EQ(avisos, 400);
  EXPECT_EQ(doOutro, 5);
}

// The subscriber under `&segundo` removes the one under `this` while the cache is notifying, and
// the removed one must not run; the extra `ProcessarMensagens` lets any deferred call happen
// before `segundo` is checked.
TEST_F(CacheImagens, AssinanteQueSaiDuranteOAvisoNaoEChamado) {
  Cache.SetPedirAoConsultar(true);
  int segundo = 0;
  Cache.Assinar(&segundo, [&] { Cache.Desassinar(this); });
  Cache.Assinar(this, [&] { ++segundo; });
  Cache.ImagemDe("a", 16);
  ASSERT_TRUE(Ate([&] { return Cache.Quantidade() == 1; }));
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_EQ(segundo, 0);
}

// ---- The card list's side -----------------------------------------------------------------
class ListaComImagens : public TesteControle {
protected:
  // A 400 × 300 list of 40 cards, 60 px high with 6 px spacing, keyed k0 to k39. Its cache is
  // owned by the form, and the cache's batch loader records each batch and its side and returns
  // 200 × 200 pictures of one colour.
  void SetUp() override {
    TesteControle::SetUp();
    Form.SetBounds(0, 0, 400, 300);
    Lista = Novo<TListaCardsC>(nullptr, {0, 0, 400, 300});
    Lista->SetLayout(lcLista);
    Lista->SetAlturaCard(60);
    Lista->SetEspacamento(6);
    Lista->SetSelecao(msNenhuma);
    Lista->SetMostrarImagem(true);
    Lista->Itens().Carregar([&] {
      for (int i = 0; i < 40; ++i) Lista->Itens().Acrescentar("Item " + std::to_string(i), "", "k" + std::to_string(i));
    });
    Cache = TComponente::Criar<TCacheImagensC>(&Form);
    Cache->OnCarregarLote = [this](TCacheImagensC*, const std::vector<std::string>& AKs, TDestinoImagensC& AD) {
      Lotes.push_back(AKs);
      Lado = AD.Lado();
      for (const auto& k : AKs) AD.Definir(k, Png(200, 200, 0xFF1060E0));
    };
    Lista->SetImagens(Cache);
  }
  TListaCardsC* Lista = nullptr;
  TCacheImagensC* Cache = nullptr;
  std::vector<std::vector<std::string>> Lotes;
  int Lado = 0;
};

TEST_F(ListaComImagens, CardsVisiveisPedemUmLoteDepoisDaPintura) {
  EXPECT_EQ(Lista->LadoMiniatura(), 40);  // 60 - 20, a multiple of 8
  const TRetangulo caixa = Lista->RetanguloImagem(0);
  // Painting leaves the keys of visible cards without a picture pending and posts the request.
  // Nothing is loaded yet, so the box is not in the thumbnail colour.
  Pintar();
  // Only the visible cards (0 to 4 in 300 pixels of 66 each) are pending.
  EXPECT_EQ(Lista->ChavesPendentes(), (std::set<std::string>{"k0", "k1", "k2", "k3", "k4"}));
  EXPECT_FALSE(Todos(Form.PintarTudo(), caixa.Inflado(-4, -4), Rgb(0x10, 0x60, 0xE0)));
  // Running the loop delivers the posted request, which sends all pending keys as one batch at the
  // list's thumbnail side.
  TLacoEventos::Atual().ProcessarMensagens();
  ASSERT_EQ(Lotes.size(), 1u) << "one batch for all pending keys";
  EXPECT_EQ(Lotes[0].size(), 5u);
  EXPECT_EQ(Lado, 40);
  EXPECT_TRUE(Lista->ChavesPendentes().empty());
  const TBitmap32& b = Pintar();
  EXPECT_TRUE(Todos(b, caixa.Inflado(-4, -4), Rgb(0x10, 0x60, 0xE0))) << "the thumbnail fills its box";
  GravarSeFalhou(b, "lista-com-imagens");
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_EQ(Lotes.size(), 1u) << "nothing is asked again";
}

TEST_F(ListaComImagens, ImagemQueFalhaMostraOMarcadorEDesligarLimpaPendentes) {
  Cache->OnCarregarLote = [this](TCacheImagensC*, const std::vector<std::string>& AKs, TDestinoImagensC& AD) {
    Lotes.push_back(AKs);
    for (const auto& k : AKs) AD.Definir(k, TBytes(64, 1));  // never decodes
  };
  Pintar();
  TLacoEventos::Atual().ProcessarMensagens();
  ASSERT_EQ(Lotes.size(), 1u);
  const TBitmap32& b = Pintar();
  // The bytes never decode, so the first card's box shows none of the thumbnail colour.
  EXPECT_EQ(Contar(b, Lista->RetanguloImagem(0), Rgb(0x10, 0x60, 0xE0)), 0);
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_EQ(Lotes.size(), 1u) << "failed keys wait three minutes";
  Lista->SetMostrarImagem(false);
  Lista->SetMostrarImagem(true);
  Lista->SetImagens(nullptr);
  Pintar();
  EXPECT_TRUE(Lista->ChavesPendentes().empty()) << "without a cache nothing is pending";
}

TEST_F(ListaComImagens, MouseSobreAImagemMostraACameraSobVeuEscuro) {
  Pintar();
  TLacoEventos::Atual().ProcessarMensagens();
  const TRetangulo caixa = Lista->RetanguloImagem(1);
  const TPonto centro{(caixa.Left + caixa.Right) / 2, (caixa.Top + caixa.Bottom) / 2};
  const TPonto canto{caixa.Left + 2, caixa.Top + 2};
  const TCor azul = Rgb(0x10, 0x60, 0xE0);
  // Black at 150/255 over the thumbnail's blue.
  const TCor velado = Rgb(0x10 * 105 / 255, 0x60 * 105 / 255, 0xE0 * 105 / 255);
  // Each move carries a time 50 ms after the one before, the first being 1050.
  unsigned long t = 1000;
  auto mover = [&](TPonto AP) { Form.EntradaMouse(TFormulario::tmMover, mbLeft, AP, 0, t += 50); };

  mover(centro);
  EXPECT_EQ(Lista->IndiceSobMouse(), 1);
  EXPECT_FALSE(Lista->ImagemSobMouse()) << "only where swapping the image is allowed";
  EXPECT_TRUE(Perto(Pintar().Pixel(canto.X, canto.Y), azul, 4));

  // Once swapping is allowed, the hover over the image is tracked; the pointer moves one pixel so
  // that a new position is reported.
  Lista->SetPermitirTrocarImagem(true);
  mover({centro.X + 1, centro.Y});
  EXPECT_TRUE(Lista->ImagemSobMouse());
  const TBitmap32& b = Pintar();
  EXPECT_TRUE(Perto(b.Pixel(canto.X, canto.Y), velado, 4)) << "the veil darkens the whole box";
  EXPECT_GT(Contar(b, caixa, clWhite, 40), 20) << "the camera is drawn in white";
  const TRetangulo outra = Lista->RetanguloImagem(0);
  EXPECT_TRUE(Todos(b, outra.Inflado(-4, -4), azul)) << "another card's image stays as it is";
  GravarSeFalhou(b, "lista-imagem-sob-mouse");

  mover({caixa.Right + 40, centro.Y});
  EXPECT_EQ(Lista->IndiceSobMouse(), 1);
  EXPECT_FALSE(Lista->ImagemSobMouse()) << "on the same card, off its image";
  EXPECT_TRUE(Todos(Pintar(), caixa.Inflado(-4, -4), azul));

  mover(centro);
  ASSERT_TRUE(Lista->ImagemSobMouse());
  // Sending `mgMouseSaiuControle` straight to the list acts out the pointer leaving it.
  Lista->Perform(mgMouseSaiuControle);
  EXPECT_EQ(Lista->IndiceSobMouse(), -1);
  EXPECT_FALSE(Lista->ImagemSobMouse()) << "leaving the list clears the image hover";
}

TEST_F(ListaComImagens, CacheLiberadoAntesDaListaEEsquecido) {
  // Freeing the cache before the list makes the list drop its pointer. Painting afterwards then
  // asks for no batch and reaches no freed cache.
  Cache->Liberar();
  EXPECT_EQ(Lista->Imagens(), nullptr);
  Pintar();
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_TRUE(Lotes.empty());
}

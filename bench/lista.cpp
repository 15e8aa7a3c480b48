// The card list of the main window's kind (list layout, 52-pixel cards, a template with an
// icon, two labels and a badge) with 100, 10,000 and 100,000 items: the cost of one wheel
// step with its repaint and of one full repaint of the window must not grow with the number of
// items, since only the visible cards are prepared and painted. Also the memory one item takes
// in memory mode, against a std::vector of the same strings (the floor, measured in the same run).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "controles/lista/ListaCards.h"
#include "controles/simples/Badge.h"
#include "controles/simples/IconeSolto.h"
#include "controles/simples/Rotulo.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/motor/FuncoesMotor.h"

#include "bench/RelatorioComTempos.h"

namespace {

// Every name has the same length whatever the count: the cards in the middle of 100,000 items
// would otherwise carry three more digits than those of 100 and lay out more glyphs.
std::string TextoDoItem(int AI) {
  char numero[16];
  std::snprintf(numero, sizeof numero, "%06d", AI + 1);
  return std::string("OrbantaPrograma ") + numero;
}
const char* kSubtexto = "855 → 857 · 64 bits";
const char* kDetalhe = "Na fila";

// The main window's form and list, filled with n items.
struct TJanela {
  TFormulario Form{nullptr};
  TListaCardsC* Lista = nullptr;
  explicit TJanela(int AN) {
    Form.SetBounds(0, 0, 600, 484);
    Lista = TComponente::Criar<TListaCardsC>(&Form);
    Lista->SetBounds(7, 97, 584, 252);
    Lista->SetParent(&Form);
    Lista->SetFundoTransparente(true);
    Lista->SetLayout(lcLista);
    Lista->SetAlturaCard(52);
    Lista->SetEspacamento(6);
    Lista->SetMargem(0);
    Lista->SetSelecao(msNenhuma);
    Lista->SetMostrarMarcador(false);
    auto* icone = TComponente::Criar<TIconeSoltoC>(&Form);
    icone->SetBounds(10, 10, 32, 32);
    icone->SetIcone(icCubo);
    icone->SetFundo(fiQuadrado);
    icone->SetParent(Lista->Modelo());
    auto* nome = TComponente::Criar<TRotuloC>(&Form);
    nome->SetBounds(52, 8, 390, 18);
    nome->SetParent(Lista->Modelo());
    auto* versao = TComponente::Criar<TRotuloC>(&Form);
    versao->SetBounds(52, 27, 390, 16);
    versao->SetVariante(trAjuda);
    versao->SetParent(Lista->Modelo());
    auto* badge = TComponente::Criar<TBadgeC>(&Form);
    badge->SetBounds(452, 15, 122, 22);
    badge->SetAlinhamento(acDireita);
    badge->SetParent(Lista->Modelo());
    Lista->OnPrepararCard = [=](TListaCardsC*, int, const TDadosCardC& AD) {
      nome->SetTexto(AD.Texto);
      versao->SetTexto(AD.Subtexto);
      badge->SetTexto(AD.Detalhe);
    };
    Carregar(*Lista, AN);
  }
  static void Carregar(TListaCardsC& ALista, int AN) {
    ALista.Itens().Carregar([&] {
      for (int i = 0; i < AN; ++i) {
        TItemCardC* it = ALista.Itens().Add();
        it->SetTexto(TextoDoItem(i));
        it->SetSubtexto(kSubtexto);
        it->SetDetalhe(kDetalhe);
      }
    });
  }
};

// The list scrolled by one wheel notch and repainted into a bitmap of its client area, as the
// window's paint gives it, starting from the middle of its content.
struct TRolagem {
  TJanela J;
  std::unique_ptr<TBitmap32> Bitmap = TBitmap32::Criar(584, 252);
  TCanvas Canvas{*Bitmap};
  explicit TRolagem(int AN) : J(AN) {
    RegistrarBufferDireto(Bitmap.get());
    J.Lista->RolarPara(J.Lista->AlcanceRolagem() / 2);
  }
  ~TRolagem() { RemoverBufferDireto(Bitmap.get()); }
  void Passo(int ADelta) {
    J.Lista->RolarRoda(ADelta);
    J.Lista->Perform(mgPintar, reinterpret_cast<std::intptr_t>(&Canvas));
  }
};

// One wheel notch (alternately down and up, so the position never runs into an end) and the
// list's repaint of its whole client area.
void BM_PassoDeRolagem(benchmark::State& AEstado) {
  TRolagem r(int(AEstado.range(0)));
  int sentido = -120;
  for (auto _ : AEstado) {
    r.Passo(sentido);
    sentido = -sentido;
  }
}

// One wheel notch down with its repaint, always onwards (back to the top at the end): every step
// brings cards the list has not painted just before, so their labels are laid out anew.
void BM_RolagemContinua(benchmark::State& AEstado) {
  TRolagem r(int(AEstado.range(0)));
  for (auto _ : AEstado) {
    if (r.J.Lista->PosicaoRolagem() >= r.J.Lista->AlcanceRolagem()) r.J.Lista->RolarPara(0);
    r.Passo(-120);
  }
}

// The whole window painted again, the list in the middle of its content.
void BM_RepinturaCompleta(benchmark::State& AEstado) {
  TJanela j(int(AEstado.range(0)));
  j.Lista->RolarPara(j.Lista->AlcanceRolagem() / 2);
  for (auto _ : AEstado) {
    j.Form.Invalidate();
    j.Form.PintarTudo();
  }
}

BENCHMARK(BM_PassoDeRolagem)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RolagemContinua)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepinturaCompleta)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Blocks from the heap and blocks mapped on their own: a large vector is mapped or not depending
// on what the allocator saw before, and must count either way.
std::size_t EmUso() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// Bytes per item of the list's items against a vector of the same three strings per item.
void MedirMemoria(int AN) {
  const std::size_t antesVetor = EmUso();
  {
    std::vector<std::string> piso;
    piso.reserve(std::size_t(AN) * 3);
    for (int i = 0; i < AN; ++i) piso.push_back(TextoDoItem(i)), piso.push_back(kSubtexto), piso.push_back(kDetalhe);
    const double porItem = double(EmUso() - antesVetor) / AN;
    TFormulario form(nullptr);
    auto* lista = TComponente::Criar<TListaCardsC>(&form);
    const std::size_t antesLista = EmUso();
    TJanela::Carregar(*lista, AN);
    const double listaPorItem = double(EmUso() - antesLista) / AN;
    std::printf("memória por item com %d itens: lista %.0f bytes, vetor de strings %.0f bytes, razão %.2f\n", AN,
                listaPorItem, porItem, listaPorItem / porItem);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!CarregarMotor(SKMOTOR_CAMINHO)) {
    std::fprintf(stderr, "motor gráfico indisponível\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  TRelatorioComTempos relatorio;
  benchmark::RunSpecifiedBenchmarks(&relatorio);
  for (const char* nome : {"BM_PassoDeRolagem", "BM_RolagemContinua", "BM_RepinturaCompleta"}) {
    const double menor = relatorio.Tempos[std::string(nome) + "/100"];
    const double maior = relatorio.Tempos[std::string(nome) + "/100000"];
    if (menor > 0)
      std::printf("%s: 100 itens %.3f ms, 100000 itens %.3f ms, razão %.3f\n", nome, menor, maior, maior / menor);
  }
  MedirMemoria(100000);
  return 0;
}

// Scrolling a card list with thumbnails from its first to its last card, one page per step:
// bound to a 100,000-row SQLite table (data-source mode, thumbnails from a BLOB column through
// the image cache) against the same rows as items in memory (memory mode, the same thumbnails
// handed to the cache from memory). Printed: time per step of each, their ratio, and the heap
// each list holds after the pass (the cache's capacity bounds the thumbnails).
//   bench_ListaDados [linhas]   (100000 by default)
#include <malloc.h>
#include <sqlite3.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "controles/lista/ListaCards.h"
#include "plataforma/dados/ConjuntoDadosSqlite.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/janelas/LacoEventos.h"
#include "plataforma/motor/FuncoesMotor.h"

namespace {

std::size_t EmUso() { return mallinfo2().uordblks; }

// A small picture per row, of one of 16 colours, as a PNG.
TBytes Miniatura(int AI) {
  motor::TPixels p;
  p.Largura = p.Altura = 48;
  p.Dados.assign(48 * 48, 0xFF000000u | std::uint32_t(AI % 16) * 0x0F0A05u);
  return motor::CodificarPng(p);
}

std::string Chave(int AI) { return "p" + std::to_string(AI); }

void CriarTabela(const std::string& AArquivo, int ALinhas) {
  sqlite3* db = nullptr;
  sqlite3_open(AArquivo.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE produtos (chave TEXT, texto TEXT, subtexto TEXT, valor REAL, imagem BLOB);"
               "BEGIN",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO produtos VALUES (?1, ?2, 'Grupo', ?3, ?4)", -1, &s, nullptr);
  for (int i = 0; i < ALinhas; ++i) {
    const std::string k = Chave(i), t = "Produto " + std::to_string(i);
    const TBytes img = Miniatura(i);
    sqlite3_bind_text(s, 1, k.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, t.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(s, 3, i + 0.5);
    sqlite3_bind_blob(s, 4, img.data(), int(img.size()), SQLITE_TRANSIENT);
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

struct TPercurso {
  int Passos = 0;
  double MsPorPasso = 0;
  double MiBRetidos = 0;
  int Miniaturas = 0;
};

// The pass: page after page until the last card shows, each step painted and its pending
// thumbnails loaded (the list's posted request handled, as the loop would).
TPercurso Percorrer(TFormulario& AForm, TListaCardsC* ALista, TCacheImagensC* ACache, std::size_t AAntes) {
  TPercurso r;
  const auto inicio = std::chrono::steady_clock::now();
  for (;;) {
    AForm.PintarTudo();
    TLacoEventos::Atual().ProcessarMensagens();
    ++r.Passos;
    if (ALista->PosicaoRolagem() >= ALista->AlcanceRolagem()) break;
    ALista->SetPosicaoRolagem(ALista->PosicaoRolagem() + ALista->AlturaVisivel());
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
  r.MsPorPasso = ms / r.Passos;
  r.MiBRetidos = double(EmUso() - AAntes) / (1024.0 * 1024.0);
  r.Miniaturas = ACache->Quantidade();
  return r;
}

void Configurar(TFormulario& AForm, TListaCardsC* ALista) {
  AForm.SetBounds(0, 0, 600, 484);
  ALista->SetBounds(7, 97, 584, 252);
  ALista->SetParent(&AForm);
  ALista->SetLayout(lcLista);
  ALista->SetAlturaCard(64);
  ALista->SetEspacamento(6);
  ALista->SetSelecao(msNenhuma);
  ALista->SetMostrarImagem(true);
}

}  // namespace

int main(int argc, char** argv) {
  const int linhas = argc > 1 ? std::atoi(argv[1]) : 100000;
  if (!CarregarMotor(SKMOTOR_CAMINHO)) {
    std::fprintf(stderr, "motor gráfico indisponível\n");
    return 1;
  }
  const auto pasta = std::filesystem::temp_directory_path() / ("bench-lista-dados-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  const std::string arquivo = (pasta / "catalogo.sqlite").string();
  CriarTabela(arquivo, linhas);

  TPercurso dados, memoria;
  {
    const std::size_t antes = EmUso();
    auto ds = TConjuntoDadosSqlite::Abrir(arquivo, "produtos");
    if (!ds) {
      std::fprintf(stderr, "%s\n", ds.Erro().c_str());
      return 1;
    }
    auto tabela = std::move(ds).Valor();
    TFonteDados fonte(tabela.get());
    TFormulario form(nullptr);
    auto* lista = TComponente::Criar<TListaCardsC>(&form);
    Configurar(form, lista);
    auto* cache = TComponente::Criar<TCacheImagensC>(&form);
    TConjuntoDados* d = tabela.get();
    cache->OnCarregarImagem = [lista, d](TCacheImagensC*, const std::string& AK, int, TDestinoImagensC& ADestino) {
      const int i = lista->IndiceDeChave(AK);
      if (i < 0) return;
      if (auto* b = std::get_if<TBytes>(&d->FindField("imagem")->ValorEm(i))) ADestino.Definir(AK, *b);
    };
    lista->SetCampoChave("chave");
    lista->SetCampoTexto("texto");
    lista->SetCampoSubtexto("subtexto");
    lista->SetCampoValor("valor");
    lista->SetDataSource(&fonte);
    lista->SetImagens(cache);
    dados = Percorrer(form, lista, cache, antes);
  }
  {
    const std::size_t antes = EmUso();
    TFormulario form(nullptr);
    auto* lista = TComponente::Criar<TListaCardsC>(&form);
    Configurar(form, lista);
    auto* cache = TComponente::Criar<TCacheImagensC>(&form);
    cache->OnCarregarImagem = [](TCacheImagensC*, const std::string& AK, int, TDestinoImagensC& ADestino) {
      ADestino.Definir(AK, Miniatura(std::atoi(AK.c_str() + 1)));
    };
    lista->Itens().Carregar([&] {
      for (int i = 0; i < linhas; ++i) {
        TItemCardC* it = lista->Itens().Acrescentar("Produto " + std::to_string(i), "", Chave(i));
        it->SetSubtexto("Grupo");
        it->SetValor(i + 0.5);
      }
    });
    lista->SetImagens(cache);
    memoria = Percorrer(form, lista, cache, antes);
  }
  std::filesystem::remove_all(pasta);
  std::printf("%d linhas, %d passos de uma página\n", linhas, dados.Passos);
  std::printf("modo dados (SQLite): %.3f ms por passo, %.1f MiB retidos, %d miniaturas no cache\n", dados.MsPorPasso,
              dados.MiBRetidos, dados.Miniaturas);
  std::printf("modo memória:        %.3f ms por passo, %.1f MiB retidos, %d miniaturas no cache\n", memoria.MsPorPasso,
              memoria.MiBRetidos, memoria.Miniaturas);
  std::printf("razão de tempo por passo (dados / memória): %.3f\n", dados.MsPorPasso / memoria.MsPorPasso);
  return 0;
}

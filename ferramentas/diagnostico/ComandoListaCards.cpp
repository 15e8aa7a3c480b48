// orbanta-diagnostico lista-cards [--itens N] [--grade] [--banco ARQUIVO --tabela NOME]
// [--reordenar] [--censo]: a window whose client area is one card list, to be driven by hand (or by a test)
// with the real mouse and keyboard; its cards are generated items, or the rows of a table of
// an SQLite file. Like the main window it grows to the desktop's dpi (Xft.dpi), so the wheel's
// step and the handle's width are those of that dpi. When the window closes it prints where the
// list was left (the position in the list's own pixels), and the message census when it ran.
#include <cstdio>
#include <memory>
#include <string>

#include "Comandos.h"
#include "ComandosGraficos.h"
#include "controles/base/CensoMensagens.h"
#include "controles/base/DpiDaTela.h"
#include "controles/lista/CacheImagens.h"
#include "controles/lista/ListaCards.h"
#include "controles/simples/Badge.h"
#include "controles/simples/IconeSolto.h"
#include "controles/simples/Rotulo.h"
#include "plataforma/dados/ConjuntoDadosSqlite.h"
#include "plataforma/janelas/Aplicacao.h"
#include "plataforma/motor/FuncoesMotor.h"

namespace {

constexpr int kItensPadrao = 200;
// Message ids and marks the census report lists at most.
constexpr int kTopoCenso = 20;

int Uso() {
  std::fputs(
      "uso: orbanta-diagnostico lista-cards [--itens N] [--grade] [--banco ARQUIVO.sqlite --tabela NOME] [--reordenar]"
      " [--censo]\n",
      stderr);
  return 2;
}

// The list in data-source mode over the table: each of the columns chave, texto, subtexto,
// detalhe, valor and marcado that exists feeds its part of the cards; pictures of the column
// imagem show through an image cache that reads them from the row of their key.
void LigarTabela(TFormulario* AForm, TListaCardsC* ALista, TFonteDados* AFonte, TConjuntoDados* ADs) {
  auto coluna = [&](const char* ANome) { return ADs->FindField(ANome) ? std::string(ANome) : std::string(); };
  ALista->SetCampoChave(coluna("chave"));
  ALista->SetCampoTexto(coluna("texto"));
  ALista->SetCampoSubtexto(coluna("subtexto"));
  ALista->SetCampoDetalhe(coluna("detalhe"));
  ALista->SetCampoValor(coluna("valor"));
  ALista->SetCampoMarcado(coluna("marcado"));
  AFonte->SetDataSet(ADs);
  ALista->SetDataSource(AFonte);
  if (!ADs->FindField("imagem") || !ADs->FindField("chave")) return;
  auto* cache = TComponente::Criar<TCacheImagensC>(AForm);
  cache->OnCarregarImagem = [ALista, ADs](TCacheImagensC*, const std::string& AChave, int, TDestinoImagensC& ADestino) {
    const int i = ALista->IndiceDeChave(AChave);
    if (i < 0) return;
    if (auto* bytes = std::get_if<TBytes>(&ADs->FindField("imagem")->ValorEm(i))) ADestino.Definir(AChave, *bytes);
  };
  ALista->SetMostrarImagem(true);
  ALista->SetImagens(cache);
}

// The main window's card: an icon, the name, a version line and a status badge.
void MontarModelo(TFormulario* AForm, TListaCardsC* ALista) {
  auto* icone = TComponente::Criar<TIconeSoltoC>(AForm);
  icone->SetBounds(10, 10, 32, 32);
  icone->SetIcone(icCubo);
  icone->SetFundo(fiQuadrado);
  icone->SetCorFundo(Paleta.SuperficieAlt);
  icone->SetLado(18);
  icone->SetRaioCanto(6);
  icone->SetParent(ALista->Modelo());
  auto* nome = TComponente::Criar<TRotuloC>(AForm);
  nome->SetBounds(52, 8, 300, 18);
  nome->SetParent(ALista->Modelo());
  auto* versao = TComponente::Criar<TRotuloC>(AForm);
  versao->SetBounds(52, 27, 300, 16);
  versao->SetVariante(trAjuda);
  versao->SetParent(ALista->Modelo());
  auto* situacao = TComponente::Criar<TBadgeC>(AForm);
  situacao->SetBounds(380, 15, 122, 22);
  situacao->SetAlinhamento(acDireita);
  situacao->SetParent(ALista->Modelo());
  ALista->OnPrepararCard = [=](TListaCardsC* AL, int AI, const TDadosCardC& AD) {
    nome->SetTexto(AD.Texto);
    versao->SetTexto(AD.Subtexto);
    situacao->SetTexto(AD.Detalhe);
    situacao->SetCor(AD.Cor);
    icone->SetCor(AL->CoresDoCard(AD).Acento);
  };
}

}  // namespace

int ComandoListaCards(const std::vector<std::string>& AArgs) {
  int itens = kItensPadrao;
  bool grade = false, censo = false, reordenar = false;
  std::string banco, tabela;
  for (std::size_t i = 0; i < AArgs.size(); ++i) {
    if (AArgs[i] == "--grade") {
      grade = true;
    } else if (AArgs[i] == "--reordenar") {
      reordenar = true;
    } else if (AArgs[i] == "--censo") {
      censo = true;
    } else if (AArgs[i] == "--banco" && i + 1 < AArgs.size()) {
      banco = AArgs[++i];
    } else if (AArgs[i] == "--tabela" && i + 1 < AArgs.size()) {
      tabela = AArgs[++i];
    } else if (AArgs[i] == "--itens" && i + 1 < AArgs.size()) {
      try {
        itens = std::stoi(AArgs[++i]);
      } catch (const std::exception&) {
        return Uso();
      }
      if (itens < 0) return Uso();
    } else {
      return Uso();
    }
  }
  // A table's rows keep the table's order: only the generated items can be reordered.
  if (banco.empty() != tabela.empty() || (reordenar && !banco.empty())) return Uso();
  std::unique_ptr<TConjuntoDadosSqlite> ds;
  if (!banco.empty()) {
    auto aberto = TConjuntoDadosSqlite::Abrir(banco, tabela);
    if (!aberto) {
      std::fprintf(stderr, "lista-cards: %s\n", aberto.Erro().c_str());
      return 1;
    }
    ds = std::move(aberto).Valor();
  }
  if (!PrepararMotorDoComando()) return 1;
  TAplicacao& app = TAplicacao::Instancia();
  auto* form = app.CriarFormulario<TFormulario>();
  form->SetCaption("Lista de cards");
  form->SetBounds(0, 0, 600, 484);
  form->SetPosition(poScreenCenter);
  auto* lista = TComponente::Criar<TListaCardsC>(form);
  lista->SetParent(form);
  lista->SetAlign(alClient);
  lista->SetSelecao(msMultipla);
  TFonteDados fonte;
  if (grade) {
    lista->SetLayout(lcGrade);
  } else if (ds) {
    // The built-in card content: it shows the thumbnails the template card would cover.
    lista->SetLayout(lcLista);
    lista->SetAlturaCard(64);
    lista->SetEspacamento(6);
  } else {
    lista->SetLayout(lcLista);
    lista->SetAlturaCard(52);
    lista->SetEspacamento(6);
    lista->SetMargem(0);
    MontarModelo(form, lista);
  }
  if (ds)
    LigarTabela(form, lista, &fonte, ds.get());
  else
    lista->Itens().Carregar([&] {
      for (int i = 0; i < itens; ++i) {
        TItemCardC* it = lista->Itens().Add();
        it->SetTexto("Item " + std::to_string(i + 1));
        it->SetSubtexto("855 → 857 · 64 bits");
        it->SetDetalhe(i % 3 == 0 ? "Atualizado" : "Na fila");
        it->SetCor(i % 3 == 0 ? Paleta.Sucesso : Paleta.TextoMuted);
        it->Chave = "item" + std::to_string(i + 1);
        // Every seventh card starts marked and the fourth is disabled.
        if (i % 7 == 1) it->SetMarcado(true);
        if (i == 3) it->SetHabilitado(false);
      }
    });
  if (reordenar) {
    lista->SetReordenarPorArraste(true);
    lista->OnReordenar = [](TListaCardsC* AL, int ADe, int APara) { AL->Itens().Mover(ADe, APara); };
  }
  EscalarParaDpiDaTela(*form);
  form->OnShow = [lista](TFormulario*) { lista->SetFocus(); };
  std::string relatorio, ordem;
  int posicao = 0, conteudo = 0, corrente = -1, marcados = 0;
  form->OnClose = [&](TFormulario*, TAcaoFechar&) {
    posicao = lista->PosicaoRolagem();
    conteudo = lista->AlturaConteudo();
    corrente = lista->IndiceFoco();
    marcados = lista->QuantidadeMarcada();
    for (int i = 0; reordenar && i < lista->Quantidade(); ++i) ordem += (i ? "," : "") + lista->ChaveDe(i);
    if (censo) {
      TCensoMensagensC::Parar();
      relatorio = TCensoMensagensC::Relatorio(kTopoCenso);
    }
  };
  if (censo) TCensoMensagensC::Iniciar();
  app.Executar();
  // The list reads the table until the window is gone: the data set closes after it.
  std::printf("Posicao: %d\nConteudo: %d\nCorrente: %d\nMarcados: %d\n", posicao, conteudo, corrente, marcados);
  if (reordenar) std::printf("Ordem: %s\n", ordem.c_str());
  if (censo) std::printf("%s\n", relatorio.c_str());
  std::fflush(stdout);
  return 0;
}

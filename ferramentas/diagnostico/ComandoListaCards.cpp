// orbanta-diagnostico lista-cards [--itens N] [--grade]: a window whose client area is one
// card list, to be driven by hand (or by a test) with the real mouse and keyboard. When the
// window closes it prints where the list was left.
#include <cstdio>
#include <string>

#include "Comandos.h"
#include "ComandosGraficos.h"
#include "plataforma/janelas/Aplicacao.h"
#include "plataforma/motor/FuncoesMotor.h"
#include "src/controles/Vardeon.Controles.Badge.h"
#include "src/controles/Vardeon.Controles.IconeSolto.h"
#include "src/controles/Vardeon.Controles.ListaCards.h"
#include "src/controles/Vardeon.Controles.Rotulo.h"

namespace {

constexpr int kItensPadrao = 200;

int Uso() {
  std::fputs("uso: orbanta-diagnostico lista-cards [--itens N] [--grade]\n", stderr);
  return 2;
}

// The main window's card: an icon, the name, a version line and a status badge.
void MontarModelo(TFormulario* form, TListaCardsC* lista) {
  auto* icone = TComponente::Criar<TIconeSoltoC>(form);
  icone->SetBounds(10, 10, 32, 32);
  icone->SetIcone(icCubo);
  icone->SetFundo(fiQuadrado);
  icone->SetCorFundo(Paleta.SuperficieAlt);
  icone->SetLado(18);
  icone->SetRaioCanto(6);
  icone->SetParent(lista->Modelo());
  auto* nome = TComponente::Criar<TRotuloC>(form);
  nome->SetBounds(52, 8, 300, 18);
  nome->SetParent(lista->Modelo());
  auto* versao = TComponente::Criar<TRotuloC>(form);
  versao->SetBounds(52, 27, 300, 16);
  versao->SetVariante(trAjuda);
  versao->SetParent(lista->Modelo());
  auto* situacao = TComponente::Criar<TBadgeC>(form);
  situacao->SetBounds(380, 15, 122, 22);
  situacao->SetAlinhamento(acDireita);
  situacao->SetParent(lista->Modelo());
  lista->OnPrepararCard = [=](TListaCardsC* l, int i, const TDadosCardC& d) {
    nome->SetTexto(d.Texto);
    versao->SetTexto(d.Subtexto);
    situacao->SetTexto(d.Detalhe);
    situacao->SetCor(d.Cor);
    icone->SetCor(l->CoresDoCard(d).Acento);
  };
}

}  // namespace

int ComandoListaCards(const std::vector<std::string>& AArgs) {
  int itens = kItensPadrao;
  bool grade = false;
  for (std::size_t i = 0; i < AArgs.size(); ++i) {
    if (AArgs[i] == "--grade") {
      grade = true;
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
  if (grade) {
    lista->SetLayout(lcGrade);
  } else {
    lista->SetLayout(lcLista);
    lista->SetAlturaCard(52);
    lista->SetEspacamento(6);
    lista->SetMargem(0);
    MontarModelo(form, lista);
  }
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
  form->OnShow = [lista](TFormulario*) { lista->SetFocus(); };
  int posicao = 0, conteudo = 0, corrente = -1, marcados = 0;
  form->OnClose = [&](TFormulario*, TAcaoFechar&) {
    posicao = lista->PosicaoRolagem();
    conteudo = lista->AlturaConteudo();
    corrente = lista->IndiceFoco();
    marcados = lista->QuantidadeMarcada();
  };
  app.Executar();
  std::printf("Posicao: %d\nConteudo: %d\nCorrente: %d\nMarcados: %d\n", posicao, conteudo, corrente, marcados);
  std::fflush(stdout);
  return 0;
}

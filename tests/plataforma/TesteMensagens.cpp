// The registry of message ids and the typed accessors of their parameters: what a sender packs
// with Montar reaches the handler, through Perform, as the same value read by the accessor.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plataforma/janelas/LacoEventos.h"
#include "plataforma/janelas/Mensagens.h"

namespace {

// Keeps the last message it was sent and answers as the case tells it.
class TReceptor : public TAlvoMensagens {
public:
  TMensagem Recebida;
  std::function<void(TMensagem&)> Responder;
  void ProcessarMensagem(TMensagem& AM) override {
    Recebida = AM;
    if (Responder) Responder(AM);
  }
};

// A message that carries a pointer, seen through void* so one table holds them all.
struct TCasoPonteiro {
  const char* Nome;
  std::uint32_t Id;
  TMensagem (*Montar)(void*);
  const void* (*Ler)(const TMensagem&);
};

const TCasoPonteiro kComPonteiro[] = {
    {"mgPintar", mgPintar, [](void* AP) { return TMgPintar::Montar(static_cast<TCanvas*>(AP)); },
     [](const TMensagem& AM) -> const void* { return TMgPintar::Canvas(AM); }},
    {"mgApagarFundo", mgApagarFundo, [](void* AP) { return TMgApagarFundo::Montar(static_cast<TCanvas*>(AP)); },
     [](const TMensagem& AM) -> const void* { return TMgApagarFundo::Canvas(AM); }},
    {"mgControleInserido", mgControleInserido,
     [](void* AP) { return TMgControleInserido::Montar(static_cast<TControle*>(AP)); },
     [](const TMensagem& AM) -> const void* { return TMgControleInserido::Controle(AM); }},
    {"mgControleRemovido", mgControleRemovido,
     [](void* AP) { return TMgControleRemovido::Montar(static_cast<TControle*>(AP)); },
     [](const TMensagem& AM) -> const void* { return TMgControleRemovido::Controle(AM); }},
    {"mgArquivosSoltos", mgArquivosSoltos,
     [](void* AP) { return TMgArquivosSoltos::Montar(static_cast<const std::vector<std::string>*>(AP)); },
     [](const TMensagem& AM) -> const void* { return TMgArquivosSoltos::Arquivos(AM); }},
    {"CM_LIMITESMUDARAM", CM_LIMITESMUDARAM,
     [](void* AP) { return TMgLimitesMudaram::Montar(static_cast<TControle*>(AP)); },
     [](const TMensagem& AM) -> const void* { return TMgLimitesMudaram::Controle(AM); }},
};

}  // namespace

TEST(Mensagens, PonteiroChegaAoTratadorComoFoiMontado) {
  // Addresses of real objects of different alignment, and none (a paint without a canvas, the
  // form asking whether files would be taken).
  struct {
    alignas(16) char Bloco[64];
  } memoria;
  void* ponteiros[] = {nullptr, &memoria, memoria.Bloco + 1, memoria.Bloco + 63};
  TReceptor alvo;
  for (const TCasoPonteiro& caso : kComPonteiro) {
    for (void* p : ponteiros) {
      SCOPED_TRACE(std::string(caso.Nome) + " com " + (p ? "ponteiro" : "nada"));
      const TMensagem montada = caso.Montar(p);
      EXPECT_EQ(montada.Id, caso.Id);
      EXPECT_EQ(montada.LParam, 0);
      alvo.Perform(montada);
      EXPECT_EQ(alvo.Recebida.Id, caso.Id);
      EXPECT_EQ(caso.Ler(alvo.Recebida), p);
    }
  }
}

TEST(Mensagens, FatorViajaEmMilesimos) {
  // The numbers other programs of the family send: the factor × 1000, rounded to the nearest.
  struct {
    double Fator;
    std::intptr_t Milesimos;
  } casos[] = {{1.0, 1000}, {1.25, 1250}, {1.5, 1500}, {2.0, 2000}, {100.0 / 96, 1042}, {0.0004, 0}, {0.9996, 1000}};
  TReceptor alvo;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Fator);
    alvo.Perform(TMgDefinirFator::DoFator(caso.Fator));
    EXPECT_EQ(alvo.Recebida.Id, CM_DEFINIRFATOR);
    EXPECT_EQ(alvo.Recebida.WParam, caso.Milesimos) << "the raw protocol value";
    EXPECT_EQ(TMgDefinirFator::Milesimos(alvo.Recebida), caso.Milesimos);
    EXPECT_DOUBLE_EQ(TMgDefinirFator::Fator(alvo.Recebida), double(caso.Milesimos) / 1000);
    EXPECT_EQ(TMgDefinirFator::Montar(caso.Milesimos).WParam, caso.Milesimos);

    alvo.Responder = [&](TMensagem& AM) { TMgObterFator::Responder(AM, caso.Fator); };
    const std::intptr_t resposta = alvo.Perform(TMgObterFator::Montar());
    alvo.Responder = nullptr;
    EXPECT_EQ(alvo.Recebida.Id, CM_OBTERFATOR);
    EXPECT_EQ(resposta, caso.Milesimos);
    EXPECT_DOUBLE_EQ(TMgObterFator::Fator(resposta), double(caso.Milesimos) / 1000);
  }
}

TEST(Mensagens, PosicionaFilhosSoComRespostaUm) {
  struct {
    const char* Nome;
    std::function<void(TMensagem&)> Responder;
    bool Posiciona;
  } casos[] = {
      {"quem posiciona os filhos", [](TMensagem& AM) { TMgPosicionaFilhos::Responder(AM, true); }, true},
      {"quem diz que não", [](TMensagem& AM) { TMgPosicionaFilhos::Responder(AM, false); }, false},
      {"quem não conhece a pergunta", nullptr, false},
      {"quem responde outra coisa", [](TMensagem& AM) { AM.Resultado = 2; }, false},
  };
  TReceptor alvo;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    alvo.Responder = caso.Responder;
    EXPECT_EQ(TMgPosicionaFilhos::Posiciona(alvo.Perform(TMgPosicionaFilhos::Montar())), caso.Posiciona);
    EXPECT_EQ(alvo.Recebida.Id, CM_POSICIONAFILHOS);
  }
}

// Vardeon.Controles.ItensCard: the items of a card list and the per-card data record built for each card it paints.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controles/desenho/Icones.h"
#include "plataforma/janelas/Cores.h"
#include "plataforma/motor/Motor.h"

class TItensCardC;

// One card of the list in memory mode. Every setter compares first and, on a change, tells
// the collection (which reloads the list). Chave and Objeto are plain fields.
class TItemCardC {
public:
  explicit TItemCardC(TItensCardC* AColecao) : FColecao(AColecao) {}

  const std::string& Texto() const { return FTexto; }
  void SetTexto(const std::string& AV);
  const std::string& Subtexto() const { return FSubtexto; }
  void SetSubtexto(const std::string& AV);
  const std::string& Detalhe() const { return FDetalhe; }
  void SetDetalhe(const std::string& AV);
  double Valor() const { return FValor; }
  void SetValor(double AV);
  TCor Cor() const { return FCor; }
  void SetCor(TCor AV);
  TCor CorFundo() const { return FCorFundo; }
  void SetCorFundo(TCor AV);
  TIconeC Icone() const { return static_cast<TIconeC>(FIcone); }
  void SetIcone(TIconeC AV);
  int IndiceIcone() const { return FIndiceIcone; }
  void SetIndiceIcone(int AV);
  bool Marcado() const { return FMarcado; }
  void SetMarcado(bool AV);
  bool Habilitado() const { return FHabilitado; }
  void SetHabilitado(bool AV);

  std::string Chave;
  void* Objeto = nullptr;  // not owned

  // Position in the collection.
  int Index() const;
  // "Card %d" when Texto is empty.
  std::string NomeDeExibicao() const;
  // Copies all twelve fields.
  void Assign(const TItemCardC& AO);
  // Frees the item, taking it out of its list.
  void Liberar();

private:
  friend class TItensCardC;
  // The list writes marks straight into the field: a mark is not an item change and must not
  // reload the list.
  friend class TListaCardsC;
  template <class T>
  void Definir(T& ACampo, const T& AV);
  TItensCardC* FColecao;
  std::string FTexto, FSubtexto, FDetalhe;
  double FValor = 0;
  TCor FCor = clDefault;
  TCor FCorFundo = clDefault;
  int FIndiceIcone = -1;
  // Sixteen bits hold every icon; beside the two flags the item is 8 bytes smaller and takes
  // the allocator's next smaller block, which a list of many thousand items feels.
  std::uint16_t FIcone = icNenhum;
  bool FMarcado = false;
  bool FHabilitado = true;
};

// The owned collection of items. Changes outside BeginUpdate/EndUpdate reach the owner at once.
class TItensCardC {
public:
  class TDono {
  public:
    virtual ~TDono() = default;
    virtual void ItensMudaram() = 0;
  };
  explicit TItensCardC(TDono* ADono) : FDono(ADono) {}

  TItemCardC* Add();
  TItemCardC* Acrescentar(const std::string& ATexto, const std::string& ADetalhe, const std::string& AChave);
  int Count() const { return int(FItens.size()); }
  TItemCardC* Items(int AI) const { return AI >= 0 && AI < Count() ? FItens[AI].get() : nullptr; }
  TItemCardC* operator[](int AI) const { return Items(AI); }
  int IndexOf(const TItemCardC* AItem) const;
  void Delete(int AI);
  // Frees the item (if it is one of ours).
  void Remover(TItemCardC* AItem);
  // The item at `de` taken out and put back at `para` (the index it has afterwards).
  void Mover(int ADe, int APara);
  void Clear();
  void BeginUpdate() { ++FAtualizando; }
  void EndUpdate();
  // Runs the procedure between BeginUpdate and EndUpdate (EndUpdate also when it throws).
  template <class F>
  void Carregar(F&& APreencher) {
    BeginUpdate();
    try {
      APreencher();
    } catch (...) {
      EndUpdate();
      throw;
    }
    EndUpdate();
  }

  // An item changed.
  void Mudou();

private:
  TDono* FDono;
  std::vector<std::unique_ptr<TItemCardC>> FItens;
  int FAtualizando = 0;
  bool FPendente = false;
};

// The data of one card, built fresh each time a card is painted, prepared or hit-tested.
struct TDadosCardC {
  int Indice = -1;
  std::string Texto, Subtexto, Detalhe;
  double Valor = 0;
  TCor Cor = clDefault, CorFundo = clDefault, CorBorda = clDefault;
  bool ComSombra = true;
  TIconeC Icone = icNenhum;
  int IndiceIcone = -1;                    // a picture of the list's ListaIcones, drawn in place of Icone
  const motor::TPixels* Imagem = nullptr;  // not owned
  bool Marcado = false;
  bool Habilitado = true;
  std::string Chave;
  bool SobMouse = false;
  bool Corrente = false;
};

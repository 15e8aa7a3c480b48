// Vardeon.Controles.ItensCard: the card list's items and per-card data.
#include "controles/lista/ItensCard.h"

#include <algorithm>

// ============================================================================================
// Item
// ============================================================================================
template <class T>
void TItemCardC::Definir(T& ACampo, const T& AV) {
  // Comparing first means that setting an unchanged value sends no notice, so the owner does not
  // reload for it.
  if (ACampo == AV) return;
  ACampo = AV;
  // A detached item has no collection, and its setters only store the value.
  if (FColecao) FColecao->Mudou();
}

void TItemCardC::SetTexto(const std::string& AV) { Definir(FTexto, AV); }
void TItemCardC::SetSubtexto(const std::string& AV) { Definir(FSubtexto, AV); }
void TItemCardC::SetDetalhe(const std::string& AV) { Definir(FDetalhe, AV); }
void TItemCardC::SetValor(double AV) { Definir(FValor, AV); }
void TItemCardC::SetCor(TCor AV) { Definir(FCor, AV); }
void TItemCardC::SetCorFundo(TCor AV) { Definir(FCorFundo, AV); }
// The enumeration is narrowed to the 16-bit field. Icone() widens it back on reading.
void TItemCardC::SetIcone(TIconeC AV) { Definir(FIcone, static_cast<std::uint16_t>(AV)); }
void TItemCardC::SetIndiceIcone(int AV) { Definir(FIndiceIcone, AV); }
void TItemCardC::SetMarcado(bool AV) { Definir(FMarcado, AV); }
void TItemCardC::SetHabilitado(bool AV) { Definir(FHabilitado, AV); }

// The answer is -1 for an item with no collection. IndexOf searches from the end, so asking about
// the newest item is cheap.
int TItemCardC::Index() const { return FColecao ? FColecao->IndexOf(this) : -1; }

// An item with empty Texto at index 3 is shown as "Card 3". A detached one is shown as "Card -1".
std::string TItemCardC::NomeDeExibicao() const { return FTexto.empty() ? "Card " + std::to_string(Index()) : FTexto; }

void TItemCardC::Assign(const TItemCardC& AO) {
  FTexto = AO.FTexto, FSubtexto = AO.FSubtexto, FDetalhe = AO.FDetalhe, FValor = AO.FValor, FCor = AO.FCor;
  FCorFundo = AO.FCorFundo, FIcone = AO.FIcone, FIndiceIcone = AO.FIndiceIcone, FMarcado = AO.FMarcado;
  FHabilitado = AO.FHabilitado, Chave = AO.Chave, Objeto = AO.Objeto;
  // All twelve fields are written directly and the collection is told once. This happens even when
  // every field already matched.
  if (FColecao) FColecao->Mudou();
}

void TItemCardC::Liberar() {
  // Remover erases the owning pointer, so this item is destroyed and must not be used after the
  // call. An item that is not in a collection is left as it is.
  if (FColecao) FColecao->Remover(this);
}

// ============================================================================================
// Collection
// ============================================================================================
void TItensCardC::Mudou() {
  // Inside BeginUpdate/EndUpdate the change is only remembered. The outermost EndUpdate reports it
  // once.
  if (FAtualizando > 0) {
    FPendente = true;
    return;
  }
  FPendente = false;
  if (FDono) FDono->ItensMudaram();
}

void TItensCardC::EndUpdate() {
  // Updates nest: after two BeginUpdate calls, only the second EndUpdate reports. An EndUpdate
  // with no update open does nothing.
  if (FAtualizando > 0 && --FAtualizando == 0 && FPendente) Mudou();
}

TItemCardC* TItensCardC::Add() {
  FItens.push_back(std::make_unique<TItemCardC>(this));
  TItemCardC* item = FItens.back().get();
  Mudou();
  return item;
}

TItemCardC* TItensCardC::Acrescentar(const std::string& ATexto, const std::string& ADetalhe,
                                     const std::string& AChave) {
  // Add and the two setters each call Mudou. The update brackets fold them into one notice to the
  // owner, which also covers the plain Chave assignment.
  BeginUpdate();
  TItemCardC* item = Add();
  item->SetTexto(ATexto);
  item->SetDetalhe(ADetalhe);
  item->Chave = AChave;
  EndUpdate();
  return item;
}

// From the end: the item asked for is most often the one just added, and a window that adds
// its items one by one and asks each for its place would otherwise load in quadratic time.
int TItensCardC::IndexOf(const TItemCardC* AItem) const {
  for (int i = Count() - 1; i >= 0; --i)
    if (FItens[i].get() == AItem) return i;
  return -1;
}

void TItensCardC::Delete(int AI) {
  if (AI < 0 || AI >= Count()) return;
  // Erasing the unique_ptr destroys the item, so pointers to it held elsewhere no longer point to
  // a live item.
  FItens.erase(FItens.begin() + AI);
  Mudou();
}

void TItensCardC::Remover(TItemCardC* AItem) { Delete(IndexOf(AItem)); }

void TItensCardC::Mover(int ADe, int APara) {
  // Out-of-range indices and a move onto the same place are ignored without a notice. For A B C D,
  // Mover(0, 2) takes A out (B C D) and inserts it at 2, giving B C A D.
  if (ADe < 0 || ADe >= Count() || APara < 0 || APara >= Count() || ADe == APara) return;
  auto item = std::move(FItens[std::size_t(ADe)]);
  FItens.erase(FItens.begin() + ADe);
  FItens.insert(FItens.begin() + APara, std::move(item));
  Mudou();
}

void TItensCardC::Clear() {
  // Clearing an empty collection sends no notice.
  if (FItens.empty()) return;
  FItens.clear();
  Mudou();
}

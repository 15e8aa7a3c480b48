// Vardeon.Controles.ItensCard: the card list's items and per-card data.
#include "controles/lista/ItensCard.h"

#include <algorithm>

// ============================================================================================
// Item
// ============================================================================================
template <class T>
void TItemCardC::Definir(T& campo, const T& v) {
  if (campo == v) return;
  campo = v;
  if (FColecao) FColecao->Mudou();
}

void TItemCardC::SetTexto(const std::string& v) { Definir(FTexto, v); }
void TItemCardC::SetSubtexto(const std::string& v) { Definir(FSubtexto, v); }
void TItemCardC::SetDetalhe(const std::string& v) { Definir(FDetalhe, v); }
void TItemCardC::SetValor(double v) { Definir(FValor, v); }
void TItemCardC::SetCor(TCor v) { Definir(FCor, v); }
void TItemCardC::SetCorFundo(TCor v) { Definir(FCorFundo, v); }
void TItemCardC::SetIcone(TIconeC v) { Definir(FIcone, static_cast<std::uint16_t>(v)); }
void TItemCardC::SetIndiceIcone(int v) { Definir(FIndiceIcone, v); }
void TItemCardC::SetMarcado(bool v) { Definir(FMarcado, v); }
void TItemCardC::SetHabilitado(bool v) { Definir(FHabilitado, v); }

int TItemCardC::Index() const { return FColecao ? FColecao->IndexOf(this) : -1; }

std::string TItemCardC::NomeDeExibicao() const { return FTexto.empty() ? "Card " + std::to_string(Index()) : FTexto; }

void TItemCardC::Assign(const TItemCardC& o) {
  FTexto = o.FTexto, FSubtexto = o.FSubtexto, FDetalhe = o.FDetalhe, FValor = o.FValor, FCor = o.FCor;
  FCorFundo = o.FCorFundo, FIcone = o.FIcone, FIndiceIcone = o.FIndiceIcone, FMarcado = o.FMarcado;
  FHabilitado = o.FHabilitado, Chave = o.Chave, Objeto = o.Objeto;
  if (FColecao) FColecao->Mudou();
}

void TItemCardC::Liberar() {
  if (FColecao) FColecao->Remover(this);
}

// ============================================================================================
// Collection
// ============================================================================================
void TItensCardC::Mudou() {
  if (FAtualizando > 0) {
    FPendente = true;
    return;
  }
  FPendente = false;
  if (FDono) FDono->ItensMudaram();
}

void TItensCardC::EndUpdate() {
  if (FAtualizando > 0 && --FAtualizando == 0 && FPendente) Mudou();
}

TItemCardC* TItensCardC::Add() {
  FItens.push_back(std::make_unique<TItemCardC>(this));
  TItemCardC* item = FItens.back().get();
  Mudou();
  return item;
}

TItemCardC* TItensCardC::Acrescentar(const std::string& texto, const std::string& detalhe, const std::string& chave) {
  BeginUpdate();
  TItemCardC* item = Add();
  item->SetTexto(texto);
  item->SetDetalhe(detalhe);
  item->Chave = chave;
  EndUpdate();
  return item;
}

// From the end: the item asked for is most often the one just added, and a window that adds
// its items one by one and asks each for its place would otherwise load in quadratic time.
int TItensCardC::IndexOf(const TItemCardC* item) const {
  for (int i = Count() - 1; i >= 0; --i)
    if (FItens[i].get() == item) return i;
  return -1;
}

void TItensCardC::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  FItens.erase(FItens.begin() + i);
  Mudou();
}

void TItensCardC::Remover(TItemCardC* item) { Delete(IndexOf(item)); }

void TItensCardC::Mover(int de, int para) {
  if (de < 0 || de >= Count() || para < 0 || para >= Count() || de == para) return;
  auto item = std::move(FItens[std::size_t(de)]);
  FItens.erase(FItens.begin() + de);
  FItens.insert(FItens.begin() + para, std::move(item));
  Mudou();
}

void TItensCardC::Clear() {
  if (FItens.empty()) return;
  FItens.clear();
  Mudou();
}

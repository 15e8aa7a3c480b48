/*
 * Implements the in-memory data set, its fields and the wiring between data sets, data sources and
 * links. A TCampo reads through its data set: the current record's values, or the edit buffer
 * FEdicao while in dsEdit. It writes only into that buffer until Post hands it to the virtual
 * storage operations. Delete, AdicionarRegistro and Post call the storage first and change
 * position or state only after it returns, so a subclass that throws leaves the data set as it
 * was. Changes reach the links registered by Ligar through Notificar, and the source and link
 * setters keep those registrations in step with each source's own list.
 */
#include "plataforma/dados/ConjuntoDados.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "plataforma/dados/FonteDados.h"

#include "plataforma/Texto.h"

namespace {
// Shared null returned by reference for absent or out-of-range values; being static, it outlives
// any caller's reference.
const TValorCampo kNulo{};
}  // namespace

// ============================================================================================
// TCampo
// ============================================================================================
const TValorCampo& TCampo::Valor() const { return FDs.ValorAtual(FIndice); }

bool TCampo::IsNull() const { return std::holds_alternative<std::monostate>(Valor()); }

std::string TCampo::AsString() const { return TextoDeValor(Valor()); }

const TValorCampo& TCampo::ValorEm(int AIndiceRegistro) const { return FDs.ValorNoRegistro(AIndiceRegistro, FIndice); }

std::string TextoDeValor(const TValorCampo& AV) {
  if (auto* s = std::get_if<std::string>(&AV)) return *s;
  if (auto* i = std::get_if<std::int64_t>(&AV)) return std::to_string(*i);
  if (auto* b = std::get_if<bool>(&AV)) return *b ? "True" : "False";
  if (auto* t = std::get_if<TDataHora>(&AV)) return TextoIsoDe(*t);
  if (auto* d = std::get_if<double>(&AV)) {
    // Shortest text that reads back the same value, with the "." of stored data.
    char buf[64];
    // Tries 1 to 17 significant digits, 17 being enough for any double: 0.1 stops at p=1 as "0.1",
    // while 0.1+0.2 needs p=17, "0.30000000000000004".
    for (int p = 1; p <= 17; ++p) {
      std::snprintf(buf, sizeof buf, "%.*g", p, *d);
      if (std::strtod(buf, nullptr) == *d) break;
    }
    return buf;
  }
  return "";
}

double TCampo::AsFloat() const { return NumeroDeValor(Valor()); }

double NumeroDeValor(const TValorCampo& AV) {
  if (auto* d = std::get_if<double>(&AV)) return *d;
  if (auto* i = std::get_if<std::int64_t>(&AV)) return double(*i);
  if (auto* b = std::get_if<bool>(&AV)) return *b ? 1 : 0;
  // strtod reads up to the first character it cannot use: "12abc" gives 12 and "abc" 0;
  // date-times, bytes and null fall through to 0.
  if (auto* s = std::get_if<std::string>(&AV)) return std::strtod(s->c_str(), nullptr);
  return 0;
}

std::optional<TDataHora> TCampo::AsDateTime() const {
  const TValorCampo& v = Valor();
  if (auto* t = std::get_if<TDataHora>(&v)) return *t;
  if (auto* s = std::get_if<std::string>(&v)) return LerDataHoraIso(*s);
  return std::nullopt;
}

// llround rounds halves away from zero: 2.5 gives 3, -2.5 gives -3, and the text "7.6" gives 8.
std::int64_t TCampo::AsInteger() const { return std::int64_t(std::llround(AsFloat())); }

TBytes TCampo::AsBytes() const {
  if (auto* b = std::get_if<TBytes>(&Valor())) return *b;
  return {};
}

bool TCampo::AsBoolean() const {
  const TValorCampo& v = Valor();
  if (auto* b = std::get_if<bool>(&v)) return *b;
  // Anything but a boolean is true when its number is non-zero: text "2" is true, "0" and "abc"
  // false.
  return NumeroDeValor(v) != 0;
}

bool TCampo::SetValor(TValorCampo AV) {
  if (FDs.FEstado != dsEdit) return false;
  FDs.FEdicao[FIndice] = std::move(AV);
  return true;
}

// ============================================================================================
// TConjuntoDados
// ============================================================================================
TConjuntoDados::~TConjuntoDados() {
  // Data sources that still point here forget this data set.
  for (auto* l : std::vector(FLigacoes))
    if (l->FFonte && l->FFonte->FDs == this) l->FFonte->FDs = nullptr;
}

TCampo* TConjuntoDados::AdicionarCampo(const std::string& ANome, TTipoCampo ATipo) {
  // Refused with null once open. The new field's index is its position, and stored records grow by
  // one null so each keeps one value per field.
  if (Active()) return nullptr;
  FCampos.push_back(std::unique_ptr<TCampo>(new TCampo(*this, ANome, ATipo, int(FCampos.size()))));
  for (auto& r : FRegistros) r.Valores.resize(FCampos.size());
  return FCampos.back().get();
}

void TConjuntoDados::InserirRegistro(std::vector<TValorCampo> AValores) {
  // Ids start at 1 and only grow, so a deleted record's id never names another record and its
  // bookmark stays invalid.
  FRegistros.push_back({FProximoId++, std::move(AValores)});
}

int TConjuntoDados::IndiceDoId(std::uint64_t AId) const {
  auto it = std::find_if(FRegistros.begin(), FRegistros.end(), [&](const TRegistro& AR) { return AR.Id == AId; });
  return it == FRegistros.end() ? -1 : int(it - FRegistros.begin());
}

void TConjuntoDados::AdicionarRegistro(std::vector<TValorCampo> AValores) {
  // Values are padded with nulls or cut to the field count. The insert runs before the position
  // changes, so a throwing storage leaves the current record as it was.
  AValores.resize(FCampos.size());
  InserirRegistro(std::move(AValores));
  FAtual = ContarRegistros() - 1;
  FEof = FBof = false;
  if (Active()) Notificar(evMudou);
}

void TConjuntoDados::Delete() {
  if (!Active() || ContarRegistros() == 0) return;
  ApagarRegistro(FAtual);
  if (FEstado == dsEdit) FEstado = dsBrowse;
  int n = ContarRegistros();
  // The same index is kept, or the new last one: deleting index 2 of 3 leaves current index 1;
  // deleting the only record leaves index 0 with Eof and Bof set.
  FAtual = std::min(FAtual, std::max(n - 1, 0));
  FEof = FBof = n == 0;
  Notificar(evMudou);
}

void TConjuntoDados::PosicionarSemAviso(int AIndice) {
  int n = ContarRegistros();
  FAtual = std::clamp(AIndice, 0, std::max(n - 1, 0));
  FEof = FBof = n == 0;
}

void TConjuntoDados::Open() {
  if (Active()) return;
  FEstado = dsBrowse;
  PosicionarSemAviso(0);
  Notificar(evAtivo);
}

void TConjuntoDados::Close() {
  if (!Active()) return;
  // An open edit is dropped without being stored; the position is kept.
  FEstado = dsInactive;
  Notificar(evAtivo);
}

TCampo* TConjuntoDados::FindField(const std::string& ANome) const {
  for (auto& c : FCampos)
    if (TTexto::IguaisSemCaixa(c->FieldName(), ANome)) return c.get();
  return nullptr;
}

const TValorCampo& TConjuntoDados::ValorNoRegistro(int AIndice, int ACampo) const {
  // The current record answers through ValorAtual so lists show its edited values; anything out of
  // range yields the shared null.
  if (AIndice == FAtual) return ValorAtual(ACampo);
  if (!Active() || AIndice < 0 || AIndice >= ContarRegistros()) return kNulo;
  const auto& valores = ValoresDoRegistro(AIndice);
  return ACampo >= 0 && ACampo < int(valores.size()) ? valores[ACampo] : kNulo;
}

const TValorCampo& TConjuntoDados::ValorAtual(int ACampo) const {
  // While editing, the buffer answers, so fields read what SetValor wrote before Post. A shorter
  // stored record gives null for the fields it lacks.
  if (FEstado == dsEdit) return FEdicao[ACampo];
  if (!Active() || ContarRegistros() == 0) return kNulo;
  const auto& valores = ValoresDoRegistro(FAtual);
  return ACampo < int(valores.size()) ? valores[ACampo] : kNulo;
}

void TConjuntoDados::SetRecNo(int AN) {
  if (!Active() || ContarRegistros() == 0) return;
  // Turns the 1-based number into a relative move after clamping: with 5 records at RecNo 2,
  // SetRecNo(9) clamps to 5 and calls MoveBy(3).
  MoveBy(std::clamp(AN, 1, RecordCount()) - RecNo());
}

int TConjuntoDados::MoveBy(int ADistancia) {
  int n = ContarRegistros();
  if (!Active() || n == 0) return 0;
  // A pending edit is stored before leaving the record; if the storage throws, the move does not
  // happen.
  if (FEstado == dsEdit) Post();
  int alvo = FAtual + ADistancia;
  // Eof and Bof come from the unclamped target: at index 2 of 3, MoveBy(1) aims at 3, sets Eof,
  // clamps back to 2 and returns 0 without notifying.
  FEof = alvo >= n;
  FBof = alvo < 0;
  alvo = std::clamp(alvo, 0, n - 1);
  int movido = alvo - FAtual;
  FAtual = alvo;
  if (movido) Notificar(evRolou, movido);
  return movido;
}

bool TConjuntoDados::Edit() {
  if (FEstado == dsEdit) return true;
  if (!Active() || ContarRegistros() == 0) return false;
  FEdicao = ValoresDoRegistro(FAtual);
  FEdicao.resize(FCampos.size());
  FEstado = dsEdit;
  return true;
}

void TConjuntoDados::Post() {
  if (FEstado != dsEdit) return;
  // The storage may refuse: then the edit stays open with its values.
  GravarRegistro(FAtual, FEdicao);
  FEdicao.clear();
  FEstado = dsBrowse;
  Notificar(evRegistro);
}

void TConjuntoDados::Cancel() {
  if (FEstado != dsEdit) return;
  FEstado = dsBrowse;
  Notificar(evRegistro);
}

TBytes TConjuntoDados::GetBookmark() const {
  if (!Active() || ContarRegistros() == 0) return {};
  std::uint64_t id = IdDoRegistro(FAtual);
  // The record's id as 8 bytes in native byte order.
  TBytes b(sizeof id);
  std::memcpy(b.data(), &id, sizeof id);
  return b;
}

bool TConjuntoDados::BookmarkValid(const TBytes& AMarca) const {
  if (AMarca.size() != sizeof(std::uint64_t) || !Active()) return false;
  std::uint64_t id;
  std::memcpy(&id, AMarca.data(), sizeof id);
  return IndiceDoId(id) >= 0;
}

bool TConjuntoDados::GotoBookmark(const TBytes& AMarca) {
  if (!BookmarkValid(AMarca)) return false;
  std::uint64_t id;
  std::memcpy(&id, AMarca.data(), sizeof id);
  // The index is 0-based and SetRecNo 1-based; this move also stores a pending edit.
  SetRecNo(IndiceDoId(id) + 1);
  return true;
}

void TConjuntoDados::EnableControls() {
  // Calls nest. Only the call that brings the count back to zero sends evMudou, once, for
  // everything skipped meanwhile; extra calls at zero do nothing.
  if (FControlesDesligados > 0 && --FControlesDesligados == 0) Notificar(evMudou);
}

void TConjuntoDados::Notificar(TEvento AE, int ADistancia) {
  if (ControlsDisabled()) return;
  // Iterates a copy because a handler may link or unlink. Links removed by an earlier handler in
  // the same round are skipped.
  for (auto* l : std::vector(FLigacoes)) {
    if (std::find(FLigacoes.begin(), FLigacoes.end(), l) == FLigacoes.end()) continue;
    switch (AE) {
      case evAtivo:
        l->ActiveChanged(Active());
        break;
      case evMudou:
        l->DataSetChanged();
        break;
      case evRegistro:
        l->RecordChanged();
        break;
      case evRolou:
        l->DataSetScrolled(ADistancia);
        break;
    }
  }
}

void TConjuntoDados::Ligar(TLigacaoDados* AL) {
  if (std::find(FLigacoes.begin(), FLigacoes.end(), AL) == FLigacoes.end()) FLigacoes.push_back(AL);
}

void TConjuntoDados::Desligar(TLigacaoDados* AL) { std::erase(FLigacoes, AL); }

// ============================================================================================
// TFonteDados and TLigacaoDados
// ============================================================================================
TFonteDados::~TFonteDados() {
  // Iterates a copy because SetDataSource(nullptr) erases each link from the list.
  for (auto* l : std::vector(FLigacoes)) l->SetDataSource(nullptr);
}

void TFonteDados::SetDataSet(TConjuntoDados* ADs) {
  if (ADs == FDs) return;
  // Links leave the old data set and join the new one, then each is told whether an active data
  // set is now behind it. The last loop copies the list since handlers may change it.
  for (auto* l : FLigacoes)
    if (FDs) FDs->Desligar(l);
  FDs = ADs;
  for (auto* l : FLigacoes)
    if (FDs) FDs->Ligar(l);
  for (auto* l : std::vector(FLigacoes)) l->ActiveChanged(FDs && FDs->Active());
}

// The link leaves the old source and its data set, then joins the new source and, when it has one,
// its data set.
void TLigacaoDados::SetDataSource(TFonteDados* AFonte) {
  if (AFonte == FFonte) return;
  if (FFonte) {
    std::erase(FFonte->FLigacoes, this);
    if (FFonte->FDs) FFonte->FDs->Desligar(this);
  }
  FFonte = AFonte;
  if (FFonte) {
    FFonte->FLigacoes.push_back(this);
    if (FFonte->FDs) FFonte->FDs->Ligar(this);
  }
}

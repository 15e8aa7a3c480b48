#include "plataforma/MapeadorJson.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "plataforma/Texto.h"

namespace {

// Stores each top-level member as soon as its value has been read. Values nested deeper
// (inside a member's object or array) are skipped, except the objects of a list property's
// array, whose members are stored through the list (depth 3: root object, array, element).
class TLeitorSax : public nlohmann::json_sax<nlohmann::json> {
public:
  explicit TLeitorSax(const TPropriedadesJson& AP) : FPropriedades(AP) {}

  bool null() override { return Escalar(); }
  bool boolean(bool) override { return Escalar(); }
  bool number_integer(number_integer_t AV) override {
    const bool cabe = AV >= std::numeric_limits<std::int32_t>::min() && AV <= std::numeric_limits<std::int32_t>::max();
    return Inteiro(cabe, std::int32_t(cabe ? AV : 0));
  }
  bool number_unsigned(number_unsigned_t AV) override {
    const bool cabe = AV <= std::uint64_t(std::numeric_limits<std::int32_t>::max());
    return Inteiro(cabe, std::int32_t(cabe ? AV : 0));
  }
  bool number_float(number_float_t, const string_t&) override { return Escalar(); }
  bool string(string_t& AV) override {
    if (auto campo = CampoAtual<std::string*>()) **campo = AV;
    return Escalar(CampoAtual<std::string*>() != nullptr);
  }
  bool binary(binary_t&) override { return Escalar(); }
  bool start_object(std::size_t) override {
    if (FProfundidade == 0 && FRaizVista) return false;
    if (FProfundidade == 0) FRaizVista = true;
    if (EmElementoDaLista()) MembroComTipoErrado();
    if (FLista && FProfundidade == 2) AbrirElemento({});
    ++FProfundidade;
    return true;
  }
  bool end_object() override {
    --FProfundidade;
    if (FLista && FProfundidade == 2 && FElementoAberto) FecharElemento();
    return Valor();
  }
  bool start_array(std::size_t) override {
    if (FProfundidade == 0) return Falhar("o JSON não é um objeto");
    if (EmElementoDaLista()) MembroComTipoErrado();
    if (FProfundidade == 1 && !FLista && FAtual)
      if (auto lista = std::get_if<IListaJson*>(&FAtual->Campo)) {
        FLista = *lista;
        FLista->Esvaziar();
      }
    if (FLista && FProfundidade == 2) AbrirElemento("o elemento não é um objeto");
    ++FProfundidade;
    return true;
  }
  bool end_array() override {
    --FProfundidade;
    if (FLista && FProfundidade == 2 && FElementoAberto) FecharElemento();
    if (FProfundidade == 1) FLista = nullptr;
    return Valor();
  }
  bool key(string_t& AK) override {
    if (FProfundidade == 1) FAtual = Procurar(FPropriedades, AK);
    if (FLista && FProfundidade == 3) FAtualDoElemento = Procurar(FElemento, AK);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& AE) override {
    return Falhar(AE.what());
  }

  // Why the text was refused; empty while it reads well.
  const std::string& Erro() const { return FErro; }

private:
  static const TPropriedadeJson* Procurar(const TPropriedadesJson& APropriedades, const std::string& ANome) {
    for (const auto& p : APropriedades)
      if (TTexto::IguaisSemCaixa(p.Nome, ANome)) return &p;
    return nullptr;
  }

  // The field the value being read goes to, when it is of kind T.
  template <class T>
  const T* CampoAtual() const {
    const TPropriedadeJson* atual = FProfundidade == 1 ? FAtual : EmElementoDaLista() ? FAtualDoElemento : nullptr;
    return atual ? std::get_if<T>(&atual->Campo) : nullptr;
  }

  bool EmElementoDaLista() const { return FLista && FProfundidade == 3 && FElementoAberto; }

  // A member of a list's element with a value of another kind than its property's.
  void MembroComTipoErrado() {
    if (FAtualDoElemento && FErroDoElemento.empty())
      FErroDoElemento = "o membro " + FAtualDoElemento->Nome + " tem um valor de outro tipo";
    FAtualDoElemento = nullptr;
  }

  void AbrirElemento(std::string AErro) {
    FElemento = FLista->Novo();
    FErroDoElemento = std::move(AErro);
    FAtualDoElemento = nullptr;
    FElementoAberto = true;
  }
  void FecharElemento() {
    FElementoAberto = false;
    FLista->Concluir(FErroDoElemento);
    FElemento.clear();
  }

  // A scalar value; AGuardado: it was stored in its property.
  bool Escalar(bool AGuardado = false) {
    if (FLista && FProfundidade == 2) {
      AbrirElemento("o elemento não é um objeto");
      FecharElemento();
    } else if (EmElementoDaLista() && !AGuardado) {
      MembroComTipoErrado();
    }
    return Valor();
  }
  bool Valor() {
    if (FProfundidade == 0 && !FRaizVista) return Falhar("o JSON não é um objeto");
    if (FProfundidade == 1) FAtual = nullptr;
    if (FProfundidade == 3) FAtualDoElemento = nullptr;
    return true;
  }
  bool Inteiro(bool ACabe, std::int32_t AV) {
    auto campo = CampoAtual<std::int32_t*>();
    if (campo && ACabe) **campo = AV;
    return Escalar(campo && ACabe);
  }

  // Stops the reading: the members stored so far stay.
  bool Falhar(std::string AErro) {
    FErro = std::move(AErro);
    return false;
  }

  const TPropriedadesJson& FPropriedades;
  const TPropriedadeJson* FAtual = nullptr;
  int FProfundidade = 0;
  bool FRaizVista = false;
  std::string FErro;
  // The list property whose array is being read, and its element in progress.
  IListaJson* FLista = nullptr;
  TPropriedadesJson FElemento;
  const TPropriedadeJson* FAtualDoElemento = nullptr;
  std::string FErroDoElemento;
  bool FElementoAberto = false;
};

}  // namespace

TStatus TMapeadorJson::Preencher(const std::string& AJson, const TPropriedadesJson& APropriedades) {
  TLeitorSax leitor(APropriedades);
  nlohmann::json::sax_parse(AJson, &leitor);
  if (!leitor.Erro().empty()) return TStatus::Falha(leitor.Erro());
  return StatusOk();
}

namespace {

nlohmann::ordered_json Objeto(const TPropriedadesJson& APropriedades);

nlohmann::ordered_json Valor(const TPropriedadeJson& APropriedade) {
  if (auto lista = std::get_if<IListaJson*>(&APropriedade.Campo)) {
    nlohmann::ordered_json elementos = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < (*lista)->Quantidade(); ++i) elementos.push_back(Objeto((*lista)->Elemento(i)));
    return elementos;
  }
  return std::visit(
      [](auto* ACampo) -> nlohmann::ordered_json {
        if constexpr (std::is_same_v<decltype(ACampo), IListaJson*>)
          return nullptr;
        else
          return *ACampo;
      },
      APropriedade.Campo);
}

nlohmann::ordered_json Objeto(const TPropriedadesJson& APropriedades) {
  nlohmann::ordered_json objeto = nlohmann::ordered_json::object();
  for (const auto& p : APropriedades) {
    // An empty list is left out: a record without one writes as it did before lists.
    if (auto lista = std::get_if<IListaJson*>(&p.Campo); lista && (*lista)->Quantidade() == 0) continue;
    objeto[p.Nome] = Valor(p);
  }
  return objeto;
}

}  // namespace

std::string TMapeadorJson::Escrever(const TPropriedadesJson& APropriedades) {
  const nlohmann::ordered_json objeto = Objeto(APropriedades);
  // Invalid UTF-8 in a text field is written as U+FFFD rather than failing the whole record.
  return objeto.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

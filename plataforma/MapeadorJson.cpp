#include "plataforma/MapeadorJson.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "plataforma/Texto.h"

namespace {

// Stores each top-level member as soon as its value has been read. Values nested deeper
// (inside a member's object or array) are skipped.
class TLeitorSax : public nlohmann::json_sax<nlohmann::json> {
public:
  explicit TLeitorSax(const TPropriedadesJson& AP) : FPropriedades(AP) {}

  bool null() override { return Valor(); }
  bool boolean(bool) override { return Valor(); }
  bool number_integer(number_integer_t AV) override {
    const bool cabe = AV >= std::numeric_limits<std::int32_t>::min() && AV <= std::numeric_limits<std::int32_t>::max();
    return Inteiro(cabe, std::int32_t(cabe ? AV : 0));
  }
  bool number_unsigned(number_unsigned_t AV) override {
    const bool cabe = AV <= std::uint64_t(std::numeric_limits<std::int32_t>::max());
    return Inteiro(cabe, std::int32_t(cabe ? AV : 0));
  }
  bool number_float(number_float_t, const string_t&) override { return Valor(); }
  bool string(string_t& AV) override {
    if (FProfundidade == 1 && FAtual)
      if (auto campo = std::get_if<std::string*>(&FAtual->Campo)) **campo = AV;
    return Valor();
  }
  bool binary(binary_t&) override { return Valor(); }
  bool start_object(std::size_t) override {
    if (FProfundidade == 0 && FRaizVista) return false;
    if (FProfundidade == 0) FRaizVista = true;
    ++FProfundidade;
    return true;
  }
  bool end_object() override {
    --FProfundidade;
    return Valor();
  }
  bool start_array(std::size_t) override {
    if (FProfundidade == 0) return Falhar("o JSON não é um objeto");
    ++FProfundidade;
    return true;
  }
  bool end_array() override {
    --FProfundidade;
    return Valor();
  }
  bool key(string_t& AK) override {
    if (FProfundidade == 1) {
      FAtual = nullptr;
      for (const auto& p : FPropriedades)
        if (TTexto::IguaisSemCaixa(p.Nome, AK)) {
          FAtual = &p;
          break;
        }
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& AE) override {
    return Falhar(AE.what());
  }

  // Why the text was refused; empty while it reads well.
  const std::string& Erro() const { return FErro; }

private:
  bool Valor() {
    if (FProfundidade == 0 && !FRaizVista) return Falhar("o JSON não é um objeto");
    if (FProfundidade == 1) FAtual = nullptr;
    return true;
  }
  bool Inteiro(bool ACabe, std::int32_t AV) {
    if (FProfundidade == 1 && FAtual && ACabe)
      if (auto campo = std::get_if<std::int32_t*>(&FAtual->Campo)) **campo = AV;
    return Valor();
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
};

}  // namespace

TStatus TMapeadorJson::Preencher(const std::string& AJson, const TPropriedadesJson& APropriedades) {
  TLeitorSax leitor(APropriedades);
  nlohmann::json::sax_parse(AJson, &leitor);
  if (!leitor.Erro().empty()) return TStatus::Falha(leitor.Erro());
  return StatusOk();
}

std::string TMapeadorJson::Escrever(const TPropriedadesJson& APropriedades) {
  nlohmann::ordered_json objeto = nlohmann::ordered_json::object();
  for (const auto& p : APropriedades) std::visit([&](auto* ACampo) { objeto[p.Nome] = *ACampo; }, p.Campo);
  // Invalid UTF-8 in a text field is written as U+FFFD rather than failing the whole record.
  return objeto.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

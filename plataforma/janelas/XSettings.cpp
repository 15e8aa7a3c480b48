#include "plataforma/janelas/XSettings.h"

#include <set>

namespace {

// The property starts with the byte order (as X names it), three unused bytes, the manager's
// serial and the number of settings; each setting then has a type, an unused byte, the name's
// length, the name padded to 4 bytes, the serial of its last change and its value.
constexpr std::uint8_t kLsbPrimeiro = 0;
constexpr std::uint8_t kMsbPrimeiro = 1;
constexpr std::size_t kCabecalho = 12;
enum TTipoXSettings : std::uint8_t { txInteiro = 0, txTexto = 1, txCor = 2 };

// A cursor over the property's bytes that refuses to read past the end.
class TLeitor {
public:
  TLeitor(const std::uint8_t* ADados, std::size_t ATamanho, bool AMsb) : FDados(ADados), FFim(ATamanho), FMsb(AMsb) {}

  bool Pular(std::size_t AN) {
    if (AN > FFim - FPos) return false;
    FPos += AN;
    return true;
  }
  bool U8(std::uint8_t& AV) { return Ler(1, AV); }
  bool U16(std::uint16_t& AV) { return Ler(2, AV); }
  bool U32(std::uint32_t& AV) { return Ler(4, AV); }
  // A string of n bytes and the padding that brings it to a multiple of 4.
  bool Texto(std::size_t AN, std::string& AS) {
    const std::size_t preenchido = AN + (4 - AN % 4) % 4;
    if (AN > FFim - FPos || preenchido > FFim - FPos) return false;
    AS.assign(reinterpret_cast<const char*>(FDados + FPos), AN);
    FPos += preenchido;
    return true;
  }

private:
  template <class T>
  bool Ler(std::size_t AN, T& AV) {
    if (AN > FFim - FPos) return false;
    std::uint32_t r = 0;
    for (std::size_t i = 0; i < AN; ++i) {
      const std::uint32_t b = FDados[FPos + (FMsb ? i : AN - 1 - i)];
      r = (r << 8) | b;
    }
    AV = T(r);
    FPos += AN;
    return true;
  }

  const std::uint8_t* FDados;
  std::size_t FFim;
  std::size_t FPos = 0;
  bool FMsb;
};

TResultado<TConfiguracaoX> LerConfiguracao(TLeitor& ALeitor) {
  using R = TResultado<TConfiguracaoX>;
  TConfiguracaoX c;
  std::uint8_t tipo = 0;
  std::uint16_t tamanhoNome = 0;
  if (!ALeitor.U8(tipo) || !ALeitor.Pular(1) || !ALeitor.U16(tamanhoNome) || !ALeitor.Texto(tamanhoNome, c.Nome) ||
      !ALeitor.U32(c.UltimaMudanca))
    return R::Falha("a setting's header runs past the end");
  switch (tipo) {
    case txInteiro: {
      std::uint32_t v = 0;
      if (!ALeitor.U32(v)) return R::Falha("the value of " + c.Nome + " runs past the end");
      c.Valor = std::int32_t(v);
      break;
    }
    case txTexto: {
      std::uint32_t n = 0;
      std::string s;
      if (!ALeitor.U32(n) || !ALeitor.Texto(n, s)) return R::Falha("the value of " + c.Nome + " runs past the end");
      c.Valor = std::move(s);
      break;
    }
    case txCor: {
      TCorXSettings cor;
      if (!ALeitor.U16(cor.Vermelho) || !ALeitor.U16(cor.Verde) || !ALeitor.U16(cor.Azul) || !ALeitor.U16(cor.Alfa))
        return R::Falha("the value of " + c.Nome + " runs past the end");
      c.Valor = cor;
      break;
    }
    default:
      return R::Falha("setting " + c.Nome + " has the unknown type " + std::to_string(tipo));
  }
  return R::Sucesso(std::move(c));
}

}  // namespace

TResultado<std::vector<TConfiguracaoX>> LerXSettings(const std::uint8_t* ADados, std::size_t ATamanho) {
  using R = TResultado<std::vector<TConfiguracaoX>>;
  if (!ADados || ATamanho < kCabecalho) return R::Falha("shorter than the header");
  if (ADados[0] != kLsbPrimeiro && ADados[0] != kMsbPrimeiro) return R::Falha("unknown byte order");
  TLeitor leitor(ADados, ATamanho, ADados[0] == kMsbPrimeiro);
  std::uint32_t quantidade = 0;
  leitor.Pular(4);  // the byte order and three unused bytes
  leitor.Pular(4);  // the manager's serial: one reading needs no change tracking
  leitor.U32(quantidade);
  // The count is not trusted for a reservation: each setting takes at least 12 bytes.
  std::vector<TConfiguracaoX> configuracoes;
  std::set<std::string, std::less<>> nomes;
  for (std::uint32_t i = 0; i < quantidade; ++i) {
    auto c = LerConfiguracao(leitor);
    if (!c) return R::Falha(c.Erro());
    if (!nomes.insert(c->Nome).second) return R::Falha("setting " + c->Nome + " given twice");
    configuracoes.push_back(std::move(c.Valor()));
  }
  return R::Sucesso(std::move(configuracoes));
}

std::optional<std::int32_t> InteiroXSettings(const std::vector<TConfiguracaoX>& AConfiguracoes,
                                             std::string_view ANome) {
  for (const TConfiguracaoX& c : AConfiguracoes)
    if (c.Nome == ANome) {
      if (const auto* v = std::get_if<std::int32_t>(&c.Valor)) return *v;
      return std::nullopt;
    }
  return std::nullopt;
}

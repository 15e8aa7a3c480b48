/*
 * Builds and checks executable deltas. CriarDelta reads the optional signing key, the old file's
 * version number and both builds, then makes the delta with TDeltaZstd. It applies the delta back
 * onto the old bytes under the same size bound the updater uses, TDeltaExecutavel::Limite of the
 * old size, and requires the exact new bytes. It then assembles the record's JSON entry,
 * optionally signs it, and writes the delta file last. AplicarDelta repeats the same bounded
 * application and writes the result as an executable.
 */
#include "Delta.h"

#include <nlohmann/json.hpp>

#include "ChavesAssinatura.h"
#include "atualizacao/ArquivosInfo.h"
#include "atualizacao/uDeltaExecutavel.h"
#include "plataforma/Arquivos.h"
#include "plataforma/CaminhoUtf8.h"
#include "plataforma/DeltaZstd.h"
#include "plataforma/Sha256.h"

namespace fs = std::filesystem;

TResultado<std::string> CriarDelta(const fs::path& AVelho, const fs::path& ANovo, const fs::path& ASaida,
                                   const std::optional<fs::path>& AChavePrivada) {
  using R = TResultado<std::string>;
  // The key first: a bad key file must not leave a delta behind.
  std::optional<TBytes> chave;
  if (AChavePrivada) {
    auto lida = LerChavePrivada(*AChavePrivada);
    if (!lida) return R::Falha(lida.Erro());
    chave = std::move(lida).Valor();
  }
  // The version comes from the old file's version block, not its bytes, so a file without a
  // positive version number fails before either build is read.
  const int versao = TArquivoInfo(Utf8DoCaminho(AVelho)).Versao();
  if (versao <= 0) return R::Falha(Utf8DoCaminho(AVelho) + " não traz o número de versão");
  const auto velho = TArquivos::LerTudo(AVelho);
  if (!velho) return R::Falha(velho.Erro());
  const auto novo = TArquivos::LerTudo(ANovo);
  if (!novo) return R::Falha(novo.Erro());
  const auto delta = TDeltaZstd::Criar(*velho, *novo);
  if (!delta) return R::Falha(delta.Erro());
  // Checked as the updater will apply it, before anything is written.
  const auto conferido = TDeltaZstd::Aplicar(*velho, *delta, TDeltaExecutavel::Limite(velho->size()));
  if (!conferido || *conferido != *novo)
    return R::Falha("o delta não reproduz o executável novo (" + conferido.Erro() + ")");
  // ordered_json keeps insertion order, so the printed entry always lists De, Url, Sha256Base,
  // Sha256 and then any Assinatura. Url holds only the output's file name.
  nlohmann::ordered_json entrada = {{"De", versao},
                                    {"Url", Utf8DoCaminho(ASaida.filename())},
                                    {"Sha256Base", TSha256::DeBytes(*velho)},
                                    {"Sha256", TSha256::DeBytes(*novo)}};
  if (chave) {
    const auto assinatura = AssinaturaDoArquivo(*chave, ANovo);
    if (!assinatura) return R::Falha(assinatura.Erro());
    entrada["Assinatura"] = assinatura.Valor();
  }
  // Writing only here means every earlier failure leaves no delta file behind.
  if (const auto gravado = TArquivos::GravarTudo(ASaida, *delta); !gravado) return R::Falha(gravado.Erro());
  return R::Sucesso(entrada.dump());
}

TStatus AplicarDelta(const fs::path& AVelho, const fs::path& ADelta, const fs::path& ASaida) {
  const auto velho = TArquivos::LerTudo(AVelho);
  if (!velho) return TStatus::Falha(velho.Erro());
  const auto delta = TArquivos::LerTudo(ADelta);
  if (!delta) return TStatus::Falha(delta.Erro());
  // This uses the same bound as the check in CriarDelta, so a delta that passed there is applied
  // here under identical limits.
  const auto novo = TDeltaZstd::Aplicar(*velho, *delta, TDeltaExecutavel::Limite(velho->size()));
  if (!novo) return TStatus::Falha(novo.Erro());
  return TArquivos::GravarTudo(ASaida, *novo, TModoArquivo::Executavel);
}

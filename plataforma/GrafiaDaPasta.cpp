#include "plataforma/GrafiaDaPasta.h"

#include <system_error>

#include "plataforma/CaminhoUtf8.h"
#include "plataforma/Texto.h"

namespace fs = std::filesystem;

TGrafiaDaPasta::TGrafiaDaPasta(fs::path ARaiz) : FRaiz(std::move(ARaiz)) {}

TGrafiaDaPasta::TNomes& TGrafiaDaPasta::NomesDe(const fs::path& APasta) {
  const auto [it, nova] = FPastas.try_emplace(APasta);
  if (!nova) return it->second;
  // A folder that does not exist (yet) has no names; one that cannot be listed is treated
  // the same, and the extraction that follows reports it.
  std::error_code ec;
  for (fs::directory_iterator d(APasta, ec), fim; !ec && d != fim; d.increment(ec)) {
    const std::string nome = Utf8DoCaminho(d->path().filename());
    it->second[TTexto::MaiusculasAscii(nome)].insert(nome);
  }
  return it->second;
}

std::optional<fs::path> TGrafiaDaPasta::Destino(const std::vector<std::string>& APartes) {
  fs::path atual = FRaiz;
  for (const auto& parte : APartes) {
    TNomes& nomes = NomesDe(atual);
    std::set<std::string>& iguais = nomes[TTexto::MaiusculasAscii(parte)];
    std::string grafia = parte;
    if (iguais.empty())
      iguais.insert(parte);
    else if (!iguais.count(parte)) {
      if (iguais.size() > 1) return std::nullopt;
      grafia = *iguais.begin();
    }
    atual /= CaminhoDeUtf8(grafia);
  }
  return atual;
}

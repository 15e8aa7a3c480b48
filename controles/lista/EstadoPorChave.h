// Vardeon.Controles.EstadoPorChave: per-key state kept beside a list whose rows come and go: the marks of a card list
// bound to a data set without a field for them.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

template <class T>
class TEstadoPorChaveC {
public:
  bool Tem(const std::string& chave) const { return FMapa.count(chave) > 0; }
  T Ler(const std::string& chave, T padrao) const {
    auto it = FMapa.find(chave);
    return it == FMapa.end() ? padrao : it->second;
  }
  void Gravar(const std::string& chave, T valor) { FMapa[chave] = std::move(valor); }
  void Esquecer(const std::string& chave) { FMapa.erase(chave); }
  void Limpar() { FMapa.clear(); }
  int Quantidade() const { return int(FMapa.size()); }
  std::vector<std::string> Chaves() const {
    std::vector<std::string> r;
    r.reserve(FMapa.size());
    for (const auto& [k, v] : FMapa) r.push_back(k);
    return r;
  }
  // Calls f(key, value) for every entry, in key order.
  void Mapear(const std::function<void(const std::string&, const T&)>& f) const {
    for (const auto& [k, v] : FMapa) f(k, v);
  }

private:
  std::map<std::string, T> FMapa;
};

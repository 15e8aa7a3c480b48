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
  bool Tem(const std::string& AChave) const { return FMapa.count(AChave) > 0; }
  T Ler(const std::string& AChave, T APadrao) const {
    auto it = FMapa.find(AChave);
    return it == FMapa.end() ? APadrao : it->second;
  }
  void Gravar(const std::string& AChave, T AValor) { FMapa[AChave] = std::move(AValor); }
  void Esquecer(const std::string& AChave) { FMapa.erase(AChave); }
  void Limpar() { FMapa.clear(); }
  int Quantidade() const { return int(FMapa.size()); }
  std::vector<std::string> Chaves() const {
    std::vector<std::string> r;
    r.reserve(FMapa.size());
    for (const auto& [k, v] : FMapa) r.push_back(k);
    return r;
  }
  // Calls f(key, value) for every entry, in key order.
  void Mapear(const std::function<void(const std::string&, const T&)>& AF) const {
    for (const auto& [k, v] : FMapa) AF(k, v);
  }

private:
  std::map<std::string, T> FMapa;
};

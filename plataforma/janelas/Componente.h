#pragma once
#include <string>
#include <utility>
#include <vector>

enum TOperacao { opInserir, opRemover };

// A component is owned by another component (its owner) and destroyed with it, last created
// first. Others may ask to be told when it is destroyed (PedirNotificacao). Components
// created without an owner are owned by whoever created them (a unique_ptr, a stack object).
class TComponente {
public:
  explicit TComponente(TComponente* ADono);
  virtual ~TComponente();
  TComponente(const TComponente&) = delete;
  TComponente& operator=(const TComponente&) = delete;

  // Creates a component owned by dono (the owner frees it).
  template <class T, class... A>
  static T* Criar(TComponente* ADono, A&&... AArgs) {
    return new T(ADono, std::forward<A>(AArgs)...);
  }
  // Destroys a component now, whoever owns it.
  void Liberar() { delete this; }

  TComponente* Owner() const { return FDono; }
  const std::vector<TComponente*>& Componentes() const { return FComponentes; }
  const std::string& Name() const { return FNome; }
  void SetName(std::string ANome);
  virtual std::string NomeDaClasse() const { return "TComponente"; }

  // Loading: between IniciarCarga and Carregar the component's properties are being filled
  // (a form being built); Loaded runs at the end for the component and all it owns.
  bool Carregando() const { return FCarregando; }
  bool Destruindo() const { return FDestruindo; }
  void IniciarCarga();
  void Carregar();

  void PedirNotificacao(TComponente* AInteressado);
  void RemoverNotificacao(TComponente* AInteressado);

protected:
  virtual void Loaded() {}
  // Told when a component it asked about is destroyed (opRemover), or when a component is
  // added to / removed from the ones it owns.
  virtual void Notification(TComponente* AComponente, TOperacao AOperacao) {}
  // The component's name changed from `antigo` (controls whose text showed the old name
  // follow it).
  virtual void NomeMudou(const std::string& AAntigo) {}
  // Frees the owned components and tells the interested ones, once. Derived destructors call
  // it first, while the object is still whole.
  void Destruindo_();

private:
  TComponente* FDono = nullptr;
  std::vector<TComponente*> FComponentes;
  std::vector<TComponente*> FInteressados;  // told about this one's destruction
  std::vector<TComponente*> FObservados;    // this one is told about theirs
  std::string FNome;
  bool FCarregando = false;
  bool FDestruindo = false;
  bool FDestruido = false;
};

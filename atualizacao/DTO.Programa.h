#pragma once
#include <cstdint>
#include <string>

#include "atualizacao/clEntidade.h"

// The version service's record for one product: the published version and where its
// package lies.
class TPrograma : public TclEntidade {
public:
  std::int32_t Codprogramas() const { return Fcodprogramas; }
  void SetCodprogramas(std::int32_t v) { Fcodprogramas = v; }
  const std::string& Nomeprograma() const { return FNomeprograma; }
  void SetNomeprograma(const std::string& v) { FNomeprograma = v; }
  const std::string& Obs() const { return FObs; }
  void SetObs(const std::string& v) { FObs = v; }
  std::int32_t Versao() const { return Fversao; }
  void SetVersao(std::int32_t v) { Fversao = v; }
  const std::string& Projeto() const { return FProjeto; }
  void SetProjeto(const std::string& v) { FProjeto = v; }
  const std::string& Url() const { return FUrl; }
  void SetUrl(const std::string& v) { FUrl = v; }
  const std::string& Nomeexe() const { return FNomeexe; }
  void SetNomeexe(const std::string& v) { FNomeexe = v; }
  // Base64 of the Ed25519 signature of the package file's bytes, exactly as served; empty
  // when the service sends none.
  const std::string& Assinatura() const { return FAssinatura; }
  void SetAssinatura(const std::string& v) { FAssinatura = v; }

protected:
  TPropriedadesJson Propriedades() override;

private:
  std::int32_t Fcodprogramas = 0;
  std::string FNomeprograma;
  std::string FObs;
  std::int32_t Fversao = 0;
  std::string FProjeto;
  std::string FUrl;
  std::string FNomeexe;
  std::string FAssinatura;
};

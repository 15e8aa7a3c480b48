#pragma once
#include <cstdint>
#include <string>

#include "atualizacao/clEntidade.h"

// The version service's record for one product: the published version and where its
// package lies.
class TPrograma : public TclEntidade {
public:
  std::int32_t Codprogramas() const { return Fcodprogramas; }
  void SetCodprogramas(std::int32_t AV) { Fcodprogramas = AV; }
  const std::string& Nomeprograma() const { return FNomeprograma; }
  void SetNomeprograma(const std::string& AV) { FNomeprograma = AV; }
  const std::string& Obs() const { return FObs; }
  void SetObs(const std::string& AV) { FObs = AV; }
  std::int32_t Versao() const { return Fversao; }
  void SetVersao(std::int32_t AV) { Fversao = AV; }
  const std::string& Projeto() const { return FProjeto; }
  void SetProjeto(const std::string& AV) { FProjeto = AV; }
  const std::string& Url() const { return FUrl; }
  void SetUrl(const std::string& AV) { FUrl = AV; }
  const std::string& Nomeexe() const { return FNomeexe; }
  void SetNomeexe(const std::string& AV) { FNomeexe = AV; }
  // Base64 of the Ed25519 signature of the package file's bytes, exactly as served; empty
  // when the service sends none.
  const std::string& Assinatura() const { return FAssinatura; }
  void SetAssinatura(const std::string& AV) { FAssinatura = AV; }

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

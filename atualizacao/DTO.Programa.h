#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "atualizacao/clEntidade.h"

// A binary delta the service offers beside the package: applied to the installed executable
// of version De whose bytes hash to Sha256Base, it produces the published executable, whose
// bytes hash to Sha256 (and are signed by Assinatura, Base64 of Ed25519, when the publisher
// signs).
struct TDelta {
  static constexpr std::int32_t kSemVersao = -1;

  std::int32_t De = kSemVersao;
  std::string Url;
  std::string Sha256Base;
  std::string Sha256;
  std::string Assinatura;

  // Why the entry cannot be used (a member missing or malformed); empty when it can.
  std::string Defeito() const;
};

// The record's Deltas: the well-formed entries, and a line for each one left out.
class TListaDeDeltas : public IListaJson {
public:
  const std::vector<TDelta>& Itens() const { return FItens; }
  const std::vector<std::string>& Ignorados() const { return FIgnorados; }
  void Adicionar(TDelta ADelta) { FItens.push_back(std::move(ADelta)); }

  void Esvaziar() override;
  TPropriedadesJson Novo() override;
  void Concluir(const std::string& AErro) override;
  std::size_t Quantidade() const override { return FItens.size(); }
  TPropriedadesJson Elemento(std::size_t AIndice) override { return Propriedades(FItens.at(AIndice)); }

private:
  static TPropriedadesJson Propriedades(TDelta& ADelta);

  std::vector<TDelta> FItens;
  std::vector<std::string> FIgnorados;
  TDelta FPendente;
  std::size_t FLidos = 0;
};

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
  // The deltas offered beside the package (none when the service sends no Deltas).
  const TListaDeDeltas& Deltas() const { return FDeltas; }
  TListaDeDeltas& Deltas() { return FDeltas; }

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
  TListaDeDeltas FDeltas;
};

#include "atualizacao/DTO.Programa.h"

TPropriedadesJson TPrograma::Propriedades() {
  return {{"Codprogramas", &Fcodprogramas},
          {"Nomeprograma", &FNomeprograma},
          {"Obs", &FObs},
          {"Versao", &Fversao},
          {"Projeto", &FProjeto},
          {"Url", &FUrl},
          {"Nomeexe", &FNomeexe},
          {"Assinatura", &FAssinatura}};
}

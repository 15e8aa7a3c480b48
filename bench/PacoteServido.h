// One package, Pacote.zip, served by the demo service on the loopback interface from a
// temporary folder that also holds the download destination; removed at the end.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ServicoVersoes.h"

struct TPacoteServido {
  std::filesystem::path Raiz;
  std::unique_ptr<TServicoVersoes> Servico;

  // AEscrever writes the package file at the path it is given.
  TPacoteServido(const char* AModelo, const std::function<void(const std::filesystem::path&)>& AEscrever) {
    std::string modelo = (std::filesystem::temp_directory_path() / AModelo).string();
    Raiz = mkdtemp(modelo.data());
    std::filesystem::create_directories(Raiz / "pacotes");
    std::filesystem::create_directories(Raiz / "registros");
    std::filesystem::create_directories(Raiz / "destino");
    AEscrever(Raiz / "pacotes" / "Pacote.zip");
    TOpcoesServico opcoes;
    opcoes.PastaRegistros = Raiz / "registros";
    opcoes.PastaPacotes = Raiz / "pacotes";
    Servico = TServicoVersoes::Criar(opcoes);
    Servico->Iniciar();
  }
  ~TPacoteServido() {
    Servico.reset();
    std::error_code ec;
    std::filesystem::remove_all(Raiz, ec);
  }
  std::string Url() const { return Servico->Base() + "/pacotes/Pacote.zip"; }
};

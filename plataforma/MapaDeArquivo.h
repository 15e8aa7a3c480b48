#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "plataforma/Resultado.h"

// A read-only view of a whole file, mapped rather than read into memory of our own: for a
// reader that needs all of a large file at once (pure Ed25519 hashes the message twice when
// signing and needs all of it when verifying). Move-only; unmaps the file when it goes.
class TMapaDeArquivo {
public:
  // A failure, with the system's message, for a file that cannot be opened or mapped, or
  // that is not a regular file.
  static TResultado<TMapaDeArquivo> Criar(const std::filesystem::path& ACaminho);

  TMapaDeArquivo(TMapaDeArquivo&& AOutro) noexcept;
  TMapaDeArquivo& operator=(TMapaDeArquivo&& AOutro) noexcept;
  TMapaDeArquivo(const TMapaDeArquivo&) = delete;
  TMapaDeArquivo& operator=(const TMapaDeArquivo&) = delete;
  ~TMapaDeArquivo();

  // Never null: an empty file is an empty message.
  const std::uint8_t* Dados() const { return FDados ? FDados : &FVazio; }
  std::size_t Tamanho() const { return FTamanho; }

private:
  TMapaDeArquivo() = default;
  // The system's half of the destructor: unmaps FDados, which is not null.
  void Desmapear();

  const std::uint8_t* FDados = nullptr;
  std::size_t FTamanho = 0;
  std::uint8_t FVazio = 0;
};

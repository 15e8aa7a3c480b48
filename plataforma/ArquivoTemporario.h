#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>

#include "plataforma/Resultado.h"

// A new file under a fresh name in a folder, for contents that replace another file only
// once they are complete (the ZIP reader's extraction). It is written in one go and then
// closed with its data on disk; on failure the owner removes it, on success the owner
// renames it into place. The object only closes: it never removes the file by itself.
class TArquivoTemporario {
public:
  static TResultado<TArquivoTemporario> Criar(const std::filesystem::path& APasta);

  TArquivoTemporario(TArquivoTemporario&&) noexcept;
  TArquivoTemporario& operator=(TArquivoTemporario&&) noexcept;
  ~TArquivoTemporario();

  const std::filesystem::path& Caminho() const;

  // Failures carry the system's message.
  TStatus Gravar(const char* ADados, std::size_t ATamanho);
  // Readable like any installed file, its bytes on disk when ASincronizar (always on
  // systems that cannot sync a whole file system later), and closed.
  TStatus Concluir(bool ASincronizar);

  // Closes and deletes the file.
  void Remover();

private:
  struct TImpl;
  explicit TArquivoTemporario(std::unique_ptr<TImpl> AImpl);
  std::unique_ptr<TImpl> FImpl;
};

// Puts the written data of the file system holding APasta on disk, so that files
// concluded without their own sync are there before a rename makes them programs.
TStatus SincronizarSistemaDeArquivos(const std::filesystem::path& APasta);

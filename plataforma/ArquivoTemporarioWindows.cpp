/*
 * Windows side of the temporary file. Criar draws random six-character names until CREATE_NEW
 * claims one, and TImpl keeps the path and the handle. Gravar writes through that handle, and
 * Concluir flushes and closes it. Remover closes and deletes the file.
 * SincronizarSistemaDeArquivos has nothing left to do because each file was flushed when it was
 * concluded.
 */
#include "plataforma/ArquivoTemporario.h"
#include "plataforma/CaminhoUtf8.h"

#include <windows.h>

#include <random>

#include "plataforma/AlcaWindows.h"
#include "plataforma/TextoWindows.h"

namespace fs = std::filesystem;

struct TArquivoTemporario::TImpl {
  TImpl(fs::path ACaminho, HANDLE AAlca) : Caminho(std::move(ACaminho)), Alca(AAlca) {}
  fs::path Caminho;
  TAlca Alca;
};

TResultado<TArquivoTemporario> TArquivoTemporario::Criar(const fs::path& APasta) {
  const fs::path pasta = APasta.empty() ? fs::path(".") : APasta;
  std::random_device rd;
  // The 36 values map to the digits 0–9 and the letters a–z, giving names such as
  // .extraindo-k3z09a.
  std::uniform_int_distribution<unsigned> letra(0, 35);
  // CREATE_NEW fails on an existing name, so a clash only costs another try.
  for (int tentativa = 0; tentativa < 100; ++tentativa) {
    std::wstring nome = L".extraindo-";
    for (int i = 0; i < 6; ++i) {
      const unsigned c = letra(rd);
      nome += wchar_t(c < 10 ? L'0' + c : L'a' + (c - 10));
    }
    const fs::path caminho = pasta / nome;
    // Share mode 0 keeps every other opener out while the file is being written.
    HANDLE alca = CreateFileW(caminho.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (alca != INVALID_HANDLE_VALUE)
      return TResultado<TArquivoTemporario>::Sucesso(TArquivoTemporario(std::make_unique<TImpl>(caminho, alca)));
    // Any error other than a name clash, such as access denied, ends the attempts at once.
    if (GetLastError() != ERROR_FILE_EXISTS) {
      return TResultado<TArquivoTemporario>::Falha("não foi possível criar arquivo em " + Utf8DoCaminho(APasta) + ": " +
                                                   MensagemDoSistema(GetLastError()));
    }
  }
  // This is reached only after 100 clashes in a row, and there is no system message to attach
  // then.
  return TResultado<TArquivoTemporario>::Falha("não foi possível criar arquivo em " + Utf8DoCaminho(APasta));
}

TArquivoTemporario::TArquivoTemporario(std::unique_ptr<TImpl> AImpl) : FImpl(std::move(AImpl)) {}
TArquivoTemporario::TArquivoTemporario(TArquivoTemporario&&) noexcept = default;
TArquivoTemporario& TArquivoTemporario::operator=(TArquivoTemporario&&) noexcept = default;
TArquivoTemporario::~TArquivoTemporario() = default;

const fs::path& TArquivoTemporario::Caminho() const { return FImpl->Caminho; }

TStatus TArquivoTemporario::Gravar(const char* ADados, std::size_t ATamanho) {
  while (ATamanho > 0) {
    // WriteFile takes a DWORD length, so large buffers go out in chunks of at most 1 GiB (1u <<
    // 30).
    const DWORD bloco = DWORD(std::min<std::size_t>(ATamanho, 1u << 30));
    DWORD gravados = 0;
    if (!WriteFile(FImpl->Alca.Get(), ADados, bloco, &gravados, nullptr))
      return TStatus::Falha(MensagemDoSistema(GetLastError()));
    // The loop advances by the count actually written, which may be less than the chunk.
    ADados += gravados;
    ATamanho -= gravados;
  }
  return StatusOk();
}

TStatus TArquivoTemporario::Concluir(bool) {
  // Windows offers an unprivileged program no sync of a whole volume, so every file is
  // flushed on its own, whatever the caller planned.
  if (!FlushFileBuffers(FImpl->Alca.Get()) || !FImpl->Alca.Fechar())
    return TStatus::Falha(MensagemDoSistema(GetLastError()));
  return StatusOk();
}

void TArquivoTemporario::Remover() {
  // The handle is closed before DeleteFileW because the file was opened without delete sharing.
  FImpl->Alca.Fechar();
  DeleteFileW(FImpl->Caminho.c_str());
}

// Each file was flushed when it was concluded.
TStatus SincronizarSistemaDeArquivos(const fs::path&) { return StatusOk(); }

// Vardeon.Controles.CacheImagens: decoded thumbnails by key and size for the card lists. The owner supplies the
// pictures' bytes (from files, a database, a service) through a destination object when the cache asks for keys it
// lacks; the cache decodes and scales them through the engine, keeps at most `Capacidade` of them (least recently used
// go first), remembers for three minutes the keys whose loading failed, and tells its subscribers when thumbnails
// loaded in the background arrived.
#pragma once
#include <cstdint>
#include <functional>
#include <istream>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "plataforma/Bytes.h"
#include "plataforma/janelas/Componente.h"
#include "plataforma/janelas/Temporizador.h"
#include "plataforma/motor/Motor.h"

class TCacheImagensC;

// A thumbnail as the cache hands it out. Shared: a card painting with it keeps it alive even
// when the cache evicts it meanwhile.
using TMiniaturaC = std::shared_ptr<const motor::TPixels>;

// Where the owner's loading handlers put the bytes of the keys asked for. Made per batch for
// one side.
class TDestinoImagensC {
public:
  TDestinoImagensC(TCacheImagensC& ACache, int ALado) : FCache(ACache), FLado(ALado) {}
  int Lado() const { return FLado; }
  void Definir(const std::string& AChave, std::istream& AFonte);
  void Definir(const std::string& AChave, const TBytes& ABytes);

private:
  TCacheImagensC& FCache;
  int FLado;
};

struct TPedidoImagemC {
  std::string Chave;
  int Lado = 0;
};

class TCacheImagensC : public TComponente {
public:
  // A failed key is not asked again for this long.
  static constexpr std::int64_t kValidadeNegativaMs = 180000;
  // Old failure marks are pruned only when more than this many exist.
  static constexpr std::size_t kLimiteNegativas = 4096;

  explicit TCacheImagensC(TComponente* ADono);
  ~TCacheImagensC() override;
  std::string NomeDaClasse() const override { return "TCacheImagensC"; }

  // ---- Settings --------------------------------------------------------------------------------
  int Capacidade() const { return FCapacidade; }
  // Only values above 0 are taken; entries beyond the new capacity are evicted at once.
  void SetCapacidade(int AV);
  int TamanhoMaximoKB() const { return FTamanhoMaximoKB; }
  void SetTamanhoMaximoKB(int AV) { FTamanhoMaximoKB = AV; }
  int ItensPorLote() const { return FItensPorLote; }
  void SetItensPorLote(int AV) { FItensPorLote = AV; }
  bool CarregarEmPedacos() const { return FCarregarEmPedacos; }
  void SetCarregarEmPedacos(bool AV) { FCarregarEmPedacos = AV; }
  int ItensPorPedaco() const { return FItensPorPedaco; }
  void SetItensPorPedaco(int AV) { FItensPorPedaco = std::max(1, AV); }
  int IntervaloPedacoMs() const { return FIntervaloPedacoMs; }
  void SetIntervaloPedacoMs(int AV);
  bool PedirAoConsultar() const { return FPedirAoConsultar; }
  void SetPedirAoConsultar(bool AV) { FPedirAoConsultar = AV; }

  // ---- Loading handlers ------------------------------------------------------------------------
  std::function<void(TCacheImagensC* ASender, const std::vector<std::string>& AChaves, TDestinoImagensC& ADestino)>
      OnCarregarLote;
  std::function<void(TCacheImagensC* ASender, const std::string& AChave, int ALado, TDestinoImagensC& ADestino)>
      OnCarregarImagem;
  std::function<void(TCacheImagensC* ASender)> OnImagensChegaram;

  // ---- Queries and requests ----------------------------------------------------------------
  // The best thumbnail of the key for that side (exact, else the largest stored), touched as
  // recently used; with PedirAoConsultar a missing or smaller one is queued for loading.
  TMiniaturaC ImagemDe(const std::string& AChave, int ALado);
  // Makes sure the keys get loaded at that side: now, as one batch, or through the timed
  // queue with CarregarEmPedacos. True when at least one arrived now.
  bool Garantir(const std::vector<std::string>& AChaves, int ALado);
  void Invalidar(const std::string& AChave);
  void LimparTudo();
  void LimparNegativas() { FNegativas.clear(); }
  bool EmCache(const std::string& AChave, int ALado) const;
  bool ENegativa(const std::string& AChave) const;
  int Quantidade() const { return int(FImagens.size()); }
  int FilaPendente() const { return int(FFila.size()); }
  // Failure marks held, expired or not (they are pruned only past kLimiteNegativas).
  int QuantidadeNegativas() const { return int(FNegativas.size()); }

  // ---- Subscribers -------------------------------------------------------------------------------
  // Told after the timed queue stored thumbnails. One subscription per owner: a new one
  // replaces the owner's earlier one.
  void Assinar(const void* ADono, std::function<void()> AAviso);
  void Desassinar(const void* ADono);

private:
  friend class TDestinoImagensC;
  struct TEntrada {
    TMiniaturaC Imagem;
    std::list<std::string>::iterator NaOrdem;
  };
  struct TAssinanteImagensC {
    const void* Dono;
    std::function<void()> Aviso;
  };

  bool TemCarregador() const { return OnCarregarLote || OnCarregarImagem; }
  // The entry for the key at exactly that side, or the largest one of the key; end() if none.
  std::map<std::string, TEntrada>::iterator MelhorEntrada(const std::string& AChave, int ALado, int* ALadoAchado);
  bool Adequada(const std::string& AChave, int ALado);
  void Tocar(TEntrada& AE);
  void Soltar(std::map<std::string, TEntrada>::iterator AIt);
  void Despejar();
  void Guardar(const std::string& AChave, int ALado, const std::uint8_t* ADados, std::size_t ABytes);
  bool FalhouHaPouco(const std::string& AChave) const;
  bool NaFila(const std::string& AChave, int ALado) const;
  void Enfileirar(const std::string& AChave, int ALado);
  bool CarregarLote(const std::vector<std::string>& AChaves, int ALado);
  void TiqueDaFila();
  void NotificarAssinantes();

  // Entry keys (key, U+0000, side in decimal) in order: the sizes of one key are neighbours.
  std::map<std::string, TEntrada> FImagens;
  std::list<std::string> FOrdem;  // least recently used first
  std::unordered_map<std::string, std::int64_t> FNegativas;
  std::set<std::string> FAtendidas;
  bool FEmLote = false;
  int FCapacidade = 200;
  int FTamanhoMaximoKB = 1024;
  int FItensPorLote = 24;
  bool FCarregarEmPedacos = false;
  int FItensPorPedaco = 4;
  int FIntervaloPedacoMs = 15;
  bool FPedirAoConsultar = false;
  std::list<TPedidoImagemC> FFila;
  TTemporizador* FTimer = nullptr;
  std::vector<TAssinanteImagensC> FAssinantes;
};

// The entry key of a key at a side.
std::string ChaveDeEntrada(const std::string& AChave, int ALado);

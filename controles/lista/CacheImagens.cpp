// Vardeon.Controles.CacheImagens: the thumbnail cache.
#include "controles/lista/CacheImagens.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "controles/animacao/Relogio.h"
#include "controles/base/CensoMensagens.h"
#include "controles/base/Propriedade.h"
#include "plataforma/AoSair.h"

// The NUL keeps one key's entries apart from a longer key's: key "ab" with side 64 makes "ab",
// NUL, "64", and the prefix "a" plus NUL never matches it.
std::string ChaveDeEntrada(const std::string& AChave, int ALado) {
  std::string e = AChave;
  e.push_back('\0');
  e += std::to_string(ALado);
  return e;
}

namespace {

// The side written after the U+0000 of an entry key; 0 when unreadable.
int LadoDaEntrada(const std::string& AEntrada, std::size_t AInicio) {
  // The digits must run to the end of the string; anything else yields 0, which MelhorEntrada
  // never picks because it needs a side above 0.
  int lado = 0;
  const char* fim = AEntrada.data() + AEntrada.size();
  auto [p, erro] = std::from_chars(AEntrada.data() + AInicio, fim, lado);
  return erro == std::errc() && p == fim ? lado : 0;
}

}  // namespace

// ============================================================================================
// Destination
// ============================================================================================
void TDestinoImagensC::Definir(const std::string& AChave, const TBytes& ABytes) {
  FCache.Guardar(AChave, FLado, ABytes.data(), ABytes.size());
}

void TDestinoImagensC::Definir(const std::string& AChave, std::istream& AFonte) {
  // A source beyond the size limit is refused without reading it whole.
  const int kb = FCache.TamanhoMaximoKB();
  // A limit of 0 means no size limit.
  const std::size_t limite = kb > 0 ? std::size_t(kb) * 1024 : 0;
  TBytes bytes;
  char bloco[64 * 1024];
  while (AFonte) {
    AFonte.read(bloco, sizeof bloco);
    bytes.insert(bytes.end(), bloco, bloco + AFonte.gcount());
    // The read stops as soon as the total passes the limit, and nothing is stored for the key.
    if (limite && bytes.size() > limite) return;
  }
  FCache.Guardar(AChave, FLado, bytes.data(), bytes.size());
}

// ============================================================================================
// Life
// ============================================================================================
TCacheImagensC::TCacheImagensC(TComponente* ADono) : TComponente(ADono) {
  // The timer belongs to the cache and stays off until requests are queued.
  FTimer = TComponente::Criar<TTemporizador>(this);
  FTimer->SetEnabled(false);
  FTimer->SetInterval(std::uint32_t(FIntervaloPedacoMs));
  FTimer->SetOnTimer([this](TTemporizador*) { TiqueDaFila(); });
}

TCacheImagensC::~TCacheImagensC() {
  FTimer->SetEnabled(false);
  FFila.clear();
  FAssinantes.clear();
  FImagens.clear();
  FOrdem.clear();
  Destruindo_();
}

void TCacheImagensC::SetCapacidade(int AV) {
  // Only positive capacities are accepted; a change evicts down to the new size.
  if (AV > 0 && AlterarPropriedade(FCapacidade, AV)) Despejar();
}

void TCacheImagensC::SetIntervaloPedacoMs(int AV) {
  // Held to at least 1 ms.
  FIntervaloPedacoMs = std::max(1, AV);
  FTimer->SetInterval(std::uint32_t(FIntervaloPedacoMs));
}

// ============================================================================================
// Entries
// ============================================================================================
std::map<std::string, TCacheImagensC::TEntrada>::iterator TCacheImagensC::MelhorEntrada(const std::string& AChave,
                                                                                        int ALado, int* ALadoAchado) {
  // The exact side is tried first. Otherwise the largest side stored for the key wins, larger or
  // smaller than asked: with 32 and 128 stored and 64 asked, 128 comes back.
  if (auto it = FImagens.find(ChaveDeEntrada(AChave, ALado)); it != FImagens.end()) {
    if (ALadoAchado) *ALadoAchado = ALado;
    return it;
  }
  std::string prefixo = AChave;
  prefixo.push_back('\0');
  auto melhor = FImagens.end();
  int maior = 0;
  for (auto it = FImagens.lower_bound(prefixo); it != FImagens.end() && it->first.starts_with(prefixo); ++it) {
    const int l = LadoDaEntrada(it->first, prefixo.size());
    // Strictly greater, so among equal sides the first in key order stays.
    if (l > maior) maior = l, melhor = it;
  }
  if (ALadoAchado) *ALadoAchado = maior;
  return melhor;
}

bool TCacheImagensC::Adequada(const std::string& AChave, int ALado) {
  int achado = 0;
  // Adequate means the best side found is at least the one asked.
  return MelhorEntrada(AChave, ALado, &achado) != FImagens.end() && achado >= ALado;
}

// FOrdem runs from least to most recently used; a touch moves the entry to the back.
void TCacheImagensC::Tocar(TEntrada& AE) { FOrdem.splice(FOrdem.end(), FOrdem, AE.NaOrdem); }

// The list node and the map entry are removed together, keeping FOrdem and FImagens the same size.
void TCacheImagensC::Soltar(std::map<std::string, TEntrada>::iterator AIt) {
  FOrdem.erase(AIt->second.NaOrdem);
  FImagens.erase(AIt);
}

void TCacheImagensC::Despejar() {
  while (FCapacidade > 0 && FOrdem.size() > std::size_t(FCapacidade)) Soltar(FImagens.find(FOrdem.front()));
}

bool TCacheImagensC::EmCache(const std::string& AChave, int ALado) const {
  return FImagens.count(ChaveDeEntrada(AChave, ALado)) > 0;
}

bool TCacheImagensC::FalhouHaPouco(const std::string& AChave) const {
  auto it = FNegativas.find(AChave);
  // A failure blocks new requests for kValidadeNegativaMs after it was recorded.
  return it != FNegativas.end() && AgoraMs() - it->second < kValidadeNegativaMs;
}

bool TCacheImagensC::ENegativa(const std::string& AChave) const { return FalhouHaPouco(AChave); }

void TCacheImagensC::Guardar(const std::string& AChave, int ALado, const std::uint8_t* ADados, std::size_t ABytes) {
  if (AChave.empty() || ALado <= 0 || !ADados || ABytes == 0) return;
  if (FTamanhoMaximoKB > 0 && ABytes > std::size_t(FTamanhoMaximoKB) * 1024) return;
  // Decoded straight at the thumbnail's size: a full-size decode would cost many times more
  // than the thumbnail is worth.
  auto miniatura = motor::DecodificarMiniatura(ADados, ABytes, ALado);
  // A failed decode stores nothing. The key only becomes a failure in CarregarLote, because it is
  // not in FAtendidas.
  if (!miniatura || miniatura->Vazio()) return;
  const std::string entrada = ChaveDeEntrada(AChave, ALado);
  // A same-side entry is replaced so FOrdem never holds a key twice.
  if (auto velha = FImagens.find(entrada); velha != FImagens.end()) Soltar(velha);
  FOrdem.push_back(entrada);
  FImagens.emplace(entrada,
                   TEntrada{std::make_shared<const motor::TPixels>(std::move(*miniatura)), std::prev(FOrdem.end())});
  FNegativas.erase(AChave);
  // FAtendidas tells CarregarLote which keys arrived during the batch.
  FAtendidas.insert(AChave);
  Despejar();
}

// Every side of the key is dropped along with its failure mark, so the next request loads it
// again.
void TCacheImagensC::Invalidar(const std::string& AChave) {
  std::string prefixo = AChave;
  prefixo.push_back('\0');
  auto it = FImagens.lower_bound(prefixo);
  while (it != FImagens.end() && it->first.starts_with(prefixo)) {
    FOrdem.erase(it->second.NaOrdem);
    it = FImagens.erase(it);
  }
  FNegativas.erase(AChave);
}

// Subscribers stay subscribed.
void TCacheImagensC::LimparTudo() {
  FFila.clear();
  FTimer->SetEnabled(false);
  FImagens.clear();
  FOrdem.clear();
  FNegativas.clear();
}

// ============================================================================================
// Requests
// ============================================================================================
TMiniaturaC TCacheImagensC::ImagemDe(const std::string& AChave, int ALado) {
  // A smaller image is returned when no adequate one exists, and the larger one is queued.
  if (AChave.empty() || ALado <= 0) return nullptr;
  int achado = 0;
  auto it = MelhorEntrada(AChave, ALado, &achado);
  TMiniaturaC r;
  if (it != FImagens.end()) {
    Tocar(it->second);
    r = it->second.Imagem;
  }
  // Queued when nothing was found or the best side is below the one asked.
  if (FPedirAoConsultar && (!r || achado < ALado)) Enfileirar(AChave, ALado);
  return r;
}

bool TCacheImagensC::NaFila(const std::string& AChave, int ALado) const {
  return std::any_of(FFila.begin(), FFila.end(),
                     [&](const TPedidoImagemC& AP) { return AP.Lado == ALado && AP.Chave == AChave; });
}

void TCacheImagensC::Enfileirar(const std::string& AChave, int ALado) {
  if (!TemCarregador() || AChave.empty() || AChave == "0" || ALado <= 0) return;
  if (FalhouHaPouco(AChave) || NaFila(AChave, ALado)) return;
  // No new request is queued once cached plus queued entries reach the capacity.
  if (FCapacidade > 0 && FImagens.size() + FFila.size() >= std::size_t(FCapacidade)) return;
  FFila.push_back({AChave, ALado});
  FTimer->SetEnabled(true);
}

bool TCacheImagensC::Garantir(const std::vector<std::string>& AChaves, int ALado) {
  if (!TemCarregador() || FEmLote || ALado <= 0) return false;
  // In chunk mode there is no per-call limit; otherwise at most FItensPorLote keys are loaded.
  std::size_t limite = FCarregarEmPedacos ? SIZE_MAX : std::size_t(std::max(0, FItensPorLote));
  if (FCapacidade > 0) {
    int adequadas = 0;
    for (const std::string& k : AChaves) adequadas += !k.empty() && Adequada(k, ALado);
    // Room is the capacity minus keys already adequate. With capacity 50 and 45 adequate, at most
    // 5 are fetched; with no room, nothing is.
    const int livre = FCapacidade - adequadas;
    if (livre <= 0) return false;
    limite = std::min(limite, std::size_t(livre));
  }
  std::vector<std::string> queridas;
  for (const std::string& k : AChaves) {
    if (queridas.size() >= limite) break;
    // "0" stands for "no picture" in the catalogues: it is never asked for.
    if (k.empty() || k == "0" || Adequada(k, ALado) || FalhouHaPouco(k)) continue;
    if (std::find(queridas.begin(), queridas.end(), k) == queridas.end()) queridas.push_back(k);
  }
  if (queridas.empty()) return false;
  // True only from a batch loaded here that delivered at least one image; the queued path always
  // returns false.
  if (!FCarregarEmPedacos) return CarregarLote(queridas, ALado);
  for (const std::string& k : queridas)
    if (!NaFila(k, ALado)) FFila.push_back({k, ALado});
  FTimer->SetEnabled(true);
  return false;
}

bool TCacheImagensC::CarregarLote(const std::vector<std::string>& AChaves, int ALado) {
  // FAtendidas is emptied both at the start and on every exit, so it only ever holds this batch's
  // keys.
  FAtendidas.clear();
  const TAoSair esquecer([this] { FAtendidas.clear(); });
  TDestinoImagensC destino(*this, ALado);
  {
    // FEmLote makes Garantir refuse and queue ticks wait while the loader runs.
    FEmLote = true;
    const TAoSair fimDoLote([this] { FEmLote = false; });
    // The batch callback is preferred; otherwise each key goes through the single-image callback.
    if (OnCarregarLote)
      OnCarregarLote(this, AChaves, destino);
    else
      for (const std::string& k : AChaves) OnCarregarImagem(this, k, ALado, destino);
  }
  bool chegou = false;
  const std::int64_t agora = AgoraMs();
  for (const std::string& k : AChaves) {
    // A key counts as arrived if it was stored during the batch or an entry for this side exists.
    // Anything else is stamped as a failure at this time.
    if (FAtendidas.count(k) || EmCache(k, ALado))
      chegou = true;
    else
      FNegativas[k] = agora;
  }
  // Expired failures are pruned only once the map passes kLimiteNegativas.
  if (FNegativas.size() > kLimiteNegativas)
    std::erase_if(FNegativas, [&](const auto& AN) { return agora - AN.second >= kValidadeNegativaMs; });
  return chegou;
}

void TCacheImagensC::TiqueDaFila() {
  if (Destruindo()) return;
  if (FFila.empty()) {
    FTimer->SetEnabled(false);
    return;
  }
  // The timer stays on, so the queue is tried again on the next tick.
  if (FEmLote) return;
  if (!TemCarregador()) {
    FFila.clear();
    FTimer->SetEnabled(false);
    return;
  }
  // The chunk takes up to FItensPorPedaco requests of the front request's side, leaving others in
  // place. With (a,64), (b,32), (c,64) and 2 per chunk, a and c load and b waits.
  const int lado = FFila.front().Lado;
  std::vector<std::string> chaves;
  for (auto it = FFila.begin(); it != FFila.end() && int(chaves.size()) < FItensPorPedaco;) {
    if (it->Lado != lado) {
      ++it;
      continue;
    }
    chaves.push_back(it->Chave);
    it = FFila.erase(it);
  }
  if (FFila.empty()) FTimer->SetEnabled(false);
  CarregarLote(chaves, lado);
  // Subscribers are told after every chunk, even when nothing arrived.
  NotificarAssinantes();
  // Checked again because a subscriber may have queued more work, which turns the timer back on.
  if (FFila.empty()) FTimer->SetEnabled(false);
}

// ============================================================================================
// Subscribers
// ============================================================================================
void TCacheImagensC::Assinar(const void* ADono, std::function<void()> AAviso) {
  // Each owner has at most one subscription; subscribing again replaces the old callback.
  Desassinar(ADono);
  FAssinantes.push_back({ADono, std::move(AAviso)});
}

void TCacheImagensC::Desassinar(const void* ADono) {
  std::erase_if(FAssinantes, [ADono](const TAssinanteImagensC& AA) { return AA.Dono == ADono; });
}

void TCacheImagensC::NotificarAssinantes() {
  if (TCensoMensagensC::Ativo()) TCensoMensagensC::Marcar("TCacheImagensC.NotificarAssinantes");
  // On a copy: a subscriber may unsubscribe (or subscribe others) while being told.
  const std::vector<TAssinanteImagensC> copia = FAssinantes;
  for (const TAssinanteImagensC& a : copia) {
    // One that left meanwhile (a list destroyed by an earlier subscriber) is not called.
    const bool ainda = std::any_of(FAssinantes.begin(), FAssinantes.end(),
                                   [&](const TAssinanteImagensC& AB) { return AB.Dono == a.Dono; });
    if (ainda && a.Aviso) a.Aviso();
  }
  // The event fires after the subscribers.
  if (OnImagensChegaram) OnImagensChegaram(this);
}

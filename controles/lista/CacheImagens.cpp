// Vardeon.Controles.CacheImagens: the thumbnail cache.
#include "controles/lista/CacheImagens.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "controles/animacao/Relogio.h"
#include "controles/base/CensoMensagens.h"
#include "controles/base/Propriedade.h"
#include "plataforma/AoSair.h"

std::string ChaveDeEntrada(const std::string& chave, int lado) {
  std::string e = chave;
  e.push_back('\0');
  e += std::to_string(lado);
  return e;
}

namespace {

// The side written after the U+0000 of an entry key; 0 when unreadable.
int LadoDaEntrada(const std::string& entrada, std::size_t inicio) {
  int lado = 0;
  const char* fim = entrada.data() + entrada.size();
  auto [p, erro] = std::from_chars(entrada.data() + inicio, fim, lado);
  return erro == std::errc() && p == fim ? lado : 0;
}

}  // namespace

// ============================================================================================
// Destination
// ============================================================================================
void TDestinoImagensC::Definir(const std::string& chave, const TBytes& bytes) {
  FCache.Guardar(chave, FLado, bytes.data(), bytes.size());
}

void TDestinoImagensC::Definir(const std::string& chave, std::istream& fonte) {
  // A source beyond the size limit is refused without reading it whole.
  const int kb = FCache.TamanhoMaximoKB();
  const std::size_t limite = kb > 0 ? std::size_t(kb) * 1024 : 0;
  TBytes bytes;
  char bloco[64 * 1024];
  while (fonte) {
    fonte.read(bloco, sizeof bloco);
    bytes.insert(bytes.end(), bloco, bloco + fonte.gcount());
    if (limite && bytes.size() > limite) return;
  }
  FCache.Guardar(chave, FLado, bytes.data(), bytes.size());
}

// ============================================================================================
// Life
// ============================================================================================
TCacheImagensC::TCacheImagensC(TComponente* dono) : TComponente(dono) {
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

void TCacheImagensC::SetCapacidade(int v) {
  if (v > 0 && AlterarPropriedade(FCapacidade, v)) Despejar();
}

void TCacheImagensC::SetIntervaloPedacoMs(int v) {
  FIntervaloPedacoMs = std::max(1, v);
  FTimer->SetInterval(std::uint32_t(FIntervaloPedacoMs));
}

// ============================================================================================
// Entries
// ============================================================================================
std::map<std::string, TCacheImagensC::TEntrada>::iterator TCacheImagensC::MelhorEntrada(const std::string& chave,
                                                                                        int lado, int* ladoAchado) {
  if (auto it = FImagens.find(ChaveDeEntrada(chave, lado)); it != FImagens.end()) {
    if (ladoAchado) *ladoAchado = lado;
    return it;
  }
  std::string prefixo = chave;
  prefixo.push_back('\0');
  auto melhor = FImagens.end();
  int maior = 0;
  for (auto it = FImagens.lower_bound(prefixo); it != FImagens.end() && it->first.starts_with(prefixo); ++it) {
    const int l = LadoDaEntrada(it->first, prefixo.size());
    if (l > maior) maior = l, melhor = it;
  }
  if (ladoAchado) *ladoAchado = maior;
  return melhor;
}

bool TCacheImagensC::Adequada(const std::string& chave, int lado) {
  int achado = 0;
  return MelhorEntrada(chave, lado, &achado) != FImagens.end() && achado >= lado;
}

void TCacheImagensC::Tocar(TEntrada& e) { FOrdem.splice(FOrdem.end(), FOrdem, e.NaOrdem); }

void TCacheImagensC::Soltar(std::map<std::string, TEntrada>::iterator it) {
  FOrdem.erase(it->second.NaOrdem);
  FImagens.erase(it);
}

void TCacheImagensC::Despejar() {
  while (FCapacidade > 0 && FOrdem.size() > std::size_t(FCapacidade)) Soltar(FImagens.find(FOrdem.front()));
}

bool TCacheImagensC::EmCache(const std::string& chave, int lado) const {
  return FImagens.count(ChaveDeEntrada(chave, lado)) > 0;
}

bool TCacheImagensC::FalhouHaPouco(const std::string& chave) const {
  auto it = FNegativas.find(chave);
  return it != FNegativas.end() && AgoraMs() - it->second < kValidadeNegativaMs;
}

bool TCacheImagensC::ENegativa(const std::string& chave) const { return FalhouHaPouco(chave); }

void TCacheImagensC::Guardar(const std::string& chave, int lado, const std::uint8_t* dados, std::size_t bytes) {
  if (chave.empty() || lado <= 0 || !dados || bytes == 0) return;
  if (FTamanhoMaximoKB > 0 && bytes > std::size_t(FTamanhoMaximoKB) * 1024) return;
  // Decoded straight at the thumbnail's size: a full-size decode would cost many times more
  // than the thumbnail is worth.
  auto miniatura = motor::DecodificarMiniatura(dados, bytes, lado);
  if (!miniatura || miniatura->Vazio()) return;
  const std::string entrada = ChaveDeEntrada(chave, lado);
  if (auto velha = FImagens.find(entrada); velha != FImagens.end()) Soltar(velha);
  FOrdem.push_back(entrada);
  FImagens.emplace(entrada,
                   TEntrada{std::make_shared<const motor::TPixels>(std::move(*miniatura)), std::prev(FOrdem.end())});
  FNegativas.erase(chave);
  FAtendidas.insert(chave);
  Despejar();
}

void TCacheImagensC::Invalidar(const std::string& chave) {
  std::string prefixo = chave;
  prefixo.push_back('\0');
  auto it = FImagens.lower_bound(prefixo);
  while (it != FImagens.end() && it->first.starts_with(prefixo)) {
    FOrdem.erase(it->second.NaOrdem);
    it = FImagens.erase(it);
  }
  FNegativas.erase(chave);
}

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
TMiniaturaC TCacheImagensC::ImagemDe(const std::string& chave, int lado) {
  if (chave.empty() || lado <= 0) return nullptr;
  int achado = 0;
  auto it = MelhorEntrada(chave, lado, &achado);
  TMiniaturaC r;
  if (it != FImagens.end()) {
    Tocar(it->second);
    r = it->second.Imagem;
  }
  if (FPedirAoConsultar && (!r || achado < lado)) Enfileirar(chave, lado);
  return r;
}

bool TCacheImagensC::NaFila(const std::string& chave, int lado) const {
  return std::any_of(FFila.begin(), FFila.end(),
                     [&](const TPedidoImagemC& p) { return p.Lado == lado && p.Chave == chave; });
}

void TCacheImagensC::Enfileirar(const std::string& chave, int lado) {
  if (!TemCarregador() || chave.empty() || chave == "0" || lado <= 0) return;
  if (FalhouHaPouco(chave) || NaFila(chave, lado)) return;
  if (FCapacidade > 0 && FImagens.size() + FFila.size() >= std::size_t(FCapacidade)) return;
  FFila.push_back({chave, lado});
  FTimer->SetEnabled(true);
}

bool TCacheImagensC::Garantir(const std::vector<std::string>& chaves, int lado) {
  if (!TemCarregador() || FEmLote || lado <= 0) return false;
  std::size_t limite = FCarregarEmPedacos ? SIZE_MAX : std::size_t(std::max(0, FItensPorLote));
  if (FCapacidade > 0) {
    int adequadas = 0;
    for (const std::string& k : chaves) adequadas += !k.empty() && Adequada(k, lado);
    const int livre = FCapacidade - adequadas;
    if (livre <= 0) return false;
    limite = std::min(limite, std::size_t(livre));
  }
  std::vector<std::string> queridas;
  for (const std::string& k : chaves) {
    if (queridas.size() >= limite) break;
    // "0" stands for "no picture" in the catalogues: it is never asked for.
    if (k.empty() || k == "0" || Adequada(k, lado) || FalhouHaPouco(k)) continue;
    if (std::find(queridas.begin(), queridas.end(), k) == queridas.end()) queridas.push_back(k);
  }
  if (queridas.empty()) return false;
  if (!FCarregarEmPedacos) return CarregarLote(queridas, lado);
  for (const std::string& k : queridas)
    if (!NaFila(k, lado)) FFila.push_back({k, lado});
  FTimer->SetEnabled(true);
  return false;
}

bool TCacheImagensC::CarregarLote(const std::vector<std::string>& chaves, int lado) {
  FAtendidas.clear();
  const TAoSair esquecer([this] { FAtendidas.clear(); });
  TDestinoImagensC destino(*this, lado);
  {
    FEmLote = true;
    const TAoSair fimDoLote([this] { FEmLote = false; });
    if (OnCarregarLote)
      OnCarregarLote(this, chaves, destino);
    else
      for (const std::string& k : chaves) OnCarregarImagem(this, k, lado, destino);
  }
  bool chegou = false;
  const std::int64_t agora = AgoraMs();
  for (const std::string& k : chaves) {
    if (FAtendidas.count(k) || EmCache(k, lado))
      chegou = true;
    else
      FNegativas[k] = agora;
  }
  if (FNegativas.size() > kLimiteNegativas)
    std::erase_if(FNegativas, [&](const auto& n) { return agora - n.second >= kValidadeNegativaMs; });
  return chegou;
}

void TCacheImagensC::TiqueDaFila() {
  if (Destruindo()) return;
  if (FFila.empty()) {
    FTimer->SetEnabled(false);
    return;
  }
  if (FEmLote) return;
  if (!TemCarregador()) {
    FFila.clear();
    FTimer->SetEnabled(false);
    return;
  }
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
  NotificarAssinantes();
  if (FFila.empty()) FTimer->SetEnabled(false);
}

// ============================================================================================
// Subscribers
// ============================================================================================
void TCacheImagensC::Assinar(const void* dono, std::function<void()> aviso) {
  Desassinar(dono);
  FAssinantes.push_back({dono, std::move(aviso)});
}

void TCacheImagensC::Desassinar(const void* dono) {
  std::erase_if(FAssinantes, [dono](const TAssinanteImagensC& a) { return a.Dono == dono; });
}

void TCacheImagensC::NotificarAssinantes() {
  if (TCensoMensagensC::Ativo()) TCensoMensagensC::Marcar("TCacheImagensC.NotificarAssinantes");
  // On a copy: a subscriber may unsubscribe (or subscribe others) while being told.
  const std::vector<TAssinanteImagensC> copia = FAssinantes;
  for (const TAssinanteImagensC& a : copia) {
    // One that left meanwhile (a list destroyed by an earlier subscriber) is not called.
    const bool ainda = std::any_of(FAssinantes.begin(), FAssinantes.end(),
                                   [&](const TAssinanteImagensC& b) { return b.Dono == a.Dono; });
    if (ainda && a.Aviso) a.Aviso();
  }
  if (OnImagensChegaram) OnImagensChegaram(this);
}

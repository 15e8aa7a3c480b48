// Vardeon.Icones.Lista: the PNG icon list.
#include "controles/desenho/ListaIcones.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "plataforma/Arquivos.h"
#include "plataforma/Texto.h"

// ============================================================================================
// Generated sizes
// ============================================================================================
namespace {

std::uint32_t Despremultiplicado(std::uint32_t p, std::uint32_t& r, std::uint32_t& g, std::uint32_t& b) {
  const std::uint32_t a = p >> 24;
  r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  if (a > 0 && a < 255) {
    r = std::min(255u, (r * 255 + a / 2) / a);
    g = std::min(255u, (g * 255 + a / 2) / a);
    b = std::min(255u, (b * 255 + a / 2) / a);
  }
  return a;
}

std::uint32_t Premultiplicado(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  if (a == 0) return 0;
  return (a << 24) | ((r * a + 127) / 255 << 16) | ((g * a + 127) / 255 << 8) | ((b * a + 127) / 255);
}

}  // namespace

motor::TPixels GerarTamanho(const motor::TPixels& origem, int lado) {
  if (origem.Vazio() || lado <= 0) return {};
  const double escala = std::min({1.0, double(lado) / origem.Largura, double(lado) / origem.Altura});
  const int w = std::max(1, int(std::lround(origem.Largura * escala)));
  const int h = std::max(1, int(std::lround(origem.Altura * escala)));
  auto cor = motor::EscalarPixels(origem, w, h);
  if (!cor) return {};
  motor::TPixels r;
  r.Largura = r.Altura = lado;
  r.Dados.assign(size_t(lado) * lado, 0);
  const int ox = (lado - w) / 2, oy = (lado - h) / 2;
  for (int y = 0; y < h; ++y) {
    const int sy = std::min(origem.Altura - 1, int((y + 0.5) * origem.Altura / h));
    for (int x = 0; x < w; ++x) {
      const int sx = std::min(origem.Largura - 1, int((x + 0.5) * origem.Largura / w));
      const std::uint32_t fonte = origem.Pixel(sx, sy);
      const std::uint32_t alfa = fonte >> 24;
      std::uint32_t cr, cg, cb;
      // Where the resampled colour has no coverage left, the source pixel's own colour stands in.
      if (!Despremultiplicado(cor->Pixel(x, y), cr, cg, cb)) Despremultiplicado(fonte, cr, cg, cb);
      r.Dados[size_t(oy + y) * lado + ox + x] = Premultiplicado(alfa, cr, cg, cb);
    }
  }
  return r;
}

// ============================================================================================
// Variations and items
// ============================================================================================
bool TVariacaoIconeC::CarregarDeArquivo(const std::filesystem::path& arquivo) {
  TPng img = TImagemPngC::DeArquivo(arquivo);
  if (!img) return false;
  FImagem = std::move(img);
  FLado = FImagem->Largura();
  return true;
}

std::string TVariacaoIconeC::TextoExibicao() const {
  const std::string lado = std::to_string(FLado) + "px";
  if (!FImagem) return lado + "  (vazio)";
  return lado + "  (" + std::to_string(FImagem->Largura()) + "x" + std::to_string(FImagem->Altura()) + ")";
}

void TItemIconeC::SetNome(const std::string& v) {
  if (v == FNome) return;
  FNome = v;
  FColecao->Mudou();
}

void TItemIconeC::SetImagem(TPng v) {
  if (v == FImagem) return;
  FImagem = std::move(v);
  FGeradas.clear();
  FColecao->Mudou();
}

int TItemIconeC::Indice() const { return FColecao->IndiceDe(this); }

const TImagemPngC* TItemIconeC::ImagemPara(int lado) const {
  if (!FImagem) return nullptr;
  if (lado <= 0 || lado == FImagem->Largura()) return FImagem.get();
  for (const TVariacaoIconeC& v : FVariacoes)
    if (v.Lado() == lado && v.Imagem()) return v.Imagem().get();
  if (auto it = FGeradas.find(lado); it != FGeradas.end()) return it->second.get();
  if (FImagem->Largura() < lado) return FImagem.get();
  motor::TPixels gerada = GerarTamanho(FImagem->Pixels(), lado);
  // Without the engine nothing can be generated: the picture itself is better than none.
  if (gerada.Vazio()) return FImagem.get();
  auto& lugar = FGeradas[lado];
  lugar = std::make_unique<const TImagemPngC>(std::move(gerada));
  return lugar.get();
}

void TItemIconeC::PreGerar(const std::vector<int>& lados) const {
  for (int lado : lados)
    if (lado > 0) ImagemPara(lado);
}

void TItemIconeC::GerarVariacoesExplicitas(const std::vector<int>& lados) {
  if (!FImagem) return;
  for (int lado : lados) {
    if (lado <= 0) continue;
    if (std::any_of(FVariacoes.begin(), FVariacoes.end(), [&](const TVariacaoIconeC& v) { return v.Lado() == lado; }))
      continue;
    TVariacaoIconeC v;
    v.SetLado(lado);
    v.SetImagem(TImagemPngC::DePixels(GerarTamanho(FImagem->Pixels(), lado)));
    FVariacoes.push_back(std::move(v));
  }
  FColecao->Mudou();
}

bool TItemIconeC::CarregarDeArquivo(const std::filesystem::path& arquivo) {
  TPng img = TImagemPngC::DeArquivo(arquivo);
  if (!img) return false;
  if (FNome.empty()) FNome = arquivo.stem().string();
  SetImagem(std::move(img));
  return true;
}

std::vector<int> TItemIconeC::LadosGerados() const {
  std::vector<int> r;
  for (const auto& [lado, img] : FGeradas) r.push_back(lado);
  return r;
}

std::string TItemIconeC::TextoExibicao() const {
  std::string s = FNome.empty() ? "Ícone " + std::to_string(Indice()) : FNome;
  if (!FImagem)
    s += "  (vazio)";
  else
    s += "  (" + std::to_string(FImagem->Largura()) + "x" + std::to_string(FImagem->Altura()) + ")";
  if (!FVariacoes.empty()) s += "  +" + std::to_string(FVariacoes.size());
  return s;
}

// ============================================================================================
// Collection
// ============================================================================================
TItemIconeC* TColecaoIconesC::Add() {
  FItens.push_back(std::make_unique<TItemIconeC>(this));
  Mudou();
  return FItens.back().get();
}

void TColecaoIconesC::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  FItens.erase(FItens.begin() + i);
  Mudou();
}

void TColecaoIconesC::Clear() {
  if (FItens.empty()) return;
  FItens.clear();
  Mudou();
}

int TColecaoIconesC::IndiceDe(const TItemIconeC* item) const {
  for (int i = 0; i < Count(); ++i)
    if (FItens[size_t(i)].get() == item) return i;
  return -1;
}

void TColecaoIconesC::EndUpdate() {
  if (FAtualizando == 0 || --FAtualizando > 0) return;
  if (std::exchange(FMudouDuranteAtualizacao, false)) FLista->Avisar();
}

void TColecaoIconesC::Mudou() {
  if (FAtualizando > 0)
    FMudouDuranteAtualizacao = true;
  else
    FLista->Avisar();
}

// ============================================================================================
// List
// ============================================================================================
namespace {

// A file-name mask with * and ?, compared without regard to case as the family's masks are.
bool CasaMascara(std::string_view nome, std::string_view mascara) {
  size_t n = 0, m = 0, estrela = std::string_view::npos, volta = 0;
  auto igual = [](char a, char b) { return TTexto::MinusculaAscii(a) == TTexto::MinusculaAscii(b); };
  while (n < nome.size()) {
    if (m < mascara.size() && (mascara[m] == '?' || igual(mascara[m], nome[n]))) {
      ++n, ++m;
    } else if (m < mascara.size() && mascara[m] == '*') {
      estrela = m++, volta = n;
    } else if (estrela != std::string_view::npos) {
      m = estrela + 1, n = ++volta;
    } else {
      return false;
    }
  }
  while (m < mascara.size() && mascara[m] == '*') ++m;
  return m == mascara.size();
}

std::vector<std::string> Partes(const std::string& texto) {
  std::vector<std::string> r;
  size_t inicio = 0;
  while (inicio <= texto.size()) {
    size_t fim = texto.find(';', inicio);
    if (fim == std::string::npos) fim = texto.size();
    std::string parte = TTexto::Aparar(std::string_view(texto).substr(inicio, fim - inicio));
    if (!parte.empty()) r.push_back(std::move(parte));
    inicio = fim + 1;
  }
  return r;
}

}  // namespace

TListaIconesC::TListaIconesC(TComponente* dono) : TComponente(dono) {}

TListaIconesC::~TListaIconesC() { Destruindo_(); }

std::vector<int> TListaIconesC::LadosPadrao() const {
  std::vector<int> lados;
  for (const std::string& parte : Partes(FTamanhosPadrao)) {
    char* fim = nullptr;
    const long v = std::strtol(parte.c_str(), &fim, 10);
    if (fim && *fim == '\0' && v > 0 && v < 100000) lados.push_back(int(v));
  }
  return lados;
}

int TListaIconesC::IndiceDe(const std::string& nome) const {
  for (int i = 0; i < Quantidade(); ++i)
    if (TTexto::IguaisSemCaixa(Item(i)->Nome(), nome)) return i;
  return -1;
}

const TImagemPngC* TListaIconesC::Imagem(int indice) const {
  const TItemIconeC* item = Item(indice);
  return item ? item->Imagem().get() : nullptr;
}

const TImagemPngC* TListaIconesC::ImagemPara(int indice, int lado) const {
  const TItemIconeC* item = Item(indice);
  return item ? item->ImagemPara(lado) : nullptr;
}

void TListaIconesC::NomesEm(std::vector<std::string>& lista) const {
  lista.clear();
  for (int i = 0; i < Quantidade(); ++i) lista.push_back(Item(i)->Nome());
}

void TListaIconesC::PreGerarTudo() const {
  const std::vector<int> lados = LadosPadrao();
  for (int i = 0; i < Quantidade(); ++i) Item(i)->PreGerar(lados);
}

int TListaIconesC::CarregarDaPasta(const std::filesystem::path& pasta, const std::string& mascaras) {
  const std::vector<std::string> lista = Partes(mascaras);
  auto entradas = TArquivos::ListarPasta(pasta);
  if (!entradas || lista.empty()) return 0;
  int adicionados = 0;
  FItens.BeginUpdate();
  for (const TEntradaDePasta& e : entradas.Valor()) {
    if (e.Pasta) continue;
    if (std::none_of(lista.begin(), lista.end(), [&](const std::string& m) { return CasaMascara(e.Nome, m); }))
      continue;
    TItemIconeC* item = FItens.Add();
    if (item->CarregarDeArquivo(pasta / e.Nome))
      ++adicionados;
    else
      FItens.Delete(FItens.Count() - 1);
  }
  FItens.EndUpdate();
  return adicionados;
}

void TListaIconesC::Assinar(TAssinanteIconesC* aviso) {
  if (!aviso || std::find(FAssinantes.begin(), FAssinantes.end(), aviso) != FAssinantes.end()) return;
  FAssinantes.push_back(aviso);
}

void TListaIconesC::Desassinar(TAssinanteIconesC* aviso) {
  FAssinantes.erase(std::remove(FAssinantes.begin(), FAssinantes.end(), aviso), FAssinantes.end());
}

void TListaIconesC::Avisar() {
  // A subscriber may leave while being told: walk a copy, skipping those gone meanwhile.
  const std::vector<TAssinanteIconesC*> copia = FAssinantes;
  for (auto it = copia.rbegin(); it != copia.rend(); ++it)
    if (std::find(FAssinantes.begin(), FAssinantes.end(), *it) != FAssinantes.end()) (*it)->ListaIconesMudou(this);
  if (OnAlterou) OnAlterou(this);
}

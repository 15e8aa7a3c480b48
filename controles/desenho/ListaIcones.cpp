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

// Undoes premultiplication and returns alpha: alpha 128 with stored red 64 gives (64 × 255 + 64) /
// 128 = 128. Alpha 0 and 255 leave the channels as stored; min caps any overshoot at 255.
std::uint32_t Despremultiplicado(std::uint32_t AP, std::uint32_t& AR, std::uint32_t& AG, std::uint32_t& AB) {
  const std::uint32_t a = AP >> 24;
  AR = (AP >> 16) & 0xFF, AG = (AP >> 8) & 0xFF, AB = AP & 0xFF;
  if (a > 0 && a < 255) {
    AR = std::min(255u, (AR * 255 + a / 2) / a);
    AG = std::min(255u, (AG * 255 + a / 2) / a);
    AB = std::min(255u, (AB * 255 + a / 2) / a);
  }
  return a;
}

// Rounds to nearest; zero alpha yields an all-zero pixel.
std::uint32_t Premultiplicado(std::uint32_t AA, std::uint32_t AR, std::uint32_t AG, std::uint32_t AB) {
  if (AA == 0) return 0;
  return (AA << 24) | ((AR * AA + 127) / 255 << 16) | ((AG * AA + 127) / 255 << 8) | ((AB * AA + 127) / 255);
}

}  // namespace

motor::TPixels GerarTamanho(const motor::TPixels& AOrigem, int ALado) {
  if (AOrigem.Vazio() || ALado <= 0) return {};
  // The factor never exceeds 1, so a small source is only centred, never enlarged; a 48 × 32
  // source for side 16 gives min(1, 1/3, 1/2) = 1/3, hence 16 × 11.
  const double escala = std::min({1.0, double(ALado) / AOrigem.Largura, double(ALado) / AOrigem.Altura});
  const int w = std::max(1, int(std::lround(AOrigem.Largura * escala)));
  const int h = std::max(1, int(std::lround(AOrigem.Altura * escala)));
  auto cor = motor::EscalarPixels(AOrigem, w, h);
  if (!cor) return {};
  motor::TPixels r;
  r.Largura = r.Altura = ALado;
  r.Dados.assign(size_t(ALado) * ALado, 0);
  const int ox = (ALado - w) / 2, oy = (ALado - h) / 2;
  for (int y = 0; y < h; ++y) {
    // Nearest source row for the centre of output row y, clamped to the last row.
    const int sy = std::min(AOrigem.Altura - 1, int((y + 0.5) * AOrigem.Altura / h));
    for (int x = 0; x < w; ++x) {
      const int sx = std::min(AOrigem.Largura - 1, int((x + 0.5) * AOrigem.Largura / w));
      const std::uint32_t fonte = AOrigem.Pixel(sx, sy);
      const std::uint32_t alfa = fonte >> 24;
      std::uint32_t cr, cg, cb;
      // Where the resampled colour has no coverage left, the source pixel's own colour stands in.
      if (!Despremultiplicado(cor->Pixel(x, y), cr, cg, cb)) Despremultiplicado(fonte, cr, cg, cb);
      // Alpha from the source sample and colour from the engine's resampling are joined and
      // premultiplied again.
      r.Dados[size_t(oy + y) * ALado + ox + x] = Premultiplicado(alfa, cr, cg, cb);
    }
  }
  return r;
}

// ============================================================================================
// Variations and items
// ============================================================================================
bool TVariacaoIconeC::CarregarDeArquivo(const std::filesystem::path& AArquivo) {
  TPng img = TImagemPngC::DeArquivo(AArquivo);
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

void TItemIconeC::SetNome(const std::string& AV) {
  // An equal name changes nothing and sends no notification.
  if (AV == FNome) return;
  FNome = AV;
  FColecao->Mudou();
}

void TItemIconeC::SetImagem(TPng AV) {
  // Pointer comparison: the same shared picture again is a no-op. The generated copies came from
  // the old picture, so they are dropped, and raw pointers ImagemPara returned from them die here.
  if (AV == FImagem) return;
  FImagem = std::move(AV);
  FGeradas.clear();
  FColecao->Mudou();
}

int TItemIconeC::Indice() const { return FColecao->IndiceDe(this); }

const TImagemPngC* TItemIconeC::ImagemPara(int ALado) const {
  if (!FImagem) return nullptr;
  if (ALado <= 0 || ALado == FImagem->Largura()) return FImagem.get();
  // Width is the only dimension compared; a variation without a picture is passed over.
  for (const TVariacaoIconeC& v : FVariacoes)
    if (v.Lado() == ALado && v.Imagem()) return v.Imagem().get();
  if (auto it = FGeradas.find(ALado); it != FGeradas.end()) return it->second.get();
  // A side wider than the picture returns the picture itself, so nothing is enlarged or cached for
  // it.
  if (FImagem->Largura() < ALado) return FImagem.get();
  motor::TPixels gerada = GerarTamanho(FImagem->Pixels(), ALado);
  // Without the engine nothing can be generated: the picture itself is better than none.
  if (gerada.Vazio()) return FImagem.get();
  // Map nodes do not move, so the returned pointer survives later insertions of other sides.
  auto& lugar = FGeradas[ALado];
  lugar = std::make_unique<const TImagemPngC>(std::move(gerada));
  return lugar.get();
}

void TItemIconeC::PreGerar(const std::vector<int>& ALados) const {
  for (int lado : ALados)
    if (lado > 0) ImagemPara(lado);
}

void TItemIconeC::GerarVariacoesExplicitas(const std::vector<int>& ALados) {
  if (!FImagem) return;
  for (int lado : ALados) {
    if (lado <= 0) continue;
    // A side already present is skipped even if its variation holds no picture.
    if (std::any_of(FVariacoes.begin(), FVariacoes.end(), [&](const TVariacaoIconeC& AV) { return AV.Lado() == lado; }))
      continue;
    TVariacaoIconeC v;
    v.SetLado(lado);
    // A failed generation gives null from DePixels, so the variation can end up without a picture.
    v.SetImagem(TImagemPngC::DePixels(GerarTamanho(FImagem->Pixels(), lado)));
    FVariacoes.push_back(std::move(v));
  }
  // One notification per call, sent even when every side was skipped.
  FColecao->Mudou();
}

bool TItemIconeC::CarregarDeArquivo(const std::filesystem::path& AArquivo) {
  TPng img = TImagemPngC::DeArquivo(AArquivo);
  if (!img) return false;
  // The file name without extension is used only when no name was set; it is assigned directly so
  // SetImagem sends the single notification.
  if (FNome.empty()) FNome = AArquivo.stem().string();
  SetImagem(std::move(img));
  return true;
}

std::vector<int> TItemIconeC::LadosGerados() const {
  std::vector<int> r;
  for (const auto& [lado, img] : FGeradas) r.push_back(lado);
  return r;
}

std::string TItemIconeC::TextoExibicao() const {
  // An unnamed item shows its current position, which shifts when earlier items are deleted.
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

void TColecaoIconesC::Delete(int AI) {
  // Out-of-range indexes are ignored without notifying; erasing destroys the item.
  if (AI < 0 || AI >= Count()) return;
  FItens.erase(FItens.begin() + AI);
  Mudou();
}

void TColecaoIconesC::Clear() {
  if (FItens.empty()) return;
  FItens.clear();
  Mudou();
}

int TColecaoIconesC::IndiceDe(const TItemIconeC* AItem) const {
  for (int i = 0; i < Count(); ++i)
    if (FItens[size_t(i)].get() == AItem) return i;
  return -1;
}

void TColecaoIconesC::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored; only the outermost one can notify.
  if (FAtualizando == 0 || --FAtualizando > 0) return;
  // exchange resets the flag, so changes during the block produce exactly one notification, and
  // none when nothing changed.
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
bool CasaMascara(std::string_view ANome, std::string_view AMascara) {
  // estrela is the position of the last '*' seen and volta the name position it currently stands
  // for; on a mismatch the star swallows one more character and matching resumes right after it.
  size_t n = 0, m = 0, estrela = std::string_view::npos, volta = 0;
  auto igual = [](char AA, char AB) { return TTexto::MinusculaAscii(AA) == TTexto::MinusculaAscii(AB); };
  // E.g. 'Icone.PNG' against '*.png': the star grows one character per mismatch until '.' lines
  // up, then P, N and G match case-insensitively.
  while (n < ANome.size()) {
    if (m < AMascara.size() && (AMascara[m] == '?' || igual(AMascara[m], ANome[n]))) {
      ++n, ++m;
    } else if (m < AMascara.size() && AMascara[m] == '*') {
      estrela = m++, volta = n;
    } else if (estrela != std::string_view::npos) {
      m = estrela + 1, n = ++volta;
    } else {
      return false;
    }
  }
  while (m < AMascara.size() && AMascara[m] == '*') ++m;
  return m == AMascara.size();
}

// Splits on ';', trims each part and drops empty ones: ' 16; ;24 ' gives {"16", "24"}.
std::vector<std::string> Partes(const std::string& ATexto) {
  std::vector<std::string> r;
  size_t inicio = 0;
  // The <= takes the text after the last ';', or all of it when there is none, as the final part.
  while (inicio <= ATexto.size()) {
    size_t fim = ATexto.find(';', inicio);
    if (fim == std::string::npos) fim = ATexto.size();
    std::string parte = TTexto::Aparar(std::string_view(ATexto).substr(inicio, fim - inicio));
    if (!parte.empty()) r.push_back(std::move(parte));
    inicio = fim + 1;
  }
  return r;
}

}  // namespace

TListaIconesC::TListaIconesC(TComponente* ADono) : TComponente(ADono) {}

TListaIconesC::~TListaIconesC() { Destruindo_(); }

std::vector<int> TListaIconesC::LadosPadrao() const {
  std::vector<int> lados;
  for (const std::string& parte : Partes(FTamanhosPadrao)) {
    char* fim = nullptr;
    const long v = std::strtol(parte.c_str(), &fim, 10);
    // The whole part must be a number from 1 to 99999: '16;abc;0;24px;32' yields {16, 32}.
    if (fim && *fim == '\0' && v > 0 && v < 100000) lados.push_back(int(v));
  }
  return lados;
}

int TListaIconesC::IndiceDe(const std::string& ANome) const {
  for (int i = 0; i < Quantidade(); ++i)
    if (TTexto::IguaisSemCaixa(Item(i)->Nome(), ANome)) return i;
  return -1;
}

const TImagemPngC* TListaIconesC::Imagem(int AIndice) const {
  const TItemIconeC* item = Item(AIndice);
  return item ? item->Imagem().get() : nullptr;
}

const TImagemPngC* TListaIconesC::ImagemPara(int AIndice, int ALado) const {
  const TItemIconeC* item = Item(AIndice);
  return item ? item->ImagemPara(ALado) : nullptr;
}

void TListaIconesC::NomesEm(std::vector<std::string>& ALista) const {
  ALista.clear();
  for (int i = 0; i < Quantidade(); ++i) ALista.push_back(Item(i)->Nome());
}

void TListaIconesC::PreGerarTudo() const {
  const std::vector<int> lados = LadosPadrao();
  for (int i = 0; i < Quantidade(); ++i) Item(i)->PreGerar(lados);
}

int TListaIconesC::CarregarDaPasta(const std::filesystem::path& APasta, const std::string& AMascaras) {
  const std::vector<std::string> lista = Partes(AMascaras);
  auto entradas = TArquivos::ListarPasta(APasta);
  // A failed listing or a mask text with no parts loads nothing and sends no notification.
  if (!entradas || lista.empty()) return 0;
  int adicionados = 0;
  // The update block turns all the adds and deletes into one notification at EndUpdate; since Add
  // and Delete both mark a change, matches that all fail to load still notify once.
  FItens.BeginUpdate();
  for (const TEntradaDePasta& e : entradas.Valor()) {
    // Subfolders are skipped even when their names match a mask.
    if (e.Pasta) continue;
    if (std::none_of(lista.begin(), lista.end(), [&](const std::string& AM) { return CasaMascara(e.Nome, AM); }))
      continue;
    TItemIconeC* item = FItens.Add();
    // The item is added first so it loads in place; a failed load removes it again as the last
    // item.
    if (item->CarregarDeArquivo(APasta / e.Nome))
      ++adicionados;
    else
      FItens.Delete(FItens.Count() - 1);
  }
  FItens.EndUpdate();
  return adicionados;
}

void TListaIconesC::Assinar(TAssinanteIconesC* AAviso) {
  if (!AAviso || std::find(FAssinantes.begin(), FAssinantes.end(), AAviso) != FAssinantes.end()) return;
  FAssinantes.push_back(AAviso);
}

void TListaIconesC::Desassinar(TAssinanteIconesC* AAviso) {
  FAssinantes.erase(std::remove(FAssinantes.begin(), FAssinantes.end(), AAviso), FAssinantes.end());
}

void TListaIconesC::Avisar() {
  // A subscriber may leave while being told: walk a copy, skipping those gone meanwhile.
  const std::vector<TAssinanteIconesC*> copia = FAssinantes;
  for (auto it = copia.rbegin(); it != copia.rend(); ++it)
    if (std::find(FAssinantes.begin(), FAssinantes.end(), *it) != FAssinantes.end()) (*it)->ListaIconesMudou(this);
  // OnAlterou runs after all subscribers, and only if set.
  if (OnAlterou) OnAlterou(this);
}

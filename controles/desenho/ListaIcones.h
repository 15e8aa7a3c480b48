// Vardeon.Icones.Lista: the PNG icon list: named pictures with hand-made variations per side and generated sizes
// cached per side, for programs that need pictures of their own next to the line icons.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controles/desenho/ImagemPng.h"
#include "plataforma/janelas/Componente.h"

class TColecaoIconesC;
class TListaIconesC;

using TPng = std::shared_ptr<const TImagemPngC>;  // none = no picture

// A hand-made picture for one side.
class TVariacaoIconeC {
public:
  int Lado() const { return FLado; }
  void SetLado(int AV) { FLado = AV; }
  const TPng& Imagem() const { return FImagem; }
  void SetImagem(TPng AV) { FImagem = std::move(AV); }
  // Also takes the picture's width as the side; false (nothing changed) when it does not load.
  bool CarregarDeArquivo(const std::filesystem::path& AArquivo);
  // "16px  (16x16)", or "16px  (vazio)".
  std::string TextoExibicao() const;

private:
  int FLado = 16;
  TPng FImagem;
};

class TItemIconeC {
public:
  explicit TItemIconeC(TColecaoIconesC* AColecao) : FColecao(AColecao) {}
  TItemIconeC(const TItemIconeC&) = delete;
  TItemIconeC& operator=(const TItemIconeC&) = delete;

  const std::string& Nome() const { return FNome; }
  void SetNome(const std::string& AV);
  const std::string& Descricao() const { return FDescricao; }
  void SetDescricao(const std::string& AV) { FDescricao = AV; }
  const TPng& Imagem() const { return FImagem; }
  // A new picture drops the generated sizes and tells the list's subscribers.
  void SetImagem(TPng AV);
  std::vector<TVariacaoIconeC>& Variacoes() { return FVariacoes; }
  const std::vector<TVariacaoIconeC>& Variacoes() const { return FVariacoes; }
  int Indice() const;

  // The picture for a side: the picture itself for lado ≤ 0, its own width or a larger side
  // (never enlarged); else a hand-made variation; else a generated copy, made once per side.
  // None without a picture.
  const TImagemPngC* ImagemPara(int ALado) const;
  void PreGerar(const std::vector<int>& ALados) const;
  void GerarVariacoesExplicitas(const std::vector<int>& ALados);
  bool CarregarDeArquivo(const std::filesystem::path& AArquivo);
  // Sides held in the generated cache, ascending.
  std::vector<int> LadosGerados() const;
  // "Nome  (48x48)  +2", "Ícone 3  (vazio)".
  std::string TextoExibicao() const;

private:
  TColecaoIconesC* FColecao;
  std::string FNome, FDescricao;
  TPng FImagem;
  std::vector<TVariacaoIconeC> FVariacoes;
  mutable std::map<int, std::unique_ptr<const TImagemPngC>> FGeradas;
};

// The copy of a picture for an n × n square: fitted keeping its proportions, never enlarged,
// centred; colour resampled by the engine, alpha sampled from the source (nearest pixel) inside
// the fitted rectangle and 0 around it. None for an empty picture or side.
motor::TPixels GerarTamanho(const motor::TPixels& AOrigem, int ALado);

// The list's items, owned; changes reach the list as one notification each (or one per update).
class TColecaoIconesC {
public:
  explicit TColecaoIconesC(TListaIconesC* ALista) : FLista(ALista) {}
  int Count() const { return int(FItens.size()); }
  TItemIconeC* Items(int AI) const { return AI >= 0 && AI < Count() ? FItens[size_t(AI)].get() : nullptr; }
  TItemIconeC* Add();
  void Delete(int AI);
  void Clear();
  int IndiceDe(const TItemIconeC* AItem) const;
  void BeginUpdate() { ++FAtualizando; }
  void EndUpdate();
  void Mudou();

private:
  TListaIconesC* FLista;
  std::vector<std::unique_ptr<TItemIconeC>> FItens;
  int FAtualizando = 0;
  bool FMudouDuranteAtualizacao = false;
};

// Told synchronously whenever the list's collection or one of its pictures changes.
class TAssinanteIconesC {
public:
  virtual void ListaIconesMudou(TListaIconesC* ALista) = 0;

protected:
  ~TAssinanteIconesC() = default;
};

class TListaIconesC : public TComponente {
public:
  explicit TListaIconesC(TComponente* ADono);
  ~TListaIconesC() override;
  std::string NomeDaClasse() const override { return "TListaIconesC"; }

  TColecaoIconesC& Itens() { return FItens; }
  const TColecaoIconesC& Itens() const { return FItens; }
  // Sides to pre-generate, separated by ";"; blanks, zeros and non-numbers are skipped.
  const std::string& TamanhosPadrao() const { return FTamanhosPadrao; }
  void SetTamanhosPadrao(const std::string& AV) { FTamanhosPadrao = AV; }
  std::vector<int> LadosPadrao() const;

  int Quantidade() const { return FItens.Count(); }
  TItemIconeC* Item(int AIndice) const { return FItens.Items(AIndice); }
  // First item whose name equals without regard to case, else -1.
  int IndiceDe(const std::string& ANome) const;
  const TImagemPngC* Imagem(int AIndice) const;
  const TImagemPngC* Imagem(const std::string& ANome) const { return Imagem(IndiceDe(ANome)); }
  const TImagemPngC* ImagemPara(int AIndice, int ALado) const;
  const TImagemPngC* ImagemPara(const std::string& ANome, int ALado) const {
    return ImagemPara(IndiceDe(ANome), ALado);
  }
  void NomesEm(std::vector<std::string>& ALista) const;
  void PreGerarTudo() const;
  // Adds one item per readable picture matching the masks ("*.png;*.jpg"); returns how many.
  int CarregarDaPasta(const std::filesystem::path& APasta, const std::string& AMascaras);

  // A subscriber is added at most once; a null one is ignored.
  void Assinar(TAssinanteIconesC* AAviso);
  void Desassinar(TAssinanteIconesC* AAviso);
  std::function<void(TListaIconesC*)> OnAlterou;

  // Tells every subscriber, the last subscribed first, then OnAlterou.
  void Avisar();

private:
  TColecaoIconesC FItens{this};
  std::string FTamanhosPadrao = "16;24;32";
  std::vector<TAssinanteIconesC*> FAssinantes;
};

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
  void SetLado(int v) { FLado = v; }
  const TPng& Imagem() const { return FImagem; }
  void SetImagem(TPng v) { FImagem = std::move(v); }
  // Also takes the picture's width as the side; false (nothing changed) when it does not load.
  bool CarregarDeArquivo(const std::filesystem::path& arquivo);
  // "16px  (16x16)", or "16px  (vazio)".
  std::string TextoExibicao() const;

private:
  int FLado = 16;
  TPng FImagem;
};

class TItemIconeC {
public:
  explicit TItemIconeC(TColecaoIconesC* colecao) : FColecao(colecao) {}
  TItemIconeC(const TItemIconeC&) = delete;
  TItemIconeC& operator=(const TItemIconeC&) = delete;

  const std::string& Nome() const { return FNome; }
  void SetNome(const std::string& v);
  const std::string& Descricao() const { return FDescricao; }
  void SetDescricao(const std::string& v) { FDescricao = v; }
  const TPng& Imagem() const { return FImagem; }
  // A new picture drops the generated sizes and tells the list's subscribers.
  void SetImagem(TPng v);
  std::vector<TVariacaoIconeC>& Variacoes() { return FVariacoes; }
  const std::vector<TVariacaoIconeC>& Variacoes() const { return FVariacoes; }
  int Indice() const;

  // The picture for a side: the picture itself for lado ≤ 0, its own width or a larger side
  // (never enlarged); else a hand-made variation; else a generated copy, made once per side.
  // None without a picture.
  const TImagemPngC* ImagemPara(int lado) const;
  void PreGerar(const std::vector<int>& lados) const;
  void GerarVariacoesExplicitas(const std::vector<int>& lados);
  bool CarregarDeArquivo(const std::filesystem::path& arquivo);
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
motor::TPixels GerarTamanho(const motor::TPixels& origem, int lado);

// The list's items, owned; changes reach the list as one notification each (or one per update).
class TColecaoIconesC {
public:
  explicit TColecaoIconesC(TListaIconesC* lista) : FLista(lista) {}
  int Count() const { return int(FItens.size()); }
  TItemIconeC* Items(int i) const { return i >= 0 && i < Count() ? FItens[size_t(i)].get() : nullptr; }
  TItemIconeC* Add();
  void Delete(int i);
  void Clear();
  int IndiceDe(const TItemIconeC* item) const;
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
  virtual void ListaIconesMudou(TListaIconesC* lista) = 0;

protected:
  ~TAssinanteIconesC() = default;
};

class TListaIconesC : public TComponente {
public:
  explicit TListaIconesC(TComponente* dono);
  ~TListaIconesC() override;
  std::string NomeDaClasse() const override { return "TListaIconesC"; }

  TColecaoIconesC& Itens() { return FItens; }
  const TColecaoIconesC& Itens() const { return FItens; }
  // Sides to pre-generate, separated by ";"; blanks, zeros and non-numbers are skipped.
  const std::string& TamanhosPadrao() const { return FTamanhosPadrao; }
  void SetTamanhosPadrao(const std::string& v) { FTamanhosPadrao = v; }
  std::vector<int> LadosPadrao() const;

  int Quantidade() const { return FItens.Count(); }
  TItemIconeC* Item(int indice) const { return FItens.Items(indice); }
  // First item whose name equals without regard to case, else -1.
  int IndiceDe(const std::string& nome) const;
  const TImagemPngC* Imagem(int indice) const;
  const TImagemPngC* Imagem(const std::string& nome) const { return Imagem(IndiceDe(nome)); }
  const TImagemPngC* ImagemPara(int indice, int lado) const;
  const TImagemPngC* ImagemPara(const std::string& nome, int lado) const { return ImagemPara(IndiceDe(nome), lado); }
  void NomesEm(std::vector<std::string>& lista) const;
  void PreGerarTudo() const;
  // Adds one item per readable picture matching the masks ("*.png;*.jpg"); returns how many.
  int CarregarDaPasta(const std::filesystem::path& pasta, const std::string& mascaras);

  // A subscriber is added at most once; a null one is ignored.
  void Assinar(TAssinanteIconesC* aviso);
  void Desassinar(TAssinanteIconesC* aviso);
  std::function<void(TListaIconesC*)> OnAlterou;

  // Tells every subscriber, the last subscribed first, then OnAlterou.
  void Avisar();

private:
  TColecaoIconesC FItens{this};
  std::string FTamanhosPadrao = "16;24;32";
  std::vector<TAssinanteIconesC*> FAssinantes;
};

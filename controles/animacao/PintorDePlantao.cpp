// Vardeon.Animacao: the off-thread painter.
#include "controles/animacao/PintorDePlantao.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "controles/animacao/Relogio.h"
#include "controles/desenho/Desenho.h"
#include "plataforma/janelas/Bitmap32.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/janelas/JanelaSobreposta.h"
#include "plataforma/janelas/LacoEventos.h"
#include "plataforma/janelas/NomeThread.h"

struct TFichaInternaC {
  // Written by the control, under the lock.
  unsigned long Alvo = 0;
  TRetangulo Area;
  std::uint32_t Fundo = 0xFF000000;
  TQuadroPtr Quadro;
  bool Morta = false;
  std::int64_t PintadaEm = 0;
  bool Mostrando = true;
  // The painter thread's own.
  std::unique_ptr<TJanelaSobreposta> Janela;
  bool JanelaNoTopo = false;
  bool NaTela = false;
  std::int64_t Retomada = 0;
  std::unique_ptr<TBitmap32> Bitmap;
  std::optional<motor::TSuperficie> Superficie;
  TTamanho Tamanho;

  void DefinirNaTela(bool AV);
  void Ocultar() {
    if (Janela && Janela->NaTela()) Janela->Ocultar();
    DefinirNaTela(false);
  }
  void LiberarJanela() {
    Ocultar();
    Janela.reset();
    Superficie.reset();
    Bitmap.reset();
    Tamanho = {};
  }
};

namespace {

class TPlantaoC {
public:
  TPlantaoC() : FThread([this] { Executar(); }) {}
  ~TPlantaoC() {
    {
      std::lock_guard g(FTravaSinal);
      FTerminar = true;
    }
    FCondicao.notify_one();
    FThread.join();
  }
  TPlantaoC(const TPlantaoC&) = delete;
  TPlantaoC& operator=(const TPlantaoC&) = delete;

  void Acordar() {
    {
      std::lock_guard g(FTravaSinal);
      FSinal = true;
    }
    FCondicao.notify_one();
  }

private:
  void Executar();
  void Passada();
  void PintarQuadro(TFichaInternaC& AF, unsigned long AAlvo, const TRetangulo& AArea, std::uint32_t AFundo,
                    const TQuadroPtr& AQuadro, std::int64_t AAgora);

  std::mutex FTravaSinal;
  std::condition_variable FCondicao;
  bool FSinal = false;
  bool FTerminar = false;
  std::thread FThread;
};

// The ticket list and its lock, the painter thread, and the frame count for tests. The lock is
// held only to copy or store the ticket fields, never while painting or talking to X.
struct TModuloPlantao {
  std::mutex Trava;
  std::vector<std::unique_ptr<TFichaInternaC>> Fichas;
  std::unique_ptr<TPlantaoC> Plantao;  // created and ended on the user-interface thread
  std::atomic<std::uint64_t> Quadros{0};
  std::atomic<std::uint64_t> Janelas{0};
  std::atomic<int> NaTela{0};

  ~TModuloPlantao() {
    EncerrarAnimacoes();
    Plantao.reset();
  }
};

TModuloPlantao& Modulo() {
  static TModuloPlantao m;
  return m;
}

void TPlantaoC::Executar() {
  NomearThreadAtual("Vardeon.Animacao.Plantao");
  // Frame painters that lay out text do it in this thread's own context: never in the one the
  // user-interface thread may be holding while it is blocked.
  std::optional<motor::TContextoTexto> texto = motor::TContextoTexto::Criar();
  std::optional<motor::TUsoContextoTexto> usoTexto;
  if (texto) usoTexto.emplace(*texto);
  TModuloPlantao& m = Modulo();
  for (;;) {
    std::size_t n;
    {
      std::lock_guard g(m.Trava);
      n = m.Fichas.size();
    }
    {
      std::unique_lock l(FTravaSinal);
      auto acordado = [this] { return FSinal || FTerminar; };
      if (n > 0)
        FCondicao.wait_for(l, std::chrono::milliseconds(kQuadroPlantaoMs), acordado);
      else
        FCondicao.wait(l, acordado);
      FSinal = false;
      if (FTerminar) break;
    }
    // The overlays' connections are this thread's: drain what the server sent them.
    {
      std::vector<TFichaInternaC*> copia;
      {
        std::lock_guard g(m.Trava);
        for (auto& f : m.Fichas) copia.push_back(f.get());
      }
      for (TFichaInternaC* f : copia)
        if (f->Janela) f->Janela->ProcessarEventos();
    }
    Passada();
  }
  // Leaving: every overlay goes, and the released tickets with it.
  std::lock_guard g(m.Trava);
  for (auto& f : m.Fichas) f->LiberarJanela();
  std::erase_if(m.Fichas, [](const std::unique_ptr<TFichaInternaC>& AF) { return AF->Morta; });
}

void TPlantaoC::Passada() {
  TModuloPlantao& m = Modulo();
  const std::int64_t agora = AgoraMs();
  const std::int64_t ultima = UltimaAtividade();
  const bool parada = agora - ultima > kParadaMs;

  std::vector<TFichaInternaC*> copia;
  {
    std::lock_guard g(m.Trava);
    for (auto& f : m.Fichas) copia.push_back(f.get());
  }
  for (TFichaInternaC* f : copia) {
    bool morta;
    unsigned long alvo;
    TRetangulo area;
    std::uint32_t fundo;
    TQuadroPtr quadro;
    std::int64_t pintadaEm;
    bool mostrando;
    {
      std::lock_guard g(m.Trava);
      morta = f->Morta;
      alvo = f->Alvo;
      area = f->Area;
      fundo = f->Fundo;
      quadro = f->Quadro;
      pintadaEm = f->PintadaEm;
      mostrando = f->Mostrando;
    }
    if (morta) {
      f->LiberarJanela();
      std::lock_guard g(m.Trava);
      std::erase_if(m.Fichas, [f](const std::unique_ptr<TFichaInternaC>& AP) { return AP.get() == f; });
      continue;
    }
    // While the thread is alive and nothing is on screen there is nothing to ask the server.
    if (!parada && !f->NaTela) continue;

    bool visivel = mostrando && quadro && !area.Vazio() && alvo != 0;
    if (visivel && !f->Janela) {
      f->Janela = TJanelaSobreposta::Criar(false);
      f->JanelaNoTopo = false;
      if (f->Janela) m.Janelas.fetch_add(1, std::memory_order_relaxed);
    }
    if (visivel) visivel = f->Janela && f->Janela->Mapeada(alvo) && !f->Janela->Minimizada(alvo);

    if (!visivel) {
      f->Ocultar();
      f->Retomada = 0;
    } else if (parada) {
      f->Retomada = 0;
      PintarQuadro(*f, alvo, area, fundo, quadro, agora);
    } else {
      // Hand-back: the thread is alive again; keep painting until the control painted itself
      // after waking up, or for a short while at most.
      if (f->Retomada == 0) f->Retomada = ultima;
      if (pintadaEm < f->Retomada && agora - f->Retomada <= kDevolucaoMs) {
        PintarQuadro(*f, alvo, area, fundo, quadro, agora);
      } else {
        f->Ocultar();
        f->Retomada = 0;
      }
    }
  }
}

void TPlantaoC::PintarQuadro(TFichaInternaC& AF, unsigned long AAlvo, const TRetangulo& AArea, std::uint32_t AFundo,
                             const TQuadroPtr& AQuadro, std::int64_t AAgora) {
  // An overlay made for the other stacking setting of the form is made again.
  const bool noTopo = AF.Janela->JanelaNoTopo(AAlvo);
  if (noTopo != AF.JanelaNoTopo) {
    AF.LiberarJanela();
    AF.Janela = TJanelaSobreposta::Criar(noTopo);
    AF.JanelaNoTopo = noTopo;
    if (!AF.Janela) return;
    Modulo().Janelas.fetch_add(1, std::memory_order_relaxed);
  }

  const int w = AArea.Width(), h = AArea.Height();
  if (!AF.Bitmap || AF.Tamanho.Largura != w || AF.Tamanho.Altura != h) {
    AF.Superficie.reset();
    AF.Bitmap = TBitmap32::Criar(w, h, AFundo);
    if (AF.Bitmap && !AF.Bitmap->Vazio())
      AF.Superficie = motor::TSuperficie::Criar(AF.Bitmap->Pixels(), w, h, AF.Bitmap->Passo());
    if (!AF.Superficie) {
      AF.Bitmap.reset();
      AF.Tamanho = {};
      return;
    }
    AF.Tamanho = {w, h};
  }

  AF.Superficie->Limpar(AFundo);
  try {
    AQuadro->Desenhar(*AF.Superficie, {0, 0, w, h}, AAgora);
  } catch (...) {
    // A painter that fails leaves this frame as it is; the thread goes on.
  }

  TPonto tela;
  if (AF.Janela->ParaTela(AAlvo, {AArea.Left, AArea.Top}, tela)) AF.Janela->Atualizar(*AF.Bitmap, tela);
  Modulo().Quadros.fetch_add(1, std::memory_order_relaxed);
  if (!AF.NaTela) {
    AF.Janela->Mostrar();
    AF.Janela->ColocarAcimaDe(AAlvo);
    AF.DefinirNaTela(true);
  }
}

}  // namespace

void TFichaInternaC::DefinirNaTela(bool AV) {
  if (AV != NaTela) Modulo().NaTela.fetch_add(AV ? 1 : -1);
  NaTela = AV;
}

TFichaDePlantaoC::TFichaDePlantaoC() {
  if (AnimacoesEncerradas()) return;
  TModuloPlantao& m = Modulo();
  auto f = std::make_unique<TFichaInternaC>();
  FInterna = f.get();
  {
    std::lock_guard g(m.Trava);
    m.Fichas.push_back(std::move(f));
  }
  MarcarAtividade();
  if (!m.Plantao) m.Plantao = std::make_unique<TPlantaoC>();
  m.Plantao->Acordar();
}

TFichaDePlantaoC::~TFichaDePlantaoC() {
  TFichaInternaC* f = std::exchange(FInterna, nullptr);
  if (!f) return;
  TModuloPlantao& m = Modulo();
  if (m.Plantao) {
    // The overlay belongs to the painter thread: mark the ticket and wake the thread, which
    // hides the overlay and frees the ticket at once.
    {
      std::lock_guard g(m.Trava);
      f->Morta = true;
      f->Quadro.reset();
    }
    m.Plantao->Acordar();
    return;
  }
  std::lock_guard g(m.Trava);
  std::erase_if(m.Fichas, [f](const std::unique_ptr<TFichaInternaC>& AP) { return AP.get() == f; });
}

void TFichaDePlantaoC::Atualizar(unsigned long AAlvo, const TRetangulo& AArea, TCor AFundo, TQuadroPtr AQuadro) {
  if (!FInterna) return;
  const TCor rgb = CorParaRgb(AFundo);
  const std::uint32_t argb =
      0xFF000000u | (std::uint32_t(CorR(rgb)) << 16) | (std::uint32_t(CorG(rgb)) << 8) | CorB(rgb);
  const std::int64_t agora = AgoraMs();
  std::lock_guard g(Modulo().Trava);
  FInterna->Alvo = AAlvo;
  FInterna->Area = AArea;
  FInterna->Fundo = argb;
  FInterna->Quadro = std::move(AQuadro);
  FInterna->PintadaEm = agora;
}

void TFichaDePlantaoC::DefinirMostrando(bool AMostrando) {
  if (!FInterna) return;
  TModuloPlantao& m = Modulo();
  {
    std::lock_guard g(m.Trava);
    if (FInterna->Mostrando == AMostrando) return;
    FInterna->Mostrando = AMostrando;
  }
  // An overlay over what was just hidden goes now, not at the next frame.
  if (!AMostrando && m.Plantao) m.Plantao->Acordar();
}

unsigned long JanelaDoPlantao(const TControle& AC) {
  const TFormulario* f = AC.Formulario();
  return f && f->Nativa() ? f->Nativa()->Identificador() : 0;
}

TEstadoPlantao EstadoPlantao() {
  TModuloPlantao& m = Modulo();
  TEstadoPlantao e;
  e.Rodando = m.Plantao != nullptr;
  {
    std::lock_guard g(m.Trava);
    e.Fichas = int(m.Fichas.size());
  }
  e.Quadros = m.Quadros.load();
  e.Janelas = m.Janelas.load();
  e.NaTela = m.NaTela.load();
  return e;
}

void EncerrarPlantao(bool ADefinitivo) {
  if (ADefinitivo) EncerrarAnimacoes();
  TModuloPlantao& m = Modulo();
  m.Plantao.reset();
}

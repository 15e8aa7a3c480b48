// Vardeon.Controles.Censo: the message census.
#include "controles/base/CensoMensagens.h"

#include <cxxabi.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "plataforma/janelas/Componente.h"
#include "plataforma/janelas/LacoEventos.h"

namespace {

struct TPinturas {
  std::int64_t Quantidade = 0;
  std::string Descricao;  // taken at the first paint: the window may be gone by the report
};

// Process-wide counts. The maps exist from the first Iniciar on; before that the report says
// the census never ran.
struct TEstadoCenso {
  // The loop the hook went into, kept so that Parar removes the hook from that same loop.
  TLacoEventos* Laco = nullptr;
  // A value of 0 means no hook is installed; Ativo tests exactly this.
  std::uint32_t Gancho = 0;
  // Counts keyed by message id; PorJanela counts only paint messages, keyed by window handle.
  std::unordered_map<std::uint32_t, std::int64_t> PorMensagem;
  std::unordered_map<TAlca, TPinturas> PorJanela;
  // Counts per mark name. Relatorio re-sorts them by count, so the map's own key order is never
  // shown.
  std::map<std::string, std::int64_t> PorMarca;
  std::int64_t Total = 0;
  IRelogio::TInstante Inicio;
};

// Empty until the first Iniciar; every reader tests it and gives 0, or the "never started" report,
// while it is empty.
std::optional<TEstadoCenso>& Estado() {
  static std::optional<TEstadoCenso> estado;
  return estado;
}

// The census runs on the user-interface thread, whose loop holds the clock.
IRelogio::TInstante Agora() { return TLacoEventos::Atual().Relogio().Agora(); }

std::string Formatar(const char* AFormato, auto... AArgs) {
  // snprintf with a null buffer only measures: "%d" of 42 gives 2. The second call writes size + 1
  // bytes, the last being the terminator, which the string's buffer holds.
  std::string texto(std::size_t(std::snprintf(nullptr, 0, AFormato, AArgs...)), '\0');
  std::snprintf(texto.data(), texto.size() + 1, AFormato, AArgs...);
  return texto;
}

std::string NomeDeTipo(const std::type_info& ATipo) {
  int status = 0;
  // The demangled name is allocated with malloc and freed through std::free. When demangling fails
  // (nonzero status or null), the raw type name is returned.
  std::unique_ptr<char, void (*)(void*)> nome(abi::__cxa_demangle(ATipo.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && nome ? nome.get() : ATipo.name();
}

// A control of this program is named by its component name and class; anything else by its
// type, in parentheses, as a window of a foreign class would be.
std::string DescricaoDaJanela(TAlca AJanela) {
  TAlvoMensagens* alvo = TLacoEventos::AlvoDaAlca(AJanela);
  // A handle with no message target in the loop is described only by its number.
  if (!alvo) return "(janela " + std::to_string(AJanela) + ")";
  if (auto* c = dynamic_cast<TComponente*>(alvo)) return c->Name() + ": " + c->NomeDaClasse();
  return "(" + NomeDeTipo(typeid(*alvo)) + ")";
}

bool Contar(TAlca AAlvo, TMensagem& AM) {
  // Contar is the hook Iniciar installs. It runs only while the state exists, and it counts every
  // message the loop passes to it.
  auto& e = *Estado();
  ++e.Total;
  ++e.PorMensagem[AM.Id];
  if (AM.Id == mgPintar) {
    TPinturas& p = e.PorJanela[AAlvo];
    // The post-increment tests the old count, so only the first paint of a window builds its
    // description.
    if (p.Quantidade++ == 0) p.Descricao = DescricaoDaJanela(AAlvo);
  }
  return false;  // the census only watches: the message goes on unchanged
}

// The entries of a map sorted by count, highest first.
template <class Mapa>
auto OrdenadosPorContagem(const Mapa& AMapa, auto AContagem) {
  std::vector<typename Mapa::const_iterator> v;
  for (auto it = AMapa.begin(); it != AMapa.end(); ++it) v.push_back(it);
  // Sorts by count, highest first; std::sort leaves the order of equal counts unspecified. The
  // iterators stay valid because nothing changes the map while a report is built.
  std::sort(v.begin(), v.end(), [&](auto AA, auto AB) { return AContagem(*AA) > AContagem(*AB); });
  return v;
}

}  // namespace

void TCensoMensagensC::Iniciar() {
  auto& e = Estado();
  if (!e) e.emplace();
  // Counts are cleared on every call, even when the hook is already in place. A second Iniciar
  // therefore restarts the census without adding another hook.
  Zerar();
  if (e->Gancho) return;
  e->Laco = &TLacoEventos::Atual();
  e->Gancho = e->Laco->InstalarGancho(Contar);
}

void TCensoMensagensC::Parar() {
  auto& e = Estado();
  if (!e || !e->Gancho) return;
  e->Laco->RemoverGancho(e->Gancho);
  // Resetting the id is what makes Ativo false. The counts stay, so the report remains readable.
  e->Gancho = 0;
  e->Laco = nullptr;
}

void TCensoMensagensC::Zerar() {
  auto& e = Estado();
  if (!e) return;
  e->PorMensagem.clear();
  e->PorJanela.clear();
  e->PorMarca.clear();
  e->Total = 0;
  // The report's elapsed milliseconds run from this instant.
  e->Inicio = Agora();
}

bool TCensoMensagensC::Ativo() { return Estado() && Estado()->Gancho != 0; }

std::int64_t TCensoMensagensC::Total() { return Estado() ? Estado()->Total : 0; }

std::int64_t TCensoMensagensC::Contagem(std::uint32_t AMsg) {
  if (!Estado()) return 0;
  auto it = Estado()->PorMensagem.find(AMsg);
  return it == Estado()->PorMensagem.end() ? 0 : it->second;
}

std::int64_t TCensoMensagensC::PinturasDe(TAlca AJanela) {
  if (!Estado()) return 0;
  auto it = Estado()->PorJanela.find(AJanela);
  return it == Estado()->PorJanela.end() ? 0 : it->second.Quantidade;
}

void TCensoMensagensC::Marcar(const std::string& AEvento) {
  // Marks are ignored while the census is stopped; marks made before Parar remain.
  if (Ativo()) ++Estado()->PorMarca[AEvento];
}

std::int64_t TCensoMensagensC::Marcas(const std::string& AEvento) {
  if (!Estado()) return 0;
  auto it = Estado()->PorMarca.find(AEvento);
  return it == Estado()->PorMarca.end() ? 0 : it->second;
}

std::string TCensoMensagensC::NomeDaMensagem(std::uint32_t AId) {
  static const std::map<std::uint32_t, const char*> kNomes = {
      {0x0000, "WM_NULL"},
      {0x000F, "WM_PAINT"},
      {0x0012, "WM_QUIT"},
      {0x00A0, "WM_NCMOUSEMOVE"},
      {0x0100, "WM_KEYDOWN"},
      {0x0101, "WM_KEYUP"},
      {0x0102, "WM_CHAR"},
      {0x0113, "WM_TIMER"},
      {0x0118, "WM_SYSTIMER (caret/scroll do sistema)"},
      {0x0200, "WM_MOUSEMOVE"},
      {0x0201, "WM_LBUTTONDOWN"},
      {0x0202, "WM_LBUTTONUP"},
      {0x020A, "WM_MOUSEWHEEL"},
      {0x02A3, "WM_MOUSELEAVE"},
      {mgDestruirJanelaAdiada, "CM_DESTROYWINDOW (TLacoEventos)"},
      {mgExecutarTarefa, "CM_EXECPROC (TLacoEventos.Enfileirar, TLacoEventos.Sincronizar)"},
      {CM_IMAGENSPENDENTES, "CM_IMAGENSPENDENTES (TListaCardsC)"},
      {CM_MOSTRARPAINEL, "CM_MOSTRARPAINEL (TListaCardsC)"},
  };
  // The named table is checked before the ranges, so its ids keep their names wherever they fall.
  // Otherwise 0xB005 gives "CM_+5", 0xBC02 gives "CN_+2", 0x0030 gives "WM_0030" and 0x0401 gives
  // "WM_USER+1".
  if (auto it = kNomes.find(AId); it != kNomes.end()) return it->second;
  if (AId >= 0xBC00 && AId <= 0xCBFF) return "CN_+" + std::to_string(AId - 0xBC00);
  if (AId >= 0xB000 && AId <= 0xBBFF) return "CM_+" + std::to_string(AId - 0xB000);
  if (AId < 0x0400) return Formatar("WM_%04X", unsigned(AId));
  return "WM_USER+" + std::to_string(std::int64_t(AId) - 0x0400);
}

std::string TCensoMensagensC::Relatorio(int ATop) {
  if (!Estado()) return "censo: nunca iniciado";
  const TEstadoCenso& e = *Estado();
  std::vector<std::string> linhas;
  // The elapsed time is measured up to now, even after Parar has stopped the counting.
  linhas.push_back(Formatar("censo: %d mensagens retiradas da fila em %d ms", int(e.Total),
                            int(std::chrono::duration_cast<std::chrono::milliseconds>(Agora() - e.Inicio).count())));

  auto mensagens = OrdenadosPorContagem(e.PorMensagem, [](auto& AP) { return AP.second; });
  // ATop limits the lines of message ids, so zero or less prints none.
  for (int i = 0; i < int(mensagens.size()) && i < ATop; ++i)
    linhas.push_back(Formatar("  %6d x %s ($%04X)", int(mensagens[i]->second),
                              NomeDaMensagem(mensagens[i]->first).c_str(), unsigned(mensagens[i]->first)));

  if (!e.PorJanela.empty()) {
    linhas.push_back("  WM_PAINT por janela:");
    // The per-window paint list is not limited by ATop: every window that was painted is listed.
    for (auto it : OrdenadosPorContagem(e.PorJanela, [](auto& AP) { return AP.second.Quantidade; }))
      linhas.push_back(Formatar("  %6d x %s", int(it->second.Quantidade), it->second.Descricao.c_str()));
  }

  if (!e.PorMarca.empty()) {
    linhas.push_back("  marcas (quem invalidou / quem pintou):");
    auto marcas = OrdenadosPorContagem(e.PorMarca, [](auto& AP) { return AP.second; });
    for (int i = 0; i < int(marcas.size()) && i < ATop; ++i)
      linhas.push_back(Formatar("  %6d x %s", int(marcas[i]->second), marcas[i]->first.c_str()));
  }

  std::string texto;
  // Lines are joined with newlines, with none after the last one.
  for (auto& l : linhas) texto += (texto.empty() ? "" : "\n") + l;
  return texto;
}

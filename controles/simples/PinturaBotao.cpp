// Vardeon.Controles.Botao: the button painter.
#include "controles/simples/PinturaBotao.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controles/desenho/Desenho.h"
#include "controles/desenho/Pintura.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/ListaDeCardsAncestral.h"

using namespace VardeonLocal;

// ============================================================================================
// Style colours
// ============================================================================================
namespace {

TCor Escurecer(TCor c, double k) { return MisturarCores(c, clBlack, k); }

}  // namespace

TCoresBotaoC CoresDoEstilo(TEstiloBotaoC estilo, int estado, TCor acento) {
  const TCor a = OuPadrao(acento, Paleta.Acento);
  const TCoresBotaoC desabilitado{Paleta.DesabilitadoFundo, Paleta.DesabilitadoBorda, Paleta.TextoDesabilitado};
  const TCoresBotaoC sobreAcentoDesabilitado{Paleta.Acento, Paleta.AcentoPill, Paleta.AcentoBorda};
  TCoresBotaoC n{};
  switch (estilo) {
    case ebPrimario:
      n = {a, a, Paleta.SobreAcento};
      if (estado == 1) n.Fundo = n.Borda = Escurecer(a, 0.1);
      if (estado == 2) n.Fundo = n.Borda = Escurecer(a, 0.18);
      if (estado == 3) n = desabilitado;
      break;
    case ebSecundario:
      n = {Paleta.Superficie, Paleta.BordaForte, a};
      if (estado == 1) n.Fundo = Paleta.SuperficieArea;
      if (estado == 2) n.Fundo = MisturarCores(Paleta.SuperficieArea, Paleta.Borda, 0.4);
      if (estado == 3) n = desabilitado;
      break;
    case ebSutil:
      n = {clNone, clNone, a};
      if (estado == 1) n.Fundo = Paleta.SuperficieArea, n.Borda = Paleta.Separador;
      if (estado == 2) n.Fundo = MisturarCores(Paleta.SuperficieArea, Paleta.Borda, 0.4), n.Borda = clNone;
      if (estado == 3) n = {clNone, clNone, Paleta.TextoDesabilitado};
      break;
    case ebSobreAcento:
    case ebPerigoSobreAcento:
      n = {Paleta.Acento, Paleta.AcentoBorda, estilo == ebSobreAcento ? Paleta.SobreAcento : Paleta.AlertaClaro};
      if (estado == 1) n.Fundo = Paleta.AcentoPill;
      if (estado == 2) n.Fundo = Escurecer(Paleta.AcentoPill, 0.15);
      if (estado == 3) n = sobreAcentoDesabilitado;
      break;
    case ebPerigo:
      n = {Paleta.Superficie, Paleta.ErroBorda, Paleta.Erro};
      if (estado == 1) n.Fundo = Paleta.ErroFundo;
      if (estado == 2) n.Fundo = MisturarCores(Paleta.ErroFundo, Paleta.ErroBorda, 0.4);
      if (estado == 3) n = desabilitado;
      break;
    case ebSutilSobreAcento:
      // The window buttons: the accent here is the colour drawn on (the bar's title colour).
      n = {clNone, clNone, acento == clDefault ? Paleta.SobreAcento : acento};
      if (estado == 1) n.Fundo = Paleta.AcentoPill;
      if (estado == 2) n.Fundo = Escurecer(Paleta.AcentoPill, 0.15);
      if (estado == 3) n = {clNone, clNone, Paleta.AcentoBorda};
      break;
  }
  return n;
}

TCoresBotaoC CoresDaMoldura(const TMolduraBotaoC& m, int estado) {
  TCoresBotaoC c = CoresDoEstilo(m.Estilo, estado, m.Acento);
  if (estado == 3) return c;
  if (m.CorFundo != clDefault) {
    c.Fundo = estado == 1 ? Escurecer(m.CorFundo, 0.06) : estado == 2 ? Escurecer(m.CorFundo, 0.12) : m.CorFundo;
    c.Borda = Escurecer(m.CorFundo, 0.12);
  }
  if (m.CorBorda != clDefault && c.Borda != clNone) c.Borda = m.CorBorda;
  return c;
}

int LadoDaElevacao(int nivel) {
  static constexpr int kLado[] = {0, 3, 5, 8, 12};
  return nivel <= 0 ? 0 : Escala(kLado[std::min(nivel, 4)]);
}

TRetangulo MolduraSemSombra(const TRetangulo& area, int nivel) {
  static constexpr int kAbaixo[] = {0, 2, 3, 5, 8};
  if (nivel <= 0) return area;
  const int b = LadoDaElevacao(nivel), c = Escala(kAbaixo[std::min(nivel, 4)]);
  TRetangulo r{area.Left + b, area.Top + (b - c), area.Right - b, area.Bottom - (b + c)};
  if (r.Width() < Escala(8)) r.Left = area.Left, r.Right = area.Right;
  if (r.Height() < Escala(8)) r.Top = area.Top, r.Bottom = area.Bottom;
  return r;
}

double LumaDe(TCor cor) {
  const TCor c = CorParaRgb(cor);
  return 0.299 * CorR(c) + 0.587 * CorG(c) + 0.114 * CorB(c);
}

void PreencherComoHospedeiro(TCanvas& c, const TControle& controle, const TRetangulo& r, TCor cor) {
  if (cor == clNone || cor == clDefault || r.Vazio()) return;
  TControleComJanela* pai = controle.Parent();
  int raio = 0;
  for (TControleComJanela* p = pai; p && raio == 0; p = p->Parent())
    if (auto* lista = dynamic_cast<TListaDeCardsAncestralC*>(p)) raio = lista->ContextoRaioDoCard();
  const TRetangulo cliente = pai ? pai->ClientRect() : TRetangulo{};
  const TRetangulo b = controle.BoundsRect();
  if (raio <= 0 || !pai ||
      (b.Left >= cliente.Left + raio && b.Top >= cliente.Top + raio && b.Right <= cliente.Right - raio &&
       b.Bottom <= cliente.Bottom - raio)) {
    c.Preencher(r, cor);
    return;
  }
  TPonteDesenho d(c, r, 0);
  if (!d) return;
  motor::TSalvaEstado estado(d.Tela());
  d.Tela().RecortarRetangulo(float(r.Left), float(r.Top), float(r.Width()), float(r.Height()));
  const TRetangulo p = cliente.Deslocado(-b.Left, -b.Top);
  const double rr = RaioEfetivo(raio, p.Width(), p.Height());
  d.Tela().DesenharRRet(float(p.Left), float(p.Top), float(p.Width()), float(p.Height()), float(rr), float(rr),
                        motor::TPincel::Preenchimento(CorComAlfa(cor, 255)));
}

std::vector<std::string> TeclasDoAtalho(const std::string& atalho) {
  std::vector<std::string> teclas;
  std::string atual;
  for (size_t i = 0; i < atalho.size(); ++i) {
    const char ch = atalho[i];
    // A "+" that ends the text (blanks aside) right after a separator is the key itself.
    const bool soBrancosDepois = atalho.find_first_not_of(" \t", i + 1) == std::string::npos;
    if (ch == '+' && !(atual.empty() && soBrancosDepois && !teclas.empty())) {
      while (!atual.empty() && atual.back() == ' ') atual.pop_back();
      if (!atual.empty()) teclas.push_back(atual);
      atual.clear();
      continue;
    }
    if (ch != ' ' || !atual.empty()) atual += ch;
  }
  while (!atual.empty() && atual.back() == ' ') atual.pop_back();
  if (!atual.empty()) teclas.push_back(atual);
  return teclas;
}

// ============================================================================================
// Content measures and layout
// ============================================================================================
namespace {

bool Lateral(TLayoutGlifoC l) { return l == blGlyphLeft || l == blGlyphRight; }

void FonteSubtexto(TFonte& f, const TFonte& legenda) {
  f.Assign(legenda);
  f.SetSize(std::max(6, int(std::lround(0.8 * legenda.Size()))));
  f.SetStyle(TEstiloFonte(legenda.Style() & ~fsNegrito));
}

void FonteContador(TFonte& f, const TFonte& legenda) {
  f.Assign(legenda);
  static constexpr std::string_view kSemibold = " Semibold";
  std::string nome = legenda.Name();
  if (nome.size() > kSemibold.size() && nome.ends_with(kSemibold)) nome.resize(nome.size() - kSemibold.size());
  f.SetName(nome);
  f.SetHeight(-std::max(6, int(std::lround(std::abs(legenda.Height()) * 10.0 / 11))));
  f.SetStyle(TEstiloFonte(legenda.Style() | fsNegrito));
}

void FonteTecla(TFonte& f, const TFonte& legenda) {
  f.Assign(legenda);
  f.SetHeight(-Escala(9));
  f.SetStyle(TEstiloFonte(legenda.Style() | fsNegrito));
}

struct TMedidas {
  bool TemGlifo = false;
  int GlifoL = 0, GlifoA = 0, LadoIcone = 0;
  int TextoL = 0, TextoA = 0;
  int ContadorL = 0, ContadorA = 0;
  std::vector<std::string> Teclas;
  std::vector<int> TeclasL;
  int TeclaA = 0, TeclaVao = 0, TeclasL_ = 0;
  bool TeclasNaLinha = false;
  int LinhaL = 0, LinhaA = 0;
  int SubL = 0, SubA = 0;
  int BlocoL = 0, BlocoA = 0;
  int RecuoE = 0, RecuoD = 0, Vao = 0;
  bool SoIcone = false;
};

int Recuo(const TConteudoBotaoC& k) { return k.Recuo >= 0 ? k.Recuo : Escala(12); }
int RecuoDir(const TConteudoBotaoC& k) { return k.RecuoDireito >= 0 ? k.RecuoDireito : Recuo(k); }

// Measures everything; largura is the frame's width (for wrapping), or 0 to measure on one line.
TMedidas Medir(TCanvas& c, const TConteudoBotaoC& k, int largura) {
  TMedidas m;
  m.RecuoE = Recuo(k), m.RecuoD = RecuoDir(k);
  if (k.Png && k.Png->Largura() > 0) {
    m.TemGlifo = true, m.GlifoL = k.Png->Largura(), m.GlifoA = k.Png->Altura();
  } else if (k.Icone != icNenhum) {
    const double escala = k.EscalaIcone <= 0 ? 1 : k.EscalaIcone;
    m.LadoIcone = int(std::lround(2 * Escala(5) * escala)) + Escala(2);
    int lado = m.LadoIcone;
    if (k.FundoIcone != clDefault && k.FundoIcone != clNone) lado += 2 * std::max(Escala(2), lado / 4);
    m.TemGlifo = true, m.GlifoL = m.GlifoA = lado;
  }
  const bool temTexto = !k.Texto.empty() || !k.Subtexto.empty() || !k.Contador.empty() ||
                        (!k.Atalho.empty() && k.PosicaoAtalho == paDepoisDoTexto);
  m.Vao = m.TemGlifo && temTexto ? k.Espacamento : 0;
  c.Font().Assign(k.Fonte);
  if (!k.Texto.empty()) {
    if (k.QuebrarTexto && largura > 0) {
      const int lateral = Lateral(k.Layout) && m.TemGlifo ? m.GlifoL + std::max(m.Vao, 0) : 0;
      TMedidaTexto medida;
      MedirTextoQuebrado(c, k.Texto, std::max(1, largura - m.RecuoE - m.RecuoD - lateral), medida, 0);
      m.TextoL = medida.Largura, m.TextoA = medida.Altura;
    } else {
      m.TextoL = LarguraTexto(c, k.Texto), m.TextoA = AlturaDaLinha(c);
    }
  }
  if (!k.Contador.empty()) {
    FonteContador(c.Font(), k.Fonte);
    const int w = LarguraTexto(c, k.Contador), h = AlturaDaLinha(c);
    m.ContadorA = std::max(Escala(18), h + Escala(2));
    m.ContadorL = std::max({2 * Escala(6) + w, Escala(20), m.ContadorA});
  }
  if (!k.Atalho.empty()) {
    m.Teclas = TeclasDoAtalho(k.Atalho);
    m.TeclasNaLinha = k.PosicaoAtalho == paDepoisDoTexto;
    m.TeclaA = Escala(m.TeclasNaLinha ? 16 : 15);
    const int minimo = m.TeclaA;
    m.TeclaVao = Escala(m.TeclasNaLinha ? 3 : 2);
    FonteTecla(c.Font(), k.Fonte);
    for (const std::string& t : m.Teclas) {
      m.TeclasL.push_back(std::max(minimo, LarguraTexto(c, t) + 2 * Escala(5)));
      m.TeclasL_ += m.TeclasL.back();
    }
    if (!m.Teclas.empty()) m.TeclasL_ += m.TeclaVao * int(m.Teclas.size() - 1);
  }
  m.LinhaL = m.TextoL, m.LinhaA = m.TextoA;
  if (m.ContadorL) m.LinhaL += (m.LinhaL ? Escala(5) : 0) + m.ContadorL, m.LinhaA = std::max(m.LinhaA, m.ContadorA);
  if (m.TeclasNaLinha && m.TeclasL_)
    m.LinhaL += (m.LinhaL ? Escala(7) : 0) + m.TeclasL_, m.LinhaA = std::max(m.LinhaA, m.TeclaA);
  m.BlocoL = m.LinhaL, m.BlocoA = m.LinhaA;
  if (!k.Subtexto.empty()) {
    FonteSubtexto(c.Font(), k.Fonte);
    m.SubL = LarguraTexto(c, k.Subtexto), m.SubA = AlturaDaLinha(c);
    m.BlocoL = std::max(m.LinhaL, m.SubL);
    m.BlocoA = m.LinhaA + Escala(1) + m.SubA;
  }
  m.SoIcone = m.TemGlifo && !temTexto && k.Margem == -1;
  return m;
}

// Even spacing and centring along one axis: the glyph's and the text's start.
void Distribuir(int inicio, int tamanho, int glifo, int texto, bool temTexto, const TConteudoBotaoC& k, int& vao,
                bool glifoPrimeiro, int& posGlifo, int& posTexto) {
  int margem = k.Margem;
  if (margem == -1) {
    if (k.Espacamento == -1) {
      const int livre = tamanho - glifo - texto;
      margem = temTexto ? livre / 3 : livre / 2;
      if (glifo && temTexto) vao = std::max(margem, 0);
    } else {
      margem = (tamanho - glifo - vao - texto) / 2;
    }
  }
  margem = std::max(margem, 0);
  vao = std::max(vao, 0);
  if (glifoPrimeiro) {
    posGlifo = inicio + margem;
    posTexto = posGlifo + glifo + vao;
  } else {
    posGlifo = inicio + tamanho - margem - glifo;
    posTexto = posGlifo - vao - texto;
  }
}

struct TCoresConteudo {
  TCor Texto, Fundo;
  bool Desabilitado;
};

void PintarTeclas(TCanvas& c, const TConteudoBotaoC& k, const TMedidas& m, int direita, int topo,
                  const TCoresConteudo& cores) {
  TCor capa, borda, texto = cores.Texto;
  if (LumaDe(cores.Fundo) < 153) {
    const TCor f = CorParaRgb(cores.Fundo), a = CorParaRgb(Paleta.Acento);
    const int distancia = std::abs(CorR(f) - CorR(a)) + std::abs(CorG(f) - CorG(a)) + std::abs(CorB(f) - CorB(a));
    if (distancia > 60)
      capa = Escurecer(cores.Fundo, 0.2), borda = Escurecer(cores.Fundo, 0.33);
    else
      capa = Paleta.AcentoPill, borda = Paleta.AcentoBorda;
  } else {
    capa = Paleta.SuperficieArea, borda = Paleta.Borda, texto = Paleta.AcentoPill;
  }
  FonteTecla(c.Font(), k.Fonte);
  c.Font().SetColor(texto);
  int x = direita - m.TeclasL_;
  for (size_t i = 0; i < m.Teclas.size(); ++i) {
    const TRetangulo tecla = TRetangulo::DeTamanho(x, topo, m.TeclasL[i], m.TeclaA);
    // A raised key: the edge colour shows one pixel around the cap and two below it.
    RetanguloArredondado(c, tecla, Escala(3), 0, clNone, borda);
    const TRetangulo topoDaTecla{tecla.Left + 1, tecla.Top + 1, tecla.Right - 1, tecla.Bottom - 2};
    RetanguloArredondado(c, topoDaTecla, std::max(0, Escala(3) - 1), 0, clNone, capa);
    EscreverTexto(c, m.Teclas[i], topoDaTecla, dtCentro | dtCentroVertical);
    x += m.TeclasL[i] + m.TeclaVao;
  }
}

void PintarConteudo(TCanvas& c, const TRetangulo& r, const TConteudoBotaoC& k, const TCoresConteudo& cores) {
  TMedidas m = Medir(c, k, r.Width());
  const bool lateral = Lateral(k.Layout);
  const bool temTexto = m.BlocoL > 0;
  // The text gives way to the paddings and the glyph: it is elided, never pushed out.
  if (lateral) {
    const int disponivel =
        std::max(0, r.Width() - m.RecuoE - m.RecuoD - (m.TemGlifo ? m.GlifoL + std::max(m.Vao, 0) : 0));
    if (m.BlocoL > disponivel) {
      const int excesso = m.BlocoL - disponivel;
      m.TextoL = std::max(0, m.TextoL - excesso);
      m.LinhaL = std::max(0, m.LinhaL - excesso), m.SubL = std::min(m.SubL, disponivel), m.BlocoL = disponivel;
    }
  } else {
    m.BlocoL = std::min(m.BlocoL, std::max(0, r.Width() - m.RecuoE - m.RecuoD));
    m.TextoL = std::min(m.TextoL, m.BlocoL), m.SubL = std::min(m.SubL, m.BlocoL);
  }

  int gx = 0, gy = 0, bx = 0, by = 0;
  int vao = m.Vao;
  if (lateral) {
    Distribuir(r.Left, r.Width(), m.GlifoL, m.BlocoL, temTexto, k, vao, k.Layout == blGlyphLeft, gx, bx);
    gy = r.Top + (r.Height() - m.GlifoA + 1) / 2;
    by = r.Top + (r.Height() - m.BlocoA) / 2;
  } else {
    Distribuir(r.Top, r.Height(), m.GlifoA, m.BlocoA, temTexto, k, vao, k.Layout == blGlyphTop, gy, by);
    gx = r.Left + (r.Width() - m.GlifoL + 1) / 2;
    bx = r.Left + (r.Width() - m.BlocoL) / 2;
  }
  if (k.RecuoDireito >= 0 && k.Margem == -1) {
    const int desloca = (m.RecuoE - m.RecuoD) / 2;
    gx += desloca, bx += desloca;
  }

  // Glyph.
  if (m.TemGlifo) {
    if (k.Png && k.Png->Largura() > 0) {
      const motor::TPixels& px = cores.Desabilitado ? k.Png->Aparencia(k.OpcoesPngDesabilitado) : k.Png->Pixels();
      if (m.SoIcone)
        DesenharPixels(c, px, r.Left + (r.Width() - px.Largura) / 2, r.Top + (r.Height() - px.Altura) / 2);
      else
        DesenharPixels(c, px, gx, gy);
    } else {
      TRetangulo caixa = m.SoIcone ? r
                         : lateral ? TRetangulo{gx, r.Top, gx + m.GlifoL, r.Bottom}
                                   : TRetangulo::DeTamanho(gx, gy, m.GlifoL, m.GlifoA);
      TCor corIcone = cores.Texto;
      if (k.FundoIcone != clDefault && k.FundoIcone != clNone) {
        const TRetangulo quadro = m.SoIcone
                                      ? TRetangulo::DeTamanho(r.Left + (r.Width() - m.GlifoL) / 2,
                                                              r.Top + (r.Height() - m.GlifoA) / 2, m.GlifoL, m.GlifoA)
                                      : TRetangulo::DeTamanho(gx, gy, m.GlifoL, m.GlifoA);
        const TCor fundo = cores.Desabilitado ? MisturarCores(k.FundoIcone, cores.Fundo, 0.5) : k.FundoIcone;
        RetanguloArredondado(c, quadro, Escala(6), 0, clNone, fundo);
        caixa = quadro;
        if (k.CorIcone != clDefault && !cores.Desabilitado) corIcone = k.CorIcone;
      }
      // Icons with cut-out parts (the camera's lens) cut them in the colour behind the icon.
      c.Brush().Color = k.FundoIcone != clDefault && k.FundoIcone != clNone ? k.FundoIcone : cores.Fundo;
      DesenharIconeNoQuadro(c, k.Icone, caixa, 0, k.EscalaIcone <= 0 ? 1 : k.EscalaIcone, corIcone);
    }
  }

  // The line: caption, counter, keycaps after the text; the subtext under it.
  const int lx = bx + (m.BlocoL - m.LinhaL) / 2;
  const int ly = by;
  if (m.TextoL > 0) {
    c.Font().Assign(k.Fonte);
    c.Font().SetColor(cores.Texto);
    const TRetangulo rt{lx, ly, lx + m.TextoL, ly + m.LinhaA};
    if (k.QuebrarTexto) {
      const int hq = std::min(m.TextoA, r.Height());
      DesenharTextoQuebrado(c, k.Texto, {lx, ly + (m.LinhaA - hq) / 2, lx + m.TextoL, ly + (m.LinhaA + hq) / 2}, 0,
                            tlCenter, taCenter);
    } else {
      EscreverTexto(c, k.Texto, rt, dtEsquerda | dtCentroVertical | dtReticencias);
    }
  }
  if (m.ContadorL > 0) {
    const int x = lx + (m.TextoL ? m.TextoL + Escala(5) : 0);
    const TRetangulo pilula = TRetangulo::DeTamanho(x, ly + (m.LinhaA - m.ContadorA) / 2, m.ContadorL, m.ContadorA);
    TCor capsula = OuPadrao(k.CorContador, cores.Texto);
    TCor texto = k.CorContador == clDefault ? cores.Fundo : LumaDe(k.CorContador) >= 150 ? Paleta.Texto : clWhite;
    if (cores.Desabilitado) capsula = MisturarCores(capsula, cores.Fundo, 0.5);
    RetanguloArredondado(c, pilula, m.ContadorA / 2, 0, clNone, capsula);
    FonteContador(c.Font(), k.Fonte);
    c.Font().SetColor(texto);
    EscreverTexto(c, k.Contador, pilula, dtCentro | dtCentroVertical);
  }
  if (!m.Teclas.empty()) {
    if (m.TeclasNaLinha) {
      const bool noBotao = k.Subtexto.empty() && lateral;
      const int topo = noBotao ? r.Top + (r.Height() - m.TeclaA) / 2 : ly + (m.LinhaA - m.TeclaA) / 2;
      PintarTeclas(c, k, m, bx + m.BlocoL, topo, cores);
    } else {
      PintarTeclas(c, k, m, r.Right - Escala(5), r.Top + Escala(5), cores);
    }
  }
  if (m.SubL > 0) {
    FonteSubtexto(c.Font(), k.Fonte);
    c.Font().SetColor(cores.Desabilitado ? cores.Texto : MisturarCores(cores.Texto, cores.Fundo, 0.35));
    EscreverTexto(c, k.Subtexto, {bx, by + m.BlocoA - m.SubA, bx + m.BlocoL, by + m.BlocoA},
                  dtCentro | dtCentroVertical | dtReticencias);
  }
}

}  // namespace

int LarguraDoConteudo(TCanvas& c, const TConteudoBotaoC& k, int altura) {
  const TMedidas m = Medir(c, k, 0);
  const int vao = m.TemGlifo && m.BlocoL > 0 ? std::max(k.Espacamento, 0) : 0;
  const int meio = Lateral(k.Layout) ? m.GlifoL + vao + m.BlocoL : std::max(m.GlifoL, m.BlocoL);
  return m.RecuoE + meio + m.RecuoD;
}

void PintarBotao(TCanvas& c, const TRetangulo& area, const TMolduraBotaoC& moldura, int estado,
                 const TConteudoBotaoC& conteudo) {
  if (area.Vazio()) return;
  const TCoresBotaoC cores = CoresDaMoldura(moldura, estado);
  const int raio = moldura.Raio < 0 ? Paleta.RaioBotao() : moldura.Raio;
  const TRetangulo quadro = MolduraSemSombra(area, moldura.Elevacao);
  const int nivel = estado == 2 ? moldura.Elevacao - 1 : moldura.Elevacao;
  if (estado != 3 && cores.Fundo != clNone && nivel > 0) DesenharElevacao(c, quadro, raio, clBlack, nivel);
  if (cores.Fundo != clNone || cores.Borda != clNone) {
    if (moldura.BordaTracejada && cores.Borda != clNone) {
      RetanguloArredondado(c, quadro, raio, 0, clNone, cores.Fundo);
      ContornoTracejado(c, quadro, raio, 255, 1.2, cores.Borda);
    } else {
      RetanguloArredondado(c, quadro, raio, 1, cores.Borda, cores.Fundo);
    }
  }
  TCor fundo = cores.Fundo;
  if (fundo == clNone)
    fundo = moldura.Hospedeiro == clNone || moldura.Hospedeiro == clDefault ? Paleta.Superficie : moldura.Hospedeiro;
  const TRetangulo r = estado == 2 ? quadro.Deslocado(1, 1) : quadro;
  PintarConteudo(c, r, conteudo, {cores.Texto, fundo, estado == 3});
}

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

// Mixes the colour toward black by AK.
TCor Escurecer(TCor AC, double AK) { return MisturarCores(AC, clBlack, AK); }

}  // namespace

// State 3 is disabled, and state 2 is pressed: PintarBotao shifts the content and lowers the
// elevation for it. State 1 is a lighter change than 2.
TCoresBotaoC CoresDoEstilo(TEstiloBotaoC AEstilo, int AEstado, TCor AAcento) {
  const TCor a = OuPadrao(AAcento, Paleta.Acento);
  const TCoresBotaoC desabilitado{Paleta.DesabilitadoFundo, Paleta.DesabilitadoBorda, Paleta.TextoDesabilitado};
  const TCoresBotaoC sobreAcentoDesabilitado{Paleta.Acento, Paleta.AcentoPill, Paleta.AcentoBorda};
  TCoresBotaoC n{};
  switch (AEstilo) {
    case ebPrimario:
      n = {a, a, Paleta.SobreAcento};
      if (AEstado == 1) n.Fundo = n.Borda = Escurecer(a, 0.1);
      if (AEstado == 2) n.Fundo = n.Borda = Escurecer(a, 0.18);
      if (AEstado == 3) n = desabilitado;
      break;
    case ebSecundario:
      n = {Paleta.Superficie, Paleta.BordaForte, a};
      if (AEstado == 1) n.Fundo = Paleta.SuperficieArea;
      if (AEstado == 2) n.Fundo = MisturarCores(Paleta.SuperficieArea, Paleta.Borda, 0.4);
      if (AEstado == 3) n = desabilitado;
      break;
    case ebSutil:
      // The subtle style has no fill and no border at rest.
      n = {clNone, clNone, a};
      if (AEstado == 1) n.Fundo = Paleta.SuperficieArea, n.Borda = Paleta.Separador;
      if (AEstado == 2) n.Fundo = MisturarCores(Paleta.SuperficieArea, Paleta.Borda, 0.4), n.Borda = clNone;
      if (AEstado == 3) n = {clNone, clNone, Paleta.TextoDesabilitado};
      break;
    case ebSobreAcento:
    case ebPerigoSobreAcento:
      n = {Paleta.Acento, Paleta.AcentoBorda, AEstilo == ebSobreAcento ? Paleta.SobreAcento : Paleta.AlertaClaro};
      if (AEstado == 1) n.Fundo = Paleta.AcentoPill;
      if (AEstado == 2) n.Fundo = Escurecer(Paleta.AcentoPill, 0.15);
      if (AEstado == 3) n = sobreAcentoDesabilitado;
      break;
    case ebPerigo:
      n = {Paleta.Superficie, Paleta.ErroBorda, Paleta.Erro};
      if (AEstado == 1) n.Fundo = Paleta.ErroFundo;
      if (AEstado == 2) n.Fundo = MisturarCores(Paleta.ErroFundo, Paleta.ErroBorda, 0.4);
      if (AEstado == 3) n = desabilitado;
      break;
    case ebSutilSobreAcento:
      // The window buttons: the accent here is the colour drawn on (the bar's title colour).
      n = {clNone, clNone, AAcento == clDefault ? Paleta.SobreAcento : AAcento};
      if (AEstado == 1) n.Fundo = Paleta.AcentoPill;
      if (AEstado == 2) n.Fundo = Escurecer(Paleta.AcentoPill, 0.15);
      if (AEstado == 3) n = {clNone, clNone, Paleta.AcentoBorda};
      break;
  }
  return n;
}

TCoresBotaoC CoresDaMoldura(const TMolduraBotaoC& AM, int AEstado) {
  TCoresBotaoC c = CoresDoEstilo(AM.Estilo, AEstado, AM.Acento);
  // Disabled colours ignore the custom fill and border.
  if (AEstado == 3) return c;
  if (AM.CorFundo != clDefault) {
    // A custom fill is darkened 6% in state 1 and 12% in state 2, and its border becomes the fill
    // darkened by 12%.
    c.Fundo = AEstado == 1 ? Escurecer(AM.CorFundo, 0.06) : AEstado == 2 ? Escurecer(AM.CorFundo, 0.12) : AM.CorFundo;
    c.Borda = Escurecer(AM.CorFundo, 0.12);
  }
  // A custom border applies only where a border is drawn. A subtle button at rest keeps no border
  // unless a custom fill gave it one.
  if (AM.CorBorda != clDefault && c.Borda != clNone) c.Borda = AM.CorBorda;
  return c;
}

int LadoDaElevacao(int ANivel) {
  static constexpr int kLado[] = {0, 3, 5, 8, 12};
  // Levels above 4 use the level-4 value, and levels of 0 or below give 0.
  return ANivel <= 0 ? 0 : Escala(kLado[std::min(ANivel, 4)]);
}

TRetangulo MolduraSemSombra(const TRetangulo& AArea, int ANivel) {
  static constexpr int kAbaixo[] = {0, 2, 3, 5, 8};
  // This uses the same shadow room and small-size fallback as the panel's frame.
  if (ANivel <= 0) return AArea;
  const int b = LadoDaElevacao(ANivel), c = Escala(kAbaixo[std::min(ANivel, 4)]);
  TRetangulo r{AArea.Left + b, AArea.Top + (b - c), AArea.Right - b, AArea.Bottom - (b + c)};
  if (r.Width() < Escala(8)) r.Left = AArea.Left, r.Right = AArea.Right;
  if (r.Height() < Escala(8)) r.Top = AArea.Top, r.Bottom = AArea.Bottom;
  return r;
}

double LumaDe(TCor ACor) {
  const TCor c = CorParaRgb(ACor);
  // These are the BT.601 luma weights, giving about 0..255 for 8-bit channels.
  return 0.299 * CorR(c) + 0.587 * CorG(c) + 0.114 * CorB(c);
}

void PreencherComoHospedeiro(TCanvas& AC, const TControle& AControle, const TRetangulo& AR, TCor ACor) {
  if (ACor == clNone || ACor == clDefault || AR.Vazio()) return;
  TControleComJanela* pai = AControle.Parent();
  int raio = 0;
  // The loop stops at the first card-list ancestor that reports a radius above 0.
  for (TControleComJanela* p = pai; p && raio == 0; p = p->Parent())
    if (auto* lista = dynamic_cast<TListaDeCardsAncestralC*>(p)) raio = lista->ContextoRaioDoCard();
  const TRetangulo cliente = pai ? pai->ClientRect() : TRetangulo{};
  const TRetangulo b = AControle.BoundsRect();
  // A plain fill is enough when there is no card radius, no parent, or the control sits at least
  // one radius inside every edge of the card.
  if (raio <= 0 || !pai ||
      (b.Left >= cliente.Left + raio && b.Top >= cliente.Top + raio && b.Right <= cliente.Right - raio &&
       b.Bottom <= cliente.Bottom - raio)) {
    AC.Preencher(AR, ACor);
    return;
  }
  TPonteDesenho d(AC, AR, 0);
  if (!d) return;
  motor::TSalvaEstado estado(d.Tela());
  d.Tela().RecortarRetangulo(float(AR.Left), float(AR.Top), float(AR.Width()), float(AR.Height()));
  // The parent's client rectangle is moved into the control's coordinates. For a control at (4,
  // 4), the card's rectangle starts at (−4, −4).
  const TRetangulo p = cliente.Deslocado(-b.Left, -b.Top);
  const double rr = RaioEfetivo(raio, p.Width(), p.Height());
  d.Tela().DesenharRRet(float(p.Left), float(p.Top), float(p.Width()), float(p.Height()), float(rr), float(rr),
                        motor::TPincel::Preenchimento(CorComAlfa(ACor, 255)));
}

// Splits on "+" and trims blanks. "Ctrl + Shift + S" gives Ctrl, Shift and S, and "Ctrl++" gives
// Ctrl and "+". A lone "+" gives no keys, because it has no key before it.
std::vector<std::string> TeclasDoAtalho(const std::string& AAtalho) {
  std::vector<std::string> teclas;
  std::string atual;
  for (size_t i = 0; i < AAtalho.size(); ++i) {
    const char ch = AAtalho[i];
    // A "+" that ends the text (blanks aside) right after a separator is the key itself.
    const bool soBrancosDepois = AAtalho.find_first_not_of(" \t", i + 1) == std::string::npos;
    if (ch == '+' && !(atual.empty() && soBrancosDepois && !teclas.empty())) {
      while (!atual.empty() && atual.back() == ' ') atual.pop_back();
      if (!atual.empty()) teclas.push_back(atual);
      atual.clear();
      continue;
    }
    // Blanks before a key are skipped.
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

bool Lateral(TLayoutGlifoC AL) { return AL == blGlyphLeft || AL == blGlyphRight; }

void FonteSubtexto(TFonte& AF, const TFonte& ALegenda) {
  AF.Assign(ALegenda);
  // The subtext is 80% of the caption size, at least 6, and never bold; for example, 10 gives 8.
  AF.SetSize(std::max(6, int(std::lround(0.8 * ALegenda.Size()))));
  AF.SetStyle(TEstiloFonte(ALegenda.Style() & ~fsNegrito));
}

void FonteContador(TFonte& AF, const TFonte& ALegenda) {
  AF.Assign(ALegenda);
  static constexpr std::string_view kSemibold = " Semibold";
  std::string nome = ALegenda.Name();
  // The semibold suffix is dropped so that the bold style gives a bold face. The height is 10/11
  // of the caption's, so 11 gives 10.
  if (nome.size() > kSemibold.size() && nome.ends_with(kSemibold)) nome.resize(nome.size() - kSemibold.size());
  AF.SetName(nome);
  AF.SetHeight(-std::max(6, int(std::lround(std::abs(ALegenda.Height()) * 10.0 / 11))));
  AF.SetStyle(TEstiloFonte(ALegenda.Style() | fsNegrito));
}

void FonteTecla(TFonte& AF, const TFonte& ALegenda) {
  AF.Assign(ALegenda);
  AF.SetHeight(-Escala(9));
  AF.SetStyle(TEstiloFonte(ALegenda.Style() | fsNegrito));
}

// Widths and heights of every part of the content. TeclasL_ is the whole key row, gaps included.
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

// -1 means the default padding of Escala(12), and a right padding of -1 copies the left one.
int Recuo(const TConteudoBotaoC& AK) { return AK.Recuo >= 0 ? AK.Recuo : Escala(12); }
int RecuoDir(const TConteudoBotaoC& AK) { return AK.RecuoDireito >= 0 ? AK.RecuoDireito : Recuo(AK); }

// Measures everything; largura is the frame's width (for wrapping), or 0 to measure on one line.
TMedidas Medir(TCanvas& AC, const TConteudoBotaoC& AK, int ALargura) {
  TMedidas m;
  m.RecuoE = Recuo(AK), m.RecuoD = RecuoDir(AK);
  // A PNG glyph takes priority over a built-in icon.
  if (AK.Png && AK.Png->Largura() > 0) {
    m.TemGlifo = true, m.GlifoL = AK.Png->Largura(), m.GlifoA = AK.Png->Altura();
  } else if (AK.Icone != icNenhum) {
    const double escala = AK.EscalaIcone <= 0 ? 1 : AK.EscalaIcone;
    // The icon side is 2·Escala(5)·scale + Escala(2): 12 at scale 1 when Escala(n) = n.
    m.LadoIcone = int(std::lround(2 * Escala(5) * escala)) + Escala(2);
    int lado = m.LadoIcone;
    // A background square adds padding on each side: a side of 12 gets max(2, 3) = 3, for a total
    // of 18.
    if (AK.FundoIcone != clDefault && AK.FundoIcone != clNone) lado += 2 * std::max(Escala(2), lado / 4);
    m.TemGlifo = true, m.GlifoL = m.GlifoA = lado;
  }
  // Keys drawn in the corner do not count as text.
  const bool temTexto = !AK.Texto.empty() || !AK.Subtexto.empty() || !AK.Contador.empty() ||
                        (!AK.Atalho.empty() && AK.PosicaoAtalho == paDepoisDoTexto);
  m.Vao = m.TemGlifo && temTexto ? AK.Espacamento : 0;
  AC.Font().Assign(AK.Fonte);
  if (!AK.Texto.empty()) {
    if (AK.QuebrarTexto && ALargura > 0) {
      const int lateral = Lateral(AK.Layout) && m.TemGlifo ? m.GlifoL + std::max(m.Vao, 0) : 0;
      TMedidaTexto medida;
      // The wrap width leaves out the paddings and any glyph placed beside the text.
      MedirTextoQuebrado(AC, AK.Texto, std::max(1, ALargura - m.RecuoE - m.RecuoD - lateral), medida, 0);
      m.TextoL = medida.Largura, m.TextoA = medida.Altura;
    } else {
      m.TextoL = LarguraTexto(AC, AK.Texto), m.TextoA = AlturaDaLinha(AC);
    }
  }
  if (!AK.Contador.empty()) {
    FonteContador(AC.Font(), AK.Fonte);
    const int w = LarguraTexto(AC, AK.Contador), h = AlturaDaLinha(AC);
    // The counter pill is at least Escala(18) tall and never narrower than it is tall. A one-digit
    // count 7 pixels wide becomes max(19, 20, 18) = 20.
    m.ContadorA = std::max(Escala(18), h + Escala(2));
    m.ContadorL = std::max({2 * Escala(6) + w, Escala(20), m.ContadorA});
  }
  if (!AK.Atalho.empty()) {
    m.Teclas = TeclasDoAtalho(AK.Atalho);
    m.TeclasNaLinha = AK.PosicaoAtalho == paDepoisDoTexto;
    m.TeclaA = Escala(m.TeclasNaLinha ? 16 : 15);
    const int minimo = m.TeclaA;
    m.TeclaVao = Escala(m.TeclasNaLinha ? 3 : 2);
    FonteTecla(AC.Font(), AK.Fonte);
    for (const std::string& t : m.Teclas) {
      m.TeclasL.push_back(std::max(minimo, LarguraTexto(AC, t) + 2 * Escala(5)));
      m.TeclasL_ += m.TeclasL.back();
    }
    // Gaps are added between keys only.
    if (!m.Teclas.empty()) m.TeclasL_ += m.TeclaVao * int(m.Teclas.size() - 1);
  }
  m.LinhaL = m.TextoL, m.LinhaA = m.TextoA;
  if (m.ContadorL) m.LinhaL += (m.LinhaL ? Escala(5) : 0) + m.ContadorL, m.LinhaA = std::max(m.LinhaA, m.ContadorA);
  // The counter and the inline keys follow the caption on one line, with gaps of 5 and 7.
  if (m.TeclasNaLinha && m.TeclasL_)
    m.LinhaL += (m.LinhaL ? Escala(7) : 0) + m.TeclasL_, m.LinhaA = std::max(m.LinhaA, m.TeclaA);
  m.BlocoL = m.LinhaL, m.BlocoA = m.LinhaA;
  if (!AK.Subtexto.empty()) {
    FonteSubtexto(AC.Font(), AK.Fonte);
    m.SubL = LarguraTexto(AC, AK.Subtexto), m.SubA = AlturaDaLinha(AC);
    m.BlocoL = std::max(m.LinhaL, m.SubL);
    // The subtext sits under the line, one pixel apart.
    m.BlocoA = m.LinhaA + Escala(1) + m.SubA;
  }
  // The icon-only case is used only with automatic margins.
  m.SoIcone = m.TemGlifo && !temTexto && AK.Margem == -1;
  return m;
}

// Even spacing and centring along one axis: the glyph's and the text's start.
void Distribuir(int AInicio, int ATamanho, int AGlifo, int ATexto, bool ATemTexto, const TConteudoBotaoC& AK, int& AVao,
                bool AGlifoPrimeiro, int& APosGlifo, int& APosTexto) {
  // -1 means automatic. With an automatic gap, the free space is split into three equal parts. For
  // size 100, glyph 20 and text 50: free 30, margin 10, gap 10, so the glyph starts at 10 and the
  // text at 40.
  int margem = AK.Margem;
  if (margem == -1) {
    if (AK.Espacamento == -1) {
      const int livre = ATamanho - AGlifo - ATexto;
      margem = ATemTexto ? livre / 3 : livre / 2;
      if (AGlifo && ATemTexto) AVao = std::max(margem, 0);
    } else {
      // With a fixed gap, the glyph, gap and text are centred as one group.
      margem = (ATamanho - AGlifo - AVao - ATexto) / 2;
    }
  }
  margem = std::max(margem, 0);
  AVao = std::max(AVao, 0);
  if (AGlifoPrimeiro) {
    APosGlifo = AInicio + margem;
    APosTexto = APosGlifo + AGlifo + AVao;
  } else {
    // When the glyph comes second, positions are mirrored from the far end.
    APosGlifo = AInicio + ATamanho - margem - AGlifo;
    APosTexto = APosGlifo - AVao - ATexto;
  }
}

struct TCoresConteudo {
  TCor Texto, Fundo;
  bool Desabilitado;
};

void PintarTeclas(TCanvas& AC, const TConteudoBotaoC& AK, const TMedidas& AM, int ADireita, int ATopo,
                  const TCoresConteudo& ACores) {
  TCor capa, borda, texto = ACores.Texto;
  // On a dark fill, the keys are darker shades of the fill. If the fill is within 60 of the accent
  // (summed channel differences), the keys use the accent pill colours instead.
  if (LumaDe(ACores.Fundo) < 153) {
    const TCor f = CorParaRgb(ACores.Fundo), a = CorParaRgb(Paleta.Acento);
    const int distancia = std::abs(CorR(f) - CorR(a)) + std::abs(CorG(f) - CorG(a)) + std::abs(CorB(f) - CorB(a));
    if (distancia > 60)
      capa = Escurecer(ACores.Fundo, 0.2), borda = Escurecer(ACores.Fundo, 0.33);
    else
      capa = Paleta.AcentoPill, borda = Paleta.AcentoBorda;
  } else {
    capa = Paleta.SuperficieArea, borda = Paleta.Borda, texto = Paleta.AcentoPill;
  }
  FonteTecla(AC.Font(), AK.Fonte);
  AC.Font().SetColor(texto);
  // The keys are right-aligned so that the row ends at ADireita.
  int x = ADireita - AM.TeclasL_;
  for (size_t i = 0; i < AM.Teclas.size(); ++i) {
    const TRetangulo tecla = TRetangulo::DeTamanho(x, ATopo, AM.TeclasL[i], AM.TeclaA);
    // A raised key: the edge colour shows one pixel around the cap and two below it.
    RetanguloArredondado(AC, tecla, Escala(3), 0, clNone, borda);
    // The cap is inset one pixel and raised two from the bottom, so the edge colour shows around
    // and below it.
    const TRetangulo topoDaTecla{tecla.Left + 1, tecla.Top + 1, tecla.Right - 1, tecla.Bottom - 2};
    RetanguloArredondado(AC, topoDaTecla, std::max(0, Escala(3) - 1), 0, clNone, capa);
    EscreverTexto(AC, AM.Teclas[i], topoDaTecla, dtCentro | dtCentroVertical);
    x += AM.TeclasL[i] + AM.TeclaVao;
  }
}

void PintarConteudo(TCanvas& AC, const TRetangulo& AR, const TConteudoBotaoC& AK, const TCoresConteudo& ACores) {
  TMedidas m = Medir(AC, AK, AR.Width());
  const bool lateral = Lateral(AK.Layout);
  const bool temTexto = m.BlocoL > 0;
  // The text gives way to the paddings and the glyph: it is elided, never pushed out.
  if (lateral) {
    // A glyph beside the text takes its width and gap from the room left for the text.
    const int disponivel =
        std::max(0, AR.Width() - m.RecuoE - m.RecuoD - (m.TemGlifo ? m.GlifoL + std::max(m.Vao, 0) : 0));
    // The excess is taken from the text. For example, with 80 available and a block of 100, the
    // caption loses 20 and is drawn elided.
    if (m.BlocoL > disponivel) {
      const int excesso = m.BlocoL - disponivel;
      m.TextoL = std::max(0, m.TextoL - excesso);
      m.LinhaL = std::max(0, m.LinhaL - excesso), m.SubL = std::min(m.SubL, disponivel), m.BlocoL = disponivel;
    }
  } else {
    m.BlocoL = std::min(m.BlocoL, std::max(0, AR.Width() - m.RecuoE - m.RecuoD));
    m.TextoL = std::min(m.TextoL, m.BlocoL), m.SubL = std::min(m.SubL, m.BlocoL);
  }

  int gx = 0, gy = 0, bx = 0, by = 0;
  int vao = m.Vao;
  if (lateral) {
    Distribuir(AR.Left, AR.Width(), m.GlifoL, m.BlocoL, temTexto, AK, vao, AK.Layout == blGlyphLeft, gx, bx);
    // The +1 rounds an odd leftover down the page: a height of 31 with a glyph of 12 gives 10, not
    // 9.
    gy = AR.Top + (AR.Height() - m.GlifoA + 1) / 2;
    by = AR.Top + (AR.Height() - m.BlocoA) / 2;
  } else {
    Distribuir(AR.Top, AR.Height(), m.GlifoA, m.BlocoA, temTexto, AK, vao, AK.Layout == blGlyphTop, gy, by);
    gx = AR.Left + (AR.Width() - m.GlifoL + 1) / 2;
    bx = AR.Left + (AR.Width() - m.BlocoL) / 2;
  }
  if (AK.RecuoDireito >= 0 && AK.Margem == -1) {
    // Unequal paddings shift centred content by half their difference. A left padding of 12 and a
    // right padding of 4 move it by 4.
    const int desloca = (m.RecuoE - m.RecuoD) / 2;
    gx += desloca, bx += desloca;
  }

  // Glyph.
  if (m.TemGlifo) {
    if (AK.Png && AK.Png->Largura() > 0) {
      const motor::TPixels& px = ACores.Desabilitado ? AK.Png->Aparencia(AK.OpcoesPngDesabilitado) : AK.Png->Pixels();
      if (m.SoIcone)
        DesenharPixels(AC, px, AR.Left + (AR.Width() - px.Largura) / 2, AR.Top + (AR.Height() - px.Altura) / 2);
      else
        DesenharPixels(AC, px, gx, gy);
    } else {
      // The icon box is the whole area when only an icon is shown, and a full-height column when
      // the glyph is beside the text.
      TRetangulo caixa = m.SoIcone ? AR
                         : lateral ? TRetangulo{gx, AR.Top, gx + m.GlifoL, AR.Bottom}
                                   : TRetangulo::DeTamanho(gx, gy, m.GlifoL, m.GlifoA);
      TCor corIcone = ACores.Texto;
      if (AK.FundoIcone != clDefault && AK.FundoIcone != clNone) {
        const TRetangulo quadro = m.SoIcone
                                      ? TRetangulo::DeTamanho(AR.Left + (AR.Width() - m.GlifoL) / 2,
                                                              AR.Top + (AR.Height() - m.GlifoA) / 2, m.GlifoL, m.GlifoA)
                                      : TRetangulo::DeTamanho(gx, gy, m.GlifoL, m.GlifoA);
        // A disabled icon background is blended halfway toward the button fill.
        const TCor fundo = ACores.Desabilitado ? MisturarCores(AK.FundoIcone, ACores.Fundo, 0.5) : AK.FundoIcone;
        RetanguloArredondado(AC, quadro, Escala(6), 0, clNone, fundo);
        caixa = quadro;
        if (AK.CorIcone != clDefault && !ACores.Desabilitado) corIcone = AK.CorIcone;
      }
      // Icons with cut-out parts (the camera's lens) cut them in the colour behind the icon.
      AC.Brush().Color = AK.FundoIcone != clDefault && AK.FundoIcone != clNone ? AK.FundoIcone : ACores.Fundo;
      DesenharIconeNoQuadro(AC, AK.Icone, caixa, 0, AK.EscalaIcone <= 0 ? 1 : AK.EscalaIcone, corIcone);
    }
  }

  // The line: caption, counter, keycaps after the text; the subtext under it.
  const int lx = bx + (m.BlocoL - m.LinhaL) / 2;
  // lx centres the line inside the block when the subtext is wider than the line.
  const int ly = by;
  if (m.TextoL > 0) {
    AC.Font().Assign(AK.Fonte);
    AC.Font().SetColor(ACores.Texto);
    const TRetangulo rt{lx, ly, lx + m.TextoL, ly + m.LinhaA};
    if (AK.QuebrarTexto) {
      // Wrapped text is capped at the area height and centred in the line.
      const int hq = std::min(m.TextoA, AR.Height());
      DesenharTextoQuebrado(AC, AK.Texto, {lx, ly + (m.LinhaA - hq) / 2, lx + m.TextoL, ly + (m.LinhaA + hq) / 2}, 0,
                            tlCenter, taCenter);
    } else {
      EscreverTexto(AC, AK.Texto, rt, dtEsquerda | dtCentroVertical | dtReticencias);
    }
  }
  if (m.ContadorL > 0) {
    const int x = lx + (m.TextoL ? m.TextoL + Escala(5) : 0);
    const TRetangulo pilula = TRetangulo::DeTamanho(x, ly + (m.LinhaA - m.ContadorA) / 2, m.ContadorL, m.ContadorA);
    TCor capsula = OuPadrao(AK.CorContador, ACores.Texto);
    // With no counter colour, the pill is text-coloured and its number is fill-coloured. A light
    // custom colour (luma 150 or more) gets the theme text colour, and a darker one gets white.
    TCor texto = AK.CorContador == clDefault ? ACores.Fundo : LumaDe(AK.CorContador) >= 150 ? Paleta.Texto : clWhite;
    if (ACores.Desabilitado) capsula = MisturarCores(capsula, ACores.Fundo, 0.5);
    RetanguloArredondado(AC, pilula, m.ContadorA / 2, 0, clNone, capsula);
    FonteContador(AC.Font(), AK.Fonte);
    AC.Font().SetColor(texto);
    EscreverTexto(AC, AK.Contador, pilula, dtCentro | dtCentroVertical);
  }
  if (!m.Teclas.empty()) {
    if (m.TeclasNaLinha) {
      // Inline keys centre on the whole button when there is no subtext and the glyph is beside
      // the text; otherwise they centre on the line.
      const bool noBotao = AK.Subtexto.empty() && lateral;
      const int topo = noBotao ? AR.Top + (AR.Height() - m.TeclaA) / 2 : ly + (m.LinhaA - m.TeclaA) / 2;
      PintarTeclas(AC, AK, m, bx + m.BlocoL, topo, ACores);
    } else {
      // Keys outside the line sit in the top-right corner, inset by Escala(5).
      PintarTeclas(AC, AK, m, AR.Right - Escala(5), AR.Top + Escala(5), ACores);
    }
  }
  if (m.SubL > 0) {
    FonteSubtexto(AC.Font(), AK.Fonte);
    // The subtext is blended 35% toward the fill, except when disabled, where the text colour is
    // already muted.
    AC.Font().SetColor(ACores.Desabilitado ? ACores.Texto : MisturarCores(ACores.Texto, ACores.Fundo, 0.35));
    EscreverTexto(AC, AK.Subtexto, {bx, by + m.BlocoA - m.SubA, bx + m.BlocoL, by + m.BlocoA},
                  dtCentro | dtCentroVertical | dtReticencias);
  }
}

}  // namespace

int LarguraDoConteudo(TCanvas& AC, const TConteudoBotaoC& AK, int AAltura) {
  const TMedidas m = Medir(AC, AK, 0);
  // The width is measured on one line. An automatic gap of -1 counts as 0 here.
  const int vao = m.TemGlifo && m.BlocoL > 0 ? std::max(AK.Espacamento, 0) : 0;
  const int meio = Lateral(AK.Layout) ? m.GlifoL + vao + m.BlocoL : std::max(m.GlifoL, m.BlocoL);
  return m.RecuoE + meio + m.RecuoD;
}

void PintarBotao(TCanvas& AC, const TRetangulo& AArea, const TMolduraBotaoC& AMoldura, int AEstado,
                 const TConteudoBotaoC& AConteudo) {
  if (AArea.Vazio()) return;
  const TCoresBotaoC cores = CoresDaMoldura(AMoldura, AEstado);
  // A radius of -1 takes the theme's button radius.
  const int raio = AMoldura.Raio < 0 ? Paleta.RaioBotao() : AMoldura.Raio;
  const TRetangulo quadro = MolduraSemSombra(AArea, AMoldura.Elevacao);
  // Pressing drops the shadow by one level.
  const int nivel = AEstado == 2 ? AMoldura.Elevacao - 1 : AMoldura.Elevacao;
  // Disabled and transparent buttons cast no shadow.
  if (AEstado != 3 && cores.Fundo != clNone && nivel > 0) DesenharElevacao(AC, quadro, raio, clBlack, nivel);
  if (cores.Fundo != clNone || cores.Borda != clNone) {
    if (AMoldura.BordaTracejada && cores.Borda != clNone) {
      RetanguloArredondado(AC, quadro, raio, 0, clNone, cores.Fundo);
      ContornoTracejado(AC, quadro, raio, 255, 1.2, cores.Borda);
    } else {
      // A solid frame has a one-pixel border.
      RetanguloArredondado(AC, quadro, raio, 1, cores.Borda, cores.Fundo);
    }
  }
  TCor fundo = cores.Fundo;
  if (fundo == clNone)
    fundo = AMoldura.Hospedeiro == clNone || AMoldura.Hospedeiro == clDefault ? Paleta.Superficie : AMoldura.Hospedeiro;
  // Pressed content moves one pixel right and down.
  const TRetangulo r = AEstado == 2 ? quadro.Deslocado(1, 1) : quadro;
  PintarConteudo(AC, r, AConteudo, {cores.Texto, fundo, AEstado == 3});
}

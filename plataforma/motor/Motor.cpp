#include "plataforma/motor/Motor.h"

namespace motor {

namespace {

const TFuncoesMotor* F() { return FuncoesMotor(); }

}  // namespace

// ---- TPincel ----

TPincel TPincel::Preenchimento(TArgb cor, bool suave) {
  TPincel p;
  p.cor = cor;
  p.suavizar = suave ? 1 : 0;
  return p;
}

TPincel TPincel::Contorno(TArgb cor, float espessura, int ponta, int juncao) {
  TPincel p;
  p.cor = cor;
  p.contorno = 1;
  p.espessura = espessura;
  p.ponta = ponta;
  p.juncao = juncao;
  return p;
}

TPincel& TPincel::Tracos(std::initializer_list<float> padrao, float fase) {
  n_tracos = 0;
  for (float v : padrao)
    if (n_tracos < SKM_MAX_TRACOS) tracos[n_tracos++] = v;
  fase_tracos = fase;
  return *this;
}

TPincel& TPincel::Desfoque(float sigma) {
  desfoque = sigma;
  return *this;
}

TPincel& TPincel::DegradeLinear(float x0, float y0, TArgb cor0, float x1, float y1, TArgb cor1) {
  degrade = 1;
  gx0 = x0, gy0 = y0, gx1 = x1, gy1 = y1, gcor0 = cor0, gcor1 = cor1;
  return *this;
}

SkmEstiloTexto TEstiloTexto::ParaMotor() const {
  SkmEstiloTexto e{};
  e.familia = Familia.c_str();
  e.tamanho = Tamanho;
  e.peso = Peso;
  e.italico = Italico;
  e.sublinhado = Sublinhado;
  e.riscado = Riscado;
  e.cor = Cor;
  e.alinhamento = Alinhamento;
  e.altura_linha = AlturaLinha;
  return e;
}

// ---- TCaminho ----

std::optional<TCaminho> TCaminho::Criar() {
  if (!F()) return std::nullopt;
  SkmCaminho* c = F()->caminho_criar();
  if (!c) return std::nullopt;
  return TCaminho(c);
}

std::optional<TCaminho> TCaminho::DeSvg(const std::string& dados) {
  if (!F()) return std::nullopt;
  SkmCaminho* c = F()->caminho_de_svg(dados.c_str());
  if (!c) return std::nullopt;
  return TCaminho(c);
}

TCaminho& TCaminho::Mover(float x, float y) {
  F()->caminho_mover(FC.get(), x, y);
  return *this;
}

TCaminho& TCaminho::Linha(float x, float y) {
  F()->caminho_linha(FC.get(), x, y);
  return *this;
}

TCaminho& TCaminho::Quadratica(float x1, float y1, float x, float y) {
  F()->caminho_quadratica(FC.get(), x1, y1, x, y);
  return *this;
}

TCaminho& TCaminho::Cubica(float x1, float y1, float x2, float y2, float x, float y) {
  F()->caminho_cubica(FC.get(), x1, y1, x2, y2, x, y);
  return *this;
}

TCaminho& TCaminho::Fechar() {
  F()->caminho_fechar(FC.get());
  return *this;
}

TCaminho& TCaminho::Arco(float cx, float cy, float raio, float inicio, float varredura, bool novoContorno) {
  F()->caminho_arco(FC.get(), cx, cy, raio, inicio, varredura, novoContorno ? 1 : 0);
  return *this;
}

TCaminho& TCaminho::Oval(float x, float y, float w, float h) {
  F()->caminho_oval(FC.get(), x, y, w, h);
  return *this;
}

TCaminho& TCaminho::RRet(float x, float y, float w, float h, float rx, float ry) {
  F()->caminho_rret(FC.get(), x, y, w, h, rx, ry);
  return *this;
}

bool TCaminho::Limites(float& x, float& y, float& w, float& h) const {
  float l[4];
  if (!F()->caminho_limites(FC.get(), l)) return false;
  x = l[0], y = l[1], w = l[2], h = l[3];
  return true;
}

// ---- TParagrafo and fonts ----

std::optional<TParagrafo> TParagrafo::Criar(std::string_view texto, const TEstiloTexto& estilo, float largura) {
  if (!F()) return std::nullopt;
  const SkmEstiloTexto e = estilo.ParaMotor();
  SkmParagrafo* p = F()->paragrafo_criar(texto.data(), static_cast<int>(texto.size()), &e, largura);
  if (!p) return std::nullopt;
  return TParagrafo(p);
}

std::optional<TContextoTexto> TContextoTexto::Criar() {
  if (!F()) return std::nullopt;
  SkmContextoTexto* c = F()->contexto_texto_criar();
  if (!c) return std::nullopt;
  return TContextoTexto(c);
}

TUsoContextoTexto::TUsoContextoTexto(TContextoTexto& c) : FAnterior(F()->contexto_texto_usar(c.FC.get())) {}

TUsoContextoTexto::~TUsoContextoTexto() { F()->contexto_texto_usar(FAnterior); }

const SkmContextoTexto* ContextoTextoAtual() { return F() ? F()->contexto_texto_atual() : nullptr; }

const SkmContextoTexto* ContextoDoParagrafo(const TParagrafo& p) {
  return F() ? F()->paragrafo_contexto(p.Handle()) : nullptr;
}

float TParagrafo::Largura() const { return F()->paragrafo_largura(FP.get()); }
float TParagrafo::Altura() const { return F()->paragrafo_altura(FP.get()); }
int TParagrafo::Linhas() const { return F()->paragrafo_linhas(FP.get()); }

std::optional<SkmLinha> TParagrafo::Linha(int indice) const {
  SkmLinha l{};
  if (!F()->paragrafo_linha(FP.get(), indice, &l)) return std::nullopt;
  return l;
}

std::optional<SkmMetricas> MetricasFonte(const TEstiloTexto& estilo) {
  if (!F()) return std::nullopt;
  const SkmEstiloTexto e = estilo.ParaMotor();
  SkmMetricas m{};
  if (!F()->fonte_metricas(&e, &m)) return std::nullopt;
  return m;
}

std::string FamiliaResolvida(const std::string& familia) {
  char nome[256] = {};
  if (!F() || !F()->fonte_resolver(familia.c_str(), nome, sizeof nome)) return {};
  return nome;
}

// ---- TSvg and TLottie ----

std::optional<TSvg> TSvg::Criar(std::string_view dados) {
  if (!F()) return std::nullopt;
  SkmSvg* v = F()->svg_criar(dados.data(), dados.size());
  if (!v) return std::nullopt;
  return TSvg(v);
}

bool TSvg::Tamanho(float& largura, float& altura) const { return F()->svg_tamanho(FV.get(), &largura, &altura) != 0; }

std::optional<TLottie> TLottie::Criar(std::string_view json) {
  if (!F()) return std::nullopt;
  SkmLottie* l = F()->lottie_criar(json.data(), json.size());
  if (!l) return std::nullopt;
  return TLottie(l);
}

double TLottie::Duracao() const { return F()->lottie_duracao(FL.get()); }
double TLottie::Taxa() const { return F()->lottie_taxa(FL.get()); }
int TLottie::Quadros() const { return F()->lottie_quadros(FL.get()); }
bool TLottie::Tamanho(int& largura, int& altura) const { return F()->lottie_tamanho(FL.get(), &largura, &altura) != 0; }

// ---- TSuperficie ----

std::optional<TSuperficie> TSuperficie::Criar(void* pixels, int largura, int altura, int passo) {
  if (!F()) return std::nullopt;
  SkmSuperficie* s = F()->superficie_criar(pixels, largura, altura, passo);
  if (!s) return std::nullopt;
  return TSuperficie(s);
}

void TSuperficie::Salvar() { F()->salvar(FS.get()); }
void TSuperficie::Restaurar() { F()->restaurar(FS.get()); }
void TSuperficie::Transladar(float dx, float dy) { F()->transladar(FS.get(), dx, dy); }
void TSuperficie::Escalar(float sx, float sy) { F()->escalar(FS.get(), sx, sy); }
void TSuperficie::RecortarRetangulo(float x, float y, float w, float h, bool suavizar) {
  F()->recortar_retangulo(FS.get(), x, y, w, h, suavizar ? 1 : 0);
}
void TSuperficie::ExcluirRetangulo(float x, float y, float w, float h) { F()->excluir_retangulo(FS.get(), x, y, w, h); }
void TSuperficie::RecortarCaminho(const TCaminho& c, bool suavizar) {
  F()->recortar_caminho(FS.get(), c.Handle(), suavizar ? 1 : 0);
}
void TSuperficie::Limpar(TArgb cor) { F()->limpar(FS.get(), cor); }
void TSuperficie::DesenharCaminho(const TCaminho& c, const TPincel& p) {
  F()->desenhar_caminho(FS.get(), c.Handle(), &p);
}
void TSuperficie::DesenharRetangulo(float x, float y, float w, float h, const TPincel& p) {
  F()->desenhar_retangulo(FS.get(), x, y, w, h, &p);
}
void TSuperficie::DesenharRRet(float x, float y, float w, float h, float rx, float ry, const TPincel& p) {
  F()->desenhar_rret(FS.get(), x, y, w, h, rx, ry, &p);
}
void TSuperficie::DesenharOval(float x, float y, float w, float h, const TPincel& p) {
  F()->desenhar_oval(FS.get(), x, y, w, h, &p);
}
void TSuperficie::DesenharArco(float cx, float cy, float raio, float inicio, float varredura, float espessura,
                               TArgb cor) {
  F()->desenhar_arco(FS.get(), cx, cy, raio, inicio, varredura, espessura, cor);
}
void TSuperficie::DesenharPixels(const void* pixels, int largura, int altura, int passo, float x, float y,
                                 float opacidade) {
  F()->desenhar_pixels(FS.get(), pixels, largura, altura, passo, x, y, opacidade);
}
void TSuperficie::DesenharParagrafo(const TParagrafo& p, float x, float y) {
  F()->paragrafo_desenhar(FS.get(), p.Handle(), x, y);
}
void TSuperficie::DesenharSvg(const TSvg& v, float x, float y, float w, float h) {
  F()->svg_desenhar(FS.get(), v.Handle(), x, y, w, h);
}
void TSuperficie::DesenharLottie(TLottie& l, double tempo, float x, float y, float w, float h) {
  F()->lottie_desenhar(FS.get(), l.Handle(), tempo, x, y, w, h);
}

// ---- TImagem ----

std::optional<TImagem> TImagem::Criar(int largura, int altura, TArgb fundo) {
  if (!F() || largura <= 0 || altura <= 0) return std::nullopt;
  TImagem img;
  img.FLargura = largura;
  img.FAltura = altura;
  img.FPixels.assign(static_cast<size_t>(largura) * altura, 0);
  img.FSuperficie = TSuperficie::Criar(img.FPixels.data(), largura, altura, largura * 4);
  if (!img.FSuperficie) return std::nullopt;
  if (fundo) img.FSuperficie->Limpar(fundo);
  return img;
}

// Moving the vector keeps its heap block, so the canvas still points at the right pixels.
TImagem::TImagem(TImagem&&) noexcept = default;
TImagem& TImagem::operator=(TImagem&&) noexcept = default;

bool TImagem::GravarPng(const std::filesystem::path& caminho) const {
  return F() && F()->png_gravar(FPixels.data(), FLargura, FAltura, Passo(), caminho.c_str()) != 0;
}

// ---- Pictures ----

namespace {

std::optional<TPixels> CopiarImagem(SkmImagem* bruta) {
  TDono<SkmImagem, &TFuncoesMotor::imagem_liberar> img(bruta);
  int w = 0, h = 0;
  if (!img.get() || !F()->imagem_tamanho(img.get(), &w, &h) || w <= 0 || h <= 0) return std::nullopt;
  const auto* p = static_cast<const std::uint32_t*>(F()->imagem_pixels(img.get()));
  if (!p) return std::nullopt;
  TPixels r;
  r.Largura = w, r.Altura = h;
  r.Dados.assign(p, p + static_cast<size_t>(w) * h);
  return r;
}

}  // namespace

std::optional<TPixels> DecodificarImagem(const void* dados, size_t bytes) {
  if (!F() || !dados || bytes == 0) return std::nullopt;
  return CopiarImagem(F()->imagem_de_bytes(dados, bytes));
}

std::optional<TPixels> DecodificarMiniatura(const void* dados, size_t bytes, int lado) {
  if (!F() || !dados || bytes == 0 || lado <= 0) return std::nullopt;
  return CopiarImagem(F()->imagem_miniatura_de_bytes(dados, bytes, lado));
}

std::optional<TPixels> LerImagem(const std::filesystem::path& arquivo) {
  if (!F()) return std::nullopt;
  return CopiarImagem(F()->imagem_de_arquivo(arquivo.c_str()));
}

std::optional<TPixels> EscalarPixels(const TPixels& origem, int largura, int altura) {
  if (!F() || origem.Vazio() || largura <= 0 || altura <= 0) return std::nullopt;
  TPixels r;
  r.Largura = largura, r.Altura = altura;
  r.Dados.resize(static_cast<size_t>(largura) * altura);
  if (!F()->pixels_escalar(origem.Dados.data(), origem.Largura, origem.Altura, origem.Largura * 4, r.Dados.data(),
                           largura, altura, largura * 4))
    return std::nullopt;
  return r;
}

std::vector<std::uint8_t> CodificarPng(const TPixels& pixels) {
  if (!F() || pixels.Vazio()) return {};
  void* saida = nullptr;
  size_t bytes = 0;
  if (!F()->png_codificar(pixels.Dados.data(), pixels.Largura, pixels.Altura, pixels.Largura * 4, &saida, &bytes))
    return {};
  const auto* b = static_cast<const std::uint8_t*>(saida);
  std::vector<std::uint8_t> r(b, b + bytes);
  F()->memoria_liberar(saida);
  return r;
}

}  // namespace motor

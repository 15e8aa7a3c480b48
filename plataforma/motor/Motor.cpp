/*
 * C++ wrappers over the engine's C functions, each reached through the table that FuncoesMotor
 * binds at run time. Every factory (Criar, DeSvg, the decoders) first checks that the table is
 * bound, and returns nothing when it is not or when the engine hands back null. Methods on an
 * object that already exists call the table without that check, because the table was bound when
 * the object was made and is never unbound. Pictures the engine decodes are copied into TPixels,
 * and the engine's own copy is released.
 */
#include "plataforma/motor/Motor.h"

namespace motor {

namespace {

// Asked on every call; once bound this is one atomic load. It can be null only while the engine is
// unavailable.
const TFuncoesMotor* F() { return FuncoesMotor(); }

// The engine takes file names in UTF-8 on every system (on Windows a path is UTF-16 inside).
std::string Utf8(const std::filesystem::path& ACaminho) {
  // u8string yields char8_t; copying it byte for byte keeps the UTF-8 encoding in a plain
  // std::string, which on Windows also converts from the UTF-16 the path holds.
  const std::u8string s = ACaminho.u8string();
  return std::string(s.begin(), s.end());
}

}  // namespace

// ---- TPincel ----

TPincel TPincel::Preenchimento(TArgb ACor, bool ASuave) {
  TPincel p;
  p.cor = ACor;
  // The engine's structure takes int flags, so the bool becomes 1 or 0; every other field keeps
  // TPincel's default.
  p.suavizar = ASuave ? 1 : 0;
  return p;
}

TPincel TPincel::Contorno(TArgb ACor, float AEspessura, int APonta, int AJuncao) {
  TPincel p;
  p.cor = ACor;
  // contorno set to 1 makes the brush stroke the outline with the given width, cap and join
  // instead of filling.
  p.contorno = 1;
  p.espessura = AEspessura;
  p.ponta = APonta;
  p.juncao = AJuncao;
  return p;
}

TPincel& TPincel::Tracos(std::initializer_list<float> APadrao, float AFase) {
  // n_tracos is reset so a second call replaces the pattern rather than extending it; values
  // beyond SKM_MAX_TRACOS are dropped, so a longer pattern keeps only its first SKM_MAX_TRACOS
  // entries.
  n_tracos = 0;
  for (float v : APadrao)
    if (n_tracos < SKM_MAX_TRACOS) tracos[n_tracos++] = v;
  fase_tracos = AFase;
  return *this;
}

TPincel& TPincel::Desfoque(float ASigma) {
  desfoque = ASigma;
  return *this;
}

TPincel& TPincel::DegradeLinear(float AX0, float AY0, TArgb ACor0, float AX1, float AY1, TArgb ACor1) {
  // degrade set to 1 switches the brush to a linear gradient from gcor0 at (gx0, gy0) to gcor1 at
  // (gx1, gy1).
  degrade = 1;
  gx0 = AX0, gy0 = AY0, gx1 = AX1, gy1 = AY1, gcor0 = ACor0, gcor1 = ACor1;
  return *this;
}

SkmEstiloTexto TEstiloTexto::ParaMotor() const {
  SkmEstiloTexto e{};
  // familia points into Familia's buffer, so the result is only usable while this TEstiloTexto
  // lives unchanged; the callers hand it straight to the engine.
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

std::optional<TCaminho> TCaminho::DeSvg(const std::string& ADados) {
  if (!F()) return std::nullopt;
  // Null from the engine, such as when the data cannot be read as a path, becomes nullopt.
  SkmCaminho* c = F()->caminho_de_svg(ADados.c_str());
  if (!c) return std::nullopt;
  return TCaminho(c);
}

TCaminho& TCaminho::Mover(float AX, float AY) {
  // Each builder call changes the engine's path in place and returns *this so that calls can be
  // chained.
  F()->caminho_mover(FC.get(), AX, AY);
  return *this;
}

TCaminho& TCaminho::Linha(float AX, float AY) {
  F()->caminho_linha(FC.get(), AX, AY);
  return *this;
}

TCaminho& TCaminho::Quadratica(float AX1, float AY1, float AX, float AY) {
  F()->caminho_quadratica(FC.get(), AX1, AY1, AX, AY);
  return *this;
}

TCaminho& TCaminho::Cubica(float AX1, float AY1, float AX2, float AY2, float AX, float AY) {
  F()->caminho_cubica(FC.get(), AX1, AY1, AX2, AY2, AX, AY);
  return *this;
}

TCaminho& TCaminho::Fechar() {
  F()->caminho_fechar(FC.get());
  return *this;
}

TCaminho& TCaminho::Arco(float ACx, float ACy, float ARaio, float AInicio, float AVarredura, bool ANovoContorno) {
  F()->caminho_arco(FC.get(), ACx, ACy, ARaio, AInicio, AVarredura, ANovoContorno ? 1 : 0);
  return *this;
}

TCaminho& TCaminho::Oval(float AX, float AY, float AW, float AH) {
  F()->caminho_oval(FC.get(), AX, AY, AW, AH);
  return *this;
}

TCaminho& TCaminho::RRet(float AX, float AY, float AW, float AH, float ARx, float ARy) {
  F()->caminho_rret(FC.get(), AX, AY, AW, AH, ARx, ARy);
  return *this;
}

bool TCaminho::Limites(float& AX, float& AY, float& AW, float& AH) const {
  float l[4];
  // The engine fills x, y, width and height in that order; when it reports failure the outputs are
  // left untouched.
  if (!F()->caminho_limites(FC.get(), l)) return false;
  AX = l[0], AY = l[1], AW = l[2], AH = l[3];
  return true;
}

// ---- TParagrafo and fonts ----

std::optional<TParagrafo> TParagrafo::Criar(std::string_view ATexto, const TEstiloTexto& AEstilo, float ALargura) {
  if (!F()) return std::nullopt;
  const SkmEstiloTexto e = AEstilo.ParaMotor();
  // The text goes with its length, so a string_view that is not null-terminated works; the size is
  // narrowed to int for the engine.
  SkmParagrafo* p = F()->paragrafo_criar(ATexto.data(), static_cast<int>(ATexto.size()), &e, ALargura);
  if (!p) return std::nullopt;
  return TParagrafo(p);
}

std::optional<TContextoTexto> TContextoTexto::Criar() {
  if (!F()) return std::nullopt;
  SkmContextoTexto* c = F()->contexto_texto_criar();
  if (!c) return std::nullopt;
  return TContextoTexto(c);
}

// Makes AC's context the current one and remembers the one before it; the destructor puts that one
// back, so nested uses unwind in reverse order. AC must outlive this object.
TUsoContextoTexto::TUsoContextoTexto(TContextoTexto& AC) : FAnterior(F()->contexto_texto_usar(AC.FC.get())) {}

TUsoContextoTexto::~TUsoContextoTexto() { F()->contexto_texto_usar(FAnterior); }

// Null when the engine is unavailable, the same as when there is no current context.
const SkmContextoTexto* ContextoTextoAtual() { return F() ? F()->contexto_texto_atual() : nullptr; }

const SkmContextoTexto* ContextoDoParagrafo(const TParagrafo& AP) {
  return F() ? F()->paragrafo_contexto(AP.Handle()) : nullptr;
}

float TParagrafo::Largura() const { return F()->paragrafo_largura(FP.get()); }
float TParagrafo::Altura() const { return F()->paragrafo_altura(FP.get()); }
int TParagrafo::Linhas() const { return F()->paragrafo_linhas(FP.get()); }

std::optional<SkmLinha> TParagrafo::Linha(int AIndice) const {
  SkmLinha l{};
  // An index the engine rejects becomes nullopt rather than a zeroed line.
  if (!F()->paragrafo_linha(FP.get(), AIndice, &l)) return std::nullopt;
  return l;
}

std::optional<SkmMetricas> MetricasFonte(const TEstiloTexto& AEstilo) {
  if (!F()) return std::nullopt;
  const SkmEstiloTexto e = AEstilo.ParaMotor();
  SkmMetricas m{};
  if (!F()->fonte_metricas(&e, &m)) return std::nullopt;
  return m;
}

std::string FamiliaResolvida(const std::string& AFamilia) {
  // A zeroed 256-byte buffer the engine writes the resolved name into; failure or a missing engine
  // gives an empty string.
  char nome[256] = {};
  if (!F() || !F()->fonte_resolver(AFamilia.c_str(), nome, sizeof nome)) return {};
  return nome;
}

// ---- TSvg and TLottie ----

std::optional<TSvg> TSvg::Criar(std::string_view ADados) {
  if (!F()) return std::nullopt;
  SkmSvg* v = F()->svg_criar(ADados.data(), ADados.size());
  if (!v) return std::nullopt;
  return TSvg(v);
}

bool TSvg::Tamanho(float& ALargura, float& AAltura) const {
  // The engine answers with an int; anything non-zero counts as success.
  return F()->svg_tamanho(FV.get(), &ALargura, &AAltura) != 0;
}

std::optional<TLottie> TLottie::Criar(std::string_view AJson) {
  if (!F()) return std::nullopt;
  SkmLottie* l = F()->lottie_criar(AJson.data(), AJson.size());
  if (!l) return std::nullopt;
  return TLottie(l);
}

double TLottie::Duracao() const { return F()->lottie_duracao(FL.get()); }
double TLottie::Taxa() const { return F()->lottie_taxa(FL.get()); }
int TLottie::Quadros() const { return F()->lottie_quadros(FL.get()); }
bool TLottie::Tamanho(int& ALargura, int& AAltura) const {
  return F()->lottie_tamanho(FL.get(), &ALargura, &AAltura) != 0;
}

// ---- TSuperficie ----

std::optional<TSuperficie> TSuperficie::Criar(void* APixels, int ALargura, int AAltura, int APasso) {
  if (!F()) return std::nullopt;
  SkmSuperficie* s = F()->superficie_criar(APixels, ALargura, AAltura, APasso);
  if (!s) return std::nullopt;
  return TSuperficie(s);
}

void TSuperficie::Salvar() { F()->salvar(FS.get()); }
void TSuperficie::Restaurar() { F()->restaurar(FS.get()); }
void TSuperficie::Transladar(float ADx, float ADy) { F()->transladar(FS.get(), ADx, ADy); }
void TSuperficie::Escalar(float ASx, float ASy) { F()->escalar(FS.get(), ASx, ASy); }
void TSuperficie::RecortarRetangulo(float AX, float AY, float AW, float AH, bool ASuavizar) {
  F()->recortar_retangulo(FS.get(), AX, AY, AW, AH, ASuavizar ? 1 : 0);
}
void TSuperficie::ExcluirRetangulo(float AX, float AY, float AW, float AH) {
  F()->excluir_retangulo(FS.get(), AX, AY, AW, AH);
}
void TSuperficie::RecortarCaminho(const TCaminho& AC, bool ASuavizar) {
  F()->recortar_caminho(FS.get(), AC.Handle(), ASuavizar ? 1 : 0);
}
void TSuperficie::Limpar(TArgb ACor) { F()->limpar(FS.get(), ACor); }
void TSuperficie::DesenharCaminho(const TCaminho& AC, const TPincel& AP) {
  F()->desenhar_caminho(FS.get(), AC.Handle(), &AP);
}
void TSuperficie::DesenharRetangulo(float AX, float AY, float AW, float AH, const TPincel& AP) {
  F()->desenhar_retangulo(FS.get(), AX, AY, AW, AH, &AP);
}
void TSuperficie::DesenharRRet(float AX, float AY, float AW, float AH, float ARx, float ARy, const TPincel& AP) {
  F()->desenhar_rret(FS.get(), AX, AY, AW, AH, ARx, ARy, &AP);
}
void TSuperficie::DesenharOval(float AX, float AY, float AW, float AH, const TPincel& AP) {
  F()->desenhar_oval(FS.get(), AX, AY, AW, AH, &AP);
}
void TSuperficie::DesenharArco(float ACx, float ACy, float ARaio, float AInicio, float AVarredura, float AEspessura,
                               TArgb ACor) {
  F()->desenhar_arco(FS.get(), ACx, ACy, ARaio, AInicio, AVarredura, AEspessura, ACor);
}
void TSuperficie::DesenharPixels(const void* APixels, int ALargura, int AAltura, int APasso, float AX, float AY,
                                 float AOpacidade) {
  F()->desenhar_pixels(FS.get(), APixels, ALargura, AAltura, APasso, AX, AY, AOpacidade);
}
void TSuperficie::DesenharParagrafo(const TParagrafo& AP, float AX, float AY) {
  F()->paragrafo_desenhar(FS.get(), AP.Handle(), AX, AY);
}
void TSuperficie::DesenharSvg(const TSvg& AV, float AX, float AY, float AW, float AH) {
  F()->svg_desenhar(FS.get(), AV.Handle(), AX, AY, AW, AH);
}
void TSuperficie::DesenharLottie(TLottie& AL, double ATempo, float AX, float AY, float AW, float AH) {
  F()->lottie_desenhar(FS.get(), AL.Handle(), ATempo, AX, AY, AW, AH);
}

// ---- TImagem ----

std::optional<TImagem> TImagem::Criar(int ALargura, int AAltura, TArgb AFundo) {
  // Sizes are checked before allocating. The engine draws straight into FPixels, one 32-bit value
  // per pixel, with a row stride of ALargura*4 bytes.
  if (!F() || ALargura <= 0 || AAltura <= 0) return std::nullopt;
  TImagem img;
  img.FLargura = ALargura;
  img.FAltura = AAltura;
  // The count is multiplied in size_t: 50000 by 50000 is 2.5 billion, beyond an int.
  img.FPixels.assign(static_cast<size_t>(ALargura) * AAltura, 0);
  img.FSuperficie = TSuperficie::Criar(img.FPixels.data(), ALargura, AAltura, ALargura * 4);
  if (!img.FSuperficie) return std::nullopt;
  // A zero background skips the clear, since the buffer is already all zeros.
  if (AFundo) img.FSuperficie->Limpar(AFundo);
  return img;
}

// Moving the vector keeps its heap block, so the canvas still points at the right pixels.
TImagem::TImagem(TImagem&&) noexcept = default;
TImagem& TImagem::operator=(TImagem&&) noexcept = default;

bool TImagem::GravarPng(const std::filesystem::path& ACaminho) const {
  // False when the engine is missing or writing fails; the path reaches the engine as UTF-8.
  return F() && F()->png_gravar(FPixels.data(), FLargura, FAltura, Passo(), Utf8(ACaminho).c_str()) != 0;
}

// ---- Pictures ----

namespace {

std::optional<TPixels> CopiarImagem(SkmImagem* ABruta) {
  // TDono takes ownership of the engine's picture, so it is released on every return path, the
  // failing ones included; a null ABruta is turned down by the get() check below.
  TDono<SkmImagem, &TFuncoesMotor::imagem_liberar> img(ABruta);
  int w = 0, h = 0;
  if (!img.get() || !F()->imagem_tamanho(img.get(), &w, &h) || w <= 0 || h <= 0) return std::nullopt;
  // w*h 32-bit pixels are read and copied before img releases the engine's memory at the end of
  // the scope.
  const auto* p = static_cast<const std::uint32_t*>(F()->imagem_pixels(img.get()));
  if (!p) return std::nullopt;
  TPixels r;
  r.Largura = w, r.Altura = h;
  r.Dados.assign(p, p + static_cast<size_t>(w) * h);
  return r;
}

}  // namespace

std::optional<TPixels> DecodificarImagem(const void* ADados, size_t ABytes) {
  // A null or empty buffer is turned down before the engine sees it.
  if (!F() || !ADados || ABytes == 0) return std::nullopt;
  return CopiarImagem(F()->imagem_de_bytes(ADados, ABytes));
}

std::optional<TPixels> DecodificarMiniatura(const void* ADados, size_t ABytes, int ALado) {
  if (!F() || !ADados || ABytes == 0 || ALado <= 0) return std::nullopt;
  // ALado is the side length the thumbnail is decoded for; zero or negative is refused.
  return CopiarImagem(F()->imagem_miniatura_de_bytes(ADados, ABytes, ALado));
}

std::optional<TPixels> LerImagem(const std::filesystem::path& AArquivo) {
  if (!F()) return std::nullopt;
  return CopiarImagem(F()->imagem_de_arquivo(Utf8(AArquivo).c_str()));
}

std::optional<TPixels> EscalarPixels(const TPixels& AOrigem, int ALargura, int AAltura) {
  if (!F() || AOrigem.Vazio() || ALargura <= 0 || AAltura <= 0) return std::nullopt;
  TPixels r;
  r.Largura = ALargura, r.Altura = AAltura;
  // The output is sized first so the engine writes into it; both strides are width*4 bytes.
  r.Dados.resize(static_cast<size_t>(ALargura) * AAltura);
  if (!F()->pixels_escalar(AOrigem.Dados.data(), AOrigem.Largura, AOrigem.Altura, AOrigem.Largura * 4, r.Dados.data(),
                           ALargura, AAltura, ALargura * 4))
    return std::nullopt;
  return r;
}

std::vector<std::uint8_t> CodificarPng(const TPixels& APixels) {
  if (!F() || APixels.Vazio()) return {};
  void* saida = nullptr;
  size_t bytes = 0;
  if (!F()->png_codificar(APixels.Dados.data(), APixels.Largura, APixels.Altura, APixels.Largura * 4, &saida, &bytes))
    return {};
  // The engine allocated the encoded bytes; they are copied into the vector before being handed
  // back.
  const auto* b = static_cast<const std::uint8_t*>(saida);
  std::vector<std::uint8_t> r(b, b + bytes);
  // The buffer is freed through the engine's own release function, since the engine allocated it.
  F()->memoria_liberar(saida);
  return r;
}

}  // namespace motor

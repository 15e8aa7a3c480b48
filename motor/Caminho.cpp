// Paths: our command list, the SVG path-string parser, and replay onto cairo.
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "motor/Interno.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void Adicionar(SkmCaminho* c, SkmCaminho::TTipo tipo, std::initializer_list<float> p) {
  SkmCaminho::TComando cmd{tipo, {0, 0, 0, 0, 0, 0}};
  int i = 0;
  for (float v : p) cmd.P[i++] = v;
  c->Comandos.push_back(cmd);
}

// A line or curve needs a current point; like other engines, a missing one is (0, 0).
void GarantirPonto(SkmCaminho* c) {
  if (!c->TemPonto) skm_caminho_mover(c, c->UltimoX, c->UltimoY);
}

// ---- SVG elliptical arc, converted to cubic segments of at most 90 degrees ----

void ArcoSvg(SkmCaminho* c, double rx, double ry, double rotacao, bool grande, bool horario, double x2, double y2) {
  const double x1 = c->UltimoX, y1 = c->UltimoY;
  if (x1 == x2 && y1 == y2) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) {
    skm_caminho_linha(c, static_cast<float>(x2), static_cast<float>(y2));
    return;
  }
  const double fi = rotacao * kPi / 180.0, cf = std::cos(fi), sf = std::sin(fi);
  const double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
  const double x1l = cf * dx + sf * dy, y1l = -sf * dx + cf * dy;
  const double lambda = (x1l * x1l) / (rx * rx) + (y1l * y1l) / (ry * ry);
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * y1l * y1l - ry * ry * x1l * x1l;
  const double den = rx * rx * y1l * y1l + ry * ry * x1l * x1l;
  double coef = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
  if (grande == horario) coef = -coef;
  const double cxl = coef * rx * y1l / ry, cyl = -coef * ry * x1l / rx;
  const double cx = cf * cxl - sf * cyl + (x1 + x2) / 2, cy = sf * cxl + cf * cyl + (y1 + y2) / 2;
  auto angulo = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double t1 = angulo(1, 0, (x1l - cxl) / rx, (y1l - cyl) / ry);
  double dt = angulo((x1l - cxl) / rx, (y1l - cyl) / ry, (-x1l - cxl) / rx, (-y1l - cyl) / ry);
  if (!horario && dt > 0) dt -= 2 * kPi;
  if (horario && dt < 0) dt += 2 * kPi;
  // Radii or coordinates too large for the arithmetic above leave no angle to sweep: such an
  // arc is drawn as the straight line to its end, as one with a zero radius is.
  if (!std::isfinite(dt) || !std::isfinite(cx) || !std::isfinite(cy)) {
    skm_caminho_linha(c, static_cast<float>(x2), static_cast<float>(y2));
    return;
  }
  const int partes = static_cast<int>(std::ceil(std::fabs(dt) / (kPi / 2) - 1e-9));
  const double passo = dt / std::max(partes, 1);
  const double k = 4.0 / 3.0 * std::tan(passo / 4);
  auto ponto = [&](double t, double& px, double& py, double& tx, double& ty) {
    const double ex = rx * std::cos(t), ey = ry * std::sin(t);
    px = cx + cf * ex - sf * ey;
    py = cy + sf * ex + cf * ey;
    const double dex = -rx * std::sin(t), dey = ry * std::cos(t);
    tx = cf * dex - sf * dey;
    ty = sf * dex + cf * dey;
  };
  double t = t1;
  for (int i = 0; i < partes; ++i) {
    double ax, ay, atx, aty, bx, by, btx, bty;
    ponto(t, ax, ay, atx, aty);
    ponto(t + passo, bx, by, btx, bty);
    if (i == partes - 1) {
      bx = x2;
      by = y2;
    }
    skm_caminho_cubica(c, static_cast<float>(ax + k * atx), static_cast<float>(ay + k * aty),
                       static_cast<float>(bx - k * btx), static_cast<float>(by - k * bty), static_cast<float>(bx),
                       static_cast<float>(by));
    t += passo;
  }
}

// ---- SVG path-string parser ----

class TLeitorSvg {
public:
  explicit TLeitorSvg(const char* s) : FP(s) {}

  bool Ler(SkmCaminho* c) {
    char cmd = 0;
    double ctrlX = 0, ctrlY = 0;  // last control point, for S and T
    char anterior = 0;
    PularSeparadores();
    while (*FP) {
      if (std::isalpha(static_cast<unsigned char>(*FP))) {
        cmd = *FP++;
      } else if (cmd == 0 || cmd == 'z' || cmd == 'Z') {
        return false;  // numbers without a command, or after a close
      }
      if (!Executar(c, cmd, anterior, ctrlX, ctrlY)) return false;
      anterior = cmd;
      // After a moveto, further coordinate pairs are implicit linetos.
      if (cmd == 'M') cmd = 'L';
      if (cmd == 'm') cmd = 'l';
      PularSeparadores();
    }
    return true;
  }

private:
  const char* FP;

  void PularSeparadores() {
    while (*FP == ' ' || *FP == ',' || *FP == '\t' || *FP == '\n' || *FP == '\r' || *FP == '\f') ++FP;
  }

  bool Numero(double& v) {
    PularSeparadores();
    const char* inicio = FP;
    const char* p = FP;
    if (*p == '+' || *p == '-') ++p;
    bool digitos = false;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p, digitos = true;
    if (*p == '.') {
      ++p;
      while (std::isdigit(static_cast<unsigned char>(*p))) ++p, digitos = true;
    }
    if (!digitos) return false;
    if (*p == 'e' || *p == 'E') {
      const char* q = p + 1;
      if (*q == '+' || *q == '-') ++q;
      if (std::isdigit(static_cast<unsigned char>(*q))) {
        while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
        p = q;
      }
    }
    v = std::strtod(std::string(inicio, p).c_str(), nullptr);
    FP = p;
    return true;
  }

  // Arc flags may be written without separators ("a1 1 0 00 1 1").
  bool Bandeira(bool& b) {
    PularSeparadores();
    if (*FP != '0' && *FP != '1') return false;
    b = *FP++ == '1';
    return true;
  }

  bool Executar(SkmCaminho* c, char cmd, char anterior, double& ctrlX, double& ctrlY) {
    const bool rel = std::islower(static_cast<unsigned char>(cmd));
    const double ox = rel ? c->UltimoX : 0, oy = rel ? c->UltimoY : 0;
    const double cx = c->UltimoX, cy = c->UltimoY;
    double a[7];
    auto ler = [&](int n) {
      for (int i = 0; i < n; ++i)
        if (!Numero(a[i])) return false;
      return true;
    };
    auto f = [](double v) { return static_cast<float>(v); };
    const char maiuscula = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
    const char antM = static_cast<char>(std::toupper(static_cast<unsigned char>(anterior)));
    switch (maiuscula) {
      case 'M':
        if (!ler(2)) return false;
        skm_caminho_mover(c, f(ox + a[0]), f(oy + a[1]));
        break;
      case 'L':
        if (!ler(2)) return false;
        skm_caminho_linha(c, f(ox + a[0]), f(oy + a[1]));
        break;
      case 'H':
        if (!ler(1)) return false;
        skm_caminho_linha(c, f(ox + a[0]), f(cy));
        break;
      case 'V':
        if (!ler(1)) return false;
        skm_caminho_linha(c, f(cx), f(oy + a[0]));
        break;
      case 'C':
        if (!ler(6)) return false;
        skm_caminho_cubica(c, f(ox + a[0]), f(oy + a[1]), f(ox + a[2]), f(oy + a[3]), f(ox + a[4]), f(oy + a[5]));
        ctrlX = ox + a[2], ctrlY = oy + a[3];
        return true;
      case 'S': {
        if (!ler(4)) return false;
        const bool reflete = antM == 'C' || antM == 'S';
        const double x1 = reflete ? 2 * cx - ctrlX : cx, y1 = reflete ? 2 * cy - ctrlY : cy;
        skm_caminho_cubica(c, f(x1), f(y1), f(ox + a[0]), f(oy + a[1]), f(ox + a[2]), f(oy + a[3]));
        ctrlX = ox + a[0], ctrlY = oy + a[1];
        return true;
      }
      case 'Q':
        if (!ler(4)) return false;
        skm_caminho_quadratica(c, f(ox + a[0]), f(oy + a[1]), f(ox + a[2]), f(oy + a[3]));
        ctrlX = ox + a[0], ctrlY = oy + a[1];
        return true;
      case 'T': {
        if (!ler(2)) return false;
        const bool reflete = antM == 'Q' || antM == 'T';
        const double x1 = reflete ? 2 * cx - ctrlX : cx, y1 = reflete ? 2 * cy - ctrlY : cy;
        skm_caminho_quadratica(c, f(x1), f(y1), f(ox + a[0]), f(oy + a[1]));
        ctrlX = x1, ctrlY = y1;
        return true;
      }
      case 'A': {
        bool grande, horario;
        if (!ler(3) || !Bandeira(grande) || !Bandeira(horario) || !Numero(a[3]) || !Numero(a[4])) return false;
        GarantirPonto(c);
        ArcoSvg(c, a[0], a[1], a[2], grande, horario, ox + a[3], oy + a[4]);
        break;
      }
      case 'Z':
        skm_caminho_fechar(c);
        break;
      default:
        return false;
    }
    ctrlX = c->UltimoX, ctrlY = c->UltimoY;
    return true;
  }
};

}  // namespace

// ---- Public path functions ----

extern "C" {

SKM_API SkmCaminho* skm_caminho_criar(void) { return new (std::nothrow) SkmCaminho(); }

SKM_API void skm_caminho_liberar(SkmCaminho* c) { delete c; }

SKM_API SkmCaminho* skm_caminho_de_svg(const char* dados) {
  if (!dados) return nullptr;
  std::unique_ptr<SkmCaminho> c(new (std::nothrow) SkmCaminho());
  if (!c || !TLeitorSvg(dados).Ler(c.get())) return nullptr;
  return c.release();
}

SKM_API void skm_caminho_mover(SkmCaminho* c, float x, float y) {
  if (!c) return;
  Adicionar(c, SkmCaminho::tpMover, {x, y});
  c->UltimoX = c->InicioX = x;
  c->UltimoY = c->InicioY = y;
  c->TemPonto = true;
}

SKM_API void skm_caminho_linha(SkmCaminho* c, float x, float y) {
  if (!c) return;
  GarantirPonto(c);
  Adicionar(c, SkmCaminho::tpLinha, {x, y});
  c->UltimoX = x;
  c->UltimoY = y;
}

SKM_API void skm_caminho_cubica(SkmCaminho* c, float x1, float y1, float x2, float y2, float x, float y) {
  if (!c) return;
  GarantirPonto(c);
  Adicionar(c, SkmCaminho::tpCubica, {x1, y1, x2, y2, x, y});
  c->UltimoX = x;
  c->UltimoY = y;
}

SKM_API void skm_caminho_quadratica(SkmCaminho* c, float x1, float y1, float x, float y) {
  if (!c) return;
  GarantirPonto(c);
  const float x0 = c->UltimoX, y0 = c->UltimoY;
  skm_caminho_cubica(c, x0 + 2.0f / 3 * (x1 - x0), y0 + 2.0f / 3 * (y1 - y0), x + 2.0f / 3 * (x1 - x),
                     y + 2.0f / 3 * (y1 - y), x, y);
}

SKM_API void skm_caminho_fechar(SkmCaminho* c) {
  if (!c || !c->TemPonto) return;
  Adicionar(c, SkmCaminho::tpFechar, {});
  c->UltimoX = c->InicioX;
  c->UltimoY = c->InicioY;
}

SKM_API void skm_caminho_arco(SkmCaminho* c, float cx, float cy, float raio, float inicio, float varredura,
                              int novo_contorno) {
  if (!c || raio <= 0) return;
  Adicionar(c, SkmCaminho::tpArco, {cx, cy, raio, inicio, varredura, novo_contorno ? 1.0f : 0.0f});
  const double fim = (inicio + varredura) * kPi / 180.0;
  c->UltimoX = static_cast<float>(cx + raio * std::cos(fim));
  c->UltimoY = static_cast<float>(cy + raio * std::sin(fim));
  if (novo_contorno || !c->TemPonto) {
    const double ini = inicio * kPi / 180.0;
    c->InicioX = static_cast<float>(cx + raio * std::cos(ini));
    c->InicioY = static_cast<float>(cy + raio * std::sin(ini));
  }
  c->TemPonto = true;
}

SKM_API void skm_caminho_oval(SkmCaminho* c, float x, float y, float w, float h) {
  if (!c || w <= 0 || h <= 0) return;
  const float k = 0.5522847498f, rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
  skm_caminho_mover(c, x + w, cy);
  skm_caminho_cubica(c, x + w, cy + k * ry, cx + k * rx, y + h, cx, y + h);
  skm_caminho_cubica(c, cx - k * rx, y + h, x, cy + k * ry, x, cy);
  skm_caminho_cubica(c, x, cy - k * ry, cx - k * rx, y, cx, y);
  skm_caminho_cubica(c, cx + k * rx, y, x + w, cy - k * ry, x + w, cy);
  skm_caminho_fechar(c);
}

SKM_API void skm_caminho_rret(SkmCaminho* c, float x, float y, float w, float h, float rx, float ry) {
  if (!c || w <= 0 || h <= 0) return;
  rx = std::min(std::max(rx, 0.0f), w / 2);
  ry = std::min(std::max(ry, 0.0f), h / 2);
  if (rx <= 0 || ry <= 0) {
    skm_caminho_mover(c, x, y);
    skm_caminho_linha(c, x + w, y);
    skm_caminho_linha(c, x + w, y + h);
    skm_caminho_linha(c, x, y + h);
    skm_caminho_fechar(c);
    return;
  }
  const float k = 0.5522847498f;
  skm_caminho_mover(c, x + rx, y);
  skm_caminho_linha(c, x + w - rx, y);
  skm_caminho_cubica(c, x + w - rx + k * rx, y, x + w, y + ry - k * ry, x + w, y + ry);
  skm_caminho_linha(c, x + w, y + h - ry);
  skm_caminho_cubica(c, x + w, y + h - ry + k * ry, x + w - rx + k * rx, y + h, x + w - rx, y + h);
  skm_caminho_linha(c, x + rx, y + h);
  skm_caminho_cubica(c, x + rx - k * rx, y + h, x, y + h - ry + k * ry, x, y + h - ry);
  skm_caminho_linha(c, x, y + ry);
  skm_caminho_cubica(c, x, y + ry - k * ry, x + rx - k * rx, y, x + rx, y);
  skm_caminho_fechar(c);
}

SKM_API int skm_caminho_limites(const SkmCaminho* c, float limites[4]) {
  if (!c || c->Comandos.empty()) return 0;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  auto incluir = [&](float x, float y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  };
  for (const auto& cmd : c->Comandos) {
    switch (cmd.Tipo) {
      case SkmCaminho::tpMover:
      case SkmCaminho::tpLinha:
        incluir(cmd.P[0], cmd.P[1]);
        break;
      case SkmCaminho::tpCubica:
        for (int i = 0; i < 6; i += 2) incluir(cmd.P[i], cmd.P[i + 1]);
        break;
      case SkmCaminho::tpArco:
        incluir(cmd.P[0] - cmd.P[2], cmd.P[1] - cmd.P[2]);
        incluir(cmd.P[0] + cmd.P[2], cmd.P[1] + cmd.P[2]);
        break;
      case SkmCaminho::tpFechar:
        break;
    }
  }
  if (x0 > x1) return 0;
  limites[0] = x0, limites[1] = y0, limites[2] = x1 - x0, limites[3] = y1 - y0;
  return 1;
}

}  // extern "C"

namespace skm {

void ReproduzirCaminho(cairo_t* cr, const SkmCaminho& c) {
  cairo_new_path(cr);
  for (const auto& cmd : c.Comandos) {
    const float* p = cmd.P;
    switch (cmd.Tipo) {
      case SkmCaminho::tpMover:
        cairo_move_to(cr, p[0], p[1]);
        break;
      case SkmCaminho::tpLinha:
        cairo_line_to(cr, p[0], p[1]);
        break;
      case SkmCaminho::tpCubica:
        cairo_curve_to(cr, p[0], p[1], p[2], p[3], p[4], p[5]);
        break;
      case SkmCaminho::tpFechar:
        cairo_close_path(cr);
        break;
      case SkmCaminho::tpArco: {
        if (p[5] != 0) cairo_new_sub_path(cr);
        const double a1 = p[3] * kPi / 180.0, a2 = (p[3] + p[4]) * kPi / 180.0;
        if (p[4] >= 0)
          cairo_arc(cr, p[0], p[1], p[2], a1, a2);
        else
          cairo_arc_negative(cr, p[0], p[1], p[2], a1, a2);
        break;
      }
    }
  }
}

}  // namespace skm

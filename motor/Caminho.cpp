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

// Copies the given values in order into a command whose six slots start at zero, so a close
// carries none, a move or line two, and a cubic or arc all six.
void Adicionar(SkmCaminho* AC, SkmCaminho::TTipo ATipo, std::initializer_list<float> AP) {
  SkmCaminho::TComando cmd{ATipo, {0, 0, 0, 0, 0, 0}};
  int i = 0;
  for (float v : AP) cmd.P[i++] = v;
  AC->Comandos.push_back(cmd);
}

// A line or curve needs a current point; like other engines, a missing one is (0, 0).
void GarantirPonto(SkmCaminho* AC) {
  // Moving to UltimoX/UltimoY also makes that point the contour's start, so a later close returns
  // there. TemPonto is never cleared in this file, so this fires only before the first point.
  if (!AC->TemPonto) skm_caminho_mover(AC, AC->UltimoX, AC->UltimoY);
}

// ---- SVG elliptical arc, converted to cubic segments of at most 90 degrees ----

void ArcoSvg(SkmCaminho* AC, double ARx, double ARy, double ARotacao, bool AGrande, bool AHorario, double AX2,
             double AY2) {
  const double x1 = AC->UltimoX, y1 = AC->UltimoY;
  // Identical end points draw nothing at all, not even a line.
  if (x1 == AX2 && y1 == AY2) return;
  ARx = std::fabs(ARx);
  ARy = std::fabs(ARy);
  if (ARx == 0 || ARy == 0) {
    skm_caminho_linha(AC, static_cast<float>(AX2), static_cast<float>(AY2));
    return;
  }
  // The half-difference of the end points is rotated into the ellipse's own axes. For example,
  // with no rotation, from (0,0) to (2,0): dx = -1, dy = 0, so x1l = -1 and y1l = 0.
  const double fi = ARotacao * kPi / 180.0, cf = std::cos(fi), sf = std::sin(fi);
  const double dx = (x1 - AX2) / 2, dy = (y1 - AY2) / 2;
  const double x1l = cf * dx + sf * dy, y1l = -sf * dx + cf * dy;
  const double lambda = (x1l * x1l) / (ARx * ARx) + (y1l * y1l) / (ARy * ARy);
  // When lambda exceeds 1, the radii cannot reach both ends; they are scaled up alike until the
  // ellipse just fits. Radii of 0.5 in the example give lambda 4, so both become 1 and the centre
  // falls on the midpoint.
  if (lambda > 1) {
    ARx *= std::sqrt(lambda);
    ARy *= std::sqrt(lambda);
  }
  const double num = ARx * ARx * ARy * ARy - ARx * ARx * y1l * y1l - ARy * ARy * x1l * x1l;
  const double den = ARx * ARx * y1l * y1l + ARy * ARy * x1l * x1l;
  // Rounding after the scaling can push num slightly below zero, so it is clamped.
  double coef = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
  // Of the two possible centres, the sign picks the one that matches the flag pair: equal flags
  // take the negative root.
  if (AGrande == AHorario) coef = -coef;
  const double cxl = coef * ARx * y1l / ARy, cyl = -coef * ARy * x1l / ARx;
  // The centre is found in rotated space, then turned back and shifted by the midpoint. In the
  // example, coef is 0, which gives centre (1,0).
  const double cx = cf * cxl - sf * cyl + (x1 + AX2) / 2, cy = sf * cxl + cf * cyl + (y1 + AY2) / 2;
  // The signed angle from u to v, found by atan2 of their cross and dot products, lies in (-pi,
  // pi].
  auto angulo = [](double AUx, double AUy, double AVx, double AVy) {
    return std::atan2(AUx * AVy - AUy * AVx, AUx * AVx + AUy * AVy);
  };
  const double t1 = angulo(1, 0, (x1l - cxl) / ARx, (y1l - cyl) / ARy);
  double dt = angulo((x1l - cxl) / ARx, (y1l - cyl) / ARy, (-x1l - cxl) / ARx, (-y1l - cyl) / ARy);
  // The sweep's sign is forced to match the sweep flag. In the example, t1 = pi and dt = pi; with
  // the flag clear, dt becomes -pi.
  if (!AHorario && dt > 0) dt -= 2 * kPi;
  if (AHorario && dt < 0) dt += 2 * kPi;
  // Radii or coordinates too large for the arithmetic above leave no angle to sweep: such an
  // arc is drawn as the straight line to its end, as one with a zero radius is.
  if (!std::isfinite(dt) || !std::isfinite(cx) || !std::isfinite(cy)) {
    skm_caminho_linha(AC, static_cast<float>(AX2), static_cast<float>(AY2));
    return;
  }
  // Each piece spans at most 90 degrees. The 1e-9 keeps an exact multiple, such as |dt| = pi
  // giving 2 parts, from rounding up to an extra piece.
  const int partes = static_cast<int>(std::ceil(std::fabs(dt) / (kPi / 2) - 1e-9));
  const double passo = dt / std::max(partes, 1);
  // The control-point distance along the unit-speed tangent is 4/3·tan(step/4). For 90 degrees,
  // this is 4/3·tan(pi/8) ≈ 0.5523, the same constant the oval and rounded rectangle use.
  const double k = 4.0 / 3.0 * std::tan(passo / 4);
  // This gives the ellipse point and its derivative at parameter AT, both rotated by the arc's
  // angle.
  auto ponto = [&](double AT, double& APx, double& APy, double& ATx, double& ATy) {
    const double ex = ARx * std::cos(AT), ey = ARy * std::sin(AT);
    APx = cx + cf * ex - sf * ey;
    APy = cy + sf * ex + cf * ey;
    const double dex = -ARx * std::sin(AT), dey = ARy * std::cos(AT);
    ATx = cf * dex - sf * dey;
    ATy = sf * dex + cf * dey;
  };
  double t = t1;
  for (int i = 0; i < partes; ++i) {
    double ax, ay, atx, aty, bx, by, btx, bty;
    ponto(t, ax, ay, atx, aty);
    ponto(t + passo, bx, by, btx, bty);
    // The last piece ends exactly on the requested end point, so accumulated rounding in t leaves
    // no gap.
    if (i == partes - 1) {
      bx = AX2;
      by = AY2;
    }
    skm_caminho_cubica(AC, static_cast<float>(ax + k * atx), static_cast<float>(ay + k * aty),
                       static_cast<float>(bx - k * btx), static_cast<float>(by - k * bty), static_cast<float>(bx),
                       static_cast<float>(by));
    t += passo;
  }
}

// ---- SVG path-string parser ----

class TLeitorSvg {
public:
  // The reader walks the caller's string through FP without copying it, so the string must outlive
  // Ler.
  explicit TLeitorSvg(const char* AS) : FP(AS) {}

  // A letter sets the command. Bare numbers repeat the current command with fresh arguments. The
  // first malformed or missing argument makes the whole parse fail. An empty or all-separator
  // string succeeds with no commands.
  bool Ler(SkmCaminho* AC) {
    char cmd = 0;
    double ctrlX = 0, ctrlY = 0;  // last control point, for S and T
    // This is the previous command letter; S and T reflect a control point only after their own
    // curve family.
    char anterior = 0;
    PularSeparadores();
    while (*FP) {
      if (std::isalpha(static_cast<unsigned char>(*FP))) {
        cmd = *FP++;
      } else if (cmd == 0 || cmd == 'z' || cmd == 'Z') {
        return false;  // numbers without a command, or after a close
      }
      if (!Executar(AC, cmd, anterior, ctrlX, ctrlY)) return false;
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

  // Commas count as whitespace, so "1,,2" reads as two numbers.
  void PularSeparadores() {
    while (*FP == ' ' || *FP == ',' || *FP == '\t' || *FP == '\n' || *FP == '\r' || *FP == '\f') ++FP;
  }

  // Numbers may run together: "1-2" reads as 1 and -2, and "-.5.5" reads as -0.5 and 0.5. An
  // exponent is taken only when a digit follows the e.
  bool Numero(double& AV) {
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
    // Only the scanned span is handed to strtod, so it cannot read past the token the scanner
    // accepted.
    AV = std::strtod(std::string(inicio, p).c_str(), nullptr);
    FP = p;
    return true;
  }

  // Arc flags may be written without separators ("a1 1 0 00 1 1").
  bool Bandeira(bool& AB) {
    PularSeparadores();
    // Each flag is a single character, so "00" yields two flags.
    if (*FP != '0' && *FP != '1') return false;
    AB = *FP++ == '1';
    return true;
  }

  bool Executar(SkmCaminho* AC, char ACmd, char AAnterior, double& ACtrlX, double& ACtrlY) {
    const bool rel = std::islower(static_cast<unsigned char>(ACmd));
    // Relative commands add the current point. At (10,5), "l 2 3" draws a line to (12,8).
    const double ox = rel ? AC->UltimoX : 0, oy = rel ? AC->UltimoY : 0;
    const double cx = AC->UltimoX, cy = AC->UltimoY;
    double a[7];
    auto ler = [&](int AN) {
      for (int i = 0; i < AN; ++i)
        if (!Numero(a[i])) return false;
      return true;
    };
    auto f = [](double AV) { return static_cast<float>(AV); };
    const char maiuscula = static_cast<char>(std::toupper(static_cast<unsigned char>(ACmd)));
    const char antM = static_cast<char>(std::toupper(static_cast<unsigned char>(AAnterior)));
    switch (maiuscula) {
      case 'M':
        if (!ler(2)) return false;
        skm_caminho_mover(AC, f(ox + a[0]), f(oy + a[1]));
        break;
      case 'L':
        if (!ler(2)) return false;
        skm_caminho_linha(AC, f(ox + a[0]), f(oy + a[1]));
        break;
      case 'H':
        if (!ler(1)) return false;
        // H keeps the current y, and V keeps the current x.
        skm_caminho_linha(AC, f(ox + a[0]), f(cy));
        break;
      case 'V':
        if (!ler(1)) return false;
        skm_caminho_linha(AC, f(cx), f(oy + a[0]));
        break;
      case 'C':
        if (!ler(6)) return false;
        skm_caminho_cubica(AC, f(ox + a[0]), f(oy + a[1]), f(ox + a[2]), f(oy + a[3]), f(ox + a[4]), f(oy + a[5]));
        // The second control point is kept so that a following S can mirror it.
        ACtrlX = ox + a[2], ACtrlY = oy + a[3];
        return true;
      case 'S': {
        if (!ler(4)) return false;
        const bool reflete = antM == 'C' || antM == 'S';
        // The stored control point is mirrored about the current point. A control at (4,2) with
        // current point (5,5) gives (6,8). Without a preceding C or S, the current point itself is
        // used.
        const double x1 = reflete ? 2 * cx - ACtrlX : cx, y1 = reflete ? 2 * cy - ACtrlY : cy;
        skm_caminho_cubica(AC, f(x1), f(y1), f(ox + a[0]), f(oy + a[1]), f(ox + a[2]), f(oy + a[3]));
        ACtrlX = ox + a[0], ACtrlY = oy + a[1];
        return true;
      }
      case 'Q':
        if (!ler(4)) return false;
        skm_caminho_quadratica(AC, f(ox + a[0]), f(oy + a[1]), f(ox + a[2]), f(oy + a[3]));
        ACtrlX = ox + a[0], ACtrlY = oy + a[1];
        return true;
      case 'T': {
        if (!ler(2)) return false;
        const bool reflete = antM == 'Q' || antM == 'T';
        const double x1 = reflete ? 2 * cx - ACtrlX : cx, y1 = reflete ? 2 * cy - ACtrlY : cy;
        skm_caminho_quadratica(AC, f(x1), f(y1), f(ox + a[0]), f(oy + a[1]));
        // T stores its own reflected control point, so a chain of T commands keeps mirroring.
        ACtrlX = x1, ACtrlY = y1;
        return true;
      }
      case 'A': {
        bool grande, horario;
        // The arc arguments are: radius x, radius y, rotation in degrees, the large-arc flag, the
        // sweep flag, and then the end point.
        if (!ler(3) || !Bandeira(grande) || !Bandeira(horario) || !Numero(a[3]) || !Numero(a[4])) return false;
        // ArcoSvg reads UltimoX/UltimoY as its start and adds only lines and cubics, so a contour
        // is started first.
        GarantirPonto(AC);
        ArcoSvg(AC, a[0], a[1], a[2], grande, horario, ox + a[3], oy + a[4]);
        break;
      }
      case 'Z':
        // Closing sets the current point back to the contour start; Ler then refuses bare numbers
        // until a new letter.
        skm_caminho_fechar(AC);
        break;
      default:
        return false;
    }
    ACtrlX = AC->UltimoX, ACtrlY = AC->UltimoY;
    return true;
  }
};

}  // namespace

// ---- Public path functions ----

extern "C" {

// Returns null when allocation fails.
SKM_API SkmCaminho* skm_caminho_criar(void) { return new (std::nothrow) SkmCaminho(); }

SKM_API void skm_caminho_liberar(SkmCaminho* AC) { delete AC; }

SKM_API SkmCaminho* skm_caminho_de_svg(const char* ADados) {
  if (!ADados) return nullptr;
  std::unique_ptr<SkmCaminho> c(new (std::nothrow) SkmCaminho());
  // Any parse failure frees the partly built path through the unique_ptr, so callers get either a
  // whole path or null.
  if (!c || !TLeitorSvg(ADados).Ler(c.get())) return nullptr;
  return c.release();
}

// A move starts a contour: it sets both the current point and the point a close returns to.
SKM_API void skm_caminho_mover(SkmCaminho* AC, float AX, float AY) {
  if (!AC) return;
  Adicionar(AC, SkmCaminho::tpMover, {AX, AY});
  AC->UltimoX = AC->InicioX = AX;
  AC->UltimoY = AC->InicioY = AY;
  AC->TemPonto = true;
}

SKM_API void skm_caminho_linha(SkmCaminho* AC, float AX, float AY) {
  if (!AC) return;
  GarantirPonto(AC);
  Adicionar(AC, SkmCaminho::tpLinha, {AX, AY});
  AC->UltimoX = AX;
  AC->UltimoY = AY;
}

SKM_API void skm_caminho_cubica(SkmCaminho* AC, float AX1, float AY1, float AX2, float AY2, float AX, float AY) {
  if (!AC) return;
  GarantirPonto(AC);
  Adicionar(AC, SkmCaminho::tpCubica, {AX1, AY1, AX2, AY2, AX, AY});
  AC->UltimoX = AX;
  AC->UltimoY = AY;
}

SKM_API void skm_caminho_quadratica(SkmCaminho* AC, float AX1, float AY1, float AX, float AY) {
  if (!AC) return;
  GarantirPonto(AC);
  const float x0 = AC->UltimoX, y0 = AC->UltimoY;
  // A quadratic is raised to a cubic by placing each control two-thirds of the way from an end
  // toward the quadratic control. From (0,0) with control (3,0) and end (3,3), the controls are
  // (2,0) and (3,1).
  skm_caminho_cubica(AC, x0 + 2.0f / 3 * (AX1 - x0), y0 + 2.0f / 3 * (AY1 - y0), AX + 2.0f / 3 * (AX1 - AX),
                     AY + 2.0f / 3 * (AY1 - AY), AX, AY);
}

SKM_API void skm_caminho_fechar(SkmCaminho* AC) {
  // Closing with no current point does nothing.
  if (!AC || !AC->TemPonto) return;
  Adicionar(AC, SkmCaminho::tpFechar, {});
  AC->UltimoX = AC->InicioX;
  AC->UltimoY = AC->InicioY;
}

SKM_API void skm_caminho_arco(SkmCaminho* AC, float ACx, float ACy, float ARaio, float AInicio, float AVarredura,
                              int ANovoContorno) {
  // Arcs are stored in degrees and converted only at replay. Zero or negative radii are ignored.
  if (!AC || ARaio <= 0) return;
  Adicionar(AC, SkmCaminho::tpArco, {ACx, ACy, ARaio, AInicio, AVarredura, ANovoContorno ? 1.0f : 0.0f});
  // The arc's end becomes the current point. With centre (0,0), radius 10, start 0 and sweep 90,
  // it is about (0,10).
  const double fim = (AInicio + AVarredura) * kPi / 180.0;
  AC->UltimoX = static_cast<float>(ACx + ARaio * std::cos(fim));
  AC->UltimoY = static_cast<float>(ACy + ARaio * std::sin(fim));
  // Without a new contour, an existing contour keeps its start, and replay joins the current point
  // to the arc's start with a line.
  if (ANovoContorno || !AC->TemPonto) {
    const double ini = AInicio * kPi / 180.0;
    AC->InicioX = static_cast<float>(ACx + ARaio * std::cos(ini));
    AC->InicioY = static_cast<float>(ACy + ARaio * std::sin(ini));
  }
  AC->TemPonto = true;
}

SKM_API void skm_caminho_oval(SkmCaminho* AC, float AX, float AY, float AW, float AH) {
  if (!AC || AW <= 0 || AH <= 0) return;
  // Four quarter cubics run from the right middle through the bottom, left and top. For (0,0,4,2):
  // rx = 2, ry = 1, and the path starts at (4,1).
  const float k = 0.5522847498f, rx = AW / 2, ry = AH / 2, cx = AX + rx, cy = AY + ry;
  skm_caminho_mover(AC, AX + AW, cy);
  skm_caminho_cubica(AC, AX + AW, cy + k * ry, cx + k * rx, AY + AH, cx, AY + AH);
  skm_caminho_cubica(AC, cx - k * rx, AY + AH, AX, cy + k * ry, AX, cy);
  skm_caminho_cubica(AC, AX, cy - k * ry, cx - k * rx, AY, cx, AY);
  skm_caminho_cubica(AC, cx + k * rx, AY, AX + AW, cy - k * ry, AX + AW, cy);
  skm_caminho_fechar(AC);
}

SKM_API void skm_caminho_rret(SkmCaminho* AC, float AX, float AY, float AW, float AH, float ARx, float ARy) {
  if (!AC || AW <= 0 || AH <= 0) return;
  // Radii are clamped into [0, half the side]; a width of 10 with rx 8 gives 5.
  ARx = std::min(std::max(ARx, 0.0f), AW / 2);
  ARy = std::min(std::max(ARy, 0.0f), AH / 2);
  // A zero radius on either axis gives a plain rectangle.
  if (ARx <= 0 || ARy <= 0) {
    skm_caminho_mover(AC, AX, AY);
    skm_caminho_linha(AC, AX + AW, AY);
    skm_caminho_linha(AC, AX + AW, AY + AH);
    skm_caminho_linha(AC, AX, AY + AH);
    skm_caminho_fechar(AC);
    return;
  }
  const float k = 0.5522847498f;
  // The path starts just past the top-left corner and runs to the right along the top edge.
  skm_caminho_mover(AC, AX + ARx, AY);
  skm_caminho_linha(AC, AX + AW - ARx, AY);
  skm_caminho_cubica(AC, AX + AW - ARx + k * ARx, AY, AX + AW, AY + ARy - k * ARy, AX + AW, AY + ARy);
  skm_caminho_linha(AC, AX + AW, AY + AH - ARy);
  skm_caminho_cubica(AC, AX + AW, AY + AH - ARy + k * ARy, AX + AW - ARx + k * ARx, AY + AH, AX + AW - ARx, AY + AH);
  skm_caminho_linha(AC, AX + ARx, AY + AH);
  skm_caminho_cubica(AC, AX + ARx - k * ARx, AY + AH, AX, AY + AH - ARy + k * ARy, AX, AY + AH - ARy);
  skm_caminho_linha(AC, AX, AY + ARy);
  skm_caminho_cubica(AC, AX, AY + ARy - k * ARy, AX + ARx - k * ARx, AY, AX + ARx, AY);
  skm_caminho_fechar(AC);
}

// The box covers the end and control points, not the curve's true extent, so it can be larger than
// the drawn shape.
SKM_API int skm_caminho_limites(const SkmCaminho* AC, float ALimites[4]) {
  if (!AC || AC->Comandos.empty()) return 0;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  auto incluir = [&](float AX, float AY) {
    x0 = std::min(x0, AX), y0 = std::min(y0, AY), x1 = std::max(x1, AX), y1 = std::max(y1, AY);
  };
  for (const auto& cmd : AC->Comandos) {
    switch (cmd.Tipo) {
      case SkmCaminho::tpMover:
      case SkmCaminho::tpLinha:
        incluir(cmd.P[0], cmd.P[1]);
        break;
      case SkmCaminho::tpCubica:
        for (int i = 0; i < 6; i += 2) incluir(cmd.P[i], cmd.P[i + 1]);
        break;
      case SkmCaminho::tpArco:
        // An arc counts as its whole circle's square, whatever its sweep.
        incluir(cmd.P[0] - cmd.P[2], cmd.P[1] - cmd.P[2]);
        incluir(cmd.P[0] + cmd.P[2], cmd.P[1] + cmd.P[2]);
        break;
      case SkmCaminho::tpFechar:
        break;
    }
  }
  if (x0 > x1) return 0;
  // The result is written as origin, width and height; a single point gives width and height of 0.
  ALimites[0] = x0, ALimites[1] = y0, ALimites[2] = x1 - x0, ALimites[3] = y1 - y0;
  return 1;
}

}  // extern "C"

namespace skm {

void ReproduzirCaminho(cairo_t* ACr, const SkmCaminho& AC) {
  // Replay starts from an empty cairo path, so repeated calls do not accumulate.
  cairo_new_path(ACr);
  for (const auto& cmd : AC.Comandos) {
    const float* p = cmd.P;
    switch (cmd.Tipo) {
      case SkmCaminho::tpMover:
        cairo_move_to(ACr, p[0], p[1]);
        break;
      case SkmCaminho::tpLinha:
        cairo_line_to(ACr, p[0], p[1]);
        break;
      case SkmCaminho::tpCubica:
        cairo_curve_to(ACr, p[0], p[1], p[2], p[3], p[4], p[5]);
        break;
      case SkmCaminho::tpFechar:
        cairo_close_path(ACr);
        break;
      case SkmCaminho::tpArco: {
        // A new sub-path stops cairo from drawing a line from the current point to the arc's
        // start.
        if (p[5] != 0) cairo_new_sub_path(ACr);
        const double a1 = p[3] * kPi / 180.0, a2 = (p[3] + p[4]) * kPi / 180.0;
        // A negative sweep runs the arc the other way, from a1 down to a2.
        if (p[4] >= 0)
          cairo_arc(ACr, p[0], p[1], p[2], a1, a2);
        else
          cairo_arc_negative(ACr, p[0], p[1], p[2], a1, a2);
        break;
      }
    }
  }
}

}  // namespace skm

// Draws the toolkit's built-in images (cursors, decorator images, key and window icons) and writes
// them as a C++ source of pixel arrays with their resource records, each image twice: at its own
// size, and at twice that for a display of scale 2 (named with "@2x" before ".png"). Run by the
// build:
//   kxguiimagegen <output.cpp>
// Every image is drawn from simple shapes with 4 x 4 supersampling, in straight-alpha RGBA.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Colour {
  double r, g, b, a;
};

constexpr Colour kBlack{0, 0, 0, 1};
constexpr Colour kWhite{1, 1, 1, 1};
constexpr Colour kInk{0.86, 0.86, 0.86, 1};      // marks on the dark default schemes
constexpr Colour kShade{0.55, 0.55, 0.55, 1};
constexpr Colour kPaper{0.97, 0.97, 0.95, 1};
constexpr Colour kOutline{0.35, 0.35, 0.38, 1};
constexpr Colour kFolder{0.95, 0.73, 0.25, 1};
constexpr Colour kFolderDark{0.80, 0.56, 0.12, 1};
constexpr Colour kBlue{0.16, 0.47, 0.85, 1};
constexpr Colour kRed{0.84, 0.18, 0.16, 1};
constexpr Colour kGreen{0.20, 0.66, 0.30, 1};
constexpr Colour kYellow{0.98, 0.78, 0.12, 1};

using Inside = std::function<bool(double, double)>;

struct Point {
  double x, y;
};

// An image of w x h units drawn into pw x ph pixels: shapes are given in units, so one drawing
// makes the image at any pixel size.
class Canvas {
 public:
  Canvas(int w, int h, int pw, int ph)
      : w_(w), h_(h), pw_(pw), ph_(ph), px_(size_t(pw) * ph, Colour{0, 0, 0, 0}) {}
  int width() const { return w_; }
  int height() const { return h_; }

  // Composites the colour over every pixel by the share of its 16 samples inside the shape.
  void fill(const Inside& inside, Colour c) {
    const double ux = double(w_) / pw_, uy = double(h_) / ph_;
    for (int y = 0; y < ph_; ++y) {
      for (int x = 0; x < pw_; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy) {
          for (int sx = 0; sx < 4; ++sx) hits += inside((x + (sx + 0.5) / 4) * ux, (y + (sy + 0.5) / 4) * uy);
        }
        if (hits) over(px_[size_t(y) * pw_ + x], c, c.a * hits / 16.0);
      }
    }
  }

  std::vector<unsigned char> bytes() const {
    std::vector<unsigned char> out;
    for (const Colour& p : px_) {
      for (double v : {p.r, p.g, p.b, p.a}) out.push_back(static_cast<unsigned char>(std::lround(v * 255)));
    }
    return out;
  }

 private:
  static void over(Colour& d, Colour s, double a) {
    double outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    auto mix = [&](double sc, double dc) { return (sc * a + dc * d.a * (1 - a)) / outA; };
    d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), outA};
  }

  int w_, h_, pw_, ph_;
  std::vector<Colour> px_;
};

// ---- shapes --------------------------------------------------------------------------------

Inside rect(double x, double y, double w, double h) {
  return [=](double px, double py) { return px >= x && px < x + w && py >= y && py < y + h; };
}

Inside roundRect(double x, double y, double w, double h, double r) {
  return [=](double px, double py) {
    if (px < x || px >= x + w || py < y || py >= y + h) return false;
    double cx = std::clamp(px, x + r, x + w - r);
    double cy = std::clamp(py, y + r, y + h - r);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
  };
}

Inside ellipse(double cx, double cy, double rx, double ry) {
  return [=](double px, double py) {
    double dx = (px - cx) / rx, dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1;
  };
}

Inside circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }

Inside ring(double cx, double cy, double r, double width) {
  return [=](double px, double py) {
    double d = std::hypot(px - cx, py - cy);
    return d <= r && d >= r - width;
  };
}

Inside polygon(std::vector<Point> pts) {
  return [pts = std::move(pts)](double px, double py) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      if ((pts[i].y > py) != (pts[j].y > py) &&
          px < (pts[j].x - pts[i].x) * (py - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
        in = !in;
      }
    }
    return in;
  };
}

double segmentDistance(Point a, Point b, double px, double py) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len = dx * dx + dy * dy;
  double t = len > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len, 0.0, 1.0) : 0;
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// A round-capped stroke along the points.
Inside stroke(std::vector<Point> pts, double width) {
  return [pts = std::move(pts), width](double px, double py) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      if (segmentDistance(pts[i], pts[i + 1], px, py) <= width / 2) return true;
    }
    return false;
  };
}

// An arc of a circle from angle a0 to a1 (degrees, 0 = right, clockwise on screen).
std::vector<Point> arc(double cx, double cy, double r, double a0, double a1) {
  std::vector<Point> pts;
  for (int i = 0; i <= 24; ++i) {
    double a = (a0 + (a1 - a0) * i / 24) * M_PI / 180;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

Inside minus(const Inside& a, const Inside& b) {
  return [=](double x, double y) { return a(x, y) && !b(x, y); };
}

Inside either(const Inside& a, const Inside& b) {
  return [=](double x, double y) { return a(x, y) || b(x, y); };
}

// The shape with a dark outline of the given width around it.
void outlined(Canvas& c, const Inside& shape, Colour fillColour, Colour edge, double width) {
  c.fill([&](double x, double y) {
    for (double dy : {-width, 0.0, width}) {
      for (double dx : {-width, 0.0, width}) {
        if (shape(x + dx, y + dy)) return true;
      }
    }
    return false;
  }, edge);
  c.fill(shape, fillColour);
}

// ---- pictures ------------------------------------------------------------------------------

// A filled triangle pointing in a direction inside a w x h box (0 left, 1 right, 2 up, 3 down).
void triangle(Canvas& c, int direction, double inset, Colour colour) {
  double w = c.width(), h = c.height(), i = inset;
  std::vector<Point> pts;
  double mx = w / 2, my = h / 2;
  double s = std::min(w, h) / 2 - i;
  if (direction == 0) pts = {{mx - s * 0.6, my}, {mx + s * 0.5, my - s}, {mx + s * 0.5, my + s}};
  if (direction == 1) pts = {{mx + s * 0.6, my}, {mx - s * 0.5, my - s}, {mx - s * 0.5, my + s}};
  if (direction == 2) pts = {{mx, my - s * 0.6}, {mx - s, my + s * 0.5}, {mx + s, my + s * 0.5}};
  if (direction == 3) pts = {{mx, my + s * 0.6}, {mx - s, my - s * 0.5}, {mx + s, my - s * 0.5}};
  c.fill(polygon(pts), colour);
}

// The classic pointer with its tip at (x, y), black with a white rim.
void pointer(Canvas& c, double x, double y, double scale = 1) {
  auto p = [&](double dx, double dy) { return Point{x + dx * scale, y + dy * scale}; };
  outlined(c, polygon({p(0, 0), p(0, 17), p(4, 13.5), p(7, 20), p(9.5, 19), p(6.8, 12.6), p(12, 12.6)}), kBlack,
           kWhite, 1.2);
}

// A double-headed arrow from a to b, black with a white rim.
void doubleArrow(Canvas& c, std::vector<std::pair<Point, Point>> arrows) {
  Inside all = [](double, double) { return false; };
  for (auto [a, b] : arrows) {
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
    auto head = [&](Point tip, double dir) {
      Point base{tip.x - dir * ux * 5, tip.y - dir * uy * 5};
      return polygon({tip, {base.x + nx * 4, base.y + ny * 4}, {base.x - nx * 4, base.y - ny * 4}});
    };
    all = either(all, either(stroke({a, b}, 2), either(head(a, -1), head(b, 1))));
  }
  outlined(c, all, kBlack, kWhite, 1.2);
}

void page(Canvas& c, double x, double y, double w, double h, Colour paper) {
  double fold = w * 0.3;
  auto body = polygon({{x, y}, {x + w - fold, y}, {x + w, y + fold}, {x + w, y + h}, {x, y + h}});
  outlined(c, body, paper, kOutline, 1);
  c.fill(polygon({{x + w - fold, y}, {x + w - fold, y + fold}, {x + w, y + fold}}), kShade);
}

void lines(Canvas& c, double x, double y, double w, int count, double gap, Colour colour) {
  for (int i = 0; i < count; ++i) c.fill(rect(x, y + i * gap, w * (i % 2 ? 0.75 : 1), 1.2), colour);
}

void folder(Canvas& c, double x, double y, double w, double h, bool open) {
  c.fill(roundRect(x, y, w * 0.45, h * 0.3, 1.5), kFolderDark);
  c.fill(roundRect(x, y + h * 0.15, w, h * 0.85, 1.5), kFolderDark);
  if (open) {
    c.fill(polygon({{x + w * 0.18, y + h * 0.38}, {x + w, y + h * 0.38}, {x + w * 0.82, y + h}, {x, y + h}}), kFolder);
  } else {
    c.fill(roundRect(x, y + h * 0.3, w, h * 0.7, 1.5), kFolder);
  }
}

void badge(Canvas& c, Colour colour) {
  double s = c.width();
  c.fill(circle(s / 2, s / 2, s / 2 - 0.5), colour);
  c.fill(ring(s / 2, s / 2, s / 2 - 0.5, s / 24), Colour{0, 0, 0, 0.25});
}

void cross(Canvas& c, double cx, double cy, double r, double width, Colour colour) {
  c.fill(either(stroke({{cx - r, cy - r}, {cx + r, cy + r}}, width), stroke({{cx + r, cy - r}, {cx - r, cy + r}}, width)),
         colour);
}

void checkMark(Canvas& c, double s, double width, Colour colour) {
  c.fill(stroke({{s * 0.2, s * 0.52}, {s * 0.42, s * 0.74}, {s * 0.8, s * 0.28}}, width), colour);
}

void plusSign(Canvas& c, double cx, double cy, double r, double width, Colour colour, bool vertical = true) {
  c.fill(stroke({{cx - r, cy}, {cx + r, cy}}, width), colour);
  if (vertical) c.fill(stroke({{cx, cy - r}, {cx, cy + r}}, width), colour);
}

// A straight arrow with a stem, pointing along (dx, dy) from the centre of the canvas.
void stemArrow(Canvas& c, double cx, double cy, double len, double dx, double dy, double width, Colour colour) {
  Point tip{cx + dx * len / 2, cy + dy * len / 2};
  Point tail{cx - dx * len / 2, cy - dy * len / 2};
  double nx = -dy, ny = dx, head = len * 0.42;
  c.fill(stroke({tail, {tip.x - dx * head * 0.5, tip.y - dy * head * 0.5}}, width), colour);
  c.fill(polygon({tip,
                  {tip.x - dx * head + nx * head * 0.7, tip.y - dy * head + ny * head * 0.7},
                  {tip.x - dx * head - nx * head * 0.7, tip.y - dy * head - ny * head * 0.7}}),
         colour);
}

void gear(Canvas& c, Colour colour) {
  double s = c.width(), m = s / 2;
  Inside teeth = [](double, double) { return false; };
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4, ux = std::cos(a), uy = std::sin(a);
    teeth = either(teeth, stroke({{m, m}, {m + ux * s * 0.44, m + uy * s * 0.44}}, s * 0.16));
  }
  c.fill(minus(either(teeth, circle(m, m, s * 0.32)), circle(m, m, s * 0.13)), colour);
}

void waitFrame(Canvas& c, int frame) {
  double m = 10;
  for (int i = 0; i < 8; ++i) {
    double a = (i * 45 - 90) * M_PI / 180;
    int age = (frame - i + 8) % 8;  // 0: the head of the turning trail
    double shade = 1 - age * 0.11;
    Colour dot{0.15 + 0.75 * shade, 0.45 + 0.45 * shade, 0.9, 1};
    outlined(c, circle(m + std::cos(a) * 6.5, m + std::sin(a) * 6.5, 2.1 - age * 0.12), dot, kBlack, 0.6);
  }
}

// ---- the table -----------------------------------------------------------------------------

struct Image {
  std::string name;
  int w, h;
  std::function<void(Canvas&)> draw;
  // The side of the square the toolkit scales the image into (the title bar's icon and buttons),
  // 0 for its own size: the image for scale 2 is twice that side, drawn one to one.
  int drawnSide = 0;
};

std::vector<Image> images() {
  const std::string cur = "@/images/cursors/kxmousecursorshape_";
  const std::string deco = "@/images/kxdecorator/";
  std::vector<Image> list = {
      {"@/images/kxgui_bm_mini_16x16.png", 16, 16,
       [](Canvas& c) {
         c.fill(roundRect(0.5, 0.5, 15, 15, 3), kBlue);
         c.fill(stroke({{5, 3.5}, {5, 12.5}}, 2.2), kWhite);
         c.fill(stroke({{11.5, 3.5}, {5.5, 8}, {11.5, 12.5}}, 2.2), kWhite);
       },
       22},
      {"@/images/kxgui_backspace.png", 20, 24,
       [](Canvas& c) {
         c.fill(minus(polygon({{1, 12}, {7, 5}, {19, 5}, {19, 19}, {7, 19}}),
                      polygon({{3.6, 12}, {8, 6.8}, {17.4, 6.8}, {17.4, 17.2}, {8, 17.2}})),
                kInk);
         cross(c, 12.5, 12, 2.8, 1.6, kInk);
       }},
      {"@/images/kxgui_shift_off.png", 20, 24,
       [](Canvas& c) {
         auto arrow = polygon({{10, 3}, {18.5, 12}, {14, 12}, {14, 20}, {6, 20}, {6, 12}, {1.5, 12}});
         auto inner = polygon({{10, 5.6}, {15.3, 11.1}, {12.4, 11.1}, {12.4, 18.4}, {7.6, 18.4}, {7.6, 11.1}, {4.7, 11.1}});
         c.fill(minus(arrow, inner), kInk);
       }},
      {cur + "arrow.png", 32, 32, [](Canvas& c) { pointer(c, 3, 2); }},
      {cur + "uparrow.png", 32, 32, [](Canvas& c) { pointer(c, 0.6, 0.6); }},
      {cur + "cross.png", 32, 32,
       [](Canvas& c) {
         outlined(c, either(rect(1, 8.4, 17, 1.3), rect(8.4, 1, 1.3, 17)), kBlack, kWhite, 1);
       }},
      {cur + "beam.png", 32, 32,
       [](Canvas& c) {
         auto beam = either(rect(6, 2, 1.2, 17), either(rect(3, 1.5, 7.2, 1.2), rect(3, 18.3, 7.2, 1.2)));
         outlined(c, beam, kBlack, kWhite, 1);
       }},
      {cur + "sizev.png", 32, 32, [](Canvas& c) { doubleArrow(c, {{{4.5, 1.5}, {4.5, 17.5}}}); }},
      {cur + "sizeh.png", 32, 32, [](Canvas& c) { doubleArrow(c, {{{1.5, 6.5}, {21.5, 6.5}}}); }},
      {cur + "sizediagr.png", 32, 32, [](Canvas& c) { doubleArrow(c, {{{3.5, 16}, {17, 2.5}}}); }},
      {cur + "sizediagl.png", 32, 32, [](Canvas& c) { doubleArrow(c, {{{3.5, 2.5}, {17, 16}}}); }},
      {cur + "size.png", 32, 32,
       [](Canvas& c) { doubleArrow(c, {{{2, 10.5}, {21, 10.5}}, {{11.5, 1}, {11.5, 20}}}); }},
      {cur + "splith.png", 32, 32,
       [](Canvas& c) {
         doubleArrow(c, {{{2, 10.5}, {21, 10.5}}});
         outlined(c, either(rect(9.2, 3, 1.3, 15), rect(12.5, 3, 1.3, 15)), kBlack, kWhite, 1);
       }},
      {cur + "splitv.png", 32, 32,
       [](Canvas& c) {
         doubleArrow(c, {{{11.5, 1}, {11.5, 20}}});
         outlined(c, either(rect(4, 8.2, 15, 1.3), rect(4, 11.5, 15, 1.3)), kBlack, kWhite, 1);
       }},
      {cur + "alt.png", 32, 32,
       [](Canvas& c) {
         pointer(c, 10, 9, 0.9);
         outlined(c, rect(20, 21, 8, 8), kWhite, kBlack, 1);
         plusSign(c, 24, 25, 2.4, 1.2, kBlack);
       }},
      {cur + "busy.png", 32, 32,
       [](Canvas& c) {
         pointer(c, 0.6, 0.6);
         outlined(c, polygon({{14, 16}, {22, 16}, {18, 21}, {22, 26}, {14, 26}, {18, 21}}), kWhite, kBlack, 1);
       }},
      {cur + "hand.png", 32, 32,
       [](Canvas& c) {
         auto hand = either(roundRect(7.5, 2.5, 3.5, 13, 1.7), roundRect(6, 11, 13, 11, 3));
         hand = either(hand, either(roundRect(11, 8.5, 3, 6, 1.5), roundRect(14, 9.5, 3, 5, 1.5)));
         hand = either(hand, roundRect(3, 12, 5, 3, 1.5));
         outlined(c, hand, kWhite, kBlack, 1);
       }},
  };
  for (int f = 0; f < 8; ++f) {
    list.push_back({cur + "wait_0" + std::to_string(f) + ".png", 20, 20, [f](Canvas& c) { waitFrame(c, f); }});
  }
  std::vector<Image> rest = {
      {"@/images/kxgui_carriage.png", 22, 22,
       [](Canvas& c) {
         c.fill(stroke({{17, 4}, {17, 13}, {7, 13}}, 2), kInk);
         c.fill(polygon({{3, 13}, {8.5, 8.5}, {8.5, 17.5}}), kInk);
       }},
      {"@/images/kxgui_eof.png", 22, 22,
       [](Canvas& c) {
         stemArrow(c, 11, 9, 12, 0, 1, 2, kInk);
         c.fill(rect(4, 17, 14, 2), kInk);
       }},
      {deco + "kx_check.png", 16, 16, [](Canvas& c) { checkMark(c, 16, 2.4, kInk); }},
      {deco + "kx_accept.png", 24, 24,
       [](Canvas& c) {
         badge(c, kGreen);
         checkMark(c, 24, 3, kWhite);
       }},
      {deco + "kx_cancel.png", 24, 24,
       [](Canvas& c) {
         badge(c, kRed);
         cross(c, 12, 12, 5, 3, kWhite);
       }},
      {deco + "kx_arrowdown.png", 12, 12, [](Canvas& c) { triangle(c, 3, 1, kInk); }},
      {deco + "kx_arrowleft.png", 12, 12, [](Canvas& c) { triangle(c, 0, 1, kInk); }},
      {deco + "kx_arrowright.png", 12, 12, [](Canvas& c) { triangle(c, 1, 1, kInk); }},
      {deco + "kx_arrowup.png", 12, 12, [](Canvas& c) { triangle(c, 2, 1, kInk); }},
      {deco + "kx_clone.png", 24, 24,
       [](Canvas& c) {
         page(c, 3, 2, 12, 15, kPaper);
         page(c, 9, 7, 12, 15, kPaper);
       }},
      {deco + "kx_closebut.png", 12, 12, [](Canvas& c) { cross(c, 6, 6, 3.5, 1.8, kInk); }, 16},
      {deco + "kx_maxrest.png", 8, 8,
       [](Canvas& c) { c.fill(minus(rect(0.5, 0.5, 7, 7), rect(1.6, 2.6, 4.8, 3.8)), kInk); }, 16},
      {deco + "kx_critical.png", 48, 48,
       [](Canvas& c) {
         badge(c, kRed);
         cross(c, 24, 24, 9, 5, kWhite);
       }},
      {deco + "kx_information.png", 48, 48,
       [](Canvas& c) {
         badge(c, kBlue);
         c.fill(circle(24, 13.5, 3.2), kWhite);
         c.fill(stroke({{24, 21}, {24, 36}}, 5.5), kWhite);
       }},
      {deco + "kx_question.png", 48, 48,
       [](Canvas& c) {
         badge(c, kBlue);
         auto curve = arc(24, 17.5, 6.5, 180, 400);
         curve.push_back({24, 26});
         curve.push_back({24, 29});
         c.fill(stroke(curve, 4.5), kWhite);
         c.fill(circle(24, 36, 2.8), kWhite);
       }},
      {deco + "kx_warning.png", 48, 48,
       [](Canvas& c) {
         outlined(c, polygon({{24, 4}, {45, 43}, {3, 43}}), kYellow, Colour{0.55, 0.4, 0, 1}, 1);
         c.fill(stroke({{24, 16}, {24, 30}}, 4.5), kBlack);
         c.fill(circle(24, 37, 2.6), kBlack);
       }},
      {deco + "kx_delete.png", 24, 24,
       [](Canvas& c) {
         c.fill(rect(4, 5, 16, 2), kInk);
         c.fill(rect(9.5, 3, 5, 2), kInk);
         c.fill(minus(polygon({{5.5, 8}, {18.5, 8}, {17, 21}, {7, 21}}), rect(9, 10, 1.6, 9)), kShade);
         c.fill(rect(13.4, 10, 1.6, 9), Colour{0.3, 0.3, 0.3, 1});
       }},
      {deco + "kx_dir.png", 24, 24, [](Canvas& c) { folder(c, 2, 4, 20, 16, false); }},
      {deco + "kx_file.png", 24, 24, [](Canvas& c) { page(c, 5, 2, 14, 20, kPaper); }},
      {deco + "kx_navup.png", 16, 16, [](Canvas& c) { stemArrow(c, 8, 8, 13, 0, -1, 2.4, kInk); }},
      {deco + "kx_keyboard.png", 22, 15,
       [](Canvas& c) {
         c.fill(minus(roundRect(0.5, 0.5, 21, 14, 2), roundRect(1.8, 1.8, 18.4, 11.4, 1.2)), kInk);
         for (int row = 0; row < 2; ++row) {
           for (int k = 0; k < 5; ++k) c.fill(rect(3.5 + k * 3.2, 3.5 + row * 3, 2, 2), kInk);
         }
         c.fill(rect(6, 10, 10, 1.8), kInk);
       }},
      {deco + "kx_minus.png", 24, 24, [](Canvas& c) { plusSign(c, 12, 12, 7, 3.4, kInk, false); }},
      {deco + "kx_plus.png", 24, 24, [](Canvas& c) { plusSign(c, 12, 12, 7, 3.4, kInk); }},
      {deco + "kx_navback.png", 32, 32,
       [](Canvas& c) {
         c.fill(ring(16, 16, 15, 2), kInk);
         stemArrow(c, 16, 16, 16, -1, 0, 3, kInk);
       }},
      {deco + "kx_new.png", 24, 24,
       [](Canvas& c) {
         page(c, 3, 2, 14, 19, kPaper);
         c.fill(circle(17.5, 17.5, 5.5), kGreen);
         plusSign(c, 17.5, 17.5, 3, 1.8, kWhite);
       }},
      {deco + "kx_open.png", 20, 20, [](Canvas& c) { folder(c, 1, 3, 18, 14, true); }},
      {deco + "kx_settings.png", 24, 24, [](Canvas& c) { gear(c, kInk); }},
      {deco + "kx_showprop.png", 24, 24,
       [](Canvas& c) {
         for (int i = 0; i < 4; ++i) {
           c.fill(rect(3, 4 + i * 5, 4, 3), kBlue);
           c.fill(rect(9, 5 + i * 5, 12, 1.6), kInk);
         }
       }},
      {deco + "kx_spindown.png", 8, 10, [](Canvas& c) { triangle(c, 3, 0, kInk); }},
      {deco + "kx_spinup.png", 8, 10, [](Canvas& c) { triangle(c, 2, 0, kInk); }},
      {deco + "kx_treeclosed.png", 9, 9,
       [](Canvas& c) {
         c.fill(minus(rect(0, 0, 9, 9), rect(1, 1, 7, 7)), kShade);
         plusSign(c, 4.5, 4.5, 2, 1, kInk);
       }},
      {deco + "kx_treeopen.png", 9, 9,
       [](Canvas& c) {
         c.fill(minus(rect(0, 0, 9, 9), rect(1, 1, 7, 7)), kShade);
         plusSign(c, 4.5, 4.5, 2, 1, kInk, false);
       }},
      {deco + "kx_home.png", 24, 24,
       [](Canvas& c) {
         c.fill(polygon({{12, 2.5}, {22.5, 12}, {1.5, 12}}), kRed);
         c.fill(minus(rect(4.5, 11, 15, 10.5), rect(10, 14.5, 4, 7)), kPaper);
       }},
      {deco + "kx_desktop.png", 24, 24,
       [](Canvas& c) {
         outlined(c, roundRect(2, 3, 20, 13.5, 1), kBlue, kOutline, 1);
         c.fill(rect(10.5, 16.5, 3, 3), kShade);
         c.fill(roundRect(6.5, 19.5, 11, 2, 1), kShade);
       }},
      {deco + "kx_document.png", 24, 24,
       [](Canvas& c) {
         page(c, 4, 2, 16, 20, kPaper);
         lines(c, 7, 8, 10, 5, 2.6, kOutline);
       }},
      {deco + "kx_download.png", 24, 24,
       [](Canvas& c) {
         stemArrow(c, 12, 9, 14, 0, 1, 3, kGreen);
         c.fill(minus(rect(3, 15, 18, 6), rect(5, 15, 14, 4)), kInk);
       }},
      {deco + "kx_drive.png", 24, 24,
       [](Canvas& c) {
         outlined(c, roundRect(2, 7, 20, 10, 2), Colour{0.7, 0.7, 0.72, 1}, kOutline, 1);
         c.fill(rect(4.5, 13.5, 9, 1.4), kOutline);
         c.fill(circle(18, 12, 1.4), kGreen);
       }},
      {deco + "kx_cloud.png", 24, 24,
       [](Canvas& c) {
         auto cloud = either(either(circle(8, 14, 5), circle(14, 10.5, 6.5)),
                             either(circle(18.5, 14.5, 4.5), roundRect(3, 14, 20, 5.5, 2.7)));
         outlined(c, cloud, Colour{0.88, 0.93, 1, 1}, kBlue, 1);
       }},
  };
  list.insert(list.end(), rest.begin(), rest.end());
  return list;
}

// The image's name for scale 2: "@2x" before the extension.
std::string doubledName(const std::string& name) {
  size_t dot = name.rfind('.');
  return name.substr(0, dot) + "@2x" + name.substr(dot);
}

// One table of records, with the pixel arrays before it, drawn at the given pixel sizes.
void writeTable(FILE* out, const std::vector<Image>& all, const char* table, const char* prefix,
                const std::function<std::pair<int, int>(const Image&)>& pixelSize,
                const std::function<std::string(const Image&)>& nameOf) {
  std::fprintf(out, "namespace {\n");
  std::vector<std::pair<int, int>> sizes;
  for (size_t i = 0; i < all.size(); ++i) {
    auto [pw, ph] = pixelSize(all[i]);
    sizes.emplace_back(pw, ph);
    Canvas canvas(all[i].w, all[i].h, pw, ph);
    all[i].draw(canvas);
    std::vector<unsigned char> bytes = canvas.bytes();
    std::fprintf(out, "const kxUInt8 %s%zu[] = {", prefix, i);
    for (size_t b = 0; b < bytes.size(); ++b) {
      std::fprintf(out, "%s%u", b == 0 ? "\n    " : (b % 24 ? "," : ",\n    "), bytes[b]);
    }
    std::fprintf(out, "};\n");
  }
  std::fprintf(out, "}  // namespace\n\nconst kxResourceImageData %s[] = {\n", table);
  for (size_t i = 0; i < all.size(); ++i) {
    std::fprintf(out, "    {\"%s\", %d, %d, %d, 32, %s%zu},\n", nameOf(all[i]).c_str(), sizes[i].first * 4,
                 sizes[i].first, sizes[i].second, prefix, i);
  }
  std::fprintf(out, "};\n");
}

bool write(const char* path) {
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  std::fprintf(out, "// Generated by kxguiimagegen from tools/guiimages; do not edit.\n");
  std::fprintf(out, "#include \"kxGuiImages.h\"\n\n");
  std::vector<Image> all = images();
  writeTable(
      out, all, "kxGuiImages_table", "kPixels", [](const Image& i) { return std::pair{i.w, i.h}; },
      [](const Image& i) { return i.name; });
  writeTable(
      out, all, "kxGuiImages_doubled", "kDoubled",
      [](const Image& i) { return i.drawnSide ? std::pair{2 * i.drawnSide, 2 * i.drawnSide} : std::pair{2 * i.w, 2 * i.h}; },
      [](const Image& i) { return doubledName(i.name); });
  std::fprintf(out, "const int kxGuiImages_count = %zu;\n", all.size());
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kxguiimagegen <output.cpp>\n");
    return 2;
  }
  if (!write(argv[1])) {
    std::fprintf(stderr, "kxguiimagegen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

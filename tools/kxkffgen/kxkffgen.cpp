// kxkffgen: writes the image fonts of the "kestrix" family, size "14", in the four styles and for
// the display scales 1 to 4, from four TrueType faces (regular, bold, italic, bold italic).
//
//   kxkffgen <output folder> <regular.ttf> <bold.ttf> <italic.ttf> <bold-italic.ttf>
//
// Each file holds the printable ASCII glyphs rendered as white pixels whose alpha is the
// coverage, packed into one RGBA page. Small sizes read better when the lines that most letters
// share (baseline, x-height, cap height, ascender, descender) fall on whole pixels, so every
// outline is warped vertically before it is rasterised: those heights are rounded to whole
// pixels, the overshoot of round letters is folded onto them while it is under half a pixel, and
// everything in between is stretched linearly.
#define STB_TRUETYPE_IMPLEMENTATION
#include <png.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kScales = 4;
// Line heights in device pixels for the scales 1 to 4.
constexpr int kLineHeight[kScales] = {16, 33, 49, 66};
// Em size of size "14" at scale 1, in device pixels.
constexpr float kEmPixels = 14.0f;
// Page size at scale 1; it grows with the scale, and in height when the glyphs need more room.
constexpr int kPageWidth = 256;
constexpr int kPageHeight = 128;
constexpr int kFirstGlyph = 32;
constexpr int kLastGlyph = 126;
// Room left around each glyph in the page, so that filtering never picks up a neighbour.
constexpr int kPadding = 1;

struct Face {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

struct GlyphRecord {
  int32_t page = -1, xOffset = 0, yOffset = 0, advance = 0, x = 0, y = 0, w = 0, h = 0;
};

struct Bitmap {
  int w = 0, h = 0;
  // Position of the top-left pixel relative to the pen at the baseline, y downward.
  int x0 = 0, y0 = 0;
  std::vector<unsigned char> coverage;
};

bool readFile(const char* path, std::vector<unsigned char>& out) {
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  unsigned char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.insert(out.end(), chunk, chunk + n);
  bool ok = !std::ferror(file);
  std::fclose(file);
  return ok && !out.empty();
}

bool loadFace(const char* path, Face& face) {
  if (!readFile(path, face.bytes)) return false;
  return stbtt_InitFont(&face.info, face.bytes.data(), stbtt_GetFontOffsetForIndex(face.bytes.data(), 0)) != 0;
}

// The top (or, with bottom set, the bottom) of a letter's outline in font units.
int extent(const Face& face, char letter, bool bottom) {
  int x0, y0, x1, y1;
  if (!stbtt_GetCodepointBox(&face.info, letter, &x0, &y0, &x1, &y1)) return 0;
  return bottom ? y0 : y1;
}

// The vertical warp: font units (y up) to device pixels (y up), piecewise linear between heights
// that are pinned to whole pixels.
class Warp {
 public:
  Warp(const Face& face, float scale) : scale_(scale) {
    pinZone(extent(face, 'p', true), extent(face, 'p', true));
    pinZone(0, extent(face, 'o', true));
    pinZone(extent(face, 'x', false), extent(face, 'o', false));
    pinZone(extent(face, 'H', false), extent(face, 'O', false));
    pinZone(extent(face, 'd', false), extent(face, 'd', false));
    std::sort(points_.begin(), points_.end());
  }

  float operator()(float y) const {
    if (y <= points_.front().first) return points_.front().second + (y - points_.front().first) * scale_;
    for (size_t i = 1; i < points_.size(); ++i) {
      const auto& [a, pa] = points_[i - 1];
      const auto& [b, pb] = points_[i];
      if (y <= b) return b == a ? pb : pa + (y - a) * (pb - pa) / (b - a);
    }
    return points_.back().second + (y - points_.back().first) * scale_;
  }

 private:
  // A height and the overshoot beyond it of round letters: the height goes to its whole pixel,
  // the overshoot with it while it stays under half a pixel.
  void pinZone(int height, int overshoot) {
    float pinned = std::round(height * scale_);
    points_.emplace_back(static_cast<float>(height), pinned);
    if (overshoot == height) return;
    float beyond = (overshoot - height) * scale_;
    points_.emplace_back(static_cast<float>(overshoot), std::fabs(beyond) < 0.5f ? pinned : pinned + beyond);
  }

  float scale_;
  std::vector<std::pair<float, float>> points_;
};

Bitmap render(const Face& face, int glyph, float scale, const Warp& warp) {
  Bitmap out;
  stbtt_vertex* vertices = nullptr;
  int count = stbtt_GetGlyphShape(&face.info, glyph, &vertices);
  if (count <= 0) return out;
  // Warped y in pixels, x in font units: the rasteriser scales x itself and y by 1.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  auto take = [&](short& x, short& y, bool used) {
    float wy = warp(y);
    y = static_cast<short>(std::lround(wy * 64.0f));
    if (!used) return;
    minX = std::min(minX, x * scale);
    maxX = std::max(maxX, x * scale);
    minY = std::min(minY, wy);
    maxY = std::max(maxY, wy);
  };
  for (int i = 0; i < count; ++i) {
    stbtt_vertex& v = vertices[i];
    take(v.x, v.y, true);
    take(v.cx, v.cy, v.type == STBTT_vcurve || v.type == STBTT_vcubic);
    take(v.cx1, v.cy1, v.type == STBTT_vcubic);
  }
  out.x0 = static_cast<int>(std::floor(minX));
  out.y0 = static_cast<int>(std::floor(-maxY));
  out.w = static_cast<int>(std::ceil(maxX)) - out.x0;
  out.h = static_cast<int>(std::ceil(-minY)) - out.y0;
  if (out.w > 0 && out.h > 0) {
    out.coverage.assign(static_cast<size_t>(out.w) * out.h, 0);
    stbtt__bitmap target{out.w, out.h, out.w, out.coverage.data()};
    stbtt_Rasterize(&target, 0.2f, vertices, count, scale, 1.0f / 64.0f, 0, 0, out.x0, out.y0, 1, nullptr);
  }
  stbtt_FreeShape(&face.info, vertices);
  return out;
}

// Shelf packing into a page of the given width; the height used so far grows row by row.
struct Packer {
  int width, x = 0, y = 0, rowHeight = 0;
  bool place(int w, int h, int& outX, int& outY) {
    if (w + 2 * kPadding > width) return false;
    if (x + w + 2 * kPadding > width) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    outX = x + kPadding;
    outY = y + kPadding;
    x += w + 2 * kPadding;
    rowHeight = std::max(rowHeight, h + 2 * kPadding);
    return true;
  }
  int used() const { return y + rowHeight; }
};

void pngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void pngFlush(png_structp) {}

bool encodePng(int w, int h, const std::vector<unsigned char>& rgba, std::vector<unsigned char>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, pngWrite, pngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int row = 0; row < h; ++row) {
    png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<size_t>(row) * w * 4));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

void putInt(std::vector<unsigned char>& out, int32_t value) {
  auto v = static_cast<uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void putBytes(std::vector<unsigned char>& out, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

// The kff file of one style and scale: header, the 256 glyph records, one page.
std::vector<unsigned char> kffFile(const std::string& name, int lineHeight, const GlyphRecord (&records)[256],
                                   const std::vector<unsigned char>& page) {
  static const char magic[13] = "kxifnt::tmqz";
  std::vector<unsigned char> out;
  putInt(out, sizeof magic);
  putBytes(out, magic, sizeof magic);
  putInt(out, static_cast<int32_t>(name.size() + 1));
  putBytes(out, name.c_str(), name.size() + 1);
  putInt(out, 0);  // tint flag: glyphs take the painter's colour
  putInt(out, lineHeight);
  putInt(out, 1);
  putInt(out, 0);
  for (const GlyphRecord& r : records) {
    for (int32_t v : {r.page, r.xOffset, r.yOffset, r.advance, r.x, r.y, r.w, r.h}) putInt(out, v);
  }
  putInt(out, 1);
  putInt(out, static_cast<int32_t>(page.size()));
  putBytes(out, page.data(), page.size());
  return out;
}

bool writeFont(const Face& face, const char* style, int scaleIndex, const std::string& folder) {
  const int s = scaleIndex + 1;
  const int lineHeight = kLineHeight[scaleIndex];
  const float scale = stbtt_ScaleForMappingEmToPixels(&face.info, kEmPixels * s);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
  const int baseline = static_cast<int>(std::lround(ascent * scale));
  const Warp warp(face, scale);

  GlyphRecord records[256];
  std::vector<Bitmap> bitmaps(256);
  Packer packer{kPageWidth * s};
  for (int code = kFirstGlyph; code <= kLastGlyph; ++code) {
    int glyph = stbtt_FindGlyphIndex(&face.info, code);
    int advance, bearing;
    stbtt_GetGlyphHMetrics(&face.info, glyph, &advance, &bearing);
    GlyphRecord& r = records[code];
    r.page = 0;
    r.advance = static_cast<int32_t>(std::lround(advance * scale));
    Bitmap& b = bitmaps[code] = render(face, glyph, scale, warp);
    if (b.coverage.empty()) continue;
    if (!packer.place(b.w, b.h, r.x, r.y)) return false;
    r.w = b.w;
    r.h = b.h;
    r.xOffset = b.x0;
    r.yOffset = baseline + b.y0;
  }

  int pageWidth = kPageWidth * s, pageHeight = kPageHeight * s;
  while (pageHeight < packer.used()) pageHeight *= 2;
  // White everywhere, so that filtered edges never darken; the coverage is the alpha.
  std::vector<unsigned char> rgba(static_cast<size_t>(pageWidth) * pageHeight * 4, 255);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
  for (int code = kFirstGlyph; code <= kLastGlyph; ++code) {
    const Bitmap& b = bitmaps[code];
    const GlyphRecord& r = records[code];
    for (int row = 0; row < b.h; ++row) {
      for (int col = 0; col < b.w; ++col) {
        rgba[(static_cast<size_t>(r.y + row) * pageWidth + r.x + col) * 4 + 3] = b.coverage[row * b.w + col];
      }
    }
  }
  std::vector<unsigned char> png;
  if (!encodePng(pageWidth, pageHeight, rgba, png)) return false;

  char name[64];
  std::snprintf(name, sizeof name, "kestrix-14-%s-x%d.0", style, s);
  std::vector<unsigned char> file = kffFile(name, lineHeight, records, png);
  std::string path = folder + "/kestrix-14-" + style + "-x" + std::to_string(s) + ".kff";
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  return std::fclose(out) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  static const char* const styles[] = {"n", "b", "i", "bi"};
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s <output folder> <regular.ttf> <bold.ttf> <italic.ttf> <bold-italic.ttf>\n",
                 argv[0]);
    return 2;
  }
  for (int i = 0; i < 4; ++i) {
    Face face;
    if (!loadFace(argv[2 + i], face)) {
      std::fprintf(stderr, "kxkffgen: cannot read the font %s\n", argv[2 + i]);
      return 1;
    }
    for (int scale = 0; scale < kScales; ++scale) {
      if (!writeFont(face, styles[i], scale, argv[1])) {
        std::fprintf(stderr, "kxkffgen: cannot write the %s font for scale %d into %s\n", styles[i], scale + 1,
                     argv[1]);
        return 1;
      }
    }
  }
  return 0;
}

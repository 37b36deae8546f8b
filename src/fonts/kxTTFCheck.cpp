#include "kxTTFCheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Deeper composite glyphs than this are refused (real fonts nest two or three levels).
constexpr kxInt32 kMaxComponentDepth = 16;
// The most outline vertices one glyph may build, components included.
constexpr kxInt64 kMaxGlyphVertices = kxInt64{1} << 16;
// Component coordinates must stay this far inside the 16-bit range stb_truetype stores them in.
constexpr double kCoordinateLimit = 32700.0;

kxUInt32 u16(const kxUInt8* p) { return (kxUInt32{p[0]} << 8) | p[1]; }
kxInt32 s16(const kxUInt8* p) { return static_cast<kxInt16>(u16(p)); }
kxUInt32 u32(const kxUInt8* p) { return (u16(p) << 16) | u16(p + 2); }

struct Table {
  kxUInt32 offset = 0;
  kxUInt32 length = 0;
  bool present() const { return offset != 0; }
};

// What a glyph builds: an upper bound of its vertices and a box around their coordinates (and the
// origin).
struct Shape {
  kxInt64 vertices = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  void include(double x, double y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
};

class Font {
 public:
  Font(kxUInt8* data, kxUInt32 size) : data_(data), size_(size) {}

  // The table directory: every record inside the file, and every table inside it.
  bool checkDirectory() {
    if (size_ < 12) return false;
    kxUInt32 count = u16(data_ + 4);
    if (12 + kxInt64{16} * count > size_) return false;
    for (kxUInt32 i = 0; i < count; ++i) {
      const kxUInt8* record = data_ + 12 + 16 * i;
      if (kxInt64{u32(record + 8)} + u32(record + 12) > size_) return false;
    }
    return true;
  }

  // The first table with the tag, as stb_truetype finds it; a table at offset 0 counts as absent.
  Table table(const char* tag) const {
    kxUInt32 count = u16(data_ + 4);
    for (kxUInt32 i = 0; i < count; ++i) {
      const kxUInt8* record = data_ + 12 + 16 * i;
      if (std::memcmp(record, tag, 4) == 0) return {u32(record + 8), u32(record + 12)};
    }
    return {};
  }

  // What stbtt_InitFont reads: the tables it needs, at least as long as what it reads of them.
  bool checkStartTables() {
    cmap_ = table("cmap");
    head_ = table("head");
    hhea_ = table("hhea");
    hmtx_ = table("hmtx");
    maxp_ = table("maxp");
    loca_ = table("loca");
    glyf_ = table("glyf");
    name_ = table("name");
    if (!cmap_.present() || !hmtx_.present() || !loca_.present() || !glyf_.present()) return false;
    if (head_.length < 54 || hhea_.length < 36 || maxp_.length < 6 || cmap_.length < 4) return false;
    if (4 + kxInt64{8} * u16(data_ + cmap_.offset + 2) > cmap_.length) return false;
    return !name_.present() || (name_.length >= 6 && 6 + kxInt64{12} * u16(data_ + name_.offset + 2) <= name_.length);
  }

  bool checkMetrics(kxTTFMetrics* metrics) const {
    const kxUInt8* hhea = data_ + hhea_.offset;
    const kxUInt8* head = data_ + head_.offset;
    metrics->ascender = s16(hhea + 4);
    metrics->descender = s16(hhea + 6);
    metrics->numberOfHMetrics = static_cast<kxInt32>(u16(hhea + 34));
    metrics->yMin = s16(head + 38);
    metrics->yMax = s16(head + 42);
    metrics->macStyle = head[45];
    metrics->hmtx = hmtx_.offset;
    return metrics->ascender > metrics->descender && metrics->numberOfHMetrics > 0 &&
           kxInt64{4} * metrics->numberOfHMetrics <= hmtx_.length;
  }

  // The character map subtable that stb_truetype picked, for the lookups it does in it.
  bool checkCharacterMap(const stbtt_fontinfo* info) {
    kxInt64 at = kxInt64{info->index_map} - cmap_.offset;
    kxInt64 end = cmap_.length;
    if (at < 4 || at + 4 > end) return false;
    kxUInt8* map = data_ + info->index_map;
    switch (u16(map)) {
      case 0:
        return at + 6 <= end && at + std::max<kxInt64>(u16(map + 2), 6) <= end;
      case 4:
        return checkSegments(map, end - at);
      case 6:
        return at + 10 <= end && at + 10 + kxInt64{2} * u16(map + 8) <= end;
      case 12:
      case 13:
        return at + 16 <= end && at + 16 + kxInt64{12} * u32(map + 12) <= end;
      default:
        return false;
    }
  }

  // The glyph locations and every glyph outline.
  bool checkGlyphs(const stbtt_fontinfo* info) {
    glyphCount_ = info->numGlyphs;
    longOffsets_ = info->indexToLocFormat == 1;
    if (info->indexToLocFormat > 1 || glyphCount_ < 0) return false;
    if ((kxInt64{glyphCount_} + 1) * (longOffsets_ ? 4 : 2) > loca_.length) return false;
    for (kxInt32 g = 0; g < glyphCount_; ++g) {
      if (glyphStart(g) > glyphStart(g + 1) || glyphStart(g + 1) > glyf_.length) return false;
    }
    state_.assign(static_cast<size_t>(glyphCount_), Unchecked);
    shapes_.assign(static_cast<size_t>(glyphCount_), Shape{});
    for (kxInt32 g = 0; g < glyphCount_; ++g) {
      if (!visit(g, 0)) return false;
    }
    return true;
  }

  // The Macintosh full name as stb_truetype finds it, when its text lies inside the name table.
  const char* fullName(const stbtt_fontinfo* info, kxInt32* length) const {
    if (!name_.present()) return nullptr;
    int bytes = 0;
    const char* text = stbtt_GetFontNameString(info, &bytes, STBTT_PLATFORM_ID_MAC, STBTT_MAC_EID_ROMAN,
                                               STBTT_MAC_LANG_ENGLISH, 4);
    kxInt64 at = text ? text - reinterpret_cast<const char*>(data_) : -1;
    if (at < name_.offset || at + bytes > kxInt64{name_.offset} + name_.length) return nullptr;
    *length = bytes;
    return text;
  }

 private:
  enum State : kxUInt8 { Unchecked, Checking, Checked };

  // Format 4: the segment arrays inside the subtable, and every glyph id array entry a segment
  // reaches. The binary-search fields are set from the segment count, so that stb_truetype's
  // search stays inside the end codes whatever the file held there.
  bool checkSegments(kxUInt8* map, kxInt64 room) {
    if (room < 16) return false;
    kxUInt32 segments = u16(map + 6) / 2;
    if (segments == 0 || 16 + kxInt64{8} * segments > room) return false;
    kxUInt32 power = 1, selector = 0;
    while (power * 2 <= segments) {
      power *= 2;
      ++selector;
    }
    writeU16(map + 8, 2 * power);
    writeU16(map + 10, selector);
    writeU16(map + 12, 2 * (segments - power));
    const kxInt64 ends = 14, starts = 16 + 2 * kxInt64{segments}, ranges = 16 + 6 * kxInt64{segments};
    for (kxUInt32 i = 0; i < segments; ++i) {
      kxUInt32 first = u16(map + starts + 2 * i), last = u16(map + ends + 2 * i);
      kxUInt32 rangeOffset = u16(map + ranges + 2 * i);
      if (rangeOffset == 0 || first > last) continue;
      if (ranges + 2 * kxInt64{i} + rangeOffset + 2 * kxInt64{last - first} + 2 > room) return false;
    }
    return true;
  }

  static void writeU16(kxUInt8* p, kxUInt32 value) {
    p[0] = static_cast<kxUInt8>(value >> 8);
    p[1] = static_cast<kxUInt8>(value);
  }

  kxInt64 glyphStart(kxInt32 g) const {
    const kxUInt8* loca = data_ + loca_.offset;
    return longOffsets_ ? kxInt64{u32(loca + 4 * g)} : kxInt64{u16(loca + 2 * g)} * 2;
  }

  bool visit(kxInt32 g, kxInt32 depth) {
    if (state_[g] == Checked) return true;
    if (state_[g] == Checking || depth > kMaxComponentDepth) return false;
    state_[g] = Checking;
    kxInt64 start = glyphStart(g), length = glyphStart(g + 1) - start;
    Shape shape;
    bool ok = length == 0 || checkOutline(data_ + glyf_.offset + start, length, depth, &shape);
    shapes_[g] = shape;
    state_[g] = Checked;
    return ok && shape.vertices <= kMaxGlyphVertices;
  }

  bool checkOutline(const kxUInt8* glyph, kxInt64 length, kxInt32 depth, Shape* shape) {
    if (length < 10) return false;
    kxInt32 contours = s16(glyph);
    if (contours > 0) return checkSimple(glyph, length, contours, shape);
    if (contours < 0) return checkComposite(glyph, length, depth, shape);
    return true;
  }

  // A simple outline read the way stb_truetype reads it: end points, instructions, flags with
  // their repeats, then x and y coordinates, all inside the glyph.
  bool checkSimple(const kxUInt8* glyph, kxInt64 length, kxInt32 contours, Shape* shape) {
    kxInt64 at = 10 + 2 * kxInt64{contours};
    if (at + 2 > length) return false;
    kxInt32 previous = -1;
    for (kxInt32 c = 0; c < contours; ++c) {
      kxInt32 end = static_cast<kxInt32>(u16(glyph + 10 + 2 * c));
      if (end <= previous) return false;
      previous = end;
    }
    const kxInt32 points = previous + 1;
    at += 2 + u16(glyph + at);
    flags_.resize(static_cast<size_t>(points));
    for (kxInt32 i = 0, repeat = 0; i < points; ++i) {
      if (repeat > 0) {
        flags_[i] = flags_[i - 1];
        --repeat;
        continue;
      }
      if (at >= length) return false;
      flags_[i] = glyph[at++];
      if (flags_[i] & 8) {
        if (at >= length) return false;
        repeat = glyph[at++];
      }
    }
    // A contour of one off-curve point at the very end makes stb_truetype read past its points.
    for (kxInt32 c = 0; c < contours; ++c) {
      kxInt32 first = c == 0 ? 0 : static_cast<kxInt32>(u16(glyph + 10 + 2 * (c - 1))) + 1;
      if (first == points - 1 && !(flags_[first] & 1)) return false;
    }
    std::vector<kxInt16> xs(static_cast<size_t>(points));
    if (!readCoordinates(glyph, length, &at, 2, 16, xs.data())) return false;
    *shape = Shape{};
    shape->vertices = points + 2 * kxInt64{contours};
    kxInt32 y = 0;
    for (kxInt32 i = 0; i < points; ++i) {
      if (!step(glyph, length, &at, flags_[i], 4, 32, &y)) return false;
      shape->include(xs[i], static_cast<kxInt16>(y));
    }
    return true;
  }

  bool readCoordinates(const kxUInt8* glyph, kxInt64 length, kxInt64* at, kxUInt8 shortBit, kxUInt8 sameBit,
                       kxInt16* out) {
    kxInt32 value = 0;
    for (size_t i = 0; i < flags_.size(); ++i) {
      if (!step(glyph, length, at, flags_[i], shortBit, sameBit, &value)) return false;
      out[i] = static_cast<kxInt16>(value);
    }
    return true;
  }

  // One coordinate delta: a byte with its sign in the flags, two bytes, or none.
  static bool step(const kxUInt8* glyph, kxInt64 length, kxInt64* at, kxUInt8 flags, kxUInt8 shortBit,
                   kxUInt8 sameBit, kxInt32* value) {
    if (flags & shortBit) {
      if (*at >= length) return false;
      kxInt32 delta = glyph[(*at)++];
      *value += (flags & sameBit) ? delta : -delta;
    } else if (!(flags & sameBit)) {
      if (*at + 2 > length) return false;
      *value += s16(glyph + *at);
      *at += 2;
    }
    return true;
  }

  // A composite outline read the way stb_truetype reads it, each component checked first and its
  // box moved by the component's transform.
  bool checkComposite(const kxUInt8* glyph, kxInt64 length, kxInt32 depth, Shape* shape) {
    kxInt64 at = 10;
    for (bool more = true; more;) {
      if (at + 4 > length) return false;
      kxUInt32 flags = u16(glyph + at), component = u16(glyph + at + 2);
      at += 4;
      // Placement by matching points is not supported by stb_truetype.
      if (!(flags & 2)) return false;
      double m[6] = {1, 0, 0, 1, 0, 0};
      kxInt64 argBytes = (flags & 1) ? 4 : 2;
      kxInt64 scaleBytes = (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
      if (at + argBytes + scaleBytes > length) return false;
      m[4] = (flags & 1) ? s16(glyph + at) : static_cast<kxInt8>(glyph[at]);
      m[5] = (flags & 1) ? s16(glyph + at + 2) : static_cast<kxInt8>(glyph[at + 1]);
      at += argBytes;
      readScale(glyph + at, flags, m);
      at += scaleBytes;
      more = (flags & 32) != 0;
      if (static_cast<kxInt32>(component) >= glyphCount_) continue;
      if (!visit(static_cast<kxInt32>(component), depth + 1)) return false;
      const Shape& part = shapes_[component];
      if (part.vertices == 0) continue;
      shape->vertices += part.vertices;
      if (shape->vertices > kMaxGlyphVertices || !place(part, m, shape)) return false;
    }
    return true;
  }

  static void readScale(const kxUInt8* p, kxUInt32 flags, double* m) {
    if (flags & 8) {
      m[0] = m[3] = s16(p) / 16384.0;
    } else if (flags & 64) {
      m[0] = s16(p) / 16384.0;
      m[3] = s16(p + 2) / 16384.0;
    } else if (flags & 128) {
      m[0] = s16(p) / 16384.0;
      m[1] = s16(p + 2) / 16384.0;
      m[2] = s16(p + 4) / 16384.0;
      m[3] = s16(p + 6) / 16384.0;
    }
  }

  // Adds the component's box, moved as stb_truetype moves its vertices (their control points at
  // the origin included), to the shape; false when a coordinate would leave the stored range.
  static bool place(const Shape& part, const double* m, Shape* shape) {
    const double sx = std::sqrt(m[0] * m[0] + m[1] * m[1]);
    const double sy = std::sqrt(m[2] * m[2] + m[3] * m[3]);
    const double xs[] = {std::min(part.x0, 0.0), std::max(part.x1, 0.0)};
    const double ys[] = {std::min(part.y0, 0.0), std::max(part.y1, 0.0)};
    for (double x : xs) {
      for (double y : ys) {
        double px = sx * (m[0] * x + m[2] * y + m[4]);
        double py = sy * (m[1] * x + m[3] * y + m[5]);
        if (std::fabs(px) > kCoordinateLimit || std::fabs(py) > kCoordinateLimit) return false;
        shape->include(px, py);
      }
    }
    return true;
  }

  kxUInt8* data_;
  kxUInt32 size_;
  Table cmap_, head_, hhea_, hmtx_, maxp_, loca_, glyf_, name_;
  kxInt32 glyphCount_ = 0;
  bool longOffsets_ = false;
  std::vector<State> state_;
  std::vector<Shape> shapes_;
  std::vector<kxUInt8> flags_;
};

}  // namespace

bool kxTTFCheck_initFont(kxUInt8* data, kxInt32 size, stbtt_fontinfo* info, kxTTFMetrics* metrics) {
  if (!data || size <= 0 || !info || !metrics) return false;
  Font font(data, static_cast<kxUInt32>(size));
  if (!font.checkDirectory() || !font.checkStartTables()) return false;
  if (!stbtt_InitFont(info, data, 0)) return false;
  return font.checkMetrics(metrics) && font.checkCharacterMap(info) && font.checkGlyphs(info);
}

const char* kxTTFCheck_fullName(const stbtt_fontinfo* info, kxInt32 size, kxInt32* length) {
  if (!info || !info->data || size <= 0 || !length) return nullptr;
  Font font(info->data, static_cast<kxUInt32>(size));
  if (!font.checkDirectory() || !font.checkStartTables()) return nullptr;
  return font.fullName(info, length);
}

kxInt32 kxTTFCheck_glyphIndex(const stbtt_fontinfo* info, kxInt32 code) {
  if (!info || code < 0) return 0;
  kxInt32 glyph = stbtt_FindGlyphIndex(info, code);
  return glyph >= 0 && glyph < info->numGlyphs ? glyph : 0;
}

// Fixtures of the font tests: kff files written byte by byte, DejaVu files with their name records
// rewritten, and the module set up for each test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kxfonts.h"
#include "kxgraphics.h"
#include "kximage.h"
#include "kxassets.h"
#include "kxTestPng.h"

using kxTestBytes = std::vector<unsigned char>;

inline const std::string kxTestKffDir = KX_KFF_DIR;
inline const std::string kxTestDejaVu = std::string(KX_DEJAVU_DIR) + "/DejaVuSans.ttf";
inline const std::string kxTestDejaVuBold = std::string(KX_DEJAVU_DIR) + "/DejaVuSans-Bold.ttf";

inline void kxTestPutInt(kxTestBytes& out, int32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> shift));
}

// One glyph record of a kff file.
struct kxTestGlyph {
  int32_t page = -1, xOffset = 0, yOffset = 0, advance = 0, x = 0, y = 0, w = 0, h = 0;
};

// A kff file as written: the magic, the name (with its zero byte), the tint flag, the height, the
// two reserved integers, 256 glyph records, then the pages, each a length and its bytes.
struct kxTestKff {
  std::string name = "test-10-n-x1.0";
  int32_t tint = 0, height = 12;
  std::array<kxTestGlyph, 256> glyphs{};
  std::vector<kxTestBytes> pages;

  kxTestBytes bytes() const {
    kxTestBytes out;
    kxTestPutInt(out, 13);
    const char magic[13] = "kxifnt::tmqz";
    out.insert(out.end(), magic, magic + 13);
    kxTestPutInt(out, static_cast<int32_t>(name.size() + 1));
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    for (int32_t v : {tint, height, 1, 0}) kxTestPutInt(out, v);
    for (const kxTestGlyph& g : glyphs) {
      for (int32_t v : {g.page, g.xOffset, g.yOffset, g.advance, g.x, g.y, g.w, g.h}) kxTestPutInt(out, v);
    }
    kxTestPutInt(out, static_cast<int32_t>(pages.size()));
    for (const kxTestBytes& page : pages) {
      kxTestPutInt(out, static_cast<int32_t>(page.size()));
      out.insert(out.end(), page.begin(), page.end());
    }
    return out;
  }
};

// The font's Macintosh full-name record (platform 1, encoding 0, language 0, name id 4): where its
// length field and its text lie in the file; zeros when there is none.
struct kxTestNameRecord {
  size_t lengthAt = 0, textAt = 0, length = 0, platformAt = 0;
};

inline uint32_t kxTestU16(const kxTestBytes& b, size_t at) { return (b[at] << 8) | b[at + 1]; }
inline uint32_t kxTestU32(const kxTestBytes& b, size_t at) { return (kxTestU16(b, at) << 16) | kxTestU16(b, at + 2); }

inline size_t kxTestTable(const kxTestBytes& font, const char* tag) {
  for (uint32_t i = 0, n = kxTestU16(font, 4); i < n; ++i) {
    size_t record = 12 + 16 * i;
    if (std::equal(tag, tag + 4, font.begin() + record)) return kxTestU32(font, record + 8);
  }
  return 0;
}

inline kxTestNameRecord kxTestFullName(const kxTestBytes& font) {
  size_t name = kxTestTable(font, "name");
  size_t strings = name + kxTestU16(font, name + 4);
  for (uint32_t i = 0, n = kxTestU16(font, name + 2); i < n; ++i) {
    size_t r = name + 6 + 12 * i;
    if (kxTestU16(font, r) == 1 && kxTestU16(font, r + 2) == 0 && kxTestU16(font, r + 4) == 0 &&
        kxTestU16(font, r + 6) == 4) {
      return {r + 8, strings + kxTestU16(font, r + 10), kxTestU16(font, r + 8), r};
    }
  }
  return {};
}

// The font with its Macintosh full name replaced by text, which must not be longer.
inline kxTestBytes kxTestRenamed(kxTestBytes font, const std::string& text) {
  kxTestNameRecord record = kxTestFullName(font);
  if (record.textAt == 0 || text.size() > record.length) return {};
  std::copy(text.begin(), text.end(), font.begin() + record.textAt);
  font[record.lengthAt] = 0;
  font[record.lengthAt + 1] = static_cast<unsigned char>(text.size());
  return font;
}

// Sets up the modules the fonts stand on and the fonts module; the handlers' state lasts for the
// process, so every test uses families of its own.
inline void kxTestFontsInit() {
  kximageClassInit();
  kxgraphicsClassInit();
  kxassetsClassInit();
  kxfontsClassInit();
}

// The cells that keep a document's characters small answer what elements would: after any mix of
// inserts, removals, elements asked for, places and moves, in streams or one by one, read between
// them or not, every cell's rectangle is the one a list of elements would hold.
#include <random>
#include <string>
#include <vector>

#include "kxTestText.h"
#include "kxTextCells.h"
#include "kxTextImageElement.h"

namespace {

// What one element of a plain list would hold.
struct ModelElement {
  kxRect rect;
  kxInt32 code;  // -1 for an image
  kxFont* font;
  kxInt64 bg;  // -1 for none
  bool operator==(const ModelElement& o) const {
    return rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w && rect.h == o.rect.h && code == o.code &&
           font == o.font && bg == o.bg;
  }
};

std::ostream& operator<<(std::ostream& o, const ModelElement& e) {
  return o << "(" << e.rect.x << "," << e.rect.y << "," << e.rect.w << "," << e.rect.h << " code " << e.code
           << " font " << e.font << " bg " << e.bg << ")";
}

kxInt64 colourOf(const kxByteColor* c) { return c ? (c->r << 24 | c->g << 16 | c->b << 8 | c->a) : -1; }

class Cells : public kxTextTest {
 protected:
  void TearDown() override {
    kxTextCells_clear(&cells);
    kxTextTest::TearDown();
  }

  ModelElement read(kxInt32 i) {
    kxTextItem item(&cells, i);
    kxInt32 code = item.cellCode();
    if (auto* c = kxOOP_cast<kxCharElement>(item.element())) code = c->code;
    if (kxOOP_cast<kxTextImageElement>(item.element())) code = -1;
    return {item.rect(), code, item.font(), colourOf(item.bgColor())};
  }
  std::vector<ModelElement> all() {
    std::vector<ModelElement> out;
    for (kxInt32 i = 0; i < cells.count; ++i) out.push_back(read(i));
    return out;
  }
  kxInt32 widthOf(char c, kxFont* font) { return kxFont_getGlyphWidth(font, static_cast<signed char>(c)); }

  kxTextCells cells{};
  std::vector<ModelElement> model;
};

// Places a stretch as the layout would: left to right, each next element right of the one before,
// now and then a new row.
void layOut(kxTextCells* cells, std::vector<ModelElement>& model, kxInt32 from, kxInt32 to, std::mt19937& random) {
  // Often from the top left corner, where new characters lie too.
  bool corner = random() % 3 == 0;
  kxInt32 x = corner ? 0 : static_cast<kxInt32>(random() % 50), y = corner ? 0 : static_cast<kxInt32>(random() % 500);
  for (kxInt32 i = from; i < to; ++i) {
    if (random() % 13 == 0) {
      x = 0;
      y += 17;
    }
    // Now and then an element sits on its row's bottom edge, lower than the others.
    kxInt32 drop = random() % 29 == 0 ? 3 : 0;
    kxTextItem(cells, i).place(x, y + drop);
    model[static_cast<size_t>(i)].rect.x = x;
    model[static_cast<size_t>(i)].rect.y = y + drop;
    x += model[static_cast<size_t>(i)].rect.w;
  }
}

TEST_F(Cells, AnyMixOfEditsPlacesAndMovesAnswersAsAListOfElements) {
  kxFont* fonts[] = {kxTestFont(), kxTestFont("b")};
  kxByteColor red{255, 0, 0, 255};
  std::mt19937 random(7);
  auto below = [&](kxInt32 n) { return n > 0 ? static_cast<kxInt32>(random() % static_cast<kxUInt32>(n)) : 0; };
  for (int step = 0; step < 3000; ++step) {
    kxInt32 n = cells.count;
    switch (random() % 9) {
      case 0:
      case 1: {
        kxInt32 at = below(n + 1), length = 1 + below(step % 50 == 0 ? 300 : 12);
        std::string text;
        for (kxInt32 k = 0; k < length; ++k) text += static_cast<char>(k % 7 == 3 ? ' ' : 'a' + below(26));
        kxFont* font = fonts[below(2)];
        // Often a colour of its own: many styles, in spans of all lengths.
        kxByteColor own{static_cast<kxUInt8>(step), static_cast<kxUInt8>(step >> 8), 0, 255};
        const kxByteColor* bg = below(2) ? &own : below(4) ? nullptr : &red;
        ASSERT_EQ(kxTextCells_insertRun(&cells, at, text.data(), length, font, bg, nullptr), length);
        for (kxInt32 k = 0; k < length; ++k)
          model.insert(model.begin() + at + k, {{0, 0, widthOf(text[k], font), kxFont_getHeight(font)},
                                                static_cast<signed char>(text[k]), font, colourOf(bg)});
        break;
      }
      case 2: {
        kxInt32 at = below(n + 1);
        kxTextImageElement* image = kxTextImageElement_ctor(nullptr, true);
        image->rect = {0, 0, 5 + below(20), 30};
        ASSERT_TRUE(kxTextCells_insertElement(&cells, at, image));
        model.insert(model.begin() + at, {image->rect, -1, nullptr, -1});
        break;
      }
      case 3: {
        if (n == 0) break;
        kxInt32 at = below(n), count = 1 + below(std::min(n - at, step % 40 == 0 ? 500 : 6));
        kxTextCells_remove(&cells, at, count);
        model.erase(model.begin() + at, model.begin() + at + count);
        break;
      }
      case 4:
        if (n > 0) {
          ASSERT_NE(kxTextCells_elementAt(&cells, below(n)), nullptr);
        }
        break;
      case 5:
      case 6: {
        kxInt32 from = below(n), to = from + below(n - from + 1);
        layOut(&cells, model, from, to, random);
        break;
      }
      case 7: {
        // Mostly all the rest moves down, as after an edit; now and then a stretch of it.
        kxInt32 from = below(n), to = below(3) ? n : from + below(n - from + 1), dy = below(41) - 20;
        for (kxInt32 i = from; i < to; ++i) {
          kxTextItem(&cells, i).moveDown(dy);
          model[static_cast<size_t>(i)].rect.y += dy;
        }
        break;
      }
      default:
        // One element placed alone, out of any stream.
        if (n > 0) {
          kxInt32 at = below(n), x = below(300), y = below(300);
          kxTextItem(&cells, at).place(x, y);
          model[static_cast<size_t>(at)].rect.x = x;
          model[static_cast<size_t>(at)].rect.y = y;
        }
        break;
    }
    // Reading settles what was gathered; most steps go on without, so that streams meet edits.
    if (step % 7 == 0 && n > 0) {
      kxInt32 at = below(cells.count);
      ASSERT_EQ(read(at), model[static_cast<size_t>(at)]) << "step " << step << " element " << at;
    }
    if (step % 50 == 49) {
      ASSERT_EQ(all(), model) << "step " << step;
    }
  }
  EXPECT_EQ(all(), model);
}

// A laid-out text keeps a few runs per row, not one per character.
TEST_F(Cells, AWrappedTextKeepsAFewRunsPerRow) {
  std::string text(20000, 'a');
  for (size_t i = 0; i < text.size(); i += 6) text[i] = ' ';
  ASSERT_EQ(kxTextCells_insertRun(&cells, 0, text.data(), static_cast<kxInt32>(text.size()), kxTestFont(), nullptr,
                                  nullptr),
            static_cast<kxInt32>(text.size()));
  kxInt32 x = 0, y = 0, rows = 1;
  for (kxInt32 i = 0; i < cells.count; ++i) {
    kxTextItem e(&cells, i);
    if (x + e.width() > 600) {
      x = 0;
      y += e.height();
      ++rows;
    }
    e.place(x, y);
    x += e.width();
  }
  kxRect last = kxTextItem(&cells, cells.count - 1).rect();
  EXPECT_EQ(last.y, y);
  EXPECT_LE(cells.runs.count, 2 * rows + cells.count / 64);
}

}  // namespace

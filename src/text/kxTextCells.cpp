#include "kxTextCells.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <utility>

#include "kxCharElement.h"
#include "kxm.h"

// [lists]    growing blocks, and the lists kept in the order of the cells they name
// [styles]   the styles by their contents
// [cells]    the gap buffer of codes, the spans of styles and the elements kept
// [runs]     where the characters lie: reading, pinning
// [streams]  places and moves gathered and written at once
// [public]   the functions of the header

namespace {

// ---- [lists] ------------------------------------------------------------------------------------

// Grows block to hold count entries of T (with room for more); false when memory runs out or
// the block would pass what one block may hold.
template <class T>
bool growTo(T*& block, kxInt64 count) {
  kxInt64 bytes = std::max<kxInt64>(count * static_cast<kxInt64>(sizeof(T)), 1);
  void* grown = bytes > INT32_MAX ? nullptr : kxm_grow(block, static_cast<kxInt32>(bytes));
  if (!grown) return false;
  block = static_cast<T*>(grown);
  return true;
}

kxInt32 keyOf(const kxTextCellSpan& span) { return span.first; }
kxInt32 keyOf(const kxTextCellElement& kept) { return kept.index; }
kxInt32 keyOf(const kxTextCellRun& run) { return run.first; }
void shiftEntry(kxTextCellSpan& span, kxInt32 key, kxInt32) { span.first += key; }
void shiftEntry(kxTextCellElement& kept, kxInt32 key, kxInt32) { kept.index += key; }
void shiftEntry(kxTextCellRun& run, kxInt32 key, kxInt32 y) {
  run.first += key;
  run.y += y;
}

template <class T>
T entryAt(const kxTextCellList<T>& l, kxInt32 i) {
  T e = l.entries[i < l.gap ? i : i + l.gapSize];
  if (i >= l.gap) shiftEntry(e, l.keyShift, l.yShift);
  return e;
}

template <class T>
void setEntry(kxTextCellList<T>& l, kxInt32 i, T e) {
  if (i >= l.gap) shiftEntry(e, -l.keyShift, -l.yShift);
  l.entries[i < l.gap ? i : i + l.gapSize] = e;
}

template <class T>
kxInt32 keyAt(const kxTextCellList<T>& l, kxInt32 i) {
  return i < l.gap ? keyOf(l.entries[i]) : keyOf(l.entries[i + l.gapSize]) + l.keyShift;
}

// The first entry naming index or a later cell. Edits come where the gap is: the entries beside
// it are looked at first, then the side of the list the index lies on is searched.
template <class T>
kxInt32 entryFrom(const kxTextCellList<T>& l, kxInt32 index) {
  kxInt32 low = 0, high = l.count, g = l.gap;
  if (g < l.count && keyAt(l, g) < index) {
    low = g + 1;
    if (low == l.count || keyAt(l, low) >= index) return low;
    ++low;
  } else {
    if (g == 0 || keyAt(l, g - 1) < index) return g;
    high = g - 1;
  }
  while (low < high) {
    kxInt32 middle = low + (high - low) / 2;
    if (keyAt(l, middle) < index) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// The last entry naming index or an earlier cell; -1 when none.
template <class T>
kxInt32 entryUpTo(const kxTextCellList<T>& l, kxInt32 index) {
  return entryFrom(l, index + 1) - 1;
}

template <class T>
bool names(const kxTextCellList<T>& l, kxInt32 entry, kxInt32 index) {
  return entry >= 0 && entry < l.count && keyAt(l, entry) == index;
}

// Moves the gap before entry i, the entries that cross it taking or giving up the shifts.
template <class T>
void moveListGap(kxTextCellList<T>& l, kxInt32 i) {
  if (i < l.gap) {
    for (kxInt32 k = i; k < l.gap; ++k) shiftEntry(l.entries[k], -l.keyShift, -l.yShift);
    std::memmove(l.entries + i + l.gapSize, l.entries + i, static_cast<size_t>(l.gap - i) * sizeof(T));
  } else if (i > l.gap) {
    std::memmove(l.entries + l.gap, l.entries + l.gap + l.gapSize, static_cast<size_t>(i - l.gap) * sizeof(T));
    for (kxInt32 k = l.gap; k < i; ++k) shiftEntry(l.entries[k], l.keyShift, l.yShift);
  }
  l.gap = i;
  if (l.gap == l.count) l.keyShift = l.yShift = 0;
}

// Room for more entries in the gap; false when memory runs out.
template <class T>
bool reserveList(kxTextCellList<T>& l, kxInt32 more) {
  if (l.gapSize >= more) return true;
  // An eighth more: a layout puts in its runs at once, and edits need only a few.
  kxInt64 needed = static_cast<kxInt64>(l.count) + more, held = needed + needed / 8 + 8;
  T* block = l.entries;
  if (!growTo(block, held)) return false;
  kxInt32 tail = l.count - l.gap;
  std::memmove(block + held - tail, block + l.gap + l.gapSize, static_cast<size_t>(tail) * sizeof(T));
  l.entries = block;
  l.gapSize = static_cast<kxInt32>(held - l.count);
  return true;
}

// Replaces the entries first..end (exclusive) by added ones, left for the caller to set; false,
// the list unchanged, when memory runs out.
template <class T>
bool spliceList(kxTextCellList<T>& l, kxInt32 first, kxInt32 end, kxInt32 added) {
  kxInt32 removed = end - first;
  if (added > removed && !reserveList(l, added - removed)) return false;
  moveListGap(l, end);
  l.gap += added - removed;
  l.gapSize -= added - removed;
  l.count += added - removed;
  return true;
}

// Takes out the entries naming cells from first up to end (exclusive).
template <class T>
void cutList(kxTextCellList<T>& l, kxInt32 first, kxInt32 end) {
  spliceList(l, entryFrom(l, first), entryFrom(l, end), 0);
}

// Moves the entries from entry on by key cells and y pixels.
template <class T>
void shiftList(kxTextCellList<T>& l, kxInt32 entry, kxInt32 key, kxInt32 y) {
  moveListGap(l, entry);
  l.keyShift += key;
  l.yShift += y;
}

// ---- [styles] -----------------------------------------------------------------------------------

bool sameStyle(const kxTextCellStyle& s, const kxTextCellStyle& t) {
  return s.font == t.font && s.height == t.height && s.hasBg == t.hasBg && s.hasFg == t.hasFg &&
         (!s.hasBg || std::memcmp(&s.bg, &t.bg, sizeof s.bg) == 0) &&
         (!s.hasFg || std::memcmp(&s.fg, &t.fg, sizeof s.fg) == 0);
}

kxUInt64 hashStyle(const kxTextCellStyle& s) {
  kxUInt32 bg = 0, fg = 0;
  if (s.hasBg) std::memcpy(&bg, &s.bg, sizeof bg);
  if (s.hasFg) std::memcpy(&fg, &s.fg, sizeof fg);
  kxUInt64 h = reinterpret_cast<uintptr_t>(s.font) ^ static_cast<kxUInt64>(s.height) << 40;
  h ^= (static_cast<kxUInt64>(bg) << 32 | fg) * 0x9E3779B97F4A7C15ull + (s.hasBg << 1 | s.hasFg);
  return (h ^ h >> 29) * 0xBF58476D1CE4E5B9ull;
}

// The slot of style s in the index: its own, or the free one where it would go.
kxInt32* slotOf(kxTextCells* c, const kxTextCellStyle& s) {
  kxUInt32 mask = static_cast<kxUInt32>(c->slotCount) - 1;
  for (kxUInt32 at = static_cast<kxUInt32>(hashStyle(s) >> 32) & mask;; at = (at + 1) & mask) {
    kxInt32* slot = &c->slots[at];
    if (*slot == 0 || sameStyle(c->styles[*slot - 1], s)) return slot;
  }
}

// Rebuilds the index with twice the room of the styles; false when memory runs out.
bool reindex(kxTextCells* c) {
  kxInt32 size = 16;
  while (size < 2 * (c->styleCount + 1)) size *= 2;
  auto* slots = static_cast<kxInt32*>(kxm_calloc(sizeof(kxInt32), size));
  if (!slots) return false;
  kxm_free(c->slots);
  c->slots = slots;
  c->slotCount = size;
  for (kxInt32 i = 0; i < c->styleCount; ++i) *slotOf(c, c->styles[i]) = i + 1;
  return true;
}

// The entry of font among the fonts, added when new; -1 when memory runs out.
kxInt32 fontEntryFor(kxTextCells* c, kxFont* font) {
  for (kxInt32 i = c->fontCount - 1; i >= 0; --i) {
    if (c->fonts[i].font == font) return i;
  }
  c->stretch.end = c->previousStretch.end = 0;  // their widths lie in the fonts, which may move
  if (!growTo(c->fonts, c->fontCount + 1)) return -1;
  kxTextCellFont& entry = c->fonts[c->fontCount];
  entry.font = font;
  std::fill(std::begin(entry.widths), std::end(entry.widths), kxGlyphMetrics::unknown);
  return c->fontCount++;
}

// Measures the codes of bytes not yet measured in the font of entry.
void measureCodes(kxTextCells* c, kxInt32 entry, const char* bytes, kxInt32 length) {
  kxTextCellFont& f = c->fonts[entry];
  kxGlyphMeasure measure(f.font);
  for (kxInt32 i = 0; i < length; ++i) {
    kxInt32& width = f.widths[static_cast<kxUInt8>(bytes[i])];
    if (width == kxGlyphMetrics::unknown) width = measure.width(static_cast<signed char>(bytes[i]));
  }
}

// The index of the style, added when new; -1 when memory runs out or the index is full.
kxInt32 styleFor(kxTextCells* c, const kxTextCellStyle& s) {
  if (c->slotCount > 0) {
    if (kxInt32 known = *slotOf(c, s)) return known - 1;
  }
  if (c->styleCount >= INT32_MAX / 4) return -1;
  if (2 * (c->styleCount + 1) > c->slotCount && !reindex(c)) return -1;
  if (!growTo(c->styles, c->styleCount + 1)) return -1;
  c->styles[c->styleCount] = s;
  *slotOf(c, s) = ++c->styleCount;
  return c->styleCount - 1;
}

// ---- [cells] ------------------------------------------------------------------------------------

kxUInt8& cellAt(const kxTextCells* c, kxInt32 index) { return c->cells[index < c->gap ? index : index + c->gapSize]; }

// Moves the gap to index, the cells keeping their order.
void moveGap(kxTextCells* c, kxInt32 index) {
  kxUInt8* cells = c->cells;
  if (index < c->gap) {
    std::memmove(cells + index + c->gapSize, cells + index, static_cast<size_t>(c->gap - index));
  } else if (index > c->gap) {
    std::memmove(cells + c->gap, cells + c->gap + c->gapSize, static_cast<size_t>(index - c->gap));
  }
  c->gap = index;
}

// Growing leaves a gap of a sixteenth of the cells and this many more; a gap of more than twice
// that goes back to the heap, so that typing and deleting never copy all the cells by turns.
constexpr kxInt32 kxTextCellsKeptGap = 4096;

void shrink(kxTextCells* c) {
  if (c->gapSize <= c->count / 8 + 2 * kxTextCellsKeptGap) return;
  moveGap(c, c->count);
  void* smaller = kxm_realloc(c->cells, std::max(c->count, 1));
  if (!smaller) return;
  c->cells = static_cast<kxUInt8*>(smaller);
  c->gapSize = 0;
}

// Opens length cells before index, their contents left to the caller; false when memory runs out.
bool openCells(kxTextCells* c, kxInt32 index, kxInt32 length) {
  if (c->gapSize < length) {
    moveGap(c, c->count);
    // Room for a sixteenth more asked for outright: the cells are copied only now and then as
    // they grow, and a text given whole takes little more than its cells.
    kxInt64 needed = static_cast<kxInt64>(c->count) + length, held = needed + needed / 16 + kxTextCellsKeptGap;
    if (!growTo(c->cells, held) && !growTo(c->cells, held = needed)) return false;
    c->gapSize = static_cast<kxInt32>(held - c->count);
  }
  moveGap(c, index);
  c->gap += length;
  c->gapSize -= length;
  c->count += length;
  return true;
}

// The element kept for the cell at index; null for a character kept as a cell.
kxBaseTextElement* keptAt(kxTextCells* c, kxInt32 index) {
  if (c->elements.count == 0) return nullptr;
  kxInt32 entry = entryFrom(c->elements, index);
  return names(c->elements, entry, index) ? entryAt(c->elements, entry).element : nullptr;
}

bool spanHolds(const kxTextCells* c, kxInt32 s, kxInt32 index) {
  const kxTextCellList<kxTextCellSpan>& spans = c->spans;
  return s >= 0 && s < spans.count && keyAt(spans, s) <= index && (s + 1 == spans.count || keyAt(spans, s + 1) > index);
}

bool holds(const kxTextCellStretch& s, kxInt32 index) { return index >= s.first && index < s.end; }

// The style of the character at index: that of the stretch read last or the one before when it
// holds the index (the layout reads words and lines again from their start), else that of the
// span last read or of one beside it, else that of the last span starting at or before it. The
// stretch read becomes the characters of that span about the index up to the elements nearest
// to it.
kxInt32 styleAt(kxTextCells* c, kxInt32 index) {
  if (holds(c->stretch, index)) return c->stretch.style;
  std::swap(c->stretch, c->previousStretch);
  if (holds(c->stretch, index)) return c->stretch.style;
  kxInt32 s = c->readSpan;
  if (!spanHolds(c, s, index)) s += s < c->spans.count && index < keyAt(c->spans, s) ? -1 : 1;
  if (!spanHolds(c, s, index)) s = entryUpTo(c->spans, index);
  if (s < 0) return 0;
  kxInt32 first = keyAt(c->spans, s), end = s + 1 < c->spans.count ? keyAt(c->spans, s + 1) : INT32_MAX;
  if (c->elements.count > 0) {
    kxInt32 e = entryFrom(c->elements, index);
    if (e < c->elements.count) end = std::min(end, keyAt(c->elements, e));
    if (e > 0) first = std::max(first, keyAt(c->elements, e - 1) + 1);
  }
  kxInt32 style = entryAt(c->spans, s).style;
  c->readSpan = s;
  c->stretch = {first, end, style, c->fonts[c->styles[style].fontEntry].widths};
  return style;
}

// The stored width of the character at index.
kxInt32 widthAt(kxTextCells* c, kxInt32 index) {
  return c->fonts[c->styles[styleAt(c, index)].fontEntry].widths[cellAt(c, index)];
}

// Makes a span start at index, in the style the character there has; false when memory runs out.
bool splitSpansAt(kxTextCells* c, kxInt32 index) {
  kxInt32 s = entryFrom(c->spans, index);
  if (index >= c->count || names(c->spans, s, index)) return true;
  kxInt32 style = s > 0 ? entryAt(c->spans, s - 1).style : 0;
  if (!spliceList(c->spans, s, s, 1)) return false;
  setEntry(c->spans, s, {index, style});
  return true;
}

// Joins the span starting at index to the one before when they share a style.
void joinSpansAt(kxTextCells* c, kxInt32 index) {
  kxInt32 s = entryFrom(c->spans, index);
  if (s > 0 && names(c->spans, s, index) && entryAt(c->spans, s - 1).style == entryAt(c->spans, s).style)
    spliceList(c->spans, s, s + 1, 0);
}

// Releases the elements kept for the cells from first up to end (exclusive), in order, and
// forgets them.
void releaseElements(kxTextCells* c, kxInt32 first, kxInt32 end) {
  kxInt32 from = entryFrom(c->elements, first), to = entryFrom(c->elements, end);
  for (kxInt32 e = from; e < to; ++e) kxOOP_release(entryAt(c->elements, e).element);
  spliceList(c->elements, from, to, 0);
}

// ---- [runs] -------------------------------------------------------------------------------------

// The run that holds the character at index: the one last read from while the index lies
// further on in it, else the last one starting at or before it.
kxInt32 runOf(kxTextCells* c, kxInt32 index) {
  kxInt32 last = c->readRun;
  if (c->readIndex > 0 && c->readIndex - 1 <= index && (last + 1 >= c->runs.count || keyAt(c->runs, last + 1) > index))
    return last;
  return entryUpTo(c->runs, index);
}

// The x of the character at index, walking its run from the character at i, which lies at x.
kxInt32 walkTo(kxTextCells* c, kxInt32 i, kxInt32 x, kxInt32 index) {
  for (; i < index; ++i) x += widthAt(c, i);
  return x;
}

// Where the character at index lies in run r, which holds it.
kxPoint placeIn(kxTextCells* c, const kxTextCellRun& r, kxInt32 index) {
  return r.stacked ? kxPoint{r.x, r.y} : kxPoint{walkTo(c, r.first, r.x, index), r.y};
}

// Where the character in the cell at index lies, as the runs written so far say; (0, 0) for one
// that no run holds (only after memory ran out).
kxPoint placeNow(kxTextCells* c, kxInt32 index) {
  kxInt32 run = runOf(c, index);
  if (run < 0) return {0, 0};
  kxTextCellRun r = entryAt(c->runs, run);
  bool onward = !r.stacked && c->readIndex > 0 && c->readRun == run && c->readIndex - 1 <= index;
  kxPoint at = onward ? kxPoint{walkTo(c, c->readIndex - 1, c->readX, index), r.y} : placeIn(c, r, index);
  c->readIndex = index + 1;
  c->readRun = run;
  c->readX = at.x;
  return at;
}

// Runs or spans change: what was read of them is read again.
void forgetReads(kxTextCells* c) {
  c->readIndex = 0;
  c->stretch.end = c->previousStretch.end = 0;
}

// Gives the character at index a run of its own that keeps it where it lies, so that what
// happens before it moves nothing from it on. False when memory runs out.
bool pin(kxTextCells* c, kxInt32 index) {
  if (index >= c->count || keptAt(c, index)) return true;
  kxInt32 run = entryFrom(c->runs, index);
  if (names(c->runs, run, index)) return true;
  kxPoint at = placeNow(c, index);
  kxInt32 stacked = run > 0 ? entryAt(c->runs, run - 1).stacked : 0;
  forgetReads(c);
  if (!spliceList(c->runs, run, run, 1)) return false;
  setEntry(c->runs, run, {index, at.x, at.y, stacked});
  return true;
}

// A run for the characters just inserted at index, at (0, 0): one stacked run, unless the
// character before them lies in one there already.
void placeInserted(kxTextCells* c, kxInt32 index) {
  kxInt32 run = entryFrom(c->runs, index);
  if (index > 0 && !keptAt(c, index - 1) && run > 0) {
    kxTextCellRun before = entryAt(c->runs, run - 1);
    if (before.stacked && before.x == 0 && before.y == 0) return;
  }
  if (spliceList(c->runs, run, run, 1)) setEntry(c->runs, run, {index, 0, 0, 1});
}

// Moves the elements' and runs' entries from index on by delta cells.
void shiftPlacesFrom(kxTextCells* c, kxInt32 index, kxInt32 delta) {
  forgetReads(c);
  shiftList(c->elements, entryFrom(c->elements, index), delta, 0);
  shiftList(c->runs, entryFrom(c->runs, index), delta, 0);
}

// Gives the length characters just opened at index (the places already moved past them) the
// style s, and the characters after them the styles they had, with the fewest spans: the new
// characters join a span of style s beside them, and a span is cut in two only when they land
// inside it.
void styleInserted(kxTextCells* c, kxInt32 index, kxInt32 length, kxInt32 s) {
  kxTextCellList<kxTextCellSpan>& spans = c->spans;
  kxInt32 e = entryFrom(spans, index), before = e > 0 ? entryAt(spans, e - 1).style : -1;
  bool startsAt = names(spans, e, index), hasAfter = index < c->count - length;
  // The cursor reads on after the new characters: the span holding the next one is the one to
  // look in first.
  if (startsAt && entryAt(spans, e).style == s) {
    c->readSpan = e;
    return shiftList(spans, e + 1, length, 0);
  }
  shiftList(spans, e, length, 0);
  kxTextCellSpan added[2];
  kxInt32 n = 0;
  if (before != s) added[n++] = {index, s};
  if (before != s && before >= 0 && hasAfter && !startsAt) added[n++] = {index + length, before};
  if (n > 0 && spliceList(spans, e, e, n)) {
    for (kxInt32 k = 0; k < n; ++k) setEntry(spans, e + k, added[k]);
  }
  c->readSpan = startsAt ? e + n : e + n - 1;
}

// Moves every list's entries from index on by delta cells.
void shiftFrom(kxTextCells* c, kxInt32 index, kxInt32 delta) {
  shiftPlacesFrom(c, index, delta);
  shiftList(c->spans, entryFrom(c->spans, index), delta, 0);
}

// ---- [streams] ----------------------------------------------------------------------------------

// Takes out the old runs beyond the gap that start at or before index, the stream having passed
// them; the last one is kept aside, as it holds the characters up to the next old run.
void passRuns(kxTextCells* c, kxInt32 index) {
  kxTextCellList<kxTextCellRun>& runs = c->runs;
  for (; runs.gap < runs.count && keyAt(runs, runs.gap) <= index; --runs.count, ++runs.gapSize) {
    c->lastPassed = entryAt(runs, runs.gap);
    c->passedRun = 1;
  }
}

// Writes run into the runs' gap, after the runs before it; false when memory runs out.
bool putRun(kxTextCells* c, const kxTextCellRun& run) {
  kxTextCellList<kxTextCellRun>& runs = c->runs;
  if (!reserveList(runs, 1)) return false;
  runs.entries[runs.gap++] = run;
  --runs.gapSize;
  ++runs.count;
  return true;
}

// A whole layout is expected to need no more than a run per this many characters (rows of text
// are longer): room for as many is asked for at once, so that the runs do not grow step by step.
constexpr kxInt32 kxTextCellsShortestRowRun = 32;

// Starts places at index: the runs' gap goes there, and the run before it is the one that holds
// the characters from index on until the stream passes another.
void startPlaces(kxTextCells* c, kxInt32 index) {
  kxTextCellList<kxTextCellRun>& runs = c->runs;
  kxInt32 expected = c->count / kxTextCellsShortestRowRun + 16;
  if (index == 0 && runs.count + runs.gapSize < expected) reserveList(runs, expected - runs.count);
  moveListGap(runs, entryFrom(runs, index));
  c->passedRun = runs.gap > 0;
  if (c->passedRun) c->lastPassed = entryAt(runs, runs.gap - 1);
}

// Ends places at the stream's end: the old runs it passed go, and the character at its end keeps
// its place with a run of its own unless one starts there.
void settlePlaces(kxTextCells* c) {
  kxInt32 end = c->streamEnd;
  passRuns(c, end - 1);
  kxTextCellList<kxTextCellRun>& runs = c->runs;
  bool held = end < c->count && !keptAt(c, end) && !(runs.gap < runs.count && keyAt(runs, runs.gap) == end);
  if (held && c->passedRun) {
    kxPoint at = placeIn(c, c->lastPassed, end);
    putRun(c, {end, at.x, at.y, c->lastPassed.stacked});
  }
  forgetReads(c);
}

// Moves the characters from the stream's start up to its end down; when the end is the last
// character, the runs' shift does it at once.
void settleMoves(kxTextCells* c) {
  pin(c, c->streamStart);
  pin(c, c->streamEnd);
  forgetReads(c);
  kxInt32 first = entryFrom(c->runs, c->streamStart), end = entryFrom(c->runs, c->streamEnd);
  if (end == c->runs.count) return shiftList(c->runs, first, 0, c->streamDy);
  for (kxInt32 r = first; r < end; ++r) {
    kxTextCellRun moved = entryAt(c->runs, r);
    moved.y += c->streamDy;
    setEntry(c->runs, r, moved);
  }
}

// Writes the stream gathered so far into the runs.
void settle(kxTextCells* c) {
  kxInt32 kind = c->streamKind;
  c->streamKind = kxTextCellsStream_None;
  c->followEnd = 0;
  if (kind == kxTextCellsStream_Place) settlePlaces(c);
  if (kind == kxTextCellsStream_Move) settleMoves(c);
}

// Continues the stream of that kind at index, or settles the one before and starts one there.
void streamAt(kxTextCells* c, kxInt32 kind, kxInt32 index, kxInt32 dy) {
  if (c->streamKind == kind && c->streamEnd == index && c->streamDy == dy) return;
  settle(c);
  c->streamKind = kind;
  c->streamStart = c->streamEnd = index;
  c->streamDy = dy;
  c->followEnd = 0;
  if (kind == kxTextCellsStream_Place) startPlaces(c, index);
}

// Takes the character at index, placed at (x, y), into the runs gathered.
void gatherPlace(kxTextCells* c, kxInt32 index, kxInt32 x, kxInt32 y, kxInt32 width) {
  if (!kxTextCells_follows(c, index, x, y)) {
    passRuns(c, index);
    if (!putRun(c, {index, x, y, 0})) {
      // Without room for its run the character stays where it was.
      c->streamEnd = index;
      return settle(c);
    }
    c->followEnd = index + kxTextCells_longestRun;
  }
  c->nextX = static_cast<kxInt64>(x) + width;
  c->nextY = y;
  c->streamEnd = index + 1;
}

// Opens length cells at index with the room their places, styles and elements need, the
// characters that follow keeping their places (their styles are the caller's); false when memory
// runs out.
bool openAt(kxTextCells* c, kxInt32 index, kxInt32 length) {
  settle(c);
  if (!reserveList(c->spans, 2) || !reserveList(c->elements, 1) || !reserveList(c->runs, 2) || !pin(c, index) ||
      !openCells(c, index, length))
    return false;
  shiftPlacesFrom(c, index, length);
  return true;
}

}  // namespace

// ---- [public] -----------------------------------------------------------------------------------

kxTextCellView kxTextCells_lookUp(kxTextCells* c, kxInt32 index) {
  if (kxBaseTextElement* e = keptAt(c, index)) return {e, 0, 0, 0};
  kxInt32 style = styleAt(c, index);
  kxUInt8 code = cellAt(c, index);
  return {nullptr, static_cast<signed char>(code), style, c->fonts[c->styles[style].fontEntry].widths[code]};
}

kxInt32 kxTextCells_insertRun(kxTextCells* c, kxInt32 index, const char* bytes, kxInt32 length, kxFont* font,
                              const kxByteColor* bg, const kxByteColor* fg) {
  if (length <= 0) return 0;
  kxInt32 entry = fontEntryFor(c, font);
  if (entry < 0) return 0;
  measureCodes(c, entry, bytes, length);
  kxTextCellStyle style{font,
                        bg ? *bg : kxByteColor{},
                        fg ? *fg : kxByteColor{},
                        kxGlyphMeasure(font).height(),
                        bg != nullptr,
                        fg != nullptr,
                        entry};
  kxInt32 s = styleFor(c, style);
  if (s < 0 || !openAt(c, index, length)) return 0;
  styleInserted(c, index, length, s);
  forgetReads(c);
  placeInserted(c, index);
  for (kxInt32 i = 0; i < length; ++i) cellAt(c, index + i) = static_cast<kxUInt8>(bytes[i]);
  return length;
}

bool kxTextCells_insertElement(kxTextCells* c, kxInt32 index, kxBaseTextElement* element) {
  if (!openAt(c, index, 1)) return false;
  kxInt32 entry = entryFrom(c->elements, index);
  spliceList(c->elements, entry, entry, 1);
  setEntry(c->elements, entry, {index, element});
  cellAt(c, index) = 0;
  // The element takes the style of the characters about it, which no one reads.
  shiftList(c->spans, entryFrom(c->spans, index), 1, 0);
  forgetReads(c);
  return true;
}

void kxTextCells_remove(kxTextCells* c, kxInt32 index, kxInt32 count) {
  settle(c);
  pin(c, index + count);
  splitSpansAt(c, index + count);
  releaseElements(c, index, index + count);
  cutList(c->spans, index, index + count);
  cutList(c->runs, index, index + count);
  shiftFrom(c, index, -count);
  joinSpansAt(c, index);
  forgetReads(c);
  moveGap(c, index);
  c->gapSize += count;
  c->count -= count;
  shrink(c);
}

void kxTextCells_clear(kxTextCells* c) {
  releaseElements(c, 0, c->count);
  for (void* block : {static_cast<void*>(c->cells), static_cast<void*>(c->spans.entries),
                      static_cast<void*>(c->elements.entries), static_cast<void*>(c->runs.entries),
                      static_cast<void*>(c->styles), static_cast<void*>(c->fonts), static_cast<void*>(c->slots)})
    kxm_free(block);
  *c = {};
}

kxBaseTextElement* kxTextCells_elementAt(kxTextCells* c, kxInt32 index) {
  kxTextCellView view = kxTextCells_view(c, index);
  if (view.element) return view.element;
  settle(c);
  const kxTextCellStyle& s = c->styles[view.style];
  kxCharElement* e = kxCharElement_make(s.font, s.hasBg ? &s.bg : nullptr, s.hasFg ? &s.fg : nullptr, view.code);
  if (!e || !reserveList(c->elements, 1) || !pin(c, index + 1)) {
    kxOOP_release(e);
    return nullptr;
  }
  kxPoint at = placeNow(c, index);
  e->rect.x = at.x;
  e->rect.y = at.y;
  cutList(c->runs, index, index + 1);
  kxInt32 entry = entryFrom(c->elements, index);
  spliceList(c->elements, entry, entry, 1);
  setEntry(c->elements, entry, {index, static_cast<kxBaseTextElement*>(e)});
  forgetReads(c);
  return e;
}

kxPoint kxTextCells_placeOf(kxTextCells* c, kxInt32 index) {
  settle(c);
  return placeNow(c, index);
}

void kxTextCells_placeAny(kxTextCells* c, kxInt32 index, kxInt32 x, kxInt32 y, kxInt32 width) {
  streamAt(c, kxTextCellsStream_Place, index, 0);
  kxBaseTextElement* e = keptAt(c, index);
  if (!e) return gatherPlace(c, index, x, y, width);
  e->rect.x = x;
  e->rect.y = y;
  c->followEnd = 0;
  c->streamEnd = index + 1;
}

void kxTextCells_moveDown(kxTextCells* c, kxInt32 index, kxInt32 dy) {
  streamAt(c, kxTextCellsStream_Move, index, dy);
  c->streamEnd = index + 1;
  if (kxBaseTextElement* e = keptAt(c, index)) e->rect.y += dy;
}

void kxTextItem::storeWidth(kxInt32 w) {
  if (!element_) element_ = kxTextCells_elementAt(cells_, index_);
  if (element_) element_->rect.w = w;
}

void kxTextItem::paint(kxPainter* painter, const kxByteColor* fg, const kxByteColor* bg, kxInt32 x, kxInt32 y) const {
  if (element_) return kxBaseTextElement_paint(element_, painter, fg, bg, x, y);
  kxCharElement_paintAs(painter, style_->font, code_, bgColor(), fgColor(), fg, bg,
                        kxRect{x, y, cellWidth(), style_->height});
}

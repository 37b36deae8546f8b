/*
 * Keeps the lines in one block with a gap at the last edit. held maps an index over the gap, at
 * and start add the shifts back to lines after it, and put and putGeometry take them off again.
 * replace writes its lines ahead of the gap, then moves every later line at once by adding to the
 * shifts. The totals are kept line by line through countLine and uncountLine, and recount is the
 * fallback when the tally of a maximum runs out.
 */
#include "kxTextLines.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "kxm.h"

namespace {

// Shifts beyond this are folded into the lines, so that what the lines hold stays far from the
// 32-bit bounds.
constexpr kxInt32 kxTextLinesFarShift = 1 << 28;

kxTextLine& held(kxTextLines* l, kxInt32 i) { return l->block[i < l->gap ? i : i + l->gapSize]; }
const kxTextLine& held(const kxTextLines* l, kxInt32 i) { return l->block[i < l->gap ? i : i + l->gapSize]; }

// What a line after the gap holds, from its start and tops and back.
void shiftBy(kxTextLine& line, kxInt32 start, const kxInt32 top[2]) {
  line.start += start;
  for (kxInt32 s : {0, 1}) line.at[s].top += top[s];
}
void toHeld(const kxTextLines* l, kxTextLine& line) {
  const kxInt32 back[2] = {-l->topShift[0], -l->topShift[1]};
  shiftBy(line, -l->startShift, back);
}

// Lines carried from before the gap to after it have the shifts taken off before the move; lines
// carried ahead have them added back after it, so each line always reads the same.
void moveLineGap(kxTextLines* l, kxInt32 to) {
  kxTextLine* b = l->block;
  if (to < l->gap) {
    for (kxInt32 i = to; i < l->gap; ++i) toHeld(l, b[i]);
    std::memmove(b + to + l->gapSize, b + to, static_cast<size_t>(l->gap - to) * sizeof *b);
  } else if (to > l->gap) {
    std::memmove(b + l->gap, b + l->gap + l->gapSize, static_cast<size_t>(to - l->gap) * sizeof *b);
    for (kxInt32 i = l->gap; i < to; ++i) shiftBy(b[i], l->startShift, l->topShift);
  }
  l->gap = to;
  if (l->gap == l->count) l->startShift = l->topShift[0] = l->topShift[1] = 0;
}

// Room for `more` lines in the gap; false when memory runs out.
bool makeRoom(kxTextLines* l, kxInt32 more) {
  if (l->gapSize >= more) return true;
  // Grows to 1.5 times the needed count: 10 lines needing 1 more get room for 16, a gap of 6.
  kxInt64 needed = static_cast<kxInt64>(l->count) + more, room = needed + needed / 2;
  kxInt64 bytes = room * static_cast<kxInt64>(sizeof(kxTextLine));
  if (bytes > INT32_MAX) return false;
  kxInt32 gap = l->gap;
  // The gap goes to the end first so that the grown space joins it; when kxm_grow fails the block
  // stays as it was and the gap goes back.
  moveLineGap(l, l->count);
  void* grown = kxm_grow(l->block, static_cast<kxInt32>(bytes));
  if (grown) {
    l->block = static_cast<kxTextLine*>(grown);
    l->gapSize = static_cast<kxInt32>(room - l->count);
  }
  moveLineGap(l, gap);
  return grown != nullptr;
}

void countLine(kxTextLines* l, const kxTextLine& line) {
  for (kxInt32 s : {0, 1}) {
    kxTextLinesTotals& t = l->totals[s];
    const kxTextLineGeometry& g = line.at[s];
    // A wider line resets the tally of widest to 0, and the next line adds it; the overhang bound
    // only grows.
    if (g.width > t.width) t = {g.width, 0, t.overhang};
    t.widest += g.width == t.width;
    t.overhang = std::max(t.overhang, g.overhang);
  }
  if (line.characters > l->characters) l->characters = line.characters, l->longest = 0;
  l->longest += line.characters == l->characters;
}

void uncountLine(kxTextLines* l, const kxTextLine& line) {
  for (kxInt32 s : {0, 1}) l->totals[s].widest -= line.at[s].width == l->totals[s].width;
  l->longest -= line.characters == l->characters;
}

// Counts every line again, in both layouts.
void recount(kxTextLines* l) {
  l->totals[0] = l->totals[1] = {};
  l->characters = l->longest = 0;
  for (kxInt32 i = 0; i < l->count; ++i) countLine(l, held(l, i));
}

}  // namespace

kxTextLine kxTextLines_at(const kxTextLines* l, kxInt32 i) {
  kxTextLine line = held(l, i);
  if (i >= l->gap) shiftBy(line, l->startShift, l->topShift);
  return line;
}

kxInt32 kxTextLines_start(const kxTextLines* l, kxInt32 i) {
  return held(l, i).start + (i < l->gap ? 0 : l->startShift);
}

void kxTextLines_put(kxTextLines* l, kxInt32 i, const kxTextLine& line) {
  kxTextLine& h = held(l, i);
  h = line;
  if (i >= l->gap) toHeld(l, h);
}

void kxTextLines_putGeometry(kxTextLines* l, kxInt32 i, kxInt32 s, const kxTextLineGeometry& g) {
  kxTextLineGeometry& h = held(l, i).at[s];
  h = g;
  if (i >= l->gap) h.top -= l->topShift[s];
}

void kxTextLines_recount(kxTextLines* l) { recount(l); }

bool kxTextLines_append(kxTextLines* l, const kxTextLine& line) {
  if (!makeRoom(l, 1)) return false;
  moveLineGap(l, l->count);
  // With the gap at the end, slot count is free and no shift applies, so the line is stored as
  // given.
  l->block[l->count++] = line;
  l->gap = l->count;
  --l->gapSize;
  countLine(l, line);
  return true;
}

bool kxTextLines_replace(kxTextLines* l, kxInt32 first, kxInt32 end, const kxTextLine* with, kxInt32 n, kxInt32 delta,
                         const kxInt32 dy[2]) {
  if (!makeRoom(l, n - (end - first))) return false;
  moveLineGap(l, end);
  // With the gap at end, lines first up to end lie before it, unshifted and in their own slots, so
  // they are uncounted straight from the block and then taken into the gap.
  for (kxInt32 i = first; i < end; ++i) uncountLine(l, l->block[i]);
  l->gapSize += end - first;
  l->count -= end - first;
  l->gap = first;
  // The new lines lie ahead of the gap and hold their true starts and tops, so delta and dy reach
  // only the lines after them.
  std::copy(with, with + n, l->block + first);
  for (kxInt32 i = 0; i < n; ++i) countLine(l, with[i]);
  l->gap += n;
  l->gapSize -= n;
  l->count += n;
  l->startShift += delta;
  for (kxInt32 s : {0, 1}) l->topShift[s] += dy[s];
  // Past 1 << 28 the shifts are folded into the lines by moving the gap to the end, which sets
  // them back to 0.
  bool far = std::max({std::abs(l->startShift), std::abs(l->topShift[0]), std::abs(l->topShift[1])}) > kxTextLinesFarShift;
  if (far || l->gap == l->count) moveLineGap(l, l->count);
  // A tally at 0 with lines left means every widest or longest line was removed; only a full count
  // finds the new maximum.
  if (l->count > 0 && (l->totals[0].widest <= 0 || l->totals[1].widest <= 0 || l->longest <= 0)) recount(l);
  return true;
}

kxInt32 kxTextLines_lineOf(const kxTextLines* l, kxInt32 index) {
  kxInt32 lo = 0, hi = l->count;  // the first line starting after index lies in lo..hi
  while (lo < hi) {
    kxInt32 mid = lo + (hi - lo) / 2;
    if (kxTextLines_start(l, mid) > index) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo - 1;
}

kxInt32 kxTextLines_firstFrom(const kxTextLines* l, kxInt32 s, kxInt64 y, bool past) {
  kxInt32 lo = 0, hi = l->count;
  while (lo < hi) {
    kxInt32 mid = lo + (hi - lo) / 2;
    const kxTextLine& line = held(l, mid);
    kxInt64 top = static_cast<kxInt64>(line.at[s].top) + (mid < l->gap ? 0 : l->topShift[s]);
    if (past ? top + line.at[s].height > y : top >= y) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

kxInt32 kxTextLines_height(const kxTextLines* l, kxInt32 s) {
  if (l->count == 0) return 0;
  kxTextLineGeometry g = kxTextLines_at(l, l->count - 1).at[s];
  return g.top + g.height;
}

void kxTextLines_clear(kxTextLines* l) {
  l->gapSize += l->count;
  l->count = l->gap = 0;
  l->startShift = l->topShift[0] = l->topShift[1] = 0;
  recount(l);
}

void kxTextLines_free(kxTextLines* l) {
  kxm_free(l->block);
  *l = {};
}

// kxTextLines: where the lines of a laid-out document lie (a line: the elements up to and with a
// line break, or the last ones), in each of the two layouts a document keeps, with the totals the
// document answers: the greatest width, the most characters in one line, the content height.
// The lines keep a gap where the last edit was; the lines after it hold their start and tops less
// one shift for all of them, so that an edit replaces its own lines and moves every later one at
// once, and typing in one place touches no other line.
#pragma once

#include "kxTypes.h"

// Where one line lies in one layout: its top and height, how far its last row reaches to the
// right, and how far its elements' stored rectangles reach below its bottom (0 or more).
struct kxTextLineGeometry {
  kxInt32 top, height, width, overhang;
};

// One line: its first element and how many characters it holds, where it lies in each layout,
// the layout whose positions its elements hold (by id, 0 none) and the top they were written at,
// and whether it holds element objects.
struct kxTextLine {
  kxInt32 start, characters;
  kxTextLineGeometry at[2];
  kxUInt32 placedBy;
  kxInt32 placedTop;
  kxUInt8 holdsElements;
};

// In one layout: the greatest width of a line and how many lines have it, and a bound of the
// lines' overhangs.
struct kxTextLinesTotals {
  kxInt32 width, widest, overhang;
};

// Zeroed, it holds no line; the block is owned.
struct kxTextLines {
  // count lines in a block of count + gapSize: those from index gap on lie gapSize further, and
  // hold their start and tops less startShift and topShift.
  kxTextLine* block;
  kxInt32 count, gap, gapSize;
  kxInt32 startShift, topShift[2];
  kxTextLinesTotals totals[2];
  // The most characters of one line and how many lines hold that many.
  kxInt32 characters, longest;
};

// Line i (no check) with its start and tops.
kxTextLine kxTextLines_at(const kxTextLines* lines, kxInt32 i);
kxInt32 kxTextLines_start(const kxTextLines* lines, kxInt32 i);
// Stores line i (no check) again, its start and geometry unchanged.
void kxTextLines_put(kxTextLines* lines, kxInt32 i, const kxTextLine& line);
// Stores line i's geometry in layout s (no check); kxTextLines_recount then counts the totals
// again.
void kxTextLines_putGeometry(kxTextLines* lines, kxInt32 i, kxInt32 s, const kxTextLineGeometry& g);
void kxTextLines_recount(kxTextLines* lines);
// Appends a line; false when memory runs out.
bool kxTextLines_append(kxTextLines* lines, const kxTextLine& line);
// Replaces the lines from first up to end (exclusive) with the given ones, then moves the lines
// after them by delta elements and by dy in each layout. False, and nothing changed, when memory
// runs out.
bool kxTextLines_replace(kxTextLines* lines, kxInt32 first, kxInt32 end, const kxTextLine* with, kxInt32 count,
                         kxInt32 delta, const kxInt32 dy[2]);
// The last line starting at or before element index; -1 when none.
kxInt32 kxTextLines_lineOf(const kxTextLines* lines, kxInt32 index);
// The first line whose top in layout s is y or more, or whose bottom is below y (past), as far
// as lines go: the count when none.
kxInt32 kxTextLines_firstFrom(const kxTextLines* lines, kxInt32 s, kxInt64 y, bool past);
// The bottom of the last line in layout s; 0 without lines.
kxInt32 kxTextLines_height(const kxTextLines* lines, kxInt32 s);
// Drops every line, keeping the block.
void kxTextLines_clear(kxTextLines* lines);
// Frees the block: the lines are empty again.
void kxTextLines_free(kxTextLines* lines);

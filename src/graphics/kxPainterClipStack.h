// kxPainterClipStack: the painter's clip entries, by value in one block that grows as the nesting
// deepens and is kept from frame to frame: a widget pushes and pops entries for each thing it
// draws, and once the block holds the deepest nesting a push allocates nothing.
#pragma once

#include "kxGeometry.h"

struct kxPainterClipStack {
  kxClipRect* entries;
  kxInt32 count;
  kxInt32 capacity;
};

// The entry on top, owned by the stack until the next push or pop; null when empty.
kxClipRect* kxPainterClipStack_top(kxPainterClipStack* stack);
// Adds a copy of the entry on top; false, nothing added, when memory runs out.
bool kxPainterClipStack_push(kxPainterClipStack* stack, const kxClipRect& entry);
// Takes the top entry off; nothing when empty.
void kxPainterClipStack_pop(kxPainterClipStack* stack);
// Frees the block.
void kxPainterClipStack_release(kxPainterClipStack* stack);

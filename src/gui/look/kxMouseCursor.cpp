/*
 * Implements the toolkit-drawn mouse cursor. Each cursor holds a list of referenced frame images,
 * a hot spot and a current frame index, while the pointer position and paint scale are file-level
 * variables shared by every cursor. Painting takes the current frame from getImage and shifts it
 * by the scaled hot spot. An animated cursor advances its frame from a lazily made timer whose
 * ticks call slotTimerTick. System cursors are built from a table of keys, built-in image paths
 * and hot spots, plus an eight-frame wait cursor assembled separately.
 */
#include "kxMouseCursor.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "kxImage.h"
#include "kxPainter.h"
#include "kxPtrList.h"
#include "kxTimer.h"

KX_DEFINE_CLASS(kxMouseCursor)

namespace {

// Class-wide state read by paint and written by the set class functions; scale starts at 1, so an
// unset scale paints at image size.
kxInt32 posX = 0, posY = 0, scale = 1;

// One system cursor: its lookup key, its built-in image path and its hot spot in image pixels.
struct Shape {
  const char* key;
  const char* image;
  kxInt32 hotX, hotY;
};

// Both key words, "kxCursorShape_" and "kxMouseCursorShape_", are part of the keys stored
// applications look up, so they stay as they are.
constexpr Shape kShapes[] = {
    {"kxMouseCursor::kxCursorShape_Arrow", "@/images/cursors/kxmousecursorshape_arrow.png", 3, 2},
    {"kxMouseCursor::kxCursorShape_UpArrow", "@/images/cursors/kxmousecursorshape_uparrow.png", 0, 0},
    {"kxMouseCursor::kxCursorShape_Cross", "@/images/cursors/kxmousecursorshape_cross.png", 9, 9},
    {"kxMouseCursor::kxCursorShape_Beam", "@/images/cursors/kxmousecursorshape_beam.png", 6, 10},
    {"kxMouseCursor::kxCursorShape_SizeV", "@/images/cursors/kxmousecursorshape_sizev.png", 4, 9},
    {"kxMouseCursor::kxCursorShape_SizeH", "@/images/cursors/kxmousecursorshape_sizeh.png", 11, 6},
    {"kxMouseCursor::kxMouseCursorShape_SizeDiagR", "@/images/cursors/kxmousecursorshape_sizediagr.png", 10, 9},
    {"kxMouseCursor::kxMouseCursorShape_SizeDiagL", "@/images/cursors/kxmousecursorshape_sizediagl.png", 10, 9},
    {"kxMouseCursor::kxMouseCursorShape_Size", "@/images/cursors/kxmousecursorshape_size.png", 11, 10},
    {"kxMouseCursor::kxMouseCursorShape_SplitH", "@/images/cursors/kxmousecursorshape_splith.png", 11, 10},
    {"kxMouseCursor::kxMouseCursorShape_SplitV", "@/images/cursors/kxmousecursorshape_splitv.png", 11, 10},
    {"kxMouseCursor::kxMouseCursorShape_Alt", "@/images/cursors/kxmousecursorshape_alt.png", 10, 9},
    {"kxMouseCursor::kxMouseCursorShape_Busy", "@/images/cursors/kxmousecursorshape_busy.png", 0, 0},
    {"kxMouseCursor::kxMouseCursorShape_Hand", "@/images/cursors/kxmousecursorshape_hand.png", 9, 3},
};
// Wait frames are numbered 00 to 07 in their image names.
constexpr int kWaitFrames = 8;

kxInt32 frameCount(kxMouseCursor* self) { return kxContainer_getSize(self->frames); }

// Adds the built-in image of that name; false when it cannot be loaded.
bool addBuiltIn(kxMouseCursor* cursor, const char* name) {
  kxImage* image = kxImage_loadImage(name);
  if (!image) return false;
  kxMouseCursor_addImage(cursor, image);
  return true;
}

// A frame that fails to load releases the partly built cursor and yields null, so a wait cursor
// with missing frames is never returned.
kxMouseCursor* newWaitCursor() {
  kxMouseCursor* cursor = kxMouseCursor_ctor(nullptr, true);
  if (!cursor) return nullptr;
  char name[64];
  for (int i = 0; i < kWaitFrames; ++i) {
    std::snprintf(name, sizeof name, "@/images/cursors/kxmousecursorshape_wait_%02d.png", i);
    if (!addBuiltIn(cursor, name)) {
      kxOOP_release(cursor);
      return nullptr;
    }
  }
  kxMouseCursor_setHotSpot(cursor, 8, 10);
  kxMouseCursor_setAnimate(cursor, true);
  return cursor;
}

}  // namespace

bool kxMouseCursor::create(kxMouseCursor* self) {
  if (!kxFields_create(self)) return false;
  self->animate = 0;
  self->hotSpotX = self->hotSpotY = 0;
  self->currentFrame = 0;
  return true;
}

// The copy holds the same frames, a reference of its own on each, and no timer until it animates.
kxBaseClass* kxMouseCursor::clone(kxMouseCursor* self, kxMouseCursor* destination) {
  // The loop ends at once when the destination has no frame list, leaving the copy without frames.
  if (!kxFields_cloneFresh(self, destination)) return nullptr;
  destination->currentFrame = 0;
  for (kxListItem* item = self->frames ? self->frames->first : nullptr; item && destination->frames;
       item = item->next) {
    kxMouseCursor_addImage(destination, static_cast<kxImage*>(item->data));
  }
  return destination;
}

void kxMouseCursor::destroy(kxMouseCursor* self) {
  // Frames are released before the fields are destroyed, while the list that holds them still
  // exists.
  if (self->frames) kxMouseCursor_clearImages(self);
  kxFields_destroy(self);
}

void kxMouseCursor::addImage(kxMouseCursor* self, kxImage* image) {
  if (!image) return;
  kxBaseClass_ref(image);
  kxList_pushBack(self->frames, image);
}

kxImage* kxMouseCursor::getImage(kxMouseCursor* self) {
  // The index is checked, not trusted: frames may have been cleared or replaced meanwhile.
  if (self->currentFrame < 0 || self->currentFrame >= frameCount(self)) return nullptr;
  return static_cast<kxImage*>(kxList_getAt(self->frames, self->currentFrame));
}

void kxMouseCursor::paint(kxMouseCursor* self, kxPainter* painter) {
  kxImage* image = kxMouseCursor_getImage(self);
  if (!image || !painter) return;
  kxInt32 w = kxImage_getWidth(image), h = kxImage_getHeight(image);
  // Example: scale 2, hot spot (3, 2), pointer (100, 50): the image is drawn from (94, 46) at
  // twice its size, so image pixel (3, 2) covers the pointer.
  kxPainter_drawImage(painter, image, 0, 0, posX - scale * self->hotSpotX, posY - scale * self->hotSpotY, w, h,
                      w * scale, h * scale);
}

void kxMouseCursor::setHotSpot(kxMouseCursor* self, kxInt32 x, kxInt32 y) {
  self->hotSpotX = x;
  self->hotSpotY = y;
}

void kxMouseCursor::setAnimate(kxMouseCursor* self, bool animate) { self->animate = animate; }
bool kxMouseCursor::getAnimate(kxMouseCursor* self) { return self->animate; }

kxSize kxMouseCursor::getSize(kxMouseCursor* self) {
  kxImage* image = kxMouseCursor_getImage(self);
  if (!image) return {0, 0};
  return {kxImage_getWidth(image), kxImage_getHeight(image)};
}

kxInt32 kxMouseCursor::getWidth(kxMouseCursor* self) { return kxMouseCursor_getSize(self).w; }
kxInt32 kxMouseCursor::getHeight(kxMouseCursor* self) { return kxMouseCursor_getSize(self).h; }

// The frame is rewound even when no timer exists yet.
void kxMouseCursor::stopAnimationTimer(kxMouseCursor* self) {
  self->currentFrame = 0;
  if (self->timer) kxTimer_stop(self->timer);
}

// The timer is made and connected only on the first start; later starts rewind and restart it. At
// 60000 microseconds a frame, the eight wait frames cycle in 480000 microseconds.
void kxMouseCursor::startAnimationTimer(kxMouseCursor* self) {
  if (!self->animate) return;
  if (!self->timer) {
    self->timer = kxTimer_ctor(nullptr, true);
    if (!self->timer) return;
    kxTimer_setTicks(self->timer, kxMouseCursor_frameInterval);
    KX_CONNECT(self->timer, "tick", self, slotTimerTick);
  }
  self->currentFrame = 0;
  kxTimer_start(self->timer);
}

// Example: with 8 frames, frame 7 ticks to 8, not below the count, so it becomes 0; with no frames
// every tick leaves 0.
void kxMouseCursor::slotTimerTick(kxMouseCursor* self) {
  // Wraps on reaching the count (not past it), so the index never names a missing frame.
  if (++self->currentFrame >= frameCount(self)) self->currentFrame = 0;
}

void kxMouseCursor::clearImages(kxMouseCursor* self) {
  // Each image leaves the list before its reference is dropped, so the list never holds a released
  // image.
  while (kxContainer_getSize(self->frames) > 0) {
    auto* image = static_cast<kxImage*>(kxList_getFront(self->frames));
    kxList_removeAt(self->frames, 0);
    kxBaseClass_unRef(image);
  }
  self->currentFrame = 0;
}

void kxMouseCursor::setPosX(kxClassRecord*, kxInt32 x) { posX = x; }
void kxMouseCursor::setPosY(kxClassRecord*, kxInt32 y) { posY = y; }
kxInt32 kxMouseCursor::getPosX(kxClassRecord*) { return posX; }
kxInt32 kxMouseCursor::getPosY(kxClassRecord*) { return posY; }
void kxMouseCursor::setPos(kxClassRecord*, kxInt32 x, kxInt32 y) {
  posX = x;
  posY = y;
}
void kxMouseCursor::setScale(kxClassRecord*, kxInt32 value) { scale = value; }
kxInt32 kxMouseCursor::getScale(kxClassRecord*) { return scale; }

const char* kxMouseCursor_systemCursorKey(kxInt32 index) {
  constexpr auto shapes = static_cast<kxInt32>(std::size(kShapes));
  // The index equal to the table size, 14, names the wait cursor, which the table does not hold.
  if (index < 0 || index > shapes) return nullptr;
  return index < shapes ? kShapes[index].key : kxMouseCursor_waitKey;
}

kxMouseCursor* kxMouseCursor_newSystemCursor(const char* key) {
  if (!key) return nullptr;
  // The wait key is checked first because no table entry matches it; otherwise the first exact
  // match builds a one-frame cursor with that shape's hot spot.
  if (std::strcmp(key, kxMouseCursor_waitKey) == 0) return newWaitCursor();
  for (const Shape& shape : kShapes) {
    if (std::strcmp(key, shape.key) != 0) continue;
    kxMouseCursor* cursor = kxMouseCursor_ctor(nullptr, true);
    if (!cursor) return nullptr;
    if (!addBuiltIn(cursor, shape.image)) {
      kxOOP_release(cursor);
      return nullptr;
    }
    kxMouseCursor_setHotSpot(cursor, shape.hotX, shape.hotY);
    return cursor;
  }
  return nullptr;
}

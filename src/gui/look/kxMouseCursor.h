// kxMouseCursor: the toolkit's own mouse cursor, drawn as the last thing of every frame. One image
// or an animated sequence of images, with a hot spot: the image pixel that sits on the pointer.
// The pointer position and the painting scale are class-wide, since there is one pointer.
#pragma once

#include "kxGeometry.h"
#include "kxObject.h"

struct kxImage;
struct kxPtrList;
struct kxPainter;
struct kxTimer;

#define kxMouseCursor_METHODS(X, C)                                                       \
  X(C, OVERRIDE, create)                                                                  \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxMouseCursor* destination)                      \
  X(C, OVERRIDE, destroy)                                                                 \
  /* Appends a frame; the cursor holds one reference on it. A null image is ignored. */   \
  X(C, NEW, void, addImage, kxImage* image)                                               \
  /* The current frame (owned by the cursor); null without frames. */                     \
  X(C, NEW, kxImage*, getImage)                                                           \
  /* Draws the current frame with its hot spot on the pointer; nothing without frames. */ \
  X(C, NEW, void, paint, kxPainter* painter)                                              \
  X(C, NEW, void, setHotSpot, kxInt32 x, kxInt32 y)                                       \
  X(C, NEW, void, setAnimate, bool animate)                                               \
  X(C, NEW, bool, getAnimate)                                                             \
  /* The current frame's size; 0 x 0 without frames. */                                   \
  X(C, NEW, kxSize, getSize)                                                              \
  X(C, NEW, kxInt32, getWidth)                                                            \
  X(C, NEW, kxInt32, getHeight)                                                           \
  /* Back to the first frame; the timer, if any, stops. */                                \
  X(C, NEW, void, stopAnimationTimer)                                                     \
  /* Restarts an animated cursor at its first frame; nothing when animation is off. */    \
  X(C, NEW, void, startAnimationTimer)                                                    \
  /* Shows the next frame, wrapping after the last. */                                    \
  X(C, NEW, void, slotTimerTick)                                                          \
  /* Drops every frame (their references released) and returns to the first frame. */     \
  X(C, NEW, void, clearImages)                                                            \
  X(C, CLASS_FN, void, setPosX, kxInt32 x)                                                \
  X(C, CLASS_FN, void, setPosY, kxInt32 y)                                                \
  X(C, CLASS_FN, kxInt32, getPosX)                                                        \
  X(C, CLASS_FN, kxInt32, getPosY)                                                        \
  X(C, CLASS_FN, void, setPos, kxInt32 x, kxInt32 y)                                      \
  X(C, CLASS_FN, void, setScale, kxInt32 scale)                                           \
  X(C, CLASS_FN, kxInt32, getScale)

#define kxMouseCursor_FIELDS(X, C)                               \
  /* The frames, kxImage pointers each holding one reference. */ \
  X(C, OWN, kxPtrList, frames)                                   \
  /* Made on the first start of the animation. */                \
  X(C, LATER, kxTimer, timer)
struct kxMouseCursor : kxObject {
  KX_MEMBERS(kxMouseCursor, kxObject)
  KX_FIELDS(kxMouseCursor)
  kxUInt8 animate;
  kxInt32 hotSpotX;
  kxInt32 hotSpotY;
  kxInt32 currentFrame;
};
KX_CLASS(kxMouseCursor)

// The interval between the frames of an animated cursor, in microseconds.
inline constexpr kxInt64 kxMouseCursor_frameInterval = 60000;

// The key of the animated wait cursor, which the shape table does not hold.
inline constexpr const char* kxMouseCursor_waitKey = "kxMouseCursor::kxCursorShape_Wait";

// The key of the index-th system cursor (the fourteen shapes in table order, then the wait cursor);
// null for an index outside 0..14.
const char* kxMouseCursor_systemCursorKey(kxInt32 index);

// A new cursor (reference count 0, the caller's) of the system shape with that key, keys matched
// exactly; null for an unknown or null key or when its built-in images cannot be loaded.
kxMouseCursor* kxMouseCursor_newSystemCursor(const char* key);

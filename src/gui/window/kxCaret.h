// kxCaret: the blinking text cursor that editors own and paint: one vertical line of a height and
// colour at a position in the owner's content. It is not a widget: its owner paints it when it
// paints itself. A blink timer, running from creation until the caret is deleted, flips it
// between shown and hidden every interval (600 ms by default); the owner's visible switch is
// independent of the blink phase.
#pragma once

#include "kxByteColor.h"
#include "kxGeometry.h"
#include "kxObject.h"

struct kxPainter;
struct kxTimer;

#define kxCaret_METHODS(X, C)                                                   \
  X(C, OVERRIDE, create)                                                        \
  X(C, OVERRIDE, destroy)                                                       \
  /* The top end of the line, in the owner's content coordinates. */            \
  X(C, NEW, void, setPos, kxPoint position)                                     \
  X(C, NEW, kxPoint, getPos)                                                    \
  /* The line's length. */                                                      \
  X(C, NEW, kxInt32, getSize)                                                   \
  X(C, NEW, void, setSize, kxInt32 height)                                      \
  /* Draws the line shifted by -origin, when visible and in the shown phase. */ \
  X(C, NEW, void, paint, kxPainter* painter, const kxPoint* origin)             \
  /* Restarts the blink timer with this interval in microseconds. */            \
  X(C, NEW, void, setBlinkTime, kxInt64 microseconds)                           \
  X(C, NEW, kxInt64, getBlinkTime)                                              \
  /* The blink timer's "tick": shown becomes hidden and back. */                \
  X(C, NEW, void, slotBlinkTimer)                                               \
  /* Copies the colour; null changes nothing. */                                \
  X(C, NEW, void, setColor, const kxByteColor* color)                           \
  X(C, NEW, kxByteColor, getColor)                                              \
  X(C, NEW, void, setVisible, kxUInt8 visible)                                  \
  X(C, NEW, kxUInt8, getVisible)

#define kxCaret_FIELDS(X, C) X(C, OWN, kxTimer, blinkTimer)
struct kxCaret : kxObject {
  KX_MEMBERS(kxCaret, kxObject)
  KX_FIELDS(kxCaret)
  kxUInt8 visible;
  // Set during the hidden half of a blink.
  kxUInt8 hiddenPhase;
  kxPoint position;
  kxInt32 height;
  kxByteColor color;
};
KX_CLASS(kxCaret)

// kxBaseDecorator: the drawing style of the toolkit's controls (button panels, scroll and spin
// buttons, title bars, field borders) and the folder of its images. The base draws nothing;
// decorator classes replace the draw operations. A decorator takes every colour from the
// application's default palette by the role the widget passes, never from the widget's palette.
// Flags are one byte, non-zero meaning true; orientation and direction 0 mean horizontal and
// towards the start.
#pragma once

#include "kxGeometry.h"
#include "kxObject.h"

struct kxImage;
struct kxPainter;

#define kxBaseDecorator_METHODS(X, C)                                                                            \
  X(C, NEW, void, drawButtonPanel, kxPainter* painter, kxInt32 role, const kxRect* rect, kxInt32 orientation,    \
    bool highlighted, bool pressed)                                                                              \
  X(C, NEW, void, drawScrollButton, kxPainter* painter, kxInt32 role, const kxRect* rect, kxInt32 direction,     \
    kxInt32 orientation, bool highlighted, bool pressed)                                                         \
  X(C, NEW, void, drawSpinButton, kxPainter* painter, kxInt32 role, const kxRect* rect, kxInt32 direction,       \
    bool highlighted, bool pressed)                                                                              \
  X(C, NEW, void, drawTitleBar, kxPainter* painter, kxInt32 role, const kxRect* rect, bool active)              \
  X(C, NEW, void, drawBorder, kxPainter* painter, kxInt32 role, const kxRect* rect, bool focused)               \
  /* The image "<getImagePath>/<name>.png" (built in or from a file): a new image owned by the \
     caller, or null when none answers that path or the name is null or too long. */                           \
  X(C, NEW, kxImage*, getImage, const char* name)                                                                \
  /* The folder of the decorator's images, owned by the decorator; "" in the base. */                           \
  X(C, NEW, const char*, getImagePath)

struct kxBaseDecorator : kxObject {
  KX_MEMBERS(kxBaseDecorator, kxObject)
};
KX_CLASS(kxBaseDecorator)

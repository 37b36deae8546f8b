// kxBaseDecorator: the drawing style of the toolkit's controls (button panels, scroll and spin
// buttons, title bars, field borders) and the folder of its images. The base draws nothing;
// decorator classes replace the draw operations. A decorator takes every colour from the
// application's default palette by the role the widget passes, never from the widget's palette.
// Flags are one byte, non-zero meaning true; orientation and direction 0 mean horizontal and
// towards the start.
//
// Decorators are made by name through a class-wide registry of (name, class name) records that
// starts with "kestrix" (kxDecorator) and "kestrix3d" (kx3DDecorator); names are compared byte
// for byte. The class also writes the markup of rich tooltips (makeCoolTip).
#pragma once

#include "kxGeometry.h"
#include "kxObject.h"

struct kxImage;
struct kxPainter;
struct kxString;
struct kxStringArray;

#define kxBaseDecorator_METHODS(X, C)                                                                            \
  X(C, NEW, void, drawButtonPanel, kxPainter* painter, kxInt32 role, const kxRect* rect, kxInt32 orientation,    \
    bool highlighted, bool pressed)                                                                              \
  X(C, NEW, void, drawScrollButton, kxPainter* painter, kxInt32 role, const kxRect* rect, kxInt32 direction,     \
    kxInt32 orientation, bool highlighted, bool pressed)                                                         \
  X(C, NEW, void, drawSpinButton, kxPainter* painter, kxInt32 role, const kxRect* rect, kxInt32 direction,       \
    bool highlighted, bool pressed)                                                                              \
  X(C, NEW, void, drawTitleBar, kxPainter* painter, kxInt32 role, const kxRect* rect, bool active)              \
  /* The outline of rect in role's colour; pressed draws it lit (flat) or sunk (bevelled). */                   \
  X(C, NEW, void, drawBorder, kxPainter* painter, kxInt32 role, const kxRect* rect, bool pressed)               \
  /* The image "<getImagePath>/<name>.png" (built in or from a file): a new image owned by the \
     caller, or null when none answers that path or the name is null or too long. */                           \
  X(C, NEW, kxImage*, getImage, const char* name)                                                                \
  /* The folder of the decorator's images, owned by the decorator; "" in the base. */                           \
  X(C, NEW, const char*, getImagePath)                                                                           \
  /* Writes into out the markup of a rich tooltip: the title in bold, the text (may be null) and a                \
     line with the keyboard image and the shortcut in the selection colour (left out when null or                 \
     empty). Nothing for a null title or out. */                                                                  \
  X(C, CLASS_FN, void, makeCoolTip, kxString* title, kxString* shortcut, kxString* text, kxString* out)          \
  /* Registers the class under the name; false, nothing changed, for a class not registered, a name               \
     in use or texts too long for the record. */                                                                  \
  X(C, CLASS_FN, bool, registerDecorator, const char* name, const char* className)                               \
  /* A new decorator of the class registered under the name, named after it, owned by the caller;                 \
     null for an unknown name or index or a class that cannot be made. */                                         \
  X(C, CLASS_FN, kxBaseDecorator*, newDecoratorFromName, const char* name)                                       \
  X(C, CLASS_FN, kxBaseDecorator*, newDecoratorFromIndex, kxInt32 index)                                         \
  /* Empties the list and appends every registered name in order; true when not empty. */                         \
  X(C, CLASS_FN, bool, getDecoratorList, kxStringArray* list)                                                    \
  /* The index of the first record of that name, or -1. */                                                        \
  X(C, CLASS_FN, kxInt32, getDecoratorIndex, const char* name)                                                   \
  X(C, CLASS_HOOK, classInit)                                                                                    \
  X(C, CLASS_HOOK, classDestroy)

struct kxBaseDecorator : kxObject {
  KX_MEMBERS(kxBaseDecorator, kxObject)
};
KX_CLASS(kxBaseDecorator)

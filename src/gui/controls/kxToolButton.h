// kxToolButton: the flat button of tool bars and compact controls: an image scaled to a fixed
// size (20 x 20 by default) and/or a text, lit while hovered, filled while checked, with an
// optional drop-down menu marked by an arrow. Bound to a default action it shows the action's
// text and image, triggers it on a click and mirrors its checked state both ways.
#pragma once

#include "kxBaseButton.h"

struct kxAction;
struct kxMenu;
struct kxReference;

// What a tool button shows; any other value behaves as ImageText.
enum kxToolButtonType : kxInt32 {
  kxToolButtonType_Image = 0,
  kxToolButtonType_ImageText = 1,
  kxToolButtonType_Text = 2,
};

#define kxToolButton_METHODS(X, C)                                                               \
  /* Releases the menu arrow shared by every tool button. */                                     \
  X(C, CLASS_HOOK, classDestroy)                                                                 \
  X(C, OVERRIDE, create)                                                                         \
  X(C, OVERRIDE, paint)                                                                          \
  /* Image size (unless text only) widened by text + 4 and the menu arrow (unless image only);   \
     0 x 0 for nothing shown. */                                                                 \
  X(C, OVERRIDE, getPreferredSize)                                                               \
  X(C, OVERRIDE, getPreferredMinimumSize)                                                        \
  /* A click with a default action triggers the action instead of "click". */                    \
  X(C, OVERRIDE, processMouseEvent)                                                              \
  X(C, NEW, void, setType, kxInt32 type)                                                         \
  X(C, NEW, kxInt32, getType)                                                                    \
  /* One reference held on the menu; null removes it. */                                         \
  X(C, NEW, void, setMenu, kxMenu* menu)                                                         \
  /* The held menu or null; not owned by the caller. */                                          \
  X(C, NEW, kxMenu*, getMenu)                                                                    \
  /* One reference held; takes the action's checkable and checked state and tooltip. Null leaves \
     the button without an action and its state as it is. */                                     \
  X(C, NEW, void, setDefaultAction, kxAction* action)                                            \
  /* The held action or null; not owned by the caller. */                                        \
  X(C, NEW, kxAction*, getDefaultAction)                                                         \
  /* Follows the default action's "toggled"; other senders are ignored. */                       \
  X(C, NEW, void, slotActionToggled, bool checked)

#define kxToolButton_FIELDS(X, C)            \
  /* Owned holders of one reference each. */ \
  X(C, OWN, kxReference, menu)               \
  X(C, OWN, kxReference, defaultAction)
struct kxToolButton : kxBaseButton {
  KX_MEMBERS(kxToolButton, kxBaseButton)
  KX_FIELDS(kxToolButton)
  kxInt32 type;
  // The menu arrow, fetched by the first button that finds a decorator; one reference held.
  static kxImage* arrd;
};
KX_CLASS(kxToolButton)

// kxToolTip: the tooltip service. It shows one class-wide kxToolTipWidget, made on the first
// showText as a child of the main widget (the window's root) and watched weakly from then on, so
// that it goes with the window that owns it: the next showText makes a new one in the current
// main widget. Used through its class functions only.
#pragma once

#include "kxBaseClass.h"
#include "kxGeometry.h"

struct kxFont;
struct kxPalette;
struct kxString;

#define kxToolTip_METHODS(X, C)                                                                  \
  /* Shows the text in the tip at rect's x and y (its size follows the text), kept inside the    \
     main widget's right edge and raised above the pointer at the bottom edge. Nothing without a \
     main widget. */                                                                             \
  X(C, CLASS_FN, void, showText, const kxRect* rect, kxString* text)                             \
  /* Hand the palette or font to the tip; nothing before the first showText. */                  \
  X(C, CLASS_FN, void, setPalette, kxPalette* palette)                                           \
  X(C, CLASS_FN, void, setFont, kxFont* font)                                                    \
  /* Hides the tip; nothing when there is none. */                                               \
  X(C, CLASS_FN, void, hide)                                                                     \
  X(C, CLASS_HOOK, classDestroy)

struct kxToolTip : kxBaseClass {
  KX_MEMBERS(kxToolTip, kxBaseClass)
};
KX_CLASS(kxToolTip)

// The tip widget while it lives, or null; owned by its window's widget tree.
struct kxToolTipWidget* kxToolTip_getWidget();

// kxBaseElement: the record behind an item that a widget shows without being a widget (an entry
// of a list, table or tree, an action of a menu or tool bar): a text, an image, a font, a user
// pointer, visibility, a check state and optional colours. The element draws nothing; the widget
// showing it reads these when it paints, so the setters only store.
#pragma once

#include "kxByteColor.h"
#include "kxObject.h"

struct kxFont;
struct kxImage;
struct kxString;

#define kxBaseElement_METHODS(X, C)                                                           \
  X(C, OVERRIDE, create)                                                                      \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxBaseElement* destination)                          \
  X(C, OVERRIDE, destroy)                                                                     \
  /* Copies the text in; null is ignored. */                                                  \
  X(C, NEW, void, setText, kxString* text)                                                    \
  /* The element's own string (never null while it lives), owned by the element. */           \
  X(C, NEW, kxString*, getText)                                                               \
  /* Holds the image (one reference); null clears it. */                                      \
  X(C, NEW, void, setImage, kxImage* image)                                                   \
  /* The image or null, held by the element. */                                               \
  X(C, NEW, kxImage*, getImage)                                                               \
  /* The element's font, else the toolkit's default font; null when neither exists. */        \
  X(C, NEW, kxFont*, getFont)                                                                 \
  /* Holds the font (one reference); null clears it. */                                       \
  X(C, NEW, void, setFont, kxFont* font)                                                      \
  X(C, NEW, void*, getData)                                                                   \
  /* Stores the user pointer, never owned. */                                                 \
  X(C, NEW, void, setData, void* data)                                                        \
  X(C, NEW, void, setVisible, bool visible)                                                   \
  X(C, NEW, bool, getVisible)                                                                 \
  X(C, NEW, void, setChecked, bool checked)                                                   \
  X(C, NEW, bool, getChecked)                                                                 \
  X(C, NEW, void, setCheckable, bool checkable)                                               \
  X(C, NEW, bool, getCheckable)                                                               \
  /* Copies the colour into the element's own (made on first use); null leaves it without. */ \
  X(C, NEW, void, setBgColor, const kxByteColor* color)                                       \
  X(C, NEW, void, setFgColor, const kxByteColor* color)                                       \
  /* The element's own colour, owned by the element, or null when it has none. */             \
  X(C, NEW, kxByteColor*, getBgColor)                                                         \
  X(C, NEW, kxByteColor*, getFgColor)
// A copy gets its own text and extra record, sharing the source's image and font.
#define kxBaseElement_FIELDS(X, C) X(C, OWN, kxString, text)

struct kxBaseElementExtra;

struct kxBaseElement : kxObject {
  KX_MEMBERS(kxBaseElement, kxObject)
  KX_FIELDS(kxBaseElement)
  // Everything but the text: the image, the font, the colours, the user pointer and the three
  // flags, made when the element is first given something an element without it does not
  // answer. Most elements show a text and nothing else. Owned.
  kxBaseElementExtra* extra;
};
KX_CLASS(kxBaseElement)

// kxToolTipWidget: the box a tooltip shows in: rich text (markup, else plain) with a margin of 4 on
// the palette's tip background, framed in black. It hides the tooltip on any mouse press or
// release anywhere, which it hears through the GUI manager's "dispatchEvent".
#pragma once

#include "kxWidget.h"

struct kxTextDocument;

#define kxToolTipWidget_METHODS(X, C)                                                            \
  X(C, OVERRIDE, create)                                                                         \
  X(C, OVERRIDE, paint)                                                                          \
  /* The widget's palette, and the text colour of the new one for the document. */               \
  X(C, OVERRIDE, setPalette)                                                                     \
  /* Shows the text (null: none) and sizes the widget to it plus 8 each way, where it stands. */ \
  X(C, NEW, void, setText, kxString* text)                                                       \
  /* Slot of the GUI manager's "dispatchEvent": a mouse press or release hides the tooltip. */   \
  X(C, NEW, void, globalEventDispatch, kxEvent* event)

#define kxToolTipWidget_FIELDS(X, C) X(C, OWN, kxTextDocument, document)
struct kxToolTipWidget : kxWidget {
  KX_MEMBERS(kxToolTipWidget, kxWidget)
  KX_FIELDS(kxToolTipWidget)
};
KX_CLASS(kxToolTipWidget)

// kxProgressBar: how far an integer value has come through a range: a panel filled in
// proportion, the percentage in centred digits and a border. Takes no input.
#pragma once

#include "kxWidget.h"

#define kxProgressBar_METHODS(X, C)                                                             \
  X(C, OVERRIDE, create)                                                                        \
  /* No fill for a value not above 0 or an empty range (maximum <= minimum). */                 \
  X(C, OVERRIDE, paint)                                                                         \
  /* The stored text's width and the font height, each at least 16. */                          \
  X(C, OVERRIDE, getPreferredSize)                                                              \
  /* 30 wide, the font height high, at least 16. */                                             \
  X(C, OVERRIDE, getPreferredMinimumSize)                                                       \
  /* Plain stores: the value is not clamped again. */                                           \
  X(C, NEW, void, setMaximum, kxInt32 maximum)                                                  \
  X(C, NEW, kxInt32, getMaximum)                                                                \
  X(C, NEW, void, setMinimum, kxInt32 minimum)                                                  \
  X(C, NEW, kxInt32, getMinimum)                                                                \
  X(C, NEW, kxInt32, getValue)                                                                  \
  /* Raised to the minimum, then lowered to the maximum; emits "valueChanged" on every call. */ \
  X(C, NEW, void, setValue, kxInt32 value)                                                      \
  X(C, NEW, void, setTextVisible, bool visible)                                                 \
  X(C, NEW, bool, isTextVisible)                                                                \
  /* The refreshed percentage text, the bar's own string; not owned by the caller. */           \
  X(C, NEW, kxString*, getText)                                                                 \
  /* Formats the percentage in digits; "0" for an empty range. */                               \
  X(C, NEW, void, updateText)                                                                   \
  X(C, NEW, void, setRange, kxInt32 minimum, kxInt32 maximum)                                   \
  /* (value): the value changed. */                                                             \
  X(C, SIGNAL, "valueChanged", kxInt32)

#define kxProgressBar_FIELDS(X, C) X(C, OWN, kxString, text)
struct kxProgressBar : kxWidget {
  KX_MEMBERS(kxProgressBar, kxWidget)
  KX_FIELDS(kxProgressBar)
  kxInt32 minimum;
  kxInt32 maximum;
  kxInt32 value;
  kxUInt8 textVisible;
};
KX_CLASS(kxProgressBar)

// kxVector3Widget: the three-component vector editor: X, Y and Z spin boxes in one row, reported
// as the two-component editor does, with "sigValueZChanged" for Z and "sigValueChanged" carrying
// a const kxVector3*.
#pragma once

#include "kxMathTypes.h"
#include "kxVector2Widget.h"

#define kxVector3Widget_METHODS(X, C)                                                           \
  X(C, OVERRIDE, create)                                                                        \
  X(C, OVERRIDE, destroy)                                                                       \
  /* Every component shows the unit type; then the editor stores it ("sigUnitTypeChanged"). */  \
  X(C, OVERRIDE, setUnitType)                                                                   \
  /* The editor's vector refreshed from the spin boxes; owned by the editor. */                 \
  X(C, NEW, const kxVector3*, getValue)                                                         \
  /* Sets the spin boxes X first; each reports its component. A null vector changes nothing. */ \
  X(C, NEW, void, setValue, const kxVector3* vector)                                            \
  X(C, NEW, void, slotValueXChanged, double x)                                                  \
  X(C, NEW, void, slotValueYChanged, double y)                                                  \
  X(C, NEW, void, slotValueZChanged, double z)                                                  \
  /* (component): one component changed; (vector): after each component change. */              \
  X(C, SIGNAL, "sigValueXChanged", double)                                                      \
  X(C, SIGNAL, "sigValueYChanged", double)                                                      \
  X(C, SIGNAL, "sigValueZChanged", double)                                                      \
  X(C, SIGNAL, "sigValueChanged", const kxVector3*)

#define kxVector3Widget_FIELDS(X, C)    \
  /* Children. */                       \
  X(C, CHILD, kxFloatSpinBox, xSpinBox) \
  X(C, CHILD, kxFloatSpinBox, ySpinBox) \
  X(C, CHILD, kxFloatSpinBox, zSpinBox)
struct kxVector3Widget : kxWidget {
  KX_MEMBERS(kxVector3Widget, kxWidget)
  KX_FIELDS(kxVector3Widget)
  kxVector3 vector;
};
KX_CLASS(kxVector3Widget)

inline constexpr kxVectorWidgetAxis<kxVector3Widget, kxVector3> kxVector3Widget_axes[] = {
    {&kxVector3Widget::xSpinBox, &kxVector3::x},
    {&kxVector3Widget::ySpinBox, &kxVector3::y},
    {&kxVector3Widget::zSpinBox, &kxVector3::z}};

// kxVector2Widget: edits a two-component vector as one row of floating-point spin boxes, X then
// Y, sharing one unit type. Every component change is reported by the component's signal
// ("sigValueXChanged"(double), ...) and then by "sigValueChanged"(const kxVector2*), the
// editor's own vector, to be copied by receivers. Values are in the unit type's base unit.
#pragma once

#include "kxMathTypes.h"
#include "kxWidget.h"

struct kxFloatSpinBox;

#define kxVector2Widget_METHODS(X, C)                                                             \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  /* Every component shows the unit type; then the editor stores it ("sigUnitTypeChanged"). */    \
  X(C, OVERRIDE, setUnitType)                                                                     \
  /* The editor's vector refreshed from the spin boxes; owned by the editor. */                   \
  X(C, NEW, const kxVector2*, getValue)                                                           \
  /* Sets the spin boxes X first; each reports its component. A null vector changes nothing. */  \
  X(C, NEW, void, setValue, const kxVector2* vector)                                              \
  X(C, NEW, void, slotValueXChanged, double x)                                                    \
  X(C, NEW, void, slotValueYChanged, double y)

struct kxVector2Widget : kxWidget {
  KX_MEMBERS(kxVector2Widget, kxWidget)
  // Children.
  kxFloatSpinBox* xSpinBox;
  kxFloatSpinBox* ySpinBox;
  kxVector2 vector;
};
KX_CLASS(kxVector2Widget)

// What both vector editors share: count spin boxes made into boxes, in a row with spacing 2 and
// no margin, each with the range -9e9 .. 9e9. False when a spin box cannot be made.
bool kxVector2Widget_buildRow(kxWidget* editor, kxFloatSpinBox** boxes, int count);
// Reports a component: refreshes the editor's vector, emits the component's signal with value,
// then "sigValueChanged" with the vector.
template <class V>
void kxVector2Widget_report(kxWidget* editor, const char* signal, double value, const V* vector) {
  kxSigSlot_emit(editor, signal, value);
  kxSigSlot_emit(editor, "sigValueChanged", vector);
}

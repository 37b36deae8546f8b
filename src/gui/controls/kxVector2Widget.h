// kxVector2Widget: edits a two-component vector as one row of floating-point spin boxes, X then
// Y, sharing one unit type. Every component change is reported by the component's signal
// ("sigValueXChanged"(double), ...) and then by "sigValueChanged"(const kxVector2*), the
// editor's own vector, to be copied by receivers. Values are in the unit type's base unit.
#pragma once

#include <cstddef>

#include "kxFloatSpinBox.h"
#include "kxMathTypes.h"
#include "kxWidget.h"

#define kxVector2Widget_METHODS(X, C)                                                           \
  X(C, OVERRIDE, create)                                                                        \
  X(C, OVERRIDE, destroy)                                                                       \
  /* Every component shows the unit type; then the editor stores it ("sigUnitTypeChanged"). */  \
  X(C, OVERRIDE, setUnitType)                                                                   \
  /* The editor's vector refreshed from the spin boxes; owned by the editor. */                 \
  X(C, NEW, const kxVector2*, getValue)                                                         \
  /* Sets the spin boxes X first; each reports its component. A null vector changes nothing. */ \
  X(C, NEW, void, setValue, const kxVector2* vector)                                            \
  X(C, NEW, void, slotValueXChanged, double x)                                                  \
  X(C, NEW, void, slotValueYChanged, double y)                                                  \
  /* (component): one component changed; (vector): after each component change. */              \
  X(C, SIGNAL, "sigValueXChanged", double)                                                      \
  X(C, SIGNAL, "sigValueYChanged", double)                                                      \
  X(C, SIGNAL, "sigValueChanged", const kxVector2*)

#define kxVector2Widget_FIELDS(X, C)    \
  /* Children. */                       \
  X(C, CHILD, kxFloatSpinBox, xSpinBox) \
  X(C, CHILD, kxFloatSpinBox, ySpinBox)
struct kxVector2Widget : kxWidget {
  KX_MEMBERS(kxVector2Widget, kxWidget)
  KX_FIELDS(kxVector2Widget)
  kxVector2 vector;
};
KX_CLASS(kxVector2Widget)

// What both vector editors share: count spin boxes made into boxes, in a row with spacing 2 and
// no margin, each with the range -9e9 .. 9e9. False when a spin box cannot be made.
bool kxVector2Widget_buildRow(kxWidget* editor, kxFloatSpinBox** boxes, int count);
// Reports a component: refreshes the editor's vector, emits the component's signal with value,
// then "sigValueChanged" with the vector.
template <class W, class V>
void kxVector2Widget_report(W* editor, const char* signal, double value, const V* vector) {
  kxSigSlot_emit(editor, signal, value);
  kxSigSlot_emit<"sigValueChanged">(editor, vector);
}

// One axis of a vector editor W over vectors V: its spin box and its component.
template <class W, class V>
struct kxVectorWidgetAxis {
  kxFloatSpinBox* W::*box;
  double V::*component;
};

// The component signals and slots of the vector editors, X first.
inline constexpr const char* kxVectorWidget_signals[] = {"sigValueXChanged", "sigValueYChanged", "sigValueZChanged"};
inline constexpr const char* kxVectorWidget_slots[] = {"slotValueXChanged", "slotValueYChanged", "slotValueZChanged"};

// The operations of the vector editors over their axes (X first). Makes the row of spin boxes and
// connects each box's "sigValueChanged" to the editor's slot of its axis.
template <class W, class V, std::size_t N>
bool kxVectorWidget_build(W* self, const kxVectorWidgetAxis<W, V> (&axes)[N], void (*const (&slots)[N])(W*, double)) {
  kxFloatSpinBox* boxes[N];
  bool built = kxVector2Widget_buildRow(self, boxes, static_cast<int>(N));
  for (std::size_t i = 0; i < N; ++i) self->*axes[i].box = boxes[i];
  if (!built) return false;
  for (std::size_t i = 0; i < N; ++i) {
    kxSigSlot_connect(boxes[i], "sigValueChanged", self, kxVectorWidget_slots[i], slots[i]);
  }
  return true;
}

template <class W, class V, std::size_t N>
void kxVectorWidget_setUnitType(W* self, const kxVectorWidgetAxis<W, V> (&axes)[N], const char* name) {
  for (const auto& axis : axes) kxWidget_setUnitType(self->*axis.box, name);
}

// The editor's vector refreshed from the spin boxes.
template <class W, class V, std::size_t N>
const V* kxVectorWidget_read(W* self, const kxVectorWidgetAxis<W, V> (&axes)[N]) {
  V read{};
  for (const auto& axis : axes) read.*axis.component = kxFloatSpinBox_getValue(self->*axis.box);
  self->vector = read;
  return &self->vector;
}

// Sets the spin boxes X first from a copy: the caller's vector may be the editor's own.
template <class W, class V, std::size_t N>
void kxVectorWidget_write(W* self, const kxVectorWidgetAxis<W, V> (&axes)[N], const V* vector) {
  if (!vector) return;
  V v = *vector;
  for (const auto& axis : axes) kxFloatSpinBox_setValue(self->*axis.box, v.*axis.component);
}

// Reports the change of one axis with the editor's refreshed vector.
template <class W>
void kxVectorWidget_changed(W* self, int axis, double value) {
  kxVector2Widget_report(self, kxVectorWidget_signals[axis], value, kxVT(self)->getValue(self));
}

inline constexpr kxVectorWidgetAxis<kxVector2Widget, kxVector2> kxVector2Widget_axes[] = {
    {&kxVector2Widget::xSpinBox, &kxVector2::x}, {&kxVector2Widget::ySpinBox, &kxVector2::y}};

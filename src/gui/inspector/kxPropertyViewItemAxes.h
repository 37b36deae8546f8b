// What the vector editors of the inspector share: a write of one axis to every target, each
// target keeping its other axes, and the red text of the axes on which the targets disagree.
#pragma once

#include <cstddef>
#include <utility>

#include "kxBaseSpinBox.h"
#include "kxFloatSpinBox.h"
#include "kxGuiApplication.h"
#include "kxHBoxLayout.h"
#include "kxLineEdit.h"
#include "kxPalette.h"
#include "kxProperty.h"
#include "kxPropertyViewItem.h"
#include "kxString.h"
#include "kxVector2Widget.h"

// Component axis (0 x, 1 y, 2 z) of a vector; axes past its size give the last one.
template <class V>
double& kxPropertyViewItemAxes_at(V& vector, int axis) {
  if constexpr (requires { vector.z; }) {
    if (axis >= 2) return vector.z;
  }
  return axis <= 0 ? vector.x : vector.y;
}

// The target's vector of the edited property (zero when it has none).
template <class V>
V kxPropertyViewItemAxes_read(kxPropertyViewItem* editor, kxObject* target) {
  V* current = nullptr;
  if (editor->property && target) kxProperty_getValue(editor->property, target, &current);
  return current ? *current : V{};
}

// Writes value into one axis of every target's vector; nothing when the write is refused.
template <class V>
void kxPropertyViewItemAxes_write(kxPropertyViewItem* editor, int axis, double value) {
  bool saved = false;
  if (!kxPropertyViewItem_beginSet(editor, &saved)) return;
  for (kxInt32 i = 0; i < kxPropertyViewItem_targetCount(editor->targets); ++i) {
    kxObject* target = kxPropertyViewItem_targetAt(editor->targets, i);
    V copy = kxPropertyViewItemAxes_read<V>(editor, target);
    kxPropertyViewItemAxes_at(copy, axis) = value;
    kxPropertyViewItem_setToTarget(editor, target, &copy);
  }
  kxPropertyViewItem_endSet(editor, saved);
}

// Draws the text of each axis whose value differs between the targets (compared with !=, so NaN
// always differs) in red, the others in the application's colours.
template <class V, int N>
void kxPropertyViewItemAxes_mark(kxPropertyViewItem* editor, kxFloatSpinBox* const (&boxes)[N]) {
  bool differs[N] = {};
  kxInt32 count = kxPropertyViewItem_targetCount(editor->targets);
  if (count >= 2) {
    V first = kxPropertyViewItemAxes_read<V>(editor, kxPropertyViewItem_targetAt(editor->targets, 0));
    for (kxInt32 i = 1; i < count; ++i) {
      V other = kxPropertyViewItemAxes_read<V>(editor, kxPropertyViewItem_targetAt(editor->targets, i));
      for (int a = 0; a < N; ++a) {
        if (kxPropertyViewItemAxes_at(other, a) != kxPropertyViewItemAxes_at(first, a)) differs[a] = true;
      }
    }
  }
  static constexpr kxByteColor red{255, 0, 0, 255};
  kxPalette* application = kxGuiApplication_getPalette();
  for (int a = 0; a < N; ++a) {
    if (!boxes[a]) continue;
    kxPalette* palette = differs[a] ? kxPalette_copy(application) : nullptr;
    if (palette) palette->colors[kxPaletteRole_FieldText] = red;
    kxWidget_setPalette(boxes[a]->lineEdit, palette ? palette : application);
    kxOOP_release(palette);
  }
}

// The operations of the vector editors of the inspector, for an editor E whose vector widget
// (field vectorWidget) edits vectors V. Places a new widget in the editor and connects each
// axis's component signal to the editor's slot of that axis.
template <class E, class W, std::size_t N>
bool kxPropertyViewItemAxes_create(E* self, W* widget, void (*const (&slots)[N])(E*, double)) {
  self->vectorWidget = widget;
  if (!kxPropertyViewItem_placeWidget(self, widget, kxHBoxLayout_ctor(nullptr, true))) return false;
  for (std::size_t i = 0; i < N; ++i) {
    kxSigSlot_connect(widget, kxVectorWidget_signals[i], self, kxVectorWidget_slots[i], slots[i]);
  }
  return true;
}

// The vector widget shows every axis in the unit type.
template <class E>
void kxPropertyViewItemAxes_initWidget(E* self, kxString* unitType) {
  if (self->vectorWidget && unitType) kxWidget_setUnitType(self->vectorWidget, kxString_get(unitType));
}

template <class E, class V>
void kxPropertyViewItemAxes_update(E* self) {
  V* value = nullptr;
  kxPropertyViewItem_getValue(self, &value);
  if (self->vectorWidget && value) kxVT(self->vectorWidget)->setValue(self->vectorWidget, value);
}

// Marks the axes of the vector widget's spin boxes on which the targets disagree.
template <class E, class V, class W, std::size_t N>
void kxPropertyViewItemAxes_handleConflict(E* self, const kxVectorWidgetAxis<W, V> (&axes)[N]) {
  if (!self->vectorWidget) return;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    kxFloatSpinBox* const boxes[] = {self->vectorWidget->*axes[I].box...};
    kxPropertyViewItemAxes_mark<V>(self, boxes);
  }
  (std::make_index_sequence<N>{});
}

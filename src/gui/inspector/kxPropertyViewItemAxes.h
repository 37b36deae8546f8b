// What the vector editors of the inspector share: a write of one axis to every target, each
// target keeping its other axes, and the red text of the axes on which the targets disagree.
#pragma once

#include "kxBaseSpinBox.h"
#include "kxFloatSpinBox.h"
#include "kxGuiApplication.h"
#include "kxLineEdit.h"
#include "kxPalette.h"
#include "kxProperty.h"
#include "kxPropertyViewItem.h"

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

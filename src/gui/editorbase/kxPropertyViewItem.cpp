/*
 * Implements the editor base: it binds to a property and its targets, copies the last target's
 * value into the editor's own dynamic property, and writes user changes through beginSet, then
 * setToTarget for each target, then endSet. setAll and notifySingleChange wrap their writes in the
 * view's begin and end signals while the property's change signal is blocked, and both finish by
 * re-reading the value with initValue. slotPropertyChanged handles changes made elsewhere,
 * refreshing the control under kxPropertyViewItem_blockedDo so that the value it reports is not
 * written back. Concrete editors supply the handled type, the control and updateFromProperty.
 */
#include "kxPropertyViewItem.h"

#include <cstdio>

#include "kxBaseModel.h"
#include "kxLayout.h"
#include "kxObject.h"
#include "kxProperty.h"
#include "kxPropertyInfo.h"
#include "kxString.h"
#include "kxTree.h"
#include "kxTreePtrArray.h"

KX_DEFINE_CLASS(kxPropertyViewItem)

namespace {

// The one signal that is connected to slotPropertyChanged and blocked around the editor's own
// writes.
constexpr const char* kChangedSignal = "sigPropertyChanged";

// The inspector that announces the editor's writes, or null (table cells). The inspector sits
// above the editors, known here by its name only; every object starts with the members of its
// bases, so the inspector and its kxSigSlot share one address.
kxSigSlot* announcer(kxPropertyViewItem* self) { return reinterpret_cast<kxSigSlot*>(self->view); }

// Refused writes reset the control to the stored value; true when the write may go on.
bool writable(kxPropertyViewItem* self) {
  // No model or a blocked editor refuses at once, without refreshing; only a locked model resets
  // the control.
  if (!self->viewModel || self->blocked) return false;
  if (!kxBaseModel_isLocked(self->viewModel)) return true;
  // The refresh runs blocked, so the control's report of the reset value reaches writable as
  // blocked and is refused too.
  kxPropertyViewItem_blockedDo(self, [&] { kxPropertyViewItem_updateFromProperty(self); });
  return false;
}

}  // namespace

void kxPropertyViewItem_generateUniqueId(char* buffer, kxInt32 size, const char* format, const char* className,
                                         const char* typeName) {
  if (!buffer || size <= 0) return;
  // Null names print as empty text. For example, "%s_%s_Value" with "kxPropertyViewItemInt" and
  // "kxInt" gives "kxPropertyViewItemInt_kxInt_Value"; snprintf cuts longer results at size - 1
  // characters.
  std::snprintf(buffer, static_cast<size_t>(size), format, className ? className : "", typeName ? typeName : "");
}

kxInt32 kxPropertyViewItem_targetCount(kxTreePtrArray* targets) { return targets ? kxContainer_getSize(targets) : 0; }

kxObject* kxPropertyViewItem_targetAt(kxTreePtrArray* targets, kxInt32 index) {
  // A null array counts 0, so this check also covers null targets.
  if (index < 0 || index >= kxPropertyViewItem_targetCount(targets)) return nullptr;
  return static_cast<kxTree*>(kxArray_getAt(targets, index));
}

bool kxPropertyViewItem::create(kxPropertyViewItem* self) {
  if (!kxFields_create(self)) return false;
  self->conflict = self->blocked = false;
  const char* type = kxPropertyViewItem_getHandledType(self);
  // Without a handled type no value property is made, and getValue, notifySingleChange and
  // initValue then do nothing.
  if (!type) return true;
  char name[512];
  kxPropertyViewItem_generateUniqueId(name, sizeof name, "%s_%s_Value", kxOOP_getClass(self)->name, type);
  // The record is looked up only when the dynamic property was added; otherwise valueProperty
  // stays unset.
  if (kxObject_setProperty(self, name, type, nullptr)) {
    self->valueProperty = kxObject_getPropertyItem(kxOOP_getClass(self), self, name);
  }
  return true;
}

void kxPropertyViewItem::destroy(kxPropertyViewItem* self) { kxFields_destroy(self); }

bool kxPropertyViewItem::compareProperty(kxPropertyViewItem* self, kxObject* object, kxInt32 index) {
  kxObject* target = kxPropertyViewItem_targetAt(self->targets, index);
  if (!target || !object || !self->property) return false;
  return !kxProperty_compareValueFromObjects(self->property, object, target);
}

void kxPropertyViewItem::getValue(kxPropertyViewItem* self, void* out) {
  if (self->valueProperty && out) kxProperty_getValue(self->valueProperty, self, out);
}

void kxPropertyViewItem::setAll(kxPropertyViewItem* self, const void* value) {
  bool saved = false;
  // A refused write leaves saved false and skips endSet as well, so nothing is announced.
  if (!kxPropertyViewItem_beginSet(self, &saved)) return;
  // The count is read again on each pass, and null entries are skipped.
  for (kxInt32 i = 0; i < kxPropertyViewItem_targetCount(self->targets); ++i) {
    if (kxObject* target = kxPropertyViewItem_targetAt(self->targets, i))
      kxPropertyViewItem_setToTarget(self, target, value);
  }
  kxPropertyViewItem_endSet(self, saved);
}

void kxPropertyViewItem::notifySingleChange(kxPropertyViewItem* self) {
  // Conflicting targets are not written; the shown value would then overwrite only one of them.
  if (self->conflict || !writable(self) || !self->property || !self->valueProperty) return;
  kxObject* first = kxPropertyViewItem_targetAt(self->targets, 0);
  // Unlike beginSet, the signal is blocked even without a view; its previous state is put back at
  // the end.
  bool saved = kxSigSlot_setSignalBlocked(self->property, kChangedSignal, true);
  if (kxSigSlot* view = announcer(self)) kxSigSlot_emit(view, "sigBeginPropertyChanged", self->property);
  if (first) {
    bool force = kxProperty_getForceSet(self->property);
    // Force-set makes the write happen even when the first target already holds this value; the
    // previous flag is restored right after.
    kxProperty_setForceSet(self->property, true);
    // A dynamic property's own record holds its value in the set form of every kind of type.
    kxProperty_setValue(self->property, first, self->valueProperty->ownData.data);
    kxProperty_setForceSet(self->property, force);
  }
  // Re-reads the shown value from the last target, which may differ from the first one just
  // written.
  kxPropertyViewItem_initValue(self);
  if (kxSigSlot* view = announcer(self)) kxSigSlot_emit(view, "sigEndPropertyChanged", self->property);
  kxSigSlot_setSignalBlocked(self->property, kChangedSignal, saved);
}

void kxPropertyViewItem::setItemProperty(kxPropertyViewItem* self, kxProperty* property, kxTreePtrArray* targets) {
  // Scratch text for the unit name; when it cannot be made, initWidget receives null.
  kxString* unit = kxString_ctor(nullptr, true);
  self->property = property;
  self->targets = targets;
  if (property) KX_CONNECT(property, kChangedSignal, self, slotPropertyChanged);
  // Order matters: the value is read first, then the unit is found for initWidget, then the
  // control shows the value, then postInit runs.
  kxPropertyViewItem_initValue(self);
  if (unit) kxPropertyViewItem_getPropertyUnitType(self, unit);
  kxPropertyViewItem_initWidget(self, unit);
  kxPropertyViewItem_updateFromProperty(self);
  kxPropertyViewItem_postInit(self);
  kxOOP_release(unit);
}

void kxPropertyViewItem::updateUnitType(kxPropertyViewItem*, kxString*) {}

void kxPropertyViewItem::setViewModel(kxPropertyViewItem* self, kxBaseModel* model) { self->viewModel = model; }

kxBaseModel* kxPropertyViewItem::getViewModel(kxPropertyViewItem* self) { return self->viewModel; }

void kxPropertyViewItem::setView(kxPropertyViewItem* self, kxPropertyView* view) { self->view = view; }

void kxPropertyViewItem::setConflict(kxPropertyViewItem* self, bool conflict) {
  self->conflict = conflict;
  // handleConflict runs on every call, even when the flag did not change.
  kxPropertyViewItem_handleConflict(self);
}

bool kxPropertyViewItem::getConflict(kxPropertyViewItem* self) { return self->conflict; }

void kxPropertyViewItem::disconnectAll(kxPropertyViewItem* self) {
  if (self->property) kxSigSlot_disconnectSignal(self->property, "sigChanged");
}

void kxPropertyViewItem::setBlocked(kxPropertyViewItem* self, bool blocked) { self->blocked = blocked; }

bool kxPropertyViewItem::getBlocked(kxPropertyViewItem* self) { return self->blocked; }

void kxPropertyViewItem::setTargets(kxPropertyViewItem* self, kxTreePtrArray* targets) { self->targets = targets; }

kxTreePtrArray* kxPropertyViewItem::getTargets(kxPropertyViewItem* self) { return self->targets; }

void kxPropertyViewItem::forceUpdateFromProperty(kxPropertyViewItem* self) {
  kxPropertyViewItem_initValue(self);
  kxPropertyViewItem_updateFromProperty(self);
}

void kxPropertyViewItem::slotPropertyChanged(kxPropertyViewItem* self, kxObject* object, kxProperty*) {
  // The property may belong to objects outside this editor's list; only a target in targets
  // triggers a refresh.
  if (!object || !self->targets || kxArray_findIndex(self->targets, static_cast<kxTree*>(object)) < 0) return;
  kxPropertyViewItem_initValue(self);
  kxPropertyViewItem_blockedDo(self, [&] { kxPropertyViewItem_updateFromProperty(self); });
}

void kxPropertyViewItem::postInit(kxPropertyViewItem*) {}

void kxPropertyViewItem::initValue(kxPropertyViewItem* self) {
  kxInt32 count = kxPropertyViewItem_targetCount(self->targets);
  // With no targets, count - 1 is -1 and targetAt returns null, so nothing is copied; with 3
  // targets the one at index 2 is read.
  kxObject* last = kxPropertyViewItem_targetAt(self->targets, count - 1);
  if (last && self->valueProperty && self->property) kxProperty_copyProperty(self->valueProperty, last, self->property);
}

void kxPropertyViewItem::setPropertyUnitType(kxPropertyViewItem* self, kxString* unitType) {
  // Without an own unitType string nothing is stored, but updateUnitType still runs with it.
  if (unitType && self->unitType) kxString_set(self->unitType, kxString_get(unitType));
  kxPropertyViewItem_updateUnitType(self, self->unitType);
}

bool kxPropertyViewItem::getPropertyUnitType(kxPropertyViewItem* self, kxString* out) {
  if (!out) return false;
  // A stored override wins; otherwise the property information is looked up, through the first
  // target for a dynamic property or by class name for a static one.
  if (self->unitType && !kxString_isEmpty(self->unitType)) {
    kxString_set(out, kxString_get(self->unitType));
    return true;
  }
  if (!self->property) return false;
  const char* name = kxString_get(kxProperty_getName(self->property));
  kxPropertyInfo* info = nullptr;
  if (kxProperty_isDynamic(self->property)) {
    if (kxObject* first = kxPropertyViewItem_targetAt(self->targets, 0))
      info = kxObject_getObjectPropertyInfo(first, name);
  } else {
    info = kxObject_getPropertyInfo(self->property->className, name);
  }
  kxString* unit = info && !kxPropertyInfo_isNull(info) ? kxPropertyInfo_getUnitType(info) : nullptr;
  if (unit && !kxString_isEmpty(unit)) kxString_set(out, kxString_get(unit));
  // out is not cleared first, so text it already held counts when no unit is found.
  return !kxString_isEmpty(out);
}

bool kxPropertyViewItem::beginSet(kxPropertyViewItem* self, bool* saved) {
  if (!writable(self)) return false;
  kxSigSlot* view = announcer(self);
  if (!view) return true;
  // Without a property nothing is blocked and the saved state is false.
  bool was = self->property && kxSigSlot_setSignalBlocked(self->property, kChangedSignal, true);
  if (saved) *saved = was;
  kxSigSlot_emit(view, "sigBeginPropertyChanged", self->property);
  return true;
}

void kxPropertyViewItem::endSet(kxPropertyViewItem* self, bool saved) {
  kxPropertyViewItem_initValue(self);
  kxSigSlot* view = announcer(self);
  if (!view) return;
  kxSigSlot_emit(view, "sigEndPropertyChanged", self->property);
  // Gives the signal back the state that beginSet recorded.
  if (self->property) kxSigSlot_setSignalBlocked(self->property, kChangedSignal, saved);
}

void kxPropertyViewItem::setToTarget(kxPropertyViewItem* self, kxObject* target, const void* value) {
  if (self->property && target) kxProperty_setValue(self->property, target, value);
}

void kxPropertyViewItem::handleConflict(kxPropertyViewItem*) {}

bool kxPropertyViewItem_placeWidget(kxPropertyViewItem* editor, kxWidget* widget, kxLayout* layout) {
  if (!widget || !layout) {
    // On failure the editor takes neither object; both are released here.
    kxOOP_release(widget);
    kxOOP_release(layout);
    return false;
  }
  // With no margin the control fills the editor.
  kxLayout_setMargin(layout, 0);
  kxWidget_setLayout(editor, layout);
  kxLayout_addWidget(layout, widget);
  return true;
}

/*
 * Implements the flag and text accessors of kxPropertyInfo and the one shared null info, which
 * getNull makes and classDestroy releases. create and clone mark the display texts as waiting for
 * translation; getNull alone translates at once and clears that mark.
 */
#include "kxPropertyInfo.h"

#include "kxi18n.h"

KX_DEFINE_CLASS(kxPropertyInfo)

namespace {

// Stays null until getNull first runs; isNull compares against this address.
kxPropertyInfo* nullInfo = nullptr;

}  // namespace

bool kxPropertyInfo::create(kxPropertyInfo* self) {
  // The flags are set even when making the fields failed; that outcome is what create reports.
  bool made = kxFields_create(self);
  self->visible = 1;
  self->enabled = 1;
  self->translationPending = 1;
  return made;
}

kxBaseClass* kxPropertyInfo::clone(kxPropertyInfo* self, kxPropertyInfo* destination) {
  if (!kxFields_clone(self, destination)) return nullptr;
  // A clone waits for translation again, even when its source had already been translated.
  destination->translationPending = 1;
  return destination;
}

bool kxPropertyInfo::getVisible(kxPropertyInfo* self) { return self->visible != 0; }

void kxPropertyInfo::setVisible(kxPropertyInfo* self, bool visible) { self->visible = visible; }

bool kxPropertyInfo::getEnabled(kxPropertyInfo* self) { return self->enabled != 0; }

void kxPropertyInfo::setEnabled(kxPropertyInfo* self, bool enabled) { self->enabled = enabled; }

kxString* kxPropertyInfo::getAlias(kxPropertyInfo* self) { return self->alias; }

kxString* kxPropertyInfo::getCatAlias(kxPropertyInfo* self) { return self->categoryAlias; }

kxString* kxPropertyInfo::getShortDesc(kxPropertyInfo* self) { return self->shortDescription; }

kxString* kxPropertyInfo::getDesc(kxPropertyInfo* self) { return self->description; }

kxString* kxPropertyInfo::getUnitType(kxPropertyInfo* self) { return self->unitType; }

bool kxPropertyInfo::isNull(kxPropertyInfo* self) { return self == nullInfo; }

// The null info is translated now, once, and never again.
kxPropertyInfo* kxPropertyInfo::getNull(kxClassRecord*) {
  if (nullInfo) return nullInfo;
  nullInfo = kxPropertyInfo_ctor(nullptr, true);
  // Without an alias string the info is still kept, but its texts stay pending.
  if (nullInfo && nullInfo->alias) {
    kxString_set(nullInfo->alias, kxi18n_translate("Invalid property"));
    nullInfo->translationPending = 0;
  }
  return nullInfo;
}

void kxPropertyInfo::classInit(kxClassRecord*) {}

void kxPropertyInfo::classDestroy(kxClassRecord*) {
  kxOOP_releaseField(nullInfo);
}


#include "kxPropertyInfo.h"

#include "kxi18n.h"

KX_DEFINE_CLASS(kxPropertyInfo)

namespace {

kxPropertyInfo* nullInfo = nullptr;

template <class Visit>
void forEachText(kxPropertyInfo* info, Visit visit) {
  for (kxString** text :
       {&info->alias, &info->categoryAlias, &info->shortDescription, &info->description, &info->unitType}) {
    visit(*text);
  }
}

}  // namespace

bool kxPropertyInfo::create(kxPropertyInfo* self) {
  if (!kxSuper<kxPropertyInfo>()->create(self)) return false;
  self->visible = 1;
  self->enabled = 1;
  self->translationPending = 1;
  bool made = true;
  forEachText(self, [&](kxString*& text) {
    text = kxString_ctor(nullptr, true);
    made = made && text;
  });
  return made;
}

void kxPropertyInfo::destroy(kxPropertyInfo* self) {
  forEachText(self, [](kxString*& text) {
    kxOOP_release(text);
    text = nullptr;
  });
  kxSuper<kxPropertyInfo>()->destroy(self);
}

kxBaseClass* kxPropertyInfo::clone(kxPropertyInfo* self, kxPropertyInfo* destination) {
  if (!kxSuper<kxPropertyInfo>()->clone(self, destination)) return nullptr;
  forEachText(destination, [](kxString*& text) {
    text = static_cast<kxString*>(kxElement_copy({0, false, &kxCtorOf<kxString>}, text));
  });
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
  if (nullInfo && nullInfo->alias) {
    kxString_set(nullInfo->alias, kxi18n_translate("Invalid property"));
    nullInfo->translationPending = 0;
  }
  return nullInfo;
}

void kxPropertyInfo::classInit(kxClassRecord*) {}

void kxPropertyInfo::classDestroy(kxClassRecord*) {
  kxOOP_release(nullInfo);
  nullInfo = nullptr;
}


#include "kxProperty.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "kxObject.h"
#include "kxPropertyContainers.h"
#include "kxPtrList.h"

KX_DEFINE_CLASS(kxProperty)

namespace {

// The property-type registry and the set-bridge table.
kxPropertyTypeMap* _proptypemap_ = nullptr;
kxPropertyPtrMap* _funcpropmap_ = nullptr;

bool unchanged(kxProperty* property, kxObject* object, const void* value) {
  return !property->forceSet && kxPropertyType_compareValue(property->type, property, object, value);
}

// Steps 3 to 9 of the change sequence: the announcements around storing the value.
void announce(kxProperty* property, kxObject* object, const void* value) {
  kxClassRecord* type = property->type;
  kxPropertyType_callObjectSignalByName(type, object, kxString_get(property->changingSignal), value);
  kxSigSlot_emit<"sigPropertyChanging">(property, object, property);
  kxPropertyType_setValue(type, property, object, value);
  kxPropertyType_callObjectSignalByName(type, object, kxString_get(property->changedSignal), value);
  kxSigSlot_emit<"sigPropertyChanged">(object, kxString_get(property->name));
  kxSigSlot_emit<"sigPropertyChanged">(property, object, property);
  kxSigSlot_emit<"sigChanged">(property, object);
}

// Compared by name along the object's own records, so that objects of a class that was freed
// since (and so left the registry) still find their ancestors' properties.
bool isClassOf(kxObject* object, const char* className) {
  for (kxClassRecord* r = object->classRecord; r; r = r->parent) {
    if (r->name && std::strcmp(r->name, className) == 0) return true;
  }
  return false;
}

// Counts the changes of the set-bridge table: a thread's last answer of bridgedProperty holds
// while the count stays the same.
std::atomic<kxUInt32> bridgeChanges{1};

void bridgesChanged() { bridgeChanges.fetch_add(1, std::memory_order_acq_rel); }

struct LastBridge {
  kxUInt32 changes = 0;
  kxClassRecord* record = nullptr;
  std::string method;
  kxProperty* property = nullptr;
};
thread_local LastBridge lastBridge;

// The first property registered under the method name that belongs to the object's class chain.
kxProperty* searchBridges(const char* methodName, kxObject* object) {
  kxPtrList* found = kxPtrList_ctor(nullptr, true);
  kxProperty* chosen = nullptr;
  if (found && kxMultiMap_findValues(_funcpropmap_, kxStringKey(methodName).get(), found)) {
    kxInt32 count = kxContainer_getSize(found);
    for (kxInt32 i = 0; i < count && !chosen; ++i) {
      auto* candidate = static_cast<kxProperty*>(kxList_getAt(found, i));
      if (isClassOf(object, candidate->className)) chosen = candidate;
    }
  }
  kxOOP_release(found);
  return chosen;
}

// searchBridges, whose last answer is kept: objects of one class are renamed by the thousand.
kxProperty* bridgedProperty(const char* methodName, kxObject* object) {
  if (!_funcpropmap_ || !methodName || !object) return nullptr;
  kxUInt32 changes = bridgeChanges.load(std::memory_order_acquire);
  LastBridge& last = lastBridge;
  if (last.changes != changes || last.record != object->classRecord || last.method != methodName) {
    last = {changes, object->classRecord, methodName, searchBridges(methodName, object)};
  }
  return last.property;
}

}  // namespace

bool kxProperty::create(kxProperty* self) {
  bool made = kxFields_create(self);
  self->index = 0;
  self->type = nullptr;
  self->getter = {};
  self->setter = {};
  self->userData = 0;
  std::memset(self->className, 0, sizeof self->className);
  self->ownData = {};
  self->forceSet = 0;
  self->bridgeName = nullptr;
  self->setBridge = nullptr;
  self->stored = 0;
  self->perObject = 0;
  return made;
}

// The copy holds its own copy of the value, so it outlives its source.
kxBaseClass* kxProperty::clone(kxProperty* self, kxProperty* destination) {
  if (!kxFields_clone(self, destination)) return nullptr;
  if (self->ownData.data) {
    destination->ownData = {};
    kxPropertyType_allocDynamicProperty(self->type, &destination->ownData, self->ownData.data);
  }
  return destination;
}

void kxProperty::destroy(kxProperty* self) {
  if (self->ownData.data) kxPropertyType_freeDynamicProperty(self->type, &self->ownData);
  kxFields_destroy(self);
}

kxInt32 kxProperty::setValue(kxProperty* self, kxObject* object, const void* value) {
  if (!object) return 1;
  kxProperty_addDefaultSignalHandlers(self, object);
  if (!unchanged(self, object, value)) announce(self, object, value);
  return 1;
}

kxInt32 kxProperty::getValue(kxProperty* self, kxObject* object, void* out) {
  kxPropertyType_getValue(self->type, self, object, out);
  return 1;
}

bool kxProperty::compareValueFromObjects(kxProperty* self, kxObject* first, kxObject* second) {
  return kxPropertyType_compareValueFromObjects(self->type, self, first, second);
}

// A source of another type would hand over a value of the wrong form: it is refused.
void kxProperty::copyProperty(kxProperty* self, kxObject* object, kxProperty* source) {
  if (source && source->type == self->type) kxPropertyType_copyProperty(self->type, self, object, source);
}

const char* kxProperty::getType(kxProperty* self) { return kxPropertyType_getType(self->type); }

bool kxProperty::isDynamic(kxProperty* self) { return self->ownData.data && self->ownData.size != 0; }

kxString* kxProperty::getName(kxProperty* self) { return self->name; }

void kxProperty::setForceSet(kxProperty* self, bool flag) { self->forceSet = flag; }

bool kxProperty::getForceSet(kxProperty* self) { return self->forceSet != 0; }

void kxProperty::addDefaultSignalHandlers(kxProperty* self, kxObject* object) {
  if (!object) return;
  kxSigSlot_haveSignal(object, kxString_get(self->changedSignal));
  kxSigSlot_haveSignal(object, kxString_get(self->changingSignal));
}

bool kxProperty::readValue(kxProperty* self, kxDataStream* stream, kxObject* object) {
  return kxPropertyType_readValue(self->type, self, object, stream);
}

bool kxProperty::writeValue(kxProperty* self, kxDataStream* stream, kxObject* object) {
  kxProperty_addDefaultSignalHandlers(self, object);
  return kxPropertyType_writeValue(self->type, self, object, stream);
}

bool kxProperty::isProperty(kxProperty* self, const char* name) {
  return name && std::strcmp(kxString_get(self->name), name) == 0;
}

bool kxProperty::registerNewType(kxClassRecord*, const char* typeClassName) {
  kxClassRecord* typeClass = kxOOP_findClass(typeClassName);
  if (!_proptypemap_ || !typeClass) return false;
  return kxMap_push(_proptypemap_, kxStringKey(typeClassName).get(), typeClass) != nullptr;
}

kxClassRecord* kxProperty::getPropertyTypeClass(kxClassRecord*, const char* typeClassName) {
  if (!_proptypemap_ || !typeClassName) return nullptr;
  return static_cast<kxClassRecord*>(kxMap_findValue(_proptypemap_, kxStringKey(typeClassName).get()));
}

void kxProperty::addSetPropertyOverridePair(kxClassRecord*, const char* methodName, kxProperty* property) {
  if (_funcpropmap_ && methodName && property) kxMap_push(_funcpropmap_, kxStringKey(methodName).get(), property);
  bridgesChanged();
}

// Unlike setValue, the signals are added only once the value is known to change.
void kxProperty::setFunctionOverride(kxClassRecord*, const char* methodName, kxObject* object, const void* value) {
  kxProperty* property = bridgedProperty(methodName, object);
  if (!property || unchanged(property, object, value)) return;
  kxProperty_addDefaultSignalHandlers(property, object);
  announce(property, object, value);
}

void kxProperty::classInit(kxClassRecord*) {
  kxClassEngine<kxPropertyType>::ensureRegistered();
  kxClassEngine<kxPropertyTypeMap>::ensureRegistered();
  if (!_proptypemap_) _proptypemap_ = kxPropertyTypeMap_ctor(nullptr, true);
  if (!_funcpropmap_) _funcpropmap_ = kxPropertyPtrMap_ctor(nullptr, true);
  bridgesChanged();
}

void kxProperty::classDestroy(kxClassRecord*) {
  kxOOP_releaseField(_proptypemap_);
  kxOOP_releaseField(_funcpropmap_);
  bridgesChanged();
}

// Keys are copied out first: popping a key's last pair frees the map's own key.
void kxProperty_forgetSetPropertyOverrides(kxProperty* property) {
  if (!_funcpropmap_ || !property) return;
  bridgesChanged();
  std::vector<std::string> methods;
  kxPropertyContainers_forEach(_funcpropmap_, [&](kxMapItem* entry) {
    methods.emplace_back(kxString_get(static_cast<kxString*>(entry->data)));
  });
  for (const std::string& method : methods) {
    kxMultiMap_popKeyValue(_funcpropmap_, kxStringKey(method.c_str()).get(), property);
  }
}

#include "kxUnitTypeManager.h"

#include <cstring>

#include "kxMapIterator.h"
#include "kxString.h"
#include "kxStringArray.h"

KX_DEFINE_CLASS(kxUnitTypeManager)

kxUnitTypeItemMap* kxUnitTypeManager::_unitsitems = nullptr;

namespace {

constexpr const char* kxDefaultOperatorClass = "kxUnitTypeOp";

// One of the two conversion slots of an operator's vtable.
using kxUnitConversionFn = double (*)(kxUnitTypeOp*, double, double);
using kxUnitConversion = kxUnitConversionFn kxUnitTypeOp_VT::*;

kxUnitTypeItemMap* registry() {
  kxClassEngine<kxUnitTypeManager>::ensureRegistered();
  return kxUnitTypeManager::_unitsitems;
}

// The non-empty pieces of a text between separators, released with the scope.
class kxTextParts {
 public:
  kxTextParts(kxString* text, char separator) : parts(kxStringArray_ctor(nullptr, true)) {
    if (parts && text) kxString_charSplit(text, separator, parts);
  }
  ~kxTextParts() { kxOOP_release(parts); }
  kxTextParts(const kxTextParts&) = delete;
  kxTextParts& operator=(const kxTextParts&) = delete;

  kxInt32 count() const { return parts ? kxContainer_getSize(parts) : 0; }
  kxString* at(kxInt32 index) const { return static_cast<kxString*>(kxArray_getAt(parts, index)); }

 private:
  kxStringArray* parts;
};

// Non-null, not empty and short enough to register.
bool nameFits(const char* name) {
  size_t length = name ? strnlen(name, kxUnitMaxName + 1) : 0;
  return length > 0 && length <= kxUnitMaxName;
}

// The unit type of that name, owned by the registry; null when there is none.
kxUnitTypeItem* findType(kxString* name) {
  kxUnitTypeItemMap* items = registry();
  return items && name ? static_cast<kxUnitTypeItem*>(kxMap_findValue(items, name)) : nullptr;
}

kxUnitTypeItem* findType(const char* name) { return name ? findType(kxStringKey(name).get()) : nullptr; }

// A null name stands for the default operator; any other must name a registered operator class.
bool isOperatorClass(const char* name) { return !name || kxOOP_isClassOf(name, kxDefaultOperatorClass); }

// The operator class name of the type's registered symbol that symbol resolves to (itself or the
// registered symbol it is a prefixed form of), owned by the type; null when it resolves to none.
kxString* operatorName(kxUnitTypeItem* type, kxString* symbol, double* scale) {
  kxStringKey base(nullptr);
  bool matched = kxUnitTypeManager_findMatchingSym(type->symbols, symbol, base.get(), scale);
  return static_cast<kxString*>(kxMap_findValue(type->symbols, matched ? base.get() : symbol));
}

// The operator class name for "type:symbol"; null for any other form or when it does not resolve.
kxString* symbolOperatorName(const kxTextParts& parts, double* scale) {
  if (parts.count() != 2) return nullptr;
  kxUnitTypeItem* type = findType(parts.at(0));
  return type ? operatorName(type, parts.at(1), scale) : nullptr;
}

// The operator class name of the default symbol of the type named by the whole unit text; null
// when there is no such type, it has no default, or the default does not resolve.
kxString* defaultOperatorName(const char* unit, double* scale) {
  kxUnitTypeItem* type = findType(unit);
  if (!type || kxString_length(type->defaultSymbol) == 0) return nullptr;
  return operatorName(type, type->defaultSymbol, scale);
}

// A new operator of the named class, owned by the caller; null when none can be made.
kxUnitTypeOp* newOperator(kxString* className) {
  if (!className) return nullptr;
  kxBaseClass* made = kxOOP_newFromName(kxString_get(className));
  auto* op = kxOOP_cast<kxUnitTypeOp>(made);
  if (!op) kxOOP_release(made);
  return op;
}

double applyOperator(const char* unit, double value, kxUnitConversion conversion) {
  double scale = 1;
  kxUnitTypeOp* op = kxUnitTypeManager_allocateOperator(unit, &scale);
  if (!op) return value;
  double result = (kxVT(op)->*conversion)(op, value, scale);
  kxOOP_release(op);
  return result;
}

// Sets out to source's text; a string is left as it is when it is its own source.
bool copyText(kxString* out, kxString* source) { return out == source || kxString_set(out, kxString_get(source)); }

}  // namespace

void kxUnitTypeManager::classInit(kxClassRecord*) {
  kxClassEngine<kxUnitTypeOp>::ensureRegistered();
  if (!_unitsitems) _unitsitems = kxUnitTypeItemMap_ctor(nullptr, true);
}

void kxUnitTypeManager::classDestroy(kxClassRecord*) {
  kxOOP_releaseField(_unitsitems);
}

bool kxUnitTypeManager::registerUnitType(kxClassRecord*, const char* typeName) {
  kxUnitTypeItemMap* items = registry();
  if (!items || !nameFits(typeName)) return false;
  kxUnitTypeItem* fresh = kxUnitTypeItem_ctor(nullptr, true);
  bool added = fresh && kxMap_push(items, kxStringKey(typeName).get(), fresh);
  kxOOP_release(fresh);
  return added;
}

// A registered symbol must resolve to itself, which also refuses powers out of range.
bool kxUnitTypeManager::registerUnitTypeOperator(kxClassRecord*, const char* typeName, const char* symbol,
                                                 const char* operatorClassName, bool makeDefault) {
  kxUnitTypeItem* type = findType(typeName);
  if (!type || !nameFits(symbol) || !isOperatorClass(operatorClassName)) return false;
  kxStringKey key(symbol);
  if (!kxUnitTypeOp_extractSymScale(key.get(), key.get(), nullptr)) return false;
  kxStringKey className(operatorClassName ? operatorClassName : kxDefaultOperatorClass);
  if (!kxMap_push(type->symbols, key.get(), className.get())) return false;
  return !makeDefault || kxString_set(type->defaultSymbol, symbol);
}

bool kxUnitTypeManager::setDefaultUnitTypeOperator(kxClassRecord*, const char* typeName, const char* symbol) {
  kxUnitTypeItem* type = findType(typeName);
  if (!type || !nameFits(symbol)) return false;
  kxStringKey wanted(symbol);
  bool known = kxMap_find(type->symbols, wanted.get()) ||
               kxUnitTypeManager_findMatchingSym(type->symbols, wanted.get(), nullptr, nullptr);
  return known && kxString_set(type->defaultSymbol, symbol);
}

double kxUnitTypeManager::convertToBase(kxClassRecord*, const char* unit, double value) {
  return applyOperator(unit, value, &kxUnitTypeOp_VT::convertToBase);
}

double kxUnitTypeManager::convertFromBase(kxClassRecord*, const char* unit, double value) {
  return applyOperator(unit, value, &kxUnitTypeOp_VT::convertFromBase);
}

double kxUnitTypeManager::convert(kxClassRecord* record, const char* fromUnit, const char* toUnit, double value) {
  if (!fromUnit || !toUnit || std::strcmp(fromUnit, toUnit) == 0) return value;
  double scale = 1;
  kxString* className = symbolOperatorName(kxTextParts(kxStringKey(fromUnit).get(), ':'), &scale);
  if (!className) className = defaultOperatorName(fromUnit, &scale);
  if (!className || kxString_length(className) == 0) return value;
  return convertFromBase(record, toUnit, convertToBase(record, fromUnit, value));
}

void kxUnitTypeManager::getSymbol(kxClassRecord*, const char* unit, kxString* symbol) {
  if (!unit || !symbol) return;
  kxTextParts parts(kxStringKey(unit).get(), ':');
  if (parts.count() == 2) {
    copyText(symbol, parts.at(1));
    return;
  }
  kxUnitTypeItem* type = findType(unit);
  if (type) copyText(symbol, type->defaultSymbol);
}

bool kxUnitTypeManager::extractOperator(kxClassRecord*, kxString* text, kxString* symbol) {
  if (!text || !symbol) return false;
  kxTextParts words(text, ' ');
  return words.count() == 2 && copyText(symbol, words.at(1));
}

bool kxUnitTypeManager::extractUnitType(kxClassRecord*, kxString* unit, kxString* typeName) {
  if (!unit || !typeName) return false;
  kxTextParts parts(unit, ':');
  return copyText(typeName, parts.count() == 2 ? parts.at(0) : unit) && kxString_length(typeName) > 0;
}

bool kxUnitTypeManager_findMatchingSym(kxStringStringMap* symbols, kxString* fullSymbol, kxString* baseSymbol,
                                       double* scale) {
  if (!symbols || !fullSymbol) return false;
  kxMapIterator* walk = kxMapIterator_ctor(nullptr, true);
  kxString* match = nullptr;
  for (kxContainerItem* entry = walk ? kxIterator_first(walk, symbols) : nullptr; entry && !match;
       entry = kxIterator_next(walk)) {
    auto* registered = static_cast<kxString*>(entry->data);
    if (kxUnitTypeOp_extractSymScale(registered, fullSymbol, scale)) match = registered;
  }
  if (match && baseSymbol) copyText(baseSymbol, match);
  kxOOP_release(walk);
  return match != nullptr;
}

// A type:symbol form whose operator cannot be made still gets its chance as a whole type name.
kxUnitTypeOp* kxUnitTypeManager_allocateOperator(const char* unit, double* scale) {
  double ignored = 1;
  if (!scale) scale = &ignored;
  *scale = 1;
  if (!unit || !registry()) return nullptr;
  kxUnitTypeOp* op = newOperator(symbolOperatorName(kxTextParts(kxStringKey(unit).get(), ':'), scale));
  return op ? op : newOperator(defaultOperatorName(unit, scale));
}


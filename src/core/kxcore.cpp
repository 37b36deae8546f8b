// The core module: its classes, registered in a fixed order, and its start-up work.
#include "kxcore.h"

#include "kxAllocator.h"
#include "kxArray.h"
#include "kxAssociativeContainer.h"
#include "kxAvlIterator.h"
#include "kxAvlTree.h"
#include "kxAvlTreeItem.h"
#include "kxBaseClass.h"
#include "kxBaseIO.h"
#include "kxBaseStream.h"
#include "kxBuffer.h"
#include "kxContainer.h"
#include "kxContainerItem.h"
#include "kxDataStream.h"
#include "kxDeque.h"
#include "kxDirManager.h"
#include "kxFile.h"
#include "kxFloatSet.h"
#include "kxHashTable.h"
#include "kxHashTableItem.h"
#include "kxIntList.h"
#include "kxIntSet.h"
#include "kxIterator.h"
#include "kxList.h"
#include "kxListItem.h"
#include "kxMap.h"
#include "kxMapItem.h"
#include "kxMapIterator.h"
#include "kxModuleClasses.h"
#include "kxMultiMap.h"
#include "kxMultiMapItem.h"
#include "kxMultiMapIterator.h"
#include "kxObject.h"
#include "kxObserver.h"
#include "kxObserverLink.h"
#include "kxPointerArrays.h"
#include "kxProperty.h"
#include "kxPropertyContainers.h"
#include "kxPropertyInfo.h"
#include "kxPropertyInfoMap.h"
#include "kxPropertyType.h"
#include "kxPropertyTypes.h"
#include "kxPtrList.h"
#include "kxPtrQueue.h"
#include "kxPtrSet.h"
#include "kxPtrStack.h"
#include "kxQueue.h"
#include "kxRBTree.h"
#include "kxRBTreeItem.h"
#include "kxRBTreeIterator.h"
#include "kxReference.h"
#include "kxReferenceLink.h"
#include "kxReferenceStack.h"
#include "kxResourceDataMap.h"
#include "kxResourceManager.h"
#include "kxSequenceContainer.h"
#include "kxSet.h"
#include "kxSetContainer.h"
#include "kxSetItem.h"
#include "kxSetIterator.h"
#include "kxSigSlot.h"
#include "kxSignal.h"
#include "kxSignalMap.h"
#include "kxSlot.h"
#include "kxSlotMap.h"
#include "kxStack.h"
#include "kxStdAllocator.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxStringList.h"
#include "kxStringSequence.h"
#include "kxStringSet.h"
#include "kxTextStream.h"
#include "kxTree.h"
#include "kxTreePtrList.h"
#include "kxTypedArrays.h"
#include "kxTypedMaps.h"
#include "kxUTOpGrad.h"
#include "kxUidGenerator.h"
#include "kxUidSet.h"
#include "kxUnitTypeItem.h"
#include "kxUnitTypeItemMap.h"
#include "kxUnitTypeManager.h"
#include "kxUnitTypeOp.h"
#include "kxi18n.h"

namespace {

// The order fixes the registry's order and each parent's list of subclass names; kxProperty
// comes before the property types that register themselves with it. kxUnitTypeItemMap, made
// by the unit manager's set-up, follows so that it is freed with the module.
using kxcoreClasses = kxModuleClassList<
    kxListItem, kxSequenceContainer, kxSetContainer, kxRBTreeItem, kxResourceManager, kxResourceDataMap, kxDirManager,
    kxUnitTypeOp, kxMapItem, kxPropertyType, kxIterator, kxAvlTree, kxMultiMapIterator, kxPtrQueue, kxSetItem,
    kxPtrList, kxIntList, kxStringList, kxMap, kxBaseIO, kxBaseStream, kxSignal, kxSignalMap, kxStdAllocator, kxTree,
    kxTreePtrList, kxDataStream, kxSigSlot, kxBaseClass, kxContainer, kxHashTable, kxAvlIterator, kxReferenceLink,
    kxSetIterator, kxMultiMapItem, kxUnitTypeItem, kxTextStream, kxMapIterator, kxUnitTypeManager, kxProperty,
    kxPropertyTypeMap, kxPropertyMap, kxPropertyPtrMap, kxPropertyPtrArray, kxPropertyDataMap, kxRBTreeIterator, kxFile,
    kxUTOpGrad, kxPtrStack, kxReferenceStack, kxAssociativeContainer, kxHashTableItem, kxObserverLink, kxString,
    kxStringArray, kxList, kxContainerItem, kxAllocator, kxObserver, kxPtrSet, kxIntSet, kxFloatSet, kxStringSet,
    kxUidSet, kxQueue, kxSlot, kxSlotMap, kxReference, kxPropertyInfo, kxStringSequence, kxMultiMap, kxUidGenerator,
    kxObject, kxPropertyInfoMap, kxCharPropertyType, kxIntPropertyType, kxUidPropertyType, kxBoolPropertyType,
    kxFloatPropertyType, kxStringPropertyType, kxReferencePropertyType, kxObserverPropertyType, kxCharPtrPropertyType,
    kxVoidPtrPropertyType, kxStringSequencePropertyType, kxFilePathPropertyType, kxDirPathPropertyType,
    kxTextPropertyType, kxStack, kxDeque, kxIntIntMap, kxStringStringMap, kxStringStringMultiMap, kxStringReferenceMap,
    kxIntReferenceMap, kxStringIntMap, kxStringUInt64Map, kxUidPtrMap, kxUidUInt64Map, kxArray, kxBuffer, kxRBTree,
    kxPtrArray, kxCharArray, kxByteArray, kxUtfCharArray, kxIntArray, kxInt32Array, kxInt64Array, kxReferenceArray,
    kxReferenceLinkArray, kxObserverArray, kxObserverLinkArray, kxFloatArray, kxBoolArray, kxUidArray, kxSet,
    kxAvlTreeItem, kxUnitTypeItemMap>;

}  // namespace

// The class list goes in as an empty value whose template arguments carry the classes, so
// registration follows kxcoreClasses in order.
void kxcoreClassInit() { kxModuleClasses_register(kxcoreClasses{}); }

// Uses the same list as registration, so any class added to kxcoreClasses is freed as well as
// registered.
void kxcoreClassFree() { kxModuleClasses_free(kxcoreClasses{}); }

// The object name's property information and the twelve standard unit types.
int kxcoreMain() {
  // The English texts go through kxi18n_translate now, so they come out in the locale that is
  // current when kxcoreMain runs. "Object name" is translated once for each of the two parameters
  // that take it.
  kxObject_setPropertyInfo("kxObject", "name", kxi18n_translate("Name"), kxi18n_translate("General"),
                           kxi18n_translate("Object name"), kxi18n_translate("Object name"), nullptr);
  // The twelve type names are registered before any operator; each row of symbols below names its
  // type by one of these same strings.
  for (const char* type : {"time", "mass", "length", "angle", "force", "pressure", "area", "volume", "speed",
                           "acceleration", "temperature", "energy"}) {
    kxUnitTypeManager_registerUnitType(type);
  }
  // One field for each argument of kxUnitTypeManager_registerUnitTypeOperator, in the same order;
  // operatorClass is null where a row names no operator class.
  struct Symbol {
    const char* type;
    const char* symbol;
    const char* operatorClass;
    bool makeDefault;
  };
  // Thirteen rows for twelve types, because angle has two symbols. "rad" is not made the default,
  // while "deg", with the kxUTOpGrad class, is. Every other type has one symbol, made its default.
  // For example, the row {"angle", "deg", "kxUTOpGrad", true} passes those four values in that
  // order. kxUTOpGrad is one of the classes listed in kxcoreClasses.
  const Symbol symbols[] = {{"time", "s", nullptr, true},
                            {"mass", "g", nullptr, true},
                            {"length", "m", nullptr, true},
                            {"angle", "rad", nullptr, false},
                            {"angle", "deg", "kxUTOpGrad", true},
                            {"force", "N", nullptr, true},
                            {"pressure", "Pa", nullptr, true},
                            {"area", "m^2", nullptr, true},
                            {"volume", "m^3", nullptr, true},
                            {"speed", "m/s", nullptr, true},
                            {"acceleration", "m/s^2", nullptr, true},
                            {"temperature", "C", nullptr, true},
                            {"energy", "J", nullptr, true}};
  // Rows are registered in array order, so "rad" goes in before "deg".
  for (const Symbol& s : symbols) {
    kxUnitTypeManager_registerUnitTypeOperator(s.type, s.symbol, s.operatorClass, s.makeDefault);
  }
  // The result is 1 whatever the registrations above return.
  return 1;
}

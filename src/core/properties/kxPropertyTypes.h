// The fourteen property types of the core. A declaration names a type by the name on the left;
// the type reports the name on the right (getType), by which the inspector picks an editor. The
// type of the value follows the name (slots of "kxChar" and "kxBool" receive it as kxInt32):
//   "kxInt" kxInt32   "kxUid" kxUid   "kxChar" char   "kxBool" bool   "kxFloat" double
//   "kxString" kxString*   "kxReference" kxReference*   "kxObserver" kxObserver*
//   "kxCharPtr" char* → "kxChar*"   "kxVoidPtr" void* → "kxVoid*"
//   "kxStringSequence" kxStringSequence*
//   "kxFilePath", "kxDirPath", "kxText": char* to text owned elsewhere, kept as the pointer
// Each registers itself when its class is first initialised (for example by
// kxClassEngine<kxIntPropertyType>::ensureRegistered()).
#pragma once

#include "kxPropertyType.h"

struct kxObserver;
struct kxReference;
struct kxString;
struct kxStringSequence;

KX_PROPERTY_TYPE(kxIntPropertyType, kxInt32)
KX_PROPERTY_TYPE(kxUidPropertyType, kxUid)
KX_PROPERTY_TYPE(kxCharPropertyType, char)
KX_PROPERTY_TYPE(kxBoolPropertyType, bool)
KX_PROPERTY_TYPE(kxFloatPropertyType, double)
KX_PROPERTY_TYPE(kxStringPropertyType, kxString*)
KX_PROPERTY_TYPE(kxReferencePropertyType, kxReference*)
KX_PROPERTY_TYPE(kxObserverPropertyType, kxObserver*)
KX_PROPERTY_TYPE(kxCharPtrPropertyType, char*)
KX_PROPERTY_TYPE(kxVoidPtrPropertyType, void*)
KX_PROPERTY_TYPE(kxStringSequencePropertyType, kxStringSequence*)
KX_PROPERTY_TYPE(kxFilePathPropertyType, char*)
KX_PROPERTY_TYPE(kxDirPathPropertyType, char*)
KX_PROPERTY_TYPE(kxTextPropertyType, char*)

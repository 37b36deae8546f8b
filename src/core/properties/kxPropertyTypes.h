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

KX_PROPERTY_TYPE(kxIntPropertyType)
KX_PROPERTY_TYPE(kxUidPropertyType)
KX_PROPERTY_TYPE(kxCharPropertyType)
KX_PROPERTY_TYPE(kxBoolPropertyType)
KX_PROPERTY_TYPE(kxFloatPropertyType)
KX_PROPERTY_TYPE(kxStringPropertyType)
KX_PROPERTY_TYPE(kxReferencePropertyType)
KX_PROPERTY_TYPE(kxObserverPropertyType)
KX_PROPERTY_TYPE(kxCharPtrPropertyType)
KX_PROPERTY_TYPE(kxVoidPtrPropertyType)
KX_PROPERTY_TYPE(kxStringSequencePropertyType)
KX_PROPERTY_TYPE(kxFilePathPropertyType)
KX_PROPERTY_TYPE(kxDirPathPropertyType)
KX_PROPERTY_TYPE(kxTextPropertyType)

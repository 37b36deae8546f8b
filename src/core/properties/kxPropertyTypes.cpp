/*
 * Defines the fourteen core property types. Each KX_DEFINE_PROPERTY_TYPE line joins a type class
 * to the kind template that does its value work and to the name that getType reports. Scalars and
 * raw pointers use kxPlainPropertyKind, and string, reference, observer and sequence values use
 * kxObjectPropertyKind.
 */
#include "kxPropertyTypes.h"

#include "kxObserver.h"
#include "kxPropertyTypeKinds.h"
#include "kxReference.h"
#include "kxStringSequence.h"

// The last argument is the reported name. kxCharPtr, kxFilePath, kxDirPath and kxText share
// kxPlainPropertyKind<char*>, so only that name tells them apart.
KX_DEFINE_PROPERTY_TYPE(kxIntPropertyType, kxPlainPropertyKind<kxInt32>, "kxInt")
KX_DEFINE_PROPERTY_TYPE(kxUidPropertyType, kxPlainPropertyKind<kxUid>, "kxUid")
KX_DEFINE_PROPERTY_TYPE(kxCharPropertyType, kxPlainPropertyKind<char>, "kxChar")
KX_DEFINE_PROPERTY_TYPE(kxBoolPropertyType, kxPlainPropertyKind<bool>, "kxBool")
KX_DEFINE_PROPERTY_TYPE(kxFloatPropertyType, kxPlainPropertyKind<double>, "kxFloat")
KX_DEFINE_PROPERTY_TYPE(kxStringPropertyType, kxObjectPropertyKind<kxString>, "kxString")
KX_DEFINE_PROPERTY_TYPE(kxReferencePropertyType, kxObjectPropertyKind<kxReference>, "kxReference")
KX_DEFINE_PROPERTY_TYPE(kxObserverPropertyType, kxObjectPropertyKind<kxObserver>, "kxObserver")
KX_DEFINE_PROPERTY_TYPE(kxCharPtrPropertyType, kxPlainPropertyKind<char*>, "kxChar*")
KX_DEFINE_PROPERTY_TYPE(kxVoidPtrPropertyType, kxPlainPropertyKind<void*>, "kxVoid*")
KX_DEFINE_PROPERTY_TYPE(kxStringSequencePropertyType, kxObjectPropertyKind<kxStringSequence>, "kxStringSequence")
KX_DEFINE_PROPERTY_TYPE(kxFilePathPropertyType, kxPlainPropertyKind<char*>, "kxFilePath")
KX_DEFINE_PROPERTY_TYPE(kxDirPathPropertyType, kxPlainPropertyKind<char*>, "kxDirPath")
KX_DEFINE_PROPERTY_TYPE(kxTextPropertyType, kxPlainPropertyKind<char*>, "kxText")

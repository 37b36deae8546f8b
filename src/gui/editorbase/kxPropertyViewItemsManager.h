// kxPropertyViewItemsManager: the table that names the editor class of each property type. The
// inspector and the table's property cells create an editor by the class named for the type of
// the property they show, so applications and plug-ins add editors by registering a row. A row,
// once made, stays until exit.
#pragma once

#include "kxBaseClass.h"

struct kxStringArray;

#define kxPropertyViewItemsManager_METHODS(X, C)                                                    \
  /* False, changing nothing, for a null text or a type name registered already; the texts are    \
     copied. The editor class need not be registered (yet). */                                     \
  X(C, CLASS_FN, bool, registerPropertyItemClass, const char* typeName, const char* className,     \
    const char* extra)                                                                             \
  /* The row (editor class name, extra text), owned by the table; null for an unknown or null      \
     type name. */                                                                                 \
  X(C, CLASS_FN, kxStringArray*, findItem, const char* typeName)                                   \
  /* A new editor for the type, owned by the caller: an object of the registered class when that   \
     class is baseName or derives from it; null otherwise (no row, an empty or unknown class, or   \
     a class of another kind, whose object is released again). */                                 \
  X(C, CLASS_FN, kxBaseClass*, newItem, const char* typeName, const char* baseName)                \
  X(C, CLASS_HOOK, classInit)                                                                      \
  X(C, CLASS_HOOK, classDestroy)

struct kxPropertyViewItemsManager : kxBaseClass {
  KX_MEMBERS(kxPropertyViewItemsManager, kxBaseClass)
};
KX_CLASS(kxPropertyViewItemsManager)

// Registers the built-in editors of the toolkit's property types; run once by the module's main.
void kxPropertyViewItemsManager_registerBuiltIns();

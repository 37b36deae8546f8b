// Registration of a module's classes: each class not registered yet is set up by constructing one
// throwaway instance without create (which fills its record and runs its class-init hook), added
// to the registry, and the instance's memory freed without destroy.
#pragma once

#include <array>

#include "kxBaseClass.h"

// A module's classes in registration order: using kxfooClasses = kxModuleClassList<kxA, kxB, ...>.
template <class... C> struct kxModuleClassList {};

// Registers C unless a class of its name is registered already; nothing is handed to the caller.
template <class C> void kxModuleClasses_registerOne() {
  if (kxOOP_isClassRegistered(kxClassDef<C>::name)) return;
  C* instance = kxClassEngine<C>::construct(nullptr, false);
  kxAddClass(kxClassDef<C>::record(), kxClassDef<C>::name, kxClassEngine<C>::genericCtor,
             kxClassDef<C>::record()->classFunctions->classDestroy);
  kxm_free(instance);
}

// Registers, as kxModuleClasses_registerOne does, the class that the functions its definition makes
// (C##_ctor, C##Class_Instance) stand for. C may be incomplete, so that a module's list of its
// classes includes none of their headers and an edit of one header does not recompile the list.
template <class C>
void kxModuleClasses_registerDeclared(const char* name, C* (*ctor)(void*, bool), kxClassRecord* (*record)()) {
  if (kxOOP_isClassRegistered(name)) return;
  C* instance = ctor(nullptr, false);
  kxClassFunctions* table = record()->classFunctions;
  kxAddClass(record(), name, table->ctor, table->classDestroy);
  kxm_free(instance);
}

// Registers the classes in the order given; never fails.
template <class... C> void kxModuleClasses_register(kxModuleClassList<C...> = {}) { (kxModuleClasses_registerOne<C>(), ...); }

// Unregisters the classes by name in the order given; unknown names are ignored.
template <class... C> void kxModuleClasses_free(kxModuleClassList<C...> = {}) { (kxFreeClass(kxClassDef<C>::name), ...); }

// The class names in the order given, for a module to show what it registers.
template <class... C> constexpr std::array<const char*, sizeof...(C)> kxModuleClasses_names(kxModuleClassList<C...> = {}) {
  return {kxClassDef<C>::name...};
}

/*
 * Lists the module's classes in registration order and registers or unregisters them by name
 * through the class registry. Each entry carries a class name, its constructor and an accessor for
 * its class record, all taken from kxClassDef and kxCtorOf. Init skips names already registered,
 * so repeated calls add nothing.
 */
#include "kxmath.h"

#include "kxEulerOde.h"
#include "kxImplicitOde.h"
#include "kxMPCG.h"
#include "kxMatrix.h"
#include "kxRK4Ode.h"
#include "kxVector.h"
#include "kxVector2PropertyType.h"
#include "kxVector3PropertyType.h"
#include "kxVerletOde.h"

namespace {

// One registry entry: the class name, its constructor, and the function returning its class
// record.
struct kxModuleClass {
  const char* name;
  kxCtorFn ctor;
  kxClassRecord* (*record)();
};

template <class C>
constexpr kxModuleClass entry() {
  return {kxClassDef<C>::name, &kxCtorOf<C>, &kxClassDef<C>::record};
}

// Registration order of the module.
const kxModuleClass moduleClasses[] = {
    entry<kxMatrix>(),
    entry<kxRK2Ode>(),
    entry<kxMPCG>(),
    entry<kxVector2Array>(),
    entry<kxVector2Arrays>(),
    entry<kxVector3Array>(),
    entry<kxVector3Arrays>(),
    entry<kxLineArray>(),
    entry<kxVector3PropertyType>(),
    entry<kxVector2PropertyType>(),
    entry<kxVerletOde>(),
    entry<kxEulerOde>(),
    entry<kxRK4Ode>(),
    entry<kxSparseVector3>(),
    entry<kxImplicitOde>(),
    entry<kxOde>(),
    entry<kxVector>(),
    entry<kxSparseMatrix3>(),
    entry<kxMatrix3Array>(),
};

}  // namespace

void kxmathClassInit() {
  for (const kxModuleClass& c : moduleClasses) {
    // Already registered names are passed over, so a second call changes nothing.
    if (kxOOP_isClassRegistered(c.name)) continue;
    // An instance is constructed with a null argument, and it is freed with kxm_free once the
    // class has been added.
    kxBaseClass* instance = c.ctor(nullptr, false);
    kxClassRecord* record = c.record();
    // The destroy function comes from the record's own class functions.
    kxAddClass(record, c.name, c.ctor, record->classFunctions->classDestroy);
    kxm_free(instance);
  }
}

void kxmathClassFree() {
  for (const kxModuleClass& c : moduleClasses) kxFreeClass(c.name);
}

bool kxmathMain() { return true; }

// The class-definition layer: how a class of the object engine is declared in C++.
//
// A class is its instance struct plus ONE list of its operations. The list generates the vtable
// slots, the implementations' declarations, the dispatch wrappers, the class-function table and
// the registration; the engine macros add the class record, its tables and the eleven per-class
// functions (kx<C>InitTable, kx<C>_ctor, kx<C>_newop, kx<C>ClassName, kx<C>Version, kx<C>IsClass,
// kx<C>IsClassOf, kx<C>Class_Instance, kx<C>Allocator, kx<C>NullRead, kx<C>NullWrite).
// Adding an operation touches its list entry and its definition, nothing else.
//
// Worked example, a counter with two new operations, an override and a class function:
//
//   // kxCounter.h (each line of the list but its last ends with a backslash)
//   #define kxCounter_METHODS(X, C)
//     X(C, OVERRIDE, create)
//     /* Adds step to the value; answers the new value. */
//     X(C, NEW, kxInt32, increment, kxInt32 step)
//     /* Sets the value back to 0. */
//     X(C, NEW, void, reset)
//     /* The number of counters made so far. */
//     X(C, CLASS_FN, kxInt32, made)
//     /* (value): after every change. */
//     X(C, SIGNAL, "changed", kxInt32)
//
//   struct kxCounter : kxBaseClass {
//     KX_MEMBERS(kxCounter, kxBaseClass)
//     kxInt32 value;
//   };
//   KX_CLASS(kxCounter)
//
//   // kxCounter.cpp
//   KX_DEFINE_CLASS(kxCounter)
//   bool kxCounter::create(kxCounter* self) {
//     if (!kxSuper<kxCounter>()->create(self)) return false;   // parent first
//     self->value = 0;
//     return true;
//   }
//   kxInt32 kxCounter::increment(kxCounter* self, kxInt32 step) {
//     self->value += step;
//     kxSigSlot_emit<"changed">(self, self->value);   // checked against the SIGNAL entry
//     return self->value;
//   }
//   void kxCounter::reset(kxCounter* self) { self->value = 0; }
//   kxInt32 kxCounter::made(kxClassRecord*) { return 1; }
//
// Callers write kxCounter_increment(counter, 2) (through the object's vtable, so subclasses'
// overrides run) and kxCounter_made() (through kxCounter's class-function table). An OVERRIDE
// entry gives the class the same call form for the inherited operation: kxCounter_create(counter)
// calls the slot kxBaseClass introduced. Any operation, overridden or not, is called through the
// class at hand with KX_CALL(counter, getRefCount); KX_DECLARED_BY(kxCounter, create) names the
// class that introduced it (kxBaseClass), e.g. for a static_assert.
//
// The entries of a list, each X(C, KIND, ...):
//   NEW, R, op, params...         a new virtual operation and its implementation C::op; slots
//                                 follow the list order after the parent's.
//   NEW_ABSTRACT, R, op, params... a new virtual operation without implementation: a call logs
//                                 the virtual-function error and answers 0.
//   OVERRIDE, op                  C::op replaces an inherited operation; its declaration is the
//                                 slot's signature with C as self. C_op calls it (as with
//                                 OVERRIDE_AS); KX_DECLARED_BY(C, op) is the declaring class.
//   OVERRIDE_AS, R, op, params... the same with parameters narrowed to derived classes
//                                 (isEqual(kxString* self, kxString* other)).
//   OVERRIDE_WITH, op, fn         an inherited operation replaced by another function fn.
//   ABSTRACT, op                  an inherited slot made abstract.
//   FILL, op                      C::op written into a slot without a signature entry (the
//                                 classInstanceCreate/Destroy hooks, placeholders of a parent).
//   CLASS_FN, R, name, params...  a class function C::name(kxClassRecord* record, params...) in
//                                 C's class-function table, called as C_name(params...).
//   CLASS_HOOK, name              classInit or classDestroy of C.
//   NEW_ON_RECORD, R, op, params... a new virtual operation whose receiver is the class record:
//                                 the slot R (*op)(kxClassRecord* record, params...) holds C::op;
//                                 callers pick the record, so no wrapper is generated.
//   SLOT_ON_RECORD, R, op, params... the same slot left empty, for subclasses to fill.
//   RESERVED, name                a placeholder slot (kxFuncPtr) kept empty, so that the slots
//                                 after it keep their places.
//   SIGNAL, "name", types...      a signal that C's objects emit (or are connected by), under the
//                                 name it is looked up by, with the types of the arguments its
//                                 emitters pass (none: emitted without arguments); made on its
//                                 first connection. Connect and the checked emit use the types
//                                 (kxSignalTypes.h).
//   SIGNAL_AT_CREATE, "name", types... the same for a signal every object of C has from its
//                                 creation (so it can be blocked before anything is connected).
// kxObject adds the entries PROPERTY and STORED_PROPERTY (kxObject.h).
// Registration runs the entries in list order. A list may be empty; the class then only inherits.
// Comments inside a list are written /* */, since a list is one macro. A helper macro that
// declares classes (typed containers, streams) names a shared list with KX_MEMBERS_LIST and
// KX_CLASS_LIST instead.
// A class that owns objects lists them in a second list, C##_FIELDS, beside its operations: each
// entry declares the member and says how it lives, and the class's create, destroy and clone are
// generated from the list (kxFields.h).
// The root, kxBaseClass, alone has a second list, kxBaseClass_SLOTS: the slots every vtable starts
// with, in their order (KX_ROOT_VTABLE declares them, KX_ROOT_CLASS adds their wrappers), while
// its kxBaseClass_METHODS gives the order in which those slots are registered.
//
// Rules:
// - Instances are trivially copyable structs (no std:: members, constructors or destructors);
//   the engine allocates, byte-copies and frees them.
// - An implementation takes its own class as `self` even when the operation was introduced by an
//   ancestor; the registration adapts it to the slot's type with a thunk, so every call goes
//   through a function of exactly the slot's type.
// - Registration of a class runs once, under the engine's registration lock, whatever the number
//   of threads that first use the class: its parent registers first, the parent's filled tables
//   are copied into the class's record, then the class's own list runs on it.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "kxOOP.h"
#include "kxSignalList.h"
#include "kxm.h"

template <class C>
struct kxClassDef;

// Installs the create, destroy and clone that a class's field list generates, where the class's
// own list does not override them (kxFields.h); does nothing for a class without a list of its
// own. Instantiated in the class's own source, which sees the classes of its members.
template <class C>
void kxFields_install(kxClassRecord* R);

// Registers the signals of a class's list with their argument types (kxSignalTypes.h, which every
// class with signals sees through kxSigSlot.h); nothing for a class without signals.
inline void kxSignalTypes_declare(kxClassRecord*, kxSignalList<>) {}
template <class... E>
void kxSignalTypes_declare(kxClassRecord* R, kxSignalList<E...> list);

// ---- function adaptation ------------------------------------------------------------------

template <class Want, class Have>
constexpr bool kxArgAdaptable() {
  if constexpr (std::is_same_v<Want, Have>) {
    return true;
  } else if constexpr (std::is_pointer_v<Want> && std::is_pointer_v<Have>) {
    return std::is_base_of_v<std::remove_pointer_t<Have>, std::remove_pointer_t<Want>>;
  } else {
    return false;
  }
}

template <auto Impl, class Slot, class ImplType = decltype(Impl)>
struct kxThunk;

template <auto Impl, class R, class Base, class... A, class R2, class D, class... B>
struct kxThunk<Impl, R (*)(Base*, A...), R2 (*)(D*, B...)> {
  static_assert(sizeof...(A) == sizeof...(B), "an implementation must take the operation's arguments");
  static_assert(std::is_base_of_v<Base, D>, "an implementation's self must derive from the operation's");
  static_assert((kxArgAdaptable<B, A>() && ...), "arguments may only be narrowed to derived classes");
  static_assert(std::is_void_v<R> || std::is_convertible_v<R2, R>, "incompatible result type");
  static R call(Base* self, A... args) {
    if constexpr (std::is_void_v<R>) {
      Impl(static_cast<D*>(self), static_cast<B>(args)...);
    } else {
      return Impl(static_cast<D*>(self), static_cast<B>(args)...);
    }
  }
};

// The function to store in a slot of type Slot for the implementation Impl: Impl itself when its
// type is exactly the slot's, otherwise the thunk that adapts it.
template <auto Impl, class Slot>
constexpr Slot kxAdapt() {
  if constexpr (std::is_same_v<decltype(Impl), Slot>) {
    return Impl;
  } else {
    return &kxThunk<Impl, Slot>::call;
  }
}

// The handler stored in an abstract slot of any signature: logs and answers zero.
template <class Slot>
struct kxAbstractOp;
template <class R, class Self, class... A>
struct kxAbstractOp<R (*)(Self*, A...)> {
  static R call(Self* self, A...) {
    kxOOP_kxVirtualFuncHandler(static_cast<kxBaseClass*>(self));
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

template <class Slot>
inline kxFuncPtr kxErase(Slot fn) {
  return reinterpret_cast<kxFuncPtr>(fn);
}

// Installs Impl in a slot of record R under a method-signature entry (lookup or append by name).
template <auto Impl, class Slot>
void kxOverrideMethod(kxClassRecord* R, const char* name, Slot* slot) {
  constexpr Slot fn = kxAdapt<Impl, Slot>();
  kxOOP_setMethodSignature(R, name, slot, kxErase(fn));
  *slot = fn;
}

// Writes a slot without a signature entry (hooks, placeholders, implementations of placeholders).
template <auto Impl, class Slot>
void kxSetMethod(Slot* slot) {
  *slot = kxAdapt<Impl, Slot>();
}

template <class Slot>
void kxSetAbstract(Slot* slot) {
  *slot = &kxAbstractOp<Slot>::call;
}

// The declaration type of C's implementation of an operation whose slot has type Slot: the slot's
// signature with C as self. The class hooks, whose first parameter is the class record, keep
// their own signature.
template <class Slot, class C>
struct kxImplOf;
template <class R, class S, class... A, class C>
struct kxImplOf<R (*)(S*, A...), C> {
  using type = std::conditional_t<std::is_same_v<S, kxClassRecord>, R(S*, A...), R(C*, A...)>;
};
template <class Slot, class C>
using kxImplOf_t = typename kxImplOf<Slot, C>::type;

// ---- typed access to the tables -----------------------------------------------------------

// Every class record is stored with its vtable right behind it, so a virtual call needs no load
// of the record's vtable pointer: the vtable sits at a fixed distance from the record.
template <class VT>
struct kxClassStorage {
  static_assert(sizeof(kxClassRecord) % alignof(VT) == 0, "the vtable must follow the record directly");
  kxClassRecord record;
  VT vtable;
};

// The zero state of a class's storage: only the two table pointers are set. Every field is named,
// so a reordered record fails to compile here and a new field warns until it is listed.
template <class VT>
constexpr kxClassStorage<VT> kxClassStorageInit(kxClassFunctions* classFunctions, kxClassStorage<VT>* self) {
  return {.record = {.parent = nullptr,
                     .version = 0,
                     .instanceSize = 0,
                     .name = nullptr,
                     .subclassCount = 0,
                     .subclassNames = nullptr,
                     .alias = {},
                     .initialized = 0,
                     .signatureCount = 0,
                     .signatures = nullptr,
                     .classFunctions = classFunctions,
                     .vtable = &self->vtable,
                     .addressBound = 0,
                     .signalNames = nullptr,
                     .signalsAtCreate = nullptr,
                     .signalTypes = nullptr},
          .vtable = {}};
}

template <class C>
inline typename kxClassDef<C>::VT* kxVT(const C* object) {
  auto* behind = reinterpret_cast<char*>(object->classRecord) + sizeof(kxClassRecord);
  return std::launder(reinterpret_cast<typename kxClassDef<C>::VT*>(behind));
}

template <class VT>
inline VT* kxVTableOf(kxClassRecord* record) {
  return static_cast<VT*>(record->vtable);
}

// The parent's vtable, for super calls: kxSuper<kxString>()->create(self).
template <class C>
inline typename kxClassDef<typename kxClassDef<C>::Parent>::VT* kxSuper() {
  using P = typename kxClassDef<C>::Parent;
  return static_cast<typename kxClassDef<P>::VT*>(kxClassDef<P>::record()->vtable);
}

// The class's own class-function table.
template <class C>
inline typename kxClassDef<C>::CT* kxCT() {
  return static_cast<typename kxClassDef<C>::CT*>(kxClassDef<C>::record()->classFunctions);
}

// ---- the engine's generic parts of the per-class functions ---------------------------------

const char* kxOOP_objectClassName(kxBaseClass* object);
kxUInt32 kxOOP_objectClassVersion(kxBaseClass* object);
bool kxOOP_objectIsClass(kxBaseClass* object, const char* name);
bool kxOOP_objectIsClassOf(kxBaseClass* object, const char* name);
kxFuncPtr kxOOP_objectAllocator(kxBaseClass* object);

// What the engine needs to register one class; the registration itself is kxOOP_registerClass.
struct kxClassRegistration {
  kxClassRecord* record;
  kxClassRecord* (*parent)();  // registers the parent and answers its record; null for the root
  kxUInt32 parentVTableSize;
  const char* name;
  kxUInt32 version;
  kxUInt32 instanceSize;
  void (*ownList)(kxClassRecord* record);  // the entries of the class's own list, run once
  // The table's seven generic entries (newop, ctor, InitTable, Version, ClassName, IsClass,
  // IsClassOf); the allocator comes below, and classInit and classDestroy stay as the class's own
  // list set them.
  kxClassFunctions standard;
  kxFuncPtr (*allocator)(kxBaseClass*);
  bool (*nullRead)(kxBaseClass*, kxDataStream*, kxUInt32);
  bool (*nullWrite)(kxBaseClass*, kxDataStream*);
};

// Registers the class once (thread-safe): parent first, the parent's vtable and signatures copied
// into the record, the null pair and allocator, the own list, then the registry steps.
void kxOOP_registerClass(const kxClassRegistration& how);
// Fills a descendant's record with the tables of the registered class `from` (InitTable on a
// record that is not the class's own).
void kxOOP_copyClassTables(kxClassRecord* from, kxClassRecord* to, kxUInt32 vtableSize);
// The number of own-list runs since the process started; each class's runs once.
kxUInt32 kxOOP_ownListRuns();

// The record's initialized flag, read by any thread. The compiler's atomic load is what
// std::atomic_ref's is, without <atomic>: in C++20 that header brings in the waiting machinery
// (threads, clocks), which every source includes through this header.
inline bool kxOOP_isInitialized(kxClassRecord* record) {
  return __atomic_load_n(&record->initialized, __ATOMIC_ACQUIRE) != 0;
}

// Zeroes N bytes in pieces of at most 64: one call of a larger size is compiled to a string
// instruction whose start-up costs more than the plain stores of an object's few words.
template <size_t N>
inline void kxZeroFill(char* memory) {
  if constexpr (N > 64) {
    std::memset(memory, 0, 64);
    kxZeroFill<N - 64>(memory + 64);
  } else {
    std::memset(memory, 0, N);
  }
}

template <class C>
struct kxClassEngine {
  using D = kxClassDef<C>;

  static kxClassRecord* registered() {
    ensureRegistered();
    return D::record();
  }

  static void ensureRegistered() {
    if (!kxOOP_isInitialized(D::record())) [[unlikely]]
      registerClass();
  }

  static void registerClass();

  static void initTable(kxClassRecord* R, bool) {
    ensureRegistered();
    if (R != D::record()) kxOOP_copyClassTables(D::record(), R, sizeof(typename D::VT));
  }

  static C* allocate(void* memory) {
    // Fresh memory starts zeroed, so an object released before its create ran holds only nulls.
    void* m = memory;
    if (!m) {
      m = kxm_alloc(static_cast<kxInt32>(sizeof(C)));
      if (m) kxZeroFill<sizeof(C)>(static_cast<char*>(m));
    }
    if (!m) return nullptr;
    C* object = static_cast<C*>(m);
    object->refCount = 0;
    object->classRecord = D::record();
    return object;
  }

  static C* construct(void* memory, bool create) {
    C* object = allocate(memory);
    if (!object) return nullptr;
    ensureRegistered();
    if (create) kxVT(object)->create(object);
    return object;
  }

  static C* newop() {
    C* object = allocate(nullptr);
    if (object) ensureRegistered();
    return object;
  }

  static kxBaseClass* genericCtor(void* memory, bool create) { return construct(memory, create); }
  static kxBaseClass* genericNewop() { return newop(); }
};

template <class C>
void kxClassEngine<C>::registerClass() {
  using P = typename D::Parent;
  kxClassRegistration how{};
  how.record = D::record();
  if constexpr (!std::is_void_v<P>) {
    how.parent = &kxClassEngine<P>::registered;
    how.parentVTableSize = sizeof(typename kxClassDef<P>::VT);
  }
  how.name = D::name;
  how.version = D::version;
  how.instanceSize = sizeof(C);
  how.ownList = &D::ownList;
  how.standard.newop = &genericNewop;
  how.standard.ctor = &genericCtor;
  how.standard.InitTable = &D::initTable;
  how.standard.Version = D::versionFn;
  how.standard.ClassName = D::classNameFn;
  how.standard.IsClass = D::isClassFn;
  how.standard.IsClassOf = D::isClassOfFn;
  how.allocator = D::allocatorFn;
  how.nullRead = D::nullReadFn;
  how.nullWrite = D::nullWriteFn;
  kxOOP_registerClass(how);
}

// Calls a class function of C through C's own class-function table, registering C first:
// kxClassCall<kxString>(&kxString_CT::newString, text).
template <class C, class F, class... A>
inline decltype(auto) kxClassCall(F entry, A&&... args) {
  kxClassRecord* record = kxClassEngine<C>::registered();
  return (static_cast<typename kxClassDef<C>::CT*>(record->classFunctions)->*entry)(record, std::forward<A>(args)...);
}

// ---- the list of a class ------------------------------------------------------------------

// Each phase below expands a class's list with one macro per kind of entry.
#define KX_PHASE_(phase, C, kind, ...) phase##_##kind(C __VA_OPT__(, ) __VA_ARGS__)

// Declarations of the implementations, inside the instance struct.
#define KX_MEMBER_(C, kind, ...) KX_PHASE_(KX_MEMBER, C, kind, __VA_ARGS__)
#define KX_MEMBER_NEW(C, R, op, ...) static R op(C* self __VA_OPT__(, ) __VA_ARGS__);
#define KX_MEMBER_NEW_ABSTRACT(C, R, op, ...)
#define KX_MEMBER_OVERRIDE(C, op) static kxImplOf_t<decltype(kxClassDef<kxParent>::VT::op), C> op;
#define KX_MEMBER_OVERRIDE_AS(C, R, op, ...) static R op(C* self __VA_OPT__(, ) __VA_ARGS__);
#define KX_MEMBER_OVERRIDE_WITH(C, op, fn)
#define KX_MEMBER_ABSTRACT(C, op)
#define KX_MEMBER_FILL(C, op) static kxImplOf_t<decltype(kxClassDef<kxParent>::VT::op), C> op;
#define KX_MEMBER_CLASS_FN(C, R, name, ...) static R name(kxClassRecord* record __VA_OPT__(, ) __VA_ARGS__);
#define KX_MEMBER_CLASS_HOOK(C, name) static void name(kxClassRecord* record);
#define KX_MEMBER_NEW_ON_RECORD(C, R, op, ...) static R op(kxClassRecord* __VA_OPT__(, ) __VA_ARGS__);
#define KX_MEMBER_SLOT_ON_RECORD(C, R, op, ...)
#define KX_MEMBER_RESERVED(C, name)
#define KX_MEMBER_SIGNAL(C, name, ...)
#define KX_MEMBER_SIGNAL_AT_CREATE(C, name, ...)

// Vtable slots of the new operations.
#define KX_SLOT_(C, kind, ...) KX_PHASE_(KX_SLOT, C, kind, __VA_ARGS__)
#define KX_SLOT_NEW(C, R, op, ...) R (*op)(C * self __VA_OPT__(, ) __VA_ARGS__);
#define KX_SLOT_NEW_ABSTRACT(C, R, op, ...) R (*op)(C * self __VA_OPT__(, ) __VA_ARGS__);
#define KX_SLOT_OVERRIDE(C, op)
#define KX_SLOT_OVERRIDE_AS(C, R, op, ...)
#define KX_SLOT_OVERRIDE_WITH(C, op, fn)
#define KX_SLOT_ABSTRACT(C, op)
#define KX_SLOT_FILL(C, op)
#define KX_SLOT_CLASS_FN(C, R, name, ...)
#define KX_SLOT_CLASS_HOOK(C, name)
#define KX_SLOT_NEW_ON_RECORD(C, R, op, ...) R (*op)(kxClassRecord * __VA_OPT__(, ) __VA_ARGS__);
#define KX_SLOT_SLOT_ON_RECORD(C, R, op, ...) R (*op)(kxClassRecord * __VA_OPT__(, ) __VA_ARGS__);
#define KX_SLOT_RESERVED(C, name) kxFuncPtr name;
#define KX_SLOT_SIGNAL(C, name, ...)
#define KX_SLOT_SIGNAL_AT_CREATE(C, name, ...)

// Class-function table entries.
#define KX_CSLOT_(C, kind, ...) KX_PHASE_(KX_CSLOT, C, kind, __VA_ARGS__)
#define KX_CSLOT_NEW(C, R, op, ...)
#define KX_CSLOT_NEW_ABSTRACT(C, R, op, ...)
#define KX_CSLOT_OVERRIDE(C, op)
#define KX_CSLOT_OVERRIDE_AS(C, R, op, ...)
#define KX_CSLOT_OVERRIDE_WITH(C, op, fn)
#define KX_CSLOT_ABSTRACT(C, op)
#define KX_CSLOT_FILL(C, op)
#define KX_CSLOT_CLASS_FN(C, R, name, ...) R (*name)(kxClassRecord * record __VA_OPT__(, ) __VA_ARGS__);
#define KX_CSLOT_CLASS_HOOK(C, name)
#define KX_CSLOT_NEW_ON_RECORD(C, R, op, ...)
#define KX_CSLOT_SLOT_ON_RECORD(C, R, op, ...)
#define KX_CSLOT_RESERVED(C, name)
#define KX_CSLOT_SIGNAL(C, name, ...)
#define KX_CSLOT_SIGNAL_AT_CREATE(C, name, ...)

// Dispatch wrappers: C_op(object, args...) through the vtable, C_name(args...) through the
// class-function table.
#define KX_WRAP_(C, kind, ...) KX_PHASE_(KX_WRAP, C, kind, __VA_ARGS__)
#define KX_WRAP_NEW(C, R, op, ...)                         \
  template <class... A>                                    \
  inline decltype(auto) C##_##op(C* self, A&&... args) {   \
    return kxVT(self)->op(self, std::forward<A>(args)...); \
  }
#define KX_WRAP_NEW_ABSTRACT(C, R, op, ...) KX_WRAP_NEW(C, R, op)
#define KX_WRAP_OVERRIDE(C, op)
#define KX_WRAP_OVERRIDE_AS(C, R, op, ...)
#define KX_WRAP_OVERRIDE_WITH(C, op, fn)
#define KX_WRAP_ABSTRACT(C, op)
#define KX_WRAP_FILL(C, op)
#define KX_WRAP_CLASS_FN(C, R, name, ...)                           \
  template <class... A>                                             \
  inline R C##_##name(A&&... args) {                                \
    return kxClassCall<C>(&C##_CT::name, std::forward<A>(args)...); \
  }
#define KX_WRAP_CLASS_HOOK(C, name)
#define KX_WRAP_NEW_ON_RECORD(C, R, op, ...)
#define KX_WRAP_SLOT_ON_RECORD(C, R, op, ...)
#define KX_WRAP_RESERVED(C, name)
#define KX_WRAP_SIGNAL(C, name, ...)
#define KX_WRAP_SIGNAL_AT_CREATE(C, name, ...)

// The same call form C_op(object, args...) for the inherited operations C overrides, so that a
// caller need not know which ancestor introduced them (the root's slots have theirs already).
#define KX_CALL_(C, kind, ...) KX_PHASE_(KX_CALL, C, kind, __VA_ARGS__)
#define KX_CALL_NEW(C, R, op, ...)
#define KX_CALL_NEW_ABSTRACT(C, R, op, ...)
#define KX_CALL_OVERRIDE(C, op) KX_WRAP_NEW(C, void, op)
#define KX_CALL_OVERRIDE_AS(C, R, op, ...) KX_WRAP_NEW(C, R, op)
#define KX_CALL_OVERRIDE_WITH(C, op, fn)
#define KX_CALL_ABSTRACT(C, op)
#define KX_CALL_FILL(C, op)
#define KX_CALL_CLASS_FN(C, R, name, ...)
#define KX_CALL_CLASS_HOOK(C, name)
#define KX_CALL_NEW_ON_RECORD(C, R, op, ...)
#define KX_CALL_SLOT_ON_RECORD(C, R, op, ...)
#define KX_CALL_RESERVED(C, name)
#define KX_CALL_SIGNAL(C, name, ...)
#define KX_CALL_SIGNAL_AT_CREATE(C, name, ...)

// Calls any operation of the object's class, inherited ones included, through its vtable, checked
// by the compiler like a direct call: KX_CALL(widget, update), KX_CALL(list, insertAt, 0, item).
#define KX_CALL(object, op, ...)                                  \
  [&](auto* kxSelf_) -> decltype(auto) {                          \
    return kxVT(kxSelf_)->op(kxSelf_ __VA_OPT__(, ) __VA_ARGS__); \
  }(object)

// The class that introduced an operation (its slot takes that class as self), for documentation
// and static_assert: KX_DECLARED_BY(kxWidget, update) is kxTree.
template <class Slot>
struct kxSlotSelf;
template <class R, class S, class... A>
struct kxSlotSelf<R (*)(S*, A...)> {
  using type = S;
};
#define KX_DECLARED_BY(C, op) typename kxSlotSelf<decltype(kxClassDef<C>::VT::op)>::type

// Registration, run once on the class's own record R.
#define KX_REG_(C, kind, ...) KX_PHASE_(KX_REG, C, kind, __VA_ARGS__)
#define KX_REG_SLOT_(C, op) &kxVTableOf<C##_VT>(R)->op
#define KX_REG_NEW(C, R_, op, ...) kxOverrideMethod<&C::op>(R, #op, KX_REG_SLOT_(C, op));
#define KX_REG_NEW_ABSTRACT(C, R_, op, ...) kxSetAbstract(KX_REG_SLOT_(C, op));
#define KX_REG_OVERRIDE(C, op) kxOverrideMethod<&C::op>(R, #op, KX_REG_SLOT_(C, op));
#define KX_REG_OVERRIDE_AS(C, R_, op, ...) kxOverrideMethod<&C::op>(R, #op, KX_REG_SLOT_(C, op));
#define KX_REG_OVERRIDE_WITH(C, op, fn) kxOverrideMethod<fn>(R, #op, KX_REG_SLOT_(C, op));
#define KX_REG_ABSTRACT(C, op) kxSetAbstract(KX_REG_SLOT_(C, op));
#define KX_REG_FILL(C, op) kxSetMethod<&C::op>(KX_REG_SLOT_(C, op));
#define KX_REG_CLASS_FN(C, R_, name, ...) static_cast<C##_CT*>(R->classFunctions)->name = &C::name;
#define KX_REG_CLASS_HOOK(C, name) R->classFunctions->name = &C::name;
#define KX_REG_NEW_ON_RECORD(C, R_, op, ...) kxOverrideMethod<&C::op>(R, #op, KX_REG_SLOT_(C, op));
#define KX_REG_SLOT_ON_RECORD(C, R_, op, ...)
#define KX_REG_RESERVED(C, name)
#define KX_REG_SIGNAL(C, name, ...)
#define KX_REG_SIGNAL_AT_CREATE(C, name, ...)

// The signal entries as types (kxSignalList.h): "+ entry" for each, nothing for other kinds. Their
// registration runs from the class's own source (declareSignals), where the argument types are
// complete.
#define KX_SIGNALS_(C, kind, ...) KX_PHASE_(KX_SIGNALS, C, kind, __VA_ARGS__)
#define KX_SIGNALS_NEW(C, R, op, ...)
#define KX_SIGNALS_NEW_ABSTRACT(C, R, op, ...)
#define KX_SIGNALS_OVERRIDE(C, op)
#define KX_SIGNALS_OVERRIDE_AS(C, R, op, ...)
#define KX_SIGNALS_OVERRIDE_WITH(C, op, fn)
#define KX_SIGNALS_ABSTRACT(C, op)
#define KX_SIGNALS_FILL(C, op)
#define KX_SIGNALS_CLASS_FN(C, R, name, ...)
#define KX_SIGNALS_CLASS_HOOK(C, name)
#define KX_SIGNALS_NEW_ON_RECORD(C, R, op, ...)
#define KX_SIGNALS_SLOT_ON_RECORD(C, R, op, ...)
#define KX_SIGNALS_RESERVED(C, name)
#define KX_SIGNALS_SIGNAL(C, name, ...)                    \
  +kxSignalEntry<name, false __VA_OPT__(, ) __VA_ARGS__> { \
  }
#define KX_SIGNALS_SIGNAL_AT_CREATE(C, name, ...)         \
  +kxSignalEntry<name, true __VA_OPT__(, ) __VA_ARGS__> { \
  }

// Declarations run when the class's properties are declared (kxObject: PROPERTY entries); none for
// the engine's own kinds.
#define KX_DECLARE_(C, kind, ...) KX_PHASE_(KX_DECLARE, C, kind, __VA_ARGS__)
#define KX_DECLARE_NEW(C, R, op, ...)
#define KX_DECLARE_NEW_ABSTRACT(C, R, op, ...)
#define KX_DECLARE_OVERRIDE(C, op)
#define KX_DECLARE_OVERRIDE_AS(C, R, op, ...)
#define KX_DECLARE_OVERRIDE_WITH(C, op, fn)
#define KX_DECLARE_ABSTRACT(C, op)
#define KX_DECLARE_FILL(C, op)
#define KX_DECLARE_CLASS_FN(C, R, name, ...)
#define KX_DECLARE_CLASS_HOOK(C, name)
#define KX_DECLARE_NEW_ON_RECORD(C, R, op, ...)
#define KX_DECLARE_SLOT_ON_RECORD(C, R, op, ...)
#define KX_DECLARE_RESERVED(C, name)
#define KX_DECLARE_SIGNAL(C, name, ...)
#define KX_DECLARE_SIGNAL_AT_CREATE(C, name, ...)

// Inside the instance struct of C, first: the parent and the implementations' declarations.
#define KX_MEMBERS(C, P) KX_MEMBERS_LIST(C, P, C##_METHODS)
#define KX_MEMBERS_LIST(C, P, LIST) \
  using kxParent = P;               \
  LIST(KX_MEMBER_, C)

// After the instance struct: the vtable and class-function table types, the class's traits and
// the dispatch wrappers.
#define KX_CLASS(C) KX_CLASS_LIST(C, C##_METHODS)

// The same for a class whose list is the macro LIST (a list shared by the classes of a helper).
#define KX_CLASS_LIST(C, LIST)                                                                       \
  struct C##_VT : kxClassDef<C::kxParent>::VT {                                                      \
    LIST(KX_SLOT_, C)                                                                                \
  };                                                                                                 \
  struct C##_CT : kxClassFunctions {                                                                 \
    LIST(KX_CSLOT_, C)                                                                               \
  };                                                                                                 \
  KX_CLASS_TRAITS_(C, C::kxParent, C##_VT, C##_CT, decltype(kxSignalList<> {} LIST(KX_SIGNALS_, C))) \
  inline void kxClassDef<C>::ownList(kxClassRecord* R) {                                             \
    installFields(R);                                                                                \
    LIST(KX_REG_, C)                                                                                 \
    declareSignals(R);                                                                               \
  }                                                                                                  \
  LIST(KX_WRAP_, C)                                                                                  \
  LIST(KX_CALL_, C)                                                                                  \
  inline void kxClassDef<C>::declare([[maybe_unused]] kxClassRecord* R) { LIST(KX_DECLARE_, C) }

// The root class has two lists, since its slot order is not its registration order: C##_SLOTS
// gives the slots every vtable starts with (KX_ROOT_VTABLE(C), before the instance struct,
// declares them) and their wrappers; C##_METHODS only overrides, fills and marks those slots.
template <>
struct kxClassDef<void> {
  using VT = kxBaseClass_VT;
};
#define KX_ROOT_VTABLE(C)  \
  struct C##_VT {          \
    C##_SLOTS(KX_SLOT_, C) \
  };
#define KX_ROOT_CLASS(C)                                                           \
  struct C##_CT : kxClassFunctions {                                               \
    C##_METHODS(KX_CSLOT_, C)                                                      \
  };                                                                               \
  KX_CLASS_TRAITS_(C, void, C##_VT, C##_CT, kxSignalList<>)                        \
  inline void kxClassDef<C>::ownList(kxClassRecord* R) { C##_METHODS(KX_REG_, C) } \
  inline void kxClassDef<C>::declare(kxClassRecord*) {}                            \
  C##_SLOTS(KX_WRAP_, C) C##_METHODS(KX_WRAP_, C)

#define KX_CLASS_TRAITS_(C, P, VTT, CTT, SIGS)                                     \
  extern kxClassStorage<VTT> C##Class_Storage;                                     \
  C* C##_ctor(void* memory, bool create);                                          \
  template <>                                                                      \
  struct kxClassDef<C> {                                                           \
    using Self = C;                                                                \
    using Parent = P;                                                              \
    using VT = VTT;                                                                \
    using CT = CTT;                                                                \
    using Signals = SIGS;                                                          \
    static constexpr const char* name = #C;                                        \
    static const kxUInt32 version;                                                 \
    static kxClassRecord* record() { return &C##Class_Storage.record; }            \
    static void initTable(kxClassRecord* R, bool nested);                          \
    static void ownList(kxClassRecord* R);                                         \
    static void declare(kxClassRecord* R);                                         \
    static void installFields(kxClassRecord* R);                                   \
    static void declareSignals(kxClassRecord* R);                                  \
    static C* ctor(void* memory, bool create) { return C##_ctor(memory, create); } \
    static kxFuncPtr (*const allocatorFn)(kxBaseClass*);                           \
    static bool (*const nullReadFn)(kxBaseClass*, kxDataStream*, kxUInt32);        \
    static bool (*const nullWriteFn)(kxBaseClass*, kxDataStream*);                 \
    static kxUInt32 (*const versionFn)(kxClassRecord*, kxBaseClass*);              \
    static const char* (*const classNameFn)(kxClassRecord*, kxBaseClass*);         \
    static bool (*const isClassFn)(kxClassRecord*, kxBaseClass*, const char*);     \
    static bool (*const isClassOfFn)(kxClassRecord*, kxBaseClass*, const char*);   \
  };                                                                               \
  extern kxClassRecord& C##Class_Inst;                                             \
  extern VTT& C##Class_VTable;                                                     \
  extern CTT C##Class_CTable;                                                      \
  extern const kxUInt32 C##_version_;                                              \
  kxClassRecord* C##Class_Instance();                                              \
  C* C##_newop();                                                                  \
  void C##InitTable(kxClassRecord* record, bool nested);                           \
  kxFuncPtr C##Allocator(kxBaseClass* object);                                     \
  bool C##NullRead(kxBaseClass* object, kxDataStream* stream, kxUInt32 version);   \
  bool C##NullWrite(kxBaseClass* object, kxDataStream* stream);                    \
  const char* C##ClassName(kxClassRecord* record, kxBaseClass* object);            \
  kxUInt32 C##Version(kxClassRecord* record, kxBaseClass* object);                 \
  bool C##IsClass(kxClassRecord* record, kxBaseClass* object, const char* name);   \
  bool C##IsClassOf(kxClassRecord* record, kxBaseClass* object, const char* name);

// Defines the storage and the eleven per-class functions of a class.
#define KX_DEFINE_CLASS_VERSION(C, V)                                                                                  \
  static_assert(std::is_trivially_copyable_v<C>, "instances are byte-copied by the engine");                           \
  const kxUInt32 C##_version_ = V;                                                                                     \
  kxClassDef<C>::CT C##Class_CTable{};                                                                                 \
  constinit kxClassStorage<kxClassDef<C>::VT> C##Class_Storage =                                                       \
      kxClassStorageInit(&C##Class_CTable, &C##Class_Storage);                                                         \
  constinit kxClassRecord& C##Class_Inst = C##Class_Storage.record;                                                    \
  constinit kxClassDef<C>::VT& C##Class_VTable = C##Class_Storage.vtable;                                              \
  const kxUInt32 kxClassDef<C>::version = V;                                                                           \
  void kxClassDef<C>::initTable(kxClassRecord* R, bool nested) { kxClassEngine<C>::initTable(R, nested); }             \
  void kxClassDef<C>::installFields(kxClassRecord* R) { kxFields_install<C>(R); }                                      \
  void kxClassDef<C>::declareSignals(kxClassRecord* R) { kxSignalTypes_declare(R, kxClassDef<C>::Signals{}); }         \
  kxClassRecord* C##Class_Instance() { return &C##Class_Storage.record; }                                              \
  C* C##_ctor(void* memory, bool create) { return kxClassEngine<C>::construct(memory, create); }                       \
  C* C##_newop() { return kxClassEngine<C>::newop(); }                                                                 \
  void C##InitTable(kxClassRecord* record, bool nested) { kxClassDef<C>::initTable(record, nested); }                  \
  kxFuncPtr C##Allocator(kxBaseClass* object) { return kxOOP_objectAllocator(object); }                                \
  bool C##NullRead(kxBaseClass*, kxDataStream*, kxUInt32) { return true; }                                             \
  bool C##NullWrite(kxBaseClass*, kxDataStream*) { return true; }                                                      \
  const char* C##ClassName(kxClassRecord*, kxBaseClass* object) { return kxOOP_objectClassName(object); }              \
  kxUInt32 C##Version(kxClassRecord*, kxBaseClass* object) { return kxOOP_objectClassVersion(object); }                \
  bool C##IsClass(kxClassRecord*, kxBaseClass* object, const char* name) { return kxOOP_objectIsClass(object, name); } \
  bool C##IsClassOf(kxClassRecord*, kxBaseClass* object, const char* name) {                                           \
    return kxOOP_objectIsClassOf(object, name);                                                                        \
  }                                                                                                                    \
  kxFuncPtr (*const kxClassDef<C>::allocatorFn)(kxBaseClass*) = &C##Allocator;                                         \
  bool (*const kxClassDef<C>::nullReadFn)(kxBaseClass*, kxDataStream*, kxUInt32) = &C##NullRead;                       \
  bool (*const kxClassDef<C>::nullWriteFn)(kxBaseClass*, kxDataStream*) = &C##NullWrite;                               \
  kxUInt32 (*const kxClassDef<C>::versionFn)(kxClassRecord*, kxBaseClass*) = &C##Version;                              \
  const char* (*const kxClassDef<C>::classNameFn)(kxClassRecord*, kxBaseClass*) = &C##ClassName;                       \
  bool (*const kxClassDef<C>::isClassFn)(kxClassRecord*, kxBaseClass*, const char*) = &C##IsClass;                     \
  bool (*const kxClassDef<C>::isClassOfFn)(kxClassRecord*, kxBaseClass*, const char*) = &C##IsClassOf;

#define KX_DEFINE_CLASS(C) KX_DEFINE_CLASS_VERSION(C, 1)

// A class whose only operation of its own is a create that runs its parent's create, then a
// setup expression on `self` that answers true or false: typed containers fix their element
// descriptors this way.
#define KX_SETUP_METHODS(X, C) X(C, OVERRIDE, create)
#define KX_SETUP_CLASS(C, P)                \
  struct C : P {                            \
    KX_MEMBERS_LIST(C, P, KX_SETUP_METHODS) \
  };                                        \
  KX_CLASS_LIST(C, KX_SETUP_METHODS)

#define KX_DEFINE_SETUP_CLASS(C, setup) \
  KX_DEFINE_CLASS(C)                    \
  bool C::create(C* self) { return kxSuper<C>()->create(self) && (setup); }

// The class-definition layer: how a class of the object engine is declared in C++.
//
// A class is four things: an instance struct, a vtable struct, an optional class-function table
// struct and one traits line. The macros generate the static class record with its two tables and
// the eleven per-class functions (kx<C>InitTable, kx<C>_ctor, kx<C>_newop, kx<C>ClassName,
// kx<C>Version, kx<C>IsClass, kx<C>IsClassOf, kx<C>Class_Instance, kx<C>Allocator,
// kx<C>NullRead, kx<C>NullWrite); nobody writes those by hand.
//
// Worked example, a counter class with one new operation and one override:
//
//   // kxCounter.h
//   struct kxCounter;
//   struct kxCounter_VT : kxBaseClass_VT {              // new operations, after the parent's
//     kxInt32 (*increment)(kxCounter* self, kxInt32 step);
//   };
//   struct kxCounter : kxBaseClass {                     // fields, after the parent's
//     kxInt32 value;
//     static bool create(kxCounter* self);               // implementations are static members
//     static kxInt32 increment(kxCounter* self, kxInt32 step);
//   };
//   KX_CLASS(kxCounter, kxBaseClass, kxCounter_VT, kxClassFunctions)
//   KX_VIRTUAL(kxCounter, increment)                     // kxCounter_increment(obj, step)
//
//   // kxCounter.cpp
//   KX_DEFINE_CLASS(kxCounter)
//   void kxClassDef<kxCounter>::ownTable(kxClassRecord* R) {
//     KX_OVERRIDE_METHOD(R, create);                     // signature entry + vtable slot
//     KX_OVERRIDE_METHOD(R, increment);
//   }
//   bool kxCounter::create(kxCounter* self) {
//     if (!kxSuper<kxCounter>()->create(self)) return false;   // parent first
//     self->value = 0;
//     return true;
//   }
//   kxInt32 kxCounter::increment(kxCounter* self, kxInt32 step) { return self->value += step; }
//
// Rules:
// - Instances are trivially copyable structs (no std:: members, constructors or destructors);
//   the engine allocates, byte-copies and frees them.
// - An implementation takes its own class as `self` even when the operation was introduced by an
//   ancestor; KX_OVERRIDE_METHOD adapts it to the slot's type with a thunk, so every call goes
//   through a function of exactly the slot's type. Extra object arguments may also be narrowed
//   to the class (for example `isEqual(kxString* self, kxString* other)`).
// - A class that adds no operations uses its parent's vtable type; KX_CLASS_INHERIT declares it.
// - A class with class functions derives its table from kxClassFunctions and fills its entries
//   in ownTable with KX_CLASS_FUNCTION; the classInit and classDestroy hooks likewise.
#pragma once

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "kxOOP.h"
#include "kxm.h"

template <class C>
struct kxClassDef;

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

template <class F, class Self>
struct kxFirstArgIs : std::false_type {};
template <class R, class S, class... A, class Self>
struct kxFirstArgIs<R(S*, A...), Self> : std::is_same<S, Self> {};
template <class R, class S, class... A, class Self>
struct kxFirstArgIs<R(S*, A..., ...), Self> : std::is_same<S, Self> {};

template <auto Impl, class Self>
constexpr void kxCheckOwnImpl() {
  using F = std::remove_pointer_t<decltype(Impl)>;
  static_assert(kxFirstArgIs<F, Self>::value, "KX_OVERRIDE_METHOD needs an implementation of this class itself");
}

// ---- typed access to the tables -----------------------------------------------------------

// Every class record is stored with its vtable right behind it, so a virtual call needs no load
// of the record's vtable pointer: the vtable sits at a fixed distance from the record.
template <class VT> struct kxClassStorage {
  static_assert(sizeof(kxClassRecord) % alignof(VT) == 0, "the vtable must follow the record directly");
  kxClassRecord record;
  VT vtable;
};

// The zero state of a class's storage: only the two table pointers are set.
template <class VT>
constexpr kxClassStorage<VT> kxClassStorageInit(kxClassFunctions* classFunctions, kxClassStorage<VT>* self) {
  return {{nullptr, 0, 0, nullptr, 0, nullptr, {}, 0, 0, nullptr, classFunctions, &self->vtable, 0}, {}};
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

template <class C>
struct kxClassEngine {
  using D = kxClassDef<C>;

  static void initTable(kxClassRecord* R, bool nested);

  static void ensureRegistered() {
    if (!D::record()->initialized) D::initTable(D::record(), false);
  }

  static C* allocate(void* memory) {
    // Fresh memory starts zeroed, so an object released before its create ran holds only nulls.
    void* m = memory;
    if (!m) {
      m = kxm_alloc(static_cast<kxInt32>(sizeof(C)));
      if (m) std::memset(m, 0, sizeof(C));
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
void kxClassEngine<C>::initTable(kxClassRecord* R, bool nested) {
  using P = typename D::Parent;
  if constexpr (!std::is_void_v<P>) kxClassDef<P>::initTable(R, nested);
  if (R->initialized) return;
  auto* vt = kxVTableOf<typename D::VT>(R);
  vt->Allocator = D::allocatorFn;
  vt->read = D::nullReadFn;
  vt->write = D::nullWriteFn;
  D::ownTable(R);
  if (nested || D::record()->initialized) return;
  D::initTable(D::record(), true);
  kxClassFunctions standard{};
  standard.newop = &genericNewop;
  standard.ctor = &genericCtor;
  standard.InitTable = D::initTable;
  standard.Version = D::versionFn;
  standard.ClassName = D::classNameFn;
  standard.IsClass = D::isClassFn;
  standard.IsClassOf = D::isClassOfFn;
  kxClassRecord* parent = nullptr;
  if constexpr (!std::is_void_v<P>) parent = kxClassDef<P>::record();
  kxOOP_registerClassFromDef(D::record(), parent, D::name, D::version, sizeof(C), standard);
}

// ---- declaration macros ------------------------------------------------------------------

// Declares a class C with parent P (void for the root), vtable struct VTT and class-function
// table struct CTT.
#define KX_CLASS(C, P, VTT, CTT)                                                 \
  extern kxClassStorage<VTT> C##Class_Storage;                                   \
  template <>                                                                    \
  struct kxClassDef<C> {                                                         \
    using Self = C;                                                              \
    using Parent = P;                                                            \
    using VT = VTT;                                                              \
    using CT = CTT;                                                              \
    static constexpr const char* name = #C;                                      \
    static const kxUInt32 version;                                               \
    static kxClassRecord* record() { return &C##Class_Storage.record; }          \
    static void initTable(kxClassRecord* R, bool nested);                        \
    static void ownTable(kxClassRecord* R);                                      \
    static kxFuncPtr (*const allocatorFn)(kxBaseClass*);                         \
    static bool (*const nullReadFn)(kxBaseClass*, kxDataStream*, kxUInt32);      \
    static bool (*const nullWriteFn)(kxBaseClass*, kxDataStream*);               \
    static kxUInt32 (*const versionFn)(kxClassRecord*, kxBaseClass*);            \
    static const char* (*const classNameFn)(kxClassRecord*, kxBaseClass*);       \
    static bool (*const isClassFn)(kxClassRecord*, kxBaseClass*, const char*);   \
    static bool (*const isClassOfFn)(kxClassRecord*, kxBaseClass*, const char*); \
  };                                                                             \
  extern kxClassRecord& C##Class_Inst;                                           \
  extern VTT& C##Class_VTable;                                                   \
  extern CTT C##Class_CTable;                                                    \
  extern const kxUInt32 C##_version_;                                            \
  kxClassRecord* C##Class_Instance();                                            \
  C* C##_ctor(void* memory, bool create);                                        \
  C* C##_newop();                                                                \
  void C##InitTable(kxClassRecord* record, bool nested);                         \
  kxFuncPtr C##Allocator(kxBaseClass* object);                                   \
  bool C##NullRead(kxBaseClass* object, kxDataStream* stream, kxUInt32 version); \
  bool C##NullWrite(kxBaseClass* object, kxDataStream* stream);                  \
  const char* C##ClassName(kxClassRecord* record, kxBaseClass* object);          \
  kxUInt32 C##Version(kxClassRecord* record, kxBaseClass* object);               \
  bool C##IsClass(kxClassRecord* record, kxBaseClass* object, const char* name); \
  bool C##IsClassOf(kxClassRecord* record, kxBaseClass* object, const char* name);

// A class that adds no operations and no class functions of its own.
#define KX_CLASS_INHERIT(C, P) KX_CLASS(C, P, kxClassDef<P>::VT, kxClassFunctions)

// Defines the storage and the eleven per-class functions of a class declared with KX_CLASS.
#define KX_DEFINE_CLASS_VERSION(C, V)                                                                                  \
  const kxUInt32 C##_version_ = V;                                                                                     \
  kxClassDef<C>::CT C##Class_CTable{};                                                                                 \
  constinit kxClassStorage<kxClassDef<C>::VT> C##Class_Storage =                                                      \
      kxClassStorageInit(&C##Class_CTable, &C##Class_Storage);                                                         \
  constinit kxClassRecord& C##Class_Inst = C##Class_Storage.record;                                                    \
  constinit kxClassDef<C>::VT& C##Class_VTable = C##Class_Storage.vtable;                                              \
  const kxUInt32 kxClassDef<C>::version = V;                                                                           \
  void kxClassDef<C>::initTable(kxClassRecord* R, bool nested) { kxClassEngine<C>::initTable(R, nested); }             \
  kxClassRecord* C##Class_Instance() { return &C##Class_Storage.record; }                                                        \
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
#define KX_SETUP_CLASS(C, P)     \
  struct C : P {                 \
    static bool create(C* self); \
  };                             \
  KX_CLASS_INHERIT(C, P)

#define KX_DEFINE_SETUP_CLASS(C, setup)                                             \
  KX_DEFINE_CLASS(C)                                                                \
  void kxClassDef<C>::ownTable(kxClassRecord* R) { KX_OVERRIDE_METHOD(R, create); } \
  bool C::create(C* self) { return kxSuper<C>()->create(self) && (setup); }

// ---- statements for ownTable (Self and VT name the class being filled) ---------------------

// Installs Self::op under the method name "op" (lookup or append) and writes R's slot.
#define KX_OVERRIDE_METHOD(R, op) \
  (kxCheckOwnImpl<&Self::op, Self>(), kxOverrideMethod<&Self::op>(R, #op, &kxVTableOf<VT>(R)->op))
// The same with an implementation that is not named after the operation.
#define KX_OVERRIDE_METHOD_FN(R, op, fn) kxOverrideMethod<fn>(R, #op, &kxVTableOf<VT>(R)->op)
// Writes a slot without a signature entry.
#define KX_SET_METHOD(R, op, fn) kxSetMethod<fn>(&kxVTableOf<VT>(R)->op)
// Marks a slot abstract: calls log the virtual-function error and answer 0.
#define KX_ABSTRACT_METHOD(R, op) kxSetAbstract(&kxVTableOf<VT>(R)->op)
// Writes one of Self's class functions into its own class-function table.
#define KX_CLASS_FUNCTION(name) (kxCT<Self>()->name = &Self::name)

// Declares the dispatch wrapper C_op(object, args...) of a virtual operation.
#define KX_VIRTUAL(C, op)                                  \
  template <class... A>                                    \
  inline decltype(auto) C##_##op(C* self, A&&... args) {   \
    return kxVT(self)->op(self, std::forward<A>(args)...); \
  }

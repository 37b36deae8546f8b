// The widget events that carry a source and two signed 32-bit values (move, size, tip): one
// filling operation in the first slot after kxEvent's, which sets the source through setSource
// and stores the values; the type code is fixed by create.
#pragma once

#include "kxEvent.h"

// Declares class C with fields a and b and the filling operation op(source, a, b).
#define KX_PAIR_EVENT(C, op, a, b)                                      \
  struct C;                                                             \
  struct C##_VT : kxEvent_VT {                                          \
    void (*op)(C * self, kxBaseClass* source, kxInt32 a, kxInt32 b);    \
  };                                                                    \
  struct C : kxEvent {                                                  \
    kxInt32 a;                                                          \
    kxInt32 b;                                                          \
    static bool create(C* self);                                        \
    static void op(C* self, kxBaseClass* source, kxInt32 a, kxInt32 b); \
  };                                                                    \
  KX_CLASS(C, kxEvent, C##_VT, kxClassFunctions)                        \
  KX_VIRTUAL(C, op)

// Defines class C: create sets the type code and both fields to initial.
#define KX_DEFINE_PAIR_EVENT(C, op, a, b, code, initial)                         \
  KX_DEFINE_CLASS(C)                                                             \
  void kxClassDef<C>::ownTable(kxClassRecord* R) {                               \
    KX_OVERRIDE_METHOD(R, create);                                               \
    KX_OVERRIDE_METHOD(R, op);                                                   \
  }                                                                              \
  bool C::create(C* self) {                                                      \
    if (!kxEvent_createWithType(self, code)) return false;                       \
    self->a = self->b = initial;                                                 \
    return true;                                                                 \
  }                                                                              \
  void C::op(C* self, kxBaseClass* source, kxInt32 a##Value, kxInt32 b##Value) { \
    kxEvent_setSource(self, source);                                             \
    self->a = a##Value;                                                          \
    self->b = b##Value;                                                          \
  }

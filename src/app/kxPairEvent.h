// The widget events that carry a source and two signed 32-bit values (move, size, tip): one
// filling operation in the first slot after kxEvent's, which sets the source through setSource
// and stores the values; the type code is fixed by create.
#pragma once

#include "kxEvent.h"

// The list of such a class C: create and the filling operation op(source, a, b).
#define KX_PAIR_EVENT_METHODS(X, C, op) \
  X(C, OVERRIDE, create)                \
  X(C, NEW, void, op, kxBaseClass* source, kxInt32 a, kxInt32 b)

// Declares class C with fields a and b; its list C_METHODS comes first.
#define KX_PAIR_EVENT(C, a, b) \
  struct C : kxEvent {         \
    KX_MEMBERS(C, kxEvent)     \
    kxInt32 a;                 \
    kxInt32 b;                 \
  };                           \
  KX_CLASS(C)

// Defines class C: create sets the type code and both fields to initial.
#define KX_DEFINE_PAIR_EVENT(C, op, a, b, code, initial)                         \
  KX_DEFINE_CLASS(C)                                                             \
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

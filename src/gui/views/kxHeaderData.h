// kxHeaderData: one section of a header: its title, its position, its size along the header's
// axis (fixed or measured from the title), its extent across it, and its visible and selected
// states. Owners read and write the fields directly.
#pragma once

#include "kxBaseClass.h"

struct kxString;

#define kxHeaderData_METHODS(X, C)                                  \
  X(C, OVERRIDE, create)                                            \
  /* The copy gets its own title. */                                \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxHeaderData* destination) \
  X(C, OVERRIDE, destroy)

#define kxHeaderData_FIELDS(X, C) X(C, OWN, kxString, title)
struct kxHeaderData : kxBaseClass {
  KX_MEMBERS(kxHeaderData, kxBaseClass)
  KX_FIELDS(kxHeaderData)
  // The section's position in its header; -1 until numbered.
  kxInt32 index;
  // -1: measured from the title. Always written together with cachedSize.
  kxInt32 fixedSize;
  // The last measured or set size; -1 until measured.
  kxInt32 cachedSize;
  kxUInt8 visible;
  kxUInt8 selected;
  kxInt32 extent;
};
KX_CLASS(kxHeaderData)

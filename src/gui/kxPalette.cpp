/*
 * A palette holds 13 role colours and a name, and starts from the built-in scheme. getColor hands
 * out a pointer to the stored colour, and setColor replaces a colour and emits "sigColorChanged".
 * kxPalette_copy builds the copy through the palette's own class, so a subclass copies as itself.
 */
#include "kxPalette.h"

#include <cstring>

#include "kxString.h"

KX_DEFINE_CLASS(kxPalette)

namespace {

// The scheme every new palette starts from.
constexpr const char* kFirstSchemeName = "kestrix";
// One colour per role, in role order, so index i is the colour of role i.
constexpr kxByteColor kFirstScheme[kxPalette_roleCount] = {
    {54, 54, 54, 255},   {175, 175, 175, 255}, {30, 30, 30, 255},  {199, 199, 199, 255}, {65, 65, 65, 255},
    {199, 199, 199, 255}, {155, 103, 0, 255},   {0, 0, 0, 255},     {25, 25, 25, 255},    {40, 40, 40, 255},
    {220, 220, 220, 255}, {30, 30, 30, 255},    {240, 240, 240, 255},
};

// Valid roles are 0 through 12.
bool validRole(kxInt32 role) { return role >= 0 && role < kxPalette_roleCount; }

}  // namespace

bool kxPalette::create(kxPalette* self) {
  if (!kxSuper<kxPalette>()->create(self)) return false;
  kxObject_setName(self, kxString_newString(kFirstSchemeName));
  // Copies exactly the size of the colour array.
  std::memcpy(self->colors, kFirstScheme, sizeof self->colors);
  return true;
}

bool kxPalette::read(kxPalette*, kxDataStream*, kxUInt32) { return true; }

bool kxPalette::write(kxPalette*, kxDataStream*) { return true; }

kxByteColor* kxPalette::getColor(kxPalette* self, kxInt32 role) {
  return validRole(role) ? &self->colors[role] : nullptr;
}

void kxPalette::setColor(kxPalette* self, kxInt32 role, const kxByteColor* color) {
  if (!validRole(role) || !color) return;
  self->colors[role] = *color;
  kxSigSlot_emit(self, "sigColorChanged", role);
}

kxPalette* kxPalette_copy(kxPalette* palette) {
  if (!palette) return nullptr;
  // The memory comes from the palette's own class record, so the clone has the dynamic class of
  // the source.
  kxBaseClass* memory = palette->classRecord->classFunctions->newop();
  kxBaseClass* copy = memory ? kxBaseClass_clone(palette, memory) : nullptr;
  // If cloning fails, the fresh memory is released so the caller gets null and nothing leaks.
  if (!copy) kxOOP_release(memory);
  return static_cast<kxPalette*>(copy);
}

/*
 * Implements palettes over a class-wide table of colour scheme records, made in classInit from the
 * built-in schemes and released in classDestroy. Lookups go through the shared record helpers: a
 * name becomes an index and an index becomes a record or null, so an unknown name flows through as
 * -1 to null. Palettes made new or from a scheme copy the record's name and colours directly
 * without emitting sigColorChanged; only setColor emits it.
 */
#include "kxPalette.h"

#include <cstring>

#include "kxColorSchemes.h"
#include "kxGuiRecords.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxPalette)

namespace {

// The built-in schemes, in table order. In "Brightmoor lite" the caret and tooltip roles are
// fully transparent black, as that scheme has always had them.
constexpr kxColorSchemeRecord kBuiltInSchemes[] = {
    {"kestrix",
     {{54, 54, 54, 255},
      {175, 175, 175, 255},
      {30, 30, 30, 255},
      {199, 199, 199, 255},
      {65, 65, 65, 255},
      {199, 199, 199, 255},
      {155, 103, 0, 255},
      {0, 0, 0, 255},
      {25, 25, 25, 255},
      {40, 40, 40, 255},
      {220, 220, 220, 255},
      {30, 30, 30, 255},
      {240, 240, 240, 255}}},
    {"Brightmoor",
     {{37, 37, 37, 255},
      {220, 220, 220, 255},
      {28, 28, 28, 255},
      {220, 220, 220, 255},
      {82, 82, 82, 255},
      {220, 220, 220, 255},
      {175, 123, 0, 255},
      {0, 0, 0, 255},
      {25, 25, 25, 255},
      {50, 50, 50, 255},
      {120, 120, 120, 255},
      {30, 30, 30, 255},
      {240, 240, 240, 255}}},
    {"Brightmoor lite",
     {{72, 72, 72, 255},
      {210, 210, 210, 255},
      {96, 96, 96, 255},
      {190, 190, 190, 255},
      {85, 85, 85, 255},
      {0, 0, 0, 255},
      {244, 156, 28, 255},
      {0, 0, 0, 255},
      {25, 25, 25, 255},
      {50, 50, 50, 255},
      {0, 0, 0, 0},
      {0, 0, 0, 0},
      {0, 0, 0, 0}}},
    {"Windows 10",
     {{240, 240, 240, 255},
      {7, 7, 7, 255},
      {255, 255, 255, 255},
      {7, 7, 7, 255},
      {194, 194, 194, 255},
      {7, 7, 7, 255},
      {0, 120, 215, 255},
      {243, 243, 243, 255},
      {0, 120, 215, 255},
      {194, 194, 194, 255},
      {7, 7, 7, 255},
      {145, 193, 230, 255},
      {7, 7, 7, 255}}},
};

// Null before classInit, after classDestroy, or when the table could not be made; lookups then
// find nothing and addColorScheme fails.
kxColorSchemes* schemes = nullptr;

bool validRole(kxInt32 role) { return role >= 0 && role < kxPalette_roleCount; }

const kxColorSchemeRecord* schemeAt(kxInt32 index) { return kxGuiRecords_at<kxColorSchemeRecord>(schemes, index); }

// Fills the palette from the record without a signal: the name, then the 52 colour bytes.
void fillFrom(kxPalette* palette, const kxColorSchemeRecord* scheme) {
  kxObject_setName(palette, kxString_newString(scheme->name));
  std::memcpy(palette->colors, scheme->colors, sizeof palette->colors);
}

}  // namespace

bool kxPalette::create(kxPalette* self) {
  if (!kxSuper<kxPalette>()->create(self)) return false;
  // A missing or empty table falls back to the first built-in scheme, so a new palette is always
  // named and coloured.
  const kxColorSchemeRecord* first = schemeAt(0);
  fillFrom(self, first ? first : &kBuiltInSchemes[0]);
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
  kxSigSlot_emit<"sigColorChanged">(self, role);
}

bool kxPalette::addColorScheme(kxClassRecord*, const char* name, const kxByteColor* colors) {
  // The length check leaves room for the terminating NUL.
  if (!name || !colors || !schemes || std::strlen(name) >= sizeof kxColorSchemeRecord::name) return false;
  if (kxPalette_getColorSchemeIndex(name) >= 0) return false;
  // Zero-initialised so the NUL after the copied name bytes is already in place.
  kxColorSchemeRecord record{};
  std::memcpy(record.name, name, std::strlen(name));
  std::memcpy(record.colors, colors, sizeof record.colors);
  kxArray_pushBack(schemes, &record);
  return true;
}

bool kxPalette::getColorScheme(kxClassRecord*, const char* name, kxByteColor* out) {
  // An unknown or null name gives index -1, which schemeAt turns into null.
  const kxColorSchemeRecord* scheme = schemeAt(kxPalette_getColorSchemeIndex(name));
  if (!scheme || !out) return false;
  std::memcpy(out, scheme->colors, sizeof scheme->colors);
  return true;
}

bool kxPalette::getColorSchemeList(kxClassRecord*, kxStringArray* list) {
  return kxGuiRecords_names<kxColorSchemeRecord>(schemes, list);
}

kxInt32 kxPalette::getColorSchemeIndex(kxClassRecord*, const char* name) {
  return kxGuiRecords_indexOf<kxColorSchemeRecord>(schemes, name);
}

kxPalette* kxPalette::newFromColorScheme(kxClassRecord*, const char* name) {
  return kxPalette_newFromColorSchemeIndex(kxPalette_getColorSchemeIndex(name));
}

kxPalette* kxPalette::newFromColorSchemeIndex(kxClassRecord*, kxInt32 index) {
  const kxColorSchemeRecord* scheme = schemeAt(index);
  if (!scheme) return nullptr;
  kxPalette* palette = kxPalette_ctor(nullptr, true);
  // A palette that could not be made comes back null; otherwise the first scheme that create put
  // in is overwritten.
  if (palette) fillFrom(palette, scheme);
  return palette;
}

void kxPalette::classInit(kxClassRecord*) {
  // Repeated calls keep the existing table; a failed constructor leaves schemes null, since fill
  // passes null through.
  if (schemes) return;
  schemes = kxGuiRecords_fill(kxColorSchemes_ctor(nullptr, true), kBuiltInSchemes);
}

void kxPalette::classDestroy(kxClassRecord*) { kxOOP_releaseField(schemes); }

// The memory comes from the palette's own class, so the copy has the same class; a failed clone
// releases that memory.
kxPalette* kxPalette_copy(kxPalette* palette) {
  if (!palette) return nullptr;
  kxBaseClass* memory = palette->classRecord->classFunctions->newop();
  kxBaseClass* copy = memory ? kxBaseClass_clone(palette, memory) : nullptr;
  if (!copy) kxOOP_release(memory);
  return static_cast<kxPalette*>(copy);
}

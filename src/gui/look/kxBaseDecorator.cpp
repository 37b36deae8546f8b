/*
 * Provides the base decorator, whose draw operations do nothing. It builds image paths and tooltip
 * markup, and it owns the class-wide registry of named decorator classes. classInit fills the
 * registry once with the two built-in records, and registerDecorator appends checked records.
 * newDecoratorFromName turns a name into an index, the index into a record, and the record into an
 * object made from its class name. Lookups and registrations find no registry until classInit has
 * run.
 */
#include "kxBaseDecorator.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "kxDecoratorItems.h"
#include "kxGuiDefaults.h"
#include "kxGuiRecords.h"
#include "kxImage.h"
#include "kxPalette.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxBaseDecorator)

namespace {

// Null before classInit and after classDestroy; registerDecorator refuses while it is null.
kxDecoratorItems* registry = nullptr;

constexpr kxDecoratorItemRecord kBuiltInDecorators[] = {{"kestrix", "kxDecorator"}, {"kestrix3d", "kx3DDecorator"}};

const kxDecoratorItemRecord* recordAt(kxInt32 index) { return kxGuiRecords_at<kxDecoratorItemRecord>(registry, index); }

// Appends text formatted from one argument; false, nothing appended, when it would not fit.
bool appendFormatted(std::string& out, const char* format, const char* argument) {
  char buffer[256];
  // snprintf answers the length it needed, so 256 or more means the text was cut, and it is
  // dropped.
  int length = std::snprintf(buffer, sizeof buffer, format, argument);
  if (length < 0 || length >= static_cast<int>(sizeof buffer)) return false;
  out += buffer;
  return true;
}

}  // namespace

void kxBaseDecorator::drawButtonPanel(kxBaseDecorator*, kxPainter*, kxInt32, const kxRect*, kxInt32, bool, bool) {}

void kxBaseDecorator::drawScrollButton(kxBaseDecorator*, kxPainter*, kxInt32, const kxRect*, kxInt32, kxInt32, bool,
                                       bool) {}

void kxBaseDecorator::drawSpinButton(kxBaseDecorator*, kxPainter*, kxInt32, const kxRect*, kxInt32, bool, bool) {}

void kxBaseDecorator::drawTitleBar(kxBaseDecorator*, kxPainter*, kxInt32, const kxRect*, bool) {}

void kxBaseDecorator::drawBorder(kxBaseDecorator*, kxPainter*, kxInt32, const kxRect*, bool) {}

kxImage* kxBaseDecorator::getImage(kxBaseDecorator* self, const char* name) {
  if (!name) return nullptr;
  char path[256];
  const char* folder = kxBaseDecorator_getImagePath(self);
  // A null folder gives "/<name>.png". For the folder "@/images/kxdecorator" and the name
  // "kx_arrowup", the path is "@/images/kxdecorator/kx_arrowup.png".
  int length = std::snprintf(path, sizeof path, "%s/%s.png", folder ? folder : "", name);
  if (length < 0 || length >= static_cast<int>(sizeof path)) return nullptr;
  return kxImage_loadImage(path);
}

const char* kxBaseDecorator::getImagePath(kxBaseDecorator*) { return ""; }

// A keyboard image tag that would not fit is left out rather than cut.
void kxBaseDecorator::makeCoolTip(kxClassRecord*, kxString* title, kxString* shortcut, kxString* text, kxString* out) {
  if (!title || !out) return;
  std::string markup = std::string("@b;") + kxString_get(title) + ";b@";
  // Each "\\n" piece is a backslash and an n in the markup, not a newline character.
  if (text) markup += std::string("\\n\\n") + kxString_get(text);
  if (shortcut && !kxString_isEmpty(shortcut)) {
    kxString* colour = kxString_ctor(nullptr, true);
    kxPalette* palette = kxGuiDefaults_getPalette();
    // Without a string or a palette, the fg tag below carries no colour taken from the palette.
    if (colour && palette) kxByteColor_toString(colour, kxPalette_getColor(palette, kxPaletteRole_Selection));
    kxBaseDecorator* decorator = kxGuiDefaults_getDecorator();
    const char* folder = decorator ? kxBaseDecorator_getImagePath(decorator) : "";
    markup += "\\n\\n";
    // The ": " separator follows the image only when its tag was appended.
    if (appendFormatted(markup, "@img %s/kx_keyboard.png; ;img@", folder ? folder : "")) markup += ": ";
    appendFormatted(markup, "@fg %s;", colour ? kxString_get(colour) : "");
    markup += std::string(kxString_get(shortcut)) + ";fg@";
    kxOOP_release(colour);
  }
  kxString_set(out, markup.c_str());
}

bool kxBaseDecorator::registerDecorator(kxClassRecord*, const char* name, const char* className) {
  if (!name || !className || !registry || !kxOOP_findClass(className)) return false;
  kxDecoratorItemRecord record{};
  // A text as long as its field leaves no room for the NUL, so a name is at most 254 bytes. The
  // zeroed record supplies the terminator that the memcpy calls leave out.
  if (std::strlen(name) >= sizeof record.name || std::strlen(className) >= sizeof record.className) return false;
  // Refusing a duplicate keeps each name at a single record.
  if (kxBaseDecorator_getDecoratorIndex(name) >= 0) return false;
  std::memcpy(record.name, name, std::strlen(name));
  std::memcpy(record.className, className, std::strlen(className));
  kxArray_pushBack(registry, &record);
  return true;
}

kxBaseDecorator* kxBaseDecorator::newDecoratorFromName(kxClassRecord*, const char* name) {
  return kxBaseDecorator_newDecoratorFromIndex(kxBaseDecorator_getDecoratorIndex(name));
}

kxBaseDecorator* kxBaseDecorator::newDecoratorFromIndex(kxClassRecord*, kxInt32 index) {
  const kxDecoratorItemRecord* record = recordAt(index);
  if (!record) return nullptr;
  kxBaseClass* made = kxOOP_newFromName(record->className);
  // A registered class need not derive from kxBaseDecorator; such an object is released and null
  // is returned.
  auto* decorator = kxOOP_cast<kxBaseDecorator>(made);
  if (!decorator) {
    kxOOP_release(made);
    return nullptr;
  }
  // The new decorator carries the registry name, not its class name.
  kxObject_setName(decorator, kxString_newString(record->name));
  return decorator;
}

bool kxBaseDecorator::getDecoratorList(kxClassRecord*, kxStringArray* list) {
  return kxGuiRecords_names<kxDecoratorItemRecord>(registry, list);
}

kxInt32 kxBaseDecorator::getDecoratorIndex(kxClassRecord*, const char* name) {
  return kxGuiRecords_indexOf<kxDecoratorItemRecord>(registry, name);
}

void kxBaseDecorator::classInit(kxClassRecord*) {
  // A second classInit leaves the filled registry as it is.
  if (registry) return;
  registry = kxGuiRecords_fill(kxDecoratorItems_ctor(nullptr, true), kBuiltInDecorators);
}

void kxBaseDecorator::classDestroy(kxClassRecord*) { kxOOP_releaseField(registry); }

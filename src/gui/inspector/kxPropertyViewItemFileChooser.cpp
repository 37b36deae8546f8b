/*
 * Binds a path chooser to a "kxFilePath" property. create places the chooser, puts it in file mode
 * and connects "sigChoosed". updateFromProperty shows the stored path, and each choice writes the
 * chooser's current path to every target.
 */
#include "kxPropertyViewItemFileChooser.h"

#include "kxBoxLayout.h"
#include "kxFileDirChooser.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxPropertyViewItemFileChooser)

bool kxPropertyViewItemFileChooser::create(kxPropertyViewItemFileChooser* self) {
  if (!kxFields_create(self)) return false;
  self->chooser = kxFileDirChooser_ctor(nullptr, true);
  if (!kxPropertyViewItem_placeWidget(self, self->chooser, kxBoxLayout_ctor(nullptr, true))) return false;
  // Set after placing the widget; the directory subclass overrides it after this create returns.
  kxFileDirChooser_setType(self->chooser, kxFileDirChooserType_File);
  KX_CONNECT(self->chooser, "sigChoosed", self, slotChoosed);
  return true;
}

const char* kxPropertyViewItemFileChooser::getHandledType(kxPropertyViewItemFileChooser*) { return "kxFilePath"; }

void kxPropertyViewItemFileChooser::initWidget(kxPropertyViewItemFileChooser*, kxString*) {}

void kxPropertyViewItemFileChooser::updateFromProperty(kxPropertyViewItemFileChooser* self) {
  const char* path = nullptr;
  kxPropertyViewItem_getValue(self, &path);
  // A null stored path shows as an empty field.
  if (self->chooser) kxFileDirChooser_setPath(self->chooser, kxString_newString(path ? path : ""));
}

void kxPropertyViewItemFileChooser::slotChoosed(kxPropertyViewItemFileChooser* self) {
  const char* path = self->chooser ? kxString_get(kxFileDirChooser_getPath(self->chooser)) : nullptr;
  // Nothing is written when there is no chooser or its path string is null.
  if (path) kxPropertyViewItem_setAll(self, &path);
}

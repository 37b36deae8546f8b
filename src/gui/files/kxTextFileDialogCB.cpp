#include "kxTextFileDialogCB.h"

#include <string>

#include "kxFile.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxTextWidget.h"
#include "kxi18n.h"

KX_DEFINE_CLASS(kxTextFileDialogCB)

namespace {

// The file's first bytes up to a zero byte, into text; false when it cannot be opened.
bool readHead(const char* path, kxString* text) {
  kxFile* file = kxFile_ctor(nullptr, true);
  bool opened = file && path && kxFile_openFile(file, path, "r");
  if (opened) {
    std::string buffer(kxTextFileDialogCB_MaxBytes + 1, '\0');
    kxInt64 got = kxBaseIO_readBytes(file, buffer.data(), kxTextFileDialogCB_MaxBytes);
    buffer.resize(got > 0 ? static_cast<size_t>(got) : 0);
    kxString_set(text, buffer.c_str());
  }
  kxOOP_release(file);
  return opened;
}

}  // namespace

kxWidget* kxTextFileDialogCB::getPreviewWidget(kxTextFileDialogCB* self) {
  if (!self->widget) self->widget = kxTextWidget_ctor(nullptr, true);
  return self->widget;
}

// The text widget reads markup, where a real line break is dropped and "\n" written out breaks
// the line: the file's breaks are written out so they show.
void kxTextFileDialogCB::slotFileSelectionChanged(kxTextFileDialogCB* self, kxStringArray* paths) {
  if (!self->widget || !paths || kxContainer_getSize(paths) == 0) return;
  kxString* text = kxString_ctor(nullptr, true);
  if (readHead(kxOpenFileDialogCB_firstRegularFile(paths), text)) {
    kxString_cat(text, kxString_newString(kxi18n_translate("\\n\\n(Continue...)")));
    kxString_replace(text, "\n", "\\n");
  } else {
    kxString_set(text, kxi18n_translate("Invalid file"));
  }
  kxTextWidget_setText(self->widget, text);
  kxOOP_release(text);
}

void kxTextFileDialogCB::getHandledFileExtesions(kxTextFileDialogCB*, kxStringArray* list) {
  if (!list) return;
  kxArray_pushBack(list, kxString_newString("*"));
  kxArray_pushBack(list, kxString_newString("txt"));
}

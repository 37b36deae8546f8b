/*
 * Gives the preview-provider base its do-nothing defaults (no widget, no reaction, no extensions)
 * and checks whether the first selected path is a regular file.
 */
#include "kxOpenFileDialogCB.h"

#include <sys/stat.h>

#include "kxStringArray.h"

KX_DEFINE_CLASS(kxOpenFileDialogCB)

kxWidget* kxOpenFileDialogCB::getPreviewWidget(kxOpenFileDialogCB*) { return nullptr; }

void kxOpenFileDialogCB::slotFileSelectionChanged(kxOpenFileDialogCB*, kxStringArray*) {}

void kxOpenFileDialogCB::getHandledFileExtesions(kxOpenFileDialogCB*, kxStringArray*) {}

const char* kxOpenFileDialogCB_firstRegularFile(kxStringArray* paths) {
  if (!paths || kxContainer_getSize(paths) == 0) return nullptr;
  const char* path = kxString_get(static_cast<kxString*>(kxArray_getAt(paths, 0)));
  struct stat status {};
  // stat follows links, so a link to a regular file passes; a path stat cannot read answers null.
  if (!path || stat(path, &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
  return path;
}

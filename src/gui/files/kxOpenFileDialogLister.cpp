#include "kxOpenFileDialogLister.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include "kxControls.h"
#include "kxCu.h"
#include "kxFileDir.h"
#include "kxOpenFileDialog.h"
#include "kxPropertyTypes.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxTreeWidgetElement.h"
#include "kxTypedArrays.h"
#include "kxi18n.h"
#include "kxos.h"

KX_DEFINE_CLASS(kxOpenFileDialogLister)

namespace {

constexpr int kWorkerNiceness = 5;

std::atomic_ref<kxUInt8> cancelFlag(kxOpenFileDialogLister* self) { return std::atomic_ref<kxUInt8>(self->cancelled); }

void setCell(kxTreeWidgetElement* element, const char* text, kxInt32 column) {
  kxTreeWidgetElement_setText(element, kxString_newString(text), column);
}

void setDateCell(kxTreeWidgetElement* element, kxInt64 time, kxInt32 column, kxString* text) {
  kxOpenFileDialog_formatDate(time, text);
  kxTreeWidgetElement_setText(element, text, column);
}

// The row of one entry, or null for an entry that is hidden, filtered out or whose information
// cannot be read (it may have gone since the folder was read). text is scratch space.
kxTreeWidgetElement* makeRow(kxOpenFileDialogLister* self, const kxOSScanEntry* entry, kxString* text) {
  bool folder = entry->kind == 0;
  if (entry->name[0] == '.' || (!folder && (!self->listFiles || !kxFileDir_matchPatterns(self->patterns, entry->name))))
    return nullptr;
  kxOSFileInfo info{};
  if (!kxOS_getFileInfo(entry->path, &info)) return nullptr;
  kxTreeWidgetElement* element = kxTreeWidgetElement_ctor(nullptr, true);
  if (!element) return nullptr;
  // The cells are made together: growing them one column at a time remakes the earlier ones.
  kxTreeWidgetElement_getElement(element, kxOpenFileDialog_columnCount - 1);
  setCell(element, entry->name, 0);
  std::string path = entry->path;
  if (folder) path += '/';
  kxOpenFileDialogLister_setEntry(element, path.c_str(), folder ? 0 : 1);
  setCell(element, kxi18n_translate(folder ? "Folder" : "File"), 1);
  char size[64] = "";
  if (info.size != 0 || !folder) kxCu_formatByteSize(static_cast<kxUInt64>(info.size), size);
  setCell(element, size, 2);
  setDateCell(element, info.statusChangeTime, 3, text);
  setDateCell(element, info.modificationTime, 4, text);
  setDateCell(element, info.accessTime, 5, text);
  return element;
}

struct ListContext {
  kxOpenFileDialogLister* lister;
  kxString* text;
};

bool listEntry(kxOSScanEntry* entry, void* data) {
  auto* context = static_cast<ListContext*>(data);
  if (cancelFlag(context->lister).load(std::memory_order_relaxed)) return true;
  if (kxTreeWidgetElement* row = makeRow(context->lister, entry, context->text))
    kxArray_pushBack(context->lister->rows, row);
  return true;
}

void dropRows(kxPtrArray* rows) {
  for (kxInt32 i = 0; i < kxContainer_getSize(rows); ++i)
    kxOOP_release(static_cast<kxTreeWidgetElement*>(kxArray_getAt(rows, i)));
  kxArray_empty(rows);
}

}  // namespace

void kxOpenFileDialogLister_setEntry(kxTreeWidgetElement* element, const char* path, kxInt32 type) {
  kxControls_setProperty<kxStringPropertyType>(element, "__fdabspath", "kxString", kxString_newString(path));
  kxControls_setProperty<kxIntPropertyType>(element, "__fdtype", "kxInt", &type);
}

bool kxOpenFileDialogLister::create(kxOpenFileDialogLister* self) {
  self->listFiles = 1, self->cancelled = 0, self->made = 0;
  return kxFields_create(self);
}

// The worker reads the path and patterns and fills the rows: it must be gone before they are.
void kxOpenFileDialogLister::destroy(kxOpenFileDialogLister* self) {
  kxOpenFileDialogLister_cancel(self);
  kxThread_join(self);
  if (self->rows) dropRows(self->rows);
  kxFields_destroy(self);
}

// The worker yields to the window's thread where both share a core: on this system a thread has a
// niceness of its own.
void kxOpenFileDialogLister::run(kxOpenFileDialogLister* self) {
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
  ListContext context{self, kxString_ctor(nullptr, true)};
  if (context.text) kxOS_scanDir(kxString_get(self->path), false, &listEntry, &context);
  kxOOP_release(context.text);
  self->made = 1;
}

bool kxOpenFileDialogLister::list(kxOpenFileDialogLister* self, kxString* path, kxStringArray* patterns,
                                  kxUInt8 listFiles) {
  if (kxThread_isRunning(self)) return false;
  kxThread_join(self);  // the last worker's writes are seen before the fields change
  dropRows(self->rows);
  self->made = 0;
  if (path) kxBaseClass_assign(self->path, path);
  if (patterns) kxBaseClass_assign(self->patterns, patterns);
  self->listFiles = listFiles;
  cancelFlag(self).store(0);
  return kxThread_exec(self);
}

void kxOpenFileDialogLister::cancel(kxOpenFileDialogLister* self) {
  cancelFlag(self).store(1, std::memory_order_relaxed);
}

bool kxOpenFileDialogLister::takeRows(kxOpenFileDialogLister* self, kxPtrArray* out) {
  if (!out || kxThread_isRunning(self)) return false;
  kxThread_join(self);
  if (!self->made) return false;
  for (kxInt32 i = 0; i < kxContainer_getSize(self->rows); ++i) kxArray_pushBack(out, kxArray_getAt(self->rows, i));
  kxArray_empty(self->rows);
  self->made = 0;
  return true;
}

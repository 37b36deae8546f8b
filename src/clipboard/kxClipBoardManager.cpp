/*
 * Keeps one store record and one handler registry at namespace scope; classInit makes them and
 * classDestroy releases them. copy and paste take the first registered handler whose canHandleType
 * accepts the type name, rewind the store's stream and let that handler write or read the object
 * there. Every entry is written from the stream's start. Text types are also sent to the system
 * clipboard on copy and taken from it before paste. When the store file cannot be made, stream
 * stays null and both copy and paste return false.
 */
#include "kxClipBoardManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string_view>

#include "kxClipBoardBaseHandler.h"
#include "kxClipBoardData.h"
#include "kxClipText.h"
#include "kxDataStream.h"
#include "kxFile.h"
#include "kxLc.h"
#include "kxMapIterator.h"
#include "kxReference.h"
#include "kxString.h"
#include "kxTempFolder.h"
#include "kxTypedMaps.h"

KX_DEFINE_CLASS(kxClipBoardManager)

namespace {

// Any path the system takes fits; the temporary folder leaves room for the suffix.
constexpr size_t kxClipBoardPathSize = PATH_MAX;
static_assert(std::string_view(kxClipBoardManager_FileSuffix).size() <= kxTempFolder_SuffixMax);

// The store and the handler registry: made when the class is set up, released at clean-up.
kxClipBoardData* store = nullptr;
kxStringReferenceMap* registry = nullptr;

// Creates the store file exclusively and privately inside the process's own temporary folder, so
// that nothing another user placed there is ever opened and nobody else can read it.
bool createStoreFile(char* path) {
  char name[kxClipBoardPathSize] = "";
  if (!kxFile_tmpFile(name)) return false;
  int written = std::snprintf(path, kxClipBoardPathSize, "%s%s", name, kxClipBoardManager_FileSuffix);
  // snprintf returns the length it meant to write, so a value of PATH_MAX or more means the name
  // was cut short, and it is not created.
  if (written < 0 || static_cast<size_t>(written) >= kxClipBoardPathSize) return false;
  // O_EXCL makes the open fail on an existing path, so no existing file is reused, and mode 0600
  // keeps the file to its owner; the descriptor is closed at once because kxFile_openOwnName opens
  // the path again by name.
  int fd = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The store ends up either with file and stream both set and connected, or with both released;
// storeAvailable tests stream alone, so a half-built store must not keep it.
void openStore() {
  store->file = kxFile_ctor(nullptr, true);
  store->stream = kxDataStream_ctor(nullptr, true);
  char path[kxClipBoardPathSize] = "";
  if (store->file && store->stream && createStoreFile(path) && kxFile_openOwnName(store->file, path, "w+")) {
    kxBaseStream_setIO(store->stream, store->file);
    return;
  }
  if (path[0]) kxFile_deleteFile(path);
  kxOOP_releaseField(store->stream);
  kxOOP_releaseField(store->file);
}

// The name is read from the file object, so it is copied before that object is released; the file
// is deleted after stream and file are closed.
void closeStore() {
  char path[kxClipBoardPathSize] = "";
  std::snprintf(path, sizeof path, "%s", kxString_getAscii(kxFile_getFileName(store->file)));
  kxOOP_releaseField(store->stream);
  kxOOP_releaseField(store->file);
  kxFile_deleteFile(path);
}

bool storeAvailable() { return store && store->stream; }

// Decides the system clipboard exchange in copy and paste; copy casts the object to kxString on
// this answer alone.
bool isTextType(const char* typeName) { return kxOOP_isClassOf(typeName, "kxString"); }

// Writes the object into the store from its start through the handler.
bool writeEntry(kxClipBoardBaseHandler* handler, kxBaseClass* object, const char* typeName) {
  // typeName is recorded before the write and stays even when the handler fails; the flush runs
  // only after a successful write.
  kxString_set(store->typeName, typeName);
  kxBaseStream_goToBegin(store->stream);
  if (!kxClipBoardBaseHandler_copy(handler, store, object)) return false;
  kxBaseIO_flush(store->file);
  return true;
}

// Stores the system clipboard's text as the entry to paste.
void importSystemText(kxClipBoardBaseHandler* handler) {
  // A failed write is not reported, and paste then reads the store as it stands.
  kxString* text = kxString_ctor(nullptr, true);
  if (!text) return;
  getClipText(text);
  writeEntry(handler, text, "kxString");
  kxOOP_release(text);
}

kxClipBoardBaseHandler* handlerOrLog(const char* typeName) {
  kxClipBoardBaseHandler* handler = kxClipBoardManager_getHandler(typeName);
  if (!handler) kxLc_log("kxClipBoardManager -> no handler for type %s, skipped\n", typeName ? typeName : "(null)");
  return handler;
}

}  // namespace

// The store check keeps a second call from making a second store file. The registry is made even
// when openStore failed, so handlers can still register.
void kxClipBoardManager::classInit(kxClassRecord*) {
  if (store) return;
  store = kxClipBoardData_ctor(nullptr, true);
  if (store) openStore();
  registry = kxStringReferenceMap_ctor(nullptr, true);
}

void kxClipBoardManager::classDestroy(kxClassRecord*) {
  if (storeAvailable()) closeStore();
  kxOOP_releaseField(store);
  kxOOP_releaseField(registry);
}

bool kxClipBoardManager::copy(kxClassRecord* record, kxBaseClass* object, const char* typeName) {
  if (!canCopy(record, typeName) || !object) return false;
  kxClipBoardBaseHandler* handler = handlerOrLog(typeName);
  if (!handler || !writeEntry(handler, object, typeName)) return false;
  // The system clipboard is written only after the store write succeeded, so a failure leaves it
  // untouched.
  if (isTextType(typeName)) setClipText(static_cast<kxString*>(object));
  return true;
}

bool kxClipBoardManager::paste(kxClassRecord* record, kxBaseClass* object, const char* typeName) {
  if (!canPaste(record, typeName) || !object) return false;
  kxClipBoardBaseHandler* handler = handlerOrLog(typeName);
  if (!handler) return false;
  // The system text becomes the store's entry before the read, replacing the last object copied;
  // the stream is rewound afterwards because that write moves its position.
  if (isTextType(typeName) && canPasteTextFromOS()) importSystemText(handler);
  kxBaseStream_goToBegin(store->stream);
  return kxClipBoardBaseHandler_paste(handler, store, object);
}

bool kxClipBoardManager::canCopy(kxClassRecord*, const char*) { return storeAvailable(); }

bool kxClipBoardManager::canPaste(kxClassRecord*, const char*) { return storeAvailable(); }

bool kxClipBoardManager::registerHandler(kxClassRecord*, const char* handlerClassName) {
  if (!registry || !handlerClassName) return false;
  kxString* key = kxString_newString(handlerClassName);
  // The registry is keyed by handler class name, so a class registers once; an unknown or
  // non-handler class is turned away before any instance is made.
  if (kxMap_find(registry, key) || !kxOOP_isClassOf(handlerClassName, "kxClipBoardBaseHandler")) return false;
  kxBaseClass* handler = kxOOP_newFromName(handlerClassName);
  kxReference* holder = kxReference_ctor(nullptr, true);
  bool pushed = handler && holder;
  if (pushed) {
    kxReference_setPtr(holder, handler);
    pushed = kxMap_push(registry, key, holder) != nullptr;
  } else {
    kxOOP_release(handler);
  }
  kxOOP_release(holder);
  return pushed;
}

kxClipBoardBaseHandler* kxClipBoardManager_getHandler(const char* typeName) {
  // Registering the class runs classInit, so the registry exists from the first lookup.
  kxClassEngine<kxClipBoardManager>::ensureRegistered();
  if (!registry) return nullptr;
  // The iterator is built in place in this aligned stack buffer, so it is destroyed rather than
  // released.
  alignas(kxMapIterator) unsigned char memory[sizeof(kxMapIterator)];
  kxMapIterator* walk = kxMapIterator_ctor(memory, true);
  kxClipBoardBaseHandler* found = nullptr;
  for (kxContainerItem* entry = kxIterator_first(walk, registry); entry && !found; entry = kxIterator_next(walk)) {
    auto* holder = static_cast<kxReference*>(static_cast<kxMapItem*>(entry)->value);
    auto* handler = static_cast<kxClipBoardBaseHandler*>(holder ? kxReference_getPtr(holder) : nullptr);
    if (handler && kxClipBoardBaseHandler_canHandleType(handler, typeName)) found = handler;
  }
  kxBaseClass_destroy(walk);
  return found;
}

const char* kxClipBoardManager_storePath() {
  // Asking for the path can itself set the class up and so create the store.
  kxClassEngine<kxClipBoardManager>::ensureRegistered();
  return storeAvailable() ? kxString_get(kxFile_getFileName(store->file)) : nullptr;
}

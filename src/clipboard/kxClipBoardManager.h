// kxClipBoardManager: copy any object to the clipboard and paste it back into an object of the
// caller's choosing. Objects live in a store file private to this process (mode 0600 in a folder
// of mode 0700, deleted at exit) holding the object stream record of the last object copied;
// handlers chosen by the object's type name write and read them. Text objects are mirrored to
// the system clipboard on copy, and the system clipboard's text is taken when a text object is
// pasted. The service is class functions only: no instances. Main thread only.
#pragma once

#include "kxBaseClass.h"

struct kxClipBoardBaseHandler;

// The store file's name: the temporary name followed by this suffix.
inline constexpr const char* kxClipBoardManager_FileSuffix = "__kestrix_clipboard_tmp_";

struct kxClipBoardManager_CT : kxClassFunctions {
  bool (*copy)(kxClassRecord* record, kxBaseClass* object, const char* typeName);
  bool (*paste)(kxClassRecord* record, kxBaseClass* object, const char* typeName);
  bool (*canCopy)(kxClassRecord* record, const char* typeName);
  bool (*canPaste)(kxClassRecord* record, const char* typeName);
  bool (*registerHandler)(kxClassRecord* record, const char* handlerClassName);
};

struct kxClipBoardManager : kxBaseClass {
  static bool copy(kxClassRecord* record, kxBaseClass* object, const char* typeName);
  static bool paste(kxClassRecord* record, kxBaseClass* object, const char* typeName);
  static bool canCopy(kxClassRecord* record, const char* typeName);
  static bool canPaste(kxClassRecord* record, const char* typeName);
  static bool registerHandler(kxClassRecord* record, const char* handlerClassName);
  static void classInit(kxClassRecord* record);
  static void classDestroy(kxClassRecord* record);
};

KX_CLASS(kxClipBoardManager, kxBaseClass, kxBaseClass_VT, kxClipBoardManager_CT)

// The class functions, called through kxClipBoardManager's class-function table (which sets the
// class up, and so opens the store, on first use).

// Writes the object into the store through the handler for typeName (the object's class name);
// a text object's text also goes to the system clipboard. False, system clipboard untouched, when
// the store is unavailable, no handler takes the type (logged) or the handler's write fails.
bool kxClipBoardManager_copy(kxBaseClass* object, const char* typeName);
// Fills the existing object from the store through the handler for typeName. When a text object
// is asked for and the system clipboard holds text, that text is stored first and pasted. False
// when the store is unavailable, no handler takes the type (logged) or the read fails (the
// object may then be partly filled).
bool kxClipBoardManager_paste(kxBaseClass* object, const char* typeName);
// True when the store is available; the type name is not looked at.
bool kxClipBoardManager_canCopy(const char* typeName);
// True when the store is available; the type name is not looked at.
bool kxClipBoardManager_canPaste(const char* typeName);
// Creates and registers one handler of the named class, which must derive from
// kxClipBoardBaseHandler; the registry owns it. False for a name registered already, an unknown
// class or one that is not a handler.
bool kxClipBoardManager_registerHandler(const char* handlerClassName);
// The first handler (in ascending order of handler class names) that takes the type; owned by
// the registry, never by the caller. Null when none does.
kxClipBoardBaseHandler* kxClipBoardManager_getHandler(const char* typeName);
// The store file's path, owned by the store; null while the store is unavailable.
const char* kxClipBoardManager_storePath();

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

#define kxClipBoardManager_METHODS(X, C)                                                             \
  X(C, CLASS_HOOK, classInit)                                                                        \
  X(C, CLASS_HOOK, classDestroy)                                                                     \
  /* The class functions set the class up, and so open the store, on first use. */                   \
  /* Writes the object into the store through the handler for typeName (the object's class name);    \
     a text object's text also goes to the system clipboard. False, system clipboard untouched, when \
     the store is unavailable, no handler takes the type (logged) or the handler's write fails. */   \
  X(C, CLASS_FN, bool, copy, kxBaseClass* object, const char* typeName)                              \
  /* Fills the existing object from the store through the handler for typeName. When a text object   \
     is asked for and the system clipboard holds text, that text is stored first and pasted. False   \
     when the store is unavailable, no handler takes the type (logged) or the read fails (the        \
     object may then be partly filled). */                                                           \
  X(C, CLASS_FN, bool, paste, kxBaseClass* object, const char* typeName)                             \
  /* True when the store is available; the type name is not looked at. */                            \
  X(C, CLASS_FN, bool, canCopy, const char* typeName)                                                \
  /* True when the store is available; the type name is not looked at. */                            \
  X(C, CLASS_FN, bool, canPaste, const char* typeName)                                               \
  /* Creates and registers one handler of the named class, which must derive from                    \
     kxClipBoardBaseHandler; the registry owns it. False for a name registered already, an unknown   \
     class or one that is not a handler. */                                                          \
  X(C, CLASS_FN, bool, registerHandler, const char* handlerClassName)

struct kxClipBoardManager : kxBaseClass {
  KX_MEMBERS(kxClipBoardManager, kxBaseClass)
};

KX_CLASS(kxClipBoardManager)

// The first handler (in ascending order of handler class names) that takes the type; owned by
// the registry, never by the caller. Null when none does.
kxClipBoardBaseHandler* kxClipBoardManager_getHandler(const char* typeName);
// The store file's path, owned by the store; null while the store is unavailable.
const char* kxClipBoardManager_storePath();

// kxTaskHandlerItem: one message a task reports, as the task dialog reads it. Applications derive
// their messages from it and override what they report; this base reports an information with
// empty texts about no object.
#pragma once

#include "kxObject.h"

#define kxTaskHandlerItem_METHODS(X, C)                                         \
  /* The message text; the item's (never null in subclasses the dialog meets). */ \
  X(C, NEW, kxString*, getMessage)                                              \
  X(C, NEW, kxString*, getDescription)                                          \
  /* 0 information, 1 warning, 2 error. */                                      \
  X(C, NEW, kxInt32, getKind)                                                   \
  /* The object the message is about, or null; not owned by the caller. */      \
  X(C, NEW, kxObject*, getObject)

struct kxTaskHandlerItem : kxObject {
  KX_MEMBERS(kxTaskHandlerItem, kxObject)
};
KX_CLASS(kxTaskHandlerItem)

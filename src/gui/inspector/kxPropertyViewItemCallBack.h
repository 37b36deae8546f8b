// kxPropertyViewItemCallBack: the base of the hooks an application registers with the inspector
// for one of its classes (kxPropertyView::registerPropertyViewItemCallback) to adjust the editors
// of that class's properties: initWidget and postInit once after an editor is bound, handleState
// after every rebuild or refresh of its row. All three do nothing here.
#pragma once

#include "kxBaseClass.h"

struct kxClassRecord;
struct kxProperty;
struct kxPropertyInfo;
struct kxPropertyViewItem;
struct kxTreePtrArray;

// What a hook is told; lives only during the call, nothing in it is owned.
struct kxPropertyViewItemCallBackData {
  kxPropertyViewItem* editor;
  // Null for the dynamic properties of a single object.
  kxClassRecord* commonClass;
  kxProperty* property;
  kxPropertyInfo* info;
  kxTreePtrArray* targets;
};

#define kxPropertyViewItemCallBack_METHODS(X, C)                    \
  X(C, NEW, void, initWidget, kxPropertyViewItemCallBackData* data) \
  X(C, NEW, void, postInit, kxPropertyViewItemCallBackData* data)   \
  X(C, NEW, void, handleState, kxPropertyViewItemCallBackData* data)

struct kxPropertyViewItemCallBack : kxBaseClass {
  KX_MEMBERS(kxPropertyViewItemCallBack, kxBaseClass)
};
KX_CLASS(kxPropertyViewItemCallBack)

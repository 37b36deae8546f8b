// kxTree: an object with a parent and an ordered list of children that it owns: the list holds one
// reference on each child, and deleting a node deletes the children nobody else holds. The parent
// announces structural changes with "childAdded" and "childDeleted", each carrying the child. In
// object streams a node stores only its parent's uid, from which readers relink trees.
#pragma once

#include "kxObject.h"
#include "kxTreePtrList.h"
#include "kxTypedArrays.h"

struct kxTree;

struct kxTree_VT : kxObject_VT {
  bool (*setParent)(kxTree* self, kxTree* parent);
  kxTree* (*getParent)(kxTree* self);
  void (*update)(kxTree* self);
  kxTree* (*findChildById)(kxTree* self, kxUid uid);
  void (*addChild)(kxTree* self, kxTree* child);
  void (*deleteChild)(kxTree* self, kxTree* child);
  void (*deleteAllChild)(kxTree* self);
  kxTree* (*getChildAt)(kxTree* self, kxInt32 index);
  kxInt32 (*getChildCount)(kxTree* self);
  void (*getAllChildren)(kxTree* self, const char* className, kxPtrArray* out);
  kxTree* (*getPrevSibling)(kxTree* self, kxTree* child);
  kxTree* (*getNextSibling)(kxTree* self, kxTree* child);
  void (*insertChildPrev)(kxTree* self, kxTree* child, kxTree* reference);
  void (*insertChildNext)(kxTree* self, kxTree* child, kxTree* reference);
  void (*flatTree)(kxTree* self, kxPtrArray* out);
  void (*addChilds)(kxTree* self, kxArray* holders);
};

struct kxTree : kxObject {
  kxTreePtrList* children;
  kxUid parentUid;
  kxTree* parent;

  static bool create(kxTree* self);
  static bool assign(kxTree* self, kxTree* source);
  static kxBaseClass* clone(kxTree* self, kxTree* destination);
  static void destroy(kxTree* self);
  static bool read(kxTree* self, kxDataStream* stream, kxUInt32 version);
  static bool write(kxTree* self, kxDataStream* stream);
  static void initProperties(kxClassRecord* record);
  static bool setParent(kxTree* self, kxTree* parent);
  static kxTree* getParent(kxTree* self);
  static void update(kxTree* self);
  static kxTree* findChildById(kxTree* self, kxUid uid);
  static void addChild(kxTree* self, kxTree* child);
  static void deleteChild(kxTree* self, kxTree* child);
  static void deleteAllChild(kxTree* self);
  static kxTree* getChildAt(kxTree* self, kxInt32 index);
  static kxInt32 getChildCount(kxTree* self);
  static void getAllChildren(kxTree* self, const char* className, kxPtrArray* out);
  static kxTree* getPrevSibling(kxTree* self, kxTree* child);
  static kxTree* getNextSibling(kxTree* self, kxTree* child);
  static void insertChildPrev(kxTree* self, kxTree* child, kxTree* reference);
  static void insertChildNext(kxTree* self, kxTree* child, kxTree* reference);
  static void flatTree(kxTree* self, kxPtrArray* out);
  static void addChilds(kxTree* self, kxArray* holders);
};

KX_CLASS(kxTree, kxObject, kxTree_VT, kxObject_CT)

// setParent: moves the node under parent (appended last) or detaches it (null); emits no
//   "childAdded". Always true.
KX_VIRTUAL(kxTree, setParent)
KX_VIRTUAL(kxTree, getParent)
KX_VIRTUAL(kxTree, update)
// findChildById: the direct child with that uid, or null.
KX_VIRTUAL(kxTree, findChildById)
// addChild: appends the child (leaving its former parent) and emits "childAdded"; nothing when a
//   child with its uid is there already.
KX_VIRTUAL(kxTree, addChild)
// deleteChild: detaches the first child with the given child's uid, emits "childDeleted" and
//   releases the list's reference; nothing when there is none.
KX_VIRTUAL(kxTree, deleteChild)
KX_VIRTUAL(kxTree, deleteAllChild)
// getChildAt: the child at index, or null outside the list.
KX_VIRTUAL(kxTree, getChildAt)
KX_VIRTUAL(kxTree, getChildCount)
// getAllChildren: appends every descendant in depth-first pre-order (of class className or a
//   subclass when given) to out; the nodes stay the tree's.
KX_VIRTUAL(kxTree, getAllChildren)
KX_VIRTUAL(kxTree, getPrevSibling)
KX_VIRTUAL(kxTree, getNextSibling)
// insertChildPrev/Next: moves the child just before/after reference, a child of the node; with a
//   reference that is not a child the child stays appended last.
KX_VIRTUAL(kxTree, insertChildPrev)
KX_VIRTUAL(kxTree, insertChildNext)
// flatTree: appends the node and all its descendants in depth-first pre-order to out.
KX_VIRTUAL(kxTree, flatTree)
// addChilds: addChild of each node that the array's strong or weak pointers hold; dead weak
//   pointers and objects that are not nodes are skipped.
KX_VIRTUAL(kxTree, addChilds)

// True when the node's uid equals the uid pointed to.
bool cmp_by_id(kxTree* node, const kxUid* uid);

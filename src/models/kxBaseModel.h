// kxBaseModel: the document model. It owns one tree of kxModelNode objects below a top node and
// remembers a current root inside it; it adds, moves, removes and duplicates objects, keeps an
// ordered and filtered selection with selection proxies, creates objects of its instantiable
// classes, resolves links between objects by uid and announces every change by named signals.
// Its loop turns any number of deferred updates into one "sigModelChanged" per pass.
//
// Object lists going in and out are kxReferenceArrays; class filters are kxStringSets of class
// names matched against an object's own class exactly; a null or empty filter passes everything.
// The selection and the current root are plain pointers: the model takes no reference on them,
// and never lets them outlive the nodes they name.
#pragma once

#include "kxModelNode.h"

struct kxModelSearchOptimizer;
struct kxPtrList;
struct kxPtrSet;
struct kxReference;
struct kxReferenceArray;
struct kxStringArray;
struct kxStringSet;
struct kxUidSelectionProxyMap;

#define kxBaseModel_METHODS(X, C)                                                                                   \
  X(C, OVERRIDE, create)                                                                                            \
  /* Stores the node (any node, or null) and emits "sigCurrentRootObjectChanged"(previous, node). */                \
  X(C, NEW, void, setCurrentRootObject, kxModelNode* node)                                                          \
  X(C, NEW, kxModelNode*, getCurrentRootObject)                                                                     \
  /* The top node, owned by the model: every object lies below it. */                                               \
  X(C, NEW, kxModelNode*, getObjects)                                                                               \
  /* addChildObject(current root, object, recursive). */                                                            \
  X(C, NEW, void, addObject, kxModelNode* object, bool recursive)                                                   \
  X(C, NEW, void, addObjects, kxReferenceArray* list, bool recursive)                                               \
  /* Hangs the object below parent (when given), gives it the model's id when it has none, counts                   \
     and announces it; recursive announces its whole subtree, parents first. */                                     \
  X(C, NEW, void, addChildObject, kxModelNode* parent, kxModelNode* object, bool recursive)                         \
  /* Moves the object below newParent; false for a null object or parent, or a newParent inside the                 \
     object's own subtree. */                                                                                       \
  X(C, NEW, bool, changeParent, kxModelNode* object, kxModelNode* oldParent, kxModelNode* newParent)                \
  /* Takes the object out of the tree and deletes it unless held elsewhere; nothing for an object                   \
     without parent or removable flag. Recursive removes children first; a descendant that is not                   \
     removable stays, and so do its ancestors. Without recursion the descendants go with it. */                     \
  X(C, NEW, void, removeObject, kxModelNode* object, bool recursive)                                                \
  X(C, NEW, void, removeSelectedObjects)                                                                            \
  /* Deletes every object below the top node, with the selection and the selection proxies. */                      \
  X(C, NEW, void, removeAllObjects)                                                                                 \
  X(C, NEW, bool, containObject, kxModelNode* object)                                                               \
  /* Copies the cloneable roots among sources with their subtrees into clonesOut (renamed "Copy of                  \
     ...", with fresh uids when newUids); addToModel adds and selects them. False when nothing was                  \
     copied. rootsOut, when given, receives the roots considered. */                                                \
  X(C, NEW, bool, cloneObjects, kxReferenceArray* sources, kxReferenceArray* clonesOut, kxReferenceArray* rootsOut, \
    bool addToModel, bool newUids)                                                                                  \
  X(C, NEW, bool, cloneSelectedObjects, kxReferenceArray* clonesOut, kxReferenceArray* rootsOut, bool addToModel,   \
    kxStringSet* classFilter, bool newUids)                                                                         \
  /* Appends to rootsOut each listed object that has a parent outside the filtered list. */                         \
  X(C, NEW, void, getRoots, kxReferenceArray* objects, kxReferenceArray* rootsOut, kxStringSet* classFilter)        \
  /* Selects the object, or the target of its selection proxy; nothing when filtered out or selected                \
     already. */                                                                                                    \
  X(C, NEW, void, addObjectSelection, kxModelNode* object)                                                          \
  X(C, NEW, void, removeObjectSelection, kxModelNode* object)                                                       \
  X(C, NEW, void, selectAll)                                                                                        \
  X(C, NEW, void, clearObjectSelection)                                                                             \
  X(C, NEW, void, invertObjectSelection)                                                                            \
  /* Selects exactly the objects named name; nothing when none is. */                                               \
  X(C, NEW, void, selectByName, kxString* name)                                                                     \
  X(C, NEW, bool, isObjectSelected, kxModelNode* object)                                                            \
  /* Appends the selected objects that pass the filter, in selection order. */                                      \
  X(C, NEW, void, getSelectionList, kxReferenceArray* out, kxStringSet* classFilter)                                \
  X(C, NEW, void, getSelectionRoots, kxReferenceArray* out, kxStringSet* classFilter)                               \
  X(C, NEW, kxInt32, getSelectionCount)                                                                             \
  /* Appends start (unless it is the top node; null means the top node) and every node below it, in                 \
     pre-order, that passes the filter. */                                                                          \
  X(C, NEW, void, getObjectsList, kxModelNode* start, kxReferenceArray* out, kxStringSet* classFilter)              \
  X(C, NEW, kxInt32, getObjectsCount)                                                                               \
  X(C, NEW, bool, isOwned, kxModelNode* node)                                                                       \
  X(C, NEW, bool, isInHierarchy, kxModelNode* object)                                                               \
  X(C, NEW, void, setSelectionFilterActive, bool active)                                                            \
  X(C, NEW, bool, getSelectionFilterActive)                                                                         \
  /* The model's own filter set. */                                                                                 \
  X(C, NEW, kxStringSet*, getSelectionFilter)                                                                       \
  /* Hooks of the loop, empty here. */                                                                              \
  X(C, NEW, void, beginFrame)                                                                                       \
  X(C, NEW, void, slotBeginObjectsPropertyChanged)                                                                  \
  X(C, NEW, void, slotEndObjectsPropertyChanged)                                                                    \
  /* Nothing while locked; otherwise loopImplementation. */                                                         \
  X(C, NEW, void, loop)                                                                                             \
  X(C, NEW, bool, isLocked)                                                                                         \
  /* Asks the next loop for one "sigModelChanged". */                                                               \
  X(C, NEW, void, postDeferredUpdate)                                                                               \
  X(C, NEW, void, setModelId, const char* text)                                                                     \
  X(C, NEW, void, getModelId, kxString* out)                                                                        \
  /* False for a class that is not registered. */                                                                   \
  X(C, NEW, bool, registerNewInstantiableClass, const char* className)                                              \
  X(C, NEW, kxStringArray*, getInstantiableClasses)                                                                 \
  /* A new object of a listed class, named after its alias and a counter shared by all models; owned                \
     by the caller. Null for a class that is not listed or cannot be made. */                                       \
  X(C, NEW, kxModelNode*, newInstantiableObject, const char* className)                                             \
  X(C, NEW, kxModelNode*, addNewInstantiableObject, const char* className)                                          \
  /* Through the uid cache; the node stays the model's. */                                                          \
  X(C, NEW, kxModelNode*, findObjectByUniqueId, kxUid uid)                                                          \
  X(C, NEW, kxModelNode*, findObjectByName, kxString* name)                                                         \
  X(C, NEW, void, resolveLinks)                                                                                     \
  /* resolveLinks of every object below the top node, parents first. */                                             \
  X(C, NEW, void, resolveObjectsLinks)                                                                              \
  X(C, NEW, void, processPendingCallBacks)                                                                          \
  X(C, NEW, void, loopImplementation)                                                                               \
  /* Makes node the top node and the current root; nothing for null. */                                             \
  X(C, NEW, void, setRootObject, kxModelNode* node)                                                                 \
  X(C, NEW, void, setSelectionFilter, kxStringSet* names)                                                           \
  /* Whether the object passes the selection filter. */                                                             \
  X(C, NEW, bool, isObjectFiltered, kxModelNode* object)                                                            \
  /* The previous value. The lock only suspends the loop. */                                                        \
  X(C, NEW, bool, setLock, bool value)                                                                              \
  X(C, NEW, void, updateAllObjects)                                                                                 \
  /* Redirects the selection of source to target, replacing an earlier proxy of source; false for a                 \
     null part or when that very proxy exists. */                                                                   \
  X(C, NEW, bool, addSelectionProxy, kxModelNode* source, kxModelNode* target)                                      \
  X(C, NEW, bool, removeSelectionProxy, kxModelNode* source)                                                        \
  /* The live target of the object's proxy, or null. */                                                             \
  X(C, NEW, kxModelNode*, getSelectionProxy, kxModelNode* object)                                                   \
  X(C, NEW, void, clearSelectionProxies)                                                                            \
  /* (node), then sigObjectsGroupChanged: a node joined the model. */                                               \
  X(C, SIGNAL, "sigObjectAdded", kxModelNode*)                                                                      \
  /* (node): a node left the model. */                                                                              \
  X(C, SIGNAL, "sigObjectRemoved", kxModelNode*)                                                                    \
  X(C, SIGNAL, "sigObjectsGroupChanged")                                                                            \
  /* (previous, node). */                                                                                           \
  X(C, SIGNAL, "sigCurrentRootObjectChanged", kxModelNode*, kxModelNode*)                                           \
  /* (node, old parent, new parent), around a move: then sigEndParentChanging and sigParentChanged. */              \
  X(C, SIGNAL, "sigBeginParentChanging", kxModelNode*, kxModelNode*, kxModelNode*)                                  \
  X(C, SIGNAL, "sigEndParentChanging", kxModelNode*, kxModelNode*, kxModelNode*)                                    \
  X(C, SIGNAL, "sigParentChanged", kxModelNode*, kxModelNode*, kxModelNode*)                                        \
  /* Around the removal of the selected nodes, and of every node. */                                                \
  X(C, SIGNAL, "sigBeginRemovingSelectedObjects")                                                                   \
  X(C, SIGNAL, "sigSelectedObjectsRemoved")                                                                         \
  X(C, SIGNAL, "sigBeginRemovingAllObjects")                                                                        \
  X(C, SIGNAL, "sigAllObjectsRemoved")                                                                              \
  /* (node) added to or removed from the selection; then sigObjectsSelectionChanged. */                             \
  X(C, SIGNAL, "sigObjectSelectionAdded", kxModelNode*)                                                             \
  X(C, SIGNAL, "sigObjectSelectionRemoved", kxModelNode*)                                                           \
  X(C, SIGNAL, "sigObjectsSelectionChanged")                                                                        \
  X(C, SIGNAL, "sigObjectsSelectionCleared")                                                                        \
  X(C, SIGNAL, "sigSelectionFilterChanged")                                                                         \
  X(C, SIGNAL, "sigNewInstantiableClassAdded")                                                                      \
  /* Around the resolution of the links after a read. */                                                            \
  X(C, SIGNAL, "sigBeginResolveObjectsLinks")                                                                       \
  X(C, SIGNAL, "sigEndResolveObjectsLinks")                                                                         \
  /* Around a change of many nodes: sigModelChanged between them. */                                                \
  X(C, SIGNAL, "sigBeginLoop")                                                                                      \
  X(C, SIGNAL, "sigModelChanged")                                                                                   \
  X(C, SIGNAL, "sigEndLoop")                                                                                        \
  X(C, SIGNAL, "sigRootObjectChanged")

#define kxBaseModel_FIELDS(X, C)                                                                  \
  /* Holds the model's top node. */                                                               \
  X(C, OWN, kxReference, objects)                                                                 \
  X(C, LINK, kxModelNode, currentRootObject)                                                      \
  X(C, OWN, kxPtrSet, selection)                                                                  \
  X(C, OWN, kxPtrList, selectionList)                                                             \
  X(C, OWN, kxStringSet, selectionFilter)                                                         \
  X(C, OWN, kxString, modelId)                                                                    \
  X(C, OWN, kxStringArray, instantiableClasses)                                                   \
  /* Made after the top node, so that a new model's objects take their uids and names in the same \
     order as ever. */                                                                            \
  X(C, LATER, kxModelSearchOptimizer, searchOptimizer)                                            \
  X(C, OWN, kxUidSelectionProxyMap, selectionProxies)
struct kxBaseModel : kxObject {
  KX_MEMBERS(kxBaseModel, kxObject)
  KX_FIELDS(kxBaseModel)
  kxUInt8 selectionFilterActive;
  kxUInt8 modelChanged;
  kxUInt8 locked;
  kxInt32 objectsCount;
};
KX_CLASS(kxBaseModel)

// The nodes below the model's top node in pre-order, parents first. The nodes stay the model's.
std::vector<kxModelNode*> kxBaseModel_nodes(kxBaseModel* model);

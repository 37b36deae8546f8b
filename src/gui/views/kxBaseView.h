// kxBaseView: the base of every widget bound to a data model. It holds the model (one reference),
// connects the model's fifteen object, selection and parent signals to slots of the same names
// ("sigObjectAdded" to slotObjectAdded, ...), which are empty here and overridden by the views
// that need them, and gives its subclasses a switch for keeping the selections of view and model
// in step, a class filter, images for objects and the rule that activating a view makes its model
// the models manager's current one.
//
// Selection runs both ways without echo: model to view with the item widget's
// "selectionChanged" blocked; view to model with this view's connections to the model's selection
// signals removed for the copy and one "sigObjectsSelectionChanged" emitted afterwards.
#pragma once

#include "kxBoxLayout.h"
#include "kxMap.h"
#include "kxModelNode.h"
#include "kxPointerArrays.h"
#include "kxPtrList.h"
#include "kxReference.h"
#include "kxWidget.h"

struct kxBaseModel;
struct kxBaseViewImageHandler;
struct kxEvent;
struct kxStringSet;

#define kxBaseView_METHODS(X, C)                                                                            \
  X(C, OVERRIDE, create)                                                                                    \
  /* An activate event makes the model current in the models manager; then the base handling. */            \
  X(C, OVERRIDE, processWidgetEvent)                                                                        \
  /* Binds the view (one reference on the model), rewiring the fifteen signals; null unbinds; the           \
     model already bound changes nothing. */                                                                \
  X(C, NEW, void, setViewModel, kxBaseModel* model)                                                         \
  /* The bound model (the view's), or null. */                                                              \
  X(C, NEW, kxBaseModel*, getViewModel)                                                                     \
  X(C, NEW, void, slotObjectAdded, kxModelNode* object)                                                     \
  X(C, NEW, void, slotObjectRemoved, kxModelNode* object)                                                   \
  X(C, NEW, void, slotAllObjectsRemoved)                                                                    \
  X(C, NEW, void, slotBeginRemovingSelectedObjects)                                                         \
  X(C, NEW, void, slotSelectedObjectsRemoved)                                                               \
  X(C, NEW, void, slotObjectsGroupChanged)                                                                  \
  X(C, NEW, void, slotModelChanged)                                                                         \
  X(C, NEW, void, slotCurrentRootObjectChanged, kxModelNode* previous, kxModelNode* root)                   \
  X(C, NEW, void, slotObjectSelectionAdded, kxModelNode* object)                                            \
  X(C, NEW, void, slotObjectSelectionRemoved, kxModelNode* object)                                          \
  X(C, NEW, void, slotObjectsSelectionCleared)                                                              \
  X(C, NEW, void, slotObjectsSelectionChanged)                                                              \
  X(C, NEW, void, slotBeginParentChanging, kxModelNode* object, kxModelNode* previous, kxModelNode* parent) \
  X(C, NEW, void, slotEndParentChanging, kxModelNode* object, kxModelNode* previous, kxModelNode* parent)   \
  X(C, NEW, void, slotParentChanged, kxModelNode* object, kxModelNode* previous, kxModelNode* parent)       \
  /* The image handler's image for the object, else the image registered for its class, or null.            \
     A new image has no holder yet: whoever stores it references it. */                                     \
  X(C, NEW, kxImage*, getObjectImage, kxModelNode* object)                                                  \
  /* Holds the handler (one reference), releasing the previous one; null removes it. */                     \
  X(C, NEW, void, setImageHandler, kxBaseViewImageHandler* handler)                                         \
  X(C, NEW, kxBaseViewImageHandler*, getImageHandler)                                                       \
  /* The size of object images in the item widget; nothing and 0 x 0 here. */                               \
  X(C, NEW, void, setImageSize, kxSize size)                                                                \
  X(C, NEW, kxSize, getImageSize)                                                                           \
  /* Whether the view and the model follow each other's selection. */                                       \
  X(C, NEW, void, setModelSyncSel, bool sync)                                                               \
  /* Slot of the item widget's "selectionChanged": copies the selection into the model when the             \
     sync is on. */                                                                                         \
  X(C, NEW, void, slotSelectionChanged)                                                                     \
  X(C, NEW, void, selectionChangedImplementation)                                                           \
  /* The item widget showing the model (the view's child), or null. */                                      \
  X(C, NEW, kxWidget*, getViewWidget)                                                                       \
  /* Copies the given names into the filter (null keeps it), then processFilters. */                        \
  X(C, NEW, void, setClassFilter, kxStringSet* names)                                                       \
  /* The view's own live filter. */                                                                         \
  X(C, NEW, kxStringSet*, getClassFilter)                                                                   \
  /* Applies the class filter to what is shown; nothing here. */                                            \
  X(C, NEW, void, processFilters)                                                                           \
  /* True when the filter is empty or names the object's own class. */                                      \
  X(C, NEW, bool, isObjectClassFiltered, kxModelNode* object)

// What a view that shows its model's nodes as rows of one item widget (list, tree) fills, after
// its create: the rows are rebuilt from the model when it is set and follow additions, removals
// and the selection; the item widget is the view widget; its "keyPress" reaches
// processInternalKeyPressEvent, where Delete and Backspace remove the model's selection.
#define KX_ROW_VIEW_OPERATIONS(X, C)             \
  X(C, OVERRIDE, setViewModel)                   \
  X(C, OVERRIDE, slotObjectAdded)                \
  X(C, OVERRIDE, slotObjectRemoved)              \
  X(C, OVERRIDE, slotAllObjectsRemoved)          \
  X(C, OVERRIDE, slotObjectsSelectionChanged)    \
  X(C, OVERRIDE, setImageSize)                   \
  X(C, OVERRIDE, getImageSize)                   \
  X(C, OVERRIDE, selectionChangedImplementation) \
  X(C, OVERRIDE, getViewWidget)                  \
  X(C, NEW, void, processInternalKeyPressEvent, kxEvent* event)

#define kxBaseView_FIELDS(X, C)                                              \
  /* Owned holders: one reference on the model, one on the image handler. */ \
  X(C, OWN, kxReference, viewModel)                                          \
  X(C, OWN, kxReference, imageHandler)                                       \
  X(C, OWN, kxStringSet, classFilter)
struct kxBaseView : kxWidget {
  KX_MEMBERS(kxBaseView, kxWidget)
  KX_FIELDS(kxBaseView)
  kxUInt8 modelSyncSel;
};
KX_CLASS(kxBaseView)

// The names of the fifteen model signals a view follows, in connection order.
extern const char* const kxBaseView_modelSignals[15];

// Copies a selection made in the view's item widget into its model: the model's selection becomes
// nodes (a list of kxModelNode pointers, in order) and the model's receivers hear one
// "sigObjectsSelectionChanged", the view itself none. From then on the view follows only that one
// of the model's selection signals. Nothing without a model.
void kxBaseView_writeSelection(kxBaseView* view, kxPtrList* nodes);

// writeSelection with the nodes that dataOf(element) gives for a list of item-widget elements.
template <class DataOf>
void kxBaseView_writeSelected(kxBaseView* view, kxPtrList* elements, DataOf dataOf) {
  kxPtrList* nodes = kxPtrList_ctor(nullptr, true);
  if (!nodes) return;
  for (kxListItem* item = elements ? elements->first : nullptr; item; item = item->next) {
    if (void* node = dataOf(item->data)) kxList_pushBack(nodes, node);
  }
  kxBaseView_writeSelection(view, nodes);
  kxOOP_release(nodes);
}

// Calls the view's slotObjectAdded for every object of its model below the top node, parents first.
void kxBaseView_addAllObjects(kxBaseView* view);
// For an item widget's "keyPress": Delete and Backspace are consumed and remove the model's
// selection (when there is a model); true when the key was one of them.
bool kxBaseView_deleteOnKey(kxBaseView* view, kxEvent* event);
// Shows the model's selection in an item widget with the widget's "selectionChanged" blocked:
// clear(widget), then select(widget, list of the elements elementOf(node) gives for the selected
// nodes, in selection order) when that list is not empty. Nothing without a model or sync.
template <class W, class Of, class Clear, class Select>
void kxBaseView_showSelection(kxBaseView* view, W* widget, Of elementOf, Clear clear, Select select);

// Calls visit(node) for each node an array of references holds, in order.
template <class F>
void kxBaseView_forNodes(kxReferenceArray* array, F&& visit) {
  for (kxInt32 i = 0; array && i < kxContainer_getSize(array); ++i) {
    auto* holder = static_cast<kxReference*>(kxArray_getAt(array, i));
    if (auto* node = holder ? kxOOP_cast<kxModelNode>(kxReference_getPtr(holder)) : nullptr) visit(node);
  }
}

// A new array of the model's selection, owned by the caller; null without memory.
kxReferenceArray* kxBaseView_selectionOf(kxBaseModel* model);

template <class W, class Of, class Clear, class Select>
void kxBaseView_showSelection(kxBaseView* view, W* widget, Of elementOf, Clear clear, Select select) {
  kxBaseModel* model = kxBaseView_getViewModel(view);
  if (!model || !view->modelSyncSel) return;
  bool blocked = kxSigSlot_setSignalBlocked(widget, "selectionChanged", true);
  clear(widget);
  kxReferenceArray* selection = kxBaseView_selectionOf(model);
  kxPtrList* elements = kxPtrList_ctor(nullptr, true);
  if (selection && elements) {
    kxBaseView_forNodes(selection, [&](kxModelNode* node) {
      if (void* element = elementOf(node)) kxList_pushBack(elements, element);
    });
    if (elements->first) select(widget, elements);
  }
  kxOOP_release(elements);
  kxOOP_release(selection);
  kxSigSlot_setSignalBlocked(widget, "selectionChanged", blocked);
}

// The set-up of a view shown by one inner widget W (the list view, the tree view): a box layout
// holding the widget, whose selection changes and key presses go to the view. False when a part
// cannot be made; the widget is then null.
template <class V, class W>
bool kxBaseView_buildInner(V* self, W*& widget) {
  kxBoxLayout* layout = kxBoxLayout_ctor(nullptr, true);
  widget = kxClassEngine<W>::construct(nullptr, true);
  if (!layout || !widget) {
    kxOOP_release(layout);
    kxOOP_releaseField(widget);
    return false;
  }
  kxWidget_setLayout(self, layout);
  kxLayout_addWidget(layout, widget);
  KX_CONNECT(widget, "selectionChanged", self, slotSelectionChanged);
  KX_CONNECT(widget, "keyPress", self, processInternalKeyPressEvent);
  return true;
}

// The same for a view that finds its widget's elements through a node map M, made first.
template <class V, class W, class M>
bool kxBaseView_buildInner(V* self, M*& map, W*& widget) {
  map = kxClassEngine<M>::construct(nullptr, true);
  return map && kxBaseView_buildInner(self, widget);
}

// Forgets every node of such a view and empties its widget.
template <class W>
void kxBaseView_forgetInner(kxMap* map, W* widget) {
  kxMap_empty(map);
  kxVT(widget)->clear(widget);
}

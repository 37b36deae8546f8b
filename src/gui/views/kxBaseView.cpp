/*
 * Keeps a widget bound to one data model and holds the mechanics every model view shares.
 * setViewModel drops this view's connections to the fifteen signals of kxBaseView_modelSignals on
 * the old model and connects them on the new one to slots read from the view's table, so
 * subclasses only override slots. The free helpers serve row views: writeSelection copies a widget
 * selection into the model without echo, addAllObjects replays nodes through slotObjectAdded, and
 * deleteOnKey turns Delete or Backspace into removal of the model's selection.
 */
#include "kxBaseView.h"

#include <string>

#include "kxBaseModel.h"
#include "kxBaseViewImageHandler.h"
#include "kxEvent.h"
#include "kxGuiApplication.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxModelsManager.h"
#include "kxString.h"
#include "kxStringSet.h"

KX_DEFINE_CLASS(kxBaseView)

const char* const kxBaseView_modelSignals[15] = {"sigObjectAdded",
                                                 "sigObjectRemoved",
                                                 "sigAllObjectsRemoved",
                                                 "sigBeginRemovingSelectedObjects",
                                                 "sigSelectedObjectsRemoved",
                                                 "sigObjectsGroupChanged",
                                                 "sigModelChanged",
                                                 "sigCurrentRootObjectChanged",
                                                 "sigObjectSelectionAdded",
                                                 "sigObjectSelectionRemoved",
                                                 "sigObjectsSelectionCleared",
                                                 "sigObjectsSelectionChanged",
                                                 "sigBeginParentChanging",
                                                 "sigEndParentChanging",
                                                 "sigParentChanged"};

namespace {

// Connects signal i of the model to the view's slot of the same name, as the view's class has it.
void connectSlot(kxBaseView* self, kxBaseModel* model, int i) {
  // The slot pointers are read from self's own table, so a subclass's override is what each
  // connection calls.
  kxBaseView_VT* vt = kxVT(self);
  const char* signal = kxBaseView_modelSignals[i];
  // Strips the "sig" prefix and adds "slot": "sigObjectAdded" + 3 is "ObjectAdded", giving
  // "slotObjectAdded"; the string lives until the connection is made.
  std::string slot = std::string("slot") + (signal + 3);
  auto connect = [&](auto fn) { kxSigSlot_connect(model, signal, self, slot.c_str(), fn); };
  // Cases follow the order of kxBaseView_modelSignals; 14, and any index past it, lands on
  // slotParentChanged.
  switch (i) {
    case 0:
      connect(vt->slotObjectAdded);
      break;
    case 1:
      connect(vt->slotObjectRemoved);
      break;
    case 2:
      connect(vt->slotAllObjectsRemoved);
      break;
    case 3:
      connect(vt->slotBeginRemovingSelectedObjects);
      break;
    case 4:
      connect(vt->slotSelectedObjectsRemoved);
      break;
    case 5:
      connect(vt->slotObjectsGroupChanged);
      break;
    case 6:
      connect(vt->slotModelChanged);
      break;
    case 7:
      connect(vt->slotCurrentRootObjectChanged);
      break;
    case 8:
      connect(vt->slotObjectSelectionAdded);
      break;
    case 9:
      connect(vt->slotObjectSelectionRemoved);
      break;
    case 10:
      connect(vt->slotObjectsSelectionCleared);
      break;
    case 11:
      connect(vt->slotObjectsSelectionChanged);
      break;
    case 12:
      connect(vt->slotBeginParentChanging);
      break;
    case 13:
      connect(vt->slotEndParentChanging);
      break;
    default:
      connect(vt->slotParentChanged);
      break;
  }
}

// Fills a fresh string with the model's id and hands it to the models manager; if the string
// cannot be made, nothing changes.
void makeCurrent(kxBaseModel* model) {
  kxString* id = kxString_ctor(nullptr, true);
  if (!id) return;
  kxBaseModel_getModelId(model, id);
  kxModelsManager_setCurrentModelByIdImpl(kxString_get(id));
  kxOOP_release(id);
}

}  // namespace

void kxBaseView_writeSelection(kxBaseView* view, kxPtrList* nodes) {
  kxBaseModel* model = kxBaseView_getViewModel(view);
  if (!model) return;
  // The nodes stay alive even when a receiver removes them from the model meanwhile.
  kxReferenceArray* held = kxReferenceArray_ctor(nullptr, true);
  if (!held) return;
  for (kxListItem* item = nodes ? nodes->first : nullptr; item; item = item->next) {
    kxReference* holder = kxReference_ctor(nullptr, true);
    // A node whose holder cannot be made is left out of the copied selection.
    if (!holder) continue;
    kxReference_setPtr(holder, static_cast<kxBaseClass*>(item->data));
    kxArray_pushBack(held, holder);
    kxOOP_release(holder);
  }
  kxSigSlot_hold(model);
  // The view stops hearing the per-node selection signals and nothing here reconnects them, so
  // from now on only the summary signal reaches it.
  for (const char* name : {"sigObjectsSelectionCleared", "sigObjectSelectionAdded", "sigObjectSelectionRemoved"}) {
    kxSigSlot_disconnectReceiver(model, name, view);
  }
  const char* summary = "sigObjectsSelectionChanged";
  // Blocked while the selection is rebuilt, so the summary cannot fire mid-copy; the old blocked
  // state is kept for the restore below.
  bool blocked = kxSigSlot_setSignalBlocked(model, summary, true);
  // Disconnected too, so the single emit below does not echo back into the view.
  kxSigSlot_disconnectReceiver(model, summary, view);
  kxBaseModel_clearObjectSelection(model);
  kxBaseView_forNodes(held, [&](kxModelNode* node) { kxBaseModel_addObjectSelection(model, node); });
  kxSigSlot_setSignalBlocked(model, summary, blocked);
  // One emit, only when the signal was not blocked before: a caller who had it blocked hears
  // nothing.
  if (!blocked) kxSigSlot_emit<"sigObjectsSelectionChanged">(model);
  // Reconnected after the emit, so the view hears later model changes but not its own.
  KX_CONNECT(model, summary, view, slotObjectsSelectionChanged);
  kxSigSlot_endHold(model);
  kxOOP_release(held);
}

kxReferenceArray* kxBaseView_selectionOf(kxBaseModel* model) {
  kxReferenceArray* selection = kxReferenceArray_ctor(nullptr, true);
  if (selection) kxBaseModel_getSelectionList(model, selection, nullptr);
  return selection;
}

void kxBaseView_addAllObjects(kxBaseView* view) {
  kxBaseModel* model = kxBaseView_getViewModel(view);
  if (!model) return;
  // A plain walk: an array of references would grow by one copy per object.
  for (kxModelNode* node : kxBaseModel_nodes(model)) kxBaseView_slotObjectAdded(view, node);
}

bool kxBaseView_deleteOnKey(kxBaseView* view, kxEvent* event) {
  // A non-key event casts to null and gives code 0, which matches neither key.
  auto* key = kxOOP_cast<kxKeyEvent>(event);
  kxInt32 code = key ? kxKeyEvent_getKey(key) : 0;
  if (code != kxKey_Delete && code != kxKey_Backspace) return false;
  // Consumed even without a model, so the key goes no further and true is still returned.
  kxEvent_consume(event);
  if (kxBaseModel* model = kxBaseView_getViewModel(view)) kxBaseModel_removeSelectedObjects(model);
  return true;
}

bool kxBaseView::create(kxBaseView* self) {
  if (!kxFields_create(self)) return false;
  self->modelSyncSel = 1;
  return true;
}

void kxBaseView::processWidgetEvent(kxBaseView* self, kxEvent* event) {
  kxBaseModel* model = kxBaseView_getViewModel(self);
  if (model && kxEvent_getType(event) == kxEventType_Activate) makeCurrent(model);
  kxSuper<kxBaseView>()->processWidgetEvent(self, event);
}

void kxBaseView::setViewModel(kxBaseView* self, kxBaseModel* model) {
  kxBaseModel* old = kxBaseView_getViewModel(self);
  // Rebinding the same model returns early, so its signals are never connected twice; null over
  // null still runs and stores null.
  if (old && old == model) return;
  if (old) {
    // All fifteen signals are dropped from the old model for this view, whatever slot each
    // reached.
    for (const char* name : kxBaseView_modelSignals) kxSigSlot_disconnectReceiver(old, name, self);
  }
  kxReference_setPtr(self->viewModel, model);
  // Null unbinds: the old connections are gone and nothing new is connected.
  if (!model) return;
  for (int i = 0; i < 15; ++i) connectSlot(self, model, i);
}

kxBaseModel* kxBaseView::getViewModel(kxBaseView* self) {
  return self->viewModel ? static_cast<kxBaseModel*>(kxReference_getPtr(self->viewModel)) : nullptr;
}

// Every model slot does nothing here; a view overrides the ones it needs.
void kxBaseView::slotObjectAdded(kxBaseView*, kxModelNode*) {}
void kxBaseView::slotObjectRemoved(kxBaseView*, kxModelNode*) {}
void kxBaseView::slotAllObjectsRemoved(kxBaseView*) {}
void kxBaseView::slotBeginRemovingSelectedObjects(kxBaseView*) {}
void kxBaseView::slotSelectedObjectsRemoved(kxBaseView*) {}
void kxBaseView::slotObjectsGroupChanged(kxBaseView*) {}
void kxBaseView::slotModelChanged(kxBaseView*) {}
void kxBaseView::slotCurrentRootObjectChanged(kxBaseView*, kxModelNode*, kxModelNode*) {}
void kxBaseView::slotObjectSelectionAdded(kxBaseView*, kxModelNode*) {}
void kxBaseView::slotObjectSelectionRemoved(kxBaseView*, kxModelNode*) {}
void kxBaseView::slotObjectsSelectionCleared(kxBaseView*) {}
void kxBaseView::slotObjectsSelectionChanged(kxBaseView*) {}
void kxBaseView::slotBeginParentChanging(kxBaseView*, kxModelNode*, kxModelNode*, kxModelNode*) {}
void kxBaseView::slotEndParentChanging(kxBaseView*, kxModelNode*, kxModelNode*, kxModelNode*) {}
void kxBaseView::slotParentChanged(kxBaseView*, kxModelNode*, kxModelNode*, kxModelNode*) {}

// The handler's image wins; the image registered for the object's own class stands in for it.
kxImage* kxBaseView::getObjectImage(kxBaseView* self, kxModelNode* object) {
  if (!object) return nullptr;
  auto* handler = static_cast<kxBaseViewImageHandler*>(kxReference_getPtr(self->imageHandler));
  // The handler's image comes first; with no handler or a null answer, the class image is tried.
  if (kxImage* image = handler ? kxBaseViewImageHandler_getImage(handler, object) : nullptr) return image;
  return kxGuiApplication_getClassImage(object->classRecord->name);
}

void kxBaseView::setImageHandler(kxBaseView* self, kxBaseViewImageHandler* handler) {
  kxReference_setPtr(self->imageHandler, handler);
}

kxBaseViewImageHandler* kxBaseView::getImageHandler(kxBaseView* self) {
  return static_cast<kxBaseViewImageHandler*>(kxReference_getPtr(self->imageHandler));
}

void kxBaseView::setImageSize(kxBaseView*, kxSize) {}

kxSize kxBaseView::getImageSize(kxBaseView*) { return {0, 0}; }

void kxBaseView::setModelSyncSel(kxBaseView* self, bool sync) { self->modelSyncSel = sync; }

void kxBaseView::slotSelectionChanged(kxBaseView* self) {
  // With sync off, widget selection changes stay in the widget and the model is not touched.
  if (self->modelSyncSel) kxBaseView_selectionChangedImplementation(self);
}

void kxBaseView::selectionChangedImplementation(kxBaseView*) {}

kxWidget* kxBaseView::getViewWidget(kxBaseView*) { return nullptr; }

void kxBaseView::setClassFilter(kxBaseView* self, kxStringSet* names) {
  // Skips the copy for null and for the filter itself; processFilters runs either way.
  if (names && names != self->classFilter) kxBaseClass_assign(self->classFilter, names);
  kxBaseView_processFilters(self);
}

kxStringSet* kxBaseView::getClassFilter(kxBaseView* self) { return self->classFilter; }

void kxBaseView::processFilters(kxBaseView*) {}

bool kxBaseView::isObjectClassFiltered(kxBaseView* self, kxModelNode* object) {
  // A null object and an empty filter both pass: an empty filter lets every class through.
  if (!object || kxContainer_getSize(self->classFilter) == 0) return true;
  // Exact name match only: an object passes when its class name is in the set.
  return kxSet_find(self->classFilter, kxString_newString(object->classRecord->name)) != nullptr;
}

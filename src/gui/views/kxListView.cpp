/*
 * Keeps one kxListWidget row per model object that passes the class filter and is not a ghost.
 * Each row's element stores its object as data, and nodeMap maps the object to that element, so
 * removal and selection can find the row. Changing the model calls forgetInner and then re-adds
 * every object. Selection runs both ways through kxBaseView helpers: nodes map to elements through
 * nodeMap, and elements map back to nodes through their data.
 */
#include "kxListView.h"

#include "kxBaseModel.h"
#include "kxEvent.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxModelNodeListElementMap.h"

KX_DEFINE_CLASS(kxListView)

kxListWidgetElement* kxListView_elementOf(kxListView* view, kxModelNode* node) {
  // A null node returns null without a map lookup.
  return node ? static_cast<kxListWidgetElement*>(kxMap_findValue(view->nodeMap, node)) : nullptr;
}

bool kxListView::create(kxListView* self) {
  if (!kxFields_create(self)) return false;
  return kxBaseView_buildInner(self, self->nodeMap, self->listWidget);
}

void kxListView::setViewModel(kxListView* self, kxBaseModel* model) {
  kxSuper<kxListView>()->setViewModel(self, model);
  // Runs after the base class has rebound the model and before every object of the new model is
  // added again.
  kxBaseView_forgetInner(self->nodeMap, self->listWidget);
  kxBaseView_addAllObjects(self);
}

void kxListView::slotObjectAdded(kxListView* self, kxModelNode* object) {
  kxSuper<kxListView>()->slotObjectAdded(self, object);
  if (!object || !kxBaseView_isObjectClassFiltered(self, object) || kxModelNode_isGhost(object)) return;
  // An object that already has an entry keeps its row, so a repeated add signal creates no
  // duplicate.
  if (kxListView_elementOf(self, object)) return;
  kxListWidgetElement* element = kxListWidgetElement_ctor(nullptr, true);
  if (!element) return;
  kxBaseElement_setText(element, kxObject_getName(object));
  kxBaseElement_setData(element, object);
  kxBaseElement_setImage(element, kxBaseView_getObjectImage(self, object));
  kxListWidget_addElement(self->listWidget, element);
  // The map entry is what removal and selection use to find the element; the rename signal then
  // updates the row's text directly.
  kxMap_push(self->nodeMap, object, element);
  KX_CONNECT(object, "signameChanged", element, setText);
}

void kxListView::slotObjectRemoved(kxListView* self, kxModelNode* object) {
  kxSuper<kxListView>()->slotObjectRemoved(self, object);
  kxListWidgetElement* element = kxListView_elementOf(self, object);
  if (!element) return;
  // The map entry goes before the element is deleted, so a lookup made during the deletion finds
  // nothing.
  kxMap_pop(self->nodeMap, object);
  kxListWidget_deleteElement(self->listWidget, element);
}

void kxListView::slotAllObjectsRemoved(kxListView* self) {
  kxSuper<kxListView>()->slotAllObjectsRemoved(self);
  kxBaseView_forgetInner(self->nodeMap, self->listWidget);
}

void kxListView::slotObjectsSelectionChanged(kxListView* self) {
  kxSuper<kxListView>()->slotObjectsSelectionChanged(self);
  kxBaseView_showSelection(
      self, self->listWidget, [self](kxModelNode* node) { return kxListView_elementOf(self, node); },
      [](kxListWidget* list) { kxListWidget_clearSelection(list); },
      [](kxListWidget* list, kxPtrList* elements) { kxListWidget_setSelectedElements(list, elements); });
}

void kxListView::setImageSize(kxListView* self, kxSize size) { kxListWidget_setImageSize(self->listWidget, size); }

kxSize kxListView::getImageSize(kxListView* self) { return kxListWidget_getImageSize(self->listWidget); }

void kxListView::selectionChangedImplementation(kxListView* self) {
  // A temporary list of the widget's selected elements; writeSelected turns each element into its
  // node through the element data, and the list is released afterwards.
  kxPtrList* elements = kxPtrList_ctor(nullptr, true);
  if (!elements) return;
  kxListWidget_getSelectedElements(self->listWidget, elements);
  kxBaseView_writeSelected(self, elements,
                           [](void* element) { return kxBaseElement_getData(static_cast<kxBaseElement*>(element)); });
  kxOOP_release(elements);
}

kxWidget* kxListView::getViewWidget(kxListView* self) { return self->listWidget; }

// Empty because the class filter is already applied as each object arrives in slotObjectAdded.
void kxListView::processFilters(kxListView*) {}

void kxListView::processInternalKeyPressEvent(kxListView* self, kxEvent* event) { kxBaseView_deleteOnKey(self, event); }

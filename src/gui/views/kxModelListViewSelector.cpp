/*
 * Shows a model's objects in a combo box. updateWidgets creates a view of the configured class,
 * filters it to the handled classes and binds it to the model. If that view's widget is a
 * kxListWidget, it puts a blank first row in the list and gives the list to the combo. Rows are
 * mapped to nodes through their element data. Combo changes and activations are re-emitted as node
 * signals.
 */
#include "kxModelListViewSelector.h"

#include "kxBaseModel.h"
#include "kxBaseView.h"
#include "kxBaseViewImageHandler.h"
#include "kxComboBox.h"
#include "kxHBoxLayout.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxReference.h"
#include "kxString.h"
#include "kxStringSet.h"

KX_DEFINE_CLASS(kxModelListViewSelector)

namespace {

// A new object of the named class when that class is C or derives from it, owned by the caller;
// null otherwise (an object of another kind is released again).
template <class C>
C* newOfKind(kxString* className) {
  // An empty class name creates nothing, so an unset view or image handler class gives null.
  kxBaseClass* made = kxString_isEmpty(className) ? nullptr : kxOOP_newFromName(kxString_get(className));
  C* typed = kxOOP_cast<C>(made);
  // An object of the wrong kind is released here, so the caller receives either a C object or
  // null.
  if (!typed) kxOOP_release(made);
  return typed;
}

kxBaseView* viewOf(kxModelListViewSelector* self) {
  return static_cast<kxBaseView*>(kxReference_getPtr(self->viewHolder));
}

kxListWidget* listOf(kxModelListViewSelector* self) {
  kxBaseView* view = viewOf(self);
  return view ? kxOOP_cast<kxListWidget>(kxBaseView_getViewWidget(view)) : nullptr;
}

// Null text is stored as an empty string.
void copyText(kxString* into, const char* text) { kxString_set(into, text ? text : ""); }

}  // namespace

bool kxModelListViewSelector::create(kxModelListViewSelector* self) {
  if (!kxFields_create(self)) return false;
  kxHBoxLayout* layout = kxHBoxLayout_ctor(nullptr, true);
  self->comboBox = kxComboBox_ctor(nullptr, true);
  // The fields are checked along with the layout and combo box, so create fails if any of them is
  // missing.
  if (!self->viewHolder || !self->modelHolder || !self->viewClassName || !self->imageHandlerClassName ||
      !self->requiredNodeClass || !self->handledClasses || !layout || !self->comboBox) {
    return false;
  }
  kxLayout_setMargin(layout, 0);
  kxLayout_setSpacing(layout, 1);
  kxWidget_setLayout(self, layout);
  kxLayout_addWidget(layout, self->comboBox);
  KX_CONNECT(self->comboBox, "currentIndexChanged", self, slotCurrendIndexChanged);
  KX_CONNECT(self->comboBox, "elementActivated", self, slotActivated);
  return true;
}

void kxModelListViewSelector::destroy(kxModelListViewSelector* self) { kxFields_destroy(self); }

void kxModelListViewSelector::setHandledModelAndClasses(kxModelListViewSelector* self, kxBaseModel* model,
                                                        const char* viewClass, const char* imageHandlerClass,
                                                        const char* requiredNodeClass, kxStringSet* handledClasses) {
  kxReference_setPtr(self->modelHolder, model);
  copyText(self->viewClassName, viewClass);
  copyText(self->imageHandlerClassName, imageHandlerClass);
  copyText(self->requiredNodeClass, requiredNodeClass);
  // A null set, or the set already held, leaves handledClasses as it is.
  if (handledClasses && handledClasses != self->handledClasses)
    kxBaseClass_assign(self->handledClasses, handledClasses);
  kxModelListViewSelector_updateWidgets(self);
}

kxComboBox* kxModelListViewSelector::getComboBox(kxModelListViewSelector* self) { return self->comboBox; }

void kxModelListViewSelector::updateWidgets(kxModelListViewSelector* self) {
  auto* model = static_cast<kxBaseModel*>(kxReference_getPtr(self->modelHolder));
  // Without a model, or with a view class that is not a kxBaseView, no view is made and the holder
  // keeps its previous view.
  kxBaseView* view = model ? newOfKind<kxBaseView>(self->viewClassName) : nullptr;
  if (view) {
    kxBaseView_setImageHandler(view, newOfKind<kxBaseViewImageHandler>(self->imageHandlerClassName));
    kxWidget_setMinimumSize(view, kxSize{200, 100});
    kxBaseView_setModelSyncSel(view, false);
    kxBaseView_setClassFilter(view, self->handledClasses);
    kxBaseView_setViewModel(view, model);
    kxReference_setPtr(self->viewHolder, view);
    if (kxListWidget* list = listOf(self)) {
      // The blank row sits at index 0, so combo index 0 is the empty choice and nodes start at 1;
      // no node is set as the blank element's data.
      kxListWidgetElement* blank = kxListWidgetElement_ctor(nullptr, true);
      kxBaseElement_setText(blank, kxString_newString("        "));
      kxListWidget_insertElement(list, 0, blank);
      kxComboBox_setListWidget(self->comboBox, list);
    }
  }
  kxWidget_invalidate(self);
}

void kxModelListViewSelector::setCurrentNode(kxModelListViewSelector* self, kxModelNode* node) {
  kxListWidget* list = listOf(self);
  if (!list) return;
  kxInt32 index = -1;
  // The loop stops at the first row holding node; a null node or one without a row leaves index at
  // -1.
  for (kxInt32 i = 0; node && index < 0 && i < kxListWidget_getCount(list); ++i) {
    if (kxBaseElement_getData(kxListWidget_getElementFromIndex(list, i)) == node) index = i;
  }
  // The signal is blocked only for this call and then set back to its previous state, so this
  // change emits no sigCurrentNodeChanged.
  bool blocked = kxSigSlot_setSignalBlocked(self->comboBox, "currentIndexChanged", true);
  kxComboBox_setCurrentIndex(self->comboBox, index);
  kxSigSlot_setSignalBlocked(self->comboBox, "currentIndexChanged", blocked);
}

kxModelNode* kxModelListViewSelector::getCurrentNode(kxModelListViewSelector* self) {
  kxInt32 index = kxComboBox_getCurrentIndex(self->comboBox);
  return index < 0 ? nullptr : kxModelListViewSelector_getNodeAt(self, index);
}

kxModelNode* kxModelListViewSelector::getNodeAt(kxModelListViewSelector* self, kxInt32 index) {
  kxListWidget* list = listOf(self);
  kxListWidgetElement* element = list ? kxListWidget_getElementFromIndex(list, index) : nullptr;
  auto* node = element ? static_cast<kxModelNode*>(kxBaseElement_getData(element)) : nullptr;
  if (!node || kxString_isEmpty(self->requiredNodeClass)) return node;
  // When a required class is set, a node of another class is reported as null even though it has a
  // row.
  return kxOOP_isClassOf(node->classRecord->name, kxString_get(self->requiredNodeClass)) ? node : nullptr;
}

void kxModelListViewSelector::slotCurrendIndexChanged(kxModelListViewSelector* self, kxInt32 index) {
  // The combo's index goes straight to getNodeAt, so choosing the blank row emits the node taken
  // from that blank element.
  kxSigSlot_emit<"sigCurrentNodeChanged">(self, kxModelListViewSelector_getNodeAt(self, index));
}

void kxModelListViewSelector::slotActivated(kxModelListViewSelector* self, kxInt32 index) {
  kxSigSlot_emit<"sigNodeActivated">(self, kxModelListViewSelector_getNodeAt(self, index));
}

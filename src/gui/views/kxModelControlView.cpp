/*
 * Builds a tool bar holding a new-object tool button and the duplicate and delete actions, which
 * act on the bound model. Binding a model connects its sigNewInstantiableClassAdded signal to
 * slotUpdateNewObjectsMenu. That slot rebuilds the button: several classes give a menu, one class
 * a default action, none hides it. Each of these actions stores its class name in a text property.
 * slotNewObjectActivated reads that name back, creates the object and emits one signal before and
 * one after.
 */
#include "kxModelControlView.h"

#include <cstring>
#include <string>

#include "kxAction.h"
#include "kxBaseDecorator.h"
#include "kxBaseModel.h"
#include "kxControls.h"
#include "kxGuiApplication.h"
#include "kxImage.h"
#include "kxMenu.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxToolBar.h"
#include "kxToolButton.h"
#include "kxVBoxLayout.h"
#include "kxi18n.h"

KX_DEFINE_CLASS(kxModelControlView)

namespace {

// Name of the text property that tags each new-object action with the class it creates.
constexpr const char* kClassProperty = "_newobjectclass";

// "activated" carries the action, which these slots do not need.
void onDuplicate(kxModelControlView* self, kxAction*) { kxModelControlView_slotDuplicateSelectedObjects(self); }
void onDelete(kxModelControlView* self, kxAction*) { kxModelControlView_slotDeleteSelectedObjects(self); }

kxImage* decoratorImage(kxModelControlView* self, const char* name) {
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  // Without a decorator the action or button gets no image.
  return decorator ? kxBaseDecorator_getImage(decorator, name) : nullptr;
}

// A new action with the decorator image of that name and the translated tooltip; null without
// memory.
kxAction* newToolAction(kxModelControlView* self, const char* image, const char* tip) {
  kxAction* action = kxAction_ctor(nullptr, true);
  if (!action) return nullptr;
  kxBaseElement_setImage(action, decoratorImage(self, image));
  kxAction_setToolTip(action, kxString_newString(kxi18n_translate(tip)));
  return action;
}

// A new action that instantiates className, showing its alias; null without memory.
kxAction* newClassAction(const char* className) {
  kxAction* action = kxAction_ctor(nullptr, true);
  if (!action) return nullptr;
  kxBaseElement_setText(action, kxString_newString(kxBaseClass_getClassAlias(className)));
  // The real class name is kept apart from the alias shown as text, so creating the object does
  // not depend on the displayed name.
  kxControls_setProperty<kxStringPropertyType>(action, kClassProperty, "kxString", kxString_newString(className));
  return action;
}

// The class an action instantiates; null when it has no such text property (a value of another
// type would not fit a string).
kxString* classOf(kxAction* action) {
  kxProperty* property = kxObject_getPropertyItem(action->classRecord, action, kClassProperty);
  kxString* name = nullptr;
  // The property must exist and be of type kxString before its value is read into a kxString
  // pointer.
  if (!property || std::strcmp(kxProperty_getType(property), "kxString") != 0) return nullptr;
  return kxProperty_getValue(property, action, &name) ? name : nullptr;
}

const char* classAt(kxStringArray* classes, kxInt32 i) {
  return kxString_get(static_cast<kxString*>(kxArray_getAt(classes, i)));
}

void giveMenu(kxModelControlView* self, kxStringArray* classes, kxInt32 n) {
  kxMenu* menu = kxMenu_ctor(nullptr, true);
  if (!menu) return;
  for (kxInt32 i = 0; i < n; ++i) {
    const char* name = classAt(classes, i);
    kxAction* action = newClassAction(name);
    // A class whose action cannot be made is skipped; the other entries still appear.
    if (!action) continue;
    // Menu entries show the application's image for their class, while a single default action
    // reuses the button's own image.
    kxBaseElement_setImage(action, kxGuiApplication_getClassImage(name));
    kxMenu_addItem(menu, action);
  }
  kxToolButton_setMenu(self->newObjectButton, menu);
  // Activating any menu entry passes that entry's action to slotNewObjectActivated.
  KX_CONNECT(menu, "actionActivated", self, slotNewObjectActivated);
}

void giveDefaultAction(kxModelControlView* self, const char* className) {
  kxAction* action = newClassAction(className);
  if (!action) return;
  kxBaseElement_setImage(action, kxBaseButton_getImage(self->newObjectButton));
  kxToolButton_setDefaultAction(self->newObjectButton, action);
  KX_CONNECT(action, "activated", self, slotNewObjectActivated);
}

}  // namespace

bool kxModelControlView::create(kxModelControlView* self) {
  if (!kxFields_create(self)) return false;
  kxVBoxLayout* layout = kxVBoxLayout_ctor(nullptr, true);
  self->toolBar = kxToolBar_ctor(nullptr, true);
  self->newObjectButton = kxToolButton_ctor(nullptr, true);
  // Tool images are taken from the decorator when the view is created.
  self->duplicateAction = newToolAction(self, "kx_clone", "Duplicate selected objects");
  self->deleteAction = newToolAction(self, "kx_delete", "Delete selected objects");
  if (!kxControls_allMade({layout, self->toolBar, self->newObjectButton, self->duplicateAction, self->deleteAction})) {
    return false;
  }
  kxLayout_setMargin(layout, 0);
  kxWidget_setLayout(self, layout);
  kxLayout_addWidget(layout, self->toolBar);
  // Hidden until a model with at least one instantiable class is bound.
  kxWidget_setVisible(self->newObjectButton, false);
  kxBaseButton_setImage(self->newObjectButton, decoratorImage(self, "kx_new"));
  kxWidget_setToolTip(self->newObjectButton, kxi18n_translate("Create a new object"));
  kxToolBar_addWidget(self->toolBar, self->newObjectButton);
  kxSigSlot_connect(self->duplicateAction, "activated", self, "slotDuplicateSelectedObjects", &onDuplicate);
  kxWidget_addAction(self->toolBar, self->duplicateAction);
  kxSigSlot_connect(self->deleteAction, "activated", self, "slotDeleteSelectedObjects", &onDelete);
  kxWidget_addAction(self->toolBar, self->deleteAction);
  return true;
}

void kxModelControlView::addAction(kxModelControlView* self, kxAction* action) {
  kxSuper<kxModelControlView>()->addAction(self, action);
  // The base class records the action first, then it is also placed on the tool bar.
  kxWidget_addAction(self->toolBar, action);
}

void kxModelControlView::setViewModel(kxModelControlView* self, kxBaseModel* model) {
  if (kxBaseModel* old = kxBaseView_getViewModel(self))
    kxSigSlot_disconnectReceiver(old, "sigNewInstantiableClassAdded", self);
  kxSuper<kxModelControlView>()->setViewModel(self, model);
  if (!model) return;
  // Runs the base group refresh before the menu is built for the new model.
  kxBaseView_slotObjectsGroupChanged(self);
  // The previous model was disconnected above, so only this model's new classes rebuild the
  // button.
  KX_CONNECT(model, "sigNewInstantiableClassAdded", self, slotUpdateNewObjectsMenu);
  kxModelControlView_slotUpdateNewObjectsMenu(self);
}

void kxModelControlView::slotDeleteSelectedObjects(kxModelControlView* self) {
  if (kxBaseModel* model = kxBaseView_getViewModel(self)) kxBaseModel_removeSelectedObjects(model);
}

void kxModelControlView::slotDuplicateSelectedObjects(kxModelControlView* self) {
  kxBaseModel* model = kxBaseView_getViewModel(self);
  kxReferenceArray* clones = model ? kxReferenceArray_ctor(nullptr, true) : nullptr;
  if (!clones) return;
  // The clones are collected into a temporary array that is released right after.
  kxBaseModel_cloneSelectedObjects(model, clones, nullptr, true, nullptr, true);
  kxOOP_release(clones);
}

void kxModelControlView::slotUpdateNewObjectsMenu(kxModelControlView* self) {
  kxBaseModel* model = kxBaseView_getViewModel(self);
  if (!model) return;
  kxStringArray* classes = kxBaseModel_getInstantiableClasses(model);
  kxInt32 n = classes ? kxContainer_getSize(classes) : 0;
  // The old menu and default action are both cleared first, so a shorter class list leaves nothing
  // stale. For example, three classes give a three-entry menu; a later list of one gives only a
  // default action.
  kxToolButton_setMenu(self->newObjectButton, nullptr);
  kxToolButton_setDefaultAction(self->newObjectButton, nullptr);
  if (n >= 2) {
    giveMenu(self, classes, n);
  } else if (n == 1) {
    giveDefaultAction(self, classAt(classes, 0));
  }
  // n is 0 when the model returns no class array, which hides the button.
  kxWidget_setVisible(self->newObjectButton, n > 0);
}

// Receivers of the first signal may rebuild the menu (releasing the action) or rebind the view,
// so the class name and alias are copied first and the model is read again afterwards.
void kxModelControlView::slotNewObjectActivated(kxModelControlView* self, kxAction* action) {
  kxString* name = action ? classOf(action) : nullptr;
  if (!kxBaseView_getViewModel(self) || !name) return;
  std::string className = kxString_get(name);
  std::string alias = kxBaseClass_getClassAlias(className.c_str());
  kxSigSlot_hold(self);
  kxSigSlot_emit<"sigNewObjectBeingAdded">(self, alias.c_str());
  kxBaseModel* model = kxBaseView_getViewModel(self);
  kxModelNode* node = model ? kxBaseModel_addNewInstantiableObject(model, className.c_str()) : nullptr;
  // If creation fails, the selection stays as it was.
  if (node) {
    kxBaseModel_clearObjectSelection(model);
    kxBaseModel_addObjectSelection(model, node);
  }
  kxSigSlot_emit<"sigNewObjectAdded">(self, alias.c_str());
  // Every path that took the hold above reaches this release.
  kxSigSlot_endHold(self);
}

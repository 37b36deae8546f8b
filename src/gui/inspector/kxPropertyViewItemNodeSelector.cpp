/*
 * Binds a model list selector to a property holding a node reference. create asks
 * getHandledModelAndClasses for the model, view class, image handler, required name and handled
 * class set, and hands them to the selector. updateFromProperty shows the referenced node, and
 * each activated node is wrapped in a fresh reference and written to every target.
 */
#include "kxPropertyViewItemNodeSelector.h"

#include "kxHBoxLayout.h"
#include "kxModelListViewSelector.h"
#include "kxModelNode.h"
#include "kxReference.h"
#include "kxString.h"
#include "kxStringSet.h"

KX_DEFINE_CLASS(kxPropertyViewItemNodeSelector)

bool kxPropertyViewItemNodeSelector::create(kxPropertyViewItemNodeSelector* self) {
  if (!kxFields_create(self)) return false;
  kxStringSet* handled = kxStringSet_ctor(nullptr, true);
  kxString* viewClass = kxString_ctor(nullptr, true);
  kxString* imageHandler = kxString_ctor(nullptr, true);
  kxString* required = kxString_ctor(nullptr, true);
  kxBaseModel* model = nullptr;
  self->selector = kxModelListViewSelector_ctor(nullptr, true);
  // All four temporaries and the selector must exist before the selector is configured; otherwise
  // made is false and nothing is configured.
  bool made = handled && viewClass && imageHandler && required && self->selector;
  if (made) {
    // The hook fills the model and the three strings and the set; model stays null if the hook
    // leaves it alone.
    kxPropertyViewItemNodeSelector_getHandledModelAndClasses(self, &model, viewClass, imageHandler, required, handled);
    kxModelListViewSelector_setHandledModelAndClasses(self->selector, model, kxString_get(viewClass),
                                                      kxString_get(imageHandler), kxString_get(required), handled);
  }
  // The temporaries are released on both the success and failure paths, so none leaks when made is
  // false.
  kxOOP_release(handled);
  kxOOP_release(viewClass);
  kxOOP_release(imageHandler);
  kxOOP_release(required);
  if (!made) {
    // On failure the selector is never placed in the editor.
    return false;
  }
  return kxPropertyViewItem_placeWidget(self, self->selector, kxHBoxLayout_ctor(nullptr, true));
}

void kxPropertyViewItemNodeSelector::initWidget(kxPropertyViewItemNodeSelector* self, kxString*) {
  if (self->selector) {
    // Connected in initWidget rather than create, so activations are only written once the editor
    // is bound.
    KX_CONNECT(self->selector, "sigNodeActivated", self, slotNodeActivated);
  }
}

void kxPropertyViewItemNodeSelector::updateFromProperty(kxPropertyViewItemNodeSelector* self) {
  kxReference* holder = nullptr;
  kxPropertyViewItem_getValue(self, &holder);
  // A missing reference, or a pointer that kxOOP_cast does not accept as a node, makes the
  // selector show no current node.
  kxModelNode* node = holder ? kxOOP_cast<kxModelNode>(kxReference_getPtr(holder)) : nullptr;
  if (self->selector) kxModelListViewSelector_setCurrentNode(self->selector, node);
}

void kxPropertyViewItemNodeSelector::slotNodeActivated(kxPropertyViewItemNodeSelector* self, kxModelNode* node) {
  kxReference* holder = kxReference_ctor(nullptr, true);
  if (!holder) return;
  kxReference_setPtr(holder, node);
  // The reference object itself is passed, not its address as the other editors pass their values.
  kxPropertyViewItem_setAll(self, holder);
  kxOOP_release(holder);
}
